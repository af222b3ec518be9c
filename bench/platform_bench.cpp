// Frame cost of a crowded screen and of the full-screen overlays, each beside
// the same frame on SDL's software renderer, and the cost of the pixel-exact
// collision test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/image.h"
#include "platform/system.h"
#include "sdl_reference.h"

namespace {

// A strip of four 16 x 16 frames: a disc with a soft edge that grows frame
// by frame, so the blending has partial alpha to do.
std::shared_ptr<pf::imagestrip> blob_strip() {
  const int w = 16, n = 4;
  std::vector<unsigned char> px(static_cast<size_t>(w) * n * w * 4, 0);
  for (int f = 0; f < n; ++f)
    for (int y = 0; y < w; ++y)
      for (int x = 0; x < w; ++x) {
        double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8), r = 4.0 + f;
        double a = std::clamp(r + 1 - d, 0.0, 1.0);
        unsigned char* p = &px[(static_cast<size_t>(y) * w * n + f * w + x) * 4];
        p[0] = static_cast<unsigned char>(60 * f + 40);
        p[1] = static_cast<unsigned char>(255 - x * 10);
        p[2] = static_cast<unsigned char>(y * 12);
        p[3] = static_cast<unsigned char>(a * 255);
      }
  auto s = pf::imagestrip::from_rgba(px.data(), w * n, w, w, w, n);
  s->mid_handle();
  return s;
}

// One 640 x 480 frame: clear, 600 sprites at scale 4 (a third half
// transparent, a quarter mirrored, a fifth turned), present.
void frame_with_600_sprites(benchmark::State& state) {
  pf::seam::set_test_mode(true);
  pf::graphics(640, 480, 0, 60);
  sdl_reference::open(640, 480);
  pf::set_origin(320, 240);
  auto sprite = blob_strip();
  struct placed {
    double x, y, alpha, sx, rot;
    int frame;
  };
  std::vector<placed> sprites;
  unsigned seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
  };
  for (int i = 0; i < 600; ++i)
    sprites.push_back({next(640) - 320.0, next(480) - 240.0, i % 3 == 0 ? 0.5 : 1.0,
                       i % 4 == 1 ? -4.0 : 4.0, i % 5 == 2 ? next(360) * 1.0 : 0.0, i % 4});
  sdl_reference::side_by_side(state, [&] {
    pf::cls();
    for (const placed& p : sprites) {
      pf::set_alpha(p.alpha);
      pf::set_scale(p.sx, 4);
      pf::set_rotation(p.rot);
      sprite->draw(p.x, p.y, p.frame);
    }
    pf::flip(false);
  });
  pf::set_alpha(1);
  pf::set_scale(1, 1);
  pf::set_rotation(0);
  sdl_reference::close();
  pf::close_graphics();
  pf::seam::set_test_mode(false);
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(frame_with_600_sprites)->Unit(benchmark::kMillisecond)->UseManualTime();

// A picture of w x h noisy pixels, partly clear unless opaque.
std::shared_ptr<pf::imagestrip> noise_picture(int w, int h, bool opaque = false) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  unsigned seed = 99;
  for (size_t i = 0; i < px.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    px[i] = opaque && i % 4 == 3 ? 255 : static_cast<unsigned char>(seed >> 16);
  }
  return pf::imagestrip::from_rgba(px.data(), w, h, w, h, 1);
}

// A soft cloud of w x h, clear around its edges, its alpha in a few steps.
std::shared_ptr<pf::imagestrip> cloud_picture(int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = (x + 0.5 - w * 0.3) / (w * 0.2), dy = (y + 0.5 - h * 0.65) / (h * 0.25);
      double a = std::clamp(1.5 - std::hypot(dx, dy), 0.0, 1.0);
      unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = 220, p[1] = 225, p[2] = 235;
      p[3] = static_cast<unsigned char>(std::lround(a * 4) * 255 / 4);
    }
  auto s = pf::imagestrip::from_rgba(px.data(), w, h, w, h, 1);
  s->set_handle(w / 2.0, h * 0.9);
  return s;
}

// One layer over the whole screen, as the game lays them over a room: the
// film grain (a screen-sized picture at alpha 0.05), the dark room's veil (a
// rectangle at 0.8), the torch light (a quarter-screen picture at scale 4,
// mirrored as when the hero faces left), a tinted, faded picture, and the
// grain as the game draws it (opaque).
void full_screen_overlay(benchmark::State& state) {
  pf::seam::set_test_mode(true);
  pf::graphics(640, 480, 0, 60);
  sdl_reference::open(640, 480);
  pf::set_origin(320, 240);
  auto grain = noise_picture(640, 480);
  auto light = noise_picture(320, 240);
  light->mid_handle();
  auto opaque_grain = noise_picture(640, 480, true);
  const int kind = static_cast<int>(state.range(0));
  const char* names[] = {"grain", "veil", "mirrored light", "tinted picture", "opaque grain"};
  sdl_reference::side_by_side(state, [&] {
    pf::cls();
    pf::set_colour(255, 255, 255);
    pf::set_scale(1, 1);
    pf::set_alpha(1);
    switch (kind) {
      case 0:
        pf::set_alpha(0.05);
        grain->draw(-320, -240);
        break;
      case 1:
        pf::set_alpha(0.8);
        pf::set_colour(0, 0, 5);
        pf::draw_rect(-320, -240, 640, 480);
        break;
      case 2:
        pf::set_scale(-4, 4);
        light->draw(0, 0);
        break;
      case 3:
        pf::set_alpha(0.5);
        pf::set_colour(255, 40, 40);
        grain->draw(-320, -240);
        break;
      default:
        pf::set_alpha(0.05);
        opaque_grain->draw(-320, -240);
        break;
    }
  });
  state.SetLabel(names[std::clamp(kind, 0, 4)]);
  pf::set_colour(255, 255, 255);
  pf::set_alpha(1);
  pf::set_scale(1, 1);
  sdl_reference::close();
  pf::close_graphics();
  pf::seam::set_test_mode(false);
}
BENCHMARK(full_screen_overlay)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime();

// The fog: sixty faint clouds at scale 4 laid through a veil over the
// screen. SDL's software renderer takes a tenth of a second for each, so
// fewer runs are timed.
void fog_veil(benchmark::State& state) {
  pf::seam::set_test_mode(true);
  pf::graphics(640, 480, 0, 60);
  sdl_reference::open(640, 480);
  pf::set_origin(320, 240);
  auto cloud = cloud_picture(256, 128);
  sdl_reference::side_by_side(state, [&] {
    pf::cls();
    pf::set_colour(255, 255, 255);
    pf::begin_veil();
    pf::set_scale(4, 4);
    pf::set_alpha(0.06);
    for (int i = 0; i < 60; ++i) cloud->draw(i * 52 % 1400 - 700, i * 36 % 600 - 240);
    pf::end_veil();
  });
  pf::set_alpha(1);
  pf::set_scale(1, 1);
  sdl_reference::close();
  pf::close_graphics();
  pf::seam::set_test_mode(false);
}
BENCHMARK(fog_veil)->MinTime(0.1)->Unit(benchmark::kMillisecond)->UseManualTime();

// Two scale-4 sprites whose outlines overlap but whose solid pixels do not:
// the test has to look at every pixel of the overlap.
void collision_miss(benchmark::State& state) {
  auto a = blob_strip();
  double rot = static_cast<double>(state.range(0));
  bool hit = false;
  for (auto _ : state) {
    hit = pf::images_collide(*a, 0, 0, 0, rot, 4, 4, *a, 0, 46, 46, rot, -4, 4);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hit;
}
BENCHMARK(collision_miss)->Arg(0)->Arg(30);

// Two sprites overlapping squarely: found at once.
void collision_hit(benchmark::State& state) {
  auto a = blob_strip();
  bool hit = false;
  for (auto _ : state) {
    hit = pf::images_collide(*a, 3, 0, 0, 0, 4, 4, *a, 3, 8, 4, 0, 4, 4);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hit;
}
BENCHMARK(collision_hit);

}  // namespace

BENCHMARK_MAIN();
