#include "gameplay/hiscore.h"

#include "gameplay/state.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

std::shared_ptr<hiscoretable>& hs = game_state.hs;

namespace {
const char* const SCORE_FILE = "Hiscore.dat";
}

int THiscore::MySort(const THiscore& a, const THiscore& b) {
  if (a.score > b.score) return 1;
  if (a.score < b.score) return -1;
  return 0;
}

std::shared_ptr<hiscoretable> hiscoretable::setup() {
  auto table = std::make_shared<hiscoretable>();
  table->HiScoreList = std::make_shared<pf::linklist<THiscore>>();
  table->Load();
  return table;
}

void hiscoretable::sort_highest_first() {
  // The list sort moves an entry back only when the comparison says so, so
  // asking "does b beat a" keeps equal scores in their order.
  HiScoreList->sort([](const THiscore& a, const THiscore& b) { return THiscore::MySort(b, a); });
}

void hiscoretable::keep_best() {
  sort_highest_first();
  while (HiScoreList->count() > HISCORES) HiScoreList->remove(HiScoreList->last());
}

int hiscoretable::Load() {
  HiScoreList->clear();
  std::string refused;
  if (auto probe = pf::filestream::open_read(SCORE_FILE, pf::MAX_SCORE_BYTES, &refused)) {
    probe->close();
  } else {
    // Not missing but no table either (too large, a folder or a pipe in its
    // place): said once, then treated as a missing one.
    if (!refused.empty()) pf::report_damaged("High-score", SCORE_FILE, refused);
    for (int i = 1; i <= HISCORES; ++i) {
      auto entry = std::make_shared<THiscore>();
      entry->PlayerName = "Quorla";
      entry->score = i * 10000;
      HiScoreList->add_last(entry);
      pf::print("hiscore[" + pf::str(i) + "]=" + entry->PlayerName + ":" + pf::str(entry->score));
    }
    writescores();
  }

  auto in = pf::filestream::open_read(SCORE_FILE, pf::MAX_SCORE_BYTES);
  if (!in) {
    // Neither readable nor creatable: play on with the defaults in memory.
    output();
    return 0;
  }
  HiScoreList->clear();
  while (!in->eof()) {
    auto entry = std::make_shared<THiscore>();
    int32_t length = in->read_int();
    long rest = in->size() - in->position();
    if (length < 0 || length > rest) {
      // A damaged record ends the table.
      const std::string record = pf::str(HiScoreList->count() + 1);
      pf::report_damaged("High-score", SCORE_FILE,
                         "record " + record + " gives a name length of " + pf::str(length),
                         "was read only before record " + record);
      break;
    }
    entry->PlayerName = in->read_string(length);
    entry->score = in->read_int();
    HiScoreList->add_last(entry);
    // Only the ten best are kept; trimmed as it grows, a long file is not
    // sorted whole (the list's sort takes the square of its length).
    if (HiScoreList->count() >= 4 * HISCORES) keep_best();
  }
  in->close();
  output();
  return 0;
}

int hiscoretable::writescores() {
  sort_highest_first();
  auto out = pf::filestream::open_write(SCORE_FILE);
  if (!out) return 0;
  int written = 0;
  for (const auto& entry : *HiScoreList) {
    if (written++ == HISCORES) break;
    out->write_int(static_cast<int32_t>(entry->PlayerName.size()));
    out->write_string(entry->PlayerName);
    out->write_int(entry->score);
  }
  out->close();
  return 0;
}

int hiscoretable::output() {
  sort_highest_first();
  pf::print("Sorted");
  int i = 0;
  for (const auto& entry : *HiScoreList) {
    if (i < HISCORES) {
      pf::print("hiscore[" + pf::str(i) + "]=" + pf::printable(entry->PlayerName) + ":" +
                pf::str(entry->score));
    } else {
      HiScoreList->remove(entry);
    }
    ++i;
  }
  return 0;
}
