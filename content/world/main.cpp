// make_world <gamedir> [<keptdir>]: writes the rooms of world 1
// ("maps/1/map<n>.map") and its tile definitions ("graphics/tile1.tst") into
// the game folder, through the engine's own writers, then lays over them the
// rooms and tile definitions an author kept in keptdir.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "content/world/kept.h"
#include "content/world/world.h"
#include "engine/globals.h"
#include "engine/tileset.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_world <gamedir> [<keptdir>]\n");
    return 2;
  }
  // The engine writes relative to the game's folder. The lower-case folder
  // is made first so the case-blind lookup of "Graphics/" finds it.
  std::error_code ec;
  const std::filesystem::path dir = argv[1];
  // Named from where the build started, before the game folder is entered.
  const std::filesystem::path kept = argc == 3 ? std::filesystem::absolute(argv[2], ec) : "";
  std::filesystem::create_directories(dir / "maps" / "1", ec);
  std::filesystem::create_directories(dir / "graphics", ec);
  std::filesystem::current_path(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make_world: cannot enter %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  world = 1;
  worldgen::make_tile_table();
  tileset::saveall();
  if (!worldgen::write_rooms()) return 1;
  return kept.empty() || worldgen::lay_kept(kept) ? 0 : 1;
}
