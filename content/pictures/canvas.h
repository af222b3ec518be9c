// The drawing toolkit of the picture program: an RGBA canvas with the few
// primitives pixel art needs (pixels, rectangles, lines, circles, polygons,
// ordered dither, an outline pass, text in the game's two bitmap fonts),
// strips of equal frames, and a seeded dice so every build draws the same
// pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/pictures/palette.h"

namespace pic {

// The two bitmap fonts: the game's 8 x 8 text font and a narrow 5 x 7 one
// for labels inside pictures.
enum class font { big8, small5 };

struct point {
  int x = 0, y = 0;
};

class canvas {
 public:
  canvas() = default;
  canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }
  const std::uint8_t* rgba() const { return px_.data(); }

  // Reading outside the canvas gives clear.
  colour at(int x, int y) const;
  bool solid(int x, int y) const { return at(x, y).a != 0; }

  // put replaces the pixel; over lays a translucent colour on it. Both ignore
  // points outside the canvas.
  void put(int x, int y, colour c);
  void over(int x, int y, colour c);

  void fill_rect(int x, int y, int w, int h, colour c);
  void rect(int x, int y, int w, int h, colour c);
  void hline(int x0, int x1, int y, colour c);
  void vline(int x, int y0, int y1, colour c);
  void line(int x0, int y0, int x1, int y1, colour c);
  void fill_circle(int cx, int cy, int r, colour c);
  void circle(int cx, int cy, int r, colour c);
  void fill_ellipse(int cx, int cy, int rx, int ry, colour c);
  // Even-odd fill of a closed polygon, pixel centres inside.
  void fill_polygon(const std::vector<point>& pts, colour c);

  // Fills the pixels of the rectangle that the 4 x 4 ordered dither turns on
  // at level 0 (none) to 16 (all).
  void dither_rect(int x, int y, int w, int h, colour c, int level);

  // Draws c on every clear pixel that touches a solid one (sideways and up or
  // down; corners too when diagonal is set): the dark rim that makes a shape
  // read against any background.
  void outline(colour c, bool diagonal = false);
  // Replaces every pixel of colour from with to.
  void recolour(colour from, colour to);

  // Text from the bitmap fonts at a whole-number scale; unknown characters
  // leave a blank cell. Returns the x after the last cell.
  int text(int x, int y, const std::string& s, colour c, font f = font::big8, int scale = 1);
  static int text_width(const std::string& s, font f = font::big8, int scale = 1);

  // Draws a pixel map: one string per row, one letter per pixel, letters as
  // in palette_letter ('.' and ' ' leave the pixel alone).
  void stamp(int x, int y, const std::vector<const char*>& rows, bool mirror = false);

  // Lays src over this canvas with its top-left corner at (dx, dy),
  // mirrored left to right when mirror is set.
  void blit(const canvas& src, int dx, int dy, bool mirror = false);

 private:
  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> px_;
};

// The palette colour of a pixel-map letter:
//   k ink  n night  h shadow  d dusk  s slate  g grey  v silver  b bone  w white
//   X blood_dark  R blood  r red  o rust  a amber  c cream
//   p skin  u umber  B brown  t tan
//   T teal_dark  e teal  G bile  l lime  N navy  S sky
// Any other letter is clear.
colour palette_letter(char ch);

// The 4 x 4 ordered dither: whether pixel (x, y) is on at level 0 to 16.
bool bayer_on(int x, int y, int level);

// Frames of equal size laid left to right, top to bottom in rows of columns
// frames: the way the game cuts a strip.
canvas make_strip(const std::vector<canvas>& frames, int columns);

// A small seeded random source (xorshift), the same on every machine.
class dice {
 public:
  explicit dice(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t next();
  int range(int lo, int hi);  // lo to hi inclusive
  double unit();              // 0 to below 1
  double real(double lo, double hi);

 private:
  std::uint32_t s_;
};

}  // namespace pic
