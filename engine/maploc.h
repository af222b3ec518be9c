// Map cells: a plain cell shows one tile of one tile set; a signpost cell
// adds three lines of text; a switch cell flips when the hero touches it and
// steps the tiles of the cells linked to it. The room drawing and the editor
// call the virtual operations on any cell without asking its kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sprite.h"
#include "platform/files.h"
#include "platform/linklist.h"

class gameobj;

class maploc : public pf::rootobject {
 public:
  int32_t c = 0;        // tile number, 0 = empty
  int32_t tileset = 0;  // index into tset

  // Switches flip; other cells ignore it.
  virtual int fliptoggle() { return 0; }
  virtual int gettoggle() const { return 0; }
  // Links of a switch to the cells it steps.
  virtual int removeloc(int x, int y) {
    (void)x;
    (void)y;
    return 0;
  }
  virtual int addloc(std::shared_ptr<position> p) {
    (void)p;
    return 0;
  }
  virtual int hasloc(int x, int y) const {
    (void)x;
    (void)y;
    return 0;
  }
  // Lines of a signpost.
  virtual std::string read(int i) const {
    (void)i;
    return "";
  }
  virtual int addtext(const std::string& text, int i) {
    (void)text;
    (void)i;
    return 0;
  }
  // Counts a switch's wait down once per drawn frame; 1 when it may flip.
  virtual int swaitcheck() { return 1; }
  // One animation step: the tile becomes the link of its tile set.
  virtual int nextframe();
  // The cell's record in the map file; both return the offset after it.
  virtual long bwrite(pf::bytebuffer& buffer, long offset) const;
  virtual long bread(const pf::bytebuffer& buffer, long offset);

  // True when nothing is drawn here: tile 0, or a tile or tile set that does
  // not exist (a damaged file can name set 200).
  bool empty() const;
  // Tile and tile set of another cell, the kind of this one kept.
  void copytile(const maploc& from) {
    c = from.c;
    tileset = from.tileset;
  }
};

class signloc : public maploc {
 public:
  // First byte of a sign's record; a plain record starts with its tile set.
  static constexpr int MARK = 254;

  std::string line1;  // Type
  std::string line2;  // Destination
  std::string line3;  // Script

  static std::shared_ptr<signloc> Create();
  std::string read(int i) const override;
  int addtext(const std::string& text, int i) override;
  long bwrite(pf::bytebuffer& buffer, long offset) const override;
};

class switchloc : public maploc {
 public:
  static constexpr int MARK = 255;  // first byte of a switch's record
  // The file keeps the link count in one byte.
  static constexpr int MAXLINKS = 255;
  // Frames before a flipped switch can flip again.
  static constexpr int FLIPWAIT = 50;

  int32_t toggle = 0;  // 0 off, 1 on; not stored
  int32_t t = 0;       // kind: 0 on/off flips both ways, any other flips once
  int32_t show = 0;    // stored, read by nothing
  std::shared_ptr<maploc> combo1, combo2;
  pf::linklist<position> loclist;  // linked cells (column, row) of the switch plane
  std::shared_ptr<gameobj> gobjin, gobjout;
  int32_t swait = 0;

  static std::shared_ptr<switchloc> Create(int t, int show);
  int fliptoggle() override;
  int gettoggle() const override { return toggle; }
  int removeloc(int x, int y) override;
  // Refuses the link past MAXLINKS (returns 0); 1 when it was added.
  int addloc(std::shared_ptr<position> p) override;
  int hasloc(int x, int y) const override;
  int swaitcheck() override;
  long bwrite(pf::bytebuffer& buffer, long offset) const override;
  // Steps every linked cell of the switch plane; links outside it are skipped.
  int onhit();
};
