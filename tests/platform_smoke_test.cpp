// The display through the test seam: a whole scenario of drawing and
// presenting, the drawing state, reopening the display, and fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/system.h"

using bytes = std::vector<unsigned char>;

namespace {

const char* const MONO_FONT = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

struct rgb {
  int r, g, b;
  bool operator==(const rgb&) const = default;
};

std::ostream& operator<<(std::ostream& o, const rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

struct screen {
  int w, h;
  bytes px;
  static screen grab() {
    screen s{pf::graphics_width(), pf::graphics_height(), {}};
    auto p = pf::pixelbuffer::grab(0, 0, s.w, s.h);
    s.px.assign(p->rgba(), p->rgba() + s.w * s.h * 4);
    return s;
  }
  rgb at(int x, int y) const {
    const unsigned char* p = &px[(y * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels in [x0, x1) x [y0, y1) that differ from the colour given.
  int differing(int x0, int y0, int x1, int y1, rgb c) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += !(at(x, y) == c);
    return n;
  }
};

// A 4 x 2 sprite, red on its left half and blue on its right, handle in the
// middle.
std::shared_ptr<pf::imagestrip> two_tone() {
  bytes px;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      bytes p = x < 2 ? bytes{255, 0, 0, 255} : bytes{0, 0, 255, 255};
      px.insert(px.end(), p.begin(), p.end());
    }
  auto s = pf::imagestrip::from_rgba(px.data(), 4, 2, 4, 2, 1);
  s->mid_handle();
  return s;
}

void reset_state() {
  pf::set_origin(0, 0);
  pf::set_scale(1, 1);
  pf::set_rotation(0);
  pf::set_alpha(1);
  pf::set_colour(255, 255, 255);
  pf::set_cls_colour(0, 0, 0);
  pf::set_font(nullptr);
}

class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::seam::set_test_mode(true);
    pf::graphics(64, 64, 0, 60);
    reset_state();
    pf::cls();
  }
  void TearDown() override {
    pf::close_graphics();
    reset_state();
    pf::seam::set_test_mode(false);
  }
};

}  // namespace

TEST(Smoke, SpritesAndTextLandWhereExpected) {
  pf::seam::set_test_mode(true);
  const rgb BACK{0, 0, 40}, RED{255, 0, 0}, BLUE{0, 0, 255}, YELLOW{255, 255, 0};
  long hooked = 0;
  pf::seam::set_frame_hook([&](long frame) { hooked = frame; });
  screen shot;
  int status = pf::seam::run([&] {
    pf::set_app_title("Pelloquin");
    pf::graphics(640, 480, 0, 60);
    pf::hide_pointer();
    reset_state();
    pf::set_origin(320, 240);
    auto sprite = two_tone();
    auto font = pf::rasterfont::load(MONO_FONT, 26);
    ASSERT_TRUE(font);
    for (int frame = 0; frame < 3; ++frame) {
      pf::set_cls_colour(BACK.r, BACK.g, BACK.b);
      pf::cls();
      pf::set_colour(255, 255, 255);
      // Mirrored about its handle at screen (220, 240): red now on the right.
      pf::set_scale(-4, 4);
      sprite->draw(-100, 0);
      // Turned a quarter clockwise about its handle at (420, 240): red on top.
      pf::set_scale(4, 4);
      pf::set_rotation(90);
      sprite->draw(100, 0);
      pf::set_rotation(0);
      pf::set_scale(1, 1);
      // Half-transparent white over the background.
      pf::set_alpha(0.5);
      pf::draw_rect(-320, 200, 40, 40);
      pf::set_alpha(1);
      pf::set_colour(255, 255, 0);
      pf::draw_text("HELLO", -300, -200);
      pf::set_font(font);
      pf::draw_text("Pelloquin", -300, 100);
      pf::set_font(nullptr);
      pf::flip(true);
    }
    shot = screen::grab();
  });
  pf::seam::set_test_mode(false);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(hooked, 3);
  ASSERT_EQ(shot.w, 640);

  // Mirrored sprite: blue x 212..219, red 220..227, rows 236..243.
  EXPECT_EQ(shot.differing(212, 236, 220, 244, BLUE), 0);
  EXPECT_EQ(shot.differing(220, 236, 228, 244, RED), 0);
  EXPECT_EQ(shot.at(211, 240), BACK);
  EXPECT_EQ(shot.at(228, 240), BACK);
  EXPECT_EQ(shot.at(220, 235), BACK);
  // Turned sprite: columns 416..423, red rows 232..239, blue 240..247.
  EXPECT_EQ(shot.differing(416, 232, 424, 240, RED), 0);
  EXPECT_EQ(shot.differing(416, 240, 424, 248, BLUE), 0);
  EXPECT_EQ(shot.at(420, 231), BACK);
  EXPECT_EQ(shot.at(420, 248), BACK);
  EXPECT_EQ(shot.at(415, 236), BACK);
  EXPECT_EQ(shot.at(424, 236), BACK);
  // Blended rectangle: halfway between white and the background.
  rgb mixed = shot.at(10, 460);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.b, 148, 2);
  // Built-in text: yellow ink inside its box only.
  int w = 5 * 6, h = 8;
  int ink = 5 * 6 * 8 - shot.differing(20, 40, 20 + w, 40 + h, YELLOW);
  EXPECT_GT(ink, 40);
  EXPECT_EQ(shot.differing(0, 30, 60, 40, BACK), 0);
  EXPECT_EQ(shot.differing(20 + w, 30, 80, 60, BACK), 0);
  // TrueType text: some ink where it was drawn.
  EXPECT_GT(shot.differing(20, 340, 320, 380, BACK), 50);
}

TEST_F(Display, StateIsTruncatedAndClamped) {
  struct case_ {
    double r, g, b;
    int er, eg, eb;
  };
  for (case_ c : {case_{200.9, -5, 300, 200, 0, 255}, case_{-0.5, 255.9, 1e10, 0, 255, 255},
                  case_{std::numeric_limits<double>::quiet_NaN(), 12.5, 99.999, 0, 12, 99}}) {
    pf::set_colour(c.r, c.g, c.b);
    int r, g, b;
    pf::get_colour(r, g, b);
    EXPECT_EQ(r, c.er);
    EXPECT_EQ(g, c.eg);
    EXPECT_EQ(b, c.eb);
  }
  pf::set_alpha(-1);
  EXPECT_EQ(pf::get_alpha(), 0);
  pf::set_alpha(2);
  EXPECT_EQ(pf::get_alpha(), 1);
  pf::set_cls_colour(-3, 300, 7);
  int r, g, b;
  pf::get_cls_colour(r, g, b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 7);
}

TEST_F(Display, ShapesFollowScaleRotationAndOrigin) {
  const rgb BLACK{0, 0, 0}, WHITE{255, 255, 255};
  // The size is scaled, the position and the origin are not: covers 15..24.
  pf::set_origin(10, 10);
  pf::set_scale(2, 2);
  pf::draw_rect(5, 5, 5, 5);
  screen s = screen::grab();
  EXPECT_EQ(s.differing(15, 15, 25, 25, WHITE), 0);
  EXPECT_EQ(s.at(25, 25), BLACK);
  EXPECT_EQ(s.at(14, 20), BLACK);

  // Turned 90 degrees about its corner (30, 10): x 20..29, y 10..29.
  pf::cls();
  pf::set_origin(0, 0);
  pf::set_scale(1, 1);
  pf::set_rotation(90);
  pf::draw_rect(30, 10, 20, 10);
  s = screen::grab();
  EXPECT_EQ(s.differing(21, 11, 29, 29, WHITE), 0);
  EXPECT_EQ(s.at(35, 12), BLACK);
  EXPECT_EQ(s.at(25, 32), BLACK);

  // An oval fills its middle, not its corners.
  pf::cls();
  pf::set_rotation(0);
  pf::draw_oval(10, 10, 40, 20);
  s = screen::grab();
  EXPECT_EQ(s.at(30, 20), WHITE);
  EXPECT_EQ(s.at(12, 20), WHITE);
  EXPECT_EQ(s.at(11, 11), BLACK);
  EXPECT_EQ(s.at(48, 28), BLACK);

  // Scale 0 draws nothing.
  pf::cls();
  pf::set_scale(0, 4);
  pf::draw_rect(0, 0, 10, 10);
  pf::draw_oval(0, 0, 10, 10);
  two_tone()->draw(30, 30);
  s = screen::grab();
  EXPECT_EQ(s.differing(0, 0, 64, 64, BLACK), 0);
}

// Each kind of draw over a background of (40, 80, 120), one pixel checked
// against the value worked out by hand: colour * alpha + background * (1 -
// alpha), with the tint multiplying the picture's colour first. Within two
// levels per channel of exact rounding.
TEST_F(Display, EachDrawKindBlendsAsWorkedOutByHand) {
  // A 2 x 1 picture: an opaque (200, 100, 50) texel, then a half-clear one.
  const bytes px{200, 100, 50, 255, 200, 100, 50, 128};
  auto pic = pf::imagestrip::from_rgba(px.data(), 2, 1, 2, 1, 1);
  ASSERT_TRUE(pic);
  struct case_ {
    const char* name;
    std::function<void()> draw;
    int x, y;
    rgb expect;
  };
  // clang-format off
  const case_ cases[] = {
      {"opaque", [&] { pic->draw(10, 10); }, 10, 10, {200, 100, 50}},
      {"half-clear texel", [&] { pic->draw(10, 10); }, 11, 10, {120, 90, 85}},
      {"alpha 0.5", [&] { pf::set_alpha(0.5); pic->draw(10, 10); }, 10, 10, {120, 90, 85}},
      {"alpha 0.05", [&] { pf::set_alpha(0.05); pic->draw(10, 10); }, 10, 10, {48, 81, 117}},
      {"alpha on a half-clear texel", [&] { pf::set_alpha(0.5); pic->draw(10, 10); }, 11, 10,
       {80, 85, 102}},
      // Drawn a second time at one alpha, a picture blends from a copy with
      // that alpha already multiplied in.
      {"alpha 0.5 again",
       [&] {
         pf::set_alpha(0.5);
         pic->draw(10, 10);
         pf::cls();
         pic->draw(10, 10);
       },
       11, 10, {80, 85, 102}},
      {"scaled 3 at alpha 0.5 again",
       [&] {
         pf::set_scale(3, 3);
         pf::set_alpha(0.5);
         pic->draw(10, 10);
         pf::cls();
         pic->draw(10, 10);
       },
       15, 12, {80, 85, 102}},
      {"tint", [&] { pf::set_colour(128, 255, 64); pic->draw(10, 10); }, 10, 10, {100, 100, 13}},
      {"tint and alpha",
       [&] {
         pf::set_colour(128, 255, 64);
         pf::set_alpha(0.5);
         pic->draw(10, 10);
       },
       10, 10, {70, 90, 66}},
      {"scaled 3", [&] { pf::set_scale(3, 3); pic->draw(10, 10); }, 15, 12, {120, 90, 85}},
      {"mirrored", [&] { pf::set_scale(-1, 1); pic->draw(10, 10); }, 8, 10, {120, 90, 85}},
      {"turned 90", [&] { pf::set_rotation(90); pic->draw(10, 10); }, 9, 11, {120, 90, 85}},
      {"turned 30 and scaled",
       [&] {
         pf::set_rotation(30);
         pf::set_scale(8, 8);
         pic->draw(10, 10);
       },
       12, 16, {200, 100, 50}},
      {"rectangle", [&] { pf::set_colour(255, 0, 0); pf::set_alpha(0.25); pf::draw_rect(5, 5, 10, 10); },
       10, 10, {94, 60, 90}},
      {"turned rectangle",
       [&] {
         pf::set_colour(0, 0, 0);
         pf::set_alpha(0.5);
         pf::set_rotation(45);
         pf::draw_rect(10, 0, 14, 14);
       },
       10, 10, {20, 40, 60}},
      {"oval", [&] { pf::set_colour(0, 255, 0); pf::draw_oval(0, 0, 20, 20); }, 10, 10, {0, 255, 0}},
      {"text",
       [&] {
         pf::set_colour(0, 0, 255);
         pf::set_alpha(0.5);
         pf::draw_text("I", 10, 10);  // the built-in I inks (1, 0) of its cell
       },
       11, 10, {20, 40, 188}},
  };
  // clang-format on
  for (const case_& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    pf::set_cls_colour(40, 80, 120);
    pf::cls();
    c.draw();
    rgb got = screen::grab().at(c.x, c.y);
    EXPECT_NEAR(got.r, c.expect.r, 2);
    EXPECT_NEAR(got.g, c.expect.g, 2);
    EXPECT_NEAR(got.b, c.expect.b, 2);
  }
}

TEST_F(Display, ImagesDrawAgainAfterTheDisplayIsReopened) {
  auto sprite = two_tone();  // loaded while a display is open...
  pf::set_scale(4, 4);
  sprite->draw(32, 32);
  EXPECT_EQ(screen::grab().at(26, 32), (rgb{255, 0, 0}));
  pf::close_graphics();
  pf::close_graphics();
  sprite->draw(32, 32);     // no display: nothing happens
  auto later = two_tone();  // ...and while none is
  for (int i = 0; i < 3; ++i) {
    pf::graphics(64, 64, 0, 60);
    pf::cls();
    sprite->draw(32, 32);
    later->draw(10, 10);
    screen s = screen::grab();
    EXPECT_EQ(s.at(26, 32), (rgb{255, 0, 0}));
    EXPECT_EQ(s.at(12, 10), (rgb{0, 0, 255}));
    pf::flip(false);
    EXPECT_EQ(pf::frame_count(), 1);
    pf::close_graphics();
  }
  EXPECT_FALSE(pf::graphics_open());
  pf::graphics(64, 64, 0, 60);  // for TearDown
}

// A window is shown through its own picture, with no renderer built first
// only to be thrown away; fullscreen keeps the renderer that scales it (the
// GPU's where there is one), and so does a driver the player chose.
TEST(Presenter, ByTheDisplayAndThePlayersDriver) {
  struct Case {
    bool fullscreen, driver_chosen;
    pf::presenter expect;
  };
  const Case cases[] = {
      {false, false, pf::presenter::window_picture},
      {false, true, pf::presenter::renderer},
      {true, false, pf::presenter::renderer},
      {true, true, pf::presenter::renderer},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::choose_presenter(c.fullscreen, c.driver_chosen), c.expect)
        << "fullscreen " << c.fullscreen << ", driver chosen " << c.driver_chosen;
}

TEST_F(Display, FontsMeasureAndDraw) {
  // The built-in font.
  EXPECT_EQ(pf::text_width("AB"), 12);
  EXPECT_EQ(pf::text_height(), 8);

  auto small = pf::rasterfont::load(MONO_FONT, 18);
  auto large = pf::rasterfont::load(MONO_FONT, 45);
  ASSERT_TRUE(small);
  ASSERT_TRUE(large);
  pf::set_font(small);
  EXPECT_EQ(pf::get_font(), small);
  int one = pf::text_width("W");
  EXPECT_GT(one, 5);
  EXPECT_EQ(pf::text_width("WWW"), 3 * one);
  EXPECT_EQ(pf::text_width("iii"), 3 * one);  // monospaced
  EXPECT_EQ(pf::text_width(""), 0);
  int h = pf::text_height();
  EXPECT_GE(h, 18);
  EXPECT_LE(h, 30);
  pf::set_font(large);
  EXPECT_GT(pf::text_width("W"), 2 * one);
  EXPECT_GT(pf::text_height(), 2 * h);

  // Ink only inside the measured box, and scaled with the drawing scale.
  pf::set_font(small);
  const rgb BLACK{0, 0, 0};
  int w = pf::text_width("Hg#");
  pf::draw_text("Hg#", 4, 4);
  screen s = screen::grab();
  int ink = s.differing(4, 4, 4 + w, 4 + h, BLACK);
  EXPECT_GT(ink, 20);
  EXPECT_EQ(s.differing(0, 0, 64, 64, BLACK), ink);
  pf::cls();
  pf::set_scale(2, 2);
  pf::set_rotation(30);  // not applied to text
  pf::draw_text("Hg#", 4, 4);
  s = screen::grab();
  EXPECT_GT(s.differing(4, 4, 4 + 2 * w, 4 + 2 * h, BLACK), 3 * ink);
  EXPECT_EQ(s.differing(0, 0, 64, 64, BLACK), s.differing(4, 4, 4 + 2 * w, 4 + 2 * h, BLACK));
  EXPECT_EQ(pf::get_rotation(), 30);

  // Files that are not fonts.
  std::string junk = ::testing::TempDir() + "pf_not_a_font.ttf";
  std::ofstream(junk) << "this is not a font";
  EXPECT_FALSE(pf::rasterfont::load(junk, 18));
  EXPECT_FALSE(pf::rasterfont::load("/nonexistent/font.ttf", 18));
  EXPECT_FALSE(pf::rasterfont::load(MONO_FONT, 0));
  std::remove(junk.c_str());
}
