// The fog sprites (made in two layers, drifting, coming back ahead of the
// camera, drawn only in fog rooms) and the ice shards (thrown, fading, gone
// after 120 frames, and harmless without their picture).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "gameplay/fog.h"
#include "gameplay/hero.h"
#include "gameplay/inventory.h"
#include "gameplay/strip_table.h"
#include "platform/display.h"
#include "platform/maths.h"
#include "tests/test_pictures.h"

namespace {

using testutil::open_display;
using testutil::solid;

class FogTest : public testing::Test {
 protected:
  void SetUp() override {
    debug = 0;
    stage = 1;
    nextgobj = 1;
    screenchange = edit = 0;
    s = 1.0f;
    screenoffset = screenyoffset = 0;
    vGW = 640, vGH = 480, hGW = 320, hGH = 240;
    MAPZ = 3;
    gameplane = splane = 1;
    map::platform_count = 0;
    player = {};
    here.reset();
    inv.reset();
    grq = std::make_shared<graphq>();
    gol = std::make_shared<gameobjlist>();
    gameobj::makestate();
    fogimage = solid(4, 4, 1, 255, 255, 255);
  }
  void TearDown() override {
    fog::foglist.reset();
    fogimage.reset();
    my_ice.reset();
    here.reset();
    grq.reset();
    gol.reset();
    pf::set_scale(1, 1);
    pf::set_alpha(1);
    debug = PELLOQUIN_DEBUG_LEVEL;
    s = 1.0f;
    screenoffset = screenyoffset = 0;
    vGW = vGH = hGW = hGH = 0;
  }

  // One fog sprite of the given layer at (x, y), drifting by xv.
  static std::shared_ptr<fog> sprite(float x, float y, int xv, int layer = 1) {
    auto f = std::make_shared<fog>();
    f->x = x;
    f->y = y;
    f->xv = xv;
    f->layer = layer;
    f->sx = f->sy = 4;
    f->alpha = 0.06f;
    f->image = f->aimage = fogimage;
    return f;
  }

  static std::array<int, 3> pixel(int x, int y) {
    unsigned char p[4] = {};
    pf::read_pixels(x, y, 1, 1, p);
    return {p[0], p[1], p[2]};
  }
};

TEST_F(FogTest, SnappingTruncatesTowardZeroToTheFourPixelGrid) {
  const std::pair<float, float> cases[] = {{-5.5f, -4},    {7.9f, 4},        {8, 8},
                                           {-8, -8},       {-3.9f, 0},       {0, 0},
                                           {1027.f, 1024}, {-1031.2f, -1028}};
  for (const auto& [v, snapped] : cases) EXPECT_EQ(snap(v), snapped) << v;
}

TEST_F(FogTest, SixtySpritesMakeSevenSlowOnesBehindAndTheRestInFrontAroundTheCamera) {
  screenoffset = 1000;
  screenyoffset = -200;
  fog::makeall(60);
  ASSERT_TRUE(fog::foglist);
  const std::vector<std::shared_ptr<fog>> all = fog::foglist->to_array();
  ASSERT_EQ(all.size(), 60u);
  int behind = 0;
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    const fog& f = *all[static_cast<size_t>(i)];
    // 6 is still behind: it is not above a tenth of 60 in single precision.
    EXPECT_EQ(f.layer, i <= 6 ? 0 : 1);
    behind += f.layer == 0;
    if (f.layer == 0) {
      EXPECT_EQ(f.xv, -1);
    } else {
      EXPECT_GE(f.xv, -5);
      EXPECT_LE(f.xv, -2);
    }
    EXPECT_FLOAT_EQ(f.height, (60.0f - static_cast<float>(i)) / 60.0f * 160.0f);
    EXPECT_FLOAT_EQ(f.alpha, 0.06f);
    EXPECT_EQ(f.sx, 4);
    EXPECT_EQ(f.sy, 4);
    EXPECT_EQ(f.aimage, fogimage);
    EXPECT_EQ(f.image, fogimage);
    EXPECT_EQ(std::fmod(f.x, 4.0f), 0);
    EXPECT_EQ(std::fmod(f.y, 4.0f), 0);
    EXPECT_LE(std::abs(f.x - 1000), 448);
    EXPECT_GE(f.y + 200, 0);
    EXPECT_LE(f.y + 200, 608);
  }
  EXPECT_EQ(behind, 7);
  // A second start-up begins a new list.
  fog::makeall(3);
  EXPECT_EQ(fog::foglist->count(), 3);
}

TEST_F(FogTest, SpritesDriftAndComeBackAheadOnceOutOfView) {
  open_display();
  // The camera stands at x 0, so the truncation of x shows as it is.
  screenoffset = 0;
  screenyoffset = 100;
  struct Case {
    const char* what;
    float x, y;  // relative to the camera
    int xv;
    bool respawns;
    float after;  // relative x when it stays
  };
  const Case cases[] = {
      {"drifts, truncated toward zero", 10.7f, 0, -2, false, 8},
      {"on the left side, truncated toward zero", -10.7f, 0, -2, false, -12},
      {"still in view at 32 pixels past the left edge", -351, 0, -1, false, -352},
      {"a pixel further", -352, 0, -1, true, 0},
      {"as far as the camera can drift from it", 0, 1920, 0, false, 0},
      {"left behind by a camera that jumped", 0, -1921, 0, true, 0},
      {"far to the right", 1900, 30, -3, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int draw = 0; draw < 20; ++draw) {  // the respawn draws its place at random
      auto f = sprite(c.x, 100 + c.y, c.xv);
      f->update();
      if (!c.respawns) {
        EXPECT_EQ(f->x, c.after);
        EXPECT_EQ(f->y - 100, c.y);
        continue;
      }
      EXPECT_GE(f->x, 768);
      EXPECT_LE(f->x, 1088);
      EXPECT_GE(f->y - 100, 0);
      EXPECT_LE(f->y - 100, 720);
      EXPECT_EQ(std::fmod(f->x, 4.0f), 0);
      EXPECT_EQ(std::fmod(f->y, 4.0f), 0);
    }
  }
}

TEST_F(FogTest, DrawnAtItsPlaceUnzoomedAtScaleFourAndItsAlpha) {
  open_display();
  screenoffset = 1000;
  screenyoffset = -50;
  s = 2;
  auto f = sprite(1100, -10, 0);
  f->alpha = 0.5f;
  f->update();
  // The 4 x 4 picture at scale 8 from (420, 280): the position is not
  // zoomed, the size is.
  EXPECT_NEAR(pixel(421, 281)[0], 128, 2);
  EXPECT_NEAR(pixel(451, 311)[0], 128, 2);
  EXPECT_EQ(pixel(453, 313)[0], 0);
  EXPECT_EQ(pixel(418, 281)[0], 0);
}

// Which layers a room draws, by its effect and number: only fog rooms step
// and draw their fog, and the stages below 2 only the back layer.
TEST_F(FogTest, OnlyFogRoomsRunTheirLayers) {
  open_display();
  planexsize.assign(5, 0);
  planeysize.assign(5, 0);
  for (int i = 0; i < 3; ++i) planexsize[i] = planeysize[i] = 10;
  here = std::make_shared<map>();
  here->make();
  struct Case {
    int sfx, stage;
    bool back, front;
  } cases[] = {{EFFECT_NONE, 2, false, false},      {EFFECT_FOG, 1, true, false},
               {EFFECT_FOG, 2, true, true},         {EFFECT_FOG, 7, true, true},
               {EFFECT_DARK, 21, false, false},     {EFFECT_FOG_BEHIND, 1, false, true},
               {EFFECT_FOG_BEHIND, 12, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(c.sfx) + " in room " + std::to_string(c.stage));
    fog::foglist = std::make_shared<pf::linklist<fog>>();
    auto back = sprite(0, 0, -1, 0);
    auto front = sprite(0, 0, -4, 1);
    fog::foglist->add_last(back);
    fog::foglist->add_last(front);
    here->sfx = c.sfx;
    stage = c.stage;
    here->draw(1, 0);
    EXPECT_EQ(back->x, c.back ? -1 : 0);
    EXPECT_EQ(front->x, c.front ? -4 : 0);
  }
}

class IceTest : public FogTest {
 protected:
  // What f prints on standard output.
  template <class F>
  static std::string printed(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
  }
  // A shard from the factory, as a map record "ice" makes it.
  static std::shared_ptr<gameobj> shard(int x, int y, int kind, int spawned) {
    std::shared_ptr<gameobj> g;
    printed([&] { g = gameobj::make("ice", x, y, kind, spawned); });
    return g;
  }
};

TEST_F(IceTest, FactoryThrowsOneOfNineShardsUpwardsFromBesideItsPlace) {
  my_ice = solid(32, 32, 9, 200, 230, 255);
  for (int kind : {0, 2, 3}) {
    SCOPED_TRACE(kind);
    auto g = shard(100, 50, kind, 0);
    auto bit = std::dynamic_pointer_cast<icebit>(g);
    ASSERT_TRUE(bit);
    EXPECT_EQ(bit->image, my_ice);
    EXPECT_EQ(bit->aimage, my_ice);
    EXPECT_EQ(my_ice->handle_x(), 16);
    EXPECT_EQ(my_ice->handle_y(), 16);
    EXPECT_GE(bit->fra, 0);
    EXPECT_LE(bit->fra, 8);
    EXPECT_EQ(bit->x, 76);
    EXPECT_EQ(bit->y, 50);
    EXPECT_GE(bit->xv, -16);
    EXPECT_LE(bit->xv, 16);
    EXPECT_GE(bit->yv, -17);
    EXPECT_LE(bit->yv, -10);
    EXPECT_EQ(bit->sx, 1);
    EXPECT_EQ(bit->sy, 1);
    EXPECT_EQ(bit->bouncey, 1);
    EXPECT_EQ(bit->timeout, 120);
    EXPECT_EQ(bit->alpha, 1);
    EXPECT_EQ(bit->oalpha, 1);
    // Kinds from 3 on do not spin.
    if (kind < 3) {
      EXPECT_LE(std::abs(bit->rotsp), 30);
    } else {
      EXPECT_EQ(bit->rotsp, 0);
    }
    // The factory's spawned flag wins over the shard's own.
    EXPECT_EQ(bit->temp, 0);
  }
  EXPECT_EQ(shard(0, 0, 0, 1)->temp, 1);
}

TEST_F(IceTest, ShardIsDrawn120TimesFadingOverTheLast50AndThenRemoved) {
  open_display();
  my_ice = solid(32, 32, 9, 200, 230, 255);
  auto g = shard(0, 0, 0, 1);
  auto bit = std::dynamic_pointer_cast<icebit>(g);
  ASSERT_TRUE(bit);
  const float spin = bit->rotsp;
  std::string out;
  for (int pass = 1; pass <= 120; ++pass) {
    SCOPED_TRACE(pass);
    // The alpha it is drawn with in this pass: full for 71 passes, then
    // 49/50 down to 1/50.
    const float drawn = pass <= 71 ? 1.0f : static_cast<float>(121 - pass) / 50.0f;
    EXPECT_FLOAT_EQ(bit->alpha, drawn);
    ASSERT_TRUE(gol->contains(g));
    out += printed([] { grq->render(1, 0); });
    if (pass == 1) {
      EXPECT_FLOAT_EQ(bit->rotsp, spin * 0.95f);  // the spin dies away
    }
  }
  EXPECT_EQ(bit->timeout, 0);
  EXPECT_EQ(bit->kill, 1);
  EXPECT_FALSE(gol->contains(g));
  EXPECT_FALSE(grq->glist->contains(g));
  EXPECT_EQ(out, "gameobject killed: ice\n");
}

TEST_F(IceTest, ShardWithoutItsPictureFliesUnseenAndIsRemovedAllTheSame) {
  open_display();
  // With the picture the shard shows at once; without it nothing is drawn.
  for (bool picture : {true, false}) {
    SCOPED_TRACE(picture ? "with its picture" : "without it");
    gol = std::make_shared<gameobjlist>();
    grq = std::make_shared<graphq>();
    my_ice = picture ? solid(32, 32, 9, 200, 230, 255) : nullptr;
    auto g = shard(24, 0, 3, 1);  // kind 3: no spin
    ASSERT_TRUE(g);
    auto& bit = dynamic_cast<icebit&>(*g);
    bit.xv = bit.yv = 0;
    pf::cls();
    printed([] { grq->render(1, 0); });
    EXPECT_EQ(pixel(320, 240),
              (picture ? std::array<int, 3>{200, 230, 255} : std::array<int, 3>{0, 0, 0}));
    for (int pass = 2; pass <= 120; ++pass) printed([] { grq->render(1, 0); });
    EXPECT_FALSE(gol->contains(g));
  }
}

}  // namespace
