#include "gameplay/startup.h"

#include <memory>
#include <string>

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
#include "gameplay/loops.h"
#include "gameplay/strip_table.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"

namespace {

// A strip cut and placed by its row; null when the file is missing, and then
// nothing is drawn from it.
std::shared_ptr<pf::imagestrip> load_strip(const strip_row& row) {
  std::shared_ptr<pf::imagestrip> strip = pf::imagestrip::load_strip(row.path(), row.w, row.h, 0, row.frames);
  if (strip) strip->set_handle(row.hx, row.hy);
  return strip;
}

// A picture loaded whole, at its own size, with its handle at its centre.
std::shared_ptr<pf::imagestrip> load_centred(const strip_row& row) {
  std::shared_ptr<pf::imagestrip> picture = pf::imagestrip::load(row.path());
  if (picture) picture->mid_handle();
  return picture;
}

// Every effect plays at its natural rate: each pitch range is 1.0 to 1.0.
std::shared_ptr<sfx> define(int n, const effect_row& r) {
  return sfx::def("!fx" + std::to_string(n), channel_of(r.channel), r.loop ? 1 : 0, r.volume, 1.0f, 1.0f);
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
  my_fog = pf::imagestrip::load(strips::fog.path());  // placed through fogimage below
  my_ice = load_strip(strips::ice);
  my_items = load_strip(strips::items);
  my_inv = load_strip(strips::inventory);
  // The factory replaces this inventory when it first makes the hero.
  inv = std::make_shared<inventory>();
  make_item_templates();
  // Counted once: a joystick plugged in later is not used.
  jc = pf::joy_count();
  // The fonts.
  HUGE = pf::rasterfont::load("Courier.ttf", 45, pf::FONT_SMOOTH);
  BIG = pf::rasterfont::load("Courier.ttf", 26, pf::FONT_SMOOTH);
  MED = pf::rasterfont::load("Courier.ttf", 18, pf::FONT_SMOOTH);
  pf::set_blend(pf::BLEND_ALPHA);
  cutscene.assign(STORY_FLAGS, 0);
  light = load_centred(strips::light);
  make_controlset();
  make_heart();
  // The characters' animations, with the enemies' spray and blood strips
  // loaded in their place among them.
  make_animations();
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
  if (fogimage) fogimage->set_handle(strips::fog.hx, strips::fog.hy);
  hs = hiscoretable::setup();
  fog::makeall(60);
  outer_loop();
}

void reset_game_globals() {
  reset_globals();
  player = {};
  jc = 0;
  inv.reset();
  my_items.reset();
  my_inv.reset();
  my_fog.reset();
  fogimage.reset();
  cutscene.clear();
  set_scene_dance(nullptr);
  avatar::firstrating = avatar::secondrating = 0.0f;
  item_template.clear();
  hs.reset();
  sprayanim.reset();
  bloodanim1.reset();
  bloodanim2.reset();
  fadein = 1.0f;
  avatar::firstrating = avatar::secondrating = 0.0f;
  set_titlecard_hook(nullptr);
  musicfade = 0.0f;
  newroom = 0;
  redfade = 0.0f;
  beats = 0;
  e.reset();
  mxr = myr = 0;
}
