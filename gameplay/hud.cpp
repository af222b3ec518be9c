#include "gameplay/hud.h"

#include <memory>
#include <string>

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/image.h"

int title(int) {
  // STAND-IN until the HUD: no heart monitor, heartbeat or weapon icon yet.
  WHITE->set();
  pf::set_scale(1, 1);
  return 0;
}

int frames(int noflip, float alpha) {
  pf::cls();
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

int titlecard(int n) {
  enum { SHOWING, SKIPPED, TIMED_OUT };
  std::shared_ptr<pf::imagestrip> picture = pf::imagestrip::load("Graphics/!intro" + std::to_string(n) + ".png");
  const int shown_for = n == 1 ? 800 : 400;
  float shown = 0, fading = 0;
  int state = SHOWING, counted = 0;
  for (;;) {
    if (shown < 1.0f) shown += 0.02f;
    if (fading > 0) fading -= 0.02f;
    if (state != SHOWING) shown = fading;

    pf::cls();
    pf::set_alpha(shown);
    if (picture) {
      pf::set_scale(4, 4);
      picture->draw(-hGW, -hGH);
    } else {
      // Without its picture the card still names the game.
      pf::set_scale(1, 1);
      pf::set_font(HUGE);
      pf::draw_text("Pelloquin", -pf::text_width("Pelloquin") / 2, -pf::text_height() / 2);
    }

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
