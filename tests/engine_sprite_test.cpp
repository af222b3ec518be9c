// Sprites and frame animation: stepping, frame lists, drawing under the
// camera, collision with a hero, strip loading.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <tuple>
#include <vector>

#include "engine/sprite.h"
#include "engine_fixture.h"
#include "platform/image.h"
#include "test_util.h"

namespace {

using SpriteTest = EngineTest;

// One row of the step table: frames are added in order, then the sprite is stepped once per entry
// of shown.
struct step_case {
  const char* name;
  std::vector<std::array<int, 3>> frames;  // fr, time, danger
  std::vector<int> shown;                  // fr after each pass
  std::vector<int> danger;                 // dangerous after each pass (empty: not checked)
};

// play() and the first animate() run in the same pass, as an object's logic
// plays and its drawing steps.
TEST_F(SpriteTest, AnimationStepsCountPassesFromTheFirstFrame) {
  // In the first case frame 10 of time 3 shows on passes 1 and 2, then 11 and 12 take one pass
  // each before the list wraps back to 10.
  const step_case cases[] = {
      {"first frame of time 3 shows two passes",
       {{10, 3, 1}, {11, 1, 0}, {12, 0, 0}},
       {10, 10, 11, 12, 10, 10, 10, 11},
       {1, 1, 0, 0, 1, 1, 1, 0}},
      {"first frame of time 1 is passed over", {{0, 1, 0}, {1, 2, 0}}, {1, 1, 0, 1, 1, 0}, {}},
      {"time 0 and 1 both show one pass after a step",
       {{0, 5, 0}, {1, 0, 0}, {2, 1, 0}},
       {0, 0, 0, 0, 1, 2, 0, 0},
       {}},
      {"a single frame shows for ever", {{5, 2, 13}}, {5, 5, 5, 5, 5}, {13, 13, 13, 13, 13}},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = std::make_shared<anim>();
    for (const auto& f : c.frames) a->add(f[0], f[1], f[2]);
    graph g;
    // play() runs before the loop, so pass 1 is the first animate() after play.
    g.play(a);
    for (size_t pass = 0; pass < c.shown.size(); ++pass) {
      g.animate();
      EXPECT_EQ(g.fr, c.shown[pass]) << "pass " << pass + 1;
      if (!c.danger.empty()) {
        EXPECT_EQ(g.dangerous, c.danger[pass]) << "pass " << pass + 1;
      }
    }
  }
  // The single frame reloads its time at every step.
  auto one = std::make_shared<anim>();
  one->add(5, 2, 0);
  graph g;
  g.play(one);
  g.animate();
  g.animate();
  EXPECT_EQ(g.ftime, 2);
  EXPECT_EQ(g.index, 0);
}

TEST_F(SpriteTest, PlayingAgainOrNullKeepsTheFrameAndTimer) {
  auto strip = solid(2, 2, 4, 255, 0, 0);
  auto a = std::make_shared<anim>();
  a->file = strip;
  // Frames 0 to 3, each of time 4, so six steps leave the animation partway through and a restart
  // would change fr, ftime or index.
  a->m_add(0, 3, 4, 0);
  auto b = std::make_shared<anim>();
  b->file = solid(1, 1, 8, 0, 255, 0);
  b->add(7, 9, 1);

  graph g;
  g.play(a);
  for (int i = 0; i < 6; ++i) g.animate();
  const auto before = std::make_tuple(g.fr, g.ftime, g.index, g.anime);
  g.play(a);
  g.play(nullptr);
  EXPECT_EQ(std::make_tuple(g.fr, g.ftime, g.index, g.anime), before);
  EXPECT_EQ(g.aimage, strip);

  // A different animation starts at its first frame and takes that frame's time and danger: 7, 9
  // and 1.
  g.play(b);
  EXPECT_EQ(std::make_tuple(g.fr, g.ftime, g.index, g.dangerous), std::make_tuple(7, 9, 0, 1));
  EXPECT_EQ(g.aimage, b->file);

  // An animation without frames leaves the frame where it was.
  auto empty = std::make_shared<anim>();
  g.play(empty);
  g.animate();
  EXPECT_EQ(g.fr, 7);

  // Without an animation the still picture and its rest frame show.
  graph still;
  still.image = strip;
  still.fra = 2;
  still.animate();
  EXPECT_EQ(still.aimage, strip);
  EXPECT_EQ(still.fr, 2);
}

// A range given in the wrong order for its direction, 4..2 forward or 2..4 reversed, appends
// nothing; a one-frame range appends one frame.
TEST_F(SpriteTest, RangesAppendFramesWithDangerOnTheFirstOnly) {
  struct {
    bool reverse;
    int first, last, time, danger;
    std::vector<std::array<int, 3>> expected;
  } cases[] = {
      {false, 4, 2, 3, 1, {}},
      {true, 2, 4, 3, 1, {}},
      {false, 0, 3, 3, 1, {{0, 3, 1}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}}},
      {true, 4, 2, 5, 13, {{4, 5, 13}, {3, 5, 0}, {2, 5, 0}}},
      {false, 6, 6, 2, 1, {{6, 2, 1}}},
  };
  for (const auto& c : cases) {
    auto a = std::make_shared<anim>();
    a->add(9, 1, 0);  // appending keeps what is there
    if (c.reverse)
      a->r_add(c.first, c.last, c.time, c.danger);
    else
      a->m_add(c.first, c.last, c.time, c.danger);
    std::vector<std::array<int, 3>> got;
    // Index 0 is the frame 9 added before the range, so only the appended frames are compared.
    for (size_t i = 1; i < a->farray.size(); ++i)
      got.push_back({a->farray[i]->fr, a->farray[i]->time, a->farray[i]->danger});
    EXPECT_EQ(got, c.expected) << (c.reverse ? "r_add " : "m_add ") << c.first << ".." << c.last;
    // The linked list and the array must hold the same frames in the same order.
    EXPECT_EQ(a->flist->to_array(), a->farray);
  }
}

// 144.9 comes back as 144, not rounded to 145.
TEST_F(SpriteTest, ColourSetTruncates) {
  colour::def(144.9, 24, 0)->set();
  int r, g, b;
  pf::get_colour(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(144, 24, 0));
}

// Where the sprite's pixels land on the screen: the bounding box of the
// pixels that are not black, or w = 0 when nothing was drawn.
struct box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const box&) const = default;
};
std::ostream& operator<<(std::ostream& o, const box& b) {
  return o << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}
// Reads the whole 640 x 480 RGBA screen; a pixel counts when any of red, green or blue is
// non-zero, and alpha is not looked at.
box drawn_box() {
  std::vector<unsigned char> px(640 * 480 * 4);
  pf::read_pixels(0, 0, 640, 480, px.data());
  int x0 = 640, y0 = 480, x1 = -1, y1 = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const unsigned char* p = &px[(y * 640 + x) * 4];
      if (p[0] | p[1] | p[2]) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  return x1 < 0 ? box{} : box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Worked case "camera and zoom": x (10 - 4) * 2 + 320 = 332, y (20 - 10) * 2 + 240 = 260, and the
// 2 x 2 picture doubles to 4 x 4; the plain case lands at 320 + 10 and 240 + 20.
TEST_F(SpriteTest, DrawingAppliesCameraZoomAndHiddenStates) {
  open_display();
  struct {
    const char* name;
    float x, y;
    int camx, camy;
    float zoom;
    int mstate, screenspace;
    box expected;
  } cases[] = {
      {"plain", 10, 20, 0, 0, 1, 0, 0, {330, 260, 2, 2}},
      {"camera and zoom", 10, 20, 4, 10, 2, 0, 0, {332, 260, 4, 4}},
      {"state 253 hidden", 10, 20, 0, 0, 1, 253, 0, {}},
      {"state 255 hidden", 10, 20, 0, 0, 1, 255, 0, {}},
      {"state 254 drawn", 10, 20, 0, 0, 1, 254, 0, {330, 260, 2, 2}},
      {"screen space ignores camera and state", 10, 20, 100, 100, 1, 255, 1, {330, 260, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing before every case keeps the box to this case's drawing alone.
    pf::cls();
    screenoffset = c.camx;
    screenyoffset = c.camy;
    s = c.zoom;
    graph g;
    // The colour is non-zero in every channel drawn_box looks at, so each drawn pixel is found.
    g.image = solid(2, 2, 1, 200, 100, 50);
    g.x = c.x;
    g.y = c.y;
    g.sx = g.sy = 1;
    g.alpha = 1;
    g.mstate = c.mstate;
    g.screenspace = c.screenspace;
    g.update();
    EXPECT_EQ(drawn_box(), c.expected);
  }
}

TEST_F(SpriteTest, NegativeScaleMirrorsAboutTheHandle) {
  open_display();
  // Left pixel red, right pixel green; handle at the picture's right edge.
  const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255};
  graph g;
  g.image = pf::imagestrip::from_rgba(px, 2, 1, 2, 1, 1);
  g.image->set_handle(2, 1);
  g.sx = -4;
  g.sy = 4;
  g.alpha = 1;
  g.update();
  // Mirrored, the handle edge is now on the left: green then red, 4x each.
  std::vector<unsigned char> row(16 * 4);
  // Reads 16 pixels from the screen centre along one of the rows the 4x scaled picture covers.
  pf::read_pixels(320, 237, 16, 1, row.data());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(row[i * 4 + 1], i < 4 ? 255 : 0) << "pixel " << i;
    EXPECT_EQ(row[i * 4], i < 4 ? 0 : 255) << "pixel " << i;
  }
  EXPECT_EQ(row[8 * 4] | row[8 * 4 + 1] | row[8 * 4 + 2], 0);  // nothing beyond 8 pixels
}

// The angle is reduced keeping its sign, 370 to 10 and -370 to -10, and the spin is added after
// that: 725 becomes 5, then 10; -5 plus -400 gives -405, which stays until the next draw reduces
// it.
TEST_F(SpriteTest, RotationIsReducedAndSpinShowsNextDraw) {
  struct {
    float rot, rotsp, after;
  } cases[] = {
      {370, 0, 10}, {-370, 0, -10}, {0, 0, 0}, {360, 0, 0}, {725, 5, 10}, {-5, -400, -405},
  };
  for (const auto& c : cases) {
    graph g;
    g.rot = c.rot;
    g.rotsp = c.rotsp;
    g.draw();
    EXPECT_FLOAT_EQ(g.rot, c.after) << "rot " << c.rot << " spin " << c.rotsp;
    // The platform's rotation reads 0 after each draw.
    EXPECT_EQ(pf::get_rotation(), 0.0);
  }
  graph g;
  g.blend = 0;
  g.alpha = 0.25f;
  g.sx = 4;
  g.sy = -4;
  // The draw scale is the sprite scale times the zoom: 4 * 1.5 = 6 and -4 * 1.5 = -6.
  s = 1.5f;
  g.draw();
  double sx, sy;
  pf::get_scale(sx, sy);
  EXPECT_EQ(pf::get_blend(), pf::BLEND_ALPHA);
  EXPECT_DOUBLE_EQ(pf::get_alpha(), 0.25);
  EXPECT_DOUBLE_EQ(sx, 6);
  EXPECT_DOUBLE_EQ(sy, -6);
}

// Hero 1 is 8 x 8 at (100, 50) and the probe 4 x 4; a hit on hero 1 gives 2, a miss 0, and slot 0
// (empty) or the numbers -1 and 2 give 0 as well.
TEST_F(SpriteTest, CollidePlayerNamesTheHeroHit) {
  auto hero = std::make_shared<gameobj>();
  hero->aimage = solid(8, 8, 1, 255, 255, 255);
  hero->x = 100;
  hero->y = 50;
  hero->sx = hero->sy = 1;
  answers::heroes[1] = hero;

  graph g;
  g.aimage = solid(4, 4, 1, 255, 255, 255);
  g.sx = g.sy = 1;
  struct {
    float x, y;
    int hero, expected;
  } cases[] = {
      {102.9f, 52, 1, 2}, {50, 50, 1, 0},    {102, 52, 0, 0}, {102, 52, -1, 0},
      {102, 52, 2, 0},    {96.9f, 47, 1, 0},  // truncated to 96, its last column is 99: the hero
                                              // starts at 100
  };
  for (const auto& c : cases) {
    g.x = c.x;
    g.y = c.y;
    EXPECT_EQ(g.collideplayer(c.hero), c.expected) << c.x << "," << c.y << " hero " << c.hero;
  }
  // The zoom plays no part.
  s = 3;
  g.x = 102;
  g.y = 52;
  EXPECT_EQ(g.collideplayer(1), 2);
}

// A 14 x 6 picture cut into 7-wide frames gives two frames, and the handle sits at the bottom
// centre; the folder is removed before the checks, so the strip must already be in memory.
TEST_F(SpriteTest, CreateLoadsAStripWithItsHandleAtTheFeet) {
  std::shared_ptr<anim> a, b, missing;
  std::string out;
  {
    testutil::scoped_folder folder;
    std::filesystem::create_directory("Graphics");
    std::vector<unsigned char> px(14 * 6 * 4, 255);
    ASSERT_TRUE(pf::write_png("Graphics/walk.png", px.data(), 14, 6));
    out = printed([&] {
      a = anim::Create("walk.png", 7, 6, 2, 1);
      // An empty name still tries to load and prints the same message with nothing after the
      // colon; b then takes a's strip, and its loop reads 1 though it was made with 0.
      b = anim::Create("", 7, 6, 2, 0);
      b->sharefile(a);
      missing = anim::Create("nope.png", 7, 6, 2, 1);
    });
  }
  EXPECT_EQ(out, "Couldn't load: \nCouldn't load: nope.png\n");
  ASSERT_TRUE(a->file);
  EXPECT_EQ(a->file->frames(), 2);
  EXPECT_EQ(a->file->handle_x(), 3);  // 7 / 2 truncated
  EXPECT_EQ(a->file->handle_y(), 6);
  EXPECT_EQ(b->file, a->file);
  EXPECT_EQ(b->loop, 1);
  EXPECT_FALSE(missing->file);
  ASSERT_TRUE(missing->flist);
  // A failed load still leaves an empty frame list rather than none.
  EXPECT_TRUE(missing->flist->is_empty());
  EXPECT_EQ(missing->loop, 1);
}

TEST_F(SpriteTest, DebugLevelTwoPrintsDrawsAndSteps) {
  auto a = std::make_shared<anim>();
  a->m_add(0, 2, 5, 0);
  graph g;
  g.play(a);
  // fr is set by hand to 3, past the range 0 to 2, so the printed frame is the one the sprite
  // held, not one from the list.
  g.fr = 3;
  EXPECT_EQ(printed([&] {
              g.draw();
              g.animate();
            }),
            "");
  debug = 2;
  // At debug 0 nothing prints; at debug 2 the draw and the step print exactly these two lines.
  EXPECT_EQ(printed([&] {
              g.draw();
              g.animate();
            }),
            "frame: 3\n2\n");
}

}  // namespace
