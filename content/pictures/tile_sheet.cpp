/*
 * Builds 128 x 128 tile sheets as a 16 x 16 grid of 8-pixel tiles, and supplies the drawing
 * helpers the sheet code shares. Every drawing reaches the sheet through place(int, canvas), which
 * checks the fit, claims each covered tile in used_ and then copies the pixels. The block and
 * strip overloads check sizes against the catalogue entry and forward to it, and tile() draws on
 * an 8 x 8 scratch canvas before placing it. touch() instead copies a finished block out, lets a
 * callback draw over it and writes it back, without consulting used_. The free functions paint
 * boxes, specks, sign lettering, darkened colours, blood and outlined objects onto any canvas.
 */
#include "content/pictures/tile_sheet.h"

#include <cmath>
#include <stdexcept>

namespace pic {

void tile_sheet::place(int n, const canvas& obj) {
  // w and h count whole tiles. For n = 17 and a 16 x 8 object, w = 2 and h = 1; 17 % 16 + 2 = 3
  // fits, so tiles 17 and 18 are claimed.
  const int w = obj.width() / 8, h = obj.height() / 8;
  // Rejects sizes that are not a whole number of tiles, tile 0, numbers past 255, and objects that
  // would run past the right or bottom edge. Tile numbers wrap into rows, so n = 15 with a
  // two-tile-wide object gives 15 + 2 = 17 and throws rather than spilling onto the next row.
  if (obj.width() % 8 || obj.height() % 8 || n <= 0 || n >= 256 || n % 16 + w > 16 ||
      n / 16 + h > 16)
    throw std::logic_error("tile object at " + std::to_string(n) + " does not fit the sheet");
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Sixteen tiles make a sheet row, so each row of the object is 16 tile numbers below the one
      // above it.
      const int t = n + j * 16 + i;
      // A clash on any single tile throws, so two objects can never share a tile, and the same
      // tile cannot be drawn twice.
      if (used_[t]) throw std::logic_error("tile " + std::to_string(t) + " drawn twice");
      used_[t] = true;
    }
  // The pixels are copied only after every covered tile has been claimed; tile 17 has its origin
  // at (8, 8).
  const point o = tile_origin(n);
  for (int y = 0; y < obj.height(); ++y)
    for (int x = 0; x < obj.width(); ++x) c_.put(o.x + x, o.y + y, obj.at(x, y));
}

// b.w and b.h are in tiles, so a 2 x 1 block needs a 16 x 8 canvas; the fit and overlap checks
// happen in place(int, canvas).
void tile_sheet::place(const tiles::block& b, const canvas& obj) {
  if (obj.width() != b.w * 8 || obj.height() != b.h * 8)
    throw std::logic_error("tile object at " + std::to_string(b.n) +
                           " is not the catalogue's size");
  place(b.n, obj);
}

// Frame f goes to s.frame(f), so the order of the vector is the order of the strip.
void tile_sheet::place(const tiles::strip& s, const std::vector<canvas>& frames) {
  if (static_cast<int>(frames.size()) != s.frames)
    throw std::logic_error("strip at " + std::to_string(s.n) + " has the wrong frame count");
  for (int f = 0; f < s.frames; ++f) place(s.frame(f), frames[f]);
}

// Whatever fn draws is placed at n, and n is claimed, so a second tile() at the same n throws.
void tile_sheet::tile(int n, const std::function<void(canvas&)>& fn) {
  canvas t(8, 8);
  fn(t);
  place(n, t);
}

// The block's current pixels are copied into a scratch canvas, fn draws over them, and only the
// w*8 x h*8 area is copied back. used_ is neither checked nor set, so this works on tiles placed
// earlier and may be repeated on the same block.
void tile_sheet::touch(int n, int w, int h, const std::function<void(canvas&)>& fn) {
  const point o = tile_origin(n);
  canvas t(w * 8, h * 8);
  for (int y = 0; y < h * 8; ++y)
    for (int x = 0; x < w * 8; ++x) t.put(x, y, c_.at(o.x + x, o.y + y));
  fn(t);
  for (int y = 0; y < h * 8; ++y)
    for (int x = 0; x < w * 8; ++x) c_.put(o.x + x, o.y + y, t.at(x, y));
}

// The order matters. The shade edges are drawn last, so the bottom-left corner takes shade and the
// right edge starts one row down, leaving the top-right corner light. The rim lies one pixel
// outside the box, so callers leave a pixel of room around it.
void bevel_box(canvas& c, int x, int y, int w, int h, const ramp4& r, bool rim) {
  c.fill_rect(x, y, w, h, r.base);
  c.hline(x, x + w - 1, y, r.light);
  c.vline(x, y, y + h - 1, r.light);
  c.hline(x, x + w - 1, y + h - 1, r.shade);
  c.vline(x + w - 1, y + 1, y + h - 1, r.shade);
  if (rim) c.rect(x - 1, y - 1, w + 2, h + 2, ink);
}

// Each speck is a separate draw from d, so specks can land on the same pixel and fewer than count
// pixels may change.
void speckle(canvas& c, int x, int y, int w, int h, colour col, int count, dice& d) {
  for (int k = 0; k < count; ++k) c.put(x + d.range(0, w - 1), y + d.range(0, h - 1), col);
}

namespace {

// A glyph is its character plus five row strings, where '#' marks a lit pixel.
struct sign_glyph {
  char ch;
  const char* rows[5];
};

// Three columns by five rows: the smallest lettering that still reads at the
// game's scale, for door plates and signs a few tiles wide.
const sign_glyph sign_glyphs[] = {
    {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'Q', {"###", "#.#", "#.#", "###", "..#"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'!', {".#.", ".#.", ".#.", "...", ".#."}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
    {'+', {"...", ".#.", "###", ".#.", "..."}}, {'\'', {".#.", ".#.", "...", "...", "..."}},
    {'<', {"..#", ".#.", "#..", ".#.", "..#"}}, {'>', {"#..", ".#.", "..#", ".#.", "#.."}},
};

}  // namespace

// Each character is found by a linear scan of the table. A character with no glyph, such as a
// space or a lower-case letter, draws nothing but still advances four pixels. "AB" from x = 10
// draws A at 10..12 and B at 14..16, and returns 18.
int sign_text(canvas& c, int x, int y, const std::string& s, colour col) {
  for (char ch : s) {
    for (const sign_glyph& g : sign_glyphs)
      if (g.ch == ch)
        for (int j = 0; j < 5; ++j)
          for (int i = 0; i < 3; ++i)
            if (g.rows[j][i] == '#') c.put(x + i, y + j, col);
    x += 4;
  }
  return x;
}

// The width leaves out the gap after the last character: "AB" is 2 * 4 - 1 = 7, one less than the
// advance that sign_text returns. An empty string gives 0 rather than -1.
int sign_text_width(const std::string& s) {
  return s.empty() ? 0 : static_cast<int>(s.size()) * 4 - 1;
}

// Matches on red, green and blue only; the first matching entry wins and the input's alpha is put
// back on the result. Colours missing from the table come back unchanged. Ink maps to itself, so
// repeated dimming settles: white goes to silver, slate, shadow, night and then ink.
colour dim_colour(colour c) {
  struct step {
    colour from, to;
  };
  static const step steps[] = {
      {white, silver},    {bone, grey},        {silver, slate},   {grey, dusk},
      {slate, shadow},    {dusk, night},       {shadow, night},   {night, ink},
      {ink, ink},         {cream, tan},        {amber, brown},    {rust, brown},
      {tan, brown},       {brown, umber},      {umber, night},    {skin, tan},
      {red, blood},       {blood, blood_dark}, {blood_dark, ink}, {teal, teal_dark},
      {teal_dark, night}, {sky, teal},         {navy, night},     {bile, teal_dark},
      {lime, bile},
  };
  for (const step& s : steps)
    if (s.from.r == c.r && s.from.g == c.g && s.from.b == c.b) return with_alpha(s.to, c.a);
  return c;
}

// Pixels with zero alpha are skipped, so transparent areas stay transparent.
void dim_all(canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y).a) c.put(x, y, dim_colour(c.at(x, y)));
}

// Scans the square of radius r + 1 around the centre. Each pixel draws its own edge distance from
// d, so the rim is ragged. Pixels closer than 0.45r take the darker blood; with r = 4 that core is
// dist < 1.8.
void blood_splash(canvas& c, int cx, int cy, int r, dice& d, bool drips) {
  for (int y = cy - r - 1; y <= cy + r + 1; ++y)
    for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
      const double dx = x - cx, dy = y - cy, dist = std::sqrt(dx * dx + dy * dy);
      // With r = 4 and d.unit() at 0.5, the edge is 4 * 0.925 = 3.7.
      const double edge = r * (0.7 + 0.45 * d.unit());
      if (dist <= edge) c.put(x, y, dist < r * 0.45 ? blood_dark : blood);
    }
  // Flung droplets around the splash.
  for (int k = 0; k < r + 2; ++k) {
    // The angle covers 0 to 6.283, about one full turn, and each droplet lands 0.5 to 2.5 pixels
    // beyond r.
    const double a = d.real(0, 6.283), dist = r + d.real(0.5, 2.5);
    c.put(cx + static_cast<int>(std::lround(std::cos(a) * dist)),
          cy + static_cast<int>(std::lround(std::sin(a) * dist)),
          d.range(0, 1) ? blood : blood_dark);
  }
  // There are 2 + r / 2 drips, so r = 4 gives four. Each runs len pixels down from the centre row
  // and ends in a dark drop one pixel below.
  if (drips)
    for (int k = 0; k < 2 + r / 2; ++k) {
      const int x = cx + d.range(-r + 1, r - 1), len = d.range(2, r + 3);
      c.vline(x, cy, cy + len, blood);
      c.put(x, cy + len + 1, blood_dark);
    }
}

// draw runs first, so outline(ink) traces whatever shape it left. The crate's drawing keeps to
// 1..14 of its 16 pixels, leaving the outer ring for the rim.
canvas outlined(int w, int h, const std::function<void(canvas&)>& draw) {
  canvas c(w, h);
  draw(c);
  c.outline(ink);
  return c;
}

// 16 x 16 pixels: two tiles each way once placed.
canvas wooden_crate() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(1, 1, 14, 14, brown);
    c.rect(1, 1, 14, 14, umber);
    c.rect(2, 2, 12, 12, tan);
    c.line(2, 2, 13, 13, tan);
    c.line(3, 2, 13, 12, umber);
    c.hline(1, 14, 1, amber);
  });
}

// 24 x 8 pixels: three tiles wide and one tall.
canvas gurney(bool made_up) {
  return outlined(24, 8, [made_up](canvas& c) {
    c.fill_rect(1, 1, 22, 2, bone);  // the mattress
    if (made_up) {
      c.hline(1, 22, 1, white);        // the sheet
      c.fill_rect(2, 0, 5, 2, white);  // the pillow
    }
    c.hline(1, 22, 3, grey);
    c.vline(3, 4, 5, slate);
    c.vline(20, 4, 5, slate);
    c.fill_rect(2, 6, 2, 2, dusk);
    c.fill_rect(19, 6, 2, 2, dusk);
    if (made_up) c.fill_rect(12, 1, 5, 1, blood);  // it was not empty long
  });
}

}  // namespace pic
