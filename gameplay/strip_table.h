// Every picture the game loads, one row each: the file, how the game cuts it
// into frames and where it places them. The game loads its pictures by these
// rows and the pictures program draws each file to its row's size, so the
// two cannot drift apart. Header only: the content programs include it
// without linking the game.
#pragma once

#include <iterator>
#include <string>
#include <vector>

struct strip_row {
  const char* folder;  // as the game spells it; file lookups ignore case
  const char* name;
  int w, h;  // one frame; a picture loaded whole is one frame of its full size
  int frames;
  int columns;  // frames per row of our picture; the game cuts left to right, top to bottom
  int hx, hy;   // the handle: the point of a frame that lands on the sprite's position

  std::string path() const { return std::string(folder) + name; }
};

namespace strips {

// The shared pictures made at start-up.
inline constexpr strip_row font{"", "bitmap_font_1.png", 8, 8, 64, 8, 0, 0};
inline constexpr strip_row keyboard{"graphics/", "!keyboard.png", 10, 10, 16, 4, 0, 0};
inline constexpr strip_row grain{"graphics/", "!grainy_scanlines.png", 640, 480, 1, 1, 320,
                                 240};  // centred
inline constexpr strip_row fog{"graphics/", "!fog.png", 256, 128, 1, 1, 128, 116};
// The ice shards, drawn at scale 1 (so their art is drawn in 4-pixel dots),
// centred: each shard turns about its middle.
inline constexpr strip_row ice{"graphics/", "!ice.png", 32, 32, 9, 3, 16, 16};
inline constexpr strip_row items{"graphics/", "!items.png", 24, 24, 25, 5, 12, 23};
inline constexpr strip_row inventory{"graphics/", "!inventory.png", 32, 32, 64, 8, 16,
                                     16};  // centred
inline constexpr strip_row light{"Graphics/", "!torchlightg.png", 320, 240, 1, 1, 160,
                                 120};  // centred
// The enemies' spray and blood, loaded among the character animations.
inline constexpr strip_row spray{"graphics/", "!spray.png", 32, 32, 8, 8, 32, 32};
inline constexpr strip_row blood1{"graphics/", "!blood1.png", 32, 16, 8, 8, 16, 6};
inline constexpr strip_row blood2{"graphics/", "!blood2.png", 32, 16, 8, 8, 23, 9};

// The character sheets, loaded by anim::Create, which reads them from
// "Graphics/". The hero's feet stand 12 pixels from a frame's left edge.
inline constexpr strip_row braskb{"Graphics/", "!braskb.png", 32, 32, 64, 8, 12, 32};
inline constexpr strip_row braskc{"Graphics/", "!braskc.png", 32, 32, 64, 8, 12, 32};
inline constexpr strip_row angel{"Graphics/", "!angel.png", 32, 32, 16, 4, 16, 32};
// One file, two placings: the God character and the mannequin enemy.
inline constexpr strip_row god{"Graphics/", "!mannequin.png", 32, 32, 20, 5, 16, 32};
inline constexpr strip_row mannequin{"Graphics/", "!mannequin.png", 32, 32, 20, 5, 23, 32};
inline constexpr strip_row patient{"Graphics/", "!patient.png", 24, 24, 25, 5, 16, 24};
inline constexpr strip_row patientstand{"Graphics/", "!patientstand.png", 24, 24, 10, 10, 12, 24};
// The HUD heart and weapon icons, at anim::Create's bottom-centre handle.
inline constexpr strip_row hud{"Graphics/", "!hud.png", 16, 16, 16, 4, 8, 16};

// The title screen and its menu entries, both centred.
inline constexpr strip_row title_screen{"graphics/", "!title_screen.png", 160, 120, 1, 1, 80, 60};
inline constexpr strip_row options{"graphics/", "!options.png", 64, 16, 3, 1, 32, 8};

// The world: tile sheets (tile set i is "!tiles<i+1>.png", cut by the
// engine), their alternatives swapped in on room changes, the background
// (centred), the title cards and the area maps (at their top-left corners)
// and the corpse.
inline constexpr strip_row tile_sheet(const char* name) {
  return {"graphics/", name, 8, 8, 256, 16, 0, 0};
}
inline constexpr strip_row tiles[] = {
    tile_sheet("!tiles1.png"),  tile_sheet("!tiles2.png"),  tile_sheet("!tiles3.png"),
    tile_sheet("!tiles4.png"),  tile_sheet("!tiles5.png"),  tile_sheet("!tiles6.png"),
    tile_sheet("!tiles7.png"),  tile_sheet("!tiles8.png"),  tile_sheet("!tiles9.png"),
    tile_sheet("!tiles10.png"), tile_sheet("!tiles11.png"), tile_sheet("!tiles12.png"),
    tile_sheet("!tiles13.png"), tile_sheet("!tiles14.png"),
};
inline constexpr strip_row tiles6alt{"Graphics/", "!tiles6alt.png", 8, 8, 256, 16, 0, 0};
inline constexpr strip_row tiles9alt{"Graphics/", "!tiles9alt.png", 8, 8, 256, 16, 0, 0};
inline constexpr strip_row background{"graphics/", "xbg1a.png", 80, 60, 1, 1, 40, 30};
inline constexpr strip_row title_card(const char* name) {
  return {"Graphics/", name, 160, 120, 1, 1, 0, 0};
}
inline constexpr strip_row title_cards[] = {
    title_card("!intro1.png"),  title_card("!intro2.png"), title_card("!intro3.png"),
    title_card("!intro4.png"),  title_card("!intro5.png"), title_card("!intro6.png"),
    title_card("!intro7.png"),  title_card("!intro8.png"), title_card("!intro9.png"),
    title_card("!intro10.png"),
};
inline constexpr strip_row area_map(const char* name) {
  return {"graphics/", name, 160, 110, 1, 1, 0, 0};
}
inline constexpr strip_row area_maps[] = {area_map("!map111.png"), area_map("!map112.png"),
                                          area_map("!map113.png")};
inline constexpr strip_row corpse{"Graphics/", "!corpse.png", 40, 32, 1, 1, 12, 32};

// Every row above; a file placed two ways has a row for each placing.
inline std::vector<strip_row> all() {
  std::vector<strip_row> rows = {font,      keyboard,  grain,        fog,        ice,
                                 items,     inventory, light,        spray,      blood1,
                                 blood2,    braskb,    braskc,       angel,      god,
                                 mannequin, patient,   patientstand, hud,        title_screen,
                                 options,   tiles6alt, tiles9alt,    background, corpse};
  rows.insert(rows.end(), std::begin(tiles), std::end(tiles));
  rows.insert(rows.end(), std::begin(title_cards), std::end(title_cards));
  rows.insert(rows.end(), std::begin(area_maps), std::end(area_maps));
  return rows;
}

}  // namespace strips
