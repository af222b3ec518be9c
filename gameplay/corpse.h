// The corpse: a body in the basement that the hero finds once the last floor
// plan is his. Coming near it plays the Devil's scene if he has not had it;
// then his two thoughts over it move the story on (story flag 5 to 2, then 3).
#pragma once

#include "engine/gameobj.h"

// How near the hero must come, either side, for the body to start the
// Devil's scene, and then to stop for each of his thoughts.
constexpr float CORPSE_SCENE_REACH = 160, CORPSE_THOUGHT_REACH = 128;

class corpse : public gameobj {
 public:
  // Seen only from the last floor plan on, or in the editor.
  void draw() override;
  // Its own picture, at scale 4, 4 pixels left of its place.
  void init(int x, int y, int subtype, int spawned) override;
  // The scene on approach and the two prompted thoughts.
  void logic() override;
};
