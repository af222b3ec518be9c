// The sets that are not rooms of the kit: the grounds at night, the far
// background for the back plane, loose props, the rooftop with the last door,
// and the decals that lay blood, shadow and light over anything.
#include <cmath>

#include "content/pictures/tile_sheet.h"

namespace pic {
namespace {

// Builds five tile sheets for outdoor scenes: the grounds and outer walls, the far backdrop, loose
// props, the rooftop, and overlay decals. Each public *_sheet function creates an empty tile_sheet
// and fills it in two ways. s.tile(id, callback) has the callback paint one cell in coordinates 0
// to 7. s.place(id, ...) stores a finished canvas, or a braced list of canvases as the states of
// one id with index 0 first. Every random-looking detail comes from hash3 or a dice with a fixed
// seed, so each build paints the same pixels. Nothing mutable is shared between the helpers; only
// the constant ramps and seeds are.
constexpr ramp4 brick_ramp{night, umber, brown, tan};
constexpr ramp4 gravel{ink, shadow, dusk, slate};
constexpr ramp4 linen{slate, grey, silver, bone};

// Makes an 8 by 8 canvas and runs draw on it. Unlike outlined it adds no edge itself, so bollard
// and cone call c.outline themselves and papers stays unoutlined.
canvas single(const std::function<void(canvas&)>& draw) {
  canvas c(8, 8);
  draw(c);
  return c;
}

// Draws one index with d.range(0, size - 1), so cs must hold at least one colour. The call also
// advances d, so adding or removing a pick shifts every later roll of the same dice.
colour pick(dice& d, const std::vector<colour>& cs) {
  return cs[d.range(0, static_cast<int>(cs.size()) - 1)];
}

// ---------------------------------------------------------------- the grounds

constexpr std::uint32_t grounds_seed = 0x0a7d0004u;

// Grows one blade per column upward from row y0, 1 to 3 pixels tall, with only the tip in bile.
// Example: h % 3 == 2 gives tall 3, so rows y0 and y0-1 are teal and row y0-2 is bile.
void grass_blades(canvas& c, int y0, std::uint32_t seed) {
  for (int x = 0; x < 8; ++x) {
    const std::uint32_t h = hash3(x, y0, seed);
    const int tall = 1 + static_cast<int>(h % 3);
    for (int k = 0; k < tall; ++k) c.put(x, y0 - k, k == tall - 1 ? bile : teal);
  }
}

// The modulo tests are checked in order, so a hash divisible by several of them takes the first
// match. Example: 35 gives light, 15 gives dark (15 % 7 is 1), 9 gives shade, and 8 gives base.
// The seed is fixed, so every tile built on gravel carries the same speckle beneath its own marks.
void gravel_fill(canvas& c) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t h = hash3(x, y, grounds_seed);
      c.put(x, y,
            h % 7 == 0   ? gravel.light
            : h % 5 == 0 ? gravel.dark
            : h % 3 == 0 ? gravel.shade
                         : gravel.base);
    }
}

// The seed picks the speckle, so GRASS and GRASS_B differ only by the seed they pass. A hash
// divisible by 5 gives bile before the divisible-by-3 test is tried.
void grass(canvas& c, std::uint32_t seed) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t h = hash3(x, y, seed);
      c.put(x, y, h % 5 == 0 ? bile : h % 3 == 0 ? teal_dark : teal);
    }
  // Shadow of the wall on the verge, deepest at the top.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x)
      if (bayer_on(x, y, 12 - y * 5)) c.put(x, y, teal_dark);
  // Darkens the full bottom row, giving a seam along the cell's lower edge.
  c.hline(0, 7, 7, teal_dark);
}

// The cut edge where a path ends towards the viewer, over its top.
void front_edge(canvas& c) {
  // Runs after the fill, so rows 4 to 7 become a slate lip over a shadow row and two ink rows,
  // whatever the fill left there.
  c.hline(0, 7, 4, slate);
  c.fill_rect(0, 5, 8, 1, shadow);
  c.fill_rect(0, 6, 8, 2, ink);
}

// b moves the vertical joint from column 7 to column 3, so the two paving tiles stagger. The joint
// and bottom-row test runs before the row-0 highlight, so pixel (7, 0) in the plain tile is
// shadow, not grey. Remaining pixels are slate with a dusk fleck where the hash is divisible by 9.
void paving(canvas& c, bool b) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      c.put(x, y,
            (y == 7 || x == (b ? 3 : 7))
                ? shadow
                : (y == 0 ? grey : (hash3(x, y, grounds_seed + 5) % 9 == 0 ? dusk : slate)));
}

// Three shades from one hash with umber tested first. The stones flag only adds two small dusk
// ellipses and a slate highlight on top of the fill.
void soil(canvas& c, bool stones) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t h = hash3(x, y, grounds_seed + 9);
      c.put(x, y, h % 6 == 0 ? umber : h % 4 == 0 ? night : shadow);
    }
  if (stones) {
    c.fill_ellipse(2, 3, 1, 1, dusk);
    c.put(2, 2, slate);
    c.fill_ellipse(6, 6, 1, 0, dusk);
  }
}

// Registers every ground cell. Each variant reuses a base painter, then changes its seed or paints
// marks after it, so the base must always run first in each callback.
void draw_ground(tile_sheet& s) {
  namespace o = tiles::outdoors;
  s.tile(o::GRASS, [](canvas& c) { grass(c, grounds_seed + 1); });
  s.tile(o::GRASS_B, [](canvas& c) {
    grass(c, grounds_seed + 2);
    // The daisy and the lime fleck are painted after grass(), so they sit over the speckle.
    c.put(2, 4, cream);  // a daisy
    c.put(6, 5, lime);
  });
  // gravel_fill already has the callback's signature, so it is passed directly with no wrapping
  // lambda.
  s.tile(o::PATH, gravel_fill);
  s.tile(o::PATH_B, [](canvas& c) {
    gravel_fill(c);
    c.put(3, 3, grey);
    c.put(4, 3, silver);
    c.put(4, 4, slate);
  });
  // The order matters: front_edge overwrites rows 4 to 7 of the gravel, and the reverse order
  // would bury the edge.
  s.tile(o::PATH_FRONT, [](canvas& c) {
    gravel_fill(c);
    front_edge(c);
  });
  s.tile(o::PAVING, [](canvas& c) { paving(c, false); });
  s.tile(o::PAVING_B, [](canvas& c) { paving(c, true); });
  s.tile(o::PAVING_FRONT, [](canvas& c) {
    paving(c, false);
    front_edge(c);
  });
  s.tile(o::SOIL, [](canvas& c) { soil(c, false); });
  s.tile(o::SOIL_B, [](canvas& c) { soil(c, true); });
  // The partly transparent sky pixel lets the navy of the water show through at the highlight's
  // edge.
  s.tile(o::PUDDLE, [](canvas& c) {
    gravel_fill(c);
    c.fill_ellipse(4, 4, 3, 1, navy);
    c.put(2, 4, sky);
    c.put(3, 3, with_alpha(sky, 160));
  });
  s.tile(o::MANHOLE, [](canvas& c) {
    gravel_fill(c);
    c.fill_ellipse(4, 4, 3, 1, dusk);
    c.hline(2, 6, 4, shadow);
    c.put(3, 3, grey);
  });
  // Only rows 4 to 7 get a ground fill, where a nonzero hash % 3 gives teal, about two in three.
  // The blades start at row 4 and reach up to row 2 at most, so rows 0 and 1 stay unpainted.
  s.tile(o::GRASS_TOP, [](canvas& c) {
    for (int y = 4; y < 8; ++y)
      for (int x = 0; x < 8; ++x) c.put(x, y, hash3(x, y, grounds_seed) % 3 ? teal : teal_dark);
    grass_blades(c, 4, grounds_seed);
  });
  s.tile(o::KERB, [](canvas& c) {
    gravel_fill(c);
    c.fill_rect(0, 2, 8, 3, grey);
    c.hline(0, 7, 2, silver);
    c.hline(0, 7, 5, ink);
    c.vline(7, 2, 4, slate);
  });
  // One dice with a fixed seed places five leaves. Each leaf takes three rolls: two coordinates
  // and a pick. Two leaves may land on the same pixel, so fewer than five can show.
  s.tile(o::LEAVES, [](canvas& c) {
    gravel_fill(c);
    dice d(grounds_seed + 77);
    for (int k = 0; k < 5; ++k)
      c.put(d.range(0, 7), d.range(0, 7), pick(d, {rust, brown, amber, umber}));
  });
}

// Each pixel comes from surface_px with the brick ramp. The seed only selects which brick variant
// is painted, and most wall overlays below pass the same seed as BRICK.
void brick(canvas& c, std::uint32_t seed) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) c.put(x, y, surface_px(surface::brick, brick_ramp, x, y, seed));
}

// The brick under the ivy always uses BRICK's seed, whatever seed is given; seed only moves the
// leaves. A hash divisible by 3 paints a leaf (teal if odd), and a hash divisible by 17 then
// overrides it with bile. Example: 51 passes both tests and ends bile.
void ivy(canvas& c, std::uint32_t seed) {
  brick(c, 0xb41c0004u);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t h = hash3(x, y, seed);
      if (h % 3 == 0) c.put(x, y, h % 2 ? teal : teal_dark);
      if (h % 17 == 0) c.put(x, y, bile);
    }
}

// Paints stone from row top to row 7 and leaves the rows above untouched. WALL_LOW_TOP passes 3
// and lays its cap over rows 1 to 4.
void low_wall(canvas& c, int top) {
  for (int y = top; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      c.put(x, y, surface_px(surface::stone, {night, dusk, slate, grey}, x, y, grounds_seed));
}

// Same layout as low_wall, with rows from top downward. A hash divisible by 4 gives teal, then one
// divisible by 7 gives bile, and any other gives teal_dark.
void hedge(canvas& c, int top) {
  for (int y = top; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t h = hash3(x, y, grounds_seed + 31);
      c.put(x, y, h % 4 == 0 ? teal : h % 7 == 0 ? bile : teal_dark);
    }
}

// Rails run on rows 1 and 6, and pickets sit at columns 1, 4 and 7 with slate caps on row 0. With
// post set, a 4-pixel post over columns 2 to 5 covers the middle picket. The outline runs last so
// its ink edge follows the finished shape.
void fence(canvas& c, bool post) {
  c.hline(0, 7, 1, dusk);
  c.hline(0, 7, 6, dusk);
  for (int x = 1; x < 8; x += 3) {
    c.vline(x, 1, 7, shadow);
    c.put(x, 0, slate);
  }
  if (post) {
    c.fill_rect(2, 0, 4, 8, shadow);
    c.vline(2, 0, 7, dusk);
    c.fill_rect(2, 0, 4, 1, slate);
  }
  c.outline(ink);
}

// Registers the outer wall cells. Every overlay variant paints brick() first and then draws over
// it, so its marks win.
void draw_outer_walls(tile_sheet& s) {
  namespace o = tiles::outdoors;
  s.tile(o::BRICK, [](canvas& c) { brick(c, 0xb41c0004u); });
  s.tile(o::BRICK_B, [](canvas& c) { brick(c, 0xb41c0005u); });
  // Two joined ink lines make one crack running from the top edge, through (4, 3), to the bottom
  // edge.
  s.tile(o::BRICK_CRACK, [](canvas& c) {
    brick(c, 0xb41c0004u);
    c.line(2, 0, 4, 3, ink);
    c.line(4, 3, 3, 7, ink);
  });
  s.tile(o::BRICK_IVY, [](canvas& c) { ivy(c, 1); });
  s.tile(o::BRICK_IVY_B, [](canvas& c) { ivy(c, 2); });
  // The plinth covers rows 3 to 7 of the brick, with a grey top line on row 3 and ink on row 7.
  // The two shadow pixels are pits in its face.
  s.tile(o::BRICK_BASE, [](canvas& c) {
    brick(c, 0xb41c0004u);
    c.fill_rect(0, 3, 8, 5, dusk);
    c.hline(0, 7, 3, grey);
    c.hline(0, 7, 7, ink);
    c.put(2, 5, shadow);
    c.put(6, 6, shadow);
  });
  s.tile(o::BRICK_COPING, [](canvas& c) {
    brick(c, 0xb41c0004u);
    c.fill_rect(0, 0, 8, 3, grey);
    c.hline(0, 7, 0, silver);
    c.hline(0, 7, 3, ink);
    c.fill_rect(0, 0, 8, 0, clear);
  });
  s.tile(o::DRAINPIPE, [](canvas& c) {
    brick(c, 0xb41c0004u);
    c.vline(2, 0, 7, ink);
    c.vline(3, 0, 7, grey);
    c.vline(4, 0, 7, slate);
    c.vline(5, 0, 7, ink);
    c.hline(1, 6, 5, dusk);
  });
  // The grey band on rows 2 to 3 is painted after the night block on rows 0 to 2, so row 2 ends
  // grey with a silver highlight and only rows 0 and 1 stay night.
  s.tile(o::GUTTER, [](canvas& c) {
    brick(c, 0xb41c0004u);
    c.fill_rect(0, 0, 8, 3, night);
    c.fill_rect(0, 2, 8, 2, grey);
    c.hline(0, 7, 2, silver);
    c.hline(0, 7, 4, ink);
  });
  // Courses are three rows tall. Row y % 3 == 2 is the ink gap, and odd courses shift the joints
  // by 2 so they stagger. Example: y = 4 is course 1 with off 2, so x = 1 gives (1+2) % 4 == 3, a
  // night joint. In course 0 the joints fall at x = 3 and 7.
  s.tile(o::SLATES, [](canvas& c) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int row = y / 3, off = row % 2 ? 2 : 0;
        c.put(x, y,
              (y % 3 == 2) ? ink : ((x + off) % 4 == 3 ? night : (y % 3 == 0 ? dusk : shadow)));
      }
  });
  // Slates are drawn only from row 3 and without the stagger. The rust ridge then covers rows 2 to
  // 3, with amber on row 2 and ink on row 1, and row 0 stays unpainted.
  s.tile(o::SLATES_RIDGE, [](canvas& c) {
    for (int y = 3; y < 8; ++y)
      for (int x = 0; x < 8; ++x) c.put(x, y, (y % 3 == 2) ? ink : (x % 4 == 3 ? night : shadow));
    c.fill_rect(0, 2, 8, 2, rust);
    c.hline(0, 7, 2, amber);
    c.hline(0, 7, 1, ink);
  });
  s.tile(o::WALL_LOW, [](canvas& c) { low_wall(c, 0); });
  s.tile(o::WALL_LOW_TOP, [](canvas& c) {
    low_wall(c, 3);
    c.fill_rect(0, 2, 8, 2, grey);
    c.hline(0, 7, 2, silver);
    c.hline(0, 7, 1, ink);
    c.hline(0, 7, 4, ink);
  });
  s.tile(o::HEDGE, [](canvas& c) { hedge(c, 0); });
  // The hedge starts at row 2. Row 1 gets teal_dark only where a hash of the column is odd, giving
  // a ragged top, and the outline then edges that shape.
  s.tile(o::HEDGE_TOP, [](canvas& c) {
    hedge(c, 2);
    for (int x = 0; x < 8; ++x)
      if (hash3(x, 0, grounds_seed) % 2) c.put(x, 1, teal_dark);
    c.outline(ink);
  });
  s.tile(o::FENCE, [](canvas& c) { fence(c, false); });
  s.tile(o::FENCE_POST, [](canvas& c) { fence(c, true); });
}

// Builds a 16 by 16 brick bay with a two-by-two window for four kinds. Any kind other than 0, 2 or
// 3 takes the dark path: panes stay night and no extras are drawn.
canvas window_facade(int kind) {
  // 0 lit, 1 dark, 2 broken, 3 barred.
  canvas c(16, 16);
  c.fill_rect(0, 0, 16, 16, brown);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      c.put(x, y, surface_px(surface::brick, brick_ramp, x, y, 0xb41c0004u));
  // An ink block, a bone frame, a mullion pair at columns 7 and 8, and a transom on row 6 divide
  // the window into four panes.
  c.fill_rect(2, 1, 12, 12, ink);
  c.rect(2, 1, 12, 12, bone);
  c.vline(7, 2, 12, bone);
  c.vline(8, 2, 12, silver);
  c.hline(3, 12, 6, bone);
  for (int y = 2; y < 12; ++y)
    for (int x = 3; x < 13; ++x) {
      // Mullion and transom pixels are skipped so the pane colours below cannot cover them.
      if (x == 7 || x == 8 || y == 6) continue;
      colour col = night;
      // The lit kind uses cream in the upper panes and amber in the lower ones. Its lower right
      // corner is then turned rust, before the figure is drawn over it.
      if (kind == 0) col = (y < 6) ? cream : amber;
      if (kind == 0 && x > 9 && y > 7) col = rust;  // someone's shape against the light
      // Broken panes get a slate glint on every fourth diagonal (x + y divisible by 4) and ink
      // elsewhere.
      if (kind == 2) col = ((x + y) % 4 == 0) ? slate : ink;
      c.put(x, y, col);
    }
  if (kind == 0) {
    // The ink figure, with body and head, is drawn after the pane loop so it stands over the lit
    // glass.
    c.fill_rect(10, 8, 2, 4, ink);
    c.fill_circle(10, 7, 1, ink);
  }
  if (kind == 2) {
    c.line(3, 2, 6, 5, silver);
    c.line(9, 9, 12, 3, grey);
  }
  // Bars sit at columns 4, 7 and 10, from the frame's top to row 12, so the middle bar lies over
  // the mullion.
  if (kind == 3)
    for (int x = 4; x < 13; x += 3) c.vline(x, 1, 12, grey);
  c.fill_rect(1, 13, 14, 2, silver);  // the stone sill
  c.hline(1, 14, 13, bone);
  c.hline(1, 14, 15, ink);
  return c;
}

// The gate to the grounds: shut, half open, open.
canvas gate(int f) {
  // Makes a 16 by 32 gate between two stone piers for frames 0 to 2. Any other f takes the open
  // width.
  canvas c(16, 32);
  c.fill_rect(0, 0, 2, 32, shadow);  // the stone piers
  c.fill_rect(14, 0, 2, 32, shadow);
  c.vline(0, 0, 31, dusk);
  c.vline(14, 0, 31, dusk);
  // w is how many columns the gate still spans: 12 shut, 7 half open, 2 open.
  const int w = f == 0 ? 12 : f == 1 ? 7 : 2;
  for (int i = 0; i < w; ++i) {
    // u maps column i back onto the 12-column shut pattern, so an opening gate looks squeezed
    // rather than cropped. Example: w = 7 gives u = 0, 1, 3, 5, 6, 8, 10, so bars fall at i = 0, 2
    // and 4, and i = 4 is the tall centre bar.
    const int x = 2 + i, u = i * 12 / w;
    // Only u == 6 starts its bar at row 2 with a finial on row 1. Every other bar starts at row 4
    // with a finial on row 3.
    if (u % 3 == 0) c.vline(x, 2 + (u == 6 ? 0 : 2), 31, dusk);
    if (u % 3 == 0) c.put(x, 1 + (u == 6 ? 0 : 2), slate);
    // Rows 8 and 26 are cross rails across every column of the current width, bar or not.
    c.put(x, 8, dusk);
    c.put(x, 26, dusk);
  }
  c.outline(ink);
  return c;
}

// Makes an 8 by 32 lamp post, unlit or lit. The head occupies rows 1 to 5, on a two-column pole
// down to a base at rows 29 to 31.
canvas lamp_post(bool lit) {
  canvas c(8, 32);
  c.vline(3, 6, 30, shadow);
  c.vline(4, 6, 30, dusk);
  c.fill_rect(2, 29, 4, 3, shadow);
  c.fill_rect(1, 2, 6, 4, lit ? cream : dusk);
  c.hline(1, 6, 1, shadow);
  c.put(3, 0, shadow);
  c.put(4, 0, shadow);
  c.fill_rect(2, 3, 4, 2, lit ? white : slate);
  c.outline(ink);
  // The halo is added after the outline so it gets no ink edge. The solid test keeps it off the
  // lamp itself. Example: (0, 3) lies 3.54 from the centre and is tinted if empty, while (0, 0) at
  // 4.95 is not.
  if (lit)
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 8; ++x)
        if (!c.solid(x, y) && std::hypot(x - 3.5, y - 3.5) < 4.5)
          c.put(x, y, with_alpha(cream, 90));
  return c;
}

// The main door, frame f of four: heavy double wood, light from the hall
// behind.
canvas main_door(int f) {
  // Makes a 16 by 32 door for frames 0 to 3; any other f uses the one-column leaves.
  canvas c(16, 32);
  c.fill_rect(0, 0, 16, 32, grey);
  c.rect(0, 0, 16, 32, ink);
  c.hline(1, 14, 1, silver);
  // The hall behind the door is rust above row 9, amber to row 24, and a dithered tan and brown
  // floor below. It shows only where the leaves leave a gap.
  for (int y = 2; y < 32; ++y)
    for (int x = 2; x < 14; ++x)
      c.put(x, y, y > 24 ? (bayer_on(x, y, 10) ? tan : brown) : (y > 8 ? amber : rust));
  // Each leaf spans w columns from its side of the frame: 6, 4, 2 or 1. Example: f = 1 covers
  // columns 2 to 5 and 10 to 13, leaving 6 to 9 lit.
  const int w = f == 0 ? 6 : f == 1 ? 4 : f == 2 ? 2 : 1;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < w; ++i) {
      const int x = side ? 13 - i : 2 + i;
      for (int y = 2; y < 32; ++y) {
        // The column against the frame stays tan. Inner columns darken to umber from frame 2, and
        // rows 10 and 22 are umber panel rails on every frame.
        colour col = (i == 0) ? tan : (f > 1 ? umber : brown);
        if (y == 10 || y == 22) col = umber;
        c.put(x, y, col);
      }
    }
  // Only the shut frame gets a centre seam, ink at column 7 and umber at 8.
  if (f == 0) c.vline(7, 2, 31, ink), c.vline(8, 2, 31, umber);
  // Repainting rows 0 and 1 last lets the lintel cover the tops of both leaves.
  c.fill_rect(0, 0, 16, 2, grey);
  return c;
}
canvas canopy() {
  return outlined(32, 8, [](canvas& c) {
    c.fill_rect(0, 1, 32, 4, slate);
    c.hline(0, 31, 1, grey);
    c.hline(0, 31, 4, shadow);
    c.vline(2, 5, 7, dusk);
    c.vline(29, 5, 7, dusk);
    // Four faint lights hang under the canopy at x = 4, 10, 16 and 22.
    for (int x = 4; x < 28; x += 6) c.put(x, 5, with_alpha(cream, 140));
  });
}

canvas hospital_sign() {
  return outlined(32, 8, [](canvas& c) {
    c.fill_rect(0, 1, 32, 6, navy);
    c.hline(0, 31, 1, sky);
    sign_text(c, 1, 2, "HOSPITAL", white);
  });
}

canvas bush() {
  return outlined(16, 16, [](canvas& c) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Inside means the normalised distance is below 1. The centre is at row 9 and the vertical
        // radius is 6.5, so the crown sits low and its top rows stay empty.
        const double d = std::hypot((x - 7.5) / 7.5, (y - 9.0) / 6.5);
        if (d < 1.0) {
          const std::uint32_t h = hash3(x, y, grounds_seed + 51);
          // && binds tighter than ?:, so the test is (y < 7 and h odd). That gives lit teal only
          // in the upper rows; everywhere else it is bile one in five, otherwise teal_dark.
          c.put(x, y, y < 7 && h % 2 ? teal : (h % 5 == 0 ? bile : teal_dark));
        }
      }
  });
}

canvas park_bench() {
  return outlined(24, 16, [](canvas& c) {
    // The comma puts both slats' fill and highlight in the one loop body, for rows 2 and 5.
    for (int y : {2, 5}) c.fill_rect(1, y, 22, 2, brown), c.hline(1, 22, y, tan);
    c.fill_rect(1, 9, 22, 2, brown);
    c.hline(1, 22, 9, tan);
    for (int x : {3, 19}) {
      c.vline(x, 2, 15, shadow);
      c.vline(x + 1, 2, 15, dusk);
    }
  });
}

canvas street_bin() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 4, 6, 11, teal_dark);
    c.vline(1, 4, 14, teal);
    c.fill_rect(0, 2, 8, 2, teal);
    c.put(2, 1, bone);
  });
}

// A tree of the grounds: a broad dark crown on a twisted trunk.
canvas tree() {
  // Draws a 32 by 40 tree: the trunk and its two branches first, then the crown, so the leaves
  // cover the branch ends.
  return outlined(32, 40, [](canvas& c) {
    c.fill_polygon({{13, 39}, {19, 39}, {18, 20}, {15, 20}}, umber);
    c.line(15, 22, 9, 14, umber);
    c.line(18, 22, 24, 13, umber);
    c.vline(14, 24, 38, brown);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 32; ++x) {
        // Taking the minimum of three normalised ellipse distances makes a pixel count as crown if
        // it falls inside any of the three lobes.
        const double d = std::min({std::hypot((x - 16) / 13.0, (y - 12) / 10.0),
                                   std::hypot((x - 8) / 8.0, (y - 17) / 7.0),
                                   std::hypot((x - 24) / 8.0, (y - 16) / 7.0)});
        if (d < 1.0) {
          const std::uint32_t h = hash3(x, y, grounds_seed + 61);
          colour col = teal_dark;
          // Later tests override earlier ones, so bile (hash divisible by 23) beats night
          // (divisible by 11), which beats the lit teal in the upper left.
          if (y < 14 && x < 18 && h % 3) col = teal;
          if (h % 11 == 0) col = night;
          if (h % 23 == 0) col = bile;
          c.put(x, y, col);
        }
      }
  });
}

canvas dead_tree() {
  return outlined(24, 40, [](canvas& c) {
    c.fill_polygon({{10, 39}, {14, 39}, {13, 12}, {11, 12}}, shadow);
    c.line(11, 20, 3, 10, shadow);
    c.line(3, 10, 1, 4, shadow);
    c.line(6, 13, 7, 6, shadow);
    c.line(13, 16, 21, 6, shadow);
    c.line(21, 6, 22, 1, shadow);
    c.line(17, 11, 15, 3, shadow);
    c.line(12, 12, 12, 2, shadow);
    c.vline(11, 14, 38, dusk);
  });
}

canvas gravestone() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 4, 6, 11, grey);
    c.fill_ellipse(3, 4, 2, 2, grey);
    c.fill_rect(1, 4, 6, 1, grey);
    c.vline(1, 4, 14, silver);
    c.hline(2, 5, 7, slate);
    c.hline(2, 5, 9, slate);
    c.put(5, 12, teal);
    c.put(6, 13, teal);
  });
}

canvas grave_cross() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(3, 1, 2, 14, grey);
    c.fill_rect(1, 4, 6, 2, grey);
    c.vline(3, 1, 14, silver);
  });
}

canvas signpost() {
  return outlined(8, 24, [](canvas& c) {
    c.vline(3, 2, 23, brown);
    c.vline(4, 2, 23, umber);
    c.fill_rect(0, 3, 8, 3, bone);  // two fingers, both ways
    c.fill_rect(0, 8, 8, 3, bone);
    c.put(7, 4, bone);
    c.put(0, 9, bone);
    c.hline(1, 5, 4, slate);
    c.hline(2, 6, 9, slate);
  });
}

// Each step k indents 2 pixels per side and drops 2 rows. k = 0 spans x 0 to 23 from row 2, k = 1
// spans 2 to 21 from row 4, and k = 2 spans 4 to 19 from row 6. The slate fill afterwards covers
// rows 6 and 7 across the whole width.
canvas steps() {
  canvas c(24, 8);
  for (int k = 0; k < 3; ++k) {
    c.fill_rect(k * 2, k * 2 + 2, 24 - k * 4, 2, grey);
    c.hline(k * 2, 23 - k * 2, k * 2 + 2, silver);
  }
  c.fill_rect(0, 6, 24, 2, slate);
  c.outline(ink);
  return c;
}

canvas bollard() {
  return single([](canvas& c) {
    c.fill_rect(2, 2, 4, 6, shadow);
    c.vline(2, 2, 7, dusk);
    c.hline(2, 5, 3, amber);
    c.outline(ink);
  });
}

canvas cone() {
  return single([](canvas& c) {
    c.fill_polygon({{4, 1}, {6, 7}, {2, 7}}, rust);
    c.hline(3, 5, 4, bone);
    c.hline(1, 7, 7, rust);
    c.outline(ink);
  });
}

// Draws a 40 by 24 vehicle from back to front. The box and cab come first, then the windscreen,
// stripe, cross and beacon, and then the wheels, which are drawn at rows 16 to 22 and so sit below
// the body.
canvas ambulance() {
  return outlined(40, 24, [](canvas& c) {
    c.fill_rect(1, 3, 28, 15, bone);                                                // the box
    c.fill_rect(29, 8, 10, 10, bone);                                               // the cab
    // Alpha 255 makes the windscreen fully opaque.
    c.fill_polygon({{29, 8}, {35, 8}, {38, 12}, {29, 12}}, with_alpha(navy, 255));  // windscreen
    c.hline(1, 28, 3, white);
    c.fill_rect(1, 11, 38, 2, red);  // the stripe
    c.fill_rect(11, 5, 6, 2, red);   // the cross
    c.fill_rect(13, 3, 2, 6, red);
    c.fill_rect(30, 1, 4, 2, blood_dark);  // the beacon, dark
    c.fill_circle(8, 19, 3, ink);
    c.fill_circle(8, 19, 1, grey);
    c.fill_circle(32, 19, 3, ink);
    c.fill_circle(32, 19, 1, grey);
    c.fill_rect(2, 6, 6, 5, night);  // the back door's window
    c.put(20, 8, blood);             // a bloody hand on its side
    c.fill_rect(19, 9, 3, 2, blood);
  });
}

}  // namespace

// Paints the grounds, then the walls, and then places every larger piece. Gate, lamp post and main
// door each get their states as one list in index order.
tile_sheet outdoors_sheet() {
  namespace o = tiles::outdoors;
  tile_sheet s;
  draw_ground(s);
  draw_outer_walls(s);
  s.place(o::WINDOW_LIT, window_facade(0));
  s.place(o::WINDOW_DARK, window_facade(1));
  s.place(o::WINDOW_BROKEN, window_facade(2));
  s.place(o::WINDOW_BARRED, window_facade(3));
  s.place(o::GATE, {gate(0), gate(1), gate(2)});
  s.place(o::CANOPY, canopy());
  s.place(o::SIGN_HOSPITAL, hospital_sign());
  s.place(o::LAMP_POST, {lamp_post(false), lamp_post(true)});
  s.place(o::MAIN_DOOR, {main_door(0), main_door(1), main_door(2), main_door(3)});
  s.place(o::BUSH, bush());
  s.place(o::BENCH, park_bench());
  s.place(o::BIN, street_bin());
  s.place(o::TREE, tree());
  s.place(o::TREE_DEAD, dead_tree());
  s.place(o::GRAVESTONE, gravestone());
  s.place(o::GRAVE_CROSS, grave_cross());
  s.place(o::SIGNPOST, signpost());
  s.place(o::STEPS, steps());
  s.place(o::BOLLARD, bollard());
  s.place(o::CONE, cone());
  s.place(o::AMBULANCE, ambulance());
  return s;
}

// ---------------------------------------------------------------- far background

namespace {

constexpr std::uint32_t far_seed = 0xfa400007u;

// Fills a dithered navy and night sky, then scatters stars from a dice with the given seed. The
// first star is always white; later ones also take a pick roll. stars = 0 leaves bare sky.
void night_sky(canvas& c, int stars, std::uint32_t seed) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) c.put(x, y, bayer_on(x, y, 3) ? navy : night);
  dice d(seed);
  for (int k = 0; k < stars; ++k)
    c.put(d.range(0, 7), d.range(0, 7), k == 0 ? white : pick(d, {silver, grey, sky}));
}

void draw_sky(tile_sheet& s) {
  namespace f = tiles::far;
  // The four variants differ in seed and star count, from 0 to 3.
  s.tile(f::NIGHT_SKY, [](canvas& c) { night_sky(c, 0, 1); });
  s.tile(f::NIGHT_SKY_B, [](canvas& c) { night_sky(c, 1, 2); });
  s.tile(f::STARS, [](canvas& c) { night_sky(c, 2, 3); });
  s.tile(f::STARS_B, [](canvas& c) { night_sky(c, 3, 4); });
}

void draw_dark(tile_sheet& s) {
  namespace f = tiles::far;
  s.tile(f::DARK, [](canvas& c) { c.fill_rect(0, 0, 8, 8, night); });
  // The dither threshold rises with the row, y * 2 from 0 to 14, so dusk grows denser toward the
  // bottom of the cell.
  s.tile(f::GLOW, [](canvas& c) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) c.put(x, y, bayer_on(x, y, y * 2) ? dusk : navy);
  });
  // The lambda captures n by value, so each of the two tiles seeds its own dice with n * 31 and
  // gets its own pair of stars. No background is painted, so the stars sit on whatever lies
  // beneath.
  for (int n : {f::STARS_CLEAR, f::STARS_CLEAR_B})
    s.tile(n, [n](canvas& c) {
      dice d(static_cast<std::uint32_t>(n) * 31u);
      for (int k = 0; k < 2; ++k) c.put(d.range(0, 7), d.range(0, 7), k ? grey : white);
    });
}

// Paints a 16 by 16 moon. Pixels within 5.5 of the centre form the bone disc with two silver
// craters. A dithered halo fills the ring out to 7.5.
canvas moon() {
  canvas c(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double d = std::hypot(x - 7.5, y - 7.5);
      if (d < 5.5)
        c.put(x, y,
              (std::hypot(x - 9.0, y - 6.0) < 1.5 || std::hypot(x - 5.5, y - 9.5) < 1.2) ? silver
                                                                                         : bone);
      else if (d < 7.5 && bayer_on(x, y, static_cast<int>((7.5 - d) * 5)))
        c.put(x, y, with_alpha(bone, 60));
    }
  c.put(6, 4, white);
  c.put(5, 5, white);
  return c;
}

// Returns a cloud w cells wide and one cell tall, drawn at alpha 110 so the sky shows through.
canvas cloud(int w) {
  canvas c(w * 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < w * 8; ++x) {
      const double u = x / (w * 8.0);
      // The large sine arches the top from about row 4 at the ends up toward row 1 in the middle,
      // and the small sine roughens it. Example: x = 16 in a 32-wide cloud gives top ≈ 1.77, so
      // rows 2 to 6 are painted, with rows 2 and 3 grey.
      const double top = 4 - 3 * std::sin(u * 3.14159) + std::sin(x * 0.9) * 0.8;
      if (y >= top && y < 7) c.put(x, y, with_alpha(y < top + 1.5 ? grey : dusk, 110));
    }
  return c;
}

// The town: roofs and chimneys black against the sky, a few windows lit.
canvas skyline() {
  // Fills a 128 by 24 strip with buildings from left to right until x reaches 128. One dice drives
  // every roll, so changing any roll count reshapes every building after it.
  canvas c(128, 24);
  dice d(far_seed);
  int x = 0;
  while (x < 128) {
    // Widths run 6 to 16 and heights 6 to 20 pixels, all standing on row 23. Column fills are
    // clipped at 128, so the last building is cut off at the right edge.
    const int w = d.range(6, 16), h = d.range(6, 20);
    const int top = 24 - h;
    for (int i = x; i < std::min(128, x + w); ++i) c.vline(i, top, 23, ink);
    // Each of these rolls has a one in three chance. A gable rises 4 rows above the roof, and a
    // chimney stands 3 rows tall.
    if (d.range(0, 2) == 0)
      c.fill_polygon({{x, top}, {x + w / 2, top - 4}, {x + w, top}}, ink);  // a gable
    if (d.range(0, 2) == 0)
      c.fill_rect(x + d.range(1, std::max(1, w - 3)), top - 3, 2, 3, ink);  // a chimney
    // Window slots fall every 3 pixels, starting two rows below the roof and stopping before row
    // 22. About one slot in ten is lit. Example: a building of height 6 (top 18) only gets the row
    // at 20.
    for (int wy = top + 2; wy < 22; wy += 3)
      for (int wx = x + 1; wx < x + w - 1; wx += 3)
        if (d.range(0, 9) == 0) c.put(wx, wy, pick(d, {amber, cream, rust}));
    x += w;
  }
  return c;
}

canvas hills() {
  canvas c(128, 16);
  for (int x = 0; x < 128; ++x) {
    // Both sine terms complete whole periods over the 128 columns, so the ridge height at the
    // right end meets the left when the strip is repeated. top stays within 7 ± 5.
    const double t = x / 128.0 * 6.2832;
    const int top = static_cast<int>(7 + 3 * std::sin(t) + 2 * std::sin(t * 3 + 1));
    for (int y = top; y < 16; ++y) c.put(x, y, y < top + 1 ? shadow : night);
    // Trees on the ridge.
    if (hash3(x, 0, far_seed) % 3 == 0) c.put(x, top - 1, night);
    if (hash3(x, 1, far_seed) % 7 == 0) c.vline(x, top - 3, top - 1, night);
  }
  return c;
}

canvas far_hospital() {
  canvas c(48, 32);
  c.fill_rect(2, 8, 44, 24, night);
  c.fill_rect(14, 2, 20, 6, night);  // the central block
  c.fill_rect(22, 0, 4, 2, night);
  // Window slots lie on rows 10 to 26, every 4 rows, and every 3 columns. About one in six is lit.
  // The central block's row 4 then shows red in about one slot in four.
  dice d(far_seed + 3);
  for (int y = 10; y < 30; y += 4)
    for (int x = 4; x < 45; x += 3)
      c.put(x, y, d.range(0, 5) == 0 ? pick(d, {amber, cream}) : shadow);
  for (int x = 16; x < 33; x += 3) c.put(x, 4, d.range(0, 3) == 0 ? red : shadow);
  return c;
}

canvas far_spire() {
  canvas c(24, 32);
  c.fill_polygon({{12, 0}, {16, 14}, {8, 14}}, night);
  c.fill_rect(7, 14, 10, 18, night);
  c.fill_rect(2, 22, 20, 10, night);
  c.put(12, 18, amber);
  c.put(12, 19, amber);
  return c;
}

canvas far_water_tower() {
  canvas c(16, 24);
  c.fill_rect(2, 2, 12, 8, night);
  // The apex lies at y = -2, above the canvas, so only the lower part of the roof triangle lands
  // in it.
  c.fill_polygon({{2, 2}, {8, -2}, {14, 2}}, night);
  for (int x : {3, 7, 12}) c.vline(x, 10, 23, night);
  c.line(3, 12, 12, 22, night);
  c.line(12, 12, 3, 22, night);
  c.put(8, 0, red);
  return c;
}

canvas far_trees() {
  canvas c(32, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      // The union of three ellipses forms the treetops; every pixel below row 13 is filled as
      // ground. About one pixel in six is shadow.
      const double d = std::min({std::hypot((x - 6) / 6.0, (y - 9) / 7.0),
                                 std::hypot((x - 16) / 7.0, (y - 7) / 9.0),
                                 std::hypot((x - 26) / 6.0, (y - 10) / 6.0)});
      if (d < 1.0 || y > 13) c.put(x, y, hash3(x, y, far_seed) % 6 == 0 ? shadow : night);
    }
  return c;
}

canvas fog_bank() {
  canvas c(64, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 64; ++x) {
      // Density peaks on row 4 and drops 0.14 per row away from it. The sine has a period of about
      // 64 pixels, one wave across the strip, and the density times 16 becomes the dither
      // threshold. Example: row 4 with the sine at zero gives 0.5 and threshold 8.
      const double a = std::sin(x * 0.098) * 0.3 + 0.5 - std::abs(y - 4) * 0.14;
      if (a > 0.15 && bayer_on(x, y, static_cast<int>(a * 16))) c.put(x, y, with_alpha(silver, 70));
    }
  return c;
}

}  // namespace

// Builds the backdrop: sky cells, the moon and two cloud widths, then the dark cells, and then the
// wide distant pieces.
tile_sheet far_sheet() {
  namespace f = tiles::far;
  tile_sheet s;
  draw_sky(s);
  s.place(f::MOON, moon());
  s.place(f::CLOUD, cloud(4));
  s.place(f::CLOUD_B, cloud(3));
  draw_dark(s);
  s.place(f::SKYLINE, skyline());
  s.place(f::HILLS, hills());
  s.place(f::HOSPITAL_FAR, far_hospital());
  s.place(f::SPIRE, far_spire());
  s.place(f::WATER_TOWER, far_water_tower());
  s.place(f::TREES, far_trees());
  s.place(f::FOG, fog_bank());
  return s;
}

// ---------------------------------------------------------------- props

namespace {

canvas boxes() {
  return outlined(16, 16, [](canvas& c) {
    // The two calls draw a large crate at rows 8 to 14 and a smaller one on top at rows 2 to 7.
    // The lines after them add a seam, a highlight and a border on the lower crate.
    bevel_box(c, 1, 8, 14, 7, {umber, brown, tan, amber}, false);
    bevel_box(c, 3, 2, 9, 6, {umber, brown, tan, amber}, false);
    c.vline(7, 2, 7, amber);
    c.hline(1, 14, 11, cream);
    c.rect(1, 8, 14, 7, umber);
  });
}

// An 8 by 16 drum with its left edge lit in sky and its right edge in teal_dark. The two hoops are
// ink rows at 5 and 11.
canvas barrel() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 2, 6, 13, teal);
    c.vline(1, 2, 14, sky);
    c.vline(6, 2, 14, teal_dark);
    c.hline(1, 6, 5, ink);
    c.hline(1, 6, 11, ink);
    c.fill_rect(2, 7, 4, 2, amber);  // a hazard label
  });
}

canvas bin() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 4, 6, 11, slate);
    for (int x = 2; x < 7; x += 2) c.vline(x, 5, 14, dusk);
    c.fill_rect(0, 2, 8, 2, grey);
    c.fill_rect(3, 1, 2, 1, grey);
  });
}

canvas chair() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 1, 2, 9, brown);
    c.vline(1, 1, 9, tan);
    c.fill_rect(1, 9, 6, 2, brown);
    c.hline(1, 6, 9, tan);
    c.vline(2, 11, 15, umber);
    c.vline(6, 11, 15, umber);
  });
}

canvas table() {
  return outlined(24, 16, [](canvas& c) {
    c.fill_rect(0, 5, 24, 3, brown);
    c.hline(0, 23, 5, tan);
    c.vline(2, 8, 15, umber);
    // Two legs at x = 2 and 21, with a second brown stroke at x = 3 giving the left leg some
    // width.
    c.vline(21, 8, 15, umber);
    c.vline(3, 8, 15, brown);
    c.fill_rect(8, 2, 4, 3, bone);  // a plate, a cup
    c.fill_rect(15, 3, 2, 2, silver);
  });
}

canvas bed() {
  return outlined(24, 16, [](canvas& c) {
    c.fill_rect(1, 2, 3, 13, brown);
    c.fill_rect(20, 6, 3, 9, brown);
    c.fill_rect(4, 7, 16, 3, silver);
    c.hline(4, 19, 7, bone);
    c.fill_rect(4, 5, 5, 2, bone);
    c.fill_rect(9, 6, 11, 2, navy);  // a blanket
    c.fill_rect(4, 10, 16, 2, umber);
  });
}

canvas plant() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(2, 10, 4, 5, rust);
    c.hline(1, 6, 10, amber);
    c.line(4, 10, 1, 3, teal);
    c.line(4, 10, 6, 2, bile);
    c.line(4, 9, 4, 1, teal);
    c.line(3, 9, 0, 7, bile);
    c.line(5, 9, 7, 6, teal);
  });
}

canvas mirror() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 1, 6, 13, amber);
    c.fill_rect(2, 2, 4, 11, with_alpha(sky, 140));
    // The white streak is the reflection, and the ink stroke drawn after it crosses it.
    c.line(2, 9, 5, 3, white);
    c.line(3, 6, 5, 11, ink);  // cracked
  });
}

canvas crate_small() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(1, 2, 6, 5, brown);
    c.rect(1, 2, 6, 5, umber);
    c.line(1, 2, 6, 6, tan);
  });
}

canvas bucket() {
  return outlined(8, 8, [](canvas& c) {
    // The top edge uses silver, and two slate lines meet above it as the handle.
    c.fill_polygon({{1, 3}, {7, 3}, {6, 8}, {2, 8}}, grey);
    c.hline(1, 6, 3, silver);
    c.line(1, 3, 3, 0, slate);
    c.line(6, 3, 4, 0, slate);
    c.hline(2, 5, 4, blood_dark);  // it holds something dark
  });
}

canvas paint_can() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(2, 3, 4, 4, silver);
    c.fill_rect(2, 4, 4, 2, red);
    c.hline(2, 5, 3, white);
  });
}

canvas bottle() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(1, 5, 4, 2, bile);  // lying on its side, neck broken
    c.fill_rect(5, 5, 1, 1, bile);
    c.put(6, 6, with_alpha(sky, 200));
    c.put(7, 5, with_alpha(sky, 200));
  });
}

canvas papers() {
  return single([](canvas& c) {
    c.fill_rect(1, 4, 4, 2, bone);
    c.fill_rect(3, 5, 4, 2, white);
    c.put(4, 5, slate);
  });
}

canvas teddy() {
  return outlined(8, 8, [](canvas& c) {
    // Head first, then ears, body and feet. The ink pixel on the head is drawn last so nothing
    // covers it.
    c.fill_circle(4, 2, 1, tan);
    c.put(3, 1, brown);
    c.put(5, 1, brown);
    c.fill_ellipse(4, 5, 2, 2, tan);
    c.put(4, 5, amber);
    c.put(2, 7, brown);
    c.put(6, 7, brown);
    c.put(4, 2, ink);
  });
}

canvas radio_set() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(0, 3, 8, 4, brown);
    c.fill_rect(1, 4, 3, 2, cream);
    c.put(6, 4, amber);
    c.line(5, 3, 7, 0, grey);
  });
}

canvas stool() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(1, 2, 6, 2, tan);
    c.line(2, 4, 1, 7, brown);
    c.line(5, 4, 6, 7, brown);
  });
}

canvas sacks() {
  return outlined(16, 8, [](canvas& c) {
    c.fill_ellipse(4, 5, 3, 2, tan);
    c.fill_ellipse(11, 5, 4, 2, amber);
    c.fill_ellipse(8, 3, 3, 2, tan);
    c.put(8, 1, brown);
  });
}

// The chair lies on its back: the back runs along the floor, the seat stands upright, and the legs
// point right.
canvas chair_fallen() {
  return outlined(16, 8, [](canvas& c) {
    c.fill_rect(1, 5, 9, 2, brown);  // the back, on the floor
    c.fill_rect(8, 2, 2, 4, brown);  // the seat, upright
    c.line(10, 2, 14, 1, umber);     // legs sticking out
    c.line(10, 5, 14, 4, umber);
  });
}

canvas mattress() {
  return outlined(24, 8, [](canvas& c) {
    c.fill_rect(0, 3, 24, 4, silver);
    c.hline(0, 23, 3, bone);
    for (int x = 3; x < 22; x += 4) c.put(x, 5, grey);
    // The umber ellipse sits over the ticking points.
    c.fill_ellipse(15, 5, 3, 1, umber);  // a stain
  });
}

canvas longcase_clock() {
  return outlined(8, 32, [](canvas& c) {
    c.fill_rect(1, 1, 6, 30, brown);
    c.vline(1, 1, 30, tan);
    c.fill_circle(4, 5, 2, bone);
    c.put(4, 4, ink);
    c.put(4, 5, ink);
    c.fill_rect(3, 11, 2, 12, umber);  // the pendulum's window
    c.fill_circle(4, 20, 1, amber);
  });
}

canvas fridge() {
  return outlined(16, 24, [](canvas& c) {
    // The linen ramp gives the pale enamel. Row 8 splits the freezer door from the main door, each
    // with a slate handle.
    bevel_box(c, 1, 1, 14, 22, linen, false);
    c.hline(1, 14, 8, grey);
    c.fill_rect(12, 3, 1, 4, slate);
    c.fill_rect(12, 10, 1, 6, slate);
    c.fill_rect(4, 12, 3, 3, blood);  // a note stuck on, something spilled
  });
}

canvas bench() {
  return outlined(24, 16, [](canvas& c) {
    c.fill_rect(1, 8, 22, 2, tan);
    c.hline(1, 22, 10, brown);
    c.vline(2, 10, 15, umber);
    c.vline(21, 10, 15, umber);
  });
}

canvas sofa() {
  return outlined(24, 16, [](canvas& c) {
    c.fill_rect(1, 2, 22, 8, dusk);
    c.hline(1, 22, 2, slate);
    c.fill_rect(0, 6, 3, 8, shadow);
    c.fill_rect(21, 6, 3, 8, shadow);
    c.fill_rect(2, 9, 20, 4, dusk);
    c.hline(2, 21, 9, slate);
    c.fill_rect(14, 4, 4, 3, bone);  // a slashed cushion
  });
}

canvas bathtub() {
  return outlined(24, 16, [](canvas& c) {
    c.fill_rect(1, 5, 22, 7, white);
    c.hline(1, 22, 5, bone);
    c.fill_rect(3, 5, 18, 2, blood_dark);  // filled with something dark
    c.hline(3, 20, 5, blood);
    c.fill_rect(2, 12, 2, 3, silver);
    c.fill_rect(20, 12, 2, 3, silver);
    c.vline(20, 1, 4, grey);
    c.hline(18, 20, 1, grey);
  });
}

canvas wall_shelf() {
  return outlined(32, 8, [](canvas& c) {
    c.hline(0, 31, 6, tan);
    c.hline(0, 31, 7, umber);
    // A fixed seed gives the same row of books every build. Each book takes a height roll of 2 to
    // 5, then a colour pick, and stands on the shelf top at row 6.
    dice d(0x5be1f);
    for (int x = 2; x < 30; x += 3) {
      const int h = d.range(2, 5);
      c.fill_rect(x, 6 - h, 2, h, pick(d, {bile, amber, sky, blood, bone, navy}));
    }
  });
}

canvas mannequin() {
  return outlined(8, 32, [](canvas& c) {
    c.fill_circle(4, 3, 2, bone);  // a smooth, faceless head
    c.fill_rect(3, 6, 2, 2, silver);
    c.fill_polygon({{1, 8}, {7, 8}, {6, 18}, {2, 18}}, bone);
    c.vline(1, 9, 16, silver);
    c.vline(7, 9, 16, silver);
    c.vline(4, 18, 28, umber);
    c.hline(1, 7, 29, brown);
    c.put(4, 3, grey);
  });
}

canvas doll() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_circle(3, 2, 1, skin);
    c.put(2, 1, amber);
    c.put(4, 1, amber);
    c.fill_rect(2, 4, 3, 3, red);
    c.put(3, 2, ink);
  });
}

canvas cage() {
  return outlined(16, 16, [](canvas& c) {
    c.hline(1, 14, 2, grey);
    c.hline(1, 14, 15, grey);
    // Bars sit at every odd column from 1 to 13, between the top and bottom rings.
    for (int x = 1; x < 15; x += 2) c.vline(x, 2, 15, grey);
    c.fill_ellipse(7, 1, 4, 1, slate);
    c.fill_rect(5, 12, 5, 3, bone);  // little bones on its floor
  });
}

canvas books() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(1, 5, 6, 2, blood);
    c.fill_rect(2, 3, 5, 2, navy);
    c.fill_rect(1, 2, 4, 1, teal);
    c.vline(7, 5, 6, bone);
  });
}

// Makes a 16 by 16 set. The lambda captures on by value.
canvas tv(bool on) {
  return outlined(16, 16, [on](canvas& c) {
    c.fill_rect(1, 1, 14, 10, brown);
    c.fill_rect(2, 2, 9, 8, ink);
    if (on) {
      // The static uses a fixed seed, so the lit screen shows the same noise every build. Each
      // screen pixel takes one pick roll.
      dice d(0x7e1e);
      for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 11; ++x) c.put(x, y, pick(d, {grey, silver, white, slate, dusk}));
    }
    c.put(12, 3, amber);
    c.put(12, 5, amber);
    // The antenna runs from row 0 up to y = -3, so only its start lies on the canvas.
    c.line(5, 0, 3, -3, grey);
    c.fill_rect(3, 11, 10, 1, umber);
    c.vline(4, 12, 15, umber);
    c.vline(11, 12, 15, umber);
  });
}

canvas wheelchair() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(3, 4, 2, 7, slate);
    c.fill_rect(3, 9, 9, 2, navy);
    // The big wheel is a ring around a silver hub. The small front wheel and its strut are drawn
    // separately.
    c.circle(6, 12, 3, grey);
    c.put(6, 12, silver);
    c.fill_circle(12, 14, 1, grey);
    c.line(11, 10, 12, 13, grey);
    c.hline(2, 4, 3, silver);
  });
}

canvas armchair() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(2, 1, 12, 10, blood);
    c.hline(2, 13, 1, red);
    c.fill_rect(0, 6, 3, 8, blood_dark);
    c.fill_rect(13, 6, 3, 8, blood_dark);
    c.fill_rect(3, 9, 10, 4, blood);
    c.hline(3, 12, 9, red);
    c.fill_rect(2, 14, 2, 2, umber);
    c.fill_rect(12, 14, 2, 2, umber);
  });
}

canvas cabinet() {
  return outlined(16, 16, [](canvas& c) {
    bevel_box(c, 1, 3, 14, 12, {umber, brown, tan, amber}, false);
    c.vline(8, 3, 14, umber);
    c.put(6, 8, amber);
    c.put(10, 8, amber);
    c.fill_rect(3, 0, 3, 3, with_alpha(sky, 200));  // a bottle on top
  });
}

canvas desk() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(0, 5, 16, 2, tan);
    c.hline(0, 15, 5, amber);
    c.fill_rect(9, 7, 6, 8, brown);
    c.hline(9, 14, 10, umber);
    c.vline(1, 7, 15, umber);
    c.fill_rect(2, 2, 5, 3, bone);
  });
}

canvas trunk() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(1, 6, 14, 9, brown);
    c.fill_rect(1, 4, 14, 3, umber);
    c.hline(1, 14, 4, tan);
    for (int x : {3, 12}) c.vline(x, 4, 14, amber);
    c.fill_rect(7, 8, 2, 2, amber);
  });
}

canvas boxes_open() {
  return outlined(16, 16, [](canvas& c) {
    bevel_box(c, 1, 6, 14, 9, {umber, brown, tan, amber}, false);
    // The left flap's polygon reaches x = -1 and the right one's reaches x = 16, so both are
    // clipped by the 16-pixel canvas edge.
    c.fill_polygon({{1, 6}, {-1, 2}, {4, 4}}, tan);  // flaps open
    c.fill_polygon({{14, 6}, {16, 1}, {11, 4}}, tan);
    c.fill_rect(3, 4, 5, 2, bone);  // papers spilling
    c.fill_rect(8, 3, 3, 3, navy);
  });
}

canvas lockers() {
  return outlined(24, 24, [](canvas& c) {
    // The three lockers sit 8 pixels apart, at x = 1, 9 and 17, each with vent slats on rows 3 to
    // 6 and a handle on row 12.
    for (int k = 0; k < 3; ++k) {
      const int x = 1 + k * 8;
      bevel_box(c, x, 1, 6, 22, {night, teal_dark, teal, sky}, false);
      for (int y = 3; y < 7; ++y) c.hline(x + 1, x + 4, y, y % 2 ? teal_dark : teal);
      c.put(x + 4, 12, silver);
    }
    // Drawn after the loop, this block blacks out the third locker's face, and the teal line on
    // column 23 stands for its opened door.
    c.fill_rect(17, 1, 6, 22, ink);  // one hangs open, empty
    c.vline(23, 1, 22, teal);
  });
}

canvas wardrobe() {
  return outlined(16, 32, [](canvas& c) {
    bevel_box(c, 1, 1, 14, 29, {umber, brown, tan, amber}, false);
    c.vline(8, 3, 28, umber);
    c.put(6, 15, amber);
    c.put(10, 15, amber);
    c.hline(1, 14, 4, umber);
    c.fill_rect(2, 30, 2, 2, umber);
    c.fill_rect(12, 30, 2, 2, umber);
  });
}

canvas mop() {
  return outlined(8, 24, [](canvas& c) {
    c.line(2, 0, 4, 17, tan);
    c.fill_rect(1, 17, 6, 6, bone);
    for (int x = 1; x < 7; x += 2) c.vline(x, 18, 23, silver);
  });
}

canvas ladder() {
  canvas c(8, 32);
  c.vline(1, 0, 31, tan);
  c.vline(6, 0, 31, tan);
  // Rungs go on every sixth row from 3: 3, 9, 15, 21 and 27.
  for (int y = 3; y < 32; y += 6) c.hline(2, 5, y, brown);
  c.outline(ink);
  return c;
}

canvas iv_stand() {
  return outlined(8, 24, [](canvas& c) {
    c.vline(4, 2, 21, grey);
    c.hline(2, 6, 2, silver);
    c.fill_rect(4, 3, 3, 5, silver);
    c.fill_rect(4, 6, 3, 2, with_alpha(sky, 200));
    c.hline(1, 7, 22, slate);
  });
}

// Makes an 8 by 24 lamp, off or on. The glow is added after the outline so it gets no ink edge.
canvas floor_lamp(bool on) {
  canvas c(8, 24);
  c.vline(4, 6, 22, umber);
  c.hline(2, 6, 23, brown);
  c.fill_polygon({{2, 0}, {6, 0}, {7, 6}, {1, 6}}, on ? cream : tan);
  c.hline(1, 7, 6, on ? amber : brown);
  c.outline(ink);
  // The glow fills rows 7 to 11 below the shade, skipping painted pixels. Its threshold falls 12,
  // 10, 8, 6, 4 down the rows, so it fades downward.
  if (on)
    for (int y = 7; y < 12; ++y)
      for (int x = 0; x < 8; ++x)
        if (!c.solid(x, y) && bayer_on(x, y, 12 - (y - 7) * 2)) c.put(x, y, with_alpha(cream, 90));
  return c;
}

canvas piano() {
  return outlined(24, 24, [](canvas& c) {
    c.fill_rect(1, 1, 22, 21, night);
    c.hline(1, 22, 1, shadow);
    c.fill_rect(2, 12, 20, 2, bone);  // keys
    // Every other key from x = 3 is ink, standing for the black keys over the bone strip.
    for (int x = 3; x < 22; x += 2) c.put(x, 12, ink);
    c.fill_rect(2, 4, 20, 6, shadow);
    c.fill_rect(8, 5, 6, 3, bone);  // sheet music
    c.fill_rect(2, 22, 2, 2, night);
    c.fill_rect(20, 22, 2, 2, night);
    c.put(18, 0, amber);  // a candlestick
  });
}

}  // namespace

// Places one canvas per prop id. TV and FLOOR_LAMP get two states each, off at index 0 and on at
// index 1.
tile_sheet props_sheet() {
  namespace p = tiles::props;
  tile_sheet s;
  s.place(p::CRATE, wooden_crate());
  s.place(p::BOXES, boxes());
  s.place(p::BARREL, barrel());
  s.place(p::BIN, bin());
  s.place(p::CHAIR, chair());
  s.place(p::TABLE, table());
  s.place(p::BED, bed());
  s.place(p::PLANT, plant());
  s.place(p::MIRROR, mirror());
  s.place(p::CRATE_SMALL, crate_small());
  s.place(p::BUCKET, bucket());
  s.place(p::PAINT_CAN, paint_can());
  s.place(p::BOTTLE, bottle());
  s.place(p::PAPERS, papers());
  s.place(p::TEDDY, teddy());
  s.place(p::RADIO_SET, radio_set());
  s.place(p::STOOL, stool());
  s.place(p::SACKS, sacks());
  s.place(p::CHAIR_FALLEN, chair_fallen());
  s.place(p::MATTRESS, mattress());
  s.place(p::BOOKS, books());
  s.place(p::TV, {tv(false), tv(true)});
  s.place(p::WHEELCHAIR, wheelchair());
  s.place(p::ARMCHAIR, armchair());
  s.place(p::CABINET, cabinet());
  s.place(p::DESK, desk());
  s.place(p::TRUNK, trunk());
  s.place(p::BOXES_OPEN, boxes_open());
  s.place(p::LOCKERS, lockers());
  s.place(p::WARDROBE, wardrobe());
  s.place(p::MOP, mop());
  s.place(p::LADDER, ladder());
  s.place(p::IV_STAND, iv_stand());
  s.place(p::FLOOR_LAMP, {floor_lamp(false), floor_lamp(true)});
  s.place(p::PIANO, piano());
  s.place(p::LONGCASE_CLOCK, longcase_clock());
  s.place(p::FRIDGE, fridge());
  s.place(p::GURNEY, gurney(false));
  s.place(p::BENCH, bench());
  s.place(p::SOFA, sofa());
  s.place(p::BATHTUB, bathtub());
  s.place(p::WALL_SHELF, wall_shelf());
  s.place(p::MANNEQUIN, mannequin());
  s.place(p::DOLL, doll());
  s.place(p::CAGE, cage());
  return s;
}

// ---------------------------------------------------------------- rooftop

namespace {

constexpr std::uint32_t roof_seed = 0x400f0013u;

// The roofing felt, tarred.
void tar(canvas& c, std::uint32_t seed) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t h = hash3(x, y, seed);
      // A hash divisible by 9 gives dusk first, then one divisible by 4 gives night, and any other
      // gives shadow.
      c.put(x, y, h % 9 == 0 ? dusk : h % 4 == 0 ? night : shadow);
    }
}

// The roof seed and a darker ramp make this brickwork differ from the brick_ramp walls.
void parapet(canvas& c) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      c.put(x, y, surface_px(surface::brick, {night, shadow, dusk, slate}, x, y, roof_seed));
}

// Bars run on rows 1 and 5. With post set, a two-column grey post with a silver edge replaces the
// thin slate upright at column 4.
void railing(canvas& c, bool post) {
  c.hline(0, 7, 1, grey);
  c.hline(0, 7, 5, slate);
  if (post)
    c.fill_rect(3, 0, 2, 8, grey), c.vline(3, 0, 7, silver);
  else
    c.vline(4, 1, 7, slate);
  c.outline(ink);
}

void draw_roof_floor(tile_sheet& s) {
  namespace r = tiles::roof;
  s.tile(r::FLOOR, [](canvas& c) { tar(c, roof_seed); });
  s.tile(r::FLOOR_B, [](canvas& c) {
    tar(c, roof_seed + 1);
    c.line(0, 5, 7, 4, night);  // a seam in the felt
  });
  s.tile(r::FLOOR_BACK, [](canvas& c) {
    tar(c, roof_seed + 2);
    // Same dither as the wall shadow on grass, thresholds 12, 7, 2 on rows 0 to 2, but in ink.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 8; ++x)
        if (bayer_on(x, y, 12 - y * 5)) c.put(x, y, ink);
  });
  // Same layering as the ground's front edge: a grey lip on row 4, slate on row 5 and ink on rows
  // 6 to 7, over the tar.
  s.tile(r::FLOOR_FRONT, [](canvas& c) {
    tar(c, roof_seed + 3);
    c.hline(0, 7, 4, grey);
    c.fill_rect(0, 5, 8, 1, slate);
    c.fill_rect(0, 6, 8, 2, ink);
  });
  s.tile(r::PARAPET, parapet);
  s.tile(r::PARAPET_TOP, [](canvas& c) {
    parapet(c);
    // Clearing rows 0 to 2 happens before the cap is drawn. The ink line on row 2 comes after the
    // clear, so it survives as the cap's dark top edge over the transparent rows.
    c.fill_rect(0, 0, 8, 3, clear);
    c.fill_rect(0, 3, 8, 2, grey);
    c.hline(0, 7, 3, silver);
    c.hline(0, 7, 2, ink);
    c.hline(0, 7, 5, ink);
  });
  s.tile(r::PARAPET_CRACK, [](canvas& c) {
    parapet(c);
    c.line(3, 0, 5, 7, ink);
    c.put(2, 3, ink);
  });
  s.tile(r::RAILING, [](canvas& c) { railing(c, false); });
  s.tile(r::RAILING_POST, [](canvas& c) { railing(c, true); });
  s.tile(r::PUDDLE, [](canvas& c) {
    tar(c, roof_seed);
    c.fill_ellipse(4, 4, 3, 1, navy);
    c.put(3, 4, sky);
    c.put(5, 4, with_alpha(bone, 200));  // the moon in it
  });
  s.tile(r::TAR_PATCH, [](canvas& c) {
    tar(c, roof_seed);
    c.fill_ellipse(4, 4, 3, 2, ink);
    c.put(3, 3, dusk);
  });
}

canvas skylight() {
  canvas c(24, 8);
  c.fill_polygon({{1, 7}, {4, 2}, {19, 2}, {22, 7}}, cream);
  // Glazing bars run every 4 pixels from x = 5, each leaning one pixel left on its way to row 7.
  for (int x = 5; x < 20; x += 4) c.line(x, 2, x - 1, 7, grey);
  c.hline(1, 22, 7, grey);
  c.outline(ink);
  // The glow over rows 0 and 1 is added after the outline, so it gets no ink edge.
  for (int y = 0; y < 2; ++y)
    for (int x = 4; x < 20; ++x)
      if (bayer_on(x, y, 6)) c.put(x, y, with_alpha(cream, 80));
  return c;
}

void gutter(canvas& c) {
  c.fill_rect(0, 3, 8, 2, grey);
  c.hline(0, 7, 3, silver);
  c.outline(ink);
}

// The hut over the stairs, in bare concrete.
void hut(canvas& c, std::uint32_t seed) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      c.put(x, y, surface_px(surface::concrete, {ink, night, shadow, dusk}, x, y, seed));
}

// end selects the ink edge: below 0 closes the left side, above 0 the right side, and 0 leaves
// both open for a middle cell.
void hut_roof(canvas& c, int end) {
  hut(c, roof_seed + 5);
  // The top three rows are cleared first so the cap can be drawn over a transparent sky gap.
  c.fill_rect(0, 0, 8, 3, clear);
  c.fill_rect(0, 3, 8, 2, slate);
  c.hline(0, 7, 3, grey);
  c.hline(0, 7, 2, ink);
  c.hline(0, 7, 5, ink);
  if (end < 0) c.vline(0, 2, 7, ink);
  if (end > 0) c.vline(7, 2, 7, ink);
}

void draw_hut(tile_sheet& s) {
  namespace r = tiles::roof;
  s.tile(r::HUT_WALL, [](canvas& c) { hut(c, roof_seed + 5); });
  s.tile(r::HUT_WALL_B, [](canvas& c) {
    hut(c, roof_seed + 6);
    c.vline(2, 0, 7, blood_dark);  // a rusty streak
    c.put(3, 2, blood_dark);
  });
  s.tile(r::HUT_ROOF, [](canvas& c) { hut_roof(c, 0); });
  s.tile(r::HUT_ROOF_L, [](canvas& c) { hut_roof(c, -1); });
  s.tile(r::HUT_ROOF_R, [](canvas& c) { hut_roof(c, 1); });
}

canvas hut_lamp(bool lit) {
  canvas c(8, 8);
  c.fill_rect(2, 2, 4, 3, lit ? cream : dusk);
  c.hline(2, 5, 5, slate);
  c.outline(ink);
  for (int x = 2; x < 6; ++x) c.put(x, 1, grey);
  // Rows 6 and 7 under the lamp get a dithered wash at threshold 8.
  if (lit)
    for (int y = 6; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (bayer_on(x, y, 8)) c.put(x, y, with_alpha(cream, 100));
  return c;
}

canvas no_entry_sign() {
  canvas c(32, 8);
  // The bevel box here uses its default final argument, while the other calls in this document
  // pass false.
  bevel_box(c, 1, 1, 30, 6, {blood_dark, blood, red, rust});
  sign_text(c, 1, 2, "NO ENTRY", white);
  return c;
}

void vent_cap(canvas& c) {
  c.fill_rect(3, 4, 2, 4, grey);
  c.fill_ellipse(3, 3, 3, 1, slate);
  c.hline(1, 6, 2, grey);
  c.outline(ink);
}

void crow(canvas& c, bool wing_up) {
  c.fill_ellipse(4, 4, 2, 1, ink);
  c.fill_rect(5, 2, 2, 2, ink);  // the head
  c.put(7, 3, dusk);             // the beak
  c.line(2, 5, 0, 6, ink);       // the tail
  c.put(3, 6, ink);
  c.put(4, 7, ink);
  if (wing_up) c.line(3, 3, 1, 0, ink);
  // The eye is painted last, so the head fill cannot cover it.
  c.put(6, 2, red);  // its eye
}

// The last door, frame f of four: white light behind it, nothing else.
canvas last_door(int f) {
  // Makes a 16 by 32 door for frames 0 to 3 that swings open onto white light.
  canvas c(16, 32);
  c.fill_rect(0, 0, 16, 32, shadow);
  c.rect(0, 0, 16, 32, ink);
  c.vline(1, 1, 31, dusk);
  for (int y = 2; y < 32; ++y)
    for (int x = 2; x < 14; ++x) c.put(x, y, bayer_on(x, y, 6 + y / 4) ? white : cream);
  // The cosine narrows the door as it turns. f = 0 gives 12, f = 1 gives 11 (10.6 rounded), f = 2
  // gives 7 (6.83), and f = 3 gives 1 (1.45). std::max keeps at least one column.
  const int w = std::max(1, static_cast<int>(std::lround(12 * std::cos(f / 3.0 * 1.45))));
  for (int i = 0; i < w; ++i)
    for (int y = 2 + f; y < 32 - f / 2; ++y) {
      // Like the gate, u maps each column onto the 12-column shut pattern, so the darker planks
      // stay evenly spaced as the door narrows. Rows 6 and 24 are rails.
      const int u = i * 12 / w;
      colour col = (u % 4 == 3) ? umber : brown;
      if (y == 6 || y == 24) col = umber;
      // From frame 2 the door faces away from the light, so every plank colour is dimmed.
      if (f > 1) col = dim_colour(col);
      c.put(2 + i, y, col);
    }
  // The ink edge sits one column past the door. For f = 0 that is column 14, on the frame.
  if (f < 3) c.vline(2 + w, 2 + f, 31, ink);
  if (f == 0) {
    // Light leaking at the edges of the shut door.
    c.vline(13, 2, 31, cream);
    c.hline(2, 13, 2, cream);
    c.put(11, 17, amber);  // the knob
  }
  // A bright sill line on row 31 is drawn last, over any door pixels on that row.
  c.hline(2, 13, 31, with_alpha(white, 200));
  return c;
}

canvas chimney() {
  return outlined(16, 32, [](canvas& c) {
    for (int y = 4; y < 32; ++y)
      for (int x = 1; x < 15; ++x)
        c.put(x, y, surface_px(surface::brick, brick_ramp, x, y, roof_seed));
    c.fill_rect(0, 2, 16, 3, slate);
    c.hline(0, 15, 2, grey);
    c.fill_rect(3, 0, 3, 2, rust);
    c.fill_rect(10, 0, 3, 2, rust);
  });
}

canvas water_tower() {
  return outlined(24, 40, [](canvas& c) {
    c.fill_rect(2, 4, 20, 16, brown);
    for (int x = 4; x < 22; x += 4) c.vline(x, 4, 19, umber);
    // The roof's apex is at y = -1, so the tip falls just off the canvas.
    c.fill_polygon({{1, 4}, {12, -1}, {23, 4}}, shadow);
    c.hline(2, 21, 8, dusk);
    c.hline(2, 21, 16, dusk);
    for (int x : {4, 12, 19}) c.vline(x, 20, 39, shadow);
    c.line(4, 22, 19, 37, dusk);
    c.line(19, 22, 4, 37, dusk);
    c.vline(21, 6, 30, slate);  // the ladder up its side
  });
}

canvas antenna(bool lit) {
  canvas c(8, 32);
  c.vline(4, 4, 31, grey);
  c.line(4, 8, 1, 12, slate);
  c.line(4, 8, 7, 12, slate);
  c.hline(1, 7, 14, slate);
  c.line(1, 31, 4, 22, slate);
  c.line(7, 31, 4, 22, slate);
  c.fill_rect(3, 1, 3, 3, lit ? red : blood_dark);
  c.outline(ink);
  // The five glow pixels are added after the outline, around the lamp at the top, so they get no
  // ink edge.
  if (lit)
    for (const point p : {point{1, 2}, point{7, 2}, point{4, 0}, point{2, 0}, point{6, 0}})
      c.put(p.x, p.y, with_alpha(red, 120));
  return c;
}

canvas vent_pipe() {
  return outlined(8, 24, [](canvas& c) {
    c.fill_rect(2, 4, 4, 20, slate);
    c.vline(2, 4, 23, grey);
    c.fill_polygon({{0, 4}, {4, 0}, {8, 4}}, grey);
    c.hline(2, 5, 12, ink);
  });
}

// Frame 0 draws the blades as a diagonal cross and any other frame as an upright cross;
// alternating them spins the fan.
canvas fan(int f) {
  return outlined(16, 16, [f](canvas& c) {
    bevel_box(c, 1, 2, 14, 13, {ink, slate, grey, silver}, false);
    c.fill_circle(8, 8, 4, ink);
    if (f == 0) {
      c.line(5, 5, 11, 11, slate);
      c.line(11, 5, 5, 11, slate);
    } else {
      c.hline(4, 12, 8, slate);
      c.vline(8, 4, 12, slate);
    }
    c.put(8, 8, grey);
  });
}

canvas clothesline() {
  canvas c(32, 16);
  c.vline(0, 0, 15, grey);
  c.vline(31, 0, 15, grey);
  c.line(0, 1, 31, 1, silver);
  c.fill_rect(4, 2, 7, 9, bone);  // a sheet
  c.vline(10, 2, 10, silver);
  c.fill_rect(15, 2, 5, 6, navy);  // a shirt
  c.fill_rect(14, 2, 7, 2, navy);
  c.fill_rect(24, 2, 5, 11, white);
  c.fill_rect(25, 8, 3, 3, blood);  // with a stain
  // The outline runs after the posts, line and laundry, so every piece gets an ink edge.
  c.outline(ink);
  return c;
}

canvas dish() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_ellipse(8, 6, 6, 5, silver);
    c.fill_ellipse(9, 6, 4, 4, grey);
    c.line(8, 6, 13, 2, slate);
    c.vline(8, 11, 15, slate);
    c.hline(5, 11, 15, dusk);
  });
}

}  // namespace

// Builds the rooftop sheet in order: floor cells, skylight, gutter, hut, then the pieces. The
// lamp, antenna and fan have two states each, and the last door has four frames.
tile_sheet roof_sheet() {
  namespace r = tiles::roof;
  tile_sheet s;
  draw_roof_floor(s);
  s.place(r::SKYLIGHT, skylight());
  s.tile(r::GUTTER, gutter);
  draw_hut(s);
  s.place(r::HUT_LAMP, {hut_lamp(false), hut_lamp(true)});
  s.place(r::SIGN_NO_ENTRY, no_entry_sign());
  s.tile(r::VENT_CAP, vent_cap);
  s.tile(r::CROW, [](canvas& c) { crow(c, false); });
  s.tile(r::CROW_B, [](canvas& c) { crow(c, true); });
  s.place(r::LAST_DOOR, {last_door(0), last_door(1), last_door(2), last_door(3)});
  s.place(r::CHIMNEY, chimney());
  s.place(r::WATER_TOWER, water_tower());
  s.place(r::ANTENNA, {antenna(false), antenna(true)});
  s.place(r::VENT_PIPE, vent_pipe());
  s.place(r::FAN, {fan(0), fan(1)});
  s.place(r::CLOTHESLINE, clothesline());
  s.place(r::DISH, dish());
  return s;
}

// ---------------------------------------------------------------- decals

namespace {

canvas big_blood(const tiles::block& b) {
  canvas c(16, 16);
  // Each block seeds its own dice from its id. The final flag is true only for the B block, so the
  // two big splashes differ in both rolls and flag.
  dice d(0xb16u + b.n);
  blood_splash(c, 8, 7, 5, d, b.n == tiles::decals::BLOOD_BIG_B.n);
  return c;
}

void handprint(canvas& c, bool tilt) {
  c.fill_rect(2, 4, 4, 3, blood);
  // Four fingers rise from the palm to row 3; the outer two start at row 2 and the inner two at
  // row 1. Tilt shifts only the fingers one column right, to columns 3 to 6, while the palm stays
  // at 2 to 5.
  for (int x = 2; x < 6; ++x) c.vline(x + (tilt ? 1 : 0), 1 + (x == 2 || x == 5 ? 1 : 0), 3, blood);
  c.put(1, 5, blood);
  c.put(3, 7, blood_dark);
}

canvas footprints() {
  canvas c(16, 8);
  // Three prints step right by 5 pixels, at x = 1, 6 and 11, on rows alternating 4, 2, 4. Each
  // print has a fainter toe pixel at its front.
  for (int k = 0; k < 3; ++k) {
    const int x = 1 + k * 5, y = k % 2 ? 2 : 4;
    c.fill_rect(x, y, 3, 2, with_alpha(blood, 200));
    c.put(x + 3, y, with_alpha(blood, 160));
  }
  return c;
}

canvas smear() {
  canvas c(16, 8);
  for (int x = 0; x < 16; ++x)
    for (int y = 2; y < 6 - x / 6; ++y) c.put(x, y + x / 8, (x + y) % 3 ? blood : blood_dark);
  return c;
}

void draw_blood(tile_sheet& s) {
  namespace dc = tiles::decals;
  // Eight small splats are built in one loop, each with its own seed. The centre steps over a 3 by
  // 3 grid and the radius runs 1 to 3. Example: k = 4 gives centre (4, 4), radius 2 and the flag
  // off, while k = 5 gives (5, 4), radius 3 and the flag on.
  for (int k = 0; k < 8; ++k)
    s.tile(dc::BLOOD_SPLAT[k], [k](canvas& c) {
      dice d(0xb10d0000u + k);
      blood_splash(c, 3 + k % 3, 3 + (k / 3) % 3, 1 + k % 3, d, k % 2 == 1);
    });
  for (const tiles::block& b : {dc::BLOOD_BIG, dc::BLOOD_BIG_B}) s.place(b, big_blood(b));
  // Drip k has 2 + k runs hanging from a blood line on row 0. Each run takes an x roll and a
  // length roll of 2 to 7.
  for (int k = 0; k < 3; ++k)
    s.tile(dc::DRIP[k], [k](canvas& c) {
      dice d(0xd71u + k);
      for (int i = 0; i < 2 + k; ++i) {
        const int x = d.range(0, 7), len = d.range(2, 7);
        c.vline(x, 0, len, blood);
        // The dark drop sits one row below the run, capped at row 7. Example: length 7 puts it on
        // row 7, over the run's own last pixel.
        c.put(x, len + 1 > 7 ? 7 : len + 1, blood_dark);
      }
      c.hline(0, 7, 0, blood);
    });
  s.tile(dc::HANDPRINT, [](canvas& c) { handprint(c, false); });
  s.tile(dc::HANDPRINT_B, [](canvas& c) { handprint(c, true); });
  s.place(dc::FOOTPRINTS, footprints());
  s.tile(dc::POOL, [](canvas& c) {
    c.fill_ellipse(4, 4, 3, 2, blood_dark);
    c.fill_ellipse(3, 4, 2, 1, blood);
    c.put(2, 3, red);
  });
  s.place(dc::SMEAR, smear());
}

// A crack walks down from a start column of 1 to 6. Each row moves it left, right or straight,
// clamped to columns 0 to 7. About one row in four also gets a fainter pixel to the right.
void wall_crack(canvas& c, int seed) {
  dice d(0xc4acu + seed);
  int x = d.range(1, 6), y = 0;
  while (y < 8) {
    c.put(x, y, with_alpha(ink, 220));
    if (d.range(0, 3) == 0) c.put(x + 1, y, with_alpha(ink, 160));
    x = std::clamp(x + d.range(-1, 1), 0, 7);
    ++y;
  }
}

// A pixel is stained when its hash mod 16 falls below level, so level out of 16 is roughly the
// share covered. Example: 4 stains about a quarter and 7 about seven sixteenths.
void grime(canvas& c, int seed, int level) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (hash3(x, y, 0x9e1u + seed) % 16 < static_cast<std::uint32_t>(level))
        c.put(x, y, with_alpha(umber, 120));
}

void cobweb(canvas& c, bool left) {
  // Mirroring x when left is false lets one drawing serve both corners.
  auto put = [&](int x, int y) { c.put(left ? x : 7 - x, y, with_alpha(silver, 150)); };
  // The web is the top row, the left column, two diagonals, and a spoke stepping two right per row
  // from the corner.
  for (int i = 0; i < 8; ++i) put(i, 0), put(0, i);
  for (int i = 0; i < 7; ++i) put(i, 6 - i);
  for (int i = 0; i < 4; ++i) put(i, 3 - i), put(i * 2, i);
  put(1, 4);
  put(4, 1);
}

void mould(canvas& c, int seed) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const double d = std::hypot(x - 3.5, y - 4.5);
      // Two in three pixels within 3.8 of the centre get mould: the core within 2 is teal_dark and
      // the rim is bile.
      if (d < 3.8 && hash3(x, y, 0x3001u + seed) % 3)
        c.put(x, y, with_alpha(d < 2 ? teal_dark : bile, 150));
    }
}

void draw_wear(tile_sheet& s) {
  namespace dc = tiles::decals;
  s.tile(dc::CRACK, [](canvas& c) { wall_crack(c, 1); });
  s.tile(dc::CRACK_B, [](canvas& c) { wall_crack(c, 2); });
  s.tile(dc::CRACK_C, [](canvas& c) {
    wall_crack(c, 3);
    c.line(0, 4, 4, 3, with_alpha(ink, 200));
  });
  s.tile(dc::GRIME, [](canvas& c) { grime(c, 1, 4); });
  s.tile(dc::GRIME_B, [](canvas& c) { grime(c, 2, 7); });
  s.tile(dc::COBWEB_L, [](canvas& c) { cobweb(c, true); });
  s.tile(dc::COBWEB_R, [](canvas& c) { cobweb(c, false); });
  s.tile(dc::MOULD, [](canvas& c) { mould(c, 1); });
  s.tile(dc::MOULD_B, [](canvas& c) { mould(c, 2); });
  s.tile(dc::PAPERS, [](canvas& c) {
    c.fill_rect(0, 4, 4, 2, bone);
    c.fill_rect(3, 5, 4, 2, white);
    c.put(1, 4, slate);
    c.put(5, 5, slate);
  });
  s.tile(dc::GLASS, [](canvas& c) {
    for (const point p :
         {point{1, 5}, point{3, 6}, point{5, 5}, point{6, 6}, point{2, 7}, point{4, 4}})
      c.put(p.x, p.y, with_alpha(white, 200));
    c.put(3, 5, with_alpha(sky, 200));
  });
}

// The text is centred: the start is half of the canvas width minus the text width. Example: "HELP"
// with w = 2 is centred in 16 pixels.
canvas scrawl(int w, const std::string& text) {
  canvas c(w * 8, 8);
  sign_text(c, (w * 8 - sign_text_width(text)) / 2, 1, text, blood);
  // The paint ran.
  for (int x = 0; x < w * 8; ++x)
    if (c.at(x, 5) == blood && hash3(x, 5, 0x5c4a) % 3 == 0) c.vline(x, 6, 7, blood_dark);
  return c;
}

void arrow_scrawl(canvas& c) {
  c.hline(0, 6, 4, blood);
  c.line(6, 4, 3, 1, blood);
  c.line(6, 4, 3, 7, blood);
  c.put(2, 5, blood_dark);
}

void shade(canvas& c, int dir) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // t counts 0 to 7 toward the named edge: 0 is top, 1 bottom, 2 left, 3 right. Alpha is 30 +
      // 25t, so the named edge gets 205 and the far side 30.
      const int t = dir == 0 ? 7 - y : dir == 1 ? y : dir == 2 ? 7 - x : x;
      c.put(x, y, with_alpha(ink, 30 + t * 25));
    }
}

void shadow_corner(canvas& c, bool left) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const double d = std::hypot(left ? x : 7 - x, y);
      // Alpha falls by 22 per pixel of distance from the corner and is clamped at 0. Example: the
      // corner gets 200, and the opposite corner at 9.9 gets 0.
      c.put(x, y, with_alpha(ink, static_cast<int>(std::max(0.0, 200 - d * 22))));
    }
}

void draw_shadows(tile_sheet& s) {
  namespace dc = tiles::decals;
  s.tile(dc::SHADOW_TOP, [](canvas& c) { shade(c, 0); });
  s.tile(dc::SHADOW_BOTTOM, [](canvas& c) { shade(c, 1); });
  s.tile(dc::SHADOW_LEFT, [](canvas& c) { shade(c, 2); });
  s.tile(dc::SHADOW_RIGHT, [](canvas& c) { shade(c, 3); });
  s.tile(dc::SHADOW, [](canvas& c) { c.fill_rect(0, 0, 8, 8, with_alpha(ink, 110)); });
  s.tile(dc::DARK, [](canvas& c) { c.fill_rect(0, 0, 8, 8, with_alpha(ink, 190)); });
  s.tile(dc::SHADOW_CORNER_L, [](canvas& c) { shadow_corner(c, true); });
  s.tile(dc::SHADOW_CORNER_R, [](canvas& c) { shadow_corner(c, false); });
}

canvas light_pool() {
  canvas c(32, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) {
      // Alpha falls from about 90 at the centre to 0 at the ellipse edge. Example: (15, 3) lies at
      // d ≈ 0.13 and gets 78.
      const double d = std::hypot((x - 15.5) / 16.0, (y - 3.5) / 4.0);
      if (d < 1.0) c.put(x, y, with_alpha(cream, static_cast<int>((1.0 - d) * 90)));
    }
  return c;
}

canvas moon_patch() {
  canvas c(24, 8);
  // Each row starts y / 2 pixels further left, shearing the patch. Skipping every eighth column of
  // the relative position leaves the window bars, at 7 and 15.
  for (int y = 1; y < 7; ++y)
    for (int x = 4 - y / 2; x < 20 - y / 2; ++x)
      if ((x - 4 + y / 2) % 8 != 7) c.put(x, y, with_alpha(sky, 70));
  return c;
}

void glint(canvas& c) {
  c.put(3, 3, white);
  c.put(3, 2, with_alpha(white, 140));
  c.put(2, 3, with_alpha(white, 140));
  c.put(4, 3, with_alpha(white, 140));
  c.put(3, 4, with_alpha(white, 140));
}

canvas light_cone() {
  canvas c(16, 24);
  for (int y = 0; y < 24; ++y) {
    // The half-width grows from 3 at the top to about 8 on row 23, widening the beam downward.
    const double half = 3 + y * 0.22;
    for (int x = 0; x < 16; ++x) {
      const double d = std::abs(x - 7.5) / half;
      // The threshold is highest on the axis and falls both sideways and with depth, so the beam
      // is densest at the top centre.
      if (d < 1.0 && bayer_on(x, y, static_cast<int>((1.0 - d) * 10 + 2 - y / 6)))
        c.put(x, y, with_alpha(cream, 70));
    }
  }
  return c;
}

canvas window_light() {
  canvas c(16, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) {
      // u shears the band one column right every three rows. Columns where u runs 1 to 7 are lit,
      // except u == 4, the frame's shadow, and alpha drops one per row from 55.
      const int u = x - y / 3;
      if (u >= 1 && u < 8 && u != 4) c.put(x, y, with_alpha(sky, 55 - y));
    }
  return c;
}

canvas fog(int seed) {
  canvas c(32, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) {
      // The seed shifts the wave sideways by 9 pixels per step, so FOG and FOG_B differ. The
      // density rule matches fog_bank, with a period of about 32 pixels instead of 64.
      const double a = std::sin((x + seed * 9) * 0.196) * 0.25 + 0.5 - std::abs(y - 4) * 0.13;
      if (a > 0.15 && bayer_on(x, y, static_cast<int>(a * 16))) c.put(x, y, with_alpha(silver, 80));
    }
  return c;
}

void dust(canvas& c) {
  for (const point p : {point{1, 2}, point{5, 1}, point{3, 5}, point{6, 6}})
    c.put(p.x, p.y, with_alpha(bone, 110));
}

canvas fg_cables() {
  canvas c(16, 8);
  for (int x = 0; x < 16; ++x) {
    // The wire hangs from row 1 at both ends to row 4 in the middle. Example: x = 7 gives 1 +
    // 3.98, truncated to 4.
    const int y = static_cast<int>(1 + 4 * std::sin(x / 15.0 * 3.14159));
    c.put(x, y, ink);
    c.put(x, y + 1, ink);
    // The third strand is capped at row 7 so it stays on the canvas.
    c.put(x, std::min(7, y + 3), ink);
  }
  return c;
}

canvas fg_plant() {
  canvas c(16, 16);
  for (int k = 0; k < 6; ++k) {
    // Six angles from -2.6 to -0.35 radians fan the leaves upward from the pot. Each leaf gets a
    // second, slightly shorter stroke from one column right to thicken it.
    const double a = -2.6 + k * 0.45;
    c.line(8, 15, 8 + static_cast<int>(std::cos(a) * 9), 15 + static_cast<int>(std::sin(a) * 14),
           ink);
    c.line(9, 15, 9 + static_cast<int>(std::cos(a) * 8), 15 + static_cast<int>(std::sin(a) * 13),
           ink);
  }
  c.fill_rect(5, 12, 7, 4, ink);
  return c;
}

// Black shapes for a plane in front of the hero.
void draw_foreground(tile_sheet& s) {
  namespace dc = tiles::decals;
  s.tile(dc::FG_PILLAR, [](canvas& c) {
    c.fill_rect(0, 0, 8, 8, ink);
    c.vline(6, 0, 7, night);
  });
  s.tile(dc::FG_CHAIN, [](canvas& c) {
    // The chain steps between columns 3 and 4 every two rows, making the links zigzag.
    for (int y = 0; y < 8; ++y) c.put(3 + (y / 2) % 2, y, ink);
    c.put(5, 3, night);
  });
  s.tile(dc::FG_CABLE, [](canvas& c) {
    c.vline(3, 0, 7, ink);
    c.vline(4, 0, 7, ink);
  });
  s.place(dc::FG_CABLES, fg_cables());
  s.place(dc::FG_PLANT, fg_plant());
  s.tile(dc::FG_RAILING, [](canvas& c) {
    c.hline(0, 7, 1, ink);
    c.hline(0, 7, 2, ink);
    c.vline(2, 3, 7, ink);
    c.vline(6, 3, 7, ink);
  });
  s.tile(dc::FG_BEAM, [](canvas& c) {
    c.fill_rect(0, 1, 8, 5, ink);
    c.hline(0, 7, 1, night);
  });
  s.tile(dc::FG_PIPE, [](canvas& c) {
    c.fill_rect(0, 2, 8, 4, ink);
    c.hline(0, 7, 2, night);
  });
  s.tile(dc::FG_PIPE_V, [](canvas& c) {
    c.fill_rect(2, 0, 4, 8, ink);
    c.vline(2, 0, 7, night);
  });
}

}  // namespace

// Builds the decal sheet in order: blood, wear, the three scrawls and the arrow, shadows, light,
// fog and dust, then foreground shapes. Every pixel is painted in ink, blood or a tinted colour,
// mostly with partial alpha, so it overlays other sheets.
tile_sheet decals_sheet() {
  namespace dc = tiles::decals;
  tile_sheet s;
  draw_blood(s);
  draw_wear(s);
  s.place(dc::GRAFFITI_HELP, scrawl(2, "HELP"));
  s.place(dc::GRAFFITI_TASSALIND, scrawl(5, "TASSALIND"));
  s.place(dc::GRAFFITI_RUN, scrawl(2, "RUN"));
  s.tile(dc::ARROW_SCRAWL, arrow_scrawl);
  draw_shadows(s);
  s.place(dc::LIGHT_POOL, light_pool());
  s.place(dc::MOON_PATCH, moon_patch());
  s.tile(dc::GLINT, glint);
  s.place(dc::LIGHT_CONE, light_cone());
  s.place(dc::WINDOW_LIGHT, window_light());
  s.place(dc::FOG, fog(0));
  s.place(dc::FOG_B, fog(1));
  s.tile(dc::DUST, dust);
  draw_foreground(s);
  return s;
}

}  // namespace pic
