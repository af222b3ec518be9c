// The world as make_world wrote it into the game folder: every room passes
// the map loader's checks and places the hero on a path, its doors lead to
// rooms and path points that exist, its signposts and items keep to the
// numbers the game knows, the story's people, items and ending are all
// placed and reachable from the first room, each room's marker line lies on
// the area map the hero can hold there, no door drops the hero on a door
// that his held control takes at once, every message the hero can read in
// the lower box fits on the screen, and the tile definitions have the
// engine's size and the animation links the doors rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/text.h"
#include "engine/tileset.h"
#include "gameplay/cutscenes.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/signposts.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

struct door_sign {
  int type = 0;  // the prompt, and so the control that takes the door
  int room = 0;
  int entry = 0;
  std::string lock;  // "", "ITEMLOCK", "SCENELOCK" or "MAPLOCK"
  int lock_n = 0;
  char walk = 0;  // the entry walk: 'U', 'D', 'L', 'R' or none
};

// A signpost's three lines as the hero reads them, in capitals, and its cell.
struct sign_lines {
  std::string type, dest, script;
  int col = 0, row = 0;
};

struct room_file {
  std::string why_refused;
  int gameplane = -1;
  int leeway = 0;
  int sfx = 0;
  int points = 0;
  int mapx1 = 0, mapy1 = 0, mapx2 = 0, mapy2 = 0;  // the marker line
  std::vector<gameobj> records;
  std::vector<std::pair<int, int>> path;  // the path points as cells
  int columns = 0;                        // of the game plane
  std::vector<sign_lines> signs;
  std::vector<door_sign> doors;
};

// The lock at the start of a door's Script line: its prefix, one separator,
// the number up to the comma.
void read_lock(const std::string& script, door_sign& d) {
  for (const char* prefix : {"ITEMLOCK", "SCENELOCK", "MAPLOCK"}) {
    const std::string p = prefix;
    if (script.rfind(p, 0) != 0) continue;
    d.lock = p;
    const size_t comma = script.find(',');
    const size_t from = p.size() + 1;
    if (comma != std::string::npos && comma > from)
      d.lock_n = static_cast<int>(pf::to_int(script.substr(from, comma - from)));
  }
}

// The map level a "MAP UPGRADE" signpost gives (its last character), or -1
// for any other signpost.
int upgrade_level(const sign_lines& s) {
  if (s.dest.rfind("MAP UPGRADE", 0) != 0) return -1;
  return static_cast<unsigned char>(s.dest.back()) - '0';
}

// One map file read the way the loader reads it, without the object factory
// (whose types need the game's start-up): its refusal check, the planes'
// cell records, the object records, the path points and the header.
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
  for (int j = 0; j < r.points; ++j, offset += mapfile::POINT)
    r.path.push_back({b.peek_int(offset), b.peek_int(offset + 4)});
  if (const plane* game = room.planeat(r.gameplane)) r.columns = game->xsize;
  r.sfx = b.peek_int(d + 16);
  r.leeway = b.peek_int(d + 20);
  r.mapx1 = b.peek_int(d + 24);
  r.mapy1 = b.peek_int(d + 28);
  r.mapx2 = b.peek_int(d + 32);
  r.mapy2 = b.peek_int(d + 36);
  if (const plane* gp = room.planeat(r.gameplane))
    for (size_t k = 0; k < gp->m.size(); ++k)
      if (const auto* sign = dynamic_cast<const signloc*>(gp->m[k].get())) {
        const int col = static_cast<int>(k / static_cast<size_t>(gp->ysize));
        const int row = static_cast<int>(k % static_cast<size_t>(gp->ysize));
        r.signs.push_back(
            {pf::upper(sign->line1), pf::upper(sign->line2), pf::upper(sign->line3), col, row});
        const std::string& dest = r.signs.back().dest;
        const size_t comma = dest.find(',');
        if (comma == std::string::npos) continue;
        door_sign door;
        door.type = static_cast<int>(pf::to_int(sign->line1));
        door.room = static_cast<int>(pf::to_int(dest.substr(0, comma)));
        door.entry = static_cast<int>(pf::to_int(dest.substr(comma + 1)));
        const std::string& script = r.signs.back().script;
        read_lock(script, door);
        if (!script.empty() && std::string("UDLR").find(script.back()) != std::string::npos)
          door.walk = script.back();
        r.doors.push_back(door);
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
    int heroes = 0, records = 0;
    for (const gameobj& g : r.records) {
      heroes += g.oparam1 == "player" && g.oparam4 == 0;
      records += g.oparam1 == "player";
    }
    // Without the record the hero would not join the room's lists; a second
    // one would place him twice.
    EXPECT_EQ(heroes, 1);
    EXPECT_EQ(records, 1);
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
      // Point 0 is the path's west end, where no door stands; it is also
      // what an entry that is not a number reads as.
      EXPECT_GE(d.entry, 1);
      EXPECT_LT(d.entry, rooms_.at(d.room).points);
      if (!d.lock.empty()) {
        SCOPED_TRACE(d.lock);
        EXPECT_GE(d.lock_n, 0);
        EXPECT_LT(d.lock_n, d.lock == "ITEMLOCK" ? ITEMS : d.lock == "SCENELOCK" ? STORY_FLAGS : 4)
            << "no higher map level is given";
      }
    }
}

// A door is taken while its control is held, and the hero comes out of it
// with the control still held: were he to stand on a door of the same
// control there, it would send him straight back. He ends his entry walk in
// the arrival point's column, at any height the room lets him reach; a
// sideways walk takes him 8 x leeway + 16 pixels past the point, into the
// next column at most.
TEST_F(World, NoDoorLandsTheHeroOnADoorOfTheSameControl) {
  std::set<std::tuple<int, int, int, int>> seen;  // a door's signpost covers several cells
  for (const auto& [number, r] : rooms_)
    for (const door_sign& d : r.doors) {
      if (!rooms_.count(d.room) || !seen.insert({number, d.type, d.room, d.entry}).second) continue;
      const room_file& to = rooms_.at(d.room);
      if (d.entry < 0 || d.entry >= static_cast<int>(to.path.size())) continue;
      const int col = to.path[static_cast<size_t>(d.entry)].first;
      const int past = d.walk == 'L' ? col - 1 : d.walk == 'R' ? col + 1 : col;
      for (const sign_lines& there : to.signs)
        if (there.col == col || there.col == past) {
          EXPECT_NE(pf::to_int(there.type), d.type)
              << "room " << number << " to room " << d.room << ": ends at column " << there.col
              << ", row " << there.row << ", on " << there.dest;
        }
    }
}

// Numbers the game reads from the map records: a signpost's prompt type
// picks a button prompt and an exit walk, an item's subtype indexes the
// item templates.
TEST_F(World, SignpostTypesAndItemNumbersAreInRange) {
  for (const auto& [number, r] : rooms_) {
    SCOPED_TRACE("room " + std::to_string(number));
    for (const sign_lines& sign : r.signs) {
      EXPECT_GE(pf::to_int(sign.type), 1) << sign.script;
      EXPECT_LE(pf::to_int(sign.type), 6) << sign.script;
      const int level = upgrade_level(sign);
      if (level >= 0) {
        EXPECT_GE(level, 1) << sign.dest;
        EXPECT_LE(level, 3) << sign.dest;
      }
    }
    for (const gameobj& g : r.records)
      if (g.oparam1 == "item") {
        EXPECT_GE(g.oparam4, 0);
        EXPECT_LT(g.oparam4, ITEMS);
      }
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

// The hero has no blow of his own, and an awake enemy on his line stops his
// walk towards it: every room that holds enemies lets him step off the line
// to get past, and none waits within three cells of where a door or the
// room's start puts him.
TEST_F(World, EnemiesLeaveTheHeroAWayPast) {
  std::map<int, std::set<int>> arrivals;  // room: the path points doors lead to
  for (const auto& [number, r] : rooms_)
    for (const door_sign& d : r.doors) arrivals[d.room].insert(d.entry);
  int enemies = 0;
  for (const auto& [number, r] : rooms_) {
    std::vector<int> placed;  // world x where the hero can be put: a path point is its cell's right edge
    for (int entry : arrivals[number])
      if (entry >= 0 && entry < static_cast<int>(r.path.size()))
        placed.push_back(r.path[static_cast<size_t>(entry)].first * 32 - r.columns * 16 + 32);
    for (const gameobj& g : r.records)
      if (g.oparam1 == "player") placed.push_back(g.oparam2);
    for (const gameobj& g : r.records) {
      if (g.oparam1 != "enemy") continue;
      ++enemies;
      SCOPED_TRACE("room " + std::to_string(number) + ", enemy at " + std::to_string(g.oparam2));
      EXPECT_TRUE(g.oparam4 == 0 || g.oparam4 == 1) << g.oparam4;
      EXPECT_GE(r.leeway, 1);
      for (int x : placed) EXPECT_GE(std::abs(g.oparam2 - x), 96) << x;
    }
  }
  EXPECT_GT(enemies, 0);
}

// The font's characters in frame order.
const std::string GLYPHS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.!?:,' <>";

// Why a message does not show whole in the lower box on the game's 640 x 480
// display, or "" when it does: a glyph outside the screen (the fourth line
// starts below its bottom edge), or under the bobbing prompt, which stands
// over the last column of the third line. The fault comes with the lines as
// they are laid out.
std::string lower_box_fault(const std::string& text) {
  constexpr double GLYPH = 32;            // 8 x 8 at scale 4
  constexpr double PROMPT = 40, BOB = 4;  // 10 x 10 at scale 4, bobbing down
  const box_place box = lower_box();
  const double px = box.x + box.w - BOX_PROMPT_INSET, py = box.y + box.h - BOX_PROMPT_INSET;
  std::string fault, lines;
  double line = 0;
  for (const glyph_place& g : box_layout(text, box.x, box.y, box.w)) {
    if (lines.empty() || g.y != line) lines += "\n  |";
    line = g.y;
    lines += GLYPHS.at(static_cast<size_t>(g.frame));
    if (GLYPHS[static_cast<size_t>(g.frame)] == ' ' || !fault.empty()) continue;
    if (g.x < -hGW || g.y < -hGH || g.x + GLYPH > hGW || g.y + GLYPH > hGH)
      fault = "runs off the screen";
    else if (g.x < px + PROMPT && g.x + GLYPH > px && g.y < py + PROMPT + BOB && g.y + GLYPH > py)
      fault = "reaches under the prompt";
  }
  return fault.empty() ? "" : fault + lines;
}

// Every message the hero reads in the lower box: the signposts' messages of
// every room, the refusals of locked doors (the world as it is before
// anything is carried, played or mapped; and each kind of lock besides) and
// the pick-up of each item.
TEST_F(World, EveryMessageFitsTheLowerBox) {
  const int display[4] = {vGW, vGH, hGW, hGH};
  vGW = 640, vGH = 480, hGW = 320, hGH = 240;
  inv = std::make_shared<inventory>();
  cutscene.assign(STORY_FLAGS, 0);
  gameobj::makestate();
  world = area = 1;
  make_item_templates();

  std::map<std::string, std::string> messages;  // text, where it is read
  for (const auto& [number, r] : rooms_)
    for (const sign_lines& s : r.signs) {
      const signpost read = read_signpost(s.type, s.dest, s.script);
      if (read.type == 0 || read.script.empty() || read.script.size() == 1) continue;  // a door
      messages.emplace(read.script,
                       "room " + std::to_string(number) + ", column " + std::to_string(s.col));
    }
  for (const char* lock : {"ITEMLOCK 0,U", "SCENELOCK 0,U", "MAPLOCK 1,U"})
    messages.emplace(read_signpost("3", "1,1", lock).script, lock);
  for (int i = 0; i < ITEMS; ++i)
    messages.emplace(pickup_message(*template_of(i)), "item " + std::to_string(i));

  for (const auto& [text, where] : messages)
    EXPECT_EQ(lower_box_fault(text), "") << where << ": " << text;
  EXPECT_GE(messages.size(), static_cast<size_t>(3 + ITEMS));

  inv.reset();
  cutscene.clear();
  item_template.clear();
  vGW = display[0], vGH = display[1], hGW = display[2], hGH = display[3];
}

// An area-map picture as the map screen lays it: scale 4, its top-left
// corner at (-320, -200) from the screen centre.
struct map_picture {
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool covers(int px, int py) const {
    return px >= 0 && py >= 0 && px < w && py < h &&
           rgba[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4 + 3] >= 128;
  }
  // Whether the picture is drawn under every point of the room's marker line.
  bool holds(const room_file& r) const {
    const int steps = std::max({std::abs(r.mapx2 - r.mapx1), std::abs(r.mapy2 - r.mapy1), 1});
    for (int i = 0; i <= steps; ++i) {
      const double x = r.mapx1 + (r.mapx2 - r.mapx1) * static_cast<double>(i) / steps;
      const double y = r.mapy1 + (r.mapy2 - r.mapy1) * static_cast<double>(i) / steps;
      if (!covers(static_cast<int>(std::floor((x + 320) / 4)), static_cast<int>(std::floor((y + 200) / 4))))
        return false;
    }
    return true;
  }
};

// The rooms the hero can walk into while the map level is at most `level`,
// from the first room. A map lock opens at its level; an item lock once the
// item lies in a room reached (the items of room 11 only from map level 3
// on); a scene lock is taken as open, since the scenes play in rooms that
// need no map.
std::set<int> reachable(const std::map<int, room_file>& rooms, int level) {
  constexpr int HELD_BACK_ROOM = 11, HELD_BACK_BELOW = 3;
  std::set<int> reached = {1};
  for (bool grew = true; grew;) {
    grew = false;
    std::set<int> items;
    for (int at : reached)
      for (const gameobj& g : rooms.at(at).records)
        if (g.oparam1 == "item" && (at != HELD_BACK_ROOM || level >= HELD_BACK_BELOW)) items.insert(g.oparam4);
    for (int at : std::set<int>(reached))
      for (const door_sign& d : rooms.at(at).doors) {
        if (!rooms.count(d.room)) continue;
        if (d.lock == "MAPLOCK" && d.lock_n > level) continue;
        if (d.lock == "ITEMLOCK" && !items.count(d.lock_n)) continue;
        grew |= reached.insert(d.room).second;
      }
  }
  return reached;
}

// The marker line is where the hero's square runs on the area map. Wherever
// a map can be seen, the picture must be under it: in the room of each map
// upgrade, whose picture opens there; in every room that a map level opens,
// on that level's picture and the ones after; and every room on the whole
// plan. Each level's picture holds all of the one before and more.
TEST_F(World, MarkerLinesLieOnTheAreaMapOfTheirLevel) {
  std::map<int, map_picture> pictures;
  for (int level = 1; level <= 3; ++level) {
    map_picture& p = pictures[level];
    bool has_alpha = false;
    const std::string name = "!map11" + std::to_string(level) + ".png";
    ASSERT_TRUE(pf::read_png((fs::path(GAME_DIR) / "graphics" / name).string(), p.rgba, p.w, p.h, has_alpha))
        << name;
  }
  for (int level = 1; level < 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const map_picture &less = pictures.at(level), &more = pictures.at(level + 1);
    long shown = 0, shown_more = 0;
    for (int y = 0; y < less.h; ++y)
      for (int x = 0; x < less.w; ++x) {
        shown += less.covers(x, y);
        shown_more += more.covers(x, y);
        if (less.covers(x, y)) {
          ASSERT_TRUE(more.covers(x, y)) << x << ", " << y;
        }
      }
    EXPECT_LT(shown, shown_more);
  }

  // The level at which each room can first be walked into, each level being
  // given by a signpost in a room reachable with the one before.
  std::map<int, int> opened_at;
  for (int level = 0; level <= 3; ++level) {
    const std::set<int> reached = reachable(rooms_, level);
    if (level < 3) {
      bool given = false;
      for (int at : reached)
        for (const sign_lines& sign : rooms_.at(at).signs) given |= upgrade_level(sign) == level + 1;
      EXPECT_TRUE(given) << "no signpost gives map level " << level + 1;
    }
    for (int at : reached) opened_at.emplace(at, level);
  }

  for (const auto& [number, r] : rooms_) {
    SCOPED_TRACE("room " + std::to_string(number));
    ASSERT_TRUE(opened_at.count(number)) << "no map level opens it";
    // A room open without a map need only lie on the whole plan.
    const int first = opened_at.at(number) > 0 ? opened_at.at(number) : 3;
    for (int level = first; level <= 3; ++level) {
      EXPECT_TRUE(pictures.at(level).holds(r)) << "not on the picture of level " << level;
    }
    for (const sign_lines& sign : r.signs) {
      const int level = upgrade_level(sign);
      if (level < 1 || level > 3) continue;
      EXPECT_TRUE(pictures.at(level).holds(r)) << "not on the picture its signpost opens, level " << level;
    }
  }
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
