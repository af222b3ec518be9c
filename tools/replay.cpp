// The replay tool: plays the whole game headless through the test seam from a
// script of inputs by frame, writes the back buffer as PNG where the script
// asks, and passes the game's printed lines through. tools/README.md tells
// how to use it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "gameplay/loops.h"
#include "gameplay/startup.h"
#include "gameplay/state.h"
#include "platform/system.h"
#include "tools/replay_script.h"

// The tool's own failures (usage, a bad script, a shot not written) end with
// this status, apart from the statuses the game ends with.
constexpr int REPLAY_FAILED = 2;

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: replay SCRIPT [OUTDIR]\n");
    return REPLAY_FAILED;
  }
  replay::script script;
  std::string error;
  if (!replay::load(argv[1], script, error)) {
    std::fprintf(stderr, "replay: %s: %s\n", argv[1], error.c_str());
    return REPLAY_FAILED;
  }
  // Shots go where the user asked, relative to where the tool was started,
  // while the game itself runs from its own folder beside its data.
  std::error_code ec;
  std::string outdir = std::filesystem::absolute(argc == 3 ? argv[2] : ".", ec).string();
  pf::enter_program_folder(argv[0]);
  pf::seam::set_test_mode(true);

  try {
    // The pause presents nothing; the script's frames go on through it.
    replay::outcome result = replay::play(
        script, outdir, [] { game_main(0); }, set_pause_hook);
    return result.failed ? REPLAY_FAILED : result.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "replay: the game stopped on an error: %s\n", e.what());
    return REPLAY_FAILED;
  }
}
