/*
 * Builds sounds from parts: oscillators, envelopes, noise, filters and a stereo reverb make and
 * shape sample buffers, helpers mix, pan, fade and loop them, and a small sequencer turns text
 * patterns into notes that a Song renders onto a stem of fixed length. Rendering wraps each note's
 * sound around the stem's end, and the looped helpers run the loop twice and keep only the second
 * pass, so tails carry from the end into the start. Every stateful generator and filter advances
 * once per call, so the order of calls fixes its output.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace snd {

Sound mono_sound(Buffer b) {
  Sound s;
  s.channels = 1;
  s.samples = std::move(b);
  return s;
}

// Interleaves as left, right pairs, reading frames() samples from each side.
Sound stereo_sound(const Stereo& st) {
  Sound s;
  s.channels = 2;
  s.samples.resize(st.frames() * 2);
  for (size_t i = 0; i < st.frames(); ++i) {
    s.samples[2 * i] = st.left[i];
    s.samples[2 * i + 1] = st.right[i];
  }
  return s;
}

Buffer downmix(const Sound& s) {
  // A mono sound comes back as an unchanged copy.
  if (s.channels == 1) return s.samples;
  Buffer out(s.frames());
  for (size_t i = 0; i < out.size(); ++i) {
    float sum = 0;
    // Averages all channels of frame i, so a full-scale left with a silent right gives 0.5.
    for (int c = 0; c < s.channels; ++c) sum += s.samples[i * size_t(s.channels) + size_t(c)];
    out[i] = sum / float(s.channels);
  }
  return out;
}

size_t samples_for(double seconds) {
  // Rounds to the nearest sample; zero or negative durations give no samples.
  return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * RATE));
}

// Equal temperament with note 69 at 440 Hz; e.g. 81 gives 880 Hz and 57 gives 220 Hz.
double midi_freq(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// ---- Random ----

Random::Random(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
  // An xorshift state of zero would stay zero for ever, so that result is replaced.
  if (state_ == 0) state_ = 0x12345678u;
  for (int i = 0; i < 8; ++i) next();
}

uint32_t Random::next() {
  // Xorshift with shifts 13, 17 and 5; a nonzero state never becomes zero.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Keeps the top 24 bits and scales by 2^-24, giving a value in [0, 1) that a float holds exactly.
float Random::uniform() { return static_cast<float>((next() >> 8) * (1.0 / 16777216.0)); }
float Random::bipolar() { return uniform() * 2.0f - 1.0f; }
int Random::below(int n) {
  // n of zero or less gives 0; the modulo favours small results slightly when n does not divide
  // 2^32.
  return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n));
}

// ---- Oscillator ----

namespace {

// The polyBLEP residual that rounds off a step at phase 0 over one sample.
double blep(double t, double dt) {
  // Just after the wrap t/dt runs over [0, 1) and 2t - t^2 - 1 rises from -1 to 0; just before it,
  // t lies in (-1, 0] and t^2 + 2t + 1 rises from 0 to 1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Oscillator::step(double freq) {
  double p = phase_;
  // The phase before advancing is returned, so a fresh oscillator starts at phase 0; floor also
  // wraps negative frequencies into [0, 1).
  phase_ += freq / RATE;
  phase_ -= std::floor(phase_);
  return p;
}

float Oscillator::sine(double freq) { return static_cast<float>(std::sin(2.0 * PI * step(freq))); }

float Oscillator::triangle(double freq) {
  double p = step(freq);
  // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back.
  return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float Oscillator::saw(double freq) {
  // The per-sample phase step is capped at half a cycle, so the correction windows before and
  // after the wrap cannot overlap.
  double dt = std::min(0.5, std::abs(freq) / RATE);
  double p = step(freq);
  // Subtracting the residual rounds off the drop from 1 to -1 at the wrap.
  return static_cast<float>(2.0 * p - 1.0 - blep(p, dt));
}

float Oscillator::square(double freq, double width) {
  double dt = std::min(0.5, std::abs(freq) / RATE);
  double p = step(freq);
  double v = p < width ? 1.0 : -1.0;
  // The rising edge is at phase 0 and the falling edge at width, so each edge gets its own
  // correction, the second measured from width.
  v += blep(p, dt);
  double q = p - width;
  if (q < 0) q += 1.0;
  v -= blep(q, dt);
  // Without its offset, so a narrow pulse does not push the mix off centre.
  return static_cast<float>(v - (2.0 * width - 1.0));
}

// ---- Envelopes ----

float adsr(double t, double attack, double decay, float sustain, double release, double gate) {
  // Linear attack to 1, then exponential decay toward sustain; a zero attack never divides, since
  // u < 0 has already returned.
  auto held = [&](double u) -> double {
    if (u < 0) return 0.0;
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(1e-4, decay));
  };
  if (t < 0) return 0.0f;
  if (t < gate) return static_cast<float>(held(t));
  // Release starts from the level reached at the gate, so a note let go mid-attack falls from
  // where it had got to.
  double r = t - gate;
  if (r >= release) return 0.0f;
  double level = held(gate);
  // Shaped so the level leaves the gate smoothly and lands on zero.
  double x = 1.0 - r / release;
  // Halfway through the release x is 0.5, leaving a quarter of the gate level.
  return static_cast<float>(level * x * x);
}

float perc(double t, double attack, double decay) {
  if (t < 0) return 0.0f;
  // After the attack the level falls by a factor of e every decay seconds.
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float ramp(double t, double length) {
  if (t <= 0) return 0.0f;
  if (t >= length) return 1.0f;
  // Raised cosine from 0 to 1; halfway gives 0.5.
  return static_cast<float>(0.5 - 0.5 * std::cos(PI * t / length));
}

// ---- Noise ----

float Noise::white() { return rng_.bipolar(); }

float Noise::pink() {
  // Paul Kellet's refined filter bank.
  float w = white();
  // The seven state terms carry over between calls, so successive samples are correlated, unlike
  // white().
  b0_ = 0.99886f * b0_ + w * 0.0555179f;
  b1_ = 0.99332f * b1_ + w * 0.0750759f;
  b2_ = 0.96900f * b2_ + w * 0.1538520f;
  b3_ = 0.86650f * b3_ + w * 0.3104856f;
  b4_ = 0.55000f * b4_ + w * 0.5329522f;
  b5_ = -0.7616f * b5_ - w * 0.0168980f;
  float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
  b6_ = w * 0.115926f;
  return out * 0.11f;
}

float Noise::brown() {
  // Leaky integration of small white steps; the 0.998 factor pulls the walk back toward zero so it
  // stays bounded.
  brown_ = (brown_ + 0.02f * white()) * 0.998f;
  return brown_ * 3.5f;
}

// ---- Filters ----

void Svf::set(double freq, double q) {
  // The cutoff is kept between 10 Hz and 45% of the rate, short of half the rate where the tan
  // term grows without bound.
  freq = std::clamp(freq, 10.0, RATE * 0.45);
  g_ = std::tan(PI * freq / RATE);
  // k is the damping, 1/q; q below 0.05 is raised to it, so k is at most 20.
  k_ = 1.0 / std::max(0.05, q);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::run(float x) {
  // Trapezoidal state-variable update: ic1_ and ic2_ hold the two integrator states, each set to
  // twice its new value minus its old one.
  double v3 = x - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  Out o;
  o.low = static_cast<float>(v2);
  o.band = static_cast<float>(v1);
  // The high output is what remains of the input after the damped band and the low parts are taken
  // out.
  o.high = static_cast<float>(x - k_ * v1 - v2);
  return o;
}

float OnePole::lowpass(float x, double freq) {
  // freq is kept between 1 Hz and 49% of the rate before the coefficient is formed.
  double a = 1.0 - std::exp(-2.0 * PI * std::clamp(freq, 1.0, RATE * 0.49) / RATE);
  z_ += static_cast<float>(a * (x - z_));
  return z_;
}

// ---- Reverb ----

Reverb::Reverb(float room, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      damping_(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
  // room maps comb feedback onto 0.7 to 0.98 and damping onto 0 to 0.4; the right side's lines are
  // each 23 samples longer than the left's, so the two sides differ.
  static const int comb_lengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allpass_lengths[4] = {556, 441, 341, 225};
  for (int side = 0; side < 2; ++side) {
    int spread = side * 23;
    for (int i = 0; i < 8; ++i) combs_[side][i].line.assign(comb_lengths[i] + spread, 0.0f);
    for (int i = 0; i < 4; ++i) allpasses_[side][i].line.assign(allpass_lengths[i] + spread, 0.0f);
  }
}

float Reverb::comb(Comb& c, float in) {
  float out = c.line[c.pos];
  // store is a one-pole lowpass on the fed-back signal, so higher damping darkens each trip round
  // the loop.
  c.store = out * (1.0f - damping_) + c.store * damping_;
  c.line[c.pos] = in + c.store * feedback_;
  if (++c.pos == c.line.size()) c.pos = 0;
  return out;
}

float Reverb::allpass(Allpass& a, float in) {
  float held = a.line[a.pos];
  float out = held - in;
  // Fixed gain of 0.5; the output is the delayed sample minus the input.
  a.line[a.pos] = in + held * 0.5f;
  if (++a.pos == a.line.size()) a.pos = 0;
  return out;
}

void Reverb::run(float in, float& left, float& right) {
  // Both sides get the same mono input; only their delay lengths differ.
  float x = in * 0.015f;
  float out[2];
  for (int side = 0; side < 2; ++side) {
    float s = 0;
    for (auto& c : combs_[side]) s += comb(c, x);
    // The allpasses run in series on the sum of the eight parallel combs.
    for (auto& a : allpasses_[side]) s = allpass(a, s);
    out[side] = s;
  }
  left = out[0];
  right = out[1];
}

// ---- Buffer helpers ----

float peak(const Buffer& b) {
  float p = 0;
  // An empty buffer gives 0.
  for (float v : b) p = std::max(p, std::abs(v));
  return p;
}

float rms(const Buffer& b, size_t from, size_t to) {
  // to is clamped to the buffer; an empty or reversed range gives 0.
  to = std::min(to, b.size());
  if (from >= to) return 0;
  double s = 0;
  // Summed in double so long buffers keep precision.
  for (size_t i = from; i < to; ++i) s += double(b[i]) * b[i];
  return static_cast<float>(std::sqrt(s / double(to - from)));
}

void scale(Buffer& b, float gain) {
  for (float& v : b) v *= gain;
}

void normalise(Buffer& b, float target_peak) {
  float p = peak(b);
  // A silent buffer is left as it is, with no division by zero.
  if (p > 0) scale(b, target_peak / p);
}

void mix_at(Buffer& dst, const Buffer& src, size_t offset, float gain) {
  // dst grows as needed, so src may run past its end.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void mix_wrapped(Buffer& dst, const Buffer& src, size_t offset, float gain) {
  if (dst.empty()) return;
  size_t n = dst.size();
  // Offsets past the end wrap, and a src longer than dst wraps onto itself again; e.g. with dst
  // 100 long, offset 250 and src 80 long, src starts at 50 and its last 30 samples land on 0 to
  // 29.
  size_t pos = offset % n;
  for (float v : src) {
    dst[pos] += v * gain;
    if (++pos == n) pos = 0;
  }
}

void pan_into(Stereo& dst, const Buffer& src, float gain, float pan) {
  // Equal-power pan: the angle runs from 0 at hard left to pi/2 at hard right; the sqrt 2 factor
  // gives unity on both sides at centre, and sqrt 2 on one side with 0 on the other at the
  // extremes.
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * PI / 4.0;
  float gl = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
  float gr = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
  // Only the overlap is mixed; any src beyond dst is dropped, unlike mix_at.
  size_t n = std::min(dst.frames(), src.size());
  for (size_t i = 0; i < n; ++i) {
    dst.left[i] += src[i] * gl;
    dst.right[i] += src[i] * gr;
  }
}

void fade_ends(Buffer& b, double fade_in, double fade_out) {
  size_t n = b.size();
  size_t a = std::min(n, samples_for(fade_in));
  // On a short buffer the fade-in and fade-out can overlap, and both then apply.
  for (size_t i = 0; i < a; ++i) b[i] *= ramp(double(i), double(a));
  size_t r = std::min(n, samples_for(fade_out));
  // Ramps backwards from the last sample, so the last sample becomes 0.
  for (size_t i = 0; i < r; ++i) b[n - 1 - i] *= ramp(double(i), double(r));
}

void trim_tail(Buffer& b, float threshold, double fade_out) {
  size_t last = b.size();
  while (last > 0 && std::abs(b[last - 1]) < threshold) --last;
  // Keeps 10 ms past the last sample that reaches the threshold.
  size_t keep = std::min(b.size(), last + samples_for(0.01));
  // At least one sample is kept, even for a silent buffer.
  b.resize(std::max<size_t>(keep, 1));
  fade_ends(b, 0.0, fade_out);
}

void soft_clip(Buffer& b, float drive) {
  float norm = std::tanh(drive);
  // Dividing by tanh(drive) maps full scale 1 back to 1.
  for (float& v : b) v = std::tanh(v * drive) / norm;
}

void crossfade_loop(Buffer& b, size_t length, size_t overlap) {
  // overlap is limited to the samples beyond length; with none, the buffer is only cut to length.
  overlap = std::min(overlap, b.size() > length ? b.size() - length : 0);
  for (size_t i = 0; i < overlap; ++i) {
    double w = (double(i) + 0.5) / double(overlap) * PI / 2.0;
    // The tail sample at length + i fades out by cosine while the start fades in by sine, folding
    // the tail onto the beginning at equal power; the +0.5 keeps both weights off exact 0 and 1.
    b[i] = static_cast<float>(b[i] * std::sin(w) + b[length + i] * std::cos(w));
  }
  b.resize(length);
}

Buffer run_looped(const Buffer& loop, const std::function<float(float)>& process) {
  // The first pass only warms up the state inside process and its results are discarded, so the
  // second pass starts with the state left at the loop's end.
  for (float v : loop) process(v);
  Buffer out(loop.size());
  for (size_t i = 0; i < loop.size(); ++i) out[i] = process(loop[i]);
  return out;
}

Stereo reverb_looped(const Stereo& send, float room, float damping) {
  Reverb verb(room, damping);
  size_t n = send.frames();
  float l = 0, r = 0;
  // Warm-up pass over the whole loop, so the kept second pass carries the reverb tail from the
  // loop's end into its start.
  for (size_t i = 0; i < n; ++i) verb.run(0.5f * (send.left[i] + send.right[i]), l, r);
  Stereo out(n);
  for (size_t i = 0; i < n; ++i) {
    verb.run(0.5f * (send.left[i] + send.right[i]), l, r);
    out.left[i] = l;
    out.right[i] = r;
  }
  return out;
}

Buffer add_reverb(const Buffer& dry, float room, float damping, float wet, double tail_seconds) {
  Reverb verb(room, damping);
  Buffer out = dry;
  // The output is lengthened by the tail so the reverb can ring on after the dry input ends.
  out.resize(dry.size() + samples_for(tail_seconds), 0.0f);
  float l = 0, r = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float in = i < dry.size() ? dry[i] : 0.0f;
    verb.run(in, l, r);
    // The dry signal stays at full level; the wet part is the average of the two reverb sides.
    out[i] += wet * 0.5f * (l + r);
  }
  return out;
}

Buffer add_echo(const Buffer& dry, double delay, float feedback, float wet, double tail_seconds) {
  // The delay is at least one sample, so a zero delay still leaves a working line.
  size_t d = std::max<size_t>(1, samples_for(delay));
  Buffer out = dry;
  out.resize(dry.size() + samples_for(tail_seconds), 0.0f);
  std::vector<float> line(d, 0.0f);
  size_t pos = 0;
  OnePole tone;
  for (size_t i = 0; i < out.size(); ++i) {
    float in = i < dry.size() ? dry[i] : 0.0f;
    float echoed = line[pos];
    // The feedback path is lowpassed at 3500 Hz, so each repeat is duller, while the output takes
    // the delayed sample unfiltered.
    line[pos] = in + tone.lowpass(echoed, 3500.0) * feedback;
    if (++pos == d) pos = 0;
    out[i] += wet * echoed;
  }
  return out;
}

// ---- Sequencer ----

int note_number(const std::string& name) {
  if (name.size() < 2) return -1;
  // Semitones above C for the letters a to g.
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // a to g
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (letter < 'a' || letter > 'g') return -1;
  int n = semis[letter - 'a'];
  size_t i = 1;
  if (name[i] == '#') {
    ++n;
    ++i;
  } else if (name[i] == 'b' && i + 1 < name.size() &&
             std::isdigit(static_cast<unsigned char>(name[i + 1]))) {
    // A 'b' counts as flat only when a digit follows, so "b3" is B in octave 3 and "bb3" is B flat
    // in octave 3.
    --n;
    ++i;
  }
  if (i >= name.size()) return -1;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  // C4 comes out as 60; e.g. "a4" gives 12 * 5 + 9 = 69.
  return 12 * (octave + 1) + n;
}

std::vector<Note> parse_steps(const std::string& line, double step_beats, double first_beat) {
  std::vector<Note> notes;
  std::vector<size_t> sounding;  // the notes the last note token started
  std::istringstream in(line);
  std::string token;
  double beat = first_beat;
  while (in >> token) {
    // Bar lines take no time.
    if (token == "|") continue;
    if (token == "-") {
      // A '-' lengthens by one step every note the last note token started; after a '.' there is
      // nothing left to lengthen.
      for (size_t i : sounding) notes[i].beats += step_beats;
    } else if (token == ".") {
      sounding.clear();
    } else {
      float velocity = 0.8f;
      if (token.back() == '!') velocity = 1.0f;
      if (token.back() == '?') velocity = 0.5f;
      if (token.back() == '!' || token.back() == '?') token.pop_back();
      sounding.clear();
      std::istringstream parts(token);
      std::string part;
      while (std::getline(parts, part, '+')) {
        int n = note_number(part);
        // An unreadable part of a chord is skipped; the token still takes its step.
        if (n < 0) continue;
        sounding.push_back(notes.size());
        notes.push_back({beat, step_beats, double(n), velocity});
      }
    }
    // Every token but '|' advances one step, including rests, ties and unreadable notes.
    beat += step_beats;
  }
  return notes;
}

std::vector<Note> parse_hits(const std::string& pattern, double step_beats, double first_beat) {
  std::vector<Note> hits;
  double beat = first_beat;
  for (char c : pattern) {
    if (c == ' ' || c == '|') continue;
    // Any other character is a rest that still takes a step.
    float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.45f : 0.0f;
    if (velocity > 0) hits.push_back({beat, step_beats, 0.0, velocity});
    beat += step_beats;
  }
  return hits;
}

std::string repeat(const std::string& s, int times) {
  std::string out;
  // Each copy is followed by a space so tokens stay separate when repeated or joined.
  for (int i = 0; i < times; ++i) out += s + " ";
  return out;
}

Song::Song(double bpm, int beats_per_bar, int bars, double swing)
    : bpm_(bpm), beats_per_bar_(beats_per_bar), bars_(bars), swing_(swing) {}

// Length comes from whole beats at the straight tempo; swing moves times within a beat but never
// the beat's length.
size_t Song::frames() const { return samples_for(total_beats() * beat_seconds()); }

double Song::seconds_at(double beat) const {
  double whole = std::floor(beat);
  double frac = beat - whole;
  double lead = 0.5 + swing_;
  // Swing stretches the first half of each beat to lead and squeezes the second half; e.g. swing
  // 0.1 puts the off-beat at 0.6 of the beat.
  frac = frac < 0.5 ? frac * lead / 0.5 : lead + (frac - 0.5) * (1.0 - lead) / 0.5;
  return (whole + frac) * beat_seconds();
}

size_t Song::sample_at(double beat) const { return samples_for(seconds_at(beat)); }

Buffer Song::render(const std::vector<Note>& notes, const Voice& voice, float gain) const {
  Buffer stem(frames(), 0.0f);
  for (const Note& n : notes) {
    double start = seconds_at(n.beat);
    // The held time is measured in swung time, so a note crossing the off-beat gets its stretched
    // length.
    double held = seconds_at(n.beat + n.beats) - start;
    Buffer sound = voice(midi_freq(n.midi), held, n.velocity);
    // Wrapping folds any part of a sound that runs past the loop's end onto its start.
    mix_wrapped(stem, sound, samples_for(start), gain);
  }
  return stem;
}

}  // namespace snd
