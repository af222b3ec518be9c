// The frame lists of the hero's, the dancing characters' and the enemies'
// animations: which frames of which sheet each plays, for how long. The game
// builds its animations from these rows (make_animations) and the pictures
// program checks that every frame they play is drawn. Header only, like
// gameplay/strip_table.h.
#pragma once

#include <initializer_list>
#include <set>

#include "gameplay/strip_table.h"

// Frames first to last, one by one (descending when last < first), each
// shown time frames of play; danger is the first one's danger flag.
struct frame_run {
  int first, last;
  int time;
  int danger = 0;
};

struct animation_row {
  const char* name;
  const strip_row* sheet;
  std::initializer_list<frame_run> runs;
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

// The hero. Every animation on a sheet shares the strip its first one loads.
inline constexpr animation_row walkleft{"walkleft", &strips::braskb, {{8, 9, 12}}};
inline constexpr animation_row walkdleft{"walkdleft", &strips::braskb, {{8, 9, 10}}};
inline constexpr animation_row walkuleft{"walkuleft", &strips::braskb, {{8, 9, 10}}};
inline constexpr animation_row walkup{"walkup", &strips::braskb, {{1, 1, 9}, {2, 2, 9}, {1, 1, 9}, {3, 3, 9}}};
inline constexpr animation_row walkdown{"walkdown", &strips::braskb, {{4, 4, 9}, {5, 5, 9}, {4, 4, 9}, {6, 6, 9}}};
inline constexpr animation_row recoil{"recoil", &strips::braskb, {{63, 56, 9}, {0, 0, 4}}};
inline constexpr animation_row ppickup{"ppickup", &strips::braskb, {{32, 38, 5}, {37, 33, 5}, {0, 0, 6000000}}};
inline constexpr animation_row rock1{"rock1", &strips::braskb, {{13, 13, 10}, {12, 12, HOLD}}};
inline constexpr animation_row rock2{"rock2", &strips::braskb, {{16, 16, 17, 13}, {18, 18, HOLD}}};
inline constexpr animation_row rock3{"rock3", &strips::braskb, {{25, 25, 10}, {19, 23, 10}, {24, 24, HOLD}}};
inline constexpr animation_row rockfail1{"rockfail1", &strips::braskb, {{14, 14, 10}, {13, 13, HOLD}}};
inline constexpr animation_row pdeath{"pdeath", &strips::braskc, {{8, 14, 12}, {14, 14, 60000}}};

// The Preacher, the Devil and the Angel.
inline constexpr animation_row rocker1{"rocker1", &strips::angel, {{0, 2, 12}}};
inline constexpr animation_row rocker1b{"rocker1b", &strips::angel, {{10, 10, 12}, {11, 11, 600000}}};
inline constexpr animation_row rocker1c{"rocker1c", &strips::angel, {{0, 1, 10}, {2, 2, 600000}}};
// Timed so that the Devil's scene of 217 steps ends on the held frame 4.
inline constexpr animation_row rocker2{
    "rocker2",
    &strips::angel,
    {{5, 5, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12}, {6, 7, 12},
     {5, 5, 12}, {4, 4, 1200000}}};
inline constexpr animation_row rocker2b{"rocker2b", &strips::angel, {{7, 7, 12}, {6, 6, 600000}}};
inline constexpr animation_row rocker3{"rocker3", &strips::angel, {{8, 9, 12}}};
// No frames: a second load of the sheet, whose strip is every character's picture.
inline constexpr animation_row angelstand{"angelstand", &strips::angel, {}};

// The God character.
inline constexpr animation_row rocker4{"rocker4", &strips::god, {{0, 6, 6}}};
inline constexpr animation_row rocker4b{"rocker4b", &strips::god, {{8, 8, 10}, {7, 7, HOLD}}};
inline constexpr animation_row rocker4c{"rocker4c", &strips::god, {{9, 9, 10, 13}, {11, 11, HOLD}}};
inline constexpr animation_row rocker4d{"rocker4d", &strips::god, {{6, 6, 10}, {1, 5, 10}, {0, 0, HOLD}}};

// The patient; it sprays while the attack shows a frame above 9.
inline constexpr animation_row patientidle{"patientidle", &strips::patient, {{0, 3, 9}}};
inline constexpr animation_row patientwalk{"patientwalk", &strips::patient, {{4, 7, 9}}};
inline constexpr animation_row patientattack{
    "patientattack",
    &strips::patient,
    {{8, 11, 9}, {10, 10, 9}, {11, 11, 9}, {10, 10, 9}, {11, 11, 9}, {10, 8, 9}, {0, 0, 200}}};
inline constexpr animation_row patientrecoil{
    "patientrecoil", &strips::patient, {{19, 19, 6}, {18, 18, 6}, {17, 17, 4}, {18, 18, 9}, {19, 19, 9}, {0, 0, 9}}};
inline constexpr animation_row patientfall{"patientfall", &strips::patient, {{12, 15, 6}, {21, 21, 60}}};
inline constexpr animation_row patientrise{"patientrise", &strips::patient, {{15, 20, 6}, {0, 0, 6}}};
inline constexpr animation_row patientscuttle{"patientscuttle", &strips::patient, {{21, 24, 6}}};
inline constexpr animation_row patientstand{"patientstand", &strips::patientstand, {{0, 8, 30}, {9, 9, 1705032704}}};

// The mannequin; its blow lands on the attack's frames flagged 1.
inline constexpr animation_row mannequinidle{"mannequinidle", &strips::mannequin, {{4, 7, 9}}};
inline constexpr animation_row mannequinwalk{"mannequinwalk", &strips::mannequin, {{8, 11, 9}}};
inline constexpr animation_row mannequinattack{
    "mannequinattack", &strips::mannequin, {{0, 0, 9}, {1, 1, 9, 1}, {2, 2, 9, 1}, {3, 3, 9}, {4, 4, 200}}};
inline constexpr animation_row mannequinrecoil{
    "mannequinrecoil", &strips::mannequin, {{19, 19, 6}, {11, 11, 6}, {7, 7, 6}, {11, 11, 9}, {19, 19, 9}, {4, 4, 9}}};
inline constexpr animation_row mannequinfall{"mannequinfall", &strips::mannequin, {{12, 15, 6}, {15, 15, 60}}};
inline constexpr animation_row mannequinrise{"mannequinrise", &strips::mannequin, {{16, 19, 20}, {4, 4, 6}}};

// Every animation above.
inline constexpr const animation_row* all[] = {
    &walkleft,      &walkdleft,      &walkuleft,    &walkup,        &walkdown,      &recoil,          &ppickup,
    &rock1,         &rock2,          &rock3,        &rockfail1,     &pdeath,        &rocker1,         &rocker1b,
    &rocker1c,      &rocker2,        &rocker2b,     &rocker3,       &angelstand,    &rocker4,         &rocker4b,
    &rocker4c,      &rocker4d,       &patientidle,  &patientwalk,   &patientattack, &patientrecoil,   &patientfall,
    &patientrise,   &patientscuttle, &patientstand, &mannequinidle, &mannequinwalk, &mannequinattack, &mannequinrecoil,
    &mannequinfall, &mannequinrise,
};

// The frames of a picture file that some animation plays, over every
// placing of the file, with the hero's resting frames on his sheet.
inline std::set<int> frames_played(const std::string& name) {
  std::set<int> played;
  for (const animation_row* a : all) {
    if (name != a->sheet->name) continue;
    for (const frame_run& r : a->runs) {
      const int step = r.first <= r.last ? 1 : -1;
      for (int f = r.first;; f += step) {
        played.insert(f);
        if (f == r.last) break;
      }
    }
  }
  if (name == strips::braskb.name) played.insert({HERO_REST_SIDE, HERO_REST_BACK, HERO_REST_FRONT, HERO_REST_TURNING});
  return played;
}

}  // namespace animation_table
