// Full-screen and large soft pictures: the film grain laid faintly over every
// screen, the fog cloud that drifts through fog rooms, and the torch light of
// dark rooms. They are drawn large and translucent, so their softness comes
// from alpha, stepped into bands and dithered between them to stay pixel art.
#include <algorithm>
#include <cmath>

#include "content/pictures/pictures.h"

namespace pic {
namespace {

// Alpha quantised to a few bands, with the ordered dither choosing between
// neighbouring bands: a smooth ramp turned into crisp pixel steps.
int banded_alpha(double a, int x, int y, int bands) {
  a = std::clamp(a, 0.0, 1.0) * bands;
  const int base = static_cast<int>(a);
  const int frac16 = static_cast<int>((a - base) * 16.0);
  const int band = std::min(bands, base + (bayer_on(x, y, frac16) ? 1 : 0));
  return band * 255 / bands;
}

double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Drawn over every screen at 5 per cent: grey grain on the even rows, dark
// scan lines on the odd ones, a few film scratches and a darker rim.
canvas grain() {
  canvas c(640, 480);
  dice d(0x5eed0001u);
  const colour greys[] = {night, shadow, dusk, slate, grey, silver, bone, white};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (y & 1) {
        c.put(x, y, d.range(0, 5) ? ink : night);
        continue;
      }
      // Mostly middle greys; sparks of white and pits of black now and then.
      const int g = std::clamp(d.range(0, 7) + d.range(-2, 2), 0, 7);
      c.put(x, y, greys[g]);
    }
  // Vertical scratches running down part of the frame.
  for (int k = 0; k < 7; ++k) {
    const int x = d.range(20, 619), y0 = d.range(0, 300), len = d.range(60, 240);
    const colour col = d.range(0, 1) ? white : bone;
    for (int y = y0; y < std::min(480, y0 + len); y += 2)
      if (d.range(0, 9)) c.put(x + (d.range(0, 20) == 0 ? 1 : 0), y, col);
  }
  // Dust: small clumps of black.
  for (int k = 0; k < 40; ++k) {
    const int x = d.range(0, 639), y = d.range(0, 479) & ~1;
    c.put(x, y, ink);
    if (d.range(0, 2) == 0) c.put(x + 1, y, ink);
  }
  // The rim: corners sink towards black.
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; ++x) {
      const double dx = (x - 319.5) / 320.0, dy = (y - 239.5) / 240.0;
      const double v = smoothstep(0.55, 1.35, std::sqrt(dx * dx + dy * dy));
      if (bayer_on(x, y / 2, static_cast<int>(v * 16))) c.put(x, y, ink);
    }
  return c;
}

// A bank of ground fog: a dense foot along the handle row (116) with
// rolling heads above it and wisps trailing off, in the left half of the
// frame only, ending at the handle. The game drops a sprite once its handle
// is 32 pixels past the screen's left edge and brings it back with its
// handle at least 768 pixels right of the centre: with nothing drawn right
// of the handle and a long fade on the left, a bank neither pops out nor
// pops in. Drawn at scale 4 and 6 per cent, so the picture itself is nearly
// opaque at its heart.
canvas fog() {
  canvas c(256, 128);
  dice d(0x5eed0002u);
  struct blob {
    double x, y, rx, ry, w;
  };
  std::vector<blob> blobs;
  // The foot of the bank.
  for (int k = 0; k < 5; ++k)
    blobs.push_back({34.0 + k * 18 + d.real(-4, 4), 102 + d.real(-4, 4), d.real(20, 28),
                     d.real(12, 16), d.real(0.8, 1.0)});
  // Rolling heads, with gaps between them.
  for (int k = 0; k < 4; ++k)
    blobs.push_back({36.0 + k * 22 + d.real(-5, 5), d.real(64, 82), d.real(12, 18), d.real(11, 16),
                     d.real(0.5, 0.8)});
  // Wisps high up.
  for (int k = 0; k < 3; ++k)
    blobs.push_back(
        {d.real(40, 110), d.real(34, 56), d.real(14, 24), d.real(3, 6), d.real(0.25, 0.4)});

  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      double dens = 0;
      for (const blob& b : blobs) {
        const double u = (x - b.x) / b.rx, v = (y - b.y) / b.ry;
        dens += b.w * std::exp(-(u * u + v * v) * 1.6);
      }
      const double ex = std::min((x + 0.5) / 40.0, (127.5 - x) / 20.0);
      const double ey_top = (y + 0.5) / 36.0, ey_bottom = (127.5 - y) / 10.0;
      dens *= smoothstep(0, 1, ex) * smoothstep(0, 1, ey_top) * smoothstep(0, 1, ey_bottom);
      dens = 1 - std::exp(-dens * 2.6);
      const int a = banded_alpha(dens, x, y, 6);
      if (!a) continue;
      // Denser fog is brighter; thin fog takes the cold grey of the rooms.
      const int shade = static_cast<int>(dens * 3 * 16);
      const colour col = bayer_on(x, y, shade - 32)   ? bone
                         : bayer_on(x, y, shade - 16) ? silver
                                                      : grey;
      c.put(x, y, with_alpha(col, a));
    }
  return c;
}

// The torch light of dark rooms, centred on the hero's feet and drawn at
// scale 4, mirrored when he faces left. It is a dark veil with a clear pool
// around the hero and a beam thrown forward from his chest pocket, so the
// flashlight shows what lies ahead while the rest of the room stays black;
// the lit area carries a faint warm tint of torch light.
canvas torchlight() {
  canvas c(320, 240);
  const double hx = 160, hy = 120 - 16;  // the hero's chest, above the handle at his feet
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const double dx = x + 0.5 - hx, dy = y + 0.5 - hy;
      // The pool around him.
      const double pool = 1 - smoothstep(18, 46, std::sqrt(dx * dx + dy * dy * 1.4));
      // The beam: a cone forward (to the right), widening and fading with distance.
      double beam = 0;
      if (dx > 0) {
        const double spread = 9 + dx * 0.32;
        const double across = std::abs(dy - dx * 0.08) / spread;
        beam = (1 - smoothstep(0.55, 1.0, across)) * (1 - smoothstep(60, 150, dx));
      }
      const double light = std::max(pool, beam);
      const int dark = banded_alpha(0.94 * (1 - light), x, y, 8);
      if (dark) {
        c.put(x, y, with_alpha(ink, dark));
      } else {
        // The warm heart of the light.
        const int warm = static_cast<int>(light * 4) * 7;
        if (warm) c.put(x, y, with_alpha(amber, warm));
      }
    }
  return c;
}

}  // namespace

void draw_overlays(picture_list& out) {
  out.push_back({"graphics/!grainy_scanlines.png", grain()});
  out.push_back({"graphics/!fog.png", fog()});
  out.push_back({"graphics/!torchlightg.png", torchlight()});
}

}  // namespace pic
