// Saved games: the file's bytes both ways against a file built by hand,
// damaged files that load nothing, writes that fail without costing the
// previous pair, the save page's input, and a whole game saved at a
// signpost and loaded from the title screen.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/menu.h"
#include "engine/render_queue.h"
#include "engine/sprite.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/savepage.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/gameplay_fixture.h"
#include "tests/test_util.h"

namespace fs = std::filesystem;
using namespace scenario;

namespace {

using carried = std::vector<std::pair<int, int>>;  // item number, count, in list order

// Everything a save keeps.
struct game_state {
  int stage = 0, health = 0, weapon = 0, savex = 0, savey = 0, stages = 0, stageobjs = 0;
  std::vector<unsigned char> flags, visited, objstate, maps;
  carried items;
  bool operator==(const game_state&) const = default;
};

game_state current_state() {
  game_state s{
      stage,     player[0]->health, player[0]->weapon, player[0]->savex,  player[0]->savey, STAGES,
      STAGEOBJS, cutscene,          gameobj::VISITED,  gameobj::OBJSTATE, gameobj::MAPS,    {}};
  for (const auto& slot : *inv) s.items.emplace_back(slot->i, slot->n);
  return s;
}

void put_state(const game_state& s) {
  stage = s.stage;
  player[0]->health = s.health;
  player[0]->weapon = s.weapon;
  player[0]->savex = s.savex;
  player[0]->savey = s.savey;
  STAGES = s.stages;
  STAGEOBJS = s.stageobjs;
  cutscene = s.flags;
  gameobj::VISITED = s.visited;
  gameobj::OBJSTATE = s.objstate;
  gameobj::MAPS = s.maps;
  inv = std::make_shared<inventory>();
  for (const auto& [i, n] : s.items) inv->add_last(inv_slot::Create(i, n));
}

// A game in room 7 with the delivered sizes of the room state.
game_state known_state() {
  game_state s{7, 77, 2, -3, 120, 256, 8, {}, {}, {}, {}, {{5, 1}, {6, 1}, {4, 20}}};
  s.flags.assign(128, 0);
  s.flags[0] = 1;
  s.flags[5] = 3;
  s.flags[127] = 9;
  s.visited.assign(256, 0);
  s.visited[2] = s.visited[7] = s.visited[255] = 1;
  s.objstate.assign(256 * 8, 0);
  s.objstate[2 * 8 + 1] = IGOT;
  s.objstate[7 * 8 + 3] = 254;
  s.objstate[255 * 8 + 7] = 9;
  s.maps.assign(32 * 8, 0);
  s.maps[1 * 8 + 1] = 2;
  s.maps[31 * 8 + 7] = 5;
  return s;
}

// The same game as its save file, written out field by field.
std::vector<unsigned char> known_file() {
  std::vector<unsigned char> f = {7, 77, 255, 7};
  testutil::put_int(f, -3);
  testutil::put_int(f, 120);
  testutil::put_int(f, 2);
  f.resize(16 + 128, 0);
  f[16 + 0] = 1;
  f[16 + 5] = 3;
  f[16 + 127] = 9;
  f.resize(1024, 0);
  std::vector<unsigned char> visited(256, 0), objstate(2048, 0), maps(256, 0);
  visited[2] = visited[7] = visited[255] = 1;
  objstate[17] = 1;
  objstate[59] = 254;
  objstate[2047] = 9;
  maps[9] = 2;
  maps[255] = 5;
  for (const auto* part : {&visited, &objstate, &maps})
    f.insert(f.end(), part->begin(), part->end());
  EXPECT_EQ(f.size(), 3584u);
  for (int32_t v : {3, 5, 1, 6, 1, 4, 20}) testutil::put_int(f, v);
  f.push_back(0);
  EXPECT_EQ(f.size(), 3589u + 8 * 3);
  return f;
}

void poke_int(std::vector<unsigned char>& f, size_t at, int32_t v) {
  std::vector<unsigned char> bytes;
  testutil::put_int(bytes, v);
  std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<long>(at));
}

constexpr size_t INVENTORY_AT = 3584;

// A picture file of one pixel, a slot's thumbnail as far as the page is
// concerned.
void write_thumbnail(const std::string& path) {
  const unsigned char px[4] = {200, 10, 10, 255};
  ASSERT_TRUE(pf::write_png(path, px, 1, 1));
}

// The map file of room n as write_room_n writes it, with its hero's record
// renamed: the editor opens it, the game must not play it. The file in place
// is the whole room.
std::vector<unsigned char> heroless_room(int n) {
  write_room_n(n, {});
  std::vector<unsigned char> f = testutil::read_bytes(mapfile_name(1, n));
  const std::string name = "player";
  const auto at = std::search(f.begin(), f.end(), name.begin(), name.end());
  EXPECT_NE(at, f.end());
  if (at != f.end()) at[1] = 'X';
  return f;
}

bool thumbnail_loads(const std::string& path, int w, int h) {
  std::shared_ptr<pf::imagestrip> p = pf::imagestrip::load(path);
  return p && p->width() == w && p->height() == h;
}

// ---------------------------------------------------------------- the files

class SaveFiles : public testing::Test {
 protected:
  void SetUp() override {
    reset_game_globals();
    // The room the known save names is one the game can play; 8 is a room
    // without its hero and 10 a damaged one.
    write_room_n(7, {});
    testutil::write_bytes(mapfile_name(1, 8), heroless_room(8));
    testutil::write_bytes(mapfile_name(1, 10), {1, 2, 3});
    reset_game_globals();
    fs::create_directory("save");
    make_item_templates();
    vGW = 640, vGH = 480, hGW = 320, hGH = 240;
    WHITE = colour::def(255, 255, 255);
    player[0] = std::make_shared<avatar>();
    inv = std::make_shared<inventory>();
    cutscene.assign(STORY_FLAGS, 0);
    gameobj::makestate();
  }
  void TearDown() override { reset_game_globals(); }

  // savegame on an open display, no file growing past limit.
  static testutil::run_result save_slot(int slot, rlim_t limit = RLIM_INFINITY) {
    return testutil::run_with_file_limit(limit, [slot] {
      pf::graphics(640, 480, 0, 60);
      pf::set_origin(320, 240);
      savegame(slot);
    });
  }

  testutil::scoped_folder dir_;
};

TEST_F(SaveFiles, WrittenFileIsTheHandBuiltOneByteForByte) {
  put_state(known_state());
  // The room the game is saved in keeps what became of its objects, as a
  // door would store it: in the file, not yet in the running game.
  gameobj::VISITED[7] = 0;
  gameobj::OBJSTATE[7 * 8 + 3] = 0;
  gol = std::make_shared<gameobjlist>();
  add_room_object(3, 254, 0);
  add_room_object(4, 77, 1);  // spawned while the room ran: not the room's own
  add_room_object(9, 5, 0);   // numbered past the room's row
  gol->add(player[0]);
  player[0]->x = -3.7f;  // truncated toward zero
  player[0]->y = 120.9f;

  const testutil::run_result r = save_slot(1);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Saving game: writing 3 inventory...\n");
  EXPECT_EQ(testutil::read_bytes("save/2.sav"), known_file());
  EXPECT_TRUE(thumbnail_loads("save/2.png", 640, 480));
  EXPECT_EQ(gameobj::VISITED[7], 0);
  EXPECT_EQ(gameobj::OBJSTATE[7 * 8 + 3], 0);

  // Health is kept whole in its byte.
  const struct {
    int health, stored;
  } healths[] = {{-7, 0}, {0, 0}, {1, 1}, {255, 255}, {300, 255}};
  for (const auto& c : healths) {
    SCOPED_TRACE("health " + std::to_string(c.health));
    player[0]->health = c.health;
    save_slot(0);
    EXPECT_EQ(testutil::read_bytes("save/1.sav").at(1), c.stored);
  }
}

TEST_F(SaveFiles, HandBuiltFileLoadsIntoEveryField) {
  // The last item's count as built, and at the limit, which is still whole.
  for (const int32_t count : {20, ITEM_COUNT_MAX}) {
    SCOPED_TRACE(count);
    std::vector<unsigned char> f = known_file();
    poke_int(f, INVENTORY_AT + 4 + 16 + 4, count);
    testutil::write_bytes("save/3.sav", f);
    player[0]->x = 40;
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadgame(2), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    game_state expected = known_state();
    expected.items.back().second = count;
    EXPECT_EQ(current_state(), expected);
    EXPECT_EQ(player[0]->x, 40);  // moved by the caller after the room change
    EXPECT_EQ(out.rfind("Loading game: reading 3 inventory...\n", 0), 0u) << out;
  }
}

TEST_F(SaveFiles, DamagedSavesChangeNothing) {
  using harm = std::function<void(std::vector<unsigned char>&)>;
  const auto cut = [](size_t n) {
    return harm([n](std::vector<unsigned char>& f) { f.resize(n); });
  };
  const auto poke = [](size_t at, int32_t v) {
    return harm([=](std::vector<unsigned char>& f) { poke_int(f, at, v); });
  };
  const auto byte = [](size_t at, unsigned char v) {
    return harm([=](std::vector<unsigned char>& f) { f[at] = v; });
  };
  const struct {
    const char* what;
    harm damage;  // null: no file at all
  } cases[] = {
      {"missing", nullptr},
      {"empty", cut(0)},
      {"cut inside the header", cut(100)},
      {"cut inside the room state", cut(2000)},
      {"cut inside the inventory count", cut(INVENTORY_AT + 2)},
      {"cut inside the inventory", cut(INVENTORY_AT + 4 + 8 * 2 + 3)},
      {"written for fewer rooms", byte(2, 254)},
      {"written for more objects", byte(3, 8)},
      {"room 0", byte(0, 0)},
      {"a room without a map file", byte(0, 9)},
      {"a room without the hero's record", byte(0, 8)},
      {"a room with a damaged map file", byte(0, 10)},
      {"a negative inventory count", poke(INVENTORY_AT, -1)},
      {"a huge inventory count", poke(INVENTORY_AT, 2000000000)},
      {"one entry more than the file holds", poke(INVENTORY_AT, 4)},
      {"item number -1", poke(INVENTORY_AT + 4 + 8, -1)},
      {"item number 13", poke(INVENTORY_AT + 4 + 16, 13)},
      {"a count one past the limit", poke(INVENTORY_AT + 4 + 16 + 4, ITEM_COUNT_MAX + 1)},
      {"a count that overflows on the next pick-up", poke(INVENTORY_AT + 4 + 16 + 4, 2147483647)},
      {"a negative count", poke(INVENTORY_AT + 4 + 4, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("save/1.sav");
    if (c.damage) {
      std::vector<unsigned char> f = known_file();
      c.damage(f);
      testutil::write_bytes("save/1.sav", f);
    }
    game_state before = known_state();
    before.stage = 1;
    before.health = 100;
    before.flags[40] = 1;
    before.items = {{9, 1}};
    put_state(before);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadgame(0), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(current_state(), before);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("Save file save/1.sav "), std::string::npos) << err;
  }
}

// Wherever a save fails or is killed, the slot holds one whole save
// afterwards: its previous pair, or none when it had none, or the new pair.
// A failed save ends the program as the failed save file does, and says
// truly what the slot holds; one whose new pair is in place but not flushed
// goes on and says so. Nothing of a failed save is left behind but a
// thumbnail whose save file took the slot's place.
TEST_F(SaveFiles, FailedOrKilledSavesLeaveOneWholeSave) {
  // A faint noise over the whole frame, so the thumbnail is far larger than
  // the save file.
  std::vector<unsigned char> noise(640 * 480 * 4);
  uint32_t r = 12345;
  for (unsigned char& v : noise) v = static_cast<unsigned char>((r = r * 1103515245 + 12345) >> 24);
  put_state(known_state());
  player[0]->x = -3;
  player[0]->y = 120;
  const std::vector<unsigned char> new_save = known_file();
  const std::string pending = pending_thumbnail_path(0, new_save.data(), new_save.size());
  using step = pf::seam::durable_step;
  constexpr int KILLED = 9;
  enum said { NOTHING, KEPT, UNFLUSHED, PICTURE_LEFT };
  const struct {
    const char* what;
    rlim_t limit;
    int killed_after;  // the step of the commit after which the save stops, 0: none
    step failing;      // of the write to a file whose name ends in failing_in
    const char* failing_in;
    int status;
    bool new_save;  // the slot holds the new pair, at once or from the next start
    said line;
  } cases[] = {
      // clang-format off
      {"the thumbnail cannot be written", 8192, 0, step::rename, "", 1, false, KEPT},
      {"the thumbnail cannot be flushed", RLIM_INFINITY, 0, step::flush_file, ".pending", 1, false, KEPT},
      {"the thumbnail cannot be moved beside the slot", RLIM_INFINITY, 0, step::rename, ".pending", 1, false, KEPT},
      {"the thumbnail's folder cannot be flushed", RLIM_INFINITY, 0, step::flush_folder, ".pending", 1, false, KEPT},
      {"the save file cannot be flushed", RLIM_INFINITY, 0, step::flush_file, "1.sav", 1, false, KEPT},
      {"the save file cannot be moved into place", RLIM_INFINITY, 0, step::rename, "1.sav", 1, false, KEPT},
      {"the save file's folder cannot be flushed", RLIM_INFINITY, 0, step::flush_folder, "1.sav", 0, true, UNFLUSHED},
      {"the thumbnail cannot be moved into place", RLIM_INFINITY, 0, step::rename, "1.png", 1, true, PICTURE_LEFT},
      {"the thumbnail's folder cannot be flushed then", RLIM_INFINITY, 0, step::flush_folder, "1.png", 0, true, UNFLUSHED},
      {"killed with the thumbnail written", RLIM_INFINITY, 1, step::rename, "", KILLED, false, NOTHING},
      {"killed with the save file in place", RLIM_INFINITY, 2, step::rename, "", KILLED, true, NOTHING},
      {"saved", RLIM_INFINITY, 0, step::rename, "", 0, true, NOTHING},
      // clang-format on
  };
  for (const auto& c : cases)
    for (const bool previous : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (previous ? ", over a save" : ", into an empty slot"));
      fs::remove_all("save");
      fs::create_directory("save");
      const std::vector<unsigned char> old_save = {1, 2, 3};
      std::vector<unsigned char> old_thumbnail;
      if (previous) {
        testutil::write_bytes("save/1.sav", old_save);
        write_thumbnail("save/1.png");
        old_thumbnail = testutil::read_bytes("save/1.png");
      }
      set_save_step_hook([&](int step) {
        if (step == c.killed_after) pf::end_program(KILLED);
      });
      pf::seam::set_file_fault([&](step s, const std::string& target) {
        return *c.failing_in && s == c.failing && target.ends_with(c.failing_in) ? EIO : 0;
      });
      const testutil::run_result result = testutil::run_with_file_limit(c.limit, [&] {
        pf::graphics(640, 480, 0, 60);
        pf::set_origin(320, 240);
        my_grain = pf::imagestrip::from_rgba(noise.data(), 640, 480, 640, 480, 1);
        savegame(0);
      });
      pf::seam::set_file_fault(nullptr);
      set_save_step_hook(nullptr);
      my_grain.reset();
      EXPECT_EQ(result.status, c.status);
      const std::string lines[] = {
          "",
          previous ? "Save slot 1 keeps its previous save.\nCouldn't write savegame!\n"
                   : "Save slot 1 stays empty.\nCouldn't write savegame!\n",
          "Save slot 1 holds the new save, but its folder could not be flushed (Input/output "
          "error): a power loss may still undo it.\n",
          "Save slot 1 holds the new save file, but not yet its thumbnail: it could not be moved "
          "into place (Input/output error); the next start tries again from " +
              pending + ".\nCouldn't write savegame!\n"};
      EXPECT_EQ(result.err, lines[c.line]);

      const auto files = [] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("save"))
          names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
      };
      // Only a save stopped after its save file's move leaves its thumbnail
      // for the next start.
      const std::vector<std::string> left = files();
      finish_interrupted_saves();
      if (c.line != PICTURE_LEFT && c.killed_after == 0) {
        EXPECT_EQ(left, files());
      }
      if (c.new_save) {
        EXPECT_EQ(files(), (std::vector<std::string>{"1.png", "1.sav"}));
        EXPECT_EQ(testutil::read_bytes("save/1.sav"), new_save);
        EXPECT_TRUE(thumbnail_loads("save/1.png", 640, 480));
      } else if (previous) {
        EXPECT_EQ(files(), (std::vector<std::string>{"1.png", "1.sav"}));
        EXPECT_EQ(testutil::read_bytes("save/1.sav"), old_save);
        EXPECT_EQ(testutil::read_bytes("save/1.png"), old_thumbnail);
      } else {
        EXPECT_EQ(files(), std::vector<std::string>{});
      }
    }

  // Without the folder nothing can be saved, and nothing is lost.
  fs::remove_all("save");
  const std::vector<unsigned char> in_its_place = {1, 2, 3};
  testutil::write_bytes("save", in_its_place);
  const testutil::run_result result = save_slot(0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Save slot 1 stays empty.\nCouldn't write savegame!\n");
  EXPECT_EQ(testutil::read_bytes("save"), in_its_place);
}

// A slot's private files stay private: the new pair, and the thumbnail
// waiting beside the slot, have the permission bits of the pair they replace.
TEST_F(SaveFiles, ASaveKeepsTheModesOfTheSlotsFiles) {
  put_state(known_state());
  player[0]->x = -3;
  player[0]->y = 120;
  for (const mode_t mode : {0600, 0640}) {
    SCOPED_TRACE(std::to_string(mode));
    fs::remove_all("save");
    fs::create_directory("save");
    testutil::write_bytes("save/1.sav", {1, 2, 3});
    write_thumbnail("save/1.png");
    ASSERT_EQ(::chmod("save/1.sav", mode), 0);
    ASSERT_EQ(::chmod("save/1.png", mode), 0);
    const auto mode_of = [](const std::string& path) {
      struct stat st;
      return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    set_save_step_hook([](int step) {
      if (step == 1) pf::end_program(9);
    });
    EXPECT_EQ(save_slot(0).status, 9);
    set_save_step_hook(nullptr);
    const std::vector<unsigned char> saved = known_file();
    EXPECT_EQ(mode_of(pending_thumbnail_path(0, saved.data(), saved.size())), mode);
    EXPECT_EQ(save_slot(0).status, 0);
    EXPECT_EQ(testutil::read_bytes("save/1.sav"), saved);
    EXPECT_EQ(mode_of("save/1.sav"), mode);
    EXPECT_EQ(mode_of("save/1.png"), mode);
  }
}

// Names beside a slot that the game did not write for the save there stop
// no save and never take the slot's picture's place.
TEST_F(SaveFiles, NamesPlantedBesideASlotNeitherStopASaveNorTakeItsPlace) {
  put_state(known_state());
  player[0]->x = -3;
  player[0]->y = 120;
  for (const char* slot : {"2", "3"}) {
    testutil::write_bytes(std::string("save/") + slot + ".sav", {1, 2, 3});
    write_thumbnail(std::string("save/") + slot + ".png");
  }
  const std::vector<unsigned char> picture = testutil::read_bytes("save/3.png");
  fs::create_directory("save/.2.sav.pending");
  fs::create_directory("save/.2.png.pending");
  const unsigned char px[4] = {1, 2, 3, 255};
  for (const char* name : {".3.png.pending", ".3.png.0123456789abcdef.pending"})
    ASSERT_TRUE(pf::write_png(std::string("save/") + name, px, 1, 1));

  finish_interrupted_saves();
  EXPECT_EQ(testutil::read_bytes("save/3.png"), picture);
  const testutil::run_result saved = save_slot(1);
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.err, "");
  EXPECT_EQ(testutil::read_bytes("save/2.sav"), known_file());
  EXPECT_TRUE(thumbnail_loads("save/2.png", 640, 480));
}

// A slot's file that is there but cannot be read is named with the reason;
// a missing thumbnail is an empty slot and says nothing.
TEST_F(SaveFiles, RefusedSlotFilesAreNamedWithTheReason) {
  const struct {
    const char* what;
    std::function<void(const std::string& path, uintmax_t limit)> make;  // null: missing
    std::string why;  // {limit}: the file kind's largest size, {size}: one more
  } cases[] = {
      {"missing", nullptr, "it is missing"},
      {"a folder", [](const std::string& p, uintmax_t) { fs::create_directory(p); },
       "it is a folder, not a file"},
      {"a named pipe", [](const std::string& p, uintmax_t) { ::mkfifo(p.c_str(), 0644); },
       "it is not a plain file"},
      {"a device", [](const std::string& p, uintmax_t) { fs::create_symlink("/dev/zero", p); },
       "it is not a plain file"},
      {"too large",
       [](const std::string& p, uintmax_t limit) {
         testutil::make_sparse(p, static_cast<off_t>(limit) + 1);
       },
       "it is {size} bytes, more than the {limit} such a file may be"},
  };
  const auto said = [](const std::string& why, uintmax_t limit) {
    std::string out = why;
    for (const auto& [field, value] :
         {std::pair<std::string, uintmax_t>{"{size}", limit + 1}, {"{limit}", limit}})
      if (const size_t at = out.find(field); at != std::string::npos)
        out.replace(at, field.size(), std::to_string(value));
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("save");
    fs::create_directory("save");
    if (c.make) {
      c.make("save/2.png", pf::MAX_PICTURE_BYTES);
      c.make("save/2.sav", pf::MAX_SAVE_BYTES);
    }
    const testutil::pipe_watch picture_watch("save/2.png"), save_watch("save/2.sav");
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_thumbnail(1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              c.make ? "Picture file save/2.png could not be loaded and the slot shows as empty: " +
                           said(c.why, pf::MAX_PICTURE_BYTES) + ".\n"
                     : "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadgame(1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Save file save/2.sav could not be read and was not loaded: " +
                  said(c.why, pf::MAX_SAVE_BYTES) + ".\n");
  }
}

// ---------------------------------------------------------------- the whole game

// Steps of a scenario, each run at every present until it says it is done;
// k counts the presents since the step began.
using step = std::function<bool(long k)>;

class SaveGame : public GameTest {
 protected:
  // Runs the steps from the hero's first free frame, then stops the game.
  static int play_steps(std::vector<step> steps, std::string* printed = nullptr) {
    size_t at = 0;
    long began = 0;
    return play_free(
        [&](long p) {
          if (at == steps.size()) stop();
          if (began == 0) began = p;
          if (steps[at](p - began)) {
            ++at;
            began = 0;
          }
        },
        nullptr, printed);
  }

  // From the title screen's load entry, taken with the accept control, which
  // is still held when the load page opens: runs page(k) at every present
  // from the page's first one, k from 0, and then(k) at every present after
  // the page has closed, k from 0, until it says it is done.
  static int from_load_page(const std::function<void(long k)>& page,
                            const std::function<bool(long k)>& then,
                            std::string* printed = nullptr) {
    timeline t;
    long opened = 0, closed = 0;
    testing::internal::CaptureStdout();
    const int status = run([&](long f) {
      t.see(f);
      if (f == 1) down(pf::KEY_Z);  // skips the card
      if (f == t.title_first) up(pf::KEY_Z);
      if (t.title_first != 0 && f == t.title_first + 110) down(pf::KEY_Z);
      if (opened == 0 && savepage_selection() >= 0) opened = f;
      if (opened == 0) return;
      if (closed == 0 && savepage_selection() < 0) closed = f;
      if (closed == 0)
        page(f - opened);
      else if (then(f - closed))
        stop();
    });
    const std::string out = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::cerr << out;
    if (printed) *printed = out;
    return status;
  }
};

// Reads the signpost under the hero and opens the save page behind it.
step open_save_page() {
  return [](long k) {
    if (k == 0) {
      sign_under_hero("1", "SAVE", "hello");
      down(pf::KEY_Z);
    }
    if (k == 1) up(pf::KEY_Z);
    if (k == 10) down(pf::KEY_Z);  // closes the message
    if (k == 11) up(pf::KEY_Z);
    if (k > 300) {
      ADD_FAILURE() << "the save page never opened";
      return true;
    }
    return savepage_selection() >= 0;
  };
}

// Waits until the page has closed and play goes on.
step page_closed() {
  return [](long k) {
    if (k > 300) ADD_FAILURE() << "the save page never closed";
    return k > 300 || (savepage_selection() < 0 && screenchange == 0);
  };
}

TEST_F(SaveGame, PageInputRules) {
  write_room_n(1, {});
  std::vector<int> seen;
  std::vector<unsigned char> junk = {9, 9, 9};
  const int status = play_steps({
      open_save_page(),
      // Space and Return, which accept menus, do not accept here; left and
      // right wrap round, and both in one frame leave the selection; back
      // leaves.
      [&](long k) {
        if (k == 22) tap(pf::KEY_SPACE);
        if (k == 24) down(pf::KEY_RETURN);
        if (k == 30) up(pf::KEY_RETURN);
        const char* keys = "LLRRB";
        const long n = k - 32;
        if (n >= 0 && n % 2 == 0 && n / 2 <= 5) {
          seen.push_back(savepage_selection());
          if (n / 2 < 5) {
            const char key = keys[n / 2];
            if (key != 'R') tap(pf::KEY_LEFT);
            if (key != 'L') tap(pf::KEY_RIGHT);
          } else {
            tap(pf::KEY_X);
          }
        }
        if (k == 50) {
          EXPECT_LT(savepage_selection(), 0);
          EXPECT_FALSE(fs::exists("save/2.sav"));
          EXPECT_FALSE(fs::exists("save/1.sav"));
          EXPECT_FALSE(fs::exists("save/3.sav"));
        }
        return k == 50;
      },
      page_closed(),
      // An empty slot saves at once.
      open_save_page(),
      [](long k) {
        if (k == 0) up(pf::KEY_Z);
        if (k == 2) down(pf::KEY_Z);
        if (k == 3) up(pf::KEY_Z);
        return k == 3;
      },
      page_closed(),
      [&](long) {
        EXPECT_EQ(testutil::read_bytes("save/2.sav").size(), 3589u + 8 * 2);
        EXPECT_TRUE(thumbnail_loads("save/2.png", 640, 480));
        testutil::write_bytes("save/2.sav", junk);
        return true;
      },
      // An occupied slot asks first: "No" goes back to the page, "Yes"
      // saves over it.
      open_save_page(),
      [&](long k) {
        if (k == 0) up(pf::KEY_Z);
        if (k == 2) down(pf::KEY_Z);
        if (k == 3) up(pf::KEY_Z);
        if (k == 5) {
          EXPECT_EQ(screenchange, 1) << "the question is up";
          tap(pf::KEY_DOWN);
        }
        if (k == 7) down(pf::KEY_Z);
        if (k == 8) up(pf::KEY_Z);
        if (k == 10) {
          EXPECT_GE(savepage_selection(), 0);
          EXPECT_EQ(screenchange, 0);
          EXPECT_EQ(testutil::read_bytes("save/2.sav"), junk);
          down(pf::KEY_Z);
        }
        if (k == 11) up(pf::KEY_Z);
        if (k == 13) down(pf::KEY_Z);  // "Yes", where the question starts
        if (k == 14) up(pf::KEY_Z);
        return k == 14;
      },
      page_closed(),
      [&](long) {
        EXPECT_EQ(testutil::read_bytes("save/2.sav").size(), 3589u + 8 * 2);
        EXPECT_EQ(jwait, 20);
        return true;
      },
  });
  EXPECT_EQ(status, STOPPED);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 0, 1, 1}));
}

TEST_F(SaveGame, SavedAtASignpostAndLoadedFromTheTitleScreen) {
  write_room_n(1, {{"item", HERO_X - 20, HERO_Y, ITEM_RADIO}});
  write_room_n(2, {});
  std::shared_ptr<gameobj> radio;
  game_state saved;
  float saved_x = 0, saved_y = 0;
  const int status = play_steps({
      // Room 2 visited, and back.
      [](long) {
        leave_for_room(2);
        leave_for_room(1);
        return true;
      },
      // The radio taken: it is picked up while the accept is held, then its
      // message is closed.
      [&, got = 0L](long k) mutable {
        if (k == 0) {
          for (const auto& g : *gol)
            if (g->oparam1 == "item") radio = g;
          down(pf::KEY_Z);
        }
        if (got == 0 && radio->mstate == IGOT) {
          got = k;
          up(pf::KEY_Z);
        }
        // Its boxes are closed one after the other.
        if (got != 0 && k > got && (k - got) % 20 == 0) down(pf::KEY_Z);
        if (got != 0 && k > got && (k - got) % 20 == 1) up(pf::KEY_Z);
        if (k > 600) ADD_FAILURE() << "the radio was never taken";
        return k > 600 || (got != 0 && (k - got) % 20 == 2 && screenchange == 0);
      },
      [&](long) {
        EXPECT_EQ(radio->mstate, IGOT);
        EXPECT_TRUE(inv->got(ITEM_RADIO));
        cutscene[1] = 4;
        cutscene[SCENE_DEVIL] = 2;
        *gameobj::maps(1, 1) = 2;
        player[0]->health = 63;
        player[0]->weapon = 1;
        return true;
      },
      open_save_page(),
      [&](long k) {
        if (k == 0) {
          up(pf::KEY_Z);
          saved = current_state();
          saved_x = player[0]->x;
          saved_y = player[0]->y;
        }
        if (k == 2) down(pf::KEY_Z);
        if (k == 3) up(pf::KEY_Z);
        return k == 3;
      },
      page_closed(),
  });
  ASSERT_EQ(status, STOPPED);
  ASSERT_TRUE(fs::exists("save/2.sav"));

  // The program starts again and loads the middle slot.
  reset_game_globals();
  std::vector<int> radio_states;
  const int loaded = from_load_page(
      [](long k) {
        if (k == 2) up(pf::KEY_Z);
        if (k == 4) down(pf::KEY_Z);
        if (k == 5) up(pf::KEY_Z);
      },
      [&, freed = 0L](long k) mutable {
        if (freed == 0 && player[0]->mstate == HERO_FREE && screenchange == 0) freed = k;
        if (freed == 0) return k > 300;
        EXPECT_EQ(player[0]->x, saved_x);
        EXPECT_EQ(player[0]->y, saved_y);
        for (const auto& g : *gol)
          if (g->oparam1 == "item") radio_states.push_back(g->mstate);
        return k == freed + 30;
      });
  ASSERT_EQ(loaded, STOPPED);
  game_state expected = saved;
  expected.savex = static_cast<int>(saved_x);
  expected.savey = static_cast<int>(saved_y);
  // The room it was saved in keeps the radio taken.
  expected.objstate[1 * 8 + static_cast<size_t>(radio->enum_)] = IGOT;
  const game_state now = current_state();
  EXPECT_EQ(now, expected);
  EXPECT_EQ(now.items, (carried{{ITEM_BOOTS, 1}, {ITEM_LEATHERS, 1}, {ITEM_RADIO, 0}}));
  EXPECT_EQ(now.stage, 1);
  EXPECT_EQ(now.health, 63);
  EXPECT_EQ(now.visited[2], 1);
  EXPECT_EQ(radio_states, std::vector<int>(31, IGOT));
}

// Back, or a slot that cannot be read, leaves the load page without a game:
// the game goes on as a new one, in the room already loaded, the hero where
// that room puts him and held for the opening scene.
TEST_F(SaveGame, LoadPageLeftWithoutLoadingStartsANewGame) {
  write_room_n(1, {});
  write_room_n(5, {});
  std::vector<unsigned char> damaged = known_file();
  damaged[0] = 5;
  damaged[2] = 100;  // written for other sizes
  testutil::write_bytes("save/2.sav", damaged);
  write_thumbnail("save/2.png");
  write_thumbnail("save/3.png");  // and no save file at all
  testing::internal::CaptureStderr();
  std::string printed;
  const int status = from_load_page(
      [](long k) {
        // The accept that took the title's entry does nothing until let go.
        if (k == 10) {
          EXPECT_EQ(savepage_selection(), 1);
          up(pf::KEY_Z);
        }
        if (k == 12) down(pf::KEY_Z);  // the middle slot: refused
        if (k == 13) up(pf::KEY_Z);
        if (k == 15) {
          EXPECT_EQ(savepage_selection(), 1);
          tap(pf::KEY_RIGHT);
        }
        if (k == 17) down(pf::KEY_Z);  // the last: no file
        if (k == 18) up(pf::KEY_Z);
        if (k == 20) {
          EXPECT_EQ(savepage_selection(), 2);
          tap(pf::KEY_X);
        }
      },
      [](long) {
        EXPECT_EQ(stage, 1);
        EXPECT_EQ(player[0]->x, HERO_X);
        EXPECT_EQ(player[0]->y, HERO_Y);
        EXPECT_EQ(player[0]->health, 100);
        EXPECT_EQ(player[0]->mstate, HERO_HELD);
        return true;
      },
      &printed);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, STOPPED);
  EXPECT_NE(err.find("Save file save/2.sav is damaged"), std::string::npos) << err;
  EXPECT_NE(err.find("Save file save/3.sav "), std::string::npos) << err;
  EXPECT_EQ(printed.find("map5.map"), std::string::npos);
  EXPECT_EQ(printed.find("Loading game"), std::string::npos);
}

// A saved game whose room cannot be played is never played in another room
// under its number. Refused at the load, the page shows the slot empty and
// the game goes on as a new one; a room damaged after the load has checked
// it ends the program. The save file stays as it was.
TEST_F(SaveGame, SaveWhoseRoomCannotBePlayed) {
  write_room_n(1, {});
  const std::vector<unsigned char> damaged = heroless_room(5);
  std::vector<unsigned char> save = known_file();
  save[0] = 5;
  testutil::write_bytes("save/2.sav", save);
  write_thumbnail("save/2.png");
  const struct {
    const char* what;
    bool before_load;  // else while the page closes, after the load checked the room
  } cases[] = {{"damaged before the load", true}, {"damaged after the load's check", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_room_n(5, {});
    if (c.before_load) testutil::write_bytes(mapfile_name(1, 5), damaged);
    testing::internal::CaptureStderr();
    bool went_on = false;
    const int status = from_load_page(
        [&](long k) {
          if (k == 10) up(pf::KEY_Z);
          if (k == 12) down(pf::KEY_Z);  // the middle slot
          if (k == 13) up(pf::KEY_Z);
          if (k == 20) tap(pf::KEY_X);
          if (!c.before_load && stage == 5) testutil::write_bytes(mapfile_name(1, 5), damaged);
        },
        [&](long) {
          went_on = true;
          EXPECT_EQ(stage, 1);
          EXPECT_EQ(player[0]->x, HERO_X);
          EXPECT_EQ(player[0]->y, HERO_Y);
          EXPECT_EQ(player[0]->mstate, HERO_HELD);
          return true;
        });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Map file maps/1/map5.map is damaged"), std::string::npos) << err;
    if (c.before_load) {
      EXPECT_EQ(status, STOPPED);
      EXPECT_TRUE(went_on);
      EXPECT_NE(err.find("Save file save/2.sav is damaged and was not loaded: it names room 5, "
                         "whose map file cannot be played"),
                std::string::npos)
          << err;
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_FALSE(went_on);
      EXPECT_TRUE(err.ends_with("Couldn't load the saved game's room.\n")) << err;
    }
    EXPECT_EQ(testutil::read_bytes("save/2.sav"), save);
    reset_game_globals();
  }
}

}  // namespace
