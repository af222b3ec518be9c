// The replay tool's scripts: what to press, move and photograph, by frame,
// and the player that feeds them to the game through the test seam.
//
// A frame is a present: the steps written for frame F are applied when the
// game presents its F-th frame, so the game sees them from its next frame on.
// Frame 0 is before the game starts. tools/README.md gives the format.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace replay {

enum class op {
  key,           // code = virtual-key code, down
  mouse_button,  // code = 1 left, 2 right, 3 middle, down
  joy_button,    // port, code = button from 0, down
  text,          // text = characters queued as typed
  joysticks,     // code = number of joysticks
  axis,          // port, x, y in -1..1
  mouse_move,    // x, y in back-buffer pixels
  wheel,         // code = wheel steps
  shot,          // text = PNG file, relative to the output folder
  end,           // code = exit status
};

struct step {
  long frame = 0;
  op what = op::end;
  int code = 0;
  int port = 0;
  bool down = false;
  double x = 0, y = 0;
  std::string text;
  int line = 0;  // where the script wrote it, for messages
};

struct script {
  // By frame; steps of one frame keep the order the script wrote them in.
  std::vector<step> steps;
  // The last frame any step names (0 for an empty script).
  long last_frame() const;
};

// Parses a whole script. On the first bad line: false, and error says
// "line N: " and why.
bool parse(const std::string& text, script& out, std::string& error);
// Reads and parses a script file; an unreadable file is an error too.
bool load(const std::string& path, script& out, std::string& error);

// The virtual-key code of a key name (RIGHT, Z, 7, F1, LSHIFT, VK65 ...),
// letter case ignored; -1 for a name that is not a key.
int key_code(const std::string& name);

// How a played script ended.
struct outcome {
  int status = 0;       // the game's exit status, or the script's end status
  long last_frame = 0;  // the last present of the run
  bool failed = false;  // a shot could not be written or was never reached
};

// Runs game (the game's main) under the test seam, which must be in test
// mode: applies the steps of frame 0, then at each present the steps of that
// frame, shots after that present, and ends the run at an end step or, when
// the script has none, at its last frame. Shots are written under outdir.
// Prints the "replay:" lines: each shot, a script end, the final status.
//
// A game that waits without presenting (the pause) would stop the frames;
// set_wait_hook, when given, installs the function that such a wait calls at
// each poll, and through it each 1/60 s of the game's clock spent waiting is
// a frame of the script too, so a script can end a pause or end the run in it.
outcome play(const script& s, const std::string& outdir, const std::function<void()>& game,
             const std::function<void(std::function<void()>)>& set_wait_hook = nullptr);

}  // namespace replay
