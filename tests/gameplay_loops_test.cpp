// The whole game from its entry, headless: the start-up, the title screen,
// the play loop with its pause and quit dialog, and the death sequence,
// scripted frame by frame through the present hook.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "engine/sfx.h"
#include "engine/tileset.h"
#include "gameplay/animations.h"
#include "gameplay/cutscenes.h"
#include "gameplay/effect_table.h"
#include "gameplay/fog.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/loops.h"
#include "gameplay/savepage.h"
#include "gameplay/startup.h"
#include "gameplay/state.h"
#include "gameplay/strip_table.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/gameplay_fixture.h"
#include "tests/test_util.h"

namespace fs = std::filesystem;
using namespace scenario;

namespace {

class Loops : public GameTest {};

TEST_F(Loops, StartUpBuildsTheTablesAndMakesTheHighScoresBeforeTheHeroes) {
  testing::internal::CaptureStdout();
  const int status = run([](long) {
    EXPECT_EQ(vGW, 640);
    EXPECT_EQ(vGH, 480);
    EXPECT_EQ(hGW, 320);
    EXPECT_EQ(hGH, 240);
    EXPECT_EQ(mxr, 1.0f);
    EXPECT_EQ(animtilex, (std::vector<int>{0, 1, 1, 2, 2, 3, 1, 3, 2, 3}));
    EXPECT_EQ(animtiley, (std::vector<int>{0, 1, 2, 1, 2, 1, 3, 2, 3, 3}));
    EXPECT_EQ(tset.size(), 14u);
    EXPECT_EQ(cutscene, std::vector<unsigned char>(128, 0));
    ASSERT_EQ(item_template.size(), 13u);
    EXPECT_EQ(item_template[5]->name, "Dancin' boots");
    EXPECT_EQ(item_template[4]->get_amount, 10);
    EXPECT_EQ(item_template[9]->use_signpost, "apartment door");
    ASSERT_TRUE(BLACK && NIGHTMIDSHADE);
    EXPECT_EQ(BLACK->r, 30);
    EXPECT_EQ(NIGHTMIDSHADE->b, 185);
    // One picture under two names: the fog's handle is set through either.
    ASSERT_TRUE(my_fog);
    EXPECT_EQ(fogimage, my_fog);
    // The shared pictures as their rows cut and place them.
    const struct {
      const std::shared_ptr<pf::imagestrip>& picture;
      const strip_row& row;
    } pictures[] = {
        {my_font, strips::font},      {my_kb, strips::keyboard},  {my_grain, strips::grain},
        {my_fog, strips::fog},        {my_items, strips::items},  {my_inv, strips::inventory},
        {light, strips::light},       {sprayanim, strips::spray}, {bloodanim1, strips::blood1},
        {bloodanim2, strips::blood2}, {my_ice, strips::ice},
    };
    for (const auto& p : pictures) {
      SCOPED_TRACE(p.row.name);
      ASSERT_TRUE(p.picture);
      EXPECT_EQ(p.picture->width(), p.row.w);
      EXPECT_EQ(p.picture->height(), p.row.h);
      EXPECT_EQ(p.picture->frames(), p.row.frames);
      EXPECT_EQ(p.picture->handle_x(), p.row.hx);
      EXPECT_EQ(p.picture->handle_y(), p.row.hy);
    }
    // The fog: 60 sprites, the first 7 behind the tiles.
    ASSERT_TRUE(fog::foglist);
    EXPECT_EQ(fog::foglist->count(), 60);
    int behind = 0;
    for (const std::shared_ptr<fog>& f : *fog::foglist) behind += f->layer == 0;
    EXPECT_EQ(behind, 7);
    // The engine cuts the tile sheets itself.
    for (size_t i = 0; i < tset.size() && i < std::size(strips::tiles); ++i) {
      SCOPED_TRACE(strips::tiles[i].name);
      ASSERT_TRUE(tset[i] && tset[i]->image);
      EXPECT_EQ(tset[i]->image->width(), strips::tiles[i].w);
      EXPECT_EQ(tset[i]->image->frames(), strips::tiles[i].frames);
    }

    // The effect table: the channel, volume and looping of every number.
    ASSERT_EQ(fx.size(), static_cast<size_t>(FX_LAST + 1));
    EXPECT_FALSE(fx[0] || fx[1]);
    auto expect_row = [&](const std::shared_ptr<sfx>& effect, const effect_row& r) {
      ASSERT_TRUE(effect);
      EXPECT_EQ(effect->channel, channel_of(r.channel));
      EXPECT_EQ(effect->volume, r.volume);
      EXPECT_EQ(effect->lrate, 1.0f);
      EXPECT_EQ(effect->urate, 1.0f);
      ASSERT_TRUE(effect->sound);
      EXPECT_EQ(effect->sound->looping(), r.loop);
    };
    for (const effect_row& r : effects::rows)
      for (int i = r.first; i <= r.last; ++i) {
        SCOPED_TRACE("effect " + std::to_string(i));
        expect_row(fx[i], r);
      }
    expect_row(fogsound, effects::fog);
    // Between the music tracks, the radio static plays on its own channel.
    EXPECT_EQ(fx[FX_RADIO_STATIC]->channel, radiochannel);
    EXPECT_NE(fx[FX_RADIO_STATIC]->channel, fx[FX_TITLE_MUSIC]->channel);
    EXPECT_EQ(ambient1->volume(), 0.2);
    EXPECT_EQ(foleychannel->volume(), 0.1);

    // The outer loop has made both heroes and holds the first.
    ASSERT_TRUE(player[0] && player[1]);
    EXPECT_EQ(player[0]->mstate, HERO_HELD);
    EXPECT_EQ(player[0]->fra, 1);
    EXPECT_EQ(player[1]->pnum, 1);
    stop();
  });
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, STOPPED);

  std::string expected;
  for (int i = 1; i <= 10; ++i)
    expected += "hiscore[" + std::to_string(i) + "]=Quorla:" + std::to_string(i * 10000) + "\n";
  expected += "Sorted\n";
  for (int i = 0; i < 10; ++i)
    expected +=
        "hiscore[" + std::to_string(i) + "]=Quorla:" + std::to_string((10 - i) * 10000) + "\n";
  // The first hero keeps number 0, so both announce the room's next number;
  // each is given the starting inventory, which prints itself.
  const std::string starting_items = "Dancin' boots x 1\nDancin' boots x 1\nShiny leathers x 1\n";
  expected += "Creating: [1] player - subtype: 0\n" + starting_items +
              "Creating: [1] player - subtype: 1\n" + starting_items;
  EXPECT_NE(out.find(expected), std::string::npos) << out;
  EXPECT_EQ(testutil::read_bytes("Hiscore.dat").size(), 140u);
}

// Moves the title selection by a script of up and down presses, one every
// other frame, and reads it after each.
// The data folder with one file taken out, or replaced by what put writes
// (a folder in its place when put is null and replace is set): the folder
// that holds the file becomes a real one, the rest stays linked.
void take_out(const std::string& folder, const std::string& name,
              const std::function<void(const std::string&)>& put = nullptr) {
  if (!folder.empty()) {
    fs::remove(folder);
    fs::create_directory(folder);
    for (const auto& e : fs::directory_iterator(fs::path(GAME_DIR) / folder))
      if (e.path().filename() != name)
        fs::create_symlink(e.path(), fs::path(folder) / e.path().filename());
  } else {
    fs::remove(name);
  }
  if (put) put((folder.empty() ? "" : folder + "/") + name);
}

void write_text(const std::string& path, const std::string& text) {
  testutil::write_bytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::string read_text(const std::string& path) {
  const std::vector<unsigned char> bytes = testutil::read_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(Loops, StartUpEndsWithOneLineWithoutAPictureOrFontItNeedsAndTellsOfASilentSound) {
  const std::string cannot = " could not be loaded and the game cannot start without it: ";
  auto one_frame = [](const std::string& path) {  // a picture far too small for its strip
    const unsigned char px[8 * 8 * 4] = {};
    ASSERT_TRUE(pf::write_png(path, px, 8, 8));
  };
  auto make_pipe = [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); };
  auto over = [](uintmax_t limit) {  // one byte too many, taking no room
    return [limit](const std::string& path) {
      ASSERT_TRUE(testutil::make_sparse(path, static_cast<off_t>(limit) + 1));
    };
  };
  // 95 s of sound, 16 MB as played, where the game's sounds may take 60 MB
  // together: the game's own take 56 MB.
  auto past_the_budget = [](const std::string& path) {
    pf::seam::set_sound_budget(60u << 20);
    testutil::write_bytes(path, testutil::silent_wav(4 << 20));
  };
  struct Case {
    const char* what;
    std::string folder, name;
    std::function<void(const std::string&)> put;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"bitmap font missing", "", "bitmap_font_1.png", nullptr, 1,
       "Picture file bitmap_font_1.png" + cannot + "it is missing.\n"},
      {"font missing", "", "Courier.ttf", nullptr, 1,
       "Font file Courier.ttf" + cannot + "it is missing.\n"},
      {"a folder in the font's place", "", "Courier.ttf",
       [](const std::string& p) { fs::create_directory(p); }, 1,
       "Font file Courier.ttf" + cannot + "it is a folder, not a file.\n"},
      {"font damaged", "", "Courier.ttf", [](const std::string& p) { write_text(p, "not a font"); },
       1,
       "Font file Courier.ttf is damaged and was not loaded: FreeType cannot read it as a font.\n"},
      {"shared picture damaged", "graphics", "!fog.png",
       [](const std::string& p) { write_text(p, "no picture"); }, 1,
       "Picture file graphics/!fog.png is damaged and was not loaded: it is not a PNG picture.\n"},
      {"shared picture missing", "graphics", "!torchlightg.png", nullptr, 1,
       "Picture file Graphics/!torchlightg.png" + cannot + "it is missing.\n"},
      {"enemy picture too small", "graphics", "!spray.png", one_frame, 1,
       "Picture file graphics/!spray.png" + cannot +
           "it is 8 x 8 pixels, too small for 8 frames of 32 x 32.\n"},
      {"tile sheet missing", "graphics", "!tiles3.png", nullptr, 1,
       "Picture file graphics/!tiles3.png" + cannot + "it is missing.\n"},
      // Loaded twice: the Angel standing and the Angel's dances.
      {"character sheet missing: its animations show nothing", "graphics", "!angel.png", nullptr,
       STOPPED,
       "Picture file Graphics/!angel.png could not be loaded and its animations show nothing: it "
       "is missing.\n"
       "Picture file Graphics/!angel.png could not be loaded and its animations show nothing: it "
       "is missing.\n"},
      {"sound missing: its effect is silent", "sounds", "!fx5.ogg", nullptr, STOPPED,
       "Sound file sounds/!fx5.ogg could not be loaded and its effect stays silent: it is missing; "
       "sounds/!fx5.wav: it is missing.\n"},
      // Neither a pipe nor a huge file may hold the start-up up, nor be read
      // whole to say why it was refused.
      {"a named pipe in the font's place", "", "Courier.ttf", make_pipe, 1,
       "Font file Courier.ttf" + cannot + "it is not a plain file.\n"},
      {"a named pipe in a picture's place", "graphics", "!torchlightg.png", make_pipe, 1,
       "Picture file Graphics/!torchlightg.png" + cannot + "it is not a plain file.\n"},
      {"a named pipe in a sound's place", "sounds", "!fx5.ogg", make_pipe, STOPPED,
       "Sound file sounds/!fx5.ogg could not be loaded and its effect stays silent: it is not a "
       "plain file; sounds/!fx5.wav: it is missing.\n"},
      {"a font larger than any font", "", "Courier.ttf", over(pf::MAX_FONT_BYTES), 1,
       "Font file Courier.ttf" + cannot +
           "it is 67108865 bytes, more than the 67108864 such a file may be.\n"},
      {"a picture larger than any picture", "graphics", "!fog.png", over(pf::MAX_PICTURE_BYTES), 1,
       "Picture file graphics/!fog.png" + cannot +
           "it is 33554433 bytes, more than the 33554432 such a file may be.\n"},
      {"a sound larger than any sound", "sounds", "!fx5.ogg", over(pf::MAX_SOUND_BYTES), STOPPED,
       "Sound file sounds/!fx5.ogg could not be loaded and its effect stays silent: it is "
       "268435457 bytes, more than the 268435456 such a file may be; sounds/!fx5.wav: it is "
       "missing.\n"},
      {"a sound past the budget: its effect is silent", "sounds", "!fx50.ogg", past_the_budget,
       STOPPED,
       "Sound file sounds/!fx50.ogg was not loaded and plays as silence: its 95.1089 s of sound "
       "need 16.0 MB, more than the 4.9 MB left of the 60.0 MB the game's sounds may take "
       "together.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    take_out(c.folder, c.name, c.put);
    const testutil::pipe_watch watch((c.folder.empty() ? "" : c.folder + "/") + c.name);
    bool presented = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run([&](long) {
      presented = true;
      stop();
    });
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(presented, c.status == STOPPED);
    EXPECT_EQ(err, c.err);
    EXPECT_FALSE(watch.waited());
    pf::seam::set_sound_budget(pf::SOUND_BUDGET_BYTES);
    // The data back whole for the next case.
    fs::remove_all(c.folder.empty() ? c.name : c.folder);
    fs::create_symlink(fs::path(GAME_DIR) / (c.folder.empty() ? c.name : c.folder),
                       c.folder.empty() ? c.name : c.folder);
    reset_game_globals();
  }
}

TEST_F(Loops, PicturesTheGameGoesOnWithoutAreNamedOnceEach) {
  const auto folder = [](const std::string& p) { fs::create_directory(p); };
  const std::string missing = "it is missing", a_folder = "it is a folder, not a file";
  struct Case {
    const char* what;
    std::string name;
    std::function<void(const std::string&)> put;
    std::string path, outcome, why;
  };
  const Case cases[] = {
      {"opening card missing", "!intro1.png", nullptr, "Graphics/!intro1.png",
       "its card shows nothing", missing},
      {"a folder in the opening card's place", "!intro1.png", folder, "Graphics/!intro1.png",
       "its card shows nothing", a_folder},
      {"HUD missing", "!hud.png", nullptr, "Graphics/!hud.png", "its animations show nothing",
       missing},
      {"title missing", "!title_screen.png", nullptr, "graphics/!title_screen.png",
       "the title shows without it", missing},
      {"a folder in the title entries' place", "!options.png", folder, "graphics/!options.png",
       "the title shows no entries", a_folder},
      {"background missing", "xbg1a.png", nullptr, "graphics/xbg1a.png",
       "the rooms show no background", missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    take_out("graphics", c.name, c.put);
    timeline t;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run([&](long f) {
      t.see(f);
      if (f == 1) down(pf::KEY_RETURN);  // skips the card
      if (t.title_first != 0) stop();
    });
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, STOPPED);
    EXPECT_EQ(err, "Picture file " + c.path + " could not be loaded and " + c.outcome + ": " +
                       c.why + ".\n");
    fs::remove_all("graphics");
    fs::create_symlink(fs::path(GAME_DIR) / "graphics", "graphics");
    reset_game_globals();
  }
}

TEST_F(Loops, StartUpRemovesTheTemporaryFilesOfWritesKilledHalfWay) {
  // Made by a process that no longer runs (no process has so high a number).
  const std::vector<std::string> stale = {
      ".Hiscore.dat.pelloquin-999999999-1.tmp", "save/.1.sav.pelloquin-999999999-2.tmp",
      "save/.1.png.pelloquin-999999999-3.tmp", "maps/1/.map1.map.pelloquin-999999999-4.tmp"};
  for (const std::string& path : stale) write_text(path, "half");
  // The user's own, even when named much like ours.
  const std::vector<std::string> users = {"save/notes.tmp", "save/.notes.999999999.1.tmp",
                                          ".1.sav.999999999.2.tmp"};
  for (const std::string& path : users) write_text(path, "not ours");
  // Nor are those a link in the rooms' folder leads to, anywhere else.
  const std::string elsewhere = "elsewhere/.map1.map.pelloquin-999999999-5.tmp";
  fs::create_directory("elsewhere");
  write_text(elsewhere, "not ours");
  fs::create_directory_symlink("../elsewhere", "maps/2");
  testing::internal::CaptureStdout();
  EXPECT_EQ(run([](long) { stop(); }), STOPPED);
  testing::internal::GetCapturedStdout();
  for (const std::string& path : stale) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : users) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(elsewhere));
}

// A save killed before its save file took the slot's place is thrown away;
// one killed after it gets its thumbnail, so the slot shows the save it
// loads. A picture waiting beside a slot counts only when it was made for
// the save file there: no other, nor a name the game does not make, takes
// the slot's picture's place.
TEST_F(Loops, StartUpFinishesOrThrowsAwayASaveKilledHalfWay) {
  for (const char* path : {"save/1.sav", "save/1.png", "save/2.sav", "save/3.sav", "save/3.png"})
    write_text(path, path);
  const auto waiting = [](int slot, const std::string& save) {
    return pending_thumbnail_path(slot, reinterpret_cast<const unsigned char*>(save.data()),
                                  save.size());
  };
  write_text(waiting(0, "new save"), "new picture");    // killed before the save file's move
  write_text(waiting(1, "save/2.sav"), "new picture");  // killed after it
  const std::string planted_folder = waiting(2, "save/3.sav");
  fs::create_directory(planted_folder);
  fs::create_directory("save/.3.sav.pending");
  write_text("save/.3.png.pending", "planted");
  write_text("save/.3.png.0123456789abcdef.pending", "planted");
  testing::internal::CaptureStdout();
  EXPECT_EQ(run([](long) { stop(); }), STOPPED);
  testing::internal::GetCapturedStdout();
  const std::vector<std::pair<std::string, std::string>> left = {
      {fs::path(planted_folder).filename(), "a folder"},
      {".3.png.pending", "planted"},
      {".3.sav.pending", "a folder"},
      {"1.png", "save/1.png"},
      {"1.sav", "save/1.sav"},
      {"2.png", "new picture"},
      {"2.sav", "save/2.sav"},
      {"3.png", "save/3.png"},
      {"3.sav", "save/3.sav"}};
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& entry : fs::directory_iterator("save"))
    found.emplace_back(entry.path().filename(),
                       entry.is_directory() ? "a folder" : read_text(entry.path()));
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, left);
}

TEST_F(Loops, TitleSelectionCyclesOverTheOfferedEntries) {
  struct Case {
    const char* what;
    bool save;
    std::string keys;       // U up, D down
    std::vector<int> seen;  // the selection at the start and after each key
  };
  const Case cases[] = {
      {"no save: from 1 down", false, "DDD", {1, 2, 1, 2}},
      {"no save: from 1 up", false, "UUU", {1, 2, 1, 2}},
      {"a save: from 0 down", true, "DDD", {0, 1, 2, 0}},
      {"a save: from 0 up", true, "UUD", {0, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.save) {
      const unsigned char px[4] = {200, 10, 10, 255};
      ASSERT_TRUE(pf::write_png("save/2.png", px, 1, 1));
    } else {
      fs::remove("save/2.png");
    }
    std::vector<int> seen;
    timeline t;
    const int status = run([&](long f) {
      t.see(f);
      if (f == 1) down(pf::KEY_RETURN);  // skips the card
      if (t.title_first == 0) return;
      up(pf::KEY_RETURN);
      const long n = f - t.title_first;  // 0, 1, 2 ...
      if (n % 2 == 0) {
        seen.push_back(title_selection());
        if (seen.size() > c.keys.size()) stop();
        tap(c.keys[seen.size() - 1] == 'U' ? pf::KEY_UP : pf::KEY_DOWN);
      }
    });
    EXPECT_EQ(status, STOPPED);
    EXPECT_EQ(seen, c.seen);
    reset_game_globals();
  }
}

TEST_F(Loops, TitleAcceptsOnlyAfterTheFadeInAReleaseAndNotTheThirdEntry) {
  struct Case {
    const char* what;
    // What the script does at frame n of the title (from 1); before the
    // title, Z is held from the first frame when hold_z_before is set.
    bool hold_z_before;
    std::function<void(long n)> at;
    long title_frames;  // frames the title is shown
    int accepted;       // the entry it returns
  };
  const Case cases[] = {
      {"pressed from its second frame, taken at the end of the fade-in", false,
       [](long n) {
         if (n == 1) down(pf::KEY_Z);
       },
       101, 1},
      {"held since before it opened, taken only once seen up", true,
       [](long n) {
         if (n == 150) up(pf::KEY_Z);
         if (n == 152) down(pf::KEY_Z);
       },
       152, 1},
      {"entry 2 is never taken", false,
       [](long n) {
         if (n == 1) tap(pf::KEY_DOWN);
         if (n == 2) down(pf::KEY_RETURN);
         if (n == 200) tap(pf::KEY_UP);
       },
       201, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timeline t;
    int last_selection = -1;
    const int status = run([&](long f) {
      t.see(f);
      if (f == 1) down(c.hold_z_before ? pf::KEY_Z : pf::KEY_RETURN);  // both skip the card
      if (t.title_first == 0) return;
      if (f == t.title_first && !c.hold_z_before) up(pf::KEY_RETURN);
      if (title_selection() >= 0) {
        last_selection = title_selection();
        c.at(f - t.title_first + 1);
      } else {
        stop();
      }
    });
    EXPECT_EQ(status, STOPPED);
    EXPECT_EQ(t.title_last - t.title_first + 1, c.title_frames);
    EXPECT_EQ(last_selection, c.accepted);
    EXPECT_GE(fadein, 1.0f);
    reset_game_globals();
  }
}

TEST_F(Loops, QuitDialogEndsOnAlrightAndReturnsToPlayOnNeverMind) {
  struct Case {
    const char* what;
    bool never_mind;
    int status;
    long last_frame;  // within play
  };
  const Case cases[] = {
      {"Alright ends the program with status 0", false, 0, 10},
      {"Never Mind goes back to play", true, STOPPED, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timeline t;
    long last = 0;
    int screenchange_in_dialog = -1;
    const int status = run([&](long f) {
      t.see(f);
      hurry_to_play(t, f);
      const long p = t.play(f);
      if (p == 0) return;
      last = p;
      if (p == 5) down(pf::KEY_ESCAPE);  // the dialog opens after this frame
      if (p == 6) {
        up(pf::KEY_ESCAPE);
        screenchange_in_dialog = screenchange;
        if (c.never_mind) tap(pf::KEY_DOWN);
      }
      if (p == 10) tap(pf::KEY_SPACE);  // accepted right after this frame
      if (p == 13) {
        EXPECT_EQ(screenchange, 0);
        EXPECT_EQ(jwait, 20);
      }
      if (p == 30) stop();
    });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(last, c.last_frame);
    EXPECT_EQ(screenchange_in_dialog, 1);
    reset_game_globals();
  }
}

// Only an accept given inside the quit dialog answers it: whatever was held
// or pressed before it opened must not quit the game unasked.
TEST_F(Loops, QuitDialogTakesNoAcceptGivenBeforeItOpened) {
  struct Case {
    const char* what;
    std::function<void(long)> at;  // by frame of play; the dialog opens after frame 5
    long last_frame;               // within play
  };
  const Case cases[] = {
      {"action A held when Esc is pressed",
       [](long p) {
         if (p == 5) down(pf::KEY_ESCAPE), down(pf::KEY_Z);
         if (p == 6) up(pf::KEY_ESCAPE);
       },
       70},
      {"Return held when Esc is pressed",
       [](long p) {
         if (p == 5) down(pf::KEY_ESCAPE), down(pf::KEY_RETURN);
         if (p == 6) up(pf::KEY_ESCAPE);
       },
       70},
      {"Space pressed while the hero could not take it (held under the fade-in)",
       [](long p) {
         if (p == 5) down(pf::KEY_ESCAPE), tap(pf::KEY_SPACE);
         if (p == 6) up(pf::KEY_ESCAPE);
       },
       70},
      {"Esc held through Never Mind, and the key that answered it held on",
       [](long p) {
         if (p == 5) down(pf::KEY_ESCAPE);
         if (p == 6) tap(pf::KEY_DOWN);
         if (p == 8) down(pf::KEY_Z);  // Never Mind; the dialog opens again
         if (p == 20) up(pf::KEY_ESCAPE);
       },
       70},
      {"Down pressed while walking, before the dialog: one Down inside it is Never Mind",
       [](long p) {
         if (p == 3) tap(pf::KEY_DOWN);
         if (p == 5) down(pf::KEY_ESCAPE);
         if (p == 6) up(pf::KEY_ESCAPE);
         if (p == 30) tap(pf::KEY_DOWN);
         if (p == 60) down(pf::KEY_Z);
       },
       70},
      {"an accept given inside still answers",
       [](long p) {
         if (p == 5) down(pf::KEY_ESCAPE), down(pf::KEY_Z);
         if (p == 6) up(pf::KEY_ESCAPE);
         if (p == 8) up(pf::KEY_Z);
         if (p == 9) down(pf::KEY_Z);  // Alright
       },
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timeline t;
    long last = 0;
    const int status = run([&](long f) {
      t.see(f);
      hurry_to_play(t, f);
      const long p = t.play(f);
      if (p == 0) return;
      last = p;
      c.at(p);
      if (p == 70) stop();
    });
    EXPECT_EQ(status, c.last_frame == 70 ? STOPPED : 0);
    EXPECT_EQ(last, c.last_frame);
    reset_game_globals();
  }
}

TEST_F(Loops, PauseFreezesThePictureAndTheSameFrameGoesOn) {
  timeline t;
  long polls = 0, presents_at_pause = 0;
  std::vector<long> play_frames;
  float fadein_before = 0, fadein_after = 0;
  set_pause_hook([&] {
    ++polls;
    EXPECT_EQ(pf::frame_count(), presents_at_pause);  // nothing is presented
    if (polls == 100) tap(pf::KEY_P);
  });
  const int status = run([&](long f) {
    t.see(f);
    hurry_to_play(t, f);
    const long p = t.play(f);
    if (p == 0) return;
    play_frames.push_back(p);
    if (p == 5) {
      tap(pf::KEY_P);
      presents_at_pause = pf::frame_count();
      fadein_before = fadein;
    }
    if (p == 6) {
      fadein_after = fadein;
      stop();
    }
  });
  EXPECT_EQ(status, STOPPED);
  EXPECT_EQ(polls, 100);
  EXPECT_EQ(play_frames, (std::vector<long>{1, 2, 3, 4, 5, 6}));
  // One pass of the loop between the two presents: the paused frame.
  EXPECT_NEAR(fadein_before - fadein_after, 0.005f, 1e-6);
}

TEST_F(Loops, PlayStartsUnderTheTitlesFadeAndSkipsThePresentAfterARoomChange) {
  timeline t;
  std::vector<float> fades;
  // Something inside the next pass changes the room, as a door would: that
  // pass is drawn but not shown.
  set_pause_hook([] {
    newroom = 1;
    tap(pf::KEY_P);
  });
  const int status = run([&](long f) {
    t.see(f);
    hurry_to_play(t, f);
    const long p = t.play(f);
    if (p == 0) return;
    fades.push_back(fadein);
    if (p == 3) tap(pf::KEY_P);
    if (p == 4) stop();
  });
  EXPECT_EQ(status, STOPPED);
  ASSERT_EQ(fades.size(), 4u);
  // The title left the fade just above 1.
  EXPECT_GT(fades[0], 1.0f);
  EXPECT_NEAR(fades[1], fades[0] - 0.005f, 1e-6);
  EXPECT_NEAR(fades[3], fades[2] - 0.010f, 1e-6);
  EXPECT_EQ(newroom, 0);
}

TEST_F(Loops, DeathHoldsTheRoomFadesToRedAndStartsProgressOver) {
  timeline t;
  std::shared_ptr<avatar> hero;
  long notice_frames = 0;
  bool checked = false;
  const int status = run([&](long f) {
    t.see(f);
    hurry_to_play(t, f);
    const long p = t.play(f);
    if (p == 0) return;
    const long d = p - 5;  // frames since the hero died
    if (d == 0) {
      hero = player[0];
      hero->health = 0;
      hero->mstate = HERO_FREE;
      hero->weapon = 2;
      stage = 5;
      cutscene[SCENE_GOD] = 1;
      *gameobj::visited(2) = 1;
      *gameobj::objstate(2, 3) = 4;
      *gameobj::maps(1, 1) = 2;
      inv->add(inv_slot::Create(ITEM_RADIO, 1));
      // Both dances rated before the death.
      avatar::firstrating = 0.75f;
      avatar::secondrating = 0.5f;
    }
    if (d == 61) {
      EXPECT_EQ(screenchange, 0);  // the room still acts
    }
    if (d == 62) {
      EXPECT_EQ(hero->mstate, HERO_HELD);
      EXPECT_EQ(screenchange, 1);
    }
    if (d == 123) {
      EXPECT_EQ(redfade, 0.005f);
    }
    if (d == 322) {
      EXPECT_LT(redfade, 1.0f);
    }
    if (d == 323) {
      EXPECT_GE(redfade, 1.0f);
    }
    if (d > 323 && hero->health == 0) {  // the notice
      ++notice_frames;
      EXPECT_EQ(stage, 5);
      if (notice_frames == 5) down(pf::KEY_Z);
      if (notice_frames == 12) up(pf::KEY_Z);  // the box waits for the release after its fade
    }
    if (d > 323 && hero->health == 100) {  // the next pass's opening card
      EXPECT_EQ(player[0], hero);
      EXPECT_EQ(stage, 1);
      EXPECT_EQ(world, 1);
      EXPECT_EQ(hero->weapon, 0);
      EXPECT_EQ(screenchange, 0);
      EXPECT_EQ(cutscene, std::vector<unsigned char>(128, 0));
      EXPECT_EQ(gameobj::VISITED, std::vector<unsigned char>(256, 0));
      EXPECT_EQ(gameobj::OBJSTATE, std::vector<unsigned char>(256 * 8, 0));
      EXPECT_EQ(gameobj::MAPS, std::vector<unsigned char>(32 * 8, 0));
      std::vector<std::pair<int, int>> carried;
      for (const auto& slot : *inv) carried.emplace_back(slot->i, slot->n);
      EXPECT_EQ(carried, (std::vector<std::pair<int, int>>{{ITEM_BOOTS, 1}, {ITEM_LEATHERS, 1}}));
      EXPECT_EQ(hero->mstate, HERO_HELD);  // again by the new pass
      // The ratings outlast the death: the endings read them.
      EXPECT_EQ(avatar::firstrating, 0.75f);
      EXPECT_EQ(avatar::secondrating, 0.5f);
      checked = true;
      stop();
    }
  });
  EXPECT_EQ(status, STOPPED);
  EXPECT_TRUE(checked);
  EXPECT_GT(notice_frames, 5);  // the notice stays until it is confirmed
}

TEST_F(Loops, DebugKeysWorkOnlyAtLevelTen) {
  struct Case {
    const char* what;
    int level;
    bool yes;
    bool room_replaced;
    bool asked;
  };
  const Case cases[] = {
      {"level 0: Left Alt and X do nothing", 0, true, false, false},
      {"level 10: No keeps the room", 10, false, false, true},
      {"level 10: Yes loads the room again", 10, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    debug = c.level;
    timeline t;
    std::shared_ptr<graphq> room;
    bool asked = false;
    const int status = run([&](long f) {
      t.see(f);
      hurry_to_play(t, f);
      const long p = t.play(f);
      if (p == 0) return;
      if (screenchange == 1) asked = true;
      if (p == 2) {
        room = grq;
        down(pf::KEY_LALT);
        tap(pf::KEY_X);
      }
      if (p == 3) {
        up(pf::KEY_LALT);
        if (!c.yes) tap(pf::KEY_DOWN);
      }
      if (p == 6) tap(pf::KEY_SPACE);
      if (p == 10) {
        EXPECT_EQ(grq != room, c.room_replaced);
        EXPECT_EQ(screenchange, 0);
        stop();
      }
    });
    EXPECT_EQ(status, STOPPED);
    EXPECT_EQ(asked, c.asked);
    reset_game_globals();
  }
}

TEST_F(Loops, EditorKeyOpensTheEditorOnlyAtLevelTen) {
  for (int level : {0, 10}) {
    SCOPED_TRACE(level);
    debug = level;
    timeline t;
    bool editing = false;
    const int status = run([&](long f) {
      t.see(f);
      hurry_to_play(t, f);
      const long p = t.play(f);
      if (p == 0) return;
      if (edit == 1) editing = true;
      if (p == 2) tap(pf::KEY_E);
      if (p == 5) tap(pf::KEY_E);
      if (p == 8) {
        EXPECT_EQ(edit, 0);
        stop();
      }
    });
    EXPECT_EQ(status, STOPPED);
    EXPECT_EQ(editing, level == 10);
    reset_game_globals();
  }
}

}  // namespace
