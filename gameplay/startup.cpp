#include "gameplay/startup.h"

#include <memory>
#include <string>

#include "editor/editor.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/tileset.h"
#include "gameplay/animations.h"
#include "gameplay/fog.h"
#include "gameplay/hero.h"
#include "gameplay/hiscore.h"
#include "gameplay/hud.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"
#include "gameplay/loops.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"

namespace {

// A strip of count frames of w x h with its handle at (hx, hy); null when
// the file is missing, and then nothing is drawn from it.
std::shared_ptr<pf::imagestrip> load_strip(const std::string& path, int w, int h, int count,
                                           double hx, double hy) {
  std::shared_ptr<pf::imagestrip> strip = pf::imagestrip::load_strip(path, w, h, 0, count);
  if (strip) strip->set_handle(hx, hy);
  return strip;
}

std::shared_ptr<pf::imagestrip> load_centred(const std::string& path) {
  std::shared_ptr<pf::imagestrip> picture = pf::imagestrip::load(path);
  if (picture) picture->mid_handle();
  return picture;
}

// The channel, looping flag and volume of every numbered effect.
struct effect_row {
  int first, last;
  std::shared_ptr<pf::audiochannel>* channel;
  int loop;
  float volume;
};

void make_effects() {
  const effect_row rows[] = {
      {2, 11, &ambient2, 0, 0.5f},       {12, 17, &musicchannel, 1, 1.0f},
      {18, 18, &radiochannel, 1, 4.0f},  {19, 19, &musicchannel, 1, 1.0f},
      {20, 21, &baddiechannel, 0, 2.0f}, {22, 22, &baddiechannel, 0, 2.8f},
      {23, 23, &baddiechannel, 0, 0.7f}, {24, 24, &baddiechannel, 0, 2.0f},
      {25, 25, &pchannel[1], 0, 1.0f},   {26, 26, &foleychannel, 0, 0.2f},
      {27, 28, &pchannel[0], 0, 2.0f},   {29, 30, &heartchannel, 0, 2.0f},
      {31, 31, &baddiechannel, 0, 0.7f}, {32, 32, &musicchannel, 1, 0.6f},
      {33, 33, &foleychannel, 0, 0.3f},  {34, 50, &pchannel[1], 0, 0.8f},
  };
  // Entries 0 and 1 stay empty; the fog ambience "!fx1" is fogsound.
  fx.assign(51, nullptr);
  for (const effect_row& r : rows)
    for (int i = r.first; i <= r.last; ++i)
      fx[static_cast<size_t>(i)] = sfx::def("!fx" + std::to_string(i), *r.channel, r.loop, r.volume, 1.0f, 1.0f);
}

}  // namespace

void game_main(int depth) {
  // 1-2: the window and the display.
  pf::set_app_title("Pelloquin");
  pf::graphics(640, 480, depth, 60);
  // 3
  planexsize.assign(5, 0);
  planeysize.assign(5, 0);
  tset.assign(static_cast<size_t>(TILESETS), nullptr);
  // 4-6: every drawing coordinate counts from the screen centre.
  pf::hide_pointer();
  vGW = pf::graphics_width();
  vGH = pf::graphics_height();
  hGW = vGW / 2;
  hGH = vGH / 2;
  pf::set_origin(hGW, hGH);
  // 7: every picture from here on is masked and unfiltered.
  pf::set_auto_image_flags(pf::IMAGE_MASKED);
  // 8: the block of tiles each Auto-animate value moves.
  animtilex = {0, 1, 1, 2, 2, 3, 1, 3, 2, 3};
  animtiley = {0, 1, 2, 1, 2, 1, 3, 2, 3, 3};
  // 9
  tileset::createall();
  // 10: the palette, in its order.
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
  // 11
  my_font = load_strip("bitmap_font_1.png", 8, 8, 64, 0, 0);
  my_kb = load_strip("graphics/!keyboard.png", 10, 10, 16, 0, 0);
  my_grain = load_centred("graphics/!grainy_scanlines.png");
  my_fog = pf::imagestrip::load("graphics/!fog.png");
  my_items = load_strip("graphics/!items.png", 24, 24, 25, 12, 23);
  my_inv = load_strip("graphics/!inventory.png", 32, 32, 64, 16, 16);
  // 12: the factory replaces this inventory when it first makes the hero.
  inv = std::make_shared<inventory>();
  make_item_templates();
  // 13: counted once; a joystick plugged in later is not used.
  jc = pf::joy_count();
  // 14
  HUGE = pf::rasterfont::load("Courier.ttf", 45, pf::FONT_SMOOTH);
  BIG = pf::rasterfont::load("Courier.ttf", 26, pf::FONT_SMOOTH);
  MED = pf::rasterfont::load("Courier.ttf", 18, pf::FONT_SMOOTH);
  // 15-17
  pf::set_blend(pf::BLEND_ALPHA);
  cutscene.assign(128, 0);
  light = load_centred("Graphics/!torchlightg.png");
  // 18
  make_controlset();
  // 19
  make_heart();
  // 20: the characters' animations, with the enemies' spray and blood strips
  // loaded in their place among them.
  make_animations();
  // 21: the channels, held for the whole run.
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
  // 22-23
  fogsound = sfx::def("!fx1", ambient1, 1, 0.1f, 1.0f, 1.0f);
  make_effects();
  // 24: the editor's mouse scale.
  mxr = static_cast<float>(vGW) / static_cast<float>(pf::graphics_width());
  myr = static_cast<float>(vGH) / static_cast<float>(pf::graphics_height());
  // 25-26
  e = editor::Create();
  here = std::make_shared<map>();
  // 27: one picture under two names, so the handle set here is both's.
  fogimage = my_fog;
  if (fogimage) fogimage->set_handle(128, 116);
  // 28-29
  hs = hiscoretable::setup();
  fog::makeall(60);
  // 30
  outer_loop();
}
