/*
 * Builds, edits, stores and reloads the grids of map cells that rooms are made of. A plane keeps
 * its cells in one column-major vector of shared pointers, and after resize every entry is a live
 * cell; cell and setcell do the indexed access and ignore positions outside the plane. bread walks
 * the records in the same column-by-column order bwrite writes them, choosing each cell's kind
 * from its record's first byte. A macro holds a plane of its own, made from a rectangle of another
 * plane or a block of the selected tile sheet, and draw copies only its tiles into a target plane.
 */
#include "engine/plane.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/map_strings.h"
#include "engine/seams.h"
#include "engine/tileset.h"

// Looked up on each call, so it follows room changes; null when there is no current room.
plane* switchplane() { return here ? here->planeat(splane) : nullptr; }

namespace {

std::shared_ptr<position> makepos(int x, int y) {
  auto p = std::make_shared<position>();
  p->x = x;
  p->y = y;
  return p;
}

// A new plain cell with the tile of src's cell (x, y), empty when src is null
// or the cell lies outside it.
std::shared_ptr<maploc> plaincopy(const plane* src, int x, int y) {
  auto cell = std::make_shared<maploc>();
  if (const maploc* from = src ? src->cell(x, y) : nullptr) cell->copytile(*from);
  return cell;
}

// Truncates toward zero, then clamps into 0 .. size - 1 (0 for an empty plane).
int clampcell(double v, int size) {
  long i = std::lround(std::trunc(std::clamp(v, -1e9, 1e9)));
  i = std::min<long>(i, size - 1);
  return static_cast<int>(std::max<long>(i, 0));
}

}  // namespace

// ---- plane ----

bool plane::sizeok(long w, long h) { return w >= 0 && h >= 0 && (w == 0 || h <= MAXCELLS / w); }

void plane::resize(int w, int h) {
  // A negative or oversized request gives a 0 x 0 plane instead of a huge allocation.
  if (!sizeok(w, h)) w = h = 0;
  xsize = w;
  ysize = h;
  m.clear();
  m.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Every slot gets its own plain cell, so cell() returns null only outside the plane.
  for (auto& cell : m) cell = std::make_shared<maploc>();
}

// Without a copy of the pointer: a room's drawing looks up every cell it
// shows each frame, and a copy is two atomic counts.
maploc* plane::cell(int cx, int cy) const {
  // A negative coordinate wraps k to a huge value, but inside() rejects it first; k < m.size()
  // covers xsize or ysize changed without resize.
  const size_t k = static_cast<size_t>(cx) * static_cast<size_t>(ysize) + static_cast<size_t>(cy);
  return inside(cx, cy) && k < m.size() ? m[k].get() : nullptr;
}

void plane::setcell(int cx, int cy, std::shared_ptr<maploc> cell) {
  const size_t k = static_cast<size_t>(cx) * static_cast<size_t>(ysize) + static_cast<size_t>(cy);
  if (inside(cx, cy) && k < m.size() && cell) m[k] = std::move(cell);
}

std::shared_ptr<plane> plane::Create(int index, const plane* src, int x1, int y1, int x2, int y2) {
  auto p = std::make_shared<plane>();
  if (!src) {
    const bool known = index >= 0 && index < static_cast<int>(planexsize.size()) &&
                       index < static_cast<int>(planeysize.size());
    if (known)
      p->resize(planexsize[static_cast<size_t>(index)], planeysize[static_cast<size_t>(index)]);
    return p;
  }
  // Computed in long so extreme corners cannot overflow: corners in columns 5 and 2 give w = 4,
  // starting at column 2.
  const long w = std::labs(static_cast<long>(x2) - x1) + 1;
  const long h = std::labs(static_cast<long>(y2) - y1) + 1;
  // A refused size returns the 0 x 0 plane.
  if (!sizeok(w, h)) return p;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  p->resize(static_cast<int>(w), static_cast<int>(h));
  for (int i = 0; i < p->xsize; ++i)
    for (int j = 0; j < p->ysize; ++j) p->setcell(i, j, plaincopy(src, left + i, top + j));
  return p;
}

std::shared_ptr<plane> plane::macrocreate(int a, int b) {
  a = std::clamp(a, 0, TILES - 1);
  b = std::clamp(b, 0, TILES - 1);
  // The sheet is read 16 tiles wide: a = 18 and b = 35 give left 2, top 1 and a 2 x 2 stamp of
  // tiles 18, 19, 34 and 35.
  const int left = std::min(a % 16, b % 16), top = std::min(a / 16, b / 16);
  auto p = std::make_shared<plane>();
  p->resize(std::abs(a % 16 - b % 16) + 1, std::abs(a / 16 - b / 16) + 1);
  const std::optional<editor_view> ed = editor_fields();
  for (int i = 0; i < p->xsize; ++i)
    for (int j = 0; j < p->ysize; ++j) {
      maploc* cell = p->cell(i, j);
      cell->c = (top + j) * 16 + left + i;
      // The editor's selected tile set, or set 0 when there is no editor.
      cell->tileset = ed ? ed->stileset : 0;
    }
  return p;
}

int plane::clear(int w, int h, int x0, int y0, const plane* src) {
  if (w == -1) {
    w = xsize;
    h = ysize;
  }
  // Any other negative width or height changes nothing; replaced cells become plain, so signs and
  // switches there lose their data.
  w = std::min(w, xsize);
  h = std::min(h, ysize);
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) setcell(i, j, plaincopy(src, x0 + i, y0 + j));
  return 0;
}

std::shared_ptr<position> plane::mapat(int wx, int wy) const {
  // Adding half the plane's width in pixels moves the origin to the left edge: with xsize 10, wx =
  // 0 gives column 5 and wx = -160 column 0.
  const double col = (static_cast<double>(xsize) * 16 + wx) / 32;
  const double row = (static_cast<double>(ysize) * 16 + wy) / 32;
  return makepos(clampcell(col, xsize), clampcell(row, ysize));
}

std::shared_ptr<position> plane::worldat(int cx, int cy) const {
  // In 64 bits: a cell number from a damaged file must not overflow.
  auto centre = [](int64_t cell, int64_t size) {
    return static_cast<int32_t>(cell * TILESIZE - size * HALFTILESIZE + HALFTILESIZE);
  };
  return makepos(centre(cx, xsize), centre(cy, ysize));
}

long plane::bwrite(pf::bytebuffer& buffer, long offset) const {
  static const maploc blank;
  // A null slot is written as a blank plain record, so each cell keeps exactly one record and
  // bread stays in step.
  for (const auto& cell : m) offset = (cell ? *cell : blank).bwrite(buffer, offset);
  return offset;
}

long plane::bread(const pf::bytebuffer& buffer, long offset) {
  const long end = static_cast<long>(buffer.size());
  // Makes m match the sizes the caller set, so setcell below lands on real slots.
  if (m.size() != static_cast<size_t>(xsize) * static_cast<size_t>(ysize)) resize(xsize, ysize);
  for (int i = 0; i < xsize; ++i)
    for (int j = 0; j < ysize; ++j) {
      const int mark = buffer.peek_byte(offset);
      // Switch record: mark, tile set, tile, kind, show, link count, then each link as two 4-byte
      // integers.
      if (mark == switchloc::MARK) {
        auto sw = switchloc::Create(0, 0);
        offset = sw->maploc::bread(buffer, offset + 1);
        sw->t = buffer.peek_byte(offset);
        sw->show = buffer.peek_byte(offset + 1);
        const int n = buffer.peek_byte(offset + 2);
        offset += 3;
        // The offset moves 8 per link even when addloc refuses one, so the next record is still
        // found.
        for (int k = 0; k < n; ++k, offset += 8)
          sw->addloc(makepos(sPeekInt(buffer, offset), sPeekInt(buffer, offset + 4)));
        setcell(i, j, sw);
      } else if (mark == signloc::MARK) {
        auto sign = signloc::Create();
        offset = sign->maploc::bread(buffer, offset + 1);
        // Three bank strings follow the tile; each read returns the 32-aligned offset of the next.
        for (int line = 0; line < 3; ++line) {
          stringoffset so = stringread(buffer, offset);
          sign->addtext(so.str, line);
          offset = so.offset;
        }
        setcell(i, j, sign);
      } else {
        auto cell = std::make_shared<maploc>();
        offset = cell->bread(buffer, offset);
        setcell(i, j, cell);
      }
      // A short buffer reads as zeros: the rest of the plane stays empty and
      // the offset past the end tells the caller.
      if (offset > end) return offset;
    }
  return offset;
}

// ---- macro ----

std::shared_ptr<macro> macro::getmacro(int number, int t, const plane* from, int x1, int y1, int x2,
                                       int y2) {
  auto mc = std::make_shared<macro>();
  // Index 0 matters only when from is null, giving an empty plane of planexsize[0] x
  // planeysize[0].
  mc->p = plane::Create(0, from, x1, y1, x2, y2);
  mc->t = t;
  mc->number = number;
  return mc;
}

std::shared_ptr<macro> macro::gettilesetmacro(int number, int a, int b) {
  auto mc = std::make_shared<macro>();
  mc->p = plane::macrocreate(a, b);
  mc->t = 2;
  mc->number = number;
  return mc;
}

int macro::draw(plane& target, const position& pos) const {
  if (!p) return 0;
  for (int i = 0; i < p->xsize; ++i)
    for (int j = 0; j < p->ysize; ++j) {
      // Clamping lets several stamp columns fall on the last one: target width 10, pos.x 8 and a
      // stamp 4 wide write columns 8, 9, 9, 9, the last write winning.
      const long x = std::min<long>(static_cast<long>(pos.x) + i, target.xsize - 1);
      const long y = std::min<long>(static_cast<long>(pos.y) + j, target.ysize - 1);
      // Negative positions are skipped, as is every position in an empty target, where the clamp
      // gives -1.
      maploc* to =
          (x >= 0 && y >= 0) ? target.cell(static_cast<int>(x), static_cast<int>(y)) : nullptr;
      if (const maploc* from = p->cell(i, j); to && from) to->copytile(*from);
    }
  return 0;
}
