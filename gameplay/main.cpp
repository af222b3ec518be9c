// The game's entry: everything happens in game_main, which never returns.
#include <new>

#include "engine/globals.h"
#include "gameplay/startup.h"
#include "platform/system.h"

int main(int, char** argv) {
  pf::enter_program_folder(argv[0]);
#ifdef PELLOQUIN_PROGRAM_DEBUG_LEVEL
  // The level author's program fixes its own debug level when it is built.
  debug = PELLOQUIN_PROGRAM_DEBUG_LEVEL;
#endif
  try {
    game_main(PELLOQUIN_DISPLAY_DEPTH);
  } catch (const std::bad_alloc&) {
    pf::out_of_memory();
  }
}
