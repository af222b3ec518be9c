// The one-line text prompt: a line editor for typed text and the modal
// prompt built on it. The room loader asks for a new map's shape through it,
// the editor for its answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/linklist.h"

// A line of typed text.
class tinput : public pf::rootobject {
 public:
  std::string prompt;   // the question shown
  std::string str;      // the text typed so far
  int32_t maxsize = 0;  // the longest text accepted

  // A new empty line. The keyboard is flushed first, so nothing typed or
  // pressed before the question answers it.
  static std::shared_ptr<tinput> make(const std::string& prompt, int maxsize);
  // Takes in at most one typed character, Backspace removing the last one,
  // and returns str. Only printable ASCII that the current raster font can
  // show is taken: the map files store these texts a byte a character.
  std::string check();
};

// Shows prompt and the text being typed, frame by frame, until Return is
// pressed; prints the text and returns it (at most 100 characters).
std::string sInput(const std::string& prompt);
