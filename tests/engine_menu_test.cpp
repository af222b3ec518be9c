// Menu input (the order of the accept tests, one move per press, the rest
// after a move), the line editor of typed text and the modal text prompt.
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/prompt.h"
#include "engine_fixture.h"
#include "platform/font.h"
#include "platform/input.h"

namespace {

// Presses and then releases the key, so a key-hit query sees exactly one press while a held-state
// query sees the key as up.
void tap(int vk) {
  pf::inject::key(vk, true);
  pf::inject::key(vk, false);
}

class MenuTest : public EngineTest {
 protected:
  // Each test starts with two heroes bound to the game keys, no font, no injected input left over
  // and a rest counter of zero, so the first menu call may move at once.
  void SetUp() override {
    EngineTest::SetUp();
    open_display();
    make_colours();
    heroes_on_game_keys(2);
    pf::set_font(nullptr);
    pf::inject::reset();
    jwait = 0;
  }
  void TearDown() override {
    pf::inject::reset();
    EngineTest::TearDown();
  }

  // Item names; the menu cases take the first c.items of them.
  const std::vector<std::string> three{"one", "two", "three"};
};

TEST_F(MenuTest, OneStepPerCallThenARest) {
  struct Case {
    const char* what;
    int items, sel, rest;
    std::vector<int> taps;
    int want_sel, want_rest;
  };
  // Down from item 1 of 2 wraps to 0 and starts a rest of 19 calls; up starts a rest of 9. With a
  // rest of 5, a press leaves the selection alone and only counts the rest down to 4.
  const Case cases[] = {
      {"down wraps to the top", 2, 1, 0, {pf::KEY_DOWN}, 0, 19},
      {"up wraps to the bottom", 2, 0, 0, {pf::KEY_UP}, 1, 9},
      {"up and down together cancel, up's rest", 3, 1, 0, {pf::KEY_UP, pf::KEY_DOWN}, 1, 9},
      {"second player's S", 3, 0, 0, {pf::KEY_S}, 1, 19},
      {"second player's W", 3, 0, 0, {pf::KEY_W}, 2, 9},
      {"resting: the press waits", 3, 0, 5, {pf::KEY_DOWN}, 0, 4},
      {"nothing pressed", 3, 2, 0, {}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears injected presses so a press one case leaves unread cannot move the next case's menu.
    pf::inject::reset();
    jwait = c.rest;
    for (int k : c.taps) tap(k);
    const std::vector<std::string> items(three.begin(), three.begin() + c.items);
    EXPECT_EQ(menu(c.sel, items), c.want_sel);
    EXPECT_EQ(jwait, c.want_rest);
  }
}

// Worked trace: with the rest at 5, five calls count it down while selection 0 stays, and the
// press made before them is kept; the sixth call uses it, moves to 1 and starts a rest of 19.
TEST_F(MenuTest, APressMadeDuringTheRestMovesOnTheFirstCallAfterIt) {
  jwait = 5;
  tap(pf::KEY_DOWN);
  int sel = 0;
  for (int call = 1; call <= 5; ++call) {
    sel = menu(sel, three);
    EXPECT_EQ(sel, 0) << "call " << call;
  }
  EXPECT_EQ(menu(sel, three), 1);
  EXPECT_EQ(jwait, 19);
}

TEST_F(MenuTest, TheUpArrowIsAskedTwiceButOnePressMovesOnce) {
  // The first hero's up is the Up arrow, then the arrow is asked again as a
  // fixed key: the first query has taken the press.
  tap(pf::KEY_UP);
  // The second query finds nothing because the first one took the single press; Down was never
  // pressed.
  EXPECT_EQ(pup(), 1);
  EXPECT_EQ(pup(), 0);
  EXPECT_EQ(pdown(), 0);
}

TEST_F(MenuTest, AcceptTestsRunInOrderAndStopAtTheFirst) {
  struct Case {
    const char* what;
    std::vector<int> held, tapped;
    std::vector<int> answers;  // of successive calls
    int after;                 // once the held keys are up
  };
  const Case cases[] = {
      {"Return counts while held", {pf::KEY_RETURN}, {}, {1, 1, 1}, 0},
      {"Space counts once a press", {}, {pf::KEY_SPACE}, {1, 0}, 0},
      {"first player's action A held", {pf::KEY_Z}, {}, {1, 1}, 0},
      {"first player's action B does not accept", {pf::KEY_X}, {}, {0}, 0},
      {"second player's action B held", {pf::KEY_LCONTROL}, {}, {1, 1}, 0},
      {"second player's action A does not accept", {pf::KEY_LSHIFT}, {}, {0}, 0},
      // Space is not asked while Z holds, so its press is still there after.
      {"Z first, then the kept Space", {pf::KEY_Z}, {pf::KEY_SPACE}, {1, 1}, 1},
  };
  // Held keys stay down through every call, so accept tests that read the held state answer on
  // each call; tapped keys answer once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::inject::reset();
    for (int k : c.held) pf::inject::key(k, true);
    for (int k : c.tapped) tap(k);
    std::vector<int> got;
    for (size_t i = 0; i < c.answers.size(); ++i) got.push_back(button());
    EXPECT_EQ(got, c.answers);
    // With the held keys up, one more call shows whether a tapped press survived the earlier
    // calls; the last call must then find nothing left.
    for (int k : c.held) pf::inject::key(k, false);
    EXPECT_EQ(button(), c.after);
    EXPECT_EQ(button(), 0);
  }
}

// The line editor, fed one frame at a time: each step's input arrives, then
// check() runs once. '\b' is a Backspace press.
TEST_F(MenuTest, TypingTakesOneCharacterACheckAndBackspaceRemovesOne) {
  struct Case {
    const char* what;
    int maxsize;
    std::vector<std::string> steps;
    std::string want;
  };
  const Case cases[] = {
      {"a, b, c, Backspace", 100, {"a", "b", "c", "\b"}, "ab"},
      {"Backspace on nothing", 100, {"\b", "x"}, "x"},
      {"two Backspaces", 100, {"a", "b", "c", "\b", "\b"}, "a"},
      {"typed in one frame, taken in order", 100, {"abc\b", "", "", ""}, "ab"},
      {"Backspace before a letter of the same frame", 100, {"ab", "", "\bc", ""}, "ac"},
      {"full at maxsize", 3, {"a", "b", "c", "d", "\b", "e"}, "abe"},
      {"printable ASCII is taken", 100, {"Z", "9", " ", "~", "'", "-"}, "Z9 ~'-"},
      {"control codes refused", 100, {"\t", "\x01", "\x7f", "a"}, "a"},
      {"beyond one byte refused",
       100,
       {"\xc3\xa9", "\xe2\x82\xac", "b"},
       "b"},  // e-acute, euro sign
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::inject::reset();
    // The editor is made fresh for each case, so no text from an earlier case reaches it.
    const auto t = tinput::make("Name: ", c.maxsize);
    EXPECT_EQ(t->prompt, "Name: ");
    std::string seen;
    for (const std::string& step : c.steps) {
      for (char ch : step) {
        // Each '\b' becomes a Backspace tap; every other byte is injected as its own text event.
        if (ch == '\b')
          tap(pf::KEY_BACKSPACE);
        else
          pf::inject::text(std::string(1, ch));
      }
      // Only one character or Backspace is taken per check: "abc\b" needs four checks, giving a,
      // ab, abc and then ab.
      seen = t->check();
    }
    EXPECT_EQ(seen, c.want);
    EXPECT_EQ(t->str, c.want);
  }
}

// make discards text and a Backspace typed before it: the first check finds no text and the
// Backspace press is gone.
TEST_F(MenuTest, MakeFlushesWhatWasTypedBefore) {
  pf::inject::text("xy");
  tap(pf::KEY_BACKSPACE);
  const auto t = tinput::make("", 100);
  EXPECT_EQ(t->check(), "");
  EXPECT_EQ(pf::key_hit(pf::KEY_BACKSPACE), 0);
}

TEST_F(MenuTest, ThePromptPrintsTheTypedLineAndReturnsIt) {
  struct Case {
    const char* what;
    std::string typed, want;
  };
  const Case cases[] = {
      {"a correction", "12\b3", "13"},
      {"Return alone", "", ""},
      {"the 101st character is not taken", std::string(105, 'q'), std::string(100, 'q')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string got, out;
    // The prompt runs inside the seam with its answer queued; the status must be zero and the
    // printed output must be the accepted line plus a newline. Of 105 typed q's, only 100 are
    // taken.
    const int status = pf::seam::run([&] {
      open_display();
      answer_prompts({c.typed});
      out = printed([&] { got = sInput("Plane 0 width: "); });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(out, c.want + "\n");
  }
}

}  // namespace
