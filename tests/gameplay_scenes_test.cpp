// The cut-scenes in the running game: each scene's lines in their places and
// in order, the story flag it marks, the hero's walks, the branches on the
// first dance's rating, the scene numbers without a script or without a
// flag, and the walk into the dark that ends the game after its cards.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/render_queue.h"
#include "engine/text.h"
#include "gameplay/animation_table.h"
#include "gameplay/animations.h"
#include "gameplay/characters.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "gameplay/loops.h"
#include "gameplay/state.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/input.h"
#include "tests/gameplay_fixture.h"

using namespace scenario;

namespace {

// Where a box stood, told from its call.
enum where { TOP, TOP_WHITE, LOWER, REPLY1, REPLY2, REPLY3, TOP_NO_ROOM, ELSEWHERE };
const char* const where_names[] = {"top",     "top, white", "lower",        "reply 1",
                                   "reply 2", "reply 3",    "top, no room", "elsewhere"};

where place_of(const box_call& b) {
  const auto at = [&b](const box_place& p) {
    return b.x == p.x && b.y == p.y && b.w == p.w && b.h == p.h;
  };
  if (b.prompt != PROMPT_A) return ELSEWHERE;
  if (at(top_box()) && b.noback == 1) return b.white == 0 ? TOP_NO_ROOM : ELSEWHERE;
  if (b.noback != 0) return ELSEWHERE;
  if (at(top_box())) return b.white == 1 ? TOP_WHITE : TOP;
  if (b.white != 0) return ELSEWHERE;
  if (at(lower_box())) return LOWER;
  for (int n = 1; n <= 3; ++n)
    if (at(reply_box(n))) return static_cast<where>(REPLY1 + n - 1);
  return ELSEWHERE;
}

struct line {
  where at;
  std::string text;
  bool operator==(const line&) const = default;
};
void PrintTo(const line& l, std::ostream* os) {
  *os << where_names[l.at] << ": \"" << l.text << "\"";
}

using script = std::vector<line>;

// A box as it opened, with the hero and the music at that moment.
struct box_seen {
  line shown;
  float hero_x, hero_y;
  int hero_fra;
  bool hero_still;  // no animation playing
  double music_volume;
};

// How the game stood when a scene had returned.
struct after_scene {
  std::vector<unsigned char> flags;
  int returned, mstate, screenchange;
  bool walkleft;
};

// Something in the room that runs what it is handed from its logic, as the
// characters and the hero start their scenes.
class starter : public gameobj {
 public:
  std::function<void()> next;
  void logic() override {
    if (!next) return;
    const std::function<void()> run = std::move(next);
    next = nullptr;
    run();
  }
};

// One scene of a run: its set-up, the scene and its npc.
struct scene_run {
  std::function<void()> setup;
  int pos;
  std::function<std::shared_ptr<gameobj>()> npc;
};

class Scenes : public GameTest {
 protected:
  // Plays a new game in the test's room (the opening counted as seen) and
  // starts each scene in turn from the room's logic, closing its boxes as
  // they come with a tap of action A every fourth frame, or taking them as
  // read when boxes_read is set. Each scene's boxes and the game as the
  // scene left it are kept. see runs at every present.
  int play_scenes(const std::vector<scene_run>& scenes, long limit = 3000,
                  const std::function<void(long)>& see = nullptr, bool boxes_read = false) {
    auto thing = std::make_shared<starter>();
    bool running = false;
    size_t started = 0;
    set_clickbox_hook(
        [this](const box_call& b) {
          if (boxes.empty()) return;
          const avatar& hero = *player[0];
          boxes.back().push_back({{place_of(b), b.text},
                                  hero.x,
                                  hero.y,
                                  hero.fra,
                                  hero.anime == nullptr,
                                  musicchannel->volume()});
        },
        boxes_read);
    timeline t;
    testing::internal::CaptureStdout();
    const int status = run(
        [&](long f) {
          t.see(f);
          hurry_to_play(t, f);
          const long p = t.play(f);
          if (p == 0) return;
          if (see) see(f);
          if (p == 1) {
            cutscene[SCENE_OPENING] = 1;
            grq->add(thing);
          }
          if (running) {
            if (f % 4 == 0) down(pf::KEY_Z);
            if (f % 4 == 2) up(pf::KEY_Z);
            return;
          }
          up(pf::KEY_Z);
          if (thing->next) return;
          if (started == scenes.size()) stop();
          const scene_run& s = scenes[started++];
          thing->next = [&, s] {
            running = true;
            boxes.emplace_back();
            if (s.setup) s.setup();
            const int returned = do_cutscene(s.pos, s.npc ? s.npc() : nullptr);
            const avatar& hero = *player[0];
            left.push_back({cutscene, returned, hero.mstate, screenchange, hero.anime == walkleft});
            running = false;
          };
        },
        limit);
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::cerr << out;
    return status;
  }

  // The lines of scene k of the last run.
  script lines(size_t k) const {
    script s;
    if (k < boxes.size())
      for (const box_seen& b : boxes[k]) s.push_back(b.shown);
    return s;
  }

  std::vector<std::vector<box_seen>> boxes;  // by scene, in the order shown
  std::vector<after_scene> left;             // by scene that returned
};

// The flags the game starts a scene with, and those flags with n marked.
std::vector<unsigned char> flags_with(std::initializer_list<std::pair<int, int>> set) {
  std::vector<unsigned char> f(STORY_FLAGS, 0);
  f[SCENE_OPENING] = 1;
  for (const auto& [n, v] : set) f[static_cast<size_t>(n)] = static_cast<unsigned char>(v);
  return f;
}

void set_flags(std::initializer_list<std::pair<int, int>> set) { cutscene = flags_with(set); }

const float EDGE = 0.75f;
const float ABOVE = std::nextafter(0.75f, 1.0f);

// ---------------------------------------------------------------- the scripts

script preacher_lines() {
  return {{TOP_WHITE, "Hey there buddy! "},
          {REPLY3, "Are you my dream? "},
          {TOP_WHITE, "No I'm a quiffjack!  Aren't you? "},
          {REPLY2, "I think I want to be..."},
          {TOP_WHITE, "Ok then let's get down to it."},
          {TOP_WHITE, "Let's dance!"},
          {REPLY2, "But I don't know how..."},
          {TOP_WHITE, "What do you mean!"},
          {TOP_WHITE, "You can't be a quiffjack... "},
          {TOP_WHITE, "If you don't know how to dance!"},
          {REPLY3, "I see..."},
          {TOP, "Well you're gonna need some dancing shoes.  Off you go now!"},
          {REPLY3, "Alright then."},
          {REPLY1, "I just go and find some dancing shoes then do I?."},
          {TOP, "That'll sure get you started!"},
          {TOP, "Come back with them and I might teach you a move.\t "},
          {TOP, "You can see I've got the moves.  It's obvious.\t"},
          {REPLY2, "I'd certainly like to learn one. "},
          {TOP, "You'll have to train hard to move like this..."},
          {TOP, "My legs are on fire! "},
          {REPLY1, "I think that's the feeling I'm looking for. "}};
}

script god_lines(bool well) {
  script s = {{TOP_WHITE, "You never saw me... "},
              {REPLY3, "I know I'm dreaming now! "},
              {TOP_WHITE, "What, you think you're some kind of quiffjack? "}};
  s.push_back(well ? line{REPLY1, "I'm almost there... Just a little more training. "}
                   : line{REPLY2, "Possibly, yes. "});
  s.insert(s.end(), {{TOP_WHITE, "Well let's see what you can do, then. "},
                     {TOP_WHITE, "Show me your moves! "},
                     {REPLY2, "I can do a mean Air Guitar! "},
                     {TOP_WHITE, "Is that it? "},
                     {TOP_WHITE, "You can't be a quiffjack... "},
                     {TOP_WHITE, "With just one move! "},
                     {REPLY3, "I see..."},
                     {TOP, "I can teach you this move! "}});
  if (well)
    s.insert(s.end(),
             {{REPLY1, "Yes Please! It's beautiful! "}, {REPLY1, "I think I can attain it... "}});
  else
    s.insert(s.end(),
             {{REPLY2, "If it's no trouble. "}, {REPLY1, "It looks like a complex move... "}});
  s.insert(s.end(), {{TOP, "It's certainly not for beginners. "},
                     {TOP, "But I think you need at least one more move....\t "},
                     {TOP, "If you're gonna dance with me!\t"}});
  s.push_back(well ? line{REPLY1, "I'll do my best! "} : line{REPLY2, "Ok then. why not? "});
  s.insert(s.end(), {{TOP, "The 'quiffjack shuffle' don't come easy..."},
                     {TOP, "You think you're ready for it?! "}});
  return s;
}

const line SHOES{REPLY1, "Do you know where I can find some dancing shoes or boots? "};
const line LEATHERS{REPLY1, "Do you know where I can find some leathers? "};

script angel_lines(const line& question, bool well) {
  script s = {{REPLY3, "Hi there... "}, question, {TOP_WHITE, "So you wanna be a quiffjack huh? "}};
  s.push_back(well ? line{REPLY2, "Yeah that's definitely what I want."}
                   : line{REPLY2, "I think that's what I want."});
  s.insert(s.end(), {{TOP_WHITE, "What you're wearing looks fine to me. "},
                     {TOP_WHITE, "I'll dance with you, if you meet me in tassalind!"},
                     {REPLY2, "How do I get there? "},
                     {TOP_WHITE, "You need to stand up for yourself, daddy'o."},
                     {TOP_WHITE, "A quiffjack needs to be tough... "},
                     {TOP_WHITE, "Can you be tough? "}});
  s.push_back(well ? line{REPLY3, "I'll try..."} : line{REPLY3, "I can do it! "});
  return s;
}

script devil_lines(bool well) {
  script s = {{REPLY1, "Hey have you seen some dancing shoes around here? "},
              {TOP_WHITE, "So you wanna be a quiffjack huh? "},
              {REPLY2, "Yeah that's what I want."},
              {TOP_WHITE, "Thoes shoes look fine to me."},
              {TOP_WHITE, "Let's dance!"},
              {REPLY2, "But I don't know how..."},
              {TOP_WHITE, "What do you mean?"},
              {TOP_WHITE, "I never met a quiffjack... "},
              {TOP_WHITE, "Who couldn't dance! Haha. "},
              {REPLY3, "I see..."},
              {TOP, "I got a move for you, brother. "},
              {REPLY2, "You think these shoes will be ok?"},
              {TOP, "It's not about the shoes, it's what you do with them. "},
              {TOP, "Check this out...\t "},
              {TOP, "I call this one the 'air guitar'. It's a classic."},
              {REPLY2, "I'd really like to learn that one. "},
              {TOP, "Yeah it never goes out of style..."},
              {TOP, "Damn I'm feeling hot right now!  "},
              {TOP, "This move will take you all the way to tassalind! "},
              {TOP, "Ok now it's your turn. "},
              {REPLY2, "Yes, I want to learn that one... "},
              {TOP, "I want you to shred that air... Shred it with your axe. "},
              {TOP, "Shred it good. Y'hear? "},
              {REPLY2, "I'll be shredding it. "},
              {TOP, "Now hammer down on that <A> button. But keep your rhythm steady! "}};
  if (well)
    s.insert(s.end(), {{TOP, "I could kiss you! "},
                       {TOP, "It was... it was... rock'n'roll, baby. "},
                       {TOP, "You may even reach Tassalind one day. "},
                       {REPLY3, "What's Tassalind? "},
                       {TOP, "tassalind is the place where we all go to be happy. "},
                       {REPLY3, "I see..."},
                       {REPLY2, "I think that's what I'm looking for."}});
  else
    s.insert(s.end(), {{TOP, "I wasn't sure you had it in you... "},
                       {TOP, "I don't think there's anything I can teach you. "},
                       {TOP, "That wasn't air guitar. Not even close... "},
                       {TOP, "I think you do need better shoes after all. "},
                       {REPLY3, "Where can I find them? "},
                       {TOP, "Try practising the move in the right place."},
                       {TOP, "Press <SPACE> to enter practice mode at any time."},
                       {REPLY2, "I see what you mean."}});
  return s;
}

// The dance as scene 5 would find it: it rates, and leaves the hero free and
// the room thinking, as the real one does when it returns.
std::function<float(const std::shared_ptr<gameobj>&)> dance_rated(float rating) {
  return [rating](const std::shared_ptr<gameobj>&) {
    player[0]->mstate = HERO_FREE;
    player[0]->anime = nullptr;
    screenchange = 0;
    return rating;
  };
}

std::shared_ptr<gameobj> devil() {
  auto c = std::make_shared<character>();
  c->oparam4 = KIND_DEVIL;
  return c;
}

// ---------------------------------------------------------------- the scenes

TEST_F(Scenes, OpeningWalksTheHero246PixelsRightBetweenHisThoughts) {
  write_room_n(1, {});
  boxes.emplace_back();
  set_clickbox_hook([this](const box_call& b) {
    const avatar& hero = *player[0];
    boxes[0].push_back({{place_of(b), b.text}, hero.x, hero.y, hero.fra, hero.anime == nullptr, 0});
  });
  float freed_x = 0;
  timeline t;
  testing::internal::CaptureStdout();
  const int status = run([&](long f) {
    t.see(f);
    hurry_to_play(t, f);  // which closes the opening's boxes
    if (t.play(f) == 0 || player[0]->mstate != HERO_FREE) return;
    freed_x = player[0]->x;
    stop();
  });
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, STOPPED);

  const script want = {{LOWER, "I must be dreaming..."},
                       {LOWER, "Is that my own head? "},
                       {LOWER, "It looks like it. "},
                       {LOWER, "I think it's my own head. "},
                       {LOWER, "That's really weird. "}};
  EXPECT_EQ(lines(0), want);
  // Where he stands and which way he looks at each thought: his back, then
  // his side; one walk of 123 pixels comes before the last two, another
  // after them.
  const float x[] = {HERO_X, HERO_X, HERO_X, HERO_X + 123, HERO_X + 123};
  const int fra[] = {HERO_REST_BACK, HERO_REST_SIDE, HERO_REST_SIDE, HERO_REST_SIDE,
                     HERO_REST_SIDE};
  ASSERT_EQ(boxes[0].size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(boxes[0][k].shown.text);
    EXPECT_EQ(boxes[0][k].hero_x, x[k]);
    EXPECT_EQ(boxes[0][k].hero_y, HERO_Y);
    EXPECT_EQ(boxes[0][k].hero_fra, fra[k]);
    EXPECT_TRUE(boxes[0][k].hero_still);
  }
  EXPECT_EQ(freed_x, HERO_X + 246);
  EXPECT_EQ(cutscene[SCENE_OPENING], 1);
  EXPECT_EQ(screenchange, 0);
}

// Scenes 1, 3 and 4 to the end, with the first dance rated exactly 0.75 or
// the next rating above it: each line in its place and in order, the
// scene's own flag marked and no other, the hero freed and walking again.
// The room's hero starts the God's scene with himself, as room 19 does.
TEST_F(Scenes, CharactersScenesLineByLineAtTheRatingsEdge) {
  write_room_n(1, {});
  struct Case {
    const char* what;
    scene_run run;
    script want;
    std::vector<unsigned char> flags;  // after the scene
  };
  const auto rated = [](std::initializer_list<std::pair<int, int>> flags, float rating) {
    // The flags are copied out: the list's own array ends with this call.
    return [marked = flags_with(flags), rating] {
      cutscene = marked;
      avatar::firstrating = rating;
    };
  };
  const Case cases[] = {
      {"the Preacher",
       {rated({}, ABOVE), SCENE_PREACHER, nullptr},
       preacher_lines(),
       flags_with({{1, 1}})},
      {"the God at 0.75",
       {rated({}, EDGE), SCENE_GOD, [] { return player[0]; }},
       god_lines(false),
       flags_with({{3, 1}})},
      {"the God above it",
       {rated({{1, 3}}, ABOVE), SCENE_GOD, nullptr},
       god_lines(true),
       flags_with({{1, 3}, {3, 1}})},
      {"the Angel at 0.75",
       {rated({{3, 1}}, EDGE), SCENE_ANGEL, nullptr},
       angel_lines(SHOES, false),
       flags_with({{3, 1}, {4, 1}})},
      {"the Angel above it",
       {rated({{1, 2}, {3, 2}}, ABOVE), SCENE_ANGEL, nullptr},
       angel_lines(LEATHERS, true),
       flags_with({{1, 2}, {3, 2}, {4, 1}})},
  };
  std::vector<scene_run> runs;
  for (const Case& c : cases) runs.push_back(c.run);
  ASSERT_EQ(play_scenes(runs, 3000, nullptr, true), STOPPED);
  ASSERT_EQ(left.size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_EQ(lines(k), cases[k].want);
    const after_scene& a = left[k];
    EXPECT_EQ(a.flags, cases[k].flags);
    EXPECT_EQ(a.returned, 0);
    EXPECT_EQ(a.screenchange, 0);
    EXPECT_EQ(a.mstate, HERO_FREE);
    EXPECT_TRUE(a.walkleft);
    for (const box_seen& b : boxes[k]) {
      EXPECT_EQ(b.hero_fra, HERO_REST_SIDE) << b.shown.text;
      EXPECT_TRUE(b.hero_still) << b.shown.text;
    }
  }
}

// The hero asks the Angel for leathers only while the Preacher wants them.
TEST_F(Scenes, AngelIsAskedForLeathersOnlyWhileThePreacherWantsThem) {
  write_room_n(1, {});
  const int errand[] = {0, 1, 2, 3, 4};
  const line asked[] = {SHOES, SHOES, LEATHERS, SHOES, SHOES};
  std::vector<scene_run> runs;
  for (int f : errand)
    runs.push_back({[f] {
                      set_flags({{SCENE_PREACHER, f}, {SCENE_GOD, 1}});
                    },
                    SCENE_ANGEL, nullptr});
  ASSERT_EQ(play_scenes(runs, 3000, nullptr, true), STOPPED);
  for (size_t k = 0; k < std::size(errand); ++k) {
    SCOPED_TRACE("flag 1 at " + std::to_string(errand[k]));
    const script shown = lines(k);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], asked[k]);
    EXPECT_EQ(left[k].flags,
              flags_with({{SCENE_PREACHER, errand[k]}, {SCENE_GOD, 1}, {SCENE_ANGEL, 1}}));
  }
}

// The Devil's scene takes its branch from the dance it has just started,
// whatever the rating was before; the dance frees the hero, so the scene's
// end leaves him standing. A partner without a dancer's sheet (the corpse)
// keeps its own picture and still gets its dance and the flag.
TEST_F(Scenes, DevilsSceneBranchesOnItsOwnDance) {
  write_room_n(1, {});
  struct at_dance {
    int hero_fra, mstate, screenchange, npc_fra;
    bool hero_still;
    std::shared_ptr<anim> npc_anime;
  };
  std::vector<at_dance> danced;
  std::shared_ptr<gameobj> partner;
  const auto rated = [&danced](float rating) {
    const auto rate = dance_rated(rating);
    return [&danced, rate](const std::shared_ptr<gameobj>& npc) {
      const avatar& hero = *player[0];
      danced.push_back(
          {hero.fra, hero.mstate, screenchange, npc->fra, hero.anime == nullptr, npc->anime});
      return rate(npc);
    };
  };
  struct Case {
    const char* what;
    float before;                                                    // the rating before the scene
    std::function<float(const std::shared_ptr<gameobj>&)> dance_as;  // null: the game's own dance
    std::function<std::shared_ptr<gameobj>()> npc;
    script want;
    float after;
    bool walkleft;
  };
  const auto corpse = [&partner] {
    // A subtype that names no dance, so the game's own dance rates 0 at once.
    partner = std::make_shared<gameobj>();
    partner->oparam4 = 9;
    return partner;
  };
  const Case cases[] = {
      {"rated 0.75 after 0.9", 0.9f, rated(EDGE), devil, devil_lines(false), EDGE, false},
      {"rated above 0.75 after 0.1", 0.1f, rated(ABOVE), devil, devil_lines(true), ABOVE, false},
      {"a partner that is no dancer", 0.9f, nullptr, corpse, devil_lines(false), 0.0f, true},
  };
  std::vector<scene_run> runs;
  for (const Case& c : cases)
    runs.push_back({[&c] {
                      set_flags({});
                      avatar::firstrating = c.before;
                      set_scene_dance(c.dance_as);
                    },
                    SCENE_DEVIL, c.npc});
  ASSERT_EQ(play_scenes(runs, 3000, nullptr, true), STOPPED);
  ASSERT_EQ(left.size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_EQ(lines(k), cases[k].want);
    EXPECT_EQ(left[k].flags, flags_with({{SCENE_DEVIL, 1}}));
    EXPECT_EQ(left[k].mstate, HERO_FREE);
    EXPECT_EQ(left[k].screenchange, 0);
    EXPECT_EQ(left[k].walkleft, cases[k].walkleft);
  }
  EXPECT_EQ(avatar::firstrating, 0.0f);
  // The hero faces the viewer and the Devil stands on his rest frame as the
  // dance starts, with the hero still held.
  ASSERT_EQ(danced.size(), 2u);
  for (const at_dance& d : danced) {
    EXPECT_EQ(d.hero_fra, HERO_REST_FRONT);
    EXPECT_TRUE(d.hero_still);
    EXPECT_EQ(d.mstate, HERO_HELD);
    EXPECT_EQ(d.screenchange, 1);
    EXPECT_EQ(d.npc_fra, 5);
    EXPECT_EQ(d.npc_anime, nullptr);
  }
  // The corpse was never given the dancer's animation.
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->anime, nullptr);
  EXPECT_EQ(partner->fra, 0);
}

// Scene numbers without a script show nothing, free the hero and mark
// their flag; numbers past the 128 flags do nothing at all.
TEST(SceneNumbers, UnscriptedOnesOnlyMarkTheirFlagAndOthersDoNothing) {
  reset_game_globals();
  const std::shared_ptr<anim> was_walkleft = walkleft;
  walkleft = std::make_shared<anim>();
  player[0] = std::make_shared<avatar>();
  struct Case {
    int pos;
    bool marks;
  };
  const Case cases[] = {{2, true},        {6, true},       {99, true},   {101, true},
                        {127, true},      {-1, false},     {128, false}, {200, false},
                        {INT_MIN, false}, {INT_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    cutscene.assign(STORY_FLAGS, 0);
    screenchange = 0;
    avatar& hero = *player[0];
    hero.mstate = HERO_HIT;
    hero.anime = nullptr;
    EXPECT_EQ(do_cutscene(c.pos, nullptr), 0);
    std::vector<unsigned char> want(STORY_FLAGS, 0);
    if (c.marks) want[static_cast<size_t>(c.pos)] = 1;
    EXPECT_EQ(cutscene, want);
    EXPECT_EQ(screenchange, 0);
    EXPECT_EQ(hero.mstate, c.marks ? HERO_FREE : HERO_HIT);
    EXPECT_EQ(hero.anime, c.marks ? walkleft : nullptr);
  }
  walkleft = was_walkleft;
  reset_game_globals();
}

// The card picture "graphics/!intro<n>.png" as a few of its pixels, each
// where the card shows it on the screen at scale 4.
struct card_print {
  int n;
  std::vector<std::pair<int, int>> at;  // screen pixels
  std::vector<std::array<int, 3>> colour;
};

card_print card(int n) {
  card_print c{n, {}, {}};
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool alpha = false;
  EXPECT_TRUE(pf::read_png("graphics/!intro" + std::to_string(n) + ".png", rgba, w, h, alpha)) << n;
  for (int y = 3; y < h; y += 9)
    for (int x = 5; x < w; x += 13) {
      const unsigned char* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
      if (p[3] != 255 || p[0] + p[1] + p[2] == 0) continue;
      c.at.push_back({4 * x + 1, 4 * y + 1});
      c.colour.push_back({p[0], p[1], p[2]});
    }
  return c;
}

bool shows(const card_print& c) {
  for (size_t k = 0; k < c.at.size(); ++k)
    if (pixel(c.at[k].first, c.at[k].second) != c.colour[k]) return false;
  return !c.at.empty();
}

// The walk into the dark: the music fades out, he climbs 209 pixels into the
// black, his last thought shows over nothing, the last music starts, the
// cards 2 to 10 follow in order and the game ends with status 0, its own
// flag never marked.
TEST_F(Scenes, WalkIntoTheDarkEndsTheGameAfterEveryCard) {
  write_room_n(1, {});
  std::vector<card_print> cards;
  for (int n = 1; n <= 10; ++n) cards.push_back(card(n));
  std::vector<int> seen;
  bool music_under_cards = true;
  float start_y = 0;
  const int status = play_scenes({{[&] {
                                     set_flags({});
                                     my_grain.reset();  // the cards read back exactly
                                     start_y = player[0]->y;
                                   },
                                   SCENE_ENDING, nullptr}},
                                 6000, [&](long) {
                                   if (boxes.empty() || boxes[0].size() < 6) return;
                                   for (const card_print& c : cards)
                                     if (shows(c)) {
                                       if (seen.empty() || seen.back() != c.n) seen.push_back(c.n);
                                       music_under_cards = music_under_cards &&
                                                           musicchannel->playing() &&
                                                           musicchannel->volume() > 0;
                                     }
                                 });
  EXPECT_EQ(status, 0);
  const script want = {{TOP, "I don't know what I'll find up there... "},
                       {TOP, "Will it lead me closer to the truth?  "},
                       {TOP, "Am I chasing a ghost? "},
                       {TOP, "Or am I just running away?  "},
                       {TOP, "I don't care anymore. "},
                       {TOP_NO_ROOM, "Ilvane, I'm coming... "}};
  EXPECT_EQ(lines(0), want);
  ASSERT_EQ(boxes[0].size(), 6u);
  EXPECT_EQ(boxes[0][0].hero_fra, HERO_REST_BACK);
  EXPECT_GT(boxes[0][0].music_volume, 0.0);
  EXPECT_EQ(boxes[0][1].music_volume, 0.0);  // faded over the wait
  EXPECT_EQ(boxes[0][4].hero_y, start_y);
  EXPECT_EQ(boxes[0][5].hero_y, start_y - 209);
  EXPECT_TRUE(boxes[0][5].hero_still);
  EXPECT_EQ(boxes[0][5].hero_fra, HERO_REST_BACK);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(music_under_cards);
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(cutscene[SCENE_ENDING], 0);
}

}  // namespace
