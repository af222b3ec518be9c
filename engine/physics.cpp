#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/plane.h"
#include "engine/seams.h"
#include "engine/state.h"

int32_t& physicsobj::noinput = engine_state.noinput;

namespace {

// Truncates toward zero; a camera far outside any plane (or not a number)
// must not become undefined behaviour.
int trunc_to_int(double v) {
  if (!(v == v)) return 0;
  v = std::clamp(v, -2147483647.0, 2147483647.0);
  return static_cast<int>(v);
}

// b - a without overflow, whatever cells a damaged room names.
float span(int32_t a, int32_t b) { return static_cast<float>(static_cast<int64_t>(b) - a); }

}  // namespace

void physicsobj::logic() {
  const plane* P = here ? here->planeat(splane) : nullptr;
  const int leeway = here ? here->leeway : 0;
  // The count comes from a map file or the editor: never past the arrays.
  const int n = P ? std::clamp(map::platform_count, 0, map::MAXPOINTS) : 0;

  // World points afresh every frame, so the path follows an edited room at
  // once. A path point stands for the middle of its cell's right edge.
  for (int k = 0; k < n; ++k) {
    auto a = P->worldat(map::platforms[k].x, map::platforms[k].y);
    const int64_t right_edge = int64_t{a->x} + HALFTILESIZE;
    map::platforms_world[k].x = static_cast<int32_t>(std::min<int64_t>(right_edge, INT32_MAX));
    map::platforms_world[k].y = a->y;
    auto c = P->worldat(map::camera[k].x, map::camera[k].y);
    map::camera_world[k].x = c->x;
    map::camera_world[k].y = c->y;
  }
  const bool hero = moves_camera(*this);

  for (int k = 0; k + 1 < n; ++k) {
    const position& a = map::platforms_world[k];
    const position& b = map::platforms_world[k + 1];
    const bool applies = (a.x <= x && x <= b.x) || (k == 0 && x < a.x) || (k == n - 2 && x >= a.x);
    // Points one above the other make a segment without width: no slope, no
    // fraction along it, so it moves nothing.
    if (!applies || a.x == b.x) continue;
    const float dx = span(a.x, b.x);
    if (leeway == 0 && screenchange == 0) {
      y = static_cast<float>(a.y) + span(a.y, b.y) / dx * (x - static_cast<float>(a.x)) -
          static_cast<float>(HALFTILESIZE);
    }
    if (hero) {
      const position& pk = map::platforms[k];
      const position& pk1 = map::platforms[k + 1];
      angle = static_cast<float>(std::atan2(span(pk.y, pk1.y), span(pk.x, pk1.x)) * 180.0 /
                                 std::numbers::pi);
      const float t = (x - static_cast<float>(a.x)) / dx;
      const position& c = map::camera_world[k];
      const position& d = map::camera_world[k + 1];
      screenoffset = trunc_to_int(static_cast<float>(c.x) + span(c.x, d.x) * t);
      screenyoffset = trunc_to_int(static_cast<float>(c.y) + span(c.y, d.y) * t);
    }
  }

  if (n > 0 && screenchange == 0) {
    const position& first = map::platforms_world[0];
    const position& last = map::platforms_world[n - 1];
    x = std::min(std::max(x, static_cast<float>(first.x)), static_cast<float>(last.x) - 4);
    if (leeway > 0) {
      const float band = static_cast<float>(leeway) * static_cast<float>(TILESIZE);
      // The band's top follows the first point, its bottom the last.
      y = std::min(std::max(y, static_cast<float>(first.y) - band),
                   static_cast<float>(last.y) + band);
    }
  }

  // Below half a pixel per frame the object keeps its facing.
  if ((xv > 0.5f && sx < 0) || (xv < -0.5f && sx > 0)) sx = -sx;

  if (P) {
    const float W = static_cast<float>(P->xsize) * 16.0f;
    const float H = static_cast<float>(P->ysize) * 16.0f;
    if (y > H - 8) y = H - 8;
    if (x > W - 8 && xv > 0) xv = bouncey ? -0.9f * xv : -0.05f;
    if (x < -W + 8 && xv < 0) xv = bouncey ? -0.9f * xv : 0.05f;
  }

  xv *= 0.985f;
  yv *= 0.945f;
  move();
}

void physicsobj::move() {
  x += 0.8f * xv;
  if (here && here->leeway > 0) y += 0.9f * yv;
}
