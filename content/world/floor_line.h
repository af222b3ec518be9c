// The floor's line: where the hero's feet are as he walks a room's path, and
// so where everything he meets there must stand. An item more than the
// hero's reach above or below it is walked past and never picked up, and a
// door that leaves him off it leaves him out of reach of the room's things.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace worldgen {

// A path point in world pixels, as the path follower reckons it: the middle
// of its cell's right edge.
struct path_point {
  double x = 0, y = 0;
};

// The segment of a path that the path follower takes at world x: the last
// one that applies, the first and the last reaching on past the path's ends,
// and none whose points stand one above the other, which has no slope. The
// index of its first point, or none.
std::optional<size_t> segment_at(const std::vector<path_point>& path, double x);

// How far above or below the line something may stand and still be within
// the hero's reach: his reach counts height eight times over, up to 64.
constexpr double LINE_REACH = 8;

// The floor's line at world x on a path of world points: the path's height
// there, by the segment the path follower takes. Where the room holds the
// hero to its path (leeway 0) he stands half a cell above it; with leeway he
// keeps the height a door or the room's start gave him, and every door and
// start gives the path's own. A path without points has its line at 0.
double floor_line(const std::vector<path_point>& path, int leeway, double x);

// Each object record of a room's map file that stands off the floor's line,
// as one line naming its number, type, subtype and place, its y and the
// line's: "object 1, the item of subtype 5 at x 16, stands at y 176, 16
// pixels above the floor's line at y 192". The file passes mapfile_check.
std::vector<std::string> off_the_line(const pf::bytebuffer& file);

}  // namespace worldgen
