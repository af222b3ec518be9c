// The hero: which pad and keys each hero reads, the walk and its blocking by
// enemies, the vertical freedom, the hit state, and a new game walked from
// the title screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "gameplay/animations.h"
#include "gameplay/cutscenes.h"
#include "gameplay/enemy.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "platform/input.h"
#include "tests/gameplay_fixture.h"
#include "tests/test_util.h"

using namespace scenario;

namespace {

struct enemy_double : baddie {};

// One hero in a room without planes or path, so that only his own step moves
// him; the opening scene counts as seen.
class HeroTest : public testing::Test {
 protected:
  void SetUp() override {
    pf::inject::reset();
    make_controlset();
    testing::internal::CaptureStdout();  // no pictures here: only the frame lists matter
    make_animations();
    testing::internal::GetCapturedStdout();
    here = std::make_shared<map>();
    map::platform_count = 0;
    gol = std::make_shared<gameobjlist>();
    cutscene.assign(128, 0);
    cutscene[SCENE_OPENING] = 1;
    jc = 0;
    fadein = 1.0f;
    hero = fresh_hero(0);
  }
  void TearDown() override {
    pf::inject::reset();
    reset_game_globals();
  }

  static std::shared_ptr<avatar> fresh_hero(int pnum) {
    auto h = std::make_shared<avatar>();
    h->init(0, 0, pnum, 0);
    player[static_cast<size_t>(pnum)] = h;
    return h;
  }

  // An enemy in the room at (x, y) in state mstate.
  static void add_enemy(float x, float y, int mstate) {
    auto b = std::make_shared<enemy_double>();
    b->x = x;
    b->y = y;
    b->mstate = mstate;
    gol->add(b);
  }

  // What a render pass does with the hero, without drawing.
  void step() {
    hero->logic();
    hero->animate();
  }

  testutil::scoped_folder dir_;
  std::shared_ptr<avatar> hero;
};

TEST_F(HeroTest, PadCountsOnlyForTheHeroWhosePortIsTheLastOneCounted) {
  struct Case {
    int jc, pnum;
    bool pad;
  };
  const Case cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, true},
                        {1, 1, false}, {2, 0, false}, {2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("jc " + std::to_string(c.jc) + ", hero " + std::to_string(c.pnum));
    pf::inject::reset();
    pf::inject::joystick_count(2);
    for (int port : {0, 1}) {
      pf::inject::joy_axis(port, -0.5, 0.8);
      pf::inject::joy_button(port, 0, true);
    }
    jc = c.jc;
    const auto h = fresh_hero(c.pnum);
    EXPECT_EQ(h->pressing(CTRL_LEFT), c.pad);
    EXPECT_EQ(h->pressing(CTRL_DOWN), c.pad);
    EXPECT_EQ(h->pressing(CTRL_A), c.pad);
    EXPECT_EQ(h->pressed(CTRL_A), c.pad);
    // The keyboard answers whatever the pads do.
    pf::inject::key(controlset[static_cast<size_t>(c.pnum)][CTRL_RIGHT], true);
    EXPECT_EQ(h->pressing(CTRL_RIGHT), 1);
  }
}

TEST_F(HeroTest, ControlsReadTheirPlayersKeysAndNothingOutsideTheSix) {
  const int keys[2][6] = {{37, 39, 38, 40, 90, 88}, {65, 68, 87, 83, 160, 162}};
  for (int p : {0, 1}) {
    const auto h = fresh_hero(p);
    for (int k = 0; k < CONTROLS; ++k) {
      SCOPED_TRACE("player " + std::to_string(p) + ", control " + std::to_string(k));
      EXPECT_EQ(h->pressing(k), 0);
      pf::inject::key(keys[p][k], true);
      EXPECT_EQ(h->pressing(k), 1);
      EXPECT_EQ(h->pressed(k), 1);
      EXPECT_EQ(h->pressed(k), 0);  // held, but not newly
      pf::inject::key(keys[p][k], false);
    }
    pf::inject::key(keys[p][0], true);
    EXPECT_EQ(h->pressing(-1), 0);
    EXPECT_EQ(h->pressing(CONTROLS), 0);
    EXPECT_EQ(h->pressed(CONTROLS), 0);
    pf::inject::reset();
  }
}

TEST_F(HeroTest, PadDirectionIsNewlyPressedOnEveryQueryWhileHeld) {
  pf::inject::joystick_count(1);
  jc = 1;
  pf::inject::joy_axis(0, -0.5, 0);
  EXPECT_EQ(hero->pressed(CTRL_LEFT), 1);
  EXPECT_EQ(hero->pressed(CTRL_LEFT), 1);
  EXPECT_EQ(hero->pressed(CTRL_LEFT), 1);
  pf::inject::joy_axis(0, -0.3, 0.3);  // on the threshold is not past it
  EXPECT_EQ(hero->pressing(CTRL_LEFT), 0);
  EXPECT_EQ(hero->pressed(CTRL_LEFT), 0);
  EXPECT_EQ(hero->pressing(CTRL_DOWN), 0);
  pf::inject::joy_axis(0, 0.31, -0.31);
  EXPECT_EQ(hero->pressed(CTRL_RIGHT), 1);
  EXPECT_EQ(hero->pressed(CTRL_UP), 1);

  // Buttons are newly pressed once.
  pf::inject::joy_button(0, 1, true);
  EXPECT_EQ(hero->pressed(CTRL_B), 1);
  EXPECT_EQ(hero->pressed(CTRL_B), 0);
  EXPECT_EQ(hero->pressing(CTRL_B), 1);

  // A key pressed while the pad answered keeps its press for later.
  pf::inject::joy_axis(0, -0.5, 0);
  pf::inject::key(pf::KEY_LEFT, true);
  pf::inject::key(pf::KEY_LEFT, false);
  EXPECT_EQ(hero->pressed(0), 1);
  pf::inject::joy_axis(0, 0, 0);
  EXPECT_EQ(hero->pressed(0), 1);
  EXPECT_EQ(hero->pressed(0), 0);
}

TEST_F(HeroTest, VerticalStepsOnlyWhereTheRoomAllowsAndNotWhileWalkingSideways) {
  struct Case {
    const char* what;
    int leeway;
    std::vector<int> keys;
    float x, y;
    std::shared_ptr<anim> anime;
  };
  const Case cases[] = {
      {"no freedom: up does nothing", 0, {pf::KEY_UP}, 0, 0, nullptr},
      {"up", 2, {pf::KEY_UP}, 0, -1, walkup},
      {"down", 2, {pf::KEY_DOWN}, 0, 1, walkdown},
      {"up and down cancel out", 2, {pf::KEY_UP, pf::KEY_DOWN}, 0, 0, nullptr},
      {"sideways wins", 2, {pf::KEY_LEFT, pf::KEY_UP}, -4, 0, walkleft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::inject::reset();
    for (int k : c.keys) pf::inject::key(k, true);
    here->leeway = c.leeway;
    hero = fresh_hero(0);
    hero->logic();
    EXPECT_EQ(hero->x, c.x);
    EXPECT_EQ(hero->y, c.y);
    EXPECT_EQ(hero->anime, c.anime);
  }
}

TEST_F(HeroTest, NearEnemyBlocksTheWayTowardsIt) {
  struct Case {
    const char* what;
    float ex, ey;
    int mstate;
    bool left, right;  // whether a step that way is taken
  };
  const Case cases[] = {
      {"64 to the left", -64, 0, 0, false, true},
      {"just over 64 to the left", -64.001f, 0, 0, true, true},
      {"64 to the right", 64, 0, 0, true, false},
      {"9 above counts as 72 away", 0, -9, 0, true, true},
      {"on the hero's x", 0, 0, 0, false, false},
      {"crawling", -10, 0, ENEMY_CRAWLING, true, true},
      {"lying", -10, 0, ENEMY_LYING, true, true},
      {"dead", -10, 0, ENEMY_DEAD, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool left : {true, false}) {
      gol = std::make_shared<gameobjlist>();
      add_enemy(c.ex, c.ey, c.mstate);
      hero = fresh_hero(0);
      pf::inject::reset();
      pf::inject::key(left ? pf::KEY_LEFT : pf::KEY_RIGHT, true);
      hero->logic();
      const bool moves = left ? c.left : c.right;
      EXPECT_EQ(hero->x, moves ? (left ? -4 : 4) : 0) << (left ? "left" : "right");
      EXPECT_EQ(hero->anime, moves ? walkleft : nullptr);
    }
  }
}

TEST_F(HeroTest, NearestEnemySkipsAbsentOnesAndKeepsTheFirstOfEquals) {
  EXPECT_EQ(hero->nearest_baddie(), nullptr);
  add_enemy(5, 0, ENEMY_DORMANT);
  add_enemy(-30, 0, 0);
  add_enemy(30, 0, 0);
  add_enemy(0, 2, MSTATE_HIDDEN);
  EXPECT_EQ(hero->nearest_baddie(), gol->to_array()[1]);
  EXPECT_FLOAT_EQ(hero->dist(*gol->to_array()[3]), 16.0f);
}

TEST_F(HeroTest, HitStatePushesBackUntilTheRecoilShowsFrameZero) {
  // Frame 0 shows once every earlier frame of the recoil has had its time.
  int until_zero = 0;
  for (const auto& f : recoil->farray) {
    if (f->fr == 0) break;
    until_zero += f->time;
  }
  for (const float facing : {4.0f, -4.0f}) {
    SCOPED_TRACE(facing);
    pf::inject::reset();
    hero = fresh_hero(0);
    hero->x = 100;
    hero->sx = facing;
    hero->mstate = HERO_HIT;
    pf::inject::key(pf::KEY_SPACE, true);  // not looked at while hit
    pf::inject::key(pf::KEY_SPACE, false);
    int passes = 0;
    while (hero->mstate == HERO_HIT && passes < 1000) {
      step();
      ++passes;
    }
    EXPECT_EQ(passes, until_zero + 1);
    EXPECT_EQ(hero->x, static_cast<float>(100 - (facing > 0 ? 1 : -1) * passes));
    EXPECT_EQ(hero->anime, nullptr);
    EXPECT_EQ(hero->fra, 0);
    EXPECT_EQ(pf::key_hit(pf::KEY_SPACE), 1);
  }
}

TEST_F(HeroTest, SecondHeroNeverThinks) {
  const auto second = fresh_hero(1);
  pf::inject::key(pf::KEY_D, true);
  second->update();
  EXPECT_EQ(second->x, 0);
}

class HeroScenario : public GameTest {};

// A flat path across room 1, the hero placed on it.
// The hero starts far enough left that the opening scene's walk of 246
// pixels and his own steps after it stay on the path.
constexpr int START_X = -160;

void write_walkable_room() {
  write_room([](map&) {
    map::platform_count = 2;
    map::platforms[0].x = map::camera[0].x = 2;
    map::platforms[1].x = map::camera[1].x = 18;
    map::platforms[0].y = map::platforms[1].y = map::camera[0].y = map::camera[1].y = 10;
    auto record = std::make_shared<gameobj>();
    record->oparam1 = "player";
    record->oparam2 = START_X;
    record->oparam3 = 80;  // on the path: half a tile above row 10's centre
    gol->add(record);
  });
}

TEST_F(HeroScenario, NewGameFreesTheHeroAfterTheOpeningAndHeWalksRightAndLeft) {
  write_walkable_room();
  struct seen {
    float x, y, sx;
    int mstate, screenchange;
    float fadein;
  };
  std::vector<seen> play;  // by play frame, from 1
  long opening = 0, freed = 0;
  timeline t;
  const int status = run([&](long f) {
    t.see(f);
    hurry_to_play(t, f);
    const long p = t.play(f);
    if (p == 0) return;
    const avatar& h = *player[0];
    play.push_back({h.x, h.y, h.sx, h.mstate, screenchange, fadein});
    if (p == 1) down(pf::KEY_RIGHT);  // held all along: the held hero must not walk
    if (opening == 0 && screenchange == 1) opening = p;
    if (freed == 0 && h.mstate == HERO_FREE) freed = p;
    if (freed != 0 && p == freed + 9) {
      up(pf::KEY_RIGHT);
      down(pf::KEY_LEFT);
    }
    if (freed != 0 && p == freed + 19) stop();
  });
  ASSERT_EQ(status, STOPPED);
  ASSERT_GT(opening, 2);
  ASSERT_GT(freed, opening);
  EXPECT_EQ(cutscene[SCENE_OPENING], 1);

  // Held where he stands until the play loop's fade has gone below 0.0001,
  // then the opening scene holds him while it walks him 246 pixels right.
  for (long p = 1; p < opening; ++p) {
    const seen& s = play[static_cast<size_t>(p - 1)];
    ASSERT_EQ(s.mstate, HERO_HELD) << p;
    ASSERT_EQ(s.x, START_X) << p;
  }
  EXPECT_LT(play[static_cast<size_t>(opening - 2)].fadein, 0.0001f);
  EXPECT_GE(play[static_cast<size_t>(opening - 3)].fadein, 0.0001f);
  for (long p = opening; p < freed; ++p) {
    const seen& s = play[static_cast<size_t>(p - 1)];
    ASSERT_EQ(s.mstate, HERO_HELD) << p;
    ASSERT_EQ(s.screenchange, 1) << p;
  }
  const float walked = START_X + 246.0f;

  // Freed in the same frame he takes his first step.
  for (long n = 0; n < 20; ++n) {
    SCOPED_TRACE("walking frame " + std::to_string(n));
    const seen& s = play[static_cast<size_t>(freed - 1 + n)];
    const float x =
        n < 10 ? 4.0f * static_cast<float>(n + 1) : 40.0f - 4.0f * static_cast<float>(n - 9);
    EXPECT_EQ(s.x, walked + x);
    EXPECT_EQ(s.y, 80);
    EXPECT_EQ(s.sx, n < 10 ? 4 : -4);
  }
}

}  // namespace
