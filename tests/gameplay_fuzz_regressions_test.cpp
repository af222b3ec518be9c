// Every input that once broke a reader of outside bytes, kept in
// tests/fuzz_regressions/<reader>/ and read again through the game's own call
// for that kind of file: it must be read or refused, never crash, hang, leak
// or read outside its buffer (the sanitizer build tells the last two).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/readers.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/system.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> readers_with_inputs() {
  std::vector<std::string> names;
  for (const fuzz::reader& r : fuzz::readers())
    if (fs::is_directory(fs::path(FUZZ_REGRESSIONS) / r.name)) names.push_back(r.name);
  return names;
}

class FuzzRegressions : public testing::TestWithParam<std::string> {
 protected:
  void TearDown() override {
    pf::seam::set_frame_hook(nullptr);
    pf::close_graphics();
    reset_game_globals();
  }
  testutil::scoped_folder dir_;
};

TEST_P(FuzzRegressions, EveryKeptInputIsReadOrRefused) {
  const fuzz::reader* reader = fuzz::find_reader(GetParam());
  ASSERT_NE(reader, nullptr);
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_REGRESSIONS) / GetParam()))
    inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  testing::internal::CaptureStdout();
  reader->prepare();
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    const std::vector<unsigned char> bytes = testutil::read_bytes(input.string());
    reader->read(bytes.data(), bytes.size());
  }
  testing::internal::GetCapturedStdout();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegressions);
INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressions, testing::ValuesIn(readers_with_inputs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
