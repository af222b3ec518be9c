// Tile sets with their definition file, and planes of map cells.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/tileset.h"
#include "engine_seams.h"
#include "platform/image.h"
#include "platform/system.h"
#include "test_util.h"

namespace {

// A game folder with a graphics folder, world 1 and freshly made tile sets
// (the sheets are absent, so every image is null).
class TileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("Graphics");
    world = 1;
    tileset::createall();
  }
  void TearDown() override { tset.clear(); }
  // A value per (set, property, tile) and per (set, tile) link that differs
  // across all three, so a byte in the wrong place shows.
  static int propvalue(int t, int p, int n) { return (t * 31 + p * 7 + n) & 0xff; }
  static int linkvalue(int t, int n) { return (t * 13 + n * 3 + 1) & 0xff; }
  void fill() {
    for (int t = 0; t < TILESETS; ++t) {
      for (int p = 0; p < SPROPS; ++p)
        for (int n = 0; n < TILES; ++n) tset[t]->props[p][n] = propvalue(t, p, n);
      for (int n = 0; n < TILES; ++n) tset[t]->anim[n] = linkvalue(t, n);
    }
  }
  testutil::scoped_folder folder;
};

TEST_F(TileFiles, SavedFileHasTheExactLayoutAndReadsBack) {
  fill();
  tset[2]->props[1][7] = 300;  // only the low 8 bits are kept
  tset[4]->anim[9] = -1;
  tileset::saveall();

  auto bytes = testutil::read_bytes("Graphics/tile1.tst");
  ASSERT_EQ(bytes.size(), 22529u);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8),
            (std::vector<unsigned char>{14, 0, 0, 0, 5, 0, 0, 0}));
  for (int t = 0; t < TILESETS; ++t) {
    for (int p = 0; p < SPROPS; ++p)
      for (int n = 0; n < TILES; ++n) {
        int want = (t == 2 && p == 1 && n == 7) ? 300 & 0xff : propvalue(t, p, n);
        ASSERT_EQ(bytes[1024 + 1536 * t + 256 * p + n], want) << t << " " << p << " " << n;
      }
    for (int n = 0; n < TILES; ++n) {
      int want = (t == 4 && n == 9) ? 0xff : linkvalue(t, n);
      ASSERT_EQ(bytes[1024 + 1536 * t + 1280 + n], want) << t << " " << n;
    }
  }
  EXPECT_EQ(bytes[22527], linkvalue(13, 255));

  tileset::createall();  // all zero again
  tileset::loadall();
  for (int t = 0; t < TILESETS; ++t)
    for (int n = 0; n < TILES; ++n) {
      ASSERT_EQ(tset[t]->anim[n], (t == 4 && n == 9) ? 255 : linkvalue(t, n));
      for (int p = 0; p < SPROPS; ++p)
        ASSERT_EQ(tset[t]->props[p][n], (t == 2 && p == 1 && n == 7) ? 44 : propvalue(t, p, n));
    }
}

TEST_F(TileFiles, HandBuiltFileIsReadByOffsetNotByHeader) {
  std::vector<unsigned char> bytes(22529, 0);
  bytes[0] = 99;                                       // header counts are not trusted
  bytes[1024 + 3 * 256 + 5] = 4;                       // set 0, Auto-animate of tile 5
  bytes[1024 + 1536 * 7 + 4 * 256 + 200] = 2;          // set 7, Special of tile 200
  bytes[1024 + 1536 * 13 + 1280 + 255] = 17;           // set 13, link of tile 255
  testutil::write_bytes("Graphics/TILE1.TST", bytes);  // found whatever the case
  fill();
  tileset::loadall();
  EXPECT_EQ(tset[0]->props[3][5], 4);
  EXPECT_EQ(tset[7]->props[4][200], 2);
  EXPECT_EQ(tset[13]->anim[255], 17);
  EXPECT_EQ(tset[13]->anim[254], 0);
  EXPECT_EQ(tset[0]->props[0][0], 0);
}

TEST_F(TileFiles, MissingOrShortFileReadsAsZeros) {
  auto load = [] {
    testing::internal::CaptureStderr();
    tileset::loadall();
    return testing::internal::GetCapturedStderr();
  };
  fill();
  EXPECT_EQ(load(), "");  // no file: nothing to report
  for (int t = 0; t < TILESETS; ++t)
    for (int n = 0; n < TILES; ++n) {
      ASSERT_EQ(tset[t]->anim[n], 0);
      for (int p = 0; p < SPROPS; ++p) ASSERT_EQ(tset[t]->props[p][n], 0);
    }

  // Cut in the middle of set 1's Surface row.
  std::vector<unsigned char> bytes(1024 + 1536 + 10, 9);
  testutil::write_bytes("Graphics/tile1.tst", bytes);
  EXPECT_EQ(load(),
            "Tile definition file Graphics/tile1.tst is damaged and its missing bytes read as 0: "
            "it holds 2570 of 22529 bytes.\n");
  EXPECT_EQ(tset[0]->anim[255], 9);
  EXPECT_EQ(tset[1]->props[0][9], 9);
  EXPECT_EQ(tset[1]->props[0][10], 0);
  EXPECT_EQ(tset[13]->anim[255], 0);

  // Only the spare last byte missing: every field is there.
  testutil::write_bytes("Graphics/tile1.tst", std::vector<unsigned char>(22528, 9));
  EXPECT_EQ(load(), "");
  EXPECT_EQ(tset[13]->anim[255], 9);

  // A folder in the file's place is damaged, not missing.
  std::filesystem::remove("Graphics/tile1.tst");
  std::filesystem::create_directory("Graphics/tile1.tst");
  EXPECT_EQ(
      load(),
      "Tile definition file Graphics/tile1.tst is damaged and every tile property reads as 0: "
      "it is a folder, not a file.\n");
  EXPECT_EQ(tset[13]->anim[255], 0);

  // Nor may a named pipe or a huge file in its place hold up the world load.
  std::filesystem::remove("Graphics/tile1.tst");
  ASSERT_EQ(::mkfifo("Graphics/tile1.tst", 0644), 0);
  {
    const testutil::pipe_watch watch("Graphics/tile1.tst");
    EXPECT_EQ(
        load(),
        "Tile definition file Graphics/tile1.tst is damaged and every tile property reads as 0: "
        "it is not a plain file.\n");
    EXPECT_FALSE(watch.waited());
  }
  std::filesystem::remove("Graphics/tile1.tst");
  ASSERT_TRUE(testutil::make_sparse("Graphics/tile1.tst", off_t{64} << 30));
  EXPECT_EQ(
      load(),
      "Tile definition file Graphics/tile1.tst is damaged and every tile property reads as 0: "
      "it is 68719476736 bytes, more than the 1048576 such a file may be.\n");
}

TEST_F(TileFiles, FailedWriteIsFatalAndKeepsTheOldFile) {
  std::vector<unsigned char> old(22529, 3);
  testutil::write_bytes("Graphics/tile1.tst", old);
  fill();
  // Files may not grow past 4 KiB for the moment, so the 22529-byte write
  // fails part-way, even for root.
  const testutil::run_result r = testutil::run_with_file_limit(4096, [] { tileset::saveall(); });

  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Couldn't write the tile definitions!\n");
  EXPECT_EQ(testutil::read_bytes("Graphics/tile1.tst"), old);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Graphics"), {}), 1);
}

TEST_F(TileFiles, LoadingPutsTheBaseSheetsBack) {
  // Sheet 6 exists; the others are missing and stay null.
  std::vector<unsigned char> rgba(128 * 128 * 4, 255);
  ASSERT_TRUE(pf::write_png("Graphics/!tiles6.png", rgba.data(), 128, 128));
  tset[5]->image =
      pf::imagestrip::from_rgba(rgba.data(), 16, 16, 16, 16, 1);  // an alternative sheet
  auto alternative = tset[5]->image;
  tileset::loadall();
  ASSERT_NE(tset[5]->image, nullptr);
  EXPECT_NE(tset[5]->image, alternative);
  EXPECT_EQ(tset[5]->image->frames(), 256);
  EXPECT_EQ(tset[5]->image->width(), 8);
  EXPECT_EQ(tset[5]->image->handle_x(), 0);
  EXPECT_EQ(tset[4]->image, nullptr);
}

TEST(TileSets, AnimationBlockFollowsTheTablesAndNoneIsOneCell) {
  tileset t;
  t.props.assign(5, std::vector<int>(256, 0));
  animtilex = {0, 1, 1, 2, 2, 3, 1, 3, 2, 3};
  animtiley = {0, 1, 2, 1, 2, 1, 3, 2, 3, 3};
  struct Case {
    int value, w, h;
  };
  for (Case c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 1, 2}, Case{7, 3, 2}, Case{9, 3, 3},
                 Case{10, 1, 1}, Case{-3, 1, 1}}) {
    t.props[tileset::AUTOANIMATE][40] = c.value;
    int w = -1, h = -1;
    t.animblock(40, w, h);
    EXPECT_EQ(w, c.w) << c.value;
    EXPECT_EQ(h, c.h) << c.value;
  }
  animtilex.clear();
  animtiley.clear();
}

// ---- planes ----

// A plane of w x h cells whose tiles number the cells, all in tile set 1.
std::shared_ptr<plane> numbered(int w, int h) {
  auto p = std::make_shared<plane>();
  p->resize(w, h);
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      p->cell(i, j)->c = 1 + i * h + j;
      p->cell(i, j)->tileset = 1;
    }
  return p;
}

std::shared_ptr<position> at(int x, int y) {
  auto p = std::make_shared<position>();
  p->x = x;
  p->y = y;
  return p;
}

TEST(Planes, CellsAndWorldPointsConvert) {
  plane p;
  p.resize(10, 6);
  struct Case {
    int cx, cy, wx, wy;
  };
  for (Case c : {Case{0, 0, -144, -80}, Case{9, 5, 144, 80}, Case{5, 3, 16, 16}}) {
    auto w = p.worldat(c.cx, c.cy);
    EXPECT_EQ(w->x, c.wx);
    EXPECT_EQ(w->y, c.wy);
  }
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 6; ++j) {
      auto w = p.worldat(i, j);
      for (int dx : {-16, 15})
        for (int dy : {-16, 15}) {
          auto m = p.mapat(w->x + dx, w->y + dy);
          ASSERT_EQ(m->x, i);
          ASSERT_EQ(m->y, j);
        }
    }
  // Beyond the edges the nearest edge cell; just left of the plane truncates to 0.
  struct Clamp {
    int wx, wy, cx, cy;
  };
  for (Clamp c : {Clamp{-161, -97, 0, 0}, Clamp{-5000, 5000, 0, 5}, Clamp{160, 96, 9, 5},
                  Clamp{2000000000, -2000000000, 9, 0}}) {
    auto m = p.mapat(c.wx, c.wy);
    EXPECT_EQ(m->x, c.cx) << c.wx;
    EXPECT_EQ(m->y, c.cy) << c.wy;
  }
  plane none;
  EXPECT_EQ(none.mapat(50, 50)->x, 0);
  EXPECT_EQ(none.cell(0, 0), nullptr);
}

TEST(Planes, CreateCopiesARectangleAndClearRefills) {
  auto src = numbered(5, 4);
  src->setcell(2, 1, signloc::Create());
  src->cell(2, 1)->c = 77;
  for (auto [x1, y1, x2, y2] : {std::array{1, 1, 3, 2}, std::array{3, 2, 1, 1}}) {
    auto copy = plane::Create(0, src.get(), x1, y1, x2, y2);
    ASSERT_EQ(copy->xsize, 3);
    ASSERT_EQ(copy->ysize, 2);
    EXPECT_EQ(copy->cell(0, 0)->c, src->cell(1, 1)->c);
    EXPECT_EQ(copy->cell(2, 1)->c, src->cell(3, 2)->c);
    EXPECT_EQ(copy->cell(1, 0)->c, 77);
    EXPECT_EQ(copy->cell(1, 0)->read(0), "");  // copied as a plain cell
  }
  // A rectangle reaching past the source copies empty cells there.
  auto past = plane::Create(0, src.get(), 4, 3, 5, 3);
  EXPECT_EQ(past->cell(0, 0)->c, src->cell(4, 3)->c);
  EXPECT_EQ(past->cell(1, 0)->c, 0);

  planexsize = {4, 7, 1, 1, 1};
  planeysize = {2, 3, 1, 1, 1};
  auto fresh = plane::Create(1, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(fresh->xsize, 7);
  EXPECT_EQ(fresh->ysize, 3);
  EXPECT_EQ(plane::Create(9, nullptr, 0, 0, 0, 0)->xsize, 0);
  planexsize.clear();
  planeysize.clear();

  auto p = numbered(4, 4);
  p->clear(2, 3, 1, 0, src.get());
  EXPECT_EQ(p->cell(0, 0)->c, src->cell(1, 0)->c);
  EXPECT_EQ(p->cell(1, 2)->c, src->cell(2, 2)->c);
  EXPECT_EQ(p->cell(2, 0)->c, 1 + 2 * 4);  // outside the cleared block
  EXPECT_EQ(p->cell(0, 3)->c, 1 + 3);
  p->clear(-1, 0, 0, 0, nullptr);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) ASSERT_EQ(p->cell(i, j)->c, 0);
}

TEST(Planes, WriteAndReadGiveBackEveryKindOfCell) {
  auto p = numbered(3, 2);
  auto sign = signloc::Create();
  sign->c = 12;
  sign->tileset = 4;
  sign->addtext("DOOR", 0);
  sign->addtext("5", 1);
  sign->addtext("", 2);
  sign->addtext("ignored", 3);
  p->setcell(1, 0, sign);
  auto sw = switchloc::Create(1, 1);
  sw->c = 9;
  sw->tileset = 13;
  sw->toggle = 1;
  sw->swait = 20;
  sw->addloc(at(2, 1));
  sw->addloc(at(0, 0));
  sw->addloc(at(2, 1));  // the same cell may be linked twice
  p->setcell(2, 1, sw);

  auto buf = pf::bytebuffer::create(4096);
  long end = p->bwrite(*buf, 1024);
  // Column 0: two plain cells; column 1: the sign, then a plain cell.
  EXPECT_EQ(buf->peek_byte(1024), 1);
  EXPECT_EQ(buf->peek_byte(1025), 1);
  EXPECT_EQ(buf->peek_byte(1028), 254);
  EXPECT_EQ(buf->peek_byte(1029), 4);
  EXPECT_EQ(buf->peek_byte(1030), 12);
  EXPECT_EQ(buf->peek_byte(1031), 4);  // "DOOR"'s length byte
  // After the sign's three aligned strings the next cell starts at 1120.
  EXPECT_EQ(buf->peek_byte(1120), 1);
  EXPECT_EQ(buf->peek_byte(1121), 1 + 1 * 2 + 1);
  // Then column 2: a plain cell and the switch.
  const long q = 1124;
  std::vector<int> head;
  for (long k = q; k < q + 6; ++k) head.push_back(buf->peek_byte(k));
  EXPECT_EQ(head, (std::vector<int>{255, 13, 9, 1, 1, 3}));
  EXPECT_EQ(buf->peek_int(q + 6), 2);
  EXPECT_EQ(buf->peek_int(q + 10), 1);
  EXPECT_EQ(buf->peek_int(q + 14), 0);
  EXPECT_EQ(end, q + 6 + 3 * 8);

  plane back;
  back.resize(3, 2);
  testing::internal::CaptureStdout();
  EXPECT_EQ(back.bread(*buf, 1024), end);
  testing::internal::GetCapturedStdout();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(back.cell(i, j)->c, p->cell(i, j)->c);
      EXPECT_EQ(back.cell(i, j)->tileset, p->cell(i, j)->tileset);
    }
  auto* rsign = dynamic_cast<signloc*>(back.cell(1, 0));
  ASSERT_NE(rsign, nullptr);
  EXPECT_EQ(rsign->read(0), "DOOR");
  EXPECT_EQ(rsign->read(1), "5");
  EXPECT_EQ(rsign->read(2), "");
  auto* rsw = dynamic_cast<switchloc*>(back.cell(2, 1));
  ASSERT_NE(rsw, nullptr);
  EXPECT_EQ(rsw->t, 1);
  EXPECT_EQ(rsw->show, 1);
  EXPECT_EQ(rsw->toggle, 0);  // every switch comes back off
  EXPECT_EQ(rsw->swait, 0);
  EXPECT_EQ(rsw->loclist.count(), 3);
  EXPECT_TRUE(rsw->hasloc(0, 0));
  rsw->removeloc(2, 1);
  EXPECT_EQ(rsw->loclist.count(), 1);
  EXPECT_FALSE(rsw->hasloc(2, 1));
  EXPECT_EQ(dynamic_cast<switchloc*>(back.cell(0, 0)), nullptr);

  // A buffer cut short reads as zeros and the offset tells the caller.
  auto cut = pf::bytebuffer::create(1030);
  std::copy(buf->data(), buf->data() + 1030, cut->data());
  plane shortp;
  shortp.resize(3, 2);
  testing::internal::CaptureStdout();
  EXPECT_GT(shortp.bread(*cut, 1024), 1030);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(shortp.cell(2, 1)->c, 0);
}

TEST(Planes, SwitchHoldsAtMost255Links) {
  auto sw = switchloc::Create(0, 0);
  for (int k = 0; k < 300; ++k) EXPECT_EQ(sw->addloc(at(k, 0)), k < 255 ? 1 : 0);
  EXPECT_EQ(sw->loclist.count(), 255);
  // Even a list grown past the limit by hand writes a record that reads back.
  sw->loclist.add_last(at(999, 0));
  plane p;
  p.resize(1, 1);
  p.setcell(0, 0, sw);
  auto buf = pf::bytebuffer::create(4096);
  long end = p.bwrite(*buf, 0);
  EXPECT_EQ(buf->peek_byte(5), 255);
  EXPECT_EQ(end, 6 + 255 * 8);
  plane back;
  back.resize(1, 1);
  EXPECT_EQ(back.bread(*buf, 0), end);
  auto* rsw = dynamic_cast<switchloc*>(back.cell(0, 0));
  ASSERT_NE(rsw, nullptr);
  EXPECT_EQ(rsw->loclist.count(), 255);
  EXPECT_EQ(rsw->loclist.last()->x, 254);
}

// Switches flipping and stepping their links, with tile links 5 -> 6 -> 7 in
// every set.
class Switches : public ::testing::Test {
 protected:
  void SetUp() override {
    tileset::createall();
    for (auto& t : tset) {
      t->anim[5] = 6;
      t->anim[6] = 7;
    }
    here = std::make_shared<map>();
    here->p = {std::make_shared<plane>()};
    here->p[0]->resize(3, 3);
    for (auto& cell : here->p[0]->m) cell->c = 5;
    splane = 0;
  }
  void TearDown() override {
    here.reset();
    splane = 1;
    tset.clear();
  }
  maploc& cell(int x, int y) { return *here->p[0]->cell(x, y); }
};

TEST_F(Switches, LinksStepTheirCellsAndLinksOutsideThePlaneAreSkipped) {
  auto sw = switchloc::Create(0, 0);
  sw->c = 5;
  for (auto [x, y] : {std::pair{1, 1}, {1, 1}, {-1, 0}, {3, 0}, {0, 3}, {2, 0}})
    sw->addloc(at(x, y));
  sw->fliptoggle();
  EXPECT_EQ(sw->c, 6);         // its own tile steps too
  EXPECT_EQ(cell(1, 1).c, 7);  // linked twice, stepped twice
  EXPECT_EQ(cell(2, 0).c, 6);
  EXPECT_EQ(cell(0, 0).c, 5);
  EXPECT_EQ(cell(2, 2).c, 5);
}

TEST_F(Switches, OnOffSwitchFlipsBackAndOneTimeSwitchStaysOn) {
  auto onoff = switchloc::Create(0, 0);
  auto once = switchloc::Create(1, 0);
  onoff->fliptoggle();
  EXPECT_EQ(onoff->gettoggle(), 1);
  EXPECT_EQ(onoff->swait, 50);
  // The room drawing asks swaitcheck every frame and flips on a touch once it
  // says yes: 49 frames of waiting, then free.
  int frames = 0;
  while (!onoff->swaitcheck()) ++frames;
  EXPECT_EQ(frames, 49);
  onoff->fliptoggle();
  EXPECT_EQ(onoff->gettoggle(), 0);

  once->fliptoggle();
  once->swait = 0;
  once->fliptoggle();
  EXPECT_EQ(once->gettoggle(), 1);
  EXPECT_EQ(once->swait, 0);  // the second touch did nothing

  maploc plain;
  EXPECT_EQ(plain.swaitcheck(), 1);
  EXPECT_EQ(plain.gettoggle(), 0);
}

TEST_F(Switches, TileSetOutsideTheRangeIsEmpty) {
  maploc ok, bad, neg;
  ok.c = 5;
  ok.tileset = 13;
  bad.c = 5;
  bad.tileset = 14;
  neg.c = 5;
  neg.tileset = -1;
  EXPECT_FALSE(ok.empty());
  EXPECT_TRUE(bad.empty());
  EXPECT_TRUE(neg.empty());
  ok.nextframe();
  bad.nextframe();
  EXPECT_EQ(ok.c, 6);
  EXPECT_EQ(bad.c, 5);  // no set, no link: left alone

  // Written as the empty cell, so a set of 254 cannot pose as a sign.
  bad.tileset = 254;
  auto buf = pf::bytebuffer::create(8);
  EXPECT_EQ(bad.bwrite(*buf, 0), 2);
  EXPECT_EQ(buf->peek_byte(0), 0);
  EXPECT_EQ(buf->peek_byte(1), 0);

  // A set byte of 20 in a file reads as a cell that is drawn as empty.
  buf->poke_byte(0, 20);
  buf->poke_byte(1, 5);
  plane p;
  p.resize(1, 1);
  p.bread(*buf, 0);
  EXPECT_TRUE(p.cell(0, 0)->empty());
}

TEST(Macros, SheetStampsTakeTheTileRectangle) {
  answers::make_editor().stileset = 3;
  for (auto [a, b] : {std::pair{20, 34}, std::pair{34, 20}}) {
    auto mc = macro::gettilesetmacro(7, a, b);
    EXPECT_EQ(mc->t, 2);
    EXPECT_EQ(mc->number, 7);
    ASSERT_EQ(mc->p->xsize, 3);
    ASSERT_EQ(mc->p->ysize, 2);
    std::vector<int> tiles;
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) tiles.push_back(mc->p->cell(i, j)->c);
    EXPECT_EQ(tiles, (std::vector<int>{18, 19, 20, 34, 35, 36}));
    EXPECT_EQ(mc->p->cell(2, 1)->tileset, 3);
  }
  auto from = numbered(4, 4);
  auto mc = macro::getmacro(2, 0, from.get(), 3, 3, 2, 1);
  EXPECT_EQ(mc->t, 0);
  EXPECT_EQ(mc->p->xsize, 2);
  EXPECT_EQ(mc->p->ysize, 3);
  EXPECT_EQ(mc->p->cell(0, 0)->c, from->cell(2, 1)->c);
  answers::reset();
}

TEST(Macros, PastingPilesUpOnTheLastColumnAndRow) {
  // A 3 x 2 stamp with tiles 1..6 row by row.
  macro mc;
  mc.p = std::make_shared<plane>();
  mc.p->resize(3, 2);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      mc.p->cell(i, j)->c = 1 + j * 3 + i;
      mc.p->cell(i, j)->tileset = 2;
    }
  plane target;
  target.resize(5, 4);
  auto sign = signloc::Create();
  sign->addtext("kept", 0);
  target.setcell(4, 3, sign);

  position pos;
  pos.x = 3;  // the second-to-last column
  pos.y = 3;  // the last row
  mc.draw(target, pos);
  EXPECT_EQ(target.cell(3, 3)->c, 4);  // the later row over the earlier
  EXPECT_EQ(target.cell(4, 3)->c, 6);  // the third column last
  EXPECT_EQ(target.cell(4, 3)->tileset, 2);
  EXPECT_EQ(target.cell(4, 3)->read(0), "kept");  // the sign stays a sign
  EXPECT_EQ(target.cell(3, 2)->c, 0);

  // Cells that would land left of or above the plane are dropped.
  plane small;
  small.resize(2, 2);
  pos.x = -2;
  pos.y = 0;
  mc.draw(small, pos);
  EXPECT_EQ(small.cell(0, 0)->c, 3);
  EXPECT_EQ(small.cell(0, 1)->c, 6);
  EXPECT_EQ(small.cell(1, 0)->c, 0);
  plane none;
  mc.draw(none, pos);  // nothing to paste into
}

}  // namespace
