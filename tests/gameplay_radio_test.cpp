// The radio static: its volume by the distance of the nearest enemy that
// counts, and when it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/render_queue.h"
#include "engine/sfx.h"
#include "gameplay/cutscenes.h"
#include "gameplay/enemy.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "platform/audio.h"

namespace {

// Adds nothing to baddie; enemy() builds every enemy in these tests as this type.
struct enemy_double : baddie {};

class RadioTest : public testing::Test {
 protected:
  void SetUp() override {
    // The globals replaced below are kept so TearDown can put them back for the tests that follow.
    kept_fx_ = fx;
    kept_channel_ = radiochannel;
    radiochannel = pf::audiochannel::allocate();
    radiochannel->set_volume(1.0);
    // Every effect slot is null except the static set up below, so the radio's channel can only be
    // playing that one clip.
    fx.assign(FX_LAST + 1, nullptr);
    auto statics = std::make_shared<sfx>();
    // 4410 samples at 44100 Hz last a tenth of a second, so the one-second advance in the loop
    // test leaves the channel playing only if the clip repeats.
    statics->sound = pf::soundclip::from_samples(std::vector<float>(4410, 0.1f), 1, 44100, true);
    statics->channel = radiochannel;
    statics->volume = 4.0f;
    statics->lrate = statics->urate = 1.0f;
    fx[FX_RADIO_STATIC] = statics;
    // All story flags start at zero; each test sets the God's and the Angel's scenes itself.
    cutscene.assign(STORY_FLAGS, 0);
    gol = std::make_shared<gameobjlist>();
    player[0] = std::make_shared<avatar>();
    inv = std::make_shared<inventory>();
  }
  void TearDown() override {
    fx = kept_fx_;
    radiochannel = kept_channel_;
    player = {};
    gol.reset();
    inv.reset();
  }

  // Adds the enemy to the current gol, so replacing gol drops every enemy made before; the pointer
  // is returned so a test can move it afterwards.
  static std::shared_ptr<baddie> enemy(float x, float y, int mstate = ENEMY_IDLE) {
    auto b = std::make_shared<enemy_double>();
    b->x = x;
    b->y = y;
    b->mstate = mstate;
    gol->add(b);
    return b;
  }

  std::vector<std::shared_ptr<sfx>> kept_fx_;
  std::shared_ptr<pf::audiochannel> kept_channel_;
};

TEST_F(RadioTest, VolumeByDistanceAndTheStaticOnlyOnceBothScenesHavePlayed) {
  struct Case {
    const char* what;
    bool god, angel;
    bool has_enemy;
    float x, y;  // the enemy, the hero standing at (0, 0)
    float volume;
    bool playing;
  };
  // Each fourfold step in distance halves the volume: 2 at 100, 1 at 400, 0.5 at 1600, with 3 as
  // the ceiling reached by 44. A height difference weighs eight times as much, so 50 above the
  // hero counts like 400.
  const Case cases[] = {
      {"on top of the hero: the loudest, no division by nothing", true, true, true, 0, 0, 3, true},
      {"the loudest still at 44", true, true, true, 44, 0, 3, true},
      {"at 100", true, true, true, 100, 0, 2, true},
      {"at 400", true, true, true, -400, 0, 1, true},
      {"at 1600", true, true, true, 1600, 0, 0.5f, true},
      {"height counts eight times: 50 above is 400", true, true, true, 0, -50, 1, true},
      {"no enemy: silent", true, true, false, 0, 0, 0, false},
      {"the God's scene alone: the volume, but no static", true, false, true, 100, 0, 2, false},
      {"the Angel's scene alone", false, true, true, 400, 0, 1, false},
      {"neither scene", false, false, true, 0, 0, 3, false},
      {"neither scene and no enemy", false, false, false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stopped first, so playing shows only whether this case's radio() call started the static.
    radiochannel->stop();
    // A fresh list drops the previous case's enemy.
    gol = std::make_shared<gameobjlist>();
    cutscene[SCENE_GOD] = c.god;
    cutscene[SCENE_ANGEL] = c.angel;
    if (c.has_enemy) enemy(c.x, c.y);
    inv->radio();
    EXPECT_FLOAT_EQ(inv->radiovolume, c.volume);
    // The channel takes the computed volume even in the cases where the static is not started.
    EXPECT_FLOAT_EQ(static_cast<float>(radiochannel->volume()), c.volume);
    EXPECT_EQ(radiochannel->playing(), c.playing);
  }
}

TEST_F(RadioTest, TheNearestEnemyThatCountsSetsTheVolume) {
  cutscene[SCENE_GOD] = cutscene[SCENE_ANGEL] = 1;
  // Nearest of the three but not counted, so the enemy at 100 gives 2 rather than the ceiling of
  // 3.
  enemy(10, 0, ENEMY_DORMANT);  // asleep until the God's scene
  enemy(100, 0);
  enemy(-400, 0);
  inv->radio();
  EXPECT_FLOAT_EQ(inv->radiovolume, 2);

  // Only dormant ones: silent, and nothing starts.
  gol = std::make_shared<gameobjlist>();
  // Clears the playing state left by the first half.
  radiochannel->stop();
  enemy(10, 0, ENEMY_DORMANT);
  inv->radio();
  EXPECT_FLOAT_EQ(inv->radiovolume, 0);
  EXPECT_FALSE(radiochannel->playing());
}

TEST_F(RadioTest, StaticLoopsOnAndStartsAgainAfterAPause) {
  cutscene[SCENE_GOD] = cutscene[SCENE_ANGEL] = 1;
  // Whether the Radio is carried makes no difference.
  testing::internal::CaptureStdout();  // the inventory prints its entries
  inv->add(inv_slot::Create(ITEM_RADIO, 1));
  testing::internal::GetCapturedStdout();
  auto b = enemy(100, 0);
  inv->radio();
  ASSERT_TRUE(radiochannel->playing());
  // Ten lengths of the clip are mixed before the next call.
  pf::mix_advance(44100);  // a second: the loop goes on
  b->x = 400;
  inv->radio();
  EXPECT_TRUE(radiochannel->playing());
  EXPECT_FLOAT_EQ(static_cast<float>(radiochannel->volume()), 1);

  // With the channel paused, radio() still leaves it playing at the new volume.
  radiochannel->set_paused(true);
  inv->radio();
  EXPECT_TRUE(radiochannel->playing());
  EXPECT_FLOAT_EQ(static_cast<float>(radiochannel->volume()), 1);
}

TEST_F(RadioTest, WithoutAHeroTheRadioIsSilent) {
  cutscene[SCENE_GOD] = cutscene[SCENE_ANGEL] = 1;
  enemy(0, 0);
  // With an enemy at (0, 0) the volume would otherwise be the ceiling of 3.
  player[0].reset();
  inv->radio();
  EXPECT_EQ(inv->radiovolume, 0);
  EXPECT_EQ(radiochannel->volume(), 0);
  EXPECT_FALSE(radiochannel->playing());
}

}  // namespace
