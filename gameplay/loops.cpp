#include "gameplay/loops.h"

#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/render_queue.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/state.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/animation_table.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/load_report.h"
#include "gameplay/savepage.h"
#include "gameplay/state.h"
#include "gameplay/strip_table.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"

float& fadein = game_state.fadein;
float& musicfade = game_state.musicfade;
int& newroom = game_state.newroom;

namespace {

int& shown_title_selection = game_state.shown_title_selection;
test_hook<void()>& pause_hook = engine_state.hooks.pause;

// Music fades by a fixed single-precision step per frame.
void music_fade_step() {
  if (musicfade > 0) {
    musicfade -= 0.005f;
    musicchannel->set_volume(musicfade);
  }
}

std::shared_ptr<avatar> hero() { return player[0]; }

// P froze the picture: nothing is drawn or presented (sound goes on) until P
// comes again, and then the same frame carries on.
void pause_until_p() {
  while (pf::key_hit(pf::KEY_P) == 0) idle_poll();
}

// The accept test of a play-loop dialog, once per frame after its present.
// Only an accept given inside the dialog answers it: a control held since
// before it opened (the key that answered "Never Mind" while Esc is still
// held, an attack) must first be seen up, and a Space pressed before it is
// dropped; otherwise a held key would quit the game unasked. For the same
// reason the up and down presses of the walk before it are dropped: unread,
// they would move the selection as it opens, and the player's own move to
// "Never Mind" would then take it back to "Alright".
struct dialog_accept {
  bool released = false;
  dialog_accept() {
    pf::key_hit(pf::KEY_SPACE);
    for (int i = 0; i < HEROES; ++i) {
      hero_pressed(i, CTRL_UP);
      hero_pressed(i, CTRL_DOWN);
    }
    pf::key_hit(pf::KEY_UP);
    pf::key_hit(pf::KEY_DOWN);
  }
  bool operator()() {
    if (!hero_pressing(0, CTRL_A) && !hero_pressing(1, CTRL_B) && !pf::key_down(pf::KEY_RETURN))
      released = true;
    return released && button() != 0;
  }
};

// The room behind a play-loop dialog: drawn and animated, nobody thinking.
void draw_room_behind_dialog() {
  pf::cls();
  screenchange = 1;
  here->draw(1, 0);
  pf::set_font(BIG);
}

// The debug level 10 question whose "Yes" loads the current room again.
void reload_confirmation() {
  int sel = 0;
  dialog_accept accepted;
  do {
    draw_room_behind_dialog();
    centretext(WHITE, "Are you sure you want to skip?", -50);
    sel = menu(sel, {"Yes", "No"});
    pf::flip(true);
  } while (!accepted());
  if (sel == 0) nextroom();
  screenchange = 0;
  jwait = 20;
}

void quit_dialog() {
  int sel = 0;
  dialog_accept accepted;
  do {
    draw_room_behind_dialog();
    pf::set_scale(1, 1);
    pf::set_alpha(1);
    WHITE->set();
    centretext(WHITE, "Exit the", -72);
    centretext(WHITE, "Pelloquin?", -32);
    sel = menu(sel, {"Alright", "Never Mind"});
    WHITE->set();
    draw_grain();
    pf::flip(true);
  } while (!accepted());
  if (sel == 0) pf::end_program(0);
  screenchange = 0;
  jwait = 20;
}

// One frame of the title screen's picture at alpha a, with the grain.
void draw_title_picture(const std::shared_ptr<pf::imagestrip>& picture, double a) {
  pf::set_scale(4, 4);
  pf::cls();
  pf::set_alpha(a);
  if (picture && a > 0) picture->draw(0, 0);
}

}  // namespace

int title_selection() { return shown_title_selection; }

void idle_poll() {
  if (pause_hook.call) pause_hook.call();
  pf::delay(5);
}

void set_pause_hook(std::function<void()> hook) { pause_hook.call = std::move(hook); }

void outer_loop() {
  for (;;) {
    // Fresh lists; the heroes are made once and only moved afterwards.
    grq = std::make_shared<graphq>();
    gol = std::make_shared<gameobjlist>();
    player[0] = std::dynamic_pointer_cast<avatar>(gameobj::make("player", 0, 0, 0, 0));
    player[1] = std::dynamic_pointer_cast<avatar>(gameobj::make("player", 0, 0, 1, 0));
    if (!player[0]) pf::fatal("Couldn't make the hero!");
    hero()->mstate = HERO_HELD;  // until the opening scene or a load frees him
    hero()->fra = HERO_REST_BACK;
    // The opening card, the world and the title screen; every game starts
    // with fresh story flags.
    titlecard(1);
    loadworld();
    if (!bg1) report_unloaded_picture(background_name(world), "the rooms show no background");
    const int sel = title_screen();
    cutscene.assign(STORY_FLAGS, 0);
    // A loaded game goes on in its room at its place; a load page left
    // without loading goes on as a new game in the room already loaded,
    // the hero held until the opening scene.
    if (sel == 0 && gamepage(1) != 0) {
      // The load checked the room, so only a map damaged since then lands
      // here; the loaded game cannot go on in the start room under another
      // room's number.
      if (!nextroom()) pf::fatal("Couldn't load the saved game's room.");
      hero()->x = static_cast<float>(hero()->savex);
      hero()->y = static_cast<float>(hero()->savey);
      hero()->mstate = HERO_FREE;
    }
    // The room's music starts again from silence.
    musicchannel->set_paused(true);
    if (stage == 1) play_fx(FX_MAIN_MUSIC);
    musicfade = 0;
    musicchannel->set_volume(0.7);
    hero()->fra = HERO_REST_BACK;
    // Play until the hero dies.
    play_loop();
    death_sequence();
  }
}

int title_screen() {
  std::shared_ptr<pf::imagestrip> picture = pf::imagestrip::load(strips::title_screen.path());
  if (picture)
    picture->mid_handle();
  else
    report_unloaded_picture(strips::title_screen.path(), "the title shows without it");
  const strip_row& entries = strips::options;
  std::shared_ptr<pf::imagestrip> options =
      pf::imagestrip::load_strip(entries.path(), entries.w, entries.h, 0, entries.frames);
  if (options)
    options->mid_handle();
  else
    report_unloaded_picture(entries.path(), "the title shows no entries", entries.w, entries.h,
                            entries.frames);

  // The load entry is offered only when some slot's thumbnail loads.
  int sel = 1, first = 1, released = 0;
  for (int slot = 0; slot < SAVE_SLOTS; ++slot)
    if (load_thumbnail(slot)) {
      sel = 0;
      first = 0;
    }

  // Shown only while the title is up, also when a test ends it.
  struct shown_while_up {
    ~shown_while_up() { shown_title_selection = -1; }
  } shown_guard;

  fadein = 0;
  play_fx(FX_TITLE_MUSIC);
  for (;;) {
    draw_title_picture(picture, fadein);
    if (fadein < 1.0f) fadein += 0.01f;
    if (options) options->draw(0, 150, sel);
    draw_grain();

    if (hero()->pressed(CTRL_UP)) {
      sel -= 1;
      if (sel < first) sel = 2;
      play_fx(FX_MENU_MOVE);
    }
    if (hero()->pressed(CTRL_DOWN)) {
      sel += 1;
      if (sel > 2) sel = first;
      play_fx(FX_MENU_MOVE);
    }
    // A control held since before the title opened does not confirm it.
    if (!hero()->pressing(CTRL_A)) released = 1;

    shown_title_selection = sel;
    pf::flip(true);
    const int accept = button();
    if (accept && released == 1 && sel != 2 && fadein >= 1.0f) break;
  }
  shown_title_selection = -1;

  play_fx(FX_GAME_START);
  musicfade = 1;
  for (int i = 0; i <= 250; ++i) {
    music_fade_step();
    draw_title_picture(picture, (150 - i) / 150.0);
    draw_grain();
    pf::flip(false);
  }
  return sel;
}

void play_loop() {
  do {
    music_fade_step();
    pf::cls();
    s = 1;
    here->draw(1, 0);

    // E is queried every frame, so a press at another level is not kept.
    if (pf::key_hit(pf::KEY_E) != 0 && debug == 10) {
      gol->reset();
      edit = EDIT_MAP;
      e->mainloop();
    }
    if (pf::key_hit(pf::KEY_P) != 0) pause_until_p();
    if (debug == 10 && pf::key_down(pf::KEY_LALT) && pf::key_hit(pf::KEY_X) != 0)
      reload_confirmation();

    pf::set_scale(1, 1);
    if (fadein > 0) {
      fadein -= 0.005f;
      pf::set_alpha(fadein);
      pf::set_colour(0, 0, 0);
      pf::draw_rect(-hGW, -hGH, vGW, vGH);
      WHITE->set();
    }
    title(0);
    draw_grain();

    // A frame after a room change or a modal screen is drawn but not shown.
    if (newroom == 0) pf::flip(true);
    newroom = 0;

    if (pf::key_down(pf::KEY_ESCAPE)) quit_dialog();
  } while (hero()->health > 0);
}

void death_sequence() {
  // The room goes on for a moment with everything acting, then freezes
  // around the falling hero.
  for (int i = 0; i < 61; ++i) frames(0, 0);
  hero()->mstate = HERO_HELD;
  hero()->anime = nullptr;
  hero()->play(pdeath);
  screenchange = 1;
  for (int i = 0; i < 61; ++i) frames(0, 0);
  redfade = 0;
  redout();
  button();  // drops a pending Space press
  clickbox("You Are Dead", -170, -100, 340, 200, 1, PROMPT_A, 0);

  // Progress starts over; world, area, the room-state sizes, the dance
  // ratings and the heroes themselves stay.
  hero()->health = 100;
  stage = 1;
  cutscene.assign(STORY_FLAGS, 0);
  hero()->weapon = 0;
  hero()->mstate = HERO_FREE;
  screenchange = 0;
  inv = std::make_shared<inventory>();
  inv->add(inv_slot::Create(ITEM_BOOTS, 1));
  inv->add(inv_slot::Create(ITEM_LEATHERS, 1));
  gameobj::makestate();
}
