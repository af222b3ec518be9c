/*
 * Finds the height of a room's walking line at any x and names the objects that stand too far from
 * it. segment_at picks the path segment for an x, and floor_line interpolates along that segment.
 * off_the_line turns the map's path cells into world points, then measures each object's y against
 * the line.
 */
#include "content/world/floor_line.h"

#include <cmath>
#include <memory>

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/plane.h"

namespace worldgen {

// Every segment is tested and the last one that applies wins: for points at x 0, 16 and 32, x 16
// fits both segments and the result is 1.
std::optional<size_t> segment_at(const std::vector<path_point>& path, double x) {
  std::optional<size_t> at;
  const size_t n = path.size();
  for (size_t k = 0; k + 1 < n; ++k) {
    const path_point &a = path[k], &b = path[k + 1];
    const bool applies = (a.x <= x && x <= b.x) || (k == 0 && x < a.x) || (k + 2 == n && x >= a.x);
    // A segment whose two points share an x is never chosen, which keeps the slope in floor_line
    // from dividing by zero.
    if (applies && a.x != b.x) at = k;
  }
  return at;
}

double floor_line(const std::vector<path_point>& path, int leeway, double x) {
  if (path.empty()) return 0;
  // With a single point, or only vertical segments, no segment applies and the first point's
  // height is kept.
  double y = path.front().y;
  if (const std::optional<size_t> k = segment_at(path, x)) {
    const path_point &a = path[*k], &b = path[*k + 1];
    y = a.y + (b.y - a.y) / (b.x - a.x) * (x - a.x);
  }
  return leeway == 0 ? y - HALFTILESIZE : y;
}

std::vector<std::string> off_the_line(const pf::bytebuffer& b) {
  const long d = mapfile::fields(b.peek_int(mapfile::PLANES));
  const int game = b.peek_int(d + mapfile::GAMEPLANE), leeway = b.peek_int(d + mapfile::LEEWAY);
  plane cells;  // the game plane's size, which places its cells in the world
  cells.resize(b.peek_int(mapfile::xsize(game)), b.peek_int(mapfile::ysize(game)));
  const mapfile_placement placed = mapfile_placement_of(b);
  std::vector<path_point> path;
  for (const position& p : placed.path) {
    const auto at = cells.worldat(p.x, p.y);
    path.push_back({static_cast<double>(at->x) + HALFTILESIZE, static_cast<double>(at->y)});
  }
  std::vector<std::string> off;
  if (path.empty()) return off;  // no line to stand on: the path's own check says so
  for (size_t j = 0; j < placed.objects.size(); ++j) {
    const mapfile_object& o = placed.objects[j];
    const double line = floor_line(path, leeway, o.x);
    // A negative offset means a smaller y, so the object stands above the line.
    const double by = o.y - line;
    if (std::fabs(by) < LINE_REACH) continue;
    const int pixels = static_cast<int>(std::lround(std::fabs(by)));
    off.push_back("object " + std::to_string(j) + ", the " + o.type + " of subtype " +
                  std::to_string(o.subtype) + " at x " + std::to_string(o.x) + ", stands at y " +
                  std::to_string(o.y) + ", " + std::to_string(pixels) + " pixels " +
                  (by < 0 ? "above" : "below") + " the floor's line at y " +
                  std::to_string(static_cast<int>(std::lround(line))));
  }
  return off;
}

}  // namespace worldgen
