#include "gameplay/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/sfx.h"
#include "engine/text.h"
#include "gameplay/animation_table.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "gameplay/state.h"
#include "platform/maths.h"
#include "platform/system.h"

std::shared_ptr<graph>& baddie::spraygraph = game_state.spraygraph;
std::shared_ptr<graph>& baddie::bloodgraph = game_state.bloodgraph;

namespace {

// A draw that comes up one time in n.
bool one_in(int n) { return pf::rnd_int(1, n) == 1; }

std::shared_ptr<pf::imagestrip> strip_of(const std::shared_ptr<anim>& a) {
  return a ? a->file : nullptr;
}

// A hero hit or held is never hit again.
bool hittable(const avatar& hero) { return hero.mstate != HERO_HIT && hero.mstate != HERO_HELD; }

// The hero takes a blow: pushed back until his recoil comes round.
void hit_hero(avatar& hero, int damage) {
  hero.mstate = HERO_HIT;
  hero.play(recoil);
  hero.health -= damage;
}

std::shared_ptr<graph> shared_sprite(const std::shared_ptr<pf::imagestrip>& picture) {
  auto g = std::make_shared<graph>();
  g->aimage = picture;
  g->sx = g->sy = 4;
  g->alpha = 1;
  return g;
}

}  // namespace

void baddie::init(int x_, int y_, int, int) {
  image = strip_of(animation(row->idle));
  fr = fra = row->standframe;
  number = 0;
  x = static_cast<float>(x_);
  y = static_cast<float>(y_);
  sx = sy = 4;
  aimage = image;
  spraygraph = shared_sprite(sprayanim);
  spray = sprayframe = 0;
  bloodgraph = shared_sprite(blood_strip());
  blood = bloodframe = 0;
  soffset = pf::rnd_int(-10, 10);
}

std::shared_ptr<anim> baddie::animation(anim_field a) { return a ? game_state.*a : nullptr; }

std::shared_ptr<pf::imagestrip> baddie::blood_strip() const {
  return row->blood ? game_state.*row->blood : nullptr;
}

void patient::init(int x_, int y_, int subtype, int spawned) {
  kind = subtype;
  // The factory makes no other kind; one made directly keeps no animations
  // and only stands where it was put.
  const enemy_kind_row* r = enemy_kinds::row_of(kind);
  row = r ? r : &enemy_kinds::none;
  baddie::init(x_, y_, subtype, spawned);
}

// A room keeps only the state number, not the animation, the frame or the
// count that would end a fall, a recoil, an attack or a rise: waiting for
// them, the enemy would stand frozen, never hit and still in the hero's way.
// So it comes back in the state that one leads to. A byte no enemy stores
// (a damaged save) comes back idle.
void patient::restore(int state) {
  switch (state) {
    case ENEMY_IDLE:
    case ENEMY_APPROACH:
    case ENEMY_STANDING:
    case ENEMY_LYING:
    case ENEMY_DORMANT:
    case ENEMY_DEAD: mstate = state; break;
    case ENEMY_CRAWLING: mstate = row->crawls ? ENEMY_CRAWLING : ENEMY_LYING; break;
    case ENEMY_STUNNED:
    case ENEMY_FALLING: mstate = ENEMY_LYING; break;
    default: mstate = ENEMY_IDLE; break;
  }
}

void patient::start_attack() {
  mstate = ENEMY_ATTACK;
  play_fx(row->attacksound);
  swait = 10;
}

void patient::start_rise() {
  mstate = ENEMY_RISING;
  play(animation(row->rise));
  health = pf::rnd_int(55, 100);
}

void patient::logic() {
  const std::shared_ptr<avatar> hero_ptr = player[0];
  if (!hero_ptr) return;
  avatar& hero = *hero_ptr;

  const int d = pf::trunc_int(std::fabs(x - hero.x));
  facing = pf::sgn(x - hero.x);

  hold_for_the_god();
  switch (mstate) {
    case ENEMY_IDLE: idle(d); break;
    case ENEMY_APPROACH: approach(hero, d); break;
    case ENEMY_ATTACK: attack(); break;
    case ENEMY_RECOILING: reel(hero); break;
    case ENEMY_STUNNED: lie_stunned(); break;
    case ENEMY_FALLING: fall(); break;
    case ENEMY_DEAD: lie_dead(); break;
    case ENEMY_CRAWLING: crawl(hero); break;
    case ENEMY_LYING: lie(); break;
    case ENEMY_RISING: rise(); break;
    case ENEMY_STANDING: stand(); break;
    case ENEMY_DORMANT: doze(); break;
    default: break;
  }
  take_hits(hero);
}

// Nothing wakes an enemy before the God has been met: in his theatre they
// stand waiting, everywhere else they are not there at all.
void patient::hold_for_the_god() {
  if (storyflag(SCENE_GOD) != 0) return;
  if (stage == ROOM_THEATRE) {
    mstate = ENEMY_STANDING;
    image = strip_of(animation(row->stand));
    sx = -4;
  } else {
    mstate = ENEMY_DORMANT;
  }
}

void patient::idle(int d) {
  sx = static_cast<float>(4 * facing);
  play(animation(row->idle));
  if (row->favourite_range < d && d < row->hearing_range) mstate = ENEMY_APPROACH;
  if (d <= row->favourite_range && one_in(250)) start_attack();
}

void patient::approach(const avatar& hero, int d) {
  play(animation(row->walk));
  // Drifts onto the hero's line; on it, it wobbles by a quarter pixel.
  if (hero.y <= y)
    y -= 0.25f;
  else
    y += 0.25f;
  if (row->favourite_range < d && d < row->hearing_range) {
    x -= static_cast<float>(facing);
    sx = static_cast<float>(4 * facing);
  } else {
    mstate = ENEMY_IDLE;
    if (d <= 96 && one_in(80)) start_attack();
  }
}

void patient::attack() {
  play(animation(row->attack));
  if (fr == row->standframe && swait <= 0) {
    spray = sprayframe = 0;
    mstate = ENEMY_IDLE;
    fra = 0;
  }
}

void patient::reel(const avatar& hero) {
  play(animation(row->recoil));
  sx = static_cast<float>(4 * pf::sgn(x - hero.x));
  if (fr == row->standframe) mstate = ENEMY_IDLE;
}

void patient::lie_stunned() {
  fr = fra = row->fallframe;
  anime = nullptr;
  if (swait > 0) return;
  if (row->crawls && pf::rnd_int(1, 5) < 5) {
    mstate = ENEMY_CRAWLING;
    xv = static_cast<float>(pf::rnd_int(-4, 4));
  } else {
    mstate = ENEMY_LYING;
  }
}

void patient::fall() {
  if (fr != row->fallframe) return;
  if (row->crawls && one_in(2)) {
    mstate = ENEMY_CRAWLING;
  } else {
    mstate = ENEMY_LYING;
    if (row->rises_from_fall && one_in(3)) start_rise();
  }
}

// The body becomes the first four pictures of the blood strip, one every 20
// frames, and stays a pool.
void patient::lie_dead() {
  image = aimage = blood_strip();
  fr = fra = bloodframe;
  blood += 1;
  if (blood >= 20 && bloodframe < 3) {
    blood = 0;
    bloodframe += 1;
  }
}

void patient::lie() {
  if (row->crawls && (one_in(500) || health > 0)) {
    mstate = ENEMY_CRAWLING;
    play_fx(row->gurglesound);
  }
  fra = row->deadframe;
  anime = nullptr;
  if (one_in(2500)) start_rise();
}

void patient::rise() {
  if ((fr == row->standframe && anime != animation(row->stand)) || fr == row->stood_frame) {
    mstate = ENEMY_IDLE;
    image = strip_of(animation(row->idle));
  }
}

void patient::stand() {
  if (storyflag(SCENE_GOD) == 0) return;
  play(animation(row->stand));
  mstate = ENEMY_RISING;
}

void patient::doze() {
  if (storyflag(SCENE_GOD) == 0) return;
  if (row->crawls)
    mstate = one_in(2) ? ENEMY_CRAWLING : ENEMY_IDLE;
  else
    mstate = ENEMY_IDLE;
}

// On the floor it comes in bursts: a pause while it is slow, then a scuttle
// that speeds up to the clamp, until the next push starts it again slowly.
void patient::crawl(avatar& hero) {
  if (one_in(500)) mstate = ENEMY_LYING;  // the rest of the step still runs

  if (std::fabs(xv) > 1) {
    play(animation(row->scuttle));
    if (baddiechannel && !baddiechannel->playing()) play_fx(row->crawlsound);
    physicsobj::logic();
    // Scuttling fast into the hero hurts him.
    if (std::fabs(xv) > 2 && hero.dist(*this) < 30 && hittable(hero) &&
        pf::sgn(xv) == pf::sgn(hero.x - x))
      hit_hero(hero, 10);
  } else {
    yv = 0;
    anime = nullptr;
    // Lying still, twitching onto all fours every quarter second.
    fr = fra = pf::millisecs() % 500 < 250 ? row->crawlframe : row->deadframe;
  }

  if (one_in(50)) {
    do {
      xv = static_cast<float>(pf::rnd_real(-0.2, 0.2));
      yv = 0;
    } while (xv == 0);
  }
  xv += static_cast<float>(pf::sgn(xv)) * 0.1f;
  yv += static_cast<float>(pf::rnd_real(-0.2, 0.2));
  // Turned away from the hero, it still edges towards his line.
  if (pf::sgn(x - hero.x) == -pf::sgn(sx)) {
    if (y >= hero.y)
      yv -= 0.02f;
    else
      yv += 0.02f;
  }
  xv = std::clamp(xv, -6.0f, 6.0f);
  yv = std::clamp(yv, -2.0f, 2.0f);
  if (one_in(2500)) start_rise();
  sx = xv < 0 ? 4.0f : -4.0f;
}

// Only a frame of the hero's that carries the hit flag hurts, on his line
// and where the two pictures overlap.
void patient::take_hits(avatar& hero) {
  const bool up = mstate == ENEMY_IDLE || mstate == ENEMY_APPROACH;
  const bool down = mstate == ENEMY_CRAWLING || mstate == ENEMY_LYING;
  if (!up && !down) return;
  if (hero.dangerous == 0 || !(std::fabs(y - hero.y) < 12) || collideplayer(0) == 0) return;

  if (up) {
    mstate = ENEMY_RECOILING;
    health -= 35;
    blood = 0;
    bloodframe = 4;
    if (health < 0) {
      mstate = ENEMY_FALLING;
      play(animation(row->fall));
    }
    play_fx(pf::rnd_int(row->recoilsound, row->recoilsound + 2));
    return;
  }

  // Down, it is hurt only while the hero stands still.
  if (hero.anime) return;
  blood = 0;
  bloodframe = 4;
  play_fx(pf::rnd_int(row->recoilsound, row->recoilsound + 2));
  if (health >= -100) {
    health -= 30;
    mstate = ENEMY_STUNNED;
    swait = 30;
    return;
  }

  bloodframe = 0;
  play_fx(row->diesound);
  anime = nullptr;
  fr = fra = row->deadframe;
  mstate = ENEMY_DEAD;
  if (stage != ROOM_THEATRE) return;
  // The room runs on, everyone thinking, until the hero is free to speak.
  while (hero.mstate != HERO_FREE) frames(0, 0);
  const box_place box = top_box();
  for (const char* line :
       {"What the hell was that thing?", "I don't think it was human. ", "It's dead, anyway... "})
    clickbox(line, box.x, box.y, box.w, box.h, 0, PROMPT_A, 0);
}

void patient::draw() {
  graph::draw();
  const std::shared_ptr<avatar> hero = player[0];
  if (hero) {
    if (row->sprays)
      draw_spray(*hero);
    else
      strike(*hero);
  }
  draw_blood();
}

// The blow of a kind that does not spray (the mannequin's) lands on the
// attack's flagged frames, on a hero it faces and touches; he is turned to
// face it as he reels back.
void patient::strike(avatar& hero) {
  if (mstate != ENEMY_ATTACK || dangerous == 0 || !hittable(hero) || collideplayer(0) == 0) return;
  if (hero.x < x && sx > 0) {
    hit_hero(hero, 30);
    hero.sx = 4;
  }
  if (hero.x > x && sx < 0) {
    hit_hero(hero, 30);
    hero.sx = -4;
  }
}

// The spray (the patient's), while its attack thrusts the head forward: eight
// pictures, five frames each, hurting the hero the more the nearer he is.
void patient::draw_spray(avatar& hero) {
  if (mstate != ENEMY_ATTACK || fr <= row->spray_after_frame) return;
  spray += 1;
  if (spray >= 5) {
    spray = 0;
    sprayframe += 1;
  }
  if (!spraygraph) return;
  spraygraph->fr = sprayframe;
  if (sprayframe >= 8) return;
  spraygraph->x = x - sx * 6;
  spraygraph->y = y + 32;
  spraygraph->sx = sx;
  spraygraph->draw();
  const float d = hero.dist(*this);
  // What is left of his health is cut toward zero: a graze still costs a point.
  if (d < 160 && hittable(hero))
    hit_hero(hero, hero.health - pf::trunc_int(hero.health - std::fabs(160.0 - d) / 4.0));
}

// A struck enemy bleeds from the blood strip's pictures 4 to 7, behind it.
void patient::draw_blood() {
  if (mstate != ENEMY_RECOILING && mstate != ENEMY_STUNNED) return;
  blood += 1;
  if (blood >= 5) {
    blood = 0;
    bloodframe += 1;
  }
  if (!bloodgraph) return;
  bloodgraph->fr = bloodframe;
  if (bloodframe >= 8) return;
  bloodgraph->x =
      x + static_cast<float>(pf::sgn(sx) * 64) + static_cast<float>(pf::rnd_real(-8, 8));
  bloodgraph->y =
      y - (mstate == ENEMY_RECOILING ? 72.0f : 56.0f) + static_cast<float>(pf::rnd_real(-2, 2));
  bloodgraph->sx = sx;
  bloodgraph->draw();
}
