// Time, the process and the test seam.
#pragma once

#include <functional>
#include <string>

namespace pf {

// Makes the program's folder the current directory (from argv[0] or
// /proc/self/exe), so the game finds its data wherever it is started from.
void enter_program_folder(const char* argv0);

// Milliseconds since an arbitrary origin. In test mode a virtual clock:
// 1000/60 ms per presented frame plus every delay.
long millisecs();
void delay(int ms);

// Prints a line on standard output (line-buffered).
void print(const std::string& line);
// Ends the program with status 0 / a fatal error on stderr with status 1.
// The display is restored and audio stopped first. In test mode these throw
// program_end back to the test instead of exiting.
[[noreturn]] void end_program(int status = 0);
[[noreturn]] void fatal(const std::string& message);

// Memory running out ends the program with one line and status 1, never an
// abort. The game's thread ends it at once: the program's entry and
// seam::run catch std::bad_alloc into out_of_memory. A helper thread cannot
// close the display, which belongs to the game's thread: it leaves its work
// undone for the game to do or go without, calls helper_out_of_memory, and
// the game ends at its next present.
[[noreturn]] void out_of_memory();
void helper_out_of_memory();
// Called by flip() before each present: out_of_memory when a helper thread
// ran out.
void end_if_helper_out_of_memory();

struct program_end {
  int status;
};

namespace seam {
// Test mode: no window (frames are composed all the same), no audio
// device, a virtual clock, unpaced presents, the mixer stepped at every
// present, and endings that return to the test. Set before graphics() is
// opened.
void set_test_mode(bool on);
bool test_mode();
// Runs at every present with the number of that present (from 1). It may feed
// input for the next frame, read the back buffer, or throw program_end to end
// the scenario.
void set_frame_hook(std::function<void(long frame)> hook);
// Runs body as the game's main and returns its exit status: the status given
// to end_program/fatal or thrown by the hook, or 0 when body returns.
// Each run starts with the clock at 0, the random generator at its seed and
// no input; at its end the display and audio are closed, injected input is
// released and the frame hook is cleared, so the next test starts clean.
int run(const std::function<void()>& body);
// Called by flip(): advances the virtual clock and the mixer, runs the hook.
void on_present();
}  // namespace seam

}  // namespace pf
