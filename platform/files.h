// Files: paths relative to the program's folder, matched without regard to
// letter case on every component; byte buffers and sequential streams; the
// temporary-file-and-rename save that never destroys the previous file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf {

// The real path of an existing file or folder, each component matched
// without regard to case (exact matches win). For a path that does not exist
// yet, the existing leading folders are resolved and the rest is kept as
// given, so it can be created. "graphics/x.png" and "Graphics/X.PNG" name
// one file.
std::string resolve_path(const std::string& path);
// True for an existing file or folder.
bool file_exists(const std::string& path);

// The largest file each kind of reader takes. A reader judges a file by its
// size before it reads a byte, so a huge or sparse file in a data file's
// place is refused at once instead of filling memory or reading for minutes.
// Each is far above the largest file of its kind the game makes or could
// sensibly hold, so only a file that cannot be one is refused.
//                                                    the game's largest; the most one could need
constexpr uintmax_t MAX_MAP_BYTES = 64u << 20;      // 12 KB; the largest five planes ~5 MB
constexpr uintmax_t MAX_TILEDEF_BYTES = 1u << 20;   // always 22529 bytes
constexpr uintmax_t MAX_SAVE_BYTES = 16u << 20;     // a few KB, cut from a 1,000,000-byte buffer
constexpr uintmax_t MAX_SCORE_BYTES = 1u << 20;     // 140 bytes: ten records
constexpr uintmax_t MAX_PICTURE_BYTES = 32u << 20;  // 133 KB; 1024 x 1024 16-bit RGBA ~8 MB
constexpr uintmax_t MAX_SOUND_BYTES = 256u << 20;   // 308 KB; 600 s stereo float WAV ~230 MB
constexpr uintmax_t MAX_FONT_BYTES = 64u << 20;     // 320 KB; fonts of many scripts ~30 MB

// Where a move, or a write that ends in one, left its target. A failed
// flush of the folder comes after the rename: the target is then the new
// file, and only a power loss may still bring back what was there.
enum class move_result {
  not_moved,  // as it was, and nothing new is left beside it
  moved,      // the new file, lasting
  unflushed,  // the new file, but its folder could not be flushed
};

// Writes data to a temporary file beside path, then renames it over path
// and flushes the folder, so neither a failure nor a power loss leaves less
// than the old file or the whole new one. A replaced file keeps its
// permission bits (rwx for each of owner, group and others, no more); a new
// one takes those of the file mode_of, when given and there, so a file
// written beside another to replace it later is as private as that one.
// why (if given) says what failed, for any result but moved.
move_result save_file_atomic(const std::string& path, const void* data, size_t size,
                             std::string* why = nullptr, const std::string& mode_of = "");
// Moves the finished file from over to in one step (both in one folder) and
// flushes the folder, so the move survives a power loss; for writes of more
// than one file, each written whole first. why as for save_file_atomic.
move_result rename_file(const std::string& from, const std::string& to, std::string* why = nullptr);
// Removes a file; false when one is still there.
bool remove_file(const std::string& path);
// Removes the temporary files that this program's writes killed half-way
// left in folder (not its subfolders), known by the program's mark in their
// names; those of running processes, and every other file, are left alone.
// No link is followed: a folder that is one is left as it is, and a link in
// the folder is not a temporary file.
void remove_stale_temporaries(const std::string& folder);
// False when the file is missing or cannot be read. For one that is there
// but cannot be read (a folder, a named pipe or a device in its place, more
// than max_bytes, no permission), why (if given) says so; it stays empty for
// a missing file. Nothing ever waits on a pipe or device.
bool read_file(const std::string& path, std::vector<unsigned char>& out, uintmax_t max_bytes,
               std::string* why = nullptr);
// Only the first count bytes (fewer when the file is shorter), the file
// refused as read_file would refuse it.
bool read_file_start(const std::string& path, size_t count, std::vector<unsigned char>& out,
                     uintmax_t max_bytes, std::string* why = nullptr);
// Only the last count bytes (the whole file when it is shorter), the file
// refused as read_file would refuse it.
bool read_file_end(const std::string& path, size_t count, std::vector<unsigned char>& out,
                   uintmax_t max_bytes, std::string* why = nullptr);
// Whether read_file would take the file, found without reading it: false and
// why as for read_file.
bool readable_file(const std::string& path, uintmax_t max_bytes, std::string* why = nullptr);

// The one way a loader tells of a file it refuses or can use only in part:
// one line naming the file as the game asked for it,
// "<kind> file <path> is damaged and <outcome>: <why>.", for example
// "Map file maps/1/map2.map is damaged and was not loaded: plane count 9 is
// not 1 to 5." A missing file is not damaged and has no such line.
std::string damaged_line(const std::string& kind, const std::string& path, const std::string& why,
                         const std::string& outcome = "was not loaded");
// Prints that line on standard error.
void report_damaged(const std::string& kind, const std::string& path, const std::string& why,
                    const std::string& outcome = "was not loaded");

class bytebuffer {
 public:
  static std::shared_ptr<bytebuffer> create(size_t size);
  // Null when the file cannot be read; why as for read_file.
  static std::shared_ptr<bytebuffer> load(const std::string& path, uintmax_t max_bytes,
                                          std::string* why = nullptr);
  size_t size() const { return data_.size(); }
  void resize(size_t size);  // content kept, new bytes 0
  // Reads outside the buffer give 0; writes outside it are ignored (byte by
  // byte: an int that sticks out past the end keeps its bytes inside).
  int peek_byte(long offset) const;
  void poke_byte(long offset, int value);
  int32_t peek_int(long offset) const;  // 32-bit little-endian
  void poke_int(long offset, int32_t value);
  // Whole, atomically: true when moved (save_file_atomic), else the file is
  // as it was or, when only the folder's flush failed, already the new one.
  bool save(const std::string& path) const;
  unsigned char* data() { return data_.data(); }
  const unsigned char* data() const { return data_.data(); }

 private:
  std::vector<unsigned char> data_;
};

class filestream {
 public:
  // Null when the file cannot be read; why as for read_file.
  static std::shared_ptr<filestream> open_read(const std::string& path, uintmax_t max_bytes,
                                               std::string* why = nullptr);
  // Writes go to a temporary file that close() renames over the target.
  static std::shared_ptr<filestream> open_write(const std::string& path);
  ~filestream();
  // Reading past the end yields zeros (and sets eof). A string gives only
  // the bytes the file still holds, so a damaged length allocates nothing.
  int32_t read_int();
  std::string read_string(long length);
  bool write_int(int32_t v);
  bool write_string(const std::string& s);
  bool eof() const;  // reading: at or past the end
  long position() const;
  long size() const;  // bytes in the file (reading)
  // True when the target is the new file, lasting; false as for
  // bytebuffer::save.
  bool close();

 private:
  filestream() = default;
  FILE* f_ = nullptr;
  bool writing_ = false;
  bool failed_ = false;
  bool eof_ = false;
  long size_ = 0;
  std::string target_, temp_;
};

namespace seam {
// The steps that make a write or a move last, in their order.
enum class durable_step { flush_file, rename, flush_folder };
// Tests only: asked before each such step of every write and move with the
// target it serves (as resolved); an errno number fails the step with it, as
// a failing disk would, and 0 lets it run. Null: every step runs.
void set_file_fault(std::function<int(durable_step step, const std::string& target)> fault);
}  // namespace seam

}  // namespace pf
