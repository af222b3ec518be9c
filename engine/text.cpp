#include "engine/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/seams.h"
#include "engine/sprite.h"
#include "engine/state.h"
#include "platform/display.h"
#include "platform/maths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// The font's characters in frame order.
constexpr std::string_view glyph_set = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.!?:,' <>";

// How far the prompt bobs, 0 to 4 pixels and back every 1440 ms.
int bob() {
  return std::abs(pf::trunc_int(pf::sin_deg(static_cast<double>(pf::millisecs()) * 0.25) * 4));
}

test_hook<void(const box_call&)>& clickbox_hook = engine_state.hooks.clickbox;
bool& clickbox_answered = engine_state.hooks.clickbox_answered;

// What lies behind a box: the room with its objects drawn but not thinking,
// or nothing.
void backdrop(int noback) {
  pf::cls();
  if (noback != 0) return;
  if (std::shared_ptr<map> room = here) room->draw(1, 0);
}

// The glyphs at scale 4, each over a black shadow when shadow is non-zero,
// in colour c or white.
void draw_glyphs(const std::vector<glyph_place>& glyphs, int shadow,
                 const std::shared_ptr<colour>& c) {
  pf::set_scale(4, 4);
  if (!my_font) return;
  for (const glyph_place& g : glyphs) {
    if (shadow != 0) {
      pf::set_colour(0, 0, 0);
      my_font->draw(g.x + 4, g.y + 4, g.frame);
    }
    if (c)
      c->set();
    else
      pf::set_colour(255, 255, 255);
    my_font->draw(g.x, g.y, g.frame);
  }
}

}  // namespace

std::vector<glyph_place> text_layout(const std::string& text, int x, int y, int perline) {
  const std::string t = pf::upper(text);
  const size_t len = t.size();
  const long long line = perline;
  double gx = x / 4 * 4;
  double gy = y / 4 * 4;
  long long c = 1;  // column of the next glyph
  std::vector<glyph_place> out;
  for (size_t i = 0; i < len; ++i) {
    const char ch = t[i];
    if (ch == ' ') {
      if (c > 1) {
        // The length of the next word with its blank; the last word counts
        // as if a blank followed it.
        const size_t next = t.find(' ', i + 1);
        const long long k = static_cast<long long>(next == std::string::npos ? len - i : next - i);
        if (k > line - c) {
          gy += 40;
          c = 1;
        }
      }
      if (c == 1) continue;  // a line never starts with a blank
    }
    const size_t g = glyph_set.find(ch);
    if (g != std::string::npos) {
      out.push_back({static_cast<int>(g), gx + 32.0 * static_cast<double>(c), gy});
      if (++c == line) {
        gy += 40;
        c = 1;
      }
    }
    if (ch == ':') {
      gy += 40;
      c = 1;
    }
  }
  return out;
}

int bDrawText(const std::string& text, int x, int y, int perline, int shadow,
              const std::shared_ptr<colour>& c) {
  draw_glyphs(text_layout(text, x, y, perline), shadow, c);
  return 0;
}

int centretext(const std::shared_ptr<colour>& c, const std::string& text, int y) {
  pf::set_scale(4, 4);
  const int x = pf::trunc_int(-(static_cast<double>(text.size()) + 2) * 16);
  return bDrawText(text, x, y, 18, 0, c);
}

std::vector<glyph_place> box_layout(const std::string& text, int x, int y, int w) {
  return text_layout(text, x - 16, y + 16, (w - 32) / 32 + 1);
}

int bluebox(const std::string& text, int x, int y, int w, int) {
  draw_glyphs(box_layout(text, x, y, w), 0, nullptr);
  return 0;
}

int whitebox(const std::string& text, int x, int y, int w, int h) {
  return bluebox(text, x, y, w, h);
}

int nobox(const std::string& text, int x, int y, int w, int) {
  draw_glyphs(box_layout(text, x, y, w), 1, GREEN);
  return 0;
}

int animbutton(int x, int y, int b) {
  pf::set_scale(4, 4);
  // A number past the six prompts still draws its pair of frames but tests no control.
  const long long frame = 2LL * b + (bob() > 2 ? 1 : 0);
  if (my_kb && frame >= 0 && frame < my_kb->frames())
    my_kb->draw(x, y + bob(), static_cast<int>(frame));
  return prompt_held(b) ? 1 : 0;
}

bool prompt_held(int b) {
  return b >= PROMPT_A && b <= PROMPT_RIGHT && hero_pressing(0, PROMPT_CONTROL[b]) != 0;
}

int object_prompt(const graph& g) {
  return animbutton(pf::trunc_int((g.x - 16 - static_cast<float>(screenoffset)) * s),
                    pf::trunc_int((g.y - 160 - static_cast<float>(screenyoffset)) * s), PROMPT_A);
}

std::string revealed_text(const std::string& text, long long n) {
  const long long len = static_cast<long long>(text.size());
  if (n < 1) return "";
  if (n >= len || text[static_cast<size_t>(n - 1)] == ' ')
    return text.substr(0, static_cast<size_t>(n));
  // The last blank among the first n - 1 characters.
  const size_t q = n >= 2 ? text.rfind(' ', static_cast<size_t>(n - 2)) : std::string::npos;
  if (q != std::string::npos) return text.substr(0, q + 1);
  if (text.find(' ') != std::string::npos) return text.substr(0, static_cast<size_t>(n - 1));
  return "";
}

void set_clickbox_hook(std::function<void(const box_call&)> hook, bool answer) {
  clickbox_hook.call = std::move(hook);
  clickbox_answered = clickbox_hook.call && answer;
}

int clickbox(const std::string& text, int x, int y, int w, int h, int noback, int prompt,
             int white) {
  if (clickbox_hook.call) {
    clickbox_hook.call({text, x, y, w, h, noback, prompt, white});
    if (clickbox_answered) return 0;
  }
  const int was = screenchange;
  screenchange = 1;
  const long long len = static_cast<long long>(text.size());
  // The box fades in as its text is revealed; an empty box is shown whole.
  const auto share = [len](long long n) {
    return len > 0 ? static_cast<double>(n) / static_cast<double>(len) : 1.0;
  };
  const auto box = [&](const std::string& part) {
    if (white == 1)
      whitebox(part, x, y, w, h);
    else
      bluebox(part, x, y, w, h);
  };

  long long n = 1;  // characters revealed
  bool confirmed = false;
  // The accept input must be seen up once while the box is open, so the
  // press that opened it does not close it.
  bool released = false;
  do {
    backdrop(noback);
    pf::set_alpha(share(n));
    box(revealed_text(text, n));
    if (button() == 0) released = true;
    // The prompt waits even where it falls below the screen.
    if (n >= len)
      confirmed = animbutton(x + w - BOX_PROMPT_INSET, y + h - BOX_PROMPT_INSET, prompt) != 0;
    draw_grain();
    if (n < len) n += 2;
    pf::flip(true);
  } while (!(confirmed && n >= len && released));

  // While the accept input stays held the faded box keeps running, so the
  // press is not taken again by whatever follows.
  released = false;
  do {
    backdrop(noback);
    pf::set_alpha(std::max(share(n), 0.0));
    n -= 2;
    box(text);
    if (button() == 0) released = true;
    draw_grain();
    pf::flip(false);
  } while (!(n <= 1 && released));

  pf::set_colour(255, 255, 255);
  screenchange = was;
  return 0;
}

box_place top_box() {
  return {32 - hGW, pf::trunc_int(0.05f * static_cast<double>(vGH) - hGH), vGW - 64,
          pf::trunc_int(0.3f * static_cast<double>(vGH))};
}

box_place lower_box() {
  return {32 - hGW, pf::trunc_int(0.68f * static_cast<double>(vGH) - hGH), vGW - 64,
          pf::trunc_int(0.3f * static_cast<double>(vGH))};
}

box_place reply_box(int n) {
  static const float down[] = {0.1f, 0.2f, 0.3f};
  const float at = down[n >= 1 && n <= 3 ? n - 1 : 0];
  return {32 - hGW, pf::trunc_int(at * static_cast<double>(vGH)), vGW - 64,
          pf::trunc_int(0.95f * static_cast<double>(vGH))};
}

void draw_grain() {
  pf::set_scale(1, 1);
  pf::set_blend(pf::BLEND_ALPHA);
  pf::set_alpha(0.05);
  if (my_grain) my_grain->draw(0, 0);
  pf::set_alpha(1);
}
