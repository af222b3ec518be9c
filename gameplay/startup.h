// The program's entry: builds every global resource in its fixed order, then
// runs the outer loop. It never returns: the program ends through
// pf::end_program (the quit dialog, the endings) or a fatal error.
#pragma once

// depth 32 opens the display fullscreen, 0 as a 640 x 480 window.
[[noreturn]] void game_main(int depth);
