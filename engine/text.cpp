#include "engine/text.h"

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/seams.h"
#include "engine/sprite.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/text.h"

namespace {

void set_colour_or_white(const std::shared_ptr<colour>& c) {
  if (c) c->set();
  else pf::set_colour(255, 255, 255);
}

}  // namespace

int bDrawText(const std::string& text, int x, int y, int, int shadow,
              const std::shared_ptr<colour>& c) {
  const std::string line = pf::upper(text);
  pf::set_scale(1, 1);
  if (shadow != 0) {
    pf::set_colour(0, 0, 0);
    pf::draw_text(line, x + 2, y + 2);
  }
  set_colour_or_white(c);
  pf::draw_text(line, x, y);
  return 0;
}

int centretext(const std::shared_ptr<colour>& c, const std::string& text, int y) {
  pf::set_scale(1, 1);
  return bDrawText(text, -pf::text_width(pf::upper(text)) / 2, y, 18, 0, c);
}

int clickbox(const std::string& text, int x, int y, int, int, int noback, int prompt, int) {
  // The control that each prompt number waits for: A, B, up, down, left, right.
  static const int prompt_control[] = {4, 5, 2, 3, 0, 1};
  const int was = screenchange;
  screenchange = 1;
  bool released = false;
  for (;;) {
    pf::cls();
    if (noback == 0 && here) here->draw(1, 0);
    pf::set_alpha(1);
    bDrawText(text, x + 16, y + 16, 0, 0, nullptr);
    // A press that opened the box must not close it.
    if (button() == 0) released = true;
    const bool confirmed = prompt >= 0 && prompt <= 5 && player[0] &&
                           player[0]->pressing(prompt_control[prompt]) != 0;
    draw_grain();
    pf::flip(true);
    if (confirmed && released) break;
  }
  screenchange = was;
  return 0;
}

void draw_grain() {
  pf::set_scale(1, 1);
  pf::set_blend(pf::BLEND_ALPHA);
  pf::set_alpha(0.05);
  if (my_grain) my_grain->draw(0, 0);
  pf::set_alpha(1);
}
