// The area map: the picture of the current area at the map level the hero
// owns, laid over the still-running room with a red square where he stands.
// The screen itself is the hero's check_map (hero.h); the editor draws the
// same picture while it places the room's marker line.
#pragma once

#include <memory>
#include <optional>

#include "platform/image.h"

// The picture of the open map, loaded on first use and dropped when the map
// screen closes; null while none is loaded.
extern std::shared_ptr<pf::imagestrip>& mapsprite;

// The map level of the current world and area (0: no map).
int map_level();

// The picture itself is drawn by draw_mapsprite, a seam of the editor
// (engine/seams.h).

// Where the centre of the hero's square lies on the map, in pixels from the
// screen centre: the point of the room's marker line at the share of the way
// that world x has come from the first path point to the last. None when the
// room's path cannot place it: fewer than two points, or the first and the
// last at the same x.
struct map_point {
  float x, y;
};
std::optional<map_point> map_marker(float hero_x);
