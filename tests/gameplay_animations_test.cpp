// The character animation table: frame lists of representative animations,
// which sheets share a picture, where each stands, and the lines printed for
// strips that do not load.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "gameplay/animation_table.h"
#include "gameplay/animations.h"
#include "gameplay/state.h"
#include "gameplay/strip_table.h"
#include "platform/image.h"
#include "test_util.h"

namespace {

using frames = std::vector<std::array<int, 3>>;  // fr, time, danger

frames frames_of(const anim& a) {
  frames out;
  for (const auto& f : a.farray) out.push_back({f->fr, f->time, f->danger});
  return out;
}

std::string printed_by(void (*f)()) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

// Blank pictures of the sizes the table cuts, for every strip
// make_animations loads, all in one folder: the game's lookups ignore the
// case of "graphics/" and "Graphics/".
void write_pictures(const std::vector<std::string>& skip) {
  std::filesystem::create_directory("Graphics");
  for (const load_row& l : animation_table::loads) {
    const strip_row* r = l.strip;
    const std::string path = std::string("Graphics/") + r->name;
    bool skipped = false;
    for (const auto& s : skip) skipped = skipped || s == path;
    if (skipped) continue;
    const int w = r->w * r->columns, h = r->h * ((r->frames + r->columns - 1) / r->columns);
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 200);
    ASSERT_TRUE(pf::write_png(path, px.data(), w, h));
  }
}

class AnimationsTest : public testing::Test {
 protected:
  testutil::scoped_folder folder;
};

TEST_F(AnimationsTest, RowsHoldTheirFramesTimesAndHitFlags) {
  write_pictures({});
  printed_by(make_animations);  // quiet: every shared strip prints a line
  // clang-format off
  const struct {
    const char* name;
    const anim* a;
    frames expected;
  } rows[] = {
      {"walkup", walkup.get(), {{1, 9, 0}, {2, 9, 0}, {1, 9, 0}, {3, 9, 0}}},
      {"recoil",
       recoil.get(),
       {{63, 9, 0}, {62, 9, 0}, {61, 9, 0}, {60, 9, 0}, {59, 9, 0}, {58, 9, 0}, {57, 9, 0},
        {56, 9, 0}, {0, 4, 0}}},
      {"ppickup",
       ppickup.get(),
       {{32, 5, 0}, {33, 5, 0}, {34, 5, 0}, {35, 5, 0}, {36, 5, 0}, {37, 5, 0}, {38, 5, 0},
        {37, 5, 0}, {36, 5, 0}, {35, 5, 0}, {34, 5, 0}, {33, 5, 0}, {0, 6000000, 0}}},
      {"rock2", rock2.get(), {{16, 17, 13}, {18, 3000000, 0}}},
      {"rock3",
       rock3.get(),
       {{25, 10, 0}, {19, 10, 0}, {20, 10, 0}, {21, 10, 0}, {22, 10, 0}, {23, 10, 0},
        {24, 3000000, 0}}},
      {"pdeath",
       pdeath.get(),
       {{8, 12, 0}, {9, 12, 0}, {10, 12, 0}, {11, 12, 0}, {12, 12, 0}, {13, 12, 0}, {14, 12, 0},
        {14, 60000, 0}}},
      {"rocker4c", rocker4c.get(), {{9, 10, 13}, {11, 3000000, 0}}},
      {"rocker4d",
       rocker4d.get(),
       {{6, 10, 0}, {1, 10, 0}, {2, 10, 0}, {3, 10, 0}, {4, 10, 0}, {5, 10, 0}, {0, 3000000, 0}}},
      {"angelstand", angelstand.get(), {}},
      {"patientattack",
       patientattack.get(),
       {{8, 9, 0}, {9, 9, 0}, {10, 9, 0}, {11, 9, 0}, {10, 9, 0}, {11, 9, 0}, {10, 9, 0},
        {11, 9, 0}, {10, 9, 0}, {9, 9, 0}, {8, 9, 0}, {0, 200, 0}}},
      {"patientrecoil",
       patientrecoil.get(),
       {{19, 6, 0}, {18, 6, 0}, {17, 4, 0}, {18, 9, 0}, {19, 9, 0}, {0, 9, 0}}},
      {"patientstand",
       patientstand.get(),
       {{0, 30, 0}, {1, 30, 0}, {2, 30, 0}, {3, 30, 0}, {4, 30, 0}, {5, 30, 0}, {6, 30, 0},
        {7, 30, 0}, {8, 30, 0}, {9, 1705032704, 0}}},
      {"mannequinattack",
       mannequinattack.get(),
       {{0, 9, 0}, {1, 9, 1}, {2, 9, 1}, {3, 9, 0}, {4, 200, 0}}},
      {"mannequinrise", mannequinrise.get(), {{16, 20, 0}, {17, 20, 0}, {18, 20, 0}, {19, 20, 0}, {4, 6, 0}}},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.a, nullptr);
    EXPECT_EQ(frames_of(*r.a), r.expected);
    EXPECT_EQ(r.a->loop, 1);
  }
}

// The Devil's scene counts on this: frame 5 for 11 steps, frame 4 from step 216.
TEST_F(AnimationsTest, TheDevilsDanceReachesItsHeldFrameAtStep216) {
  write_pictures({});
  printed_by(make_animations);  // quiet: every shared strip prints a line
  graph g;
  g.play(rocker2);
  std::vector<int> shown;
  for (int step = 1; step <= 216; ++step) {
    g.animate();
    shown.push_back(g.fr);
  }
  EXPECT_EQ(shown[10], 5);
  EXPECT_EQ(shown[11], 6);
  EXPECT_EQ(shown[214], 5);
  EXPECT_EQ(shown[215], 4);
}

TEST_F(AnimationsTest, SheetsAreSharedAndPlacedByTheirHandles) {
  write_pictures({});
  printed_by(make_animations);  // quiet: every shared strip prints a line
  ASSERT_TRUE(walkleft->file && pdeath->file && rocker1->file && angelstand->file &&
              rocker4->file && patientidle->file && patientstand->file && mannequinidle->file);
  for (const auto* a : {&walkdleft, &walkup, &recoil, &ppickup, &rockfail1}) {
    EXPECT_EQ((*a)->file, walkleft->file);
  }
  EXPECT_EQ(rocker2->file, rocker1->file);
  EXPECT_EQ(patientscuttle->file, patientidle->file);
  EXPECT_EQ(mannequinrise->file, mannequinidle->file);
  // The same files loaded twice are distinct pictures, placed differently.
  EXPECT_NE(angelstand->file, rocker1->file);
  EXPECT_NE(mannequinidle->file, rocker4->file);

  const struct {
    const pf::imagestrip* strip;
    const strip_row& row;
  } sheets[] = {
      {walkleft->file.get(), strips::braskb},
      {pdeath->file.get(), strips::braskc},
      {rocker1->file.get(), strips::angel},
      {angelstand->file.get(), strips::angel},
      {rocker4->file.get(), strips::god},
      {patientidle->file.get(), strips::patient},
      {patientstand->file.get(), strips::patientstand},
      {mannequinidle->file.get(), strips::mannequin},
      {sprayanim.get(), strips::spray},
      {bloodanim1.get(), strips::blood1},
      {bloodanim2.get(), strips::blood2},
  };
  for (const auto& sh : sheets) {
    SCOPED_TRACE(sh.row.name);
    ASSERT_NE(sh.strip, nullptr);
    EXPECT_EQ(sh.strip->frames(), sh.row.frames);
    EXPECT_EQ(sh.strip->width(), sh.row.w);
    EXPECT_EQ(sh.strip->height(), sh.row.h);
    EXPECT_EQ(sh.strip->handle_x(), sh.row.hx);
    EXPECT_EQ(sh.strip->handle_y(), sh.row.hy);
  }
}

// Each row's global plays the row's frames, on the strip of its sheet, and
// each plain strip is placed by its row.
TEST_F(AnimationsTest, EveryAnimationPlaysItsRow) {
  write_pictures({});
  printed_by(make_animations);  // quiet: every shared strip prints a line
  for (const load_row& l : animation_table::loads) {
    SCOPED_TRACE(l.strip->name);
    if (l.picture) {
      const pf::imagestrip* p = (game_state.*l.picture).get();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->frames(), l.strip->frames);
      EXPECT_EQ(p->handle_x(), l.strip->hx);
      EXPECT_EQ(p->handle_y(), l.strip->hy);
    }
    for (const animation_row& row : l.animations) {
      SCOPED_TRACE(&row - l.animations.begin());
      const std::shared_ptr<anim>& a = game_state.*row.global;
      ASSERT_TRUE(a && a->file);
      EXPECT_EQ(a->file, (game_state.*l.animations.begin()->global)->file);
      EXPECT_EQ(a->file->frames(), l.strip->frames);
      EXPECT_EQ(a->file->handle_x(), l.strip->hx);
      EXPECT_EQ(a->file->handle_y(), l.strip->hy);
      frames expected;
      for (const frame_run& r : row.runs) {
        const int step = r.first <= r.last ? 1 : -1;
        for (int f = r.first;; f += step) {
          expected.push_back({f, r.time, f == r.first ? r.danger : 0});
          if (f == r.last) break;
        }
      }
      EXPECT_EQ(frames_of(*a), expected);
    }
  }
}

TEST_F(AnimationsTest, AMissingStripIsNamedAndLeavesItsAnimationsWithoutAPicture) {
  const std::vector<std::string> missing = {"!patient.png", "!angel.png"};
  write_pictures({"Graphics/" + missing[0], "Graphics/" + missing[1]});
  const std::string out = printed_by(make_animations);
  // Sheet by sheet in the table's order: a missing sheet is named by the
  // animation that loads it, each time it is loaded, and every animation
  // made to share a strip prints a blank line of its own.
  std::string expected;
  for (const load_row& l : animation_table::loads) {
    if (l.animations.size() == 0) continue;  // a plain strip, and none is missing
    for (const std::string& name : missing)
      if (name == l.strip->name) expected += "Couldn't load: " + name + "\n";
    for (size_t i = 1; i < l.animations.size(); ++i) expected += "Couldn't load: \n";
  }
  EXPECT_EQ(out, expected);
  EXPECT_NE(out.find("Couldn't load: !patient.png\n"), std::string::npos);
  EXPECT_FALSE(patientidle->file);
  EXPECT_FALSE(patientscuttle->file);
  EXPECT_EQ(frames_of(*patientscuttle), (frames{{21, 6, 0}, {22, 6, 0}, {23, 6, 0}, {24, 6, 0}}));
  EXPECT_TRUE(patientstand->file);
  EXPECT_TRUE(mannequinidle->file);
}

}  // namespace
