// The fog: large faint sprites drifting leftwards in two layers over fog
// rooms, made once and never removed; and the particles, game objects that
// live a number of frames, fade out and remove themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics.h"
#include "engine/sprite.h"
#include "platform/image.h"
#include "platform/linklist.h"

// The fog picture, loaded at start-up, and the same picture under the name
// the fog sprites draw, with its handle set for them.
extern std::shared_ptr<pf::imagestrip>& my_fog;
extern std::shared_ptr<pf::imagestrip>& fogimage;
// The nine ice shards, loaded at start-up and given to each "ice" object.
extern std::shared_ptr<pf::imagestrip>& my_ice;

class fog : public graph {
 public:
  float height = 0;   // (n - i) / n * 160 for the i-th of n sprites
  int32_t xv = 0;     // drift in pixels per frame; negative: leftwards
  int32_t layer = 0;  // 0 behind the room's tiles, 1 in front

  static std::shared_ptr<pf::linklist<fog>>& foglist;  // every fog sprite, in creation order

  // Drifts, comes back in ahead of the camera once it has drifted out of
  // view, and draws; no animation.
  void update() override;
  // Makes the n fog sprites once at start-up.
  static void makeall(int n);
  // Runs the sprites of one layer; the room drawing calls it for fog rooms.
  static void updateall(int layer);
  // Places the i-th of n sprites around the camera and gives it its layer.
  virtual void init(float i, float n);
};

// Fog positions stay on the 4-pixel grid of the art: truncated toward zero
// to an integer, then toward zero to a multiple of 4 (-5.5 gives -4).
float snap(float v);

// A particle: lives timeout frames, fading over its last 50.
class phypart : public physicsobj {
 public:
  int32_t timeout = 0;  // frames left to live
  float oalpha = 0;     // the alpha the fade starts from

  // The object's pass, then the count down, the fade and the spin dying away.
  void update() override;
};

// A shard of ice thrown up from where it was made, spinning, bouncing off
// the room's sides and gone after 120 frames. The factory gives it the shard
// strip my_ice; without that picture it is drawn as nothing.
class icebit : public phypart {
 public:
  // Picks one of the nine shards and throws it.
  void init(int x, int y, int kind, int spawned) override;
};
