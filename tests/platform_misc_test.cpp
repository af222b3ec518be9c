// Strings, maths, the random generator, the process and the test seam.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// Counts below one give an empty string, and counts past the end stop at the end. A start below 1
// also eats into the length: mid at -1 with 4 covers positions -1 to 2 and keeps "He". chr accepts
// only 0 to 255 and gives an empty string otherwise.
TEST(Text, SlicingAndSearchAreOneBased) {
  struct {
    std::string got, expected;
  } cases[] = {
      {pf::left("Hello", 2), "He"},
      {pf::left("Hello", 0), ""},
      {pf::left("Hello", -3), ""},
      {pf::left("Hi", 5), "Hi"},
      {pf::right("Hello", 3), "llo"},
      {pf::right("Hi", 5), "Hi"},
      {pf::right("Hello", 0), ""},
      {pf::mid("Hello", 2, 3), "ell"},
      {pf::mid("Hello", 4), "lo"},
      {pf::mid("Hello", 5, 10), "o"},
      {pf::mid("Hello", 6), ""},
      {pf::mid("Hello", 2, 0), ""},
      {pf::mid("Hello", 0, 2), "H"},
      {pf::mid("Hello", -1, 4), "He"},
      {pf::mid("Hello", -1), "Hello"},
      {pf::upper("Mixed 12!z"), "MIXED 12!Z"},
      {pf::lower("Mixed 12!Z"), "mixed 12!z"},
      {pf::chr(65), "A"},
      {pf::chr(13), "\r"},
      {pf::chr(0), std::string(1, '\0')},
      {pf::chr(255), "\xff"},
      {pf::chr(256), ""},
      {pf::chr(-1), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);

  // instr returns a one-based position, or 0 when not found. A start of 0 searches from the first
  // character, and a start past the match gives 0: "lo" begins at 4, so a search from 5 misses it.
  struct {
    const char* s;
    const char* sub;
    int start, expected;
  } finds[] = {
      {"Hello", "l", 1, 3},  {"Hello", "l", 4, 4},
      {"Hello", "z", 1, 0},  {"Hello", "lo", 5, 0},
      {"", "a", 1, 0},       {"Hello", "H", 0, 1},
      {"Hello", "l", 99, 0}, {"MAP UPGRADE 2", "MAP UPGRADE", 1, 1},
  };
  for (const auto& f : finds)
    EXPECT_EQ(pf::instr(f.s, f.sub, f.start), f.expected)
        << f.s << " / " << f.sub << " @" << f.start;
}

// Control bytes become lowercase \xNN, while printable ASCII, the backslash and well-formed UTF-8
// pass unchanged. A lone lead byte at the very end passes as is, but a continuation byte outside a
// valid sequence is escaped.
TEST(Text, PrintableEscapesOnlyControlCharacters) {
  struct {
    std::string s, expected;
  } cases[] = {
      {"Quorla 1-2 \\ ~", "Quorla 1-2 \\ ~"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[31m\t\r\n\x7f", "\\x1b[31m\\x09\\x0d\\x0a\\x7f"},
      // UTF-8 letters pass; the C1 controls in UTF-8 do not.
      {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},
      {"\xc2\x9bK\xc2\x80", "\\xc2\\x9bK\\xc2\\x80"},
      {"\xc2", "\xc2"},
      // A byte 0x80 to 0x9f outside a well-formed UTF-8 character is a C1
      // control to an 8-bit terminal (0x9b as ESC [); inside one it is part
      // of the letter.
      {std::string("\x9b") + "2J", "\\x9b2J"},
      {"a\x80\x9f\xa0\xe9", "a\\x80\\x9f\xa0\xe9"},
      {"\xc3\x9b \xe2\x80\x9c \xf0\x9f\x98\x80", "\xc3\x9b \xe2\x80\x9c \xf0\x9f\x98\x80"},
      {"\xe2\x80", "\xe2\\x80"},                              // cut short
      {"\xc3\x9b\x9b", "\xc3\x9b\\x9b"},                      // one continuation too many
      {"\xc0\x9b \xe0\x80\x9b", "\xc0\\x9b \xe0\\x80\\x9b"},  // overlong forms
      // A surrogate; past U+10FFFF.
      {"\xed\xa0\x80 \xf4\x90\x80\x80", "\xed\xa0\\x80 \xf4\\x90\\x80\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(pf::printable(c.s), c.expected) << c.s;
}

TEST(Text, NumbersToTextAndBack) {
  EXPECT_EQ(pf::str(-42), "-42");
  EXPECT_EQ(pf::str(0), "0");
  EXPECT_EQ(pf::str(9000000000LL), "9000000000");

  struct {
    double v;
    const char* expected;
  } reals[] = {
      {0.5, "0.5"},
      {3.0, "3"},
      {-1.25, "-1.25"},
      {0.1, "0.1"},
      {1.0 / 3, "0.33333334"},
      {0.05, "0.05"},
      {100000.0, "100000"},
      {1e10, "10000000000"},
      {-0.0, "0"},
      {0.9499999881, "0.95"},
      {2.5e-6, "0.0000025"},
  };
  for (const auto& r : reals) EXPECT_EQ(pf::str(r.v), r.expected) << r.v;

  // to_int skips leading whitespace and takes one optional sign, then digits up to the first
  // non-digit. It returns 0 when no digit follows, and saturates at INT_MAX or INT_MIN instead of
  // wrapping.
  struct {
    const char* s;
    int expected;
  } ints[] = {
      {"42", 42},
      {"  -17abc", -17},
      {"+8", 8},
      {"\t7", 7},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"3.9", 3},
      {"2147483647", INT_MAX},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"-2147483648", INT_MIN},
  };
  for (const auto& i : ints) EXPECT_EQ(pf::to_int(i.s), i.expected) << '"' << i.s << '"';
}

TEST(Maths, TruncationIsSafeAtTheEdges) {
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double v;
    int32_t expected;
  } cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {-0.5, 0},
      {std::nan(""), 0},
      {inf, INT32_MAX},
      {-inf, INT32_MIN},
      {3e9, INT32_MAX},
      {-3e9, INT32_MIN},
      {2147483647.5, INT32_MAX},
      {2147483646.9, 2147483646},
      {-2147483648.7, INT32_MIN},
      {-2147483647.9, -2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(pf::trunc_int(c.v), c.expected) << c.v;
}

TEST(Maths, DegreesRemainderAndSign) {
  EXPECT_NEAR(pf::sin_deg(30), 0.5, 1e-12);
  EXPECT_NEAR(pf::cos_deg(60), 0.5, 1e-12);
  EXPECT_NEAR(pf::sin_deg(-90), -1.0, 1e-12);
  // atan2_deg takes y first: (1,0) gives 90. The tiny negative y with negative x gives -180 rather
  // than 180.
  EXPECT_DOUBLE_EQ(pf::atan2_deg(1, 0), 90);
  EXPECT_DOUBLE_EQ(pf::atan2_deg(1, 1), 45);
  EXPECT_DOUBLE_EQ(pf::atan2_deg(-1, 0), -90);
  EXPECT_DOUBLE_EQ(pf::atan2_deg(0, -1), 180);
  EXPECT_DOUBLE_EQ(pf::atan2_deg(-1e-300, -1), -180);

  // The remainder takes the sign of the dividend, not the divisor, and a zero divisor gives 0.
  EXPECT_DOUBLE_EQ(pf::fmod_real(7.5, 2), 1.5);
  EXPECT_DOUBLE_EQ(pf::fmod_real(-7.5, 2), -1.5);
  EXPECT_DOUBLE_EQ(pf::fmod_real(7.5, -2), 1.5);
  EXPECT_DOUBLE_EQ(pf::fmod_real(7.5, 0), 0);

  EXPECT_EQ(pf::sgn(-3), -1);
  EXPECT_EQ(pf::sgn(0), 0);
  EXPECT_EQ(pf::sgn(2.5), 1);
}

// rnd_reset restores one fixed starting state. Swapping the bounds yields the same recorded draws,
// so bound order does not change the result.
TEST(Random, SequenceIsFixedOnEveryRun) {
  pf::rnd_reset();
  const int recorded[] = {709740, 824954, 29748, 972326, 384852, 574230};
  for (int expected : recorded) EXPECT_EQ(pf::rnd_int(1, 1000000), expected);
  EXPECT_DOUBLE_EQ(pf::rnd_unit(), 0.96333696620688447);

  pf::rnd_reset();
  for (int expected : recorded) EXPECT_EQ(pf::rnd_int(1000000, 1), expected);
}

TEST(Random, DrawsStayInsideTheirBounds) {
  pf::rnd_reset();
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // Bounds are inclusive whichever comes first: -2 to 3 is six values, and 2000 draws must reach
    // all of them.
    int v = pf::rnd_int(3, -2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);  // both ends included
  EXPECT_EQ(pf::rnd_int(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    int wide = pf::rnd_int(INT_MIN, INT_MAX);
    (void)wide;  // the full range must not overflow (the sanitizer build checks)
    double up = pf::rnd_real(2, 4), down = pf::rnd_real(4, 2), unit = pf::rnd_unit();
    ASSERT_TRUE(up >= 2 && up < 4) << up;
    // rnd_real includes its first argument and excludes its second, so with (4,2) the range is
    // (2,4].
    ASSERT_TRUE(down > 2 && down <= 4) << down;
    ASSERT_TRUE(unit >= 0 && unit < 1) << unit;
  }
}

TEST(Process, EntersTheProgramFolder) {
  auto before = std::filesystem::current_path();
  std::filesystem::current_path("/");
  // The expected folder is read from /proc/self/exe, so this check is Linux-only. The original
  // working directory is restored afterwards for later tests.
  pf::enter_program_folder(nullptr);
  auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(std::filesystem::current_path(), exe.parent_path());
  std::filesystem::current_path(before);
}

class Seam : public ::testing::Test {
 protected:
  void SetUp() override { pf::seam::set_test_mode(true); }
  void TearDown() override { pf::seam::set_test_mode(false); }
};

// run returns the status given to end_program, defaulting to 0. fatal prints its message plus a
// newline to stderr and yields 1, while any other exception passes through to the caller.
TEST_F(Seam, RunReturnsTheEndingStatus) {
  EXPECT_EQ(pf::seam::run([] {}), 0);
  EXPECT_EQ(pf::seam::run([] { pf::end_program(); }), 0);
  EXPECT_EQ(pf::seam::run([] { pf::end_program(3); }), 3);
  testing::internal::CaptureStderr();
  EXPECT_EQ(pf::seam::run([] { pf::fatal("Couldn't write the map!"); }), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't write the map!\n");
  EXPECT_THROW(pf::seam::run([] { throw std::runtime_error("not an ending"); }),
               std::runtime_error);
}

TEST_F(Seam, MemoryRunningOutEndsTheRunWithOneLine) {
  // On the game's thread at once; on a helper thread, which cannot close the
  // display, at the game's next present.
  struct row {
    const char* where;
    std::function<void()> body;
  };
  // On the game's thread, bad_alloc ends the run at once. On a helper thread, helper_out_of_memory
  // only marks it, and the run ends at the next flip, before the line after it.
  const row rows[] = {
      {"the game's thread", [] { throw std::bad_alloc(); }},
      {"a helper thread",
       [] {
         pf::graphics(32, 32, 0, 60);
         std::thread(pf::helper_out_of_memory).join();
         pf::flip(true);
         ADD_FAILURE() << "the game went on past its present";
       }},
  };
  for (const row& r : rows) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(pf::seam::run(r.body), 1) << r.where;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Out of memory: the game cannot go on.\n")
        << r.where;
  }
  // Ended once: the next run presents on.
  EXPECT_EQ(pf::seam::run([] {
              pf::graphics(32, 32, 0, 60);
              pf::flip(true);
            }),
            0);
}

TEST_F(Seam, HookSeesEveryPresentAndCanEndTheRun) {
  std::vector<long> frames;
  // The hook gets a frame count starting at 1 on each present. Throwing program_end{7} from it
  // ends the run with status 7.
  pf::seam::set_frame_hook([&](long frame) {
    frames.push_back(frame);
    if (frame == 5) throw pf::program_end{7};
  });
  EXPECT_EQ(pf::seam::run([] {
              for (;;) pf::seam::on_present();
            }),
            7);
  EXPECT_EQ(frames, (std::vector<long>{1, 2, 3, 4, 5}));

  // The finished run's hook is gone: it must not fire in the next one.
  EXPECT_EQ(pf::seam::run([] {
              for (int i = 0; i < 3; ++i) pf::seam::on_present();
            }),
            0);
  EXPECT_EQ(frames.size(), 5u);
}

// The clock advances by 1000/60 ms per present, rounded down from the running total: 16, 33, 50. A
// delay adds exact milliseconds, and a negative one adds none, so 50 + 7 = 57. After 60 presents
// the total is 1000, plus the delay's 7 gives 1007.
TEST_F(Seam, ClockCountsPresentsAndDelaysExactly) {
  std::vector<long> readings;
  pf::seam::run([&] {
    readings.push_back(pf::millisecs());
    pf::seam::on_present();
    readings.push_back(pf::millisecs());
    pf::seam::on_present();
    readings.push_back(pf::millisecs());
    pf::seam::on_present();
    readings.push_back(pf::millisecs());
    pf::delay(7);
    pf::delay(-5);
    readings.push_back(pf::millisecs());
    for (int i = 0; i < 57; ++i) pf::seam::on_present();
    readings.push_back(pf::millisecs());
  });
  EXPECT_EQ(readings, (std::vector<long>{0, 16, 33, 50, 57, 1007}));
}

// Each run starts with input and the generator reset, and input is released when it ends. A held A
// is not seen inside, B is up afterwards, and a draw between runs does not shift the second run's
// first value.
TEST_F(Seam, EachRunStartsFromTheSameState) {
  pf::inject::key(pf::KEY_A, true);
  int first = 0, second = 0;
  bool held_inside = true;
  pf::seam::run([&] {
    held_inside = pf::key_down(pf::KEY_A);
    first = pf::rnd_int(1, 1000000);
    pf::inject::key(pf::KEY_B, true);
  });
  EXPECT_FALSE(held_inside);
  EXPECT_FALSE(pf::key_down(pf::KEY_B));  // released when the run ended
  pf::rnd_int(1, 10);
  pf::seam::run([&] { second = pf::rnd_int(1, 1000000); });
  EXPECT_EQ(first, second);
}

}  // namespace
