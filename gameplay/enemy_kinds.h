// The enemy kinds, one row each: everything that tells one kind from
// another, from its name in the editor to the behaviours only some kinds
// have. The object factory, the enemy's init and logic, the editor's subtype
// names, the world builder and the tests read these rows, so a new kind is a
// row here, its pictures and animations, its sounds and its placing.
#pragma once

#include <initializer_list>
#include <iterator>
#include <memory>

#include "engine/ids.h"
#include "gameplay/animation_table.h"
#include "gameplay/effect_table.h"

// The subtype of an "enemy" record, kept in the room files: the place of the
// kind's row below.
constexpr int KIND_PATIENT = 0;
constexpr int KIND_MANNEQUIN = 1;

struct enemy_kind_row {
  int kind;
  const char* name;  // as the editor lists it
  // Its animations (gameplay/animations.h), and the strip it bleeds from
  // whose first four pictures are its pool when dead.
  anim_field idle, walk, attack, recoil, fall, rise;
  strip_field blood;
  // Standing up in the God's theatre as he is met, ending on stood_frame.
  anim_field stand;
  int stood_frame;
  int deadframe;        // lying
  int standframe;       // its rest: an attack, a recoil or a rise ends here
  int fallframe;        // fallen: a fall ends here
  int hearing_range;    // horizontal pixels within which it approaches
  int favourite_range;  // within which it stops and may attack
  int recoilsound;      // the first of three effects of being struck
  int attacksound, diesound;
  // Its attack is a spray that hurts the hero the more the nearer he is,
  // shown while the attack's frame is above spray_after_frame; without it the
  // attack's frames with the hit flag land a blow on a hero it touches.
  bool sprays;
  int spray_after_frame;
  // It drops and crawls: woken, felled or stunned it may go on all fours, and
  // lying it sets off again with gurglesound. Crawling it scuttles, playing
  // crawlsound, or pauses twitching between deadframe and crawlframe.
  bool crawls;
  anim_field scuttle;
  int crawlframe;
  int gurglesound, crawlsound;
  // Felled, it may get straight up again.
  bool rises_from_fall;
};

namespace enemy_kinds {

// clang-format off
using anims = animation_globals;

inline constexpr enemy_kind_row rows[] = {
    {.kind = KIND_PATIENT, .name = "Patient Demon",
     .idle = &anims::patientidle, .walk = &anims::patientwalk,
     .attack = &anims::patientattack, .recoil = &anims::patientrecoil,
     .fall = &anims::patientfall, .rise = &anims::patientrise, .blood = &anims::bloodanim1,
     .stand = &anims::patientstand, .stood_frame = 9,
     .deadframe = 15, .standframe = 0, .fallframe = 21,
     .hearing_range = 400, .favourite_range = 128,
     .recoilsound = FX_PATIENT_RECOIL, .attacksound = FX_PATIENT_ATTACK, .diesound = FX_PATIENT_DEATH,
     .sprays = true, .spray_after_frame = 9,
     .crawls = true, .scuttle = &anims::patientscuttle, .crawlframe = 21,
     .gurglesound = FX_PATIENT_GURGLE, .crawlsound = FX_PATIENT_CRAWL,
     .rises_from_fall = false},
    // It stands up in the theatre as the patient does, in the patient's pictures.
    {.kind = KIND_MANNEQUIN, .name = "Mannequin",
     .idle = &anims::mannequinidle, .walk = &anims::mannequinwalk,
     .attack = &anims::mannequinattack, .recoil = &anims::mannequinrecoil,
     .fall = &anims::mannequinfall, .rise = &anims::mannequinrise, .blood = &anims::bloodanim2,
     .stand = &anims::patientstand, .stood_frame = 9,
     .deadframe = 15, .standframe = 4, .fallframe = 15,
     .hearing_range = 160, .favourite_range = 64,
     .recoilsound = FX_MANNEQUIN_RECOIL, .attacksound = FX_MANNEQUIN_ATTACK, .diesound = FX_MANNEQUIN_DEATH,
     .sprays = false, .spray_after_frame = 0,
     .crawls = false, .scuttle = nullptr, .crawlframe = 0,
     .gurglesound = 0, .crawlsound = 0,
     .rises_from_fall = true},
};
// clang-format on

inline constexpr int COUNT = static_cast<int>(std::size(rows));

// What an enemy of a number no row names goes by: no animations and none of
// the behaviours, so it only stands where it was put.
inline constexpr enemy_kind_row none{};

// The row of kind n; null for a number no kind has.
constexpr const enemy_kind_row* row_of(int n) { return n >= 0 && n < COUNT ? &rows[n] : nullptr; }

// Each row sits at its own kind's place, has every animation, its strips and
// sounds the effect table defines, and a crawler has its crawl.
constexpr bool rows_complete() {
  for (int i = 0; i < COUNT; ++i) {
    const enemy_kind_row& r = rows[i];
    if (r.kind != i || r.name == nullptr || r.name[0] == '\0') return false;
    for (const anim_field a : {r.idle, r.walk, r.attack, r.recoil, r.fall, r.rise, r.stand})
      if (a == nullptr) return false;
    if (r.blood == nullptr) return false;
    for (int fx : {r.recoilsound, r.recoilsound + 1, r.recoilsound + 2, r.attacksound, r.diesound})
      if (effects::row_of(fx) == nullptr) return false;
    if (r.crawls && (r.scuttle == nullptr || effects::row_of(r.gurglesound) == nullptr ||
                     effects::row_of(r.crawlsound) == nullptr))
      return false;
  }
  return true;
}
static_assert(rows_complete());

}  // namespace enemy_kinds
