// Items and the inventory: the pick-up in play with its message and the room
// state that keeps a taken item gone, the theatre's pick-up without asking,
// the morgue's hold-back, the inventory screen's verbs and browsing, the
// inventory's part of a save, and damaged item numbers and saves.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/sfx.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/input.h"
#include "tests/engine_fixture.h"
#include "tests/gameplay_fixture.h"
#include "tests/test_util.h"

using namespace scenario;

namespace {

using carried = std::vector<std::pair<int, int>>;  // item number, count, in list order

carried contents(const inventory& list) {
  carried out;
  for (const auto& slot : list) out.emplace_back(slot->i, slot->n);
  return out;
}

std::shared_ptr<inventory> holding(const carried& entries) {
  auto list = std::make_shared<inventory>();
  for (const auto& [i, n] : entries) list->add_last(inv_slot::Create(i, n));
  return list;
}

// ---------------------------------------------------------------- pictures a test can read

constexpr int INV_BLUE = 50;

// The font and the inventory pictures become numbered strips and the grain
// goes, so glyphs and pictures read back exactly.
void readable_pictures() {
  readable_font();
  my_inv = numbered_strip(32, 64, INV_BLUE);
  my_inv->mid_handle();
}

// Whether the screen is black all over (no grain: the pictures above).
bool all_black() {
  for (int y = 15; y < 480; y += 30)
    for (int x = 20; x < 640; x += 40)
      if (pixel(x, y) != std::array<int, 3>{0, 0, 0}) return false;
  return true;
}

bool lower_box_shows(const std::string& text) { return box_shows(lower_box(), text); }

// ---------------------------------------------------------------- rooms

// A door under the hero to path point 1 of room n, walked through as its
// control (right, for a door of type 6) is pressed.
void door_under_hero(int n) {
  plane* gp = here->planeat(gameplane);
  ASSERT_NE(gp, nullptr);
  const auto at = gp->mapat(static_cast<int>(player[0]->x), static_cast<int>(player[0]->y));
  auto sign = signloc::Create();
  sign->addtext("6", 0);
  sign->addtext(std::to_string(n) + ",1", 1);
  sign->addtext("U", 2);
  gp->setcell(at->x, at->y, sign);
  down(pf::KEY_RIGHT);
}

std::shared_ptr<game_item> room_item() {
  for (const auto& g : *gol)
    if (auto it = std::dynamic_pointer_cast<game_item>(g)) return it;
  return nullptr;
}

unsigned char& map_level() { return *gameobj::maps(1, 1); }

class ItemScenario : public GameTest {
 protected:
  // From the hero's first free frame, with pictures the test can read.
  static int play(const std::function<void(long)>& step) {
    return play_free(step, readable_pictures);
  }
};

std::vector<std::shared_ptr<game_item>> room_items() {
  std::vector<std::shared_ptr<game_item>> out;
  for (const auto& g : *gol)
    if (auto it = std::dynamic_pointer_cast<game_item>(g)) out.push_back(it);
  return out;
}

// Three items round the hero, who faces right: the drink 63 behind him (by
// the hero's distance, where height counts eight times), the radio 64 ahead
// and the coin 8 above him, which is 64 away. Only the drink is near enough;
// he turns to it. Through a door and back, it is gone for good.
TEST_F(ItemScenario, NearItemIsOfferedTakenWithItsMessageAndStaysGoneAfterADoorAndBack) {
  write_room_n(1, {{"item", HERO_X - 63, HERO_Y, ITEM_HEALTH_DRINK},
                   {"item", HERO_X + 64, HERO_Y, ITEM_RADIO},
                   {"item", HERO_X, HERO_Y - 8, ITEM_OLD_MAN_COIN}});
  write_room_n(2, {});
  std::shared_ptr<game_item> drink;
  long vanished = 0, shown = 0, done = 0, away = 0, back = 0;
  int fr_on_vanishing = -1;
  float facing_before = 0, facing_after = 0;
  bool sounded = false;
  carried after_pickup;
  const int status = play([&](long p) {
    const std::shared_ptr<avatar> hero = player[0];
    if (p == 1) {
      ASSERT_EQ(room_items().size(), 3u);
      drink = room_items()[0];
      for (const auto& it : room_items()) EXPECT_EQ(it->mstate, INOTGOT);
      EXPECT_EQ(drink->fra, ITEM_HEALTH_DRINK);
      EXPECT_EQ(drink->sx, 4);
      facing_before = hero->sx;
      down(pf::KEY_Z);
    }
    if (done == 0) {
      if (vanished == 0 && drink->mstate == IGOT) {
        vanished = p;
        fr_on_vanishing = hero->fr;
        EXPECT_EQ(screenchange, 1);
        up(pf::KEY_Z);  // the box waits for the accept to be let go
      }
      if (vanished != 0 && screenchange == 1)
        sounded = sounded || fx[FX_PICKUP]->channel->playing();
      if (vanished != 0 && screenchange == 1 && lower_box_shows("I got the Health Drink. ")) {
        if (shown == 0) {
          shown = p;
          EXPECT_FALSE(inv->got(ITEM_HEALTH_DRINK));  // the inventory takes it after the box
          down(pf::KEY_Z);
        } else {
          up(pf::KEY_Z);
        }
      }
      if (shown != 0 && screenchange == 0) {
        done = p;
        after_pickup = contents(*inv);
        facing_after = hero->sx;
        EXPECT_EQ(hero->anime, nullptr);
        up(pf::KEY_Z);
        door_under_hero(2);
      }
      return;
    }
    up(pf::KEY_RIGHT);
    if (away == 0) {
      if (stage == 2 && screenchange == 0) {
        away = p;
        door_under_hero(1);
      }
      return;
    }
    if (back == 0) {
      if (stage == 1 && screenchange == 0) {
        back = p;
        down(pf::KEY_Z);  // asking again, back where it lay
      }
      return;
    }
    const std::vector<std::shared_ptr<game_item>> again = room_items();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_NE(again[0], drink);
    EXPECT_LT(hero->dist(*again[0]), 64) << p;
    EXPECT_EQ(again[0]->mstate, IGOT) << p;
    EXPECT_EQ(again[1]->mstate, INOTGOT) << p;
    EXPECT_EQ(again[2]->mstate, INOTGOT) << p;
    EXPECT_EQ(screenchange, 0) << p;
    if (p == back + 40) stop();
  });
  ASSERT_EQ(status, STOPPED);
  EXPECT_GT(vanished, 1);
  EXPECT_EQ(fr_on_vanishing, 38);
  EXPECT_GT(shown, vanished);
  EXPECT_TRUE(sounded);
  EXPECT_EQ(facing_before, 4);
  EXPECT_EQ(facing_after, -4);
  EXPECT_GT(back, away);
  EXPECT_EQ(after_pickup, (carried{{ITEM_BOOTS, 1}, {ITEM_LEATHERS, 1}, {ITEM_HEALTH_DRINK, 1}}));
  EXPECT_EQ(contents(*inv), after_pickup);
}

TEST_F(ItemScenario, TheatreItemIsTakenUnaskedWithoutSoundOrMessage) {
  write_room_n(1, {});
  write_room_n(19, {{"item", HERO_X + 24, HERO_Y, ITEM_FIRST_AID}});
  long entered = 0, taken = 0;
  bool sounded = false, message = false;
  const int status = play([&](long p) {
    if (p == 1) {
      enter_room(19);
      entered = p;
      return;
    }
    if (taken != 0) return;
    sounded = sounded || fx[FX_PICKUP]->channel->playing();
    message = message || lower_box_shows("I got the First Aid Kit. ");
    if (inv->got(ITEM_FIRST_AID)) {
      taken = p;
      EXPECT_EQ(room_item()->mstate, IGOT);
      EXPECT_EQ(screenchange, 0);
      stop();
    }
  });
  ASSERT_EQ(status, STOPPED);
  EXPECT_GT(taken, entered);
  EXPECT_FALSE(sounded);
  EXPECT_FALSE(message);
  ASSERT_TRUE(inv->already_got(ITEM_FIRST_AID));
  EXPECT_EQ(inv->already_got(ITEM_FIRST_AID)->n, 1);
}

TEST_F(ItemScenario, MorgueHoldsItsItemsBackBelowMapLevelThree) {
  write_room_n(1, {});
  write_room_n(11, {{"item", HERO_X + 24, HERO_Y, ITEM_HANDGUN}});
  struct stage_of_story {
    long from;  // frame of play from which the level holds
    int level;
    long check;  // when the item's state and the inventory are looked at
    int state;
    bool carried;
  };
  const stage_of_story story[] = {
      {2, 2, 40, IWAIT, false},      // held back: A held all along takes nothing
      {60, 3, 300, IGOT, true},      // comes out and is taken
      {400, 2, 420, IWAIT, true},    // held back again, taken or not
      {430, 3, 450, INOTGOT, true},  // and back, to be taken once more
  };
  std::vector<int> states;
  std::vector<bool> carries;
  const int status = play([&](long p) {
    if (p == 1) {
      map_level() = 2;
      enter_room(11);
      down(pf::KEY_Z);
    }
    for (const stage_of_story& s : story)
      if (p == s.from) map_level() = static_cast<unsigned char>(s.level);
    // The pick-up's box: let go, then accept.
    if (screenchange == 1 && room_item()->mstate == IGOT) {
      if (lower_box_shows("I got the Handgun. "))
        down(pf::KEY_Z);
      else
        up(pf::KEY_Z);
    }
    for (const stage_of_story& s : story)
      if (p == s.check) {
        states.push_back(room_item()->mstate);
        carries.push_back(inv->got(ITEM_HANDGUN) != 0);
      }
    if (p == story[3].check) stop();
  });
  ASSERT_EQ(status, STOPPED);
  ASSERT_EQ(states.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("map level " + std::to_string(story[k].level) + " at frame " +
                 std::to_string(story[k].check));
    EXPECT_EQ(states[k], story[k].state);
    EXPECT_EQ(carries[k], story[k].carried);
  }
  ASSERT_TRUE(inv->already_got(ITEM_HANDGUN));
  EXPECT_EQ(inv->already_got(ITEM_HANDGUN)->n, 1);
}

// ---------------------------------------------------------------- the inventory screen

struct key_event {
  long frame;  // after the present of this frame of the screen (0: in play, before Space)
  int vk;
  bool down;
};

struct screen_case {
  const char* name;
  carried before;
  int health;
  std::vector<key_event> keys;
  std::vector<std::pair<long, int>>
      middle;  // (frame of the screen, item pictured in the middle; -1 none)
  carried after;
  int health_after, weapon_after;
  long closed_after;     // the last frame of the screen
  std::string examined;  // the text an "examine" box shows, if one opens
  int count_shown = -1;  // the digit shown on the first frame, -1 none
};

// Each case opens the screen in play with its inventory and keys, and is
// checked once the screen has closed; then the next case opens it again.
class InventoryScreen : public ItemScenario {
 protected:
  struct seen {
    long frame = 0, closed = 0, shut = 0;
    bool box_seen = false, box_down = false;
    std::vector<std::pair<long, int>> middle;
    int count_shown = -1;
    // The clear colour while the examine box shows.
    std::tuple<int, int, int> box_clear{-1, -1, -1};
  };

  static void check(const screen_case& c, const seen& s) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.closed, c.closed_after);
    EXPECT_EQ(s.middle, c.middle);
    EXPECT_EQ(contents(*inv), c.after);
    EXPECT_EQ(player[0]->health, c.health_after);
    EXPECT_EQ(player[0]->weapon, c.weapon_after);
    EXPECT_EQ(s.box_seen, !c.examined.empty());
    EXPECT_EQ(s.count_shown, c.count_shown);
    // The box draws the room behind it, which clears to the colour play had
    // set, not to the screen's black pause.
    if (!c.examined.empty()) {
      EXPECT_EQ(s.box_clear, std::make_tuple(10, 20, 30));
    }
    int r = 0, g = 0, b = 0;
    pf::get_cls_colour(r, g, b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(10, 20, 30));  // as found
  }

  static void play_screens(const std::vector<screen_case>& cases) {
    write_room_n(1, {});
    enum { IDLE, BEFORE, BLACK_IN, OPEN, CLOSED } phase = IDLE;
    size_t at = 0;
    seen s;
    const auto keys_at = [&](long k) {
      for (const key_event& e : cases[at].keys)
        if (e.frame == k) pf::inject::key(e.vk, e.down);
    };
    const int status = play([&](long p) {
      const screen_case& c = cases[at];
      const bool screen = pixel(636, 4) == std::array<int, 3>{200, 236, 103};
      const bool black = all_black();
      switch (phase) {
        case IDLE:
          inv = holding(c.before);
          player[0]->health = c.health;
          player[0]->weapon = 0;
          pf::set_cls_colour(10, 20, 30);
          s = seen();
          keys_at(0);
          tap(pf::KEY_SPACE);
          phase = BEFORE;
          return;
        case BEFORE:
          if (black) phase = BLACK_IN;
          return;
        case BLACK_IN:
          if (!screen) return;
          phase = OPEN;
          break;
        case OPEN:
          if (!black) break;
          phase = CLOSED;
          s.closed = s.frame;
          s.shut = p;
          return;
        case CLOSED:
          if (p < s.shut + 2) return;
          check(c, s);
          pf::inject::reset();
          pf::set_cls_colour(0, 0, 0);
          phase = IDLE;
          if (++at == cases.size()) stop();
          return;
      }
      if (!screen) {  // the examine box, over the room
        if (!s.box_seen && lower_box_shows(c.examined)) {
          s.box_seen = true;
          auto& [r, g, b] = s.box_clear;
          pf::get_cls_colour(r, g, b);
        }
        pf::inject::key(pf::KEY_Z, s.box_seen && !s.box_down);
        s.box_down = s.box_seen;
        return;
      }
      ++s.frame;
      if (s.frame == 1) {
        const int digit = frame_at(320 + 24 + 16, 240 + 28 + 16, FONT_BLUE) - 26;
        s.count_shown = digit >= 0 ? digit : -1;
      }
      for (const auto& [k, want] : c.middle)
        if (k == s.frame) s.middle.emplace_back(k, frame_at(320, 240, INV_BLUE));
      keys_at(s.frame);
      if (s.frame > 200) {
        ADD_FAILURE() << c.name << ": the screen did not close";
        stop();
      }
    });
    EXPECT_EQ(status, STOPPED);
    EXPECT_EQ(at, cases.size());
  }
};

constexpr int Z = pf::KEY_Z, X = pf::KEY_X, LEFT = pf::KEY_LEFT, RIGHT = pf::KEY_RIGHT,
              DOWN = pf::KEY_DOWN;

// A key pressed and let go after the present of frame k: the frame after
// sees the press.
std::vector<key_event> tapped(long k, int vk) { return {{k, vk, true}, {k, vk, false}}; }

std::vector<key_event> join(std::initializer_list<std::vector<key_event>> parts) {
  std::vector<key_event> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The screen moves the selection and the verb cursor after presenting, so
// an arrow that comes with a frame's present moves in that frame and shows
// in the next; the actions are read before drawing, in the next frame.
TEST_F(InventoryScreen, VerbsBrowsingAndClosing) {
  constexpr int DRINK = ITEM_HEALTH_DRINK, AID = ITEM_FIRST_AID, PLANK = ITEM_PLANK,
                BOOTS = ITEM_BOOTS, LEATHERS = ITEM_LEATHERS, RADIO = ITEM_RADIO;
  // clang-format off
  const screen_case cases[] = {
      {"use: a drink at 80 gives 100, at 100 it is still spent; used up, the carousel moves on",
       {{DRINK, 2}, {BOOTS, 1}}, 80,
       // A opens the verbs on frame 2; a new press uses (frame 5), and A still
       // held opens the verbs again; the next new press uses the last one.
       join({{{1, Z, true}, {3, Z, false}, {4, Z, true}, {5, Z, false}, {6, Z, true}, {7, Z, false}},
             tapped(9, X)}),
       {{1, DRINK}, {7, DRINK}, {8, BOOTS}}, {{BOOTS, 1}}, 100, 0, 10, "", 2},
      {"equip: the plank arms the hero and closes the screen at once",
       {{PLANK, 1}, {BOOTS, 1}}, 100, {{1, Z, true}, {2, Z, false}, {3, Z, true}},
       {{1, PLANK}}, {{PLANK, 1}, {BOOTS, 1}}, 100, 1, 4, ""},
      {"A held on opening enters the verbs; acting needs it let go and pressed again",
       {{PLANK, 1}}, 100, {{0, Z, true}, {5, Z, false}, {6, Z, true}},
       {{1, PLANK}}, {{PLANK, 1}}, 100, 1, 7, ""},
      {"examine: the boots' text in a box over the room, then browsing again",
       {{BOOTS, 1}, {LEATHERS, 1}}, 100, join({{{1, Z, true}, {2, Z, false}, {3, Z, true}}, tapped(6, X)}),
       {{1, BOOTS}, {5, BOOTS}}, {{BOOTS, 1}, {LEATHERS, 1}}, 100, 0, 7, "These look fine for dancin'... "},
      {"B from the verbs goes back to browsing; B from browsing closes",
       {{BOOTS, 1}}, 100, join({{{1, Z, true}, {2, Z, false}}, tapped(3, X), tapped(5, X)}),
       {}, {{BOOTS, 1}}, 100, 0, 6, ""},
      {"no verb: A does nothing",
       {{RADIO, 1}}, 100, join({{{1, Z, true}, {2, Z, false}}, tapped(3, X)}),
       {}, {{RADIO, 1}}, 100, 0, 4, ""},
      {"left and right go round the carousel",
       {{DRINK, 1}, {PLANK, 1}, {BOOTS, 1}}, 100,
       join({tapped(1, LEFT), tapped(2, RIGHT), tapped(3, RIGHT), tapped(5, X)}),
       {{1, DRINK}, {2, BOOTS}, {3, DRINK}, {4, PLANK}}, {{DRINK, 1}, {PLANK, 1}, {BOOTS, 1}}, 100, 0, 6, ""},
      {"up and down keep the one verb; B goes back to browsing",
       {{BOOTS, 1}}, 100, join({{{1, Z, true}, {2, Z, false}}, tapped(2, DOWN), tapped(3, pf::KEY_UP), tapped(4, X),
                              tapped(6, X)}),
       {}, {{BOOTS, 1}}, 100, 0, 7, ""},
      {"an arrow pressed in play before opening does not move the selection",
       {{BOOTS, 1}, {LEATHERS, 1}}, 100, join({tapped(0, RIGHT), tapped(3, X)}),
       {{1, BOOTS}, {3, BOOTS}}, {{BOOTS, 1}, {LEATHERS, 1}}, 100, 0, 4, ""},
      {"nothing carried: no item shows and B closes",
       {}, 100, join({{{1, Z, true}, {2, Z, false}}, tapped(2, LEFT), tapped(3, X)}),
       {{1, -1}, {3, -1}}, {}, 100, 0, 4, ""},
      {"a health item counted at nothing is used up",
       {{AID, 0}, {BOOTS, 1}}, 30,
       join({{{1, Z, true}, {2, Z, false}, {3, Z, true}, {4, Z, false}}, tapped(6, X)}),
       {{1, AID}, {6, BOOTS}}, {{BOOTS, 1}}, 100, 0, 7, ""},
      {"used up in the frame of a move left from the first item: the selection stays in the list",
       {{DRINK, 1}, {BOOTS, 1}, {LEATHERS, 1}}, 50,
       join({{{1, Z, true}, {2, Z, false}}, tapped(3, Z), tapped(4, LEFT), tapped(6, X)}),
       {{1, DRINK}, {5, LEATHERS}}, {{BOOTS, 1}, {LEATHERS, 1}}, 90, 0, 7, ""},
  };
  // clang-format on
  play_screens(std::vector<screen_case>(std::begin(cases), std::end(cases)));
}

// ---------------------------------------------------------------- the pictures

// Every item number has a picture of its own on the floor and on the
// inventory screen, and the floor picture stands on the handle's row.
TEST(ItemPictures, EveryItemIsDrawnInBothStrips) {
  const auto floor =
      pf::imagestrip::load_strip(std::string(GAME_DIR) + "/graphics/!items.png", 24, 24, 0, 25);
  const auto bag =
      pf::imagestrip::load_strip(std::string(GAME_DIR) + "/graphics/!inventory.png", 32, 32, 0, 64);
  ASSERT_TRUE(floor && bag);
  const auto solid = [](const pf::imagestrip& strip, int frame, int first_row) {
    int n = 0;
    const unsigned char* px = strip.pixels(frame);
    for (int k = first_row * strip.width(); k < strip.width() * strip.height(); ++k)
      n += px[4 * k + 3] >= 128;
    return n;
  };
  for (int i = 0; i < ITEMS; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_GE(solid(*floor, i, 0), 40);
    EXPECT_GE(solid(*bag, i, 0), 120);
    EXPECT_GT(solid(*floor, i, 20), 0);  // reaches down to the floor
    for (int j = 0; j < i; ++j) {
      EXPECT_NE(0, std::memcmp(floor->pixels(i), floor->pixels(j), 24 * 24 * 4)) << "same as " << j;
      EXPECT_NE(0, std::memcmp(bag->pixels(i), bag->pixels(j), 32 * 32 * 4)) << "same as " << j;
    }
  }
}

// ---------------------------------------------------------------- saves and damaged data

class InventoryData : public testing::Test {
 protected:
  void SetUp() override {
    make_item_templates();
    inv = std::make_shared<inventory>();
  }
  void TearDown() override { inv.reset(); }
};

TEST_F(InventoryData, AddMergesCountsAndPrintsEveryEntry) {
  const std::string out = printed([] {
    inv->add(inv_slot::Create(5, 1));
    inv->add(inv_slot::Create(4, 10));
    inv->add(inv_slot::Create(4, 10));
    inv->add(inv_slot::Create(8, 0));
    inv->add(inv_slot::Create(8, 0));
  });
  EXPECT_EQ(contents(*inv), (carried{{5, 1}, {4, 20}, {8, 0}}));
  EXPECT_EQ(inv->counter, 3);
  EXPECT_EQ(inv->got(8), 1);  // carried at a count of nothing
  EXPECT_EQ(inv->got(0), 0);
  EXPECT_EQ(out,
            "Dancin' boots x 1\n"
            "Dancin' boots x 1\nHandgun Bullets x 10\n"
            "Dancin' boots x 1\nHandgun Bullets x 20\n"
            "Dancin' boots x 1\nHandgun Bullets x 20\nFlashlight x 0\n"
            "Dancin' boots x 1\nHandgun Bullets x 20\nFlashlight x 0\n");
}

TEST_F(InventoryData, WrittenEntriesReadBackWithTheirLines) {
  inv = holding({{5, 1}, {6, 1}, {4, 20}, {0, 3}});
  pf::bytebuffer buffer;
  buffer.resize(1100);
  long end = 0;
  EXPECT_EQ(printed([&] { end = inv->bwrite(buffer, 1024); }),
            "Saving game: writing 4 inventory...\n");
  EXPECT_EQ(end, 1024 + 4 + 4 * 8);
  const int32_t stored[] = {4, 5, 1, 6, 1, 4, 20, 0, 3};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(buffer.peek_int(1024 + 4 * k), stored[k]) << k;

  inv = std::make_shared<inventory>();
  inv->add_last(inv_slot::Create(9, 1));  // emptied first
  long read_end = 0;
  const std::string out = printed([&] { read_end = inv->bread(buffer, 1024); });
  EXPECT_EQ(read_end, end);
  EXPECT_EQ(contents(*inv), (carried{{5, 1}, {6, 1}, {4, 20}, {0, 3}}));
  EXPECT_EQ(out,
            "Loading game: reading 4 inventory...\n"
            "Dancin' boots x 1\n"
            "Dancin' boots x 1\nShiny leathers x 1\n"
            "Dancin' boots x 1\nShiny leathers x 1\nHandgun Bullets x 20\n"
            "Dancin' boots x 1\nShiny leathers x 1\nHandgun Bullets x 20\nHealth Drink x 3\n");
}

// Item numbers come from map files and saves; a number without a template
// and a count that runs past the file are refused, never read out of bounds.
TEST_F(InventoryData, DamagedItemNumbersAndSavesAreRefused) {
  struct save_case {
    const char* name;
    std::vector<int32_t> ints;  // the buffer from the entry count on
    long tail;                  // stray bytes after them
    carried read;
    long end;  // offset returned, from the count's
  };
  const save_case saves[] = {
      {"equal items merge", {2, 4, 10, 4, 10}, 0, {{4, 20}}, 20},
      {"a count past the end reads the whole entries there",
       {3, 5, 1, 6, 1},
       4,
       {{5, 1}, {6, 1}},
       20},
      {"a huge count", {2000000000, 5, 1}, 0, {{5, 1}}, 12},
      {"a negative count reads nothing", {-5, 5, 1}, 0, {}, 4},
      {"item numbers without a template are skipped",
       {4, -1, 1, 13, 1, 7, 1, 99, 1},
       0,
       {{7, 1}},
       36},
      {"nothing after the offset", {}, 0, {}, 4},
      // Counts no pick-up could overflow, however the file was made.
      {"a count past the limit", {2, 4, 2147483647, 5, -7}, 0, {{4, ITEM_COUNT_MAX}, {5, 0}}, 20},
      {"equal items merge up to the limit",
       {2, 4, ITEM_COUNT_MAX, 4, 2147483647},
       0,
       {{4, ITEM_COUNT_MAX}},
       20},
  };
  for (const save_case& c : saves) {
    SCOPED_TRACE(c.name);
    pf::bytebuffer buffer;
    buffer.resize(8 + 4 * c.ints.size() + static_cast<size_t>(c.tail));
    for (size_t k = 0; k < c.ints.size(); ++k)
      buffer.poke_int(8 + 4 * static_cast<long>(k), c.ints[k]);
    inv = holding({{9, 1}});
    long end = 0;
    printed([&] { end = inv->bread(buffer, 8); });
    EXPECT_EQ(contents(*inv), c.read);
    EXPECT_EQ(end, 8 + c.end);
  }

  // A pick-up at the limit keeps the count there.
  inv = holding({{ITEM_BULLETS, ITEM_COUNT_MAX - 5}});
  gameobj bullets;
  bullets.oparam4 = ITEM_BULLETS;
  printed([&] { inv->pickup(bullets); });
  printed([&] { inv->pickup(bullets); });
  EXPECT_EQ(contents(*inv), (carried{{ITEM_BULLETS, ITEM_COUNT_MAX}}));

  // A map's item record: only the thirteen item numbers make an item.
  const struct {
    int subtype;
    bool made;
  } records[] = {{-1, false}, {0, true}, {12, true}, {13, false}, {25, false}, {1000, false}};
  for (const auto& r : records) {
    SCOPED_TRACE("item record of subtype " + std::to_string(r.subtype));
    grq = std::make_shared<graphq>();
    gol = std::make_shared<gameobjlist>();
    nextgobj = 1;
    std::shared_ptr<gameobj> g;
    printed([&] { g = gameobj::make("item", 0, 0, r.subtype, 0); });
    EXPECT_EQ(g != nullptr, r.made);
    EXPECT_EQ(gol->count(), r.made ? 1 : 0);
    EXPECT_EQ(nextgobj, r.made ? 2 : 1);
  }
  grq.reset();
  gol.reset();
}

}  // namespace
