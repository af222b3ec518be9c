// A small version of the drawing on SDL's software renderer, as the game drew
// before it composed its frames with pixman. The benchmarks draw the same
// frames through it in the same run, so their figures come as ratios that a
// noisy machine cannot fake.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/display.h"

namespace sdl_reference {

// A software renderer drawing into a w x h picture of its own.
void open(int w, int h);
void close();
void cls(int r, int g, int b);
// Draws one call as the software renderer would.
void draw(const pf::seam::draw_call& c);
// While on, every draw of the game goes to the reference instead of the
// back buffer.
void divert(bool on);

// Runs frame() drawn both ways, alternately, for as long as the benchmark
// asks (register it with UseManualTime): the benchmark's own time is the
// pixman frame's, and the counters give the reference's time per frame
// ("sdl_ms") and how many times faster pixman was ("x_faster"). The
// reference must be open.
void side_by_side(benchmark::State& state, const std::function<void()>& frame);

}  // namespace sdl_reference
