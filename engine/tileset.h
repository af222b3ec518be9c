// Tile sets: the 14 sheets of 8 x 8 tiles that rooms are drawn from, and per
// tile five property values and an animation link, kept per world in the
// tile definition file "Graphics/tile<world>.tst".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/linklist.h"

class tileset : public pf::rootobject {
 public:
  // Property numbers, in the order the editor lists them.
  static constexpr int SURFACE = 0;
  static constexpr int ANIMSPEED = 1;
  static constexpr int JUMPTHROUGH = 2;
  static constexpr int AUTOANIMATE = 3;
  static constexpr int SPECIAL = 4;

  // The file's layout: a 1024-byte header, then 1536 bytes per set, then one
  // spare byte.
  static constexpr int FILE_BODY = 1024;
  static constexpr int SET_BYTES = 1536;  // 5 property rows of 256, then 256 links
  static constexpr int FILE_SIZE = 22529;

  std::shared_ptr<pf::imagestrip> image;  // 256 frames of 8 x 8, handle top-left
  std::vector<std::vector<int>> props;    // props[p][n]: property p of tile n
  std::vector<int> anim;                  // anim[n]: the tile n turns into on a step

  // Remakes every entry of tset with its base sheet and all-zero tables.
  static int createall();
  // Write / read this set's property rows and links, one byte each, from
  // offset on; return the offset after them.
  long bwrite(pf::bytebuffer& buffer, long offset) const;
  long bread(const pf::bytebuffer& buffer, long offset);
  // The current world's tile definition file. A failed write is fatal; a
  // missing file leaves every table 0, a short one reads its missing bytes as 0.
  static int saveall();
  static int loadall();

  // Property p of tile n, 0 for a property or tile that does not exist.
  int prop(int p, int n) const;
  // The tile n turns into, 0 for a tile that does not exist.
  int link(int n) const;
  // Width and height in cells of the block that an animation step anchored
  // at tile n moves, from its Auto-animate value through animtilex and
  // animtiley; "None" and any value without a table entry move one cell.
  void animblock(int n, int& w, int& h) const;
};

// The sheet picture of tile set i: "graphics/!tiles<i+1>.png".
std::string tilesheet_name(int i);
// The tile definition file of a world.
std::string tiledef_name(int w);
// Why a tile definition file's bytes would not all be read, or "" when they
// would: only the spare last byte may be missing.
std::string tiledef_check(const pf::bytebuffer& b);
// tset[i], or null when i is no tile-set index or the set is not made yet, so
// a cell naming an unknown set is drawn and animated as empty.
tileset* tileset_at(int i);
