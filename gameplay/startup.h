// The program's entry: builds every global resource in its fixed order, then
// runs the outer loop. It never returns: the program ends through
// pf::end_program (the quit dialog, the endings) or a fatal error.
#pragma once

#include <memory>
#include <string>

#include "gameplay/effect_table.h"
#include "gameplay/strip_table.h"
#include "platform/audio.h"

// depth 32 opens the display fullscreen, 0 as a 640 x 480 window.
[[noreturn]] void game_main(int depth);

// The run's state of the game and the editor back to what it is before
// game_main (the heroes, the inventory, the story flags, the fades, the
// editor, ...), the engine's with it (reset_globals). For the tests, which
// start the game again and again in one process.
void reset_game_globals();

// The audio channel that an effect row names; start-up gives every effect its
// channel through it.
std::shared_ptr<pf::audiochannel> channel_of(effect_channel c);

// Tells on standard error why a picture the game goes on without did not
// load (missing, a folder, too small for frames of w x h), unless its
// loader already did (a damaged file): "Picture file <path> could not be
// loaded and <outcome>: <why>." frames 0: a picture loaded whole.
void report_unloaded_picture(const std::string& path, const std::string& outcome, int w = 0,
                             int h = 0, int frames = 0);
// The same for a sheet of animations, which then show nothing.
void report_unloaded_sheet(const strip_row& row);
