/*
 * Checks, reads and writes a room's map file and keeps the game plane's tile backup. load_checked
 * reads the file whole and runs walk_mapfile through mapfile_check or mapfile_play_check, so
 * loadmap applies only a buffer whose whole layout has been walked; a missing file instead leads
 * loadmap into prompts for a new room's shape. savemap gathers the room into a mapfile_room, and
 * mapfile_bytes lays it out at the same mapfile offsets the walk and the reader use. stagebackup
 * copies the loaded game plane's tiles and stagerestore puts them back with every switch off.
 */
#include "engine/map.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map_strings.h"
#include "engine/plane.h"
#include "engine/prompt.h"
#include "engine/render_queue.h"
#include "engine/state.h"
#include "platform/system.h"
#include "platform/text.h"

// The path arrays and counters are references into engine_state, so every map object shares one
// set of them.
std::array<position, map::MAXPOINTS>& map::platforms = engine_state.platforms;
std::array<position, map::MAXPOINTS>& map::camera = engine_state.camera;
std::array<position, map::MAXPOINTS>& map::platforms_world = engine_state.platforms_world;
std::array<position, map::MAXPOINTS>& map::camera_world = engine_state.camera_world;
int32_t& map::platform_count = engine_state.platform_count;
int32_t& map::current_platform = engine_state.current_platform;
int32_t& map::followsx = engine_state.followsx;
int32_t& map::followsy = engine_state.followsy;

namespace {

// Bytes a cell's record can take at most: a sign's three strings may each be
// padded by up to 31 bytes.
long record_bound(const maploc* cell) {
  // A switch record is 6 bytes plus 8 for each link, with the links counted up to MAXLINKS: 3
  // links give 6 + 24 = 30 bytes.
  if (const auto* sw = dynamic_cast<const switchloc*>(cell))
    return 6 + 8L * std::min(sw->loclist.count(), switchloc::MAXLINKS);
  if (dynamic_cast<const signloc*>(cell)) return 3 + 3 * (MAXBANKSTRING + 2 + 31);
  return 2;
}

// The planes' sizes live in these five-entry arrays; tests and tools may
// load a room before start-up has made them.
void size_arrays() {
  // Only grows the arrays, so sizes already set by start-up are kept.
  if (planexsize.size() < map::MAXPLANES) planexsize.resize(map::MAXPLANES);
  if (planeysize.size() < map::MAXPLANES) planeysize.resize(map::MAXPLANES);
}

// A number typed at the prompt, asked again until it lies in lo..hi.
int ask(const std::string& prompt, long lo, long hi) {
  // Any typed value outside lo..hi asks again; the loop ends only on a number in range.
  for (;;) {
    const long n = pf::to_int(sInput(prompt));
    if (n >= lo && n <= hi) return static_cast<int>(n);
  }
}

}  // namespace

// World 2, stage 7 gives "maps/2/map7.map".
std::string mapfile_name(int w, int st) {
  return "maps/" + std::to_string(w) + "/map" + std::to_string(st) + ".map";
}

namespace {

// The type name of the object record at offset, as the reader would take it
// (up to its first 0 byte); the record is known to be whole.
std::string record_name(const pf::bytebuffer& b, long offset) {
  // The record's first byte is the name's length; the name stops at the first 0 byte among the len
  // + 1 bytes after it.
  const long len = b.peek_byte(offset);
  const unsigned char* text = b.data() + offset + 1;
  return std::string(text, std::find(text, text + len + 1, 0));
}

// mapfile_check's walk; hero tells whether some object record places the
// first hero (type "player", subtype 0), and found, unless null, gets the
// object records and the path points as far as the walk goes (only when
// asked: a hostile file may hold millions of records).
std::string walk_mapfile(const pf::bytebuffer& b, bool& hero, mapfile_placement* found) {
  hero = false;
  const long size = static_cast<long>(b.size());
  // Written as offset <= size - bytes so the sum offset + bytes is never formed: with size 100,
  // offset 96 fits 4 bytes but not 5.
  auto fits = [size](long offset, long bytes) {
    return offset >= 0 && bytes >= 0 && offset <= size - bytes;
  };
  const std::string truncated = "the file ends inside its records";

  if (!fits(0, mapfile::SIZES)) return "the file is too short for its header";
  const long z = b.peek_int(mapfile::PLANES);
  if (z < 1 || z > map::MAXPLANES) return "plane count " + std::to_string(z) + " is not 1 to 5";
  const long n = b.peek_int(mapfile::OBJECTS);
  if (n < 0) return "object count " + std::to_string(n) + " is negative";
  // The room fields start after the plane sizes: z = 2 gives d = 24, and the header must then
  // reach 64 bytes.
  const long d = mapfile::fields(z);
  if (!fits(d, mapfile::FIELDS_END)) return "the file is too short for its header";

  long cells = 0;
  for (long i = 0; i < z; ++i) {
    const long w = b.peek_int(mapfile::xsize(i)), h = b.peek_int(mapfile::ysize(i));
    if (w < 1 || h < 1 || !plane::sizeok(w, h))
      return "plane " + std::to_string(i) + " has the impossible size " + std::to_string(w) +
             " x " + std::to_string(h);
    // One 10 x 10 plane gives 100 cells, which need at least 200 body bytes, so a file shorter
    // than 1224 bytes is refused by the next test.
    cells += w * h;
  }
  // Every cell's record takes at least two bytes.
  if (cells > (size - mapfile::BODY) / 2) return "its planes need more bytes than the file holds";
  const long gp = b.peek_int(d + mapfile::GAMEPLANE);
  if (gp < 0 || gp >= z)
    return "game plane " + std::to_string(gp) + " is not one of its " + std::to_string(z) +
           " planes";
  // The point count bounds both the reader's loop and the k point records the walk expects after
  // the objects.
  const long k = b.peek_int(d + mapfile::POINTS);
  if (k < 0 || k > map::MAXPOINTS)
    return "path point count " + std::to_string(k) + " is not 0 to 40";

  // The cell records, told apart by their first byte as plane::bread does.
  long offset = mapfile::BODY;
  for (long c = 0; c < cells; ++c) {
    if (!fits(offset, 2)) return truncated;
    const int mark = b.peek_byte(offset);
    if (mark == switchloc::MARK) {
      if (!fits(offset, 6)) return truncated;
      // Byte 5 of a switch record is its link count, each link 8 bytes: a count of 3 moves offset
      // on by 30.
      offset += 6 + 8L * b.peek_byte(offset + 5);
      if (offset > size) return truncated;
    } else if (mark == signloc::MARK) {
      if (!fits(offset, 3)) return truncated;
      offset += 3;
      for (int line = 0; line < 3; ++line)
        if ((offset = stringcheck(b, offset)) < 0) return "a sign's text runs past its record";
    } else {
      offset += 2;
    }
  }
  // An object record is its type name string followed by x, y and subtype as three 32-bit
  // integers, 12 bytes in all.
  for (long j = 0; j < n; ++j) {
    const long record = offset;
    if ((offset = stringcheck(b, offset)) < 0)
      return "object " + std::to_string(j) + "'s type name runs past its record";
    if (!fits(offset, 12)) return truncated;
    const int32_t subtype = b.peek_int(offset + 8);
    if (subtype == 0 && record_name(b, record) == "player") hero = true;
    if (found)
      found->objects.push_back(
          {record_name(b, record), b.peek_int(offset), b.peek_int(offset + 4), subtype});
    offset += 12;
  }
  if (!fits(offset, mapfile::POINT * k)) return truncated;
  // Only the path cell of each 16-byte point record is kept; the camera column and row are
  // skipped.
  for (long j = 0; found && j < k; ++j, offset += mapfile::POINT) {
    found->path.emplace_back();
    found->path.back().x = b.peek_int(offset);
    found->path.back().y = b.peek_int(offset + 4);
  }
  // The empty string is the only answer that lets a loader apply the file.
  return "";
}

}  // namespace

std::string mapfile_check(const pf::bytebuffer& b) {
  bool hero = false;
  return walk_mapfile(b, hero, nullptr);
}

std::string mapfile_play_check(const pf::bytebuffer& b) {
  bool hero = false;
  std::string why = walk_mapfile(b, hero, nullptr);
  // The hero test counts only when the layout itself passed, so a damaged file keeps its own
  // reason.
  if (why.empty() && !hero) why = "it holds no record of the hero (type player, subtype 0)";
  return why;
}

mapfile_placement mapfile_placement_of(const pf::bytebuffer& b) {
  mapfile_placement found;
  bool hero = false;
  // Records gathered before a refusal are dropped: a refused file yields an empty placement.
  if (!walk_mapfile(b, hero, &found).empty()) return {};
  return found;
}

plane* map::planeat(int i) const {
  // Out-of-range indices, negative ones included, give null rather than touching p.
  return i >= 0 && i < static_cast<int>(p.size()) ? p[static_cast<size_t>(i)].get() : nullptr;
}

int map::make() {
  size_arrays();
  p.clear();
  // MAPZ is clamped to 0..MAXPLANES, so a bad count makes no planes or at most five.
  for (int i = 0; i < std::clamp(MAPZ, 0, MAXPLANES); ++i)
    p.push_back(plane::Create(i, nullptr, 0, 0, 0, 0));
  platform_count = 0;
  backup = plane::Create(gameplane, nullptr, 0, 0, 0, 0);
  makeplatforms();
  return 0;
}

int map::makeplatforms() {
  // Point i starts at cell (i, 10) and its camera point is the same cell.
  for (int i = 0; i < MAXPOINTS; ++i) {
    platforms[i] = position();
    platforms[i].x = i;
    platforms[i].y = 10;
    camera[i] = platforms[i];
    platforms_world[i] = position();
    camera_world[i] = position();
  }
  return 0;
}

long map::bwrite(pf::bytebuffer& buffer, long offset) const {
  // Null planes are skipped on both sides, so the reader must hold the same non-null planes, in
  // the same order and sizes, as the writer did.
  for (const auto& pl : p)
    if (pl) offset = pl->bwrite(buffer, offset);
  return offset;
}

long map::bread(const pf::bytebuffer& buffer, long offset) {
  for (const auto& pl : p)
    if (pl) offset = pl->bread(buffer, offset);
  return offset;
}

int map::stagebackup() {
  // A fresh backup each time; with no game plane it stays empty and stagerestore then copies
  // nothing.
  backup = std::make_shared<plane>();
  const plane* gp = planeat(gameplane);
  if (!gp) return 0;
  backup->resize(gp->xsize, gp->ysize);
  for (int c = 0; c < gp->xsize; ++c)
    for (int r = 0; r < gp->ysize; ++r) backup->cell(c, r)->copytile(*gp->cell(c, r));
  return 0;
}

int map::stagerestore() {
  plane* gp = planeat(gameplane);
  if (!gp || !backup) return 0;
  for (int c = 0; c < gp->xsize; ++c)
    for (int r = 0; r < gp->ysize; ++r) {
      maploc* cell = gp->cell(c, r);
      // The editor may have resized the plane since the backup was made.
      if (const maploc* from = backup->cell(c, r)) cell->copytile(*from);
      // Switches are reset after their tiles are copied back, whatever state the backup held.
      if (auto* sw = dynamic_cast<switchloc*>(cell)) sw->toggle = 0;
    }
  return 0;
}

std::shared_ptr<pf::bytebuffer> mapfile_bytes(const mapfile_room& room) {
  const long z = static_cast<long>(room.planes.size());
  // k is clamped, so the header's point count never exceeds the 40 entries of the arrays.
  const long k = std::clamp<long>(room.point_count, 0, map::MAXPOINTS);

  // The fixed buffer holds every room the editor can make in practice; a
  // larger one is still written whole.
  long need = mapfile::BODY + mapfile::POINT * map::MAXPOINTS + 1;
  // need is an upper bound of the file: one 10 x 10 plane of plain cells and no objects gives 1024
  // + 640 + 1 + 200 = 1865, so the 1000000-byte FILEBUFFER is used.
  for (const auto& pl : room.planes)
    if (pl)
      for (const auto& cell : pl->m) need += record_bound(cell.get());
  if (room.objects)
    need += static_cast<long>(room.objects->count()) * (MAXBANKSTRING + 2 + 31 + 12);
  auto buffer = pf::bytebuffer::create(static_cast<size_t>(std::max(map::FILEBUFFER, need)));

  buffer->poke_int(mapfile::PLANES, static_cast<int32_t>(z));
  buffer->poke_int(mapfile::OBJECTS, room.objects ? room.objects->Count() : 0);
  for (long i = 0; i < z; ++i) {
    const plane* pl = room.planes[static_cast<size_t>(i)].get();
    // A null plane is written as 0 x 0, a size mapfile_check refuses, so such a file saves but
    // does not load.
    buffer->poke_int(mapfile::xsize(i), pl ? pl->xsize : 0);
    buffer->poke_int(mapfile::ysize(i), pl ? pl->ysize : 0);
  }
  const long d = mapfile::fields(z);
  buffer->poke_int(d + mapfile::GAMEPLANE, room.gameplane);
  buffer->poke_int(d + mapfile::WARPCOMBO, room.warpcombo);
  buffer->poke_int(d + mapfile::MAPTIME, room.maptime);
  buffer->poke_int(d + mapfile::POINTS, static_cast<int32_t>(k));
  buffer->poke_int(d + mapfile::SFX, room.sfx);
  buffer->poke_int(d + mapfile::LEEWAY, room.leeway);
  pf::print("Camera positions:" + std::to_string(room.mapx1) + " , " + std::to_string(room.mapy1) +
            " and " + std::to_string(room.mapx2) + " , " + std::to_string(room.mapy2));
  buffer->poke_int(d + mapfile::MAPX1, room.mapx1);
  buffer->poke_int(d + mapfile::MAPY1, room.mapy1);
  buffer->poke_int(d + mapfile::MAPX2, room.mapx2);
  buffer->poke_int(d + mapfile::MAPY2, room.mapy2);

  long offset = mapfile::BODY;
  for (const auto& pl : room.planes)
    if (pl) offset = pl->bwrite(*buffer, offset);
  if (room.objects) offset = room.objects->bwrite(*buffer, offset);
  // Each point record holds the path column and row, then the camera column and row, at offsets 0,
  // 4, 8 and 12.
  for (long j = 0; j < k; ++j, offset += mapfile::POINT) {
    buffer->poke_int(offset, room.platforms[j].x);
    buffer->poke_int(offset + 4, room.platforms[j].y);
    buffer->poke_int(offset + 8, room.camera[j].x);
    buffer->poke_int(offset + 12, room.camera[j].y);
  }
  buffer->resize(static_cast<size_t>(offset) + 1);
  return buffer;
}

bool mapfile_save(const mapfile_room& room, const std::string& path) {
  return mapfile_bytes(room)->save(path);
}

int map::savemap() {
  mapfile_room room;
  // The vector copy shares the room's planes with room instead of copying their cells.
  room.planes = p;
  room.gameplane = gameplane;
  room.warpcombo = warpcombo;
  room.maptime = maptime;
  room.sfx = sfx;
  room.leeway = leeway;
  room.mapx1 = mapx1;
  room.mapy1 = mapy1;
  room.mapx2 = mapx2;
  room.mapy2 = mapy2;
  room.objects = gol;
  room.point_count = platform_count;
  room.platforms = platforms;
  room.camera = camera;
  // A write that fails ends the program; mapfile_save leaves any previous file untouched.
  if (!mapfile_save(room, mapfile_name(world, stage))) pf::fatal("Couldn't write the map!");
  return 0;
}

namespace {

mapfile_loaded load_checked(int w, int st, std::string (*check)(const pf::bytebuffer&)) {
  mapfile_loaded f;
  f.path = mapfile_name(w, st);
  // A map that is there but cannot be read (a folder in its place, say) is
  // damaged, not missing: it must not start the prompts for a new room.
  std::string unreadable;
  // The read is capped at pf::MAX_MAP_BYTES; unreadable is set only when the file exists but
  // cannot be read.
  f.buffer = pf::bytebuffer::load(f.path, pf::MAX_MAP_BYTES, &unreadable);
  if (!unreadable.empty()) f.refusal = pf::damaged_line("Map", f.path, unreadable);
  // A null buffer with no refusal is the missing case that loadmap turns into a new room.
  if (!f.buffer) return f;
  if (const std::string why = check(*f.buffer); !why.empty()) {
    f.refusal = pf::damaged_line("Map", f.path, why);
    // Dropping the buffer keeps a refused file from being applied, and missing() is then false
    // because refusal is set.
    f.buffer.reset();
  }
  return f;
}

}  // namespace

mapfile_loaded mapfile_load(int w, int st) { return load_checked(w, st, mapfile_check); }

mapfile_loaded mapfile_load_to_play(int w, int st) {
  return load_checked(w, st, mapfile_play_check);
}

int mapfile_loaded::points() const {
  if (!buffer) return 0;
  // Reads the header without bounds checks, which holds only because a kept buffer has passed the
  // walk.
  return buffer->peek_int(mapfile::fields(buffer->peek_int(mapfile::PLANES)) + mapfile::POINTS);
}

void mapfile_loaded::report() const {
  if (!refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
}

bool map::loadmap() { return loadmap(mapfile_load(world, stage)); }

bool map::loadmap(const mapfile_loaded& file) {
  pf::print(file.path);
  // A refused file returns before gol, grq or the planes are touched.
  if (!file.refusal.empty()) {
    file.report();
    return false;
  }

  if (file.missing()) {
    // No file yet: the designer gives the new room's shape.
    gol = std::make_shared<gameobjlist>();
    grq = std::make_shared<graphq>();
    size_arrays();
    MAPZ = ask("New map made - number of planes: ", 1, MAXPLANES);
    for (int i = 0; i < MAPZ; ++i)
      planexsize[i] = ask("Plane " + std::to_string(i) + " width: ", 1, plane::MAXCELLS);
    for (int i = 0; i < MAPZ; ++i)
      planeysize[i] =
          ask("Plane " + std::to_string(i) + " height: ", 1, plane::MAXCELLS / planexsize[i]);
    // The objects' plane and the switches' plane must be planes of this room.
    gameplane = std::clamp(gameplane, 0, MAPZ - 1);
    splane = std::clamp(splane, 0, MAPZ - 1);
    make();
    // The new room's empty game plane becomes the backup, so stagerestore has planes of matching
    // size.
    stagebackup();
    return true;
  }

  // The header fields below are read without bounds checks; the walk has already shown they fit.
  gol = std::make_shared<gameobjlist>();
  grq = std::make_shared<graphq>();
  size_arrays();
  const pf::bytebuffer& b = *file.buffer;
  MAPZ = b.peek_int(mapfile::PLANES);
  pf::print("Loading map: expecting " + std::to_string(MAPZ) + " planes...");
  const int n = b.peek_int(mapfile::OBJECTS);
  pf::print("Loading map: expecting " + std::to_string(n) + " game object(s)...");
  p.clear();
  for (int i = 0; i < MAPZ; ++i) {
    auto pl = std::make_shared<plane>();
    pl->resize(b.peek_int(mapfile::xsize(i)), b.peek_int(mapfile::ysize(i)));
    planexsize[i] = pl->xsize;
    planeysize[i] = pl->ysize;
    p.push_back(std::move(pl));
  }
  const long d = mapfile::fields(MAPZ);
  gameplane = b.peek_int(d + mapfile::GAMEPLANE);
  pf::print("Gameplane is: " + std::to_string(gameplane));
  // The switches' plane follows the game plane on each load.
  splane = gameplane;
  warpcombo = b.peek_int(d + mapfile::WARPCOMBO);
  maptime = b.peek_int(d + mapfile::MAPTIME);
  // The countdown restarts at the room's level time on each load.
  cmaptime = maptime;
  platform_count = b.peek_int(d + mapfile::POINTS);
  sfx = b.peek_int(d + mapfile::SFX);
  leeway = b.peek_int(d + mapfile::LEEWAY);
  mapx1 = b.peek_int(d + mapfile::MAPX1);
  mapy1 = b.peek_int(d + mapfile::MAPY1);
  mapx2 = b.peek_int(d + mapfile::MAPX2);
  mapy2 = b.peek_int(d + mapfile::MAPY2);
  pf::print("Camera positions:" + std::to_string(mapx1) + " , " + std::to_string(mapy1) + " and " +
            std::to_string(mapx2) + " , " + std::to_string(mapy2));
  pf::print("Header end offset: " + std::to_string(d + mapfile::FIELDS_END));
  pf::print("Map begin offset: " + std::to_string(mapfile::BODY));

  // bread returns the offset after the last plane, where the object records begin.
  long offset = bread(b, mapfile::BODY);
  stagebackup();
  gol = std::make_shared<gameobjlist>();
  for (int j = 0; j < n; ++j) {
    gameobj record;
    offset = record.bread(b, offset);
    // A record with an empty type name is read past but makes no object.
    if (!record.oparam1.empty())
      gameobj::make(record.oparam1, record.oparam2, record.oparam3, record.oparam4, 0);
  }
  // Every one of the 40 points is reset first, so entries past platform_count keep their defaults
  // rather than an earlier room's.
  makeplatforms();
  for (int j = 0; j < platform_count; ++j, offset += mapfile::POINT) {
    platforms[j].x = b.peek_int(offset);
    platforms[j].y = b.peek_int(offset + 4);
    camera[j].x = b.peek_int(offset + 8);
    camera[j].y = b.peek_int(offset + 12);
  }
  return true;
}
