#include "gameplay/animations.h"

#include "engine/globals.h"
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

namespace {

// A picture file cut into equal frames, and the point of a frame that lands
// on the sprite's position.
struct sheet {
  const char* file;
  int w, h, frames;
  int hx, hy;
};

// The first animation of a sheet loads the picture; every load is a picture
// object of its own, even of a file loaded before.
std::shared_ptr<anim> owner(const sheet& s) {
  auto a = anim::Create(s.file, s.w, s.h, s.frames, 1);
  if (a->file) a->file->set_handle(s.hx, s.hy);
  return a;
}

// A further animation on the owner's picture. Created with the empty name, it
// prints its own "Couldn't load: " line before taking the strip.
std::shared_ptr<anim> sharing(const sheet& s, const std::shared_ptr<anim>& from) {
  auto a = anim::Create("", s.w, s.h, s.frames, 1);
  a->sharefile(from);
  return a;
}

std::shared_ptr<pf::imagestrip> strip(const char* path, int w, int h, int frames, int hx, int hy) {
  auto p = pf::imagestrip::load_strip(path, w, h, 0, frames);
  if (p) p->set_handle(hx, hy);
  return p;
}

constexpr int HOLD = 3000000;  // a last picture held until another animation replaces it

}  // namespace

void make_animations() {
  // The hero. The feet stand 12 pixels from the frame's left edge.
  const sheet braskb{"!braskb.png", 32, 32, 64, 12, 32};
  walkleft = owner(braskb);
  walkdleft = sharing(braskb, walkleft);
  walkuleft = sharing(braskb, walkleft);
  walkup = sharing(braskb, walkleft);
  walkdown = sharing(braskb, walkleft);
  recoil = sharing(braskb, walkleft);
  ppickup = sharing(braskb, walkleft);
  rock1 = sharing(braskb, walkleft);
  rock2 = sharing(braskb, walkleft);
  rock3 = sharing(braskb, walkleft);
  rockfail1 = sharing(braskb, walkleft);

  walkleft->m_add(8, 9, 12, 0);
  walkdleft->m_add(8, 9, 10, 0);
  walkuleft->m_add(8, 9, 10, 0);
  for (int f : {1, 2, 1, 3}) walkup->add(f, 9, 0);
  for (int f : {4, 5, 4, 6}) walkdown->add(f, 9, 0);
  recoil->r_add(63, 56, 9, 0);
  recoil->add(0, 4, 0);
  ppickup->m_add(32, 38, 5, 0);
  ppickup->r_add(37, 33, 5, 0);
  ppickup->add(0, 6000000, 0);
  rock1->add(13, 10, 0);
  rock1->add(12, HOLD, 0);
  rock2->add(16, 17, 13);
  rock2->add(18, HOLD, 0);
  rock3->add(25, 10, 0);
  rock3->m_add(19, 23, 10, 0);
  rock3->add(24, HOLD, 0);
  rockfail1->add(14, 10, 0);
  rockfail1->add(13, HOLD, 0);

  const sheet braskc{"!braskc.png", 32, 32, 64, 12, 32};
  pdeath = owner(braskc);
  pdeath->m_add(8, 14, 12, 0);
  pdeath->add(14, 60000, 0);

  // The Preacher, the Devil and the Angel.
  const sheet angel{"!angel.png", 32, 32, 16, 16, 32};
  rocker1 = owner(angel);
  rocker1b = sharing(angel, rocker1);
  rocker1c = sharing(angel, rocker1);
  rocker2 = sharing(angel, rocker1);
  rocker2b = sharing(angel, rocker1);
  rocker3 = sharing(angel, rocker1);

  rocker1->m_add(0, 2, 12, 0);
  rocker1b->add(10, 12, 0);
  rocker1b->add(11, 600000, 0);
  rocker1c->m_add(0, 1, 10, 0);
  rocker1c->add(2, 600000, 0);
  // Timed so that the Devil's scene of 217 steps ends on the held frame 4.
  rocker2->add(5, 12, 0);
  for (int i = 0; i < 8; ++i) rocker2->m_add(6, 7, 12, 0);
  rocker2->add(5, 12, 0);
  rocker2->add(4, 1200000, 0);
  rocker2b->add(7, 12, 0);
  rocker2b->add(6, 600000, 0);
  rocker3->m_add(8, 9, 12, 0);

  angelstand = owner(angel);

  // The God character.
  const sheet god{"!mannequin.png", 32, 32, 20, 16, 32};
  rocker4 = owner(god);
  rocker4b = sharing(god, rocker4);
  rocker4c = sharing(god, rocker4);
  rocker4d = sharing(god, rocker4);

  rocker4->m_add(0, 6, 6, 0);
  rocker4b->add(8, 10, 0);
  rocker4b->add(7, HOLD, 0);
  rocker4c->add(9, 10, 13);
  rocker4c->add(11, HOLD, 0);
  rocker4d->add(6, 10, 0);
  rocker4d->m_add(1, 5, 10, 0);
  rocker4d->add(0, HOLD, 0);

  // The patient.
  const sheet patient{"!patient.png", 24, 24, 25, 16, 24};
  patientidle = owner(patient);
  patientwalk = sharing(patient, patientidle);
  patientattack = sharing(patient, patientidle);
  patientrecoil = sharing(patient, patientidle);
  patientfall = sharing(patient, patientidle);
  patientrise = sharing(patient, patientidle);
  patientscuttle = sharing(patient, patientidle);

  patientidle->m_add(0, 3, 9, 0);
  patientwalk->m_add(4, 7, 9, 0);
  patientattack->m_add(8, 11, 9, 0);
  for (int f : {10, 11, 10, 11}) patientattack->add(f, 9, 0);
  patientattack->r_add(10, 8, 9, 0);
  patientattack->add(0, 200, 0);
  patientrecoil->add(19, 6, 0);
  patientrecoil->add(18, 6, 0);
  patientrecoil->add(17, 4, 0);
  patientrecoil->add(18, 9, 0);
  patientrecoil->add(19, 9, 0);
  patientrecoil->add(0, 9, 0);
  patientfall->m_add(12, 15, 6, 0);
  patientfall->add(21, 60, 0);
  patientrise->m_add(15, 20, 6, 0);
  patientrise->add(0, 6, 0);
  patientscuttle->m_add(21, 24, 6, 0);

  const sheet stand{"!patientstand.png", 24, 24, 10, 12, 24};
  patientstand = owner(stand);
  patientstand->m_add(0, 8, 30, 0);
  patientstand->add(9, 1705032704, 0);

  // The enemies' spray and blood pictures, shared by every enemy.
  sprayanim = strip("graphics/!spray.png", 32, 32, 8, 32, 32);
  bloodanim1 = strip("graphics/!blood1.png", 32, 16, 8, 16, 6);
  bloodanim2 = strip("graphics/!blood2.png", 32, 16, 8, 23, 9);

  // The mannequin: the God's picture file again, standing at another point.
  const sheet mannequin{"!mannequin.png", 32, 32, 20, 23, 32};
  mannequinidle = owner(mannequin);
  mannequinwalk = sharing(mannequin, mannequinidle);
  mannequinattack = sharing(mannequin, mannequinidle);
  mannequinrecoil = sharing(mannequin, mannequinidle);
  mannequinfall = sharing(mannequin, mannequinidle);
  mannequinrise = sharing(mannequin, mannequinidle);

  mannequinidle->m_add(4, 7, 9, 0);
  mannequinwalk->m_add(8, 11, 9, 0);
  mannequinattack->add(0, 9, 0);
  mannequinattack->add(1, 9, 1);
  mannequinattack->add(2, 9, 1);
  mannequinattack->add(3, 9, 0);
  mannequinattack->add(4, 200, 0);
  mannequinrecoil->add(19, 6, 0);
  mannequinrecoil->add(11, 6, 0);
  mannequinrecoil->add(7, 6, 0);
  mannequinrecoil->add(11, 9, 0);
  mannequinrecoil->add(19, 9, 0);
  mannequinrecoil->add(4, 9, 0);
  mannequinfall->m_add(12, 15, 6, 0);
  mannequinfall->add(15, 60, 0);
  mannequinrise->m_add(16, 19, 20, 0);
  mannequinrise->add(4, 6, 0);
}
