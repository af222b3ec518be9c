// The enemies: the factory's kinds and nothing else, every stored state
// given back as one they go on from, the sleep until the God is met and the
// stand in his theatre, the ranges of the approach, the crawl, the blows they
// deal (spray, strike, the crawl's contact) and the ones they take from a
// frame with the hit flag down to death, the effects each event plays, and,
// played through the game, an enemy's life, a kill kept with the room and the
// kill in the theatre with the hero's three lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "engine/sfx.h"
#include "engine/text.h"
#include "gameplay/animations.h"
#include "gameplay/cutscenes.h"
#include "gameplay/enemy.h"
#include "gameplay/enemy_kinds.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "gameplay/state.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "tests/gameplay_fixture.h"
#include "tests/test_util.h"

using namespace scenario;

namespace {

constexpr int THEATRE = 19;

// The hero stands still after a move whose frame carries the hit flag: the
// flag stays with him while no animation plays.
void arm(avatar& hero) {
  hero.anime = nullptr;
  hero.dangerous = 13;
}

// Sets the generator so that its next draw from 1 to n gives want.
void next_draw_gives(int n, int want) {
  for (int skip = 0;; ++skip) {
    pf::rnd_reset();
    for (int i = 0; i < skip; ++i) pf::rnd_unit();
    if (pf::rnd_int(1, n) != want) continue;
    pf::rnd_reset();
    for (int i = 0; i < skip; ++i) pf::rnd_unit();
    return;
  }
}

// An effect that only notes its number when played.
class noted_fx : public sfx {
 public:
  noted_fx(int n, std::vector<int>& log) : n_(n), log_(&log) {}
  void play(int) override { log_->push_back(n_); }

 private:
  int n_;
  std::vector<int>* log_;
};

// ---------------------------------------------------------------- one enemy and the hero, frame by
// frame

// The hero at (0, 0) in a room without planes or path, so only the objects'
// own steps move them, with the game's pictures for the pixel-exact tests.
class EnemyTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory_symlink(std::filesystem::path(GAME_DIR) / "graphics",
                                              "graphics");
    testing::internal::CaptureStdout();
    make_animations();
    testing::internal::GetCapturedStdout();
    pf::inject::reset();
    make_controlset();
    pf::rnd_reset();
    here = std::make_shared<map>();
    map::platform_count = 0;
    gol = std::make_shared<gameobjlist>();
    cutscene.assign(STORY_FLAGS, 0);
    cutscene[SCENE_OPENING] = 1;
    stage = 1;
    fadein = 1.0f;
    hero = std::make_shared<avatar>();
    hero->init(0, 0, 0, 0);
    hero->health = 100;
    player[0] = hero;
  }
  void TearDown() override {
    pf::inject::reset();
    reset_game_globals();
  }

  static std::shared_ptr<patient> enemy(int kind, float x, float y, int mstate) {
    auto e = std::make_shared<patient>();
    e->init(0, 0, kind, 0);
    e->x = x;
    e->y = y;
    e->mstate = mstate;
    gol->add(e);
    return e;
  }

  // One render pass: the hero, then the enemy (logic, animation, drawing).
  void step(patient& e, int n = 1) {
    for (int i = 0; i < n; ++i) {
      hero->update();
      e.update();
    }
  }

  testutil::scoped_folder dir_;
  std::shared_ptr<avatar> hero;
};

TEST_F(EnemyTest, FactoryMakesEachKindByItsRowAndNothingOfAnyOtherSubtype) {
  gameobj::makestate();
  // The values of the two kinds the game has had from the start.
  struct kind_case {
    int subtype;
    const std::shared_ptr<anim>*idle, *walk, *attack, *recoil, *fall, *rise;
    const std::shared_ptr<pf::imagestrip>* blood;
    int deadframe, standframe, fallframe, hearing, favourite, recoilsound, attacksound, diesound;
  };
  const kind_case kinds[] = {
      {KIND_PATIENT, &patientidle, &patientwalk, &patientattack, &patientrecoil, &patientfall,
       &patientrise, &bloodanim1, 15, 0, 21, 400, 128, FX_PATIENT_RECOIL, FX_PATIENT_ATTACK,
       FX_PATIENT_DEATH},
      {KIND_MANNEQUIN, &mannequinidle, &mannequinwalk, &mannequinattack, &mannequinrecoil,
       &mannequinfall, &mannequinrise, &bloodanim2, 15, 4, 15, 160, 64, FX_MANNEQUIN_RECOIL,
       FX_MANNEQUIN_ATTACK, FX_MANNEQUIN_DEATH},
  };
  for (const kind_case& k : kinds) {
    SCOPED_TRACE("kind " + std::to_string(k.subtype));
    const enemy_kind_row* row = enemy_kinds::row_of(k.subtype);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(baddie::animation(row->idle), *k.idle);
    EXPECT_EQ(baddie::animation(row->walk), *k.walk);
    EXPECT_EQ(baddie::animation(row->attack), *k.attack);
    EXPECT_EQ(baddie::animation(row->recoil), *k.recoil);
    EXPECT_EQ(baddie::animation(row->fall), *k.fall);
    EXPECT_EQ(baddie::animation(row->rise), *k.rise);
    EXPECT_EQ(game_state.*row->blood, *k.blood);
    EXPECT_EQ(row->deadframe, k.deadframe);
    EXPECT_EQ(row->standframe, k.standframe);
    EXPECT_EQ(row->fallframe, k.fallframe);
    EXPECT_EQ(row->hearing_range, k.hearing);
    EXPECT_EQ(row->favourite_range, k.favourite);
    EXPECT_EQ(row->recoilsound, k.recoilsound);
    EXPECT_EQ(row->attacksound, k.attacksound);
    EXPECT_EQ(row->diesound, k.diesound);
  }
  // A record of an unknown kind is announced and makes nothing, and takes no number.
  for (int bad : {enemy_kinds::COUNT, -1, 100}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(gameobj::make("enemy", 10, 20, bad, 0), nullptr) << bad;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Creating: [1] enemy - subtype: " + std::to_string(bad) + "\n");
  }
  int number = 1;
  for (const enemy_kind_row& k : enemy_kinds::rows) {
    SCOPED_TRACE("kind " + std::to_string(k.kind));
    testing::internal::CaptureStdout();
    auto e = std::dynamic_pointer_cast<patient>(gameobj::make("enemy", 10, 20, k.kind, 0));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->enum_, number++);
    EXPECT_EQ(e->kind, k.kind);
    EXPECT_EQ(e->row, &k);
    // Resting on its stand frame at scale 4 where the record puts it, at full health.
    ASSERT_TRUE(baddie::animation(k.idle));
    EXPECT_EQ(e->image, baddie::animation(k.idle)->file);
    EXPECT_EQ(e->aimage, e->image);
    EXPECT_EQ(e->fr, k.standframe);
    EXPECT_EQ(e->fra, k.standframe);
    EXPECT_EQ(e->x, 10);
    EXPECT_EQ(e->y, 20);
    EXPECT_EQ(e->sx, 4);
    EXPECT_EQ(e->sy, 4);
    EXPECT_EQ(e->health, 100);
    EXPECT_EQ(e->mstate, ENEMY_IDLE);
    EXPECT_GE(e->soffset, -10);
    EXPECT_LE(e->soffset, 10);
    // Each enemy made gives every enemy a new spray and a blood of its own kind.
    ASSERT_NE(baddie::spraygraph, nullptr);
    ASSERT_NE(baddie::bloodgraph, nullptr);
    EXPECT_EQ(baddie::spraygraph->aimage, sprayanim);
    EXPECT_EQ(baddie::bloodgraph->aimage, game_state.*k.blood);
    for (const auto& g : {baddie::spraygraph, baddie::bloodgraph}) {
      EXPECT_EQ(g->sx, 4);
      EXPECT_EQ(g->sy, 4);
      EXPECT_EQ(g->alpha, 1);
    }
  }
}

// A room, or a save, keeps an enemy's state number but not the animation or
// the counts of a fall, a recoil or an attack it was in the middle of. Each
// number comes back as a state the enemy goes on from: one stored falling
// lies, then gets up or crawls, and a hero with the hit flag standing on it
// strikes it. Bytes no enemy stores, from a damaged save, come back idle.
TEST_F(EnemyTest, EveryStoredStateComesBackAsOneTheEnemyGoesOnFrom) {
  cutscene[SCENE_GOD] = 1;
  struct restore_case {
    int stored;
    int crawler, walker;  // the state a kind that crawls, and one that does not, comes back in
  };
  const restore_case cases[] = {
      {ENEMY_IDLE, ENEMY_IDLE, ENEMY_IDLE},
      {ENEMY_APPROACH, ENEMY_APPROACH, ENEMY_APPROACH},
      {ENEMY_RECOILING, ENEMY_IDLE, ENEMY_IDLE},
      {ENEMY_STUNNED, ENEMY_LYING, ENEMY_LYING},
      {ENEMY_ATTACK, ENEMY_IDLE, ENEMY_IDLE},
      {ENEMY_FALLING, ENEMY_LYING, ENEMY_LYING},
      {ENEMY_RISING, ENEMY_IDLE, ENEMY_IDLE},
      {ENEMY_CRAWLING, ENEMY_CRAWLING, ENEMY_LYING},  // the mannequin never crawls
      {ENEMY_STANDING, ENEMY_STANDING, ENEMY_STANDING},
      {ENEMY_LYING, ENEMY_LYING, ENEMY_LYING},
      {ENEMY_DORMANT, ENEMY_DORMANT, ENEMY_DORMANT},
      {ENEMY_DEAD, ENEMY_DEAD, ENEMY_DEAD},
      {10, ENEMY_IDLE, ENEMY_IDLE},
      {MSTATE_HIDDEN, ENEMY_IDLE, ENEMY_IDLE},
  };
  for (const restore_case& c : cases)
    for (const enemy_kind_row& k : enemy_kinds::rows) {
      const int kind = k.kind;
      SCOPED_TRACE("stored " + std::to_string(c.stored) + ", kind " + std::to_string(kind));
      gameobj::makestate();
      *gameobj::visited(stage) = 1;
      *gameobj::objstate(stage, 1) = static_cast<unsigned char>(c.stored);
      nextgobj = 1;
      gol = std::make_shared<gameobjlist>();
      testing::internal::CaptureStdout();
      auto e = std::dynamic_pointer_cast<patient>(gameobj::make("enemy", 20, 0, kind, 0));
      EXPECT_NE(testing::internal::GetCapturedStdout().find(
                    "setting enemy's state to:" + std::to_string(c.stored) + "\n"),
                std::string::npos);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->mstate, k.crawls ? c.crawler : c.walker);

      // The hero stands his ground on it, whatever it does to him.
      hero->init(0, 0, 0, 0);
      int n = 0;
      for (; n < 600 && e->health == 100; ++n) {
        hero->health = 100;
        if (hero->mstate == HERO_FREE) arm(*hero);
        step(*e);
      }
      if (c.stored == ENEMY_DEAD) {
        EXPECT_EQ(e->aimage, e->blood_strip());  // a pool of blood, out of the fight
        EXPECT_EQ(e->health, 100);
        EXPECT_EQ(hero->nearest_baddie(), nullptr);
        continue;
      }
      EXPECT_LT(e->health, 100) << "never struck in " << n << " frames";
    }
}

TEST_F(EnemyTest, AsleepUntilTheGodIsMetButStandingInHisTheatre) {
  struct sleep_case {
    int room, kind;
    int state;                   // held in while flag 3 is 0
    bool counts;                 // as the nearest enemy
    int woken_on_1, woken_on_2;  // the state after flag 3, by a draw from 1 to 2
  };
  const sleep_case cases[] = {
      {1, KIND_PATIENT, ENEMY_DORMANT, false, ENEMY_CRAWLING, ENEMY_IDLE},
      {1, KIND_MANNEQUIN, ENEMY_DORMANT, false, ENEMY_IDLE, ENEMY_IDLE},
      {THEATRE, KIND_PATIENT, ENEMY_STANDING, true, ENEMY_RISING, ENEMY_RISING},
  };
  std::shared_ptr<patient> theirs;
  for (const sleep_case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room) + ", kind " + std::to_string(c.kind));
    stage = c.room;
    cutscene[SCENE_GOD] = 0;
    gol = std::make_shared<gameobjlist>();
    hero->init(0, 0, 0, 0);
    auto e = enemy(c.kind, 100, 0, ENEMY_IDLE);
    theirs = e;
    // The hero walks right through where it lies, or is stopped 64 pixels
    // short of one standing.
    pf::inject::key(pf::KEY_RIGHT, true);
    for (int n = 0; n < 30; ++n) {
      step(*e);
      ASSERT_EQ(e->mstate, c.state) << n;
    }
    pf::inject::key(pf::KEY_RIGHT, false);
    EXPECT_EQ(hero->x, c.counts ? 36 : 120);
    EXPECT_EQ(e->x, 100);
    EXPECT_EQ(e->y, 0);
    EXPECT_EQ(hero->nearest_baddie() == e, c.counts);
    if (c.room == THEATRE) {
      EXPECT_EQ(e->sx, -4);
      EXPECT_EQ(e->aimage, patientstand->file);
      EXPECT_EQ(e->fr, 0);
    }
    // The first frame after flag 3 wakes a twin of it on a draw of 1 and it
    // on a draw of 2.
    cutscene[SCENE_GOD] = 1;
    auto twin = enemy(c.kind, 100, 0, c.state);
    next_draw_gives(2, 1);
    twin->update();
    EXPECT_EQ(twin->mstate, c.woken_on_1);
    next_draw_gives(2, 2);
    e->update();
    EXPECT_EQ(e->mstate, c.woken_on_2);
  }
  // Woken, the patients of the theatre finish standing up, then turn idle.
  const std::shared_ptr<patient> e = theirs;
  EXPECT_EQ(e->anime, patientstand);
  int frames = 1;
  while (e->mstate == ENEMY_RISING && frames < 400) {
    step(*e);
    ++frames;
  }
  EXPECT_EQ(frames, 9 * 30 + 1);
  EXPECT_EQ(e->mstate, ENEMY_IDLE);
  EXPECT_EQ(e->image, patientidle->file);
}

TEST_F(EnemyTest, ApproachStartsBeyondTheFavouriteRangeAndWithinHearing) {
  cutscene[SCENE_GOD] = 1;
  struct range_case {
    int kind;
    float x;
    bool approaches;
    bool follow = false;  // watched for a few frames more
  };
  const range_case cases[] = {
      {KIND_PATIENT, 128, false},       {KIND_PATIENT, 129, true},
      {KIND_PATIENT, 399, true},        {KIND_PATIENT, 400, false},
      {KIND_PATIENT, -200, true, true}, {KIND_MANNEQUIN, 64, false},
      {KIND_MANNEQUIN, 65, true},       {KIND_MANNEQUIN, 159, true},
      {KIND_MANNEQUIN, 160, false},     {KIND_MANNEQUIN, 100.5, true, true},
  };
  for (const range_case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " at " + std::to_string(c.x));
    auto e = enemy(c.kind, c.x, 0, ENEMY_IDLE);
    step(*e);
    // Idle it turns to the hero (its pictures face left at a positive scale).
    EXPECT_EQ(e->sx, c.x > 0 ? 4 : -4);
    if (!c.approaches) {
      EXPECT_NE(e->mstate, ENEMY_APPROACH);
      continue;
    }
    ASSERT_EQ(e->mstate, ENEMY_APPROACH);
    if (!c.follow) continue;
    // A pixel a frame towards him, wobbling about his line by a quarter pixel.
    const float toward = c.x > 0 ? -1.0f : 1.0f;
    for (int n = 1; n <= 4; ++n) {
      step(*e);
      EXPECT_EQ(e->x, c.x + toward * static_cast<float>(n));
      EXPECT_EQ(e->y, n % 2 == 1 ? -0.25f : 0.0f);
      EXPECT_EQ(e->anime, baddie::animation(e->row->walk));
    }
  }
}

// At the hero's own x an enemy faces neither way: scale 0, drawn with no
// width, and no overlap can be found with a picture of no width.
TEST_F(EnemyTest, AtTheHerosOwnXItHasNoWidthAndCannotBeHit) {
  cutscene[SCENE_GOD] = 1;
  for (float x : {0.0f, 8.0f}) {
    SCOPED_TRACE(x);
    auto e = enemy(KIND_MANNEQUIN, x, 0, ENEMY_IDLE);
    arm(*hero);
    step(*e);
    EXPECT_EQ(e->sx, x == 0 ? 0 : 4);
    EXPECT_EQ(e->mstate, x == 0 ? ENEMY_IDLE : ENEMY_RECOILING);
    EXPECT_EQ(e->health, x == 0 ? 100 : 65);
  }
}

TEST_F(EnemyTest, HitsNeedTheHitFlagTheHerosLineAndAnOverlap) {
  cutscene[SCENE_GOD] = 1;
  struct hit_case {
    const char* name;
    float x, y;
    int flag;
    bool hit;
  };
  const hit_case cases[] = {
      {"on his line", 20, 0, 13, true},    {"11 below", 20, 11, 13, true},
      {"11 above", 20, -11, 13, true},     {"12 below", 20, 12, 13, false},
      {"12 above", 20, -12, 13, false},    {"no hit flag", 20, 0, 0, false},
      {"out of reach", 150, 0, 13, false},
  };
  for (const hit_case& c : cases) {
    SCOPED_TRACE(c.name);
    pf::rnd_reset();
    auto e = enemy(KIND_MANNEQUIN, c.x, c.y, ENEMY_IDLE);
    hero->anime = nullptr;
    hero->dangerous = c.flag;
    e->update();
    EXPECT_EQ(e->mstate == ENEMY_RECOILING, c.hit);
    EXPECT_EQ(e->health, c.hit ? 65 : 100);
  }
}

// Struck on its feet it recoils and bleeds pictures 4 to 7 of the blood
// strip behind it; the third blow takes its health below 0 and it falls.
TEST_F(EnemyTest, StruckOnItsFeetItRecoilsBleedsAndFallsWhenItsHealthRunsOut) {
  cutscene[SCENE_GOD] = 1;
  auto e = enemy(KIND_MANNEQUIN, 20, 0, ENEMY_IDLE);
  arm(*hero);
  step(*e);
  ASSERT_EQ(e->mstate, ENEMY_RECOILING);
  EXPECT_EQ(e->bloodframe, 4);
  EXPECT_EQ(e->blood, 1);  // its first drawing counted
  std::vector<int> pictures = {baddie::bloodgraph->fr};
  for (int n = 0; n < 30; ++n) {
    step(*e);
    if (e->mstate == ENEMY_RECOILING && e->bloodframe < 8) {
      pictures.push_back(baddie::bloodgraph->fr);
      // Behind it (its back is to the right at a positive scale), at its chest.
      EXPECT_NEAR(baddie::bloodgraph->x, e->x + 64, 8);
      EXPECT_NEAR(baddie::bloodgraph->y, e->y - 72, 2);
      EXPECT_EQ(baddie::bloodgraph->sx, e->sx);
    }
  }
  const std::vector<int> expected = {4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7};
  EXPECT_EQ(pictures, expected);

  // Each recoil ends on the stand frame; the blows land again and again.
  std::vector<int> health = {e->health};
  for (int n = 0; n < 400 && e->mstate != ENEMY_FALLING; ++n) {
    const int was = e->health;
    step(*e);
    if (e->health != was) health.push_back(e->health);
  }
  EXPECT_EQ(health, (std::vector<int>{65, 30, -5}));
  ASSERT_EQ(e->mstate, ENEMY_FALLING);
  EXPECT_EQ(e->anime, mannequinfall);
  // It falls to its fallen frame (left alone by the hero now); there, one
  // time in three, it rises at once, and otherwise lies.
  hero->dangerous = 0;
  for (int n = 0; n < 30 && e->fr != e->row->fallframe; ++n) step(*e);
  ASSERT_EQ(e->fr, e->row->fallframe);
  ASSERT_EQ(e->mstate, ENEMY_FALLING);
  const patient fallen = *e;
  for (int draw = 1; draw <= 3; ++draw) {
    SCOPED_TRACE(draw);
    *e = fallen;
    next_draw_gives(3, draw);
    e->update();
    EXPECT_EQ(e->mstate, draw == 1 ? ENEMY_RISING : ENEMY_LYING);
    if (draw == 1) {
      EXPECT_EQ(e->anime, mannequinrise);
    }
  }
}

// Down it is hurt only while the hero shows no animation: from 100 health
// seven blows leave it at -110, and the eighth, the first to find it below
// -100, kills it. The body then sinks into the first four pictures of the
// blood strip, one every 20 frames, and no longer counts.
TEST_F(EnemyTest, DownItIsHurtOnlyByAStillHeroAndDiesAtTheEighthBlow) {
  cutscene[SCENE_GOD] = 1;
  auto e = enemy(KIND_MANNEQUIN, 10, 0, ENEMY_LYING);
  hero->play(walkleft);
  hero->dangerous = 13;
  for (int n = 0; n < 5; ++n) e->update();  // the hero playing his walk
  EXPECT_EQ(e->health, 100);
  EXPECT_EQ(e->mstate, ENEMY_LYING);

  arm(*hero);
  std::vector<int> health;
  int blows = 0;
  for (int n = 0; n < 1000 && e->mstate != ENEMY_DEAD; ++n) {
    e->update();
    // A blow stuns it for 30 frames (the count is lowered before the logic).
    if (e->swait == 30 || e->mstate == ENEMY_DEAD) {
      ++blows;
      health.push_back(e->health);
    }
  }
  ASSERT_EQ(e->mstate, ENEMY_DEAD);
  EXPECT_EQ(blows, 8);
  EXPECT_EQ(health, (std::vector<int>{70, 40, 10, -20, -50, -80, -110, -110}));
  EXPECT_EQ(e->anime, nullptr);
  EXPECT_EQ(hero->nearest_baddie(), nullptr);

  std::vector<int> pool;
  for (int n = 0; n < 100; ++n) {
    e->update();
    pool.push_back(e->fr);
    EXPECT_EQ(e->aimage, bloodanim2);
  }
  for (int n = 0; n < 100; ++n) EXPECT_EQ(pool[static_cast<size_t>(n)], std::min(n / 20, 3)) << n;
}

TEST_F(EnemyTest, LyingPatientCrawlsAgainWhileItHasHealth) {
  cutscene[SCENE_GOD] = 1;
  auto with_health = enemy(KIND_PATIENT, 300, 0, ENEMY_LYING);
  with_health->health = 1;
  auto without = enemy(KIND_PATIENT, -300, 0, ENEMY_LYING);
  without->health = 0;
  with_health->update();
  without->update();
  EXPECT_EQ(with_health->mstate, ENEMY_CRAWLING);
  EXPECT_EQ(without->mstate, ENEMY_LYING);
  EXPECT_EQ(without->fra, without->row->deadframe);
  EXPECT_EQ(without->anime, nullptr);
}

// Only a fast scuttle towards the hero hurts him, and never a hero already
// reeling or held.
TEST_F(EnemyTest, CrawlingPatientHurtsOnlyWhenScuttlingFastIntoTheHero) {
  cutscene[SCENE_GOD] = 1;
  struct crawl_case {
    const char* name;
    float x, xv;
    int hero_state;
    bool hurts;
  };
  const crawl_case cases[] = {
      {"from the right, towards him", 35, -5, HERO_FREE, true},
      {"from the left, towards him", -35, 5, HERO_FREE, true},
      {"away from him", 0, 5, HERO_FREE, false},
      {"too slowly", 20, -1.5f, HERO_FREE, false},
      {"into a reeling hero", 35, -5, HERO_HIT, false},
      {"into a held hero", 35, -5, HERO_HELD, false},
  };
  for (const crawl_case& c : cases) {
    SCOPED_TRACE(c.name);
    pf::rnd_reset();
    hero->health = 100;
    hero->mstate = c.hero_state;
    auto e = enemy(KIND_PATIENT, c.x, 0, ENEMY_CRAWLING);
    e->xv = c.xv;
    int hurt_at = 0;
    for (int n = 1; n <= 4 && hurt_at == 0; ++n) {
      e->update();
      if (hero->health != 100) hurt_at = n;
    }
    EXPECT_EQ(hurt_at != 0, c.hurts);
    if (c.hurts) {
      EXPECT_EQ(hero->health, 90);
      EXPECT_EQ(hero->mstate, HERO_HIT);
      EXPECT_EQ(hero->anime, recoil);
      EXPECT_LT(hero->dist(*e), 30);
    }
    EXPECT_EQ(e->anime, patientscuttle);
    // Its picture faces the way it crawls.
    EXPECT_EQ(e->sx, e->xv < 0 ? 4 : -4);
  }
}

// Turned away from the hero (its picture faces right at a negative scale), a
// crawling patient edges its vertical speed by 0.02 towards his line; facing
// him it does not. Two runs on the same random draws, the hero below it and
// above it, differ by that edge alone.
TEST_F(EnemyTest, CrawlTurnedAwayEdgesTowardsTheHerosLine) {
  cutscene[SCENE_GOD] = 1;
  struct drift_case {
    const char* name;
    float x, sx;
    float edge;  // towards a hero below it, so the same away from one above
  };
  const drift_case cases[] = {
      {"right of him, turned away", 100, -4, 0.02f},
      {"left of him, turned away", -100, 4, 0.02f},
      {"right of him, facing him", 100, 4, 0},
      {"left of him, facing him", -100, -4, 0},
  };
  for (const drift_case& c : cases) {
    SCOPED_TRACE(c.name);
    float yv[2];
    for (int below : {0, 1}) {
      hero->y = below ? 40.0f : -40.0f;
      auto e = enemy(KIND_PATIENT, c.x, 0, ENEMY_CRAWLING);
      e->sx = c.sx;
      e->xv = 0.5f;  // pausing: its own step sets yv, nothing moves it
      pf::rnd_reset();
      e->update();
      yv[below] = e->yv;
    }
    EXPECT_NEAR(yv[1] - yv[0], 2 * c.edge, 1e-5f);
  }
}

// A scuttle speeds up until the clamp of 6 pixels a frame either way holds it.
TEST_F(EnemyTest, ScuttleIsHeldAtSixPixelsAFrame) {
  cutscene[SCENE_GOD] = 1;
  for (float xv : {6.0f, -6.0f, 9.0f, -9.0f}) {
    SCOPED_TRACE(xv);
    auto e = enemy(KIND_PATIENT, 300, 0, ENEMY_CRAWLING);
    e->xv = xv;
    pf::rnd_reset();
    e->update();
    EXPECT_EQ(e->xv, xv > 0 ? 6.0f : -6.0f);
  }
}

// Which numbered effect each event plays: an attack starting, a blow on its
// feet (one of three), a blow that kills it down (one of three, then the
// death), a lying patient setting off to crawl, and a scuttle while the
// enemies' channel is silent.
TEST_F(EnemyTest, EachEventPlaysItsKindsEffect) {
  cutscene[SCENE_GOD] = 1;
  std::vector<int> played;
  fx.clear();
  for (int n = 0; n <= FX_LAST; ++n) fx.push_back(std::make_shared<noted_fx>(n, played));
  baddiechannel = pf::audiochannel::allocate();
  struct sound_case {
    const char* name;
    int kind, state;
    float x, xv;
    int health;
    bool armed;
    int from, to;  // the effect played: one of these numbers
    int death;     // played after it, or -1
    int then;      // the enemy's state once they have played
  };
  const sound_case cases[] = {
      {"patient attacks", KIND_PATIENT, ENEMY_IDLE, 100, 0, 100, false, FX_PATIENT_ATTACK,
       FX_PATIENT_ATTACK, -1, ENEMY_ATTACK},
      {"mannequin attacks", KIND_MANNEQUIN, ENEMY_IDLE, 40, 0, 100, false, FX_MANNEQUIN_ATTACK,
       FX_MANNEQUIN_ATTACK, -1, ENEMY_ATTACK},
      {"patient struck", KIND_PATIENT, ENEMY_IDLE, 20, 0, 100, true, FX_PATIENT_RECOIL,
       FX_PATIENT_YELP, -1, ENEMY_RECOILING},
      {"mannequin struck", KIND_MANNEQUIN, ENEMY_IDLE, 20, 0, 100, true, FX_MANNEQUIN_RECOIL,
       FX_MANNEQUIN_CREAK, -1, ENEMY_RECOILING},
      {"patient killed", KIND_PATIENT, ENEMY_LYING, 10, 0, -101, true, FX_PATIENT_RECOIL,
       FX_PATIENT_YELP, FX_PATIENT_DEATH, ENEMY_DEAD},
      {"mannequin killed", KIND_MANNEQUIN, ENEMY_LYING, 10, 0, -101, true, FX_MANNEQUIN_RECOIL,
       FX_MANNEQUIN_CREAK, FX_MANNEQUIN_DEATH, ENEMY_DEAD},
      {"patient sets off to crawl", KIND_PATIENT, ENEMY_LYING, 300, 0, 1, false, FX_PATIENT_GURGLE,
       FX_PATIENT_GURGLE, -1, ENEMY_CRAWLING},
      {"patient scuttles", KIND_PATIENT, ENEMY_CRAWLING, 300, -5, 100, false, FX_PATIENT_CRAWL,
       FX_PATIENT_CRAWL, -1, ENEMY_CRAWLING},
  };
  for (const sound_case& c : cases) {
    SCOPED_TRACE(c.name);
    pf::rnd_reset();
    hero->init(0, 0, 0, 0);
    hero->mstate = HERO_HELD;  // out of its blows
    if (c.armed) arm(*hero);
    auto e = enemy(c.kind, c.x, 0, c.state);
    e->xv = c.xv;
    e->health = c.health;
    played.clear();
    for (int n = 0; n < 3000 && played.empty(); ++n) e->update();
    ASSERT_EQ(played.size(), c.death < 0 ? 1u : 2u);
    EXPECT_GE(played[0], c.from);
    EXPECT_LE(played[0], c.to);
    if (c.death >= 0) {
      EXPECT_EQ(played[1], c.death);
    }
    EXPECT_EQ(e->mstate, c.then);
  }
}

// The mannequin's blow lands on its flagged attack frames, only on a hero it
// faces, and turns him to face it.
TEST_F(EnemyTest, MannequinStrikesAHeroItFacesAndTurnsHimToIt) {
  cutscene[SCENE_GOD] = 1;
  struct strike_case {
    const char* name;
    float x, sx;
    bool lands;
    float hero_sx;
  };
  const strike_case cases[] = {
      {"right of him, facing him", 40, 4, true, 4},
      {"left of him, facing him", -40, -4, true, -4},
      {"right of him, facing away", 40, -4, false, 0},
  };
  for (const strike_case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->init(0, 0, 0, 0);
    hero->anime = nullptr;
    hero->fr = 0;
    hero->health = 100;
    hero->mstate = HERO_FREE;
    hero->sx = c.x > 0 ? -4 : 4;  // turned away
    auto e = enemy(KIND_MANNEQUIN, c.x, 0, ENEMY_ATTACK);
    e->sx = c.sx;
    e->swait = 10;
    int landed_on = -1;
    for (int n = 1; n <= 45 && e->mstate == ENEMY_ATTACK; ++n) {
      e->update();
      if (landed_on < 0 && hero->health != 100) landed_on = e->fr;
    }
    EXPECT_EQ(e->mstate, ENEMY_IDLE);
    if (!c.lands) {
      EXPECT_EQ(hero->health, 100);
      continue;
    }
    EXPECT_EQ(landed_on, 1);
    EXPECT_EQ(hero->health, 70);  // once: the blow puts him in his recoil
    EXPECT_EQ(hero->mstate, HERO_HIT);
    EXPECT_EQ(hero->sx, c.hero_sx);
  }
}

// The spray costs what is left of 160 - dist over 4, the health cut toward
// zero: a graze at 159.9 still costs a point, a spray at 0 costs 40.
TEST_F(EnemyTest, SprayCostsMoreTheNearerTheHeroStands) {
  cutscene[SCENE_GOD] = 1;
  struct spray_case {
    float x, y;
    int hero_state;
    int health;
  };
  const spray_case cases[] = {
      {159.9f, 0, HERO_FREE, 99}, {0.001f, 0, HERO_FREE, 60}, {100, 0, HERO_FREE, 85},
      {0, 10, HERO_FREE, 80},     {160, 0, HERO_FREE, 100},   {50, 0, HERO_HIT, 100},
      {50, 0, HERO_HELD, 100},
  };
  for (const spray_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    hero->health = 100;
    hero->mstate = c.hero_state;
    auto e = enemy(KIND_PATIENT, c.x, c.y, ENEMY_ATTACK);
    e->fr = 10;
    e->spray = 4;
    e->draw();
    EXPECT_EQ(e->sprayframe, 1);
    EXPECT_EQ(baddie::spraygraph->fr, 1);
    EXPECT_EQ(baddie::spraygraph->x, e->x - e->sx * 6);
    EXPECT_EQ(baddie::spraygraph->y, e->y + 32);
    EXPECT_EQ(baddie::spraygraph->sx, e->sx);
    EXPECT_EQ(hero->health, c.health);
    EXPECT_EQ(hero->mstate, c.health != 100 ? HERO_HIT : c.hero_state);
  }
}

// An attack plays through once: the spray's picture 0 for 4 frames and 1 to
// 7 for 5 each while the head is thrust forward, then idle again.
TEST_F(EnemyTest, PatientsAttackSpraysItsEightPicturesThenEnds) {
  cutscene[SCENE_GOD] = 1;
  hero->mstate = HERO_HELD;  // out of it
  auto e = enemy(KIND_PATIENT, 100, 0, ENEMY_ATTACK);
  e->swait = 10;
  std::vector<int> shown;
  int frames = 0;
  while (e->mstate == ENEMY_ATTACK && frames < 200) {
    const int before = e->sprayframe;
    e->update();
    ++frames;
    if (e->fr > 9 && before < 8 && e->sprayframe < 8) shown.push_back(e->sprayframe);
  }
  std::vector<int> expected(4, 0);
  for (int p = 1; p < 8; ++p) expected.insert(expected.end(), 5, p);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(e->mstate, ENEMY_IDLE);
  EXPECT_EQ(e->fr, 0);
  EXPECT_EQ(e->spray, 0);
  EXPECT_EQ(e->sprayframe, 0);
  // Its first frame shows for 8 passes and the ten after it for 9 each; the
  // rest frame, shown in the next pass, ends it in the pass after.
  EXPECT_EQ(frames, 8 + 10 * 9 + 1 + 1);
}

// ---------------------------------------------------------------- in play

std::shared_ptr<patient> enemy_at(size_t k) {
  std::vector<std::shared_ptr<patient>> all;
  for (const auto& g : *gol)
    if (auto e = std::dynamic_pointer_cast<patient>(g)) all.push_back(e);
  return k < all.size() ? all[k] : nullptr;
}

size_t enemies_in_room() {
  size_t n = 0;
  for (const auto& g : *gol) n += std::dynamic_pointer_cast<patient>(g) != nullptr;
  return n;
}

class EnemyScenario : public GameTest {};

// Asleep, a mannequin lets the hero walk through it; woken, it comes at him
// a pixel a frame, stops within its reach and strikes: he loses 30 and
// reels back until his recoil comes round. In the next room a patient
// sprays him, and one scuttling into him costs him 10.
TEST_F(EnemyScenario, AnEnemysLife) {
  write_room_n(1, {{"enemy", HERO_X + 150, HERO_Y, KIND_MANNEQUIN}});
  write_room_n(2, {{"enemy", HERO_X + 100, HERO_Y, KIND_PATIENT}});
  enum { ASLEEP, BACK, WAKING, APPROACH, STRIKE, RECOIL, SPRAY, CRAWL, DONE } phase = ASLEEP;
  long since = 0;
  std::shared_ptr<patient> e;
  float approach_from = 0;
  long approach_frames = 0, recoil_frames = 0;
  int struck = 0, sprayed = 0, crawled = 0;
  float hero_x_struck = 0;
  const int status = play_free([&](long p) {
    avatar& hero = *player[0];
    ++since;
    auto next = [&](auto ph) {
      phase = ph;
      since = 0;
    };
    switch (phase) {
      case ASLEEP:
        if (p == 1) {
          e = enemy_at(0);
          ASSERT_NE(e, nullptr);
          down(pf::KEY_RIGHT);
        }
        ASSERT_EQ(e->mstate, ENEMY_DORMANT) << p;
        ASSERT_EQ(hero.nearest_baddie(), nullptr);
        ASSERT_LT(p, 60);
        if (hero.x == HERO_X + 180) {  // through it
          up(pf::KEY_RIGHT);
          down(pf::KEY_LEFT);
          next(BACK);
        }
        return;
      case BACK:
        if (hero.x == HERO_X) {
          up(pf::KEY_LEFT);
          cutscene[SCENE_GOD] = 1;
          next(WAKING);
        }
        return;
      case WAKING:
        EXPECT_EQ(e->mstate, ENEMY_IDLE);
        approach_from = e->x;
        EXPECT_EQ(approach_from, HERO_X + 150);
        next(APPROACH);
        return;
      case APPROACH:
        if (e->mstate == ENEMY_APPROACH) ++approach_frames;
        if (e->mstate != ENEMY_APPROACH && approach_frames > 0) {
          EXPECT_EQ(e->x, HERO_X + 64);
          EXPECT_EQ(approach_frames, 150 - 64 + 1);  // the first without a step
          EXPECT_EQ(hero.nearest_baddie(), e);
          next(STRIKE);
        }
        return;
      case STRIKE:
        ASSERT_LT(since, 2000);
        if (hero.health != 100) {
          ++struck;
          EXPECT_EQ(hero.health, 70);
          EXPECT_EQ(hero.mstate, HERO_HIT);
          EXPECT_EQ(hero.anime, recoil);
          EXPECT_EQ(hero.sx, 4);  // turned to face it
          hero_x_struck = hero.x;
          next(RECOIL);
        }
        return;
      case RECOIL:
        ++recoil_frames;
        if (hero.mstate == HERO_FREE) {
          EXPECT_EQ(hero.health, 70);
          EXPECT_LT(hero.x, hero_x_struck);  // pushed back
          leave_for_room(2);
          e = enemy_at(0);
          ASSERT_NE(e, nullptr);
          next(SPRAY);
        }
        ASSERT_LT(recoil_frames, 200);
        return;
      case SPRAY:
        ASSERT_LT(since, 2000);
        if (hero.health != 70) {
          ++sprayed;
          // 100 pixels away: a quarter of the 60 short of 160.
          EXPECT_EQ(hero.health, 70 - 15);
          EXPECT_EQ(e->mstate, ENEMY_ATTACK);
          EXPECT_GT(e->fr, 9);
          EXPECT_EQ(hero.mstate, HERO_HIT);
          next(CRAWL);
        }
        return;
      case CRAWL:
        if (since == 1) hero.health = 100;
        if (hero.health != 100) {
          ++crawled;
          EXPECT_EQ(hero.health, 90);
          EXPECT_EQ(hero.mstate, HERO_HIT);
          EXPECT_LT(hero.dist(*e), 30);
          next(DONE);
          return;
        }
        ASSERT_LT(since, 300);
        // Down on all fours, scuttling at him.
        if (hero.mstate == HERO_FREE &&
            (e->mstate != ENEMY_CRAWLING || e->xv > -2 || e->x < hero.x)) {
          e->mstate = ENEMY_CRAWLING;
          e->x = hero.x + 50;
          e->xv = -5;
        }
        return;
      case DONE: stop();
    }
  });
  ASSERT_EQ(status, STOPPED);
  EXPECT_EQ(phase, DONE);
  EXPECT_EQ(struck, 1);
  EXPECT_GT(recoil_frames, 70);
  EXPECT_EQ(sprayed, 1);
  EXPECT_EQ(crawled, 1);
}

// Struck down by a hero whose frame carries the hit flag, a mannequin dies
// without a word outside the theatre and stays a pool of blood: the room
// gives it back dead. A record of an unknown kind beside it makes nothing.
TEST_F(EnemyScenario, KilledEnemyStaysDeadWhenTheRoomIsEnteredAgain) {
  write_room_n(1, {});
  write_room_n(
      2, {{"enemy", HERO_X - 100, HERO_Y, 5}, {"enemy", HERO_X + 20, HERO_Y, KIND_MANNEQUIN}});
  std::string printed;
  long died = 0, back = 0;
  const int status = play_free(
      [&](long p) {
        avatar& hero = *player[0];
        if (p == 1) {
          cutscene[SCENE_GOD] = 1;
          leave_for_room(2);
          EXPECT_EQ(enemies_in_room(), 1u);
          EXPECT_EQ(enemy_at(0)->enum_, 1);
        }
        if (back == 0) {
          // He stands his ground after the move, whatever it does to him.
          hero.health = 100;
          if (hero.mstate == HERO_FREE) arm(hero);
          ASSERT_LT(p, 2000);
          EXPECT_EQ(screenchange, 0);
          if (died == 0 && enemy_at(0)->mstate == ENEMY_DEAD) died = p;
          if (died != 0 && p == died + 100) {
            leave_for_room(1);
            leave_for_room(2);
            back = p;
          }
          return;
        }
        const std::shared_ptr<patient> e = enemy_at(0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->mstate, ENEMY_DEAD);
        EXPECT_EQ(hero.nearest_baddie(), nullptr);
        if (p == back + 80) {
          EXPECT_EQ(e->aimage, bloodanim2);
          EXPECT_EQ(e->fr, 3);
          stop();
        }
      },
      nullptr, &printed);
  ASSERT_EQ(status, STOPPED);
  EXPECT_GT(died, 1);
  // The unknown kind is announced, and the mannequin after it takes number 1.
  const size_t unknown = printed.find("Creating: [1] enemy - subtype: 5\n");
  EXPECT_NE(unknown, std::string::npos);
  EXPECT_NE(printed.find("Creating: [1] enemy - subtype: 1\n", unknown), std::string::npos);
  EXPECT_NE(printed.find("setting enemy's state to:254\n"), std::string::npos);
}

// In the God's theatre the kill makes the hero speak, once he is free, three
// boxes at the top of the screen in turn.
TEST_F(EnemyScenario, KillInTheTheatreMakesTheHeroSpeak) {
  write_room_n(1, {});
  write_room_n(THEATRE, {{"enemy", HERO_X + 20, HERO_Y, KIND_MANNEQUIN}});
  const std::vector<std::string> lines = {"What the hell was that thing?",
                                          "I don't think it was human. ", "It's dead, anyway... "};
  std::vector<std::string> seen;
  bool died = false;
  const int status = play_free(
      [&](long p) {
        avatar& hero = *player[0];
        if (p == 1) {
          cutscene[SCENE_GOD] = 1;
          leave_for_room(THEATRE);
        }
        ASSERT_LT(p, 2500);
        const std::shared_ptr<patient> e = enemy_at(0);
        if (!died) {
          hero.health = 100;
          if (hero.mstate == HERO_FREE) arm(hero);
          died = e->mstate == ENEMY_DEAD;
          return;
        }
        bool shown = false;
        for (const std::string& line : lines)
          if (box_shows(top_box(), line)) {
            shown = true;
            if (seen.empty() || seen.back() != line) seen.push_back(line);
          }
        if (hero.mstate != HERO_FREE) {
          EXPECT_FALSE(shown);  // he speaks once free
        }
        // Accept each box once it shows, letting go in between.
        if (shown)
          down(pf::KEY_Z);
        else
          up(pf::KEY_Z);
        if (seen.size() == lines.size() && screenchange == 0) stop();
      },
      readable_font);
  ASSERT_EQ(status, STOPPED);
  EXPECT_EQ(seen, lines);
}

}  // namespace
