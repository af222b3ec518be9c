#include "engine/prompt.h"

#include <iostream>

#include "platform/system.h"

// STAND-IN: see prompt.h.
std::string sInput(const std::string& prompt) {
  std::cout << prompt << std::flush;
  std::string line;
  // Without a terminal nobody can answer, and asking again would never end.
  if (!std::getline(std::cin, line)) pf::fatal("No answer to the prompt: " + prompt);
  line = line.substr(0, 100);
  pf::print(line);
  return line;
}
