// Shared set-up of the scenario tests: the whole game from its entry,
// headless, in a folder of its own beside the game's data, on a room 1 that
// the test writes, scripted frame by frame through the present hook.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/loops.h"
#include "gameplay/startup.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/test_util.h"

namespace scenario {

constexpr int STOPPED = 99;  // the status a hook ends a scenario with

[[noreturn]] inline void stop() { throw pf::program_end{STOPPED}; }

inline void down(int vk) { pf::inject::key(vk, true); }
inline void up(int vk) { pf::inject::key(vk, false); }
inline void tap(int vk) {  // one press, not held
  down(vk);
  up(vk);
}

// The values the globals have before the program starts, since every test
// runs the program again in the same process.
inline void reset_globals() {
  debug = PELLOQUIN_DEBUG_LEVEL;
  STAGES = 256;
  STAGEOBJS = 8;
  stage = 1;
  world = 1;
  area = 1;
  s = ns = 1.0f;
  screenoffset = screenyoffset = 0;
  edit = screenchange = newroom = jwait = 0;
  nextgobj = 1;
  fadein = 1.0f;
  redfade = musicfade = 0.0f;
  MAPZ = 3;
  gameplane = splane = 1;
  map::platform_count = 0;
  player = {};
  grq.reset();
  gol.reset();
}

// Room 1 with three empty planes of 20 x 15 cells, written by the engine's
// own map writer. Without furnish nothing is in it, so the loops are all that
// runs; furnish may set the room's path and settings and put object records
// into gol before the room is saved.
inline void write_room(const std::function<void(map&)>& furnish = nullptr) {
  std::filesystem::create_directories("maps/1");
  planexsize.assign(5, 0);
  planeysize.assign(5, 0);
  for (int i = 0; i < 3; ++i) {
    planexsize[i] = 20;
    planeysize[i] = 15;
  }
  gol = std::make_shared<gameobjlist>();
  map room;
  room.make();
  if (furnish) furnish(room);
  testing::internal::CaptureStdout();
  room.savemap();
  testing::internal::GetCapturedStdout();
  gol.reset();
  map::platform_count = 0;
}

// Where the scenario is: the title screen's frames are seen through its
// selection, and play begins after the title's 251 fade-out frames.
struct timeline {
  long title_first = 0, title_last = 0;
  void see(long f) {
    if (title_selection() < 0) return;
    if (title_first == 0) title_first = f;
    title_last = f;
  }
  // The frame's number within play (from 1), or 0 before play.
  long play(long f) const { return title_last != 0 && f > title_last + 251 ? f - title_last - 251 : 0; }
};

class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    // The game's data beside it, but its own save folder, its own room and no
    // high scores.
    for (const auto& entry : std::filesystem::directory_iterator(GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      const bool program = entry.is_regular_file() && name.find('.') == std::string::npos;
      if (name == "save" || name == "maps" || name == "Hiscore.dat" || program) continue;
      std::filesystem::create_symlink(entry.path(), name);
    }
    std::filesystem::create_directory("save");
    reset_globals();
    write_room();
    pf::seam::set_test_mode(true);
  }
  void TearDown() override {
    set_pause_hook(nullptr);
    reset_globals();
  }

  // Runs the game with the hook; a scenario that loses its way is stopped.
  static int run(std::function<void(long)> hook) {
    pf::seam::set_frame_hook([hook](long f) {
      if (f > 3000) {
        ADD_FAILURE() << "the scenario did not end";
        stop();
      }
      hook(f);
    });
    return pf::seam::run([] { game_main(0); });
  }

  // Holds Return from the first frame until the title screen has accepted a
  // new game, which skips the opening card on its first fully shown frame.
  static void hurry_to_play(const timeline& t, long f) {
    if (f == 1) down(pf::KEY_RETURN);
    if (t.title_last != 0 && t.title_last == f - 1 && title_selection() < 0) up(pf::KEY_RETURN);
  }

  testutil::scoped_folder dir_;
};

}  // namespace scenario
