// The hero. A small stand-in so the object factory can make the two heroes;
// the hero's controls, movement and states replace it later.
#pragma once

#include <cstdint>

#include "engine/gameobj.h"

class avatar : public gameobj {
 public:
  int32_t health = 0;
  int32_t weapon = 0;
  int32_t savex = 0;  // where a loaded game puts him
  int32_t savey = 0;

  void init(int x, int y, int subtype, int spawned) override;
  void logic() override;
};
