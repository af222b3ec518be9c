// The area map screen: which picture it loads and when, its sound, the
// message without a map, the hero's square on the marker line, and the keys
// that close it, on pictures and a room made here.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/seams.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "gameplay/area_map.h"
#include "gameplay/hero.h"
#include "gameplay/loops.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/test_util.h"

namespace {

struct rgb {
  int r, g, b;
  bool operator==(const rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const rgb BLACKPX{0, 0, 0}, BG{60, 60, 60};  // the shadow and the cleared screen
const rgb LEVEL1{20, 40, 200}, LEVEL2{200, 180, 20}, MARKER{144, 24, 0}, TEXT{46, 200, 102};

// A picture of one colour, w x h pixels.
void write_picture(const std::string& path, int w, int h, rgb c) {
  std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<unsigned char>(c.r);
    px[i + 1] = static_cast<unsigned char>(c.g);
    px[i + 2] = static_cast<unsigned char>(c.b);
    px[i + 3] = 255;
  }
  ASSERT_TRUE(pf::write_png(path, px.data(), w, h));
}

// The pixel at (x, y) from the screen centre.
rgb pixel(int x, int y) {
  unsigned char px[4];
  pf::read_pixels(320 + x, 240 + y, 1, 1, px);
  return {px[0], px[1], px[2]};
}

// Key presses and releases after the given present (0: before the map opens).
struct key_event {
  long frame;
  int vk;
  bool down;
};

class AreaMapTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("Graphics");
    std::filesystem::create_directories("sounds");
    // 40 x 30 at scale 4 covers the screen from (-320, -200) to (-160, -80).
    write_picture("Graphics/!map111.png", 40, 30, LEVEL1);
    write_picture("Graphics/!map112.png", 40, 30, LEVEL2);
    testutil::write_bytes("sounds/map.wav", testutil::silent_wav(44100 * 10));

    pf::seam::set_test_mode(true);
    pf::inject::reset();
    vGW = 640, vGH = 480, hGW = 320, hGH = 240;
    world = area = 1;
    edit = screenchange = newroom = 0;
    jc = 0;
    s = 1;
    screenoffset = screenyoffset = 0;
    WHITE = colour::def(255, 255, 255);
    RED = colour::def(MARKER.r, MARKER.g, MARKER.b);
    GREEN = colour::def(TEXT.r, TEXT.g, TEXT.b);
    saved_ = {my_font, my_grain, bg1};
    my_font = solid_font();
    my_grain.reset();
    bg1.reset();
    foleychannel = pf::audiochannel::allocate();
    fx.assign(FX_LAST + 1, nullptr);
    fx[FX_MAP_OPEN] = sfx::def("map", foleychannel, 0, 1.0f, 1.0f, 1.0f);
    gameobj::makestate();
    mapsprite.reset();

    // An empty room of three planes 20 x 15 whose path runs from column 2
    // (world x -240) to column 18 (world x 272), its marker line from
    // (-300, -100) to (-200, -140).
    MAPZ = 3;
    gameplane = 1;
    planexsize.assign(5, 0);
    planeysize.assign(5, 0);
    for (int i = 0; i < 3; ++i) {
      planexsize[static_cast<size_t>(i)] = 20;
      planeysize[static_cast<size_t>(i)] = 15;
    }
    here = std::make_shared<map>();
    here->make();
    here->mapx1 = -300, here->mapy1 = -100, here->mapx2 = -200, here->mapy2 = -140;
    set_path({{2, 10}, {18, 10}});
    grq.reset();
    gol.reset();

    make_controlset();
    player = {};
    player[0] = hero_ = std::make_shared<avatar>();
    hero_->init(-240, 0, 0, 0);
  }
  void TearDown() override {
    my_font = saved_[0];
    my_grain = saved_[1];
    bg1 = saved_[2];
    pf::inject::reset();
    player = {};
    here.reset();
    mapsprite.reset();
    fx.clear();
    foleychannel.reset();
    map::platform_count = 0;
    gameobj::makestate();
  }

  static void set_path(const std::vector<std::pair<int, int>>& cells) {
    map::platform_count = static_cast<int32_t>(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      map::platforms[i].x = cells[i].first;
      map::platforms[i].y = cells[i].second;
    }
  }

  // 64 glyphs of 8 x 8 filled to the edges, so a glyph is a square of its colour.
  static std::shared_ptr<pf::imagestrip> solid_font() {
    std::vector<unsigned char> px(static_cast<size_t>(8 * 64 * 8 * 4), 255);
    return pf::imagestrip::from_rgba(px.data(), 8 * 64, 8, 8, 8, 64);
  }

  static void set_level(int level) { *gameobj::maps(1, 1) = static_cast<unsigned char>(level); }

  // Opens the map with the scripted keys, calling see after every present
  // with its number; returns the presents it took. A map that does not
  // close by frame 1000 fails the test.
  long open_map(const std::vector<key_event>& keys,
                const std::function<void(long)>& see = nullptr) {
    const auto apply = [&keys](long f) {
      for (const key_event& k : keys)
        if (k.frame == f) pf::inject::key(k.vk, k.down);
    };
    long last = 0;
    pf::seam::set_frame_hook([&](long f) {
      last = f;
      EXPECT_EQ(screenchange, 1) << "frame " << f;
      if (see) see(f);
      if (f >= 1000) {
        ADD_FAILURE() << "the map did not close";
        throw pf::program_end{1};
      }
      apply(f);
    });
    const int status = pf::seam::run([&] {
      if (!pf::graphics_open()) pf::graphics(640, 480, 0, 60);
      pf::set_origin(320, 240);
      pf::set_cls_colour(BG.r, BG.g, BG.b);
      apply(0);
      EXPECT_EQ(hero_->check_map(), 0);
    });
    EXPECT_EQ(status, 0);
    return last;
  }

  std::array<std::shared_ptr<pf::imagestrip>, 3> saved_;
  std::shared_ptr<avatar> hero_;
  testutil::scoped_folder dir_;
};

TEST_F(AreaMapTest, LevelTwoShowsItsPictureAndPlaysTheMapSound) {
  set_level(2);
  std::vector<bool> playing;
  rgb shown{}, beyond{};
  const long frames = open_map({{101, pf::KEY_Z, true}}, [&](long f) {
    playing.push_back(foleychannel->playing());
    if (f == 101) {
      shown = pixel(-250, -150);
      beyond = pixel(-100, -150);  // right of the 160-pixel-wide picture
    }
  });
  EXPECT_EQ(frames, 202);  // 101 frames in, 101 out
  EXPECT_TRUE(playing.front());
  EXPECT_EQ(shown, LEVEL2);
  EXPECT_EQ(beyond, BG);
  // What a modal screen leaves behind.
  EXPECT_EQ(mapsprite, nullptr);
  EXPECT_EQ(newroom, 1);
  EXPECT_EQ(screenchange, 0);
  double sx = 0, sy = 0;
  pf::get_scale(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(pf::get_alpha(), 1);
  int r = 0, g = 0, b = 0;
  pf::get_colour(r, g, b);
  EXPECT_EQ((rgb{r, g, b}), (rgb{255, 255, 255}));
}

// The picture fades in over the 101 frames and out again.
TEST_F(AreaMapTest, PictureFadesInAndOut) {
  set_level(1);
  std::vector<int> blue;
  open_map({{101, pf::KEY_Z, true}}, [&](long) { blue.push_back(pixel(-250, -150).b); });
  // Over the cleared screen: 60 + 140 x the fade.
  ASSERT_EQ(blue.size(), 202u);
  EXPECT_NEAR(blue[0], 61, 2);     // fade 0.01
  EXPECT_NEAR(blue[49], 130, 2);   // 0.5
  EXPECT_EQ(blue[100], 200);       // 1
  EXPECT_NEAR(blue[150], 130, 2);  // out 0.5
  EXPECT_EQ(blue[201], 60);        // out 0
}

TEST_F(AreaMapTest, WithoutAMapTheMessageShowsAndNoSoundPlays) {
  set_level(0);
  bool played = false;
  rgb glyph{}, shadow{}, picture{};
  open_map({{101, pf::KEY_Z, true}}, [&](long f) {
    played = played || foleychannel->playing();
    if (f == 101) {
      // The first glyph, I, at (-272, -192); its shadow 4 pixels down and right.
      glyph = pixel(-270, -190);
      shadow = pixel(-266, -158);
      picture = pixel(-310, -120);  // left of the text, on where a picture would lie
    }
  });
  EXPECT_FALSE(played);
  EXPECT_EQ(glyph, TEXT);
  EXPECT_EQ(shadow, BLACKPX);
  EXPECT_EQ(picture, BG);
}

// Closing keys are read only once the map is fully shown: a key held or
// pressed during the fade-in closes it on the 101st frame.
TEST_F(AreaMapTest, KeysCloseOnlyAfterTheFadeIn) {
  const int Z = pf::KEY_Z, X = pf::KEY_X, M = pf::KEY_M;
  struct close_case {
    const char* name;
    std::vector<key_event> keys;
    long frames;
  };
  const close_case cases[] = {
      {"action A held from the start", {{0, Z, true}}, 202},
      {"action B held from the start", {{0, X, true}}, 202},
      {"M pressed and let go during the fade-in", {{10, M, true}, {11, M, false}}, 202},
      {"M pressed before the map opened", {{0, M, true}, {0, M, false}}, 202},
      {"action A tapped during the fade-in does not count",
       {{10, Z, true}, {11, Z, false}, {150, Z, true}},
       251},
      {"the up key does not close", {{0, pf::KEY_UP, true}, {150, M, true}, {150, M, false}}, 251},
  };
  set_level(1);
  for (const close_case& c : cases) {
    SCOPED_TRACE(c.name);
    pf::inject::reset();
    EXPECT_EQ(open_map(c.keys), c.frames);
  }
}

// The picture stays as loaded while the map is open, and each opening
// loads it again, so a changed level shows its own picture.
TEST_F(AreaMapTest, EachOpeningLoadsThePictureAgain) {
  set_level(1);
  rgb first{}, second{};
  open_map({{101, pf::KEY_Z, true}}, [&](long f) {
    if (f == 50) set_level(2);
    if (f == 101) first = pixel(-250, -150);
  });
  EXPECT_EQ(first, LEVEL1);
  pf::inject::reset();
  open_map({{101, pf::KEY_Z, true}}, [&](long f) {
    if (f == 101) second = pixel(-250, -150);
  });
  EXPECT_EQ(second, LEVEL2);
}

TEST_F(AreaMapTest, WhileEditingWithoutAMapTheFirstPictureShows) {
  pf::seam::set_frame_hook(nullptr);
  rgb editing{}, playing{};
  ASSERT_EQ(pf::seam::run([&] {
              if (!pf::graphics_open()) pf::graphics(640, 480, 0, 60);
              pf::set_origin(320, 240);
              pf::set_cls_colour(BG.r, BG.g, BG.b);
              set_level(0);
              edit = 1;
              pf::cls();
              EXPECT_EQ(draw_mapsprite(1.0f), 0);
              editing = pixel(-250, -150);
              double sx = 0, sy = 0;
              pf::get_scale(sx, sy);
              EXPECT_EQ(sx, 1);
              mapsprite.reset();
              edit = 0;
              pf::cls();
              draw_mapsprite(1.0f);
              playing = pixel(-250, -150);
            }),
            0);
  EXPECT_EQ(editing, LEVEL1);
  EXPECT_EQ(playing, BG);  // "!map110.png" does not exist
}

// The square's centre is the point of the marker line at the share of the
// way the hero has come from the first path point's x to the last one's; a
// path that cannot place it gives no square.
TEST_F(AreaMapTest, MarkerFollowsTheHeroAlongTheMarkerLine) {
  struct marker_case {
    const char* name;
    std::vector<std::pair<int, int>> path;
    float hero_x;
    bool placed;
    float x, y;
  };
  const marker_case cases[] = {
      {"at the first point", {{2, 10}, {18, 10}}, -240, true, -300, -100},
      {"halfway", {{2, 10}, {18, 10}}, 16, true, -250, -120},
      {"at the last point", {{2, 10}, {9, 4}, {18, 10}}, 272, true, -200, -140},
      {"points between do not count", {{2, 10}, {15, 10}, {5, 10}, {18, 12}}, 16, true, -250, -120},
      {"a path running right to left", {{18, 10}, {2, 10}}, 272, true, -300, -100},
      {"no path", {}, 0, false, 0, 0},
      {"one point", {{2, 10}}, -240, false, 0, 0},
      {"first and last in one column", {{5, 3}, {9, 10}, {5, 12}}, -150, false, 0, 0},
  };
  for (const marker_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_path(c.path);
    const std::optional<map_point> at = map_marker(c.hero_x);
    ASSERT_EQ(at.has_value(), c.placed);
    if (!c.placed) continue;
    EXPECT_FLOAT_EQ(at->x, c.x);
    EXPECT_FLOAT_EQ(at->y, c.y);
  }
  here.reset();
  set_path({{2, 10}, {18, 10}});
  EXPECT_FALSE(map_marker(0).has_value());
}

// On screen: a 16 x 16 red square centred on the marker point, over the
// picture; none when the path cannot place it; and without the picture the
// square still shows.
TEST_F(AreaMapTest, SquareDrawnOverThePicture) {
  struct screen_case {
    const char* name;
    std::vector<std::pair<int, int>> path;
    bool picture;
    rgb centre, corner_in, corner_out;
  };
  const screen_case cases[] = {
      {"on the picture", {{2, 10}, {18, 10}}, true, MARKER, MARKER, LEVEL2},
      {"a one-point path", {{2, 10}}, true, LEVEL2, LEVEL2, LEVEL2},
      {"a path of one column", {{5, 3}, {5, 12}}, true, LEVEL2, LEVEL2, LEVEL2},
      {"no picture", {{2, 10}, {18, 10}}, false, MARKER, MARKER, BG},
  };
  set_level(2);
  hero_->x = 16;  // halfway: the centre at (-250, -120)
  for (const screen_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_path(c.path);
    if (!c.picture) std::filesystem::remove("Graphics/!map112.png");
    rgb centre{}, in{}, out{};
    pf::inject::reset();
    open_map({{101, pf::KEY_Z, true}}, [&](long f) {
      if (f != 101) return;
      centre = pixel(-250, -120);
      in = pixel(-258, -128);
      out = pixel(-259, -129);
    });
    EXPECT_EQ(centre, c.centre);
    EXPECT_EQ(in, c.corner_in);
    EXPECT_EQ(out, c.corner_out);
  }
}

}  // namespace
