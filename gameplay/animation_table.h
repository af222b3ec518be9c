// The animations of the hero, the dancing characters and the enemies, one
// row each, in the order the game makes them: sheet by sheet, with the plain
// strips that load between two sheets as rows of the same walk, so the order
// the pictures load in is written here and nowhere else. make_animations
// walks these rows, the start-up decodes their files ahead in the same order
// and the pictures program checks that every frame they play is drawn.
// Header only, like gameplay/strip_table.h: the content programs include it
// without linking the game.
#pragma once

#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "gameplay/strip_table.h"

class anim;
namespace pf {
class imagestrip;
}

// The animations the game plays by name, each filled by its row below (a new
// animation is its field here and its row). They are fields of the game's
// state (game_globals in gameplay/state.h), so a reset empties them with
// the rest; the names are references to those fields, defined in
// gameplay/animations.cpp, and a program that only reads the rows needs
// neither.
struct animation_globals {
  std::shared_ptr<anim> walkleft, walkdleft, walkuleft, walkup, walkdown, recoil, ppickup, rock1,
      rock2, rock3, rockfail1, pdeath;
  std::shared_ptr<anim> rocker1, rocker1b, rocker1c, rocker2, rocker2b, rocker3, angelstand,
      rocker4, rocker4b, rocker4c, rocker4d;
  std::shared_ptr<anim> patientidle, patientwalk, patientattack, patientrecoil, patientfall,
      patientrise, patientscuttle, patientstand;
  std::shared_ptr<anim> mannequinidle, mannequinwalk, mannequinattack, mannequinrecoil,
      mannequinfall, mannequinrise;
  // The enemies' spray and blood, plain strips loaded among the animations.
  std::shared_ptr<pf::imagestrip> sprayanim, bloodanim1, bloodanim2;

  bool operator==(const animation_globals&) const = default;
};
// A field of animation_globals, as the tables name it.
using anim_field = std::shared_ptr<anim> animation_globals::*;
using strip_field = std::shared_ptr<pf::imagestrip> animation_globals::*;
extern std::shared_ptr<anim>& walkleft;
extern std::shared_ptr<anim>& walkdleft;
extern std::shared_ptr<anim>& walkuleft;
extern std::shared_ptr<anim>& walkup;
extern std::shared_ptr<anim>& walkdown;
extern std::shared_ptr<anim>& recoil;
extern std::shared_ptr<anim>& ppickup;
extern std::shared_ptr<anim>& rock1;
extern std::shared_ptr<anim>& rock2;
extern std::shared_ptr<anim>& rock3;
extern std::shared_ptr<anim>& rockfail1;
extern std::shared_ptr<anim>& pdeath;
extern std::shared_ptr<anim>& rocker1;
extern std::shared_ptr<anim>& rocker1b;
extern std::shared_ptr<anim>& rocker1c;
extern std::shared_ptr<anim>& rocker2;
extern std::shared_ptr<anim>& rocker2b;
extern std::shared_ptr<anim>& rocker3;
extern std::shared_ptr<anim>& angelstand;
extern std::shared_ptr<anim>& rocker4;
extern std::shared_ptr<anim>& rocker4b;
extern std::shared_ptr<anim>& rocker4c;
extern std::shared_ptr<anim>& rocker4d;
extern std::shared_ptr<anim>& patientidle;
extern std::shared_ptr<anim>& patientwalk;
extern std::shared_ptr<anim>& patientattack;
extern std::shared_ptr<anim>& patientrecoil;
extern std::shared_ptr<anim>& patientfall;
extern std::shared_ptr<anim>& patientrise;
extern std::shared_ptr<anim>& patientscuttle;
extern std::shared_ptr<anim>& patientstand;
extern std::shared_ptr<anim>& mannequinidle;
extern std::shared_ptr<anim>& mannequinwalk;
extern std::shared_ptr<anim>& mannequinattack;
extern std::shared_ptr<anim>& mannequinrecoil;
extern std::shared_ptr<anim>& mannequinfall;
extern std::shared_ptr<anim>& mannequinrise;
extern std::shared_ptr<pf::imagestrip>& sprayanim;
extern std::shared_ptr<pf::imagestrip>& bloodanim1;
extern std::shared_ptr<pf::imagestrip>& bloodanim2;

// Frames first to last, one by one (descending when last < first), each
// shown time frames of play; danger is the first one's danger flag.
struct frame_run {
  int first, last;
  int time;
  int danger = 0;
};

// An animation: the field it fills and the frames it plays, in order.
struct animation_row {
  anim_field global;
  std::initializer_list<frame_run> runs;
};

// One load of the walk: a sheet and the animations cut from it, of which the
// first loads the file and the others share its strip (a file loaded again
// is a picture object of its own); or a plain strip, loaded into picture.
struct load_row {
  const strip_row* strip;
  std::initializer_list<animation_row> animations;
  strip_field picture = nullptr;
};

// The resting frames of the hero's sheet (fra, shown while no animation
// plays): side, back and front view, and the frame a room change shows.
inline constexpr int HERO_REST_SIDE = 0;
inline constexpr int HERO_REST_BACK = 1;
inline constexpr int HERO_REST_FRONT = 4;
inline constexpr int HERO_REST_TURNING = 7;

// The resting frames of the dancing characters' sheet: the Preacher
// preaching once a dance is over, the Devil with his arms folded, and the
// Devil poised with his guitar for the hero's turn.
inline constexpr int PREACHER_REST = 3;
inline constexpr int DEVIL_REST = 4;
inline constexpr int DEVIL_POISED = 5;

namespace animation_table {

inline constexpr int HOLD = 3000000;  // a last picture held until another animation replaces it

// clang-format off
using anims = animation_globals;

inline constexpr load_row loads[] = {
    // The hero; walkleft's strip is his picture.
    {&strips::braskb, {
        {&anims::walkleft, {{8, 9, 12}}},                                  // walking sideways
        {&anims::walkdleft, {{8, 9, 10}}},                                 // walking down a slope
        {&anims::walkuleft, {{8, 9, 10}}},                                 // walking up a slope
        // walking into the screen
        {&anims::walkup, {{1, 1, 9}, {2, 2, 9}, {1, 1, 9}, {3, 3, 9}}},
        // walking out of the screen
        {&anims::walkdown, {{4, 4, 9}, {5, 5, 9}, {4, 4, 9}, {6, 6, 9}}},
        // being hit; the hit state ends when frame 0 shows
        {&anims::recoil, {{63, 56, 9}, {0, 0, 4}}},
        // picking up; the item goes at 38
        {&anims::ppickup, {{32, 38, 5}, {37, 33, 5}, {0, 0, 6000000}}},
        {&anims::rock1, {{13, 13, 10}, {12, 12, HOLD}}},                // dance move on A
        {&anims::rock2, {{16, 16, 17, 13}, {18, 18, HOLD}}},            // dance move on S
        {&anims::rock3, {{25, 25, 10}, {19, 23, 10}, {24, 24, HOLD}}},  // dance move on D
        {&anims::rockfail1, {{14, 14, 10}, {13, 13, HOLD}}},            // a missed dance move
    }},
    {&strips::braskc, {
        {&anims::pdeath, {{8, 14, 12}, {14, 14, 60000}}},  // the hero's death
    }},
    // The Preacher, the Devil and the Angel.
    {&strips::angel, {
        {&anims::rocker1, {{0, 2, 12}}},                       // the Preacher's idle
        {&anims::rocker1b, {{10, 10, 12}, {11, 11, 600000}}},  // the Preacher's first move
        {&anims::rocker1c, {{0, 1, 10}, {2, 2, 600000}}},      // the Preacher's second move
        // The Devil's dance, timed so that his scene of 217 steps ends on the held frame 4.
        {&anims::rocker2, {{5, 5, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12},
                    {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {5, 5, 12}, {4, 4, 1200000}}},
        {&anims::rocker2b, {{7, 7, 12}, {6, 6, 600000}}},      // the Devil's first move
        {&anims::rocker3, {{8, 9, 12}}},                       // the Angel's idle
    }},
    // No frames: a second load of the sheet, whose strip is every character's picture.
    {&strips::angel, {
        {&anims::angelstand, {}},
    }},
    // The God character.
    {&strips::god, {
        {&anims::rocker4, {{0, 6, 6}}},                              // idle
        {&anims::rocker4b, {{8, 8, 10}, {7, 7, HOLD}}},              // first move
        {&anims::rocker4c, {{9, 9, 10, 13}, {11, 11, HOLD}}},        // second move
        {&anims::rocker4d, {{6, 6, 10}, {1, 5, 10}, {0, 0, HOLD}}},  // third move
    }},
    // The patient.
    {&strips::patient, {
        {&anims::patientidle, {{0, 3, 9}}},
        {&anims::patientwalk, {{4, 7, 9}}},
        // It sprays while the frame is above 9; the attack ends on frame 0.
        {&anims::patientattack, {{8, 11, 9}, {10, 10, 9}, {11, 11, 9}, {10, 10, 9}, {11, 11, 9},
                          {10, 8, 9}, {0, 0, 200}}},
        {&anims::patientrecoil, {{19, 19, 6}, {18, 18, 6}, {17, 17, 4}, {18, 18, 9}, {19, 19, 9},
                          {0, 0, 9}}},
        {&anims::patientfall, {{12, 15, 6}, {21, 21, 60}}},
        {&anims::patientrise, {{15, 20, 6}, {0, 0, 6}}},
        {&anims::patientscuttle, {{21, 24, 6}}},  // crawling
    }},
    {&strips::patientstand, {
        // Standing up in room 19; the rise ends on frame 9.
        {&anims::patientstand, {{0, 8, 30}, {9, 9, 1705032704}}},
    }},
    // The enemies' spray and blood, shared by every enemy.
    {&strips::spray, {}, &anims::sprayanim},
    {&strips::blood1, {}, &anims::bloodanim1},
    {&strips::blood2, {}, &anims::bloodanim2},
    // The mannequin: the God's picture file again, standing at another point.
    {&strips::mannequin, {
        {&anims::mannequinidle, {{4, 7, 9}}},
        {&anims::mannequinwalk, {{8, 11, 9}}},
        // The blow lands on the frames flagged 1; the attack ends on frame 4.
        {&anims::mannequinattack, {{0, 0, 9}, {1, 1, 9, 1}, {2, 2, 9, 1}, {3, 3, 9}, {4, 4, 200}}},
        {&anims::mannequinrecoil, {{19, 19, 6}, {11, 11, 6}, {7, 7, 6}, {11, 11, 9}, {19, 19, 9},
                            {4, 4, 9}}},
        {&anims::mannequinfall, {{12, 15, 6}, {15, 15, 60}}},
        {&anims::mannequinrise, {{16, 19, 20}, {4, 4, 6}}},
    }},
};
// clang-format on

// Each row is a sheet with animations or a plain strip with its picture, and
// every frame an animation plays is a frame of its sheet.
constexpr bool rows_are_whole() {
  for (const load_row& l : loads) {
    if (!l.strip || (l.picture != nullptr) == (l.animations.size() != 0)) return false;
    for (const animation_row& a : l.animations) {
      if (!a.global) return false;
      for (const frame_run& r : a.runs)
        if (r.first < 0 || r.last < 0 || r.first >= l.strip->frames || r.last >= l.strip->frames)
          return false;
    }
  }
  return true;
}
static_assert(rows_are_whole());

// No global is filled twice, so none is left holding a load the walk meant
// for another.
constexpr bool each_filled_once() {
  const load_row* end = std::end(loads);
  for (const load_row* l = std::begin(loads); l != end; ++l) {
    for (const load_row* m = l; m != end; ++m) {
      if (m != l && l->picture && l->picture == m->picture) return false;
      for (const animation_row& a : l->animations)
        for (const animation_row& b : m->animations)
          if (&a != &b && a.global == b.global) return false;
    }
  }
  return true;
}
static_assert(each_filled_once());

// The frames of a picture file that some animation plays, over every
// placing of the file, with the hero's resting frames on his sheet.
inline std::set<int> frames_played(const std::string& name) {
  std::set<int> played;
  for (const load_row& l : loads) {
    if (name != l.strip->name) continue;
    for (const animation_row& a : l.animations)
      for (const frame_run& r : a.runs) {
        const int step = r.first <= r.last ? 1 : -1;
        for (int f = r.first;; f += step) {
          played.insert(f);
          if (f == r.last) break;
        }
      }
  }
  if (name == strips::braskb.name)
    played.insert({HERO_REST_SIDE, HERO_REST_BACK, HERO_REST_FRONT, HERO_REST_TURNING});
  return played;
}

}  // namespace animation_table
