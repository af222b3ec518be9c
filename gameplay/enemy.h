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
  std::shared_ptr<pf::imagestrip> bloodanim;  // the kind's blood strip, also its pool when dead
  std::shared_ptr<anim> idleanim, walkanim, attackanim, recoilanim, fallanim, riseanim;
  int32_t deadframe = 0;        // the creature lying
  int32_t standframe = 0;       // its rest: an attack, a recoil or a rise ends here
  int32_t fallframe = 0;        // the creature fallen: a fall ends here
  int32_t hearing_range = 0;    // horizontal pixels within which it approaches
  int32_t favourite_range = 0;  // horizontal pixels within which it stops and may attack
  int32_t recoilsound = 0;      // the first of three effects of being struck
  int32_t attacksound = 0;
  int32_t diesound = 0;
  int32_t health = 100;

  // The one spray and the one blood sprite that every enemy moves and draws.
  // Each init makes both anew, the blood with its own kind's strip, so all
  // enemies bleed with the strip of the one made last.
  static std::shared_ptr<graph>& spraygraph;
  static std::shared_ptr<graph>& bloodgraph;

  // At (x, y), at scale 4, resting on standframe of idleanim's strip, with a
  // random depth bias; the kind's values are already set.
  void init(int x, int y, int subtype, int spawned) override;
};

class patient : public baddie {
 public:
  int32_t kind = 0;    // the subtype: a row of gameplay/enemy_kinds.h
  int32_t facing = 0;  // +1 right of the hero, -1 left of him, 0 at his x
  const enemy_kind_row* row = &enemy_kinds::none;  // its kind's, set by init

  // The enemy, then its blow or its spray, and the blood.
  void draw() override;
  // The kind's row and its animations, frames, ranges and sounds, then baddie::init.
  void init(int x, int y, int subtype, int spawned) override;
  // The story's hold, the state step, then the blows it takes.
  void logic() override;
  // A stored state it was only passing through comes back as the one it leads to.
  void restore(int state) override;

 private:
  void start_attack();
  void start_rise();
  void crawl(avatar& hero);
  void take_hits(avatar& hero);
  void strike(avatar& hero);
  void draw_spray(avatar& hero);
  void draw_blood();
};
