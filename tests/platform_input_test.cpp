// Input state: hit counts, flush, the typed-character queue, joysticks and
// mouse, both from scripted input and from real SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input.h"
#include "platform/system.h"

namespace {

// Test mode is switched on and injected state cleared on both sides of each test, so a test starts
// with no keys, text, joysticks or mouse state and leaves none behind for the next.
class ScriptedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::seam::set_test_mode(true);
    pf::inject::reset();
  }
  void TearDown() override {
    pf::inject::reset();
    pf::seam::set_test_mode(false);
  }
  // A press then a release adds one hit but leaves the key up, so a tap only shows through
  // key_hit, never key_down.
  static void tap(int vk) {
    pf::inject::key(vk, true);
    pf::inject::key(vk, false);
  }
};

// Two taps plus one held press are three presses since the last query, so the first key_hit
// returns 3.
TEST_F(ScriptedInput, HitCountsPressesSinceTheLastQuery) {
  tap(pf::KEY_Z);
  tap(pf::KEY_Z);
  pf::inject::key(pf::KEY_Z, true);
  EXPECT_TRUE(pf::key_down(pf::KEY_Z));
  EXPECT_EQ(pf::key_hit(pf::KEY_Z), 3);
  EXPECT_EQ(pf::key_hit(pf::KEY_Z), 0);  // the query reset it
  EXPECT_TRUE(pf::key_down(pf::KEY_Z));  // still held
  pf::inject::key(pf::KEY_Z, false);
  EXPECT_FALSE(pf::key_down(pf::KEY_Z));
  EXPECT_EQ(pf::key_hit(pf::KEY_Z), 0);  // a release is no press

  // A press that nobody asks about waits for the next query of that key;
  // other keys' queries do not consume it.
  tap(pf::KEY_LSHIFT);
  EXPECT_EQ(pf::key_hit(pf::KEY_RSHIFT), 0);
  EXPECT_EQ(pf::key_hit(pf::KEY_LSHIFT), 1);

  // Injecting an invalid code must set nothing, and both queries must still answer for it: these
  // cover negatives, zero, KEY_CODES itself and a far larger value.
  for (int bad : {-1, 0, pf::KEY_CODES, 100000}) {
    pf::inject::key(bad, true);
    EXPECT_FALSE(pf::key_down(bad));
    EXPECT_EQ(pf::key_hit(bad), 0);
  }
}

// One flush drops three things together: the held state, pending hits and queued characters.
TEST_F(ScriptedInput, FlushReleasesHeldKeysUntilPressedAgain) {
  pf::inject::key(pf::KEY_ESCAPE, true);
  tap(pf::KEY_SPACE);
  pf::inject::text("ab");
  pf::flush_keys();
  EXPECT_FALSE(pf::key_down(pf::KEY_ESCAPE));
  EXPECT_EQ(pf::key_hit(pf::KEY_ESCAPE), 0);
  EXPECT_EQ(pf::key_hit(pf::KEY_SPACE), 0);
  EXPECT_EQ(pf::get_char(), 0);

  // The release that follows the flush leaves the key up, and only a fresh press counts again, as
  // one hit.
  pf::inject::key(pf::KEY_ESCAPE, false);  // its release after the flush
  EXPECT_FALSE(pf::key_down(pf::KEY_ESCAPE));
  pf::inject::key(pf::KEY_ESCAPE, true);
  EXPECT_TRUE(pf::key_down(pf::KEY_ESCAPE));
  EXPECT_EQ(pf::key_hit(pf::KEY_ESCAPE), 1);
}

// Text and keys are separate streams: injected text adds characters, and only the Backspace and
// Return taps add codes (8 and 13). The two UTF-8 bytes come out as the single code 0xE9, so
// get_char returns whole characters rather than bytes.
TEST_F(ScriptedInput, TypedCharactersQueueInOrder) {
  pf::inject::text("Hi");
  tap(pf::KEY_BACKSPACE);
  pf::inject::text("\xc3\xa9!");  // UTF-8 for e acute
  tap(pf::KEY_RETURN);
  tap(pf::KEY_A);  // a key alone types nothing: the text comes separately
  for (int expected : {int('H'), int('i'), 8, 0xE9, int('!'), 13})
    EXPECT_EQ(pf::get_char(), expected);
  EXPECT_EQ(pf::get_char(), 0);
}

// Before any joystick count is injected there are none, and queries on a missing port read 0.0 and
// not held.
TEST_F(ScriptedInput, JoysticksPerPort) {
  EXPECT_EQ(pf::joy_count(), 0);
  EXPECT_EQ(pf::joy_x(0), 0.0);
  EXPECT_FALSE(pf::joy_down(0, 0));
  pf::inject::joystick_count(2);
  EXPECT_EQ(pf::joy_count(), 2);

  // Axis values are clamped to one: 3.0 reads as 1.0, while -0.5 passes through and port 0 stays
  // at rest.
  pf::inject::joy_axis(1, -0.5, 3.0);
  EXPECT_EQ(pf::joy_x(1), -0.5);
  EXPECT_EQ(pf::joy_y(1), 1.0);  // clamped
  EXPECT_EQ(pf::joy_x(0), 0.0);

  // Press, release and press on one button count two hits and leave it held, while the other
  // button shows neither state nor hits.
  pf::inject::joy_button(0, 1, true);
  pf::inject::joy_button(0, 1, false);
  pf::inject::joy_button(0, 1, true);
  EXPECT_TRUE(pf::joy_down(1, 0));
  EXPECT_FALSE(pf::joy_down(1, 1));
  EXPECT_EQ(pf::joy_hit(1, 1), 0);
  EXPECT_EQ(pf::joy_hit(1, 0), 2);
  EXPECT_EQ(pf::joy_hit(1, 0), 0);

  // A button event for a port past joy_count, and queries with out-of-range indices, must leave no
  // trace and read 0.
  pf::inject::joy_button(5, 1, true);  // no such port
  EXPECT_EQ(pf::joy_hit(1, 5), 0);
  EXPECT_EQ(pf::joy_hit(99, 0), 0);
}

TEST_F(ScriptedInput, MouseButtonsWheelAndPosition) {
  pf::inject::mouse_move(320, 200);
  // Wheel steps accumulate: 3 then -1 gives mouse_z 2, and reset returns it to 0.
  pf::inject::mouse_wheel(3);
  pf::inject::mouse_wheel(-1);
  pf::inject::mouse_button(2, true);
  EXPECT_EQ(pf::mouse_x(), 320);
  EXPECT_EQ(pf::mouse_y(), 200);
  EXPECT_EQ(pf::mouse_z(), 2);
  EXPECT_TRUE(pf::mouse_down(2));
  EXPECT_FALSE(pf::mouse_down(1));
  EXPECT_EQ(pf::mouse_hit(2), 1);
  EXPECT_EQ(pf::mouse_hit(2), 0);
  pf::inject::reset();
  EXPECT_FALSE(pf::mouse_down(2));
  EXPECT_EQ(pf::mouse_z(), 0);
}

// The real event path, on SDL's headless video driver: the translation to
// virtual keys, auto-repeat and the window-to-back-buffer mouse mapping.
class SdlInput : public ::testing::Test {
 protected:
  // Test mode is off so the queries read real SDL events. SDL_VIDEODRIVER must be set before
  // SDL_InitSubSystem reads it; the dummy driver lets events be pushed with no display.
  void SetUp() override {
    pf::seam::set_test_mode(false);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    pf::open_input();
    pf::inject::reset();
  }
  void TearDown() override {
    pf::inject::reset();
    // The identity mapping (scale 1, no offset) is restored so a mapping set by one test cannot
    // shift the mouse in later ones.
    pf::set_mouse_mapping(1, 1, 0, 0);
    pf::close_input();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Each test queries right after pushing, so the queries are expected to take pending events from
  // SDL's queue themselves.
  static void key(SDL_Scancode sc, SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
};

// Translation follows the keycode, not the scancode: the W scancode carrying SDLK_z still maps to
// KEY_Z.
TEST_F(SdlInput, KeysBecomeVirtualKeyCodes) {
  struct {
    SDL_Scancode sc;
    SDL_Keycode sym;
    int vk;
  } cases[] = {
      {SDL_SCANCODE_Z, SDLK_z, pf::KEY_Z},
      {SDL_SCANCODE_W, SDLK_z, pf::KEY_Z},  // the key labelled Z on another layout
      {SDL_SCANCODE_7, SDLK_7, pf::KEY_7},
      {SDL_SCANCODE_F11, SDLK_F11, pf::KEY_F11},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, pf::KEY_LEFT},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, pf::KEY_DELETE},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, pf::KEY_NUM3},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, pf::KEY_ENTER},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, pf::KEY_SEMICOLON},
      {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, pf::KEY_TILDE},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, pf::KEY_QUOTES},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, pf::KEY_LSHIFT},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, pf::KEY_RSHIFT},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, pf::KEY_LCONTROL},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, pf::KEY_RCONTROL},
      {SDL_SCANCODE_LALT, SDLK_LALT, pf::KEY_LALT},
      {SDL_SCANCODE_RALT, SDLK_RALT, pf::KEY_RALT},
  };
  for (const auto& c : cases) {
    key(c.sc, c.sym, true);
    EXPECT_TRUE(pf::key_down(c.vk)) << c.vk;
    EXPECT_EQ(pf::key_hit(c.vk), 1) << c.vk;
    key(c.sc, c.sym, false);
    EXPECT_FALSE(pf::key_down(c.vk)) << c.vk;
  }
}

// A repeat event is no press: one press plus two repeats gives one hit. After a flush a repeat
// cannot mark the key held again; only a release followed by a real press can.
TEST_F(SdlInput, AutoRepeatIsNoPressAndCannotReviveAFlushedKey) {
  key(SDL_SCANCODE_X, SDLK_x, true);
  key(SDL_SCANCODE_X, SDLK_x, true, true);
  key(SDL_SCANCODE_X, SDLK_x, true, true);
  EXPECT_EQ(pf::key_hit(pf::KEY_X), 1);

  pf::flush_keys();
  key(SDL_SCANCODE_X, SDLK_x, true, true);
  EXPECT_FALSE(pf::key_down(pf::KEY_X));
  EXPECT_EQ(pf::key_hit(pf::KEY_X), 0);
  key(SDL_SCANCODE_X, SDLK_x, false);
  key(SDL_SCANCODE_X, SDLK_x, true);
  EXPECT_TRUE(pf::key_down(pf::KEY_X));
  EXPECT_EQ(pf::key_hit(pf::KEY_X), 1);

  // Backspace repeats in the text prompt like a held letter does.
  key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true);
  // For text the repeat does count: press plus repeat queues two 8s before "ok", while key_hit for
  // Backspace stays 1.
  key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true, true);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  SDL_strlcpy(t.text.text, "ok", sizeof t.text.text);
  SDL_PushEvent(&t);
  for (int expected : {8, 8, int('o'), int('k'), 0}) EXPECT_EQ(pf::get_char(), expected);
  EXPECT_EQ(pf::key_hit(pf::KEY_BACKSPACE), 1);
}

TEST_F(SdlInput, MouseIsReadInBackBufferPixels) {
  // Arguments are scale x, scale y, offset x, offset y. Window (100,140) maps to ((100-0)/2,
  // (140-40)/2) = (50,50).
  pf::set_mouse_mapping(2, 2, 0, 40);  // a 640x480 picture doubled, letterboxed by 40
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 100;
  m.motion.y = 140;
  SDL_PushEvent(&m);
  EXPECT_EQ(pf::mouse_x(), 50);
  EXPECT_EQ(pf::mouse_y(), 50);

  // Button 1 maps to left, 2 to right and 3 to middle.
  const Uint8 sdl_buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  for (int ours = 1; ours <= 3; ++ours) {
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = sdl_buttons[ours - 1];
    // Button events move the pointer too: (200,40) maps to (100,0), as read after the loop.
    b.button.x = 200;
    b.button.y = 40;
    SDL_PushEvent(&b);
    EXPECT_TRUE(pf::mouse_down(ours)) << ours;
    EXPECT_EQ(pf::mouse_hit(ours), 1) << ours;
    b.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&b);
    EXPECT_FALSE(pf::mouse_down(ours)) << ours;
  }
  EXPECT_EQ(pf::mouse_x(), 100);
  EXPECT_EQ(pf::mouse_y(), 0);

  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  // Wheel y values are summed: 2 plus -3 gives -1.
  w.wheel.y = 2;
  SDL_PushEvent(&w);
  w.wheel.y = -3;
  SDL_PushEvent(&w);
  EXPECT_EQ(pf::mouse_z(), -1);
}

}  // namespace
