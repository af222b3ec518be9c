// The one-line text prompt.
//
// STAND-IN until the menus and text prompts land: sInput reads the answer as
// a line from standard input instead of a modal prompt on the screen. The
// room loader asks for a new map's shape through it.
#pragma once

#include <string>

// Shows prompt, returns the line typed (at most 100 characters) and prints it.
std::string sInput(const std::string& prompt);
