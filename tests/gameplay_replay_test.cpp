// The replay tool: its script format, how a script drives a game frame by
// frame through the test seam, and the tool itself on the real game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/test_util.h"
#include "tools/replay_script.h"

namespace fs = std::filesystem;

namespace {

// One step as text, so a table can say what a line must become.
std::string describe(const replay::step& s) {
  std::string f = std::to_string(s.frame) + " ";
  auto updown = [&] { return std::string(s.down ? " down" : " up"); };
  auto num = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return std::string(buf);
  };
  switch (s.what) {
    case replay::op::key: return f + "key " + std::to_string(s.code) + updown();
    case replay::op::mouse_button: return f + "mouse " + std::to_string(s.code) + updown();
    case replay::op::joy_button:
      return f + "joy " + std::to_string(s.port) + "." + std::to_string(s.code) + updown();
    case replay::op::text: return f + "text '" + s.text + "'";
    case replay::op::joysticks: return f + "joysticks " + std::to_string(s.code);
    case replay::op::axis:
      return f + "axis " + std::to_string(s.port) + " " + num(s.x) + " " + num(s.y);
    case replay::op::mouse_move: return f + "move " + num(s.x) + " " + num(s.y);
    case replay::op::wheel: return f + "wheel " + std::to_string(s.code);
    case replay::op::shot: return f + "shot " + s.text;
    case replay::op::end: return f + "end " + std::to_string(s.code);
  }
  return "?";
}

std::string describe(const replay::script& sc) {
  std::string out;
  for (const auto& s : sc.steps) out += (out.empty() ? "" : " | ") + describe(s);
  return out;
}

TEST(ReplayScript, EachLineBecomesItsSteps) {
  struct row {
    const char* line;
    const char* steps;
  };
  const row rows[] = {
      {"10 press RIGHT", "10 key 39 down"},
      {"40 release right", "40 key 39 up"},
      {"  3 press ESC   ", "3 key 27 down"},
      {"50 tap Z", "50 key 90 down | 51 key 90 up"},
      {"5 hold LSHIFT 3", "5 key 160 down | 8 key 160 up"},
      {"1 tap 0", "1 key 48 down | 2 key 48 up"},
      {"1 press F12", "1 key 123 down"},
      {"1 press num7", "1 key 103 down"},
      {"1 press VK200", "1 key 200 down"},
      {"1 press LCONTROL", "1 key 162 down"},
      {"1 press RETURN", "1 key 13 down"},
      {"7 press MOUSE2", "7 mouse 2 down"},
      {"7 tap JOY0", "7 joy 0.0 down | 8 joy 0.0 up"},
      {"7 release joy31:2", "7 joy 2.31 up"},
      {"60 type HELLO  world # not a comment", "60 text 'HELLO  world # not a comment'"},
      {"0 joysticks 2", "0 joysticks 2"},
      {"70 axis 0 1.0 -0.5", "70 axis 0 1 -0.5"},
      {"71 mouse 320 -4", "71 move 320 -4"},
      {"72 wheel -3", "72 wheel -3"},
      {"80 shot shots/title.png   # the title", "80 shot shots/title.png"},
      {"900 end", "900 end 0"},
      {"900 end 3", "900 end 3"},
      {"10 press A\t# trailing comment", "10 key 65 down"},
  };
  for (const auto& r : rows) {
    replay::script sc;
    std::string error;
    EXPECT_TRUE(replay::parse(r.line, sc, error)) << r.line << ": " << error;
    EXPECT_EQ(describe(sc), r.steps) << r.line;
  }
}

TEST(ReplayScript, StepsAreOrderedByFrameKeepingTheScriptOrderWithinAFrame) {
  const char* text =
      "# a walk to the right\r\n"
      "\r\n"
      "40 release RIGHT\r\n"
      "   # indented comment\n"
      "10 press RIGHT\n"
      "10 hold Z 30\n"
      "40 shot a.png\n";
  replay::script sc;
  std::string error;
  ASSERT_TRUE(replay::parse(text, sc, error)) << error;
  EXPECT_EQ(describe(sc),
            "10 key 39 down | 10 key 90 down | 40 key 39 up | 40 key 90 up | 40 shot a.png");
  EXPECT_EQ(sc.steps[0].line, 5);
  EXPECT_EQ(sc.steps[2].line, 3);
  EXPECT_EQ(sc.last_frame(), 40);
}

TEST(ReplayScript, ABadLineIsRefusedWithItsNumberAndWhy) {
  struct row {
    const char* text;
    const char* error;
  };
  const row rows[] = {
      {"10 press NOPE", "line 1: unknown key 'NOPE'"},
      {"# c\n\nten press A", "line 3: a frame number"},
      {"-1 press A", "line 1: a frame number"},
      {"200000000 press A", "line 1: a frame number"},
      {"10", "line 1: an action must follow"},
      {"10 # only a comment", "line 1: an action must follow"},
      {"10 jump", "line 1: unknown action 'jump'"},
      {"10 PRESS A", "line 1: unknown action 'PRESS'"},
      {"10 press", "line 1: usage: FRAME press CONTROL"},
      {"10 press A B", "line 1: usage: FRAME press CONTROL"},
      {"10 hold A", "line 1: usage: FRAME hold CONTROL FRAMES"},
      {"10 hold A 0", "line 1: hold lasts 1 frame or more"},
      {"10 press F13", "line 1: unknown key 'F13'"},
      {"10 press NUM10", "line 1: unknown key 'NUM10'"},
      {"10 press VK256", "line 1: unknown key 'VK256'"},
      {"10 press MOUSE4", "line 1: unknown key 'MOUSE4'"},
      {"10 press JOY32", "line 1: joystick buttons are JOY0 to JOY31"},
      {"10 press JOY1:16", "line 1: joystick buttons are JOY0 to JOY31"},
      {"10 type", "line 1: usage: FRAME type TEXT"},
      {"10 joysticks 17", "line 1: joysticks takes a count"},
      {"10 axis 0 1.5 0", "line 1: axis positions run from -1 to 1"},
      {"10 axis 0 x 0", "line 1: axis positions run from -1 to 1"},
      {"10 axis 16 0 0", "line 1: the joystick port runs from 0 to 15"},
      {"10 axis 0 0", "line 1: usage: FRAME axis PORT X Y"},
      {"10 mouse 1.5 2", "line 1: mouse takes whole pixel coordinates"},
      {"10 wheel up", "line 1: wheel takes a whole number"},
      {"10 shot", "line 1: usage: FRAME shot FILE.png"},
      {"0 shot a.png", "line 1: shot needs frame 1 or later"},
      {"0 end", "line 1: end needs frame 1 or later"},
      {"10 end x", "line 1: the end status is a whole number"},
      {"10 end 1 2", "line 1: usage: FRAME end [STATUS]"},
      {"10 press A\n20 press B\n30 press ?", "line 3: unknown key '?'"},
  };
  for (const auto& r : rows) {
    replay::script sc;
    std::string error;
    EXPECT_FALSE(replay::parse(r.text, sc, error)) << r.text;
    EXPECT_EQ(error.rfind(r.error, 0), 0u) << r.text << " gave: " << error;
    EXPECT_TRUE(sc.steps.empty()) << r.text;
  }
}

TEST(ReplayScript, AMissingFileIsRefused) {
  testutil::scoped_folder dir;
  replay::script sc;
  std::string error;
  EXPECT_FALSE(replay::load("nothing.txt", sc, error));
  EXPECT_NE(error.find("nothing.txt"), std::string::npos) << error;
}

// A stand-in game small enough to say exactly what it saw on which frame:
// it records the input it polls each frame and clears the screen to a blue
// that is the present count, so a shot shows which frame it caught.
struct seen_input {
  int joysticks = -1;
  std::vector<long> right_held;  // frames (presents so far) with RIGHT down
  std::vector<long> z_hits;
  std::string typed;
  long axis_from = -1;  // first frame the stick read full right
  std::vector<std::string> clicks;
};

// What the stand-in game calls at each poll while P pauses it, as the game's
// pause does; the player installs it.
std::function<void()> waiting;
void set_waiting(std::function<void()> hook) { waiting = std::move(hook); }

void tiny_game(seen_input& in) {
  pf::graphics(640, 480, 0, 60);
  in.joysticks = pf::joy_count();
  for (int guard = 0; guard < 10000; ++guard) {
    long f = pf::frame_count();
    if (pf::key_down(pf::KEY_RIGHT)) in.right_held.push_back(f);
    for (int n = pf::key_hit(pf::KEY_Z); n > 0; --n) in.z_hits.push_back(f);
    for (int c; (c = pf::get_char());) in.typed += static_cast<char>(c);
    if (in.axis_from < 0 && pf::joy_x(0) > 0.99) in.axis_from = f;
    if (pf::mouse_hit(1))
      in.clicks.push_back(std::to_string(pf::mouse_x()) + "," + std::to_string(pf::mouse_y()));
    if (pf::joy_hit(3)) in.clicks.push_back("joy3");
    if (pf::key_hit(pf::KEY_ESCAPE)) pf::end_program(7);
    if (pf::key_hit(pf::KEY_P))  // paused: nothing presented until P again
      while (pf::key_hit(pf::KEY_P) == 0) {
        if (waiting) waiting();
        pf::delay(5);
      }
    pf::set_cls_colour(0, 0, static_cast<int>(f % 256));
    pf::cls();
    pf::flip(true);
  }
}

struct played {
  replay::outcome result;
  std::string printed;
};

played play(const std::string& text, const fs::path& outdir, seen_input& in) {
  replay::script sc;
  std::string error;
  EXPECT_TRUE(replay::parse(text, sc, error)) << error;
  pf::seam::set_test_mode(true);
  played p;
  testing::internal::CaptureStdout();
  p.result = replay::play(
      sc, outdir.string(), [&] { tiny_game(in); }, set_waiting);
  p.printed = testing::internal::GetCapturedStdout();
  return p;
}

// Blue of the top-left pixel of a shot, or -1 when it is not a 640x480 PNG.
int shot_blue(const fs::path& path) {
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool alpha = false;
  if (!pf::read_png(path.string(), rgba, w, h, alpha) || w != 640 || h != 480) return -1;
  return rgba[2];
}

TEST(ReplayPlay, InputLandsOnTheFramesTheScriptNames) {
  testutil::scoped_folder dir;
  seen_input in;
  played p = play(
      "0 joysticks 1\n"
      "10 press RIGHT\n"
      "13 release RIGHT\n"
      "20 tap Z\n"
      "30 type Hi\n"
      "40 axis 0 1 0\n"
      "50 mouse 12 34\n"
      "51 tap MOUSE1\n"
      "52 tap JOY3\n"
      "60 end 5\n"
      "60 shot sub/late.png\n"
      "45 shot early.png\n",
      dir.path(), in);

  EXPECT_EQ(p.result.status, 5);
  EXPECT_EQ(p.result.last_frame, 60);
  EXPECT_FALSE(p.result.failed);
  EXPECT_EQ(in.joysticks, 1);
  // Pressed at present 10 and released at present 13: held while the game
  // drew frames 11 to 13.
  EXPECT_EQ(in.right_held, (std::vector<long>{10, 11, 12}));
  EXPECT_EQ(in.z_hits, std::vector<long>{20});
  EXPECT_EQ(in.typed, "Hi");
  EXPECT_EQ(in.axis_from, 40);
  EXPECT_EQ(in.clicks, (std::vector<std::string>{"12,34", "joy3"}));
  // A shot is the picture just presented: drawn while 44 frames had gone.
  EXPECT_EQ(shot_blue(dir.path() / "early.png"), 44);
  EXPECT_EQ(shot_blue(dir.path() / "sub/late.png"), 59);
  EXPECT_EQ(p.printed,
            "replay: shot early.png at frame 45\n"
            "replay: shot sub/late.png at frame 60\n"
            "replay: the script ended the run at frame 60\n"
            "replay: ended with status 5 at frame 60\n");
}

TEST(ReplayPlay, HowARunEnds) {
  struct row {
    const char* script;
    int status;
    long last_frame;
    bool failed;
  };
  const row rows[] = {
      {"20 press A\n", 0, 20, false},                      // no end: the last frame named
      {"0 press A\n", 0, 1, false},                        // ... at least one frame
      {"30 end\n10 end 4\n", 4, 10, false},                // the first end
      {"5 tap ESCAPE\n100 shot never.png\n", 7, 5, true},  // the game ends first
  };
  for (const auto& r : rows) {
    testutil::scoped_folder dir;
    seen_input in;
    played p = play(r.script, dir.path(), in);
    EXPECT_EQ(p.result.status, r.status) << r.script;
    EXPECT_EQ(p.result.last_frame, r.last_frame) << r.script;
    EXPECT_EQ(p.result.failed, r.failed) << r.script;
    EXPECT_FALSE(fs::exists(dir.path() / "never.png"));
  }
}

// A pause presents nothing, yet the script's frames go on through it, one
// for each 1/60 s the game waits.
TEST(ReplayPlay, FramesGoOnThroughAPause) {
  struct row {
    const char* script;
    int status;
    long last_frame, presents;
    int shot_blue;  // of shot.png, -1 for none
  };
  const row rows[] = {
      {"10 tap P\n100 end 3\n", 3, 100, 10, -1},                  // ended while paused
      {"10 tap P\n200 shot shot.png\n", 0, 200, 10, 9},           // the last picture stays
      {"10 tap P\n50 tap P\n60 shot shot.png\n", 0, 60, 20, 19},  // and play goes on after
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.script);
    testutil::scoped_folder dir;
    seen_input in;
    played p = play(r.script, dir.path(), in);
    EXPECT_EQ(p.result.status, r.status);
    EXPECT_EQ(p.result.last_frame, r.last_frame);
    EXPECT_EQ(pf::frame_count(), r.presents);
    EXPECT_EQ(shot_blue(dir.path() / "shot.png"), r.shot_blue);
    EXPECT_FALSE(waiting) << "the wait hook goes with the run";
  }
}

TEST(ReplayPlay, AShotThatCannotBeWrittenFailsTheRun) {
  testutil::scoped_folder dir;
  testutil::write_bytes("blocker", {1});
  seen_input in;
  played p = play("5 shot blocker/a.png\n", dir.path(), in);
  EXPECT_EQ(p.result.status, 0);
  EXPECT_TRUE(p.result.failed);
}

// The tool on the real game, from a copy of the game folder so what the game
// writes beside itself (scores, saves) stays out of the build's folder.
TEST(ReplayTool, PlaysTheGameAndWritesTheShotsWhereAsked) {
  testutil::scoped_folder dir;
  const fs::path tool = PELLOQUIN_REPLAY_PROGRAM;
  fs::create_directory("game");
  for (const auto& e : fs::directory_iterator(tool.parent_path())) {
    std::string name = e.path().filename().string();
    if (name == "game" || name == "game-windowed") continue;
    fs::copy(e.path(), "game" / e.path().filename(), fs::copy_options::recursive);
  }
  std::string script = "10 tap DOWN\n60 shot title.png\n61 end\n";
  testutil::write_bytes("walk.txt", std::vector<unsigned char>(script.begin(), script.end()));
  // Started from another folder: the game finds its data all the same, and
  // the shot lands in the folder named on the command line.
  std::string command = "cd " + dir.path().string() + " && game/replay walk.txt shots 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  int rc = pclose(pipe);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("Sorted\n"), std::string::npos) << "the game's own lines pass through";
  EXPECT_NE(out.find("replay: shot title.png at frame 60\n"), std::string::npos) << out;
  EXPECT_NE(out.find("replay: ended with status 0 at frame 61\n"), std::string::npos) << out;
  EXPECT_GE(shot_blue(dir.path() / "shots/title.png"), 0);

  // A script that pauses the game in play and ends the run in the pause.
  script = "1 press RETURN\n500 tap P\n2000 end 4\n";
  testutil::write_bytes("pause.txt", std::vector<unsigned char>(script.begin(), script.end()));
  command = "cd " + dir.path().string() + " && timeout 300 game/replay pause.txt 2>&1";
  out.clear();
  pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  rc = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 4) << out;
  EXPECT_NE(out.find("replay: ended with status 4 at frame 2000\n"), std::string::npos) << out;
}

}  // namespace
