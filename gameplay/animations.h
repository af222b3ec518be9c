// The animations of the hero, the dancing characters and the enemies: global
// frame lists over eight strips cut from six picture files, made once at
// start-up from the rows of gameplay/animation_table.h and shared by every
// sprite that plays them.
#pragma once

#include <memory>

#include "engine/sprite.h"

// The hero, sheet strips::braskb.
extern std::shared_ptr<anim> walkleft;   // walking sideways; its strip is the hero's picture
extern std::shared_ptr<anim> walkdleft;  // walking down a slope
extern std::shared_ptr<anim> walkuleft;  // walking up a slope
extern std::shared_ptr<anim> walkup;     // walking into the screen
extern std::shared_ptr<anim> walkdown;   // walking out of the screen
extern std::shared_ptr<anim> recoil;     // being hit; the hit state ends when frame 0 shows
extern std::shared_ptr<anim> ppickup;    // picking up; the item vanishes at frame 38
extern std::shared_ptr<anim> rock1;      // dance move on A
extern std::shared_ptr<anim> rock2;      // dance move on S
extern std::shared_ptr<anim> rock3;      // dance move on D
extern std::shared_ptr<anim> rockfail1;  // a missed dance move
// The hero's death, sheet strips::braskc.
extern std::shared_ptr<anim> pdeath;

// The characters, sheet strips::angel.
extern std::shared_ptr<anim> rocker1;   // the Preacher's idle
extern std::shared_ptr<anim> rocker1b;  // the Preacher's first move
extern std::shared_ptr<anim> rocker1c;  // the Preacher's second move
extern std::shared_ptr<anim> rocker2;   // the Devil's dance in his scene, ending held on frame 4
extern std::shared_ptr<anim> rocker2b;  // the Devil's first move
extern std::shared_ptr<anim> rocker3;   // the Angel's idle
// No frames: a second load of the characters' sheet, whose strip is every character's picture.
extern std::shared_ptr<anim> angelstand;
// The God character, sheet strips::god.
extern std::shared_ptr<anim> rocker4;   // idle
extern std::shared_ptr<anim> rocker4b;  // first move
extern std::shared_ptr<anim> rocker4c;  // second move
extern std::shared_ptr<anim> rocker4d;  // third move

// The patient enemy, sheet strips::patient.
extern std::shared_ptr<anim> patientidle;
extern std::shared_ptr<anim> patientwalk;
extern std::shared_ptr<anim> patientattack;  // sprays while the frame is above 9, ends on frame 0
extern std::shared_ptr<anim> patientrecoil;
extern std::shared_ptr<anim> patientfall;
extern std::shared_ptr<anim> patientrise;
extern std::shared_ptr<anim> patientscuttle;  // crawling
// Standing up in room 19, sheet strips::patientstand.
extern std::shared_ptr<anim> patientstand;  // the rise ends on frame 9
// The mannequin enemy, sheet strips::mannequin: the God's file again, placed at another point.
extern std::shared_ptr<anim> mannequinidle;
extern std::shared_ptr<anim> mannequinwalk;
extern std::shared_ptr<anim> mannequinattack;  // the blow lands on frames 1 and 2, ends on frame 4
extern std::shared_ptr<anim> mannequinrecoil;
extern std::shared_ptr<anim> mannequinfall;
extern std::shared_ptr<anim> mannequinrise;

// The enemies' spray and blood strips, loaded among the animations.
extern std::shared_ptr<pf::imagestrip> sprayanim, bloodanim1, bloodanim2;

// Builds every animation above sheet by sheet, and loads the enemies' spray
// and blood strips (sprayanim, bloodanim1, bloodanim2) between the patient's
// sheets and the mannequin's. A strip that does not load prints
// "Couldn't load: " and its name and leaves its animations without a picture.
void make_animations();
