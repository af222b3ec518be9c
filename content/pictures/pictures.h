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

void draw_font(picture_list& out);              // bitmap_font_1.png
void draw_prompts(picture_list& out);           // the key prompts
void draw_overlays(picture_list& out);          // grain, fog, torch light
void draw_particles(picture_list& out);         // the ice shards
void draw_items(picture_list& out);             // items on the floor and in the inventory
void draw_enemy_effects(picture_list& out);     // spray and blood
void draw_title(picture_list& out);             // title screen and its menu entries
void draw_tiles(picture_list& out);             // the world's tile sheets and their alternatives
void draw_world_background(picture_list& out);  // xbg1a.png, behind every room
void draw_title_cards(picture_list& out);       // the opening and closing cards
void draw_area_maps(picture_list& out);         // the hospital's floor plan, level by level
// characters
void draw_hero(picture_list& out);     // the hero's sheets: walks, dances, recoil, death
void draw_dancers(picture_list& out);  // the Preacher, the Devil and the Angel
void draw_enemies(picture_list& out);  // the mannequin (and the God's dance) and the patient
void draw_hud(picture_list& out);      // the heart monitor and the weapon icons
void draw_corpse(picture_list& out);   // the body in the blood

}  // namespace pic
