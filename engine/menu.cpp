#include "engine/menu.h"

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/seams.h"
#include "engine/text.h"
#include "platform/font.h"
#include "platform/input.h"

namespace {

// The tests stop at the first that holds, so a key is queried (and its hit
// count cleared) only when the ones before it did not hold.
int either_hero_pressed(int k, int key) {
  if (hero_pressed(0, k)) return 1;
  if (hero_pressed(1, k)) return 1;
  return pf::key_hit(key) != 0 ? 1 : 0;
}

}  // namespace

int pup() { return either_hero_pressed(CTRL_UP, pf::KEY_UP); }

int pdown() { return either_hero_pressed(CTRL_DOWN, pf::KEY_DOWN); }

int button() {
  if (hero_pressing(0, CTRL_A)) return 1;
  if (hero_pressing(1, CTRL_B)) return 1;
  if (pf::key_hit(pf::KEY_SPACE) != 0) return 1;
  return pf::key_down(pf::KEY_RETURN) ? 1 : 0;
}

int menu(int sel, const std::vector<std::string>& items) {
  pf::set_font(BIG);
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i)
    centretext(WHITE,
               i == sel ? "<" + items[static_cast<size_t>(i)] + ">" : items[static_cast<size_t>(i)],
               90 + 40 * i);
  if (jwait == 0 && n > 0) {
    if (pdown()) {
      sel = (sel + 1) % n;
      jwait = 20;
    }
    if (pup()) {
      sel -= 1;
      if (sel == -1) sel = n - 1;
      jwait = 10;
    }
  }
  if (jwait != 0) jwait = jwait > 0 ? jwait - 1 : 0;  // a negative rest ends at once
  return sel;
}
