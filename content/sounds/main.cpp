// make_sounds <gamedir>: synthesises every sound of the game and writes
// them as "sounds/!fx1.ogg" to "sounds/!fx<FX_LAST>.ogg" in the game folder. The
// same program always writes the same bytes: fixed seeds, no clock.
//
// Each file is read back once written: it must decode to the length and
// channel count that was encoded, loops must join without a jump, and the
// two dance tracks must keep their beat.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/effects.h"
#include "content/sounds/music.h"
#include "content/sounds/ogg_writer.h"
#include "content/sounds/synth.h"
#include "gameplay/effect_table.h"

using namespace snd;

namespace {

struct Entry {
  int number;
  const char* name;
  const char* played_when;
  // The peak we want heard after the channel volume the game plays it at
  // (its row of the effect table): the file's own peak is level / volume, so
  // an effect played at 2.8 is written quiet and the fog, played at 0.1, is
  // written near full scale.
  float level;
  std::function<Sound()> make;
};

Sound mono(Buffer (*make)()) { return mono_sound(make()); }
Sound stereo(Stereo (*make)()) { return stereo_sound(make()); }

// Number -> name and use -> generator. Numbers the game's code never plays
// (2 to 11, 13, 25, 27, 28, 32, 39 to 41, 47 to 50) still get a fitting sound
// for rooms and scripts to use.
const std::vector<Entry>& sound_table() {
  static const std::vector<Entry> table = {
      // The fog ambience is fogsound, no entry of the fx table.
      {effects::FOG_AMBIENCE, "fog ambience", "fog rooms below room 6 (loop)", 0.09f,
       [] { return mono(fog_ambience); }},
      {FX_WATER_DRIP, "water drip", "room ambience", 0.35f, [] { return mono(water_drip); }},
      {FX_FLOOR_CREAK, "floor creak", "room ambience", 0.35f, [] { return mono(floor_creak); }},
      {FX_DISTANT_MOAN, "distant moan", "room ambience", 0.35f, [] { return mono(distant_moan); }},
      {FX_WIND_GUST, "wind gust", "room ambience", 0.35f, [] { return mono(wind_gust); }},
      {FX_DISTANT_BELL, "distant bell", "room ambience", 0.35f, [] { return mono(distant_bell); }},
      {FX_PIPE_CLANK, "pipe clank", "room ambience", 0.35f, [] { return mono(pipe_clank); }},
      {FX_DISTANT_THUNDER, "distant thunder", "room ambience", 0.4f,
       [] { return mono(distant_thunder); }},
      {FX_CHAIN_RATTLE, "chain rattle", "room ambience", 0.3f, [] { return mono(chain_rattle); }},
      {FX_NIGHT_BIRD, "night bird", "room ambience", 0.3f, [] { return mono(night_bird); }},
      {FX_WIND_CHIMES, "wind chimes", "room ambience", 0.3f, [] { return mono(wind_chimes); }},
      {FX_ROOM_MUSIC, "music: fog hollow waltz", "fog rooms 6 to 9 before the God is met (loop)",
       0.7f, [] { return stereo(fog_hollow_waltz); }},
      {FX_UNDERPASS_MUSIC, "music: underpass surf", "spare room theme (loop)", 0.75f,
       [] { return stereo(underpass_surf); }},
      {FX_MAIN_MUSIC, "music: main theme",
       "first room, after loading there, after each dance (loop)", 0.75f,
       [] { return stereo(main_theme); }},
      {FX_DANCE_MUSIC, "music: Devil's boogie, 160 BPM",
       "the Devil's and the Preacher's dance, after the God's (loop)", 0.8f,
       [] { return stereo(devils_boogie); }},
      {FX_LAST_DANCE_MUSIC, "music: God's stomp, 160 BPM",
       "the God's dance, the walk into the dark (loop)", 0.8f, [] { return stereo(gods_stomp); }},
      {FX_TITLE_MUSIC, "music: title theme", "title screen (loop)", 0.75f,
       [] { return stereo(title_theme); }},
      {FX_RADIO_STATIC, "radio static",
       "near an awake enemy once scenes 3 and 4 have played (loop)", 0.7f,
       [] { return mono(radio_static); }},
      {FX_PATIENT_RECOIL, "music: fight theme", "a struck patient's first recoil sound (loop)",
       0.75f, [] { return stereo(fight_theme); }},
      {FX_PATIENT_GRUNT, "patient grunt", "a struck patient", 0.7f,
       [] { return mono(patient_grunt); }},
      {FX_PATIENT_YELP, "patient yelp", "a struck patient", 0.7f,
       [] { return mono(patient_yelp); }},
      {FX_PATIENT_ATTACK, "patient spray", "a patient's attack", 0.7f,
       [] { return mono(patient_spray); }},
      {FX_PATIENT_GURGLE, "patient gurgle", "a lying patient starts to crawl", 0.6f,
       [] { return mono(patient_gurgle); }},
      {FX_PATIENT_CRAWL, "patient crawl", "a crawling patient, again whenever it ends", 0.5f,
       [] { return mono(patient_crawl); }},
      {FX_SWING_WHOOSH, "swing whoosh", "spare hero sound", 0.5f,
       [] { return mono(swing_whoosh); }},
      {FX_HEAVY_DOOR, "heavy door", "entering or leaving room 9", 0.19f,
       [] { return mono(heavy_door); }},
      {FX_FOOTSTEP_LEFT, "footstep, left", "spare hero sound", 0.4f,
       [] { return mono_sound(footstep(0)); }},
      {FX_FOOTSTEP_RIGHT, "footstep, right", "spare hero sound", 0.4f,
       [] { return mono_sound(footstep(1)); }},
      // The heart channel is at 2.0 only for the frame a beat starts in; the
      // HUD then turns it to 0.2 to 0.6. So these are written near full
      // scale and swell in over that first frame instead of clipping.
      {FX_HEARTBEAT_LUB, "heartbeat, lub", "HUD heart, odd beats", 1.7f,
       [] { return mono_sound(heartbeat(true)); }},
      {FX_HEARTBEAT_DUB, "heartbeat, dub", "HUD heart, even beats", 1.6f,
       [] { return mono_sound(heartbeat(false)); }},
      {FX_PATIENT_DEATH, "patient death", "a patient dies", 0.65f,
       [] { return mono(patient_death); }},
      {FX_CHAPEL_MUSIC, "music: chapel gospel", "spare theme (loop)", 0.55f,
       [] { return stereo(chapel_gospel); }},
      {FX_GAME_START, "game start toll", "title screen: a game is chosen", 0.285f,
       [] { return mono(game_start_toll); }},
      {FX_MAP_OPEN, "map unfold", "area map opens", 0.5f, [] { return mono(map_unfold); }},
      {FX_PICKUP, "item pick-up", "an item is picked up", 0.5f, [] { return mono(item_pickup); }},
      {FX_MENU_ACCEPT, "menu accept", "inventory and save page: accept, use", 0.45f,
       [] { return mono(menu_accept); }},
      {FX_MENU_MOVE, "menu move", "menus move; the dance's count-in", 0.5f,
       [] { return mono(menu_move); }},
      {FX_MENU_BACK, "menu back", "inventory and save page: back", 0.45f,
       [] { return mono(menu_back); }},
      {FX_SAVE_CHIME, "save chime", "spare", 0.45f, [] { return mono(save_chime); }},
      {FX_LOCKED_RATTLE, "locked rattle", "spare", 0.5f, [] { return mono(locked_rattle); }},
      {FX_DOOR_CREAK, "door creak", "spare", 0.5f, [] { return mono(door_creak); }},
      {FX_MANNEQUIN_RECOIL, "mannequin knock", "a struck mannequin", 0.6f,
       [] { return mono(mannequin_knock); }},
      {FX_MANNEQUIN_CRACK, "mannequin crack", "a struck mannequin", 0.6f,
       [] { return mono(mannequin_crack); }},
      {FX_MANNEQUIN_CREAK, "mannequin creak", "a struck mannequin", 0.6f,
       [] { return mono(mannequin_creak); }},
      {FX_MANNEQUIN_DEATH, "mannequin collapse", "a mannequin dies", 0.65f,
       [] { return mono(mannequin_collapse); }},
      {FX_MANNEQUIN_ATTACK, "mannequin lunge", "a mannequin's attack", 0.6f,
       [] { return mono(mannequin_lunge); }},
      {FX_DRINK, "drink gulp", "spare", 0.5f, [] { return mono(drink_gulp); }},
      {FX_TORCH_CLICK, "torch click", "spare", 0.45f, [] { return mono(torch_click); }},
      {FX_PAGE_TURN, "page turn", "spare", 0.45f, [] { return mono(page_turn); }},
      {FX_STINGER, "stinger", "spare", 0.65f, [] { return mono(stinger); }},
  };
  return table;
}

bool is_dance(int number) { return number == FX_DANCE_MUSIC || number == FX_LAST_DANCE_MUSIC; }

void finish(const Entry& e, const effect_row& played, Sound& s) {
  if (!played.loop) {
    // Effects are mono. Tails end 60 dB down. A few milliseconds of
    // silence ahead of a hard attack keep the codec from smearing it onto
    // the very first sample.
    trim_tail(s.samples, peak(s.samples) * 0.001f, 0.01);
    fade_ends(s.samples, 0.001, 0.01);
    s.samples.insert(s.samples.begin(), samples_for(0.004), 0.0f);
  }
  float target = std::min(0.95f, e.level / played.volume);
  float p = peak(s.samples);
  if (p > 0) scale(s.samples, target / p);
}

// The biggest step between neighbouring samples that a loop's own content
// makes (its 99.9th percentile), against the step across the join.
std::string seam_error(const Buffer& mono) {
  if (mono.size() < 2) return "too short";
  std::vector<float> steps(mono.size() - 1);
  for (size_t i = 0; i + 1 < mono.size(); ++i) steps[i] = std::abs(mono[i + 1] - mono[i]);
  size_t rank = steps.size() * 999 / 1000;
  std::nth_element(steps.begin(), steps.begin() + long(rank), steps.end());
  float usual = steps[rank];
  float join = std::abs(mono.front() - mono.back());
  if (join > std::max(usual, 1e-3f)) {
    char why[120];
    std::snprintf(why, sizeof why, "the loop's join jumps by %.4f (content steps up to %.4f)", join,
                  usual);
    return why;
  }
  return "";
}

std::string make_one(const Entry& e, const std::string& folder, size_t& bytes) {
  const effect_row* played = effects::row_of(e.number);
  if (!played) return "is no effect the game plays";
  Sound s = e.make();
  finish(e, *played, s);
  if (s.frames() == 0) return "no samples";
  if (is_dance(e.number)) {
    std::string why =
        beat_grid_error(downmix(s), DANCE_BPM, int(s.frames() * DANCE_BPM / 60.0 / RATE + 0.5));
    if (!why.empty()) return "before encoding, " + why;
  }

  std::vector<unsigned char> ogg;
  if (!encode_ogg(s.samples, s.channels, RATE, 0.35f, uint32_t(e.number), ogg))
    return "cannot encode";
  std::string path = folder + "/!fx" + std::to_string(e.number) + ".ogg";
  if (!write_file(path, ogg)) return "cannot write " + path;
  bytes = ogg.size();

  Sound back;
  int rate = 0;
  if (!decode_ogg_file(path, back.samples, back.channels, rate)) return "cannot read back " + path;
  if (rate != RATE || back.channels != s.channels || back.frames() != s.frames()) {
    char why[160];
    std::snprintf(why, sizeof why,
                  "reads back as %zu frames x %d channels at %d Hz, wrote %zu x %d at %d",
                  back.frames(), back.channels, rate, s.frames(), s.channels, RATE);
    return why;
  }
  Buffer heard = downmix(back);
  if (played->loop) {
    std::string why = seam_error(heard);
    if (!why.empty()) return why;
  } else if (std::abs(heard.front()) > 0.02f || std::abs(heard.back()) > 0.02f) {
    return "does not start and end near silence";
  }
  if (is_dance(e.number)) {
    std::string why =
        beat_grid_error(heard, DANCE_BPM, int(back.frames() * DANCE_BPM / 60.0 / RATE + 0.5));
    if (!why.empty()) return "as decoded, " + why;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <gamedir>\n");
    return 2;
  }
  std::string folder = std::string(argv[1]) + "/sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "make_sounds: cannot make the folder %s\n", folder.c_str());
    return 1;
  }

  const auto& table = sound_table();
  std::vector<std::string> errors(table.size());
  std::vector<size_t> sizes(table.size(), 0);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < table.size(); i = next++)
      errors[i] = make_one(table[i], folder, sizes[i]);
  };
  unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> workers;
  for (unsigned k = 0; k < count; ++k) workers.emplace_back(worker);
  for (auto& w : workers) w.join();

  int failed = 0;
  size_t total = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    total += sizes[i];
    if (!errors[i].empty()) {
      std::fprintf(stderr, "make_sounds: !fx%d (%s): %s\n", table[i].number, table[i].name,
                   errors[i].c_str());
      ++failed;
    }
  }
  // Every effect and the fog ambience must be in the table exactly once.
  for (int n = effects::FOG_AMBIENCE; n <= FX_LAST; ++n) {
    long found =
        std::count_if(table.begin(), table.end(), [n](const Entry& e) { return e.number == n; });
    if (found != 1) {
      std::fprintf(stderr, "make_sounds: effect %d is in the table %ld times\n", n, found);
      ++failed;
    }
  }
  if (failed) return 1;
  std::printf("make_sounds: wrote %zu sounds, %.1f MB, into %s\n", table.size(), total / 1048576.0,
              folder.c_str());
  return 0;
}
