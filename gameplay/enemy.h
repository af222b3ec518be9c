// The enemies, of the kinds in gameplay/enemy_kinds.h: the patient demon and
// the mannequin. They sleep, hidden, until the God has been met (in his
// theatre they stand waiting instead), then approach the first hero along the
// room's path and spray or strike him; a crawler, the patient, also drops and
// crawls about, hurting him on contact. Only a frame
// of the hero's that carries the hit flag hurts them: they recoil, bleed,
// fall, and, struck while down, die as a pool of blood that stays with the
// room. Their states (mstate) are the ENEMY_ numbers of gameplay/ids.h.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics.h"
#include "gameplay/enemy_kinds.h"

class avatar;

class baddie : public physicsobj {
 public:
  int32_t spray = 0;       // frames counted towards the next spray picture
  int32_t sprayframe = 0;  // picture of the spray strip; 0 again when an attack ends
  int32_t blood = 0;       // frames counted towards the next blood picture
  int32_t bloodframe = 0;  // picture of the blood strip
  int32_t health = 100;
  // Its kind's row, the one place it reads its kind's values from; none, so
  // no animations and none of the behaviours, until a kind's init sets it.
  const enemy_kind_row* row = &enemy_kinds::none;

  // The one spray and the one blood sprite that every enemy moves and draws.
  // Each init makes both anew, the blood with its own kind's strip, so all
  // enemies bleed with the strip of the one made last.
  static std::shared_ptr<graph>& spraygraph;
  static std::shared_ptr<graph>& bloodgraph;

  // At (x, y), at scale 4, resting on its row's standframe of the idle
  // animation's strip, with a random depth bias; the row is already set.
  void init(int x, int y, int subtype, int spawned) override;

  // A kind's animation as the start-up made it; none where the row has none.
  static std::shared_ptr<anim> animation(anim_field a);
  // Its kind's blood strip, whose first four pictures are its pool when dead.
  std::shared_ptr<pf::imagestrip> blood_strip() const;
};

class patient : public baddie {
 public:
  int32_t kind = 0;    // the subtype: a row of gameplay/enemy_kinds.h
  int32_t facing = 0;  // +1 right of the hero, -1 left of him, 0 at his x

  // The enemy, then its blow or its spray, and the blood.
  void draw() override;
  // The kind's row, then baddie::init.
  void init(int x, int y, int subtype, int spawned) override;
  // The story's hold, the step of its state, then the blows it takes.
  void logic() override;
  // A stored state it was only passing through comes back as the one it leads to.
  void restore(int state) override;

 private:
  // The steps of logic: the story's hold, then one per state (mstate); d is
  // the horizontal distance to the hero.
  void hold_for_the_god();
  void idle(int d);
  void approach(const avatar& hero, int d);
  void attack();
  void reel(const avatar& hero);
  void lie_stunned();
  void fall();
  void lie_dead();
  void crawl(avatar& hero);
  void lie();
  void rise();
  void stand();
  void doze();

  void start_attack();
  void start_rise();
  void take_hits(avatar& hero);
  void strike(avatar& hero);
  void draw_spray(avatar& hero);
  void draw_blood();
};
