// Case-insensitive lookup, byte buffers, streams and the save that never
// destroys the previous file.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "test_util.h"

namespace fs = std::filesystem;

// What the file system was asked to make lasting, in order: "fsync file X",
// "fsync folder X", "rename X". Recorded only while `recording` is on; the
// calls go on to the C library unchanged.
namespace durability {
bool recording = false;
std::vector<std::string> calls;

std::string name_of(int fd) {
  char buf[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
  return n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))).filename().string() : "?";
}
}  // namespace durability

extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (durability::recording) {
    struct stat st;
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    durability::calls.push_back(std::string(folder ? "fsync folder " : "fsync file ") +
                                durability::name_of(fd));
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real =
      reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (durability::recording)
    durability::calls.push_back("rename " + fs::path(to).filename().string());
  return real(from, to);
}

namespace {

// Each test works in a fresh folder that is the current directory, since
// game paths are relative to it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "pf_files_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  static void write(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path().empty() ? "."
                                                                : fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Names in a folder, so a test can see that no temporary file was left.
  static std::vector<std::string> names(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path old_cwd_, dir_;
};

TEST_F(FilesTest, ResolvesEveryComponentIgnoringCase) {
  write("Graphics/Tiles/Hero.PNG", "hero");
  write("maps/1/map3.map", "m");

  struct {
    const char* asked;
    const char* expected;
  } cases[] = {
      {"Graphics/Tiles/Hero.PNG", "Graphics/Tiles/Hero.PNG"},
      {"graphics/tiles/hero.png", "Graphics/Tiles/Hero.PNG"},
      {"GRAPHICS/TILES/HERO.PNG", "Graphics/Tiles/Hero.PNG"},
      {"Maps/1/MAP3.map", "maps/1/map3.map"},
      {"./graphics//tiles/hero.png", "./Graphics/Tiles/Hero.PNG"},
      // Missing parts are kept as given after the existing folders resolve,
      // so a new file is created in the folder that is there.
      {"graphics/tiles/new.png", "Graphics/Tiles/new.png"},
      {"graphics/Missing/Hero.png", "Graphics/Missing/Hero.png"},
      {"nothing/at/all", "nothing/at/all"},
  };
  for (const auto& c : cases) EXPECT_EQ(pf::resolve_path(c.asked), c.expected) << c.asked;

  std::string abs = dir_.string() + "/graphics/tiles/HERO.png";
  EXPECT_EQ(pf::resolve_path(abs), dir_.string() + "/Graphics/Tiles/Hero.PNG");

  std::vector<unsigned char> data;
  ASSERT_TRUE(pf::read_file("GRAPHICS/tiles/hero.png", data, 4));
  EXPECT_EQ(std::string(data.begin(), data.end()), "hero");
  EXPECT_TRUE(pf::file_exists("graphics/TILES/hero.png"));
  EXPECT_TRUE(pf::file_exists("graphics"));
  EXPECT_FALSE(pf::file_exists("graphics/tiles/villain.png"));
  EXPECT_FALSE(pf::read_file("graphics/missing/hero.png", data, 4));
  EXPECT_TRUE(data.empty());
}

TEST_F(FilesTest, ExactMatchWinsOverOtherSpellings) {
  write("Save/1.sav", "upper");
  write("save/1.sav", "lower");
  write("save/A.txt", "A");
  write("save/a.txt", "a");
  EXPECT_EQ(pf::resolve_path("Save/1.sav"), "Save/1.sav");
  EXPECT_EQ(pf::resolve_path("save/1.sav"), "save/1.sav");
  EXPECT_EQ(pf::resolve_path("save/a.txt"), "save/a.txt");
  // No exact spelling: the same one is chosen every time, whatever order
  // the folder lists its entries in.
  EXPECT_EQ(pf::resolve_path("SAVE/1.sav"), "Save/1.sav");
  EXPECT_EQ(pf::resolve_path("save/A.TXT"), "save/A.txt");
}

TEST_F(FilesTest, AtomicSaveReplacesTargetAndLeavesNoTemporary) {
  write("Save/1.sav", "old");
  const std::string text = "new content";
  ASSERT_EQ(pf::save_file_atomic("save/1.SAV", text.data(), text.size()), pf::move_result::moved);
  EXPECT_EQ(contents("Save/1.sav"), text);
  EXPECT_EQ(names("Save"), std::vector<std::string>{"1.sav"});

  ASSERT_EQ(pf::save_file_atomic("save/2.sav", "", 0), pf::move_result::moved);
  EXPECT_EQ(names("Save"), (std::vector<std::string>{"1.sav", "2.sav"}));
  EXPECT_EQ(fs::file_size("Save/2.sav"), 0u);
}

// The rename is what replaces the file, and it lasts only once the folder
// holding it is flushed too.
TEST_F(FilesTest, SavesFlushTheFileThenTheFolderAfterTheRename) {
  fs::create_directory("save");
  const std::string text = "content";
  durability::calls.clear();
  durability::recording = true;
  const pf::move_result saved = pf::save_file_atomic("save/1.sav", text.data(), text.size());
  auto stream = pf::filestream::open_write("Hiscore.dat");
  stream->write_int(1);
  const bool closed = stream->close();
  durability::recording = false;
  ASSERT_EQ(saved, pf::move_result::moved);
  ASSERT_TRUE(closed);
  ASSERT_EQ(durability::calls.size(), 6u);
  EXPECT_EQ(durability::calls[0].rfind("fsync file .1.sav.", 0), 0u) << durability::calls[0];
  EXPECT_EQ(durability::calls[1], "rename 1.sav");
  EXPECT_EQ(durability::calls[2], "fsync folder save");
  EXPECT_EQ(durability::calls[3].rfind("fsync file .Hiscore.dat.", 0), 0u) << durability::calls[3];
  EXPECT_EQ(durability::calls[4], "rename Hiscore.dat");
  EXPECT_EQ(durability::calls[5], "fsync folder " + dir_.filename().string());
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissions) {
  const fs::perms modes[] = {
      fs::perms::owner_read | fs::perms::owner_write,
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read};
  for (const fs::perms mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    write("save/1.sav", "old");
    write("Hiscore.dat", "old");
    fs::permissions("save/1.sav", mode);
    fs::permissions("Hiscore.dat", mode);
    ASSERT_EQ(pf::save_file_atomic("save/1.sav", "new", 3), pf::move_result::moved);
    auto stream = pf::filestream::open_write("Hiscore.dat");
    stream->write_int(1);
    ASSERT_TRUE(stream->close());
    EXPECT_EQ(contents("save/1.sav"), "new");
    EXPECT_EQ(fs::status("save/1.sav").permissions(), mode);
    EXPECT_EQ(fs::status("Hiscore.dat").permissions(), mode);
    fs::permissions("save/1.sav", fs::perms::owner_all);
    fs::permissions("Hiscore.dat", fs::perms::owner_all);
  }
}

// Only the permission bits are kept, and those of the file in the target's
// place: a symlink there is replaced, and what it pointed at lends nothing.
TEST_F(FilesTest, AReplacedFileKeepsOnlyThePermissionBitsOfTheFileItself) {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  const mode_t fresh = 0666 & ~mask;  // a file made anew
  struct Case {
    const char* what;
    mode_t mode;
    bool link;  // the target is a symlink to a file of that mode
    mode_t expected;
  };
  const Case cases[] = {
      {"setuid", 04755, false, 0755},
      {"setgid and sticky", 03750, false, 0750},
      {"through a symlink to a setuid file", 04751, true, fresh},
      {"through a symlink to a private file", 0600, true, fresh},
  };
  const std::function<bool(const std::string&)> writers[] = {
      [](const std::string& p) {
        return pf::save_file_atomic(p, "new", 3) == pf::move_result::moved;
      },
      [](const std::string& p) {
        auto stream = pf::filestream::open_write(p);
        return stream && stream->write_string("new") && stream->close();
      },
  };
  for (const Case& c : cases) {
    for (const auto& save : writers) {
      SCOPED_TRACE(c.what);
      fs::remove_all("save");
      write("save/elsewhere", "old");
      ASSERT_EQ(::chmod("save/elsewhere", c.mode), 0);
      if (c.link)
        fs::create_symlink("elsewhere", "save/1.sav");
      else
        fs::rename("save/elsewhere", "save/1.sav");
      ASSERT_TRUE(save("save/1.sav"));
      struct stat st;
      ASSERT_EQ(::lstat("save/1.sav", &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
      EXPECT_EQ(contents("save/1.sav"), "new");
      if (c.link) {
        EXPECT_EQ(contents("save/elsewhere"), "old");
      }
    }
  }
}

TEST_F(FilesTest, StaleTemporariesOfKilledWritesAreRemoved) {
  // A process number no process can have, one that runs (the first) and ours.
  const std::string dead = "999999999", alive = "1", ours = std::to_string(::getpid());
  const std::string mark = ".pelloquin-";
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {".Hiscore.dat" + mark + dead + "-3.tmp", true},
      {".1.sav" + mark + dead + "-12.tmp", true},
      {".map.name.with.dots" + mark + dead + "-1.tmp", true},
      {".1.sav" + mark + alive + "-1.tmp", false},  // another copy may be writing it
      {".1.sav" + mark + ours + "-1.tmp", false},
      {"1.sav", false},
      {"notes.tmp", false},
      {".1.sav" + mark + "x-1.tmp", false},
      {".1.sav" + mark + dead + ".tmp", false},
      {mark + dead + "-1.tmp", false},
      // A user's files that only look like a temporary file: without the
      // program's mark they are not its own, whatever their numbers.
      {".notes." + dead + ".1.tmp", false},
      {".1.sav." + dead + ".2.tmp", false},
  };
  for (const Case& c : cases) write("save/" + c.name, "x");
  fs::create_directory("save/." + dead + mark + dead + "-1.tmp");  // a folder is not ours
  // Nor is one another user made (only root can give a file away).
  const std::string others = "save/.2.sav" + mark + dead + "-1.tmp";
  write(others, "x");
  const bool given_away = ::chown(others.c_str(), 4242, 4242) == 0;
  pf::remove_stale_temporaries("SAVE");
  for (const Case& c : cases) EXPECT_EQ(fs::exists("save/" + c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory("save/." + dead + mark + dead + "-1.tmp"));
  EXPECT_EQ(fs::exists(others), given_away);
  pf::remove_stale_temporaries("absent");  // nothing to do, no harm
}

// Links may lead out of the game's folder, to files that only look like
// ours: a folder that is a link is left alone, and so is a link in a folder.
TEST_F(FilesTest, TheCleanUpFollowsNoLink) {
  const std::string stale = ".1.sav.pelloquin-999999999-1.tmp";
  write("elsewhere/" + stale, "someone else's");
  fs::create_directory_symlink("elsewhere", "linked");
  fs::create_directory("save");
  fs::create_symlink("../elsewhere/" + stale, "save/" + stale);
  pf::remove_stale_temporaries("linked");
  pf::remove_stale_temporaries("save");
  EXPECT_EQ(contents("elsewhere/" + stale), "someone else's");
  EXPECT_TRUE(fs::is_symlink("save/" + stale));
}

// A failed step says what it failed in, and the result what the target is
// now: a failed flush of the folder comes after the move, so the target is
// the new file all the same; it only may not last a power loss.
TEST_F(FilesTest, AFailedFolderFlushIsAMoveAllTheSame) {
  using step = pf::seam::durable_step;
  const std::string io = " (" + std::string(std::strerror(EIO)) + ")";
  const struct {
    const char* what;
    step failing;
    pf::move_result result;
    std::string why;
  } cases[] = {
      {"the data cannot be flushed", step::flush_file, pf::move_result::not_moved,
       "the new file could not be flushed to the disk" + io},
      {"the rename fails", step::rename, pf::move_result::not_moved,
       "it could not be moved into place" + io},
      {"the folder cannot be flushed", step::flush_folder, pf::move_result::unflushed,
       "its folder could not be flushed" + io},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write("save/1.sav", "old");
    write("save/from", "moved");
    pf::seam::set_file_fault([&](step s, const std::string&) { return s == c.failing ? EIO : 0; });
    std::string why;
    EXPECT_EQ(pf::save_file_atomic("save/1.sav", "new", 3, &why), c.result);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(contents("save/1.sav"), c.result == pf::move_result::not_moved ? "old" : "new");
    // A move has no data of its own to flush.
    const pf::move_result moved = pf::rename_file("save/from", "save/to", &why);
    EXPECT_EQ(moved, c.failing == step::flush_file ? pf::move_result::moved : c.result);
    EXPECT_EQ(why, c.failing == step::flush_file ? "" : c.why);
    EXPECT_EQ(fs::exists("save/to"), moved != pf::move_result::not_moved);
    EXPECT_EQ(fs::exists("save/from"), moved == pf::move_result::not_moved);
    // A stream's close tells only whether the new file is there to last.
    write("Hiscore.dat", "old");
    auto stream = pf::filestream::open_write("Hiscore.dat");
    stream->write_string("new");
    EXPECT_FALSE(stream->close());
    EXPECT_EQ(contents("Hiscore.dat"), c.result == pf::move_result::not_moved ? "old" : "new");
    pf::seam::set_file_fault(nullptr);
    // Nothing else is left behind.
    fs::remove("save/to");
    fs::remove("save/from");
    EXPECT_EQ(names("save"), (std::vector<std::string>{"1.sav"}));
    EXPECT_EQ(names("."), (std::vector<std::string>{"Hiscore.dat", "save"}));
  }
}

// A file written beside another to replace it later takes its permission
// bits; one it replaces itself keeps its own.
TEST_F(FilesTest, ANewFileCanTakeThePermissionBitsOfAnother) {
  write("save/1.png", "picture");
  ASSERT_EQ(::chmod("save/1.png", 0640), 0);
  ASSERT_EQ(pf::save_file_atomic("save/.1.png.new", "new", 3, nullptr, "save/1.png"),
            pf::move_result::moved);
  struct stat st;
  ASSERT_EQ(::lstat("save/.1.png.new", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  write("save/2.png", "picture");
  ASSERT_EQ(::chmod("save/2.png", 0600), 0);
  ASSERT_EQ(pf::save_file_atomic("save/2.png", "new", 3, nullptr, "save/1.png"),
            pf::move_result::moved);
  ASSERT_EQ(::lstat("save/2.png", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(FilesTest, FailedSaveKeepsTheOldFile) {
  write("keep/target.dat", "precious");
  write("keep/folder/inside", "x");
  const std::string text = "replacement";

  // Into a folder that does not exist.
  EXPECT_EQ(pf::save_file_atomic("absent/target.dat", text.data(), text.size()),
            pf::move_result::not_moved);
  EXPECT_FALSE(fs::exists("absent"));

  // Over a folder: the rename fails after the data was written.
  EXPECT_EQ(pf::save_file_atomic("keep/folder", text.data(), text.size()),
            pf::move_result::not_moved);
  EXPECT_TRUE(fs::is_directory("keep/folder"));

  // Running out of space halfway through the data.
  {
    const testutil::file_size_limit limit(4);
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(pf::save_file_atomic("keep/target.dat", text.data(), text.size()),
              pf::move_result::not_moved);
  }

  // A folder the program may not write to (root may write anywhere).
  if (::geteuid() != 0) {
    fs::permissions("keep", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(pf::save_file_atomic("keep/target.dat", text.data(), text.size()),
              pf::move_result::not_moved);
    fs::permissions("keep", fs::perms::owner_all);
  }

  EXPECT_EQ(contents("keep/target.dat"), "precious");
  EXPECT_EQ(names("keep"), (std::vector<std::string>{"folder", "target.dat"}));
}

TEST_F(FilesTest, ByteBufferIntsAreLittleEndianAndOutOfRangeIsHarmless) {
  auto b = pf::bytebuffer::create(8);
  ASSERT_EQ(b->size(), 8u);
  for (long i = 0; i < 8; ++i) EXPECT_EQ(b->peek_byte(i), 0);

  b->poke_int(0, 0x12345678);
  b->poke_int(4, -2);
  const int expected[8] = {0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF};
  for (long i = 0; i < 8; ++i) EXPECT_EQ(b->peek_byte(i), expected[i]) << i;
  EXPECT_EQ(b->peek_int(0), 0x12345678);
  EXPECT_EQ(b->peek_int(4), -2);
  EXPECT_EQ(b->peek_int(2), static_cast<int32_t>(0xFFFE1234));
  b->poke_byte(1, 0x1AB);  // only the low byte is stored
  EXPECT_EQ(b->peek_byte(1), 0xAB);

  // Outside: reads 0, writes vanish; an int across the end keeps its inside bytes.
  for (long off : {-4L, -100L, 8L, 100L, LONG_MAX - 1, LONG_MIN}) {
    EXPECT_EQ(b->peek_byte(off), 0) << off;
    EXPECT_EQ(b->peek_int(off), 0) << off;
    b->poke_byte(off, 1);
    b->poke_int(off, -1);
  }
  EXPECT_EQ(b->peek_byte(-1), 0);
  b->poke_byte(-1, 1);
  EXPECT_EQ(b->peek_int(6), 0x0000FFFF);
  b->poke_int(6, 0x01020304);
  EXPECT_EQ(b->peek_byte(6), 0x04);
  EXPECT_EQ(b->peek_byte(7), 0x03);
  b->poke_int(-2, 0x0A0B0C0D);
  EXPECT_EQ(b->peek_byte(0), 0x0B);
  EXPECT_EQ(b->peek_byte(1), 0x0A);
  EXPECT_EQ(b->size(), 8u);

  b->resize(12);
  EXPECT_EQ(b->peek_int(4), static_cast<int32_t>(0x0304FFFE));
  EXPECT_EQ(b->peek_int(8), 0);
  b->poke_int(8, 77);
  b->resize(10);
  EXPECT_EQ(b->peek_int(8), 77);  // the two bytes left still hold the low part
  b->resize(3);
  EXPECT_EQ(b->peek_int(0), 0x00340A0B);
}

TEST_F(FilesTest, ByteBufferSavesAndLoadsWhole) {
  auto b = pf::bytebuffer::create(1025);
  b->poke_int(0, 42);
  b->poke_int(1020, -7);
  b->poke_byte(1024, 9);
  fs::create_directory("Maps");
  ASSERT_TRUE(b->save("maps/room.map"));
  EXPECT_EQ(fs::file_size("Maps/room.map"), 1025u);

  auto c = pf::bytebuffer::load("MAPS/ROOM.MAP", 1025);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->size(), 1025u);
  EXPECT_EQ(c->peek_int(0), 42);
  EXPECT_EQ(c->peek_int(1020), -7);
  EXPECT_EQ(c->peek_byte(1024), 9);

  EXPECT_EQ(pf::bytebuffer::load("maps/none.map", 1025), nullptr);
  EXPECT_EQ(pf::bytebuffer::load("maps", 1025), nullptr);
}

TEST_F(FilesTest, StreamRoundTripAndReadsPastTheEnd) {
  {
    auto w = pf::filestream::open_write("Hiscore.dat");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->write_int(6));
    EXPECT_TRUE(w->write_string("Quorla"));
    EXPECT_TRUE(w->write_int(-100000));
    EXPECT_TRUE(w->write_string(""));
    EXPECT_TRUE(w->close());
  }
  EXPECT_EQ(fs::file_size("Hiscore.dat"), 14u);

  auto r = pf::filestream::open_read("HISCORE.DAT", 14);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->size(), 14);
  EXPECT_FALSE(r->eof());
  int32_t n = r->read_int();
  EXPECT_EQ(n, 6);
  EXPECT_EQ(r->read_string(n), "Quorla");
  EXPECT_EQ(r->read_int(), -100000);
  EXPECT_EQ(r->position(), 14);
  EXPECT_TRUE(r->eof());  // at the end, before any read fails
  EXPECT_EQ(r->read_int(), 0);
  EXPECT_EQ(r->read_string(5), "");
  EXPECT_TRUE(r->eof());
  EXPECT_TRUE(r->close());
}

TEST_F(FilesTest, StreamTruncatedFieldsGiveZerosAndNoHugeStrings) {
  write("short.dat", std::string("\x05\x00\x00\x00"
                                 "ab"
                                 "\x34\x12",
                                 8));
  auto r = pf::filestream::open_read("short.dat", 8);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->read_int(), 5);
  EXPECT_EQ(r->read_string(2), "ab");
  EXPECT_EQ(r->read_int(), 0x1234);  // missing high bytes read as zeros
  EXPECT_TRUE(r->eof());

  auto r2 = pf::filestream::open_read("short.dat", 8);
  r2->read_int();
  EXPECT_EQ(r2->read_string(INT32_MAX), std::string("ab\x34\x12"));  // only what is there
  EXPECT_TRUE(r2->eof());
  EXPECT_EQ(r2->read_string(-3), "");

  EXPECT_EQ(pf::filestream::open_read("missing.dat", 8), nullptr);
  fs::create_directory("folder");
  EXPECT_EQ(pf::filestream::open_read("folder", 8), nullptr);
}

TEST_F(FilesTest, StreamWriteReplacesTargetOnlyOnClose) {
  write("Hiscore.dat", "old scores");
  {
    auto w = pf::filestream::open_write("hiscore.dat");
    ASSERT_TRUE(w);
    w->write_int(1);
    EXPECT_EQ(contents("Hiscore.dat"), "old scores");
    EXPECT_TRUE(w->close());
  }
  EXPECT_EQ(contents("Hiscore.dat"), std::string("\x01\x00\x00\x00", 4));
  // Dropping an open stream finishes the write like close() does.
  pf::filestream::open_write("Hiscore.dat")->write_int(2);
  EXPECT_EQ(contents("Hiscore.dat"), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(names("."), std::vector<std::string>{"Hiscore.dat"});

  EXPECT_EQ(pf::filestream::open_write("absent/Hiscore.dat"), nullptr);

  write("taken/inside", "x");
  auto w = pf::filestream::open_write("taken");
  ASSERT_TRUE(w);
  w->write_int(3);
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(fs::is_directory("taken"));
  EXPECT_EQ(names("."), (std::vector<std::string>{"Hiscore.dat", "taken"}));
}

// What every reader is given to read a file of at most limit bytes; each
// says whether it took the file and, when not, why.
struct Reader {
  const char* name;
  std::function<bool(const std::string&, uintmax_t, std::string&)> read;
};
const Reader READERS[] = {
    {"read_file",
     [](const std::string& p, uintmax_t limit, std::string& why) {
       std::vector<unsigned char> out;
       const bool ok = pf::read_file(p, out, limit, &why);
       return ok && out.size() == fs::file_size(p);
     }},
    {"read_file_start",
     [](const std::string& p, uintmax_t limit, std::string& why) {
       std::vector<unsigned char> out;
       return pf::read_file_start(p, 3, out, limit, &why) && out.size() == 3;
     }},
    {"readable_file", [](const std::string& p, uintmax_t limit,
                         std::string& why) { return pf::readable_file(p, limit, &why); }},
    {"bytebuffer::load",
     [](const std::string& p, uintmax_t limit, std::string& why) {
       return pf::bytebuffer::load(p, limit, &why) != nullptr;
     }},
    {"filestream::open_read",
     [](const std::string& p, uintmax_t limit, std::string& why) {
       return pf::filestream::open_read(p, limit, &why) != nullptr;
     }},
};

// Judged by its size before a byte is read: a huge or sparse file in a data
// file's place costs nothing.
TEST_F(FilesTest, EveryReaderRefusesAFileLargerThanItsLimitBeforeReadingIt) {
  ASSERT_TRUE(testutil::make_sparse("at_limit.dat", 4096));
  ASSERT_TRUE(testutil::make_sparse("over_limit.dat", 4097));
  ASSERT_TRUE(testutil::make_sparse("huge.dat", off_t{64} << 30));
  for (const Reader& r : READERS) {
    SCOPED_TRACE(r.name);
    std::string why;
    EXPECT_TRUE(r.read("at_limit.dat", 4096, why));
    EXPECT_EQ(why, "");
    EXPECT_FALSE(r.read("over_limit.dat", 4096, why));
    EXPECT_EQ(why, "it is 4097 bytes, more than the 4096 such a file may be");
    EXPECT_FALSE(r.read("huge.dat", pf::MAX_SCORE_BYTES, why));
    EXPECT_EQ(why, "it is 68719476736 bytes, more than the 1048576 such a file may be");
  }
  // The loaders that read through them, one byte over their kind's limit,
  // say nothing, as of a folder: the caller that needs the file tells why.
  struct Loader {
    const char* path;
    uintmax_t limit;
    std::function<bool(const std::string&)> load;
  };
  const Loader loaders[] = {
      {"big.png", pf::MAX_PICTURE_BYTES,
       [](const std::string& p) { return pf::imagestrip::load(p) != nullptr; }},
      {"big.ogg", pf::MAX_SOUND_BYTES,
       [](const std::string& p) { return pf::soundclip::load(p, false) != nullptr; }},
      {"big.ttf", pf::MAX_FONT_BYTES,
       [](const std::string& p) { return pf::rasterfont::load(p, 12) != nullptr; }},
  };
  for (const Loader& l : loaders) {
    SCOPED_TRACE(l.path);
    ASSERT_TRUE(testutil::make_sparse(l.path, static_cast<off_t>(l.limit) + 1));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(l.load(l.path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

// A named pipe with no writer would hold the game for ever: it is refused as
// a folder in its place is, at once. It is judged by its kind before it is
// opened, never opened and then refused: opening a pipe or a device can do
// something (a writer waiting on the pipe goes on).
TEST_F(FilesTest, EveryReaderRefusesANamedPipeWithoutOpeningIt) {
  ASSERT_EQ(::mkfifo("pipe.dat", 0644), 0);
  const int watch_opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch_opens, 0);
  ASSERT_GE(::inotify_add_watch(watch_opens, "pipe.dat", IN_OPEN), 0);
  // Whether the pipe was opened since the last look.
  const auto opened = [watch_opens] {
    char events[4096];
    bool any = false;
    while (::read(watch_opens, events, sizeof events) > 0) any = true;
    return any;
  };
  for (const Reader& r : READERS) {
    SCOPED_TRACE(r.name);
    const testutil::pipe_watch watch("pipe.dat");
    std::string why;
    EXPECT_FALSE(r.read("pipe.dat", 4096, why));
    EXPECT_EQ(why, "it is not a plain file");
    EXPECT_FALSE(watch.waited());
    EXPECT_FALSE(opened());
  }
  // The loaders that read through them say nothing, as of a folder: the
  // caller that needs the file tells why.
  const std::function<bool()> loaders[] = {
      [] { return pf::imagestrip::load("pipe.dat") != nullptr; },
      [] { return pf::soundclip::load("pipe.dat", false) != nullptr; },
      [] { return pf::rasterfont::load("pipe.dat", 12) != nullptr; },
  };
  for (const auto& load : loaders) {
    const testutil::pipe_watch watch("pipe.dat");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(watch.waited());
    EXPECT_FALSE(opened());
  }
  ::close(watch_opens);
}

// Every loader tells of a file it refuses in the same one line, naming the
// file as the game asked for it; a missing file is no damage and says nothing.
TEST_F(FilesTest, DamagedFilesAreReportedInOneLineAndMissingOnesAreNot) {
  const unsigned char pixel[4] = {1, 2, 3, 255};
  ASSERT_TRUE(pf::write_png("whole.png", pixel, 1, 1));
  std::string cut_png = contents("whole.png");
  cut_png.resize(cut_png.size() - 20);
  std::string cut_wav;
  for (unsigned char c : testutil::silent_wav(100)) cut_wav.push_back(static_cast<char>(c));
  cut_wav.resize(cut_wav.size() - 50);
  auto picture = [](const std::string& path) { return pf::imagestrip::load(path) != nullptr; };
  auto sound = [](const std::string& path) { return pf::soundclip::load(path, false) != nullptr; };
  auto font = [](const std::string& path) { return pf::rasterfont::load(path, 12) != nullptr; };
  struct Case {
    const char* written;  // "" for a missing file
    std::string content;
    std::function<bool(const std::string&)> load;
    const char* asked;
    std::string line;
  };
  const std::string refused = " is damaged and was not loaded: ";
  const std::string unplayable = "damaged, too long or in a format the game does not play";
  const std::vector<Case> cases = {
      {"graphics/text.png", "hello", picture, "Graphics/TEXT.png",
       "Picture file Graphics/TEXT.png" + refused + "it is not a PNG picture.\n"},
      {"cut.png", cut_png, picture, "cut.png",
       "Picture file cut.png" + refused + "its PNG data cannot be used (the file ends early).\n"},
      {"", "", picture, "none.png", ""},
      {"tiny.ogg", "OggS", sound, "tiny.ogg",
       "Sound file tiny.ogg" + refused + "it is too short for a sound.\n"},
      {"text.ogg", "neither kind of sound", sound, "text.ogg",
       "Sound file text.ogg" + refused + "it is neither Ogg Vorbis nor WAV.\n"},
      {"cut.wav", cut_wav, sound, "cut.wav",
       "Sound file cut.wav" + refused + "its WAV data is " + unplayable + ".\n"},
      {"", "", sound, "none.ogg", ""},
      {"empty.ttf", "", font, "empty.ttf",
       "Font file empty.ttf" + refused + "the file is empty.\n"},
      {"text.ttf", "no font at all", font, "text.ttf",
       "Font file text.ttf" + refused + "FreeType cannot read it as a font.\n"},
      {"", "", font, "none.ttf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    if (*c.written) write(c.written, c.content);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(c.load(c.asked));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

}  // namespace
