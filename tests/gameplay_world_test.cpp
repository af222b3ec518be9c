// The world as make_world wrote it into the game folder: every room passes
// the map loader's checks and places the hero on a path, its doors lead to
// rooms and path points that exist, its signposts and items keep to the
// numbers the game knows, the story's people, items and ending are all
// placed and reachable from the first room, each room's marker line lies on
// the area map the hero can hold there, every message the hero can read in
// the lower box fits on the screen, and the tile definitions have the
// engine's size and the animation links the doors rely on. One table holds
// the rules every room keeps so the hero is never stranded, trapped or shown
// cut off: paths, doors and locks (no control held through a door takes him
// back, every arrival ends on the floor's line, no switch opens a locked
// door), offers, enemies, camera and effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/world/floor_line.h"
#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/text.h"
#include "engine/tileset.h"
#include "gameplay/characters.h"
#include "gameplay/cutscenes.h"
#include "gameplay/dance.h"
#include "gameplay/enemy_kinds.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/signpost_types.h"
#include "gameplay/signposts.h"
#include "gameplay/strip_table.h"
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
  std::string script;
  int col = 0, row = 0;  // one of the cells of its signpost
  std::string lines;     // its three lines as written, which all its cells share
};

// A signpost's three lines as the hero reads them, in capitals, and its cell.
struct sign_lines {
  std::string type, dest, script;
  int col = 0, row = 0;
};

// The tiles of a plane: its size, and every cell that shows a tile.
struct tile_plane {
  struct tile {
    int col = 0, row = 0, set = 0, n = 0;
  };
  int columns = 0, rows = 0;
  std::vector<tile> tiles;
};

struct room_file {
  std::string why_refused;
  int gameplane = -1;
  int leeway = 0;
  int sfx = 0;
  int points = 0;
  int mapx1 = 0, mapy1 = 0, mapx2 = 0, mapy2 = 0;  // the marker line
  std::vector<gameobj> records;
  std::vector<std::pair<int, int>> path;    // the path points as cells
  std::vector<std::pair<int, int>> camera;  // the camera points, one per path point
  int columns = 0, rows = 0;                // of the game plane
  std::vector<std::string> bad_tilesets;    // cells naming no tile set, as "plane p (c, r): set n"
  std::vector<std::pair<int, int>> switched;  // the cells the game plane's switches step
  std::vector<sign_lines> signs;
  std::vector<door_sign> doors;
  std::vector<tile_plane> front;          // the planes drawn in front of the game plane
  std::vector<std::string> off_the_line;  // each object off the floor's line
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
  const auto buffer = pf::bytebuffer::load(path.string(), pf::MAX_MAP_BYTES);
  if (!buffer) {
    r.why_refused = "unreadable";
    return r;
  }
  r.why_refused = mapfile_check(*buffer);
  if (!r.why_refused.empty()) return r;
  const pf::bytebuffer& b = *buffer;
  r.off_the_line = worldgen::off_the_line(b);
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
  for (int j = 0; j < r.points; ++j, offset += mapfile::POINT) {
    r.path.push_back({b.peek_int(offset), b.peek_int(offset + 4)});
    r.camera.push_back({b.peek_int(offset + 8), b.peek_int(offset + 12)});
  }
  if (const plane* game = room.planeat(r.gameplane)) {
    r.columns = game->xsize;
    r.rows = game->ysize;
  }
  for (size_t p = 0; p < room.p.size(); ++p)
    for (size_t k = 0; k < room.p[p]->m.size(); ++k) {
      const maploc* cell = room.p[p]->m[k].get();
      if (!cell || (cell->tileset >= 0 && cell->tileset < TILESETS)) continue;
      const size_t rows = static_cast<size_t>(room.p[p]->ysize);
      r.bad_tilesets.push_back("plane " + std::to_string(p) + " (" + std::to_string(k / rows) +
                               ", " + std::to_string(k % rows) + "): set " +
                               std::to_string(cell->tileset));
    }
  for (int p = r.gameplane + 1; p >= 1 && p < static_cast<int>(room.p.size()); ++p) {
    const plane& pl = *room.p[static_cast<size_t>(p)];
    tile_plane& front = r.front.emplace_back();
    front.columns = pl.xsize;
    front.rows = pl.ysize;
    for (int col = 0; col < pl.xsize; ++col)
      for (int row = 0; row < pl.ysize; ++row)
        // A tile the game draws (maploc::empty, without the tile sets loaded).
        if (const maploc* cell = pl.cell(col, row); cell && cell->c > 0 && cell->c < TILES &&
                                                    cell->tileset >= 0 && cell->tileset < TILESETS)
          front.tiles.push_back({col, row, cell->tileset, cell->c});
  }
  if (const plane* gp = room.planeat(r.gameplane))
    for (const auto& cell : gp->m)
      if (const auto* sw = dynamic_cast<const switchloc*>(cell.get()))
        for (const auto& link : sw->loclist) r.switched.push_back({link->x, link->y});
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
        door.script = script;
        door.col = col;
        door.row = row;
        door.lines = sign->line1 + "|" + sign->line2 + "|" + sign->line3;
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
      EXPECT_TRUE(signpost_types::of(d.type)) << d.type;
      if (d.room == 200) continue;  // the ending
      ASSERT_TRUE(rooms_.count(d.room));
      // Point 0 is the path's west end, where no door stands; it is also
      // what an entry that is not a number reads as.
      EXPECT_GE(d.entry, 1);
      EXPECT_LT(d.entry, rooms_.at(d.room).points);
      if (!d.lock.empty()) {
        SCOPED_TRACE(d.lock);
        EXPECT_GE(d.lock_n, 0);
        EXPECT_LT(d.lock_n, d.lock == "ITEMLOCK"    ? ITEMS
                            : d.lock == "SCENELOCK" ? STORY_FLAGS
                                                    : 4)
            << "no higher map level is given";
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
      EXPECT_TRUE(signpost_types::of(pf::to_int(sign.type))) << sign.type << "|" << sign.script;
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
  for (const auto& [number, r] : rooms_) dark |= number > 20 && r.sfx == EFFECT_DARK;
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
    std::vector<int>
        placed;  // world x where the hero can be put: a path point is its cell's right edge
    for (int entry : arrivals[number])
      if (entry >= 0 && entry < static_cast<int>(r.path.size()))
        placed.push_back(r.path[static_cast<size_t>(entry)].first * 32 - r.columns * 16 + 32);
    for (const gameobj& g : r.records)
      if (g.oparam1 == "player") placed.push_back(g.oparam2);
    for (const gameobj& g : r.records) {
      if (g.oparam1 != "enemy") continue;
      ++enemies;
      SCOPED_TRACE("room " + std::to_string(number) + ", enemy at " + std::to_string(g.oparam2));
      EXPECT_NE(enemy_kinds::row_of(g.oparam4), nullptr) << g.oparam4;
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

// Why a text drawn with bDrawText at (x, y) does not show whole on the
// game's 640 x 480 display, or "" when it does: a glyph, or its shadow 4
// pixels down and right, past an edge; or more lines than it has room for.
// The fault comes with the lines as they are laid out.
std::string screen_fault(const std::string& text, int x, int y, int perline, bool shadow,
                         size_t lines) {
  constexpr double GLYPH = 32, HALF_W = 320, HALF_H = 240;
  const double drop = shadow ? 4 : 0;
  std::string fault, shown;
  std::set<double> rows;
  for (const glyph_place& g : text_layout(text, x, y, perline)) {
    if (!rows.count(g.y)) shown += "\n  |";
    rows.insert(g.y);
    const char c = GLYPHS.at(static_cast<size_t>(g.frame));
    shown += c;
    if (c == ' ' || !fault.empty()) continue;
    if (g.x < -HALF_W || g.y < -HALF_H || g.x + GLYPH + drop > HALF_W ||
        g.y + GLYPH + drop > HALF_H)
      fault = "runs off the screen";
  }
  if (fault.empty() && rows.size() > lines) fault = std::to_string(rows.size()) + " lines";
  return fault.empty() ? "" : fault + shown;
}

// What the inventory screen shows of every item: its name on one line, its
// description on the two under it, and its examine text in the lower box.
TEST_F(World, EveryItemTextFitsTheInventoryScreen) {
  const int display[4] = {vGW, vGH, hGW, hGH};
  vGW = 640, vGH = 480, hGW = 320, hGH = 240;
  make_item_templates();
  for (int i = 0; i < ITEMS; ++i) {
    const item& t = *template_of(i);
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(screen_fault(t.name, ITEM_TEXT_X, ITEM_NAME_Y, ITEM_TEXT_PERLINE, true, 1), "")
        << t.name;
    EXPECT_EQ(screen_fault(t.desc, ITEM_TEXT_X, ITEM_DESC_Y, ITEM_TEXT_PERLINE, false, 2), "")
        << t.desc;
    if (!t.examine.empty()) {
      EXPECT_EQ(lower_box_fault(t.examine), "") << t.examine;
    }
  }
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
           rgba[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4 +
                3] >= 128;
  }
  // Whether the picture is drawn under every point of the room's marker line.
  bool holds(const room_file& r) const {
    const int steps = std::max({std::abs(r.mapx2 - r.mapx1), std::abs(r.mapy2 - r.mapy1), 1});
    for (int i = 0; i <= steps; ++i) {
      const double x = r.mapx1 + (r.mapx2 - r.mapx1) * static_cast<double>(i) / steps;
      const double y = r.mapy1 + (r.mapy2 - r.mapy1) * static_cast<double>(i) / steps;
      if (!covers(static_cast<int>(std::floor((x + 320) / 4)),
                  static_cast<int>(std::floor((y + 200) / 4))))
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
        if (g.oparam1 == "item" && (at != HELD_BACK_ROOM || level >= HELD_BACK_BELOW))
          items.insert(g.oparam4);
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
    ASSERT_TRUE(pf::read_png((fs::path(GAME_DIR) / "graphics" / name).string(), p.rgba, p.w, p.h,
                             has_alpha))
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
        for (const sign_lines& sign : rooms_.at(at).signs)
          given |= upgrade_level(sign) == level + 1;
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
      EXPECT_TRUE(pictures.at(level).holds(r))
          << "not on the picture its signpost opens, level " << level;
    }
  }
}

// ------------------------------------------------------------------ the world's rules

// A room's places in world pixels, as the path follower, the signpost step
// and the prompts reckon them: the game plane spans -columns x 16 to
// columns x 16 across, and the same by rows down.
struct room_space {
  const room_file& r;

  double cell_x(int col) const { return col * 32.0 - r.columns * 16 + 16; }  // a cell's centre
  double cell_y(int row) const { return row * 32.0 - r.rows * 16 + 16; }
  // A path point is the middle of its cell's right edge.
  double point_x(size_t k) const { return cell_x(r.path[k].first) + 16; }
  double point_y(size_t k) const { return cell_y(r.path[k].second); }
  // How far the hero walks: from the first path point to 4 pixels short of the last.
  double west() const { return point_x(0); }
  double east() const { return point_x(r.path.size() - 1) - 4; }

  // The path segment that places an object at x, as the path follower takes
  // it (worldgen::segment_at): the last one that applies, the first and the
  // last extended past the ends, none standing upright. Its index, and how
  // far along it x lies.
  std::pair<size_t, double> segment(double x) const {
    const std::vector<worldgen::path_point> at = points();
    const std::optional<size_t> k = worldgen::segment_at(at, x);
    if (!k) return {0, 0};
    return {*k, (x - at[*k].x) / (at[*k + 1].x - at[*k].x)};
  }
  // The camera with the hero at x: the camera segment paired with his path
  // segment, at the same fraction.
  std::pair<int, int> camera(double x) const {
    const auto [k, t] = segment(x);
    const double cx = cell_x(r.camera[k].first), cy = cell_y(r.camera[k].second);
    const double dx = cell_x(r.camera[k + 1].first), dy = cell_y(r.camera[k + 1].second);
    return {static_cast<int>(cx + (dx - cx) * t), static_cast<int>(cy + (dy - cy) * t)};
  }
  // The highest and the lowest the hero stands at x: 16 pixels above the
  // path line, or anywhere in the band of the room's leeway.
  std::pair<double, double> heights(double x) const {
    const double floor_edge = r.rows * 16 - 8;
    if (r.leeway > 0)
      return {point_y(0) - 32.0 * r.leeway,
              std::min(point_y(r.path.size() - 1) + 32.0 * r.leeway, floor_edge)};
    const auto [k, t] = segment(x);
    const double y = std::min(point_y(k) + (point_y(k + 1) - point_y(k)) * t - 16, floor_edge);
    return {y, y};
  }
  // The floor's line at x, where doors leave the hero and the objects stand.
  double line(double x) const { return worldgen::floor_line(points(), r.leeway, x); }
  std::vector<worldgen::path_point> points() const {
    std::vector<worldgen::path_point> all;
    for (size_t k = 0; k < r.path.size(); ++k) all.push_back({point_x(k), point_y(k)});
    return all;
  }
  // The column of the cell under the hero at x.
  int column(double x) const {
    const int col = (r.columns * 16 + static_cast<int>(x)) / 32;
    return std::clamp(col, 0, r.columns - 1);
  }
};

// The opaque pixels of frames first to first + count - 1 of a sheet, from
// the sprite's position, at scale 4 facing right.
struct sprite_box {
  double left = 0, right = 0, top = 0, bottom = 0;
};
sprite_box sheet_box(const strip_row& sheet, int first, int count) {
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool has_alpha = false;
  sprite_box box{1e9, -1e9, 1e9, -1e9};
  if (!pf::read_png((fs::path(GAME_DIR) / "graphics" / sheet.name).string(), rgba, w, h, has_alpha))
    return {};
  for (int f = first; f < first + count; ++f)
    for (int y = 0; y < sheet.h; ++y)
      for (int x = 0; x < sheet.w; ++x) {
        const int px = f % sheet.columns * sheet.w + x, py = f / sheet.columns * sheet.h + y;
        if (px >= w || py >= h) continue;
        const unsigned char* p =
            &rgba[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4];
        if (has_alpha ? p[3] < 128 : p[0] + p[1] + p[2] == 0) continue;
        box.left = std::min(box.left, 4.0 * (x - sheet.hx));
        box.right = std::max(box.right, 4.0 * (x + 1 - sheet.hx));
        box.top = std::min(box.top, 4.0 * (y - sheet.hy));
        box.bottom = std::max(box.bottom, 4.0 * (y + 1 - sheet.hy));
      }
  return box;
}
// The hero: every frame he shows as he stands and walks (his sheet's first
// ten).
sprite_box hero_box() { return sheet_box(strips::braskb, 0, 10); }

// Something the hero is offered while he stands in a stretch of the path:
// a signpost's cell (from <= x < to), an item, a character or the corpse
// (from < x < to), with the world point where its prompt is drawn.
struct offer {
  std::string what;  // cells of one signpost, or both sides of a character, are one offer
  double from = 0, to = 0;
  double prompt_x = 0, prompt_y = 0;
};

std::vector<offer> offers(const room_file& r) {
  const room_space at{r};
  std::vector<offer> all;
  for (const sign_lines& s : r.signs) {
    if (pf::to_int(s.type) <= 0) continue;
    const double left = s.col * 32.0 - r.columns * 16;
    all.push_back({"signpost " + s.type + "|" + s.dest + "|" + s.script, left, left + 32,
                   at.cell_x(s.col) - 16, at.cell_y(s.row - 5)});
  }
  for (size_t i = 0; i < r.records.size(); ++i) {
    const gameobj& g = r.records[i];
    const std::string what =
        g.oparam1 + " " + std::to_string(g.oparam4) + " at " + std::to_string(g.oparam2);
    // Items stand where placed, characters and the corpse 4 pixels left of it.
    const double x = g.oparam1 == "item" ? g.oparam2 : g.oparam2 - 4.0;
    auto add = [&](double from, double to) {
      all.push_back({what, x + from, x + to, x - 16, g.oparam3 - 160.0});
    };
    if (g.oparam1 == "item") add(-64, 64);
    if (g.oparam1 == "corpse") add(-128, 128);
    if (g.oparam1 != "angel") continue;
    if (g.oparam4 == KIND_PREACHER) add(-192, -64);
    if (g.oparam4 == KIND_GOD) add(-160, -64);
    if (g.oparam4 == KIND_DEVIL || g.oparam4 == KIND_ANGEL) {
      add(-96, -32);
      add(32, 96);
    }
  }
  return all;
}

// Where doors and the room's start put the hero, in world x.
std::vector<double> arrivals(const std::map<int, room_file>& rooms, int number) {
  const room_file& r = rooms.at(number);
  const room_space at{r};
  std::vector<double> xs;
  for (const auto& [from, other] : rooms)
    for (const door_sign& d : other.doors)
      if (d.room == number && d.entry >= 0 && d.entry < static_cast<int>(r.path.size()))
        xs.push_back(at.cell_x(r.path[static_cast<size_t>(d.entry)].first));
  for (const gameobj& g : r.records)
    if (g.oparam1 == "player") xs.push_back(g.oparam2);
  return xs;
}

bool is_lock(const std::string& script) {
  for (const char* prefix : {"ITEMLOCK", "SCENELOCK", "MAPLOCK"})
    if (script.rfind(prefix, 0) == 0) return true;
  return false;
}

// Where a door leaves the hero in room `to`, once his walk in is over: the
// arrival point is its cell's centre; a sideways walk ends 8 x leeway + 16
// pixels past it, a walk up or down (started 32 x leeway + 16 pixels from
// it) 24 x leeway pixels short of it. Where the room holds him to the path
// it puts him back on its line.
struct landing {
  double x = 0, y = 0;
  int col = 0;
};
landing landing_of(const room_file& to, const door_sign& d) {
  const room_space at{to};
  const auto& [pcol, prow] = to.path[static_cast<size_t>(d.entry)];
  const int v = std::min(to.leeway, to.rows);
  landing l;
  l.x = at.cell_x(pcol) + (d.walk == 'R' ? 1 : d.walk == 'L' ? -1 : 0) * (8.0 * v + 16);
  l.y = at.cell_y(prow) + (d.walk == 'U' ? 1 : d.walk == 'D' ? -1 : 0) * 24.0 * v;
  if (to.leeway == 0) {
    l.y = at.point_y(static_cast<size_t>(d.entry)) - 16;
  } else {
    l.y = std::clamp(l.y, at.point_y(0) - 32.0 * to.leeway,
                     at.point_y(to.path.size() - 1) + 32.0 * to.leeway);
    l.y = std::min(l.y, to.rows * 16.0 - 8);
  }
  l.col = at.column(std::trunc(l.x));
  return l;
}

// The rows of the wall, where a door's picture hangs; the ceiling above
// holds the lamps.
constexpr int FIRST_WALL_ROW = 2;

// Why a door, taken from room `from`, lets the controls the player may still
// hold as he comes out take the hero back through a door, or "": the one
// that took him, and with it any direction but its opposite. Left or right
// walks him to the end of the path, up and down keep him in his column. The
// signpost the arrival leaves him on fires only once its control has been
// let go, so it never takes him while they are held. Every lock is taken as
// open.
std::string held_door_back(int from, const door_sign& d, const room_file& to) {
  using signpost_types::walking;
  constexpr int UP = walking('U')->type, DOWN = walking('D')->type, LEFT = walking('L')->type,
                RIGHT = walking('R')->type;
  const auto opposite = [](int c) {
    return c == UP ? DOWN : c == DOWN ? UP : c == LEFT ? RIGHT : c == RIGHT ? LEFT : 0;
  };
  const landing l = landing_of(to, d);
  const room_space at{to};
  std::string under;  // the lines of the door he lands on
  for (const door_sign& there : to.doors)
    if (there.col == l.col) under = there.lines;
  for (int with : {0, UP, DOWN, LEFT, RIGHT}) {
    if (with == d.type || (with != 0 && with == opposite(d.type))) continue;
    const std::set<int> held = {d.type, with};
    const int step = held.count(LEFT) ? -1 : held.count(RIGHT) ? 1 : 0;
    const int last = step < 0 ? at.column(at.west()) : step > 0 ? at.column(at.east()) : l.col;
    for (int col = l.col;; col += step) {
      for (const door_sign& there : to.doors)
        if (there.col == col && there.room == from && held.count(there.type) &&
            there.lines != under)
          return "holding " + std::to_string(d.type) +
                 (with ? " and " + std::to_string(with) : "") + " he lands at column " +
                 std::to_string(l.col) + " and is taken back at column " + std::to_string(col);
      if (col == last || step == 0) break;
    }
  }
  return "";
}

// The rules every delivered room keeps, each finding its faults in one room.
// The game trusts its map data: a room that broke one would strand, trap or
// confuse the player rather than be refused.
TEST_F(World, EveryRoomKeepsTheWorldsRules) {
  constexpr int SCREEN_W = 640, SCREEN_H = 480;
  constexpr int PROMPT = 40, PROMPT_BOB = 4;  // a 10 x 10 prompt at scale 4, bobbing down
  // How near an enemy must be to stop the hero's walk.
  constexpr int BLOCKS = 64;
  const sprite_box hero = hero_box();
  ASSERT_LT(hero.left, hero.right) << "the hero's sheet";

  using faults = std::vector<std::string>;
  struct rule {
    const char* name;
    std::function<void(int number, const room_file& r, faults& out)> check;
  };
  const std::vector<rule> rules = {
      {"exactly one hero record, of subtype 0, and at most 7 other objects",
       [](int, const room_file& r, faults& out) {
         int heroes = 0;
         for (const gameobj& g : r.records)
           if (g.oparam1 == "player") {
             ++heroes;
             if (g.oparam4 != 0)
               out.push_back("a player record of subtype " + std::to_string(g.oparam4));
           }
         if (heroes != 1) out.push_back(std::to_string(heroes) + " player records");
         if (static_cast<int>(r.records.size()) - heroes > STAGEOBJS - 1)
           out.push_back(std::to_string(r.records.size() - 1) + " other objects");
       }},
      {"a path of two points or more running east, a camera point in the plane for each",
       [](int, const room_file& r, faults& out) {
         if (r.path.size() < 2) out.push_back(std::to_string(r.path.size()) + " path points");
         for (size_t k = 0; k < r.path.size(); ++k) {
           if (k > 0 && r.path[k].first <= r.path[k - 1].first)
             out.push_back("path point " + std::to_string(k) + " is not east of the one before");
           for (const auto& [col, row] : {r.path[k], r.camera[k]})
             if (col < 0 || row < 0 || col >= r.columns || row >= r.rows)
               out.push_back("point " + std::to_string(k) + " lies outside the game plane");
         }
       }},
      {"tile sets 0 to 13 only",
       [](int, const room_file& r, faults& out) {
         out.insert(out.end(), r.bad_tilesets.begin(), r.bad_tilesets.end());
       }},
      {"doors lead to a path point other than 0 of a room that exists, or to the ending",
       [](int, const room_file& r, faults& out) {
         for (const door_sign& d : r.doors) {
           if (d.room == ROOM_ENDING) continue;
           if (!rooms_.count(d.room))
             out.push_back("a door to the missing room " + std::to_string(d.room));
           else if (d.entry < 1 || d.entry >= rooms_.at(d.room).points)
             out.push_back("a door to room " + std::to_string(d.room) + ", point " +
                           std::to_string(d.entry));
         }
       }},
      {"no control held through a door takes the hero back",
       [](int number, const room_file& r, faults& out) {
         for (const door_sign& d : r.doors) {
           if (!rooms_.count(d.room) || d.entry < 0 || d.entry >= rooms_.at(d.room).points)
             continue;
           const std::string back = held_door_back(number, d, rooms_.at(d.room));
           if (!back.empty())
             out.push_back("the door at column " + std::to_string(d.col) + " to room " +
                           std::to_string(d.room) + ": " + back);
         }
       }},
      {"every arrival ends within reach of the floor's line",
       [](int, const room_file& r, faults& out) {
         for (const door_sign& d : r.doors) {
           if (!rooms_.count(d.room) || d.entry < 0 || d.entry >= rooms_.at(d.room).points)
             continue;
           const room_file& to = rooms_.at(d.room);
           const landing at = landing_of(to, d);
           const double line = room_space{to}.line(at.x);
           if (std::abs(at.y - line) >= worldgen::LINE_REACH)
             out.push_back("the door at column " + std::to_string(d.col) + " leaves him at y " +
                           std::to_string(static_cast<int>(at.y)) + " in room " +
                           std::to_string(d.room) + ", off the floor's line at y " +
                           std::to_string(static_cast<int>(line)));
         }
       }},
      // What stands off the line is out of his reach as he walks past; the
      // line names the room's own kept file, which the author edits.
      {"every object stands on the floor's line",
       [](int number, const room_file& r, faults& out) {
         const fs::path kept = fs::path(KEPT_DIR) / ("map" + std::to_string(number) + ".map");
         const std::string from = fs::exists(kept) ? "kept in " + kept.string() + ": " : "";
         for (const std::string& off : r.off_the_line) out.push_back(from + off);
       }},
      {"no switch opens a locked door",
       [](int, const room_file& r, faults& out) {
         for (const door_sign& d : r.doors) {
           if (d.lock.empty()) continue;
           for (const auto& [col, row] : r.switched)
             if (col == d.col && row >= FIRST_WALL_ROW && row < d.row)
               out.push_back("the " + d.lock + " door at column " + std::to_string(col) + ": row " +
                             std::to_string(row));
         }
       }},
      {"every signpost on a column the hero walks",
       [](int, const room_file& r, faults& out) {
         if (r.path.size() < 2) return;
         std::set<int> cols;
         for (const sign_lines& s : r.signs)
           if ((s.col <= r.path.front().first || s.col > r.path.back().first) &&
               cols.insert(s.col).second)
             out.push_back("the signpost at column " + std::to_string(s.col) + ": " + s.dest +
                           s.script);
       }},
      // A door out of which the hero comes standing has no direction.
      {"every lock ends in its comma and a direction letter or nothing",
       [](int, const room_file& r, faults& out) {
         for (const sign_lines& s : r.signs) {
           if (!is_lock(s.script)) continue;
           const size_t comma = s.script.find(',');
           const std::string walk = comma == std::string::npos ? "?" : s.script.substr(comma + 1);
           if (walk.size() > 1 ||
               (walk.size() == 1 && std::string("UDLR").find(walk) == std::string::npos))
             out.push_back("column " + std::to_string(s.col) + ": " + s.script);
         }
       }},
      // Within the rooms open below a map lock's level, a signpost gives it.
      {"a map lock's level is given on its near side",
       [](int, const room_file& r, faults& out) {
         for (const door_sign& d : r.doors) {
           if (d.lock != "MAPLOCK") continue;
           bool given = false;
           for (int at : reachable(rooms_, d.lock_n - 1))
             for (const sign_lines& s : rooms_.at(at).signs) given |= upgrade_level(s) >= d.lock_n;
           if (!given)
             out.push_back("nothing gives map level " + std::to_string(d.lock_n) +
                           " before the door");
         }
       }},
      // A map level can fall again (a lower plan read once more), so the way
      // back through a locked door must not hang on anything.
      {"the way back through a locked door is never locked",
       [](int number, const room_file& r, faults& out) {
         for (const door_sign& d : r.doors) {
           if (d.lock.empty() || !rooms_.count(d.room)) continue;
           int back = 0;
           for (const door_sign& there : rooms_.at(d.room).doors)
             if (there.room == number) {
               ++back;
               if (!there.lock.empty())
                 out.push_back("the way back from room " + std::to_string(d.room) +
                               " is locked: " + there.script);
             }
           if (back == 0) out.push_back("no way back from room " + std::to_string(d.room));
         }
       }},
      {"the offers of items, characters and signposts do not overlap",
       [](int, const room_file& r, faults& out) {
         if (r.path.size() < 2) return;
         const room_space at{r};
         const std::vector<offer> all = offers(r);
         for (size_t i = 0; i < all.size(); ++i)
           for (size_t j = i + 1; j < all.size(); ++j) {
             const offer &a = all[i], &b = all[j];
             const double from = std::max({a.from, b.from, at.west()}),
                          to = std::min({a.to, b.to, at.east()});
             if (a.what != b.what && from < to)
               out.push_back(a.what + " and " + b.what + " from x " +
                             std::to_string(static_cast<int>(from)));
           }
       }},
      // He has no blow, and an awake enemy stops his walk towards it; on a
      // path without leeway he cannot step past. A kind that crawls goes
      // anywhere; any other only comes for him when it hears him.
      {"on a path without leeway no enemy can come between the hero and what he needs",
       [&](int number, const room_file& r, faults& out) {
         if (r.leeway > 0 || r.path.size() < 2) return;
         const room_space at{r};
         double from = at.east(), to = at.west();
         for (double x : arrivals(rooms_, number)) from = std::min(from, x), to = std::max(to, x);
         for (const offer& o : offers(r))
           from = std::min(from, std::max(o.from, at.west())),
           to = std::max(to, std::min(o.to, at.east()));
         for (const gameobj& g : r.records) {
           if (g.oparam1 != "enemy") continue;
           const enemy_kind_row* kind = enemy_kinds::row_of(g.oparam4);
           if (!kind || kind->crawls ||
               (g.oparam2 > from - kind->hearing_range - BLOCKS &&
                g.oparam2 < to + kind->hearing_range + BLOCKS))
             out.push_back("an enemy of kind " + std::to_string(g.oparam4) + " at x " +
                           std::to_string(g.oparam2));
         }
       }},
      {"the hero whole on screen wherever he walks",
       [&](int, const room_file& r, faults& out) {
         if (r.path.size() < 2) return;
         const room_space at{r};
         for (double x = at.west(); x <= at.east(); x += 1) {
           const auto [cx, cy] = at.camera(x);
           const auto [high, low] = at.heights(x);
           // Facing right, then left (mirrored about his position).
           const double left = std::min(hero.left, -hero.right),
                        right = std::max(hero.right, -hero.left);
           const double sx = x - cx;
           const bool whole = sx + left >= -SCREEN_W / 2 && sx + right <= SCREEN_W / 2 &&
                              high + hero.top - cy >= -SCREEN_H / 2 &&
                              low + hero.bottom - cy <= SCREEN_H / 2;
           if (!whole) {
             out.push_back("cut by the screen's edge at x " + std::to_string(static_cast<int>(x)) +
                           ", camera (" + std::to_string(cx) + ", " + std::to_string(cy) + ")");
             return;
           }
         }
       }},
      {"every prompt on screen",
       [&](int, const room_file& r, faults& out) {
         if (r.path.size() < 2) return;
         const room_space at{r};
         for (const offer& o : offers(r))
           for (double x = std::floor(std::max(o.from, at.west())); x <= std::min(o.to, at.east());
                x += 1) {
             if (x <= o.from || x >= o.to) continue;
             const auto [cx, cy] = at.camera(x);
             const int px = static_cast<int>(o.prompt_x - cx),
                       py = static_cast<int>(o.prompt_y - cy);
             if (px < -SCREEN_W / 2 || px + PROMPT > SCREEN_W / 2 || py < -SCREEN_H / 2 ||
                 py + PROMPT + PROMPT_BOB > SCREEN_H / 2) {
               out.push_back(o.what + ": prompt at (" + std::to_string(px) + ", " +
                             std::to_string(py) + ") with the hero at x " +
                             std::to_string(static_cast<int>(x)));
               break;
             }
           }
       }},
      // The dark is drawn only above room 20; fog has its ambience below
      // room 6 and the waltz from 6 to 9.
      {"the dark only above room 20, fog only where its sound plays",
       [](int number, const room_file& r, faults& out) {
         if (r.sfx != EFFECT_NONE && r.sfx != EFFECT_FOG && r.sfx != EFFECT_DARK)
           out.push_back("effect " + std::to_string(r.sfx));
         if (r.sfx == EFFECT_DARK && number <= 20) out.push_back("dark");
         if (r.sfx == EFFECT_FOG && number > 9) out.push_back("fog");
       }},
  };

  for (const auto& [number, r] : rooms_) {
    if (!r.why_refused.empty()) continue;  // the loader's own test reports it
    for (const rule& each : rules) {
      faults found;
      each.check(number, r, found);
      // A door's or a notice's signpost covers several cells: one line each.
      for (const std::string& f : std::set<std::string>(found.begin(), found.end()))
        ADD_FAILURE() << "room " << number << ": " << each.name << ": " << f;
    }
  }
}

// The dance writes above its partner where he stands, and the beat's count
// above the hero: wherever the hero may stand to talk with a partner, or to
// meet him in his scene, the camera there shows the countdown and every
// word whole, each on one line. The body starts the Devil's scene and
// dances his dance.
TEST_F(World, EveryDanceWordFitsTheScreen) {
  for (const auto& [number, r] : rooms_) {
    if (!r.why_refused.empty() || r.path.size() < 2) continue;
    const room_space at{r};
    for (const gameobj& g : r.records) {
      const talk_stretch talk = meeting_stretch_of(g.oparam1, g.oparam4);
      if (talk.far <= 0) continue;
      const dance_texts texts = dance_texts_of(g.oparam4);
      if (texts.countdown.empty()) continue;  // the Angel never dances
      const float nx = static_cast<float>(g.oparam2) - 4, ny = static_cast<float>(g.oparam3);
      // Each fault, with the first and the last hero x that shows it.
      std::map<std::string, std::pair<int, int>> faults;
      const double last = std::min<double>(nx + talk.far, at.east());
      for (double x = std::ceil(std::max<double>(nx - talk.far, at.west())); x <= last; x += 1) {
        if (!talk.holds(nx - static_cast<float>(x))) continue;
        const auto [cx, cy] = at.camera(x);
        // A lambda may not capture structured bindings in clang 14.
        auto check = [&, cx = cx, cy = cy](const std::string& text, float tx, float ty) {
          const std::string f =
              screen_fault(text, static_cast<int>(tx - static_cast<float>(cx)),
                           static_cast<int>(ty - static_cast<float>(cy)), 18, false, 1);
          if (f.empty()) return;
          const int hero_x = static_cast<int>(x);
          faults.try_emplace(f, hero_x, hero_x).first->second.second = hero_x;
        };
        for (const std::string& count : texts.countdown) check(count, nx + COUNT_DX, ny + COUNT_DY);
        for (const std::string& word : texts.words) check(word, nx + WORD_DX, ny + WORD_DY);
        const auto [high, low] = at.heights(x);
        for (double hy : {high, low})
          for (const char* beat : {"1", "2", "3", "4"})
            check(beat, static_cast<float>(x) + BEAT_DX, static_cast<float>(hy) + BEAT_DY);
      }
      for (const auto& [f, xs] : faults)
        ADD_FAILURE() << "room " << number << ", the " << g.oparam1 << " of kind " << g.oparam4
                      << " at x " << g.oparam2 << ", with the hero at x " << xs.first << " to "
                      << xs.second << ": " << f;
    }
  }
}

// ------------------------------------------------------------------ nothing in front of a meeting

// What the planes in front of the game plane draw, as the room's drawing
// places them: every plane shows the same fraction of itself as the game
// plane does around the camera, so a wider plane passes faster.
struct front_view {
  const room_file& r;
  // Each tile set's sheet, 8 x 8 frames drawn at scale 4.
  std::map<int, std::shared_ptr<pf::imagestrip>>& sheets;

  // The opaque pixels of a tile on the screen, with the camera at (cx, cy):
  // x0, y0, x1, y1, or an empty box for a tile that shows nothing.
  std::array<double, 4> tile_on_screen(const tile_plane& p, const tile_plane::tile& t, int cx,
                                       int cy) {
    std::shared_ptr<pf::imagestrip>& sheet = sheets[t.set];
    if (!sheet)
      sheet = pf::imagestrip::load_strip((fs::path(GAME_DIR) / tilesheet_name(t.set)).string(),
                                         TILESIZE / 4, TILESIZE / 4, 0, TILES);
    std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};
    const unsigned char* px = sheet ? sheet->pixels(t.n) : nullptr;
    if (!px) return box;
    // As map::draw reckons it: the game plane's fraction, in floats.
    const float fx = static_cast<float>(r.columns * 16 + cx) / static_cast<float>(r.columns * 32);
    const float fy = static_cast<float>(r.rows * 16 + cy) / static_cast<float>(r.rows * 32);
    const double left = static_cast<double>(t.col * 32) - static_cast<float>(p.columns * 32) * fx;
    const double top = static_cast<double>(t.row * 32) - static_cast<float>(p.rows * 32) * fy;
    const int side = sheet->width();
    for (int y = 0; y < sheet->height(); ++y)
      for (int x = 0; x < side; ++x)
        if (px[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4 +
               3] >= 128) {
          box[0] = std::min(box[0], left + 4 * x);
          box[1] = std::min(box[1], top + 4 * y);
          box[2] = std::max(box[2], left + 4 * x + 4);
          box[3] = std::max(box[3], top + 4 * y + 4);
        }
    return box;
  }
};

// A figure's opaque pixels facing either way: the box mirrored about his
// position joined to itself.
sprite_box either_way(const sprite_box& b) {
  return {std::min(b.left, -b.right), std::max(b.right, -b.left), b.top, b.bottom};
}

// Wherever a character's talk, scene or dance can start, the hero and the
// one he meets are in full view: no tile of a plane drawn in front of the
// game plane covers either of them where the screen shows them. The
// characters are met where their talks start, the body wherever it starts
// the Devil's scene, and the God's and the Angel's scenes that play as the
// hero comes into their rooms are met where each door leaves him.
TEST_F(World, NothingInFrontOfAMeeting) {
  constexpr double HALF_W = 320, HALF_H = 240;
  // The hero as he stands, walks, rests and dances (his sheet's first 26
  // frames); the others in every frame of their sheets.
  const sprite_box hero = either_way(sheet_box(strips::braskb, 0, 26));
  const sprite_box angels = either_way(sheet_box(strips::angel, 0, strips::angel.frames));
  const sprite_box god = either_way(sheet_box(strips::god, 0, strips::god.frames));
  const sprite_box body = either_way(sheet_box(strips::corpse, 0, strips::corpse.frames));
  for (const sprite_box* b : {&hero, &angels, &god, &body}) ASSERT_LT(b->left, b->right);
  std::map<int, std::shared_ptr<pf::imagestrip>> sheets;

  struct figure {
    std::string name;
    sprite_box box;
    double x, high, low;  // his place, and the highest and lowest he may stand there
  };
  // Each covered figure, by the meeting and the tile, with the first and
  // the last hero x that shows it.
  std::map<std::string, std::pair<int, int>> faults;
  int meetings = 0;

  for (const auto& entry : rooms_) {
    // Named apart: a lambda may not capture structured bindings in clang 14.
    const int number = entry.first;
    const room_file& r = entry.second;
    if (!r.why_refused.empty() || r.path.size() < 2) continue;
    const room_space at{r};
    front_view front{r, sheets};
    // The hero at x with the camera where it follows him there, and with
    // him whoever he meets.
    auto look = [&](const std::string& meeting, double x, const std::vector<figure>& others) {
      const auto [cx, cy] = at.camera(x);
      const auto [high, low] = at.heights(x);
      std::vector<figure> all = others;
      all.push_back({"the hero", hero, x, high, low});
      for (size_t p = 0; p < r.front.size(); ++p)
        for (const tile_plane::tile& t : r.front[p].tiles) {
          const std::array<double, 4> tile = front.tile_on_screen(r.front[p], t, cx, cy);
          for (const figure& f : all) {
            // The figure as the screen shows it, and the tile over it.
            const double x0 = std::max({f.x + f.box.left - cx, tile[0], -HALF_W}),
                         y0 = std::max({f.high + f.box.top - cy, tile[1], -HALF_H}),
                         x1 = std::min({f.x + f.box.right - cx, tile[2], HALF_W}),
                         y1 = std::min({f.low + f.box.bottom - cy, tile[3], HALF_H});
            if (x0 >= x1 || y0 >= y1) continue;
            const std::string fault =
                "room " + std::to_string(number) + ", " + meeting + ": " + f.name +
                " under plane " + std::to_string(r.gameplane + 1 + static_cast<int>(p)) +
                "'s tile " + std::to_string(t.n) + " of set " + std::to_string(t.set) +
                " at column " + std::to_string(t.col) + ", row " + std::to_string(t.row);
            const int hx = static_cast<int>(x);
            faults.try_emplace(fault, hx, hx).first->second.second = hx;
          }
        }
    };

    for (const gameobj& g : r.records) {
      const talk_stretch talk = meeting_stretch_of(g.oparam1, g.oparam4);
      if (talk.far <= 0) continue;
      const float nx = static_cast<float>(g.oparam2) - 4;
      const std::string who = g.oparam1 + " of kind " + std::to_string(g.oparam4);
      const sprite_box& box = g.oparam1 == "corpse" ? body : g.oparam4 == KIND_GOD ? god : angels;
      const figure partner{"the " + who, box, nx, static_cast<double>(g.oparam3),
                           static_cast<double>(g.oparam3)};
      const std::string meeting = "meeting the " + who + " at x " + std::to_string(g.oparam2);
      const double last = std::min<double>(nx + talk.far, at.east());
      for (double x = std::ceil(std::max<double>(nx - talk.far, at.west())); x <= last; x += 1)
        if (talk.holds(nx - static_cast<float>(x))) {
          look(meeting, x, {partner});
          ++meetings;
        }
    }
    // The scenes that play on coming in, wherever he comes in; the one who
    // speaks to him there is the room's character.
    if (number != ROOM_THEATRE && number != ROOM_CHAPEL) continue;
    std::vector<figure> characters;
    for (const gameobj& g : r.records)
      if (g.oparam1 == "angel")
        characters.push_back({"the angel of kind " + std::to_string(g.oparam4),
                              g.oparam4 == KIND_GOD ? god : angels, g.oparam2 - 4.0,
                              static_cast<double>(g.oparam3), static_cast<double>(g.oparam3)});
    for (const auto& [from, other] : rooms_)
      for (const door_sign& d : other.doors)
        if (d.room == number && d.entry >= 1 && d.entry < static_cast<int>(r.path.size())) {
          look("coming in from room " + std::to_string(from), landing_of(r, d).x, characters);
          ++meetings;
        }
  }
  EXPECT_GT(meetings, 0);
  EXPECT_FALSE(sheets.empty()) << "no tile in front of the game plane was looked at";
  for (const auto& [set, sheet] : sheets) EXPECT_TRUE(sheet) << "tile set " << set;
  for (const auto& [f, xs] : faults)
    ADD_FAILURE() << f << ", with the hero at x " << xs.first << " to " << xs.second;
}

TEST(WorldTiles, TheDefinitionsHaveTheEngineSizeAndOpenTheDoors) {
  std::vector<unsigned char> file;
  ASSERT_TRUE(pf::read_file((fs::path(GAME_DIR) / "graphics" / "tile1.tst").string(), file,
                            pf::MAX_TILEDEF_BYTES));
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
