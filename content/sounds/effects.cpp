/*
 * Builds each sound effect sample by sample as a Buffer, from a few private building blocks:
 * struck modes (modal_hit), stick-slip creaks, a formant voice, swept noise, wet splats and
 * bubbles. Each public function sets up its own generators, most with a fixed-seed Random or
 * Noise, renders parts, balances their levels with normalise or peak-relative gains, lays them out
 * in time with sequence or mix_at, and often finishes with add_reverb. Building blocks draw from
 * the caller's rng by reference, so adding, removing or reordering a call inside a function
 * changes every later random draw in that sound. No state is kept between calls.
 */
#include "content/sounds/effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/sounds/instruments.h"

namespace snd {

namespace {

// Converts a sample index to seconds; every envelope and curve below is driven by this value, so
// sample RATE/2 is 0.5 s.
double seconds_of(size_t i) { return double(i) / RATE; }

// ---- Building blocks ----

// A struck object as a handful of ringing modes plus the noise of the hit.
struct Mode {
  double freq;
  float amp;
  // Decay time passed to perc for this partial, in seconds; it ranges from 2.2 for a bell's hum
  // down to 0.008 for a torch click.
  double decay;
};

// Sums one sine per mode, each under a 0.6 ms-attack perc envelope with its own decay, plus
// bandpassed noise under a 0.3 ms attack and noise_decay. osc is indexed in step with modes so
// each partial keeps its own phase. Only a 20 ms tail fade is applied, which leaves the strike's
// start sharp.
Buffer modal_hit(const std::vector<Mode>& modes, double seconds, Random& rng, float noise,
                 double noise_decay, double noise_freq) {
  Buffer out(samples_for(seconds));
  std::vector<Oscillator> osc(modes.size());
  Svf tone;
  tone.set(noise_freq, 0.9);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    float s = 0;
    for (size_t k = 0; k < modes.size(); ++k)
      s += modes[k].amp * osc[k].sine(modes[k].freq) * perc(t, 0.0006, modes[k].decay);
    // The noise is the strike itself; a short noise_decay such as 0.004 s keeps it a click on top
    // of the ringing modes.
    s += noise * tone.bandpass(rng.bipolar()) * perc(t, 0.0003, noise_decay);
    out[i] = s;
  }
  fade_ends(out, 0.0, 0.02);
  return out;
}

// Stick-slip friction: a train of tiny slips at a changing rate, each one
// ringing the resonances of the wood or metal that creaks.
Buffer creak(double seconds, const std::function<double(double)>& rate,
             const std::function<float(double)>& loudness, const std::vector<double>& resonances,
             double q, Random& rng) {
  // Unlike vocal and swept_noise, rate and loudness here take time in seconds, not a fraction,
  // which is why callers spell the length out in curves such as ramp(0.9 - t, 0.2).
  Buffer out(samples_for(seconds));
  std::vector<Svf> bodies(resonances.size());
  for (size_t k = 0; k < bodies.size(); ++k) bodies[k].set(resonances[k], q);
  // Starting at 0 makes the very first sample a slip.
  double next_slip = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    float x = 0;
    // Between slips x stays 0, so the bodies get single-sample impulses and ring freely in
    // between; each slip's strength is loudness(t) times 0.6 plus 0.4 times a uniform draw.
    if (t >= next_slip) {
      x = loudness(t) * (0.6f + 0.4f * rng.uniform());
      // The gap is the inverse of the current rate, scaled by 1 plus 0.2 times a bipolar draw: at
      // 55 slips per second the nominal gap is about 18.2 ms.
      next_slip = t + (1.0 / rate(t)) * (1.0 + 0.2 * rng.bipolar());
    }
    float s = 0;
    // Every resonance is a separate bandpass fed the same impulse, and their outputs are summed
    // with equal weight.
    for (auto& b : bodies) s += b.bandpass(x);
    out[i] = s;
  }
  fade_ends(out, 0.005, 0.02);
  return out;
}

// A throat: a pulse source with wobbling pitch and strength through three
// formant filters that move from one vowel to another. Curves take the
// fraction of the length, 0 to 1.
struct Vocal {
  double seconds;
  // Pitch in Hz as a function of the fraction u of the length.
  std::function<double(double)> pitch;
  std::function<double(double)> loudness;
  // Formant centres in Hz at the start; they move linearly to the values in to by the end.
  double from[3];
  double to[3];
  double jitter = 0.02;  // pitch wander per cycle
  double shimmer = 0.2;  // strength wander per cycle
  // Level of bipolar noise added to the pulse on every sample.
  float breath = 0.1f;
  float growl = 0.0f;  // every other cycle weaker: a rough, doubled voice
};

// A phase accumulator advances by pitch(u) times wander over RATE each sample; a 130 Hz pitch
// wraps it about 130 times a second. Each wrap redraws wander and strength and flips odd, so
// jitter, shimmer and growl change once per cycle, not per sample. The source passes through three
// bandpasses whose centres track u.
Buffer vocal(const Vocal& v, Random& rng) {
  Buffer out(samples_for(v.seconds));
  Svf formant[3];
  static const double q[3] = {5.0, 7.0, 9.0};
  static const float gain[3] = {1.0f, 0.55f, 0.25f};
  // wander and strength start neutral at 1 and hold their values for a whole cycle.
  double phase = 0, wander = 1;
  float strength = 1;
  bool odd = false;
  for (size_t i = 0; i < out.size(); ++i) {
    double u = seconds_of(i) / v.seconds;
    phase += v.pitch(u) * wander / RATE;
    if (phase >= 1.0) {
      phase -= 1.0;
      wander = 1.0 + v.jitter * rng.bipolar();
      strength = 1.0f - float(v.shimmer) * rng.uniform();
      odd = !odd;
    }
    // The source falls from 1 to -1 over each cycle; on alternate cycles it is scaled by 1 -
    // growl, so growl 0.35 leaves every other cycle at 0.65.
    float src = float(1.0 - 2.0 * phase) * strength * (odd ? 1.0f - v.growl : 1.0f);
    src += v.breath * rng.bipolar();
    float s = 0;
    for (int k = 0; k < 3; ++k) {
      // Centres are re-set every sample: distant_moan's first formant sits at 320 Hz at u = 0, 400
      // at u = 0.5 and nears 480 at the end. Higher formants get narrower bands and lower gains
      // from q and gain.
      formant[k].set(v.from[k] + (v.to[k] - v.from[k]) * u, q[k]);
      s += gain[k] * formant[k].bandpass(src);
    }
    out[i] = s * float(v.loudness(u));
  }
  fade_ends(out, 0.004, 0.02);
  return out;
}

// Filtered noise whose band sweeps through a curve; for wind, whooshes and
// sprays. Curves take the fraction of the length.
Buffer swept_noise(double seconds, const std::function<double(double)>& centre,
                   const std::function<float(double)>& loudness, double q, Random& rng) {
  // u runs from 0 to just under 1; the band is re-set each sample, so centre may move as fast as
  // the curve asks.
  Buffer out(samples_for(seconds));
  Svf band;
  for (size_t i = 0; i < out.size(); ++i) {
    double u = seconds_of(i) / seconds;
    band.set(centre(u), q);
    out[i] = band.bandpass(rng.bipolar()) * loudness(u);
  }
  fade_ends(out, 0.003, 0.02);
  return out;
}

// A wet, fleshy impact: a low thump and a squelch.
Buffer splat(Random& rng, double thump_freq) {
  // The fixed 0.18 s covers both envelopes, whose decays are 50 ms and 35 ms.
  Buffer out(samples_for(0.18));
  Oscillator body;
  Svf squelch;
  squelch.set(850.0, 2.0);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The thump starts at 1.6 times thump_freq and settles with a 20 ms time constant: 85 Hz
    // begins at 136 Hz and is near 104 Hz after 20 ms.
    float thump = body.sine(thump_freq * (1.0 + 0.6 * std::exp(-t / 0.02))) * perc(t, 0.001, 0.05);
    float wet = squelch.bandpass(rng.bipolar()) * perc(t, 0.002, 0.035);
    out[i] = 0.8f * thump + 1.2f * wet;
  }
  fade_ends(out, 0.0, 0.02);
  return out;
}

// Little rising blips, like bubbles in something thick.
Buffer bubbles(Random& rng, double seconds, int count, double low, double high) {
  // Each of count blips is 40 ms long, with its own random start, pitch between low and high, and
  // gain from 0.4 to 1.0.
  Buffer out(samples_for(seconds));
  for (int k = 0; k < count; ++k) {
    // Starts fall in the first 90 % of the length, but a blip near the end can still run past it.
    double start = rng.uniform() * seconds * 0.9;
    double f0 = low + (high - low) * rng.uniform();
    Buffer blip(samples_for(0.04));
    Oscillator o;
    for (size_t i = 0; i < blip.size(); ++i) {
      double t = seconds_of(i);
      // The pitch rises linearly to 2.5 times f0 by the end of the 40 ms blip.
      blip[i] = o.sine(f0 * (1.0 + 1.5 * t / 0.04)) * perc(t, 0.002, 0.012);
    }
    mix_at(out, blip, samples_for(start), 0.4f + 0.6f * rng.uniform());
  }
  // Holds the result at exactly the requested length, however far mix_at left it.
  out.resize(samples_for(seconds));
  return out;
}

// Each blip's buffer runs 40 ms past `each` and blips start each + gap apart, so neighbours
// overlap by 40 ms minus gap, 25 ms for the menu sounds. The square option runs a quarter-duty
// square through a 3.5 kHz one-pole lowpass to take off its edge; otherwise a triangle is used.
Buffer tone_blips(const std::vector<double>& freqs, double each, double gap, bool square_wave) {
  Buffer out;
  for (size_t k = 0; k < freqs.size(); ++k) {
    Buffer b(samples_for(each + 0.04));
    Oscillator o;
    OnePole soften;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = seconds_of(i);
      float w =
          square_wave ? soften.lowpass(o.square(freqs[k], 0.25), 3500.0) : o.triangle(freqs[k]);
      b[i] = w * adsr(t, 0.004, 0.05, 0.6f, 0.035, each);
    }
    mix_at(out, b, samples_for(k * (each + gap)));
  }
  return out;
}

// Places each buffer at its start time in seconds onto an initially empty buffer with mix_at's
// default gain; parts may overlap and are mixed together.
Buffer sequence(std::initializer_list<std::pair<double, Buffer>> parts) {
  Buffer out;
  for (const auto& p : parts) mix_at(out, p.second, samples_for(p.first));
  return out;
}

// A sine with the given period in seconds; phase is a fraction of a cycle, so 0.25 shifts it by a
// quarter period.
double wave(double t, double period, double phase = 0) {
  return std::sin(2 * PI * (t / period + phase));
}

// Lays a wet sound (a hit, bubbles) under a voice at half the voice's peak,
// whatever level it came out at.
void mix_under(Buffer& voice, const Buffer& wet) {
  // The gain is 0.5 × peak(voice) / peak(wet): voice peak 0.8 and wet peak 2.0 give 0.2, putting
  // wet's peak at 0.4. The 1e-6 floor avoids dividing by zero when wet is silent.
  mix_at(voice, wet, 0, 0.5f * peak(voice) / std::max(1e-6f, peak(wet)));
}

}  // namespace

// ---- Loops ----

Buffer fog_ambience() {
  // Renders length + overlap seconds so crossfade_loop has 1.5 s beyond the 12 s loop to blend
  // across the seam; none of the wave periods below fits a whole number of times into 12 s.
  const double length = 12.0, overlap = 1.5;
  Noise noise(101);
  Svf wind, whistle, high_wind;
  OnePole rumble, rumble_floor;
  Oscillator hum1, hum2;
  Buffer out(samples_for(length + overlap));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // sweep spans 0 to 1 (0.5 ± 0.3 ± 0.2), so the wind band moves between 220 and 700 Hz and the
    // high band between 2400 and 3000 Hz.
    double sweep = 0.5 + 0.3 * wave(t, 7.3) + 0.2 * wave(t, 3.1, 0.2);
    // gust spans 0.2 to 1.0; squaring it for the whistle makes the whistle drop out faster than
    // the wind in lulls.
    double gust = 0.6 + 0.25 * wave(t, 5.7) + 0.15 * wave(t, 2.3, 0.4);
    wind.set(220.0 + 480.0 * sweep, 1.3);
    whistle.set(950.0 + 350.0 * wave(t, 9.1), 16.0);
    high_wind.set(2400.0 + 600.0 * sweep, 1.0);
    float n = noise.pink();
    float s = 1.0f * wind.bandpass(n) * float(gust);
    s += 0.35f * whistle.bandpass(n) * float(gust * gust);
    s += 0.12f * high_wind.bandpass(noise.white()) * float(gust);
    // Brown noise lowpassed at 110 Hz and highpassed at 25 Hz gives the low rumble.
    s += 0.9f * rumble_floor.highpass(rumble.lowpass(noise.brown(), 110.0), 25.0);
    // Two sines 0.35 Hz apart beat about once every 2.9 s, under a slow 6.1 s swell.
    s += 0.025f * (hum1.sine(55.0) + hum2.sine(55.35)) * float(0.6 + 0.4 * wave(t, 6.1));
    out[i] = s;
  }
  crossfade_loop(out, samples_for(length), samples_for(overlap));
  return out;
}

Buffer radio_static() {
  const double length = 6.0, overlap = 0.4;
  Noise noise(1801);
  Random& rng = noise.rng();
  Svf band_low, band_high, hum_tone;
  band_low.set(500.0, 0.7);
  band_high.set(3800.0, 0.7);
  Oscillator whine, buzz;
  Svf crackle_tone;
  crackle_tone.set(2500.0, 1.5);
  hum_tone.set(400.0, 0.7);
  Buffer out(samples_for(length + overlap));
  float crackle = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // Highpass at 500 Hz then lowpass at 3800 Hz keeps a narrow, radio-like band of hiss.
    float hiss = band_high.lowpass(band_low.highpass(noise.white()));
    // A radio that is never quite tuned: the hiss breathes and flutters.
    float flutter = float(0.75 + 0.15 * wave(t, 1.0 / 7.0) + 0.1 * wave(t, 2.9));
    // A chance of 40 / RATE per sample averages about 40 new crackles per second.
    if (rng.uniform() < 40.0f / RATE)
      crackle = rng.bipolar() * (0.4f + 2.0f * rng.uniform() * rng.uniform());
    // The crackle decays by 1.5 % per sample until the next one replaces it.
    crackle *= 0.985f;
    // Multiplying by a fresh uniform draw each sample turns the decaying value into a grainy
    // burst.
    float pop = crackle_tone.bandpass(crackle * rng.uniform());
    float tone = 0.05f * whine.sine(1150.0 + 260.0 * wave(t, 4.3) + 80.0 * wave(t, 0.9)) *
                 float(0.5 + 0.5 * wave(t, 3.7));
    float hum = 0.03f * buzz.square(50.0, 0.5);
    out[i] = hiss * flutter + 1.4f * pop + tone + hum_tone.lowpass(hum);
  }
  crossfade_loop(out, samples_for(length), samples_for(overlap));
  // Squashes the loudest pops so the hiss itself carries: the game sets the
  // loudness from the distance to the nearest enemy.
  normalise(out, 1.0f);
  soft_clip(out, 3.0f);
  return out;
}

// ---- Ambience one-shots ----

Buffer water_drip() {
  // Each drop's pitch glides from 600 up toward 1700 Hz times lift with an 18 ms time constant,
  // under a 30 ms decay.
  auto drop = [](double lift, double height) {
    Buffer b(samples_for(0.12));
    Oscillator o;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = seconds_of(i);
      b[i] = float(height) * o.sine(lift * (600.0 + 1100.0 * (1.0 - std::exp(-t / 0.018)))) *
             perc(t, 0.001, 0.03);
    }
    return b;
  };
  // The second drop comes 0.42 s later, 25 % higher and at 0.45 of the first one's height.
  Buffer dry = sequence({{0.0, drop(1.0, 1.0)}, {0.42, drop(1.25, 0.45)}});
  return add_reverb(dry, 0.9f, 0.25f, 0.9f, 1.4);
}

Buffer floor_creak() {
  Random rng(301);
  // The slip rate swells from 55 per second at both ends to 165 at t = 0.45 s, so the creak speeds
  // up and slows again.
  return creak(
      0.9, [](double t) { return 55.0 + 110.0 * std::sin(PI * std::min(1.0, t / 0.9)); },
      [](double t) { return ramp(t, 0.12) * ramp(0.9 - t, 0.2); }, {210.0, 470.0, 1150.0, 2300.0},
      14.0, rng);
}

Buffer distant_moan() {
  Random rng(401);
  // Pitch rises to about 167 Hz near u = 0.31; after u = 0.625 the sine term is 0 and the pitch
  // falls along 130 - 25u to 105 Hz.
  const Vocal v{
      .seconds = 2.3,
      .pitch =
          [](double u) { return 130.0 + 45.0 * std::sin(PI * std::min(1.0, u * 1.6)) - 25.0 * u; },
      .loudness = [](double u) { return ramp(u, 0.25) * ramp(1.0 - u, 0.35); },
      .from = {320, 800, 2300},
      .to = {480, 880, 2500},
      .jitter = 0.008,
      .shimmer = 0.1,
      .breath = 0.15f};
  Buffer voice = vocal(v, rng);
  OnePole far;
  // A 1300 Hz one-pole lowpass dulls the voice to make it sound far off before the reverb.
  for (float& s : voice) s = far.lowpass(s, 1300.0);
  return add_reverb(voice, 0.92f, 0.5f, 1.1f, 2.0);
}

Buffer wind_gust() {
  Random rng(501);
  // The low band's centre goes from 280 Hz to 1130 Hz mid-gust and back, under a sin^1.5 swell.
  Buffer low = swept_noise(
      2.0, [](double u) { return 280.0 + 850.0 * std::sin(PI * u) * std::sin(PI * u); },
      [](double u) { return float(std::pow(std::sin(PI * u), 1.5)); }, 2.2, rng);
  // The narrower high layer peaks at 0.3 and follows sin^3, so it is heard only near the gust's
  // middle.
  Buffer high = swept_noise(
      2.0, [](double u) { return 1400.0 + 900.0 * std::sin(PI * u); },
      [](double u) { return 0.3f * float(std::pow(std::sin(PI * u), 3.0)); }, 6.0, rng);
  mix_at(low, high, 0);
  return low;
}

Buffer distant_bell() {
  Random rng(601);
  auto strike = [&](double base) {
    // The partials of a cast bell: hum, prime, minor third, fifth, octave...
    std::vector<Mode> modes = {{base * 0.5, 0.5f, 2.2},   {base, 0.8f, 1.6},
                               {base * 1.19, 0.45f, 1.1}, {base * 1.5, 0.3f, 0.9},
                               {base * 2.0, 0.45f, 0.7},  {base * 2.52, 0.2f, 0.4},
                               {base * 3.01, 0.15f, 0.3}};
    // For base 196 the modes sit near 98, 196, 233, 294, 392, 494 and 590 Hz.
    return modal_hit(modes, 3.0, rng, 0.3f, 0.004, 2000.0);
  };
  // Each strike lasts 3 s, so the second at 1.9 s starts while the first is still ringing.
  Buffer dry = sequence({{0.0, strike(196.0)}, {1.9, strike(196.0)}});
  OnePole far;
  for (float& s : dry) s = far.lowpass(s, 1800.0);
  return add_reverb(dry, 0.9f, 0.5f, 0.8f, 2.0);
}

Buffer pipe_clank() {
  Random rng(701);
  auto clank = [&](double base, float amount) {
    // Overtones at 2.76, 5.40 and 8.93 times base, each decaying faster than the one below.
    std::vector<Mode> modes = {{base, 0.7f, 0.5},
                               {base * 2.76, 0.5f, 0.3},
                               {base * 5.40, 0.35f, 0.15},
                               {base * 8.93, 0.2f, 0.08}};
    Buffer b = modal_hit(modes, 1.2, rng, 0.8f, 0.006, 3500.0);
    scale(b, amount);
    return b;
  };
  // The second clank comes 0.21 s later, slightly higher at 452 Hz and at 0.55 of the level.
  Buffer dry = sequence({{0.0, clank(420.0, 1.0f)}, {0.21, clank(452.0, 0.55f)}});
  return add_reverb(dry, 0.85f, 0.4f, 0.7f, 1.5);
}

Buffer distant_thunder() {
  Noise noise(801);
  Random& rng = noise.rng();
  OnePole crack_tone, rumble_tone, rumble_tone2, rumble_floor;
  Buffer out(samples_for(4.5));
  float flicker = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // flicker is redrawn at random, about 0.004 of samples, so the crack stutters instead of
    // fading smoothly.
    if (rng.uniform() < 0.004f) flicker = rng.uniform();
    float crack = crack_tone.lowpass(noise.white(), 1800.0) * flicker * perc(t, 0.01, 0.18);
    double bumps = 0;
    const double at[4] = {0.25, 0.8, 1.5, 2.3};
    const double size[4] = {1.0, 0.8, 0.6, 0.4};
    // Four Gaussian swells centred at 0.25, 0.8, 1.5 and 2.3 s with width 0.35 s; at t = 0.8 the
    // sum is about 0.80 + 0.085 + 0.011 ≈ 0.90.
    for (int k = 0; k < 4; ++k) bumps += size[k] * std::exp(-std::pow((t - at[k]) / 0.35, 2.0));
    // A long swell from 0.2 s adds a floor under the separate bumps.
    bumps += 0.5 * perc(t - 0.2, 0.3, 1.3);
    // Brown noise lowpassed twice at 160 Hz for a steeper slope, then highpassed at 25 Hz.
    float rumble = rumble_floor.highpass(
        rumble_tone2.lowpass(rumble_tone.lowpass(noise.brown(), 160.0), 160.0), 25.0);
    out[i] = 0.5f * crack + 1.6f * rumble * float(bumps);
  }
  fade_ends(out, 0.01, 0.4);
  return out;
}

Buffer chain_rattle() {
  Random rng(901);
  Buffer out(samples_for(1.1));
  for (int k = 0; k < 36; ++k) {
    // Raising the draw to 1.6 crowds hits toward the start: a draw of 0.5 lands at 0.85 × 0.33 ≈
    // 0.28 s.
    double when = 0.85 * std::pow(rng.uniform(), 1.6);
    // Each link rings at a random 2300 to 5500 Hz with overtones at 1.63 and 2.31 times it.
    double f = 2300.0 + 3200.0 * rng.uniform();
    Buffer link = modal_hit({{f, 0.6f, 0.025}, {f * 1.63, 0.4f, 0.018}, {f * 2.31, 0.25f, 0.012}},
                            0.09, rng, 0.3f, 0.003, 6000.0);
    mix_at(out, link, samples_for(when), 0.3f + 0.7f * rng.uniform());
  }
  // Trims hits that ran past 1.1 s before the tail fade.
  out.resize(samples_for(1.1));
  fade_ends(out, 0.0, 0.05);
  return add_reverb(out, 0.6f, 0.5f, 0.35f, 0.6);
}

Buffer night_bird() {
  Random rng(1001);
  auto hoot = [&](double seconds, double pitch) {
    Buffer b(samples_for(seconds));
    Oscillator o;
    Svf air;
    air.set(pitch, 4.0);
    for (size_t i = 0; i < b.size(); ++i) {
      double t = seconds_of(i);
      double u = t / seconds;
      float env = ramp(t, 0.05) * ramp(seconds - t, 0.12);
      // Pitch bends up 3 % mid-hoot and ends 5 % lower; breathy noise is bandpassed at the hoot's
      // own pitch.
      b[i] = env * (o.sine(pitch * (1.0 + 0.03 * std::sin(PI * u) - 0.05 * u)) +
                    0.3f * air.bandpass(rng.bipolar()));
    }
    return b;
  };
  Buffer dry =
      sequence({{0.0, hoot(0.42, 385.0)}, {0.62, hoot(0.16, 380.0)}, {0.84, hoot(0.5, 370.0)}});
  OnePole far;
  for (float& s : dry) s = far.lowpass(s, 1500.0);
  return add_reverb(dry, 0.9f, 0.4f, 0.9f, 1.8);
}

Buffer wind_chimes() {
  Random rng(1101);
  static const int notes[6] = {88, 91, 93, 95, 98, 100};  // E6 pentatonic, up to E7
  Buffer dry(samples_for(1.8));
  for (int k = 0; k < 8; ++k) {
    double when = 1.5 * rng.uniform();
    // below(6) gives an index into the six notes, so chimes may repeat a note.
    double f = midi_freq(notes[rng.below(6)]);
    Buffer ring = bell(f, 0.1, 1.0f, 2.76, 0.6, 0.5);
    mix_at(dry, ring, samples_for(when), 0.4f + 0.6f * rng.uniform());
  }
  return add_reverb(dry, 0.85f, 0.3f, 0.7f, 1.5);
}

// ---- The patients ----

Buffer patient_grunt() {
  Random rng(2001);
  // Pitch starts at 180 Hz and falls toward 110 Hz, about 111 Hz at the end.
  const Vocal v{.seconds = 0.48,
                .pitch = [](double u) { return 110.0 + 70.0 * std::exp(-u * 4.0); },
                .loudness = [](double u) { return ramp(u, 0.05) * std::exp(-u * 2.2); },
                .from = {640, 1190, 2390},
                .to = {480, 1000, 2300},
                .jitter = 0.05,
                .shimmer = 0.35,
                .breath = 0.2f,
                .growl = 0.35f};
  Buffer voice = vocal(v, rng);
  // The splat comes in at half the voice's peak, however loud splat renders.
  mix_under(voice, splat(rng, 85.0));
  return voice;
}

Buffer patient_yelp() {
  Random rng(2101);
  const Vocal v{
      .seconds = 0.38,
      .pitch =
          [](double u) { return 220.0 + 120.0 * std::sin(PI * std::min(1.0, u * 1.4)) - 40.0 * u; },
      .loudness = [](double u) { return ramp(u, 0.06) * ramp(1.0 - u, 0.5); },
      .from = {560, 1800, 2600},
      .to = {450, 1500, 2500},
      .jitter = 0.03,
      .shimmer = 0.25,
      .breath = 0.15f,
      .growl = 0.2f};
  Buffer voice = vocal(v, rng);
  mix_under(voice, splat(rng, 110.0));
  return voice;
}

Buffer patient_spray() {
  Random rng(2201);
  const Vocal retch{.seconds = 0.35,
                    .pitch = [](double u) { return 120.0 - 30.0 * u; },
                    .loudness = [](double u) { return ramp(u, 0.1) * ramp(1.0 - u, 0.3); },
                    .from = {750, 1100, 2500},
                    .to = {650, 1000, 2400},
                    .jitter = 0.08,
                    .shimmer = 0.5,
                    .breath = 0.35f,
                    .growl = 0.6f};
  Buffer throat = vocal(retch, rng);
  // The spray's band slides from 5200 down to 3400 Hz under a fast decay.
  Buffer spray = swept_noise(
      0.75, [](double u) { return 5200.0 - 1800.0 * u; },
      [](double u) { return ramp(u, 0.12) * float(std::exp(-u * 2.5)); }, 0.8, rng);
  Buffer spit = bubbles(rng, 0.6, 14, 250.0, 700.0);
  // Spray and spit enter at 0.2 and 0.22 s, while the 0.35 s retch is still sounding.
  Buffer out = sequence({{0.0, throat}, {0.2, spray}, {0.22, spit}});
  return out;
}

Buffer patient_gurgle() {
  Random rng(2301);
  const Vocal v{
      .seconds = 1.3,
      .pitch = [](double u) { return 92.0 + 14.0 * std::sin(2 * PI * u * 3.5) - 10.0 * u; },
      .loudness =
          [](double u) {
            // The absolute sine gives eight pulses over the length, scaling loudness between 0.65
            // and 1.0.
            return ramp(u, 0.12) * ramp(1.0 - u, 0.3) *
                   (0.65 + 0.35 * std::abs(std::sin(2 * PI * u * 4.0)));
          },
      .from = {450, 800, 2500},
      .to = {380, 750, 2300},
      .jitter = 0.06,
      .shimmer = 0.45,
      .breath = 0.25f,
      .growl = 0.5f};
  Buffer voice = vocal(v, rng);
  mix_under(voice, bubbles(rng, 1.2, 16, 180.0, 520.0));
  return voice;
}

Buffer patient_crawl() {
  Random rng(2401);
  auto drag = [&]() {
    Buffer scrape = swept_noise(
        0.24, [](double u) { return 1100.0 + 600.0 * u; },
        [](double u) { return ramp(u, 0.15) * ramp(1.0 - u, 0.5); }, 1.0, rng);
    // Grit caught under the body as it slides.
    Svf grit_tone;
    grit_tone.set(2600.0, 3.0);
    for (size_t i = 0; i < scrape.size(); ++i) {
      // About 1 % of samples get a grit impulse of up to 3, which the 2600 Hz bandpass turns into
      // ticks.
      float g = rng.uniform() < 0.01f ? rng.bipolar() * 3.0f : 0.0f;
      scrape[i] += grit_tone.bandpass(g) * 0.5f;
    }
    Buffer slap = splat(rng, 140.0);
    // The 0.18 s splat fits inside the 0.24 s scrape, so the scrape's length is kept.
    mix_at(scrape, slap, 0, 0.6f);
    return scrape;
  };
  // The second drag starts at 0.27 s, 30 ms after the first ends.
  return sequence({{0.0, drag()}, {0.27, drag()}});
}

Buffer patient_death() {
  Random rng(3101);
  const Vocal v{
      .seconds = 1.6,
      .pitch = [](double u) { return 55.0 + 130.0 * std::exp(-u * 2.2); },
      .loudness = [](double u) { return ramp(u, 0.04) * (1.0 - 0.6 * u) * ramp(1.0 - u, 0.25); },
      .from = {760, 1150, 2500},
      .to = {320, 780, 2200},
      .jitter = 0.05,
      .shimmer = 0.35,
      .breath = 0.2f,
      .growl = 0.55f};
  Buffer voice = vocal(v, rng);
  Buffer fall(samples_for(0.5));
  Oscillator body;
  OnePole dull;
  for (size_t i = 0; i < fall.size(); ++i) {
    double t = seconds_of(i);
    // The body thump glides from 105 Hz to 70 Hz with a 30 ms time constant under lowpassed noise.
    fall[i] = body.sine(70.0 * (1.0 + 0.5 * std::exp(-t / 0.03))) * perc(t, 0.002, 0.09) +
              dull.lowpass(rng.bipolar(), 500.0) * perc(t, 0.001, 0.05);
  }
  Buffer last_breath = bubbles(rng, 0.6, 8, 150.0, 350.0);
  // fall and last_breath are set against the voice's peak, so their levels follow however loud the
  // voice came out.
  normalise(fall, peak(voice));
  normalise(last_breath, peak(voice) * 0.4f);
  return sequence({{0.0, voice}, {1.45, fall}, {1.5, last_breath}});
}

// ---- The mannequins ----

Buffer mannequin_knock() {
  Random rng(4201);
  auto knock = [&](double base, float amount) {
    // Overtones at 2.38, 4.26 and 6.8 times base, with short decays for a hollow knock.
    Buffer b = modal_hit({{base, 0.8f, 0.11},
                          {base * 2.38, 0.5f, 0.07},
                          {base * 4.26, 0.3f, 0.045},
                          {base * 6.8, 0.15f, 0.03}},
                         0.35, rng, 0.6f, 0.004, 3000.0);
    scale(b, amount);
    return b;
  };
  // A quieter, higher second knock 75 ms after the first.
  Buffer dry = sequence({{0.0, knock(310.0, 1.0f)}, {0.075, knock(355.0, 0.35f)}});
  return add_reverb(dry, 0.4f, 0.6f, 0.25f, 0.4);
}

Buffer mannequin_crack() {
  Random rng(4301);
  Buffer body = modal_hit({{180.0, 0.6f, 0.1}, {520.0, 0.5f, 0.06}, {1400.0, 0.35f, 0.03}}, 0.3,
                          rng, 1.2f, 0.012, 2500.0);
  Buffer crackle(samples_for(0.08));
  Svf sharp;
  sharp.set(3500.0, 1.2);
  for (int k = 0; k < 5; ++k) {
    // Five impulses land in the first 50 ms; two may share a sample and add, and the check keeps
    // every index inside the buffer.
    size_t at = samples_for(0.05 * rng.uniform());
    if (at < crackle.size()) crackle[at] += rng.bipolar() * 8.0f;
  }
  // The bandpass turns the bare impulses into short 3.5 kHz ticks.
  for (float& s : crackle) s = sharp.bandpass(s);
  mix_at(body, crackle, samples_for(0.004), 0.5f);
  return add_reverb(body, 0.4f, 0.6f, 0.25f, 0.4);
}

Buffer mannequin_creak() {
  Random rng(4401);
  // The slip rate falls from 190 to 112 per second over the 0.26 s.
  Buffer joint = creak(
      0.26, [](double t) { return 190.0 - 300.0 * t; },
      [](double t) { return ramp(t, 0.04) * ramp(0.26 - t, 0.05); }, {620.0, 1400.0, 2800.0}, 10.0,
      rng);
  Buffer knock = modal_hit({{280.0, 0.8f, 0.1}, {690.0, 0.5f, 0.06}, {1210.0, 0.3f, 0.04}}, 0.3,
                           rng, 0.6f, 0.004, 2800.0);
  normalise(joint, 0.5f);
  normalise(knock, 1.0f);
  // The knock starts at 0.22 s, before the joint ends at 0.26 s.
  return add_reverb(sequence({{0.0, joint}, {0.22, knock}}), 0.4f, 0.6f, 0.25f, 0.4);
}

Buffer mannequin_collapse() {
  Random rng(4501);
  struct Piece {
    double at, base;
    float amount;
  };
  // Nine pieces at falling levels, with the gaps widening, for a collapse that settles.
  const Piece pieces[] = {{0.0, 240.0, 1.0f},  {0.13, 330.0, 0.7f},  {0.21, 410.0, 0.6f},
                          {0.34, 200.0, 0.9f}, {0.43, 360.0, 0.5f},  {0.58, 280.0, 0.45f},
                          {0.66, 450.0, 0.3f}, {0.74, 300.0, 0.25f}, {0.8, 520.0, 0.15f}};
  Buffer dry;
  for (const Piece& p : pieces) {
    Buffer b =
        modal_hit({{p.base, 0.8f, 0.12}, {p.base * 2.38, 0.5f, 0.07}, {p.base * 4.26, 0.3f, 0.04}},
                  0.4, rng, 0.7f, 0.005, 2500.0);
    mix_at(dry, b, samples_for(p.at), p.amount);
  }
  // The slip rate falls from 150 to 90 per second over the 0.3 s creak.
  Buffer joint = creak(
      0.3, [](double t) { return 150.0 - 200.0 * t; },
      [](double t) { return ramp(t, 0.03) * ramp(0.3 - t, 0.1); }, {600.0, 1350.0}, 10.0, rng);
  // Scaled against dry's peak, so the creak stays at 40 % of the pieces however loud they sum.
  normalise(joint, 0.4f * peak(dry));
  mix_at(dry, joint, 0);
  return add_reverb(dry, 0.5f, 0.6f, 0.3f, 0.6);
}

Buffer mannequin_lunge() {
  Random rng(4601);
  // The slip rate falls from 240 to 168 per second over the 0.18 s.
  Buffer joint = creak(
      0.18, [](double t) { return 240.0 - 400.0 * t; },
      [](double t) { return ramp(t, 0.02) * ramp(0.18 - t, 0.04); }, {700.0, 1600.0}, 10.0, rng);
  Buffer whoosh = swept_noise(
      0.3, [](double u) { return 500.0 + 1600.0 * std::sin(PI * u); },
      [](double u) { return float(std::pow(std::sin(PI * u), 2.0)); }, 1.4, rng);
  Buffer snap = modal_hit({{1850.0, 0.7f, 0.02}, {3300.0, 0.5f, 0.015}, {620.0, 0.5f, 0.04}}, 0.15,
                          rng, 1.0f, 0.003, 4000.0);
  normalise(joint, 0.45f);
  normalise(whoosh, 0.7f);
  normalise(snap, 1.0f);
  // The snap at 0.36 s lands just before the whoosh, started at 0.08 s, ends at 0.38 s.
  return sequence({{0.0, joint}, {0.08, whoosh}, {0.36, snap}});
}

// ---- The hero and the world ----

Buffer swing_whoosh() {
  Random rng(2501);
  // Raising u to 0.8 brings the sine's peak forward: the band reaches 1880 Hz at u ≈ 0.42, not
  // halfway.
  return swept_noise(
      0.36, [](double u) { return 380.0 + 1500.0 * std::sin(PI * std::pow(u, 0.8)); },
      [](double u) { return float(std::pow(std::sin(PI * u), 2.0)); }, 1.5, rng);
}

Buffer heavy_door() {
  Random rng(2601);
  // Slow slips, 32 rising to 60 per second, through low resonances and a narrow band (q 16).
  Buffer hinge = creak(
      0.7, [](double t) { return 32.0 + 40.0 * t; },
      [](double t) { return ramp(t, 0.15) * ramp(0.7 - t, 0.1); }, {140.0, 320.0, 720.0, 1500.0},
      16.0, rng);
  Buffer slam = modal_hit({{62.0, 1.0f, 0.9},
                           {131.0, 0.7f, 0.6},
                           {228.0, 0.5f, 0.4},
                           {410.0, 0.3f, 0.25},
                           {690.0, 0.2f, 0.15}},
                          1.6, rng, 1.0f, 0.03, 500.0);
  Buffer latch = modal_hit({{1800.0, 0.5f, 0.04}, {2700.0, 0.4f, 0.03}, {4100.0, 0.25f, 0.02}}, 0.2,
                           rng, 0.6f, 0.004, 5000.0);
  normalise(hinge, 0.35f);
  normalise(slam, 1.0f);
  normalise(latch, 0.35f);
  // The slam at 0.72 s follows the hinge, which ends at 0.7 s, and the latch clicks 80 ms after
  // the slam.
  Buffer dry = sequence({{0.0, hinge}, {0.72, slam}, {0.8, latch}});
  return add_reverb(dry, 0.88f, 0.45f, 0.6f, 1.8);
}

Buffer footstep(int foot) {
  // Foot 0 has its own seed and pitch; any other value gets the second foot's.
  Random rng(foot == 0 ? 2701 : 2801);
  // The other foot is pitched 9 % higher, so steps alternate.
  double lift = foot == 0 ? 1.0 : 1.09;
  Buffer out(samples_for(0.2));
  Oscillator heel, toe;
  Svf grit;
  grit.set(2300.0 * lift, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    float thud = heel.sine(lift * (70.0 + 50.0 * std::exp(-t / 0.015))) * perc(t, 0.002, 0.03);
    // The toe tap and a second scuff come 45 ms after the heel.
    float tap = toe.sine(lift * 140.0) * perc(t - 0.045, 0.002, 0.02) * 0.5f;
    float scuff = grit.bandpass(rng.bipolar()) *
                  (perc(t, 0.001, 0.02) + 0.6f * perc(t - 0.045, 0.001, 0.025));
    out[i] = 0.9f * thud + tap + 0.8f * scuff;
  }
  fade_ends(out, 0.0, 0.03);
  return out;
}

Buffer heartbeat(bool first) {
  // The beat swells in over a frame or so: it starts at double volume for
  // one frame before the HUD turns the channel down to the heart's level.
  double low = first ? 58.0 : 68.0, drop = first ? 0.3 : 0.25, decay = first ? 0.1 : 0.075;
  // The first beat is lower (58 Hz), drops further and decays longer than the second (68 Hz).
  Buffer out(samples_for(0.4));
  Oscillator body, valve, wall;
  OnePole soft, muffle;
  Random rng(first ? 2901 : 3001);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The pitch starts at low × (1 + drop), 75.4 Hz for the first beat, and settles with a 40 ms
    // time constant.
    double f = low * (1.0 + drop * std::exp(-t / 0.04));
    float v = body.sine(f) * perc(t, 0.022, decay) +
              0.35f * valve.sine(f * 1.7) * perc(t, 0.02, decay * 0.5);
    // The muffled thud of the chest wall, so small speakers hear the beat
    // as well as the low pulse.
    v += 0.3f * wall.sine(f * 3.1) * perc(t, 0.018, decay * 0.35);
    v += 0.5f * muffle.lowpass(rng.bipolar(), 450.0) * perc(t, 0.015, 0.03);
    out[i] = soft.lowpass(v, 700.0);
  }
  fade_ends(out, 0.0, 0.05);
  return out;
}

Buffer locked_rattle() {
  Random rng(4001);
  Buffer dry;
  const double at[] = {0.0, 0.09, 0.17, 0.26, 0.33};
  for (int k = 0; k < 5; ++k) {
    // Each rattle shifts the handle's two modes in opposite directions so no two sound alike.
    Buffer handle = modal_hit({{2200.0 + 150.0 * k, 0.5f, 0.03}, {3400.0 - 100.0 * k, 0.35f, 0.02}},
                              0.1, rng, 0.5f, 0.003, 4500.0);
    Buffer frame =
        modal_hit({{170.0, 0.8f, 0.05}, {420.0, 0.4f, 0.03}}, 0.15, rng, 0.4f, 0.004, 1200.0);
    // Even rattles are full strength and odd ones 0.7, and each frame hit lands 5 ms after its
    // handle.
    float amount = k % 2 == 0 ? 1.0f : 0.7f;
    mix_at(dry, handle, samples_for(at[k]), 0.6f * amount);
    mix_at(dry, frame, samples_for(at[k] + 0.005), amount);
  }
  return add_reverb(dry, 0.5f, 0.5f, 0.3f, 0.5);
}

Buffer door_creak() {
  Random rng(4101);
  // The slip rate rises from 40 to 120 per second over 1 s through narrow (q 18) resonances.
  Buffer hinge = creak(
      1.0, [](double t) { return 40.0 + 80.0 * t; },
      [](double t) { return ramp(t, 0.15) * ramp(1.0 - t, 0.25); }, {300.0, 650.0, 1300.0, 2600.0},
      18.0, rng);
  Buffer bump = modal_hit({{110.0, 1.0f, 0.12}, {240.0, 0.5f, 0.08}}, 0.4, rng, 0.5f, 0.01, 800.0);
  normalise(hinge, 0.8f);
  normalise(bump, 0.5f);
  // The bump at 0.98 s lands as the hinge fades out.
  return add_reverb(sequence({{0.0, hinge}, {0.98, bump}}), 0.7f, 0.5f, 0.4f, 0.8);
}

Buffer drink_gulp() {
  Random rng(4701);
  auto gulp = [&](double pitch) {
    Buffer b(samples_for(0.16));
    Oscillator o;
    Svf throat;
    throat.set(700.0, 2.0);
    for (size_t i = 0; i < b.size(); ++i) {
      double t = seconds_of(i);
      // The pitch halves over the first 70 ms and then holds.
      float s = o.sine(pitch * (1.0 - 0.5 * std::min(1.0, t / 0.07))) * perc(t, 0.004, 0.04);
      s += 0.5f * throat.bandpass(rng.bipolar()) * perc(t, 0.002, 0.02);
      b[i] = s;
    }
    return b;
  };
  // Three gulps, each 15 Hz lower than the last.
  return sequence({{0.0, gulp(260.0)}, {0.34, gulp(245.0)}, {0.66, gulp(230.0)}});
}

Buffer torch_click() {
  Random rng(4801);
  auto click = [&](double lift) {
    return modal_hit(
        {{2900.0 * lift, 0.6f, 0.01}, {4700.0 * lift, 0.4f, 0.008}, {900.0 * lift, 0.3f, 0.015}},
        0.06, rng, 1.0f, 0.001, 6000.0);
  };
  // The second click is 7 % lower and 90 ms later.
  return sequence({{0.0, click(1.0)}, {0.09, click(0.93)}});
}

Buffer page_turn() {
  Random rng(4901);
  Buffer swish = swept_noise(
      0.45, [](double u) { return 1800.0 + 2700.0 * u; },
      [](double u) { return float(std::pow(std::sin(PI * u), 1.5)); }, 1.2, rng);
  // The sheet flutters as it turns.
  for (size_t i = 0; i < swish.size(); ++i) {
    double t = seconds_of(i);
    // The flutter's rate is the derivative of 38t + 6t², 38 + 12t Hz, rising from 38 to about 43
    // Hz; it dips the level between 0.4 and 1.0.
    swish[i] *= float(0.7 + 0.3 * std::sin(2 * PI * (38.0 * t + 6.0 * t * t)));
  }
  return swish;
}

// ---- Screens and menus ----

Buffer game_start_toll() {
  Random rng(3301);
  Buffer boom(samples_for(2.5));
  Oscillator sub;
  for (size_t i = 0; i < boom.size(); ++i) {
    double t = seconds_of(i);
    // The sub boom starts at 50.6 Hz and settles to 44 Hz.
    boom[i] = sub.sine(44.0 * (1.0 + 0.15 * std::exp(-t / 0.05))) * perc(t, 0.004, 0.8);
  }
  // Fixed bell modes from 55 to 331 Hz, below and around the boom.
  std::vector<Mode> bell_modes = {{55.0, 0.6f, 2.0},  {110.0, 0.7f, 1.6},  {131.0, 0.4f, 1.2},
                                  {165.0, 0.3f, 1.0}, {220.0, 0.35f, 0.8}, {277.0, 0.2f, 0.5},
                                  {331.0, 0.15f, 0.4}};
  Buffer toll = modal_hit(bell_modes, 3.0, rng, 0.4f, 0.01, 1500.0);
  // A tam-tam swelling after the strike.
  Buffer gong(samples_for(3.0));
  Oscillator metal[5];
  const double partials[5] = {311.0, 467.0, 593.0, 787.0, 1123.0};
  Svf shimmer;
  shimmer.set(1800.0, 0.8);
  for (size_t i = 0; i < gong.size(); ++i) {
    double t = seconds_of(i);
    float s = 0;
    for (int k = 0; k < 5; ++k) s += metal[k].square(partials[k]);
    // Square partials and noise through a broad 1800 Hz bandpass, swelling over 0.35 s and
    // decaying with a 0.9 s time constant.
    gong[i] = shimmer.bandpass(s * 0.2f + 0.3f * rng.bipolar()) *
              float(ramp(t, 0.35) * std::exp(-t / 0.9));
  }
  normalise(boom, 1.0f);
  normalise(toll, 0.8f);
  normalise(gong, 0.3f);
  // All three layers start together at levels set just above.
  Buffer dry = sequence({{0.0, boom}, {0.0, toll}, {0.0, gong}});
  return add_reverb(dry, 0.9f, 0.5f, 0.6f, 1.5);
}

Buffer map_unfold() {
  Random rng(3401);
  Buffer out(samples_for(0.85));
  // Scatters crinkles at random times between from and to, then a low flap that starts 40 ms
  // before to.
  auto gesture = [&](double from, double to, int crinkles) {
    for (int k = 0; k < crinkles; ++k) {
      double when = from + (to - from) * rng.uniform();
      double centre = 2000.0 + 4000.0 * rng.uniform();
      double decay = 0.003 + 0.008 * rng.uniform();
      // Each crinkle buffer is five decay times long, 15 to 55 ms.
      Buffer c(samples_for(decay * 5));
      Svf band;
      band.set(centre, 2.0);
      for (size_t i = 0; i < c.size(); ++i)
        c[i] = band.bandpass(rng.bipolar()) * perc(seconds_of(i), 0.0005, decay);
      mix_at(out, c, samples_for(when), 0.3f + 0.7f * rng.uniform());
    }
    Buffer flap = swept_noise(
        0.14, [](double u) { return 250.0 + 200.0 * u; },
        [](double u) { return float(std::sin(PI * u)); }, 0.8, rng);
    // The flap lasts 0.14 s, so it runs 0.1 s past to.
    mix_at(out, flap, samples_for(to - 0.04), 1.5f);
  };
  gesture(0.0, 0.3, 30);
  gesture(0.38, 0.66, 26);
  // Trims to 0.85 s before the tail fade, so the length is fixed however the gestures fall.
  out.resize(samples_for(0.85));
  fade_ends(out, 0.0, 0.05);
  return out;
}

Buffer item_pickup() {
  // A small glassy arpeggio in E minor, up to a ringing top note.
  const double notes[4] = {76, 83, 88, 91};
  Buffer dry;
  for (int k = 0; k < 4; ++k) {
    // Notes 70 ms apart; the top note is louder and gets a larger final bell argument than the
    // others.
    Buffer b = bell(midi_freq(notes[k]), 0.1, k == 3 ? 1.0f : 0.75f, 2.0, 0.7, k == 3 ? 0.4 : 0.2);
    mix_at(dry, b, samples_for(0.07 * k));
  }
  return add_reverb(dry, 0.7f, 0.4f, 0.35f, 0.8);
}

Buffer menu_accept() {
  // Rising blips, 880 then 1318.5 Hz, with the softened square.
  return add_reverb(tone_blips({880.0, 1318.5}, 0.05, 0.015, true), 0.4f, 0.5f, 0.15f, 0.25);
}

Buffer menu_move() {
  // A woodblock tick: short enough to count a dance in on the beat.
  Buffer out(samples_for(0.09));
  Oscillator hi, lo;
  Random rng(3701);
  Svf click;
  click.set(3000.0, 1.0);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // Two sine partials and a 2 ms noise click; the longest decay is 22 ms, inside the 90 ms
    // buffer.
    out[i] = 0.6f * hi.sine(1400.0) * perc(t, 0.0005, 0.012) +
             0.45f * lo.sine(720.0) * perc(t, 0.0005, 0.022) +
             0.3f * click.bandpass(rng.bipolar()) * perc(t, 0.0002, 0.002);
  }
  fade_ends(out, 0.0, 0.02);
  return out;
}

Buffer menu_back() {
  // Falling triangle blips, 987.8 then 659.3 Hz, the mirror of menu_accept.
  return add_reverb(tone_blips({987.8, 659.3}, 0.05, 0.015, false), 0.4f, 0.5f, 0.15f, 0.25);
}

Buffer save_chime() {
  const double notes[4] = {77, 81, 84, 88};  // F major seventh
  Buffer dry;
  for (int k = 0; k < 4; ++k) {
    Buffer b = bell(midi_freq(notes[k]), 0.1, 0.7f, 3.0, 0.9, 0.6);
    // Notes 35 ms apart, nearly a strummed chord.
    mix_at(dry, b, samples_for(0.035 * k));
  }
  return add_reverb(dry, 0.8f, 0.4f, 0.4f, 1.0);
}

Buffer stinger() {
  Random rng(5001);
  const double cluster[5] = {48, 49, 54, 55, 60};  // C, C#, F#, G, C: no key at all
  Buffer hit;
  // All five brass notes start at 0, so the cluster sounds at once.
  for (double n : cluster) mix_at(hit, brass(midi_freq(n), 0.5, 0.8f), 0);
  Buffer boom = timpani(55.0, 1.0f, rng);
  Buffer crash = cymbal(0.6f, rng, 0.7);
  normalise(hit, 0.8f);
  normalise(boom, 0.9f);
  normalise(crash, 0.3f);
  // hit, boom and crash start together after their peaks are set to 0.8, 0.9 and 0.3.
  Buffer dry = sequence({{0.0, hit}, {0.0, boom}, {0.0, crash}});
  return add_reverb(dry, 0.85f, 0.5f, 0.5f, 1.6);
}

}  // namespace snd
