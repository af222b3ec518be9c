// The level editor, driven as a level author drives it: the game built at the
// highest debug level, E pressed in play, then keys and the mouse frame by
// frame. What it edits is checked in the room and in the files it writes,
// read back through the engine's own readers.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "engine/map_strings.h"
#include "engine/plane.h"
#include "engine/tileset.h"
#include "tests/gameplay_fixture.h"

namespace {

using namespace scenario;

// With the camera at the world origin and zoom 1, the 20 x 15 planes of the
// test's room cover the screen exactly: cell (c, r) lies under screen pixels
// c * 32 to c * 32 + 31 and r * 32 to r * 32 + 31.
void point_at(int c, int r) { pf::inject::mouse_move(c * 32 + 16, r * 32 + 16); }
// A click: pressed and released between two frames, so the editor sees the
// hit and never the button held.
void click(int button) {
  pf::inject::mouse_button(button, true);
  pf::inject::mouse_button(button, false);
}

// What the editor is made to do: steps taken one after another, each called
// at every present from the frame after the step before it ended, until it
// says it is done. Input given at a present is what the next frame reads.
class script {
 public:
  using step = std::function<bool()>;
  script& until(step st) {
    steps_.push_back(std::move(st));
    return *this;
  }
  // act, wait presents after the step before ended.
  script& then(long wait, std::function<void()> act) {
    auto left = std::make_shared<long>(wait);
    return until([left, act] {
      if (--*left > 0) return false;
      act();
      return true;
    });
  }
  script& then(const script& more) {
    steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
    return *this;
  }
  // The key held for exactly one frame.
  script& hold(int vk) {
    then(1, [vk] { down(vk); });
    return then(1, [vk] { up(vk); });
  }
  // vk opens a prompt, which is answered with text, one character a frame,
  // then Return. The prompt clears the keyboard as it opens, so the key
  // reads up from its first frame on. Each letter and digit is also a press
  // of its key, as on a real keyboard.
  script& ask(int vk, const std::string& text) {
    then(1, [vk] { down(vk); });
    until([vk] { return !pf::key_down(vk); });
    then(1, [vk, text] {
      up(vk);
      pf::inject::text(text);
      for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
          tap(std::toupper(static_cast<unsigned char>(c)));
    });
    return then(static_cast<long>(text.size()) + 1, [] { tap(pf::KEY_RETURN); });
  }
  // One present: runs the current step; false once every step is done.
  bool present() {
    if (at_ >= steps_.size()) return false;
    if (steps_[at_]()) ++at_;
    return true;
  }

 private:
  std::vector<step> steps_;
  size_t at_ = 0;
};

// A map file as the engine's readers see it.
struct saved_room {
  int planes = 0, gameplane = 0, warpcombo = 0, points = 0, sfx = 0, leeway = 0;
  int mapx1 = 0, mapy1 = 0, mapx2 = 0, mapy2 = 0;
  std::vector<std::shared_ptr<plane>> p;
  std::vector<record> objects;
  std::vector<std::array<int, 4>> pointrecords;  // path column, row, camera column, row
};

saved_room read_room(int n) {
  saved_room room;
  const mapfile_loaded file = mapfile_load(1, n);
  EXPECT_TRUE(file.buffer) << file.path << " " << file.refusal;
  if (!file.buffer) return room;
  const pf::bytebuffer& b = *file.buffer;
  room.planes = b.peek_int(mapfile::PLANES);
  const long d = mapfile::fields(room.planes);
  room.gameplane = b.peek_int(d + mapfile::GAMEPLANE);
  room.warpcombo = b.peek_int(d + mapfile::WARPCOMBO);
  room.points = b.peek_int(d + mapfile::POINTS);
  room.sfx = b.peek_int(d + mapfile::SFX);
  room.leeway = b.peek_int(d + mapfile::LEEWAY);
  room.mapx1 = b.peek_int(d + mapfile::MAPX1);
  room.mapy1 = b.peek_int(d + mapfile::MAPY1);
  room.mapx2 = b.peek_int(d + mapfile::MAPX2);
  room.mapy2 = b.peek_int(d + mapfile::MAPY2);
  testing::internal::CaptureStdout();
  long offset = mapfile::BODY;
  for (int i = 0; i < room.planes; ++i) {
    auto pl = std::make_shared<plane>();
    pl->resize(b.peek_int(mapfile::xsize(i)), b.peek_int(mapfile::ysize(i)));
    offset = pl->bread(b, offset);
    room.p.push_back(pl);
  }
  for (int j = 0; j < b.peek_int(mapfile::OBJECTS); ++j) {
    gameobj g;
    offset = g.bread(b, offset);
    room.objects.push_back({g.oparam1, g.oparam2, g.oparam3, g.oparam4});
  }
  testing::internal::GetCapturedStdout();
  for (int j = 0; j < room.points; ++j, offset += mapfile::POINT)
    room.pointrecords.push_back({b.peek_int(offset), b.peek_int(offset + 4), b.peek_int(offset + 8),
                                 b.peek_int(offset + 12)});
  return room;
}

// The tile and set of a cell, and its kind: 'p' plain, 's' sign, 'w' switch.
struct cellseen {
  int c, set;
  char kind;
  bool operator==(const cellseen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const cellseen& c) {
  return o << "(tile " << c.c << ", set " << c.set << ", " << c.kind << ")";
}
cellseen seen(const plane& pl, int c, int r) {
  const maploc* cell = pl.cell(c, r);
  if (!cell) return {-1, -1, '?'};
  const char kind = dynamic_cast<const signloc*>(cell)     ? 's'
                    : dynamic_cast<const switchloc*>(cell) ? 'w'
                                                           : 'p';
  return {cell->c, cell->tileset, kind};
}

plane& gameplane_now() { return *here->planeat(gameplane); }

class Editor : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The editor writes the tile definitions into the graphics folder: the
    // test's own, with the game's pictures and tile definitions linked in.
    std::filesystem::remove("graphics");
    std::filesystem::create_directory("graphics");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(GAME_DIR) / "graphics"))
      std::filesystem::create_symlink(entry.path(),
                                      std::filesystem::path("graphics") / entry.path().filename());
    std::filesystem::remove("graphics/tile1.tst");
    std::filesystem::copy_file(std::filesystem::path(GAME_DIR) / "graphics/tile1.tst",
                               "graphics/tile1.tst");
    // The item lies off the hero's opening walk, so he passes it untouched.
    write_room_n(1, {{"item", -200, 80, 3}});
    write_room_n(2, {});
    debug = 10;
  }

  // Plays to the hero's first free frame, opens the editor with E and, from
  // the editor's first frame on, centres the camera on the world origin with
  // R and runs the script; checks run once the script is done, still inside
  // the editor. Returns what the game printed.
  static std::string edit_room(const script& s, const std::function<void()>& checks) {
    script all;
    all.then(1, [] { tap(pf::KEY_R); }).then(s).then(1, [checks] {
      checks();
      stop();
    });
    bool editing = false;
    std::string printed;
    const int status = play_free(
        [&](long p) {
          if (p == 1) tap(pf::KEY_E);
          editing = editing || edit != 0;
          if (editing) all.present();
        },
        nullptr, &printed);
    EXPECT_EQ(status, STOPPED);
    return printed;
  }
};

TEST_F(Editor, PaintsTilesStampsAndSignpostsAndSavesThem) {
  script s;
  // Tile 3 of the first sheet is the signpost tile here, no other.
  s.then(1, [] {
    for (int t = 0; t < TILES; ++t)
      tset[0]->props[tileset::SPECIAL][static_cast<size_t>(t)] = t == 3 ? 3 : 0;
  });
  // A tile chosen with the wheel, painted; a cell emptied with the right button.
  for (int i = 0; i < 4; ++i) s.then(1, [] { pf::inject::mouse_wheel(1); });
  s.then(1, [] {
    point_at(3, 4);
    pf::inject::mouse_button(1, true);
  });
  s.then(1, [] { point_at(4, 4); });
  s.then(1, [] {
    pf::inject::mouse_button(1, false);
    point_at(5, 5);
    pf::inject::mouse_button(1, true);
  });
  s.then(1, [] { point_at(5, 4); });
  s.then(1, [] {
    pf::inject::mouse_button(1, false);
    pf::inject::mouse_button(2, true);
  });
  s.then(1, [] { pf::inject::mouse_button(2, false); });
  // A stamp of the rectangle (3, 4) to (5, 5), pasted at (10, 10).
  s.then(1, [] {
    point_at(3, 4);
    down(pf::KEY_LSHIFT);
    pf::inject::mouse_button(1, true);
  });
  s.then(1, [] {
    pf::inject::mouse_button(1, false);
    up(pf::KEY_LSHIFT);
    point_at(5, 5);
    down(pf::KEY_LCONTROL);
    click(1);
  });
  s.then(1, [] {
    up(pf::KEY_LCONTROL);
    EXPECT_EQ(e->smacro, 1);
    EXPECT_EQ(e->macros, 1);
    EXPECT_FALSE(e->spos1);
    point_at(10, 10);
    pf::inject::mouse_button(1, true);
  });
  s.then(1, [] { pf::inject::mouse_button(1, false); });
  // Back to single tiles: a signpost tile makes a signpost, whose lines are asked.
  s.then(1, [] {
    tap(pf::KEY_J);
    pf::inject::mouse_wheel(-1);
    point_at(6, 6);
  });
  s.then(1, [] { pf::inject::mouse_button(1, true); });
  s.then(1, [] { pf::inject::mouse_button(1, false); });
  s.ask(pf::KEY_Y, "1");
  s.ask(pf::KEY_U, "2 north");
  s.ask(pf::KEY_I, "Hello there");
  s.hold(pf::KEY_0);

  edit_room(s, [] {
    const plane& pl = gameplane_now();
    EXPECT_EQ(seen(pl, 3, 4), (cellseen{4, 0, 'p'}));
    EXPECT_EQ(seen(pl, 4, 4), (cellseen{4, 0, 'p'}));
    EXPECT_EQ(seen(pl, 5, 4), (cellseen{0, 0, 'p'}));
    EXPECT_EQ(seen(pl, 5, 5), (cellseen{4, 0, 'p'}));
    const maploc* sign = pl.cell(6, 6);
    ASSERT_TRUE(dynamic_cast<const signloc*>(sign));
    EXPECT_EQ(sign->read(0), "1");
    EXPECT_EQ(sign->read(1), "2 north");
    EXPECT_EQ(sign->read(2), "Hello there");
  });

  const saved_room room = read_room(1);
  ASSERT_EQ(room.planes, 3);
  const plane& pl = *room.p[1];
  const std::vector<std::pair<std::array<int, 2>, cellseen>> cells = {
      {{3, 4}, {4, 0, 'p'}},   {{4, 4}, {4, 0, 'p'}},   {{5, 4}, {0, 0, 'p'}},
      {{3, 5}, {0, 0, 'p'}},   {{4, 5}, {0, 0, 'p'}},   {{5, 5}, {4, 0, 'p'}},
      {{10, 10}, {4, 0, 'p'}}, {{11, 10}, {4, 0, 'p'}}, {{12, 10}, {0, 0, 'p'}},
      {{10, 11}, {0, 0, 'p'}}, {{12, 11}, {4, 0, 'p'}}, {{13, 10}, {0, 0, 'p'}},
      {{6, 6}, {3, 0, 's'}},
  };
  for (const auto& [at, want] : cells)
    EXPECT_EQ(seen(pl, at[0], at[1]), want) << at[0] << ", " << at[1];
  EXPECT_EQ(pl.cell(6, 6)->read(1), "2 north");
  EXPECT_EQ(pl.cell(6, 6)->read(2), "Hello there");
  // The objects and the path are saved as they were.
  ASSERT_EQ(room.objects.size(), 2u);
  EXPECT_EQ(room.objects[0].type, "player");
  EXPECT_EQ(room.objects[1].type, "item");
  EXPECT_EQ(room.points, 3);
}

TEST_F(Editor, PlacesMovesSelectsAndDeletesObjects) {
  script s;
  s.then(1, [] { tap(pf::KEY_M); });
  // An enemy of the second kind, placed on a cell: it is the selected object.
  s.then(1, [] { tap(pf::KEY_SPACE); });
  s.then(1, [] { tap(pf::KEY_SPACE); });
  s.then(1, [] {
    tap(pf::KEY_S);
    pf::inject::mouse_move(8 * 32 + 5, 12 * 32 + 3);
  });
  s.then(1, [] { click(1); });
  s.then(1, [] {
    ASSERT_TRUE(e->sobj);
    EXPECT_EQ(e->sobj->oparam1, "enemy");
    EXPECT_EQ(e->sobj->oparam4, 1);
    // The middle of column 8 and the bottom of row 12.
    EXPECT_EQ(e->sobj->oparam2, -48);
    EXPECT_EQ(e->sobj->oparam3, 176);
    EXPECT_TRUE(gol->contains(e->sobj));
  });
  // Dragged with the right button to another cell.
  s.then(1, [] {
    pf::inject::mouse_move(14 * 32 + 20, 11 * 32 + 9);
    pf::inject::mouse_button(2, true);
  });
  s.then(1, [] {
    pf::inject::mouse_button(2, false);
    ASSERT_TRUE(e->sobj);
    EXPECT_EQ(e->sobj->oparam2, 144);
    EXPECT_EQ(e->sobj->oparam3, 144);
    EXPECT_EQ(e->sobj->x, 144.0f);
  });
  // The item of the room selected by a click near it, then deleted with Left Shift.
  auto item = std::make_shared<std::shared_ptr<gameobj>>();
  s.then(1, [item] {
    for (const auto& g : *gol)
      if (g->oparam1 == "item") *item = g;
    ASSERT_TRUE(*item);
    pf::inject::mouse_move(320 + static_cast<int>((*item)->x) + 10,
                           240 + static_cast<int>((*item)->y) - 10);
    click(1);
  });
  s.then(1, [item] {
    EXPECT_EQ(e->sobj, *item);
    down(pf::KEY_LSHIFT);
    click(1);
  });
  s.then(1, [item] {
    up(pf::KEY_LSHIFT);
    EXPECT_FALSE(e->sobj);
    EXPECT_FALSE(gol->contains(*item));
    EXPECT_FALSE(grq->glist->contains(item->get()));
  });
  s.hold(pf::KEY_0);

  const std::string printed = edit_room(s, [] {});
  EXPECT_NE(printed.find("Killing: item"), std::string::npos);
  const saved_room room = read_room(1);
  ASSERT_EQ(room.objects.size(), 2u);
  EXPECT_EQ(room.objects[0].type, "player");
  EXPECT_EQ(room.objects[1].type, "enemy");
  EXPECT_EQ(room.objects[1].x, 144);
  EXPECT_EQ(room.objects[1].y, 144);
  EXPECT_EQ(room.objects[1].subtype, 1);
}

TEST_F(Editor, DeletingTheHeroOrEveryObjectLeavesTheHeroFitToPlaceAgain) {
  script s;
  s.then(1, [] { tap(pf::KEY_M); });
  s.then(1, [] {
    pf::inject::mouse_move(320 + static_cast<int>(player[0]->x),
                           240 + static_cast<int>(player[0]->y));
    down(pf::KEY_LSHIFT);
    click(1);
  });
  s.then(1, [] {
    up(pf::KEY_LSHIFT);
    EXPECT_FALSE(gol->contains(player[0]));
    EXPECT_EQ(player[0]->kill, 0);
  });
  // Right Shift and N with a click drop every object of the room; the click
  // then places the hero again where it was made.
  s.then(1, [] {
    down(pf::KEY_RSHIFT);
    down(pf::KEY_N);
    point_at(12, 3);
    click(1);
  });
  s.then(1, [] {
    up(pf::KEY_RSHIFT);
    up(pf::KEY_N);
  });
  edit_room(s, [] {
    ASSERT_EQ(gol->count(), 1);
    EXPECT_EQ(gol->first(), player[0]);
    EXPECT_EQ(e->sobj, player[0]);
    EXPECT_EQ(player[0]->kill, 0);
  });
}

TEST_F(Editor, LinksCellsToASwitchAndNeverA256thLink) {
  script s;
  s.then(1, [] { tap(pf::KEY_M); });
  s.then(1, [] { tap(pf::KEY_M); });
  // A new switch, then a link made, undone and made again.
  s.then(1, [] {
    point_at(5, 5);
    click(1);
  });
  s.then(1, [] {
    EXPECT_EQ(seen(gameplane_now(), 5, 5).kind, 'w');
    EXPECT_EQ(e->switchx, 5);
    EXPECT_EQ(e->switchy, 5);
    // Space names the next kind and gives it to the switch under the cursor.
    tap(pf::KEY_SPACE);
  });
  s.then(1, [] {
    EXPECT_EQ(e->switchnum, 1);
    point_at(7, 5);
    click(2);
  });
  s.then(1, [] {
    EXPECT_EQ(gameplane_now().cell(5, 5)->hasloc(7, 5), 1);
    click(2);
  });
  s.then(1, [] {
    EXPECT_EQ(gameplane_now().cell(5, 5)->hasloc(7, 5), 0);
    tap(pf::KEY_LCONTROL);
  });
  s.then(1, [] {
    auto* sw = dynamic_cast<switchloc*>(gameplane_now().cell(5, 5));
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->loclist.count(), 1);
    // Filled to the last link the file can count.
    for (int i = 1; i < switchloc::MAXLINKS; ++i) {
      auto p = std::make_shared<position>();
      p->x = i % 20;
      p->y = 14;
      sw->addloc(p);
    }
    point_at(9, 9);
    click(2);
  });
  s.hold(pf::KEY_0);

  const std::string printed = edit_room(s, [] {
    const maploc* sw = gameplane_now().cell(5, 5);
    EXPECT_EQ(dynamic_cast<const switchloc*>(sw)->loclist.count(), switchloc::MAXLINKS);
    EXPECT_EQ(sw->hasloc(9, 9), 0);
  });
  EXPECT_NE(printed.find("Link refused: a switch holds at most 255 links."), std::string::npos);
  const saved_room room = read_room(1);
  const auto* sw = dynamic_cast<const switchloc*>(room.p[1]->cell(5, 5));
  ASSERT_TRUE(sw);
  EXPECT_EQ(sw->t, 1);
  EXPECT_EQ(sw->loclist.count(), switchloc::MAXLINKS);
  EXPECT_EQ(sw->hasloc(7, 5), 1);
}

TEST_F(Editor, SetsPathAndCameraPointsAndTheRoomsSettings) {
  script s;
  for (int i = 0; i < 3; ++i) s.then(1, [] { tap(pf::KEY_M); });
  // Every point dropped, three path points, then camera points under them.
  s.then(1, [] { click(2); });
  s.then(1, [] { EXPECT_EQ(map::platform_count, 0); });
  for (int c : {2, 9, 17})
    s.then(1, [c] {
      point_at(c, 11);
      click(1);
    });
  s.then(1, [] {
    EXPECT_EQ(map::platform_count, 3);
    tap(pf::KEY_SPACE);
  });
  for (int c : {3, 9})
    s.then(1, [c] {
      point_at(c, 7);
      click(1);
    });
  // Fog, leeway 1, and the marker line from (-100, -50) to (40, 60).
  s.then(1, [] { tap(pf::KEY_S); });
  s.then(1, [] { tap(pf::KEY_L); });
  s.then(1, [] {
    pf::inject::mouse_move(220, 190);
    down(pf::KEY_NUM1);
  });
  s.then(2, [] { up(pf::KEY_NUM1); });
  s.then(1, [] {
    pf::inject::mouse_move(360, 300);
    down(pf::KEY_NUM2);
  });
  s.then(2, [] { up(pf::KEY_NUM2); });
  s.hold(pf::KEY_0);

  edit_room(s, [] {});
  const saved_room room = read_room(1);
  EXPECT_EQ(room.sfx, 1);
  EXPECT_EQ(room.leeway, 1);
  EXPECT_EQ((std::array<int, 4>{room.mapx1, room.mapy1, room.mapx2, room.mapy2}),
            (std::array<int, 4>{-100, -50, 40, 60}));
  ASSERT_EQ(room.points, 3);
  const std::vector<std::array<int, 4>> want = {{2, 11, 3, 7}, {9, 11, 9, 7}, {17, 11, 18, 10}};
  EXPECT_EQ(room.pointrecords, want);
}

TEST_F(Editor, TilePageEditsPropertiesLinksAndSheetStamps) {
  const std::vector<unsigned char> before = testutil::read_bytes("graphics/tile1.tst");
  ASSERT_EQ(before.size(), static_cast<size_t>(tileset::FILE_SIZE));
  script s;
  // Tile 19 of the second sheet: Surface stepped once, Special three times,
  // its link set to 21 with Left Control.
  s.then(1, [] { down(pf::KEY_T); });
  s.then(1, [] { up(pf::KEY_T); });
  s.then(1, [] { tap(pf::KEY_SPACE); });
  s.then(1, [] {
    pf::inject::mouse_move(3 * 16 + 8, 1 * 16 + 8);
    pf::inject::mouse_button(1, true);
  });
  s.then(1, [] {
    pf::inject::mouse_button(1, false);
    tap(pf::KEY_Z);
  });
  for (int i = 0; i < 3; ++i) s.then(1, [] { tap(pf::KEY_B); });
  s.then(1, [] {
    pf::inject::mouse_move(5 * 16 + 8, 1 * 16 + 8);
    down(pf::KEY_LCONTROL);
  });
  s.then(1, [] { up(pf::KEY_LCONTROL); });
  s.then(1, [] { down(pf::KEY_T); });
  s.then(1, [] {
    up(pf::KEY_T);
    EXPECT_EQ(e->stile, 19);
    EXPECT_EQ(e->stileset, 1);
  });
  s.then(1, [] { down(pf::KEY_LSHIFT); });
  s.hold(pf::KEY_0);
  s.then(1, [] { up(pf::KEY_LSHIFT); });
  // The page again: Left Shift with a click on tile 50 makes a stamp of the
  // sheet from tile 19 to it and closes the page.
  s.then(1, [] { down(pf::KEY_T); });
  s.then(1, [] {
    up(pf::KEY_T);
    pf::inject::mouse_move(2 * 16 + 8, 3 * 16 + 8);
    down(pf::KEY_LSHIFT);
    pf::inject::mouse_button(1, true);
  });
  s.then(1, [] {
    pf::inject::mouse_button(1, false);
    up(pf::KEY_LSHIFT);
  });

  edit_room(s, [] {
    EXPECT_EQ(e->smacro, 1);
    ASSERT_EQ(e->macrolist.count(), 1);
    const plane& stamp = *e->macrolist.first()->p;
    EXPECT_EQ(stamp.xsize, 2);
    EXPECT_EQ(stamp.ysize, 3);
    EXPECT_EQ(seen(stamp, 0, 0), (cellseen{18, 1, 'p'}));
    EXPECT_EQ(seen(stamp, 1, 2), (cellseen{51, 1, 'p'}));
  });

  // Only the three edited bytes of set 1, tile 19, changed on the disk.
  std::vector<unsigned char> want = before;
  const size_t set1 = tileset::FILE_BODY + tileset::SET_BYTES;
  want[set1 + 0 * TILES + 19] = static_cast<unsigned char>((before[set1 + 19] + 1) % 10);
  want[set1 + 4 * TILES + 19] = static_cast<unsigned char>((before[set1 + 4 * TILES + 19] + 3) % 5);
  want[set1 + 5 * TILES + 19] = 21;
  // Closing the page empties the first four properties of tile 0 of set 0.
  for (size_t k = 0; k < 4; ++k) want[tileset::FILE_BODY + k * TILES] = 0;
  EXPECT_EQ(testutil::read_bytes("graphics/tile1.tst"), want);
}

TEST_F(Editor, SaveAsRefusedKeepsTheRoomSavedUnderANewNumberWithoutObjects) {
  script s;
  // Refused: room 2 exists, room 300 is no room.
  s.ask(pf::KEY_8, "2");
  s.ask(pf::KEY_8, "300");
  s.then(1, [] {
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(gol->Count(), 2);
  });
  // A plain save after the refusal still writes the objects.
  s.hold(pf::KEY_0);
  s.ask(pf::KEY_8, "7");
  s.then(1, [] {
    EXPECT_EQ(stage, 7);
    EXPECT_EQ(gol->Count(), 0);
  });
  // Going to room 2 loads it; a room that does not exist changes nothing.
  s.ask(pf::KEY_3, "2");
  s.ask(pf::KEY_3, "9");

  const std::string printed = edit_room(s, [] { EXPECT_EQ(stage, 2); });
  EXPECT_NE(printed.find("Room 300 refused: rooms are numbered 1 to 255."), std::string::npos);
  EXPECT_EQ(read_room(1).objects.size(), 2u);
  EXPECT_EQ(read_room(7).objects.size(), 0u);
  EXPECT_FALSE(std::filesystem::exists("maps/1/map9.map"));
}

TEST_F(Editor, LoadsTheRoomAgainStepsModesPlanesAndZoomAndLeavesWithE) {
  script s;
  s.then(1, [] {
    pf::inject::mouse_wheel(1);
    point_at(3, 4);
  });
  s.then(1, [] { pf::inject::mouse_button(1, true); });
  s.then(1, [] { pf::inject::mouse_button(1, false); });
  // The item selected in the object mode, then M round to the map mode.
  s.then(1, [] { tap(pf::KEY_M); });
  s.then(1, [] {
    EXPECT_EQ(edit, 2);
    EXPECT_EQ(seen(gameplane_now(), 3, 4), (cellseen{1, 0, 'p'}));
    for (const auto& g : *gol)
      if (g->oparam1 == "item")
        pf::inject::mouse_move(320 + static_cast<int>(g->x), 240 + static_cast<int>(g->y));
    click(1);
  });
  s.then(1, [] {
    ASSERT_TRUE(e->sobj);
    tap(pf::KEY_M);
  });
  s.then(1, [] { tap(pf::KEY_M); });
  s.then(1, [] { tap(pf::KEY_M); });
  // The load question, answered Yes: the room as its file has it, nothing selected.
  s.then(1, [] {
    EXPECT_EQ(edit, 1);
    down(pf::KEY_1);
  });
  s.then(1, [] {
    up(pf::KEY_1);
    tap(pf::KEY_SPACE);
  });
  s.then(2, [] {
    EXPECT_EQ(seen(gameplane_now(), 3, 4), (cellseen{0, 0, 'p'}));
    EXPECT_FALSE(e->sobj);
    EXPECT_EQ(gol->Count(), 2);
    EXPECT_EQ(screenchange, 0);
    point_at(5, 5);
    pf::inject::mouse_button(1, true);
  });
  // The planes faded, the front plane chosen and back, the zoom eased out.
  s.then(1, [] {
    pf::inject::mouse_button(1, false);
    tap(pf::KEY_P);
    down(pf::KEY_PERIOD);
  });
  s.then(1, [] {
    up(pf::KEY_PERIOD);
    EXPECT_EQ(e->preview, 0);
    EXPECT_EQ(splane, 2);
    down(pf::KEY_COMMA);
  });
  s.then(1, [] {
    up(pf::KEY_COMMA);
    EXPECT_EQ(splane, 1);
    tap(pf::KEY_TAB);
  });
  s.then(10, [] {
    EXPECT_FLOAT_EQ(ns, 0.5f);
    EXPECT_NEAR(::s, 0.9f, 0.001f);
    tap(pf::KEY_E);
  });
  // Back in play: the edited game plane is what the next opening restores.
  s.then(2, [] {
    EXPECT_EQ(edit, 0);
    EXPECT_EQ(splane, gameplane);
    EXPECT_EQ(e->preview, 0);
    EXPECT_EQ(here->backup->cell(5, 5)->c, 1);
  });
  edit_room(s, [] {});
}

}  // namespace
