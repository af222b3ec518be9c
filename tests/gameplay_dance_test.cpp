// The dance: each press judged by its distance to the beat and its key, the
// keys closing after a second press in a beat, the partner's moves on the
// beat, and whole dances through the game on the virtual clock, rated,
// answered with their verdicts and, for the God's, ending the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/render_queue.h"
#include "engine/text.h"
#include "gameplay/animations.h"
#include "gameplay/characters.h"
#include "gameplay/dance.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "platform/system.h"
#include "platform/text.h"
#include "tests/gameplay_fixture.h"

using namespace scenario;

namespace {

// ------------------------------------------------------------ judging

// One frame of a dance: its time and the hits of A, S and D.
struct beat_frame {
  long e;
  int a = 0, s = 0, d = 0;
};

class DanceJudging : public testing::Test {
 protected:
  void SetUp() override {
    pf::rnd_reset();
    for (auto* a : {&rock1, &rock2, &rock3, &rockfail1}) *a = std::make_shared<anim>();
  }
  void TearDown() override {
    for (auto* a : {&rock1, &rock2, &rock3, &rockfail1}) a->reset();
  }
};

TEST_F(DanceJudging, PressesByDistanceToTheBeatAndByKey) {
  constexpr int A = 1;
  struct Case {
    const char* what;
    int mode, move;
    std::vector<beat_frame> frames;
    float score;
    std::string word;
    bool locked;
    std::shared_ptr<anim>* hero_move;  // what the hero dances after the last frame
  };
  const Case cases[] = {
      {"on the beat", KIND_DEVIL, 1, {{375, A}}, 1.0f, "Perfect!", false, &rock1},
      {"20 ms late still in full", KIND_DEVIL, 1, {{395, A}}, 1.0f, "Perfect!", false, &rock1},
      {"21 ms late", KIND_DEVIL, 1, {{396, A}}, 79 / 80.0f, "Perfect!", false, &rock1},
      {"40 ms early", KIND_DEVIL, 1, {{710, A}}, 0.75f, "smokin'", false, &rock1},
      {"50 ms late", KIND_DEVIL, 1, {{425, A}}, 0.625f, "smokin'", false, &rock1},
      {"60 ms early", KIND_DEVIL, 1, {{690, A}}, 0.5f, "cool", false, &rock1},
      {"99 ms late", KIND_DEVIL, 1, {{474, A}}, 1 / 80.0f, "weak", false, &rock1},
      {"exactly 100 ms: a judged fail",
       KIND_DEVIL,
       1,
       {{475, A}},
       0.0f,
       "Fail!",
       false,
       &rockfail1},
      {"halfway between beats", KIND_DEVIL, 1, {{562, A}}, 0.0f, "Fail!", false, &rockfail1},
      {"the Devil reads neither S nor D",
       KIND_DEVIL,
       1,
       {{375, 0, 1, 1}},
       0.0f,
       "",
       false,
       nullptr},
      {"the Preacher's move, A", KIND_PREACHER, 1, {{750, A}}, 1.0f, "My god!", false, &rock1},
      {"the Preacher's move, S", KIND_PREACHER, 2, {{750, 0, 1}}, 1.0f, "My god!", false, &rock2},
      {"the Preacher, other key", KIND_PREACHER, 1, {{750, 0, 1}}, 0.5f, "Neat!", false, &rock2},
      {"the Preacher, other key 70 ms off",
       KIND_PREACHER,
       2,
       {{820, A}},
       0.375f * 0.5f,
       "So-so",
       false,
       &rock1},
      {"the Preacher reads no D", KIND_PREACHER, 1, {{375, 0, 0, 1}}, 0.0f, "", false, nullptr},
      {"the God's move at 40 ms: in full", KIND_GOD, 1, {{415, A}}, 1.0f, "Rock!", false, &rock1},
      {"the God's move at 70 ms", KIND_GOD, 3, {{445, 0, 0, 1}}, 0.5f, "Melty", false, &rock3},
      {"the God, other key at 40 ms",
       KIND_GOD,
       1,
       {{415, 0, 1}},
       0.75f * 0.65f,
       "Poor",
       false,
       &rock2},
      {"the God, other key, D", KIND_GOD, 2, {{750, 0, 0, 1}}, 0.65f, "Fine!", false, &rock3},
      {"the God, a fail", KIND_GOD, 1, {{500, A}}, 0.0f, "Fail!", false, &rockfail1},
      {"a press in beat 0 closes the keys",
       KIND_DEVIL,
       1,
       {{10, A}},
       1.0f,
       "Perfect!",
       true,
       &rock1},
      {"hits while closed are lost",
       KIND_DEVIL,
       1,
       {{10, A}, {200, A}},
       1.0f,
       "Perfect!",
       true,
       &rock1},
      {"a fail closes the keys as well",
       KIND_DEVIL,
       1,
       {{375, A}, {475, A}},
       1.0f,
       "Fail!",
       true,
       &rockfail1},
      {"two in a beat, the third lost",
       KIND_DEVIL,
       1,
       {{375, A}, {385, A}, {395, A}},
       2.0f,
       "Perfect!",
       true,
       &rock1},
      {"open again after 250 ms",
       KIND_DEVIL,
       1,
       {{375, A}, {385, A}, {740, A}},
       3.0f,
       "Perfect!",
       true,
       &rock1},
      {"still closed at 250 ms",
       KIND_DEVIL,
       1,
       {{375, A}, {385, A}, {635, A}},
       2.0f,
       "Perfect!",
       true,
       &rock1},
      {"the next beat opens them at once",
       KIND_DEVIL,
       1,
       {{375, A}, {385, A}, {750, A}},
       3.0f,
       "Perfect!",
       false,
       &rock1},
      {"right and wrong key in a new beat",
       KIND_PREACHER,
       1,
       {{375, A, 1}},
       1.5f,
       "Neat!",
       true,
       &rock1},
      {"right and wrong key once closed",
       KIND_PREACHER,
       1,
       {{375, A}, {380, A, 1}},
       2.0f,
       "My god!",
       true,
       &rock1},
      {"no word yet in beat 1", KIND_DEVIL, 1, {{749}}, 0.0f, "", false, nullptr},
      {"Miss! from beat 2", KIND_DEVIL, 1, {{750}}, 0.0f, "Miss!", false, nullptr},
      {"a press keeps Miss! off a beat",
       KIND_DEVIL,
       1,
       {{375, A}, {1124}},
       1.0f,
       "Perfect!",
       false,
       &rock1},
      {"then Miss!", KIND_DEVIL, 1, {{375, A}, {1125}}, 1.0f, "Miss!", false, &rock1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    graph hero;
    dancefloor floor(c.mode, &hero, nullptr);
    floor.move = c.move;
    for (const beat_frame& f : c.frames) {
      floor.tick(f.e);
      floor.keys(f.a, f.s, f.d);
    }
    EXPECT_FLOAT_EQ(floor.score, c.score);
    EXPECT_EQ(floor.word, c.word);
    EXPECT_EQ(floor.lock, c.locked);
    EXPECT_EQ(hero.anime, c.hero_move ? *c.hero_move : nullptr);
  }
}

// A judged press is remembered whatever it scored; the word starts low and
// rises a step a frame until the next one is set.
TEST_F(DanceJudging, AFailIsAJudgedPressAndTheWordRises) {
  dancefloor floor(KIND_DEVIL, nullptr, nullptr);
  floor.tick(850);
  floor.keys(1, 0, 0);
  EXPECT_EQ(floor.word, "Fail!");
  EXPECT_EQ(floor.lastpress, 850);
  EXPECT_EQ(floor.lastscored, 2);
  EXPECT_EQ(floor.rise, 1);
  floor.tick(866);
  floor.keys(0, 0, 0);
  EXPECT_EQ(floor.rise, 2);
}

// The partner's moves over ten beat bars: each move keeps its tempo, and a
// new move is chosen only on every eighth beat, the Preacher's showing from
// the beat after.
TEST_F(DanceJudging, PartnerMovesOnTheBeat) {
  for (int mode : {KIND_DEVIL, KIND_PREACHER, KIND_GOD}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    character partner;
    partner.rocka1 = std::make_shared<anim>();
    partner.rocka2 = std::make_shared<anim>();
    partner.rocka3 = std::make_shared<anim>();
    const std::shared_ptr<anim> moves[] = {nullptr, partner.rocka1, partner.rocka2, partner.rocka3};
    dancefloor floor(mode, nullptr, &partner);
    int seen = 0;  // bitmask of the moves danced
    for (int beat = 0; beat <= 80; ++beat) {
      const int before = floor.move;
      for (long e = beat * DANCE_BEAT; e < (beat + 1) * DANCE_BEAT; e += 125) {
        partner.anime = nullptr;
        floor.tick(e);
        const bool restarted = partner.anime != nullptr;
        if (e != beat * DANCE_BEAT || beat == 0) {
          EXPECT_FALSE(restarted) << "beat " << beat << " at " << e;
          continue;
        }
        if (beat % 8 != 0) {
          EXPECT_EQ(floor.move, before) << "beat " << beat;
        }
        if (mode == KIND_DEVIL) {
          EXPECT_EQ(floor.move, 1);
        }
        if (mode == KIND_PREACHER) {
          EXPECT_NE(floor.move, 3);
        }
        const int shown = mode == KIND_PREACHER ? before : floor.move;
        const bool due =
            shown == 1 || beat % 4 == 0 || (shown == 2 && beat % 2 == 0) || mode != KIND_GOD;
        EXPECT_EQ(restarted, due) << "beat " << beat;
        if (restarted) {
          EXPECT_EQ(partner.anime, moves[shown]) << "beat " << beat;
        }
        seen |= 1 << floor.move;
      }
    }
    EXPECT_EQ(seen, mode == KIND_DEVIL ? 0b10 : mode == KIND_PREACHER ? 0b110 : 0b1110);
  }
}

// Every verdict of each partner's dance, each word at the rating where it
// begins (the failing one where it ends): a rating on a bound takes the word
// below it.
TEST(DanceVerdict, EveryWordByTheRating) {
  struct Case {
    int mode;
    float rating;
    std::string verdict;
  };
  const Case cases[] = {
      {KIND_DEVIL, 0.75f, "That was a fail, baby."},
      {KIND_DEVIL, 0.96f, "That was near perfect, baby."},
      {KIND_DEVIL, 0.95f, "That was freakin' awesome, baby."},
      {KIND_DEVIL, 0.9f, "That was smokin', baby."},
      {KIND_DEVIL, 0.85f, "That was cool, baby."},
      {KIND_DEVIL, 0.8f, "That was Not bad, baby."},
      {KIND_PREACHER, 0.75f, "That was a fail, just like I expected. "},
      {KIND_PREACHER, 0.96f, "That was near perfect, I have to admit."},
      {KIND_PREACHER, 0.95f, "That was freakin' awesome, I have to admit."},
      {KIND_PREACHER, 0.9f, "That was smokin', I have to admit."},
      {KIND_PREACHER, 0.85f, "That was cool, I have To admit."},
      {KIND_PREACHER, 0.8f, "That was Not bad, I have to admit."},
      {KIND_GOD, 0.75f, "You are never going to achieve your dream. "},
      {KIND_GOD, 0.96f, "You are a quiffjack now, son. "},
      {KIND_GOD, 0.95f, "You are on fire, man... On fire. "},
      {KIND_GOD, 0.9f, "You are absolutely smokin'. "},
      {KIND_GOD, 0.85f, "You are deeply cool. "},
      {KIND_GOD, 0.8f, "You are on your way, my student... "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dance_verdict(c.mode, c.rating), c.verdict)
        << "mode " << c.mode << " at " << c.rating;
}

// ------------------------------------------------------------ whole dances

// Starts the dance from its logic the first time it thinks, as a talk does.
template <class base>
class dance_starter : public base {
 public:
  std::weak_ptr<gameobj> self;
  bool started = false, returned = false;
  float rating = -1;
  bool ever_animated = false;
  void logic() override {
    if (started) return;
    started = true;
    rating = dance(self.lock());
    returned = true;
  }
  void animate() override {
    if (this->anime) ever_animated = true;
    base::animate();
  }
};
using dancing_character = dance_starter<character>;
using dancing_prop = dance_starter<gameobj>;  // no character: no moves

enum class presses { on_the_beat, off_the_beat, none };

// The player's side of a dance, frame by frame: finds the dance's time 0
// when the hero is first held, taps A where the next frame falls on (or off)
// the beat, and once the hero is free again keeps tapping the accept control
// for the verdict and the cards.
struct dancer {
  presses style;
  long length;
  long previous_ms = 0, origin = -1, last_tap = -1000;
  bool held = false, over = false;

  void step(long f) {
    const long now = pf::millisecs();
    const std::shared_ptr<avatar> hero = player[0];
    if (!held && hero->mstate == HERO_HELD) {
      held = true;
      origin = previous_ms;  // taken just after the last countdown frame
    }
    if (held && hero->mstate == HERO_FREE) over = true;
    previous_ms = now;
    up(pf::KEY_A);
    if (over) {
      (f % 2 == 0 ? down : up)(pf::KEY_Z);
      return;
    }
    if (!held || style == presses::none) return;
    const long e = now - origin;  // the next frame reads this
    const long r = e % DANCE_BEAT;
    const bool on = r <= 8 || r >= DANCE_BEAT - 8;
    const bool off = r >= 62 && r <= 78;
    if (e <= length && e - last_tap > 100 && (style == presses::on_the_beat ? on : off)) {
      down(pf::KEY_A);
      last_tap = e;
    }
  }
};

// How much the game has printed so far: its lines go, flushed, into the
// file that holds the captured standard output.
long printed_so_far() {
  struct stat st {};
  return fstat(STDOUT_FILENO, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

int count_of(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

class DanceScenario : public GameTest {
 protected:
  // The partner stands 96 pixels right of the hero.
  template <class T>
  static std::shared_ptr<T> partner_for(int mode) {
    auto p = std::make_shared<T>();
    p->self = p;
    p->oparam4 = mode;
    p->x = player[0]->x + 96;
    p->y = player[0]->y;
    p->sx = p->sy = 4;
    if (auto c = std::dynamic_pointer_cast<character>(std::shared_ptr<gameobj>(p))) {
      c->rocka1 = mode == KIND_GOD ? rocker4b : mode == KIND_PREACHER ? rocker1b : rocker2b;
      c->rocka2 = mode == KIND_GOD ? rocker4c : rocker1c;
      c->rocka3 = rocker4d;
    }
    grq->add(p);
    return p;
  }
};

// A whole dance from a partner's logic: how the player presses, what the
// dance rates and shows, and, for the God's, the line the game ends with.
struct whole_dance {
  const char* name;
  int mode;
  bool a_character;
  presses style;
  float first, second;  // the earlier dances' ratings
  float low, high;      // the rating returned
  std::string verdict, line;
  std::vector<std::string> ending = {};  // the God's: the cards shown and the line, in their order
};

void PrintTo(const whole_dance& d, std::ostream* os) { *os << d.name; }

class WholeDance : public DanceScenario, public testing::WithParamInterface<whole_dance> {};

TEST_P(WholeDance, RatesShowsAndEnds) {
  const whole_dance& c = GetParam();
  const bool ending = c.mode == KIND_GOD;
  write_room_n(1, {});
  avatar::firstrating = c.first;
  avatar::secondrating = c.second;
  std::shared_ptr<dancing_character> character_partner;
  std::shared_ptr<dancing_prop> prop;
  dancer player_side{c.style, ending ? 72000 : 36000};
  bool verdict_shown = false, held_while_dancing = true;
  std::string printed;
  // Each card of the ending with how much the game had printed as it came.
  std::vector<std::pair<int, long>> cards;
  const int status = play_free(
      [&](long f) {
        if (f == 1) {
          set_titlecard_hook([&cards](int n) { cards.emplace_back(n, printed_so_far()); });
          // An A hit long before the dance counts for nothing in it.
          tap(pf::KEY_A);
          if (c.a_character)
            character_partner = partner_for<dancing_character>(c.mode);
          else
            prop = partner_for<dancing_prop>(c.mode);
          return;
        }
        player_side.step(f);
        if (player_side.held && !player_side.over && screenchange != 1) held_while_dancing = false;
        if (player_side.over && !verdict_shown && box_shows(top_box(), c.verdict))
          verdict_shown = true;
        if (c.a_character ? character_partner->returned : prop->returned) stop();
      },
      readable_font, &printed, ending ? 10000 : 5000);
  avatar::firstrating = avatar::secondrating = 0;
  EXPECT_TRUE(verdict_shown);
  EXPECT_TRUE(held_while_dancing);
  // On the dot every 3 seconds, from 0 to the end.
  EXPECT_EQ(count_of(printed, "Uh-huh-huh...\n"), ending ? 25 : 13);
  if (ending) {
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(character_partner->returned);
    EXPECT_EQ(count_of(printed, "Skill Path"), 1);
    EXPECT_EQ(count_of(printed, "\n" + c.line + "\n"), 1);
    // The cards and the line in the order they came.
    const size_t line_at = printed.find("\n" + c.line + "\n") + 1;
    std::vector<std::string> shown;
    bool line_placed = false;
    for (const auto& [card, printed_before] : cards) {
      if (!line_placed && printed_before > static_cast<long>(line_at)) {
        shown.push_back(c.line);
        line_placed = true;
      }
      shown.push_back(std::to_string(card));
    }
    if (!line_placed) shown.push_back(c.line);
    EXPECT_EQ(shown, c.ending);
    return;
  }
  EXPECT_EQ(status, STOPPED);
  const float rating = c.a_character ? character_partner->rating : prop->rating;
  EXPECT_GE(rating, c.low);
  EXPECT_LE(rating, c.high);
  EXPECT_EQ(screenchange, 0);
  EXPECT_EQ(player[0]->mstate, HERO_FREE);
  EXPECT_NE(printed.find("\n" + pf::str(static_cast<double>(rating)) + "\n"), std::string::npos);
  if (c.a_character)
    EXPECT_EQ(character_partner->anime, nullptr);  // back at rest
  else
    EXPECT_FALSE(prop->ever_animated);
}

// Each a game of its own, so they run side by side.
INSTANTIATE_TEST_SUITE_P(
    Dances, WholeDance,
    testing::Values(whole_dance{"OnTheBeat", KIND_DEVIL, true, presses::on_the_beat, 0, 0, 0.95f,
                                1.0f, "That was near perfect, baby.", ""},
                    whole_dance{"OffTheBeat", KIND_DEVIL, true, presses::off_the_beat, 0, 0, 0.25f,
                                0.5f, "That was a fail, baby.", ""},
                    // The corpse can start the first dance: it shows no moves, yet the
                    // dance is held and rated.
                    whole_dance{"WithAPartnerThatIsNoCharacter", KIND_DEVIL, false,
                                presses::on_the_beat, 0, 0, 0.95f, 1.0f,
                                "That was near perfect, baby.", ""},
                    whole_dance{"TheGodsGoodEnding",
                                KIND_GOD,
                                true,
                                presses::none,
                                2.0f,
                                1.5f,
                                0,
                                0,
                                "You are never going to achieve your dream. ",
                                "Good skill, Skill Path",
                                {"9", "6", "4", "7", "8", "Good skill, Skill Path"}},
                    // 1.5 + 1.5 + 2 x rating is more than 3 for any rating above 0.
                    whole_dance{"TheGodsPoorEndingWithoutAPress",
                                KIND_GOD,
                                true,
                                presses::none,
                                1.5f,
                                1.5f,
                                0,
                                0,
                                "You are never going to achieve your dream. ",
                                "Poor skill, Skill Path",
                                {"Poor skill, Skill Path", "9", "6", "5", "7", "8"}}),
    [](const testing::TestParamInfo<whole_dance>& info) { return std::string(info.param.name); });

// Any other subtype dances nothing: no frame, no sound, no change.
TEST_F(DanceScenario, AnyOtherSubtypeReturnsAtOnce) {
  write_room_n(1, {});
  const int status = play_free([&](long) {
    for (int mode : {2, 4, -1}) {
      SCOPED_TRACE(mode);
      auto p = std::make_shared<character>();
      p->oparam4 = mode;
      const long before = pf::frame_count();
      musicchannel->set_volume(0.25);
      const int was = screenchange;
      EXPECT_EQ(dance(p), 0.0f);
      EXPECT_EQ(screenchange, was);
      EXPECT_EQ(pf::frame_count(), before);
      EXPECT_EQ(musicchannel->volume(), 0.25);
    }
    stop();
  });
  EXPECT_EQ(status, STOPPED);
}

}  // namespace
