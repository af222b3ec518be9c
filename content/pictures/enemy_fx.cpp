// What the enemies shed: the patient's spray of bile and the two strips of
// blood. The enemies' own pictures face left, so the spray leaves the mouth
// leftwards, and a hit throws blood out of the back, to the right; the game
// mirrors both with the enemy.
//
// Blood strip frames 0 to 3 are a dying enemy melting into its pool (shown
// one after another, the last held for good); frames 4 to 7 are the spatter
// of a hit flying back from the body.
#include <algorithm>
#include <cmath>

#include "content/pictures/pictures.h"

namespace pic {
namespace {

struct drop {
  double x, y;  // start
  double vx, vy;
  double born;  // time it leaves the source
  double size;
};

// The spray: a stream of bile from the mouth at (26, 6) arcing down to the
// floor at row 24 of the 32 x 32 frame (the handle, the bottom-right corner,
// sits below and in front of the enemy's feet).
constexpr double spray_floor = 24, spray_g = 2.2;

canvas spray_frame(int f, const std::vector<drop>& drops) {
  canvas body(32, 32), core(32, 32), puddle(32, 32);
  const double t = f * 0.9 + 0.7;
  auto at = [](const drop& d, double dt, double& x, double& y) {
    x = d.x + d.vx * dt;
    y = d.y + d.vy * dt + spray_g * dt * dt / 2;
  };
  for (const drop& d : drops) {
    const double dt = t - d.born;
    if (dt < 0) continue;
    double x, y;
    at(d, dt, x, y);
    if (y >= spray_floor) {
      // Landed: it joins the puddle, which spreads along the floor.
      const double land =
          (-d.vy + std::sqrt(d.vy * d.vy + 2 * spray_g * (spray_floor - d.y))) / spray_g;
      const double lx = d.x + d.vx * land, age = dt - land;
      const int rx = std::min(3, 1 + static_cast<int>(age * 0.8));
      puddle.fill_ellipse(static_cast<int>(lx), static_cast<int>(spray_floor), rx, 0, bile);
      if (age < 0.8)
        puddle.put(static_cast<int>(lx), static_cast<int>(spray_floor) - 1, bile);  // splash
      continue;
    }
    // A streak from where the drop was a moment ago: the stream reads as one
    // gush rather than a cloud of balls.
    double px, py;
    at(d, std::max(0.0, dt - 0.35), px, py);
    const int r = dt < 1.2 ? static_cast<int>(d.size) : 0;
    body.line(static_cast<int>(px), static_cast<int>(py), static_cast<int>(x), static_cast<int>(y),
              bile);
    body.fill_circle(static_cast<int>(x), static_cast<int>(y), r, bile);
    if (dt < 2.0) core.put(static_cast<int>(x), static_cast<int>(y), lime);
  }
  canvas out(32, 32);
  out.blit(puddle, 0, 0);
  out.blit(body, 0, 0);
  out.blit(core, 0, 0);
  out.outline(teal_dark);
  // Bright flecks where the stream is freshest.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (out.at(x, y) == lime && ((x * 7 + y * 3 + f) % 4 == 0)) out.put(x, y, cream);
  return out;
}

canvas spray_strip() {
  dice d(0x5eed0101u);
  std::vector<drop> drops;
  // One long gush, ending after five frames, with loose droplets flung
  // wider around it.
  for (int k = 0; k < 260; ++k) {
    const double born = d.real(0, 4.4);
    const bool stray = k % 7 == 0;
    const double vx = stray ? -d.real(2.6, 6.0) : -d.real(4.3, 4.8);
    const double vy = stray ? d.real(-1.2, 1.4) : d.real(0.3, 0.55);
    drops.push_back({26 + d.real(-0.5, 0.5), 6 + d.real(-0.5, 0.5), vx, vy, born,
                     stray || born > 3.5 ? 0 : d.real(0.5, 1.4)});
  }
  std::vector<canvas> frames;
  for (int f = 0; f < 8; ++f) frames.push_back(spray_frame(f, drops));
  return make_strip(frames, 8);
}

struct blood_look {
  colour base, light, rim, gleam;
  double pool_x, floor_y;   // where the body lay
  double burst_x, burst_y;  // where a hit throws blood from
};

// Frames 0 to 3: the body sinking into a spreading pool.
canvas pool_frame(int k, const blood_look& b, std::uint32_t seed) {
  canvas c(32, 16);
  dice d(seed);  // the same seed for every frame: the pool grows, its shape stays
  const int cx = static_cast<int>(b.pool_x), fy = static_cast<int>(b.floor_y);
  const double grow = 0.45 + 0.18 * k;
  // The pool: a few lobes that spread as the frames go on.
  c.fill_ellipse(cx, fy + 1, static_cast<int>(9 * grow), static_cast<int>(2.6 * grow), b.base);
  for (int n = 0; n < 5; ++n) {
    const double ox = d.real(-1, 1) * 11 * grow, oy = d.real(-0.5, 1.0) * 2 * grow;
    const int rx = static_cast<int>(d.real(3, 5) * grow + 1),
              ry = static_cast<int>(d.real(1.0, 2.4) * grow + 0.5);
    c.fill_ellipse(cx + static_cast<int>(ox), fy + 1 + static_cast<int>(oy), rx, ry, b.base);
  }
  // The remains: a heap that slumps lower each frame.
  const int heap = 3 - k;
  if (heap > 0) {
    c.fill_ellipse(cx - 1, fy + 1 - heap, 2 + heap, heap, b.rim);
    c.fill_ellipse(cx - 1, fy - heap, 1 + heap, std::max(1, heap - 1), b.base);
    c.hline(cx - heap, cx - 1, fy - 2 * heap + 1, b.light);
  }
  // Gloss: a few lit pixels along the pool's far edges.
  for (int x = 0; x < 32; ++x)
    for (int y = 1; y < 16; ++y)
      if (c.at(x, y) == b.base && !c.solid(x, y - 1) && (x * 5 + k) % 7 < 3) c.put(x, y, b.light);
  c.put(cx + 3, fy + 1, b.gleam);
  c.outline(b.rim);
  return c;
}

// Frames 4 to 7: a burst of drops thrown back and falling.
canvas spatter_frame(int k, const blood_look& b, const std::vector<drop>& drops) {
  canvas c(32, 16);
  const double t = 0.6 + k * 0.8, g = 1.0;
  for (const drop& d : drops) {
    const double dt = t - d.born;
    if (dt < 0) continue;
    const double size = d.size - dt * 0.35;
    if (size < -0.5) continue;  // spent
    const double x = d.x + d.vx * dt, y = d.y + d.vy * dt + g * dt * dt / 2;
    const double s = std::max(0.0, dt - 0.25);
    const double px = d.x + d.vx * s, py = d.y + d.vy * s + g * s * s / 2;
    // A short streak behind each drop shows its flight.
    c.line(static_cast<int>(px), static_cast<int>(py), static_cast<int>(x), static_cast<int>(y),
           b.base);
    const int r = size >= 1 ? 1 : 0;
    c.fill_circle(static_cast<int>(x), static_cast<int>(y), r, b.base);
    if (r) c.put(static_cast<int>(x), static_cast<int>(y) - 1, b.light);
  }
  c.outline(b.rim);
  return c;
}

canvas blood_strip(const blood_look& b, std::uint32_t seed) {
  dice d(seed);
  std::vector<drop> drops;
  for (int n = 0; n < 36; ++n) {
    // Most fly back and up; a few slap forward.
    const bool back = n % 6 != 0;
    drops.push_back({b.burst_x + d.real(-1, 1), b.burst_y + d.real(-1, 1),
                     back ? d.real(1.5, 6.5) : -d.real(0.5, 2.5), d.real(-3.0, 0.5), d.real(0, 0.4),
                     d.real(0.3, 1.4)});
  }
  std::vector<canvas> frames;
  for (int k = 0; k < 4; ++k) frames.push_back(pool_frame(k, b, seed));
  for (int k = 0; k < 4; ++k) frames.push_back(spatter_frame(k, b, drops));
  return make_strip(frames, 8);
}

}  // namespace

void draw_enemy_effects(picture_list& out) {
  out.push_back({"graphics/!spray.png", spray_strip()});
  // The patient: its handle (16, 6) stands 4 pixels behind its middle.
  const blood_look patient{blood, red, blood_dark, cream, 12, 6, 10, 6};
  // The mannequin's thick dark fluid: handle (23, 9), its middle 7 pixels in front.
  const blood_look mannequin{blood_dark, blood, ink, silver, 16, 9, 16, 8};
  out.push_back({"graphics/!blood1.png", blood_strip(patient, 0x5eed0201u)});
  out.push_back({"graphics/!blood2.png", blood_strip(mannequin, 0x5eed0202u)});
}

}  // namespace pic
