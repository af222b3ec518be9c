// Files. Paths are matched without regard to case because the game names
// one folder both "graphics/" and "Graphics/"; every whole-file write goes
// through a temporary file so a failure never destroys what was there.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace pf {

namespace {

bool exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

std::string join(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base.back() == '/') return base + name;
  return base + "/" + name;
}

// The entry of folder base whose name equals name ignoring case; exact
// matches were tried before. Among several candidates the smallest name wins,
// so the choice does not depend on the order the folder lists them in.
bool find_ignoring_case(const std::string& base, const std::string& name, std::string& found) {
  DIR* d = ::opendir(base.empty() ? "." : base.c_str());
  if (!d) return false;
  bool any = false;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) != 0) continue;
    if (!any || std::strcmp(e->d_name, found.c_str()) < 0) found = e->d_name;
    any = true;
  }
  ::closedir(d);
  return any;
}

// Every temporary file this program makes carries this mark and its process
// number, so the start-up clean-up can tell its own from a user's files.
const std::string TEMP_MARK = ".pelloquin-";

// Creates a new, empty file beside real for a write that will be renamed
// over it, named ".<name>.pelloquin-<process>-<count>.tmp"
// (remove_stale_temporaries knows the pattern). A file it replaces keeps its
// permission bits: only those of the file itself, not of one a symlink in its
// place points at, since the rename replaces the link; and never the setuid,
// setgid or sticky bit. With no file to replace, those of mode_of (resolved,
// "" for none). Returns the open descriptor (-1 on failure) and its name in
// temp.
int make_temp(const std::string& real, std::string& temp, const std::string& mode_of = "") {
  static unsigned counter = 0;
  size_t slash = real.rfind('/');
  std::string dir = slash == std::string::npos ? "" : real.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? real : real.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir + "." + base + TEMP_MARK + std::to_string(::getpid()) + "-" +
           std::to_string(++counter) + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat old;
      if ((::lstat(real.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ||
          (!mode_of.empty() && ::lstat(mode_of.c_str(), &old) == 0 && S_ISREG(old.st_mode)))
        ::fchmod(fd, old.st_mode & 0777);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  temp.clear();
  return -1;
}

std::function<int(seam::durable_step, const std::string&)> file_fault;

// Whether a test fails this step; errno then says how.
bool fault_injected(seam::durable_step step, const std::string& target) {
  const int e = file_fault ? file_fault(step, target) : 0;
  if (e != 0) errno = e;
  return e != 0;
}

// Says what failed, with the system's reason from errno; always false.
bool failed(std::string* why, const std::string& what) {
  if (why) *why = what + " (" + std::strerror(errno) + ")";
  return false;
}

// The data of the file open as fd on the disk, before a rename makes it the
// target: a power loss must not leave the target's name on an empty file.
bool flush_file(int fd, const std::string& target, std::string* why) {
  if (fault_injected(seam::durable_step::flush_file, target) || ::fsync(fd) != 0)
    return failed(why, "the new file could not be flushed to the disk");
  return true;
}

// The rename lives in the folder's own data until the folder is flushed:
// without this a power loss just after a save can bring the old file back.
// A file system that cannot flush a folder says EINVAL; that loses nothing.
bool flush_folder_of(const std::string& real, std::string* why) {
  size_t slash = real.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : real.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failed(why, "its folder could not be flushed");
  const bool ok = (!fault_injected(seam::durable_step::flush_folder, real) && ::fsync(fd) == 0) ||
                  errno == EINVAL;
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok || failed(why, "its folder could not be flushed");
}

// Renames from over to, then flushes the folder so that the rename lasts.
move_result move(const std::string& from, const std::string& to, std::string* why) {
  if (fault_injected(seam::durable_step::rename, to) || ::rename(from.c_str(), to.c_str()) != 0) {
    failed(why, "it could not be moved into place");
    return move_result::not_moved;
  }
  return flush_folder_of(to, why) ? move_result::moved : move_result::unflushed;
}

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Whether a name is ".<name>.pelloquin-<process>-<count>.tmp" as make_temp
// makes them; pid is the process that made it.
bool temporary_name(const std::string& name, long& pid) {
  const std::string tail = ".tmp";
  if (name.size() < tail.size() || name[0] != '.' ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const size_t mark = name.rfind(TEMP_MARK);
  if (mark == std::string::npos || mark < 2) return false;  // ".<name>" comes first
  const std::string numbers =
      name.substr(mark + TEMP_MARK.size(), name.size() - tail.size() - mark - TEMP_MARK.size());
  const size_t dash = numbers.find('-');
  if (dash == std::string::npos) return false;
  const std::string digits = numbers.substr(0, dash);
  if (!all_digits(digits) || digits.size() > 9 || !all_digits(numbers.substr(dash + 1)))
    return false;
  pid = std::stol(digits);
  return true;
}

bool write_all(int fd, const unsigned char* p, size_t n) {
  while (n > 0) {
    ssize_t k = ::write(fd, p, n);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

// Makes the finished, closed temporary file the target when it was written
// whole; removes it when it is not moved.
move_result put_in_place(bool written, const std::string& temp, const std::string& real,
                         std::string* why) {
  const move_result result = written ? move(temp, real, why) : move_result::not_moved;
  if (result == move_result::not_moved) ::unlink(temp.c_str());
  return result;
}

// The same for a temporary file still open as fd.
move_result commit(int fd, const std::string& temp, const std::string& real, bool written,
                   std::string* why) {
  written = written && flush_file(fd, real, why);
  if (::close(fd) != 0 && written) written = failed(why, "the new file could not be written");
  return put_in_place(written, temp, real, why);
}

}  // namespace

std::string resolve_path(const std::string& path) {
  std::string out;
  size_t i = 0;
  if (!path.empty() && path[0] == '/') {
    out = "/";
    i = 1;
  }
  bool resolving = true;
  while (i <= path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string comp = path.substr(i, end - i);
    i = end + 1;
    if (comp.empty()) continue;
    if (resolving && comp != "." && comp != ".." && !exists(join(out, comp))) {
      std::string found;
      if (find_ignoring_case(out, comp, found))
        comp = found;
      else
        resolving = false;  // the rest does not exist yet: keep it as given
    }
    out = join(out, comp);
  }
  return out;
}

bool file_exists(const std::string& path) { return !path.empty() && exists(resolve_path(path)); }

move_result save_file_atomic(const std::string& path, const void* data, size_t size,
                             std::string* why, const std::string& mode_of) {
  if (why) why->clear();
  if (path.empty()) return move_result::not_moved;
  std::string real = resolve_path(path), temp;
  int fd = make_temp(real, temp, mode_of.empty() ? "" : resolve_path(mode_of));
  if (fd < 0) {
    failed(why, "no temporary file could be made beside it");
    return move_result::not_moved;
  }
  const bool written = write_all(fd, static_cast<const unsigned char*>(data), size) ||
                       failed(why, "the new file could not be written");
  return commit(fd, temp, real, written, why);
}

move_result rename_file(const std::string& from, const std::string& to, std::string* why) {
  if (why) why->clear();
  if (from.empty() || to.empty()) return move_result::not_moved;
  return move(resolve_path(from), resolve_path(to), why);
}

void seam::set_file_fault(std::function<int(durable_step, const std::string&)> fault) {
  file_fault = std::move(fault);
}

bool remove_file(const std::string& path) {
  if (path.empty()) return false;
  return ::unlink(resolve_path(path).c_str()) == 0 || errno == ENOENT;
}

void remove_stale_temporaries(const std::string& folder) {
  // Neither a folder nor a file that is a link is followed: one could lead
  // out of the game's folder to files that only look like ours. The folder
  // is opened once and every look and removal is made in it, so it cannot be
  // swapped for a link half-way.
  const std::string real = resolve_path(folder.empty() ? "." : folder);
  const int dir = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return;
  DIR* d = ::fdopendir(dir);
  if (!d) {
    ::close(dir);
    return;
  }
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    long pid = 0;
    if (!temporary_name(e->d_name, pid)) continue;
    // Another copy of the game may be writing it right now; ours are never
    // stale while we run.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
    // Only a plain file this user made: a copy of the game run by someone
    // else leaves its own for them.
    struct stat st;
    if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == ::geteuid())
      stale.push_back(e->d_name);
  }
  for (const std::string& name : stale) ::unlinkat(dir, name.c_str(), 0);
  ::closedir(d);  // closes dir too
}

namespace {

// Opens a file for reading and checks what the open descriptor is, so a file
// swapped in after a look cannot slip past. The open never waits: a named
// pipe with no writer would hold the game for ever, so it is opened without
// blocking and then refused as any other file that is not a plain one. -1
// when refused; why as for read_file.
int open_plain(const std::string& path, uintmax_t max_bytes, std::string* why, uintmax_t& size) {
  if (why) why->clear();
  if (path.empty()) return -1;
  auto refuse = [why](int fd, const std::string& reason) {
    if (fd >= 0) ::close(fd);
    if (why) *why = reason;
    return -1;
  };
  auto kind = [](const struct stat& st) {
    return S_ISDIR(st.st_mode)   ? "it is a folder, not a file"
           : S_ISREG(st.st_mode) ? ""
                                 : "it is not a plain file";
  };
  const std::string real = resolve_path(path);
  // A device is not even opened: opening some does something.
  struct stat st;
  if (::stat(real.c_str(), &st) == 0 && *kind(st)) return refuse(-1, kind(st));
  const int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return -1;  // missing: no reason to give
    return refuse(-1, std::string("it cannot be opened (") + std::strerror(errno) + ")");
  }
  if (::fstat(fd, &st) != 0)
    return refuse(fd, std::string("it cannot be read (") + std::strerror(errno) + ")");
  if (*kind(st)) return refuse(fd, kind(st));
  size = static_cast<uintmax_t>(st.st_size);
  if (size > max_bytes)
    return refuse(fd, "it is " + std::to_string(size) + " bytes, more than the " +
                          std::to_string(max_bytes) + " such a file may be");
  return fd;
}

// Reads at most count bytes, or the whole file when it is shorter. A file
// that grows past max_bytes while it is read is refused like a larger one.
bool read_open(int fd, uintmax_t max_bytes, size_t count, std::vector<unsigned char>& out,
               std::string* why) {
  auto refuse = [&](const std::string& reason) {
    if (why) *why = reason;
    out.clear();
    return false;
  };
  unsigned char chunk[65536];
  while (out.size() < count) {
    const size_t want = std::min(sizeof chunk, count - out.size());
    const ssize_t k = ::read(fd, chunk, want);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) return refuse(std::string("it cannot be read (") + std::strerror(errno) + ")");
    if (k == 0) break;
    if (out.size() + static_cast<size_t>(k) > max_bytes)
      return refuse("it grew past the " + std::to_string(max_bytes) + " bytes such a file may be");
    out.insert(out.end(), chunk, chunk + k);
  }
  return true;
}

// The first count bytes of the file, or its last count when from_end; the
// whole file when it is shorter.
bool read_file_part(const std::string& path, size_t count, bool from_end,
                    std::vector<unsigned char>& out, uintmax_t max_bytes, std::string* why) {
  out.clear();
  uintmax_t size = 0;
  const int fd = open_plain(path, max_bytes, why, size);
  if (fd < 0) return false;
  const uintmax_t from = from_end && size > count ? size - count : 0;
  bool ok =
      from == 0 || ::lseek(fd, static_cast<off_t>(from), SEEK_SET) == static_cast<off_t>(from);
  if (!ok) {
    failed(why, "it cannot be read");
  } else {
    out.reserve(static_cast<size_t>(std::min<uintmax_t>(size - from, count)));
    ok = read_open(fd, max_bytes, count, out, why);
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool read_file(const std::string& path, std::vector<unsigned char>& out, uintmax_t max_bytes,
               std::string* why) {
  return read_file_start(path, SIZE_MAX, out, max_bytes, why);
}

bool read_file_start(const std::string& path, size_t count, std::vector<unsigned char>& out,
                     uintmax_t max_bytes, std::string* why) {
  return read_file_part(path, count, false, out, max_bytes, why);
}

bool read_file_end(const std::string& path, size_t count, std::vector<unsigned char>& out,
                   uintmax_t max_bytes, std::string* why) {
  return read_file_part(path, count, true, out, max_bytes, why);
}

bool readable_file(const std::string& path, uintmax_t max_bytes, std::string* why) {
  uintmax_t size = 0;
  const int fd = open_plain(path, max_bytes, why, size);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::string damaged_line(const std::string& kind, const std::string& path, const std::string& why,
                         const std::string& outcome) {
  return kind + " file " + path + " is damaged and " + outcome + ": " + why + ".";
}

void report_damaged(const std::string& kind, const std::string& path, const std::string& why,
                    const std::string& outcome) {
  std::fprintf(stderr, "%s\n", damaged_line(kind, path, why, outcome).c_str());
}

// ---- bytebuffer ----

namespace {
// Byte i of an int at offset, when it lies inside a buffer of size bytes;
// written so that no offset, however far off, overflows.
bool byte_inside(long offset, int i, size_t size, size_t& at) {
  if (offset < 0) {
    if (offset + i < 0) return false;
    at = static_cast<size_t>(offset + i);
  } else {
    at = static_cast<size_t>(offset) + static_cast<size_t>(i);
  }
  return at < size;
}
}  // namespace

std::shared_ptr<bytebuffer> bytebuffer::create(size_t size) {
  auto b = std::make_shared<bytebuffer>();
  b->data_.resize(size);
  return b;
}

std::shared_ptr<bytebuffer> bytebuffer::load(const std::string& path, uintmax_t max_bytes,
                                             std::string* why) {
  auto b = std::make_shared<bytebuffer>();
  if (!read_file(path, b->data_, max_bytes, why)) return nullptr;
  return b;
}

void bytebuffer::resize(size_t size) { data_.resize(size); }

int bytebuffer::peek_byte(long offset) const {
  if (offset < 0 || static_cast<unsigned long>(offset) >= data_.size()) return 0;
  return data_[static_cast<size_t>(offset)];
}

void bytebuffer::poke_byte(long offset, int value) {
  if (offset < 0 || static_cast<unsigned long>(offset) >= data_.size()) return;
  data_[static_cast<size_t>(offset)] = static_cast<unsigned char>(value);
}

int32_t bytebuffer::peek_int(long offset) const {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) {
    size_t at;
    v = (v << 8) | (byte_inside(offset, i, data_.size(), at) ? data_[at] : 0u);
  }
  return static_cast<int32_t>(v);
}

void bytebuffer::poke_int(long offset, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i, v >>= 8) {
    size_t at;
    if (byte_inside(offset, i, data_.size(), at)) data_[at] = static_cast<unsigned char>(v & 0xFF);
  }
}

bool bytebuffer::save(const std::string& path) const {
  return save_file_atomic(path, data_.data(), data_.size()) == move_result::moved;
}

// ---- filestream ----

std::shared_ptr<filestream> filestream::open_read(const std::string& path, uintmax_t max_bytes,
                                                  std::string* why) {
  uintmax_t size = 0;
  const int fd = open_plain(path, max_bytes, why, size);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    if (why) *why = "it cannot be read";
    return nullptr;
  }
  std::shared_ptr<filestream> s(new filestream());
  s->f_ = f;
  s->size_ = static_cast<long>(size);
  return s;
}

std::shared_ptr<filestream> filestream::open_write(const std::string& path) {
  if (path.empty()) return nullptr;
  std::string real = resolve_path(path), temp;
  int fd = make_temp(real, temp);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    ::unlink(temp.c_str());
    return nullptr;
  }
  std::shared_ptr<filestream> s(new filestream());
  s->f_ = f;
  s->writing_ = true;
  s->target_ = real;
  s->temp_ = temp;
  return s;
}

filestream::~filestream() { close(); }

int32_t filestream::read_int() {
  unsigned char b[4] = {0, 0, 0, 0};
  if (!f_ || writing_) {
    eof_ = true;
    return 0;
  }
  if (std::fread(b, 1, 4, f_) < 4) eof_ = true;
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 |
                              static_cast<uint32_t>(b[3]) << 24);
}

std::string filestream::read_string(long length) {
  if (length <= 0) return {};
  if (!f_ || writing_) {
    eof_ = true;
    return {};
  }
  // Never allocate more than the file can still give: a damaged length
  // field must not turn into a huge allocation.
  long left = size_ - position();
  if (left < 0) left = 0;
  std::string s(static_cast<size_t>(length < left ? length : left), '\0');
  size_t got = s.empty() ? 0 : std::fread(s.data(), 1, s.size(), f_);
  s.resize(got);
  if (static_cast<long>(got) < length) eof_ = true;
  return s;
}

bool filestream::write_int(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  if (!f_ || !writing_ || std::fwrite(b, 1, 4, f_) != 4) failed_ = true;
  return !failed_;
}

bool filestream::write_string(const std::string& s) {
  if (!f_ || !writing_ || std::fwrite(s.data(), 1, s.size(), f_) != s.size()) failed_ = true;
  return !failed_;
}

bool filestream::eof() const {
  if (writing_) return false;
  return eof_ || !f_ || position() >= size_;
}

long filestream::position() const { return f_ ? std::ftell(f_) : 0; }

long filestream::size() const { return writing_ ? position() : size_; }

bool filestream::close() {
  if (!f_) return !failed_;
  FILE* f = f_;
  f_ = nullptr;
  if (!writing_) {
    std::fclose(f);
    return true;
  }
  bool written = !failed_ && std::fflush(f) == 0 && flush_file(::fileno(f), target_, nullptr);
  written = std::fclose(f) == 0 && written;
  failed_ = put_in_place(written, temp_, target_, nullptr) != move_result::moved;
  return !failed_;
}

}  // namespace pf
