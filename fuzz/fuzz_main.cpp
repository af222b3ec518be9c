// One fuzz program per reader (FUZZ_READER names it): libFuzzer hands it
// bytes, the reader reads them as the game would read such a file.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/readers.h"

namespace {

const fuzz::reader* the_reader = nullptr;
std::filesystem::path folder;

void remove_folder() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  the_reader = fuzz::find_reader(FUZZ_READER);
  if (!the_reader) {
    std::fprintf(stderr, "No reader named %s.\n", FUZZ_READER);
    std::exit(1);
  }
  // The files the reader writes and reads go into a folder of the run's own.
  std::string pattern = (std::filesystem::temp_directory_path() / "pelloquin-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  folder = pattern;
  std::filesystem::current_path(folder);
  std::atexit(remove_folder);
  // The game's printed lines, at thousands of inputs a second, are noise.
  if (!std::freopen("/dev/null", "w", stdout)) std::exit(1);
  the_reader->prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  the_reader->read(data, size);
  return 0;
}
