// The soak: the delivered game played for a long while by a seeded random
// player, through the test seam, over and over from the program's start. The
// player is random but not blind: in play he wanders with held directions,
// walks to a signpost, a character or an item and presses its key, now and
// then walks through a door he puts under his own feet to a room picked at
// random, or walks into an enemy; whatever opens over the room he answers
// with presses of its keys. So the run reaches every place of the game (the
// title, the rooms and their doors, the pause and the quit dialog, the
// inventory screen, the characters' talks and dances, deaths, the save page
// and loads from the title, the area map) and shows that none of it crashes,
// hangs, trips a sanitizer or keeps memory it should have let go.
//
// SOAK_SEED and SOAK_FRAMES in the environment replay another seed or run
// longer; a failure prints both, with the frame it happened at. SOAK_TRACE
// prints a line of every frame.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/seams.h"
#include "engine/text.h"
#include "gameplay/area_map.h"
#include "gameplay/characters.h"
#include "gameplay/cutscenes.h"
#include "gameplay/enemy.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/loops.h"
#include "gameplay/savepage.h"
#include "gameplay/signpost_types.h"
#include "gameplay/startup.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/test_util.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
// The sanitizer runtime's own calls (not every compiler ships their header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_set_death_callback(void (*callback)());
#endif

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- measures

// Bytes the program has allocated and not freed, as the allocator counts them.
size_t allocated_bytes() {
#ifdef SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

long env_number(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// A small generator of our own, so a seed plays the same on every library.
class dice {
 public:
  explicit dice(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

 private:
  uint64_t s_;
};

// ---------------------------------------------------------------- what the screen shows

avatar* hero() { return player[0].get(); }

const plane* game_plane() { return here ? here->planeat(gameplane) : nullptr; }

// The first player's key for the control of a Type's prompt.
int prompt_key(int type) {
  const signpost_type* t = signpost_types::of(type);
  return controlset[0][PROMPT_CONTROL[t ? t->prompt : PROMPT_A]];
}

// The rooms of the delivered world, by their map files.
std::vector<int> world_rooms() {
  std::vector<int> rooms;
  for (const auto& entry : fs::directory_iterator(fs::path(GAME_DIR) / "maps" / "1")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("map", 0) == 0) rooms.push_back(std::atoi(name.c_str() + 3));
  }
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

// What the run reached.
struct coverage {
  std::set<int> rooms;          // rooms the hero walked in
  long doors = 0;               // room changes
  long boxes = 0;               // dialogue boxes shown
  long character_lines = 0;     // of them, lines a character spoke
  std::set<std::string> lines;  // every text shown
  long dances = 0;
  long deaths = 0;
  long saves = 0;
  long loads = 0;
  long area_maps = 0;
  long inventories = 0;
  long titles = 0;
  long pauses = 0;
  long quit_dialogs = 0;
  long quits = 0;          // runs ended from the quit dialog
  long unasked_quits = 0;  // of them, ones answered "Never Mind"
  long endings = 0;        // runs ended by an ending
  long runs = 0;
  long drawn_frames = 0;
};

constexpr int STOPPED = 99;       // the status a run the soak ends itself has
constexpr int ROOM_BOILERS = 22;  // the Devil's, whose scene has the first dance

// ---------------------------------------------------------------- the player

class soak_player : public testutil::held_keys {
 public:
  soak_player(uint64_t seed, long frames)
      : seed_(seed), target_(frames), dice_(seed), rooms_(world_rooms()) {}

  // Plays runs of the game until the frames are done.
  void play() {
    const auto start = std::chrono::steady_clock::now();
    watchdog_ = std::thread([this] { watch(); });
    while (total_ < target_ && !::testing::Test::HasFatalFailure()) {
      one_run();
      if (::testing::Test::HasFailure()) break;
    }
    {
      std::lock_guard<std::mutex> lock(watch_mutex_);
      finished_ = true;
    }
    watch_cv_.notify_all();
    watchdog_.join();
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  const coverage& reached() const { return cov_; }
  long frames() const { return total_; }
  double seconds() const { return seconds_; }
  // The allocated bytes every SAMPLE frames of the undrawn runs.
  static constexpr long SAMPLE = 64;
  const std::vector<size_t>& memory() const { return memory_; }

  // Where the run was, for a failure's message.
  std::string where() const {
    return "seed " + std::to_string(seed_) + ", frame " + std::to_string(total_) + " (run " +
           std::to_string(cov_.runs) + ", its frame " + std::to_string(run_frame_) + ")";
  }
  void print_recent() const {
    std::cerr << "soak: " << where() << "; rerun with SOAK_SEED=" << seed_
              << " SOAK_FRAMES=" << (total_ + 1)
              << "\n  the last frames (frame: room modal, hero x,y state health | doing | keys):\n";
    for (const std::string& l : recent_) std::cerr << "  " << l << "\n";
  }

  static soak_player* current;

 private:
  // ---- one start of the program, up to its end

  void one_run() {
    reset_game_globals();
    ++cov_.runs;
    run_frame_ = 0;
    forget_held();
    quit_intended_ = -1;
    in_quit_ = false;
    intent_ = intent::wander;
    intent_left_ = 0;
    // Every fifth run is drawn, and kept short.
    drawing_ = cov_.runs % 5 == 3;
    run_cap_ = drawing_ ? 2500 : dice_.between(3000, 12000);
    set_clickbox_hook([this](const box_call& b) { on_box(b); });
    set_pause_hook([this] { on_poll(); });
    pf::seam::set_draw_hook([this](const pf::seam::draw_call& d) { return on_draw(d); });
    pf::seam::set_frame_hook([this](long f) { on_frame(f); });
    testing::internal::CaptureStdout();
    const int status = pf::seam::run([] { game_main(0); });
    const std::string printed = testing::internal::GetCapturedStdout();
    pf::seam::set_draw_hook(nullptr);
    set_pause_hook(nullptr);
    set_clickbox_hook(nullptr);
    read_printed(printed);
    if (status == 0) {
      if (in_quit_) {
        ++cov_.quits;
        if (quit_intended_ == 0) ++cov_.unasked_quits;
      } else {
        ++cov_.endings;
      }
    } else if (status != STOPPED) {
      ADD_FAILURE() << "the game ended with status " << status << " at " << where() << "\n"
                    << tail(printed);
      print_recent();
    }
  }

  static std::string tail(const std::string& printed) {
    return printed.size() > 4000 ? printed.substr(printed.size() - 4000) : printed;
  }

  void read_printed(const std::string& printed) {
    for (size_t at = printed.find("Going to room: "); at != std::string::npos;
         at = printed.find("Going to room: ", at + 1))
      ++cov_.doors;
  }

  // ---- the seam's calls

  void on_box(const box_call& b) {
    ++cov_.boxes;
    if (b.white == 1) ++cov_.character_lines;
    if (b.text == "You Are Dead") ++cov_.deaths;
    cov_.lines.insert(b.text);
  }

  bool on_draw(const pf::seam::draw_call& d) {
    if (d.strip) {
      if (d.strip == my_inv.get()) inventory_shown_ = true;
      if (mapsprite && d.strip == mapsprite.get()) map_shown_ = true;
    }
    return !drawing_;  // taken, so not drawn, outside the drawn stretches
  }

  // Every poll of a wait that presents nothing: the pause, or the save page
  // waiting for the accept to be let go.
  void on_poll() {
    ++polls_;
    progress_.fetch_add(1, std::memory_order_relaxed);
    if (polls_ == 1) {
      let_go_all();
      if (pausing_) ++cov_.pauses;
      pause_for_ = pausing_ ? dice_.between(1, 400) : 2000;
    }
    if (polls_ >= pause_for_ && polls_ % 50 == pause_for_ % 50) {
      // P again: a pause ends; a P left over after the save page's wait
      // pauses play once more, which is answered the same way.
      pf::inject::key(pf::KEY_P, true);
      pf::inject::key(pf::KEY_P, false);
    }
    if (polls_ > 200000) {
      ADD_FAILURE() << "a wait without frames did not end, at " << where();
      print_recent();
      throw pf::program_end{STOPPED};
    }
  }

  void on_frame(long) {
    ++total_;
    ++run_frame_;
    frame_now_ = total_;
    progress_.fetch_add(1, std::memory_order_relaxed);
    polls_ = 0;
    pausing_ = false;
    // Drawing keeps an enlarged copy of every frame drawn for as long as
    // its picture lives, so only the undrawn runs are weighed.
    if (total_ % SAMPLE == 0 && !drawing_) memory_.push_back(allocated_bytes());
    if (drawing_) ++cov_.drawn_frames;

    if (inventory_shown_ && !inventory_was_) ++cov_.inventories;
    inventory_was_ = inventory_shown_;
    if (map_shown_ && !map_was_) ++cov_.area_maps;
    map_was_ = map_shown_;
    const bool inventory_now = inventory_shown_;
    inventory_shown_ = map_shown_ = false;

    count_dances();
    record();

    if (total_ >= target_) throw pf::program_end{STOPPED};
    // A run that goes on too long is left through the quit dialog, and
    // stopped if even that does not come.
    if (run_frame_ > run_cap_ + (drawing_ ? 1000 : 4000)) throw pf::program_end{STOPPED};

    const bool title = title_selection() >= 0;
    if (title && !title_was_) ++cov_.titles;
    title_was_ = title;
    const int page = savepage_selection();
    if (page < 0 && page_was_ >= 0) page_closed();
    if (page >= 0 && page_was_ < 0) page_opened();
    page_was_ = page;

    if (title) return title_step();
    if (page >= 0) return page_step(page);
    if (after_load_page_) {
      // The first frame after the load page: a loaded game plays at once,
      // a new one holds the hero for the opening scene.
      after_load_page_ = false;
      if (hero() && hero()->mstate == HERO_FREE) ++cov_.loads;
    }
    const bool free = hero() && hero()->mstate == HERO_FREE && hero()->health > 0 &&
                      !inventory_now && physicsobj::noinput == 0;
    if (free && screenchange == 0) {
      in_quit_ = false;
      cov_.rooms.insert(stage);
      return play_step();
    }
    // The quit dialog: the hero free, the room drawn behind it.
    if (free && screenchange == 1 && (asked_quit_ || in_quit_)) return quit_step();
    asked_quit_ = false;
    answer_step();
  }

  // A dance under way shows one of its partner's moves.
  void count_dances() {
    bool now = false;
    if (gol)
      for (const auto& g : *gol)
        if (auto c = std::dynamic_pointer_cast<character>(g))
          if (c->anime &&
              (c->anime == c->rocka1 || c->anime == c->rocka2 || c->anime == c->rocka3)) {
            now = true;
            move_key_ = c->anime == c->rocka2   ? pf::KEY_S
                        : c->anime == c->rocka3 ? pf::KEY_D
                                                : pf::KEY_A;
          }
    if (now && !dancing_) ++cov_.dances;
    dancing_ = now;
  }

  void record() {
    std::string line =
        std::to_string(total_) + ": " + std::to_string(stage) + " " + std::to_string(screenchange);
    if (hero())
      line += " " + std::to_string(static_cast<int>(hero()->x)) + "," +
              std::to_string(static_cast<int>(hero()->y)) + " " + std::to_string(hero()->mstate) +
              " " + std::to_string(hero()->health);
    line += " j" + std::to_string(jwait) + " | " + doing_ + " |";
    for (int k : held()) line += " " + std::to_string(k);
    recent_.push_back(line);
    if (trace_) std::cerr << line << "\n";
    if (recent_.size() > 40) recent_.pop_front();
  }

  // ---- keys

  // A press of vk that lasts a frame or two, so every one is a new press.
  void press_now_and_then(int vk, int every) {
    if (holding(vk)) {
      if (dice_.chance(0.6)) let_go(vk);
    } else if (dice_.below(every) == 0) {
      hold(vk);
    }
  }

  // ---- the title screen, the save page

  void title_step() {
    doing_ = "title";
    if (title_frames_++ == 0) {
      const bool saved =
          fs::exists("save/1.png") || fs::exists("save/2.png") || fs::exists("save/3.png");
      title_want_ = saved && dice_.chance(cov_.loads == 0 ? 0.9 : 0.6) ? 0 : 1;
      let_go_all();
    }
    if (dice_.chance(0.01)) tap(pf::KEY_Z);  // a stray press
    if (title_selection() != title_want_) {
      let_go(pf::KEY_RETURN);
      if (run_frame_ % 4 == 0) tap(dice_.chance(0.7) ? pf::KEY_DOWN : pf::KEY_UP);
    } else {
      hold(pf::KEY_RETURN);
      after_load_page_ = false;
      loading_ = title_want_ == 0;
    }
  }

  void page_opened() {
    page_frames_ = 0;
    page_slot_ = dice_.below(SAVE_SLOTS);
    page_back_ = dice_.chance(0.12);
    let_go_all();
    saves_before_ = save_times();
  }

  void page_closed() {
    title_frames_ = 0;
    if (loading_) after_load_page_ = true;
    loading_ = false;
    const auto now = save_times();
    for (const auto& [slot, t] : now)
      if (!saves_before_.count(slot) || saves_before_[slot] != t) ++cov_.saves;
  }

  static std::map<int, fs::file_time_type> save_times() {
    std::map<int, fs::file_time_type> times;
    for (int n = 1; n <= SAVE_SLOTS; ++n) {
      std::error_code ec;
      const auto t = fs::last_write_time("save/" + std::to_string(n) + ".sav", ec);
      if (!ec) times[n] = t;
    }
    return times;
  }

  void page_step(int sel) {
    doing_ = "save page";
    title_frames_ = 0;
    ++page_frames_;
    let_go(pf::KEY_RETURN);
    // Now and then another slot, or back out.
    if (page_frames_ % 120 == 0) {
      page_slot_ = dice_.below(SAVE_SLOTS);
      if (dice_.chance(0.3)) page_back_ = true;
    }
    if (page_back_ || page_frames_ > 900) {
      press_now_and_then(pf::KEY_X, 3);
      return;
    }
    if (sel != page_slot_) {
      let_go(pf::KEY_Z);
      if (page_frames_ % 3 == 0) tap(sel < page_slot_ ? pf::KEY_RIGHT : pf::KEY_LEFT);
      return;
    }
    // The slot: A, and the overwrite question that may follow answered at
    // random.
    if (dice_.chance(0.05)) tap(dice_.chance(0.5) ? pf::KEY_UP : pf::KEY_DOWN);
    press_now_and_then(pf::KEY_Z, 6);
  }

  // ---- play

  enum class intent { wander, to_sign, to_object, into_enemy, teleport, escape };

  void play_step() {
    title_frames_ = 0;
    if (run_frame_ > run_cap_) intent_ = intent::escape;
    // Something opened since the last frame of play (the signpost was read,
    // the door taken, the character spoke): on to something else.
    const bool after_modal = run_frame_ - last_play_frame_ > 1 && intent_ != intent::wander &&
                             intent_ != intent::into_enemy;
    last_play_frame_ = run_frame_;
    if ((--intent_left_ <= 0 || after_modal) && intent_ != intent::escape) choose_intent();

    // Now and then a key of its own: the inventory, the pause, the map
    // key, action B, action A, the quit dialog.
    if (dice_.chance(0.004)) {
      tap(pf::KEY_SPACE);
      doing_ = "inventory";
      return;
    }
    if (dice_.chance(0.0015)) {
      tap(pf::KEY_P);
      pausing_ = true;
      return;
    }
    if (dice_.chance(0.0004) || intent_ == intent::escape) {
      hold_only(pf::KEY_ESCAPE);
      asked_quit_ = true;
      doing_ = "quit";
      return;
    }
    if (dice_.chance(0.01)) tap(pf::KEY_X);
    if (dice_.chance(0.004)) tap(pf::KEY_M);
    if (dice_.chance(0.004)) {
      const int dance_keys[] = {pf::KEY_A, pf::KEY_S, pf::KEY_D};
      tap(dance_keys[dice_.below(3)]);
    }

    switch (intent_) {
      case intent::wander: return wander();
      case intent::to_sign: return to_sign();
      case intent::to_object: return to_object();
      case intent::into_enemy: return into_enemy();
      case intent::teleport: return teleport();
      case intent::escape: return;
    }
  }

  void choose_intent() {
    const int roll = dice_.below(100);
    // Until a dance has been danced, to the characters far more often.
    if (cov_.dances == 0 && dice_.chance(0.5) && pick_object(true)) {
      intent_ = intent::to_object;
      intent_left_ = 700;
    } else if (roll < 25) {
      intent_ = intent::wander;
      intent_left_ = dice_.between(30, 240);
    } else if (roll < 55) {
      intent_ = intent::to_sign;
      intent_left_ = 700;
      target_col_ = pick_sign();
      if (target_col_ < 0) intent_ = intent::wander;
    } else if (roll < 80) {
      intent_ = intent::to_object;
      intent_left_ = 700;
      if (!pick_object()) intent_ = intent::wander;
    } else if (roll < (awake_enemy() ? cov_.deaths == 0 ? 100 : 95 : 82)) {
      intent_ = intent::into_enemy;
      intent_left_ = 2000;
    } else {
      intent_ = intent::teleport;
      intent_left_ = 60;
      planted_ = false;
    }
    steps_ = 0;
  }

  bool awake_enemy() const {
    const auto b = hero()->nearest_baddie();
    return b && b->mstate != ENEMY_DORMANT && b->mstate != ENEMY_DEAD;
  }

  // Held directions, changed at random, with action A now and then.
  void wander() {
    doing_ = "wander";
    if (--steps_ <= 0) {
      static const int keys[] = {pf::KEY_LEFT, pf::KEY_RIGHT, pf::KEY_UP, pf::KEY_DOWN, 0,
                                 pf::KEY_LEFT, pf::KEY_RIGHT};
      hold_only(keys[dice_.below(7)]);
      steps_ = dice_.between(4, 90);
    }
    if (dice_.chance(0.03)) tap(pf::KEY_Z);
  }

  // The key to hold to walk towards world x: when something (an awake
  // enemy) bars the way, he steps off its line a while. 0 once there.
  int towards(float x) {
    const float dx = x - hero()->x;
    if (std::abs(dx) <= 2) return 0;
    stuck_ = hero()->x == last_x_ ? stuck_ + 1 : 0;
    last_x_ = hero()->x;
    if (stuck_ > 6 && steps_ <= 0) steps_ = dice_.between(5, 40);
    if (steps_ > 0) {
      --steps_;
      return dice_.chance(0.5) ? pf::KEY_UP : pf::KEY_DOWN;
    }
    return dx > 0 ? pf::KEY_RIGHT : pf::KEY_LEFT;
  }

  int pick_sign() {
    const plane* p = game_plane();
    if (!p) return -1;
    std::vector<int> cols;
    for (int c = 0; c < p->xsize; ++c)
      for (int r = 0; r < p->ysize; ++r)
        if (const auto* sign = dynamic_cast<const signloc*>(p->cell(c, r))) {
          // The save points and the floor plans more often than the rest.
          const std::string dest = sign->line2;
          const bool special = dest == "SAVE" || dest.rfind("MAP UPGRADE", 0) == 0;
          for (int k = special ? 4 : 1; k > 0; --k) cols.push_back(c);
          sign_key_[c] = prompt_key(std::atoi(sign->line1.c_str()));
        }
    return cols.empty() ? -1
                        : cols[static_cast<size_t>(dice_.below(static_cast<int>(cols.size())))];
  }

  int hero_col() const {
    const plane* p = game_plane();
    return p ? p->mapat(static_cast<int>(hero()->x), static_cast<int>(hero()->y))->x : -1;
  }

  void to_sign() {
    const plane* p = game_plane();
    if (!p || target_col_ >= p->xsize) return choose_intent();
    const int col = hero_col();
    doing_ =
        "to the signpost at column " + std::to_string(target_col_) + " from " + std::to_string(col);
    if (col == target_col_) {
      // Its prompt's key, held a while, let go a while.
      const int key = sign_key_[target_col_];
      if (dice_.chance(0.85))
        hold_only(key);
      else
        hold_only(0);
      return;
    }
    hold_only(towards(static_cast<float>(p->worldat(target_col_, 0)->x)));
  }

  bool pick_object(bool characters_only = false) {
    std::vector<std::pair<float, float>> places;  // x, and how far left of it to stand
    if (gol)
      for (const auto& g : *gol) {
        if (auto c = std::dynamic_pointer_cast<character>(g)) {
          const float dx = c->oparam4 == KIND_PREACHER ? 128 : c->oparam4 == KIND_GOD ? 112 : 64;
          for (int k = 0; k < 6; ++k)
            places.push_back({c->x, dx});  // the characters far more often
        } else if (auto it = std::dynamic_pointer_cast<game_item>(g);
                   it && it->mstate == INOTGOT && !characters_only) {
          places.push_back({it->x, 0});
        }
      }
    if (places.empty()) return false;
    const auto& at = places[static_cast<size_t>(dice_.below(static_cast<int>(places.size())))];
    target_x_ = at.first - at.second;
    return true;
  }

  void to_object() {
    doing_ = "to a character or item";
    const int key = towards(target_x_);
    if (key != 0) return hold_only(key);
    if (dice_.chance(0.8))
      hold_only(pf::KEY_Z);
    else
      hold_only(0);
  }

  // Into the nearest awake enemy, to be hurt or killed.
  void into_enemy() {
    doing_ = "into an enemy";
    const auto b = hero()->nearest_baddie();
    if (!b || b->mstate == ENEMY_DORMANT || b->mstate == ENEMY_DEAD) {
      intent_left_ = 0;
      return hold_only(0);
    }
    // Onto his line first: the spray reaches far along it and hardly off it.
    const float dy = b->y - hero()->y;
    if (std::abs(dy) >= 1 && here && here->leeway > 0 && std::abs(b->x - hero()->x) < 200)
      return hold_only(dy < 0 ? pf::KEY_UP : pf::KEY_DOWN);
    hold_only(b->x < hero()->x ? pf::KEY_LEFT : pf::KEY_RIGHT);
  }

  // A door under the hero's feet to a room picked at random, taken as any
  // door is: the game's own door, with its walks and its room change.
  void teleport() {
    doing_ = "through a door of his own";
    if (!planted_) {
      plane* p = here ? here->planeat(gameplane) : nullptr;
      if (!p || p->xsize < 1 || p->ysize < 1) return choose_intent();
      const auto at = p->mapat(static_cast<int>(hero()->x), static_cast<int>(hero()->y));
      if (at->x < 0 || at->x >= p->xsize || at->y < 0 || at->y >= p->ysize) return choose_intent();
      // Mostly a room of the world at its first path point; now and then
      // another point, a room that does not exist, or the ending.
      // The rooms of the story's characters twice as often.
      int room = rooms_[static_cast<size_t>(dice_.below(static_cast<int>(rooms_.size())))];
      const int story[] = {3, 8, 19, 22};
      if (dice_.chance(0.25)) room = story[dice_.below(4)];
      // The rooms not walked yet, now and then; and until somebody has
      // died, the God's room, where the patients wake and stand.
      std::vector<int> unseen;
      for (int r : rooms_)
        if (!cov_.rooms.count(r)) unseen.push_back(r);
      if (!unseen.empty() && dice_.chance(0.5))
        room = unseen[static_cast<size_t>(dice_.below(static_cast<int>(unseen.size())))];
      if (cov_.deaths == 0 && dice_.chance(0.25)) room = ROOM_THEATRE;
      if (cov_.dances == 0 && dice_.chance(0.25)) room = ROOM_BOILERS;
      // The rooms of the floor plans until a map has opened, and of the
      // save points until a save.
      const int plans[] = {3, 10, 24}, save_points[] = {1, 3, 5, 8};
      if (cov_.area_maps == 0 && dice_.chance(0.25)) room = plans[dice_.below(3)];
      if (cov_.saves == 0 && dice_.chance(0.25)) room = save_points[dice_.below(4)];
      int entry = dice_.chance(0.8) ? 0 : dice_.below(4);
      if (dice_.chance(0.03)) room = dice_.chance(0.5) ? ROOM_ENDING : dice_.between(0, 300);
      // A standing door, and doors in and out of the screen.
      const int types[] = {signpost_types::walking(0)->type, signpost_types::walking('U')->type,
                           signpost_types::walking('D')->type};
      const int type = types[dice_.below(3)];
      const char* scripts[] = {"", "U", "D", "L", "R"};
      auto sign = signloc::Create();
      sign->addtext(std::to_string(type), 0);
      sign->addtext(std::to_string(room) + "," + std::to_string(entry), 1);
      sign->addtext(scripts[dice_.below(5)], 2);
      p->setcell(at->x, at->y, sign);
      door_key_ = prompt_key(type);
      planted_ = true;
      let_go_all();
      return;
    }
    hold_only(door_key_);
  }

  // The quit dialog: "Never Mind" (down, then a new press of A), or now and
  // then "Alright", which ends the run.
  void quit_step() {
    doing_ = "quit dialog";
    if (!in_quit_) {
      in_quit_ = true;
      ++cov_.quit_dialogs;
      quit_frames_ = 0;
      quit_intended_ = intent_ == intent::escape || dice_.chance(0.08) ? 1 : 0;
    }
    asked_quit_ = false;
    ++quit_frames_;
    let_go(pf::KEY_ESCAPE);
    // The menu takes no move while it rests from the last one.
    if (quit_frames_ == 25 && quit_intended_ == 0) tap(pf::KEY_DOWN);
    if (quit_frames_ >= 50) press_now_and_then(pf::KEY_Z, 4);
  }

  // Whatever is open over the room or instead of it (a box, a scene, the
  // dance, the area map, the inventory screen, a card, a door's walk, the
  // Devil's question): its keys pressed at random, action A most.
  void answer_step() {
    doing_ = "answering";
    title_frames_ = 0;
    in_quit_ = false;
    let_go(pf::KEY_ESCAPE);
    for (int k : {pf::KEY_LEFT, pf::KEY_RIGHT, pf::KEY_UP, pf::KEY_DOWN})
      if (holding(k) && dice_.chance(0.2)) let_go(k);
    press_now_and_then(pf::KEY_Z, 5);
    if (dance_good_ && dancing_) {
      // On the beat, more or less.
      if (run_frame_ % 22 == 0) tap(move_key_);
    } else if (dancing_ && dice_.chance(0.08)) {
      const int moves[] = {pf::KEY_A, pf::KEY_S, pf::KEY_D};
      tap(moves[dice_.below(3)]);
    }
    if (!dancing_) dance_good_ = dice_.chance(0.5);
    const int roll = dice_.below(1000);
    if (roll < 20)
      tap(pf::KEY_X);
    else if (roll < 30)
      tap(pf::KEY_RETURN);
    else if (roll < 35)
      tap(pf::KEY_SPACE);
    else if (roll < 45)
      tap(pf::KEY_M);
    else if (roll < 75)
      tap(dice_.chance(0.5) ? pf::KEY_LEFT : pf::KEY_RIGHT);
    else if (roll < 95)
      tap(dice_.chance(0.5) ? pf::KEY_UP : pf::KEY_DOWN);
    else if (roll < 96)
      hold(dice_.chance(0.5) ? pf::KEY_LEFT : pf::KEY_RIGHT);
  }

  // ---- the watchdog: a run that stops presenting and polling is a hang

  void watch() {
    std::unique_lock<std::mutex> lock(watch_mutex_);
    long last = -1;
    int still = 0;
    while (!finished_) {
      watch_cv_.wait_for(lock, std::chrono::seconds(1));
      const long now = progress_.load(std::memory_order_relaxed);
      still = now == last ? still + 1 : 0;
      last = now;
      if (still >= 120) {
        std::fprintf(stderr, "soak: no frame for two minutes: a hang at seed %llu, frame %ld\n",
                     static_cast<unsigned long long>(seed_), frame_now_.load());
        std::abort();
      }
    }
  }

  const uint64_t seed_;
  const long target_;
  const bool trace_ = std::getenv("SOAK_TRACE") != nullptr;
  dice dice_;
  const std::vector<int> rooms_;
  coverage cov_;
  long total_ = 0, run_frame_ = 0, run_cap_ = 0;
  double seconds_ = 0;
  std::vector<size_t> memory_;
  std::deque<std::string> recent_;
  std::string doing_;

  bool drawing_ = false;
  bool inventory_shown_ = false, inventory_was_ = false, map_shown_ = false, map_was_ = false;
  bool dancing_ = false, dance_good_ = false;
  int move_key_ = pf::KEY_A;
  bool title_was_ = false;
  long title_frames_ = 0;
  int title_want_ = 1;
  bool loading_ = false, after_load_page_ = false;
  int page_was_ = -1, page_slot_ = 0;
  long page_frames_ = 0;
  bool page_back_ = false;
  std::map<int, fs::file_time_type> saves_before_;
  long polls_ = 0, pause_for_ = 0;
  bool pausing_ = false;
  bool asked_quit_ = false, in_quit_ = false;
  int quit_intended_ = -1;
  long quit_frames_ = 0;

  intent intent_ = intent::wander;
  long intent_left_ = 0, steps_ = 0, stuck_ = 0, last_play_frame_ = 0;
  float last_x_ = 0;
  int target_col_ = -1;
  std::map<int, int> sign_key_;
  float target_x_ = 0;
  bool planted_ = false;
  int door_key_ = pf::KEY_Z;

  std::thread watchdog_;
  std::mutex watch_mutex_;
  std::condition_variable watch_cv_;
  bool finished_ = false;
  std::atomic<long> progress_{0};   // frames and polls
  std::atomic<long> frame_now_{0};  // total_, for the watchdog
};

soak_player* soak_player::current = nullptr;

#ifdef SOAK_ASAN
// A sanitizer's report ends the process: say first where the soak was.
void on_sanitizer_death() {
  if (soak_player::current) soak_player::current->print_recent();
}
#endif

class Soak : public testing::Test {
 protected:
  void SetUp() override {
    // Its own copy of the rooms, which a door to a room that does not exist
    // may add to.
    testutil::link_game_data(true);
    pf::seam::set_test_mode(true);
  }
  void TearDown() override {
    pf::seam::set_draw_hook(nullptr);
    set_pause_hook(nullptr);
    reset_game_globals();
  }

  testutil::scoped_folder dir_;
};

// The mean of the samples in [from, to) of their count.
double mean_of(const std::vector<size_t>& v, double from, double to) {
  const size_t a = static_cast<size_t>(static_cast<double>(v.size()) * from);
  const size_t b = std::max(a + 1, static_cast<size_t>(static_cast<double>(v.size()) * to));
  double sum = 0;
  for (size_t i = a; i < b && i < v.size(); ++i) sum += static_cast<double>(v[i]);
  return sum / static_cast<double>(b - a);
}

TEST_F(Soak, RandomPlayReachesEverythingAndKeepsMemoryFlat) {
  const long frames = env_number("SOAK_FRAMES", 100000);
  const uint64_t seed = static_cast<uint64_t>(env_number("SOAK_SEED", 17));
  soak_player soak(seed, frames);
  soak_player::current = &soak;
#ifdef SOAK_ASAN
  __sanitizer_set_death_callback(on_sanitizer_death);
#endif
  soak.play();
  soak_player::current = nullptr;
#ifdef SOAK_ASAN
  __sanitizer_set_death_callback(nullptr);
#endif

  const coverage& c = soak.reached();
  const auto& mem = soak.memory();
  ASSERT_FALSE(mem.empty());
  const double first = mean_of(mem, 0.0, 0.1), last = mean_of(mem, 0.9, 1.0);
  std::cout << "soak: seed " << seed << ", " << soak.frames() << " frames (" << c.drawn_frames
            << " drawn) in " << c.runs << " runs, " << soak.seconds() << " s; peak RSS "
            << peak_rss_kb() << " KB; allocated " << static_cast<long>(first / 1024)
            << " KB in the first tenth, " << static_cast<long>(last / 1024) << " KB in the last\n"
            << "soak: rooms " << c.rooms.size() << ", doors " << c.doors << ", boxes " << c.boxes
            << " (" << c.lines.size() << " texts, " << c.character_lines
            << " lines of characters), dances " << c.dances << ", deaths " << c.deaths << ", saves "
            << c.saves << ", loads " << c.loads << ", area maps " << c.area_maps
            << ", inventory screens " << c.inventories << ", titles " << c.titles << ", pauses "
            << c.pauses << ", quit dialogs " << c.quit_dialogs << " (" << c.quits << " quit, "
            << c.unasked_quits << " of them answered Never Mind), endings " << c.endings << "\n";
  std::string rooms;
  for (int r : c.rooms) rooms += " " + std::to_string(r);
  std::cout << "soak: rooms walked:" << rooms << "\n";

  EXPECT_EQ(soak.frames(), frames);
  EXPECT_GE(c.rooms.size(), world_rooms().size()) << rooms;
  EXPECT_GE(c.character_lines, 1);
  EXPECT_GE(c.dances, 1);
  EXPECT_GE(c.deaths, 1);
  EXPECT_GE(c.saves, 1);
  EXPECT_GE(c.loads, 1);
  EXPECT_GE(c.area_maps, 1);
  EXPECT_GE(c.inventories, 1);
  EXPECT_GE(c.pauses, 1);
  EXPECT_GE(c.quit_dialogs, 1);
  EXPECT_GE(c.titles, 2);
  // "Never Mind" never quits.
  EXPECT_EQ(c.unasked_quits, 0);
  // Flat: what the last tenth holds is what the first held, give or take
  // the room and the pictures loaded at the moment (a few MB).
  EXPECT_LE(last, first + 4.0 * 1024 * 1024) << "seed " << seed;
  EXPECT_GE(c.drawn_frames, 1000);
}

}  // namespace
