// The instruments of the game's music, built from the synthesis toolkit:
// a small drum kit and pitched voices. Each returns one whole note, release
// included, at a peak of roughly the velocity.
#pragma once

#include "content/sounds/synth.h"

namespace snd {

// Drums.
Buffer kick(float velocity, double pitch = 1.0);
Buffer snare(float velocity, Random& rng);
Buffer brush_snare(float velocity, Random& rng);
Buffer hat(float velocity, Random& rng, double length);  // 0.04 closed, 0.3 open
Buffer clap(float velocity, Random& rng);
Buffer tom(double freq, float velocity, Random& rng);
Buffer timpani(double freq, float velocity, Random& rng);
Buffer rim(float velocity);
Buffer tambourine(float velocity, Random& rng);
Buffer cymbal(float velocity, Random& rng, double length);
Buffer shaker(float velocity, Random& rng);

// Pitched voices. seconds is the held length; the sound rings past it.
// A plucked string (Karplus-Strong); brightness in Hz shapes the pick,
// ring is the time the string takes to fade by 60 dB.
Buffer pluck(double freq, double seconds, float velocity, Random& rng, double brightness,
             double ring);
Buffer twang(double freq, double seconds, float velocity, Random& rng);
Buffer upright_bass(double freq, double seconds, float velocity, Random& rng);
Buffer synth_bass(double freq, double seconds, float velocity);
Buffer organ(double freq, double seconds, float velocity);
Buffer pad(double freq, double seconds, float velocity);
Buffer choir(double freq, double seconds, float velocity);
// Two-operator FM: ratio of modulator to carrier, index of modulation and
// the time constant of the ring.
Buffer bell(double freq, double seconds, float velocity, double ratio, double index, double decay);
Buffer brass(double freq, double seconds, float velocity);
Buffer lead(double freq, double seconds, float velocity);

}  // namespace snd
