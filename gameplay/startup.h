// The program's entry: builds every global resource in its fixed order, then
// runs the outer loop. It never returns: the program ends through
// pf::end_program (the quit dialog, the endings) or a fatal error.
#pragma once

#include <memory>

#include "gameplay/effect_table.h"

namespace pf {
class audiochannel;
}

// depth 32 opens the display fullscreen, 0 as a 640 x 480 window.
[[noreturn]] void game_main(int depth);

// The audio channel that an effect row names; start-up gives every effect its
// channel through it.
std::shared_ptr<pf::audiochannel> channel_of(effect_channel c);
