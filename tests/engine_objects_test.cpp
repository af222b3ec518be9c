// The render queue, the room object list, the object factory and the room
// state, including passes that nest and rooms replaced during a pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/map_strings.h"
#include "engine/render_queue.h"
#include "engine_fixture.h"
#include "gameplay/hero.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"

namespace {

// A game object that counts its logic and draws and runs a test's logic.
struct probe : gameobj {
  // Counters the tests check after a pass to see which objects had their logic and draw run.
  int logics = 0, draws = 0;
  std::vector<int> inits;
  // Lets a test act in the middle of a pass, for example kill another object or replace the room.
  std::function<void(probe&)> on_logic;
  void logic() override {
    ++logics;
    if (on_logic) on_logic(*this);
  }
  void draw() override {
    ++draws;
    // Counts the draw and then still runs the base draw.
    graph::draw();
  }
  // Records the four arguments so the reset test can check what init was called with.
  void init(int x_, int y_, int subtype, int spawned) override {
    inits = {x_, y_, subtype, spawned};
  }
};

using ObjectsTest = EngineTest;

// Builds a probe with a type name, a depth and a number, and queues it on the current room's
// render queue.
std::shared_ptr<probe> queued(const std::string& type, float y, int n = 0) {
  auto p = std::make_shared<probe>();
  p->oparam1 = type;
  p->y = y;
  p->enum_ = n;
  p->number = n;
  grq->add(p);
  return p;
}

TEST_F(ObjectsTest, PassOverAQueueNeverAddedToDoesNothing) {
  // A pass over an empty queue must leave the colour set before it unchanged.
  pf::set_colour(1, 2, 3);
  graphq q;
  q.render(1, 0);
  int r, g, b;
  pf::get_colour(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(1, 2, 3));
}

// A sprite that notes its turn in the pass.
struct marker : graph {
  int id = 0;
  std::vector<int>* order = nullptr;
  // Appends its id to the shared vector, so the vector shows the order of the pass.
  void update() override { order->push_back(id); }
};

TEST_F(ObjectsTest, PassesRunBackToFrontAndEqualDepthsKeepTheirOrder) {
  // The order follows y plus soffset, smallest first, and equal sums keep their queuing order:
  // sums 10, 10, 10 and -1 give 3, 0, 1, 2.
  struct {
    std::vector<std::pair<float, int>> depth;  // y, soffset, in queuing order
    std::vector<int> expected;
  } cases[] = {
      {{{30, 0}, {10, 0}, {20, 0}}, {1, 2, 0}},
      {{{5, 0}, {5, 0}, {5, 0}}, {0, 1, 2}},
      {{{10, 0}, {0, 20}}, {0, 1}},
      {{{10, 0}, {0, 5}}, {1, 0}},
      {{{10, 0}, {5, 5}, {0, 10}, {-1, 0}}, {3, 0, 1, 2}},
  };
  for (const auto& c : cases) {
    graphq q;
    std::vector<int> order;
    for (size_t i = 0; i < c.depth.size(); ++i) {
      auto m = std::make_shared<marker>();
      m->id = static_cast<int>(i);
      m->order = &order;
      m->y = c.depth[i].first;
      m->soffset = c.depth[i].second;
      q.add(m);
      // A newly queued sprite starts fully opaque.
      EXPECT_EQ(m->alpha, 1.0f);
    }
    q.render();
    EXPECT_EQ(order, c.expected);
    order.clear();
    // A second pass must give the same order, so ties stay in queuing order from pass to pass.
    q.render();  // the same again on the next pass
    EXPECT_EQ(order, c.expected);
  }
}

// Adding the same object again to either list still leaves one entry in each.
TEST_F(ObjectsTest, AnObjectIsQueuedOnce) {
  auto p = queued("enemy", 0);
  grq->add(p);
  gol->add(p);
  EXPECT_EQ(grq->glist->count(), 1);
  EXPECT_EQ(gol->count(), 1);
}

TEST_F(ObjectsTest, KilledObjectsLeaveBothListsInTheirPass) {
  for (int level : {0, 7}) {
    SCOPED_TRACE(level);
    // SetUp runs again so the second debug level starts from a fresh room.
    SetUp();
    debug = level;
    ASSERT_TRUE(gameobj::make("player", 0, 0, 0, 1));
    auto a = queued("enemy", 10, 1);
    auto b = queued("item", 20, 2);
    auto c = queued("angel", 30, 3);
    // A plain graph, not a game object, flagged from the start: it leaves the queue with no
    // "gameobject killed" line, only its "killed:9" line at debug 7.
    auto plain = std::make_shared<graph>();
    plain->y = 25;
    plain->kill = 1;
    plain->number = 9;
    grq->add(plain);
    int count_in_logic = -1;
    // b flags itself and then counts the room; the count must already leave b out.
    b->on_logic = [&](probe& self) {
      self.kill = 1;
      count_in_logic = gol->Count();
    };
    // a kills c during its turn, before c's own turn: c is not run.
    a->on_logic = [&](probe&) { c->kill = 1; };

    // Removals print in depth order: item at 20, the plain graph at 25, then angel at 30, even
    // though a flagged the angel earlier in the pass.
    const std::string out = printed([] { grq->render(1, 0); });
    std::string expected = "gameobject killed: item\n";
    if (level == 7) expected += "killed:2\nkilled:9\n";
    expected += "gameobject killed: angel\n";
    if (level == 7) expected += "killed:3\nCount: Graphics - 2  Game Objects - 2\n";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(count_in_logic, 2);  // the hero and a: b no longer counts once flagged, nor c
    EXPECT_EQ(c->logics, 0);
    EXPECT_EQ(grq->glist->to_array(), (std::vector<std::shared_ptr<graph>>{answers::heroes[0], a}));
    EXPECT_EQ(gol->to_array(), (std::vector<std::shared_ptr<gameobj>>{answers::heroes[0], a}));
    // After the removals the next number is the two live objects plus one.
    EXPECT_EQ(nextgobj, 3);
  }
}

TEST_F(ObjectsTest, NextNumberAfterARemovalCountsTheRoomsObjects) {
  ASSERT_TRUE(gameobj::make("player", 0, 0, 0, 1));
  queued("enemy", 2, 1)->kill = 1;
  queued("item", 3, 3);
  queued("angel", 4, 4);
  printed([] { grq->render(); });
  // Hero, item and angel remain after the enemy's removal, so the next number is 4.
  EXPECT_EQ(nextgobj, 4);
}

TEST_F(ObjectsTest, ALaterObjectsKillWaitsForTheNextPass) {
  auto victim = queued("enemy", 10);
  auto killer = queued("angel", 20);
  // The killer runs after the victim has had its turn, so the victim is removed only on the next
  // pass, before its logic runs again.
  killer->on_logic = [&](probe&) { victim->kill = 1; };
  EXPECT_EQ(printed([] { grq->render(); }), "");
  EXPECT_EQ(gol->count(), 2);
  EXPECT_EQ(printed([] { grq->render(); }), "gameobject killed: enemy\n");
  EXPECT_EQ(victim->logics, 1);
  EXPECT_EQ(gol->count(), 1);
}

// A modal screen opened from an object's logic draws the room again.
TEST_F(ObjectsTest, NestedPassRunsEachObjectOnceAndRemovesOnce) {
  auto a = queued("angel", 10);
  auto b = queued("enemy", 20);
  auto c = queued("item", 30);
  auto d = queued("enemy", 5);
  // d at depth 5 has already run when a runs; moving it to 40 must not make the outer pass run it
  // a second time.
  a->on_logic = [&](probe&) {
    c->kill = 1;
    d->y = 40;  // the nested pass reorders the queue
    // With screenchange set, the nested pass only draws, so each object gets two draws but one
    // logic.
    screenchange = 1;
    grq->render();
    screenchange = 0;
  };
  const std::string out = printed([] { grq->render(); });
  EXPECT_EQ(out, "gameobject killed: item\n");
  EXPECT_EQ(a->logics, 1);
  EXPECT_EQ(b->logics, 1);
  EXPECT_EQ(d->logics, 1);
  EXPECT_EQ(c->logics, 0);
  EXPECT_EQ(a->draws, 2);
  EXPECT_EQ(b->draws, 2);
  EXPECT_EQ(d->draws, 2);
  // c was killed inside the nested pass but is removed and announced only once.
  EXPECT_EQ(gol->to_array(), (std::vector<std::shared_ptr<gameobj>>{a, b, d}));
  EXPECT_EQ(grq->glist->count(), 3);
}

// A door replaces grq and gol from inside the hero's logic.
TEST_F(ObjectsTest, RoomReplacedDuringAPassStopsTheOldRoom) {
  // Weak pointers let the test check that the old room's lists and objects are freed once the pass
  // ends.
  std::weak_ptr<graphq> old_queue = grq;
  std::weak_ptr<gameobjlist> old_list = gol;
  std::weak_ptr<probe> later, killed;
  int later_runs = 0;
  auto door = std::make_shared<probe>();
  door->oparam1 = "player";
  door->y = 10;
  {
    auto k = queued("enemy", 5);  // seen killed before the door: the pass has a removal to finish
    k->kill = 1;
    killed = k;
    grq->add(door);
    auto l = queued("item", 20);
    l->on_logic = [&](probe&) { ++later_runs; };
    later = l;
  }
  // The door leaves the new room holding only itself and sets the next number to 7; the test
  // checks that the old pass does not overwrite that number.
  door->on_logic = [&](probe&) {
    grq = std::make_shared<graphq>();
    gol = std::make_shared<gameobjlist>();
    nextgobj = 7;
    grq->add(door);
  };
  // Only grq owns the old queue: the pass must keep it alive itself.
  const std::string out = printed([] { grq->render(); });
  EXPECT_EQ(out, "gameobject killed: enemy\n");
  // The object after the door belongs to the old room and must not run.
  EXPECT_EQ(later_runs, 0);
  EXPECT_EQ(door->logics, 1);
  EXPECT_EQ(nextgobj, 7);
  EXPECT_EQ(gol->to_array(), (std::vector<std::shared_ptr<gameobj>>{door}));
  EXPECT_EQ(grq->glist->to_array(), (std::vector<std::shared_ptr<graph>>{door}));
  // The old room went with its lists.
  EXPECT_TRUE(old_queue.expired());
  EXPECT_TRUE(old_list.expired());
  EXPECT_TRUE(later.expired());
  EXPECT_TRUE(killed.expired());
  // The new room runs normally.
  door->on_logic = nullptr;
  grq->render();
  EXPECT_EQ(door->logics, 2);
}

TEST_F(ObjectsTest, UpdateRunsLogicOnlyInPlayAndFreezesStateTwoFiftyFive) {
  struct {
    int mstate, screenchange, edit;
    int logics, draws, swait_after;
  } cases[] = {
      {0, 0, 0, 1, 1, 2},   {0, 0, 2, 0, 1, 2},   {0, 1, 0, 0, 1, 2}, {255, 0, 0, 0, 0, 3},
      {255, 1, 0, 0, 1, 3}, {253, 0, 0, 1, 1, 2}, {0, 2, 0, 0, 0, 2},
  };
  for (const auto& c : cases) {
    probe p;
    p.mstate = c.mstate;
    p.swait = 3;
    screenchange = c.screenchange;
    edit = c.edit;
    p.update();
    EXPECT_EQ(std::make_tuple(p.logics, p.draws, p.swait),
              std::make_tuple(c.logics, c.draws, c.swait_after))
        << "mstate " << c.mstate << " screenchange " << c.screenchange << " edit " << c.edit;
  }
  screenchange = 0;
  edit = 0;
  probe p;
  p.swait = 3;
  // swait counts down by one per update and stops at zero: 3, 2, 1, 0, 0.
  for (int i = 0; i < 5; ++i) p.update();
  EXPECT_EQ(p.swait, 0);
}

TEST_F(ObjectsTest, TheEditorsSelectedObjectIsLabelledOnlyWhileEditing) {
  probe chosen, other;
  chosen.x = 40.7f;
  chosen.y = -20.2f;
  screenoffset = 10;
  screenyoffset = -30;
  s = 2;
  answers::make_editor().sobj = &chosen;
  struct {
    int edit;
    probe* drawn;
    size_t labels;
  } cases[] = {{0, &chosen, 0}, {1, &other, 0}, {2, &chosen, 1}};
  for (const auto& c : cases) {
    answers::editor_texts.clear();
    edit = c.edit;
    c.drawn->update();
    ASSERT_EQ(answers::editor_texts.size(), c.labels) << "edit " << c.edit;
  }
  // At the object's place on the screen, each coordinate cut toward zero.
  EXPECT_EQ(answers::editor_texts[0].text, "Selected!");
  // (40.7 - 10) * 2 = 61.4 gives 61; (-20.2 + 30) * 2 = 19.6 gives 19.
  EXPECT_EQ(answers::editor_texts[0].x, 61);
  EXPECT_EQ(answers::editor_texts[0].y, 19);
}

TEST_F(ObjectsTest, FactoryNumbersAnnouncesAndMakesOnlyKnownTypes) {
  std::shared_ptr<gameobj> hero, second, none;
  std::string out = printed([&] {
    hero = gameobj::make("player", 30, 40, 0, 0);
    // Names are matched exactly and case-sensitively; each refused name is still announced before
    // make returns null.
    for (const char* name : {"enemy", "Player", "PLAYER", "", "ghost"})
      EXPECT_FALSE(gameobj::make(name, 1, 2, 3, 0)) << name;
    second = gameobj::make("player", 50, 60, 1, 0);
    // Hero subtypes beyond 0 and 1 are refused after their announcement.
    EXPECT_FALSE(gameobj::make("player", 0, 0, 2, 0));
    EXPECT_FALSE(gameobj::make("player", 0, 0, -1, 0));
    none = gameobj::make("timeout", 0, 0, 0, 1);  // spawned: not announced
  });
  EXPECT_EQ(out,
            "Creating: [1] player - subtype: 0\n"
            "Creating: [1] enemy - subtype: 3\n"
            "Creating: [1] Player - subtype: 3\n"
            "Creating: [1] PLAYER - subtype: 3\n"
            "Creating: [1]  - subtype: 3\n"
            "Creating: [1] ghost - subtype: 3\n"
            "Creating: [1] player - subtype: 1\n"
            "Creating: [2] player - subtype: 2\n"
            "Creating: [2] player - subtype: -1\n");
  ASSERT_TRUE(hero);
  ASSERT_TRUE(second);
  EXPECT_FALSE(none);
  EXPECT_EQ(hero, answers::heroes[0]);
  EXPECT_EQ(second, answers::heroes[1]);
  EXPECT_EQ(hero->enum_, 0);
  EXPECT_EQ(second->enum_, 1);
  EXPECT_EQ(nextgobj, 2);
  // A placed object keeps its type name, x and y in oparam2 and oparam3 and its subtype in
  // oparam4, with temp 0.
  EXPECT_EQ(std::make_tuple(hero->x, hero->y, hero->oparam1, hero->oparam2, hero->oparam3,
                            hero->oparam4, hero->temp),
            std::make_tuple(30.0f, 40.0f, std::string("player"), 30, 40, 0, 0));
  EXPECT_EQ(gol->to_array(), (std::vector<std::shared_ptr<gameobj>>{hero, second}));
  EXPECT_EQ(grq->glist->count(), 2);
}

TEST_F(ObjectsTest, RoomStateIsRecordedOnTheFirstVisitAndRestoredLater) {
  stage = 3;
  gameobj::make("player", 0, 0, 0, 1);
  gameobj::make("player", 0, 0, 1, 1);
  // States the heroes carry into the room (their init keeps them).
  answers::heroes[0]->mstate = 7;
  answers::heroes[1]->mstate = 300;
  // The map of room 3 loaded again: new lists, both heroes placed anew.
  const auto enter = [] {
    grq = std::make_shared<graphq>();
    gol = std::make_shared<gameobjlist>();
    nextgobj = 1;
    return printed([] {
      gameobj::make("player", 0, 0, 0, 0);
      gameobj::make("player", 0, 0, 1, 0);
    });
  };
  // On the first visit nothing is restored: the states the heroes carried in are stored instead,
  // each cut to one byte (300 & 255 = 44).
  EXPECT_EQ(enter(), "Creating: [1] player - subtype: 0\nCreating: [1] player - subtype: 1\n");
  EXPECT_EQ(*gameobj::objstate(3, 0), 7);
  EXPECT_EQ(*gameobj::objstate(3, 1), 300 & 255);
  // Eight slots per room, so room 3's slot 1 sits at 3 * 8 + 1 = 25.
  EXPECT_EQ(gameobj::OBJSTATE[3 * 8 + 1], 44);  // stored room by room

  // Leaving by a door marks the room; a scene changes a stored state.
  *gameobj::visited(3) = 1;
  *gameobj::objstate(3, 1) = 12;
  // Once the room is marked visited, entering it sets each hero's state from its stored slot and
  // prints the value used.
  EXPECT_EQ(enter(),
            "Creating: [1] player - subtype: 0\nsetting player's state to:7\n"
            "Creating: [1] player - subtype: 1\nsetting player's state to:12\n");
  EXPECT_EQ(answers::heroes[0]->mstate, 7);
  EXPECT_EQ(answers::heroes[1]->mstate, 12);
}

TEST_F(ObjectsTest, RoomStateOutsideTheArraysIsNeitherRecordedNorRestored) {
  gameobj::make("player", 0, 0, 0, 1);
  gameobj::make("player", 0, 0, 1, 1);
  answers::heroes[1]->mstate = 99;
  gameobj::VISITED[1] = 1;
  struct {
    int room, number;
    bool visited;
  } cases[] = {
      {256, 1, false}, {-1, 1, false}, {1000000, 1, false}, {2, 8, false},
      {1, 8, true},    {1, -3, true},  {1, 1 << 30, true},
  };
  for (const auto& c : cases) {
    stage = c.room;
    nextgobj = c.number;
    if (c.visited) std::fill(gameobj::OBJSTATE.begin(), gameobj::OBJSTATE.end(), 5);
    // Copies of all three arrays, compared after the make to show that none of them was written.
    const auto visited = gameobj::VISITED, objstate = gameobj::OBJSTATE, maps = gameobj::MAPS;
    const std::string out = printed([] { gameobj::make("player", 0, 0, 1, 1); });
    EXPECT_EQ(out, "") << "room " << c.room << " number " << c.number;
    EXPECT_EQ(answers::heroes[1]->mstate, 99);
    EXPECT_EQ(gameobj::VISITED, visited);
    EXPECT_EQ(gameobj::OBJSTATE, objstate);
    EXPECT_EQ(gameobj::MAPS, maps);
  }
}

TEST_F(ObjectsTest, TheStateAccessorRefusesEveryIndexOutside) {
  std::vector<unsigned char> ten(10);
  struct {
    int row, rows, col, cols;
    bool inside;
  } cases[] = {
      {0, 1, 0, 8, true},
      {1, 2, 1, 5, true},
      {1, 2, 4, 5, true},
      {2, 2, 0, 5, false},
      {0, 2, 5, 5, false},
      {-1, 2, 0, 5, false},
      {0, 2, -1, 5, false},
      {0, 1, 0, 0, false},
      {9, 10, 0, 1, true},
      {10, 10, 0, 1, false},
      {0, 3, 0, 5, false},  // 15 entries do not fit in 10
      {2147483647, 2147483647, 7, 8, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gameobj::state(ten, c.row, c.rows, c.col, c.cols) != nullptr, c.inside)
        << c.row << " of " << c.rows << ", " << c.col << " of " << c.cols;
  // The fixed tables are 32 by 8 for maps, 256 by 8 for object states and 256 for visits.
  EXPECT_TRUE(gameobj::maps(31, 7));
  EXPECT_FALSE(gameobj::maps(32, 0));
  EXPECT_FALSE(gameobj::maps(0, 8));
  EXPECT_TRUE(gameobj::objstate(255, 7));
  EXPECT_FALSE(gameobj::objstate(256, 0));
  EXPECT_FALSE(gameobj::visited(256));
  // Sizes that changed without new arrays reach nothing, not a wrong entry.
  STAGEOBJS = 16;
  EXPECT_FALSE(gameobj::objstate(10, 3));
  STAGEOBJS = 8;
  STAGES = 300;
  EXPECT_FALSE(gameobj::visited(1));
}

TEST_F(ObjectsTest, ObjectRecordAlignsOnlyTheTypeName) {
  pf::bytebuffer buf = *pf::bytebuffer::create(4096);
  gameobj g;
  g.oparam1 = "enemy";
  g.oparam2 = -5;
  g.oparam3 = 70000;
  g.oparam4 = 2;
  // Name record at 2048: length byte 5, five letters and a zero end at 2055, padded up to 2080.
  // The three 4-byte ints follow unpadded at 2080, 2084 and 2088, ending at 2092.
  EXPECT_EQ(g.bwrite(buf, 2048), 2092);
  const std::vector<int> head(buf.data() + 2048, buf.data() + 2055);
  EXPECT_EQ(head, (std::vector<int>{5, 'e', 'n', 'e', 'm', 'y', 0}));
  EXPECT_EQ(buf.peek_int(2080), -5);
  EXPECT_EQ(buf.peek_int(2084), 70000);
  EXPECT_EQ(buf.peek_int(2088), 2);

  gameobj r;
  long next = 0;
  EXPECT_EQ(printed([&] { next = r.bread(buf, 2048); }), "[reading] enemy\n");
  EXPECT_EQ(next, 2092);
  EXPECT_EQ(std::make_tuple(r.oparam1, r.oparam2, r.oparam3, r.oparam4),
            std::make_tuple(std::string("enemy"), -5, 70000, 2));
}

TEST_F(ObjectsTest, BankStringsEndAtMultiplesOfThirtyTwo) {
  struct {
    std::string text;
    long at, next;
  } cases[] = {
      {"abc", 1027, 1056},
      {"", 1054, 1056},
      {"ab", 1052, 1056},
      {"", 1056, 1088},
      {std::string(255, 'x'), 0, 288},
  };
  for (const auto& c : cases) {
    pf::bytebuffer buf = *pf::bytebuffer::create(2048);
    EXPECT_EQ(stringwrite(c.text, buf, c.at), c.next) << c.text.size() << " at " << c.at;
    EXPECT_EQ(buf.peek_byte(c.at), static_cast<int>(c.text.size() & 255));
    EXPECT_EQ(buf.peek_byte(c.at + 1 + static_cast<long>(c.text.size())), 0);
    stringoffset r;
    printed([&] { r = stringread(buf, c.at); });
    EXPECT_EQ(r.str, c.text);
    EXPECT_EQ(r.offset, c.next);
  }
}

TEST_F(ObjectsTest, DamagedBankStringsReadSafely) {
  // Unterminated: the end of the buffer ends the text. The length byte still
  // says where the record ends ('g' at 7 is 103).
  const unsigned char bytes[] = {3, 'a', 'b', 'c', 'd', 'e', 'f', 'g'};
  pf::bytebuffer buf = *pf::bytebuffer::create(sizeof bytes);
  std::copy(std::begin(bytes), std::end(bytes), buf.data());
  struct {
    long at;
    std::string text;
    long next;
  } cases[] = {{0, "abcdefg", 32}, {7, "", 128}, {100, "", 128}, {-5, "", 0}, {8, "", 32}};
  for (const auto& c : cases) {
    stringoffset r;
    EXPECT_EQ(printed([&] { r = stringread(buf, c.at); }), "[reading] " + c.text + "\n");
    EXPECT_EQ(r.str, c.text) << "at " << c.at;
    EXPECT_EQ(r.offset, c.next) << "at " << c.at;
  }
  gameobj g;
  // The name record ends at 32 and the three ints lie beyond the 8-byte buffer, so they read as 0
  // and reading ends at 44.
  printed([&] { EXPECT_EQ(g.bread(buf, 0), 44); });
  EXPECT_EQ(std::make_tuple(g.oparam2, g.oparam3, g.oparam4), std::make_tuple(0, 0, 0));
}

// A damaged or hostile map must not reach the terminal's control codes
// through the lines that name what it holds.
TEST_F(ObjectsTest, NamesFromAMapPrintTheirControlCharactersEscaped) {
  const std::string hostile = "\x1b]0;owned\x07\x1b[2Jx\n";
  const std::string shown = "\\x1b]0;owned\\x07\\x1b[2Jx\\x0a";
  pf::bytebuffer buf = *pf::bytebuffer::create(64);
  stringwrite(hostile, buf, 0);
  stringoffset r;
  EXPECT_EQ(printed([&] { r = stringread(buf, 0); }), "[reading] " + shown + "\n");
  // Only the printed line is escaped; the text returned keeps its raw bytes.
  EXPECT_EQ(r.str, hostile);  // only the printed line is changed
  EXPECT_EQ(printed([&] { EXPECT_FALSE(gameobj::make(hostile, 1, 2, 3, 0)); }),
            "Creating: [1] " + shown + " - subtype: 3\n");
}

TEST_F(ObjectsTest, ListWritesOnlyLiveObjects) {
  auto a = queued("player", 0);
  auto b = queued("enemy", 0);
  auto c = queued("item", 0);
  a->oparam2 = 11;
  c->oparam4 = 3;
  b->kill = 1;
  pf::bytebuffer buf = *pf::bytebuffer::create(4096);
  long end = 0;
  EXPECT_EQ(printed([&] { end = gol->bwrite(buf, 1024); }),
            "Saving map: writing 2 game objects...\n[writing] player\n[writing] item\n");
  EXPECT_EQ(end, 1100);
  EXPECT_EQ(buf.peek_int(1056), 11);
  // Player's name record runs 1024 to 1056 and its ints to 1068; "item" starts there, its name
  // padded to 1088 and its ints ending at 1100.
  EXPECT_EQ(buf.peek_byte(1068), 4);  // "item" follows the player's record directly
  EXPECT_EQ(buf.peek_int(1096), 3);
}

TEST_F(ObjectsTest, ResetPutsObjectsBackAndDropsSpawnedOnes) {
  auto placed = queued("enemy", 0, 1);
  placed->oparam2 = 40;
  placed->oparam3 = 50;
  placed->oparam4 = 2;
  placed->fr = 6;
  auto spawned = queued("ice", 0, 2);
  spawned->temp = 1;
  spawned->oparam2 = 7;
  std::weak_ptr<gameobjlist> old_list = gol;
  // Only gol owns the list: the pass inside reset replaces it.
  const std::string out = printed([] { gol->reset(); });
  // Each object is listed with its number and dead flag. The spawned object, marked by temp 1, is
  // killed during reset and dropped.
  EXPECT_EQ(out, "[1]: enemy dead? 0\ngameobject killed: ice\n[2]: ice dead? 1\n");
  // A placed object is re-initialised from its stored x, y and subtype with spawned 0, and its
  // frame goes back to 0.
  EXPECT_EQ(placed->inits, (std::vector<int>{40, 50, 2, 0}));
  EXPECT_EQ(spawned->inits, (std::vector<int>{7, 0, 0, 1}));
  EXPECT_EQ(placed->fr, 0);
  EXPECT_EQ(gol->to_array(), (std::vector<std::shared_ptr<gameobj>>{placed}));
  EXPECT_EQ(grq->glist->count(), 1);
  EXPECT_TRUE(old_list.expired());
}

}  // namespace
