// Signposts, locks and doors: how a sign's lines read, and the whole game
// walking through doors, refused by locks, reading a message, and left
// where it is by doors that lead nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "gameplay/animations.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/inventory.h"
#include "gameplay/signposts.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/gameplay_fixture.h"
#include "tests/test_util.h"

using namespace scenario;

namespace {

const std::string ITEM_REFUSAL = "It's locked. I need a key... ";
const std::string SCENE_REFUSAL = "It seems to be closed... Maybe later? ";
const std::string MAP_REFUSAL = "The door is locked from the inside...  ";

class SignpostLines : public testing::Test {
 protected:
  void SetUp() override {
    inv = std::make_shared<inventory>();
    cutscene.assign(128, 0);
    gameobj::makestate();
    world = area = 1;
  }
  void TearDown() override {
    inv.reset();
    cutscene.clear();
  }
};

TEST_F(SignpostLines, TypesLocksAndLetterCase) {
  const auto carry = [](int n) { return [n] { inv->add(inv_slot::Create(n, 1)); }; };
  const auto flag = [](int n) { return [n] { cutscene[static_cast<size_t>(n)] = 1; }; };
  const auto level = [](int n) {
    return [n] { *gameobj::maps(1, 1) = static_cast<unsigned char>(n); };
  };
  struct Case {
    const char* what;
    std::string type, dest, script;
    std::function<void()> state;
    signpost read;
  };
  const Case cases[] = {
      {"a door", "3", "12,3", "u", nullptr, {3, "12,3", "U"}},
      {"a message in capitals", "1", "save", "hello", nullptr, {1, "SAVE", "HELLO"}},
      {"leading blanks and a tail", " 2x", "", "", nullptr, {2, "", ""}},
      {"Type 0", "0", "2,0", "U", nullptr, {}},
      {"empty Type", "", "2,0", "U", nullptr, {}},
      {"negative Type", "-3", "2,0", "U", nullptr, {}},
      {"Type not a number", "up", "2,0", "U", nullptr, {}},
      {"Type past the six prompts", "7", "2,0", "U", nullptr, {}},
      {"Type far past them", "9", "2,0", "U", nullptr, {}},
      {"item lock shut", "3", "12,3", "ITEMLOCK 9,U", carry(8), {1, "", ITEM_REFUSAL}},
      {"item lock open", "3", "12,3", "itemlock 9,u", carry(9), {3, "12,3", "U"}},
      {"scene lock shut", "6", "2,0", "SCENELOCK:4,L", flag(3), {1, "", SCENE_REFUSAL}},
      {"scene lock open", "6", "2,0", "SCENELOCK:4,L", flag(4), {6, "2,0", "L"}},
      {"map lock at level 1", "6", "2,0", "MAPLOCK 2,R", level(1), {1, "", MAP_REFUSAL}},
      {"map lock at level 2", "6", "2,0", "MAPLOCK 2,R", level(2), {6, "2,0", "R"}},
      {"map lock at level 3", "6", "2,0", "MAPLOCK 2,R", level(3), {6, "2,0", "R"}},
      {"no separator reads number 0", "3", "2,0", "ITEMLOCK9,U", carry(9), {1, "", ITEM_REFUSAL}},
      {"no separator, item 0 carried", "3", "2,0", "ITEMLOCK9,U", carry(0), {3, "2,0", "U"}},
      {"a comma as separator", "3", "2,0", "ITEMLOCK,9,U", carry(9), {3, "2,0", "U"}},
      {"blanks round the direction", "3", "2,0", "ITEMLOCK 9, U ", carry(9), {3, "2,0", "U"}},
      {"nothing after the comma", "3", "2,0", "ITEMLOCK 9,", carry(9), {3, "2,0", ""}},
      {"no comma: the number runs to the end",
       "3",
       "2,0",
       "ITEMLOCK 12",
       carry(12),
       {3, "2,0", ""}},
      {"no comma, shut", "3", "2,0", "ITEMLOCK 12", carry(1), {1, "", ITEM_REFUSAL}},
      {"a locked message", "1", "", "SCENELOCK 2,Hello", flag(2), {1, "", "HELLO"}},
      {"story flag past the flags",
       "3",
       "2,0",
       "SCENELOCK 128,U",
       [] { cutscene.assign(128, 1); },
       {1, "", SCENE_REFUSAL}},
      {"negative story flag",
       "3",
       "2,0",
       "SCENELOCK -1,U",
       [] { cutscene.assign(128, 1); },
       {1, "", SCENE_REFUSAL}},
      {"a locked sign with a bad Type", "9", "2,0", "ITEMLOCK 9,U", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.state) c.state();
    const signpost got = read_signpost(c.type, c.dest, c.script);
    EXPECT_EQ(got.type, c.read.type);
    if (c.read.type == 0) continue;
    EXPECT_EQ(got.dest, c.read.dest);
    EXPECT_EQ(got.script, c.read.script);
  }
}

// ------------------------------------------------------------ the whole game

constexpr int PATH_ROW = 10;
constexpr int HERO_X = 16;  // column 10 of a 20-column room
constexpr int HERO_Y = 80;  // on a path along row 10

// A room of 20 x 15 cells with a pale wall behind everything, a path along
// row 10 through the given columns under a camera that stays put, and the
// hero placed at column 10.
std::function<void(map&)> room_with_path(std::vector<int> cols, int leeway) {
  return [cols, leeway](map& room) {
    for (int c = 0; c < 20; ++c)
      for (int r = 0; r < 15; ++r) {
        room.p[0]->cell(c, r)->c = 6;
        room.p[0]->cell(c, r)->tileset = 1;
      }
    room.leeway = leeway;
    map::platform_count = static_cast<int>(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
      map::platforms[i].x = cols[i];
      map::platforms[i].y = PATH_ROW;
      map::camera[i].x = 10;
      map::camera[i].y = 7;
    }
    auto record = std::make_shared<gameobj>();
    record->oparam1 = "player";
    record->oparam2 = HERO_X;
    record->oparam3 = HERO_Y;
    gol->add(record);
  };
}

// Writes room n through the fixture's writer.
void write_room_number(int n, const std::function<void(map&)>& furnish) {
  const int was = stage;
  stage = n;
  write_room(furnish);
  stage = was;
}

// Damages the hero's record in a map file: its type name no longer names
// the hero, so the file is whole but places no hero.
void without_hero_record(const std::string& path) {
  std::vector<unsigned char> f = testutil::read_bytes(path);
  const std::string name = "\6player";
  auto at = std::search(f.begin(), f.end(), name.begin(), name.end());
  ASSERT_NE(at, f.end()) << path;
  at[3] = 'X';
  testutil::write_bytes(path, f);
}

// Mean of the red, green and blue of every fourth pixel of the back buffer.
double brightness() {
  std::vector<unsigned char> px(640 * 480 * 4);
  pf::read_pixels(0, 0, 640, 480, px.data());
  double sum = 0;
  for (size_t i = 0; i < px.size(); i += 16) sum += px[i] + px[i + 1] + px[i + 2];
  return sum / (3.0 * static_cast<double>(px.size() / 16));
}

// The lines of text between the line `from` and the next line starting with
// "case: " (or the end).
std::vector<std::string> lines_after(const std::string& out, const std::string& from) {
  std::vector<std::string> lines;
  size_t at = out.find(from + "\n");
  if (at == std::string::npos) return {"(" + from + " never printed)"};
  at += from.size() + 1;
  while (at < out.size()) {
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    if (line.rfind("case: ", 0) == 0) break;
    lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Steps of a scenario, each run at every present until it says it is done;
// k counts the presents since the step began.
using step = std::function<bool(long k)>;

class Doors : public GameTest {
 protected:
  // Plays the steps as play_steps does, with what the game prints captured.
  static testutil::run_result play_printing(std::vector<step> steps) {
    testutil::run_result r;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    r.status = run(play_steps(std::move(steps)));
    r.err = testing::internal::GetCapturedStderr();
    r.out = testing::internal::GetCapturedStdout();
    return r;
  }

  // Runs the steps once play has begun, then stops the game.
  static std::function<void(long)> play_steps(std::vector<step> steps) {
    struct progress {
      timeline t;
      size_t at = 0;
      long began = 0;
    };
    auto p = std::make_shared<progress>();
    return [p, steps](long f) {
      p->t.see(f);
      hurry_to_play(p->t, f);
      const long now = p->t.play(f);
      if (now < 2) return;
      if (p->at == steps.size()) stop();
      if (p->began == 0) p->began = now;
      if (steps[p->at](now - p->began)) {
        ++p->at;
        p->began = 0;
      }
    };
  }
};

TEST_F(Doors, WalkOutLoadTheRoomAndWalkIn) {
  write_room(room_with_path({2, 10, 18}, 0));
  write_room_number(2, room_with_path({2, 8, 18}, 1));

  struct seen {
    int stage, screenchange, fra;
    float x, y, sx;
    bool walkup, walkleft;
    double light;
  };
  std::vector<seen> door;  // every present from the one before the door on
  timeline t;
  testing::internal::CaptureStdout();
  const int status = run([&](long f) {
    t.see(f);
    hurry_to_play(t, f);
    const long p = t.play(f);
    if (p == 1) {
      sign_under_hero("6", "2,1", "U");
      // Room 1's own objects: number 3 keeps its state, a spawned one and
      // one numbered past the room's row of the state array do not.
      add_room_object(3, 42, 0);
      add_room_object(4, 43, 1);
      add_room_object(9, 44, 0);
      *gameobj::objstate(1, 4) = 7;
      down(pf::KEY_RIGHT);
    }
    if (p == 2) up(pf::KEY_RIGHT);
    if (p >= 1) {
      const avatar& h = *player[0];
      door.push_back({stage, screenchange, h.fra, h.x, h.y, h.sx, h.anime == walkup,
                      h.anime == walkleft, brightness()});
    }
    if (p == 1 + 48 + 24 + 5) stop();
  });
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, STOPPED);

  // The hero was held by the new game's opening, so his own state is 7.
  const size_t saving = out.find(
      "Saving state: 7\nSaving state: 42\nSaving state: 43\nSaving state: 44\n"
      "Going to room: 2 (position: 1)\nmaps/1/map2.map\n");
  ASSERT_NE(saving, std::string::npos) << out;
  EXPECT_NE(out.find("\nEntering direction: U\n", saving), std::string::npos);

  // Exit walk: 48 frames right, 2 pixels a frame, the screen darkening.
  ASSERT_EQ(door.size(), 1u + 48 + 24 + 5);
  const seen& before = door[0];
  EXPECT_EQ(before.stage, 1);
  EXPECT_EQ(before.x, HERO_X);
  for (size_t i = 1; i <= 48; ++i) {
    SCOPED_TRACE("exit walk frame " + std::to_string(i));
    const seen& s = door[i];
    EXPECT_EQ(s.stage, 1);
    EXPECT_EQ(s.screenchange, 1);
    EXPECT_EQ(s.x, HERO_X + 2.0f * static_cast<float>(i));
    EXPECT_EQ(s.y, HERO_Y);
    EXPECT_EQ(s.sx, 4);
    EXPECT_TRUE(s.walkleft);
    // The play loop's own fade-in veiled the frame before the door.
    if (i > 1) {
      EXPECT_LT(s.light, door[i - 1].light);
    }
  }
  EXPECT_GT(door[1].light, 100);
  EXPECT_LT(door[48].light, 12);  // black, but for the grain

  // Entry walk: from 48 pixels below path point 1 of room 2 (leeway 1),
  // 24 frames up, the screen brightening.
  for (size_t i = 1; i <= 24; ++i) {
    SCOPED_TRACE("entry walk frame " + std::to_string(i));
    const seen& s = door[48 + i];
    EXPECT_EQ(s.stage, 2);
    EXPECT_EQ(s.screenchange, 1);
    EXPECT_EQ(s.x, -48);
    EXPECT_EQ(s.y, 96 + 48 - static_cast<float>(i));
    EXPECT_TRUE(s.walkup);
    EXPECT_GT(s.light, door[48 + i - 1].light);
  }
  EXPECT_NEAR(door[72].light, door[1].light, 10);

  // Back in play in room 2, free, where the walk ended.
  const seen& after = door.back();
  EXPECT_EQ(after.stage, 2);
  EXPECT_EQ(after.screenchange, 0);
  EXPECT_EQ(after.x, -48);
  EXPECT_EQ(after.y, 120);
  EXPECT_EQ(player[0]->mstate, 0);
  EXPECT_EQ(here->leeway, 1);
  EXPECT_EQ(*gameobj::visited(1), 1);
  EXPECT_EQ(*gameobj::visited(2), 0);
  EXPECT_EQ(*gameobj::objstate(1, 3), 42);
  EXPECT_EQ(*gameobj::objstate(1, 4), 7);
}

// The player comes through still holding the door's control: the door the
// arrival leaves him on waits until it has been let go, then takes him.
TEST_F(Doors, ArrivingOnADoorWithItsControlHeldWaitsForItsRelease) {
  // Path point 1 of each room has a door back to the other's.
  const auto with_door = [](std::vector<int> cols, int col, const std::string& dest) {
    return [=](map& room) {
      room_with_path(cols, 0)(room);
      auto sign = signloc::Create();
      sign->addtext("3", 0);
      sign->addtext(dest, 1);
      room.p[1]->setcell(col, PATH_ROW, sign);
    };
  };
  write_room(with_door({2, 10, 18}, 10, "2,1"));
  write_room_number(2, with_door({2, 8, 18}, 8, "1,1"));
  timeline t;
  testing::internal::CaptureStdout();
  const int status = run([&](long f) {
    t.see(f);
    hurry_to_play(t, f);
    const long p = t.play(f);
    if (p == 1) down(pf::KEY_UP);
    if (p == 100) up(pf::KEY_UP);
    if (p == 110) down(pf::KEY_UP);
    if (p == 111) up(pf::KEY_UP);
    if (p == 200) stop();
  });
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, STOPPED);

  // Each door ends its entry walk before the next one starts: the settling
  // passes of the new room do not take the door the hero stands on.
  std::vector<std::string> doors;
  for (size_t at = out.find("Going to room: "); at != std::string::npos;
       at = out.find("Going to room: ", at + 1)) {
    const size_t entering = out.find("Entering direction: ", at);
    const size_t next = out.find("Going to room: ", at + 1);
    EXPECT_TRUE(entering != std::string::npos && (next == std::string::npos || entering < next))
        << out.substr(at, 200);
    doors.push_back(out.substr(at, out.find('\n', at) - at));
  }
  // 32 frames a door: held all along, one; pressed again, the way back.
  const std::vector<std::string> expected = {"Going to room: 2 (position: 1)",
                                             "Going to room: 1 (position: 1)"};
  EXPECT_EQ(doors, expected);
}

// A door under the hero locked by `lock`: its own control does nothing,
// action A shows the refusal in a box, and once `open` has run the door
// takes the hero to path point 1 of room `to`.
step locked_door(const std::string& lock, const std::function<void()>& open, int to) {
  auto from = std::make_shared<int>(0);
  return [=](long k) {
    if (k == 0) {
      *from = stage;
      sign_under_hero("3", std::to_string(to) + ",1", lock + ",D");
      down(pf::KEY_UP);
    }
    if (k == 1) up(pf::KEY_UP);
    if (k == 6) {
      EXPECT_EQ(stage, *from) << lock;
      EXPECT_EQ(screenchange, 0) << lock;
      down(pf::KEY_Z);
    }
    if (k == 7) up(pf::KEY_Z);
    if (k == 12) {
      EXPECT_EQ(screenchange, 1) << lock << ": the refusal's box";
      EXPECT_EQ(player[0]->fra, 1) << lock;
    }
    if (k == 40) down(pf::KEY_Z);
    if (k == 41) up(pf::KEY_Z);
    if (k == 80) {
      EXPECT_EQ(screenchange, 0) << lock;
      EXPECT_EQ(player[0]->fra, 0) << lock;
      EXPECT_EQ(stage, *from) << lock;
      open();
      down(pf::KEY_UP);
    }
    if (k == 81) up(pf::KEY_UP);
    if (k > 300) {
      ADD_FAILURE() << lock << " never opened";
      return true;
    }
    return k > 81 && stage == to && screenchange == 0;
  };
}

TEST_F(Doors, EachLockRefusesWithItsBoxUntilItOpens) {
  write_room(room_with_path({2, 10, 18}, 0));
  write_room_number(2, room_with_path({2, 8, 18}, 0));
  const int status = run(play_steps({
      locked_door(
          "ITEMLOCK 9", [] { inv->add(inv_slot::Create(9, 1)); }, 2),
      locked_door(
          "SCENELOCK 4", [] { cutscene[4] = 1; }, 1),
      locked_door(
          "MAPLOCK 2", [] { *gameobj::maps(1, 1) = 2; }, 2),
  }));
  ASSERT_EQ(status, STOPPED);
  EXPECT_EQ(stage, 2);
  // Each door entered walking down onto its arrival point.
  EXPECT_EQ(player[0]->x, -48);
  EXPECT_EQ(player[0]->mstate, 0);
}

// Each Type's door, taken by its prompt's key: the frames of the walk out
// and how far it takes the hero. The action prompts stand, up and down walk
// a pixel a frame, left and right two.
TEST_F(Doors, EachTypeWalksOutItsWayForItsFrames) {
  write_room(room_with_path({2, 10, 18}, 0));
  write_room_number(2, room_with_path({2, 8, 18}, 0));
  struct Case {
    int type, key;
    int frames;
    float dx, dy;
  };
  const Case cases[] = {
      {1, pf::KEY_Z, 16, 0, 0},     {2, pf::KEY_X, 16, 0, 0},      {3, pf::KEY_UP, 16, 0, -16},
      {4, pf::KEY_DOWN, 16, 0, 16}, {5, pf::KEY_LEFT, 48, -96, 0}, {6, pf::KEY_RIGHT, 48, 96, 0},
  };
  struct walk {
    int frames = 0;
    float dx = 0, dy = 0;
  };
  auto walks = std::make_shared<std::vector<walk>>();
  std::vector<step> steps;
  for (const Case& c : cases)
    steps.push_back([c, walks, from = std::make_shared<int>(0), x = std::make_shared<float>(0),
                     y = std::make_shared<float>(0)](long k) {
      if (k == 0) {
        *from = stage;
        *x = player[0]->x;
        *y = player[0]->y;
        walks->emplace_back();
        sign_under_hero(std::to_string(c.type), std::to_string(3 - stage) + ",1", "");
        down(c.key);
      }
      if (k == 1) up(c.key);
      if (stage == *from && screenchange == 1) {
        walk& w = walks->back();
        ++w.frames;
        w.dx = player[0]->x - *x;
        w.dy = player[0]->y - *y;
      }
      if (k > 200) ADD_FAILURE() << "Type " << c.type << " never took the door";
      return k > 200 || (stage != *from && screenchange == 0);
    });
  const int status = run(play_steps(steps));
  ASSERT_EQ(status, STOPPED);
  ASSERT_EQ(walks->size(), std::size(cases));
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE("Type " + std::to_string(cases[n].type));
    EXPECT_EQ((*walks)[n].frames, cases[n].frames);
    EXPECT_EQ((*walks)[n].dx, cases[n].dx);
    EXPECT_EQ((*walks)[n].dy, cases[n].dy);
  }
}

TEST_F(Doors, MessageSignpostShowsItsBoxThenUpgradesTheMap) {
  write_room(room_with_path({2, 10, 18}, 0));
  const int status = run(play_steps({[](long k) {
    if (k == 0) {
      sign_under_hero("2", "map upgrade 3", "hello");
      down(pf::KEY_X);
    }
    if (k == 1) up(pf::KEY_X);
    if (k == 6) {
      EXPECT_EQ(screenchange, 1);
      EXPECT_EQ(player[0]->fra, 1);  // his back turned, reading
      EXPECT_EQ(*gameobj::maps(1, 1), 0);
    }
    if (k == 20) down(pf::KEY_Z);
    if (k == 21) up(pf::KEY_Z);
    // The box has closed and the area map fades in; M closes it once shown.
    if (k == 60) {
      EXPECT_EQ(*gameobj::maps(1, 1), 3);
      EXPECT_EQ(screenchange, 1);
      tap(pf::KEY_M);
    }
    if (k == 300) {
      EXPECT_EQ(screenchange, 0);
      EXPECT_EQ(player[0]->fra, 0);
      EXPECT_EQ(stage, 1);
    }
    return k == 300;
  }}));
  ASSERT_EQ(status, STOPPED);
}

TEST_F(Doors, DoorsThatLeadNowhereLeaveTheHeroWhereHeIs) {
  write_room(room_with_path({2, 10, 18}, 0));
  write_room_number(2, room_with_path({2, 8, 18}, 0));
  write_room_number(3, room_with_path({2, 8, 18}, 0));
  std::vector<unsigned char> damaged = testutil::read_bytes("maps/1/map3.map");
  damaged[0] = 9;  // nine planes
  testutil::write_bytes("maps/1/map3.map", damaged);
  write_room_number(5, room_with_path({2, 8, 18}, 0));
  without_hero_record("maps/1/map5.map");

  struct Case {
    const char* what;
    std::string type, dest, script;
    int key;
    std::vector<std::string> out;  // what it prints on standard output
    int held = 1;                  // frames the key is held
  };
  const Case cases[] = {
      {"room past 255",
       "3",
       "300,0",
       "U",
       pf::KEY_UP,
       {"Door to room 300 (position: 0) ignored: rooms are numbered 1 to 255."}},
      // An author's way of leaving a door shut: it does nothing at all.
      {"room 0", "3", "0,1", "U", pf::KEY_UP, {}},
      {"negative room", "3", "-4,1", "U", pf::KEY_UP, {}},
      {"entry past the path",
       "3",
       "2,3",
       "U",
       pf::KEY_UP,
       {"Door to room 2 (position: 3) ignored: the room has 3 path points."}},
      {"negative entry",
       "3",
       "2,-1",
       "U",
       pf::KEY_UP,
       {"Door to room 2 (position: -1) ignored: the room has 3 path points."}},
      {"damaged room", "3", "3,0", "U", pf::KEY_UP, {}},
      // The door fires on each of those frames; the room's line is said once.
      {"damaged room, the key held", "3", "3,0", "U", pf::KEY_UP, {}, 5},
      {"room without its hero", "3", "5,0", "U", pf::KEY_UP, {}},
      {"story flag past the flags", "3", "2,0", "SCENELOCK 300,U", pf::KEY_UP, {}},
      {"negative story flag", "3", "2,0", "SCENELOCK -1,U", pf::KEY_UP, {}},
      {"Type past the prompts", "9", "2,0", "U", pf::KEY_UP, {}},
      {"SAVE without a message", "1", "SAVE", "", pf::KEY_Z, {}},
  };
  std::vector<step> steps;
  for (const Case& c : cases)
    steps.push_back([c](long k) {
      struct room_then {
        float x, y;
        std::shared_ptr<gameobjlist> objects;
        std::vector<std::shared_ptr<plane>> planes;
      };
      static room_then then;
      if (k == 0) {
        pf::print(std::string("case: ") + c.what);
        then = {player[0]->x, player[0]->y, gol, here->p};
        sign_under_hero(c.type, c.dest, c.script);
        down(c.key);
      }
      if (k == c.held) up(c.key);
      if (k < 8) return false;
      SCOPED_TRACE(c.what);
      EXPECT_EQ(stage, 1);
      EXPECT_EQ(screenchange, 0);
      EXPECT_EQ(player[0]->x, then.x);
      EXPECT_EQ(player[0]->y, then.y);
      EXPECT_EQ(gol, then.objects);
      EXPECT_TRUE(gol->contains(player[0].get()));
      EXPECT_EQ(here->p, then.planes);
      EXPECT_EQ(map::platform_count, 3);
      return true;
    });
  // A lock written without a comma reads its number to the end of the line
  // and leaves a door without a walk-in.
  steps.push_back([](long k) {
    if (k == 0) {
      pf::print("case: no comma");
      inv->add(inv_slot::Create(9, 1));
      sign_under_hero("3", "2,0", "ITEMLOCK 9");
      down(pf::KEY_UP);
    }
    if (k == 1) up(pf::KEY_UP);
    return stage == 2 && screenchange == 0;
  });
  // A missing room is made at the new-map prompts; it has no path point to
  // arrive at, so the hero stays where the last room left him.
  steps.push_back([typed = std::make_shared<size_t>(0)](long k) {
    const std::string answers = "1\n20\n15\n";
    if (k == 0) {
      pf::print("case: missing room");
      sign_under_hero("3", "4,0", "U");
      down(pf::KEY_UP);
    }
    if (k == 1) up(pf::KEY_UP);
    if (stage == 4 && screenchange == 1 && *typed < answers.size()) {
      const char c = answers[(*typed)++];
      if (c == '\n')
        tap(pf::KEY_RETURN);
      else
        pf::inject::text(std::string(1, c));
    }
    return stage == 4 && screenchange == 0;
  });

  const auto [status, out, err] = play_printing(steps);
  ASSERT_EQ(status, STOPPED);

  for (const Case& c : cases)
    EXPECT_EQ(lines_after(out, std::string("case: ") + c.what), c.out) << c.what;
  const std::string refused =
      "Map file maps/1/map3.map is damaged and was not loaded: plane count 9 is not 1 to 5.\n";
  EXPECT_EQ(err,
            refused + refused +
                "Map file maps/1/map5.map is damaged and was not loaded: it holds no record of the "
                "hero (type player, subtype 0).\n");
  const std::vector<std::string> no_comma = lines_after(out, "case: no comma");
  EXPECT_NE(std::find(no_comma.begin(), no_comma.end(), "Going to room: 2 (position: 0)"),
            no_comma.end());
  EXPECT_NE(std::find(no_comma.begin(), no_comma.end(), "Entering direction: "), no_comma.end());
  EXPECT_EQ(stage, 4);
  EXPECT_EQ(MAPZ, 1);
  EXPECT_EQ(map::platform_count, 0);
}

// A door that leads nowhere says why, and reads its room's file, once for
// each press of its control, however long it is held.
TEST_F(Doors, RefusedDoorSaysWhyOncePerPress) {
  write_room(room_with_path({2, 10, 18}, 0));
  write_room_number(2, room_with_path({2, 8, 18}, 0));
  write_room_number(3, room_with_path({2, 8, 18}, 0));
  std::vector<unsigned char> damaged = testutil::read_bytes("maps/1/map3.map");
  damaged[0] = 9;
  testutil::write_bytes("maps/1/map3.map", damaged);

  struct Case {
    const char* what;
    std::string dest;
    std::string out, err;  // what one press prints on standard output and error
  };
  const Case cases[] = {
      {"room past 255", "300,0",
       "Door to room 300 (position: 0) ignored: rooms are numbered 1 to 255.\n", ""},
      {"entry past the path", "2,3",
       "Door to room 2 (position: 3) ignored: the room has 3 path points.\n", ""},
      {"damaged room", "3,1", "",
       "Map file maps/1/map3.map is damaged and was not loaded: plane count 9 is not 1 to 5.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_game_globals();
    std::vector<step> steps = {[&c](long k) {
      if (k == 0) {
        sign_under_hero("3", c.dest, "U");
        down(pf::KEY_UP);
      }
      if (k == 30) up(pf::KEY_UP);
      if (k == 35) down(pf::KEY_UP);
      if (k == 60) up(pf::KEY_UP);
      return k == 65;
    }};
    const auto [status, out, err] = play_printing(steps);
    ASSERT_EQ(status, STOPPED);
    const auto count = [](const std::string& in, const std::string& line) {
      long n = 0;
      for (size_t at = in.find(line); !line.empty() && at != std::string::npos;
           at = in.find(line, at + 1))
        ++n;
      return n;
    };
    EXPECT_EQ(count(out, c.out), c.out.empty() ? 0 : 2) << out;
    EXPECT_EQ(err, c.err + c.err);
    EXPECT_EQ(stage, 1);
  }
}

// The delivered rooms in place of the fixture's.
void delivered_rooms() {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_DIR) + "/maps/1"))
    std::filesystem::copy_file(entry.path(), "maps/1/" + entry.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
}

// Up the cellar stairs he comes out standing in front of the hall's cellar
// door, on the floor where the Preacher stands.
TEST_F(Doors, UpTheCellarStairsOntoTheHallsFloor) {
  delivered_rooms();
  const int status = run(play_steps({[](long k) {
    if (k == 0) {
      enter_room(21);
      player[0]->x = static_cast<float>(here->planeat(gameplane)->worldat(5, 0)->x);
      down(pf::KEY_UP);
    }
    if (k == 1) up(pf::KEY_UP);
    if (k > 400) ADD_FAILURE() << "never came up";
    if (k > 400 || stage != 3 || screenchange != 0) return k > 400;
    std::shared_ptr<gameobj> preacher;
    for (const auto& g : *gol)
      if (g->oparam1 == "angel") preacher = g;
    EXPECT_TRUE(preacher);
    if (preacher) {
      EXPECT_EQ(player[0]->y, preacher->y);
    }
    EXPECT_EQ(here->planeat(gameplane)->mapat(static_cast<int>(player[0]->x), 0)->x, 41);
    return true;
  }}));
  ASSERT_EQ(status, STOPPED);
}

// Right and up held through the entrance hall's cellar door: he comes out
// on the cellar's way back, which waits for up to be let go, and right walks
// him on through the basement until a lock stops him. No room twice.
TEST_F(Doors, HeldRightAndUpThroughTheCellarDoorNeverComeBack) {
  delivered_rooms();
  auto rooms = std::make_shared<std::vector<int>>();
  const step held = [rooms](long k) {
    if (k == 0) {
      // The Preacher has spoken, so the cellar is open; the Devil's first
      // meeting is over, so nothing stops the walk.
      cutscene[SCENE_PREACHER] = 1;
      cutscene[SCENE_DEVIL] = 1;
      enter_room(3);
      player[0]->x = static_cast<float>(here->planeat(gameplane)->worldat(39, 0)->x);
      down(pf::KEY_RIGHT);
      down(pf::KEY_UP);
    }
    if (rooms->empty() || rooms->back() != stage) rooms->push_back(stage);
    if (k < 2600) return false;
    up(pf::KEY_RIGHT);
    up(pf::KEY_UP);
    return true;
  };
  const int status = run(play_steps({held}), 4000);
  ASSERT_EQ(status, STOPPED);
  // The entrance hall, the cellar stairs, the boiler room, the stores.
  const std::vector<int> expected = {3, 21, 22, 23};
  EXPECT_EQ(*rooms, expected);
}

TEST_F(Doors, HeavyDoorsSoundOnlyIntoAndOutOfTheLift) {
  write_room(room_with_path({2, 10, 18}, 0));
  write_room_number(2, room_with_path({2, 8, 18}, 0));
  write_room_number(9, room_with_path({2, 8, 18}, 0));
  // Each door: the room it leads to, and whether the heavy doors sound.
  const std::vector<std::pair<int, bool>> doors = {{2, false}, {9, true}, {2, true}, {1, false}};
  auto heard = std::make_shared<std::vector<bool>>();
  std::vector<step> steps;
  for (const auto& door : doors)
    steps.push_back([heard, to = door.first, seen = std::make_shared<bool>(false)](long k) {
      if (k == 0) {
        sign_under_hero("1", std::to_string(to) + ",1", "");
        foleychannel->stop();  // the title's sound may still be going
        down(pf::KEY_Z);
      }
      if (k == 1) up(pf::KEY_Z);
      // The first frame of the walk in.
      if (stage == to && !*seen) {
        *seen = true;
        heard->push_back(foleychannel->playing());
      }
      return *seen && screenchange == 0;
    });
  const int status = run(play_steps(steps));
  ASSERT_EQ(status, STOPPED);
  std::vector<bool> expected;
  for (const auto& door : doors) expected.push_back(door.second);
  EXPECT_EQ(*heard, expected);
}

TEST_F(Doors, EndingDoorStartsTheLastSceneInsteadOfARoomChange) {
  write_room(room_with_path({2, 10, 18}, 0));
  timeline t;
  long pressed = 0;
  testing::internal::CaptureStdout();
  const int status = run(
      [&](long f) {
        t.see(f);
        hurry_to_play(t, f);
        const long p = t.play(f);
        if (p == 1) {
          sign_under_hero("3", "200,0", "U");
          down(pf::KEY_UP);
          pressed = f;
        }
        if (p == 2) up(pf::KEY_UP);
        // Whatever the scene asks, it is answered.
        if (pressed != 0 && f > pressed + 2) {
          if (f % 10 == 0) down(pf::KEY_Z);
          if (f % 10 == 5) up(pf::KEY_Z);
        }
      },
      6000);  // the scene's lines, its walk and every card
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);  // the game ends there
  EXPECT_NE(pressed, 0);
  EXPECT_EQ(out.find("Going to room: "), std::string::npos);
}

// Room 19 plays the God's scene on arrival until it has played, with the
// hero; room 8 the Angel's once the God's has played and until hers has.
// Either starts once the entry walk is over, the hero standing where it
// ended.
TEST_F(Doors, ArrivalScenesOfTheGodsRoomAndTheChapel) {
  write_room(room_with_path({2, 10, 18}, 0));
  write_room_number(ROOM_THEATRE, room_with_path({2, 8, 18}, 0));
  write_room_number(ROOM_CHAPEL, room_with_path({2, 8, 18}, 0));
  struct Case {
    int room, god, angel;  // the room entered, with flags 3 and 4
    std::string first;     // the scene's first line, "" for none
  };
  const Case cases[] = {
      {ROOM_THEATRE, 0, 0, "You never saw me... "},
      {ROOM_THEATRE, 1, 0, ""},
      {ROOM_THEATRE, 2, 1, ""},
      {ROOM_CHAPEL, 1, 0, "Hi there... "},
      {ROOM_CHAPEL, 2, 0, "Hi there... "},
      {ROOM_CHAPEL, 0, 0, ""},
      {ROOM_CHAPEL, 1, 1, ""},
      {ROOM_CHAPEL, 2, 2, ""},
  };
  struct arrival {
    std::vector<std::string> lines;
    float x = 0, y = 0;  // where the first box found the hero
    int stage = 0;
    std::vector<unsigned char> flags;  // once the hero is free again
  };
  auto seen = std::make_shared<std::vector<arrival>>();
  set_clickbox_hook([seen](const box_call& b) {
    if (seen->empty()) return;
    arrival& a = seen->back();
    if (a.lines.empty()) {
      a.x = player[0]->x;
      a.y = player[0]->y;
      a.stage = stage;
    }
    a.lines.push_back(b.text);
  });
  std::vector<step> steps;
  for (const Case& c : cases)
    steps.push_back([c, seen](long k) {
      if (k == 0) {
        cutscene.assign(STORY_FLAGS, 0);
        cutscene[SCENE_OPENING] = 1;
        cutscene[SCENE_GOD] = static_cast<unsigned char>(c.god);
        cutscene[SCENE_ANGEL] = static_cast<unsigned char>(c.angel);
        seen->emplace_back();
        sign_under_hero("3", std::to_string(c.room) + ",1", "U");
        down(pf::KEY_UP);
      }
      if (k == 1) up(pf::KEY_UP);
      // The scene's boxes are closed as they come.
      if (k > 1 && screenchange == 1) {
        if (k % 4 == 0) down(pf::KEY_Z);
        if (k % 4 == 2) up(pf::KEY_Z);
        return false;
      }
      up(pf::KEY_Z);
      if (k < 40 || stage != c.room) return false;
      seen->back().flags = cutscene;
      return true;
    });
  testing::internal::CaptureStdout();
  const int status = run(play_steps(steps), 6000);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, STOPPED);
  ASSERT_EQ(seen->size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const arrival& a = (*seen)[k];
    SCOPED_TRACE("room " + std::to_string(c.room) + ", flags " + std::to_string(c.god) + " and " +
                 std::to_string(c.angel));
    std::vector<unsigned char> flags(STORY_FLAGS, 0);
    flags[SCENE_OPENING] = 1;
    flags[SCENE_GOD] = static_cast<unsigned char>(c.god);
    flags[SCENE_ANGEL] = static_cast<unsigned char>(c.angel);
    if (c.first.empty()) {
      EXPECT_TRUE(a.lines.empty());
    } else {
      ASSERT_FALSE(a.lines.empty());
      EXPECT_EQ(a.lines[0], c.first);
      EXPECT_EQ(a.stage, c.room);
      EXPECT_EQ(a.x, -48);  // path point 1 of the room, the walk up over
      EXPECT_EQ(a.y, 80);
      flags[c.room == ROOM_THEATRE ? SCENE_GOD : SCENE_ANGEL] = 1;
    }
    EXPECT_EQ(a.flags, flags);
  }
}

TEST_F(Doors, DamagedStartRoomEndsTheProgramNamingItsFile) {
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"cut short",
       [] {
         std::vector<unsigned char> damaged = testutil::read_bytes("maps/1/map1.map");
         damaged.resize(900);
         testutil::write_bytes("maps/1/map1.map", damaged);
       }},
      {"without its hero", [] { without_hero_record("maps/1/map1.map"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_room(room_with_path({2, 10, 18}, 0));
    c.damage();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run([](long f) {
      if (f == 1) down(pf::KEY_RETURN);  // past the opening card
      if (title_selection() >= 0) {
        ADD_FAILURE() << "the title screen came up at frame " << f;
        stop();
      }
    });
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("maps/1/map1.map is damaged"), std::string::npos) << err;
  }
}

}  // namespace
