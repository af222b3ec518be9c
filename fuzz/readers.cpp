#include "fuzz/readers.h"

#include <ogg/ogg.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/tileset.h"
#include "engine/world.h"
#include "gameplay/hiscore.h"
#include "gameplay/loops.h"
#include "gameplay/savepage.h"
#include "gameplay/startup.h"
#include "gameplay/state.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/system.h"
#include "tools/replay_script.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// The room the map reader's input becomes; the game has no room of that
// number, so nothing of the delivered world is shadowed.
constexpr int FUZZ_ROOM = 255;

void write_file(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The game's data beside the current folder, as in the game's own folder,
// but its own saves, high scores and map folders: the rooms are linked one
// by one, so a room the reader writes lands here and not in the data.
void link_game_data() {
  for (const auto& entry : fs::directory_iterator(GAME_DIR)) {
    const std::string name = entry.path().filename().string();
    const bool program = entry.is_regular_file() && name.find('.') == std::string::npos;
    if (name == "save" || name == "maps" || name == "Hiscore.dat" || program) continue;
    fs::create_symlink(entry.path(), name);
  }
  for (const auto& w : fs::directory_iterator(fs::path(GAME_DIR) / "maps")) {
    const fs::path here = fs::path("maps") / w.path().filename();
    fs::create_directories(here);
    for (const auto& room : fs::directory_iterator(w.path()))
      fs::create_symlink(room.path(), here / room.path().filename());
  }
  fs::create_directories("save");
  fs::create_directories("maps/1");
}

// Reading a room must never wait on the screen (the new-room prompts ask
// the designer, not a player): any present during a read is a fault.
void forbid_presents() {
  pf::seam::set_frame_hook([](long) {
    std::fprintf(stderr, "A read stopped to show a frame: it waits for input.\n");
    std::abort();
  });
}

}  // namespace

void start_game() {
  link_game_data();
  reset_game_globals();
  pf::seam::set_test_mode(true);
  pf::seam::set_frame_hook([](long frame) {
    if (title_selection() >= 0) throw pf::program_end{0};
    if (frame > 2000) {
      std::fprintf(stderr, "The game did not reach its title screen.\n");
      std::abort();
    }
  });
  pf::seam::run([] { game_main(0); });
  pf::graphics(640, 480, 0, 60);
  pf::set_origin(hGW, hGH);
  forbid_presents();
}

namespace {

void read_map(const uint8_t* data, size_t size) {
  write_file(mapfile_name(1, FUZZ_ROOM), data, size);
  world = 1;
  stage = FUZZ_ROOM;
  // As the play loop does after a room change: the room's first frame.
  if (nextroom()) here->draw(0, 0);
}

void prepare_tiledef() {
  // Without the tile sheets beside it, so the reader's own work is what
  // each input costs.
  reset_game_globals();
  world = 1;
  fs::create_directories("Graphics");
}

void read_tiledef(const uint8_t* data, size_t size) {
  write_file(tiledef_name(1), data, size);
  tileset::loadall();
}

void read_save(const uint8_t* data, size_t size) {
  write_file("save/1.sav", data, size);
  world = 1;
  // As the title screen does after a load: into the saved room.
  if (loadgame(0) != 0) nextroom();
}

void prepare_hiscore() { reset_game_globals(); }

void read_hiscore(const uint8_t* data, size_t size) {
  write_file("Hiscore.dat", data, size);
  hs = hiscoretable::setup();
}

void prepare_picture() {
  reset_game_globals();
  pf::set_auto_image_flags(pf::IMAGE_MASKED);
}

void read_picture(const uint8_t* data, size_t size) {
  write_file("fuzz.png", data, size);
  pf::imagestrip::load("fuzz.png");
}

void prepare_sound() { reset_game_globals(); }

// The loader knows a sound by its content; the name only tells the kinds
// apart in its messages.
void read_sound(const char* path, const uint8_t* data, size_t size) {
  write_file(path, data, size);
  // The first use waits for the decode, as playing it would.
  if (auto clip = pf::soundclip::load(path)) clip->frames();
}

// The same bytes with every whole Ogg page's checksum made right: the
// loader refuses a page whose checksum fails before anything decodes it,
// which almost every change the fuzzer makes would otherwise meet.
std::vector<uint8_t> with_page_checksums(const uint8_t* data, size_t size) {
  std::vector<uint8_t> b(data, data + size);
  size_t pos = 0;
  while (b.size() - pos >= 27 && std::memcmp(&b[pos], "OggS", 4) == 0) {
    const size_t segments = b[pos + 26];
    if (b.size() - pos - 27 < segments) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[pos + 27 + i];
    if (b.size() - pos - 27 - segments < body) break;
    ogg_page page{&b[pos], static_cast<long>(27 + segments), &b[pos + 27 + segments],
                  static_cast<long>(body)};
    ogg_page_checksum_set(&page);
    pos += 27 + segments + body;
  }
  return b;
}

void read_ogg(const uint8_t* data, size_t size) {
  read_sound("fuzz.ogg", data, size);
  const std::vector<uint8_t> mended = with_page_checksums(data, size);
  if (!std::equal(mended.begin(), mended.end(), data))
    read_sound("fuzz.ogg", mended.data(), mended.size());
}
void read_wav(const uint8_t* data, size_t size) { read_sound("fuzz.wav", data, size); }

void prepare_nothing() {}

void read_replay(const uint8_t* data, size_t size) {
  replay::script script;
  std::string error;
  if (replay::parse(std::string(reinterpret_cast<const char*>(data), size), script, error))
    script.last_frame();
}

}  // namespace

const std::vector<reader>& readers() {
  static const std::vector<reader> all = {
      {"map", start_game, read_map},          {"tiledef", prepare_tiledef, read_tiledef},
      {"save", start_game, read_save},        {"hiscore", prepare_hiscore, read_hiscore},
      {"png", prepare_picture, read_picture}, {"ogg", prepare_sound, read_ogg},
      {"wav", prepare_sound, read_wav},       {"replay", prepare_nothing, read_replay},
  };
  return all;
}

const reader* find_reader(const std::string& name) {
  for (const reader& r : readers())
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace fuzz
