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
