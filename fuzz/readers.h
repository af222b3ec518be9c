// Every reader of outside bytes in the game, each fed the bytes of one file
// through the same call the game reads that kind of file with. The fuzz
// programs feed them what the fuzzer makes; the regression tests feed them
// the inputs that once broke them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct reader {
  const char* name;  // the fuzz program is "fuzz_<name>"
  // Makes, in the current folder and the game's globals, what the reader
  // needs; called once, before the first read.
  void (*prepare)();
  // Puts the bytes where the game looks for such a file and reads it.
  void (*read)(const uint8_t* data, size_t size);
};

// map, tiledef, save, hiscore, png, ogg, wav, replay.
const std::vector<reader>& readers();
// The reader of that name; null when there is none.
const reader* find_reader(const std::string& name);

// The whole game started headless in the current folder (its data linked
// in) as far as its title screen, then given a display again, as the map
// and save readers need it.
void start_game();

}  // namespace fuzz
