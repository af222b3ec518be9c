// Time, the process and the test seam.
#include "platform/system.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/maths.h"

namespace pf {

namespace {

const auto start_time = std::chrono::steady_clock::now();

bool test_mode_on = false;
std::function<void(long)> frame_hook;
long presents = 0;      // test mode: presents since the run began
long long delayed = 0;  // test mode: milliseconds of every delay since the run began

std::string folder_of(const std::string& p) {
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : p.substr(0, slash);
}

}  // namespace

void enter_program_folder(const char* argv0) {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = '\0';
    std::string dir = folder_of(buf);
    if (!dir.empty() && ::chdir(dir.c_str()) == 0) return;
  }
  if (argv0) {
    std::string dir = folder_of(argv0);
    if (!dir.empty() && ::chdir(dir.c_str()) != 0)
      std::fprintf(stderr, "Cannot enter the program's folder %s\n", dir.c_str());
  }
}

long millisecs() {
  if (test_mode_on) return static_cast<long>(presents * 1000LL / 60 + delayed);
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start_time)
                               .count());
}

void delay(int ms) {
  if (ms <= 0) return;
  if (test_mode_on) {
    delayed += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void print(const std::string& line) {
  // One write and a flush per line, so the lines interleave correctly with
  // anything else reading or writing the same terminal or pipe.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void end_program(int status) {
  if (test_mode_on) throw program_end{status};
  close_graphics();
  close_audio();
  std::fflush(stdout);
  std::exit(status);
}

[[noreturn]] void fatal(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  end_program(1);
}

namespace {
std::atomic<bool> helper_ran_out{false};
}  // namespace

[[noreturn]] void out_of_memory() {
  // A test's run ends here and the next starts with none to tell.
  helper_ran_out = false;
  // Nothing here may need memory, before the line is out.
  std::fflush(stdout);
  std::fputs("Out of memory: the game cannot go on.\n", stderr);
  std::fflush(stderr);
  try {
    end_program(1);
  } catch (const std::bad_alloc&) {
    // Too little is left even to close the display and the sound.
    std::exit(1);
  }
}

void helper_out_of_memory() { helper_ran_out = true; }

void end_if_helper_out_of_memory() {
  if (helper_ran_out.load()) out_of_memory();
}

namespace seam {

void set_test_mode(bool on) { test_mode_on = on; }
bool test_mode() { return test_mode_on; }

void set_frame_hook(std::function<void(long frame)> hook) { frame_hook = std::move(hook); }

int run(const std::function<void()>& body) {
  // Every run starts from the same state, so a scripted scenario replays
  // the same way whichever test ran before it.
  presents = 0;
  delayed = 0;
  rnd_reset();
  inject::reset();
  int status = 0;
  auto finish = [] {
    close_graphics();
    close_audio();
    inject::reset();
    frame_hook = nullptr;  // it may refer to the finished test's locals
  };
  try {
    try {
      body();
    } catch (const std::bad_alloc&) {
      out_of_memory();
    }
  } catch (const program_end& e) {
    status = e.status;
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return status;
}

void on_present() {
  if (!test_mode_on) return;
  ++presents;
  mix_advance(MIX_RATE / 60);
  // A copy, so a hook that replaces itself is not destroyed while it runs.
  auto hook = frame_hook;
  if (hook) hook(presents);
}

}  // namespace seam

}  // namespace pf
