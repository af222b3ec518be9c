// Path movement: objects that move with a velocity along the room's path, a
// polyline of points over the game plane, and the camera that follows the
// hero along the room's camera points.
#pragma once

#include <cstdint>

#include "engine/gameobj.h"

class physicsobj : public gameobj {
 public:
  float xv = 0, yv = 0;  // world pixels per frame; the subtypes push, logic damps and applies
  float angle = 0;  // heroes: slope of the path under them in degrees (positive: down to the right)
  int32_t bouncey = 0;  // 1: bounces back from the plane's side edges

  // 1 while a room change lets the new room settle, so that a signpost under
  // the arriving hero cannot fire inside the room change.
  static int32_t& noinput;

  // One frame on the path: stand on it (or within the room's leeway of it),
  // steer the camera if this is a hero, turn to face the motion, damp and move.
  void logic() override;
  // Applies the velocity; the last step of logic.
  virtual void move();
};
