// Bitmap text, the button prompt and the dialogue box: where glyphs go and
// how lines break, what the box reveals frame by frame, and which inputs
// close it.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/text.h"
#include "engine_fixture.h"
#include "platform/input.h"

namespace {

const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.!?:,' <>";

// A strip whose frame k is one solid colour (red k * step, green 255, blue
// 100), so a pixel tells which frame was drawn.
std::shared_ptr<pf::imagestrip> numbered_strip(int size, int count, int step) {
  std::vector<unsigned char> px(static_cast<size_t>(size * count * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size * count; ++x) {
      unsigned char* p = &px[static_cast<size_t>((y * size * count + x) * 4)];
      p[0] = static_cast<unsigned char>(x / size * step);
      p[1] = 255;
      p[2] = 100;
      p[3] = 255;
    }
  return pf::imagestrip::from_rgba(px.data(), size * count, size, size, size, count);
}

std::array<int, 3> pixel(int x, int y) {  // screen pixel, from the top-left
  unsigned char p[4];
  pf::read_pixels(x, y, 1, 1, p);
  return {p[0], p[1], p[2]};
}

// Input for a box scenario: a key goes down or up after the given present
// (0: before the box opens).
struct key_event {
  long frame;
  int vk;
  bool down;
};

struct box_case {
  const char* name;
  std::string text;
  std::vector<key_event> events;
  long last;  // the present after which the box returned; 0: still open at frame 60
};

constexpr int STOPPED = 99;

class TextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = {my_font, my_kb, my_grain};
    my_font = numbered_strip(8, 64, 4);
    my_kb = numbered_strip(10, 16, 10);
    my_grain.reset();
    here.reset();
    heroes_on_game_keys(1);
  }
  void TearDown() override {
    my_font = saved_[0];
    my_kb = saved_[1];
    my_grain = saved_[2];
    pf::inject::reset();
    EngineTest::TearDown();
  }
  std::array<std::shared_ptr<pf::imagestrip>, 3> saved_;

  // Runs a box on a blank screen with the scripted keys and checks when it
  // returned, that objects do not think while it runs and that it leaves
  // screenchange as it found it.
  static void run_box(const box_case& c, int found_screenchange) {
    long last = 0;
    const auto apply = [&c](long f) {
      for (const key_event& e : c.events)
        if (e.frame == f) pf::inject::key(e.vk, e.down);
    };
    pf::seam::set_frame_hook([&](long f) {
      last = f;
      EXPECT_EQ(screenchange, 1) << "frame " << f;
      if (f >= 60) throw pf::program_end{STOPPED};
      apply(f);
    });
    const int status = pf::seam::run([&] {
      open_display();
      screenchange = found_screenchange;
      apply(0);
      clickbox(c.text, -300, -200, 600, 200, 1, 0, 1);
    });
    if (c.last == 0) {
      EXPECT_EQ(status, STOPPED);
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(last, c.last);
      EXPECT_EQ(screenchange, found_screenchange);
    }
  }
};

struct layout_case {
  const char* name;
  std::string text;
  int x, y, perline;
  int x0, y0;                      // where column 0 of line 0 lies
  std::vector<std::string> lines;  // what each line shows, from column 1
};

TEST_F(TextTest, LayoutPlacesGlyphsBreaksLinesAndSkipsOthers) {
  // clang-format off
  const layout_case cases[] = {
      {"colon ends the line, lower case drawn as capitals", "It's a test: ok", 0, 0, 18, 0, 0,
       {"IT'S A TEST:", "OK"}},
      {"hyphen, parentheses and tab take no column", "a-b(c)\td", 0, 0, 18, 0, 0, {"ABCD"}},
      {"angle brackets are glyphs", "<A>", 0, 0, 18, 0, 0, {"<A>"}},
      {"last word measured as if a blank followed", "ABCDEFGHIJKLM HELLO", 0, 0, 18, 0, 0,
       {"ABCDEFGHIJKLM", "HELLO"}},
      {"same word with a blank after it", "ABCDEFGHIJKLM HELLO ", 0, 0, 18, 0, 0,
       {"ABCDEFGHIJKLM", "HELLO "}},
      {"a word that just fits stays", "ABCDEFGHIJK HELLO X", 0, 0, 18, 0, 0,
       {"ABCDEFGHIJK HELLO", "X"}},
      {"a word longer than a line breaks where it is full", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 0, 18,
       0, 0, {"ABCDEFGHIJKLMNOPQ", "RSTUVWXYZ"}},
      {"leading blanks are dropped", "  HI", 0, 0, 18, 0, 0, {"HI"}},
      {"colon at a full line breaks once more", "ABC:E", 0, 0, 5, 0, 0, {"ABC:", "", "E"}},
      {"x and y cut toward zero", "A", -6, 7, 18, -4, 4, {"A"}},
      {"negative y cut toward zero", "A", 9, -11, 18, 8, -8, {"A"}},
  };
  // clang-format on
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<glyph_place> want;
    for (size_t row = 0; row < c.lines.size(); ++row)
      for (size_t col = 0; col < c.lines[row].size(); ++col)
        want.push_back({static_cast<int>(glyphs.find(c.lines[row][col])),
                        c.x0 + 32.0 * static_cast<double>(col + 1),
                        c.y0 + 40.0 * static_cast<double>(row)});
    const std::vector<glyph_place> got = text_layout(c.text, c.x, c.y, c.perline);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].frame, want[i].frame) << "glyph " << i;
      EXPECT_EQ(got[i].x, want[i].x) << "glyph " << i;
      EXPECT_EQ(got[i].y, want[i].y) << "glyph " << i;
    }
  }
}

// The glyph is frame (position in the set - 1), drawn at scale 4 over its
// black shadow, tinted by the colour, which stays set.
TEST_F(TextTest, DrawsTheGlyphFrameOverItsShadowInTheColour) {
  open_display();
  pf::set_cls_colour(90, 90, 90);
  pf::cls();
  pf::set_alpha(1);
  bDrawText("b", 0, 0, 18, 1, nullptr);                  // glyph 1 at (32, 0)
  bDrawText("?", 0, 80, 18, 1, colour::def(0, 255, 0));  // glyph 38 at (32, 80)
  EXPECT_EQ(pixel(320 + 33, 240 + 1), (std::array<int, 3>{4, 255, 100}));
  EXPECT_EQ(pixel(320 + 65, 240 + 33), (std::array<int, 3>{0, 0, 0}));  // shadow only
  EXPECT_EQ(pixel(320 + 70, 240 + 1), (std::array<int, 3>{90, 90, 90}));
  EXPECT_EQ(pixel(320 + 33, 320 + 1), (std::array<int, 3>{0, 255, 0}));
  int r, g, b;
  pf::get_colour(r, g, b);
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 255, 0}));
  double sx, sy;
  pf::get_scale(sx, sy);
  EXPECT_EQ(sx, 4);
  EXPECT_EQ(sy, 4);
}

TEST_F(TextTest, CentredFiveCharactersSpanMinus80To80) {
  open_display();
  pf::set_cls_colour(90, 90, 90);
  pf::cls();
  pf::set_alpha(1);
  pf::set_scale(1, 1);
  centretext(nullptr, "<YES>", 0);
  EXPECT_EQ(pixel(320 - 81, 250)[0], 90);
  for (int x = -80; x < 80; ++x) ASSERT_NE(pixel(320 + x, 250)[0], 90) << "x " << x;
  EXPECT_EQ(pixel(320 + 80, 250)[0], 90);
}

TEST_F(TextTest, ButtonPromptDrawsItsFramesAndTestsItsControl) {
  struct prompt_case {
    int b, key, held;
  };
  const prompt_case cases[] = {
      {0, pf::KEY_Z, 1},    {1, pf::KEY_X, 1},     {2, pf::KEY_UP, 1}, {3, pf::KEY_DOWN, 1},
      {4, pf::KEY_LEFT, 1}, {5, pf::KEY_RIGHT, 1}, {0, pf::KEY_X, 0},  {5, pf::KEY_Z, 0},
      {7, pf::KEY_Z, 0},    {-1, pf::KEY_Z, 0},    {6, pf::KEY_X, 0},
  };
  open_display();
  pf::set_alpha(1);
  pf::set_colour(255, 255, 255);
  for (const prompt_case& c : cases) {
    SCOPED_TRACE("prompt " + std::to_string(c.b) + " key " + std::to_string(c.key));
    pf::cls();
    pf::inject::key(c.key, true);
    EXPECT_EQ(animbutton(0, 0, c.b), c.held);
    pf::inject::key(c.key, false);
    const int red = pixel(320 + 20, 240 + 20)[0];
    if (c.b < 0)
      EXPECT_EQ(pixel(320 + 20, 240 + 20)[1], 0);  // nothing drawn
    else
      EXPECT_TRUE(red == 20 * c.b || red == 20 * c.b + 10) << red;
  }
  answers::heroes[0].reset();
  pf::inject::key(pf::KEY_Z, true);
  EXPECT_EQ(animbutton(0, 0, 0), 0);
}

TEST(RevealedText, WordsShowOnlyWhenWhole) {
  const struct {
    std::string text;
    long long n;
    std::string shown;
  } cases[] = {
      {"HELLO THERE", 1, ""},
      {"HELLO THERE", 5, "HELL"},
      {"HELLO THERE", 6, "HELLO "},
      {"HELLO THERE", 7, "HELLO "},
      {"HELLO THERE", 10, "HELLO "},
      {"HELLO THERE", 11, "HELLO THERE"},
      {"HELLO THERE", 13, "HELLO THERE"},
      {"A B C", 3, "A "},
      {"HELLO", 3, ""},
      {"HELLO", 5, "HELLO"},
      {"", 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(revealed_text(c.text, c.n), c.shown) << c.text << " at " << c.n;
}

// The factors are single-precision, multiplied out wider and cut toward
// zero: 0.05 of 480 less 240 gives -215 and 0.95 of 480 gives 455, where
// exact decimals would give -216 and 456.
TEST(BoxPlaces, OnTheGamesDisplay) {
  const int display[4] = {vGW, vGH, hGW, hGH};
  vGW = 640, vGH = 480, hGW = 320, hGH = 240;
  const struct {
    const char* name;
    box_place got, want;
  } cases[] = {
      {"top", top_box(), {-288, -215, 576, 144}},
      {"lower", lower_box(), {-288, 86, 576, 144}},
      {"reply 1", reply_box(1), {-288, 48, 576, 455}},
      {"reply 2", reply_box(2), {-288, 96, 576, 455}},
      {"reply 3", reply_box(3), {-288, 144, 576, 455}},
      {"reply 0", reply_box(0), {-288, 48, 576, 455}},
      {"reply 4", reply_box(4), {-288, 48, 576, 455}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got.x, c.want.x);
    EXPECT_EQ(c.got.y, c.want.y);
    EXPECT_EQ(c.got.w, c.want.w);
    EXPECT_EQ(c.got.h, c.want.h);
  }
  vGW = display[0], vGH = display[1], hGW = display[2], hGH = display[3];
}

TEST_F(TextTest, BoxClosesOnTheAcceptAfterARelease) {
  const int Z = pf::KEY_Z, RET = pf::KEY_RETURN, SPC = pf::KEY_SPACE;
  // A 10-character text shows its prompt from the sixth frame; the fade then
  // takes five frames once the accept is up.
  // clang-format off
  const box_case cases[] = {
      {"action A seen only on the fifth frame is too early", "HELLO THER", {{4, Z, true}, {5, Z, false}}, 0},
      {"action A on the sixth frame closes", "HELLO THER", {{5, Z, true}, {6, Z, false}}, 11},
      {"action A held from the start must be released and pressed again", "HELLO THER",
       {{0, Z, true}, {20, Z, false}, {25, Z, true}, {26, Z, false}}, 31},
      {"the faded box runs on while action A stays held", "HELLO THER", {{5, Z, true}, {15, Z, false}},
       16},
      {"Space never confirms", "HELLO THER",
       {{6, SPC, true}, {7, SPC, false}, {8, SPC, true}, {9, SPC, false}, {10, SPC, true}}, 0},
      {"Return never confirms", "HELLO THER", {{0, RET, true}, {30, RET, false}}, 0},
      {"a held Return keeps the box from being released", "HELLO THER",
       {{0, RET, true}, {10, Z, true}, {11, Z, false}, {15, RET, false}, {20, Z, true}, {21, Z, false}},
       26},
      {"an empty text waits for the accept", "", {{3, Z, true}, {4, Z, false}}, 5},
      {"an empty text stays until accepted", "", {}, 0},
  };
  // clang-format on
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.name);
    run_box(c, 0);
  }
  run_box(cases[1], 1);
}

// The text grows word by word and fades in; the prompt appears with the last
// characters, at the box's lower right corner.
TEST_F(TextTest, BoxRevealsTwoCharactersAFrameThenShowsThePrompt) {
  std::vector<int> prompt, first, later;  // green of the prompt, the H and the T of THERE
  pf::seam::set_frame_hook([&](long f) {
    prompt.push_back(pixel(320 + 252 + 20, 240 - 48 + 22)[1]);
    first.push_back(pixel(320 - 316 + 32 + 16, 240 - 184 + 16)[1]);
    later.push_back(pixel(320 - 316 + 32 * 7 + 16, 240 - 184 + 16)[1]);
    if (f == 8) pf::inject::key(pf::KEY_Z, true);
    if (f == 9) pf::inject::key(pf::KEY_Z, false);
    if (f >= 60) throw pf::program_end{STOPPED};
  });
  ASSERT_EQ(pf::seam::run([] {
              open_display();
              clickbox("HELLO THERE", -300, -200, 600, 200, 1, 0, 0);
            }),
            0);
  ASSERT_EQ(prompt.size(), 14u);  // closed on the ninth frame, five frames of fade
  // n = 1, 3, 5, 7, 9, 11 on frames 1 to 6.
  for (size_t f = 0; f < 5; ++f) {
    EXPECT_EQ(prompt[f], 0) << "frame " << f + 1;
    EXPECT_EQ(later[f], 0) << "frame " << f + 1;
  }
  for (size_t f = 5; f < 9; ++f) {
    EXPECT_EQ(prompt[f], 255) << "frame " << f + 1;
    EXPECT_EQ(later[f], 255) << "frame " << f + 1;
  }
  EXPECT_EQ(prompt[9], 0);  // no prompt while fading
  EXPECT_EQ(first[0], 0);
  EXPECT_NEAR(first[1], 255 * 3 / 11, 2);
  EXPECT_NEAR(first[3], 255 * 7 / 11, 2);
  EXPECT_NEAR(first[11], 255 * 7 / 11, 2);  // fading: n = 11, 9, 7 on frames 10 to 12
}

}  // namespace
