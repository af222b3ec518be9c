// Path movement: standing on the path, the leeway band, the clamps at its
// ends, degenerate paths, the camera following a hero, facing, the plane's
// edges and damping.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/map.h"
#include "engine/physics.h"
#include "engine/plane.h"
#include "engine_fixture.h"

namespace {

// Objects are made directly and stepped through physicsobj::logic; the one
// made by hero_at stands for the game's hero, which steers the camera.
class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    room(40, 20, {{0, 10}, {10, 10}, {20, 6}});
  }

  // The current room: one plane of w x h cells holding the path (cells), the
  // camera points paired with it (cells; the path's own cells when empty).
  static void room(int w, int h, std::vector<std::pair<int, int>> path,
                   std::vector<std::pair<int, int>> camera = {}, int leeway = 0) {
    auto p = std::make_shared<plane>();
    p->resize(w, h);
    here = std::make_shared<map>();
    here->p = {p};
    here->leeway = leeway;
    splane = 0;
    if (camera.empty()) camera = path;
    map::platform_count = static_cast<int>(path.size());
    for (size_t k = 0; k < path.size(); ++k) {
      map::platforms[k].x = path[k].first;
      map::platforms[k].y = path[k].second;
      map::camera[k].x = camera[k].first;
      map::camera[k].y = camera[k].second;
    }
  }

  static std::shared_ptr<physicsobj> at(float x, float y) {
    auto o = std::make_shared<physicsobj>();
    o->x = x;
    o->y = y;
    o->sx = 4;
    o->sy = 4;
    return o;
  }
  static std::shared_ptr<physicsobj> hero_at(float x, float y) {
    auto h = at(x, y);
    answers::heroes[0] = h;
    return h;
  }
};

// Points (-608, 16), (-288, 16), (32, -112): the middle of each cell's right edge.
TEST_F(PhysicsTest, StandsOnThePathAndStaysBetweenItsEnds) {
  const struct {
    float x, want_x, want_y;
  } cases[] = {
      {-450, -450, 0},    // on the flat first segment
      {-128, -128, -64},  // on the slope
      {-700, -608, 0},    // left of the path: first segment extended, then clamped
      {100, 28, -155.2f}  // right of it: last segment extended, then 4 pixels before the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    auto o = at(c.x, 999);
    o->physicsobj::logic();
    EXPECT_FLOAT_EQ(o->x, c.want_x);
    EXPECT_FLOAT_EQ(o->y, c.want_y);
  }
  EXPECT_EQ(map::platforms_world[2].x, 32);
  EXPECT_EQ(map::platforms_world[2].y, -112);
}

TEST_F(PhysicsTest, LeewayGivesABandAroundThePathWhereYvMoves) {
  room(40, 21, {{0, 10}, {30, 10}}, {}, 2);  // a flat path at world y 0
  const struct { float y, want; } band[] = {{-100, -64}, {100, 64}, {10, 10}};
  for (const auto& c : band) {
    auto o = at(0, c.y);
    o->physicsobj::logic();
    EXPECT_FLOAT_EQ(o->y, c.want) << c.y;
  }
  auto free = at(0, 0);
  free->yv = 10;
  free->physicsobj::logic();
  EXPECT_FLOAT_EQ(free->yv, 9.45f);
  EXPECT_FLOAT_EQ(free->y, 0.9f * 9.45f);

  here->leeway = 0;
  auto held = at(0, 0);
  held->yv = 10;
  held->physicsobj::logic();
  EXPECT_FLOAT_EQ(held->y, -16);  // on the path line; yv moves nothing
}

TEST_F(PhysicsTest, DegeneratePathsNeitherDivideByZeroNorCrash) {
  // Two points one above the other: the segment is skipped, the next one holds.
  room(40, 20, {{0, 10}, {0, 5}, {10, 5}});
  const struct {
    float x;
    int camera;
  } along[] = {{-608, -624}, {-400, -416}};
  for (const auto& c : along) {
    auto h = hero_at(c.x, 50);
    h->physicsobj::logic();
    EXPECT_FLOAT_EQ(h->y, -160) << c.x;
    EXPECT_FLOAT_EQ(h->angle, 0) << c.x;
    EXPECT_EQ(screenoffset, c.camera) << c.x;
  }

  // Only points one above the other: nothing sets y or the camera.
  room(40, 20, {{3, 10}, {3, 2}});
  screenoffset = 77;
  screenyoffset = -33;
  auto column = hero_at(0, 50);
  column->physicsobj::logic();
  EXPECT_FLOAT_EQ(column->x, -516);
  EXPECT_FLOAT_EQ(column->y, 50);
  EXPECT_EQ(screenoffset, 77);

  // One point: y and the camera kept, x held 4 pixels left of it.
  room(40, 20, {{5, 10}});
  auto lone = hero_at(0, 123);
  lone->physicsobj::logic();
  EXPECT_FLOAT_EQ(lone->x, -448 - 4);
  EXPECT_FLOAT_EQ(lone->y, 123);
  EXPECT_EQ(screenoffset, 77);
  EXPECT_EQ(screenyoffset, -33);

  // No path, no room, a plane that is not there: only facing, damping and moving.
  const auto still = [] {
    auto o = at(-5000, 5000);
    o->xv = 1;
    o->sx = -4;
    o->physicsobj::logic();
    EXPECT_FLOAT_EQ(o->y, 5000);
    EXPECT_FLOAT_EQ(o->x, -5000 + 0.8f * 0.985f);
    EXPECT_FLOAT_EQ(o->sx, 4);
  };
  map::platform_count = 0;
  here->p.clear();
  still();
  room(40, 20, {{0, 10}, {10, 10}});
  splane = 3;
  still();
  here.reset();
  still();

  // Counts no room can have use no more points than the arrays hold.
  for (int count : {1000, -5}) {
    room(40, 20, {{0, 10}, {10, 10}});
    map::platform_count = count;
    auto o = hero_at(0, 0);
    o->physicsobj::logic();
    EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << count;
  }
}

TEST_F(PhysicsTest, TheCameraFollowsAHeroAlongTheCameraPoints) {
  // Camera cells (20, 5), (31, 9), (31, 9) lie at (16, -144), (368, -16), (368, -16).
  room(40, 20, {{0, 10}, {10, 10}, {20, 6}}, {{20, 5}, {31, 9}, {31, 9}});
  auto hero = hero_at(-608 + 320.0f / 3, 0);  // a third along the first segment
  hero->physicsobj::logic();
  EXPECT_EQ(screenoffset, 133);    // 16 + 352 / 3
  EXPECT_EQ(screenyoffset, -101);  // -144 + 128 / 3, truncated toward zero
  EXPECT_FLOAT_EQ(hero->angle, 0);

  hero->x = -128;
  hero->physicsobj::logic();
  EXPECT_EQ(screenoffset, 368);
  EXPECT_EQ(screenyoffset, -16);
  EXPECT_NEAR(hero->angle, std::atan2(-4.0, 10.0) * 180 / M_PI, 1e-4);  // rising to the right

  // Anything else leaves the camera alone.
  auto other = at(-448, 0);
  other->physicsobj::logic();
  EXPECT_EQ(screenoffset, 368);

  // Over a modal screen the hero is neither pulled nor clamped but still steers.
  screenchange = 1;
  auto held = hero_at(-768, 50);
  held->physicsobj::logic();
  EXPECT_FLOAT_EQ(held->x, -768);
  EXPECT_FLOAT_EQ(held->y, 50);
  EXPECT_EQ(screenoffset, 16 - 176);  // half a segment to the left of the first point
  EXPECT_EQ(screenyoffset, -144 - 64);
}

TEST_F(PhysicsTest, FacingEdgesAndDamping) {
  map::platform_count = 0;  // the 40 x 20 plane spans -640..640 and -320..320
  const struct {
    const char* name;
    float x, y, xv, sx;
    int bouncey;
    float want_xv, want_sx, want_y;
  } cases[] = {
      {"slow keeps facing", 0, 0, 0.4f, -4, 0, 0.4f * 0.985f, -4, 0},
      {"faster turns", 0, 0, 0.6f, -4, 0, 0.6f * 0.985f, 4, 0},
      {"bounces at the right edge", 635, 0, 2, 4, 1, -1.773f, 4, 0},
      {"pushed off the right edge", 635, 0, 2, 4, 0, -0.04925f, 4, 0},
      {"bounces at the left edge", -635, 0, -2, -4, 1, 1.773f, -4, 0},
      {"pushed off the left edge", -635, 0, -2, -4, 0, 0.04925f, -4, 0},
      {"not below the bottom", 0, 400, 0, 4, 0, 0, 4, 312},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = at(c.x, c.y);
    o->xv = c.xv;
    o->sx = c.sx;
    o->bouncey = c.bouncey;
    o->physicsobj::logic();
    EXPECT_FLOAT_EQ(o->xv, c.want_xv);
    EXPECT_FLOAT_EQ(o->sx, c.want_sx);
    EXPECT_FLOAT_EQ(o->y, c.want_y);
    EXPECT_FLOAT_EQ(o->x, c.x + 0.8f * c.want_xv);  // the position is not pushed back
  }
}

}  // namespace
