// Engine costs: the world load (background, the 14 tile sheets, the tile
// definitions and a busy room of three planes with switches, objects and a
// full path) and a render pass over a full room of objects.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/sprite.h"
#include "engine/state.h"
#include "engine/tileset.h"
#include "engine/world.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/system.h"
#include "sdl_reference.h"

namespace {

// A scratch game folder with the pictures and one room, made once.
void make_world(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "graphics");
  std::filesystem::create_directories(dir / "maps" / "1");
  std::filesystem::current_path(dir);
  std::vector<unsigned char> px(128 * 128 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 7 % 251);
  for (int i = 0; i < 14; ++i) pf::write_png(tilesheet_name(i), px.data(), 128, 128);
  pf::write_png("graphics/xbg1a.png", px.data(), 80, 60);

  world = stage = 1;
  MAPZ = 3;
  planexsize = {60, 120, 60, 0, 0};
  planeysize = {20, 30, 20, 0, 0};
  gameplane = splane = 1;
  here = std::make_shared<map>();
  here->make();
  for (const auto& pl : here->p)
    for (size_t n = 0; n < pl->m.size(); ++n) pl->m[n]->c = static_cast<int>(n % 200);
  for (int k = 0; k < 40; ++k) {
    auto sw = switchloc::Create(k % 2, 0);
    sw->c = 9;
    for (int l = 0; l < 6; ++l) {
      auto at = std::make_shared<position>();
      at->x = k + l;
      at->y = 5;
      sw->addloc(at);
    }
    here->p[1]->setcell(k * 3, 12, sw);
  }
  gol = std::make_shared<gameobjlist>();
  for (int k = 0; k < 7; ++k) {
    auto g = std::make_shared<gameobj>();
    g->oparam1 = "enemy";
    g->oparam2 = k * 100;
    gol->add(g);
  }
  map::platform_count = 40;
  here->savemap();
}

void world_load(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "pelloquin-engine-bench";
  const auto old = std::filesystem::current_path();
  // The save's and the load's progress lines would drown the report.
  std::fflush(stdout);
  const int out = dup(1);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  make_world(dir);
  for (auto _ : state) {
    loadworld();
    benchmark::DoNotOptimize(here->p.data());
  }
  std::fflush(stdout);
  dup2(out, 1);
  close(out);
  close(devnull);
  reset_globals();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(world_load)->Unit(benchmark::kMillisecond);

// One render pass over a room of 300 objects: the depth sort, then each
// object's logic, animation and drawing, beside the same pass drawn on SDL's
// software renderer. Half of them move every pass, so the sort has real work
// to do.
void render_pass_300(benchmark::State& state) {
  pf::seam::set_test_mode(true);
  pf::graphics(640, 480, 0, 60);
  sdl_reference::open(640, 480);
  pf::set_origin(320, 240);
  std::vector<unsigned char> px(32 * 32 * 4 * 4, 200);
  auto strip = pf::imagestrip::from_rgba(px.data(), 64, 64, 32, 32, 4);
  strip->set_handle(16, 32);
  auto walk = std::make_shared<anim>();
  walk->file = strip;
  walk->flist = std::make_shared<pf::linklist<frame>>();
  walk->m_add(0, 3, 6, 0);
  WHITE = colour::def(255, 255, 255);
  grq = std::make_shared<graphq>();
  gol = std::make_shared<gameobjlist>();
  std::vector<std::shared_ptr<gameobj>> objects;
  for (int k = 0; k < 300; ++k) {
    auto g = std::make_shared<gameobj>();
    g->x = static_cast<float>((k * 37) % 600 - 300);
    g->y = static_cast<float>((k * 53) % 400 - 200);
    g->sx = (k % 3 == 0) ? -4.0f : 4.0f;
    g->sy = 4;
    g->play(walk);
    grq->add(g);
    objects.push_back(g);
  }
  long pass = 0;
  sdl_reference::side_by_side(state, [&] {
    for (size_t k = 0; k < objects.size(); k += 2)
      objects[k]->y = static_cast<float>((k * 53 + pass * 3) % 400 - 200);
    grq->render(1, 0);
    ++pass;
  });
  reset_globals();
  sdl_reference::close();
  pf::close_graphics();
  pf::seam::set_test_mode(false);
}
BENCHMARK(render_pass_300)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
