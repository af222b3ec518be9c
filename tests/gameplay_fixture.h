// Shared set-up of the scenario tests: the whole game from its entry,
// headless, in a folder of its own beside the game's data, on a room 1 that
// the test writes, scripted frame by frame through the present hook.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "gameplay/loops.h"
#include "gameplay/startup.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/test_records.h"
#include "tests/test_util.h"

namespace scenario {

constexpr int STOPPED = 99;  // the status a hook ends a scenario with

[[noreturn]] inline void stop() { throw pf::program_end{STOPPED}; }

inline void down(int vk) { pf::inject::key(vk, true); }
inline void up(int vk) { pf::inject::key(vk, false); }
inline void tap(int vk) {  // one press, not held
  down(vk);
  up(vk);
}

constexpr int HERO_X = 16, HERO_Y = 80;  // column 10 of the room, on its path along row 10

// Room 1 with three empty planes of 20 x 15 cells, written by the engine's
// own map writer. Without furnish nothing but the hero's record is in it, so
// the loops are all that runs; furnish may set the room's path and settings
// and put object records into gol before the room is saved. A room the game
// plays needs the hero's record: one is added at (HERO_X, HERO_Y) when
// furnish gave none.
inline void write_room(const std::function<void(map&)>& furnish = nullptr) {
  std::filesystem::create_directories("maps/1");
  planexsize.assign(5, 0);
  planeysize.assign(5, 0);
  for (int i = 0; i < 3; ++i) {
    planexsize[i] = 20;
    planeysize[i] = 15;
  }
  gol = std::make_shared<gameobjlist>();
  map room;
  room.make();
  if (furnish) furnish(room);
  bool hero = false;
  for (const auto& g : *gol) hero = hero || (g->oparam1 == "player" && g->oparam4 == 0);
  if (!hero) {
    auto record = std::make_shared<gameobj>();
    record->oparam1 = "player";
    record->oparam2 = HERO_X;
    record->oparam3 = HERO_Y;
    gol->add(record);
  }
  testing::internal::CaptureStdout();
  room.savemap();
  testing::internal::GetCapturedStdout();
  gol.reset();
  map::platform_count = 0;
}

using testutil::record;

// Room n of world 1: a flat path through columns 2, 10 and 18 of row 10
// (world x -224 to 288), the hero on it at column 10, and what the records
// place.
inline void write_room_n(int n, const std::vector<record>& records) {
  const int was = stage;
  stage = n;
  write_room([&](map&) {
    map::platform_count = 3;
    const int cols[] = {2, 10, 18};
    for (int k = 0; k < 3; ++k) {
      map::platforms[k].x = map::camera[k].x = cols[k];
      map::platforms[k].y = map::camera[k].y = 10;
    }
    std::vector<record> all = {{"player", HERO_X, HERO_Y, 0}};
    all.insert(all.end(), records.begin(), records.end());
    for (const record& r : all) gol->add(testutil::object_of(r));
  });
  stage = was;
}

// Puts the hero into room n as a room change does, without a door's walks.
inline void enter_room(int n) {
  stage = n;
  nextroom();
  player[0]->mstate = HERO_FREE;
}

// Leaves for room n as a door does: the objects' states are stored with the
// room left, which is marked visited, so a return finds them as they were.
inline void leave_for_room(int n) {
  for (const auto& g : *gol)
    if (g != player[0] && g->temp == 0)
      if (unsigned char* st = gameobj::objstate(stage, g->enum_))
        *st = static_cast<unsigned char>(g->mstate & 255);
  *gameobj::visited(stage) = 1;
  enter_room(n);
}

// Adds an object of the room numbered n, in state mstate, to the room's list;
// spawned 1 marks one made while the room ran rather than read from its map.
inline void add_room_object(int n, int mstate, int spawned) {
  auto g = std::make_shared<gameobj>();
  g->enum_ = n;
  g->mstate = mstate;
  g->temp = spawned;
  gol->add(g);
}

// The signpost under the hero in the running room, made there when the cell
// is a plain one, given the three lines.
inline void sign_under_hero(const std::string& type, const std::string& dest,
                            const std::string& script) {
  plane* gp = here->planeat(gameplane);
  ASSERT_NE(gp, nullptr);
  const auto at = gp->mapat(static_cast<int>(player[0]->x), static_cast<int>(player[0]->y));
  auto sign = signloc::Create();
  sign->addtext(type, 0);
  sign->addtext(dest, 1);
  sign->addtext(script, 2);
  gp->setcell(at->x, at->y, sign);
}

// ---------------------------------------------------------------- pictures a test can read

// A strip whose frame k is one solid colour (red k * 4, green 255, the given
// blue), so a pixel tells which frame was drawn.
inline std::shared_ptr<pf::imagestrip> numbered_strip(int size, int count, int blue) {
  std::vector<unsigned char> px(static_cast<size_t>(size * count * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size * count; ++x) {
      unsigned char* p = &px[static_cast<size_t>((y * size * count + x) * 4)];
      p[0] = static_cast<unsigned char>(x / size * 4);
      p[1] = 255;
      p[2] = static_cast<unsigned char>(blue);
      p[3] = 255;
    }
  return pf::imagestrip::from_rgba(px.data(), size * count, size, size, size, count);
}

constexpr int FONT_BLUE = 100;

// The font becomes a numbered strip and the grain goes, so glyphs read back
// exactly.
inline void readable_font() {
  my_font = numbered_strip(8, 64, FONT_BLUE);
  my_grain.reset();
}

inline std::array<int, 3> pixel(int x, int y) {  // screen pixel, from the top-left
  unsigned char p[4];
  pf::read_pixels(x, y, 1, 1, p);
  return {p[0], p[1], p[2]};
}

// The frame of a numbered strip of the given blue at a screen pixel, or -1.
inline int frame_at(int x, int y, int blue) {
  const auto p = pixel(x, y);
  return p[1] == 255 && p[2] == blue && p[0] % 4 == 0 ? p[0] / 4 : -1;
}

// Whether a dialogue box at box shows the whole text, every glyph in place
// (with the readable font).
inline bool box_shows(const box_place& box, const std::string& text) {
  for (const glyph_place& g : box_layout(text, box.x, box.y, box.w))
    if (frame_at(320 + static_cast<int>(g.x) + 16, 240 + static_cast<int>(g.y) + 16, FONT_BLUE) !=
        g.frame)
      return false;
  return true;
}

// Where the scenario is: the title screen's frames are seen through its
// selection, and play begins after the title's 251 fade-out frames.
struct timeline {
  long title_first = 0, title_last = 0;
  bool answering = false;  // action A is being tapped through the opening scene
  void see(long f) {
    if (title_selection() < 0) return;
    if (title_first == 0) title_first = f;
    title_last = f;
  }
  // The frame's number within play (from 1), or 0 before play.
  long play(long f) const {
    return title_last != 0 && f > title_last + 251 ? f - title_last - 251 : 0;
  }
};

class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    // The game's data beside it, but its own save folder, its own room and no
    // high scores.
    for (const auto& entry : std::filesystem::directory_iterator(GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      const bool program = entry.is_regular_file() && name.find('.') == std::string::npos;
      if (name == "save" || name == "maps" || name == "Hiscore.dat" || program) continue;
      std::filesystem::create_symlink(entry.path(), name);
    }
    std::filesystem::create_directory("save");
    reset_game_globals();
    write_room();
    pf::seam::set_test_mode(true);
  }
  void TearDown() override {
    set_pause_hook(nullptr);
    reset_game_globals();
  }

  // Runs the game with the hook; a scenario that loses its way is stopped
  // after `limit` frames.
  static int run(std::function<void(long)> hook, long limit = 3000) {
    pf::seam::set_frame_hook([hook, limit](long f) {
      if (f > limit) {
        ADD_FAILURE() << "the scenario did not end";
        stop();
      }
      hook(f);
    });
    return pf::seam::run([] { game_main(0); });
  }

  // Holds Return from the first frame until the title screen has accepted a
  // new game, which skips the opening card on its first fully shown frame;
  // then answers the opening scene.
  static void hurry_to_play(timeline& t, long f) {
    if (f == 1) down(pf::KEY_RETURN);
    if (t.title_last != 0 && t.title_last == f - 1 && title_selection() < 0) up(pf::KEY_RETURN);
    answer_opening(t, f);
  }

  // Closes the boxes of the new game's opening scene as they come, with a
  // tap of action A every fourth frame, and lets go once the scene is over.
  static void answer_opening(timeline& t, long f) {
    const bool opening = t.play(f) > 0 && !cutscene.empty() && cutscene[SCENE_OPENING] == 0 &&
                         fadein < 0.0001f && screenchange == 1;
    if (opening) {
      t.answering = true;
      if (f % 4 == 0) down(pf::KEY_Z);
      if (f % 4 == 2) up(pf::KEY_Z);
    } else if (t.answering) {
      t.answering = false;
      up(pf::KEY_Z);
    }
  }

  // Plays to the first free frame of the hero, then hands each frame of play
  // to step with its number from there (1 on the first free frame);
  // at_freed runs once, just before. The opening scene walks the hero
  // across the room; he is put back where the room placed him before step
  // sees him. The game's lines are kept out of the way, in printed if
  // given, and shown only when something failed. A scenario longer than
  // `limit` frames in all fails.
  static int play_free(const std::function<void(long)>& step,
                       const std::function<void()>& at_freed = nullptr,
                       std::string* printed = nullptr, long limit = 3000) {
    timeline t;
    long freed = 0;
    float placed_x = 0, placed_y = 0;
    testing::internal::CaptureStdout();
    const int status = run(
        [&](long f) {
          t.see(f);
          hurry_to_play(t, f);
          if (t.play(f) == 0 || !player[0]) return;
          if (t.play(f) == 1) {
            placed_x = player[0]->x;
            placed_y = player[0]->y;
          }
          if (freed == 0 && player[0]->mstate == 0) {
            freed = f;
            player[0]->x = placed_x;
            player[0]->y = placed_y;
            if (at_freed) at_freed();
          }
          if (freed != 0) step(f - freed + 1);
        },
        limit);
    const std::string out = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::cerr << out;
    if (printed) *printed = out;
    return status;
  }

  testutil::scoped_folder dir_;
};

}  // namespace scenario
