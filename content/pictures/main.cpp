// make_pictures <gamedir>: draws every picture of the game and writes it into
// the game folder. The game cuts each file into frames of a fixed size and
// count, so a picture of the wrong size fails the build here instead of
// showing garbage in play.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/pictures/pictures.h"
#include "gameplay/strip_table.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {

// The game's file lookups ignore case, so "Graphics/" and "graphics/" name
// one folder.
bool same_file(const std::string& a, const std::string& b) { return pf::lower(a) == pf::lower(b); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <gamedir>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];

  pic::picture_list pictures;
  pic::draw_font(pictures);
  pic::draw_prompts(pictures);
  pic::draw_overlays(pictures);
  pic::draw_particles(pictures);
  pic::draw_items(pictures);
  pic::draw_enemy_effects(pictures);
  pic::draw_title(pictures);
  pic::draw_tiles(pictures);
  pic::draw_world_background(pictures);
  pic::draw_title_cards(pictures);
  pic::draw_area_maps(pictures);
  pic::draw_hero(pictures);
  pic::draw_dancers(pictures);
  pic::draw_enemies(pictures);
  pic::draw_hud(pictures);
  pic::draw_corpse(pictures);

  // Every picture the game loads is drawn once, at the size its row cuts.
  const std::vector<strip_row> rows = strips::all();
  bool ok = true;
  for (const strip_row& r : rows) {
    int found = 0;
    for (const pic::picture& p : pictures) found += same_file(p.file, r.path());
    if (found != 1) {
      std::fprintf(stderr, "make_pictures: %s drawn %d times, expected once\n", r.path().c_str(),
                   found);
      ok = false;
    }
  }
  for (const pic::picture& p : pictures) {
    bool known = false;
    for (const strip_row& r : rows) {
      if (!same_file(p.file, r.path())) continue;
      known = true;
      const int strip_rows = (r.frames + r.columns - 1) / r.columns;
      const int w = r.w * r.columns, h = r.h * strip_rows;
      if (p.image.width() != w || p.image.height() != h) {
        std::fprintf(stderr,
                     "make_pictures: %s is %d x %d, must be %d x %d (%d frames of %d x %d)\n",
                     p.file.c_str(), p.image.width(), p.image.height(), w, h, r.frames, r.w, r.h);
        ok = false;
      }
    }
    if (!known) {
      std::fprintf(stderr, "make_pictures: %s is no picture the game loads\n", p.file.c_str());
      ok = false;
    }
  }
  if (!ok) return 1;

  for (const pic::picture& p : pictures) {
    const std::filesystem::path path = dir / p.file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec || !pf::write_png(path.string(), p.image.rgba(), p.image.width(), p.image.height(), 9)) {
      std::fprintf(stderr, "make_pictures: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
