// The program's entry: builds every global resource in its fixed order, then
// runs the outer loop. It never returns: the program ends through
// pf::end_program (the quit dialog, the endings) or a fatal error.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/seams.h"
#include "gameplay/animation_table.h"
#include "gameplay/effect_table.h"
#include "gameplay/signposts.h"
#include "gameplay/strip_table.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/linklist.h"

class anim;
class avatar;
class fog;
class gameobj;
class graph;
class hiscoretable;
class inventory;
class item;

// depth 32 opens the display fullscreen, 0 as a 640 x 480 window.
[[noreturn]] void game_main(int depth);

// Everything the game keeps from frame to frame, with its value at the
// program's start: the animations of gameplay/animation_table.h, the globals
// that the game's headers declare, each of which names its field here, and
// the state its files keep to themselves. Being fields of one object, they
// all go back to their start at once, and a new one added here goes back
// with them. The game resets some of them itself at a new game or a death;
// the ratings it keeps through both, and only a new start of the program
// clears them.
struct game_globals : animation_globals {
  // gameplay/area_map.h
  std::shared_ptr<pf::imagestrip> mapsprite;
  // gameplay/cutscenes.h
  std::vector<unsigned char> cutscene;
  test_hook<float(const std::shared_ptr<gameobj>&)> scene_dance;
  // gameplay/enemy.h
  std::shared_ptr<graph> spraygraph, bloodgraph;
  // gameplay/fog.h
  std::shared_ptr<pf::imagestrip> my_fog, fogimage, my_ice;
  std::shared_ptr<pf::linklist<fog>> foglist;
  // gameplay/hero.h
  std::array<std::shared_ptr<avatar>, HEROES> player;
  int jc = 0;
  std::array<std::array<int32_t, CONTROLS>, 2> controlset{};
  float firstrating = 0, secondrating = 0;
  // gameplay/hiscore.h
  std::shared_ptr<hiscoretable> hs;
  // gameplay/hud.h
  float redfade = 0.0f;
  int beats = 0;
  std::array<std::shared_ptr<anim>, 4> heart;
  std::shared_ptr<graph> heartgraph;
  test_hook<void(int)> titlecard_hook;
  // gameplay/inventory.h
  std::shared_ptr<inventory> inv;
  std::shared_ptr<pf::imagestrip> my_items, my_inv;
  // gameplay/item.h
  std::vector<std::shared_ptr<item>> item_template;
  // gameplay/loops.h
  float fadein = 1.0f;
  float musicfade = 0.0f;
  int newroom = 0;
  int shown_title_selection = -1;
  test_hook<void()> pause_hook;
  // gameplay/savepage.cpp
  int shown_selection = -1;
  test_hook<void(int)> save_step_hook;
  // gameplay/signposts.cpp
  held_sign waiting;

  bool operator==(const game_globals&) const = default;
};
extern game_globals game_state;

// The state of the engine, the game and the editor back to the program's
// start: engine_state, game_state and editor_state as they were made. For
// the tests and tools, which start the game again and again in one process;
// the game itself never calls it.
void reset_game_globals();

// The audio channel that an effect row names; start-up gives every effect its
// channel through it.
std::shared_ptr<pf::audiochannel> channel_of(effect_channel c);

// Tells on standard error why a picture the game goes on without did not
// load (missing, a folder, too small for frames of w x h), unless its
// loader already did (a damaged file): "Picture file <path> could not be
// loaded and <outcome>: <why>." frames 0: a picture loaded whole.
void report_unloaded_picture(const std::string& path, const std::string& outcome, int w = 0,
                             int h = 0, int frames = 0);
// The same for a sheet of animations, which then show nothing.
void report_unloaded_sheet(const strip_row& row);
