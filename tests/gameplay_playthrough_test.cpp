// Play-throughs: the delivered game, world and story played from the title
// screen to each of its endings through the keyboard alone, as a player
// would. A route is a list of steps ("walk to", "take the door to room 4",
// "read the floor plan", "talk to the Preacher", "dance on the beat"); each
// step looks at what the screen shows (where the hero stands, what is open)
// and presses or lets go of keys. Nothing in the game is set by the test.
//
// No check reads the screen, so the seam's draw hook takes every draw and the
// frames are not drawn: logic and output do not depend on drawing, which one
// play-through run both ways shows frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/text.h"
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

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- what the screen shows

avatar* hero() { return player[0].get(); }

// The hero walks and nothing modal is open: the play loop is running.
bool hero_free() {
  return hero() && hero()->mstate == HERO_FREE && screenchange == 0 && title_selection() < 0 &&
         savepage_selection() < 0;
}

const plane* game_plane() { return here ? here->planeat(gameplane) : nullptr; }

int hero_col() {
  const plane* p = game_plane();
  return p && hero() ? p->mapat(static_cast<int>(hero()->x), static_cast<int>(hero()->y))->x : -1;
}

// A signpost of the current room: its column and its prompt's key.
struct sign_at {
  int col = -1;
  int key = 0;
};

// The first player's key for the control of a Type's prompt.
int prompt_key(int type) {
  const signpost_type* t = signpost_types::of(type);
  return controlset[0][PROMPT_CONTROL[t ? t->prompt : PROMPT_A]];
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The first signpost, from the left, whose line holds the text (in capitals,
// as the game reads it), or starts with it.
sign_at find_sign(int line, const std::string& text, bool starts = false) {
  const plane* p = game_plane();
  if (!p) return {};
  for (int c = 0; c < p->xsize; ++c)
    for (int r = 0; r < p->ysize; ++r) {
      const maploc* cell = p->cell(c, r);
      const size_t found = cell ? upper(cell->read(line)).find(text) : std::string::npos;
      if (found == 0 || (found != std::string::npos && !starts))
        return {c, prompt_key(std::atoi(cell->read(0).c_str()))};
    }
  return {};
}

// The door of the current room that leads to room n.
sign_at door_to_room(int n) { return find_sign(1, std::to_string(n) + ",", true); }

template <class T>
std::shared_ptr<T> find_object(const std::function<bool(const T&)>& which) {
  if (!gol) return nullptr;
  for (const auto& g : *gol)
    if (auto t = std::dynamic_pointer_cast<T>(g); t && which(*t)) return t;
  return nullptr;
}

// ---------------------------------------------------------------- the player

constexpr int NO_KEY = 0;

// A player at the keyboard following a route, one step at a time. A step is
// asked at every present what to do next and says when it is done.
class route : public testutil::held_keys {
 public:
  using step_fn = std::function<bool(route&)>;

  // The frame limit only catches a route that has lost its way.
  route& then(const std::string& what, step_fn fn, long patience = 12000) {
    steps_.push_back({what, std::move(fn), patience});
    return *this;
  }

  // The frame being shown and the number of boxes opened so far.
  long frame() const { return frame_; }
  // The millisecond clock as frame f was presented.
  long clock_at(long f) const {
    return f >= 0 && f < static_cast<long>(clock_.size()) ? clock_[static_cast<size_t>(f)] : 0;
  }
  int boxes() const { return boxes_; }

  // Answers whatever is open (a box, the area map, a card, the death notice)
  // with action A, as a player reading each line: one press once the line
  // has come out, none while it fades.
  void answer() {
    for (int k : std::set<int>(held()))
      if (k != pf::KEY_Z) let_go(k);
    if (holding(pf::KEY_Z)) {
      let_go(pf::KEY_Z);
      return;
    }
    if (frame_ < next_press_) return;
    hold(pf::KEY_Z);
    next_press_ = frame_ + 8 + box_length_ / 2;
  }

  // Plays the game from its start with the route; returns its exit status.
  // With every_frame_drawn false the frames are not drawn.
  int play(bool every_frame_drawn) {
    set_clickbox_hook([this](const box_call& b) {
      ++boxes_;
      box_length_ = static_cast<long>(b.text.size());
      next_press_ = frame_ + box_length_ / 2 + 2;
      seen_.push_back(b.text);
    });
    // A player lets go of the keys while the game waits without presenting
    // (after a save, before the load page goes).
    set_pause_hook([this] { let_go_all(); });
    pf::seam::set_frame_hook([this](long f) {
      frame_ = f;
      clock_.resize(static_cast<size_t>(f) + 1, 0);
      clock_[static_cast<size_t>(f)] = pf::millisecs();
      record();
      for (int guard = 0; guard < 8 && next_ < steps_.size(); ++guard) {
        step& s = steps_[next_];
        if (started_ == 0) started_ = f;
        if (f - started_ > s.patience) {
          lost("the step \"" + s.what + "\" did not finish in " + std::to_string(s.patience) +
               " frames");
        }
        if (!s.fn(*this)) return;
        log_.push_back(std::to_string(f) + " " + s.what);
        ++next_;
        started_ = 0;
      }
      if (next_ >= steps_.size()) answer();  // the ending's cards and lines
    });
    // Undrawn: the draw hook takes every draw and does nothing with it.
    if (!every_frame_drawn)
      pf::seam::set_draw_hook([](const pf::seam::draw_call&) { return true; });
    testing::internal::CaptureStdout();
    const int status = pf::seam::run([] { game_main(0); });
    pf::seam::set_draw_hook(nullptr);
    printed = testing::internal::GetCapturedStdout();
    if (!lost_.empty()) ADD_FAILURE() << lost_;
    lost_.clear();
    set_pause_hook(nullptr);
    set_clickbox_hook(nullptr);
    if (testing::Test::HasFailure()) {
      for (const std::string& l : log_) std::cerr << "  done at frame " << l << "\n";
      std::cerr << "  the last frames (room, modal, hero x,y state frame health, flags 0-5, "
                   "ratings | enemies | keys):\n";
      for (const std::string& l : recent_) std::cerr << "  " << l << "\n";
      if (next_ < steps_.size()) std::cerr << "  stuck in: " << steps_[next_].what << "\n";
    }
    return status;
  }

  static constexpr int STUCK = 98;

  // Stops a route that cannot go on, saying where it was.
  [[noreturn]] static void lost(const std::string& why) {
    std::string where = "room " + std::to_string(stage) + ", column " + std::to_string(hero_col());
    if (hero())
      where += ", health " + std::to_string(hero()->health) + ", state " +
               std::to_string(hero()->mstate);
    lost_ = why + " (" + where + ")";
    throw pf::program_end{STUCK};
  }
  static inline std::string lost_;
  std::string printed;
  // What the game was doing at every frame, to compare two runs by.
  std::vector<std::string> trace;
  // Whether a box showed exactly this text.
  bool saw_box(const std::string& text) const {
    return std::find(seen_.begin(), seen_.end(), text) != seen_.end();
  }

 private:
  struct step {
    std::string what;
    step_fn fn;
    long patience;
  };

  void record() {
    std::string line = std::to_string(stage) + " " + std::to_string(screenchange);
    if (hero())
      line += " " + std::to_string(hero()->x) + "," + std::to_string(hero()->y) + " " +
              std::to_string(hero()->mstate) + " " + std::to_string(hero()->fr) + " " +
              std::to_string(hero()->health);
    for (size_t k = 0; k < std::min<size_t>(cutscene.size(), 6); ++k)
      line += " " + std::to_string(cutscene[k]);
    line += " " + std::to_string(avatar::firstrating) + " " + std::to_string(avatar::secondrating);
    trace.push_back(line);
    // The last frames in more detail, for a route that loses its way.
    std::string d = std::to_string(frame_) + ": " + line + " |";
    if (gol)
      for (const auto& g : *gol)
        if (auto b = std::dynamic_pointer_cast<baddie>(g))
          d += " " + std::to_string(b->mstate) + "@" + std::to_string(static_cast<int>(b->x)) +
               "," + std::to_string(static_cast<int>(b->y));
    d += " |";
    for (int k : held()) d += " " + std::to_string(k);
    recent_.push_back(d);
    if (recent_.size() > 40) recent_.pop_front();
  }

  std::vector<step> steps_;
  size_t next_ = 0;
  long started_ = 0;
  long frame_ = 0;
  std::vector<long> clock_;
  long next_press_ = 0;
  long box_length_ = 0;
  int boxes_ = 0;
  std::vector<std::string> log_;
  std::vector<std::string> seen_;
  std::deque<std::string> recent_;
};

// ---------------------------------------------------------------- the steps

// The title: Return until a new game (or, with load, the saved one) is
// accepted; then the load page takes its slot with action A.
route::step_fn from_title(bool load) {
  bool seen = false;
  return [=](route& r) mutable {
    if (title_selection() >= 0) {
      seen = true;
      const int want = load ? 0 : 1;
      if (title_selection() != want) {
        r.let_go(pf::KEY_RETURN);
        r.tap(pf::KEY_DOWN);
      } else {
        r.hold(pf::KEY_RETURN);
      }
      return false;
    }
    if (!seen) {
      r.hold(pf::KEY_RETURN);  // through the opening card
      return false;
    }
    r.let_go(pf::KEY_RETURN);
    if (!load) return true;
    if (savepage_selection() >= 0) {
      // The page opens on the middle slot, where the save went.
      if (r.holding(pf::KEY_Z))
        r.let_go(pf::KEY_Z);
      else
        r.hold(pf::KEY_Z);
      return false;
    }
    return hero_free();
  };
}

// Lets the game run, answering what opens, until the hero is free and cond
// holds.
route::step_fn until(std::function<bool()> cond) {
  return [=](route& r) {
    if (hero_free() && cond()) {
      r.let_go_all();
      return true;
    }
    if (hero_free())
      r.let_go_all();
    else
      r.answer();
    return false;
  };
}

// The hero's way past the awake enemies ahead of him, towards x: where the
// room lets him step up or down, he keeps well off their line (their spray
// reaches 160 pixels, eight times his vertical distance counted), which also
// keeps them from barring his way. Returns the key to hold.
int way_past_enemies(float target_x) {
  const avatar& h = *hero();
  const int leeway = here ? here->leeway : 0;
  if (leeway == 0 || map::platform_count < 1) return NO_KEY;
  const int dir = target_x > h.x ? 1 : -1;
  float nearest_dy = 1e9f, enemy_y = 0;
  for (const auto& g : *gol) {
    const auto b = std::dynamic_pointer_cast<baddie>(g);
    if (!b || b->mstate == ENEMY_DORMANT || b->mstate == ENEMY_DEAD || b->mstate == MSTATE_HIDDEN)
      continue;
    const float ahead = (b->x - h.x) * static_cast<float>(dir);
    if (ahead < -96 || ahead > 224 || std::fabs(b->x - h.x) > std::fabs(target_x - h.x) + 96)
      continue;
    const float dy = std::fabs(b->y - h.y);
    if (dy < nearest_dy) {
      nearest_dy = dy;
      enemy_y = b->y;
    }
  }
  if (nearest_dy >= 22) return NO_KEY;
  // Away from it, to the edge of the band he may walk in.
  const float line = static_cast<float>(map::platforms_world[0].y);
  const float band = 32.0f * static_cast<float>(leeway);
  const bool up = enemy_y > h.y || (enemy_y == h.y && h.y >= line);
  const float edge = up ? line - band : line + band;
  if (std::fabs(h.y - edge) < 1.5f) return NO_KEY;  // as far as he can go
  return up ? pf::KEY_UP : pf::KEY_DOWN;
}

// One frame of walking towards world x; true once he stands within 2 pixels
// of it (he walks 4 a frame).
bool walk_towards_x(route& r, float x) {
  if (std::fabs(hero()->x - x) <= 2) return true;
  const int aside = way_past_enemies(x);
  r.hold_only(aside != NO_KEY ? aside : hero()->x < x ? pf::KEY_RIGHT : pf::KEY_LEFT);
  return false;
}

// One frame of walking towards column col; true once he stands in it.
bool walk_towards(route& r, int col) {
  if (hero_col() == col) return true;
  walk_towards_x(r, static_cast<float>(game_plane()->worldat(col, 0)->x));
  return false;
}

// Answers the death notice and the cards until the title screen shows.
route::step_fn until_title() {
  return [](route& r) {
    if (title_selection() >= 0) {
      r.let_go_all();
      return true;
    }
    r.answer();
    return false;
  };
}

// Through the door to room n: to its signpost and its prompt held until the
// hero walks free in room n, or, through the last door, until the last scene
// holds him.
route::step_fn door(int n) {
  int from = -1;
  return [=](route& r) mutable {
    if (from < 0) from = stage;
    if (n == ROOM_ENDING && hero()->mstate == HERO_HELD) {
      r.let_go_all();
      return true;
    }
    if (stage != from) {
      if (hero_free()) {
        r.let_go_all();
        return true;
      }
      r.answer();  // a scene on arrival
      return false;
    }
    if (!hero_free()) {
      r.answer();  // the walk out, or a scene met on the way
      return false;
    }
    const sign_at d = door_to_room(n);
    if (d.col < 0) route::lost("no door to room " + std::to_string(n));
    // A side door is the end of the room, walked into.
    const int at = hero_col();
    if (at == d.col || at == d.col + 1)
      r.hold_only(d.key);
    else
      walk_towards(r, d.col);
    return false;
  };
}

// Reads the signpost whose text holds words: to it, action A, and every box
// and screen it opens answered.
route::step_fn read(const std::string& words) {
  int opened = -1;
  return [=](route& r) mutable {
    if (opened >= 0) {
      if (r.boxes() == opened || !hero_free()) {
        if (hero_free())
          r.hold(pf::KEY_Z);
        else
          r.answer();
        return false;
      }
      r.let_go_all();
      return true;
    }
    if (!hero_free()) {
      r.answer();
      return false;
    }
    const sign_at s = find_sign(2, words);
    if (s.col < 0) route::lost("no signpost saying " + words);
    if (!walk_towards(r, s.col)) return false;
    r.hold_only(pf::KEY_Z);
    opened = r.boxes();
    return false;
  };
}

// Takes the item lying in the room: up to it, action A, the message answered.
route::step_fn take(int item) {
  return [=](route& r) {
    const auto it = find_object<game_item>([&](const game_item& g) { return g.oparam4 == item; });
    if (!it) route::lost("no item " + std::to_string(item) + " here");
    if (!hero_free()) {
      r.answer();
      return false;
    }
    if (it->mstate == IGOT) {
      r.let_go_all();
      return true;
    }
    if (hero()->dist(*it) < 48)
      r.hold_only(pf::KEY_Z);
    else
      walk_towards_x(r, it->x);
    return false;
  };
}

// How the hero dances when asked: each press on a beat, each half a beat off
// it, or no press at all.
enum class moves { on_beat, off_beat, none };

// Dances with a character: once its first move shows (the first beat after
// the count), the dance's clock started 23 frames before; one press a beat,
// of the key that matches the move it shows.
class dancing {
 public:
  explicit dancing(moves how) : how_(how) {}

  // True while the dance runs and the keys are the dance's.
  bool step(route& r, const character& npc) {
    const bool moving = npc.anime && (npc.anime == npc.rocka1 || npc.anime == npc.rocka2 ||
                                      npc.anime == npc.rocka3);
    if (origin_ < 0) {
      if (!moving) return false;
      origin_ = r.clock_at(r.frame() - 24);
      beat_ = 1;
    }
    const long e = r.clock_at(r.frame()) - origin_;  // what the next frame reads
    const long length = npc.oparam4 == KIND_DEVIL ? 36000 : 72000;
    if (e > length) {
      origin_ = -1;  // over: the verdict follows
      return false;
    }
    const long at = beat_ * BEAT + (how_ == moves::off_beat ? BEAT / 2 : 0);
    if (how_ != moves::none && e >= at) {
      r.tap(npc.anime == npc.rocka2 ? pf::KEY_S : npc.anime == npc.rocka3 ? pf::KEY_D : pf::KEY_A);
      ++beat_;
    }
    return true;
  }

 private:
  static constexpr long BEAT = 375;
  moves how_;
  long origin_ = -1;
  long beat_ = 1;
};

std::shared_ptr<character> find_character(int kind) {
  return find_object<character>([kind](const character& c) { return c.oparam4 == kind; });
}

// Goes to stand dx pixels left of the character of that kind, meeting it (its
// scene plays on the way) and, with talk, talking to it: action A and every
// line answered, dancing when it asks.
route::step_fn meet(int kind, float dx, bool talk, moves how = moves::on_beat) {
  int opened = -1;
  auto dance = std::make_shared<dancing>(how);
  return [=](route& r) mutable {
    const auto npc = find_character(kind);
    if (!npc) route::lost("nobody of kind " + std::to_string(kind) + " here");
    if (dance->step(r, *npc)) return false;
    if (!hero_free()) {
      r.answer();
      return false;
    }
    if (opened >= 0) {
      if (r.boxes() == opened) {
        r.hold_only(pf::KEY_Z);
        return false;
      }
      r.let_go_all();
      return true;
    }
    if (!walk_towards_x(r, npc->x - dx)) return false;
    if (!talk) {
      r.let_go_all();
      return true;
    }
    r.hold_only(pf::KEY_Z);
    opened = r.boxes();
    return false;
  };
}

// Where each character is met and spoken to from: the Preacher and the God
// answer only a hero on their left, the Devil and the Angel one close by.
constexpr float PREACHER_DX = 128, DEVIL_DX = 64, ANGEL_DX = 64, GOD_DX = 112;

// Ends the game from the quit dialog: Esc, then "Alright".
route::step_fn quit() {
  return [](route& r) {
    // A press of action A once the dialog shows, not one held into it.
    if (screenchange == 1 && hero()->mstate == HERO_FREE) {
      if (r.holding(pf::KEY_Z))
        r.let_go(pf::KEY_Z);
      else
        r.hold(pf::KEY_Z);
    } else {
      r.hold_only(pf::KEY_ESCAPE);
    }
    return false;
  };
}

// Walks into the nearest awake enemy and stays there until he dies.
route::step_fn give_in() {
  return [](route& r) {
    if (hero()->health <= 0) {
      r.let_go_all();
      return true;
    }
    const auto b = hero()->nearest_baddie();
    if (!hero_free() || !b) {
      r.hold_only(NO_KEY);
      return false;
    }
    r.hold_only(b->x < hero()->x ? pf::KEY_LEFT : pf::KEY_RIGHT);
    return false;
  };
}

// ---------------------------------------------------------------- the fixture

class PlayThrough : public testing::Test {
 protected:
  void SetUp() override {
    testutil::link_game_data();
    reset_game_globals();
    pf::seam::set_test_mode(true);
  }
  void TearDown() override {
    pf::seam::set_draw_hook(nullptr);
    reset_game_globals();
  }

  testutil::scoped_folder dir_;
};

// Stops the route unless the story stands where it should.
route::step_fn expect(const std::string& what, std::function<bool()> holds) {
  return [=](route&) {
    if (!holds()) route::lost("expected " + what);
    return true;
  };
}

bool flag_is(int n, int v) { return cutscene.size() > static_cast<size_t>(n) && cutscene[n] == v; }

// ---------------------------------------------------------------- the story's ways

void new_game(route& r) {
  r.then("the title: a new game", from_title(false)).then("the opening scene", until([] {
                                                            return flag_is(SCENE_OPENING, 1);
                                                          }));
}

void ward_to_hall(route& r) {
  r.then("west to the corridor", door(2)).then("west to the hall", door(3));
}
void hall_to_chapel(route& r) {
  r.then("east to the corridor", door(2))
      .then("east to the ward", door(1))
      .then("east to the chapel", door(8));
}
void chapel_to_hall(route& r) {
  r.then("west to the ward", door(1))
      .then("west to the corridor", door(2))
      .then("west to the hall", door(3));
}
void hall_to_theatre(route& r) {
  r.then("up the stairs", door(4))
      .then("east to the records office", door(10))
      .then("the office's floor plan", read("THE FLOOR PLAN"))
      .then("east to the theatre: the God's scene", door(19))
      .then("the God met", expect("the God's scene played", [] { return flag_is(SCENE_GOD, 1); }));
}

// The Preacher's errand as far as the Angel's promise to wait: his scene, the
// Devil's with the first dance, the Angel's, and the talks that carry the
// errand between them. The hero starts free in the ward and ends by the
// Angel in the chapel.
void errand(route& r, moves first_dance) {
  ward_to_hall(r);
  r.then("the Preacher's scene", meet(KIND_PREACHER, PREACHER_DX, false))
      .then("sent for shoes", expect("his errand at 1", [] { return flag_is(SCENE_PREACHER, 1); }))
      .then("down to the cellar", door(21))
      .then("the flashlight", take(ITEM_FLASHLIGHT))
      .then("east to the boiler room", door(22))
      .then("the Devil's scene and the first dance", meet(KIND_DEVIL, DEVIL_DX, false, first_dance))
      .then("danced", expect("the Devil's scene played", [] { return flag_is(SCENE_DEVIL, 1); }))
      .then("west to the cellar", door(21))
      .then("up to the hall", door(3))
      .then("the Preacher: the shoes will do", meet(KIND_PREACHER, PREACHER_DX, true))
      .then("sent for leathers",
            expect("his errand at 2", [] { return flag_is(SCENE_PREACHER, 2); }));
  hall_to_chapel(r);
  r.then("the Angel's scene", meet(KIND_ANGEL, ANGEL_DX, false))
      .then("the Angel met", expect("her scene played", [] { return flag_is(SCENE_ANGEL, 1); }));
  chapel_to_hall(r);
  r.then("the Preacher: the leathers will do", meet(KIND_PREACHER, PREACHER_DX, true))
      .then("sent for a pompadour",
            expect("his errand at 3", [] { return flag_is(SCENE_PREACHER, 3); }));
  hall_to_chapel(r);
  r.then("the Angel: she will wait", meet(KIND_ANGEL, ANGEL_DX, true))
      .then("she waits", expect("her promise", [] { return flag_is(SCENE_ANGEL, 2); }));
}

// The last word with the Preacher: his dance, or his errand refused.
void pompadour(route& r, moves dance) {
  chapel_to_hall(r);
  r.then("the Preacher: the pompadour", meet(KIND_PREACHER, PREACHER_DX, true, dance))
      .then("errand done", expect("his errand at 4", [] { return flag_is(SCENE_PREACHER, 4); }));
}

void strength_ending(route& r) {
  hall_to_chapel(r);
  r.then("the Angel's last talk", meet(KIND_ANGEL, ANGEL_DX, true));
}

void skill_ending(route& r, moves dance) {
  hall_to_theatre(r);
  r.then("the God's talk and dance", meet(KIND_GOD, GOD_DX, true, dance));
}

bool has_line(const std::string& printed, const std::string& line) {
  return printed.find(line + "\n") != std::string::npos;
}

const char* const VERDICTS[] = {"Good skill, Strength Path", "Poor skill, Strength Path",
                                "Good skill, Skill Path", "Poor skill, Skill Path"};

// The one verdict line the run printed, or "" for none.
std::string verdict(const std::string& printed) {
  std::string found;
  for (const char* v : VERDICTS)
    if (has_line(printed, v)) found += (found.empty() ? "" : " and ") + std::string(v);
  return found;
}

// The way to the ending door, as far as the key: the Preacher opens the
// cellar, the Angel met opens the tunnel, and the tunnel's plan (the last
// floor plan) brings the key out in the morgue. Back in the hall with it, the
// hero saves at the payphone and leaves the game.
void to_the_key_and_save(route& r) {
  new_game(r);
  ward_to_hall(r);
  r.then("the Preacher's scene", meet(KIND_PREACHER, PREACHER_DX, false))
      .then("down to the cellar", door(21))
      .then("the flashlight", take(ITEM_FLASHLIGHT))
      .then("east to the boiler room", door(22))
      .then("the Devil's scene and the first dance",
            meet(KIND_DEVIL, DEVIL_DX, false, moves::off_beat))
      .then("west to the cellar", door(21))
      .then("up to the hall", door(3));
  hall_to_chapel(r);
  r.then("the Angel's scene", meet(KIND_ANGEL, ANGEL_DX, false));
  chapel_to_hall(r);
  r.then("down to the cellar", door(21))
      .then("east to the boiler room", door(22))
      .then("east to the stores", door(23))
      .then("east to the tunnel", door(24))
      .then("the scrawled plan", read("SCRAWLED IN RED"))
      .then("the last floor plan", expect("map level 3", [] { return *gameobj::maps(1, 1) == 3; }))
      .then("west to the stores", door(23))
      .then("west to the boiler room", door(22))
      .then("west to the cellar", door(21))
      .then("up to the hall", door(3));
  hall_to_chapel(r);
  r.then("up in the lift", door(9))
      .then("west to the morgue", door(11))
      .then("the key", take(ITEM_APARTMENT_KEY))
      .then("east to the lift", door(9))
      .then("down to the chapel", door(8));
  chapel_to_hall(r);
  r.then("a message to himself", read("A PAYPHONE"))
      .then("saved", expect("a save in the middle slot", [] { return fs::exists("save/2.sav"); }))
      .then("the quit dialog", quit());
}

// From the title's load entry, the saved game on: up to the roof with the key
// and through the last door.
void load_and_leave_by_the_roof(route& r) {
  r.then("the title: load", from_title(true))
      .then("where he saved",
            expect("the hall, with the key",
                   [] { return stage == 3 && inv && inv->got(ITEM_APARTMENT_KEY); }))
      .then("up the stairs", door(4))
      .then("up to the roof", door(12))
      .then("the last door", door(ROOM_ENDING));
}

// Ended after the save, the game goes on in a second run from the title's
// load entry to the ending door, which prints no verdict.
TEST_F(PlayThrough, TheEndingDoorSavedAndLoaded) {
  route first;
  to_the_key_and_save(first);
  EXPECT_EQ(first.play(false), 0);
  EXPECT_EQ(verdict(first.printed), "");

  reset_game_globals();  // a new start of the program
  route second;
  load_and_leave_by_the_roof(second);
  EXPECT_EQ(second.play(false), 0);
  EXPECT_EQ(verdict(second.printed), "");
  EXPECT_TRUE(second.saw_box("Ilvane, I'm coming... "));
}

// Drawing skipped changes nothing but the pictures: the loaded game played to
// the ending door with every frame drawn and with none, the same frame for
// frame and line for line.
TEST_F(PlayThrough, TheSameWhetherDrawnOrNot) {
  route saving;
  to_the_key_and_save(saving);
  ASSERT_EQ(saving.play(false), 0);
  route ways[2];
  for (bool drawn : {true, false}) {
    reset_game_globals();
    route& r = ways[drawn ? 0 : 1];
    load_and_leave_by_the_roof(r);
    EXPECT_EQ(r.play(drawn), 0);
  }
  EXPECT_EQ(ways[0].printed, ways[1].printed);
  ASSERT_EQ(ways[0].trace.size(), ways[1].trace.size());
  for (size_t f = 0; f < ways[0].trace.size(); ++f)
    ASSERT_EQ(ways[0].trace[f], ways[1].trace[f]) << "frame " << f;
}

TEST_F(PlayThrough, StrengthPathGood) {
  route r;
  new_game(r);
  errand(r, moves::on_beat);
  pompadour(r, moves::on_beat);
  strength_ending(r);
  EXPECT_EQ(r.play(false), 0);
  EXPECT_EQ(verdict(r.printed), "Good skill, Strength Path");
}

TEST_F(PlayThrough, SkillPathGood) {
  route r;
  new_game(r);
  errand(r, moves::on_beat);
  pompadour(r, moves::on_beat);
  skill_ending(r, moves::on_beat);
  EXPECT_EQ(r.play(false), 0);
  EXPECT_EQ(verdict(r.printed), "Good skill, Skill Path");
}

// Dies to the patients the God's scene wakes, then starts again from the
// title and takes the Skill Path without dancing a step of the God's dance.
TEST_F(PlayThrough, SkillPathPoorAfterADeath) {
  route r;
  new_game(r);
  ward_to_hall(r);
  hall_to_theatre(r);
  r.then("into the patients", give_in()).then("the death, back to the title", until_title());
  new_game(r);
  errand(r, moves::on_beat);
  chapel_to_hall(r);
  skill_ending(r, moves::none);
  EXPECT_EQ(r.play(false), 0);
  EXPECT_TRUE(r.saw_box("You Are Dead"));
  EXPECT_EQ(verdict(r.printed), "Poor skill, Skill Path");
}

// The Devil's dance danced off the beat: the Preacher's errand ends with his
// dance turned down, and the Angel's last talk rates it poor.
TEST_F(PlayThrough, StrengthPathPoor) {
  route r;
  new_game(r);
  errand(r, moves::off_beat);
  pompadour(r, moves::on_beat);  // he is no longer asked to dance
  strength_ending(r);
  EXPECT_EQ(r.play(false), 0);
  EXPECT_EQ(verdict(r.printed), "Poor skill, Strength Path");
}

}  // namespace
