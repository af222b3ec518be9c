#include "content/world/kept.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "content/world/floor_line.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/tileset.h"
#include "platform/files.h"
#include "platform/text.h"

namespace worldgen {
namespace {

constexpr int LAST_ROOM = 255;  // the room-state arrays have 256 rows

struct kept_file {
  std::filesystem::path from;
  std::string to;  // where the game reads it, relative to the game folder
  std::shared_ptr<pf::bytebuffer> bytes;
};

// The room of a kept map's name, "map<room>.map" written as the editor
// writes it; 0 for any other name.
int room_of(const std::string& name) {
  const std::string digits = name.size() > 7 ? name.substr(3, name.size() - 7) : "";
  if (name.rfind("map", 0) != 0 || name.substr(name.size() - 4) != ".map" || digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int room = pf::to_int(digits);
  return std::to_string(room) == digits && room <= LAST_ROOM ? room : 0;
}

bool is_room(const kept_file& f) { return f.to.rfind("maps/", 0) == 0; }

// Why the game could not read the kept file as the file it is laid over, or
// "": a room as it reads a room to play, which must place the hero.
std::string fault(const kept_file& f) {
  if (is_room(f)) return mapfile_play_check(*f.bytes);
  return tiledef_check(*f.bytes);
}

}  // namespace

bool lay_kept(const std::filesystem::path& kept) {
  std::error_code ec;
  if (!std::filesystem::is_directory(kept, ec)) return true;

  std::vector<kept_file> files;
  for (const auto& entry : std::filesystem::directory_iterator(kept, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = pf::lower(entry.path().extension().string());
    if (!entry.is_regular_file(ec) || (ext != ".map" && ext != ".tst")) continue;
    kept_file f{entry.path(), "", nullptr};
    if (const int room = room_of(name); room > 0) f.to = mapfile_name(world, room);
    if (name == "tile" + std::to_string(world) + ".tst") f.to = tiledef_name(world);
    files.push_back(f);
  }
  if (ec) {
    std::fprintf(stderr, "make_world: cannot read the kept files in %s: %s\n", kept.c_str(),
                 ec.message().c_str());
    return false;
  }
  // Sorted, so the build says the same lines in the same order every time.
  std::sort(files.begin(), files.end(),
            [](const kept_file& a, const kept_file& b) { return a.from < b.from; });

  bool sound = true;
  for (kept_file& f : files) {
    if (f.to.empty()) {
      std::fprintf(stderr,
                   "make_world: %s names no room: a kept file is named map<room>.map, the room 1 "
                   "to %d, or tile%d.tst\n",
                   f.from.c_str(), LAST_ROOM, world);
      sound = false;
      continue;
    }
    const bool tiles = f.from.extension() == ".tst";
    const std::string kind = tiles ? "Tile definition" : "Map";
    std::string unreadable;
    f.bytes = pf::bytebuffer::load(f.from.string(),
                                   tiles ? pf::MAX_TILEDEF_BYTES : pf::MAX_MAP_BYTES, &unreadable);
    const std::string why = f.bytes              ? fault(f)
                            : unreadable.empty() ? "it cannot be read"
                                                 : unreadable;
    if (why.empty()) {
      // The game plays such a room, so it is laid; but what stands off the
      // line is out of the hero's reach, and the world test fails on it.
      if (is_room(f))
        for (const std::string& off : off_the_line(*f.bytes))
          std::fprintf(stderr, "make_world: %s: %s\n", f.from.c_str(), off.c_str());
      continue;
    }
    pf::report_damaged(kind, f.from.string(), why, "was not laid over the world");
    sound = false;
  }
  if (!sound) return false;

  for (const kept_file& f : files) {
    if (!f.bytes->save(f.to)) {
      std::fprintf(stderr, "make_world: cannot write %s\n", f.to.c_str());
      return false;
    }
    std::printf("make_world: %s kept from %s\n", f.to.c_str(), f.from.c_str());
  }
  return true;
}

}  // namespace worldgen
