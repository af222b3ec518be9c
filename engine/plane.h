// Planes: rectangular grids of map cells centred on the world origin, drawn
// back to front to make a room; and macros, the editor's stamps of cells
// copied from a plane or a tile sheet and pasted into a plane.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/maploc.h"
#include "engine/sprite.h"
#include "platform/files.h"
#include "platform/linklist.h"

class plane : public pf::rootobject {
 public:
  // A map file holds at most 1,000,000 bytes of at least 2 per cell, so no
  // real plane has more cells; larger sizes are refused.
  static constexpr long MAXCELLS = 500000;

  int32_t xsize = 0;                       // columns
  int32_t ysize = 0;                       // rows
  std::vector<std::shared_ptr<maploc>> m;  // column-major: cell (c, r) is m[c * ysize + r]

  // With src null: a plane of planexsize[index] x planeysize[index] empty
  // cells. With src: a copy of the tiles of src's rectangle between corner
  // cells (x1, y1) and (x2, y2), both included, corners in any order.
  static std::shared_ptr<plane> Create(int index, const plane* src, int x1, int y1, int x2, int y2);
  // The stamp of the sheet tiles between corner tiles a and b of the sheet the
  // editor has selected.
  static std::shared_ptr<plane> macrocreate(int a, int b);
  // New plain cells in columns 0..w-1 and rows 0..h-1 (w = -1: the whole
  // plane), taking src's tiles from (x0, y0) on when src is given.
  int clear(int w, int h, int x0, int y0, const plane* src);
  // The cell under a world point, clamped to the plane.
  std::shared_ptr<position> mapat(int wx, int wy) const;
  // The world point of a cell's centre.
  std::shared_ptr<position> worldat(int cx, int cy) const;
  // Every cell's record, column by column; both return the offset after the
  // plane. bread replaces the cells with what the records say; the offset it
  // returns may lie past the buffer's end when the buffer was too short, which
  // the caller checks.
  long bwrite(pf::bytebuffer& buffer, long offset) const;
  long bread(const pf::bytebuffer& buffer, long offset);

  // Whether w x h is a plane size this game can hold (each at least 0).
  static bool sizeok(long w, long h);
  bool inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < xsize && cy < ysize; }
  // The cell at (cx, cy), null outside the plane.
  maploc* cell(int cx, int cy) const;
  // Puts a cell (of any kind) at (cx, cy); ignored outside the plane.
  void setcell(int cx, int cy, std::shared_ptr<maploc> cell);
  // Makes the plane w x h of new empty cells.
  void resize(int w, int h);
};

class macro : public pf::rootobject {
 public:
  int32_t t = 0;  // 2 from a tile sheet, 0 from a plane
  int32_t slope = 0;
  int32_t direction = 0;
  int32_t number = 0;  // the stamp's number in the editor's macro list
  std::shared_ptr<plane> p;

  static std::shared_ptr<macro> getmacro(int number, int t, const plane* from, int x1, int y1,
                                         int x2, int y2);
  static std::shared_ptr<macro> gettilesetmacro(int number, int a, int b);
  // Pastes the stamp with its first cell at pos. Stamp cells past the plane's
  // last column or row land on that column or row; target cells keep their
  // kind (a sign or switch keeps its data).
  int draw(plane& target, const position& pos) const;
};

// The plane that switches step: plane splane of the current room, null
// while the room has none.
plane* switchplane();
