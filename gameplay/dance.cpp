#include "gameplay/dance.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/sfx.h"
#include "engine/text.h"
#include "gameplay/animation_table.h"
#include "gameplay/characters.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// How a press is rated: its value v falls from 1 to 0 over distance_span
// milliseconds before the 100 ms limit, the score gains v x factor, and the
// word shown is picked by v (above 0.95, 0.75, 0.6, 0.35, else the last).
struct dance_row {
  float distance_span;
  float factor;
  std::array<const char*, 5> words;
};

// One judged press: what it adds to the score and the word it shows.
struct press_rating {
  float score;
  std::string word;
};

// What each partner's dance is like, by the partner's subtype.
struct dance_mode {
  int mode;
  long length;        // milliseconds danced after the countdown
  int keys;           // 1: A; 2: A and S; 3: A, S and D
  const char* go;     // the countdown's last word
  int during, after;  // music
  dance_row match, other;
  // The verdict: the opening, then the word by the rating (failing, above
  // 0.95, 0.9, 0.85, 0.8, else the last); a closing of its own for the Devil.
  const char* verdict;
  std::array<const char*, 6> verdicts;
  const char* closing;
};

// clang-format off
const dance_mode modes[] = {
    {KIND_PREACHER, 72000, 2, "DANCE SUCKA'!", FX_DANCE_MUSIC, FX_MAIN_MUSIC,
     {80, 1.0f, {"My god!", "Amazing", "Wow...", "rockin'", "hot"}},
     {80, 0.5f, {"Neat!", "Ok", "Not bad'", "So-so", "Rubbish"}},
     "That was ",
     {"a fail, just like I expected. ", "near perfect, I have to admit.", "freakin' awesome, I have to admit.",
      "smokin', I have to admit.", "cool, I have To admit.", "Not bad, I have to admit."},
     ""},
    {KIND_DEVIL, 36000, 1, "GO!", FX_DANCE_MUSIC, FX_MAIN_MUSIC,
     {80, 1.0f, {"Perfect!", "awesome", "smokin'", "cool", "weak"}},
     {80, 0.0f, {"", "", "", "", ""}},  // one key, so never another
     "That was ",
     {"a fail", "near perfect", "freakin' awesome", "smokin'", "cool", "Not bad"},
     ", baby."},
    {KIND_GOD, 72000, 3, "DANCE SUCKA'!", FX_LAST_DANCE_MUSIC, FX_DANCE_MUSIC,
     {60, 1.0f, {"Rock!", "Steam", "Liquid", "Melty", "Fire"}},
     {80, 0.65f, {"Fine!", "Normal", "Poor", "Thin", "Useless"}},
     "You are ",
     {"never going to achieve your dream. ", "a quiffjack now, son. ", "on fire, man... On fire. ",
      "absolutely smokin'. ", "deeply cool. ", "on your way, my student... "},
     ""},
};
// clang-format on

const dance_mode* mode_of(int subtype) {
  for (const dance_mode& m : modes)
    if (m.mode == subtype) return &m;
  return nullptr;
}

}  // namespace

std::string dance_verdict(int subtype, float rating) {
  const dance_mode* m = mode_of(subtype);
  if (!m) return "";
  size_t k = 5;
  if (rating <= 0.75f)
    k = 0;
  else if (rating > 0.95f)
    k = 1;
  else if (rating > 0.9f)
    k = 2;
  else if (rating > 0.85f)
    k = 3;
  else if (rating > 0.8f)
    k = 4;
  return std::string(m->verdict) + m->verdicts[k] + m->closing;
}

namespace {

// A move starts again from its first frame, even when it is the one playing.
void restart(graph& g, const std::shared_ptr<anim>& a) {
  g.anime = nullptr;
  g.play(a);
}

// The Skill Path ending: the God's verdict on all three dances.
[[noreturn]] void skill_path(float rating) {
  if (avatar::firstrating + avatar::secondrating + 2 * rating > 3.0f) {
    for (int card : {9, 6, 4, 7, 8}) titlecard(card);
    pf::print("Good skill, Skill Path");
  } else {
    pf::print("Poor skill, Skill Path");
    for (int card : {9, 6, 5, 7, 8}) titlecard(card);
  }
  pf::end_program(0);
}

// A press p milliseconds from the nearest beat (0 to 187): from 100 ms on it
// is a "Fail!" worth nothing.
press_rating rate_press(int p, const dance_row& row) {
  if (p >= 100) return {0.0f, "Fail!"};
  const float v = std::min(static_cast<float>(100 - p) / row.distance_span, 1.0f);
  size_t k = 4;
  if (v > 0.95f)
    k = 0;
  else if (v > 0.75f)
    k = 1;
  else if (v > 0.6f)
    k = 2;
  else if (v > 0.35f)
    k = 3;
  return {v * row.factor, row.words[k]};
}

}  // namespace

dance_texts dance_texts_of(int subtype) {
  const dance_mode* m = mode_of(subtype);
  if (!m) return {};
  dance_texts out{{"1", "2", "3", m->go}, {"Miss!", "Fail!"}};
  for (const dance_row* row : {&m->match, &m->other})
    for (const char* w : row->words)
      if (*w) out.words.push_back(w);
  return out;
}

dancefloor::dancefloor(int mode, graph* hero, character* partner)
    : mode(mode), hero_(hero), partner_(partner) {}

void dancefloor::tick(long now) {
  e = now;
  beat = static_cast<int>(e / DANCE_BEAT);
  const int r = static_cast<int>(e % DANCE_BEAT);
  p = r <= DANCE_BEAT / 2 ? r : DANCE_BEAT - r;
  // The partner moves once at each new beat; beat 0 is his stillness.
  if (beat != lastbeat) {
    lastbeat = beat;
    step_partner();
  }
  if (e > lastpress + 250) lock = false;
  if (!lock && lastpress < static_cast<long>(beat - 1) * DANCE_BEAT) {
    word = "Miss!";
    rise = 0;
  }
}

void dancefloor::step_partner() {
  if (mode == KIND_PREACHER) {
    // A new move shows from the beat after the switch.
    if (partner_) restart(*partner_, move == 1 ? partner_->rocka1 : partner_->rocka2);
    if (beat % 8 == 0 && pf::rnd_int(0, 2) > 0) move = move == 1 ? 2 : 1;
  } else if (mode == KIND_GOD) {
    if (beat % 8 == 0) move = pf::rnd_int(0, 2) + 1;
    // Each move keeps a tempo of its own: every beat, every second, every fourth.
    if (partner_ && (move == 1 || beat % 4 == 0 || (beat % 2 == 0 && move == 2)))
      restart(*partner_, move == 1   ? partner_->rocka1
                         : move == 2 ? partner_->rocka2
                                     : partner_->rocka3);
  } else if (partner_) {
    restart(*partner_, partner_->rocka1);
  }
}

void dancefloor::keys(int a, int s, int d) {
  const dance_mode* mp = mode_of(mode);
  if (!mp) return;
  const dance_mode& m = *mp;
  const bool ha = a > 0, hs = s > 0 && m.keys >= 2, hd = d > 0 && m.keys >= 3;
  const bool matching = (ha && move == 1) || (hs && move == 2) || (hd && move == 3);
  if (!lock && matching) judge(true, ha, hs);
  // A wrong key is judged too, for less, after the right one; the right one
  // leaves the keys open only as the first judged press of a new beat.
  const bool other = (ha && move != 1) || (hs && move != 2) || (hd && move != 3);
  if (m.keys >= 2 && !lock && other) judge(false, ha, hs);
  ++rise;
}

void dancefloor::judge(bool matching, bool a, bool s) {
  if (hero_) {
    if (mode != KIND_GOD) hero_->anime = nullptr;
    if (p < 100) {
      if (mode == KIND_DEVIL) {
        hero_->play(rock1);
      } else if (mode == KIND_PREACHER) {
        hero_->play(a ? rock1 : rock2);
      } else {
        if (a || beat % 2 == 0) hero_->anime = nullptr;
        hero_->play(a ? rock1 : s ? rock2 : rock3);
      }
    } else {
      // The God's dance lets a stumble play out rather than start it again.
      hero_->play(rockfail1);
    }
  }
  const dance_mode& m = *mode_of(mode);
  const press_rating r = rate_press(p, matching ? m.match : m.other);
  score += r.score;
  word = r.word;
  // The first judged press of a new beat leaves the keys open for a second
  // one; any other closes them for a moment.
  lock = true;
  lastpress = e;
  if (beat > lastscored) {
    lastscored = beat;
    lock = false;
  }
  rise = 0;
}

float dance(const std::shared_ptr<gameobj>& npc) {
  const dance_mode* m = npc ? mode_of(npc->oparam4) : nullptr;
  if (!m) return 0.0f;
  // Anything else that dances (the corpse) has no moves to show.
  const auto partner = std::dynamic_pointer_cast<character>(npc);
  const std::shared_ptr<avatar> hero = player[0];
  const auto at = [](float v) { return pf::trunc_int(v); };

  // Hits counted before the dance was asked for are no steps of it; those
  // of the countdown are judged in its first frame.
  for (int key : {pf::KEY_A, pf::KEY_S, pf::KEY_D}) pf::key_hit(key);
  screenchange = 1;
  if (musicchannel) {
    musicchannel->set_volume(1.0);
    musicchannel->set_paused(true);
  }

  for (const std::string count : {"1", "2", "3", m->go}) {
    const long t = pf::millisecs();
    play_fx(FX_MENU_MOVE);
    do {
      frames(1, 0);
      bDrawText(count, at(npc->x - screenoffset + COUNT_DX), at(npc->y - screenyoffset + COUNT_DY),
                18, 0, nullptr);
      pf::flip(true);
    } while (pf::millisecs() - t <= 374);
  }

  play_fx(m->during);
  const long origin = pf::millisecs();
  if (hero) hero->mstate = HERO_HELD;
  dancefloor floor(m->mode, hero.get(), partner.get());
  do {
    floor.tick(pf::millisecs() - origin);
    // Read every frame, so that hits while the keys are closed are lost.
    const int a = pf::key_hit(pf::KEY_A);
    const int s = m->keys >= 2 ? pf::key_hit(pf::KEY_S) : 0;
    const int d = m->keys >= 3 ? pf::key_hit(pf::KEY_D) : 0;
    floor.keys(a, s, d);
    if ((pf::millisecs() - origin) % 3000 == 0) pf::print("Uh-huh-huh...");

    frames(1, 0);
    if (hero)
      bDrawText(pf::str(floor.beat % 4 + 1), at(hero->x - screenoffset + BEAT_DX),
                at(hero->y - screenyoffset + BEAT_DY), 18, 0, nullptr);
    bDrawText(floor.word, at(npc->x - screenoffset + WORD_DX),
              at(npc->y - screenyoffset + static_cast<float>(WORD_DY - 4 * floor.rise)), 18, 0,
              nullptr);
    pf::flip(true);
  } while (pf::millisecs() - origin <= m->length);

  if (hero) hero->mstate = HERO_FREE;
  play_fx(m->after);
  if (partner) partner->anime = nullptr;
  if (hero) hero->anime = nullptr;

  // A frame that stalls the clock past the end leaves no beat to divide by.
  const float rating = floor.score / static_cast<float>(std::max(floor.beat, 1));
  const box_place box = top_box();
  clickbox(dance_verdict(m->mode, rating), box.x, box.y, box.w, box.h, 0, PROMPT_A, 0);
  screenchange = 0;

  if (m->mode == KIND_GOD) skill_path(rating);
  pf::print(pf::str(static_cast<double>(rating)));
  return rating;
}
