// The fog: large faint sprites drifting in two layers over fog rooms.
#pragma once

#include <memory>

#include "engine/sprite.h"
#include "platform/image.h"
#include "platform/linklist.h"

// The fog picture, loaded at start-up, and the same picture under the name
// the fog sprites draw, with its handle set for them.
extern std::shared_ptr<pf::imagestrip> my_fog, fogimage;

class fog : public graph {
 public:
  static std::shared_ptr<pf::linklist<fog>> foglist;  // every fog sprite, in creation order

  // Makes the n fog sprites once at start-up.
  static void makeall(int n);
  // Runs the sprites of one layer (0 behind the room's tiles, 1 in front).
  static void updateall(int layer);
};
