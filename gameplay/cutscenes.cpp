#include "gameplay/cutscenes.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/seams.h"
#include "engine/sfx.h"
#include "engine/state.h"
#include "engine/text.h"
#include "gameplay/animation_table.h"
#include "gameplay/characters.h"
#include "gameplay/dance.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "gameplay/loops.h"
#include "gameplay/state.h"
#include "platform/audio.h"
#include "platform/system.h"

std::vector<unsigned char>& cutscene = game_state.cutscene;

int storyflag(int n) {
  return n >= 0 && n < static_cast<int>(cutscene.size()) ? cutscene[static_cast<size_t>(n)] : 0;
}

namespace {

test_hook<float(const std::shared_ptr<gameobj>&)>& scene_dance = engine_state.hooks.scene_dance;

// Where a line of a scene goes. The other character speaks at the top, the
// hero answers in one of the three reply places; the hero's own thoughts go
// to the lower box, and the very last one over a black screen.
enum class place { top, top_white, lower, reply1, reply2, reply3, top_no_room };

void say(place p, const std::string& text) {
  box_place box = top_box();
  int white = 0, noback = 0;
  switch (p) {
    case place::top: break;
    case place::top_white: white = 1; break;
    case place::lower: box = lower_box(); break;
    case place::reply1: box = reply_box(1); break;
    case place::reply2: box = reply_box(2); break;
    case place::reply3: box = reply_box(3); break;
    case place::top_no_room: noback = 1; break;
  }
  clickbox(text, box.x, box.y, box.w, box.h, noback, PROMPT_A, white);
}

// The first dance's rating; exactly 0.75 is not good enough.
bool danced_well() { return avatar::firstrating > 0.75f; }

// The room goes on for n frames, its objects animated but not thinking.
void wait_frames(int n) {
  for (int i = 0; i < n; ++i) frames(0, 0);
}

// A still frame of the hero's sheet, one of HERO_REST_SIDE, _BACK, _FRONT.
void rest(avatar& hero, int frame) {
  hero.anime = nullptr;
  hero.fra = frame;
}

// He walks 123 pixels to the right.
void walk_right(avatar& hero) {
  hero.play(walkleft);
  for (int i = 0; i < 41; ++i) {
    hero.x += 3.0f;
    frames(0, 0);
  }
}

void opening(avatar& hero) {
  rest(hero, HERO_REST_BACK);
  hero.fr = HERO_REST_BACK;
  say(place::lower, "I must be dreaming...");
  rest(hero, HERO_REST_SIDE);
  hero.fr = HERO_REST_SIDE;
  wait_frames(21);
  say(place::lower, "Is that my own head? ");
  say(place::lower, "It looks like it. ");
  walk_right(hero);
  rest(hero, HERO_REST_SIDE);
  say(place::lower, "I think it's my own head. ");
  say(place::lower, "That's really weird. ");
  walk_right(hero);
  rest(hero, HERO_REST_SIDE);
  hero.fr = HERO_REST_SIDE;
}

void preacher(avatar& hero) {
  rest(hero, HERO_REST_SIDE);
  say(place::top_white, "Hey there buddy! ");
  say(place::reply3, "Are you my dream? ");
  say(place::top_white, "No I'm a quiffjack!  Aren't you? ");
  say(place::reply2, "I think I want to be...");
  say(place::top_white, "Ok then let's get down to it.");
  say(place::top_white, "Let's dance!");
  say(place::reply2, "But I don't know how...");
  say(place::top_white, "What do you mean!");
  say(place::top_white, "You can't be a quiffjack... ");
  say(place::top_white, "If you don't know how to dance!");
  say(place::reply3, "I see...");
  say(place::top, "Well you're gonna need some dancing shoes.  Off you go now!");
  say(place::reply3, "Alright then.");
  say(place::reply1, "I just go and find some dancing shoes then do I?.");
  say(place::top, "That'll sure get you started!");
  say(place::top, "Come back with them and I might teach you a move.\t ");
  say(place::top, "You can see I've got the moves.  It's obvious.\t");
  say(place::reply2, "I'd certainly like to learn one. ");
  say(place::top, "You'll have to train hard to move like this...");
  say(place::top, "My legs are on fire! ");
  say(place::reply1, "I think that's the feeling I'm looking for. ");
}

void god(avatar& hero) {
  rest(hero, HERO_REST_SIDE);
  say(place::top_white, "You never saw me... ");
  say(place::reply3, "I know I'm dreaming now! ");
  say(place::top_white, "What, you think you're some kind of quiffjack? ");
  if (danced_well())
    say(place::reply1, "I'm almost there... Just a little more training. ");
  else
    say(place::reply2, "Possibly, yes. ");
  say(place::top_white, "Well let's see what you can do, then. ");
  say(place::top_white, "Show me your moves! ");
  say(place::reply2, "I can do a mean Air Guitar! ");
  say(place::top_white, "Is that it? ");
  say(place::top_white, "You can't be a quiffjack... ");
  say(place::top_white, "With just one move! ");
  say(place::reply3, "I see...");
  say(place::top, "I can teach you this move! ");
  if (danced_well()) {
    say(place::reply1, "Yes Please! It's beautiful! ");
    say(place::reply1, "I think I can attain it... ");
  } else {
    say(place::reply2, "If it's no trouble. ");
    say(place::reply1, "It looks like a complex move... ");
  }
  say(place::top, "It's certainly not for beginners. ");
  say(place::top, "But I think you need at least one more move....\t ");
  say(place::top, "If you're gonna dance with me!\t");
  if (danced_well())
    say(place::reply1, "I'll do my best! ");
  else
    say(place::reply2, "Ok then. why not? ");
  say(place::top, "The 'quiffjack shuffle' don't come easy...");
  say(place::top, "You think you're ready for it?! ");
}

void angel_scene(avatar& hero) {
  rest(hero, HERO_REST_SIDE);
  say(place::reply3, "Hi there... ");
  // Once the Preacher has his shoes he wants leathers, and so does the hero.
  if (storyflag(SCENE_PREACHER) == 2)
    say(place::reply1, "Do you know where I can find some leathers? ");
  else
    say(place::reply1, "Do you know where I can find some dancing shoes or boots? ");
  say(place::top_white, "So you wanna be a quiffjack huh? ");
  if (danced_well())
    say(place::reply2, "Yeah that's definitely what I want.");
  else
    say(place::reply2, "I think that's what I want.");
  say(place::top_white, "What you're wearing looks fine to me. ");
  say(place::top_white, "I'll dance with you, if you meet me in tassalind!");
  say(place::reply2, "How do I get there? ");
  say(place::top_white, "You need to stand up for yourself, daddy'o.");
  say(place::top_white, "A quiffjack needs to be tough... ");
  say(place::top_white, "Can you be tough? ");
  if (danced_well())
    say(place::reply3, "I'll try...");
  else
    say(place::reply3, "I can do it! ");
}

// The Devil shows his move and then rates the hero's. Anything else that
// starts the scene (the corpse) has no dancer's sheet: it keeps its own
// picture while the lines, the music and the dance run all the same.
void devil(avatar& hero, const std::shared_ptr<gameobj>& npc) {
  const bool dancer = std::dynamic_pointer_cast<character>(npc) != nullptr;
  hero.anime = nullptr;
  say(place::reply1, "Hey have you seen some dancing shoes around here? ");
  say(place::top_white, "So you wanna be a quiffjack huh? ");
  say(place::reply2, "Yeah that's what I want.");
  say(place::top_white, "Thoes shoes look fine to me.");
  say(place::top_white, "Let's dance!");
  say(place::reply2, "But I don't know how...");
  say(place::top_white, "What do you mean?");
  say(place::top_white, "I never met a quiffjack... ");
  say(place::top_white, "Who couldn't dance! Haha. ");
  say(place::reply3, "I see...");
  say(place::top, "I got a move for you, brother. ");
  say(place::reply2, "You think these shoes will be ok?");
  say(place::top, "It's not about the shoes, it's what you do with them. ");
  say(place::top, "Check this out...\t ");
  // His dance ends held on its last frame with the last of these steps.
  if (dancer) npc->play(rocker2);
  play_fx(FX_DANCE_MUSIC);
  musicchannel->set_volume(1.0);
  wait_frames(217);
  play_fx(FX_MAIN_MUSIC);
  say(place::top, "I call this one the 'air guitar'. It's a classic.");
  say(place::reply2, "I'd really like to learn that one. ");
  say(place::top, "Yeah it never goes out of style...");
  say(place::top, "Damn I'm feeling hot right now!  ");
  say(place::top, "This move will take you all the way to tassalind! ");
  say(place::top, "Ok now it's your turn. ");
  say(place::reply2, "Yes, I want to learn that one... ");
  if (dancer) npc->play(rocker2);
  say(place::top, "I want you to shred that air... Shred it with your axe. ");
  say(place::top, "Shred it good. Y'hear? ");
  say(place::reply2, "I'll be shredding it. ");
  say(place::top, "Now hammer down on that <A> button. But keep your rhythm steady! ");
  rest(hero, HERO_REST_FRONT);
  if (dancer) {
    npc->anime = nullptr;
    npc->fra = DEVIL_POISED;
  }
  // The dance frees the hero when it ends, so the lines below find him free
  // and the scene's end leaves him as he stands.
  if (scene_dance.call)
    avatar::firstrating = scene_dance.call(npc);
  else if (npc)
    avatar::firstrating = dance(npc);
  if (danced_well()) {
    say(place::top, "I could kiss you! ");
    say(place::top, "It was... it was... rock'n'roll, baby. ");
    say(place::top, "You may even reach Tassalind one day. ");
    say(place::reply3, "What's Tassalind? ");
    say(place::top, "tassalind is the place where we all go to be happy. ");
    say(place::reply3, "I see...");
    say(place::reply2, "I think that's what I'm looking for.");
  } else {
    say(place::top, "I wasn't sure you had it in you... ");
    say(place::top, "I don't think there's anything I can teach you. ");
    say(place::top, "That wasn't air guitar. Not even close... ");
    say(place::top, "I think you do need better shoes after all. ");
    say(place::reply3, "Where can I find them? ");
    say(place::top, "Try practising the move in the right place.");
    say(place::top, "Press <SPACE> to enter practice mode at any time.");
    say(place::reply2, "I see what you mean.");
  }
}

// The walk into the dark: the music fades, he climbs out of the room, the
// cards tell every ending in turn and the game is over.
[[noreturn]] void ending(avatar& hero) {
  rest(hero, HERO_REST_BACK);
  musicfade = 1.0f;
  say(place::top, "I don't know what I'll find up there... ");
  for (int i = 0; i < 151; ++i) {
    if (musicfade > 0) {
      musicfade -= 0.01f;
      musicchannel->set_volume(musicfade);
    }
    frames(0, 0);
  }
  say(place::top, "Will it lead me closer to the truth?  ");
  say(place::top, "Am I chasing a ghost? ");
  say(place::top, "Or am I just running away?  ");
  say(place::top, "I don't care anymore. ");

  hero.play(walkup);
  float light = 1.0f;
  for (int i = 0; i < 209; ++i) {
    if (light > 0) light -= 0.005f;
    hero.y -= 1.0f;
    frames(0, 1.0f - light);
  }
  hero.anime = nullptr;

  say(place::top_no_room, "Ilvane, I'm coming... ");
  play_fx(FX_LAST_DANCE_MUSIC);
  for (int n = 2; n <= 10; ++n) titlecard(n);
  pf::end_program(0);
}

}  // namespace

void set_scene_dance(std::function<float(const std::shared_ptr<gameobj>&)> stand_in) {
  scene_dance.call = std::move(stand_in);
}

int do_cutscene(int pos, const std::shared_ptr<gameobj>& npc) {
  // There are flags for scenes 0 to 127 only.
  if (pos < 0 || pos >= STORY_FLAGS) return 0;
  const std::shared_ptr<avatar> hero = player[0];
  screenchange = 1;
  if (hero) {
    hero->mstate = HERO_HELD;
    switch (pos) {
      case SCENE_OPENING: opening(*hero); break;
      case SCENE_PREACHER: preacher(*hero); break;
      case SCENE_GOD: god(*hero); break;
      case SCENE_ANGEL: angel_scene(*hero); break;
      case SCENE_DEVIL: devil(*hero, npc); break;
      case SCENE_ENDING: ending(*hero);
      default: break;
    }
  }
  screenchange = 0;
  // A scene that handed the hero to another screen leaves him to it.
  if (hero && hero->mstate == HERO_HELD) {
    hero->mstate = HERO_FREE;
    hero->play(walkleft);
  }
  if (pos < static_cast<int>(cutscene.size())) cutscene[static_cast<size_t>(pos)] = 1;
  return 0;
}
