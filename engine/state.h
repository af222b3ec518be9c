// The engine's state: one object, engine_state, whose fields are every value
// the engine keeps from frame to frame. The names the engine's code reads
// them by are declared in engine/globals.h (and gameobj.h, map.h,
// physics.h); only the files that bind those names, the reset and the tests
// need the object itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/globals.h"
#include "engine/position.h"

class gameobj;
struct box_call;

#ifndef PELLOQUIN_DEBUG_LEVEL
#define PELLOQUIN_DEBUG_LEVEL 0
#endif

// A test's hook into the game, compared only by whether it is set, so that
// the state below can be compared whole.
template <class Signature>
struct test_hook {
  std::function<Signature> call;
  bool operator==(const test_hook& other) const { return !call == !other.call; }
};

// Every hook a test can set, in one place. The dialogue box's is the
// engine's and the engine cannot see the game's state, so the game's hooks
// sit here beside it; the game never sets any of them. Each is set through
// the call named beside it.
struct test_hooks {
  // Sees every dialogue box; answered: the box returns at once, as if
  // confirmed (set_clickbox_hook, engine/text.h).
  test_hook<void(const box_call&)> clickbox;
  bool clickbox_answered = false;
  // Dances the God's dance in his scene instead of the player
  // (set_scene_dance, gameplay/cutscenes.h).
  test_hook<float(const std::shared_ptr<gameobj>&)> scene_dance;
  // Sees each title card shown (set_titlecard_hook, gameplay/hud.h).
  test_hook<void(int)> titlecard;
  // Runs at each poll of the pause, which presents nothing
  // (set_pause_hook, gameplay/loops.h).
  test_hook<void()> pause;
  // Runs at each step of a save (set_save_step_hook, gameplay/savepage.h).
  test_hook<void(int)> save_step;

  bool operator==(const test_hooks&) const = default;
};

// Everything the engine keeps from frame to frame, as at the program's start:
// the names of engine/globals.h are its fields, and so are gameobj's
// room-state arrays, map's path, physicsobj::noinput and the tests' hooks.
// Being fields of one object, they all go back to their start at once, and a
// new one added here goes back with them. No other global of the engine, the
// game or the editor may change (scripts/check-globals, a ctest test, fails
// on one).
struct engine_globals {
  int debug = PELLOQUIN_DEBUG_LEVEL;
  int STAGES = 256;
  int STAGEOBJS = 8;
  int MAPZ = 3;
  int stage = 1, world = 1, area = 1;
  int gameplane = 1, splane = 1;
  float s = 1.0f, ns = 1.0f;
  int screenoffset = 0, screenyoffset = 0;
  int edit = 0, screenchange = 0, nextgobj = 1, PLAYERS = 0, jwait = 0;
  float gamevolume = 1.0f;
  int vGW = 0, vGH = 0, hGW = 0, hGH = 0;
  std::vector<int> planexsize, planeysize;
  std::vector<std::shared_ptr<tileset>> tset;
  std::vector<int> animtilex, animtiley;
  std::vector<std::shared_ptr<sfx>> fx;
  std::shared_ptr<colour> RED, YELLOW, GREEN, BLUE, ORANGE, PURPLE, PINK, WHITE, CYAN, BROWN, BLACK,
      GREY, NIGHTMIDSHADE;
  std::shared_ptr<pf::imagestrip> my_font, my_kb, my_grain, light, bg1;
  std::shared_ptr<pf::rasterfont> HUGE, BIG, MED;
  std::shared_ptr<pf::audiochannel> musicchannel, radiochannel, heartchannel, ambient1, ambient2,
      baddiechannel, foleychannel;
  std::array<std::shared_ptr<pf::audiochannel>, 2> pchannel;
  std::shared_ptr<sfx> fogsound;
  std::shared_ptr<map> here;
  std::shared_ptr<graphq> grq;
  std::shared_ptr<gameobjlist> gol;

  // gameobj (engine/gameobj.h)
  std::vector<unsigned char> VISITED = std::vector<unsigned char>(static_cast<size_t>(STAGES));
  std::vector<unsigned char> OBJSTATE =
      std::vector<unsigned char>(static_cast<size_t>(STAGES * STAGEOBJS));
  std::vector<unsigned char> MAPS =
      std::vector<unsigned char>(static_cast<size_t>(WORLDS * MAXAREAS));
  // map (engine/map.h)
  std::array<position, PATH_POINTS> platforms{}, camera{}, platforms_world{}, camera_world{};
  int32_t platform_count = 0, current_platform = 0;
  int32_t followsx = 0, followsy = 0;
  // physicsobj (engine/physics.h)
  int32_t noinput = 0;
  // the tests' hooks, the game's with the engine's
  test_hooks hooks;

  bool operator==(const engine_globals&) const = default;
};
extern engine_globals engine_state;

// Every value of the engine back to its start. For the tests, which run the
// game again and again in one process; the game itself never calls it.
void reset_globals();
