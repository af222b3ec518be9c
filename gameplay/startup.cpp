#include "gameplay/startup.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/tileset.h"
#include "gameplay/animations.h"
#include "gameplay/cutscenes.h"
#include "gameplay/effect_table.h"
#include "gameplay/fog.h"
#include "gameplay/hero.h"
#include "gameplay/hiscore.h"
#include "gameplay/hud.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/load_report.h"
#include "gameplay/loops.h"
#include "gameplay/savepage.h"
#include "gameplay/state.h"
#include "gameplay/strip_table.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

// The pictures and fonts of the start-up are the game's own: without one
// it would play on broken, so it ends here, with one line that says which
// file and why (a damaged file's line comes from its loader).
[[noreturn]] void cannot_start(const std::string& kind, const std::string& path,
                               const std::string& why) {
  if (why.empty()) pf::end_program(1);
  pf::fatal(kind + " file " + path +
            " could not be loaded and the game cannot start without it: " + why + ".");
}

void require(const std::shared_ptr<pf::imagestrip>& picture, const strip_row& row,
             bool whole = false) {
  if (!picture)
    cannot_start("Picture", row.path(),
                 unreported_picture_failure(row.path(), row.w, row.h, whole ? 0 : row.frames));
}

// A strip cut and placed by its row.
std::shared_ptr<pf::imagestrip> load_strip(const strip_row& row) {
  std::shared_ptr<pf::imagestrip> strip =
      pf::imagestrip::load_strip(row.path(), row.w, row.h, 0, row.frames);
  require(strip, row);
  strip->set_handle(row.hx, row.hy);
  return strip;
}

// A picture loaded whole, at its own size.
std::shared_ptr<pf::imagestrip> load_whole(const strip_row& row) {
  std::shared_ptr<pf::imagestrip> picture = pf::imagestrip::load(row.path());
  require(picture, row, true);
  return picture;
}

// A whole picture with its handle at its centre.
std::shared_ptr<pf::imagestrip> load_centred(const strip_row& row) {
  std::shared_ptr<pf::imagestrip> picture = load_whole(row);
  picture->mid_handle();
  return picture;
}

std::shared_ptr<pf::rasterfont> load_font(const std::string& path, int size) {
  std::shared_ptr<pf::rasterfont> font = pf::rasterfont::load(path, size, pf::FONT_SMOOTH);
  if (!font) cannot_start("Font", path, unreported_failure(path, pf::MAX_FONT_BYTES));
  return font;
}

// Every effect plays at its natural rate: each pitch range is 1.0 to 1.0. An
// effect whose sound cannot be loaded plays silently; the player is told
// why, once.
std::shared_ptr<sfx> define(int n, const effect_row& r) {
  const std::string name = "!fx" + std::to_string(n);
  std::shared_ptr<sfx> effect =
      sfx::def(name, channel_of(r.channel), r.loop ? 1 : 0, r.volume, 1.0f, 1.0f);
  if (!effect->sound) {
    const std::string ogg = "sounds/" + name + ".ogg", wav = "sounds/" + name + ".wav";
    const std::string why_ogg = unreported_failure(ogg, pf::MAX_SOUND_BYTES),
                      why_wav = unreported_failure(wav, pf::MAX_SOUND_BYTES);
    if (!why_ogg.empty() && !why_wav.empty())
      std::fprintf(stderr,
                   "Sound file %s could not be loaded and its effect stays silent: %s; %s: %s.\n",
                   ogg.c_str(), why_ogg.c_str(), wav.c_str(), why_wav.c_str());
  }
  return effect;
}

// A write killed half-way leaves its temporary file beside the file it was
// to replace; clear them from every folder the game and the editor write.
void remove_stale_writes() {
  for (const char* folder : {".", "save", "Graphics"}) pf::remove_stale_temporaries(folder);
  // Only the rooms' own folders: a link under maps/ may lead anywhere.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path maps = pf::resolve_path("maps");
  if (fs::symlink_status(maps, ec).type() != fs::file_type::directory) return;
  for (const auto& entry : fs::directory_iterator(maps, ec))
    if (entry.symlink_status(ec).type() == fs::file_type::directory)
      pf::remove_stale_temporaries(entry.path().string());
}

// Every picture the start-up loads, in the order it loads them (the
// animations' in their walk, which loads the angel's and the mannequin's
// files twice), then the opening card and the title's, decoded ahead on the
// other cores while it works through them.
void prefetch_startup_pictures() {
  std::vector<std::string> paths;
  for (int i = 0; i < TILESETS; ++i) paths.push_back(tilesheet_name(i));
  for (const strip_row* row :
       {&strips::font, &strips::keyboard, &strips::grain, &strips::fog, &strips::ice,
        &strips::items, &strips::inventory, &strips::light, &strips::hud})
    paths.push_back(row->path());
  for (const load_row& l : animation_table::loads) paths.push_back(l.strip->path());
  for (const strip_row* row : {&strips::title_cards[0], &strips::title_screen, &strips::options})
    paths.push_back(row->path());
  pf::prefetch_pictures(paths);
}

void make_effects() {
  // Entries 0 and 1 stay empty; the fog ambience "!fx1" is fogsound.
  fx.assign(FX_LAST + 1, nullptr);
  for (const effect_row& r : effects::rows)
    for (int i = r.first; i <= r.last; ++i) fx[static_cast<size_t>(i)] = define(i, r);
}

}  // namespace

std::shared_ptr<pf::audiochannel> channel_of(effect_channel c) {
  switch (c) {
    case effect_channel::ambient1: return ambient1;
    case effect_channel::ambient2: return ambient2;
    case effect_channel::music: return musicchannel;
    case effect_channel::radio: return radiochannel;
    case effect_channel::baddie: return baddiechannel;
    case effect_channel::foley: return foleychannel;
    case effect_channel::hero0: return pchannel[0];
    case effect_channel::hero1: return pchannel[1];
    case effect_channel::heart: return heartchannel;
  }
  return nullptr;
}

void game_main(int depth) {
  remove_stale_writes();
  finish_interrupted_saves();
  prefetch_startup_pictures();
  // The window and the display.
  pf::set_app_title("Pelloquin");
  pf::graphics(640, 480, depth, 60);
  // The room's plane sizes and the tile sheets, filled by the loaders.
  planexsize.assign(5, 0);
  planeysize.assign(5, 0);
  tset.assign(static_cast<size_t>(TILESETS), nullptr);
  // Every drawing coordinate counts from the screen centre.
  pf::hide_pointer();
  vGW = pf::graphics_width();
  vGH = pf::graphics_height();
  hGW = vGW / 2;
  hGH = vGH / 2;
  pf::set_origin(hGW, hGH);
  // Every picture from here on is masked and unfiltered.
  pf::set_auto_image_flags(pf::IMAGE_MASKED);
  // The block of tiles each Auto-animate value moves.
  animtilex = {0, 1, 1, 2, 2, 3, 1, 3, 2, 3};
  animtiley = {0, 1, 2, 1, 2, 1, 3, 2, 3, 3};
  tileset::createall();
  for (int i = 0; i < TILESETS; ++i) require(tset[static_cast<size_t>(i)]->image, strips::tiles[i]);
  // The palette, in its order.
  RED = colour::def(144, 24, 0);
  YELLOW = colour::def(236, 226, 180);
  GREEN = colour::def(46, 200, 102);
  BLUE = colour::def(170, 170, 255);
  ORANGE = colour::def(255, 200, 170);
  PURPLE = colour::def(220, 170, 255);
  PINK = colour::def(255, 150, 170);
  WHITE = colour::def(255, 255, 255);
  CYAN = colour::def(170, 255, 255);
  BROWN = colour::def(255, 210, 180);
  BLACK = colour::def(30, 30, 30);
  GREY = colour::def(120, 120, 120);
  NIGHTMIDSHADE = colour::def(170, 170, 185);
  // The shared pictures.
  my_font = load_strip(strips::font);
  my_kb = load_strip(strips::keyboard);
  my_grain = load_centred(strips::grain);
  my_fog = load_whole(strips::fog);  // placed through fogimage below
  my_ice = load_strip(strips::ice);
  my_items = load_strip(strips::items);
  my_inv = load_strip(strips::inventory);
  // The factory replaces this inventory when it first makes the hero.
  inv = std::make_shared<inventory>();
  make_item_templates();
  // Counted once: a joystick plugged in later is not used.
  jc = pf::joy_count();
  // The fonts.
  HUGE = load_font("Courier.ttf", 45);
  BIG = load_font("Courier.ttf", 26);
  MED = load_font("Courier.ttf", 18);
  pf::set_blend(pf::BLEND_ALPHA);
  cutscene.assign(STORY_FLAGS, 0);
  light = load_centred(strips::light);
  make_controlset();
  make_heart();
  // The characters' animations, with the enemies' spray and blood strips
  // loaded in their place among them.
  make_animations();
  require(sprayanim, strips::spray);
  require(bloodanim1, strips::blood1);
  require(bloodanim2, strips::blood2);
  // The channels, held for the whole run.
  pchannel[0] = pf::audiochannel::allocate();
  pchannel[1] = pf::audiochannel::allocate();
  baddiechannel = pf::audiochannel::allocate();
  musicchannel = pf::audiochannel::allocate();
  foleychannel = pf::audiochannel::allocate();
  player = {};
  ambient1 = pf::audiochannel::allocate();
  ambient2 = pf::audiochannel::allocate();
  ambient2->set_volume(0.3);
  ambient1->set_volume(0.2);
  foleychannel->set_volume(0.1);
  radiochannel = pf::audiochannel::allocate();
  radiochannel->set_volume(1.0);
  heartchannel = pf::audiochannel::allocate();
  musicchannel->set_volume(1.0);
  // The fog ambience and the numbered effects.
  fogsound = define(effects::FOG_AMBIENCE, effects::fog);
  make_effects();
  // The editor's mouse scale.
  mxr = static_cast<float>(vGW) / static_cast<float>(pf::graphics_width());
  myr = static_cast<float>(vGH) / static_cast<float>(pf::graphics_height());
  e = editor::Create();
  here = std::make_shared<map>();
  // One picture under two names, so the handle set here is both's.
  fogimage = my_fog;
  fogimage->set_handle(strips::fog.hx, strips::fog.hy);
  hs = hiscoretable::setup();
  fog::makeall(60);
  outer_loop();
}
