#include "gameplay/fog.h"

#include <cmath>

#include "engine/globals.h"
#include "engine/seams.h"
#include "engine/sprite.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/maths.h"

std::shared_ptr<pf::imagestrip>& my_fog = game_state.my_fog;
std::shared_ptr<pf::imagestrip>& fogimage = game_state.fogimage;
std::shared_ptr<pf::imagestrip>& my_ice = game_state.my_ice;
std::shared_ptr<pf::linklist<fog>>& fog::foglist = game_state.foglist;

float snap(float v) { return static_cast<float>(pf::trunc_int(v) / 4 * 4); }

void fog::makeall(int n) {
  foglist = std::make_shared<pf::linklist<fog>>();
  for (int i = 0; i < n; ++i) {
    auto f = std::make_shared<fog>();
    f->init(static_cast<float>(i), static_cast<float>(n));
    foglist->add_last(f);
  }
}

void fog::updateall(int which) {
  if (!foglist) return;
  // Sixty faint sprites, each nearly the screen's size, blended one by one
  // would cost more than the rest of the frame: they are laid together in a
  // veil, whose rows of four pixels match the art's grid.
  pf::begin_veil();
  for (const std::shared_ptr<fog>& f : *foglist)
    if (f->layer == which) f->update();
  pf::end_veil();
}

void fog_layer(int layer) { fog::updateall(layer); }

void fog::init(float i, float n) {
  height = (n - i) / n * 160;
  alpha = 0.06f;
  const double across = hGW + 128;
  x = static_cast<float>(screenoffset + pf::rnd_real(-across, across));
  sx = sy = 4;
  y = static_cast<float>(screenyoffset + pf::rnd_real(0, vGH + 128));
  // A tenth of the sprites hang back behind the tiles, slowly; the rest pass
  // in front at different speeds, so the fog has depth.
  xv = -1;
  if (i > 0.1f * n) {
    layer = 1;
    xv = pf::rnd_int(-5, -2);
  }
  image = aimage = fogimage;
  x = snap(x);
  y = snap(y);
}

void fog::update() {
  x = static_cast<float>(pf::trunc_int(x + static_cast<float>(xv)));

  // Drifted out on the left, or left far behind by a camera that jumped:
  // it comes back in beyond the right edge.
  const float ox = x - static_cast<float>(screenoffset), oy = y - static_cast<float>(screenyoffset);
  if (ox < static_cast<float>(-hGW - 32) ||
      std::abs(ox) + std::abs(oy) > static_cast<float>(3 * vGW)) {
    x = snap(static_cast<float>(screenoffset + 768 + pf::rnd_real(0, hGW)));
    y = snap(static_cast<float>(screenyoffset + pf::rnd_real(0, vGH + hGH)));
  }

  if (WHITE)
    WHITE->set();
  else
    pf::set_colour(255, 255, 255);
  pf::set_blend(pf::BLEND_ALPHA);
  pf::set_scale(sx * s, sy * s);
  pf::set_alpha(alpha);
  // The position is not zoomed: the fog is a screen veil, not part of the room.
  if (aimage)
    aimage->draw(x - static_cast<float>(screenoffset), y - static_cast<float>(screenyoffset), fr);
}

void phypart::update() {
  gameobj::update();
  timeout -= 1;
  if (timeout <= 0) kill = 1;
  if (timeout < 50) alpha = static_cast<float>(timeout) / 50.0f * oalpha;
  rotsp *= 0.95f;
}

void icebit::init(int px, int py, int kind, int) {
  if (image) image->mid_handle();
  fra = pf::rnd_int(0, 8);
  number = 0;
  x = static_cast<float>(px - 24);
  y = static_cast<float>(py);
  xv = static_cast<float>(pf::rnd_real(-16, 16));
  yv = static_cast<float>(pf::rnd_real(-17, -10));
  sx = sy = 1;
  if (kind < 3) rotsp = static_cast<float>(pf::rnd_real(-30, 30));
  aimage = image;
  bouncey = 1;
  // Until the factory sets it from its own argument.
  temp = 1;
  timeout = 120;
  alpha = 1;
  oalpha = 1;
}
