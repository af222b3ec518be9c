// The room kit every interior tile set shares: ceiling, walls, rail, floors,
// the door with its four frames, windows, lamps, switches and stairs, painted
// in the materials of one theme. Walls and floors repeat every tile, so a
// room is simply rows of the same few tiles with the odd variant for wear.
#include <algorithm>
#include <cmath>

#include "content/pictures/tile_sheet.h"

namespace pic {

// Mixes x and y into the seed with two different odd multipliers, then scrambles the result with
// xor-shifts and multiplies so that neighbouring coordinates give unrelated values. It is pure:
// the same x, y and seed always give the same number. Negative coordinates are converted to
// unsigned first.
std::uint32_t hash3(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9e3779b1u) ^
                    (static_cast<std::uint32_t>(y) * 0x85ebca77u);
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Wrapping x and y into 0..7 before hashing makes every material depend only on the pixel's place
// inside its tile. x = 13 draws like x = 5, so any two tiles of one material meet without a seam.
colour surface_px(surface kind, const ramp4& r, int x, int y, std::uint32_t seed) {
  x &= 7;
  y &= 7;
  const std::uint32_t h = hash3(x, y, seed);
  switch (kind) {
    case surface::paint:
      // About one pixel in 23 is a shade fleck; of the others, those with h % 71 == 1 are light.
      if (h % 23 == 0) return r.shade;
      if (h % 71 == 1) return r.light;
      return r.base;
    case surface::tiles:
    case surface::white_tiles: {
      // Grout falls on columns and rows 3 and 7, so a tile holds 2 x 2 glazed squares of 4 x 4
      // pixels. x / 4 and y / 4 name the square, which gets its own hash.
      if (x % 4 == 3 || y % 4 == 3) return r.dark;
      // A few cells of the grid are a shade off, as old tiles are; the odd
      // one still has its glaze catching the light.
      if (hash3(x / 4, y / 4, seed) % 5 == 0) return r.shade;
      // The glint is the top-left pixel of a square and shows in about one square in three. It
      // hashes with seed + 1 so that it does not follow the shade choice.
      if (x % 4 == 0 && y % 4 == 0 && hash3(x / 4, y / 4, seed + 1) % 3 == 0) return r.light;
      return r.base;
    }
    case surface::brick: {
      // Courses are four pixels high. The upper course has its head joint at x = 0 and the lower
      // at x = 4, which gives the half-brick offset.
      const int row = y / 4, joint = row % 2 ? 4 : 0;
      if (y % 4 == 3 || x == joint) return r.dark;
      if (y % 4 == 0 && h % 3) return r.light;
      if (h % 11 == 0) return r.shade;
      // The tone hashes the course and the side of the joint, so all pixels of one brick share a
      // tone. In the upper course the joint is at 0, x < joint never holds, and the whole course
      // uses 10.
      return hash3(row, x < joint ? 9 : 10, seed) % 3 == 0 ? r.shade : r.base;
    }
    case surface::stone: {
      // Stone joints sit at 1 and 5. The column just right of the joint and the top row of each
      // course are lit, giving each block a lit left face and top.
      const int row = y / 4, joint = row % 2 ? 5 : 1;
      if (y % 4 == 3 || x == joint) return r.dark;
      if (y % 4 == 0 || x == (joint + 1) % 8) return r.light;
      if (y % 4 == 2 && h % 2) return r.shade;
      return h % 13 == 0 ? r.shade : r.base;
    }
    // Boards are four pixels wide, dark at their right edge and lit at their left.
    case surface::panel:
      if (x % 4 == 3) return r.dark;
      if (x % 4 == 0) return r.light;
      return h % 13 == 0 ? r.shade : r.base;
    case surface::stripes:
      // A two-pixel shade band runs down the left of every tile, with one light dot at (5, 2).
      if (x == 0 || x == 1) return r.shade;
      if (x == 5 && y % 8 == 2) return r.light;
      return h % 31 == 0 ? r.shade : r.base;
    case surface::concrete:
      // The bottom row is a shade seam once per tile. After the rare flecks, the remaining pixels
      // pick shade or base by bayer_on at level 4.
      if (y == 7) return r.shade;
      if (h % 17 == 0) return r.dark;
      if (h % 23 == 1) return r.light;
      return bayer_on(x, y, 4) ? r.shade : r.base;
    case surface::stars: {
      // One star to a tile at most, so the repeat does not read as a grid.
      const std::uint32_t at = hash3(0, 0, seed) % 64;
      if (static_cast<std::uint32_t>(y * 8 + x) == at) return r.light;
      if (static_cast<std::uint32_t>(y * 8 + x) == (at + 27) % 64) return r.shade;
      return r.base;
    }
    case surface::curtain: {
      // Folds are four pixels wide, from left to right: light, base, shade, dark.
      const int f = x % 4;
      if (f == 0) return r.light;
      if (f == 3) return r.dark;
      return f == 1 ? r.base : r.shade;
    }
  }
  // Reached only for a value outside the listed kinds.
  return r.base;
}

// Wraps coordinates the same way as surface_px, so floors repeat every tile.
colour floor_px(flooring kind, const ramp4& r, int x, int y, std::uint32_t seed) {
  x &= 7;
  y &= 7;
  const std::uint32_t h = hash3(x, y, seed);
  switch (kind) {
    case flooring::lino:
      // Lino seams fall on the bottom row and the right column.
      if (y == 7) return r.dark;
      if (x == 7) return r.shade;
      if (h % 19 == 0) return r.shade;
      return r.base;
    case flooring::planks: {
      // A tile holds two boards of four rows each. The upper board's end joint is at x = 5 and the
      // lower's at x = 1, so the ends are staggered.
      if (y % 4 == 3) return r.dark;
      if (x == (y < 4 ? 5 : 1)) return r.dark;
      if (y % 4 == 0) return r.light;
      return h % 5 == 0 ? r.shade : r.base;
    }
    case flooring::slabs:
      // One slab per tile, with its seam on the bottom row and the right column.
      if (y == 7 || x == 7) return r.dark;
      if (h % 13 == 0) return r.shade;
      if (h % 29 == 1) return r.light;
      return r.base;
    case flooring::carpet:
      // The hash flecks are tested first, light before dark. The remaining pixels form a diagonal
      // lattice where x + y or x - y is a multiple of 4.
      if (h % 11 == 0) return r.light;
      if (h % 7 == 0) return r.dark;
      return ((x + y) % 4 == 0 || (x - y + 8) % 4 == 0) ? r.shade : r.base;
    case flooring::checker:
      // Each call paints one square in one ramp; draw_floors draws FLOOR and FLOOR_B with t.floor
      // and t.floor_b for the two tones.
      if (y == 7 || x == 7) return r.dark;
      if (y == 0 || x == 0) return r.light;
      // A vein across the marble.
      if (y == (x / 2 + 3) % 7 && h % 2) return r.shade;
      return r.base;
    case flooring::stage: {
      if (y == 7 || x == 7) return r.dark;
      // d is twice the larger distance from (3, 3), which makes square rings. d = 0 at the centre
      // is light, (1, 3) gives 4 and base, and the outer rows and columns give 6 and shade.
      const int d = std::max(std::abs(2 * x - 6), std::abs(2 * y - 6));
      if (d <= 2) return r.light;
      return d <= 4 ? r.base : r.shade;
    }
    case flooring::ceramic:
      // Laid out like the wall tiles, but without the hashed variation: grout on 3 and 7, and a
      // glint at each square's top-left corner.
      if (x % 4 == 3 || y % 4 == 3) return r.dark;
      if (x % 4 == 0 && y % 4 == 0) return r.light;
      return r.base;
  }
  return r.base;
}

namespace {

namespace kit = tiles::kit;

// ---------------------------------------------------------------- walls

void fill_surface(canvas& c, surface kind, const ramp4& r, std::uint32_t seed, int y0 = 0,
                  int y1 = 8) {
  // Only rows y0 to y1 - 1 are painted, so callers can stack two materials in one tile.
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < 8; ++x) c.put(x, y, surface_px(kind, r, x, y, seed));
}

void fill_floor(canvas& c, flooring kind, const ramp4& r, std::uint32_t seed, int y0 = 0,
                int y1 = 8) {
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < 8; ++x) c.put(x, y, floor_px(kind, r, x, y, seed));
}

// Steps one row down per pixel, drifting sideways by d's draw, with x held inside 0..7. y is not
// clamped: starting at row 0, a length of 8 just reaches row 7.
void crack(canvas& c, int x, int y, int len, colour col, dice& d) {
  for (int i = 0; i < len; ++i) {
    c.put(x, y, col);
    y += 1;
    x += d.range(-1, 1);
    x = std::clamp(x, 0, 7);
  }
}

// A dithered ellipse. Dividing by rx + 0.5 keeps the pixels at cx ± rx inside it. Within 0.4 of
// the normalised radius the dither uses level, and beyond that level / 2, so the stain thins
// towards its rim.
void stain(canvas& c, int cx, int cy, int rx, int ry, colour col, int level) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const double dx = (x - cx) / (rx + 0.5), dy = (y - cy) / (ry + 0.5);
      const double d = dx * dx + dy * dy;
      if (d <= 1 && bayer_on(x, y, d < 0.4 ? level : level / 2)) c.put(x, y, col);
    }
}

// Each ceiling variant calls the plain ceiling lambda first, so it shares those pixels and only
// adds its own mark.
void draw_ceiling(tile_sheet& s, const room_theme& t) {
  const std::uint32_t sd = t.seed;
  // The ceiling: panels seen from below, their seams dark.
  auto ceiling = [&](canvas& c) {
    c.fill_rect(0, 0, 8, 8, t.ceiling.base);
    c.hline(0, 7, 7, t.ceiling.dark);
    c.vline(7, 0, 7, t.ceiling.dark);
    c.hline(0, 6, 0, t.ceiling.shade);
    for (int y = 1; y < 7; ++y)
      for (int x = 0; x < 7; ++x)
        if (bayer_on(x, y, 3)) c.put(x, y, t.ceiling.shade);
  };
  s.tile(kit::CEILING, ceiling);
  s.tile(kit::CEILING_B, [&](canvas& c) {
    ceiling(c);
    stain(c, 3, 3, 3, 2, t.ceiling.light, 6);  // a water stain spreading on the panel
    c.put(2, 3, t.ceiling.shade);
  });
  s.tile(kit::CEILING_VENT, [&](canvas& c) {
    ceiling(c);
    c.fill_rect(1, 1, 6, 5, ink);
    for (int y = 2; y < 6; y += 2) c.hline(1, 6, y, t.ceiling.light);
    c.rect(0, 0, 8, 7, t.ceiling.shade);
  });

  // Where the ceiling meets the wall: a moulding with a shadow under it.
  auto cornice = [&](canvas& c) {
    // The whole tile is filled with the upper wall and then the top three rows are painted over
    // with ceiling, so below the moulding the wall texture lines up with UPPER.
    fill_surface(c, t.upper_kind, t.upper, sd);
    c.fill_rect(0, 0, 8, 3, t.ceiling.base);
    c.hline(0, 7, 3, t.rail.light);
    c.hline(0, 7, 4, t.rail.base);
    c.hline(0, 7, 5, ink);
    // The row under the ink line gets a dithered shadow in the wall's dark colour.
    for (int x = 0; x < 8; ++x)
      if (bayer_on(x, 6, 8)) c.put(x, 6, t.upper.dark);
  };
  s.tile(kit::CORNICE, cornice);
  s.tile(kit::CORNICE_B, [&](canvas& c) {
    cornice(c);
    c.fill_rect(2, 3, 3, 2, t.ceiling.dark);  // a piece of moulding has fallen
    c.put(5, 4, t.rail.shade);
  });
}

void draw_walls(tile_sheet& s, const room_theme& t) {
  const std::uint32_t sd = t.seed;
  // Upper surfaces use sd, while lower ones use sd + 1, so a theme with the same kind above and
  // below still shows different noise.
  s.tile(kit::UPPER, [&](canvas& c) { fill_surface(c, t.upper_kind, t.upper, sd); });
  s.tile(kit::UPPER_B, [&](canvas& c) {
    fill_surface(c, t.upper_kind, t.upper, sd);
    // Grime running down from above.
    for (int y = 0; y < 8; ++y)
      if (bayer_on(3, y, 10 - y)) c.put(3, y, t.upper.shade);
    c.vline(4, 0, 3, t.upper.shade);
  });
  s.tile(kit::UPPER_CRACK, [&](canvas& c) {
    fill_surface(c, t.upper_kind, t.upper, sd);
    // The crack's dice is seeded from the theme seed (sd + 11 here, sd + 12 for the lower crack).
    dice d(sd + 11);
    crack(c, 3, 0, 8, t.upper.dark, d);
    c.put(5, 3, t.upper.dark);
    c.put(6, 4, t.upper.dark);
  });
  s.tile(kit::UPPER_STAIN, [&](canvas& c) {
    fill_surface(c, t.upper_kind, t.upper, sd);
    stain(c, 4, 4, 3, 3, umber, 8);
    stain(c, 4, 5, 2, 2, brown, 6);
  });

  auto dado = [&](canvas& c) {
    // The upper wall covers rows 0..2 and the lower wall rows 5..7. The rail then overwrites rows
    // 2..4 and a dark line covers row 5, so the rail sits between the two surfaces.
    fill_surface(c, t.upper_kind, t.upper, sd, 0, 3);
    fill_surface(c, t.lower_kind, t.lower, sd + 1, 5, 8);
    c.hline(0, 7, 2, t.rail.light);
    c.hline(0, 7, 3, t.rail.base);
    c.hline(0, 7, 4, t.rail.dark);
    c.hline(0, 7, 5, t.lower.dark);
  };
  s.tile(kit::DADO, dado);
  s.tile(kit::DADO_B, [&](canvas& c) {
    dado(c);
    c.fill_rect(3, 2, 3, 3, t.upper.dark);  // the rail is broken off here
    c.put(6, 4, t.rail.shade);
  });

  auto lower = [&](canvas& c) { fill_surface(c, t.lower_kind, t.lower, sd + 1); };
  s.tile(kit::LOWER, lower);
  s.tile(kit::LOWER_B, [&](canvas& c) {
    lower(c);
    // A missing piece showing the plaster behind.
    c.fill_rect(4, 0, 3, 3, t.lower.dark);
    c.put(5, 1, t.upper.shade);
  });
  s.tile(kit::LOWER_CRACK, [&](canvas& c) {
    lower(c);
    dice d(sd + 12);
    crack(c, 5, 0, 8, ink, d);
  });
  s.tile(kit::LOWER_BLOOD, [&](canvas& c) {
    lower(c);
    // A hand dragged down the wall.
    c.fill_rect(2, 0, 4, 3, blood);
    c.put(1, 0, blood);
    c.put(6, 1, blood);
    // (x * 5 + 3) % 5 is 3 for every x, so each streak runs from row 3 to row 6, alternating blood
    // and blood_dark by column.
    for (int x = 2; x < 6; ++x) c.vline(x, 3, 3 + (x * 5 + 3) % 5, x % 2 ? blood_dark : blood);
  });

  auto skirting = [&](canvas& c) {
    // The lower wall shows in rows 0..3, and the board takes rows 4..7: a lit top, a base body and
    // a dark foot.
    fill_surface(c, t.lower_kind, t.lower, sd + 1, 0, 4);
    c.hline(0, 7, 4, t.skirting.light);
    c.fill_rect(0, 5, 8, 2, t.skirting.base);
    c.hline(0, 7, 7, t.skirting.dark);
  };
  s.tile(kit::SKIRTING, skirting);
  s.tile(kit::SKIRTING_B, [&](canvas& c) {
    skirting(c);
    c.fill_rect(5, 4, 2, 2, t.skirting.dark);  // kicked in
    c.put(1, 6, t.skirting.shade);
  });

  // A plain ink tile.
  s.tile(kit::VOID, [&](canvas& c) { c.fill_rect(0, 0, 8, 8, ink); });
}

void draw_pillar(tile_sheet& s, const room_theme& t) {
  // A square column standing proud of the wall, lit from the left.
  auto pillar_body = [&](canvas& c, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      c.put(0, y, ink);
      c.put(1, y, t.door_frame.light);
      c.hline(2, 4, y, t.door_frame.base);
      c.hline(5, 6, y, t.door_frame.shade);
      c.put(7, y, ink);
    }
  };
  s.tile(kit::PILLAR, [&](canvas& c) { pillar_body(c, 0, 8); });
  // Ceiling in rows 0..2 with ink under it, a lit capital in rows 3..4, and the shaft from row 6
  // down.
  s.tile(kit::PILLAR_TOP, [&](canvas& c) {
    c.fill_rect(0, 0, 8, 3, t.ceiling.base);
    c.fill_rect(0, 3, 8, 2, t.door_frame.light);
    c.hline(0, 7, 5, t.door_frame.shade);
    c.hline(0, 7, 2, ink);
    pillar_body(c, 6, 8);
    c.hline(0, 7, 5, ink);
  });
  // The shaft fills rows 0..3, and a plinth with a lit top and ink foot fills the lower rows.
  s.tile(kit::PILLAR_BASE, [&](canvas& c) {
    pillar_body(c, 0, 4);
    c.hline(0, 7, 4, ink);
    c.fill_rect(0, 5, 8, 2, t.door_frame.base);
    c.hline(0, 7, 5, t.door_frame.light);
    c.hline(0, 7, 7, ink);
  });
}

// ---------------------------------------------------------------- floors

void draw_floors(tile_sheet& s, const room_theme& t) {
  // seed + 7 keeps the floor noise apart from the wall noise of the same theme.
  const std::uint32_t sd = t.seed + 7;
  // The wall's shadow lies across the floor row against it.
  auto back = [&](canvas& c, const ramp4& r) {
    fill_floor(c, t.floor_kind, r, sd);
    // The dither level is 12 - 4y: 12, 8, 4 and 0 for rows 0..3. The wall's shadow thins away from
    // the wall and is gone by row 3; row 0 is then covered in ink.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x)
        if (bayer_on(x, y, 12 - y * 4)) c.put(x, y, r.dark);
    c.hline(0, 7, 0, ink);
  };
  // Each _B tile uses floor_b with the same pattern and seed.
  s.tile(kit::FLOOR_BACK, [&](canvas& c) { back(c, t.floor); });
  s.tile(kit::FLOOR_BACK_B, [&](canvas& c) { back(c, t.floor_b); });
  s.tile(kit::FLOOR, [&](canvas& c) { fill_floor(c, t.floor_kind, t.floor, sd); });
  s.tile(kit::FLOOR_B, [&](canvas& c) { fill_floor(c, t.floor_kind, t.floor_b, sd); });
  s.tile(kit::FLOOR_STAIN, [&](canvas& c) {
    fill_floor(c, t.floor_kind, t.floor, sd);
    c.fill_ellipse(4, 4, 3, 1, blood_dark);
    c.fill_ellipse(3, 4, 2, 1, blood);
    c.put(5, 3, red);
  });
  s.tile(kit::FLOOR_CRACK, [&](canvas& c) {
    fill_floor(c, t.floor_kind, t.floor, sd);
    c.line(0, 5, 3, 3, t.floor.dark);
    c.line(3, 3, 7, 4, t.floor.dark);
    c.put(4, 5, t.floor.dark);
  });
  // The cut edge where the floor ends towards the viewer.
  auto front = [&](canvas& c, const ramp4& r) {
    // The floor's pattern fills only the top half, followed by a lit lip at row 4 and shade at row
    // 5. Ink fills rows 6..7, with a dark dot every other pixel along row 6.
    fill_floor(c, t.floor_kind, r, sd, 0, 4);
    c.hline(0, 7, 4, r.light);
    c.fill_rect(0, 5, 8, 1, r.shade);
    c.fill_rect(0, 6, 8, 2, ink);
    for (int x = 0; x < 8; x += 2) c.put(x, 6, r.dark);
  };
  s.tile(kit::FLOOR_FRONT, [&](canvas& c) { front(c, t.floor); });
  s.tile(kit::FLOOR_FRONT_B, [&](canvas& c) { front(c, t.floor_b); });
  // Rubber mats in front of doors: where a signpost waits for the hero.
  auto mat = [&](canvas& c, bool at_back) {
    // The mat can lie on the shadowed back row or on open floor; its rubber covers rows 3..7 on
    // either.
    if (at_back)
      back(c, t.floor);
    else
      fill_floor(c, t.floor_kind, t.floor, sd);
    c.fill_rect(0, 3, 8, 4, night);
    for (int x = 0; x < 8; x += 2) c.vline(x, 3, 6, shadow);
    c.hline(0, 7, 3, dusk);
    c.hline(0, 7, 7, ink);
  };
  s.tile(kit::FLOOR_BACK_MAT, [&](canvas& c) { mat(c, true); });
  s.tile(kit::FLOOR_MAT, [&](canvas& c) { mat(c, false); });
}

// ---------------------------------------------------------------- the door

// The leaf as seen closed, 12 x 30, in the theme's style.
canvas door_leaf(const room_theme& t) {
  // The leaf is 12 wide, the width of the door frame's opening (columns 2..13), so a shut leaf
  // fills it exactly. door_frame samples it column by column.
  canvas l(12, 30);
  const ramp4& r = t.door_leaf;
  l.fill_rect(0, 0, 12, 30, r.base);
  l.vline(0, 0, 29, r.light);
  l.vline(11, 0, 29, r.shade);
  // A pane gets a dark border one pixel outside its rectangle, a bright top-left pixel, a diagonal
  // highlight and a dark opposite corner.
  auto glass = [&](int x, int y, int w, int h) {
    l.fill_rect(x, y, w, h, navy);
    l.rect(x - 1, y - 1, w + 2, h + 2, r.dark);
    l.put(x, y, sky);
    l.line(x + 1, y + h - 2, x + w - 2, y + 1, with_alpha(sky, 255));
    l.put(x + w - 1, y + h - 1, night);
  };
  switch (t.door) {
    case door_style::ward:
      l.rect(2, 16, 8, 11, r.shade);  // the lower panel
      l.hline(3, 8, 17, r.light);
      glass(4, 4, 4, 8);
      l.fill_rect(0, 27, 12, 3, silver);  // kick plate
      l.hline(0, 11, 27, white);
      l.fill_rect(9, 14, 2, 2, amber);
      break;
    case door_style::porthole:
      l.fill_circle(6, 8, 3, r.dark);
      l.fill_circle(6, 8, 2, navy);
      l.put(5, 7, sky);
      l.put(6, 6, sky);
      l.fill_rect(8, 13, 3, 5, silver);  // push plate
      l.rect(8, 13, 3, 5, grey);
      l.fill_rect(0, 26, 12, 4, silver);
      l.hline(0, 11, 26, white);
      break;
    case door_style::steel:
      // Rivets sit at four heights in two columns, each a light pixel over a dark one.
      for (int y : {2, 9, 20, 27})
        for (int x : {2, 9}) {
          l.put(x, y, r.light);
          l.put(x, y + 1, r.dark);
        }
      l.hline(1, 10, 14, r.dark);
      l.hline(1, 10, 15, r.light);
      l.fill_rect(3, 4, 6, 3, ink);  // a slot at eye height
      for (int x = 4; x < 9; x += 2) l.vline(x, 4, 6, r.shade);
      l.fill_rect(9, 16, 2, 4, grey);
      l.put(9, 16, silver);
      break;
    case door_style::arch:
      for (int x = 2; x < 12; x += 3) l.vline(x, 0, 29, r.dark);
      for (int y : {5, 23}) {
        l.hline(0, 11, y, ink);
        l.hline(0, 11, y + 1, dusk);
        for (int x = 1; x < 12; x += 3) l.put(x, y + 1, grey);
      }
      l.circle(8, 15, 2, amber);
      l.put(8, 13, cream);
      break;
    case door_style::glass:
      l.fill_rect(2, 2, 8, 24, navy);
      l.rect(1, 1, 10, 26, r.dark);
      l.line(3, 12, 8, 3, sky);
      l.line(3, 16, 8, 7, with_alpha(sky, 255));
      l.line(5, 24, 9, 19, teal);
      l.fill_rect(1, 14, 10, 2, silver);  // push bar
      l.hline(1, 10, 14, white);
      break;
    case door_style::office:
      l.fill_rect(2, 2, 8, 11, silver);  // frosted glass
      for (int y = 2; y < 13; ++y)
        for (int x = 2; x < 10; ++x)
          if (bayer_on(x, y, 5)) l.put(x, y, bone);
      l.rect(1, 1, 10, 13, r.dark);
      l.fill_rect(3, 6, 6, 2, shadow);  // the name on the glass
      l.rect(2, 16, 8, 11, r.shade);
      l.fill_rect(9, 15, 2, 2, amber);
      break;
    case door_style::fire:
      // The wired glass is hatched in slate on every third diagonal.
      l.fill_rect(3, 3, 6, 7, navy);
      for (int y = 3; y < 10; ++y)
        for (int x = 3; x < 9; ++x)
          if ((x + y) % 3 == 0) l.put(x, y, slate);
      l.rect(2, 2, 8, 9, r.dark);
      l.fill_rect(0, 15, 12, 2, silver);  // panic bar
      l.hline(0, 11, 15, white);
      l.hline(0, 11, 17, r.dark);
      break;
    case door_style::stage:
      l.rect(2, 2, 8, 25, r.shade);
      l.fill_rect(5, 9, 2, 7, amber);  // a gold star
      l.fill_rect(3, 11, 6, 2, amber);
      l.put(5, 9, cream);
      l.put(4, 14, amber);
      l.put(7, 14, amber);
      l.fill_rect(9, 16, 2, 2, cream);
      break;
  }
  return l;
}

// One frame of the door, 16 x 32: open is 0 (shut) to 1 (wide open). The
// leaf swings away into the room beyond, narrowing as it turns from us and
// its far edge shortening with the perspective.
canvas door_frame(const room_theme& t, double open) {
  canvas c(16, 32);
  const ramp4& f = t.door_frame;
  // The casing.
  c.fill_rect(0, 0, 16, 32, f.base);
  c.vline(0, 0, 31, ink);
  c.vline(15, 0, 31, ink);
  c.hline(0, 15, 0, ink);
  c.vline(1, 1, 31, f.light);
  c.hline(1, 14, 1, f.light);
  c.vline(14, 1, 31, f.shade);
  // The dark doorway behind the leaf: black above, the floor beyond faintly lit.
  for (int y = 2; y < 32; ++y)
    for (int x = 2; x < 14; ++x) {
      // The doorway is ink down to row 12. Rows 13..22 dither night in more densely by one level
      // per row, and rows below 22 move from night to shadow at two levels per row.
      colour col = ink;
      if (y > 22)
        col = bayer_on(x, y, (y - 22) * 2) ? shadow : night;
      else if (y > 12)
        col = bayer_on(x, y, (y - 12)) ? night : ink;
      c.put(x, y, col);
    }
  if (t.door == door_style::arch) {
    // A pointed arch: the casing fills the upper corners.
    for (int y = 2; y < 8; ++y)
      for (int x = 2; x < 14; ++x) {
        // A pixel is filled where its distance from the middle exceeds 6 - (8 - y) * 0.9. At y = 2
        // the limit is 0.6, so only the middle columns 7 and 8 stay open; at y = 7 it is 5.1, so
        // only columns 2 and 13 are filled.
        const double dx = std::abs(x - 7.5);
        if (dx > 6.0 - (8 - y) * 0.9) c.put(x, y, f.base);
      }
  }
  const canvas leaf = door_leaf(t);
  // The cosine narrows the leaf as it turns. The frames draw open 0 at 12 wide, 0.35 at 10, 0.7 at
  // 6, and 1.0 at 1.45, which rounds to 1 and is raised to 2 by the max. dip rounds open * 3 to 0,
  // 1, 2 and 3.
  const int w = std::max(2, static_cast<int>(std::lround(12 * std::cos(open * 1.45))));
  const int dip = static_cast<int>(std::lround(open * 3));
  for (int x = 0; x < w; ++x) {
    // lx spreads the leaf's 12 columns over w screen columns, so the narrowed leaf keeps all its
    // features. With w = 6, x = 0..5 read leaf columns 0, 2, 4, 6, 8 and 10.
    const int lx = std::min(11, x * 12 / w);
    // The top slides from row 2 at the hinge to 2 + dip at the far edge, and the bottom rises by
    // dip / 2. With dip = 3 and w = 2, the far column runs from row 5 to row 30.
    const int top = 2 + dip * x / std::max(1, w - 1);
    const int bottom = 31 - (dip / 2) * x / std::max(1, w - 1);
    for (int y = top; y <= bottom; ++y) {
      // ly stretches or squeezes the column's height onto the leaf's 30 rows, clamped to 0..29.
      const int ly = std::clamp((y - top) * 30 / std::max(1, bottom - top + 1), 0, 29);
      colour col = leaf.at(lx, ly);
      // Turning away from the light, the leaf darkens.
      if (open > 0.3) col = dim_colour(col);
      if (open > 0.8) col = dim_colour(col);
      c.put(2 + x, y, col);
    }
    // Only a turned leaf gets an ink top edge, since the shut leaf lies flush with the casing.
    if (open > 0) c.put(2 + x, top, ink);
  }
  if (open > 0) c.vline(2 + w, 2 + dip, 31, ink);  // the leaf's edge against the dark
  // At open = 0 the leaf covers the whole opening, including the arch corners, so on the shut
  // frame they are painted again over it.
  if (t.door == door_style::arch && open == 0)
    for (int y = 2; y < 8; ++y)
      for (int x = 2; x < 14; ++x)
        if (std::abs(x - 7.5) > 6.0 - (8 - y) * 0.9) c.put(x, y, f.base);
  c.hline(2, 13, 31, f.dark);  // the threshold
  return c;
}

// ---------------------------------------------------------------- windows

canvas window_picture(const room_theme& t, bool second) {
  // 16 x 16: the frame fills rows 0..12, and the sill takes rows 13..15.
  canvas c(16, 16);
  const ramp4& f = t.window_frame;
  // The plain window returns before the switch, so blinds is only a placeholder for it; the
  // dressed window follows window_b.
  const window_style style = second ? t.window_b : window_style::blinds;
  // Frame, mullions and sill; the panes stay clear.
  c.rect(0, 0, 16, 14, ink);
  c.rect(1, 1, 14, 12, f.light);
  c.vline(14, 1, 12, f.shade);
  c.hline(1, 14, 12, f.shade);
  c.vline(7, 2, 11, f.base);
  c.vline(8, 2, 11, f.shade);
  c.hline(2, 13, 6, f.base);
  c.fill_rect(0, 13, 16, 3, f.base);  // the sill
  c.hline(0, 15, 13, f.light);
  c.hline(0, 15, 15, ink);
  c.hline(0, 15, 14, f.shade);
  // Faint reflections on the glass.
  const colour glint = with_alpha(white, 70);
  c.put(3, 4, glint);
  c.put(4, 3, glint);
  c.put(10, 9, glint);
  c.put(11, 8, glint);
  if (!second) return c;
  switch (style) {
    case window_style::blinds:
      for (int y = 2; y < 10; y += 2) {
        c.hline(2, 6, y, silver);
        c.hline(9, 13, y, silver);
      }
      c.vline(4, 2, 10, grey);
      break;
    case window_style::bars:
      for (int x = 3; x < 14; x += 3) c.vline(x, 1, 12, dusk);
      for (int x = 3; x < 14; x += 3) c.put(x, 2, slate);
      break;
    case window_style::stained: {
      const colour glass[] = {blood, amber, navy, teal, red, sky, lime, navy};
      for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 14; ++x) {
          if (x == 7 || x == 8 || y == 6) continue;
          // cell = x / 3 + 5 * (y / 3), and the colour is glass[(cell * 3 + x / 7) % 8]. (2, 2) is
          // cell 0 and takes blood; (5, 2) is cell 1 and takes teal.
          const int cell = (x / 3) + (y / 3) * 5;
          c.put(x, y, glass[(cell * 3 + x / 7) % 8]);
        }
      // Lead lines fall where x or y % 3 == 1. The mullion columns 7 and 8 and the transom row 6
      // are skipped so the frame stays visible.
      for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 14; ++x)
          if (x != 7 && x != 8 && y != 6 && (x % 3 == 1 || y % 3 == 1)) c.put(x, y, ink);
      c.fill_rect(6, 3, 4, 7, cream);  // the light behind a cross
      c.vline(7, 3, 9, amber);
      c.vline(8, 3, 9, amber);
      c.hline(6, 9, 5, amber);
      break;
    }
    case window_style::curtains:
      for (int y = 1; y < 13; ++y) {
        // Each curtain is 3 pixels wide through row 8 and then widens by one every two rows,
        // reaching 5 at row 12. The two sides use the door leaf's colours in mirrored stripes.
        const int w = 3 + (y > 8 ? (y - 8) / 2 : 0);
        for (int x = 1; x < 1 + w; ++x) c.put(x, y, (x % 2) ? t.door_leaf.base : t.door_leaf.shade);
        for (int x = 15 - w; x < 15; ++x)
          c.put(x, y, (x % 2) ? t.door_leaf.shade : t.door_leaf.base);
      }
      c.hline(0, 15, 0, grey);
      break;
    case window_style::arched:
      // The upper corners are filled where the distance from the middle exceeds 6.5 - (6 - y) *
      // 1.2, rounding the top of the panes. This is the same idea as the arched door.
      for (int y = 1; y < 6; ++y)
        for (int x = 1; x < 15; ++x)
          if (std::abs(x - 7.5) > 6.5 - (6 - y) * 1.2) c.put(x, y, f.base);
      c.circle(7, 7, 4, f.shade);
      break;
    case window_style::wired:
      for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 14; ++x)
          if (x != 7 && x != 8 && y != 6 && ((x + y) % 3 == 0 || (x - y + 12) % 3 == 0))
            c.put(x, y, with_alpha(grey, 150));
      break;
  }
  return c;
}

// ---------------------------------------------------------------- fittings

canvas vent() {
  // bevel_box's ramp order is dark, shade, base, light, so here grey is the face and silver the
  // lit edge.
  canvas c(8, 8);
  bevel_box(c, 1, 1, 6, 5, {ink, slate, grey, silver});
  for (int y = 2; y < 6; y += 2) c.hline(2, 5, y, night);
  return c;
}

canvas wall_pipe() {
  canvas c(8, 8);
  for (int y = 0; y < 8; ++y) {
    c.put(2, y, ink);
    c.put(3, y, silver);
    c.put(4, y, grey);
    c.put(5, y, slate);
    c.put(6, y, ink);
  }
  c.hline(1, 7, 3, ink);  // a bracket
  c.hline(2, 6, 4, dusk);
  return c;
}

canvas outlet() {
  canvas c(8, 8);
  bevel_box(c, 2, 2, 4, 5, {ink, grey, silver, bone});
  c.put(3, 4, ink);
  c.put(4, 4, ink);
  return c;
}

canvas wall_clock() {
  canvas c(8, 8);
  c.fill_circle(4, 4, 3, ink);
  c.fill_circle(4, 4, 2, bone);
  c.put(4, 2, night);
  c.put(4, 3, night);
  c.put(5, 4, night);  // a quarter past twelve, and stopped
  c.put(4, 4, red);
  return c;
}

// A lamp in its four frames: 0 off, 1 flickering up, 2 lit, 3 flickering down.
canvas ceiling_lamp(const room_theme& t, int frame) {
  canvas c(16, 8);
  // frame indexes power directly, so only 0..3 are valid. p is 0, 0.55, 1 and 0.3 for off, flicker
  // up, lit and flicker down.
  const double power[] = {0.0, 0.55, 1.0, 0.3};
  const double p = power[frame];
  const colour light = t.lamp_light;
  // Alpha starts at strength * 120 on row y0 and falls linearly; it skips pixels that are already
  // solid and any alpha of 4 or less. At strength 1 over rows 4..7 this gives 120, 90, 60 and 30.
  auto glow = [&](int y0, int y1, int x0, int x1, double strength) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const double a = strength * (1.0 - (y - y0) / static_cast<double>(y1 - y0)) * 120;
        if (a > 4 && !c.solid(x, y)) c.put(x, y, with_alpha(light, static_cast<int>(a)));
      }
  };
  switch (t.lamp) {
    case lamp_style::tube: {
      c.fill_rect(1, 0, 14, 3, grey);
      c.hline(1, 14, 0, silver);
      c.hline(1, 14, 2, slate);
      c.rect(0, -1, 16, 5, ink);
      // The flicker-up frame lights the tube only up to x = 8 and narrows the glow to x < 10.
      // Frames 1 and 2 (p > 0.5) show white and frame 3 shows silver.
      const int lit_to = frame == 1 ? 8 : 13;
      for (int x = 2; x <= 13; ++x)
        c.put(x, 3, (p > 0 && x <= lit_to) ? (p > 0.5 ? white : silver) : dusk);
      c.put(2, 3, p > 0 ? cream : shadow);
      c.put(13, 3, p > 0 ? cream : shadow);
      if (p > 0) glow(4, 8, 1, frame == 1 ? 10 : 15, p);
      break;
    }
    case lamp_style::globe: {
      c.vline(7, 0, 2, ink);
      c.vline(8, 0, 2, ink);
      c.fill_rect(5, 2, 6, 1, slate);
      // The globe is cream when bright, silver when faint and grey when off.
      c.fill_ellipse(7, 5, 3, 2, p > 0.5 ? cream : (p > 0 ? silver : grey));
      if (p > 0.5) {
        c.fill_ellipse(7, 5, 1, 1, white);
      }
      c.put(5, 4, p > 0 ? white : silver);
      c.outline(ink);
      if (p > 0) {
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 16; ++x) {
            // Distance is measured with the vertical stretched by 1.4 for an oval halo. The dither
            // level (7.5 - d) * 2.2 * p fills more near the globe and in brighter frames.
            const double d = std::hypot(x - 7.5, (y - 5) * 1.4);
            if (!c.solid(x, y) && d < 7.5 && bayer_on(x, y, static_cast<int>((7.5 - d) * 2.2 * p)))
              c.put(x, y, with_alpha(light, 110));
          }
      }
      break;
    }
    case lamp_style::cage: {
      c.vline(7, 0, 1, ink);
      c.fill_rect(5, 1, 6, 2, slate);
      c.fill_ellipse(7, 5, 2, 2, p > 0.5 ? amber : (p > 0 ? tan : dusk));
      if (p > 0.5) c.put(7, 5, cream);
      c.outline(ink);
      for (int y = 3; y < 8; ++y) {
        c.put(4, y, grey);
        c.put(10, y, grey);
      }
      c.hline(4, 10, 7, grey);
      // The cage lamp's glow is half strength and covers the full width below the bracket.
      if (p > 0) glow(3, 8, 0, 16, p * 0.5);
      break;
    }
    case lamp_style::chandelier: {
      c.vline(7, 0, 3, umber);
      c.hline(2, 13, 4, brown);
      c.hline(2, 13, 5, umber);
      for (int x : {2, 7, 12}) {
        c.vline(x, 2, 3, bone);
        // Frames 1 and 2 light all three candles. Frame 3 (p = 0.3) lights the ones at 2 and 7 and
        // leaves the one at 12 out. Frame 0 lights none, because p > 0 is also required.
        const bool lit = p > 0.5 || (p > 0 && x != 12) || (frame == 3 && x == 7);
        if (lit && p > 0) {
          c.put(x, 1, amber);
          c.put(x, 0, cream);
        }
      }
      c.outline(ink);
      if (p > 0) glow(6, 8, 0, 16, p * 0.6);
      break;
    }
    case lamp_style::spot: {
      c.fill_rect(5, 0, 6, 4, slate);
      c.hline(5, 10, 0, grey);
      c.fill_rect(6, 4, 4, 1, p > 0 ? light : shadow);
      c.outline(ink);
      // The cone widens one pixel on each side per row: row 5 spans 5..10 and row 7 spans 3..12,
      // at alpha 90 * p.
      if (p > 0)
        for (int y = 5; y < 8; ++y)
          for (int x = 6 - (y - 4); x <= 9 + (y - 4); ++x)
            c.put(x, y, with_alpha(light, static_cast<int>(90 * p)));
      break;
    }
  }
  return c;
}

canvas wall_lamp(const room_theme& t, int frame) {
  canvas c(8, 8);
  // Uses the same power table as ceiling_lamp, so frame f means the same brightness in both.
  const double power[] = {0.0, 0.55, 1.0, 0.3};
  const double p = power[frame];
  c.fill_rect(3, 5, 2, 2, t.door_frame.base);  // the bracket
  c.hline(2, 5, 7, t.door_frame.shade);
  // A cone of a shade, open at the top, the bulb's light inside it.
  c.hline(1, 6, 1, p > 0.5 ? white : (p > 0 ? cream : slate));
  c.hline(2, 5, 2, p > 0.5 ? cream : (p > 0 ? amber : dusk));
  c.hline(2, 5, 3, p > 0 ? amber : dusk);
  c.hline(3, 4, 4, p > 0 ? rust : shadow);
  c.outline(ink);
  // The halo covers pixels within 4 of (3.5, 2.5) that are not yet solid, dithered at level 10 *
  // p.
  if (p > 0)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (!c.solid(x, y) && std::hypot(x - 3.5, y - 2.5) < 4 &&
            bayer_on(x, y, static_cast<int>(10 * p)))
          c.put(x, y, with_alpha(t.lamp_light, 100));
  return c;
}

// Up or down, with the red knob at the end of the handle; draw_kit places up first.
canvas lever(bool down) {
  canvas c(8, 8);
  bevel_box(c, 1, 1, 6, 6, {ink, slate, dusk, grey});
  c.fill_rect(3, 3, 2, 2, ink);
  if (down) {
    c.line(4, 4, 6, 7, silver);
    c.fill_rect(6, 6, 2, 2, red);
  } else {
    c.line(4, 3, 6, 0, silver);
    c.fill_rect(6, 0, 2, 2, red);
  }
  return c;
}

canvas button(bool on) {
  canvas c(8, 8);
  bevel_box(c, 1, 2, 6, 5, {ink, slate, grey, silver});
  c.fill_circle(4, 4, 1, on ? lime : blood_dark);
  c.put(3, 3, on ? white : blood);
  // Three faint lime pixels around the lit button suggest its glow.
  if (on)
    for (const point p : {point{4, 1}, point{7, 4}, point{0, 4}})
      c.put(p.x, p.y, with_alpha(lime, 120));
  return c;
}

// ---------------------------------------------------------------- stairs

void draw_stairs(tile_sheet& s, const room_theme& t) {
  const ramp4& step = t.floor;
  const ramp4& side = t.skirting;
  auto flight = [&](canvas& c, bool right) {
    for (int x = 0; x < 8; ++x) {
      // sx mirrors the columns, so STAIR_L is STAIR_R flipped.
      const int sx = right ? x : 7 - x;
      // top = 6 - 2 * (sx / 2). Columns sx 0..1 start at row 6, 2..3 at row 4, 4..5 at row 2 and
      // 6..7 at row 0: four steps two pixels wide and two high. The first column of each step gets
      // the riser's base colour, and every step but the highest has an ink line above it.
      const int top = 6 - 2 * (sx / 2);
      for (int y = top; y < 8; ++y) {
        colour col = side.base;
        if (y == top)
          col = step.light;
        else if (y == top + 1)
          col = step.base;
        else if ((x + y) % 5 == 0)
          col = side.shade;
        c.put(x, y, col);
      }
      // The riser at the front of each step.
      if ((sx % 2) == 0) c.put(x, top, step.base);
      // top is 0 for the highest step, so there is no row above it to ink.
      if (top > 0) c.put(x, top - 1, ink);
    }
  };
  s.tile(tiles::kit::STAIR_R, [&](canvas& c) { flight(c, true); });
  s.tile(tiles::kit::STAIR_L, [&](canvas& c) { flight(c, false); });
  s.tile(tiles::kit::STAIR_FILL, [&](canvas& c) {
    c.fill_rect(0, 0, 8, 8, side.base);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if ((x + y) % 5 == 0) c.put(x, y, side.shade);
  });
  // end is -1 for an ink left edge, +1 for a right edge and 0 for neither.
  auto landing = [&](canvas& c, int end) {
    c.fill_rect(0, 0, 8, 8, side.base);
    c.hline(0, 7, 0, step.light);
    c.hline(0, 7, 1, step.base);
    c.hline(0, 7, 2, ink);
    for (int y = 3; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if ((x + y) % 5 == 0) c.put(x, y, side.shade);
    if (end < 0) c.vline(0, 0, 7, ink);
    if (end > 0) c.vline(7, 0, 7, ink);
  };
  s.tile(tiles::kit::LANDING, [&](canvas& c) { landing(c, 0); });
  s.tile(tiles::kit::LANDING_END_L, [&](canvas& c) { landing(c, -1); });
  s.tile(tiles::kit::LANDING_END_R, [&](canvas& c) { landing(c, 1); });
  const ramp4& rail = t.rail;
  auto diagonal_rail = [&](canvas& c, bool right) {
    for (int x = 0; x < 8; ++x) {
      const int sx = right ? x : 7 - x;
      // y = 7 - sx, so the handrail climbs one row per column, from row 7 to row 0, matching the
      // stair's slope.
      const int y = 7 - sx;
      c.put(x, y - 1, rail.light);
      c.put(x, y, rail.base);
      if (y + 1 < 8) c.put(x, y + 1, rail.dark);
    }
    for (int bx : {2, 6}) {
      const int x = right ? bx : 7 - bx;
      // Balusters at bx 2 and 6 run from row 9 - bx to the bottom: only row 7 for bx 2, rows 3..7
      // for bx 6. In both cases they start just under the rail's dark row.
      for (int y = 9 - bx; y < 8; ++y) c.put(x, y, rail.shade);
    }
  };
  s.tile(tiles::kit::RAIL_R, [&](canvas& c) { diagonal_rail(c, true); });
  s.tile(tiles::kit::RAIL_L, [&](canvas& c) { diagonal_rail(c, false); });
  s.tile(tiles::kit::RAIL, [&](canvas& c) {
    c.hline(0, 7, 1, rail.light);
    c.hline(0, 7, 2, rail.base);
    c.hline(0, 7, 3, rail.dark);
    for (int y = 4; y < 8; ++y) {
      c.put(1, y, rail.shade);
      c.put(5, y, rail.shade);
    }
  });
  s.tile(tiles::kit::RAIL_POST, [&](canvas& c) {
    c.fill_rect(3, 0, 2, 8, rail.base);
    c.vline(3, 0, 7, rail.light);
    c.vline(5, 0, 7, ink);
    c.vline(2, 0, 7, ink);
    c.fill_rect(2, 0, 4, 2, rail.light);
    c.rect(1, -1, 6, 3, ink);
  });
}

}  // namespace

// Each kit tile can be drawn only once per sheet, because place throws when a tile is claimed
// twice. So draw_kit runs once on a fresh sheet, and nothing else may draw over the kit's tiles
// except through touch.
void draw_kit(tile_sheet& s, const room_theme& t) {
  draw_ceiling(s, t);
  draw_walls(s, t);
  draw_pillar(s, t);
  draw_floors(s, t);
  std::vector<canvas> door;
  // Four frames from shut to wide open. Passing a vector picks the strip overload of place, which
  // requires the frame count to match the strip.
  for (double open : {0.0, 0.35, 0.7, 1.0}) door.push_back(door_frame(t, open));
  s.place(kit::DOOR, door);
  s.place(kit::WINDOW, window_picture(t, false));
  s.place(kit::WINDOW_B, window_picture(t, true));
  s.place(kit::VENT, vent());
  s.place(kit::WALL_PIPE, wall_pipe());
  s.place(kit::OUTLET, outlet());
  s.place(kit::WALL_CLOCK, wall_clock());
  // The head of the door's casing, standing a little proud of it.
  canvas lintel(16, 8);
  // The lintel paints only rows 4..7, leaving the top half of its 16 x 8 canvas undrawn.
  lintel.fill_rect(0, 5, 16, 3, t.door_frame.base);
  lintel.hline(0, 15, 5, t.door_frame.light);
  lintel.hline(0, 15, 7, t.door_frame.shade);
  lintel.hline(0, 15, 4, ink);
  s.place(kit::LINTEL, lintel);
  std::vector<canvas> lamps, sconces;
  // Both strips take the same four frames, so ceiling lamps and sconces in the same frame share
  // one brightness.
  for (int f = 0; f < 4; ++f) {
    lamps.push_back(ceiling_lamp(t, f));
    sconces.push_back(wall_lamp(t, f));
  }
  s.place(kit::CEILING_LAMP, lamps);
  s.place(kit::WALL_LAMP, sconces);
  // Each braced list becomes the vector for the strip overload, with the up or off state first.
  s.place(kit::LEVER, {lever(false), lever(true)});
  s.place(kit::BUTTON, {button(false), button(true)});
  draw_stairs(s, t);
}

}  // namespace pic
