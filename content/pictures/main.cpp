// make_pictures <gamedir>: draws every picture of the game and writes it into
// the game folder. The game cuts each file into frames of a fixed size and
// count, so a picture of the wrong size fails the build here instead of
// showing garbage in play.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/pictures/pictures.h"
#include "platform/image.h"

namespace {

struct requirement {
  const char* file;
  int frame_w, frame_h, frames;
  int columns;  // how our strip lays the frames out
};

// The sizes the game loads each picture at.
const requirement required[] = {
    {"bitmap_font_1.png", 8, 8, 64, 8},
    {"graphics/!keyboard.png", 10, 10, 16, 4},
    {"graphics/!grainy_scanlines.png", 640, 480, 1, 1},
    {"graphics/!fog.png", 256, 128, 1, 1},
    {"graphics/!items.png", 24, 24, 25, 5},
    {"graphics/!inventory.png", 32, 32, 64, 8},
    {"graphics/!torchlightg.png", 320, 240, 1, 1},
    {"graphics/!spray.png", 32, 32, 8, 8},
    {"graphics/!blood1.png", 32, 16, 8, 8},
    {"graphics/!blood2.png", 32, 16, 8, 8},
    {"graphics/!title_screen.png", 160, 120, 1, 1},
    {"graphics/!options.png", 64, 16, 3, 1},
    // world: tile sheets, the room background, title cards and area maps
    {"graphics/!tiles1.png", 8, 8, 256, 16},
    {"graphics/!tiles2.png", 8, 8, 256, 16},
    {"graphics/!tiles3.png", 8, 8, 256, 16},
    {"graphics/!tiles4.png", 8, 8, 256, 16},
    {"graphics/!tiles5.png", 8, 8, 256, 16},
    {"graphics/!tiles6.png", 8, 8, 256, 16},
    {"graphics/!tiles7.png", 8, 8, 256, 16},
    {"graphics/!tiles8.png", 8, 8, 256, 16},
    {"graphics/!tiles9.png", 8, 8, 256, 16},
    {"graphics/!tiles10.png", 8, 8, 256, 16},
    {"graphics/!tiles11.png", 8, 8, 256, 16},
    {"graphics/!tiles12.png", 8, 8, 256, 16},
    {"graphics/!tiles13.png", 8, 8, 256, 16},
    {"graphics/!tiles14.png", 8, 8, 256, 16},
    {"graphics/!tiles6alt.png", 8, 8, 256, 16},
    {"graphics/!tiles9alt.png", 8, 8, 256, 16},
    {"graphics/xbg1a.png", 80, 60, 1, 1},
    {"graphics/!intro1.png", 160, 120, 1, 1},
    {"graphics/!intro2.png", 160, 120, 1, 1},
    {"graphics/!intro3.png", 160, 120, 1, 1},
    {"graphics/!intro4.png", 160, 120, 1, 1},
    {"graphics/!intro5.png", 160, 120, 1, 1},
    {"graphics/!intro6.png", 160, 120, 1, 1},
    {"graphics/!intro7.png", 160, 120, 1, 1},
    {"graphics/!intro8.png", 160, 120, 1, 1},
    {"graphics/!intro9.png", 160, 120, 1, 1},
    {"graphics/!intro10.png", 160, 120, 1, 1},
    {"graphics/!map111.png", 160, 110, 1, 1},
    {"graphics/!map112.png", 160, 110, 1, 1},
    {"graphics/!map113.png", 160, 110, 1, 1},
    // characters
    {"graphics/!braskb.png", 32, 32, 64, 8},
    {"graphics/!braskc.png", 32, 32, 64, 8},
    {"graphics/!angel.png", 32, 32, 16, 4},
    {"graphics/!mannequin.png", 32, 32, 20, 5},
    {"graphics/!patient.png", 24, 24, 25, 5},
    {"graphics/!patientstand.png", 24, 24, 10, 10},
    {"graphics/!hud.png", 16, 16, 16, 4},
    {"graphics/!corpse.png", 40, 32, 1, 1},
};

const requirement* requirement_of(const std::string& file) {
  for (const requirement& r : required)
    if (file == r.file) return &r;
  return nullptr;
}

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

  bool ok = true;
  for (const requirement& r : required) {
    int found = 0;
    for (const pic::picture& p : pictures) found += p.file == r.file;
    if (found != 1) {
      std::fprintf(stderr, "make_pictures: %s drawn %d times, expected once\n", r.file, found);
      ok = false;
    }
  }
  for (const pic::picture& p : pictures) {
    const requirement* r = requirement_of(p.file);
    if (!r) {
      std::fprintf(stderr, "make_pictures: %s has no size requirement\n", p.file.c_str());
      ok = false;
      continue;
    }
    const int rows = (r->frames + r->columns - 1) / r->columns;
    const int w = r->frame_w * r->columns, h = r->frame_h * rows;
    if (p.image.width() != w || p.image.height() != h) {
      std::fprintf(stderr, "make_pictures: %s is %d x %d, must be %d x %d (%d frames of %d x %d)\n",
                   p.file.c_str(), p.image.width(), p.image.height(), w, h, r->frames,
                   r->frame_w, r->frame_h);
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
