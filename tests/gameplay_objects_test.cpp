// The game's answers to the engine's calls (engine/seams.h): the factory's
// types, where the first hero starts a new game, and a hero's pad as the
// engine's menus read it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/menu.h"
#include "engine/render_queue.h"
#include "gameplay/hero.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/state.h"
#include "platform/input.h"

namespace {

// Fixture giving every test a fresh, empty game world and the default controls, with nothing left
// over from the previous test.
class GameSeamsTest : public testing::Test {
 protected:
  void SetUp() override {
    pf::inject::reset();
    reset_game_globals();
    make_controlset();
    grq = std::make_shared<graphq>();
    gol = std::make_shared<gameobjlist>();
    // makestate runs last, after the render queue and object list it works with have been
    // replaced.
    gameobj::makestate();
  }
  void TearDown() override {
    pf::inject::reset();
    reset_game_globals();
  }

  // The object the factory makes, without its announcement.
  static std::shared_ptr<gameobj> make(const std::string& type, int x, int y, int subtype) {
    // The factory prints a "Creating:" line for each object; it is captured here and thrown away
    // so only the returned object matters.
    testing::internal::CaptureStdout();
    std::shared_ptr<gameobj> g = gameobj::make(type, x, y, subtype, 0);
    testing::internal::GetCapturedStdout();
    return g;
  }
};

TEST_F(GameSeamsTest, OnlyThePlayerTypeIsMadeAndOnlyForTheTwoHeroes) {
  make_item_templates();  // the starting inventory prints its entries by name
  std::shared_ptr<gameobj> hero, second;
  testing::internal::CaptureStdout();
  hero = gameobj::make("player", 30, 40, 0, 0);
  second = gameobj::make("player", 50, 60, 1, 0);
  // Both heroes print the same three starting entries, so the expected output repeats this block
  // after each announcement.
  const std::string starting_items = "Dancin' boots x 1\nDancin' boots x 1\nShiny leathers x 1\n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Creating: [1] player - subtype: 0\n" + starting_items +
                "Creating: [1] player - subtype: 1\n" + starting_items);
  // Matching is exact and case-sensitive: only "player" produces an object, and other names give
  // null.
  for (const char* name : {"Player", "PLAYER", "", "ghost", "timeup"})
    EXPECT_FALSE(make(name, 1, 2, 0)) << name;
  // Only subtypes 0 and 1 make a hero; anything outside that range gives null.
  EXPECT_FALSE(make("player", 0, 0, 2));
  EXPECT_FALSE(make("player", 0, 0, -1));
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero, player[0]);
  EXPECT_EQ(second, player[1]);
  EXPECT_EQ(player[0]->health, 100);
  EXPECT_EQ(std::make_pair(hero->x, hero->y), std::make_pair(30.0f, 40.0f));
}

TEST_F(GameSeamsTest, SecondMakeOfAHeroMovesHimAndKeepsTheGame) {
  auto hero = gameobj::make("player", 0, 0, 0, 1);
  ASSERT_TRUE(inv);
  std::vector<std::pair<int, int>> items;
  for (const auto& slot : *inv) items.push_back({slot->i, slot->n});
  // The new game's inventory holds exactly two slots, given here as (i, n) pairs.
  EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{5, 1}, {6, 1}}));
  const auto first_inv = inv;
  *gameobj::visited(9) = 1;

  // A room change: new lists, the map places the hero again.
  grq = std::make_shared<graphq>();
  gol = std::make_shared<gameobjlist>();
  auto again = gameobj::make("player", 70, 80, 0, 1);
  EXPECT_EQ(again, hero);
  EXPECT_EQ(std::make_tuple(again->x, again->y), std::make_tuple(70.0f, 80.0f));
  EXPECT_EQ(inv, first_inv);
  EXPECT_EQ(*gameobj::visited(9), 1);
  EXPECT_TRUE(gol->contains(hero));
}

TEST_F(GameSeamsTest, AStickHeldStepsAMenuDownEveryTwentyCallsAndUpEveryTen) {
  for (int p = 0; p < 2; ++p) {
    player[p] = std::make_shared<avatar>();
    player[p]->init(0, 0, p, 0);
  }
  struct Case {
    const char* what;
    double y;
    int calls, want_sel;
  };
  const Case cases[] = {
      {"down: calls 1, 21, 41", 1.0, 41, 3},
      {"down: not yet on call 40", 1.0, 40, 2},
      {"up: calls 1, 11, 21", -1.0, 21, 2},  // 0 -> 4 -> 3 -> 2
  };
  const std::vector<std::string> five{"a", "b", "c", "d", "e"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from cleared input: one joystick with its y axis held, and jwait cleared so
    // the first call already steps.
    pf::inject::reset();
    pf::inject::joystick_count(1);
    jc = 1;
    jwait = 0;
    pf::inject::joy_axis(0, 0, c.y);
    int sel = 0;
    // One menu call per frame with the axis held.
    for (int i = 0; i < c.calls; ++i) sel = menu(sel, five);
    EXPECT_EQ(sel, c.want_sel);
  }
}

}  // namespace
