// A room: a stack of planes of map cells, the plane that holds the game
// objects, the path and camera points and the room settings, with its map
// file "maps/<world>/map<stage>.map". The current room is the global `here`;
// changing rooms loads another map file into it. The room drawing (map::draw
// and map::animtiles) lives in room_drawing.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "platform/files.h"
#include "platform/linklist.h"

class gameobjlist;
class plane;
struct mapfile_loaded;

// Where a map file keeps what; the check, the reader and the writer all go
// by these. Every integer is signed 32-bit little-endian. With z planes the
// header holds the two counts, then each plane's size, then the room fields
// from fields(z) on; the planes' cell records start at BODY, the object
// records follow them and the point records follow those.
namespace mapfile {
constexpr long PLANES = 0;   // z
constexpr long OBJECTS = 4;  // the number of object records
constexpr long SIZES = 8;    // each plane's columns and rows, plane 0 first
constexpr long xsize(long i) { return SIZES + 8 * i; }
constexpr long ysize(long i) { return SIZES + 8 * i + 4; }
constexpr long fields(long z) { return SIZES + 8 * z; }
// The room fields, counted from fields(z).
constexpr long GAMEPLANE = 0;
constexpr long WARPCOMBO = 4;
constexpr long MAPTIME = 8;
constexpr long POINTS = 12;  // the number of point records
constexpr long SFX = 16;
constexpr long LEEWAY = 20;
constexpr long MAPX1 = 24, MAPY1 = 28, MAPX2 = 32, MAPY2 = 36;
constexpr long FIELDS_END = 40;  // the header's last field ends at fields(z) + 40
constexpr long BODY = 1024;
// A point record: path column, path row, camera column, camera row.
constexpr long POINT = 16;
}  // namespace mapfile

// What a room does to the picture and the sound: its map's sfx, stored as
// this number. Fog drifts behind the room and in front of it, with its
// ambience or the fog rooms' music; fog behind the front layer drifts over
// the game plane only; the dark is lifted only by the flashlight.
enum room_effect : int32_t {
  EFFECT_NONE = 0,
  EFFECT_FOG = 1,
  EFFECT_DARK = 2,
  EFFECT_FOG_BEHIND = 3
};

class map : public pf::rootobject {
 public:
  // Limits of the file: the header holds the sizes of at most 5 planes, the
  // point arrays 40 entries.
  static constexpr int MAXPLANES = 5;
  static constexpr int MAXPOINTS = PATH_POINTS;
  static constexpr long FILEBUFFER =
      1000000;  // what saving writes into, unless the room needs more

  std::vector<std::shared_ptr<plane>>
      p;                          // back (0) to front (MAPZ - 1); empty until the first load
  int32_t maptimer = 0;           // the drawing's tick counter, 0..25; runs on across loads
  std::shared_ptr<plane> backup;  // the game plane's tiles as loaded (stagebackup)
  float bgscroll = 0;             // offset of Background-scroll tiles; nothing changes it
  int32_t warpcombo = 0;          // stored and edited, read by nothing else
  int32_t maptime = 0;            // level time in frames, 0 = none
  int32_t cmaptime = 0;           // its countdown
  int32_t sfx = EFFECT_NONE;      // a room_effect, or any other number a file holds: none
  int32_t leeway = 0;             // vertical freedom on the path, in tiles
  int32_t mapx1 = 0, mapy1 = 0, mapx2 = 0, mapy2 = 0;  // marker line on the area-map picture

  // The current room's path: points as cells (column, row) of the game
  // plane, camera points paired one to one with them, and the world-point
  // copies that path movement keeps.
  static std::array<position, MAXPOINTS>& platforms;
  static std::array<position, MAXPOINTS>& camera;
  static std::array<position, MAXPOINTS>& platforms_world;
  static std::array<position, MAXPOINTS>& camera_world;
  static int32_t& platform_count;    // entries in use, 0..40
  static int32_t& current_platform;  // counter of the editor's point markers
  // The switch cell whose linked cells the drawing animates; (0, 0) = none.
  static int32_t& followsx;
  static int32_t& followsy;

  // MAPZ empty planes of the sizes in planexsize/planeysize, no points, an
  // empty backup of the game plane's size.
  int make();
  // Every path and camera point back to cell (i, 10), every world copy to
  // (0, 0); the count stays.
  int makeplatforms();
  // One frame of the room; a = 1 runs the object pass at the game plane and
  // hands it x.
  int draw(int a, float x);
  // One animation step of the block of cells of pl anchored at (cx, cy).
  int animtiles(plane& pl, int cx, int cy);
  // Every plane's cell records in plane order; both return the offset after
  // the last plane.
  long bwrite(pf::bytebuffer& buffer, long offset) const;
  long bread(const pf::bytebuffer& buffer, long offset);
  // Writes the room, the current room's globals and the live objects of gol
  // to its map file through mapfile_save; a failed write ends the program.
  int savemap();
  // Loads room `stage` of `world`, or asks for the shape of a new empty room
  // when the file is missing. A damaged file is refused with a message on
  // standard error and changes nothing: the result is then false.
  bool loadmap();
  // The same with the file already read (mapfile_load), so a caller can
  // look at it before anything of the current room is given up.
  bool loadmap(const mapfile_loaded& file);
  // backup := a copy of the game plane's tiles.
  int stagebackup();
  // The game plane takes back the tiles of backup and every switch on it is off.
  int stagerestore();

  // The plane at index i, null when the room has no such plane.
  plane* planeat(int i) const;
};

// The map file of a room.
std::string mapfile_name(int world, int stage);
// Why the map file in buffer cannot be loaded, or "" when it can: the whole
// layout is walked once without applying anything, so a damaged file is
// refused before it touches the room.
std::string mapfile_check(const pf::bytebuffer& buffer);
// The same for a room the game is to play: it must also hold the record that
// places the first hero ("player", subtype 0), or the player would be
// stranded in it. The editor still opens such a room.
std::string mapfile_play_check(const pf::bytebuffer& buffer);

// What a map file places, as it keeps it: each object record's type name,
// placement and subtype, and the path points as cells.
struct mapfile_object {
  std::string type;
  int32_t x = 0, y = 0, subtype = 0;
};
struct mapfile_placement {
  std::vector<mapfile_object> objects;
  std::vector<position> path;
};
// Read by the check's walk, so nothing is made or printed; empty for a file
// mapfile_check refuses. Its size follows the file's: for a file that passed
// the check.
mapfile_placement mapfile_placement_of(const pf::bytebuffer& buffer);

// A room's map file read whole and checked, before anything of it is applied.
struct mapfile_loaded {
  std::string path;
  std::shared_ptr<pf::bytebuffer> buffer;  // the file when it can be loaded, else null
  std::string refusal;  // the loader's message for a file that exists but cannot be loaded

  bool missing() const { return !buffer && refusal.empty(); }
  // The path points of a loadable file; 0 for a missing or refused one.
  int points() const;
  // Prints the refusal on standard error; nothing for a loadable or missing file.
  void report() const;
};
mapfile_loaded mapfile_load(int world, int stage);
// mapfile_load for a room the game is to play, checked by mapfile_play_check.
mapfile_loaded mapfile_load_to_play(int world, int stage);

// A room as its map file holds it. savemap gathers one from here and the
// current room's globals; the world builder fills one in itself.
struct mapfile_room {
  std::vector<std::shared_ptr<plane>> planes;  // a null plane is written as 0 x 0
  int32_t gameplane = 0;
  int32_t warpcombo = 0;
  int32_t maptime = 0;
  int32_t sfx = EFFECT_NONE;  // a room_effect
  int32_t leeway = 0;
  int32_t mapx1 = 0, mapy1 = 0, mapx2 = 0, mapy2 = 0;
  // Null for none; objects marked for removal are left out.
  std::shared_ptr<gameobjlist> objects;
  // The path and camera points as cells; entries 0 to point_count - 1 are
  // written, point_count clamped to 0..MAXPOINTS.
  int32_t point_count = 0;
  std::array<position, map::MAXPOINTS> platforms{}, camera{};
};

// The bytes of room's map file, from nothing but room. Prints the writer's
// lines: the marker line's "Camera positions:" and the object list's.
std::shared_ptr<pf::bytebuffer> mapfile_bytes(const mapfile_room& room);
// Writes room's map file to path through a temporary file; false when the
// write failed, and the previous file is then untouched.
bool mapfile_save(const mapfile_room& room, const std::string& path);
