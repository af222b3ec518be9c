// The world as make_world wrote it into the game folder: every room passes
// the map loader's checks and places the hero on a path, its doors lead to
// rooms and path points that exist, the story's people, items and ending are
// all placed and reachable from the first room, and the tile definitions
// have the engine's size and the animation links the doors rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/tileset.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

struct door_sign {
  int type = 0;
  int room = 0;
  int entry = 0;
};

struct room_file {
  std::string why_refused;
  int gameplane = -1;
  int leeway = 0;
  int sfx = 0;
  int points = 0;
  std::vector<gameobj> records;
  std::vector<door_sign> doors;
};

// One map file read the way the loader reads it, without the object factory
// (whose types need the game's start-up): its refusal check, the planes'
// cell records, the object records and the header.
room_file read_room(const fs::path& path) {
  room_file r;
  const auto buffer = pf::bytebuffer::load(path.string());
  if (!buffer) {
    r.why_refused = "unreadable";
    return r;
  }
  r.why_refused = mapfile_check(*buffer);
  if (!r.why_refused.empty()) return r;
  const pf::bytebuffer& b = *buffer;
  const int z = b.peek_int(0), n = b.peek_int(4), d = 8 + 8 * z;
  map room;
  for (int i = 0; i < z; ++i) {
    room.p.push_back(std::make_shared<plane>());
    room.p.back()->resize(b.peek_int(8 + 8 * i), b.peek_int(12 + 8 * i));
  }
  long offset = room.bread(b, mapfile::BODY);
  for (int j = 0; j < n; ++j) {
    r.records.emplace_back();
    offset = r.records.back().bread(b, offset);
  }
  r.gameplane = b.peek_int(d);
  r.points = b.peek_int(d + 12);
  r.sfx = b.peek_int(d + 16);
  r.leeway = b.peek_int(d + 20);
  if (const plane* gp = room.planeat(r.gameplane))
    for (const auto& cell : gp->m)
      if (const auto* sign = dynamic_cast<const signloc*>(cell.get())) {
        const std::string dest = sign->line2;
        const size_t comma = dest.find(',');
        if (comma == std::string::npos) continue;
        r.doors.push_back({static_cast<int>(pf::to_int(sign->line1)),
                           static_cast<int>(pf::to_int(dest.substr(0, comma))),
                           static_cast<int>(pf::to_int(dest.substr(comma + 1)))});
      }
  return r;
}

class World : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path folder = fs::path(GAME_DIR) / "maps" / "1";
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("map", 0) != 0 || entry.path().extension() != ".map") continue;
      rooms_[static_cast<int>(pf::to_int(name.substr(3)))] = read_room(entry.path());
    }
  }
  static std::map<int, room_file> rooms_;
};

std::map<int, room_file> World::rooms_;

TEST_F(World, EveryRoomLoadsAndPlacesTheHeroOnAPath) {
  ASSERT_TRUE(rooms_.count(1)) << "the game starts in room 1";
  for (const auto& [number, r] : rooms_) {
    SCOPED_TRACE("room " + std::to_string(number));
    ASSERT_EQ(r.why_refused, "");
    EXPECT_GE(r.points, 2);
    EXPECT_LE(r.leeway, 2);
    int heroes = 0;
    for (const gameobj& g : r.records) heroes += g.oparam1 == "player" && g.oparam4 == 0;
    // Without the record the hero would not join the room's lists.
    EXPECT_EQ(heroes, 1);
    EXPECT_LT(static_cast<int>(r.records.size()) - 1, STAGEOBJS) << "room state keeps 7 objects";
  }
}

TEST_F(World, DoorsLeadToPathPointsOfRoomsThatExist) {
  for (const auto& [number, r] : rooms_)
    for (const door_sign& d : r.doors) {
      SCOPED_TRACE("room " + std::to_string(number) + " door to " + std::to_string(d.room));
      EXPECT_GE(d.type, 1);
      EXPECT_LE(d.type, 6);
      if (d.room == 200) continue;  // the ending
      ASSERT_TRUE(rooms_.count(d.room));
      EXPECT_GE(d.entry, 0);
      EXPECT_LT(d.entry, rooms_.at(d.room).points);
    }
}

TEST_F(World, TheStoryIsPlacedAndEveryRoomCanBeReachedFromTheFirst) {
  std::set<int> reached = {1}, characters, items, rooms_with_corpse;
  std::vector<int> todo = {1};
  bool ending = false;
  while (!todo.empty()) {
    const int at = todo.back();
    todo.pop_back();
    for (const door_sign& d : rooms_.at(at).doors) {
      ending |= d.room == 200;
      if (rooms_.count(d.room) && reached.insert(d.room).second) todo.push_back(d.room);
    }
  }
  for (const auto& [number, r] : rooms_) {
    EXPECT_TRUE(reached.count(number)) << "room " << number << " has no way in";
    for (const gameobj& g : r.records) {
      if (g.oparam1 == "angel") characters.insert(g.oparam4);
      if (g.oparam1 == "item") items.insert(g.oparam4);
      if (g.oparam1 == "corpse") rooms_with_corpse.insert(number);
    }
  }
  EXPECT_TRUE(ending);
  EXPECT_EQ(characters, (std::set<int>{0, 1, 2, 3}));  // Preacher, Devil, Angel, God
  EXPECT_EQ(rooms_with_corpse.size(), 1u);
  // Every item but the boots and leathers the hero starts with.
  EXPECT_EQ(items, (std::set<int>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12}));
  // The rooms the game's rules name: the scenes on entering 8 and 19, the
  // held-back items of 11, the door sound of 9; and a dark room above 20.
  for (int named : {8, 9, 11, 19}) EXPECT_TRUE(rooms_.count(named)) << named;
  bool dark = false;
  for (const auto& [number, r] : rooms_) dark |= number > 20 && r.sfx == 2;
  EXPECT_TRUE(dark);
}

TEST(WorldTiles, TheDefinitionsHaveTheEngineSizeAndOpenTheDoors) {
  std::vector<unsigned char> file;
  ASSERT_TRUE(pf::read_file((fs::path(GAME_DIR) / "graphics" / "tile1.tst").string(), file));
  ASSERT_EQ(file.size(), static_cast<size_t>(tileset::FILE_SIZE));
  auto byte = [&](int set, int row, int n) {
    return file[static_cast<size_t>(tileset::FILE_BODY + tileset::SET_BYTES * set + 256 * row + n)];
  };
  constexpr int LINKS = 5;
  // The kit door of every interior set (tiles 32, 34, 36, 38 for the top
  // left cell of its four frames) steps shut, ajar, wide, open and stays
  // open; only the wide frame runs on by itself.
  for (int set : {0, 1, 2, 4, 5, 8, 9, 10, 11}) {
    SCOPED_TRACE("set " + std::to_string(set));
    EXPECT_EQ(byte(set, LINKS, 32), 34);
    EXPECT_EQ(byte(set, LINKS, 34), 36);
    EXPECT_EQ(byte(set, LINKS, 36), 38);
    EXPECT_EQ(byte(set, LINKS, 38), 38);
    EXPECT_EQ(byte(set, tileset::AUTOANIMATE, 34), 0);
    EXPECT_EQ(byte(set, tileset::AUTOANIMATE, 36), 1);
    EXPECT_EQ(byte(set, tileset::AUTOANIMATE, 38), 0);
    // A still tile stays itself when a switch steps it.
    EXPECT_EQ(byte(set, LINKS, 20), 20);
  }
}

}  // namespace
