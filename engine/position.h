// A map cell or a point in world pixels, and how many of them a room's path
// holds: all that the engine's state needs of the map, so that the state's
// header does not bring the map and the sprites with it.
#pragma once

#include <cstdint>

#include "platform/linklist.h"

// A map cell (column, row) or a point in world pixels, by use.
class position : public pf::rootobject {
 public:
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const position& other) const { return x == other.x && y == other.y; }
};

// The most points a room's path and camera lists hold (map::MAXPOINTS).
constexpr int PATH_POINTS = 40;
