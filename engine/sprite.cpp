/*
 * Holds colours, frame lists and the sprites that play them. An animation is made with Create and
 * filled with add, m_add or r_add, each of which rebuilds farray from flist, and sharefile lets it
 * draw from another animation's strip. A sprite's play puts it at the first frame. At every render
 * pass, update runs animate, which counts ftime down and steps through farray, then draw, which
 * sets colour, blend, scale, alpha and rotation and draws aimage at frame fr.
 */
#include "engine/sprite.h"

#include <string>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map_strings.h"
#include "engine/seams.h"
#include "platform/display.h"
#include "platform/maths.h"
#include "platform/system.h"

std::shared_ptr<colour> colour::def(double r, double g, double b) {
  auto c = std::make_shared<colour>();
  c->r = r;
  c->g = g;
  c->b = b;
  return c;
}

void colour::set() const { pf::set_colour(pf::trunc_int(r), pf::trunc_int(g), pf::trunc_int(b)); }

std::shared_ptr<frame> frame::Create(int fr, int time, int danger) {
  auto f = std::make_shared<frame>();
  f->fr = fr;
  f->time = time;
  f->danger = danger;
  return f;
}

std::shared_ptr<anim> anim::Create(const std::string& name, int w, int h, int frames, int loop) {
  auto a = std::make_shared<anim>();
  a->file = pf::imagestrip::load_strip("Graphics/" + name, w, h, 0, frames);
  if (a->file) {
    // Bottom centre, so a sprite's x, y is where its feet stand.
    a->file->set_handle(w / 2, h);
    autodraw(a->file, frames);
  } else {
    // Also for the empty name of an animation that will share a strip.
    pf::print("Couldn't load: " + name);
  }
  // The list is made even when the strip failed to load, so frames can be added before sharefile
  // supplies the strip.
  a->flist = std::make_shared<pf::linklist<frame>>();
  a->loop = loop;
  return a;
}

void anim::sharefile(const std::shared_ptr<anim>& other) {
  if (!other) return;
  file = other->file;
  loop = other->loop;
}

void anim::add(int fr, int time, int danger) {
  if (!flist) flist = std::make_shared<pf::linklist<frame>>();
  flist->add_last(frame::Create(fr, time, danger));
  toarray();
}

void anim::m_add(int first, int last, int time, int danger) {
  if (!flist) flist = std::make_shared<pf::linklist<frame>>();
  for (int f = first; f <= last; ++f)
    flist->add_last(frame::Create(f, time, f == first ? danger : 0));
  toarray();
}

void anim::r_add(int first, int last, int time, int danger) {
  if (!flist) flist = std::make_shared<pf::linklist<frame>>();
  for (int f = first; f >= last; --f)
    flist->add_last(frame::Create(f, time, f == first ? danger : 0));
  toarray();
}

void anim::toarray() {
  if (flist)
    farray = flist->to_array();
  else
    farray.clear();
}

void anim::update(graph& g) {
  if (debug == 2) pf::print(std::to_string(static_cast<int>(farray.size()) - 1));
  if (farray.empty()) return;  // nothing to show; every animation of the game holds a frame
  g.ftime -= 1;
  // A frame with time 3, set by play, holds for three passes: ftime drops to 2 and then 1, and the
  // step comes when it reaches 0; a time of 0 or 1 steps at every pass.
  if (g.ftime >= 1) return;
  g.index += 1;
  // Past the last entry, or negative, the index wraps to the first frame.
  if (g.index < 0 || g.index >= static_cast<int>(farray.size())) g.index = 0;
  const frame& f = *farray[g.index];
  g.ftime = f.time;
  g.fr = f.fr;
  g.dangerous = f.danger;
  g.aimage = file;
}

void graph::update() {
  animate();
  draw();
}

void graph::animate() {
  if (!anime) {
    aimage = image;
    fr = fra;
    return;
  }
  auto a = anime;  // the animation may be swapped while it steps
  a->update(*this);
}

void graph::draw() {
  if (debug == 2) pf::print("frame: " + std::to_string(fr));
  if (WHITE)
    WHITE->set();
  else
    pf::set_colour(255, 255, 255);
  pf::set_blend(blend == 0 ? pf::BLEND_ALPHA : blend);
  pf::set_scale(sx * s, sy * s);
  pf::set_alpha(alpha);
  rot = static_cast<float>(pf::fmod_real(rot, 360.0));
  if (rot != 0) pf::set_rotation(rot);
  rot += rotsp;  // the spin shows from the next draw
  if (aimage) {
    if (screenspace) {
      aimage->draw(x, y, fr);
    } else if (mstate != MSTATE_HIDDEN && mstate != MSTATE_DORMANT) {
      // Camera offset first, then zoom: x 400 with screenoffset 100 and s 2 draws at 600.
      aimage->draw((x - screenoffset) * s, (y - screenyoffset) * s, fr);
    }
  }
  // Rotation is cleared so the next drawing is not turned.
  pf::set_rotation(0);
}

void graph::play(const std::shared_ptr<anim>& a) {
  // The early return lets callers play the same animation every frame without restarting it.
  if (!a || a == anime) return;
  anime = a;
  index = 0;
  if (!a->farray.empty()) {
    const frame& f = *a->farray[0];
    ftime = f.time;
    fr = f.fr;
    dangerous = f.danger;
  }
  aimage = a->file;
}

int graph::collideplayer(int i) {
  const graph* hero = hero_sprite(i);
  if (!hero || !aimage || !hero->aimage) return 0;
  // World coordinates, no zoom: the test is about the world, not the screen.
  bool hit = pf::images_collide(*aimage, fr, pf::trunc_int(x), pf::trunc_int(y), rot, sx, sy,
                                *hero->aimage, hero->fr, pf::trunc_int(hero->x),
                                pf::trunc_int(hero->y), hero->rot, hero->sx, hero->sy);
  // Hero 0's hit gives 1, so every hit is non-zero.
  return hit ? i + 1 : 0;
}

int graph::Compare(const pf::rootobject& other) const {
  const auto* o = dynamic_cast<const graph*>(&other);
  if (!o) return rootobject::Compare(other);
  return depth_order(*this, *o);
}
