// The outer loop, the title screen, the play loop with its pause and dialogs,
// and the death sequence.
#pragma once

#include <functional>

// The black fade-in over play and the title picture, 1 (black) to 0.
extern float& fadein;
// The music's volume while it fades out.
extern float& musicfade;
// 1 makes the play loop draw its next frame without showing it (after a
// room change or a modal screen).
extern int& newroom;

// Each pass: fresh room lists and heroes, the opening card, the world load,
// the title screen, a new or loaded game, play until the hero dies, death.
[[noreturn]] void outer_loop();
// Returns the accepted entry: 0 load, 1 new game.
int title_screen();
// Runs frames until the first hero's health is 0 or less.
void play_loop();
void death_sequence();

// For tests and tools: the title screen's selection while it is up (0 load,
// 1 new game, 2 the entry never accepted), else -1.
int title_selection();
// One poll of a wait that draws and presents nothing (the pause, the save
// page waiting for the accept to be let go): the keyboard is polled, not
// spun on.
void idle_poll();
// Tests only: such a wait presents no frame, so the frame hook cannot end
// it; this runs at every poll instead.
void set_pause_hook(std::function<void()> hook);
