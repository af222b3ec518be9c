/*
 * Runs the four story characters. angel::init gives each kind its looping dance and the moves it
 * answers with. angel::logic, on each frame the hero stands within the kind's talk stretch, plays
 * the first-meeting scene while its story flag is 0 and then, on the prompt, its talk. The talks
 * read and advance the flags in cutscene through flag() and weigh the hero's dance ratings:
 * firstrating, set by the Devil's scene dance, and secondrating, set by the Preacher's. Several
 * talks start a dance, and the Angel's last talk ends the program.
 */
#include "gameplay/characters.h"

#include <cmath>
#include <string>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/sfx.h"
#include "engine/text.h"
#include "gameplay/animation_table.h"
#include "gameplay/corpse.h"
#include "gameplay/cutscenes.h"
#include "gameplay/dance.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/system.h"

namespace {

// Where a line of a talk goes: the character speaks in the white box at the
// top, the hero's replies lower down.
enum class at { top, reply1, reply2, reply3 };

void say(at where, const std::string& text) {
  // Top lines pass 1 as clickbox's last argument, the value the scenes use for the white box;
  // replies pass 0 and sit in reply_box 1 to 3.
  if (where == at::top) {
    const box_place b = top_box();
    clickbox(text, b.x, b.y, b.w, b.h, 0, PROMPT_A, 1);
    return;
  }
  const box_place b = reply_box(where == at::reply1 ? 1 : where == at::reply2 ? 2 : 3);
  clickbox(text, b.x, b.y, b.w, b.h, 0, PROMPT_A, 0);
}

// The index is unchecked; angel::logic returns early unless cutscene holds at least STORY_FLAGS
// entries.
unsigned char& flag(int n) { return cutscene[static_cast<size_t>(n)]; }

// The two ratings a conversation weighs, read when it opens.
struct ratings {
  // A snapshot taken when the talk opens. A dance during the talk updates avatar::secondrating but
  // not s2 here.
  float f = avatar::firstrating;
  float s2 = avatar::secondrating;
  float t = avatar::firstrating + avatar::secondrating;
};

// The Devil's question, over the room, until the accept input comes: true
// for "Sure!".
bool wants_to_dance() {
  int sel = 0;
  // The menu is redrawn every frame with the previous selection kept until button() reports the
  // accept input.
  do {
    pf::cls();
    screenchange = 1;
    if (here) here->draw(1, 0);
    pf::set_font(BIG);
    pf::set_scale(1, 1);
    pf::set_alpha(1);
    WHITE->set();
    centretext(WHITE, "You wanna dance? ", -72);
    centretext(WHITE, "", -32);
    sel = menu(sel, {"Sure!", "Maybe later..."});
    WHITE->set();
    draw_grain();
    pf::flip(true);
  } while (!button());
  screenchange = 0;
  return sel == 0;
}

// The Strength Path: the cards of a good or a poor dancer, the verdict, and
// the end of the game.
[[noreturn]] void strength_path_ending(bool good) {
  // Shows cards 9 and 6, then 2 for a good dancer or 3 for a poor one, then 7 and 8, and ends the
  // program.
  for (int card : {9, 6, good ? 2 : 3, 7, 8}) titlecard(card);
  pf::print(good ? "Good skill, Strength Path" : "Poor skill, Strength Path");
  pf::end_program(0);
}

void preacher_talk(angel& preacher) {
  const ratings r;
  const auto rest = [&preacher] {
    preacher.anime = nullptr;
    preacher.fra = PREACHER_REST;
  };
  const auto dance_with_him = [&preacher, &rest] {
    if (player[0]) player[0]->fra = HERO_REST_FRONT;
    avatar::secondrating = dance(preacher.shared_from_this());
    rest();
  };
  // Each case advances the Preacher only when its gate holds: the Devil's flag at least 1, then
  // the Angel's at 1, then the Angel's or the God's at 2. Flag 4 ends his talks, because logic
  // opens them only for 1 to 3.
  switch (flag(SCENE_PREACHER)) {
    case 1:
      say(at::top, "I don't wanna hear it...  I'm dancin'. ");
      say(at::reply3, "I'm sorry. ");
      say(at::top, "Get me those shoes, baby.  Get me those shoes. ");
      // Reading the corpse's thoughts moves the Devil's flag past 1; the
      // errand must go on all the same, or the order of visits locks the
      // story.
      if (flag(SCENE_DEVIL) < 1) return;
      flag(SCENE_PREACHER) = 2;
      say(at::reply1, "That other guy said I already have suitable shoes. ");
      say(at::top, "Actually they do look alright. ");
      say(at::top, "I didn't really look at 'em before. ");
      say(at::top, "But you gotta have the leathers to be a quiffjack... ");
      say(at::top, "Come back when you've got 'em. ");
      say(at::reply3, "But... ");
      say(at::top, "You think you can dance like this... ");
      say(at::top, "Without the shiny, shiny leather? ");
      say(at::top, "You must be mad! Now go, get it for me. ");
      say(at::top, "I might even teach you this move! ");
      rest();
      return;
    case 2:
      say(at::top, "Look at me... I'm dancing, I'm dancin'. ");
      say(at::reply3, "I'm sorry. ");
      say(at::top, "Go get me those fine, fine leathers.... ");
      if (flag(SCENE_ANGEL) != 1) return;
      flag(SCENE_PREACHER) = 3;
      // Exactly 0.75 counts as a poor first dance and gets the second line.
      say(at::reply1, r.f > 0.75f ? "I'm rocking the shinest leathers, man. "
                                  : "Apparently I'm already donned in leather. ");
      say(at::top, "Now that I look at you, ");
      say(at::top, "You do seem to be. ");
      say(at::top, "But what kind of quiffjack... ");
      say(at::top, "Don't got not pompadour? ");
      if (r.f > 0.75f)
        say(at::reply1, "What now? ");
      else
        say(at::reply3, "Excuse me? ");
      say(at::top, "You think you can dance like me... ");
      say(at::top, "Without a slicked back hairdo? ");
      say(at::top, "You think I'm some kinda fool? ");
      say(at::top, "Do that that and then it's time for dancin'! ");
      rest();
      return;
    case 3:
      say(at::top, "These moves burn holes in the universe! ");
      say(at::reply3, "I'm not that impressed... ");
      say(at::top, "So when you gonna see about that coiffure of yours? ");
      // The Angel is checked first, so when both her flag and the God's are 2 the Angel branch
      // runs.
      if (flag(SCENE_ANGEL) == 2) {
        flag(SCENE_PREACHER) = 4;
        if (r.f > 0.75f) {
          say(at::reply1, "My hair doesn't matter! My moves do. ");
          say(at::top, "Well either way, ");
          say(at::top, "Actually that's a fine hairdo anyway! ");
          say(at::top, "I'm sorry for messing you around... Still wanna dance?  ");
          if (r.f > 0.9f)
            say(at::reply1, "Bring it on! ");
          else
            say(at::reply3, "I'm ready. ");
          say(at::top, "Ok. ");
          say(at::top, "To perform the 'king point' you must mash the <S> button! ");
          say(at::top, "Mash it like you mean it... ");
          say(at::top, "Mash it proper, like! ");
          dance_with_him();
        } else {
          // He turns the dance down for the Angel: the errand ends, and the
          // Preacher keeps dancing.
          say(at::reply1, "Actually I don't wanna dance with you. ");
          say(at::reply1, "She's more important to me... ");
          say(at::reply2, "Than your fancy moves. ");
          say(at::reply1, "You know where you can shove your pompadour! ");
          say(at::reply1, "I'm off to dance with my girl. ");
        }
      } else if (flag(SCENE_GOD) == 2) {
        flag(SCENE_PREACHER) = 4;
        say(at::reply1, r.f > 0.75f ? "I've got one hell of a do. Let's dance! "
                                    : "I really think my hair is ok. ");
        say(at::top, "I hadn't really noticed before. ");
        say(at::top, "Actually that's a mighty fine cut my friend. ");
        say(at::top, "I think you've earned yourself a dance with the best. ");
        if (r.s2 > 0.75f)
          say(at::reply1, "Bring it on! ");
        else if (r.f > 0.75f)
          say(at::reply3, "I'm ready. ");
        else
          say(at::reply1, "Ok then. ");
        say(at::top, "Alright, you asked for it. You got it. ");
        say(at::top, "To perform the 'king point' you must mash the <S> button! ");
        say(at::top, "Mash it like you mean it... ");
        say(at::top, "It's time for dancin'! ");
        dance_with_him();
      }
      return;
    default: return;
  }
}

// Opened only while the Devil's flag is 1. While the Preacher is still on his first errand, the
// dance starts with no question asked.
void devil_talk(angel& devil) {
  const ratings r;
  if (flag(SCENE_PREACHER) == 1) {
    say(at::top, "How's your Air Guitar coming along? ");
    say(at::reply3, "It's getting better. ");
    say(at::top, "You have to touch that guitar, man. Actually touch it. ");
    say(at::top, "Anyway, let's see what you got... Get ready! ");
    dance(devil.shared_from_this());  // his dances are for fun: no rating kept
  } else {
    if (flag(SCENE_PREACHER) == 2)
      say(at::reply1, "I'm on the hunt for some some fine leather gear... ");
    if (flag(SCENE_PREACHER) == 3) say(at::reply1, "I need to fix up my hair... ");
    say(at::top, "Still trying to be a quiffjack huh? ");
    if (r.f > 0.75f)
      say(at::reply1, "Yeah. And I will. ");
    else
      say(at::reply3, "I'm enjoying it. ");
    say(at::top, "Cool, brother... ");
    if (wants_to_dance())
      dance(devil.shared_from_this());
    else
      say(at::top, "Anytime, baby. Anytime. ");
  }
  // Left at 0 whichever branch ran.
  screenchange = 0;
}

void angel_talk() {
  const ratings r;
  // Below 3 she only waits. At 3 she moves her flag to 2, which lets the Preacher's third talk go
  // on. From 4 on comes the ending.
  const int errand = flag(SCENE_PREACHER);
  if (errand < 3) {
    say(at::top, "Did you go and stand up for youself yet? ");
    say(at::reply3, "I'm getting round to it. ");
    say(at::top, "Don't take too long... ");
  } else if (errand == 3) {
    say(at::top, "Did you tell that bully where to go? ");
    say(at::reply1, r.f > 0.75f ? "I did, and now he's asking about my hair! "
                                : "He's asked me some idiotic request again... ");
    say(at::top, "Don't you think you're ready now? ");
    say(at::top, "I'll be waiting for you in Tassalind... ");
    flag(SCENE_ANGEL) = 2;
  } else {
    // The last talk: the errand is done, and the game ends with her.
    play_fx(FX_RADIO_STATIC);
    // The ratings are summed: 0.8 and 0.8 give 1.6 and a good ending, while 0.75 and 0.75 give
    // exactly 1.5 and a poor one.
    const bool good = r.t > 1.5f;
    if (good) {
      say(at::top, "You're starting to look the part now... ");
      say(at::reply1, "So how do I get to Tassalind? ");
    } else {
      say(at::reply1, "I see you learned a different move. ");
      say(at::reply2, "I think I'm getting somewhere. ");
    }
    say(at::top, "To tassalind? ");
    if (good) {
      say(at::reply1, "I'm not sure anymore... ");
      say(at::top, "So you do understand. ");
    } else {
      say(at::reply2, "I'm already there. ");
      say(at::top, "You always will be... ");
    }
    say(at::top, "Now will you please ask me for a dance already! ");
    strength_path_ending(good);
  }
}

void god_talk(angel& god) {
  const ratings r;
  // While neither gate is met, he only sets his flag to 2, which opens the God branch of the
  // Preacher's third talk. Once the Preacher reaches 4 or the Angel reaches 2, he dances instead.
  if (flag(SCENE_PREACHER) < 4 && flag(SCENE_ANGEL) != 2) {
    say(at::top, "Have you found another move yet? ");
    say(at::reply1, r.f > 0.75f ? "It's only a matter of time! " : "I'm trying. ");
    say(at::top, "It should come naturally.  ");
    flag(SCENE_GOD) = 2;
    return;
  }
  const bool learned = r.t > 1.5f;
  if (learned) {
    say(at::top, "I can tell you've learned much... ");
    say(at::reply1, "Yeah I'm ready for Tassalind! ");
  } else {
    say(at::reply1, "Still trying? ");
    say(at::reply2, "I think I'm getting somewhere. ");
  }
  say(at::top, "Don't you realise it yet? ");
  if (learned)
    say(at::reply1, "I think I understand... ");
  else
    say(at::reply2, "What do you mean? ");
  say(at::top, "You've always been in Tassalind... ");
  say(at::top, "To perform the 'quifjack shuffle'... ");
  say(at::top, "Mash that <d> key in perfect time.  ");
  say(at::top, "And now, let's dance! ");
  flag(SCENE_GOD) = 2;
  if (player[0]) player[0]->fra = HERO_REST_FRONT;
  dance(god.shared_from_this());  // the Skill Path ending: the game ends in it
}

}  // namespace

void angel::init(int x_, int y_, int subtype, int) {
  // Every kind starts on angelstand's picture, scaled 4 and placed 4 pixels left of its map place.
  image = angelstand ? angelstand->file : nullptr;
  fra = 0;
  number = 0;
  x = static_cast<float>(x_ - 4);
  y = static_cast<float>(y_);
  sx = sy = 4.0f;
  aimage = image;
  switch (subtype) {
    case KIND_PREACHER:
      play(rocker1);
      rocka1 = rocker1b;
      rocka2 = rocker1c;
      break;
    case KIND_DEVIL:
      // The Devil has no looping dance and holds the DEVIL_REST frame until his scene or talk
      // moves him.
      fra = DEVIL_REST;
      rocka1 = rocker2b;
      break;
    case KIND_ANGEL: play(rocker3); break;
    case KIND_GOD:
      play(rocker4);
      rocka1 = rocker4b;
      rocka2 = rocker4c;
      rocka3 = rocker4d;
      break;
    default: break;  // stands on the first picture and never reacts
  }
}

bool talk_stretch::holds(float dx) const {
  // Bounds are strict. For the Preacher's {64, 192, false}, dx 100 holds but -100 and 64 do not.
  // For the Devil's {32, 96, true}, dx -50 holds. The empty stretch holds nothing.
  const float d = both_sides ? std::fabs(dx) : dx;
  return near < d && d < far;
}

talk_stretch talk_stretch_of(int kind) {
  // The Preacher and the God face the hero from his right; the Devil and the
  // Angel can be met from either side.
  switch (kind) {
    case KIND_PREACHER: return {64, 192, false};
    case KIND_DEVIL: return {32, 96, true};
    case KIND_ANGEL: return {32, 96, true};
    case KIND_GOD: return {64, 160, false};
    default: return {};
  }
}

talk_stretch meeting_stretch_of(const std::string& type, int subtype) {
  if (type == "angel") return talk_stretch_of(subtype);
  // near -1: right over the body counts too.
  if (type == "corpse") return {-1, CORPSE_SCENE_REACH, true};
  return {};
}

void angel::logic() {
  const std::shared_ptr<avatar> hero = player[0];
  // flag() indexes without a check, so every flag must exist before anything else runs.
  if (!hero || cutscene.size() < STORY_FLAGS) return;
  if (!talk_stretch_of(oparam4).holds(x - hero->x)) return;
  const std::shared_ptr<gameobj> self = shared_from_this();

  // The first meeting is the character's scene; its talks follow, and may
  // follow at once in the frame the scene ends.
  const auto open_talk = [this, &hero] {
    // The talk opens only when the prompt answers; the hero is then stopped on his side rest
    // frame.
    if (object_prompt(*this) == 0) return false;
    hero->anime = nullptr;
    hero->fra = HERO_REST_SIDE;
    return true;
  };
  switch (oparam4) {
    case KIND_PREACHER:
      if (flag(SCENE_PREACHER) == 0) do_cutscene(SCENE_PREACHER, self);
      if (flag(SCENE_PREACHER) >= 1 && flag(SCENE_PREACHER) <= 3 && open_talk()) {
        play(rocker1);
        preacher_talk(*this);
      }
      break;
    case KIND_DEVIL:
      if (flag(SCENE_DEVIL) == 0) do_cutscene(SCENE_DEVIL, self);
      // Only flag 1 opens the Devil's talk; the body's two thoughts move it to 2 and 3, after
      // which he no longer talks.
      if (flag(SCENE_DEVIL) == 1 && open_talk()) devil_talk(*this);
      break;
    case KIND_ANGEL:
      if (flag(SCENE_ANGEL) == 0) do_cutscene(SCENE_ANGEL, self);
      if (flag(SCENE_ANGEL) > 0 && open_talk()) angel_talk();
      break;
    case KIND_GOD:
      if (flag(SCENE_GOD) == 0) do_cutscene(SCENE_GOD, self);
      if (flag(SCENE_GOD) > 0 && open_talk()) god_talk(*this);
      break;
    default: break;
  }
}
