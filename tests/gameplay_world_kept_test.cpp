// The rooms and tile definitions an author keeps in content/world/kept/:
// make_world lays them over the world it builds, or, when one of them could
// not be read by the game (a room: could not be played), lays none and says
// which; it names every object of a kept room that stands off the floor's
// line; and the built world holds every file the project keeps, so the
// world test checks them like every other room.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/world/kept.h"
#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/tileset.h"
#include "test_records.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<unsigned char>;

using testutil::record;

// A room of one plane of the world's 15 rows, told apart from others by its
// tile, with its path along row 13, at y 192. The floor's line runs half a
// cell above the path where the room holds the hero to it (y 176), on the
// path with leeway (y 192). By default the hero stands on it, and nothing
// else is there.
bytes room_with_tile(int tile, std::vector<record> records = {{"player", 0, 176, 0}},
                     int leeway = 0) {
  mapfile_room room;
  room.planes.push_back(std::make_shared<plane>());
  room.planes[0]->resize(4, 15);
  room.planes[0]->cell(1, 1)->c = tile;
  room.leeway = leeway;
  room.point_count = 2;
  room.platforms[0].y = room.platforms[1].y = room.camera[0].y = room.camera[1].y = 13;
  room.platforms[1].x = room.camera[1].x = 3;
  room.objects = std::make_shared<gameobjlist>();
  for (const record& r : records) room.objects->add(testutil::object_of(r));
  testing::internal::CaptureStdout();  // the writer's lines
  const auto file = mapfile_bytes(room);
  testing::internal::GetCapturedStdout();
  return bytes(file->data(), file->data() + file->size());
}

// A map whose header names nine planes.
bytes with_nine_planes(bytes b) {
  b[0] = 9;
  return b;
}

bytes tile_definitions(unsigned char fill, size_t size = tileset::FILE_SIZE) {
  return bytes(size, fill);
}

struct kept_case {
  const char* what;
  bool folder;                        // the kept folder exists
  std::map<std::string, bytes> kept;  // its files
  bool laid;                          // lay_kept's answer
  std::map<std::string, bytes> game;  // the game folder's files afterwards
  std::string said;                   // a piece of the line on standard error
};

// The rooms the world builder wrote in the game folder, and the files kept.
struct fixture {
  bytes generated_3 = room_with_tile(3), generated_4 = room_with_tile(4);
  bytes kept_3 = room_with_tile(33), kept_5 = room_with_tile(55);
  bytes generated_tiles = tile_definitions(1), kept_tiles = tile_definitions(2);
  bytes damaged = with_nine_planes(room_with_tile(6));
  // The game would end at New Game in these: the second hero is not him.
  bytes heroless = room_with_tile(7, {{"item", 16, 176, 5}});
  bytes second_hero_only = room_with_tile(8, {{"player", 0, 176, 1}});
  // Dragged in the editor, which puts an object at the bottom of a row.
  bytes item_above = room_with_tile(9, {{"player", 0, 192, 0}, {"item", 16, 176, 5}}, 1);
  bytes hero_below = room_with_tile(10, {{"player", -16, 208, 0}});
  // Placed freely, a few pixels off, still where the hero reaches it.
  bytes item_near = room_with_tile(11, {{"player", 0, 192, 0}, {"item", 16, 199, 5}}, 1);
  bytes note = {'h', 'i'};
};

const fixture& files() {
  static const fixture f;
  return f;
}

const std::vector<kept_case>& cases() {
  const fixture& f = files();
  static const std::vector<kept_case> table = {
      {"a fresh clone keeps nothing",
       false,
       {},
       true,
       {{"maps/1/map3.map", f.generated_3},
        {"maps/1/map4.map", f.generated_4},
        {"graphics/tile1.tst", f.generated_tiles}},
       ""},
      {"a kept room replaces the built one; a note stays out of the game",
       true,
       {{"map3.map", f.kept_3}, {"README.md", f.note}},
       true,
       {{"maps/1/map3.map", f.kept_3},
        {"maps/1/map4.map", f.generated_4},
        {"graphics/tile1.tst", f.generated_tiles}},
       ""},
      {"a new room and the tile definitions are kept too",
       true,
       {{"map5.map", f.kept_5}, {"tile1.tst", f.kept_tiles}},
       true,
       {{"maps/1/map3.map", f.generated_3},
        {"maps/1/map5.map", f.kept_5},
        {"graphics/tile1.tst", f.kept_tiles}},
       ""},
      {"tile definitions short only of the spare last byte are read whole",
       true,
       {{"tile1.tst", tile_definitions(2, tileset::FILE_SIZE - 1)}},
       true,
       {{"graphics/tile1.tst", tile_definitions(2, tileset::FILE_SIZE - 1)}},
       ""},
      {"a damaged room lays no kept file at all",
       true,
       {{"map3.map", f.kept_3}, {"map4.map", f.damaged}},
       false,
       {{"maps/1/map3.map", f.generated_3}, {"maps/1/map4.map", f.generated_4}},
       "kept/map4.map is damaged and was not laid over the world: plane count 9 is not 1 to 5."},
      {"a room without the hero's record lays no kept file at all",
       true,
       {{"map3.map", f.kept_3}, {"map4.map", f.heroless}},
       false,
       {{"maps/1/map3.map", f.generated_3}, {"maps/1/map4.map", f.generated_4}},
       "kept/map4.map is damaged and was not laid over the world: it holds no record of the hero "
       "(type player, subtype 0)."},
      {"the second hero's record does not place the first",
       true,
       {{"map3.map", f.second_hero_only}},
       false,
       {{"maps/1/map3.map", f.generated_3}},
       "kept/map3.map is damaged and was not laid over the world: it holds no record of the hero"},
      {"an item above the floor's line of a room with leeway is named, and the room laid",
       true,
       {{"map3.map", f.item_above}},
       true,
       {{"maps/1/map3.map", f.item_above}},
       "kept/map3.map: object 1, the item of subtype 5 at x 16, stands at y 176, 16 pixels above "
       "the floor's line at y 192\n"},
      {"a hero below the line of a room without leeway is named",
       true,
       {{"map3.map", f.hero_below}},
       true,
       {{"maps/1/map3.map", f.hero_below}},
       "kept/map3.map: object 0, the player of subtype 0 at x -16, stands at y 208, 32 pixels "
       "below the floor's line at y 176\n"},
      {"an object within the hero's reach of the line stands on it",
       true,
       {{"map3.map", f.item_near}},
       true,
       {{"maps/1/map3.map", f.item_near}},
       ""},
      {"short tile definitions are not laid",
       true,
       {{"tile1.tst", tile_definitions(2, 4000)}},
       false,
       {{"graphics/tile1.tst", f.generated_tiles}},
       "kept/tile1.tst is damaged"},
      {"a leading zero names no room",
       true,
       {{"map03.map", f.kept_3}},
       false,
       {{"maps/1/map3.map", f.generated_3}},
       "kept/map03.map names no room"},
      {"room 0 is no room",
       true,
       {{"map0.map", f.kept_3}},
       false,
       {},
       "kept/map0.map names no room"},
      {"room 256 is past the last room",
       true,
       {{"map256.map", f.kept_3}},
       false,
       {},
       "kept/map256.map names no room"},
      {"the editor writes names in lower case",
       true,
       {{"Map3.map", f.kept_3}},
       false,
       {{"maps/1/map3.map", f.generated_3}},
       "kept/Map3.map names no room"},
      {"another world's tile definitions are not this one's",
       true,
       {{"tile2.tst", f.kept_tiles}},
       false,
       {{"graphics/tile1.tst", f.generated_tiles}},
       "kept/tile2.tst names no room"},
  };
  return table;
}

TEST(KeptWorld, KeptFilesAreLaidOverTheBuiltWorldOnlyWhenTheGameCanReadThemAll) {
  const int old_world = world;
  world = 1;
  const fixture& f = files();
  for (const kept_case& c : cases()) {
    SCOPED_TRACE(c.what);
    const testutil::scoped_folder folder;
    fs::create_directories("game/maps/1");
    fs::create_directories("game/graphics");
    testutil::write_bytes("game/maps/1/map3.map", f.generated_3);
    testutil::write_bytes("game/maps/1/map4.map", f.generated_4);
    testutil::write_bytes("game/graphics/tile1.tst", f.generated_tiles);
    if (c.folder) fs::create_directory("kept");
    for (const auto& [name, content] : c.kept) testutil::write_bytes("kept/" + name, content);
    const fs::path kept = folder.path() / "kept";

    fs::current_path("game");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool laid = worldgen::lay_kept(kept);
    const std::string said = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(laid, c.laid);
    if (c.said.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    for (const auto& [path, content] : c.game)
      EXPECT_TRUE(testutil::read_bytes(path) == content) << path;
    EXPECT_FALSE(fs::exists("README.md"));
    if (!c.laid) {
      EXPECT_FALSE(fs::exists("maps/1/map5.map"));
    }
  }
  world = old_world;
}

// The build lays the project's kept files over the world before any test
// reads it, so a kept file changed since is built again and the world test
// checks what the game will load.
TEST(KeptWorld, TheBuiltWorldHoldsEveryFileTheProjectKeeps) {
  if (!fs::is_directory(KEPT_DIR)) return;
  for (const auto& entry : fs::directory_iterator(KEPT_DIR)) {
    const std::string name = entry.path().filename().string();
    const fs::path ext = entry.path().extension();
    if (ext != ".map" && ext != ".tst") continue;
    SCOPED_TRACE(name);
    const fs::path built = fs::path(GAME_DIR) / (ext == ".map" ? fs::path("maps") / "1" / name
                                                               : fs::path("graphics") / name);
    EXPECT_TRUE(testutil::read_bytes(built.string()) == testutil::read_bytes(entry.path().string()))
        << built << " is not the kept file: build the game's data again";
  }
}

}  // namespace
