/*
 * Implements the canvas primitives over a row-major RGBA byte buffer, four bytes per pixel in r,
 * g, b, a order. Every drawing routine ends in put, which drops points outside the canvas, so
 * shapes may overhang the edges freely. over and blit add straight-alpha compositing on top of
 * put, text draws glyph rows through fill_rect, stamp reads palette letters, and make_strip tiles
 * equal frames with blit. dice is a 32-bit xorshift whose single state word is all it carries
 * between calls, so a given seed always yields the same sequence.
 */
#include "content/pictures/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "content/pictures/glyphs.h"

namespace pic {

// Pixels start as all-zero bytes, so a new canvas is fully transparent.
canvas::canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {
  if (w <= 0 || h <= 0) throw std::invalid_argument("canvas size must be positive");
}

colour canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return clear;
  const std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  return colour{p[0], p[1], p[2], p[3]};
}

void canvas::put(int x, int y, colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Example: alpha 128 over an opaque pixel gives da = 255 * 127 / 255 = 127 and oa = 255, so each
// channel is (s * 128 + t * 127) / 255; over a clear pixel da is 0 and the source comes through
// unchanged. oa cannot be zero here because alpha 0 has already returned.
void canvas::over(int x, int y, colour c) {
  if (c.a == 255) return put(x, y, c);
  if (c.a == 0) return;
  const colour d = at(x, y);
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  // Straight (not premultiplied) alpha, as PNG stores it.
  const int sa = c.a, da = d.a * (255 - sa) / 255, oa = sa + da;
  auto mix = [&](int s, int t) { return static_cast<std::uint8_t>((s * sa + t * da) / oa); };
  put(x, y, colour{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(oa)});
}

void canvas::fill_rect(int x, int y, int w, int h, colour c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) put(i, j, c);
}

void canvas::rect(int x, int y, int w, int h, colour c) {
  if (w <= 0 || h <= 0) return;
  hline(x, x + w - 1, y, c);
  hline(x, x + w - 1, y + h - 1, c);
  vline(x, y, y + h - 1, c);
  vline(x + w - 1, y, y + h - 1, c);
}

void canvas::hline(int x0, int x1, int y, colour c) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) put(x, y, c);
}

void canvas::vline(int x, int y0, int y1, colour c) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) put(x, y, c);
}

// Bresenham: err tracks both axes, so each step moves x, y or both and both endpoints are drawn.
// Example (0,0) to (3,1): dx 3, dy -1, err 2, drawing (0,0), (1,0), (2,1), (3,1).
void canvas::line(int x0, int y0, int x1, int y1, colour c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    put(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void canvas::fill_circle(int cx, int cy, int r, colour c) { fill_ellipse(cx, cy, r, r, c); }

// With r = 0 the loop runs once and draws only the centre.
void canvas::circle(int cx, int cy, int r, colour c) {
  // Midpoint circle: one pixel thick with no doubled corners.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const point pts[8] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const point& p : pts) put(cx + p.x, cy + p.y, c);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// Radius 0 gives one pixel. With rx = ry = 1 the limits are 1.5, and a corner scores 1 / 2.25 * 2
// = 0.89, so the whole 3 x 3 block fills.
void canvas::fill_ellipse(int cx, int cy, int rx, int ry, colour c) {
  if (rx < 0 || ry < 0) return;
  // The half-cell widening keeps small ellipses round instead of diamond-like.
  const double ax = rx + 0.5, ay = ry + 0.5;
  for (int j = -ry; j <= ry; ++j)
    for (int i = -rx; i <= rx; ++i)
      if ((i * i) / (ax * ax) + (j * j) / (ay * ay) <= 1.0) put(cx + i, cy + j, c);
}

// Each row is sampled at its pixel centre y + 0.5. An edge counts only when one end is at or below
// that line and the other above, so a vertex on the line counts once and horizontal edges never
// count. The sorted crossings, taken in pairs, give the spans whose pixel centres lie inside.
void canvas::fill_polygon(const std::vector<point>& pts, colour c) {
  if (pts.size() < 3) return;
  int y0 = pts[0].y, y1 = pts[0].y;
  for (const point& p : pts) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  std::vector<double> xs;
  for (int y = y0; y <= y1; ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const point a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(xs[i] + 0.5); x + 0.5 < xs[i + 1]; ++x) put(x, y, c);
  }
}

// The matrix holds 0 to 15 once each, so level n turns on exactly n cells of every aligned 4 x 4
// block; level 8 gives a checkerboard.
bool bayer_on(int x, int y, int level) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return m[y & 3][x & 3] < level;
}

void canvas::dither_rect(int x, int y, int w, int h, colour c, int level) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (bayer_on(i, j, level)) put(i, j, c);
}

// Neighbours are read from the copy so that rim pixels added in this pass do not count as solid.
// Without it the rim would creep along each row as the scan reaches it.
void canvas::outline(colour c, bool diagonal) {
  // Pixels already of the outline colour do not grow a rim of their own, so
  // outlining twice changes nothing.
  const canvas before = *this;
  auto body = [&](int x, int y) { return before.solid(x, y) && !(before.at(x, y) == c); };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (before.solid(x, y)) continue;
      bool touch = body(x - 1, y) || body(x + 1, y) || body(x, y - 1) || body(x, y + 1);
      if (diagonal && !touch)
        touch =
            body(x - 1, y - 1) || body(x + 1, y - 1) || body(x - 1, y + 1) || body(x + 1, y + 1);
      if (touch) put(x, y, c);
    }
}

void canvas::recolour(colour from, colour to) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (at(x, y) == from) put(x, y, to);
}

namespace {

int cell_width(font f) { return f == font::big8 ? 8 : 6; }

}  // namespace

// Each '#' in a glyph row becomes a scale x scale block. Example: "AB" in small5 at scale 2 from x
// 10 returns 10 + 2 * 6 * 2 = 34.
int canvas::text(int x, int y, const std::string& s, colour c, font f, int scale) {
  for (char ch : s) {
    const int rows = f == font::big8 ? 8 : 7, cols = f == font::big8 ? 8 : 5;
    const char* const* g = f == font::big8 ? glyph8(ch) : glyph5(ch);
    if (g)
      for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
          if (g[j][i] == '#') fill_rect(x + i * scale, y + j * scale, scale, scale, c);
    x += cell_width(f) * scale;
  }
  return x;
}

// Example: "AB" in small5 at scale 2 is (2 * 6 - 1) * 2 = 22 wide.
int canvas::text_width(const std::string& s, font f, int scale) {
  // The last cell's trailing gap is not part of the ink.
  if (s.empty()) return 0;
  return (static_cast<int>(s.size()) * cell_width(f) - 1) * scale;
}

colour palette_letter(char ch) {
  switch (ch) {
    case 'k': return ink;
    case 'n': return night;
    case 'h': return shadow;
    case 'd': return dusk;
    case 's': return slate;
    case 'g': return grey;
    case 'v': return silver;
    case 'b': return bone;
    case 'w': return white;
    case 'X': return blood_dark;
    case 'R': return blood;
    case 'r': return red;
    case 'o': return rust;
    case 'a': return amber;
    case 'c': return cream;
    case 'p': return skin;
    case 'u': return umber;
    case 'B': return brown;
    case 't': return tan;
    case 'T': return teal_dark;
    case 'e': return teal;
    case 'G': return bile;
    case 'l': return lime;
    case 'N': return navy;
    case 'S': return sky;
    default: return clear;
  }
}

// Mirroring flips each row within its own length, so rows of different lengths mirror about
// different axes.
void canvas::stamp(int x, int y, const std::vector<const char*>& rows, bool mirror) {
  for (size_t j = 0; j < rows.size(); ++j) {
    const std::string row = rows[j];
    const int n = static_cast<int>(row.size());
    for (int i = 0; i < n; ++i) {
      const colour c = palette_letter(row[i]);
      if (c.a) put(x + (mirror ? n - 1 - i : i), y + static_cast<int>(j), c);
    }
  }
}

// Fully clear source pixels are skipped; opaque ones replace and translucent ones blend through
// over.
void canvas::blit(const canvas& src, int dx, int dy, bool mirror) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      const colour c = src.at(mirror ? src.w_ - 1 - x : x, y);
      if (c.a) over(dx + x, dy + y, c);
    }
}

// Rows round up: 25 frames in 5 columns make 5 rows, and 12 in 4 make 3. Cells past the last frame
// stay clear.
canvas make_strip(const std::vector<canvas>& frames, int columns) {
  if (frames.empty() || columns <= 0) throw std::invalid_argument("empty strip");
  const int fw = frames[0].width(), fh = frames[0].height();
  const int n = static_cast<int>(frames.size()), rows = (n + columns - 1) / columns;
  canvas out(fw * columns, fh * rows);
  for (int i = 0; i < n; ++i) {
    if (frames[i].width() != fw || frames[i].height() != fh)
      throw std::invalid_argument("frames of a strip differ in size");
    out.blit(frames[i], (i % columns) * fw, (i / columns) * fh);
  }
  return out;
}

// The constructor turns a zero seed into a nonzero one, and this shift triple never maps a nonzero
// state to zero.
std::uint32_t dice::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

// Drops the low 7 bits, then folds into the hi - lo + 1 values; range(0, 79) yields 0 to 79.
int dice::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>((next() >> 7) % static_cast<std::uint32_t>(hi - lo + 1));
}

// The top 24 bits over 2^24 give a value from 0 to just below 1 in steps of 2^-24.
double dice::unit() { return (next() >> 8) / 16777216.0; }

double dice::real(double lo, double hi) { return lo + (hi - lo) * unit(); }

}  // namespace pic
