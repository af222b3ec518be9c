// One frame of the play loop in the busiest delivered room, in a dark room
// with the hero facing left and in a fog room: the whole game starts
// headless on a copy of its data, plays into a new game, moves to the room,
// and then measures the frame's work (room drawing with every object's
// logic, the HUD and the film grain) without presenting, beside the same
// frame on SDL's software renderer. And the start-up: the game started
// headless to its first presented frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/seams.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hud.h"
#include "gameplay/startup.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/system.h"
#include "sdl_reference.h"

namespace {

namespace fs = std::filesystem;

int busiest_room(const fs::path& maps) {
  int best = 1;
  std::uintmax_t biggest = 0;
  for (const auto& entry : fs::directory_iterator(maps)) {
    std::string name = entry.path().filename().string();  // "map<N>.map"
    if (name.rfind("map", 0) != 0 || entry.path().extension() != ".map") continue;
    if (entry.file_size() > biggest) {
      biggest = entry.file_size();
      best = std::stoi(name.substr(3));
    }
  }
  return best;
}

// The room with one of the given room effects whose map file is largest; 0
// when there is none. Loading each candidate is the only way to read its
// effect.
int largest_room_with(const fs::path& maps, std::initializer_list<int> effects, int above) {
  int best = 0;
  std::uintmax_t biggest = 0;
  for (const auto& entry : fs::directory_iterator(maps)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("map", 0) != 0 || entry.path().extension() != ".map") continue;
    int room = std::stoi(name.substr(3));
    if (room <= above || entry.file_size() <= biggest) continue;
    stage = room;
    nextroom();
    if (here && std::find(effects.begin(), effects.end(), here->sfx) != effects.end()) {
      biggest = entry.file_size();
      best = room;
    }
  }
  return best;
}

// The dark room (the room effect that hides the room behind a veil and lights
// the hero with a torch), above room 20 where darkness is drawn.
int darkest_room(const fs::path& maps) { return largest_room_with(maps, {2}, 20); }

// A room with drifting fog (either fog effect).
int foggiest_room(const fs::path& maps) { return largest_room_with(maps, {1, 3}, 0); }

// The game's data copied to a folder of its own, made the current one, with
// the game's printed lines (which would drown the report) silenced; all put
// back at its end.
class game_copy {
 public:
  game_copy() {
    fs::remove_all(dir);
    fs::copy(GAME_DIR, dir, fs::copy_options::recursive);
    fs::remove(dir / "Hiscore.dat");
    old = fs::current_path();
    fs::current_path(dir);
    std::fflush(stdout);
    out = dup(1);
    devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    pf::seam::set_test_mode(true);
  }
  ~game_copy() {
    pf::seam::set_test_mode(false);
    std::fflush(stdout);
    dup2(out, 1);
    close(out);
    close(devnull);
    fs::current_path(old);
    fs::remove_all(dir);
  }
  game_copy(const game_copy&) = delete;
  game_copy& operator=(const game_copy&) = delete;

  const fs::path dir = fs::temp_directory_path() / "pelloquin-play-bench";

 private:
  fs::path old;
  int out = -1, devnull = -1;
};

// Plays into a new game, enters the room pick() names (from the maps'
// folder) and runs the frame side by side.
void play_frame_in(benchmark::State& state, const std::function<int(const fs::path&)>& pick,
                   bool facing_left) {
  game_copy copy;
  const fs::path& dir = copy.dir;

  int room = 0;
  pf::seam::set_frame_hook([&](long frame) {
    // Skip the opening card, take "new game", then wait for play.
    if (frame == 60 || frame == 240) pf::inject::key(pf::KEY_Z, true);
    if (frame == 61 || frame == 241) pf::inject::key(pf::KEY_Z, false);
    // Play has begun; the opening scene, which would halt every object's
    // logic while its boxes wait, counts as seen.
    if (frame >= 600 && !cutscene.empty()) cutscene[SCENE_OPENING] = 1;
    if (frame < 700) return;
    if (screenchange != 0) {
      state.SkipWithError("a modal screen holds the room");
      throw pf::program_end{0};
    }
    room = pick(dir / "maps" / "1");
    if (room == 0) throw pf::program_end{1};
    stage = room;
    nextroom();
    if (graph* hero = hero_sprite(0); hero && facing_left) hero->sx = -std::abs(hero->sx);
    sdl_reference::open(640, 480);
    sdl_reference::side_by_side(state, [] {
      pf::cls();
      s = 1;
      here->draw(1, 0);
      title(0);
      draw_grain();
    });
    sdl_reference::close();
    throw pf::program_end{0};
  });
  int status = pf::seam::run([] { game_main(0); });
  if (status != 0) state.SkipWithError("no such room");
  state.SetLabel("room " + std::to_string(room));
}

void play_frame_busiest_room(benchmark::State& state) { play_frame_in(state, busiest_room, false); }
BENCHMARK(play_frame_busiest_room)->Unit(benchmark::kMillisecond)->UseManualTime();

void play_frame_dark_room_facing_left(benchmark::State& state) {
  play_frame_in(state, darkest_room, true);
}
BENCHMARK(play_frame_dark_room_facing_left)->Unit(benchmark::kMillisecond)->UseManualTime();

void play_frame_fog_room(benchmark::State& state) { play_frame_in(state, foggiest_room, false); }
BENCHMARK(play_frame_fog_room)->Unit(benchmark::kMillisecond)->UseManualTime();

// From game_main to its first present: every picture, font and sound
// loaded and the title drawn, in a process already running. The whole
// program, its own start and exit included, is timed from the command line
// with the replay tool on a script that ends at the first frame (see
// tools/README.md).
void start_up_to_first_present(benchmark::State& state) {
  game_copy copy;
  using clock = std::chrono::steady_clock;
  for (auto _ : state) {
    reset_game_globals();
    const clock::time_point start = clock::now();
    clock::duration taken{};
    pf::seam::set_frame_hook([&](long) {
      taken = clock::now() - start;
      throw pf::program_end{0};
    });
    if (pf::seam::run([] { game_main(0); }) != 0) state.SkipWithError("the game did not start");
    state.SetIterationTime(std::chrono::duration<double>(taken).count());
  }
  reset_game_globals();
}
BENCHMARK(start_up_to_first_present)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
