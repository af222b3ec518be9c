// The numbered sound effects: the channel each plays on, whether it loops and
// the channel volume it plays at. The start-up defines fx and fogsound by
// these rows and the sounds program writes each file at a level that this
// volume brings to the loudness it wants, so the two read one table. Header
// only: the content programs include it without linking the game.
#pragma once

#include "engine/ids.h"

// The channels effects play on (audio channel globals of engine/globals.h).
enum class effect_channel { ambient1, ambient2, music, radio, baddie, foley, hero0, hero1, heart };

// Effects first to last (the n of "sounds/!fx<n>"), all alike.
struct effect_row {
  int first, last;
  effect_channel channel;
  bool loop;
  float volume;
};

namespace effects {

// The fog ambience "!fx1": fogsound, not an entry of fx.
inline constexpr int FOG_AMBIENCE = 1;
inline constexpr effect_row fog{FOG_AMBIENCE, FOG_AMBIENCE, effect_channel::ambient1, true, 0.1f};

// Entries FX_FIRST to FX_LAST of fx, in ascending order; entries 0 and 1
// stay empty.
inline constexpr effect_row rows[] = {
    {FX_WATER_DRIP, FX_WIND_CHIMES, effect_channel::ambient2, false, 0.5f},
    {FX_ROOM_MUSIC, FX_TITLE_MUSIC, effect_channel::music, true, 1.0f},
    {FX_RADIO_STATIC, FX_RADIO_STATIC, effect_channel::radio, true, 4.0f},
    {FX_PATIENT_RECOIL, FX_PATIENT_RECOIL, effect_channel::music, true, 1.0f},
    {FX_PATIENT_GRUNT, FX_PATIENT_YELP, effect_channel::baddie, false, 2.0f},
    {FX_PATIENT_ATTACK, FX_PATIENT_ATTACK, effect_channel::baddie, false, 2.8f},
    {FX_PATIENT_GURGLE, FX_PATIENT_GURGLE, effect_channel::baddie, false, 0.7f},
    {FX_PATIENT_CRAWL, FX_PATIENT_CRAWL, effect_channel::baddie, false, 2.0f},
    {FX_SWING_WHOOSH, FX_SWING_WHOOSH, effect_channel::hero1, false, 1.0f},
    {FX_HEAVY_DOOR, FX_HEAVY_DOOR, effect_channel::foley, false, 0.2f},
    {FX_FOOTSTEP_LEFT, FX_FOOTSTEP_RIGHT, effect_channel::hero0, false, 2.0f},
    {FX_HEARTBEAT_LUB, FX_HEARTBEAT_DUB, effect_channel::heart, false, 2.0f},
    {FX_PATIENT_DEATH, FX_PATIENT_DEATH, effect_channel::baddie, false, 0.7f},
    {FX_CHAPEL_MUSIC, FX_CHAPEL_MUSIC, effect_channel::music, true, 0.6f},
    {FX_GAME_START, FX_GAME_START, effect_channel::foley, false, 0.3f},
    {FX_MAP_OPEN, FX_STINGER, effect_channel::hero1, false, 0.8f},
};

// The row of effect n, the fog ambience included; null for any other number.
constexpr const effect_row* row_of(int n) {
  if (n >= fog.first && n <= fog.last) return &fog;
  for (const effect_row& r : rows)
    if (n >= r.first && n <= r.last) return &r;
  return nullptr;
}

// The rows follow on from one another, so the start-up defines every effect
// once, in ascending order.
constexpr bool rows_follow_on() {
  int next = FX_FIRST;
  for (const effect_row& r : rows) {
    if (r.first != next || r.last < r.first) return false;
    next = r.last + 1;
  }
  return next == FX_LAST + 1 && fog.last < FX_FIRST;
}
static_assert(rows_follow_on());

}  // namespace effects
