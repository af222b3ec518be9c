// The high-score table and its file "Hiscore.dat": read at start-up, or made
// with ten default entries when there is none, then printed. One that is
// there but cannot be read is left alone, and the defaults are played with.
#pragma once

#include <memory>
#include <string>

#include "platform/linklist.h"

namespace pf {
class bytebuffer;
}

class THiscore : public pf::rootobject {
 public:
  std::string PlayerName;
  int32_t score = 0;

  // 1 when a scores higher than b, -1 when lower, 0 when equal.
  static int MySort(const THiscore& a, const THiscore& b);
};

class hiscoretable : public pf::rootobject {
 public:
  static constexpr int HISCORES = 10;

  std::shared_ptr<pf::linklist<THiscore>> HiScoreList;

  // A new table filled by Load.
  static std::shared_ptr<hiscoretable> setup();
  int output();
  int writescores();
  int Load();

 private:
  // The ten scores of a new table.
  void add_defaults();
  // The records of a table file, up to the first damaged one.
  void read_table(const pf::bytebuffer& file);
  void sort_highest_first();
  // Sorts and drops every entry after the tenth.
  void keep_best();
};

// The table of the run, read at start-up.
extern std::shared_ptr<hiscoretable>& hs;
