#include "gameplay/animations.h"

#include "engine/globals.h"
#include "gameplay/animation_table.h"
#include "gameplay/startup.h"
#include "platform/image.h"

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

// One sheet: its owner first, then the animations sharing its strip, then
// the frames of each in turn.
void make_sheet(const load_row& sheet) {
  const animation_row& first = *sheet.animations.begin();
  *first.global = owner(*sheet.strip);
  for (const animation_row* a = sheet.animations.begin() + 1; a != sheet.animations.end(); ++a)
    *a->global = sharing(*sheet.strip, *first.global);
  for (const animation_row& a : sheet.animations)
    for (const frame_run& r : a.runs) {
      if (r.first <= r.last)
        (*a.global)->m_add(r.first, r.last, r.time, r.danger);
      else
        (*a.global)->r_add(r.first, r.last, r.time, r.danger);
    }
}

}  // namespace

void make_animations() {
  for (const load_row& l : animation_table::loads) {
    if (l.picture)
      *l.picture = strip(*l.strip);
    else
      make_sheet(l);
  }
}
