/*
 * Checks how the high-score table is loaded at start-up from Hiscore.dat in a fresh current
 * folder. Each stored record is a 4-byte name length, the name's bytes and a 4-byte score. With no
 * file, setup writes the default ten. Otherwise it reads the records, keeps the ten best in
 * descending order with ties in file order, and leaves the file as it was. Damaged, unreadable or
 * oversized files end or skip the reading with a report on standard error instead of failing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "gameplay/hiscore.h"
#include "platform/files.h"
#include "tests/test_util.h"

namespace {

// Builds one stored record; "Quorla" makes 4 + 6 + 4 = 14 bytes, so ten of them are 140.
std::vector<unsigned char> record(const std::string& name, int32_t score) {
  std::vector<unsigned char> out;
  testutil::put_int(out, static_cast<int32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  testutil::put_int(out, score);
  return out;
}

// Flattens the table into (name, score) pairs in list order, so a whole table compares in one
// expectation.
std::vector<std::pair<std::string, int>> entries(const hiscoretable& t) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& e : *t.HiScoreList) out.emplace_back(e->PlayerName, e->score);
  return out;
}

// Returns what setup prints on standard output; a table is stored through the reference even when
// the caller ignores the text.
std::string run_setup(std::shared_ptr<hiscoretable>& table) {
  testing::internal::CaptureStdout();
  table = hiscoretable::setup();
  return testing::internal::GetCapturedStdout();
}

TEST(Hiscore, FirstStartWritesTheDefaultFileAndPrintsBothCounts) {
  testutil::scoped_folder dir;
  std::shared_ptr<hiscoretable> t;
  std::string printed = run_setup(t);

  std::string expected;
  // Without a file the defaults print first as read, numbered from 1 in rising score order, then
  // sorted and numbered from 0.
  for (int i = 1; i <= 10; ++i)
    expected += "hiscore[" + std::to_string(i) + "]=Quorla:" + std::to_string(i * 10000) + "\n";
  expected += "Sorted\n";
  for (int i = 0; i < 10; ++i)
    expected +=
        "hiscore[" + std::to_string(i) + "]=Quorla:" + std::to_string((10 - i) * 10000) + "\n";
  EXPECT_EQ(printed, expected);

  std::vector<unsigned char> file;
  // The written file holds the defaults best first: 100000 down to 10000.
  for (int i = 10; i >= 1; --i) {
    auto r = record("Quorla", i * 10000);
    file.insert(file.end(), r.begin(), r.end());
  }
  EXPECT_EQ(testutil::read_bytes("Hiscore.dat"), file);
  EXPECT_EQ(file.size(), 140u);
}

TEST(Hiscore, ReadsSortsStablyAndKeepsTheTenBestWithoutRewriting) {
  testutil::scoped_folder dir;
  std::vector<unsigned char> file;
  // Twelve records with two tied at 50 and one with an empty name; only ten survive, so scores 1
  // and 2 drop out.
  const std::vector<std::pair<std::string, int>> stored = {
      {"low", 5}, {"tieA", 50}, {"top", 900}, {"tieB", 50}, {"a", 1}, {"b", 2},
      {"c", 3},   {"d", 4},     {"e", 6},     {"f", 7},     {"g", 8}, {"", 60}};
  for (auto& [n, sc] : stored) {
    auto r = record(n, sc);
    file.insert(file.end(), r.begin(), r.end());
  }
  testutil::write_bytes("Hiscore.dat", file);

  std::shared_ptr<hiscoretable> t;
  std::string printed = run_setup(t);
  const std::vector<std::pair<std::string, int>> best = {
      {"top", 900}, {"", 60}, {"tieA", 50}, {"tieB", 50}, {"g", 8},
      {"f", 7},     {"e", 6}, {"low", 5},   {"d", 4},     {"c", 3}};
  EXPECT_EQ(entries(*t), best);
  // A table read from a file prints no unsorted listing, only "Sorted" and the kept entries.
  EXPECT_EQ(printed.substr(0, 7), "Sorted\n");
  EXPECT_NE(printed.find("hiscore[1]=:60\nhiscore[2]=tieA:50\nhiscore[3]=tieB:50\n"),
            std::string::npos);
  // Reading never rewrites an existing file, even when it held more than ten records.
  EXPECT_EQ(testutil::read_bytes("Hiscore.dat"), file);
}

// A long table (a damaged or hand-made file) is read in time linear in its
// length, with the same ten best as a short one, ties in file order.
TEST(Hiscore, LongFileKeepsTheTenBestInFileOrder) {
  testutil::scoped_folder dir;
  std::vector<unsigned char> file = record("first", 5000000);
  for (int i = 0; i < 100000; ++i) {
    auto r = record("", i);
    file.insert(file.end(), r.begin(), r.end());
  }
  auto last = record("last", 5000000);
  file.insert(file.end(), last.begin(), last.end());
  testutil::write_bytes("Hiscore.dat", file);

  std::shared_ptr<hiscoretable> t;
  run_setup(t);
  std::vector<std::pair<std::string, int>> best = {{"first", 5000000}, {"last", 5000000}};
  // The two 5000000 records come first, in file order, then the eight highest of the filler: 99999
  // down to 99992.
  for (int i = 99999; i > 99991; --i) best.emplace_back("", i);
  EXPECT_EQ(entries(*t), best);
}

TEST(Hiscore, NamesPrintTheirControlCharactersEscaped) {
  testutil::scoped_folder dir;
  testutil::write_bytes("Hiscore.dat", record("\x1b[2J\x1b]0;x\x07\xc2\x9bKAl\xc3\xa9", 7));
  std::shared_ptr<hiscoretable> t;
  const std::string printed = run_setup(t);
  // Control bytes, including a two-byte UTF-8 control, print as \xNN escapes, while the accented
  // letter prints as it is.
  EXPECT_NE(printed.find("hiscore[0]=\\x1b[2J\\x1b]0;x\\x07\\xc2\\x9bKAl\xc3\xa9:7\n"),
            std::string::npos)
      << printed;
  // Only the printing escapes: the table keeps the name's raw bytes.
  EXPECT_EQ(entries(*t)[0].first, "\x1b[2J\x1b]0;x\x07\xc2\x9bKAl\xc3\xa9");
}

TEST(Hiscore, EmptyFileGivesAnEmptyTable) {
  testutil::scoped_folder dir;
  testutil::write_bytes("Hiscore.dat", {});
  std::shared_ptr<hiscoretable> t;
  // An empty file is a valid table of no records: nothing is listed and the defaults are not
  // written over it.
  EXPECT_EQ(run_setup(t), "Sorted\n");
  EXPECT_TRUE(t->HiScoreList->is_empty());
  EXPECT_TRUE(testutil::read_bytes("Hiscore.dat").empty());
}

TEST(Hiscore, DamagedRecordsEndTheTableSafely) {
  struct Case {
    const char* what;
    std::vector<unsigned char> tail;
    std::vector<std::pair<std::string, int>> expected;
    std::string report;  // on standard error
  };
  std::vector<unsigned char> good = record("ok", 7);
  std::vector<unsigned char> negative, too_long, short_score;
  testutil::put_int(negative, -5);
  testutil::put_int(too_long, 1000000);
  too_long.push_back('x');
  testutil::put_int(short_score, 2);
  // The name length 2 is met, but only one of the score's four bytes follows; that byte alone
  // gives the score 9.
  short_score.insert(short_score.end(), {'h', 'i', 9});  // score cut after one byte

  const std::string damaged =
      "High-score file Hiscore.dat is damaged and was read only before record 2: record 2 gives "
      "a name length of ";
  const std::vector<Case> cases = {
      {"negative name length", negative, {{"ok", 7}}, damaged + "-5.\n"},
      {"name longer than the file", too_long, {{"ok", 7}}, damaged + "1000000.\n"},
      {"score cut short reads its missing bytes as 0", short_score, {{"hi", 9}, {"ok", 7}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::scoped_folder dir;
    std::vector<unsigned char> file = good;
    file.insert(file.end(), c.tail.begin(), c.tail.end());
    testutil::write_bytes("Hiscore.dat", file);
    std::shared_ptr<hiscoretable> t;
    testing::internal::CaptureStderr();
    run_setup(t);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.report);
    EXPECT_EQ(entries(*t), c.expected);
  }
}

// A file that is there but cannot be read (no permission, too large for a
// table, a pipe or a folder in its place) may still hold the player's
// scores: it is named with the reason, in one line, left exactly as it is,
// and the run plays with the default scores.
TEST(Hiscore, AFileThatCannotBeReadIsSaidSoAndLeftAlone) {
  namespace fs = std::filesystem;
  // Every unreadable-file case prints this prefix followed by its own reason.
  const std::string line =
      "High-score file Hiscore.dat cannot be read, so the default scores are used and the file "
      "is left as it is: ";
  struct Case {
    const char* what;
    std::function<bool()> put;  // false when this user can read it anyway (root)
    std::string report;
  };
  const Case cases[] = {
      {"no permission to read it",
       [] {
         testutil::write_bytes("Hiscore.dat", record("mine", 123456));
         ::chmod("Hiscore.dat", 0);
         // Reports whether the file really is unreadable; a user such as root can still read it,
         // and the case is then skipped.
         return ::access("Hiscore.dat", R_OK) != 0;
       },
       line + "it cannot be opened (Permission denied).\n"},
      {"larger than any table",
       [] { return testutil::make_sparse("Hiscore.dat", pf::MAX_SCORE_BYTES + 1); },
       line + "it is 1048577 bytes, more than the 1048576 such a file may be.\n"},
      {"a named pipe", [] { return ::mkfifo("Hiscore.dat", 0644) == 0; },
       line + "it is not a plain file.\n"},
      {"a folder", [] { return fs::create_directory("Hiscore.dat"); },
       line + "it is a folder, not a file.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::scoped_folder dir;
    // A case whose file could not be put in place on this system is skipped, not failed.
    if (!c.put()) continue;
    struct stat before {};
    ASSERT_EQ(::lstat("Hiscore.dat", &before), 0);
    // The watch's waited() must stay false after setup, as checked below.
    const testutil::pipe_watch watch("Hiscore.dat");
    std::shared_ptr<hiscoretable> t;
    testing::internal::CaptureStderr();
    run_setup(t);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.report);
    EXPECT_FALSE(watch.waited());
    // Whatever the reason, play goes on with the ten default scores, the best being 100000.
    ASSERT_EQ(t->HiScoreList->count(), 10);
    EXPECT_EQ(t->HiScoreList->first()->score, 100000);
    // The same file, untouched, and nothing written beside it.
    struct stat after {};
    ASSERT_EQ(::lstat("Hiscore.dat", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The folder holds only the original entry: no default file or copy was written next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  }
}

TEST(Hiscore, FolderThatTakesNoFileKeepsTheDefaultsInMemory) {
  testutil::scoped_folder dir;
  // The current folder is gone: nothing can be opened or created in it.
  std::filesystem::remove(dir.path());
  std::shared_ptr<hiscoretable> t;
  run_setup(t);
  ASSERT_EQ(t->HiScoreList->count(), 10);
  EXPECT_EQ(t->HiScoreList->first()->score, 100000);
}

}  // namespace
