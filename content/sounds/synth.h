// A small synthesis toolkit for the game's sounds: buffers, a deterministic
// random generator, oscillators, envelopes, noise, filters, a reverb, mixing
// helpers and a tiny step sequencer. Everything runs at RATE samples per
// second on mono float buffers; music is mixed into a stereo pair at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace snd {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

using Buffer = std::vector<float>;

struct Stereo {
  Buffer left, right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
};

// A finished sound as it goes into a file: one channel, or two interleaved.
struct Sound {
  int channels = 1;
  Buffer samples;
  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};
Sound mono_sound(Buffer b);
Sound stereo_sound(const Stereo& s);
Buffer downmix(const Sound& s);

size_t samples_for(double seconds);
double midi_freq(double midi);  // 69 is A4 at 440 Hz

// Xorshift: the same numbers on every machine and library, so every build
// writes the same files.
class Random {
 public:
  explicit Random(uint32_t seed);
  uint32_t next();
  float uniform();  // [0, 1)
  float bipolar();  // [-1, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  int below(int n);

 private:
  uint32_t state_;
};

// Phase-accumulating oscillator; call one wave per sample. The saw and the
// square are band-limited (polyBLEP) so high notes do not alias, and the
// square of any width averages zero.
class Oscillator {
 public:
  explicit Oscillator(double start_phase = 0) : phase_(start_phase) {}
  float sine(double freq);
  float triangle(double freq);
  float saw(double freq);
  float square(double freq, double width = 0.5);
  double phase() const { return phase_; }

 private:
  double step(double freq);
  double phase_;  // in cycles, 0 to 1
};

// Envelopes, as functions of the time t in seconds since the note began.
// adsr: linear attack, exponential fall to sustain, release once the gate
// (the held length) has passed.
float adsr(double t, double attack, double decay, float sustain, double release, double gate);
// perc: linear attack then exponential decay with time constant decay.
float perc(double t, double attack, double decay);
// A short raised-cosine ramp from 0 to 1 over the given time.
float ramp(double t, double length);

class Noise {
 public:
  explicit Noise(uint32_t seed) : rng_(seed) {}
  float white();
  float pink();   // about -3 dB per octave
  float brown();  // about -6 dB per octave, kept near zero
  Random& rng() { return rng_; }

 private:
  Random rng_;
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
  float brown_ = 0;
};

// Topology-preserving state variable filter: stays stable while its cutoff
// sweeps every sample, which most sounds here do.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(double freq, double q);
  Out run(float x);
  float lowpass(float x) { return run(x).low; }
  float bandpass(float x) { return run(x).band; }
  float highpass(float x) { return run(x).high; }

 private:
  double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

class OnePole {
 public:
  float lowpass(float x, double freq);
  float highpass(float x, double freq) { return x - lowpass(x, freq); }

 private:
  float z_ = 0;
};

// Schroeder-Moorer reverb in the classic eight-comb, four-allpass layout;
// the right channel uses slightly longer lines for width.
class Reverb {
 public:
  Reverb(float room, float damping);
  void run(float in, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
  };
  float comb(Comb& c, float in);
  float allpass(Allpass& a, float in);
  Comb combs_[2][8];
  Allpass allpasses_[2][4];
  float feedback_, damping_;
};

// ---- Buffer helpers ----

float peak(const Buffer& b);
float rms(const Buffer& b, size_t from, size_t to);
void scale(Buffer& b, float gain);
void normalise(Buffer& b, float target_peak);
// Adds src into dst at offset, growing dst when src runs past its end.
void mix_at(Buffer& dst, const Buffer& src, size_t offset, float gain = 1.0f);
// Adds src into dst at offset, wrapping what runs past the end round to the
// start: the tail of a note at the end of a loop rings on at its beginning.
void mix_wrapped(Buffer& dst, const Buffer& src, size_t offset, float gain = 1.0f);
// Equal-power pan: -1 left, 0 centre, +1 right.
void pan_into(Stereo& dst, const Buffer& src, float gain, float pan);
// Short fades at both ends so a one-shot starts and stops without a click.
void fade_ends(Buffer& b, double fade_in, double fade_out);
// Cuts trailing near-silence, then fades the new end out.
void trim_tail(Buffer& b, float threshold, double fade_out);
void soft_clip(Buffer& b, float drive);
// Turns a rendering of length + overlap into a seamless loop of length by
// cross-fading the overlap (what follows the loop's end) into its start.
void crossfade_loop(Buffer& b, size_t length, size_t overlap);
// Runs a stateful process (filter, reverb) over a loop twice and keeps the
// second pass: its start then carries the state the loop's end leaves, as it
// will when the sound repeats.
Buffer run_looped(const Buffer& loop, const std::function<float(float)>& process);
// The reverb's output alone (no dry signal) for a looped send.
Stereo reverb_looped(const Stereo& send, float room, float damping);
// The same for one-shots: a reverb tail appended after the sound.
Buffer add_reverb(const Buffer& dry, float room, float damping, float wet, double tail_seconds);
Buffer add_echo(const Buffer& dry, double delay, float feedback, float wet, double tail_seconds);

// ---- Tiny step sequencer ----

struct Note {
  double beat;   // start, in beats from the loop's start
  double beats;  // held length in beats
  double midi;   // pitch (unused by drums)
  float velocity;
};

// One line of steps, each step step_beats long, separated by spaces:
//   a3  c#4  eb5   a note (name, optional # or b, octave)
//   a3+c4+e4       a chord
//   .              a rest
//   -              holds the previous note one more step
//   |              a bar line, ignored
// A trailing ! marks an accent, a trailing ? a ghost note.
std::vector<Note> parse_steps(const std::string& line, double step_beats, double first_beat = 0);
// Drum hits, one character per step: X accent, x normal, o soft, . none;
// spaces and | are ignored.
std::vector<Note> parse_hits(const std::string& pattern, double step_beats, double first_beat = 0);
std::string repeat(const std::string& s, int times);
// Parses a pitch name such as "c#4"; -1 when it is not one.
int note_number(const std::string& name);

// A voice renders one note: frequency in Hz, held length in seconds and
// velocity; it returns the whole sound including its release.
using Voice = std::function<Buffer(double freq, double seconds, float velocity)>;

class Song {
 public:
  Song(double bpm, int beats_per_bar, int bars, double swing = 0);
  size_t frames() const;  // the loop's length in samples
  double beat_seconds() const { return 60.0 / bpm_; }
  double total_beats() const { return double(beats_per_bar_) * bars_; }
  // Time of a beat position, with off-beat eighths delayed by the swing.
  double seconds_at(double beat) const;
  size_t sample_at(double beat) const;
  // Renders the notes through the voice into one looped mono stem.
  Buffer render(const std::vector<Note>& notes, const Voice& voice, float gain = 1.0f) const;

 private:
  double bpm_;
  int beats_per_bar_, bars_;
  double swing_;
};

}  // namespace snd
