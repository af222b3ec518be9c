#include "gameplay/hero.h"

#include "platform/input.h"

std::array<std::array<int32_t, 6>, 2> controlset;

void make_controlset() {
  controlset[0] = {pf::KEY_LEFT, pf::KEY_RIGHT, pf::KEY_UP, pf::KEY_DOWN, pf::KEY_Z, pf::KEY_X};
  controlset[1] = {pf::KEY_A, pf::KEY_D, pf::KEY_W, pf::KEY_S, pf::KEY_LSHIFT, pf::KEY_LCONTROL};
}

void avatar::init(int x_, int y_, int subtype, int spawned) {
  gameobj::init(x_, y_, subtype, spawned);
  pnum = subtype;
}

void avatar::logic() {}

namespace {

// The key of control k for player p, or 0 when there is none.
int control_key(int p, int k) {
  if (p < 0 || p >= static_cast<int>(controlset.size()) || k < 0 || k >= 6) return 0;
  return controlset[static_cast<size_t>(p)][static_cast<size_t>(k)];
}

}  // namespace

int avatar::pressing(int k) {
  const int key = control_key(pnum, k);
  return key != 0 && pf::key_down(key) ? 1 : 0;
}

int avatar::pressed(int k) {
  const int key = control_key(pnum, k);
  return key != 0 && pf::key_hit(key) != 0 ? 1 : 0;
}
