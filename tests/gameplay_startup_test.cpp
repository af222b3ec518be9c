// The reset between runs of the game in one process: after a run that set
// the state of the engine, the game and the editor, every field of it is
// back at the value the program starts with.
#include <gtest/gtest.h>

#include <memory>

#include "editor/editor.h"
#include "engine/globals.h"
#include "engine/state.h"
#include "engine/text.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hud.h"
#include "gameplay/loops.h"
#include "gameplay/savepage.h"
#include "gameplay/state.h"
#include "tests/gameplay_fixture.h"

namespace {

using scenario::GameTest;

TEST_F(GameTest, ResetPutsEveryGlobalBackAsTheProgramStarts) {
  // A played run sets the most; the editor's level and the tests' hooks are
  // set by hand, as a test would leave them.
  scenario::write_room_n(1, {});
  EXPECT_EQ(play_free([](long) { scenario::stop(); }), scenario::STOPPED);
  debug = 10;
  set_clickbox_hook([](const box_call&) {}, true);
  set_scene_dance([](const std::shared_ptr<gameobj>&) { return 1.0f; });
  set_titlecard_hook([](int) {});
  set_pause_hook([] {});
  set_save_step_hook([](int) {});
  // The run reached all three, so the comparisons below can fail.
  ASSERT_FALSE(engine_state == engine_globals{});
  ASSERT_FALSE(game_state == game_globals{});
  ASSERT_FALSE(editor_state == editor_globals{});

  reset_game_globals();
  EXPECT_TRUE(engine_state == engine_globals{})
      << "the engine's state is not as at the program's start";
  EXPECT_TRUE(game_state == game_globals{}) << "the game's state is not as at the program's start";
  EXPECT_TRUE(editor_state == editor_globals{})
      << "the editor's state is not as at the program's start";
}

}  // namespace
