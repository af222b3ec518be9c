#include "gameplay/animations.h"

#include "engine/globals.h"
#include "gameplay/animation_table.h"
#include "gameplay/startup.h"
#include "platform/image.h"

std::shared_ptr<anim> walkleft, walkdleft, walkuleft, walkup, walkdown, recoil, ppickup, rock1, rock2,
    rock3, rockfail1;
std::shared_ptr<anim> pdeath;
std::shared_ptr<anim> rocker1, rocker1b, rocker1c, rocker2, rocker2b, rocker3;
std::shared_ptr<anim> angelstand;
std::shared_ptr<anim> rocker4, rocker4b, rocker4c, rocker4d;
std::shared_ptr<anim> patientidle, patientwalk, patientattack, patientrecoil, patientfall, patientrise,
    patientscuttle;
std::shared_ptr<anim> patientstand;
std::shared_ptr<anim> mannequinidle, mannequinwalk, mannequinattack, mannequinrecoil, mannequinfall,
    mannequinrise;
std::shared_ptr<pf::imagestrip> sprayanim, bloodanim1, bloodanim2;

namespace {

// The first animation of a sheet loads the picture; every load is a picture
// object of its own, even of a file loaded before.
std::shared_ptr<anim> owner(const strip_row& s) {
  auto a = anim::Create(s.name, s.w, s.h, s.frames, 1);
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
  a->sharefile(from);
  return a;
}

std::shared_ptr<pf::imagestrip> strip(const strip_row& s) {
  auto p = pf::imagestrip::load_strip(s.path(), s.w, s.h, 0, s.frames);
  if (p) p->set_handle(s.hx, s.hy);
  return p;
}

struct made {
  std::shared_ptr<anim>* global;
  const animation_row& row;
};

// One sheet: its owner first, then the animations sharing its strip, then
// the frames of each in turn.
void make_sheet(std::initializer_list<made> sheet) {
  const made& first = *sheet.begin();
  *first.global = owner(*first.row.sheet);
  for (const made* m = sheet.begin() + 1; m != sheet.end(); ++m) *m->global = sharing(*m->row.sheet, *first.global);
  for (const made& m : sheet)
    for (const frame_run& r : m.row.runs) {
      if (r.first <= r.last)
        (*m.global)->m_add(r.first, r.last, r.time, r.danger);
      else
        (*m.global)->r_add(r.first, r.last, r.time, r.danger);
    }
}

}  // namespace

void make_animations() {
  namespace t = animation_table;
  make_sheet({{&walkleft, t::walkleft},
              {&walkdleft, t::walkdleft},
              {&walkuleft, t::walkuleft},
              {&walkup, t::walkup},
              {&walkdown, t::walkdown},
              {&recoil, t::recoil},
              {&ppickup, t::ppickup},
              {&rock1, t::rock1},
              {&rock2, t::rock2},
              {&rock3, t::rock3},
              {&rockfail1, t::rockfail1}});
  make_sheet({{&pdeath, t::pdeath}});
  make_sheet({{&rocker1, t::rocker1},
              {&rocker1b, t::rocker1b},
              {&rocker1c, t::rocker1c},
              {&rocker2, t::rocker2},
              {&rocker2b, t::rocker2b},
              {&rocker3, t::rocker3}});
  make_sheet({{&angelstand, t::angelstand}});
  make_sheet({{&rocker4, t::rocker4}, {&rocker4b, t::rocker4b}, {&rocker4c, t::rocker4c}, {&rocker4d, t::rocker4d}});
  make_sheet({{&patientidle, t::patientidle},
              {&patientwalk, t::patientwalk},
              {&patientattack, t::patientattack},
              {&patientrecoil, t::patientrecoil},
              {&patientfall, t::patientfall},
              {&patientrise, t::patientrise},
              {&patientscuttle, t::patientscuttle}});
  make_sheet({{&patientstand, t::patientstand}});

  // The enemies' spray and blood pictures, shared by every enemy.
  sprayanim = strip(strips::spray);
  bloodanim1 = strip(strips::blood1);
  bloodanim2 = strip(strips::blood2);

  // The mannequin: the God's picture file again, standing at another point.
  make_sheet({{&mannequinidle, t::mannequinidle},
              {&mannequinwalk, t::mannequinwalk},
              {&mannequinattack, t::mannequinattack},
              {&mannequinrecoil, t::mannequinrecoil},
              {&mannequinfall, t::mannequinfall},
              {&mannequinrise, t::mannequinrise}});
}
