// The characters and the corpse: how near the hero must come for each scene
// and talk, every conversation's lines by the story flags and the ratings,
// the flags each one moves on, the Strength Path endings, and the corpse's
// two thoughts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/render_queue.h"
#include "engine/text.h"
#include "gameplay/animations.h"
#include "gameplay/characters.h"
#include "gameplay/corpse.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "gameplay/state.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/gameplay_fixture.h"
#include "tests/test_util.h"

using namespace scenario;

namespace {

// ---------------------------------------------------------------- lines as the boxes show them

// One box: where it stood and what it said.
struct line {
  std::string where;  // "top", "reply 1" .. "reply 3", or "other" for a placement no talk uses
  std::string text;
  bool operator==(const line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const line& l) {
  return os << l.where << ": \"" << l.text << "\"";
}

line T(const std::string& text) { return {"top", text}; }
line R1(const std::string& text) { return {"reply 1", text}; }
line R2(const std::string& text) { return {"reply 2", text}; }
line R3(const std::string& text) { return {"reply 3", text}; }

// The character speaks in a white box at the top; the hero replies in the
// three lower placements, on blue.
line seen(const box_call& c) {
  const box_place top = top_box();
  std::string where = "other";
  if (c.x == top.x && c.y == top.y && c.w == top.w && c.h == top.h && c.white == 1) where = "top";
  for (int n = 1; n <= 3; ++n) {
    const box_place r = reply_box(n);
    if (c.x == r.x && c.y == r.y && c.w == r.w && c.h == r.h && c.white == 0)
      where = "reply " + std::to_string(n);
  }
  if (c.noback != 0 || c.prompt != PROMPT_A) where = "other";
  return {where, c.text};
}

// The dance's own verdict box ("That was ...") belongs to the dance, which
// may or may not run its full length here; the talks' lines are the point.
bool from_the_dance(const box_call& c) { return c.text.rfind("That was ", 0) == 0; }

// ---------------------------------------------------------------- how near

// The hero at x 0 and one character in no room, frame by frame without a
// display: the first box any scene or talk opens ends the step, and tells
// that it reacted.
struct opened {
  std::string text;
};

// A distance within every reach of the kind.
float near(int kind) { return kind == KIND_DEVIL || kind == KIND_ANGEL ? 60 : 100; }

class Reach : public testing::Test {
 protected:
  void SetUp() override {
    pf::inject::reset();
    make_controlset();
    cutscene.assign(STORY_FLAGS, 0);
    hero = std::make_shared<avatar>();
    hero->init(0, 0, 0, 0);
    player[0] = hero;
    set_clickbox_hook([](const box_call& c) { throw opened{c.text}; });
  }
  void TearDown() override {
    pf::inject::reset();
    reset_game_globals();
  }

  // Whether one frame of the character's logic, with the hero dx to its
  // left, starts the scene (flag still 0) or opens a talk (flag given, the
  // talk control held).
  bool reacts(int kind, int scene, int value, float dx) {
    cutscene.assign(STORY_FLAGS, 0);
    cutscene[static_cast<size_t>(scene)] = static_cast<unsigned char>(value);
    pf::inject::key(pf::KEY_Z, value != 0);
    auto npc = std::make_shared<angel>();
    npc->init(0, 0, kind, 0);
    npc->oparam4 = kind;
    npc->x = hero->x + dx;
    bool box = false;
    try {
      npc->logic();
    } catch (const opened&) {
      box = true;
    }
    screenchange = 0;
    return box || cutscene[static_cast<size_t>(scene)] != value;
  }

  testutil::scoped_folder dir_;
  std::shared_ptr<avatar> hero;
};

TEST_F(Reach, ScenesAndTalksOnlyStrictlyWithinTheirDistances) {
  struct Case {
    int kind, scene;
    float dx;  // the character's x less the hero's
    bool reacts;
  };
  const Case cases[] = {
      // The Preacher and the God only with the hero on their left.
      {KIND_PREACHER, SCENE_PREACHER, 64, false},
      {KIND_PREACHER, SCENE_PREACHER, 65, true},
      {KIND_PREACHER, SCENE_PREACHER, 191, true},
      {KIND_PREACHER, SCENE_PREACHER, 192, false},
      {KIND_PREACHER, SCENE_PREACHER, -100, false},
      {KIND_GOD, SCENE_GOD, 64, false},
      {KIND_GOD, SCENE_GOD, 65, true},
      {KIND_GOD, SCENE_GOD, 159, true},
      {KIND_GOD, SCENE_GOD, 160, false},
      {KIND_GOD, SCENE_GOD, -100, false},
      // The Devil and the Angel from either side.
      {KIND_DEVIL, SCENE_DEVIL, 32, false},
      {KIND_DEVIL, SCENE_DEVIL, 33, true},
      {KIND_DEVIL, SCENE_DEVIL, 95, true},
      {KIND_DEVIL, SCENE_DEVIL, 96, false},
      {KIND_DEVIL, SCENE_DEVIL, -32, false},
      {KIND_DEVIL, SCENE_DEVIL, -33, true},
      {KIND_DEVIL, SCENE_DEVIL, -95, true},
      {KIND_DEVIL, SCENE_DEVIL, -96, false},
      {KIND_ANGEL, SCENE_ANGEL, 32, false},
      {KIND_ANGEL, SCENE_ANGEL, 33, true},
      {KIND_ANGEL, SCENE_ANGEL, -95, true},
      {KIND_ANGEL, SCENE_ANGEL, -96, false},
  };
  for (const Case& c : cases) {
    // Each distance for the first meeting, then for a talk.
    EXPECT_EQ(reacts(c.kind, c.scene, 0, c.dx), c.reacts)
        << "scene, kind " << c.kind << " at " << c.dx;
    EXPECT_EQ(reacts(c.kind, c.scene, 1, c.dx), c.reacts)
        << "talk, kind " << c.kind << " at " << c.dx;
  }
}

TEST_F(Reach, TalksOnlyInTheStatesThatHaveThem) {
  struct Case {
    int kind, scene, value;
    bool talks;
  };
  const Case cases[] = {
      {KIND_PREACHER, SCENE_PREACHER, 3, true},
      {KIND_PREACHER, SCENE_PREACHER, 4, false},
      {KIND_DEVIL, SCENE_DEVIL, 2, false},
      {KIND_DEVIL, SCENE_DEVIL, 3, false},
      {KIND_ANGEL, SCENE_ANGEL, 2, true},
      {KIND_GOD, SCENE_GOD, 2, true},
      // An "angel" of no kind only stands.
      {4, SCENE_PREACHER, 1, false},
      {-1, SCENE_DEVIL, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reacts(c.kind, c.scene, c.value, near(c.kind)), c.talks)
        << "kind " << c.kind << " flag " << c.value;
  }
  // Without the talk control held there is no talk.
  pf::inject::key(pf::KEY_Z, false);
  cutscene[SCENE_GOD] = 1;
  auto god = std::make_shared<angel>();
  god->init(0, 0, KIND_GOD, 0);
  god->oparam4 = KIND_GOD;
  god->x = 100;
  EXPECT_NO_THROW(god->logic());
}

// With the talk control held as a character's scene ends, its first talk
// opens in the same frame. (The Devil's scene has frames of its own and a
// dance; the other three are lines only.)
TEST_F(Reach, TheFirstTalkFollowsTheSceneAtOnce) {
  struct Case {
    int kind, scene;
    std::string scene_ends, talk_begins;
    int flag_out;
  };
  const Case cases[] = {
      {KIND_PREACHER, SCENE_PREACHER, "I think that's the feeling I'm looking for. ",
       "I don't wanna hear it...  I'm dancin'. ", 1},
      {KIND_ANGEL, SCENE_ANGEL, "I can do it! ", "Did you go and stand up for youself yet? ", 1},
      {KIND_GOD, SCENE_GOD, "Possibly, yes. ", "Have you found another move yet? ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.talk_begins);
    cutscene.assign(STORY_FLAGS, 0);
    std::vector<std::string> lines;
    set_clickbox_hook([&lines](const box_call& b) { lines.push_back(b.text); }, true);
    pf::inject::key(pf::KEY_Z, true);
    auto npc = std::make_shared<angel>();
    npc->init(0, 0, c.kind, 0);
    npc->oparam4 = c.kind;
    npc->x = hero->x + near(c.kind);
    npc->logic();
    const auto talk = std::find(lines.begin(), lines.end(), c.talk_begins);
    ASSERT_NE(talk, lines.end());
    ASSERT_NE(talk, lines.begin());
    // A line of the scene before the talk.
    EXPECT_NE(std::find(lines.begin(), talk, c.scene_ends), talk);
    EXPECT_EQ(cutscene[static_cast<size_t>(c.scene)], c.flag_out);
  }
}

TEST_F(Reach, EachKindStandsInItsPoseWithItsMoves) {
  testing::internal::CaptureStdout();
  std::filesystem::create_directory_symlink(std::filesystem::path(GAME_DIR) / "graphics",
                                            "graphics");
  make_animations();
  testing::internal::GetCapturedStdout();
  struct Case {
    int kind;
    std::shared_ptr<anim> plays;
    int fra;
    std::array<std::shared_ptr<anim>, 3> moves;
  };
  const Case cases[] = {
      {KIND_PREACHER, rocker1, 0, {rocker1b, rocker1c, nullptr}},
      {KIND_DEVIL, nullptr, 4, {rocker2b, nullptr, nullptr}},
      {KIND_ANGEL, rocker3, 0, {nullptr, nullptr, nullptr}},
      {KIND_GOD, rocker4, 0, {rocker4b, rocker4c, rocker4d}},
      {7, nullptr, 0, {nullptr, nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto npc = std::make_shared<angel>();
    npc->init(100, 50, c.kind, 0);
    EXPECT_EQ(npc->x, 96);
    EXPECT_EQ(npc->y, 50);
    EXPECT_EQ(npc->sx, 4);
    EXPECT_EQ(npc->sy, 4);
    EXPECT_EQ(npc->image, angelstand->file);
    EXPECT_EQ(npc->anime, c.plays);
    EXPECT_EQ(npc->fra, c.fra);
    EXPECT_EQ(npc->rocka1, c.moves[0]);
    EXPECT_EQ(npc->rocka2, c.moves[1]);
    EXPECT_EQ(npc->rocka3, c.moves[2]);
  }
}

// ---------------------------------------------------------------- the conversations in play

// The four characters wait this far left of the hero, out of every reach,
// until a talk brings one near.
constexpr int AWAY = -200;

struct story {
  int preacher = 1, god = 1, angel = 1, devil = 1;  // story flags 1, 3, 4 and 5
  bool operator==(const story&) const = default;
};

std::ostream& operator<<(std::ostream& os, const story& s) {
  return os << "{1:" << s.preacher << " 3:" << s.god << " 4:" << s.angel << " 5:" << s.devil << "}";
}

story read_story() {
  return {cutscene[SCENE_PREACHER], cutscene[SCENE_GOD], cutscene[SCENE_ANGEL],
          cutscene[SCENE_DEVIL]};
}

void write_story(const story& s) {
  cutscene[SCENE_PREACHER] = static_cast<unsigned char>(s.preacher);
  cutscene[SCENE_GOD] = static_cast<unsigned char>(s.god);
  cutscene[SCENE_ANGEL] = static_cast<unsigned char>(s.angel);
  cutscene[SCENE_DEVIL] = static_cast<unsigned char>(s.devil);
}

// A talk: the story and the ratings it opens with, the lines it shows in
// order, and the story after it. A talk that starts the Preacher's or the
// God's dance puts the hero on his dancing frame 4 first; a run leaves a
// dance as it begins, so S2 (out) is checked only where it cannot change.
struct talk_case {
  const char* what;
  int kind;
  story in;
  float f, s2;
  std::vector<line> lines;
  story out;
  float s2_out;
  bool dances = false;
  bool later = false;  // the Devil's question answered with "Maybe later..."
};

// What a talk did.
struct talk_seen {
  std::vector<line> lines;
  story out;
  float f = 0, s2 = 0;
  int hero_fra = 0;
};

void check(const talk_case& c, const talk_seen& seen) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(seen.lines, c.lines);
  EXPECT_EQ(seen.out, c.out);
  EXPECT_EQ(seen.f, c.f);
  // The Devil's dances keep no rating, so S2 is already what it stays.
  if (c.dances && c.kind != KIND_DEVIL)
    EXPECT_EQ(seen.hero_fra, 4);
  else
    EXPECT_EQ(seen.s2, c.s2_out);
}

class Talks : public GameTest {
 protected:
  // Plays a new game in a room that holds the four characters out of reach
  // and has the talks one after another: each sets its story and ratings,
  // brings its character within reach and holds the talk control for one
  // frame. The boxes are taken as read as they open. The Devil's question
  // is answered with the arrows and the control. A dance that a talk starts
  // ends the run as it holds the hero, unless it is to be danced whole;
  // the boxes of a dance danced whole are answered too, and its verdict is
  // no line of the talk. Past the last talk the game runs on until it ends
  // when ends_game is set, else the run stops.
  struct run_result {
    std::vector<talk_seen> seen;
    int status = 0;
    std::string printed;
  };
  static run_result talks(const std::vector<talk_case>& cases, bool whole_dance = false,
                          bool ends_game = false) {
    std::vector<record> characters;
    for (int kind : {KIND_PREACHER, KIND_DEVIL, KIND_ANGEL, KIND_GOD})
      characters.push_back({"angel", HERO_X + AWAY, HERO_Y, kind});
    write_room_n(1, characters);
    run_result r;
    size_t next = 0;                       // the next talk to open
    bool open = false;                     // a talk has been opened and not yet seen to its end
    bool moved = false, answered = false;  // the Devil's question
    bool tap_later = false;
    talk_seen now;
    const auto finish = [&] {
      now.out = read_story();
      now.f = avatar::firstrating;
      now.s2 = avatar::secondrating;
      now.hero_fra = player[0]->fra;
      r.seen.push_back(now);
      open = false;
    };
    // The opening scene's boxes are taken as read too, which makes a new
    // game quicker to reach.
    set_clickbox_hook(
        [&](const box_call& c) {
          if (open && !from_the_dance(c)) now.lines.push_back(seen(c));
        },
        true);
    r.status = play_free(
        [&](long) {
          avatar& hero = *player[0];
          if (open) {
            up(pf::KEY_Z);
            if (!answered && screenchange == 1 && !now.lines.empty() &&
                now.lines.back().text == "Cool, brother... ") {
              // The question: let go, move to "Maybe later..." once the menu
              // takes the arrows again, then accept.
              if (cases[next - 1].later && !moved) {
                if (jwait == 0) tap(pf::KEY_DOWN);
                moved = jwait == 0;
                return;
              }
              down(pf::KEY_Z);
              answered = true;
              return;
            }
            if (hero.mstate == HERO_HELD && !whole_dance) {
              finish();
              stop();
            }
            if (screenchange == 1) return;  // a dance danced whole, or its verdict
            finish();
          }
          if (next == cases.size()) {
            if (!ends_game) stop();
            // The cards that end the game give way to the control.
            if (hero.fra >= 0) tap_later = !tap_later;
            if (tap_later)
              down(pf::KEY_Z);
            else
              up(pf::KEY_Z);
            return;
          }
          const talk_case& c = cases[next++];
          write_story(c.in);
          avatar::firstrating = c.f;
          avatar::secondrating = c.s2;
          for (const auto& g : *gol)
            if (std::dynamic_pointer_cast<angel>(g))
              g->x = hero.x + (g->oparam4 == c.kind ? near(c.kind) : AWAY);
          now = {};
          moved = answered = false;
          open = true;
          down(pf::KEY_Z);
        },
        nullptr, &r.printed, 20000);
    return r;
  }

  static talk_seen talk(const talk_case& c) {
    const run_result r = talks({c});
    return r.seen.empty() ? talk_seen{} : r.seen.front();
  }

  static std::shared_ptr<angel> character_in_room(int kind) {
    for (const auto& g : *gol)
      if (auto c = std::dynamic_pointer_cast<angel>(g); c && c->oparam4 == kind) return c;
    return nullptr;
  }
};

std::vector<line> operator+(std::vector<line> a, const std::vector<line>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<line> preacher_asks_for_shoes = {
    T("I don't wanna hear it...  I'm dancin'. "),
    R3("I'm sorry. "),
    T("Get me those shoes, baby.  Get me those shoes. "),
};

const std::vector<line> preacher_wants_leathers =
    preacher_asks_for_shoes + std::vector<line>{
                                  R1("That other guy said I already have suitable shoes. "),
                                  T("Actually they do look alright. "),
                                  T("I didn't really look at 'em before. "),
                                  T("But you gotta have the leathers to be a quiffjack... "),
                                  T("Come back when you've got 'em. "),
                                  R3("But... "),
                                  T("You think you can dance like this... "),
                                  T("Without the shiny, shiny leather? "),
                                  T("You must be mad! Now go, get it for me. "),
                                  T("I might even teach you this move! "),
                              };

const std::vector<line> preacher_asks_for_leathers = {
    T("Look at me... I'm dancing, I'm dancin'. "),
    R3("I'm sorry. "),
    T("Go get me those fine, fine leathers.... "),
};

std::vector<line> preacher_wants_a_pompadour(bool cool) {
  return preacher_asks_for_leathers + std::vector<line>{
                                          R1(cool ? "I'm rocking the shinest leathers, man. "
                                                  : "Apparently I'm already donned in leather. "),
                                          T("Now that I look at you, "),
                                          T("You do seem to be. "),
                                          T("But what kind of quiffjack... "),
                                          T("Don't got not pompadour? "),
                                          cool ? R1("What now? ") : R3("Excuse me? "),
                                          T("You think you can dance like me... "),
                                          T("Without a slicked back hairdo? "),
                                          T("You think I'm some kinda fool? "),
                                          T("Do that that and then it's time for dancin'! "),
                                      };
}

const std::vector<line> preacher_asks_for_hair = {
    T("These moves burn holes in the universe! "),
    R3("I'm not that impressed... "),
    T("So when you gonna see about that coiffure of yours? "),
};

std::vector<line> preacher_dances_for_her(const line& reply) {
  return preacher_asks_for_hair +
         std::vector<line>{
             R1("My hair doesn't matter! My moves do. "),
             T("Well either way, "),
             T("Actually that's a fine hairdo anyway! "),
             T("I'm sorry for messing you around... Still wanna dance?  "),
             reply,
             T("Ok. "),
             T("To perform the 'king point' you must mash the <S> button! "),
             T("Mash it like you mean it... "),
             T("Mash it proper, like! "),
         };
}

const std::vector<line> preacher_refused =
    preacher_asks_for_hair + std::vector<line>{
                                 R1("Actually I don't wanna dance with you. "),
                                 R1("She's more important to me... "),
                                 R2("Than your fancy moves. "),
                                 R1("You know where you can shove your pompadour! "),
                                 R1("I'm off to dance with my girl. "),
                             };

std::vector<line> preacher_dances_for_god(const line& first, const line& reply) {
  return preacher_asks_for_hair +
         std::vector<line>{
             first,
             T("I hadn't really noticed before. "),
             T("Actually that's a mighty fine cut my friend. "),
             T("I think you've earned yourself a dance with the best. "),
             reply,
             T("Alright, you asked for it. You got it. "),
             T("To perform the 'king point' you must mash the <S> button! "),
             T("Mash it like you mean it... "),
             T("It's time for dancin'! "),
         };
}

// clang-format off
const std::vector<talk_case> preacher_cases = {
    {"shoes: the Devil not met", KIND_PREACHER, {1, 0, 0, 0}, 0, 0, preacher_asks_for_shoes, {1, 0, 0, 0}, 0},
    {"shoes accepted once the Devil has danced", KIND_PREACHER, {1, 0, 0, 1}, 0, 0.3f, preacher_wants_leathers,
     {2, 0, 0, 1}, 0.3f},
    // Reading the corpse's thoughts before this talk must not lock the story.
    {"shoes accepted after the corpse's first thought", KIND_PREACHER, {1, 0, 0, 2}, 0, 0, preacher_wants_leathers,
     {2, 0, 0, 2}, 0},
    {"shoes accepted after both thoughts", KIND_PREACHER, {1, 0, 0, 3}, 0, 0, preacher_wants_leathers, {2, 0, 0, 3},
     0},
    {"leathers: the Angel not met", KIND_PREACHER, {2, 0, 0, 1}, 0, 0, preacher_asks_for_leathers, {2, 0, 0, 1}, 0},
    {"leathers: past the Angel's scene", KIND_PREACHER, {2, 0, 2, 1}, 0, 0, preacher_asks_for_leathers,
     {2, 0, 2, 1}, 0},
    {"leathers accepted, F at 0.75", KIND_PREACHER, {2, 0, 1, 1}, 0.75f, 0, preacher_wants_a_pompadour(false),
     {3, 0, 1, 1}, 0},
    {"leathers accepted, F above 0.75", KIND_PREACHER, {2, 0, 1, 1}, 0.76f, 0, preacher_wants_a_pompadour(true),
     {3, 0, 1, 1}, 0},
    {"hair: neither the Angel's promise nor the God's talk", KIND_PREACHER, {3, 1, 1, 1}, 0.8f, 0.8f,
     preacher_asks_for_hair, {3, 1, 1, 1}, 0.8f},
    {"hair: refused for the Angel, F at 0.75", KIND_PREACHER, {3, 0, 2, 1}, 0.75f, 0.5f, preacher_refused,
     {4, 0, 2, 1}, 0.5f},
    {"hair: the Angel's promise, F above 0.75", KIND_PREACHER, {3, 0, 2, 1}, 0.9f, 0.5f,
     preacher_dances_for_her(R3("I'm ready. ")), {4, 0, 2, 1}, 0, true},
    {"hair: the Angel's promise before the God's, F above 0.9", KIND_PREACHER, {3, 2, 2, 1}, 0.91f, 0.5f,
     preacher_dances_for_her(R1("Bring it on! ")), {4, 2, 2, 1}, 0, true},
    {"hair: the God has talked, S2 above 0.75", KIND_PREACHER, {3, 2, 1, 1}, 0.5f, 0.76f,
     preacher_dances_for_god(R1("I really think my hair is ok. "), R1("Bring it on! ")), {4, 2, 1, 1}, 0, true},
    {"hair: the God has talked, F above 0.75", KIND_PREACHER, {3, 2, 1, 1}, 0.76f, 0.75f,
     preacher_dances_for_god(R1("I've got one hell of a do. Let's dance! "), R3("I'm ready. ")), {4, 2, 1, 1}, 0,
     true},
    {"hair: the God has talked, both at 0.75", KIND_PREACHER, {3, 2, 1, 1}, 0.75f, 0.75f,
     preacher_dances_for_god(R1("I really think my hair is ok. "), R1("Ok then. ")), {4, 2, 1, 1}, 0, true},
};
// clang-format on

std::vector<line> devil_still_trying(const std::vector<line>& first, bool cool) {
  return first + std::vector<line>{
                     T("Still trying to be a quiffjack huh? "),
                     cool ? R1("Yeah. And I will. ") : R3("I'm enjoying it. "),
                     T("Cool, brother... "),
                 };
}

const std::vector<line> devil_challenges = {
    T("How's your Air Guitar coming along? "),
    R3("It's getting better. "),
    T("You have to touch that guitar, man. Actually touch it. "),
    T("Anyway, let's see what you got... Get ready! "),
};

const std::vector<line> anytime = {T("Anytime, baby. Anytime. ")};

const std::vector<line> angel_waits = {
    T("Did you go and stand up for youself yet? "),
    R3("I'm getting round to it. "),
    T("Don't take too long... "),
};

std::vector<line> angel_promises(bool cool) {
  return {
      T("Did you tell that bully where to go? "),
      R1(cool ? "I did, and now he's asking about my hair! "
              : "He's asked me some idiotic request again... "),
      T("Don't you think you're ready now? "),
      T("I'll be waiting for you in Tassalind... "),
  };
}

std::vector<line> god_asks(bool cool) {
  return {
      T("Have you found another move yet? "),
      R1(cool ? "It's only a matter of time! " : "I'm trying. "),
      T("It should come naturally.  "),
  };
}

std::vector<line> god_teaches(bool learned) {
  std::vector<line> l =
      learned ? std::vector<line>{T("I can tell you've learned much... "),
                                  R1("Yeah I'm ready for Tassalind! ")}
              : std::vector<line>{R1("Still trying? "), R2("I think I'm getting somewhere. ")};
  l.push_back(T("Don't you realise it yet? "));
  l.push_back(learned ? R1("I think I understand... ") : R2("What do you mean? "));
  return l + std::vector<line>{
                 T("You've always been in Tassalind... "),
                 T("To perform the 'quifjack shuffle'... "),
                 T("Mash that <d> key in perfect time.  "),
                 T("And now, let's dance! "),
             };
}

// The Devil's dances keep no rating: whatever he starts, F and S2 stay.
// clang-format off
const std::vector<talk_case> other_cases = {
    {"the Devil and the shoes: straight to a dance", KIND_DEVIL, {1, 0, 0, 1}, 0.5f, 0.2f, devil_challenges,
     {1, 0, 0, 1}, 0.2f, true},
    {"the Devil, no Preacher met, maybe later", KIND_DEVIL, {0, 0, 0, 1}, 0.76f, 0.2f,
     devil_still_trying({}, true) + anytime, {0, 0, 0, 1}, 0.2f, false, true},
    {"the Devil and the leathers, maybe later", KIND_DEVIL, {2, 0, 0, 1}, 0.75f, 0.2f,
     devil_still_trying({R1("I'm on the hunt for some some fine leather gear... ")}, false) + anytime,
     {2, 0, 0, 1}, 0.2f, false, true},
    {"the Devil and the hair, sure", KIND_DEVIL, {3, 0, 1, 1}, 0.8f, 0.2f,
     devil_still_trying({R1("I need to fix up my hair... ")}, true), {3, 0, 1, 1}, 0.2f, true},
    {"the Devil after the errand, maybe later", KIND_DEVIL, {4, 0, 2, 1}, 0.8f, 0.2f,
     devil_still_trying({}, true) + anytime, {4, 0, 2, 1}, 0.2f, false, true},
    {"the Angel before the leathers", KIND_ANGEL, {2, 0, 1, 1}, 0.9f, 0, angel_waits, {2, 0, 1, 1}, 0},
    {"the Angel, no Preacher met", KIND_ANGEL, {0, 0, 1, 0}, 0, 0, angel_waits, {0, 0, 1, 0}, 0},
    {"the Angel's promise, F at 0.75", KIND_ANGEL, {3, 0, 1, 1}, 0.75f, 0, angel_promises(false), {3, 0, 2, 1}, 0},
    {"the Angel's promise again, F above 0.75", KIND_ANGEL, {3, 1, 2, 1}, 0.76f, 0, angel_promises(true),
     {3, 1, 2, 1}, 0},
    {"the God's question, F at 0.75", KIND_GOD, {1, 1, 0, 1}, 0.75f, 0, god_asks(false), {1, 2, 0, 1}, 0},
    {"the God's question again, F above 0.75", KIND_GOD, {3, 2, 1, 1}, 0.76f, 0, god_asks(true), {3, 2, 1, 1}, 0},
    {"the God's dance once the Angel has promised, T at 1.5", KIND_GOD, {3, 1, 2, 1}, 0.75f, 0.75f,
     god_teaches(false), {3, 2, 2, 1}, 0.75f, true},
    {"the God's dance after the errand, T above 1.5", KIND_GOD, {4, 2, 1, 1}, 0.76f, 0.75f, god_teaches(true),
     {4, 2, 1, 1}, 0.75f, true},
};
// clang-format on

// The talks of the table that start no dance, one after another in one
// game; each that starts a dance in a game of its own.
std::vector<talk_case> without_dance(const std::vector<talk_case>& cases) {
  std::vector<talk_case> out;
  for (const talk_case& c : cases)
    if (!c.dances) out.push_back(c);
  return out;
}

std::vector<talk_case> with_dance(const std::vector<talk_case>& cases) {
  std::vector<talk_case> out;
  for (const talk_case& c : cases)
    if (c.dances) out.push_back(c);
  return out;
}

TEST_F(Talks, PreacherWithoutADance) {
  const std::vector<talk_case> cases = without_dance(preacher_cases);
  const run_result r = talks(cases);
  ASSERT_EQ(r.seen.size(), cases.size()) << r.printed;
  for (size_t i = 0; i < cases.size(); ++i) check(cases[i], r.seen[i]);
}

TEST_F(Talks, OthersWithoutADance) {
  const std::vector<talk_case> cases = without_dance(other_cases);
  const run_result r = talks(cases);
  ASSERT_EQ(r.seen.size(), cases.size()) << r.printed;
  for (size_t i = 0; i < cases.size(); ++i) check(cases[i], r.seen[i]);
}

class DanceTalks : public Talks, public testing::WithParamInterface<talk_case> {};

TEST_P(DanceTalks, LinesAndFlagsToTheDance) { check(GetParam(), talk(GetParam())); }

void PrintTo(const talk_case& c, std::ostream* os) { *os << c.what; }

std::string case_name(const testing::TestParamInfo<talk_case>& info) {
  return "case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Preacher, DanceTalks, testing::ValuesIn(with_dance(preacher_cases)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(Others, DanceTalks, testing::ValuesIn(with_dance(other_cases)), case_name);

// The Preacher's dance danced to its end without a key: S2 takes its
// rating, 0, and he rests on his frame 3.
TEST_F(Talks, PreachersDanceGivesS2ItsRating) {
  const talk_case c = {
      "",           KIND_PREACHER,
      {3, 2, 1, 1}, 0.75f,
      0.75f,        preacher_dances_for_god(R1("I really think my hair is ok. "), R1("Ok then. ")),
      {4, 2, 1, 1}, 0};
  const run_result r = talks({c}, true);
  ASSERT_EQ(r.seen.size(), 1u) << r.printed;
  check(c, r.seen[0]);
  const std::shared_ptr<angel> preacher = character_in_room(KIND_PREACHER);
  ASSERT_NE(preacher, nullptr);
  EXPECT_EQ(preacher->anime, nullptr);
  EXPECT_EQ(preacher->fra, 3);
}

// The Devil's dances from his talks, danced to their end without a key,
// one after the other in one game: their rating (0) is only shown and
// printed, and F and S2 keep what they were.
TEST_F(Talks, DevilsDancesToTheirEndKeepNoRating) {
  std::vector<talk_case> cases;
  for (const talk_case& c : with_dance(other_cases))
    if (c.kind == KIND_DEVIL) cases.push_back(c);
  ASSERT_EQ(cases.size(), 2u);
  const run_result r = talks(cases, true);
  ASSERT_EQ(r.seen.size(), cases.size()) << r.printed;
  for (size_t i = 0; i < cases.size(); ++i) check(cases[i], r.seen[i]);
  // Each danced its whole 36 seconds.
  size_t ended = 0;
  for (size_t at = r.printed.find("\n0\n"); at != std::string::npos;
       at = r.printed.find("\n0\n", at + 1))
    ++ended;
  EXPECT_EQ(ended, cases.size()) << r.printed;
}

// The Angel's last talk ends the game: the Strength Path cards, the verdict
// by T = F + S2 after them, and status 0.
struct ending_case {
  float f, s2;
  std::vector<line> lines;
  std::vector<int> cards;
  std::string verdict;
};

const ending_case endings[] = {
    {0.8f,
     0.71f,
     {T("You're starting to look the part now... "), R1("So how do I get to Tassalind? "),
      T("To tassalind? "), R1("I'm not sure anymore... "), T("So you do understand. "),
      T("Now will you please ask me for a dance already! ")},
     {9, 6, 2, 7, 8},
     "Good skill, Strength Path"},
    {0.75f,
     0.75f,
     {R1("I see you learned a different move. "), R2("I think I'm getting somewhere. "),
      T("To tassalind? "), R2("I'm already there. "), T("You always will be... "),
      T("Now will you please ask me for a dance already! ")},
     {9, 6, 3, 7, 8},
     "Poor skill, Strength Path"},
};

void PrintTo(const ending_case& c, std::ostream* os) { *os << c.verdict; }

class StrengthPath : public Talks, public testing::WithParamInterface<ending_case> {};

TEST_P(StrengthPath, AngelsLastTalkEndsTheGame) {
  const ending_case& c = GetParam();
  std::vector<int> cards;
  bool static_on = false;  // her last talk opens with the radio's static
  set_titlecard_hook([&](int n) {
    if (n != 1) cards.push_back(n);  // the opening card of a new game is no part of the ending
    if (n == 9) static_on = radiochannel && radiochannel->playing();
  });
  const story in = {4, 2, 2, 1};
  const run_result r = talks({{"", KIND_ANGEL, in, c.f, c.s2, c.lines, in, c.s2}}, false, true);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.seen.size(), 1u);
  check({"", KIND_ANGEL, in, c.f, c.s2, c.lines, in, c.s2}, r.seen[0]);
  EXPECT_EQ(cards, c.cards);
  EXPECT_TRUE(static_on);
  // The verdict is the last line the game prints.
  const std::string last = c.verdict + "\n";
  ASSERT_GE(r.printed.size(), last.size());
  EXPECT_EQ(r.printed.substr(r.printed.size() - last.size()), last) << r.printed;
}

INSTANTIATE_TEST_SUITE_P(Table, StrengthPath, testing::ValuesIn(endings));

}  // namespace

// ---------------------------------------------------------------- the corpse

namespace {

const line first_thought = {"top, blue", "Was this done by a ... person? "};
const std::vector<line> second_thoughts = {
    {"top, blue", "I could never do something like this ... "}, {"top, blue", "... could I? "}};

// The corpse's boxes are the hero's thoughts: the top place, on blue.
line thought(const box_call& c) {
  const box_place top = top_box();
  const bool at_top = c.x == top.x && c.y == top.y && c.w == top.w && c.h == top.h;
  return {at_top && c.white == 0 && c.noback == 0 && c.prompt == PROMPT_A ? "top, blue" : "other",
          c.text};
}

// The hero at x 0 and the corpse beside him in no room, a frame of its logic
// at a time, without a display: its thoughts are taken as read, and any
// other box (the scene's) ends the step.
class CorpseReach : public Reach {
 protected:
  struct outcome {
    bool scene = false;
    std::vector<line> lines;
    int flag = 0;
  };
  // held: the control is held as the frame begins; let_go: and let go as
  // the first box closes, as a player does who taps it.
  outcome step(int level, int flag, float dx, bool held, bool let_go) {
    outcome o;
    gameobj::makestate();
    *gameobj::maps(1, 1) = static_cast<unsigned char>(level);
    cutscene.assign(STORY_FLAGS, 0);
    cutscene[SCENE_DEVIL] = static_cast<unsigned char>(flag);
    pf::inject::key(pf::KEY_Z, held);
    set_clickbox_hook(
        [&o, let_go](const box_call& c) {
          o.lines.push_back(thought(c));
          if (let_go) pf::inject::key(pf::KEY_Z, false);
          if (c.text != first_thought.text && c.text != second_thoughts[0].text &&
              c.text != second_thoughts[1].text)
            throw opened{c.text};
        },
        true);
    auto body = std::make_shared<corpse>();
    body->init(4, 0, 0, 0);
    body->x = hero->x + dx;
    try {
      body->logic();
    } catch (const opened&) {
      o.scene = true;
    }
    screenchange = 0;
    o.flag = cutscene[SCENE_DEVIL];
    return o;
  }
};

TEST_F(CorpseReach, ActiveFromTheLastFloorPlanWithItsSceneAndTwoThoughts) {
  struct Case {
    const char* what;
    int level, flag;
    float dx;  // the corpse's x less the hero's
    bool held, let_go;
    bool scene;
    std::vector<line> lines;  // its thoughts
    int flag_out;
  };
  const Case cases[] = {
      {"level 2: no scene however near", 2, 0, 10, true, true, false, {}, 0},
      {"level 2: no thought", 2, 1, 10, true, true, false, {}, 1},
      {"level 3: the scene just within reach", 3, 0, 159, false, false, true, {}, 1},
      {"level 3: the scene from the other side", 3, 0, -159, false, false, true, {}, 1},
      {"level 3: no scene at 160", 3, 0, 160, true, true, false, {}, 0},
      {"no thought at 150", 3, 1, 150, true, true, false, {}, 1},
      {"no thought at 128", 3, 1, -128, true, true, false, {}, 1},
      {"the first thought at 127", 3, 1, 127, true, true, false, {first_thought}, 2},
      {"the first thought from the other side", 4, 1, -127, true, true, false, {first_thought}, 2},
      {"no thought without the control", 3, 1, 20, false, false, false, {}, 1},
      {"the second thought", 3, 2, 20, true, true, false, second_thoughts, 3},
      {"nothing more", 3, 3, 20, true, true, false, {}, 3},
      // The control still held as the first thought closes: the second
      // follows in the same frame.
      {"both thoughts at once",
       3,
       1,
       20,
       true,
       false,
       false,
       {first_thought, second_thoughts[0], second_thoughts[1]},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero->anime = walkleft;
    hero->fra = 7;
    hero->sx = 4;
    const outcome o = step(c.level, c.flag, c.dx, c.held, c.let_go);
    EXPECT_EQ(o.scene, c.scene);
    std::vector<line> thoughts = o.lines;
    if (o.scene) thoughts.pop_back();  // the scene's first line
    EXPECT_EQ(thoughts, c.lines);
    EXPECT_EQ(o.flag, c.flag_out);
    if (!c.lines.empty()) {  // he stops and turns to the body
      EXPECT_EQ(hero->anime, nullptr);
      EXPECT_EQ(hero->fra, 0);
      EXPECT_EQ(hero->sx, -4);
    }
  }
}

}  // namespace

namespace {

class CorpseInPlay : public GameTest {};

// The screen's pixels from (x0, y0), w wide and h high.
std::vector<unsigned char> pixels(int x0, int y0, int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
  pf::read_pixels(x0, y0, w, h, px.data());
  return px;
}

// Made by a room's record, the body lies unseen until the last floor plan;
// then the hero's two thoughts show over the room as he stands by it.
TEST_F(CorpseInPlay, ShowsFromTheLastFloorPlanAndTheThoughtsShowOverTheRoom) {
  write_room_n(1, {{"corpse", HERO_X - 200, HERO_Y, 0}});
  std::shared_ptr<corpse> body;
  std::vector<line> lines;
  bool unseen = false, seen = false, first_shown = false, second_shown = false;
  std::vector<unsigned char> without;
  long asked = 0;
  const int status = play_free([&](long p) {
    avatar& hero = *player[0];
    if (p == 1) {
      readable_font();  // and no grain, so the empty room is black
      for (const auto& g : *gol)
        if (auto c = std::dynamic_pointer_cast<corpse>(g)) body = c;
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->x, HERO_X - 204);
      EXPECT_EQ(body->sx, 4);
      ASSERT_NE(body->image, nullptr);
      EXPECT_EQ(body->image->handle_x(), 12);
      EXPECT_EQ(body->image->handle_y(), 32);
      *gameobj::maps(1, 1) = 2;
      cutscene[SCENE_DEVIL] = 1;  // the Devil's scene already seen
      body->mstate = MSTATE_HIDDEN;
      return;
    }
    // Where it lies on screen: 12 and 32 picture pixels, at scale 4,
    // left of and above its place.
    const int left = std::max(320 + static_cast<int>(body->x) - screenoffset - 48, 0);
    const int top = std::max(240 + static_cast<int>(body->y) - screenyoffset - 128, 0);
    if (p == 2) {
      without = pixels(left, top, 160, 128);  // hidden from drawing altogether
      body->mstate = 0;
      return;
    }
    if (p == 3) {
      unseen = pixels(left, top, 160, 128) == without;
      *gameobj::maps(1, 1) = 3;
      return;
    }
    if (p == 4) {
      seen = pixels(left, top, 160, 128) != without;
      // Within reach of the thoughts.
      body->x = hero.x - 100;
      set_clickbox_hook([&](const box_call& c) { lines.push_back(thought(c)); });
      asked = p;
    }
    first_shown = first_shown || box_shows(top_box(), first_thought.text);
    second_shown = second_shown || box_shows(top_box(), second_thoughts[1].text);
    if (cutscene[SCENE_DEVIL] == 3 && screenchange == 0) stop();
    if ((p - asked) % 2 == 0)
      down(pf::KEY_Z);
    else
      up(pf::KEY_Z);
  });
  EXPECT_EQ(status, STOPPED);
  EXPECT_TRUE(unseen);
  EXPECT_TRUE(seen);
  EXPECT_EQ(lines, (std::vector<line>{first_thought, second_thoughts[0], second_thoughts[1]}));
  EXPECT_TRUE(first_shown);
  EXPECT_TRUE(second_shown);
  EXPECT_EQ(cutscene[SCENE_DEVIL], 3);
}

}  // namespace
