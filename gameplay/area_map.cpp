/*
 * Shows the area map screen. The room keeps drawing underneath while the picture for the current
 * world, area and owned map level fades in, with a red 16-pixel square marking the hero's place
 * projected onto the room's marker line. draw_mapsprite loads the picture lazily into mapsprite,
 * and check_map resets it on close, so the next opening loads whatever level is owned then.
 * check_map runs its own frame loop until the fade-out ends, then sets newroom.
 */
#include "gameplay/area_map.h"

#include <string>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/plane.h"
#include "engine/seams.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "gameplay/hero.h"
#include "gameplay/loops.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/input.h"

std::shared_ptr<pf::imagestrip>& mapsprite = game_state.mapsprite;

namespace {

// The map screen fades by this much a frame, in single precision: 101 frames
// in and 101 out.
constexpr float FADE_STEP = 0.01f;

std::string map_picture(int level) {
  // World 1, area 2, level 3 gives "graphics/!map123.png"; multi-digit values simply run together.
  return "graphics/!map" + std::to_string(world) + std::to_string(area) + std::to_string(level) +
         ".png";
}

void white() {
  // Falls back to plain white when the WHITE colour is not set up.
  if (WHITE)
    WHITE->set();
  else
    pf::set_colour(255, 255, 255);
}

}  // namespace

int map_level() {
  const unsigned char* level = gameobj::maps(world, area);
  return level ? *level : 0;
}

int draw_mapsprite(float alpha) {
  pf::set_scale(4, 4);
  pf::set_alpha(alpha);
  int level = map_level();
  // In the editor level 0 is shown as level 1, so a picture is always there to place the marker
  // against.
  if (edit != EDIT_OFF && level < 1) level = 1;
  // The level is read only when loading, so it is not picked up again until mapsprite is reset.
  if (!mapsprite) mapsprite = pf::imagestrip::load(map_picture(level));
  if (mapsprite) mapsprite->draw(-hGW, -200);
  pf::set_scale(1, 1);
  return 0;
}

std::optional<map_point> map_marker(float hero_x) {
  const plane* pl = here ? here->planeat(gameplane) : nullptr;
  const int count = map::platform_count;
  if (!pl || count < 2 || count > map::MAXPOINTS) return std::nullopt;
  const position& p0 = map::platforms[0];
  const position& pn = map::platforms[static_cast<size_t>(count - 1)];
  const int first = pl->worldat(p0.x, p0.y)->x;
  const int last = pl->worldat(pn.x, pn.y)->x;
  if (first == last) return std::nullopt;
  // f is not clamped. With first 100, last 500 and hero_x 300, f is 0.5 and the point lies midway
  // along the marker line. Past the ends, the point extends beyond it.
  const float f = (hero_x - static_cast<float>(first)) / static_cast<float>(last - first);
  return map_point{
      static_cast<float>(here->mapx1) + f * static_cast<float>(here->mapx2 - here->mapx1),
      static_cast<float>(here->mapy1) + f * static_cast<float>(here->mapy2 - here->mapy1)};
}

int avatar::check_map() {
  screenchange = 1;
  float fade = 0, out = 0;
  bool closing = false;
  if (map_level() != 0) play_fx(FX_MAP_OPEN);

  do {
    if (fade < 1) fade += FADE_STEP;
    if (out > 0) out -= FADE_STEP;
    // While closing, fade follows out down to 0, so the picture fades back out.
    if (closing) fade = out;

    pf::cls();
    if (std::shared_ptr<map> room = here) room->draw(1, 0);

    if (map_level() != 0) {
      draw_mapsprite(fade);
      if (const std::optional<map_point> at = map_marker(x)) {
        if (RED) RED->set();
        pf::draw_rect(at->x - 8, at->y - 8, 16, 16);
        white();
      }
    } else {
      pf::set_alpha(fade);
      nobox("I don't have a map of this area... ", 32 - hGW, 32 - hGH, vGW - 64, vGH - 64);
    }

    white();
    pf::set_scale(1, 1);
    pf::set_blend(pf::BLEND_ALPHA);
    draw_grain();
    pf::flip(false);

    // The keys count only once the map is fully shown; an M pressed earlier
    // is still waiting then.
    if (fade >= 1 &&
        (pf::key_hit(pf::KEY_M) != 0 || pressing(CTRL_A) != 0 || pressing(CTRL_B) != 0)) {
      closing = true;
      out = 1;
    }
  } while (!(closing && out <= 0));

  // Dropped so the next opening reloads for the level then owned.
  mapsprite.reset();
  newroom = 1;
  screenchange = 0;
  return 0;
}
