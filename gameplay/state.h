// The game's state: one object, game_state, whose fields are every value the
// game keeps from frame to frame. The names the game's code reads them by
// are declared in the headers of the modules that own them (gameplay/hero.h,
// gameplay/loops.h, ...); only the files that bind those names, the reset
// and the tests need the object itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ids.h"
#include "engine/seams.h"
#include "gameplay/animation_table.h"

class anim;
class avatar;
class fog;
class graph;
class hiscoretable;
class inventory;
class item;
namespace pf {
class imagestrip;
template <class T>
class linklist;
}  // namespace pf

// A signpost that fires only once the control of its prompt has been let go:
// the one an arrival leaves the hero standing on, since he comes through
// still holding what took him (and perhaps a direction with it), and a door
// that refused him, which would otherwise say so and read its room again
// on every frame of the press. Its cells are known by their three lines.
struct held_sign {
  int room = 0;  // 0: none
  std::string line1, line2, line3;
  int prompt = 0;

  bool operator==(const held_sign&) const = default;
};

// Everything the game keeps from frame to frame, with its value at the
// program's start: the animations of gameplay/animation_table.h, the globals
// that the game's headers declare, each of which names its field here, and
// the state its files keep to themselves. (The tests' hooks into the game
// are in the engine's state, beside the dialogue box's.) Being fields of one
// object, they all go back to their start at once, and a new one added here
// goes back with them. The game resets some of them itself at a new game or
// a death; the ratings it keeps through both, and only a new start of the
// program clears them.
struct game_globals : animation_globals {
  // gameplay/area_map.h
  std::shared_ptr<pf::imagestrip> mapsprite;
  // gameplay/cutscenes.h
  std::vector<unsigned char> cutscene;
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
  // gameplay/savepage.cpp
  int shown_selection = -1;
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
