#include "engine/prompt.h"

#include "engine/globals.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "platform/system.h"

namespace {

bool takes(int c) {
  if (c < 32 || c > 126) return false;
  return pf::text_width(std::string(1, static_cast<char>(c))) > 0;
}

}  // namespace

std::shared_ptr<tinput> tinput::make(const std::string& prompt, int maxsize) {
  pf::flush_keys();
  auto t = std::make_shared<tinput>();
  t->prompt = prompt;
  t->maxsize = maxsize;
  return t;
}

std::string tinput::check() {
  const int c = pf::get_char();
  // A Backspace press also arrives as character 8 in the queue. The queued
  // one is the one obeyed: it keeps its place among letters typed in the same
  // frame, and each press removes exactly one character. Its press count is
  // dropped so it cannot act a second time.
  pf::key_hit(pf::KEY_BACKSPACE);
  if (c == pf::KEY_BACKSPACE) {
    if (!str.empty()) str.pop_back();
  } else if (takes(c) && static_cast<int64_t>(str.size()) < maxsize) {
    str += static_cast<char>(c);
  }
  return str;
}

std::string sInput(const std::string& prompt) {
  // With no display nobody can see the question, and the prompt would wait
  // for ever.
  if (!pf::graphics_open()) pf::fatal("No display to ask: " + prompt);
  const std::shared_ptr<tinput> t = tinput::make(prompt, 100);
  std::string text;
  do {
    pf::cls();
    pf::set_scale(2, 2);
    // The texts are bitmap text; this font only measures where the cursor goes.
    pf::set_font(MED);
    const double q = static_cast<double>(pf::millisecs() / 10);
    centretext(WHITE, prompt, pf::trunc_int(-200 + pf::sin_deg(q) * 20));
    text = t->check();
    centretext(GREEN, text, 0);

    if (pf::millisecs() % 1000 < 500) {
      const int cx = pf::text_width(text) / 2 + 10;
      const int cy = pf::text_height();
      // The cursor's blocks at the bitmap text's size.
      pf::set_scale(4, 4);
      BLACK->set();
      pf::set_alpha(0.4);
      pf::draw_rect(cx + 7, cy + 7, 40, 12);
      pf::set_alpha(1);
      pf::draw_rect(cx, cy, 42, 14);
      GREEN->set();
      pf::draw_rect(cx + 1, cy + 1, 40, 12);
    }
    pf::flip(true);
  } while (pf::key_hit(pf::KEY_RETURN) == 0);

  pf::set_scale(1, 1);
  pf::set_alpha(1);
  WHITE->set();
  pf::print(text);
  return text;
}
