// The game's music: short stereo loops of whole bars, so the end of each
// joins its start. Every tail (a note's ring, the reverb, an echo) that runs
// past the end is folded back onto the start, as it sounds when looping.
#pragma once

#include <string>

#include "content/sounds/synth.h"

namespace snd {

// Both dances are scored on a 375 ms beat, so these two keep 160 beats per
// minute with a drum hit exactly at time 0 and on every beat after.
constexpr double DANCE_BPM = 160.0;

Stereo fog_hollow_waltz();  // the fog rooms further in, before the God is met
Stereo underpass_surf();    // a spare room theme
Stereo main_theme();        // the first room, and after each dance
Stereo devils_boogie();     // the Devil's and the Preacher's dance
Stereo gods_stomp();        // the God's dance and the last walk
Stereo title_theme();       // the title screen
Stereo fight_theme();       // a struck patient
Stereo chapel_gospel();     // a spare, quieter theme

// Empty when every beat of the loop starts with a clear percussive onset at
// its exact time; otherwise says which beat fails.
std::string beat_grid_error(const Buffer& mono, double bpm, int beats);

}  // namespace snd
