#include "gameplay/hiscore.h"

#include <algorithm>
#include <cstdio>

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
  std::shared_ptr<pf::bytebuffer> file =
      pf::bytebuffer::load(SCORE_FILE, pf::MAX_SCORE_BYTES, &refused);
  if (!file) {
    add_defaults();
    if (!refused.empty()) {
      // There but unreadable (no permission, a disk error, a folder in its
      // place): the player's scores may still be in it, so it is never
      // replaced; this run plays with the defaults.
      std::fprintf(stderr,
                   "High-score file %s cannot be read, so the default scores are used and the "
                   "file is left as it is: %s.\n",
                   SCORE_FILE, refused.c_str());
    } else {
      writescores();
      // Read back as any table is; when it could not be written, the
      // defaults in memory are played with.
      file = pf::bytebuffer::load(SCORE_FILE, pf::MAX_SCORE_BYTES);
    }
  }
  if (file) read_table(*file);
  output();
  return 0;
}

void hiscoretable::add_defaults() {
  for (int i = 1; i <= HISCORES; ++i) {
    auto entry = std::make_shared<THiscore>();
    entry->PlayerName = "Quorla";
    entry->score = i * 10000;
    HiScoreList->add_last(entry);
    pf::print("hiscore[" + pf::str(i) + "]=" + entry->PlayerName + ":" + pf::str(entry->score));
  }
}

void hiscoretable::read_table(const pf::bytebuffer& file) {
  HiScoreList->clear();
  // Read as a stream is: bytes past the end count as 0.
  const long size = static_cast<long>(file.size());
  long at = 0;
  auto read_int = [&] {
    const int32_t v = file.peek_int(at);
    at = std::min(at + 4, size);
    return v;
  };
  while (at < size) {
    auto entry = std::make_shared<THiscore>();
    const int32_t length = read_int();
    if (length < 0 || length > size - at) {
      // A damaged record ends the table.
      const std::string record = pf::str(HiScoreList->count() + 1);
      pf::report_damaged("High-score", SCORE_FILE,
                         "record " + record + " gives a name length of " + pf::str(length),
                         "was read only before record " + record);
      break;
    }
    entry->PlayerName.assign(reinterpret_cast<const char*>(file.data()) + at,
                             static_cast<size_t>(length));
    at += length;
    entry->score = read_int();
    HiScoreList->add_last(entry);
    // Only the ten best are kept; trimmed as it grows, a long file is not
    // sorted whole (the list's sort takes the square of its length).
    if (HiScoreList->count() >= 4 * HISCORES) keep_best();
  }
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
