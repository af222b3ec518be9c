// The hero. A small stand-in so the object factory can make the two heroes;
// the hero's movement and states replace it later.
#pragma once

#include <array>
#include <cstdint>

#include "engine/physics.h"

// The default keys of the six logical controls (0 left, 1 right, 2 up,
// 3 down, 4 action A, 5 action B), one row per player.
extern std::array<std::array<int32_t, 6>, 2> controlset;
void make_controlset();

class avatar : public physicsobj {
 public:
  int32_t weapon = 0;
  int32_t health = 0;
  int32_t pnum = 0;   // player number: the row of controlset this hero reads
  int32_t savex = 0;  // where a loaded game puts him
  int32_t savey = 0;

  void init(int x, int y, int subtype, int spawned) override;
  void logic() override;
  // Logical control k held / newly pressed; 0 for k outside 0..5. Menus and
  // dialogue boxes read both heroes through these.
  // STAND-IN until the hero's controls: the keyboard only, no joystick rule.
  virtual int pressing(int k);
  virtual int pressed(int k);
};
