#include "gameplay/hero.h"

#include <cmath>

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "gameplay/animation_table.h"
#include "gameplay/cutscenes.h"
#include "gameplay/enemy.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/loops.h"
#include "gameplay/signposts.h"
#include "gameplay/state.h"
#include "platform/input.h"
#include "platform/maths.h"

std::array<std::shared_ptr<avatar>, HEROES>& player = game_state.player;
int& jc = game_state.jc;
std::array<std::array<int32_t, CONTROLS>, 2>& controlset = game_state.controlset;

float& avatar::firstrating = game_state.firstrating;
float& avatar::secondrating = game_state.secondrating;

void make_controlset() {
  controlset[0] = {pf::KEY_LEFT, pf::KEY_RIGHT, pf::KEY_UP, pf::KEY_DOWN, pf::KEY_Z, pf::KEY_X};
  controlset[1] = {pf::KEY_A, pf::KEY_D, pf::KEY_W, pf::KEY_S, pf::KEY_LSHIFT, pf::KEY_LCONTROL};
}

namespace {

// A pad direction is a level past a dead zone of 0.3 on its axis: left and up
// are negative, right and down positive.
bool pad_direction(int k, int port) {
  const double v = k == CTRL_LEFT || k == CTRL_RIGHT ? pf::joy_x(port) : pf::joy_y(port);
  return k == CTRL_LEFT || k == CTRL_UP ? v < -0.3 : v > 0.3;
}

// The player's row of controlset, or null for a number that has none.
std::array<int32_t, CONTROLS>* controls_of(int pnum) {
  if (pnum < 0 || pnum >= static_cast<int>(controlset.size())) return nullptr;
  return &controlset[static_cast<size_t>(pnum)];
}

// The key of control k; a hero not yet placed by init reads his player's row.
int key_of(const avatar& h, int k) {
  const std::array<int32_t, CONTROLS>* row = h.controls ? h.controls : controls_of(h.pnum);
  return row ? (*row)[static_cast<size_t>(k)] : 0;
}

}  // namespace

void avatar::update() {
  if (pnum <= PLAYERS) gameobj::update();
}

void avatar::init(int x_, int y_, int subtype, int) {
  image = aimage = walkleft ? walkleft->file : nullptr;
  fra = HERO_REST_SIDE;
  x = static_cast<float>(x_);
  y = static_cast<float>(y_);
  sx = sy = 4;
  pnum = subtype;
  controls = controls_of(pnum);
  xv = yv = 0;
}

// The pad counts only when exactly pnum + 1 were found at start-up: with one
// pad it is the first player's, with two the second player's, and the first
// player goes back to the keyboard.
int avatar::pressing(int k) {
  if (k < 0 || k >= CONTROLS) return 0;
  if (jc == pnum + 1 && (k < CTRL_A ? pad_direction(k, pnum) : pf::joy_down(k - CTRL_A, pnum)))
    return 1;
  return pf::key_down(key_of(*this, k)) ? 1 : 0;
}

// When the pad already answered, the key's hit count is left for later.
int avatar::pressed(int k) {
  if (k < 0 || k >= CONTROLS) return 0;
  if (jc == pnum + 1 && (k < CTRL_A ? pad_direction(k, pnum) : pf::joy_hit(k - CTRL_A, pnum) != 0))
    return 1;
  return pf::key_hit(key_of(*this, k)) != 0 ? 1 : 0;
}

float avatar::dist(const graph& g) const {
  const double dx = static_cast<double>(g.x) - x;
  const double dy = 8.0 * (static_cast<double>(g.y) - y);
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

std::shared_ptr<baddie> avatar::nearest_baddie() {
  std::shared_ptr<baddie> best;
  if (!gol) return best;
  float bestd = 0;
  for (const std::shared_ptr<gameobj>& g : *gol) {
    auto b = std::dynamic_pointer_cast<baddie>(g);
    // Dormant, dead and hidden enemies do not count.
    if (!b || b->mstate == ENEMY_DORMANT || b->mstate == ENEMY_DEAD || b->mstate == MSTATE_HIDDEN)
      continue;
    const float d = dist(*b);
    if (!best || d < bestd) {
      best = b;
      bestd = d;
    }
  }
  return best;
}

void avatar::logic() {
  physicsobj::logic();

  // The opening scene starts a new game once play has faded in.
  if (!cutscene.empty() && cutscene[SCENE_OPENING] == 0 && fadein < 0.0001f)
    do_cutscene(SCENE_OPENING, nullptr);

  // Signposts and doors, in every state.
  signpost_step();

  const std::shared_ptr<baddie> nb = player[0] ? player[0]->nearest_baddie() : nullptr;

  // Standing still shows the view of the walk he was doing.
  if (anime && anime == walkleft)
    fra = HERO_REST_SIDE;
  else if (anime && anime == walkup)
    fra = HERO_REST_BACK;
  else if (anime && anime == walkdown)
    fra = HERO_REST_FRONT;

  if (mstate == HERO_FREE) {
    free_step(nb.get());
  } else if (mstate == HERO_HIT) {
    // Hit: pushed back from where he faces until the recoil comes round to his side view.
    play(recoil);
    x -= static_cast<float>(pf::sgn(sx));
    if (fr == HERO_REST_SIDE) {
      anime = nullptr;
      fra = HERO_REST_SIDE;
      mstate = HERO_FREE;
    }
  }
}

// The walk. Animations are assigned rather than played, so a change between
// the walk animations keeps the running frame.
void avatar::free_step(const baddie* nb) {
  const int ox = pf::trunc_int(x);
  const int oy = pf::trunc_int(y);

  // An awake enemy within reach blocks the way towards it; one at the hero's
  // own x blocks both ways. A crawling or lying one blocks nothing.
  const bool near =
      nb && nb->mstate != ENEMY_CRAWLING && nb->mstate != ENEMY_LYING && dist(*nb) <= 64;
  const bool left_blocked = near && nb->x <= x;
  const bool right_blocked = near && nb->x >= x;
  const int leeway = here ? here->leeway : 0;

  if (pressing(CTRL_LEFT) && !left_blocked) {
    x -= 4;
    anime = walkleft;
    sx = -std::fabs(sx);
  } else if (pressing(CTRL_RIGHT) && !right_blocked) {
    x += 4;
    anime = walkleft;
    sx = std::fabs(sx);
  } else if (leeway > 0 && !pressing(CTRL_LEFT) && !pressing(CTRL_RIGHT)) {
    if (pressing(CTRL_UP)) {
      y -= 1;
      anime = walkup;
    }
    if (pressing(CTRL_DOWN)) {
      y += 1;
      anime = walkdown;
    }
  } else {
    anime = nullptr;
  }

  if (x == static_cast<float>(ox) && y == static_cast<float>(oy)) anime = nullptr;

  if (pf::key_hit(pf::KEY_SPACE) != 0) {
    anime = nullptr;
    if (inv) inv->page();
  }

  // On a slope the sideways walk leans into it.
  if (!anime) return;
  if (angle > 15 && angle < 80) {
    if (anime == walkleft) anime = sx >= 0 ? walkdleft : walkuleft;
  } else if (angle > -75 && angle < -10) {
    if (anime == walkleft) anime = sx >= 0 ? walkuleft : walkdleft;
  } else if (anime == walkdleft || anime == walkuleft) {
    anime = walkleft;
  }
}

// ---- The engine's calls (engine/seams.h) ----

namespace {

avatar* hero_at(int i) {
  return i >= 0 && i < HEROES ? player[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

int hero_pressing(int i, int k) {
  avatar* h = hero_at(i);
  return h ? h->pressing(k) : 0;
}

int hero_pressed(int i, int k) {
  avatar* h = hero_at(i);
  return h ? h->pressed(k) : 0;
}

graph* hero_sprite(int i) { return hero_at(i); }

bool moves_camera(const gameobj& g) { return dynamic_cast<const avatar*>(&g) != nullptr; }
