// Helpers shared by the tests.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/input.h"
#include "platform/system.h"

namespace testutil {

// A fresh empty folder that becomes the current directory for the test's
// lifetime, as the game's folder does at start-up.
class scoped_folder {
 public:
  scoped_folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pelloquin-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~scoped_folder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, old_;
};

// Keys a scripted player holds down through the input seam: each goes down
// once when first held and up once when let go.
class held_keys {
 public:
  void hold(int vk) {
    if (held_.insert(vk).second) pf::inject::key(vk, true);
  }
  void let_go(int vk) {
    if (held_.erase(vk)) pf::inject::key(vk, false);
  }
  void let_go_all() {
    for (int vk : std::set<int>(held_)) let_go(vk);
  }
  bool holding(int vk) const { return held_.count(vk) != 0; }
  // One press, not held.
  void tap(int vk) {
    let_go(vk);
    pf::inject::key(vk, true);
    pf::inject::key(vk, false);
  }
  // Only the key given, or none (0), stays held.
  void hold_only(int vk) {
    for (int k : std::set<int>(held_))
      if (k != vk) let_go(k);
    if (vk != 0) hold(vk);
  }
  const std::set<int>& held() const { return held_; }
  // A fresh start of the program holds nothing.
  void forget_held() { held_.clear(); }

 private:
  std::set<int> held_;
};

#ifdef GAME_DIR
// The built game's data beside a test, in the current folder: every file
// and folder linked in but its programs, its saves (an empty folder of the
// test's own) and its high scores. With copy_rooms the rooms are copied
// instead, for a test whose doors may add rooms to them.
inline void link_game_data(bool copy_rooms = false) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(GAME_DIR)) {
    const std::string name = entry.path().filename().string();
    const bool program = entry.is_regular_file() && name.find('.') == std::string::npos;
    if (name == "save" || name == "Hiscore.dat" || program) continue;
    if (copy_rooms && name == "maps")
      fs::copy(entry.path(), name, fs::copy_options::recursive);
    else
      fs::create_symlink(entry.path(), name);
  }
  fs::create_directory("save");
}
#endif

// While it lives, no file may grow past `bytes`: a write beyond fails with
// EFBIG (SIGXFSZ is ignored rather than ending the test), so a test can make
// a write fail part-way, even as root, who may write anywhere else.
class file_size_limit {
 public:
  explicit file_size_limit(rlim_t bytes) {
    ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~file_size_limit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  file_size_limit(const file_size_limit&) = delete;
  file_size_limit& operator=(const file_size_limit&) = delete;
  // False when the limit could not be set.
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = SIG_DFL;
  bool ok_ = false;
};

// Keeps a reader that waits on the named pipe at path (nothing happens for
// another kind of file) from waiting for ever: once it has waited a few
// seconds the pipe is opened for writing and closed again, which lets it go
// with nothing to read, and waited() tells. A test of a reader that must
// not wait on a pipe then fails instead of hanging.
class pipe_watch {
 public:
  explicit pipe_watch(const std::string& path) : path_(path) {
    if (std::filesystem::is_fifo(path)) thread_ = std::thread([this] { watch(); });
  }
  ~pipe_watch() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  pipe_watch(const pipe_watch&) = delete;
  pipe_watch& operator=(const pipe_watch&) = delete;
  bool waited() const { return waited_; }

 private:
  void watch() {
    std::unique_lock<std::mutex> hold(lock_);
    if (wake_.wait_for(hold, std::chrono::seconds(3), [this] { return done_; })) return;
    do {
      // Opening for writing without waiting succeeds only while a reader
      // has the pipe open, or waits in its open.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      struct stat st;
      if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) waited_ = true;
      if (fd >= 0) ::close(fd);
    } while (!wake_.wait_for(hold, std::chrono::milliseconds(10), [this] { return done_; }));
  }

  std::string path_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> waited_{false};
  std::thread thread_;
};

// How a run of the game's code under the test seam ended: the exit status
// and what it printed on standard output and standard error.
struct run_result {
  int status = 0;
  std::string out, err;
};

// Runs body in test mode, as the game would run it, while no file may grow
// past `limit` bytes: a whole-file write meets the limit part-way.
inline run_result run_with_file_limit(rlim_t limit, const std::function<void()>& body) {
  run_result r;
  const file_size_limit guard(limit);
  EXPECT_TRUE(guard.ok());
  pf::seam::set_test_mode(true);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  r.status = pf::seam::run(body);
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  pf::seam::set_test_mode(false);
  return r;
}

inline std::vector<unsigned char> read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

inline void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file of size bytes that takes next to no room on the disk: a cheap huge
// file. False when it cannot be made.
inline bool make_sparse(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::ftruncate(fd, size) == 0;
  return (::close(fd) == 0) && ok;
}

// Little-endian 32-bit integer appended to a byte vector.
inline void put_int(std::vector<unsigned char>& out, int32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV file of the given number of frames of silence.
inline std::vector<unsigned char> silent_wav(int frames, int rate = 44100) {
  std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
  put_int(out, 36 + frames * 2);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
  put_int(out, 16);
  out.insert(out.end(), {1, 0, 1, 0});  // PCM, mono
  put_int(out, rate);
  put_int(out, rate * 2);
  out.insert(out.end(), {2, 0, 16, 0});
  for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
  put_int(out, frames * 2);
  out.resize(out.size() + static_cast<size_t>(frames) * 2, 0);
  return out;
}

}  // namespace testutil
