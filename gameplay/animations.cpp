/*
 * Builds every shared animation at start-up from the rows of animation_table::loads, storing each
 * into a member of game_state through a pointer-to-member kept in the row. The names declared
 * below are references bound to those same members, so code using walkleft or bloodanim1 sees
 * exactly what make_animations stored. A row is either a plain picture strip, loaded whole into
 * its global, or a sheet: its first animation owns the picture, the rest share it, and frames are
 * added only once every animation on the sheet exists.
 */
#include "gameplay/animations.h"

#include "engine/globals.h"
#include "gameplay/animation_table.h"
#include "gameplay/load_report.h"
#include "gameplay/state.h"
#include "platform/image.h"

// Each name aliases the game_state member of the same name, so assigning through either one
// changes both.
std::shared_ptr<anim>& walkleft = game_state.walkleft;
std::shared_ptr<anim>& walkdleft = game_state.walkdleft;
std::shared_ptr<anim>& walkuleft = game_state.walkuleft;
std::shared_ptr<anim>& walkup = game_state.walkup;
std::shared_ptr<anim>& walkdown = game_state.walkdown;
std::shared_ptr<anim>& recoil = game_state.recoil;
std::shared_ptr<anim>& ppickup = game_state.ppickup;
std::shared_ptr<anim>& rock1 = game_state.rock1;
std::shared_ptr<anim>& rock2 = game_state.rock2;
std::shared_ptr<anim>& rock3 = game_state.rock3;
std::shared_ptr<anim>& rockfail1 = game_state.rockfail1;
std::shared_ptr<anim>& pdeath = game_state.pdeath;
std::shared_ptr<anim>& rocker1 = game_state.rocker1;
std::shared_ptr<anim>& rocker1b = game_state.rocker1b;
std::shared_ptr<anim>& rocker1c = game_state.rocker1c;
std::shared_ptr<anim>& rocker2 = game_state.rocker2;
std::shared_ptr<anim>& rocker2b = game_state.rocker2b;
std::shared_ptr<anim>& rocker3 = game_state.rocker3;
std::shared_ptr<anim>& angelstand = game_state.angelstand;
std::shared_ptr<anim>& rocker4 = game_state.rocker4;
std::shared_ptr<anim>& rocker4b = game_state.rocker4b;
std::shared_ptr<anim>& rocker4c = game_state.rocker4c;
std::shared_ptr<anim>& rocker4d = game_state.rocker4d;
std::shared_ptr<anim>& patientidle = game_state.patientidle;
std::shared_ptr<anim>& patientwalk = game_state.patientwalk;
std::shared_ptr<anim>& patientattack = game_state.patientattack;
std::shared_ptr<anim>& patientrecoil = game_state.patientrecoil;
std::shared_ptr<anim>& patientfall = game_state.patientfall;
std::shared_ptr<anim>& patientrise = game_state.patientrise;
std::shared_ptr<anim>& patientscuttle = game_state.patientscuttle;
std::shared_ptr<anim>& patientstand = game_state.patientstand;
std::shared_ptr<anim>& mannequinidle = game_state.mannequinidle;
std::shared_ptr<anim>& mannequinwalk = game_state.mannequinwalk;
std::shared_ptr<anim>& mannequinattack = game_state.mannequinattack;
std::shared_ptr<anim>& mannequinrecoil = game_state.mannequinrecoil;
std::shared_ptr<anim>& mannequinfall = game_state.mannequinfall;
std::shared_ptr<anim>& mannequinrise = game_state.mannequinrise;
std::shared_ptr<pf::imagestrip>& sprayanim = game_state.sprayanim;
std::shared_ptr<pf::imagestrip>& bloodanim1 = game_state.bloodanim1;
std::shared_ptr<pf::imagestrip>& bloodanim2 = game_state.bloodanim2;

namespace {

// The first animation of a sheet loads the picture; every load is a picture
// object of its own, even of a file loaded before.
std::shared_ptr<anim> owner(const strip_row& s) {
  auto a = anim::Create(s.name, s.w, s.h, s.frames, 1);
  // A null file means the picture did not load; no handle is set and the failure is reported
  // instead.
  if (a->file)
    a->file->set_handle(s.hx, s.hy);
  else
    report_unloaded_sheet(s);
  return a;
}

// A further animation on the owner's picture. Created with the empty name, it
// prints its own "Couldn't load: " line before taking the strip.
std::shared_ptr<anim> sharing(const strip_row& s, const std::shared_ptr<anim>& from) {
  auto a = anim::Create("", s.w, s.h, s.frames, 1);
  // from must already exist, which make_sheet ensures by building the owner before any sharer.
  a->sharefile(from);
  return a;
}

std::shared_ptr<pf::imagestrip> strip(const strip_row& s) {
  // On failure p is null, no handle is set, and the caller's global is left null.
  auto p = pf::imagestrip::load_strip(s.path(), s.w, s.h, 0, s.frames);
  if (p) p->set_handle(s.hx, s.hy);
  return p;
}

// One sheet: its owner first, then the animations sharing its strip, then
// the frames of each in turn.
void make_sheet(const load_row& sheet) {
  // The sheet's list of animations must not be empty, since begin() is dereferenced unchecked.
  const animation_row& first = *sheet.animations.begin();
  // first.global is a pointer-to-member and selects which game_state field receives the new
  // animation.
  game_state.*first.global = owner(*sheet.strip);
  // The loop starts after the owner so the owner is not created twice.
  for (const animation_row* a = sheet.animations.begin() + 1; a != sheet.animations.end(); ++a)
    game_state.*a->global = sharing(*sheet.strip, game_state.*first.global);
  for (const animation_row& a : sheet.animations)
    for (const frame_run& r : a.runs) {
      // Runs in rising order (first <= last) go to m_add and reversed ones to r_add; a run from 5
      // to 2 takes r_add.
      if (r.first <= r.last)
        (game_state.*a.global)->m_add(r.first, r.last, r.time, r.danger);
      else
        (game_state.*a.global)->r_add(r.first, r.last, r.time, r.danger);
    }
}

}  // namespace

void make_animations() {
  // Rows are handled in table order, and a sharer refers only to the owner of its own sheet.
  for (const load_row& l : animation_table::loads) {
    if (l.picture)
      game_state.*l.picture = strip(*l.strip);
    else
      make_sheet(l);
  }
}
