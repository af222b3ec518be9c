// The world builder: the rooms of world 1 and its tile table, written through
// the engine's own map writer and tile definition writer so the files are
// exactly what the game reads.
//
// A room is a stack of four planes of the same 15 rows:
//   0 FAR    the night outside, narrower than the room so it drifts behind
//            the windows (parallax); the world's background picture shows
//            where it is empty
//   1 SHELL  ceiling, walls and floor, opaque but for the window panes
//   2 GAME   the fittings in front of the walls, the doors and lamps that
//            switches open and light, the signposts; the objects walk here
//   3 FRONT  a few dark shapes between the viewer and the hero, wider than
//            the room so they pass faster
// The hero walks a flat path along row PATH_ROW; a room with leeway lets him
// step up to the wall or down to the front edge of the floor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/pictures/tile_catalogue.h"
#include "engine/map.h"

class plane;

namespace worldgen {

constexpr int ROWS = 15;
constexpr int FAR = 0, SHELL = 1, GAME = 2, FRONT = 3, PLANES = 4;
constexpr int PATH_ROW = 13;

// The kit's rows (tile_catalogue.h): the wall between CORNICE_ROW and
// SKIRTING_ROW, the floor below it.
constexpr int CEILING_LAMP_ROW = 1, CORNICE_ROW = 2, WINDOW_ROW = 3, DADO_ROW = 6, DOOR_ROW = 7,
              SKIRTING_ROW = 10, FLOOR_BACK_ROW = 11, FLOOR_FRONT_ROW = 14;

enum class side { left, right, back };

// A way out of a room. Edge doors are the room's two ends, walked through
// sideways; a back door stands in the wall and is walked into.
struct door {
  std::string id{};  // unique over the world, "lobby.stairs"
  side at = side::back;
  int col = 0;       // back doors: the door's left column
  std::string to{};  // the id of the door the hero comes out of; "ending" starts the last scene
  std::string
      lock{};  // "", or a lock of the signpost code: "ITEMLOCK 9", "SCENELOCK 1", "MAPLOCK 2"
  // Back doors: the picture, a 2-wide strip whose first frame is shut; by
  // default the kit door of the room's set.
  int set = -1;
  tiles::strip look{0, 0, 0, 0};
};

// An object record: the type name of the object factory and its subtype.
struct thing {
  std::string type{};  // "item", "enemy", "angel", "corpse"
  int subtype = 0;
  int col = 0;
};

// A signpost that shows a message when the hero presses action A on it.
struct notice {
  int col = 0;
  int width = 1;
  std::string dest{};  // "", "SAVE" or "MAP UPGRADE <level>"
  std::string text{};
};

class room_builder;

struct room {
  int number = 0;
  std::string name{};
  int set = 0;  // the theme: a kit set, or OUTDOORS / ROOF
  int width = 0;
  int leeway = 0;
  room_effect sfx = EFFECT_NONE;  // its map's sfx
  tiles::area_map::room marker{0, 0, 0};
  int start = -1;  // column of the "player" record; -1: the first door's arrival
  std::vector<door> doors{};
  std::vector<thing> things{};
  std::vector<notice> notices{};
  void (*dress)(room_builder&) = nullptr;  // the furniture
};

// Every room of the world, in room-number order (rooms.cpp).
const std::vector<room>& rooms();

// The 14 tile sets' properties and animation links, into tset (tile_table.cpp).
void make_tile_table();

// Builds every room and writes its map file; false (with a message) when the
// table does not hold together: a door leading nowhere, two things on one
// cell, too many objects.
bool write_rooms();

// What a room's furniture is painted with: the planes of the room being
// built, in cell coordinates.
class room_builder {
 public:
  explicit room_builder(const room& r);

  const room& spec;
  std::vector<std::shared_ptr<plane>> planes;

  // One tile; a block or strip frame with its top-left cell at (col, row).
  void put(int p, int col, int row, int set, int tile);
  void put(int p, int col, int row, int set, const tiles::block& b);
  // Furniture on the game plane standing on the floor against the wall: the
  // block's bottom row in the floor's back row.
  void stand(int col, int set, const tiles::block& b);
  // A window of the shell; its panes show the night outside.
  void window(int col, const tiles::block& b);
  void window(int col) { window(col, tiles::kit::WINDOW); }
  // A pillar of the shell from the cornice to the skirting.
  void pillar(int col);
  // Lamps hung from the ceiling and on the wall, unlit; a switch on the floor
  // at switch_col lights them all once when the hero walks over it.
  void ceiling_lamp(int col);
  void wall_lamp(int col, int row);
  void light_switch(int col);
  // The tile of a cell of the game plane, 0 when empty.
  int tile_at(int col, int row) const;
  // Deterministic variety: a number from 0 to n - 1 for a cell.
  int pick(int col, int row, int n, int salt = 0) const;

 private:
  friend bool write_rooms();
  std::vector<std::pair<int, int>> lamps_;  // cells of the lamps on the game plane
  int switch_col_ = -1;
};

}  // namespace worldgen
