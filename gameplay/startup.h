// The program's entry: builds every global resource in its fixed order, then
// runs the outer loop. It never returns: the program ends through
// pf::end_program (the quit dialog, the endings) or a fatal error.
#pragma once

// depth 32 opens the display fullscreen, 0 as a 640 x 480 window.
[[noreturn]] void game_main(int depth);

// The run's state of the game and the editor back to what it is before
// game_main (the heroes, the inventory, the story flags, the fades, the
// editor, ...), the engine's with it (reset_globals). For the tests, which
// start the game again and again in one process.
void reset_game_globals();
