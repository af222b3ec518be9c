// Shared set-up of the engine tests: the globals as before start-up, a fresh
// room (grq, gol, room state), the default answers of the game and the
// editor (no heroes) and, for the tests that look at pixels, the off-screen
// display with its origin at the screen centre as the game sets it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/render_queue.h"
#include "engine/sprite.h"
#include "engine/state.h"
#include "engine_seams.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/test_pictures.h"

class EngineTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    answers::reset();
    grq = std::make_shared<graphq>();
    gol = std::make_shared<gameobjlist>();
    gameobj::makestate();
  }
  void TearDown() override {
    reset_globals();
    answers::reset();
  }

  static void open_display() { testutil::open_display(); }

  // The first n heroes present, their controls on the game's own keys, so
  // that input cases read as they play.
  static void heroes_on_game_keys(int n) {
    answers::keys = {
        {{pf::KEY_LEFT, pf::KEY_RIGHT, pf::KEY_UP, pf::KEY_DOWN, pf::KEY_Z, pf::KEY_X},
         {pf::KEY_A, pf::KEY_D, pf::KEY_W, pf::KEY_S, pf::KEY_LSHIFT, pf::KEY_LCONTROL}}};
    for (int i = 0; i < n && i < HEROES; ++i)
      answers::heroes[static_cast<size_t>(i)] = std::make_shared<gameobj>();
  }

  // The colours the menus and the text prompt draw with, as start-up makes them.
  static void make_colours() {
    WHITE = colour::def(255, 255, 255);
    GREEN = colour::def(46, 200, 102);
    BLACK = colour::def(30, 30, 30);
  }

  // A strip of count frames of w x h in one colour (RGBA), handle (0, 0).
  static std::shared_ptr<pf::imagestrip> solid(int w, int h, int count, unsigned r, unsigned g,
                                               unsigned b) {
    return testutil::solid(w, h, count, r, g, b);
  }
};

// Answers the text prompts to come through the present hook: one character
// a frame ('\b' presses Backspace), then Return. A prompt still waiting long
// after the last answer ends the run.
inline void answer_prompts(const std::vector<std::string>& answers) {
  struct progress {
    std::string script;
    size_t at = 0;
    long idle = 0;
  };
  // The seam runs a copy of the hook, so what changes lives outside it.
  auto p = std::make_shared<progress>();
  for (const std::string& a : answers) p->script += a + '\n';
  pf::seam::set_frame_hook([p](long) {
    if (p->at == p->script.size()) {
      if (++p->idle > 100) {
        ADD_FAILURE() << "a prompt is still waiting";
        throw pf::program_end{1};
      }
      return;
    }
    const char c = p->script[p->at++];
    const int key = c == '\n' ? pf::KEY_RETURN : c == '\b' ? pf::KEY_BACKSPACE : 0;
    if (key == 0) {
      pf::inject::text(std::string(1, c));
      return;
    }
    pf::inject::key(key, true);
    pf::inject::key(key, false);
  });
}

// Everything printed on standard output while f runs.
template <class F>
std::string printed(F&& f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}
