// The title cards, "!intro1.png" to "!intro10.png": full-screen pictures at
// scale 4, so 160 x 120 each, in the title screen's manner (night, black
// figures against light, amber-to-blood lettering).
//   1  opens every game: the dreamer asleep in his ward.
//   9  opens each ending: the last dance begins.
//   6  Tassalind, the place where we all go to be happy.
//   2  Strength Path, good skill: he dances with the girl who waited.
//   3  Strength Path, poor skill: she waits for him all the same.
//   4  Skill Path, good skill: the quiffjack shuffle, perfect.
//   5  Skill Path, poor skill: he lost the beat.
//   7  morning comes to the ward.
//   8  the end; it holds until the player has looked at it a while.
//   10 only after the walk into the dark: the last door, open on white.
// The paths' endings show 9, 6, one of 2 to 5, 7, 8; the walk into the dark
// shows 2 to 10 in order, every ending in turn.
#include <algorithm>
#include <cmath>

#include "content/pictures/pictures.h"

namespace pic {
namespace {

constexpr int W = 160, H = 120;

// ---------------------------------------------------------------- light and air

// Ordered dither between two colours by a level from 0 to 1.
void blend_put(canvas& c, int x, int y, colour a, colour b, double t) {
  c.put(x, y, bayer_on(x, y, static_cast<int>(std::clamp(t, 0.0, 1.0) * 16)) ? b : a);
}

void gradient(canvas& c, int y0, int y1, const std::vector<colour>& bands, int x0 = 0, int x1 = W) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double t = (y - y0) / static_cast<double>(y1 - y0) * (bands.size() - 1);
      const int i = std::min(static_cast<int>(bands.size()) - 2, static_cast<int>(t));
      blend_put(c, x, y, bands[i], bands[i + 1], t - i);
    }
}

void stars(canvas& c, int y1, int count, std::uint32_t seed) {
  dice d(seed);
  for (int k = 0; k < count; ++k)
    c.put(d.range(0, W - 1), d.range(0, y1), k % 7 == 0 ? white : (k % 2 ? grey : silver));
}

// A spotlight falling from (cx, 0) to a pool on the floor at y = floor_y.
void spotlight(canvas& c, int cx, int floor_y, int half_top, int half_bottom, colour light) {
  for (int y = 0; y < floor_y; ++y) {
    const double t = y / static_cast<double>(floor_y);
    const double half = half_top + (half_bottom - half_top) * t;
    for (int x = 0; x < W; ++x) {
      const double d = std::abs(x - cx) / half;
      // Brightest near the floor, where the figures stand against it.
      if (d < 1.0 && bayer_on(x, y, static_cast<int>((1.0 - d) * (5 + 7 * t) + 2)))
        c.over(x, y, with_alpha(light, static_cast<int>(60 + 70 * t)));
    }
  }
  for (int y = floor_y - 6; y < floor_y + 8; ++y)
    for (int x = 0; x < W; ++x) {
      const double d = std::hypot((x - cx) / (half_bottom * 1.3), (y - floor_y) / 6.0);
      if (d < 1.0)
        c.put(x, y,
              d < 0.55 ? cream
                       : (bayer_on(x, y, static_cast<int>((1 - d) * 24)) ? amber : c.at(x, y)));
    }
}

void vignette(canvas& c, double strength = 1.0) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double dx = (x - 79.5) / 80, dy = (y - 59.5) / 60;
      const double v =
          std::clamp((std::sqrt(dx * dx + dy * dy) - 0.85) / 0.45 * strength, 0.0, 1.0);
      if (bayer_on(x, y, static_cast<int>(v * 16))) c.put(x, y, ink);
    }
}

// ---------------------------------------------------------------- words

// A heading in the title's lettering: cream at the top running to blood,
// outlined, with a dark shadow under it.
void heading(canvas& c, const std::string& text, int y, int scale = 1, bool drips = false) {
  const int w = canvas::text_width(text, font::big8, scale), x0 = (W - w) / 2;
  canvas letters(W, H);
  letters.text(x0, y, text, white, font::big8, scale);
  const colour bands[] = {cream, amber, amber, rust, rust, red, blood, blood_dark};
  for (int yy = y; yy < y + 7 * scale; ++yy)
    for (int x = 0; x < W; ++x)
      if (letters.solid(x, yy)) letters.put(x, yy, bands[std::min(7, (yy - y) * 8 / (7 * scale))]);
  if (drips) {
    dice d(0xd41b5u);
    for (int x = x0; x < x0 + w; ++x)
      if (letters.solid(x, y + 7 * scale - 1) && d.range(0, 5) == 0) {
        const int len = d.range(2, 7);
        letters.vline(x, y + 7 * scale, y + 7 * scale + len, blood);
        letters.put(x, y + 7 * scale + len + 1, blood_dark);
      }
  }
  letters.outline(ink, true);
  canvas shade(W, H);
  for (int yy = 0; yy < H; ++yy)
    for (int x = 0; x < W; ++x)
      if (letters.solid(x, yy)) shade.put(x + 1, yy + 2, blood_dark);
  c.blit(shade, 0, 0);
  c.blit(letters, 0, 0);
}

// A line of the narrow font, centred, with a shadow to lift it off the scene.
void caption(canvas& c, const std::string& text, int y, colour col) {
  const int w = canvas::text_width(text, font::small5), x = (W - w) / 2;
  c.text(x + 1, y + 1, text, ink, font::small5);
  c.text(x, y, text, col, font::small5);
}

// ---------------------------------------------------------------- figures

void limb(canvas& c, double x0, double y0, double x1, double y1, colour col, int width = 2) {
  const int n = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  for (int i = 0; i <= n; ++i) {
    const double t = i / static_cast<double>(n);
    const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
              y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
    c.fill_rect(x, y, width, width, col);
  }
}

enum class who { hero, angel, god };

// Where the hands and feet go, relative to the shoulders and the hips.
struct pose {
  double lhx, lhy, rhx, rhy;  // hands
  double lfx, lfy, rfx, rfy;  // feet
  double lean;                // the body's tilt, in pixels at the shoulders
};

constexpr pose standing{-3, 9, 3, 9, -2, 13, 2, 13, 0};
constexpr pose arms_up{-6, -7, 5, -8, -4, 13, 4, 13, 0};
constexpr pose point_up{-5, 6, 6, -9, -5, 13, 3, 13, 1};
constexpr pose kick{-7, -2, 6, 3, -2, 13, 8, 8, -1};
constexpr pose reach{-4, 8, 8, 1, -3, 13, 3, 13, 1};
constexpr pose shuffle{-6, 2, 6, -4, -6, 12, 5, 13, -1};

// A black figure whose feet stand at (fx, fy), facing right unless mirrored.
canvas figure(who w, const pose& p, bool mirror = false) {
  canvas c(40, 48);
  const colour body = ink;
  const double fx = 20, fy = 46;
  const double tall = w == who::god ? 34 : 30;
  const double hip_y = fy - 13, sh_y = fy - tall + 8;
  const double sx = fx + p.lean;
  // Legs, or a flared skirt for the Angel.
  if (w == who::angel) {
    c.fill_polygon({{static_cast<int>(fx - 3), static_cast<int>(hip_y - 2)},
                    {static_cast<int>(fx + 3), static_cast<int>(hip_y - 2)},
                    {static_cast<int>(fx + 7), static_cast<int>(fy - 4)},
                    {static_cast<int>(fx - 7), static_cast<int>(fy - 4)}},
                   body);
    limb(c, fx - 2, fy - 4, fx + p.lfx * 0.5 - 1, fy, body);
    limb(c, fx + 1, fy - 4, fx + p.rfx * 0.5 + 1, fy, body);
  } else {
    limb(c, fx - 2, hip_y, fx + p.lfx, hip_y + p.lfy, body);
    limb(c, fx + 1, hip_y, fx + p.rfx, hip_y + p.rfy, body);
    c.fill_rect(static_cast<int>(fx + p.lfx) - 1, static_cast<int>(hip_y + p.lfy), 3, 2, body);
    c.fill_rect(static_cast<int>(fx + p.rfx), static_cast<int>(hip_y + p.rfy), 3, 2, body);
  }
  // The torso: the hero's jacket is square-shouldered, the god's is narrow.
  const int half_sh = w == who::hero ? 4 : 3;
  c.fill_polygon({{static_cast<int>(sx - half_sh), static_cast<int>(sh_y)},
                  {static_cast<int>(sx + half_sh + 1), static_cast<int>(sh_y)},
                  {static_cast<int>(fx + 3), static_cast<int>(hip_y + 1)},
                  {static_cast<int>(fx - 3), static_cast<int>(hip_y + 1)}},
                 body);
  limb(c, sx - half_sh, sh_y + 1, sx - half_sh + p.lhx, sh_y + 1 + p.lhy, body);
  limb(c, sx + half_sh - 1, sh_y + 1, sx + half_sh - 1 + p.rhx, sh_y + 1 + p.rhy, body);
  // Neck and head.
  c.fill_rect(static_cast<int>(sx) - 1, static_cast<int>(sh_y) - 2, 3, 3, body);
  c.fill_circle(static_cast<int>(sx), static_cast<int>(sh_y) - 5, 3, body);
  if (w == who::hero) {
    // The pompadour, swept high and forward.
    c.fill_polygon({{static_cast<int>(sx) - 3, static_cast<int>(sh_y) - 7},
                    {static_cast<int>(sx) + 1, static_cast<int>(sh_y) - 12},
                    {static_cast<int>(sx) + 6, static_cast<int>(sh_y) - 11},
                    {static_cast<int>(sx) + 4, static_cast<int>(sh_y) - 6}},
                   body);
  }
  if (w == who::angel) {
    // Long hair down her back.
    c.fill_polygon({{static_cast<int>(sx) - 3, static_cast<int>(sh_y) - 8},
                    {static_cast<int>(sx) + 3, static_cast<int>(sh_y) - 8},
                    {static_cast<int>(sx) - 1, static_cast<int>(sh_y) + 6},
                    {static_cast<int>(sx) - 5, static_cast<int>(sh_y) + 5}},
                   body);
  }
  if (mirror) {
    canvas m(40, 48);
    m.blit(c, 0, 0, true);
    return m;
  }
  return c;
}

// Lays a figure on the scene with its feet at (x, y). Where the scene behind
// its edge is lit, the edge catches that light, as on the title screen.
void place_figure(canvas& c, const canvas& f, int x, int y, colour rim) {
  const int ox = x - 20, oy = y - 46;
  canvas layer(W, H);
  layer.blit(f, ox, oy);
  auto lit = [&](int xx, int yy) {
    if (layer.solid(xx, yy)) return false;
    const colour b = c.at(xx, yy);
    return b == white || b == cream || b == amber || b == bone || b == silver;
  };
  // Only where two more pixels of the figure lie behind the edge: thin arms
  // and legs stay black, or they would melt into the light behind them.
  auto core = [&](int xx, int yy, int dx, int dy) {
    return layer.solid(xx + dx, yy + dy) && layer.solid(xx + 2 * dx, yy + 2 * dy);
  };
  canvas edge(W, H);
  for (int yy = 0; yy < H; ++yy)
    for (int xx = 0; xx < W; ++xx)
      if (layer.solid(xx, yy) &&
          ((lit(xx - 1, yy) && core(xx, yy, 1, 0)) || (lit(xx + 1, yy) && core(xx, yy, -1, 0)) ||
           (lit(xx, yy - 1) && core(xx, yy, 0, 1))))
        edge.put(xx, yy, rim);
  c.blit(layer, 0, 0);
  c.blit(edge, 0, 0);
}

// ---------------------------------------------------------------- places

// A stage: dark boards under a velvet curtain, the floor at y = floor_y.
void stage(canvas& c, int floor_y, bool dance_floor) {
  gradient(c, 0, floor_y, {ink, night, night});
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < floor_y; ++y) {
      const int f = (x / 3) % 4;
      if (x < 22 - y / 8 || x > W - 23 + y / 8)
        c.put(x, y, f == 0 ? red : f == 3 ? blood_dark : blood);
    }
  for (int x = 0; x < W; ++x) c.put(x, 3, x % 3 ? amber : rust);  // the gilt pelmet
  c.fill_rect(0, 0, W, 3, blood_dark);
  for (int y = floor_y; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (dance_floor) {
        const int depth = y - floor_y;
        const int cell = ((x - 80) * 6 / (12 + depth) + 100 + depth / 5) % 2;
        c.put(x, y, cell ? (depth % 5 == 0 ? umber : navy) : (depth % 5 == 0 ? night : shadow));
      } else {
        c.put(x, y, (y - floor_y) % 4 == 0 ? umber : (bayer_on(x, y, 6) ? brown : umber));
      }
    }
  c.hline(0, W - 1, floor_y, ink);
}

// Roof heights for the town seen through the ward's window.
int roof_height(int x) { return (x * 7 + (x / 5) * 13) % 9 > 4 ? (x / 6) % 4 : 1; }

// The ward at night: a window with the moon, a bed under it.
void ward(canvas& c, bool dawn, bool sleeper) {
  gradient(c, 0, 84, {night, shadow, shadow});
  for (int y = 84; y < H; ++y)
    for (int x = 0; x < W; ++x) c.put(x, y, ((x / 16 + (y - 84) / 6) % 2) ? dusk : shadow);
  c.hline(0, W - 1, 84, ink);
  // The tiled lower wall, as in the corridors.
  for (int y = 56; y < 84; ++y)
    for (int x = 0; x < W; ++x)
      c.put(x, y, (x % 8 == 7 || y % 8 == 7) ? teal_dark : (bayer_on(x, y, 3) ? teal_dark : teal));
  c.hline(0, W - 1, 55, brown);
  c.hline(0, W - 1, 54, tan);
  // The window.
  const int wx = 88, wy = 12, ww = 44, wh = 36;
  if (dawn)
    gradient(c, wy, wy + wh, {navy, dusk, rust, amber, cream}, wx, wx + ww);
  else
    gradient(c, wy, wy + wh, {ink, night, navy}, wx, wx + ww);
  if (!dawn) {
    stars(c, 0, 0, 1);
    c.fill_circle(wx + 30, wy + 10, 5, bone);
    c.fill_circle(wx + 31, wy + 9, 1, silver);
    for (int k = 0; k < 14; ++k) c.put(wx + 3 + k * 3, wy + 4 + (k * 7) % 20, k % 3 ? grey : white);
  } else {
    c.fill_circle(wx + 14, wy + wh - 4, 6, cream);
    c.fill_circle(wx + 14, wy + wh - 4, 4, white);
  }
  // Roofs of the town in the window's bottom.
  for (int x = wx; x < wx + ww; ++x) {
    const int h = 4 + roof_height(x);
    c.vline(x, wy + wh - h, wy + wh - 1, dawn ? umber : ink);
  }
  c.rect(wx - 2, wy - 2, ww + 4, wh + 4, ink);
  c.rect(wx - 1, wy - 1, ww + 2, wh + 2, grey);
  c.vline(wx + ww / 2, wy, wy + wh - 1, grey);
  c.hline(wx, wx + ww - 1, wy + wh / 2, grey);
  c.fill_rect(wx - 4, wy + wh + 1, ww + 8, 3, silver);
  c.hline(wx - 4, wx + ww + 3, wy + wh + 1, bone);
  // The light falling through it onto the floor.
  const colour beam = dawn ? cream : sky;
  for (int y = wy + wh + 4; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int u = x - (wx - (y - wy - wh) / 2);
      if (u > 0 && u < ww && u != ww / 2 && bayer_on(x, y, 5)) c.over(x, y, with_alpha(beam, 60));
    }
  // The bed, head to the left.
  const int bx = 20, by = 76;
  c.fill_rect(bx, by, 70, 6, bone);
  c.hline(bx, bx + 69, by, white);
  c.fill_rect(bx, by + 6, 70, 2, grey);
  c.fill_rect(bx - 3, by - 16, 3, 30, grey);  // head rail
  c.fill_rect(bx + 70, by - 6, 3, 20, grey);
  for (int x : {bx + 2, bx + 66}) c.fill_rect(x, by + 8, 2, 8, slate);
  c.fill_rect(bx + 2, by - 4, 14, 4, white);  // pillow
  if (sleeper) {
    c.fill_ellipse(bx + 40, by - 2, 26, 4, silver);  // under the sheet
    c.hline(bx + 14, bx + 66, by - 5, bone);
    c.fill_circle(bx + 10, by - 5, 4, skin);
    c.fill_polygon({{bx + 6, by - 8}, {bx + 10, by - 13}, {bx + 16, by - 11}, {bx + 14, by - 6}},
                   ink);  // his quiff
  } else {
    c.fill_polygon({{bx + 40, by}, {bx + 68, by - 4}, {bx + 69, by + 5}, {bx + 44, by + 6}},
                   silver);  // thrown back
    c.hline(bx + 41, bx + 67, by - 3, bone);
  }
  // The drip stand.
  c.vline(bx - 10, by - 36, by + 15, slate);
  c.hline(bx - 14, bx - 6, by + 15, slate);
  c.fill_rect(bx - 9, by - 34, 4, 7, silver);
  c.fill_rect(bx - 9, by - 31, 4, 4, dawn ? bone : blood);
}

canvas card_opening() {
  canvas c(W, H);
  ward(c, false, true);
  vignette(c);
  caption(c, "EVERY NIGHT THE SAME DREAM", 98, bone);
  caption(c, "THE SAME HOSPITAL...", 108, silver);
  return c;
}

canvas card_last_dance() {
  canvas c(W, H);
  stage(c, 96, true);
  spotlight(c, 80, 100, 4, 22, cream);
  place_figure(c, figure(who::hero, point_up), 80, 100, amber);
  vignette(c);
  heading(c, "THE LAST DANCE", 10);
  return c;
}

canvas card_tassalind() {
  canvas c(W, H);
  gradient(c, 0, H, {ink, night, navy, dusk});
  stars(c, 60, 60, 0x7a55u);
  // A hall on the hill, every window lit, a road of lamps climbing to it.
  for (int x = 0; x < W; ++x) {
    const int top = 78 + static_cast<int>(6 * std::sin(x / 30.0) + 4 * std::cos(x / 11.0 + 1));
    for (int y = top; y < H; ++y) c.put(x, y, y == top ? shadow : night);
  }
  c.fill_rect(50, 52, 60, 26, navy);
  c.fill_polygon({{46, 52}, {80, 36}, {114, 52}}, shadow);
  for (int x = 54; x < 108; x += 6)
    for (int y = 58; y < 74; y += 8) c.fill_rect(x, y, 3, 5, (x + y) % 4 ? amber : cream);
  c.fill_rect(76, 64, 8, 14, cream);  // the open door
  c.rect(50, 52, 60, 26, ink);
  // The lamps end above the words, where they would read as stray marks.
  for (int k = 0; k < 9; ++k) {
    const double t = k / 8.0;
    const int x = static_cast<int>(80 + (1 - t) * (1 - t) * 70 - 6),
              y = static_cast<int>(78 + (1 - t) * 40);
    if (y > 90) continue;
    c.put(x, y, amber);
    c.put(x, y - 1, cream);
    c.put(160 - x, y, amber);
  }
  // Light spilling from the hall into the sky.
  for (int y = 20; y < 80; ++y)
    for (int x = 30; x < 130; ++x) {
      const double d = std::hypot((x - 80) / 50.0, (y - 60) / 30.0);
      if (d < 1.0 && bayer_on(x, y, static_cast<int>((1 - d) * 5)))
        c.over(x, y, with_alpha(amber, 60));
    }
  // The neon over its door.
  const int neon = canvas::text_width("TASSALIND", font::small5);
  c.fill_rect(80 - neon / 2 - 2, 44, neon + 3, 7, ink);
  c.text(80 - neon / 2, 45, "TASSALIND", red, font::small5);
  vignette(c);
  heading(c, "TASSALIND", 8);
  caption(c, "WHERE WE ALL GO", 96, cream);
  caption(c, "TO BE HAPPY", 106, amber);
  return c;
}

canvas card_path(bool strength, bool good) {
  canvas c(W, H);
  stage(c, 92, !strength);
  if (strength) {
    if (good) {
      spotlight(c, 80, 96, 6, 30, cream);
      place_figure(c, figure(who::hero, reach), 72, 96, amber);
      place_figure(c, figure(who::angel, arms_up, true), 90, 96, cream);
      // A heart of light between them.
      c.fill_circle(79, 50, 2, red);
      c.fill_circle(83, 50, 2, red);
      c.fill_polygon({{76, 51}, {86, 51}, {81, 57}}, red);
    } else {
      spotlight(c, 104, 96, 4, 20, sky);
      place_figure(c, figure(who::angel, standing, true), 104, 96, silver);
      place_figure(c, figure(who::hero, standing), 52, 96, dusk);
    }
  } else {
    spotlight(c, 60, 96, 5, 22, good ? cream : silver);
    spotlight(c, 104, 96, 5, 22, good ? amber : grey);
    if (good) {
      place_figure(c, figure(who::hero, kick), 60, 96, amber);
      place_figure(c, figure(who::god, shuffle, true), 104, 96, cream);
    } else {
      // He has fallen; the god dances on without him.
      c.fill_ellipse(60, 94, 12, 2, ink);
      c.fill_circle(48, 91, 3, ink);
      c.fill_polygon({{44, 89}, {47, 85}, {52, 86}, {50, 90}}, ink);
      c.line(62, 93, 70, 86, ink);
      place_figure(c, figure(who::god, arms_up, true), 104, 96, silver);
    }
  }
  vignette(c);
  heading(c, strength ? "STRENGTH PATH" : "SKILL PATH", 8);
  caption(c, good ? "GOOD SKILL" : "POOR SKILL", 20, good ? amber : grey);
  const char* line = strength ? (good ? "HE STOOD UP FOR HIMSELF" : "SHE WAITED ALL THE SAME")
                              : (good ? "THE QUIFFJACK SHUFFLE" : "HE LOST THE BEAT");
  caption(c, line, 106, bone);
  return c;
}

canvas card_morning() {
  canvas c(W, H);
  ward(c, true, false);
  vignette(c, 0.7);
  caption(c, "MORNING CAME TO THE WARD", 98, cream);
  caption(c, "THE BED WAS EMPTY", 108, amber);
  return c;
}

canvas card_end() {
  canvas c(W, H);
  gradient(c, 0, H, {ink, ink, night});
  // A figure walking away down a lit corridor, far off.
  for (int y = 92; y < 104; ++y)
    for (int x = 0; x < W; ++x) {
      const double d = std::abs(x - 80) / (6.0 + (y - 92) * 1.4) + (y - 92) / 14.0;
      if (d < 1.0 && bayer_on(x, y, static_cast<int>((1 - d) * 10)))
        c.put(x, y, d < 0.5 ? amber : rust);
    }
  // The corridor's floor edges run to a door wide enough to stand in.
  c.line(0, 119, 62, 92, shadow);
  c.line(159, 119, 97, 92, shadow);
  c.fill_rect(63, 46, 34, 46, amber);
  c.fill_rect(65, 48, 30, 44, cream);
  c.fill_rect(68, 51, 24, 41, white);
  place_figure(c, figure(who::hero, standing), 80, 92, amber);
  heading(c, "THE END", 14, 2, true);
  caption(c, "PELLOQUIN", 108, slate);
  return c;
}

canvas card_last_door() {
  canvas c(W, H);
  gradient(c, 0, 86, {ink, night, navy});
  stars(c, 50, 40, 0xd00au);
  // The rooftop and the stair hut, its door open on white.
  c.fill_rect(0, 86, W, H - 86, night);
  c.hline(0, W - 1, 86, shadow);
  c.fill_rect(50, 36, 60, 50, shadow);
  c.rect(50, 36, 60, 50, ink);
  c.fill_rect(46, 33, 68, 4, dusk);
  c.fill_rect(70, 48, 20, 38, white);
  for (int y = 48; y < 86; ++y)
    for (int x = 70; x < 90; ++x)
      if (bayer_on(x, y, (std::abs(x - 80) + 4))) c.put(x, y, cream);
  // Light pouring out over the roof.
  for (int y = 86; y < 101; ++y)
    for (int x = 0; x < W; ++x) {
      const double half = 10 + (y - 86) * 1.2;
      const double d = std::abs(x - 80) / half + (y - 86) / 16.0;
      if (d < 1.0 && bayer_on(x, y, static_cast<int>((1 - d) * 12)))
        c.put(x, y, d < 0.4 ? cream : amber);
    }
  place_figure(c, figure(who::hero, standing), 80, 84, white);
  vignette(c);
  caption(c, "HE NEVER CAME BACK DOWN", 104, bone);
  return c;
}

}  // namespace

void draw_title_cards(picture_list& out) {
  const canvas cards[] = {card_opening(),          card_path(true, true),
                          card_path(true, false),  card_path(false, true),
                          card_path(false, false), card_tassalind(),
                          card_morning(),          card_end(),
                          card_last_dance(),       card_last_door()};
  for (int n = 1; n <= 10; ++n)
    out.push_back({"graphics/!intro" + std::to_string(n) + ".png", cards[n - 1]});
}

}  // namespace pic
