// The title screen and its menu entries. The title picture is drawn at scale
// 4, so it is a 160 x 120 scene: a hospital corridor in the night, a lit
// doorway at its end with the hero standing black against it, fog on the
// floor and the game's name above. The menu entry (64 x 16, also at scale 4)
// is drawn over the floor below him.
#include <algorithm>
#include <cmath>

#include "content/pictures/pictures.h"

namespace pic {
namespace {

// ---------------------------------------------------------------- the corridor

// The corridor is a box seen from inside: x from -1 to 1, the floor at
// y = 0.775, the ceiling at -0.725, the far wall at depth 3. A pixel's ray
// (per unit of depth) meets exactly one of its faces.
constexpr double focal = 80, centre_x = 80, centre_y = 58;
constexpr double floor_y = 0.775, ceiling_y = -0.725, far_z = 3;
constexpr double door_half = 0.375, door_top = -0.45;  // the lit doorway in the far wall
constexpr double dado_y = 0.2;                         // where wall tiles give way to paint
constexpr double hero_z = 2.45;

enum class face { floor, ceiling, left, right, far };

struct hit {
  face f;
  double x, y, z;
};

hit cast(int px, int py) {
  const double dx = (px + 0.5 - centre_x) / focal, dy = (py + 0.5 - centre_y) / focal;
  hit h{face::far, dx * far_z, dy * far_z, far_z};
  auto consider = [&](face f, double z) {
    if (z > 0 && z < h.z) h = hit{f, dx * z, dy * z, z};
  };
  if (dy > 0) consider(face::floor, floor_y / dy);
  if (dy < 0) consider(face::ceiling, ceiling_y / dy);
  if (dx < 0) consider(face::left, -1 / dx);
  if (dx > 0) consider(face::right, 1 / dx);
  return h;
}

// Light from the doorway and from the one ceiling lamp still working.
double light_at(const hit& h) {
  auto lamp = [&](double lx, double ly, double lz, double k, double fall) {
    const double ex = h.x - lx, ey = h.y - ly, ez = h.z - lz;
    return k / (1 + fall * (ex * ex + ey * ey + ez * ez));
  };
  double l = 0.05 + lamp(0, 0.2, far_z, 1.1, 2.2) + lamp(0, ceiling_y, 2.15, 0.45, 5);
  // The hero's shadow stretches from his feet towards the viewer.
  if (h.f == face::floor && h.z < hero_z && h.z > 1.1 &&
      std::abs(h.x) < 0.1 + (hero_z - h.z) * 0.05)
    l *= 0.35;
  return l;
}

// A ramp of palette colours from dark to light, picked by a light level
// with ordered dither between its steps.
colour ramp(const std::vector<colour>& r, double level, int x, int y) {
  level = std::clamp(level, 0.0, 1.0) * (r.size() - 1);
  const int base = static_cast<int>(level);
  // The dither is kept to a narrow seam between steps, leaving flat areas
  // of colour between them.
  const double t = std::clamp((level - base - 0.5) * 2.5 + 0.5, 0.0, 1.0);
  const int i = std::min(static_cast<int>(r.size()) - 1,
                         base + (bayer_on(x, y, static_cast<int>(t * 16)) ? 1 : 0));
  return r[i];
}

// Which tile, panel or board a point belongs to; a change between
// neighbouring pixels draws a seam.
int cell_of(const hit& h) {
  switch (h.f) {
    case face::floor:
      return static_cast<int>(std::floor(h.x * 3)) * 100 + static_cast<int>(std::floor(h.z * 3));
    case face::ceiling: return static_cast<int>(std::floor(h.z * 2));
    case face::left:
    case face::right:
      if (h.y < dado_y) return -1;
      return static_cast<int>(std::floor(h.z * 8)) * 100 + static_cast<int>(std::floor(h.y * 10));
    case face::far:
      if (h.y < dado_y) return -1;
      return static_cast<int>(std::floor(h.x * 8)) * 100 + static_cast<int>(std::floor(h.y * 10));
  }
  return 0;
}

// The side doors: on the left wall between depths 1.4 and 1.8, on the right
// between 2.05 and 2.35; from the floor up to y = -0.3.
bool in_side_door(const hit& h, bool& window) {
  const bool left = h.f == face::left && h.z > 1.4 && h.z < 1.8;
  const bool right = h.f == face::right && h.z > 2.05 && h.z < 2.35;
  if (!(left || right) || h.y < -0.3) return false;
  const double mid = left ? 1.6 : 2.2;
  window = std::abs(h.z - mid) < 0.07 && h.y > -0.2 && h.y < 0.0;
  return true;
}

colour corridor_pixel(int x, int y, const hit& h) {
  const double l = light_at(h);
  const std::vector<colour> paint = {ink, night, shadow, dusk, slate, grey};
  const std::vector<colour> tiles = {ink, night, teal_dark, teal, sky};
  const std::vector<colour> floor_ramp = {ink, night, shadow, dusk, slate};
  const std::vector<colour> warm = {night, umber, brown, tan, amber, cream};
  const std::vector<colour> wood = {ink, night, umber, brown, tan};

  if (h.f == face::far && std::abs(h.x) < door_half && h.y > door_top) {
    // The doorway: light pouring through, whitest at its heart.
    const double d =
        std::abs(h.x) / door_half * 0.6 + (h.y - door_top) / (floor_y - door_top) * 0.2;
    return ramp({amber, cream, white}, 1 - d, x, y);
  }
  if (h.f == face::ceiling) {
    // Strip lights: the middle one burns, the others are dead.
    if (std::abs(h.x) < 0.18) {
      const double zs[] = {1.15, 1.6, 2.15, 2.65};  // the lit one is 2.15
      for (double z : zs)
        if (std::abs(h.z - z) < 0.09)
          return z == 2.15 ? (std::abs(h.z - z) < 0.05 ? white : cream) : dusk;
    }
    return ramp(paint, l * 0.55, x, y);
  }
  bool window = false;
  if (in_side_door(h, window)) {
    if (window) return h.f == face::left ? ramp(warm, 0.55 + l * 0.3, x, y) : night;
    return ramp(wood, l * 0.8, x, y);
  }
  if (h.f == face::floor) {
    // Light spilling out of the doorway, widening towards the viewer.
    const double spill = door_half + (far_z - h.z) * 0.3;
    const bool dark_tile =
        ((static_cast<int>(std::floor(h.x * 3)) + static_cast<int>(std::floor(h.z * 3))) & 1) != 0;
    const double lv = l * (dark_tile ? 0.75 : 1.0);
    if (std::abs(h.x) < spill && l > 0.12) return ramp(warm, lv * 0.9, x, y);
    return ramp(floor_ramp, lv, x, y);
  }
  if (std::abs(h.y - dado_y) < 0.025) return ramp(paint, l + 0.15, x, y);  // the rail
  if (h.y > dado_y) return ramp(tiles, l * 0.95, x, y);
  return ramp(paint, l * 0.85, x, y);
}

void draw_corridor(canvas& c) {
  std::vector<hit> hits;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      hits.push_back(cast(x, y));
      c.put(x, y, corridor_pixel(x, y, hits.back()));
    }
  // Seams between tiles, boards and panels, and the corridor's own edges.
  auto at = [&](int x, int y) -> const hit& { return hits[y * 160 + x]; };
  for (int y = 0; y < 119; ++y)
    for (int x = 0; x < 159; ++x) {
      const hit& h = at(x, y);
      const hit& r = at(x + 1, y);
      const hit& d = at(x, y + 1);
      bool door_dummy;
      const bool plain = (h.f == face::far && std::abs(h.x) < door_half && h.y > door_top) ||
                         (h.f == face::ceiling && std::abs(h.x) < 0.18) ||
                         in_side_door(h, door_dummy);
      if (plain) continue;
      const bool edge = h.f != r.f || h.f != d.f;
      const bool seam = cell_of(h) != cell_of(r) || cell_of(h) != cell_of(d);
      if (edge) {
        c.put(x, y, ink);
      } else if (seam) {
        const colour cur = c.at(x, y);
        // A seam is one step darker than the surface it cuts.
        if (cur == teal)
          c.put(x, y, teal_dark);
        else if (cur == teal_dark || cur == night)
          c.put(x, y, ink);
        else if (cur == sky)
          c.put(x, y, teal);
        else if (cur == amber || cur == tan)
          c.put(x, y, brown);
        else if (cur == brown)
          c.put(x, y, umber);
        else if (cur == slate || cur == dusk)
          c.put(x, y, shadow);
        else
          c.put(x, y, night);
      }
    }
  // Frames around the doorway and the side doors.
  for (int y = 1; y < 119; ++y)
    for (int x = 1; x < 159; ++x) {
      const hit& h = at(x, y);
      bool w1, w2;
      const bool inside =
          (h.f == face::far && std::abs(h.x) < door_half && h.y > door_top) || in_side_door(h, w1);
      if (inside) continue;
      const hit nb[4] = {at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)};
      for (const hit& n : nb)
        if ((n.f == face::far && std::abs(n.x) < door_half && n.y > door_top && h.f == face::far) ||
            (in_side_door(n, w2) && n.f == h.f)) {
          c.put(x, y, ink);
          break;
        }
    }
  // Blood dragged along the left wall's tiles by a hand.
  dice d(0x5eed0301u);
  for (int k = 0; k < 3; ++k) {
    const int sx = 10 + k * 6, sy = 58 + k * 2 + d.range(0, 2);
    for (int i = 0; i < 18; ++i) {
      const int px = sx + i, py = sy + i / 5 + (i % 3 == 0 ? 1 : 0);
      if (d.range(0, 3)) c.put(px, py, i < 4 ? blood : blood_dark);
      if (i < 3) c.put(px, py + 1, blood_dark);
    }
  }
  c.fill_rect(12, 55, 3, 4, blood);  // the palm that started it
  c.put(11, 54, blood);
  c.put(13, 54, blood);
  c.put(15, 55, blood);
}

// ---------------------------------------------------------------- the hero

// Black against the doorway: pompadour high, leather jacket, legs apart.
// clang-format off
const std::vector<const char*> hero_shape = {
    "........#####.....",
    "......########....",
    ".....##########...",
    ".....#########....",
    "......######......",
    "......#####.......",
    "......#####.......",
    "......#####.......",
    ".......###........",
    ".....#######......",
    "....#########.....",
    "...###########....",
    "...###########....",
    "...###########....",
    "...###########....",
    "...###########....",
    "...##.#####.##....",
    "...##.#####.##....",
    "...##.#####.##....",
    "...##.#####.##....",
    ".....#######......",
    ".....###.###......",
    ".....###.###......",
    ".....##...##......",
    ".....##...##......",
    ".....##...##......",
    ".....##...##......",
    "....###...###.....",
};
// clang-format on

void draw_hero(canvas& c) {
  const int w = 18, h = static_cast<int>(hero_shape.size());
  const int foot_y = static_cast<int>(centre_y + focal * floor_y / hero_z);
  const int x0 = 80 - w / 2 + 1, y0 = foot_y - h + 1;
  canvas body(160, 120);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (hero_shape[j][i] == '#') body.put(x0 + i, y0 + j, ink);
  // Rim light where the doorway glows right behind his edge.
  canvas rim(160, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      if (!body.solid(x, y)) continue;
      // Only the white heart of the doorway is bright enough to rim him.
      const bool lit_l = !body.solid(x - 1, y) && c.at(x - 1, y) == white;
      const bool lit_r = !body.solid(x + 1, y) && c.at(x + 1, y) == white;
      const bool lit_u = !body.solid(x, y - 1) && c.at(x, y - 1) == white;
      if (lit_u)
        rim.put(x, y, amber);
      else if (lit_l || lit_r)
        rim.put(x, y, rust);
    }
  c.blit(body, 0, 0);
  c.blit(rim, 0, 0);
}

// A drip stand left in the corridor, its bag dark with blood.
void draw_drip_stand(canvas& c) {
  const double z = 1.95, x_world = 0.62;
  const int base_y = static_cast<int>(centre_y + focal * floor_y / z);
  const int x = static_cast<int>(centre_x + focal * x_world / z);
  const int top = base_y - 44;
  canvas s(160, 120);
  s.vline(x, top, base_y - 1, slate);
  s.hline(x - 4, x + 4, base_y, slate);  // the feet
  s.put(x - 5, base_y + 1, slate);
  s.put(x + 5, base_y + 1, slate);
  s.hline(x - 3, x + 3, top, grey);           // the hooks
  s.fill_rect(x + 1, top + 2, 4, 6, silver);  // the bag
  s.fill_rect(x + 1, top + 5, 4, 3, blood);
  s.vline(x + 3, top + 8, top + 14, blood_dark);  // the tube hanging loose
  s.put(x + 4, top + 15, blood_dark);
  s.outline(ink);
  c.blit(s, 0, 0);
}

// ---------------------------------------------------------------- fog and frame

void draw_fog(canvas& c) {
  // A low bank over the far floor, thinning towards the viewer.
  for (int y = 60; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      const hit h = cast(x, y);
      if (h.f != face::floor && !(h.f != face::ceiling && h.y > 0.45)) continue;
      const double height = floor_y - h.y;  // above the floor
      const double dens = std::exp(-height * 6) * (0.35 + 0.2 * std::sin(h.x * 5 + h.z * 3)) *
                          std::clamp((h.z - 1.0) / 1.2, 0.0, 1.0);
      if (bayer_on(x, y, static_cast<int>(dens * 16))) c.over(x, y, with_alpha(silver, 110));
    }
}

void draw_vignette(canvas& c) {
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      const double dx = (x - 79.5) / 80, dy = (y - 59.5) / 60;
      const double v = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.8) / 0.5, 0.0, 1.0);
      if (bayer_on(x, y, static_cast<int>(v * 16))) c.put(x, y, ink);
    }
}

// ---------------------------------------------------------------- the name

void draw_name(canvas& c) {
  const std::string name = "PELLOQUIN";
  const int scale = 2, w = canvas::text_width(name, font::big8, scale);
  const int x0 = (160 - w) / 2, y0 = 6;
  canvas letters(160, 120);
  letters.text(x0, y0, name, white, font::big8, scale);
  // Paint the letters from cream at the top to blood at the bottom.
  const colour bands[] = {cream, cream, amber, amber, amber, rust,  rust,
                          rust,  red,   red,   red,   blood, blood, blood_dark};
  for (int y = y0; y < y0 + 14; ++y)
    for (int x = 0; x < 160; ++x)
      if (letters.solid(x, y)) letters.put(x, y, bands[y - y0]);
  // Drips running from the feet of a few letters.
  const int drips[][2] = {{x0 + 3, 4}, {x0 + 37, 6}, {x0 + 60, 3}, {x0 + 98, 7}, {x0 + 133, 5}};
  for (const auto& d : drips) {
    const int dx = d[0], len = d[1];
    letters.vline(dx, y0 + 14, y0 + 13 + len, blood);
    letters.put(dx + 1, y0 + 13 + len, blood);
    letters.put(dx, y0 + 14 + len, blood_dark);
  }
  letters.outline(ink, true);
  canvas shade(160, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x)
      if (letters.solid(x, y)) shade.put(x + 1, y + 2, blood_dark);
  c.blit(shade, 0, 0);
  c.blit(letters, 0, 0);
}

canvas title_screen() {
  canvas c(160, 120);
  draw_corridor(c);
  draw_drip_stand(c);
  draw_fog(c);
  draw_hero(c);
  draw_vignette(c);
  draw_name(c);
  return c;
}

// ---------------------------------------------------------------- the menu entries

// One plate per entry; up and down arrows at its ends say the choice turns.
canvas option_plate(const std::string& label) {
  canvas f(64, 16);
  f.fill_rect(1, 1, 62, 14, night);
  f.rect(0, 0, 64, 16, ink);
  f.rect(1, 1, 62, 14, shadow);
  f.hline(2, 61, 2, dusk);
  const int w = canvas::text_width(label, font::small5);
  const int x = 32 - w / 2, y = 5;
  f.text(x + 1, y + 1, label, blood_dark, font::small5);
  f.text(x, y, label, cream, font::small5);
  // Light the upper row of each letter.
  for (int i = 0; i < 64; ++i)
    if (f.at(i, y) == cream) f.put(i, y, white);
  // The arrows, at both ends.
  for (int side = 0; side < 2; ++side) {
    const int ax = side ? 58 : 5;
    f.put(ax, 4, amber);
    f.hline(ax - 1, ax + 1, 5, amber);
    f.hline(ax - 1, ax + 1, 10, rust);
    f.put(ax, 11, rust);
  }
  return f;
}

}  // namespace

void draw_title(picture_list& out) {
  out.push_back({"graphics/!title_screen.png", title_screen()});
  // Frame order is the title screen's selection: load, new game, and a third
  // entry that is offered but cannot be chosen.
  out.push_back(
      {"graphics/!options.png",
       make_strip({option_plate("LOAD"), option_plate("NEW GAME"), option_plate("OPTIONS")}, 1)});
}

}  // namespace pic
