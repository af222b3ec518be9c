// The game's sound effects and its two looping ambiences, each a mono
// buffer at no particular level: the table in main.cpp sets the level each
// file is written at.
#pragma once

#include "content/sounds/synth.h"

namespace snd {

// Loops: the end joins the start.
Buffer fog_ambience();  // wind through the fog, a low rumble, a faint whistle
Buffer radio_static();  // hiss, crackle and a drifting whine

// Ambience one-shots.
Buffer water_drip();
Buffer floor_creak();
Buffer distant_moan();
Buffer wind_gust();
Buffer distant_bell();
Buffer pipe_clank();
Buffer distant_thunder();
Buffer chain_rattle();
Buffer night_bird();
Buffer wind_chimes();

// The patients.
Buffer patient_grunt();
Buffer patient_yelp();
Buffer patient_spray();
Buffer patient_gurgle();
Buffer patient_crawl();
Buffer patient_death();

// The mannequins.
Buffer mannequin_knock();
Buffer mannequin_crack();
Buffer mannequin_creak();
Buffer mannequin_collapse();
Buffer mannequin_lunge();

// The hero and the world.
Buffer swing_whoosh();
Buffer heavy_door();
Buffer footstep(int foot);
Buffer heartbeat(bool first);
Buffer locked_rattle();
Buffer door_creak();
Buffer drink_gulp();
Buffer torch_click();
Buffer page_turn();

// Screens and menus.
Buffer game_start_toll();
Buffer map_unfold();
Buffer item_pickup();
Buffer menu_accept();
Buffer menu_move();
Buffer menu_back();
Buffer save_chime();
Buffer stinger();

}  // namespace snd
