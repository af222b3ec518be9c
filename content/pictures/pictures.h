// The picture groups of the game's data folder. Each group draws its
// pictures into the list; main checks every one against the size the game
// cuts it at and writes the files.
#pragma once

#include <string>
#include <vector>

#include "content/pictures/canvas.h"

namespace pic {

struct picture {
  std::string file;  // path inside the game folder, e.g. "graphics/!fog.png"
  canvas image;
};

using picture_list = std::vector<picture>;

void draw_font(picture_list& out);          // bitmap_font_1.png
void draw_prompts(picture_list& out);       // the key prompts
void draw_overlays(picture_list& out);      // grain, fog, torch light
void draw_items(picture_list& out);         // items on the floor and in the inventory
void draw_enemy_effects(picture_list& out); // spray and blood
void draw_title(picture_list& out);         // title screen and its menu entries

}  // namespace pic
