// The game's entry: everything happens in game_main, which never returns.
#include "gameplay/startup.h"
#include "platform/system.h"

int main(int, char** argv) {
  pf::enter_program_folder(argv[0]);
  game_main(PELLOQUIN_DISPLAY_DEPTH);
}
