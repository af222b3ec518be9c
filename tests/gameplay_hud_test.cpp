// The HUD's heart level and heartbeat timing, the weapon icon, the title
// cards' frame counts and the red death fade, on pictures made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/system.h"
#include "tests/test_util.h"

namespace {

// The colour of frame k of the HUD strip made here.
struct rgb {
  int r, g, b;
  bool operator==(const rgb&) const = default;
};
rgb hud_colour(int k) { return {10 + 15 * k, 250 - 15 * k, 100}; }

void write_picture(const std::string& path, int w, int h,
                   const std::function<rgb(int x)>& colour_at) {
  std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const rgb c = colour_at(x);
      unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
      p[0] = static_cast<unsigned char>(c.r);
      p[1] = static_cast<unsigned char>(c.g);
      p[2] = static_cast<unsigned char>(c.b);
      p[3] = 255;
    }
  ASSERT_TRUE(pf::write_png(path, px.data(), w, h));
}

rgb pixel(int x, int y) {
  unsigned char px[4];
  pf::read_pixels(x, y, 1, 1, px);
  return {px[0], px[1], px[2]};
}

// A hero whose accept control (action A) answers as told and notes the
// frames in which it was asked.
class probe : public avatar {
 public:
  bool accept = false;
  std::vector<long> asked;
  int pressing(int k) override {
    if (k != 4) return 0;
    asked.push_back(pf::frame_count() + 1);
    return accept ? 1 : 0;
  }
};

class HudTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("Graphics");
    write_picture("Graphics/!hud.png", 256, 16, [](int x) { return hud_colour(x / 16); });
    for (int n : {1, 3, 8})
      write_picture("Graphics/!intro" + std::to_string(n) + ".png", 4, 4, [](int) {
        return rgb{255, 255, 255};
      });
    pf::seam::set_test_mode(true);
    vGW = 640, vGH = 480, hGW = 320, hGH = 240;
    WHITE = colour::def(255, 255, 255);
    RED = colour::def(144, 24, 0);
    heartchannel = pf::audiochannel::allocate();
    // Told apart by the volume a play leaves on the channel.
    fx.assign(FX_LAST + 1, nullptr);
    fx[FX_HEARTBEAT_LUB] = sfx::def("", heartchannel, 0, 2.0f, 1.0f, 1.0f);
    fx[FX_HEARTBEAT_DUB] = sfx::def("", heartchannel, 0, 1.5f, 1.0f, 1.0f);
    beats = 0;
    player = {};
    player[0] = hero_ = std::make_shared<probe>();
    here.reset();
    my_grain.reset();  // the frames are read without the grain over them
  }
  void TearDown() override {
    reset_game_globals();
    heart = {};
    heartgraph.reset();
  }

  // Runs body with the display open, calling see at every present; returns
  // the frames it presented. A screen that never ends fails the test.
  static long frames_of(
      const std::function<void()>& body, const std::function<void()>& see = [] {}) {
    pf::seam::set_frame_hook([see](long f) {
      see();
      if (f > 5000) {
        ADD_FAILURE() << "the screen did not end";
        throw pf::program_end{1};
      }
    });
    long presented = 0;
    const int status = pf::seam::run([&] {
      pf::graphics(640, 480, 0, 60);
      pf::set_origin(320, 240);
      testing::internal::CaptureStdout();  // the shared strips' "Couldn't load: " lines
      make_heart();
      testing::internal::GetCapturedStdout();
      pf::cls();
      body();
      presented = pf::frame_count();
    });
    EXPECT_EQ(status, 0);
    return presented;
  }

  testutil::scoped_folder dir_;
  std::shared_ptr<probe> hero_;
};

TEST_F(HudTest, HeartLevelByHealth) {
  const struct {
    int health, level;
  } cases[] = {{100, 0}, {50, 0}, {49, 1}, {33, 1}, {32, 2}, {25, 2}, {24, 3}, {0, 3}, {-5, 3}};
  frames_of([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE("health " + std::to_string(c.health));
      hero_->health = c.health;
      title(0);
      EXPECT_EQ(heartgraph->anime, heart[static_cast<size_t>(c.level)]);
      // No beat sounds in a frame whose level changed, so the channel shows
      // the level's volume.
      EXPECT_NEAR(heartchannel->volume(), c.level * 0.2, 1e-6);
    }
  });
}

TEST_F(HudTest, HeartbeatsAlternateTheirSoundsOnTheBeatFramesOfEachLevel) {
  // From a healthy heart, the new level's animation starts in call 1.
  const struct {
    int health;
    std::vector<int> beat_calls;
  } cases[] = {
      {50, {}},                               // beats silently
      {40, {32, 119, 151}},                   // 119-frame cycle
      {30, {18, 68, 86, 136, 154}},           // 68-frame cycle: its frames 1 and 19
      {10, {18, 46, 64, 92, 110, 138, 156}},  // 46-frame cycle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("health " + std::to_string(c.health));
    beats = 0;
    hero_->health = c.health;
    std::vector<int> calls;
    std::vector<double> volumes;
    frames_of([&] {
      for (int call = 1; call <= 160; ++call) {
        const int before = beats;
        title(0);
        if (beats == before) continue;
        calls.push_back(call);
        volumes.push_back(heartchannel->volume());
      }
    });
    EXPECT_EQ(calls, c.beat_calls);
    for (size_t i = 0; i < volumes.size(); ++i) EXPECT_EQ(volumes[i], i % 2 == 0 ? 2.0 : 1.5) << i;
  }
}

TEST_F(HudTest, ALevelChangeDoesNotBeatInItsFrame) {
  std::vector<int> calls;
  frames_of([&] {
    hero_->health = 40;
    for (int call = 1; call <= 200; ++call) {
      if (call == 45) hero_->health = 30;  // between level 1's beats
      const int before = beats;
      title(0);
      if (beats != before) calls.push_back(call);
    }
  });
  // Level 1 beats at 32; level 2 starts on a beat frame at 45 but first
  // sounds on its second beat frame, 17 calls later.
  EXPECT_EQ(calls, (std::vector<int>{32, 62, 112, 130, 180, 198}));
}

TEST_F(HudTest, WeaponIconBesideTheHeart) {
  const rgb black{0, 0, 0};
  const struct {
    const char* what;
    int weapon, offset;
    int x, y;  // a screen pixel inside where the icon goes
    rgb want;
  } cases[] = {
      {"no weapon", 0, 0, 120, 48, black},
      {"the plank", 1, 0, 120, 48, hud_colour(4)},
      {"the handgun", 2, 0, 120, 48, hud_colour(5)},
      {"inventory screen: 16 further", 2, 1, 136, 64, hud_colour(5)},
      {"inventory screen: not at the HUD's place", 2, 1, 95, 20, black},
      {"a number past the icons", 40, 0, 120, 48, black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hero_->health = 100;
    hero_->weapon = c.weapon;
    frames_of([&] {
      title(c.offset);
      EXPECT_EQ(pixel(c.x, c.y), c.want);
      // The icon's 64 x 64 stands on the heart's line, centred 72 to its right.
      EXPECT_EQ(heartgraph->x, 48 - 320);
      EXPECT_EQ(heartgraph->y, 80 - 240);
      double sx, sy;
      pf::get_scale(sx, sy);
      EXPECT_EQ(sx, 1);
    });
  }
}

TEST_F(HudTest, TitleCardFrameCounts) {
  const struct {
    const char* what;
    int card;
    bool accept;
    long first_asked, times_asked, total;
    int last_shade;  // of the last frame presented
  } cases[] = {
      {"card 3 times out", 3, false, 51, 401, 50 + 401 + 51, 0},
      {"card 1 waits longer", 1, false, 51, 801, 50 + 801 + 51, 0},
      {"card 3 skipped once fully shown", 3, true, 51, 1, 50 + 1 + 51, 0},
      {"card 8 vanishes after 1000 frames", 8, true, 51, 1002, 50 + 1002, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hero_->accept = c.accept;
    hero_->asked.clear();
    int shade = -1;
    const long total = frames_of([&] { titlecard(c.card); }, [&] { shade = pixel(2, 2).r; });
    EXPECT_EQ(total, c.total);
    ASSERT_FALSE(hero_->asked.empty());
    EXPECT_EQ(hero_->asked.front(), c.first_asked);
    EXPECT_EQ(static_cast<long>(hero_->asked.size()), c.times_asked);
    EXPECT_EQ(shade, c.last_shade);
  }
}

TEST_F(HudTest, RedFadeLasts201FramesAndAVeiledFrameMayStayUnpresented) {
  redfade = 0;
  rgb last{};
  EXPECT_EQ(frames_of([] { redout(); }, [&] { last = pixel(320, 240); }), 201);
  EXPECT_GT(redfade, 1.0f);
  EXPECT_EQ(last, (rgb{144, 24, 0}));

  EXPECT_EQ(frames_of([] { frames(1, 0); }), 0);
  EXPECT_EQ(frames_of([] { frames(0, 0.5f); }), 1);
}

}  // namespace
