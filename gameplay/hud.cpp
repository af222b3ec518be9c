/*
 * Builds four heartbeat animations that share one image strip, then each frame picks one from the
 * first hero's health, sounds a beat when its flagged frame is reached, and draws the weapon icon.
 * It also draws the veiled room frame, the red death fade and the title-card loop. All state lives
 * in game_state through the references below. make_heart must run before title, which dereferences
 * heartgraph and heart.
 */
#include "gameplay/hud.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/state.h"
#include "engine/text.h"
#include "gameplay/hero.h"
#include "gameplay/load_report.h"
#include "gameplay/state.h"
#include "gameplay/strip_table.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/image.h"

// Each name refers into game_state, so resetting that state resets these too.
float& redfade = game_state.redfade;
int& beats = game_state.beats;
std::array<std::shared_ptr<anim>, 4>& heart = game_state.heart;
std::shared_ptr<graph>& heartgraph = game_state.heartgraph;

void make_heart() {
  const strip_row& sheet = strips::hud;
  // Only this animation loads the sheet; the other three borrow its strip, so it is read once.
  heart[0] = anim::Create(sheet.name, sheet.w, sheet.h, sheet.frames, 1);
  if (!heart[0]->file) report_unloaded_sheet(sheet);
  for (size_t i = 1; i < heart.size(); ++i) {
    heart[i] = anim::Create("", sheet.w, sheet.h, sheet.frames, 1);
    heart[i]->sharefile(heart[0]);
  }
  // Two beats a cycle (the frames flagged 1); the rest after the second
  // shortens as health falls.
  heart[0]->m_add(0, 1, 9, 1);
  heart[0]->m_add(0, 1, 9, 1);
  heart[0]->add(0, 80, 0);

  heart[1]->m_add(0, 2, 8, 1);
  heart[1]->add(1, 8, 0);
  heart[1]->m_add(0, 2, 8, 1);
  heart[1]->add(1, 60, 0);
  heart[1]->add(1, 3, 0);

  heart[2]->m_add(0, 3, 3, 1);
  heart[2]->r_add(2, 1, 3, 0);
  heart[2]->m_add(0, 3, 3, 1);
  heart[2]->add(2, 30, 0);
  heart[2]->r_add(2, 1, 4, 0);

  heart[3]->m_add(0, 3, 3, 1);
  heart[3]->r_add(2, 1, 3, 0);
  heart[3]->m_add(0, 3, 3, 1);
  heart[3]->add(2, 10, 0);
  heart[3]->r_add(2, 1, 3, 0);

  heartgraph = std::make_shared<graph>();
  heartgraph->x = static_cast<float>(48 - hGW);
  heartgraph->y = static_cast<float>(80 - hGH);
  heartgraph->alpha = 1;
  heartgraph->screenspace = 1;
  heartgraph->sx = heartgraph->sy = 4;
  heartgraph->play(heart[0]);
}

int title(int offset) {
  graph& h = *heartgraph;
  const avatar& hero = *player[0];
  // The shift is undone before returning, so heartgraph keeps its place between calls.
  if (offset != 0) {
    h.x += 16;
    h.y += 16;
  }
  const int level = (hero.health < 50) + (hero.health < 33) + (hero.health < 25);
  h.play(heart[static_cast<size_t>(level)]);
  const int was = h.dangerous;
  // Health 40 gives level 1 (volume 0.2), 30 gives level 2, and under 25 gives level 3 (0.6); 50
  // or more is level 0 and silent.
  heartchannel->set_volume(level * 0.2);
  h.animate();
  // A healthy heart beats silently. An animation just switched to starts on
  // a beat frame already, so its first beat is not sounded.
  if (h.dangerous != was && h.dangerous == 1 && level > 0) {
    play_fx(FX_HEARTBEAT_LUB + beats % 2);
    ++beats;
  }

  WHITE->set();
  pf::set_scale(4, 4);
  // A weapon number past the strip's icons draws nothing.
  const std::shared_ptr<pf::imagestrip>& icons = heart[0]->file;
  // Weapon 1 draws frame 4.
  if (hero.weapon > 0 && hero.weapon < 16 && icons) icons->draw(h.x + 72, h.y, hero.weapon + 3);
  if (offset != 0) {
    h.x -= 16;
    h.y -= 16;
  }
  pf::set_scale(1, 1);
  return 0;
}

int frames(int noflip, float alpha) {
  pf::cls();
  // With alpha 0 the room is drawn unveiled, which is how item pick-ups animate the room.
  if (here) here->draw(1, 0);
  pf::set_scale(1, 1);
  pf::set_alpha(alpha);
  pf::set_colour(0, 0, 0);
  pf::draw_rect(-hGW, -hGH, vGW, vGH);
  WHITE->set();
  draw_grain();
  if (noflip == 0) pf::flip(true);
  return 0;
}

int redout() {
  // Single-precision steps: 200 of them stay just below 1, so 201 frames.
  while (redfade < 1.0f) {
    redfade += 0.005f;
    pf::cls();
    if (here) here->draw(1, 0);
    pf::set_alpha(redfade);
    pf::set_scale(1, 1);
    pf::set_blend(pf::BLEND_ALPHA);
    RED->set();
    pf::draw_rect(-320, -240, 640, 480);
    draw_grain();
    pf::flip(true);
  }
  return 0;
}

namespace {
test_hook<void(int)>& titlecard_hook = engine_state.hooks.titlecard;
}  // namespace

void set_titlecard_hook(std::function<void(int)> hook) { titlecard_hook.call = std::move(hook); }

int titlecard(int n) {
  // The hook runs before the picture is loaded.
  if (titlecard_hook.call) titlecard_hook.call(n);
  enum { SHOWING, SKIPPED, TIMED_OUT };
  const std::string path = "Graphics/!intro" + std::to_string(n) + ".png";
  std::shared_ptr<pf::imagestrip> picture = pf::imagestrip::load(path);
  if (!picture) report_unloaded_picture(path, "its card shows nothing");
  // Card 1 counts 800 fully shown frames before timing out, and every other card counts 400.
  const int shown_for = n == 1 ? 800 : 400;
  float shown = 0, fading = 0;
  int state = SHOWING, counted = 0;
  for (;;) {
    if (shown < 1.0f) shown += 0.02f;
    if (fading > 0) fading -= 0.02f;
    // Once the card stops showing, its alpha follows fading, which falls 0.02 a frame, so the
    // fade-out takes about 50 frames.
    if (state != SHOWING) shown = fading;

    pf::cls();
    pf::set_alpha(shown);
    pf::set_scale(4, 4);
    if (picture) picture->draw(-hGW, -hGH);

    // The card can be cut short only once it is fully shown; the last card
    // of the endings waits much longer and then vanishes at once.
    if (shown >= 1.0f) {
      if (button()) {
        if (n != 8) {
          state = SKIPPED;
          fading = 1;
        } else if (counted > 1000) {
          state = SKIPPED;
        }
      }
      ++counted;
      // Card 8 never times out; only a press after 1000 frames ends it.
      if (counted > shown_for && n != 8) {
        state = TIMED_OUT;
        fading = 1;
      }
    }

    WHITE->set();
    draw_grain();
    pf::flip(true);
    if (state != SHOWING && fading <= 0) break;
  }
  return 0;
}
