/*
 * Builds drum hits and pitched notes as mono Buffers, each computed sample by sample from the time
 * t of its index and mixed from oscillators, filters, noise and envelope curves. Every call makes
 * its own Oscillator, Svf and OnePole objects, so no filter or phase state carries over between
 * notes. Most voices take the caller's Random by reference, so successive hits advance one shared
 * noise stream and differ from each other. The pitched voices run past the requested seconds by a
 * release tail. pluck's delayed-feedback string is reused by twang and upright_bass.
 */
#include "content/sounds/instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace snd {

namespace {

// Turns a sample index into seconds: index RATE gives 1.0.
double seconds_of(size_t i) { return double(i) / RATE; }

// The six detuned square waves of the classic analogue cymbal circuit.
float metal(Oscillator (&osc)[6], double tune) {
  // Each ratio is scaled by tune: with hat's 1.0 the squares run from 205.3 to 800 Hz, and with
  // cymbal's 1.9 from about 390 to 1520 Hz; the sum is divided by six to average them.
  static const double ratios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  float s = 0;
  for (int k = 0; k < 6; ++k) s += osc[k].square(ratios[k] * tune);
  return s / 6.0f;
}

// A burst of band-passed white noise, each sample shaped by shape(t, noise):
// the drums that are all air and no pitch.
Buffer noise_burst(double seconds, double centre, double q, double fade_out, Random& rng,
                   const std::function<float(double, float)>& shape) {
  // shape gets the time and one band-passed noise sample and returns the output sample; only the
  // end is faded, since the start fade is 0.0.
  Buffer out(samples_for(seconds));
  Svf band;
  band.set(centre, q);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = shape(seconds_of(i), band.bandpass(rng.bipolar()));
  fade_ends(out, 0.0, fade_out);
  return out;
}

}  // namespace

// ---- Drums ----

Buffer kick(float velocity, double pitch) {
  // The click noise uses a fixed seed of 77, so every kick's click is identical; pitch scales the
  // whole sweep.
  Buffer out(samples_for(0.55));
  Oscillator body;
  OnePole click_tone;
  Random rng(77);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The sweep starts at 166 Hz times pitch at t = 0, is near 90 Hz after 35 ms, and settles
    // toward 46 Hz.
    double f = (46.0 + 120.0 * std::exp(-t / 0.035)) * pitch;
    float v = body.sine(f) * perc(t, 0.0012, 0.22);
    float click = click_tone.lowpass(rng.bipolar(), 5000.0) * perc(t, 0.0004, 0.004);
    out[i] = velocity * (0.95f * v + 0.7f * click);
  }
  fade_ends(out, 0.0, 0.05);
  return out;
}

Buffer snare(float velocity, Random& rng) {
  Buffer out(samples_for(0.32));
  Oscillator a, b;
  Svf high, low;
  high.set(1400.0, 0.7);
  low.set(9000.0, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The main tone starts at 228 Hz (190 times 1.2) and falls back to 190 Hz within a few tens of
    // milliseconds.
    float tone =
        (0.6f * a.sine(190.0 * (1.0 + 0.2 * std::exp(-t / 0.01))) + 0.35f * b.sine(330.0)) *
        perc(t, 0.0008, 0.055);
    // Noise is high-passed at 1400 Hz and then low-passed at 9000 Hz, keeping only the band
    // between.
    float noise = low.lowpass(high.highpass(rng.bipolar())) * perc(t, 0.0008, 0.11);
    out[i] = velocity * (0.55f * tone + 0.9f * noise);
  }
  fade_ends(out, 0.0, 0.04);
  return out;
}

Buffer brush_snare(float velocity, Random& rng) {
  return noise_burst(0.3, 3200.0, 0.6, 0.03, rng, [velocity](double t, float noise) {
    // The swish rises over the first 12 ms, and the exponential then takes it down with a 90 ms
    // time constant.
    float swish = noise * (ramp(t, 0.012) * std::exp(-t / 0.09));
    return velocity * 1.3f * swish;
  });
}

Buffer hat(float velocity, Random& rng, double length) {
  // The buffer is five decay lengths plus 20 ms, so a length of 0.05 gives 0.27 s.
  Buffer out(samples_for(length * 5 + 0.02));
  Oscillator osc[6];
  Svf high, band;
  high.set(7000.0, 0.7);
  band.set(10000.0, 1.0);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // Metallic squares plus plain noise pass through a 7 kHz high-pass and then a 10 kHz
    // band-pass.
    float s = 0.8f * metal(osc, 1.0) + 0.35f * rng.bipolar();
    s = band.bandpass(high.highpass(s));
    out[i] = velocity * 1.6f * s * perc(t, 0.0005, length);
  }
  fade_ends(out, 0.0, 0.01);
  return out;
}

Buffer clap(float velocity, Random& rng) {
  return noise_burst(0.3, 1150.0, 1.1, 0.03, rng, [velocity](double t, float noise) {
    // Several hands a few milliseconds apart, then the room.
    double env = 0;
    // Three short hits at 0, 9 and 18 ms, then a longer, quieter tail starting at 27 ms.
    for (int k = 0; k < 3; ++k) env += perc(t - 0.009 * k, 0.0005, 0.004);
    env += 0.8 * perc(t - 0.027, 0.0005, 0.09);
    return velocity * 1.8f * noise * float(env);
  });
}

Buffer tom(double freq, float velocity, Random& rng) {
  Buffer out(samples_for(0.6));
  Oscillator body;
  OnePole thump;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The pitch starts 45% high and glides down, so a 100 Hz tom begins near 145 Hz.
    float v = body.sine(freq * (1.0 + 0.45 * std::exp(-t / 0.04))) * perc(t, 0.001, 0.2);
    float n = thump.lowpass(rng.bipolar(), 1200.0) * perc(t, 0.0005, 0.02);
    out[i] = velocity * (0.9f * v + 0.6f * n);
  }
  fade_ends(out, 0.0, 0.05);
  return out;
}

Buffer timpani(double freq, float velocity, Random& rng) {
  Buffer out(samples_for(2.2));
  Oscillator p1, p2, p3;
  OnePole mallet;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    double bend = 1.0 + 0.06 * std::exp(-t / 0.08);
    // Three partials at 1, 1.504 and 1.742 times freq, each decaying faster than the one before;
    // all share the 6% starting bend.
    float v = 0.8f * p1.sine(freq * bend) * perc(t, 0.002, 0.7) +
              0.35f * p2.sine(freq * 1.504 * bend) * perc(t, 0.002, 0.4) +
              0.2f * p3.sine(freq * 1.742 * bend) * perc(t, 0.002, 0.25);
    float n = mallet.lowpass(rng.bipolar(), 900.0) * perc(t, 0.001, 0.03);
    out[i] = velocity * (v + 0.7f * n);
  }
  fade_ends(out, 0.0, 0.2);
  return out;
}

// Uses no noise, so every call with the same velocity gives the same samples.
Buffer rim(float velocity) {
  Buffer out(samples_for(0.12));
  Oscillator hi, lo;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    out[i] = velocity * (0.6f * hi.sine(1650.0) * perc(t, 0.0004, 0.012) +
                         0.5f * lo.sine(540.0) * perc(t, 0.0004, 0.03));
  }
  fade_ends(out, 0.0, 0.02);
  return out;
}

Buffer tambourine(float velocity, Random& rng) {
  Buffer out(samples_for(0.3));
  Svf high;
  high.set(6500.0, 0.8);
  Oscillator j1, j2, j3;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // Two hits 6 ms apart; the second is weighted 0.6.
    double env = perc(t, 0.001, 0.05) + 0.6 * perc(t - 0.006, 0.001, 0.07);
    float jingle = 0.3f * (j1.sine(5300.0) + j2.sine(6900.0) + j3.sine(8800.0));
    // Multiplying the jingle tones by a fresh uniform value each sample scatters them into a noisy
    // shimmer.
    out[i] = velocity * float(env) * (high.highpass(rng.bipolar()) + jingle * rng.uniform());
  }
  fade_ends(out, 0.0, 0.03);
  return out;
}

Buffer cymbal(float velocity, Random& rng, double length) {
  // The buffer is four decay lengths plus 50 ms.
  Buffer out(samples_for(length * 4 + 0.05));
  Oscillator osc[6];
  Svf high;
  high.set(4500.0, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    float s = 0.6f * metal(osc, 1.9) + 0.5f * rng.bipolar();
    out[i] = velocity * 1.2f * high.highpass(s) * perc(t, 0.001, length);
  }
  fade_ends(out, 0.0, 0.05);
  return out;
}

Buffer shaker(float velocity, Random& rng) {
  return noise_burst(0.12, 5500.0, 1.2, 0.02, rng, [velocity](double t, float noise) {
    // Same shape as the brush snare, but with an 18 ms rise and a 35 ms decay constant.
    return float(velocity * 1.4f * noise * ramp(t, 0.018) * std::exp(-t / 0.035));
  });
}

// ---- Pitched voices ----

Buffer pluck(double freq, double seconds, float velocity, Random& rng, double brightness,
             double ring) {
  // After seconds, the note falls to silence over this release time.
  const double release = 0.07;
  size_t n = samples_for(seconds + release);
  double period = RATE / freq;
  // One sample longer than the whole part of the period: a period of 100.4 samples gives a burst
  // of 101.
  size_t burst = static_cast<size_t>(period) + 1;
  // The pick: a burst of noise, darker for a soft pick, without DC.
  std::vector<float> excite(burst);
  OnePole tone;
  double mean = 0;
  for (float& e : excite) {
    e = tone.lowpass(rng.bipolar(), brightness);
    mean += e;
  }
  // Subtracting the mean leaves no constant offset in the pick, so the feedback loop has none to
  // keep recirculating.
  mean /= double(burst);
  for (float& e : excite) e -= float(mean);

  // Gain per trip round the loop; freq trips happen each second, so after ring seconds the product
  // is 10^-3, a 60 dB drop. With ring 1.6, every pitch fades 60 dB in 1.6 s.
  double loss = std::pow(10.0, -3.0 / (freq * ring));
  double delay = period - 0.5;  // the two-point average adds half a sample
  Buffer out(n, 0.0f);
  // Reads the output at a fractional position by linear interpolation; negative positions give
  // silence, so the first period feeds only the pick.
  auto at = [&](double pos) -> float {
    if (pos < 0) return 0.0f;
    size_t i = static_cast<size_t>(pos);
    float f = float(pos - double(i));
    float a = out[i];
    // Past the end of the buffer the next sample counts as zero.
    float b = i + 1 < out.size() ? out[i + 1] : 0.0f;
    return a + (b - a) * f;
  };
  for (size_t i = 0; i < n; ++i) {
    double back = double(i) - delay;
    // Averaging two neighbouring delayed samples softens the high partials on each trip, so the
    // string darkens as it rings.
    float fed = float(loss * 0.5 * (at(back) + at(back - 1.0)));
    // The pick is added only during the first burst samples; after that the sound is pure
    // feedback.
    out[i] = (i < burst ? excite[i] : 0.0f) + fed;
  }
  double gate = seconds;
  for (size_t i = 0; i < n; ++i) {
    double t = seconds_of(i);
    // Squared fall from 1 to 0 across the release: 35 ms past the gate the gain is 0.25.
    if (t > gate) out[i] *= static_cast<float>(std::pow(1.0 - (t - gate) / release, 2.0));
  }
  normalise(out, velocity);
  return out;
}

Buffer twang(double freq, double seconds, float velocity, Random& rng) {
  // Bright pick at 5200 and a 1.6 s ring; the level is set by the normalise after shaping.
  Buffer s = pluck(freq, seconds, 1.0f, rng, 5200.0, 1.6);
  // A touch of the pickup's bite: an octave-up ghost from a wave folder.
  for (float& v : s) v = 0.8f * v + 0.25f * v * std::abs(v);
  normalise(s, velocity);
  return s;
}

Buffer upright_bass(double freq, double seconds, float velocity, Random& rng) {
  // A dark pick at 700, reinforced by a pure sine at freq and then low-passed at 1600 Hz.
  Buffer string = pluck(freq, seconds, 1.0f, rng, 700.0, 1.4);
  Buffer out(string.size());
  Oscillator fundamental;
  OnePole body;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The sine fades linearly to zero over 60 ms after seconds; 30 ms past, the gain is 0.5.
    double gate = t > seconds ? std::max(0.0, 1.0 - (t - seconds) / 0.06) : 1.0;
    float f = fundamental.sine(freq) * perc(t, 0.004, 0.45) * float(gate);
    out[i] = body.lowpass(0.7f * string[i] + 0.6f * f, 1600.0);
  }
  normalise(out, velocity);
  return out;
}

Buffer synth_bass(double freq, double seconds, float velocity) {
  // The 80 ms of extra length holds the 60 ms release given to adsr.
  Buffer out(samples_for(seconds + 0.08));
  Oscillator a, b, sub;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    float env = adsr(t, 0.004, 0.15, 0.6f, 0.06, seconds);
    // The cutoff is reset every sample, falling from about 1580 Hz toward 180 Hz within roughly 90
    // ms of the attack.
    filter.set(180.0 + 1400.0 * perc(t, 0.002, 0.09), 1.4);
    // Two saws 0.6% apart, plus a sine an octave below.
    float s = 0.5f * a.saw(freq) + 0.5f * b.saw(freq * 1.006) + 0.6f * sub.sine(freq * 0.5);
    float v = filter.lowpass(s);
    // tanh squashes louder peaks more than quiet ones, adding grit while staying within ±0.8 times
    // velocity.
    out[i] = velocity * 0.8f * std::tanh(1.8f * v) * env;
  }
  return out;
}

Buffer organ(double freq, double seconds, float velocity) {
  // Multiples of freq and their weights; 0.5 adds a tone an octave below.
  static const double harmonics[7] = {0.5, 1.0, 2.0, 3.0, 4.0, 6.0, 8.0};
  static const float weights[7] = {0.45f, 1.0f, 0.55f, 0.3f, 0.25f, 0.1f, 0.08f};
  Buffer out(samples_for(seconds + 0.06));
  Oscillator osc[7];
  Oscillator leslie;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // One 6.2 Hz wobble moves the pitch by ±0.25% and the level by ±12%.
    float wobble = leslie.sine(6.2);
    double f = freq * (1.0 + 0.0025 * wobble);
    float s = 0;
    for (int k = 0; k < 7; ++k) {
      // Harmonics at or above 0.45 of the sample rate are left out, so high notes lose their upper
      // partials.
      if (f * harmonics[k] < RATE * 0.45) s += weights[k] * osc[k].sine(f * harmonics[k]);
    }
    float env = adsr(t, 0.008, 0.2, 0.85f, 0.05, seconds);
    out[i] = velocity * 0.36f * s * env * (1.0f + 0.12f * wobble);
  }
  return out;
}

Buffer pad(double freq, double seconds, float velocity) {
  Buffer out(samples_for(seconds + 0.7));
  Oscillator a(0.0), b(0.31), c(0.67), sub;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    float env = adsr(t, 0.35, 0.6, 0.8f, 0.65, seconds);
    // The cutoff follows the envelope, opening from 500 Hz toward 1400 Hz at full level.
    filter.set(500.0 + 900.0 * env, 0.8);
    float s = (a.saw(freq * 0.996) + b.saw(freq) + c.saw(freq * 1.004)) / 3.0f +
              0.4f * sub.sine(freq * 0.5);
    out[i] = velocity * 0.8f * filter.lowpass(s) * env;
  }
  return out;
}

Buffer choir(double freq, double seconds, float velocity) {
  Buffer out(samples_for(seconds + 0.6));
  Oscillator glottis, glottis2, vibrato;
  Svf f1, f2, f3;
  // Three fixed resonant bands at 720, 1180 and 2600 Hz, mixed 1, 0.6 and 0.3, shape the saw
  // source for every pitch.
  f1.set(720.0, 6.0);
  f2.set(1180.0, 8.0);
  f3.set(2600.0, 10.0);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The 0.5% vibrato depth is multiplied by a ramp over the first half second.
    double vib = 1.0 + 0.005 * ramp(t, 0.5) * vibrato.sine(5.1);
    float src = 0.6f * glottis.saw(freq * vib) + 0.4f * glottis2.saw(freq * vib * 1.003);
    float s = 1.0f * f1.bandpass(src) + 0.6f * f2.bandpass(src) + 0.3f * f3.bandpass(src);
    out[i] = velocity * 1.2f * s * adsr(t, 0.25, 0.4, 0.85f, 0.5, seconds);
  }
  return out;
}

Buffer bell(double freq, double seconds, float velocity, double ratio, double index, double decay) {
  // Long enough for five decay constants: a decay of 0.8 gives at least 4 s, even for a short
  // note.
  double length = std::max(seconds, decay * 5.0);
  Buffer out(samples_for(length));
  Oscillator carrier, modulator;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The modulation depth decays with a constant of 0.3 times decay, so the tone mellows faster
    // than it fades.
    double m = index * std::exp(-t / (decay * 0.3)) * modulator.sine(freq * ratio);
    // Phase modulation: the modulator bends the carrier's frequency.
    double f = freq * (1.0 + m * ratio * 0.5);
    out[i] = velocity * carrier.sine(f) * perc(t, 0.0015, decay);
  }
  // Fades the last 0.3 s, or 30% of the length if that is shorter.
  fade_ends(out, 0.0, std::min(0.3, length * 0.3));
  return out;
}

Buffer brass(double freq, double seconds, float velocity) {
  Buffer out(samples_for(seconds + 0.12));
  Oscillator a, b;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    float env = adsr(t, 0.025, 0.25, 0.7f, 0.1, seconds);
    // The cutoff opens with both envelope and velocity: at full level and velocity 1 it reaches
    // 2900 Hz.
    filter.set(300.0 + 2600.0 * env * velocity, 0.9);
    float s = 0.5f * a.saw(freq) + 0.5f * b.saw(freq * 1.005);
    out[i] = velocity * 0.9f * filter.lowpass(s) * env;
  }
  return out;
}

Buffer lead(double freq, double seconds, float velocity) {
  Buffer out(samples_for(seconds + 0.1));
  Oscillator osc, vibrato;
  Svf filter;
  filter.set(2600.0, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = seconds_of(i);
    // The ramp is shifted 0.15 s, so vibrato is applied only after the onset and then grows over
    // 0.2 s.
    double vib = 1.0 + 0.006 * ramp(t - 0.15, 0.2) * vibrato.sine(5.5);
    float s = osc.square(freq * vib, 0.3);
    out[i] = velocity * 0.5f * filter.lowpass(s) * adsr(t, 0.01, 0.2, 0.75f, 0.08, seconds);
  }
  return out;
}

}  // namespace snd
