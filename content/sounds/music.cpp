#include "content/sounds/music.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "content/sounds/instruments.h"

namespace snd {

namespace {

// ---- Mixing a loop ----

// The dry bus of a loop and the send into its one shared reverb.
struct Mixer {
  explicit Mixer(const Song& song) : dry(song.frames()), send(song.frames()) {}

  void add(const Buffer& stem, float gain, float pan, float reverb) {
    pan_into(dry, stem, gain, pan);
    if (reverb > 0) pan_into(send, stem, gain * reverb, pan);
  }

  // drive rounds off the loudest drum peaks so the rest can sit louder;
  // the dance tracks are driven gently, their peaks carry the beat.
  Stereo finish(float room, float damping, float wet, float drive = 1.6f) {
    Stereo verb = reverb_looped(send, room, damping);
    Stereo out = dry;
    for (size_t i = 0; i < out.frames(); ++i) {
      out.left[i] += wet * verb.left[i];
      out.right[i] += wet * verb.right[i];
    }
    auto level_to = [&](float target) {
      float p = std::max(peak(out.left), peak(out.right));
      if (p > 0) {
        scale(out.left, target / p);
        scale(out.right, target / p);
      }
    };
    level_to(1.0f);
    soft_clip(out.left, drive);
    soft_clip(out.right, drive);
    level_to(0.9f);
    return out;
  }

  Stereo dry, send;
};

std::string bars(std::initializer_list<std::string> list) {
  std::string out;
  for (const auto& b : list) out += b + " | ";
  return out;
}

// A rhythm of chord stabs: each X or x of the rhythm becomes the chord
// (x a ghost), dots and dashes stay.
std::string stabs(const std::string& chord, const std::string& rhythm) {
  std::istringstream in(rhythm);
  std::string token, out;
  while (in >> token) {
    if (token == "X")
      token = chord + "!";
    else if (token == "x")
      token = chord + "?";
    out += token + " ";
  }
  return out;
}

std::vector<Note> shift(std::vector<Note> notes, int semitones) {
  for (Note& n : notes) n.midi += semitones;
  return notes;
}

// A tremolo locked to the beat, so it repeats exactly with the loop.
void tremolo(Buffer& stem, const Song& song, double cycles_per_beat, float depth) {
  for (size_t i = 0; i < stem.size(); ++i) {
    double beats = double(i) / RATE / song.beat_seconds();
    double wave = 0.5 + 0.5 * std::cos(2.0 * PI * beats * cycles_per_beat);
    stem[i] *= 1.0f - depth * float(wave);
  }
}

Buffer echo_looped(const Buffer& stem, double delay, float feedback, float wet) {
  size_t d = std::max<size_t>(1, samples_for(delay));
  std::vector<float> line(d, 0.0f);
  size_t pos = 0;
  OnePole tone;
  return run_looped(stem, [&](float x) {
    float e = line[pos];
    line[pos] = x + tone.lowpass(e, 2800.0) * feedback;
    if (++pos == d) pos = 0;
    return x + wet * e;
  });
}

// Takes the top off a stem, so the sustained parts leave the highs to the
// drums.
Buffer darken(const Buffer& stem, double cutoff) {
  Svf first, second;
  first.set(cutoff, 0.7);
  second.set(cutoff, 0.7);
  return run_looped(stem, [&](float x) { return second.lowpass(first.lowpass(x)); });
}

// A slow pitch wobble, like a worn tape: a delay swaying a few
// milliseconds, a whole number of times per loop.
Buffer warble(const Buffer& stem, double depth, int cycles_per_loop) {
  size_t n = stem.size();
  size_t size = samples_for(depth * 2) + 4;
  std::vector<float> ring(size, 0.0f);
  size_t write = 0, i = 0;
  return run_looped(stem, [&](float x) {
    ring[write] = x;
    double phase = double(i % n) / double(n) * cycles_per_loop;
    double delay = 1.0 + depth * RATE * (1.0 + std::sin(2.0 * PI * phase));
    double read = double(write) - delay;
    while (read < 0) read += double(size);
    size_t a = static_cast<size_t>(read) % size;
    size_t b = (a + 1) % size;
    float f = float(read - std::floor(read));
    if (++write == size) write = 0;
    ++i;
    return ring[a] + (ring[b] - ring[a]) * f;
  });
}

// A theremin: one gliding voice for a whole line. It is rendered once, and
// what rings past the loop's end is folded onto the start.
Buffer glide_line(const Song& song, const std::vector<Note>& notes, double glide, float gain) {
  size_t n = song.frames();
  size_t length = n + samples_for(1.0);
  std::vector<double> target(length, 0.0);
  std::vector<float> gate(length, 0.0f);
  for (const Note& note : notes) {
    size_t from = song.sample_at(note.beat);
    size_t to = std::min(length, song.sample_at(note.beat + note.beats));
    for (size_t i = from; i < to; ++i) {
      target[i] = midi_freq(note.midi);
      gate[i] = note.velocity;
    }
  }
  double log_f = notes.empty() ? std::log(440.0) : std::log(midi_freq(notes.front().midi));
  double slide = 1.0 - std::exp(-1.0 / (glide * RATE));
  double rise = 1.0 - std::exp(-1.0 / (0.06 * RATE));
  double fall = 1.0 - std::exp(-1.0 / (0.16 * RATE));
  double level = 0, phase = 0;
  Oscillator vibrato;
  Buffer line(length, 0.0f);
  for (size_t i = 0; i < length; ++i) {
    if (target[i] > 0) log_f += (std::log(target[i]) - log_f) * slide;
    level += (gate[i] - level) * (gate[i] > level ? rise : fall);
    double f = std::exp(log_f) * (1.0 + 0.008 * vibrato.sine(5.3));
    phase += f / RATE;
    phase -= std::floor(phase);
    double s = std::sin(2 * PI * phase) + 0.18 * std::sin(4 * PI * phase) +
               0.06 * std::sin(6 * PI * phase);
    line[i] = float(s * level) * gain;
  }
  Buffer out(n, 0.0f);
  mix_wrapped(out, line, 0);
  return out;
}

// A guitar picked fast and evenly on every held note, the surf way.
Buffer tremolo_picked(double freq, double seconds, float velocity, Random& rng) {
  const double stroke = 0.075;
  Buffer out;
  int strokes = std::max(1, int(seconds / stroke + 0.5));
  for (int k = 0; k < strokes; ++k) {
    float v = velocity * (k == 0 ? 1.0f : 0.55f + 0.15f * rng.uniform());
    Buffer p = pluck(freq, stroke, v, rng, 4200.0, 1.2);
    mix_at(out, p, samples_for(k * stroke));
  }
  return out;
}

// Noise of exactly the loop's length shaped by a filter whose sweep is a
// whole number of cycles per loop: an airy bed that repeats seamlessly.
Buffer wind_bed(const Song& song, uint32_t seed, double low, double high, int sweeps) {
  size_t n = song.frames();
  Noise noise(seed);
  Buffer raw(n);
  for (float& v : raw) v = noise.white();
  Svf filter;
  size_t i = 0;
  Buffer bed = run_looped(raw, [&](float x) {
    double phase = double(i++ % n) / double(n);
    double sweep =
        0.5 + 0.5 * std::sin(2 * PI * phase * sweeps) * std::sin(2 * PI * phase * (sweeps + 1));
    filter.set(low + (high - low) * sweep, 2.5);
    return filter.bandpass(x) * float(0.4 + 0.6 * sweep);
  });
  return bed;
}

}  // namespace

// ---- 12: the fog rooms further in ----
// A music box waltz that has been left out in the damp: celesta over a
// plucked bass, the whole thing wobbling, with wind underneath.
Stereo fog_hollow_waltz() {
  Song song(96, 3, 8);
  Random rng(1201);
  Mixer mix(song);

  std::string melody =
      bars({"d5 - f5 - a5 -", "g5 - e5 - c#5 -", "f5 e5 d5 - a4 -", "bb4 - d5 - g5 -",
            "f5 - d5 - bb4 -", "g4 a4 bb4 - d5 -", "e5 - g5 - bb5 -", "a5 - - - c#5 -"});
  auto celesta = [&](double f, double s, float v) { return bell(f, s, v, 3.0, 1.4, 0.55); };
  Buffer box = song.render(shift(parse_steps(melody, 0.5), 12), celesta, 0.5f);
  // The same tune a little late and quieter: a second, sadder box.
  Buffer box2 = song.render(parse_steps(melody, 0.5, 0.04), celesta, 0.18f);
  box = warble(box, 0.0025, 8);
  box2 = warble(box2, 0.004, 4);

  std::string bass =
      bars({"d2 . .", "a1 . .", "d2 . .", "g1 . .", "bb1 . .", "g1 . .", "e2 . .", "a1 . ."});
  auto pizz = [&](double f, double s, float v) { return pluck(f, s, v, rng, 900.0, 1.0); };
  Buffer low = song.render(parse_steps(bass, 1.0), pizz, 0.8f);

  std::string chords =
      bars({stabs("d4+f4+a4", ". x x"), stabs("c#4+e4+g4", ". x x"), stabs("d4+f4+a4", ". x x"),
            stabs("d4+g4+bb4", ". x x"), stabs("d4+f4+bb4", ". x x"), stabs("d4+g4+bb4", ". x x"),
            stabs("e4+g4+bb4", ". x x"), stabs("c#4+e4+g4", ". x x")});
  auto soft_bell = [&](double f, double s, float v) { return bell(f, s, v, 2.0, 0.5, 0.3); };
  Buffer comp = song.render(parse_steps(chords, 1.0), soft_bell, 0.22f);

  std::string drone =
      bars({"d3+a3 - -", "- - -", "- - -", "- - -", "- - -", "- - -", "- - -", "- - -"});
  Buffer hum = song.render(
      parse_steps(drone, 1.0), [](double f, double s, float v) { return pad(f, s, v); }, 0.3f);

  Buffer wind = wind_bed(song, 1202, 300.0, 1300.0, 2);
  Buffer ticks = song.render(
      parse_hits(repeat("x o o", 8), 1.0), [](double, double, float v) { return rim(v); }, 0.12f);

  mix.add(box, 1.0f, 0.15f, 0.5f);
  mix.add(box2, 1.0f, -0.5f, 0.7f);
  mix.add(low, 1.5f, -0.1f, 0.2f);
  mix.add(comp, 1.0f, 0.3f, 0.4f);
  mix.add(hum, 1.0f, 0.0f, 0.3f);
  mix.add(wind, 0.35f, 0.0f, 0.2f);
  mix.add(ticks, 2.0f, 0.4f, 0.3f);
  return mix.finish(0.85f, 0.4f, 0.6f);
}

// ---- 13: a spare room theme ----
// Dark surf in E Phrygian dominant: tremolo-picked guitar over a jungle
// beat on the floor toms.
Stereo underpass_surf() {
  Song song(100, 4, 8);
  Random rng(1301);
  Mixer mix(song);

  std::string lead = bars({"e4 f4 g#4 a4 b4 - a4 g#4", "f4 - e4 - . . e4 .",
                           "a4 g#4 f4 e4 f4 - . .", "g#4 - f4 - e4 - . .", "c5 - b4 a4 c5 - e5 -",
                           "d5 - c5 b4 a4 - g#4 -", "f4 - a4 - c5 - b4 a4", "g#4 - - - e4 - . ."});
  auto picked = [&](double f, double s, float v) { return tremolo_picked(f, s, v, rng); };
  Buffer guitar = echo_looped(song.render(parse_steps(lead, 0.5), picked, 0.5f), 0.3, 0.3f, 0.35f);

  std::string bass = bars({"e2 . e2 . f2 . e2 .", "e2 . e2 . f2 . e2 .", "f2 . f2 . g#2 . f2 .",
                           "e2 . e2 . f2 . e2 .", "a1 . a1 . c2 . a1 .", "g#1 . g#1 . b1 . g#1 .",
                           "f2 . f2 . a2 . f2 .", "e2 . e2 . g#2 . b1 ."});
  auto bass_voice = [&](double f, double s, float v) { return upright_bass(f, s, v, rng); };
  Buffer low = song.render(parse_steps(bass, 0.5), bass_voice, 0.8f);

  Buffer toms_low = song.render(
      parse_hits(repeat("x..x..x...x.x...", 8), 0.25),
      [&](double, double, float v) { return tom(95.0, v, rng); }, 0.7f);
  Buffer toms_high = song.render(
      parse_hits(repeat("..........o...o.", 8), 0.25),
      [&](double, double, float v) { return tom(150.0, v, rng); }, 0.6f);
  Buffer kicks = song.render(
      parse_hits(repeat("X...x...", 8), 0.5), [](double, double, float v) { return kick(v); },
      0.7f);
  Buffer hats = song.render(
      parse_hits(repeat("xoxoxoxo", 8), 0.5),
      [&](double, double, float v) { return hat(v, rng, 0.04); }, 0.25f);
  Buffer snares = song.render(
      parse_hits(repeat("..x...x.", 7) + "..x.x.xX", 0.5),
      [&](double, double, float v) { return snare(v, rng); }, 0.45f);
  Buffer wail = glide_line(
      song,
      parse_steps(
          bars({". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
                "e5 - - - - - - -", "f5 - - - e5 - - -", "c5 - - - - - - -", "b4 - - - . . . ."}),
          0.5),
      0.12, 0.12f);

  mix.add(guitar, 2.0f, 0.25f, 0.5f);
  mix.add(low, 0.65f, 0.0f, 0.1f);
  mix.add(toms_low, 0.65f, -0.3f, 0.3f);
  mix.add(toms_high, 1.2f, 0.35f, 0.3f);
  mix.add(kicks, 0.6f, 0.0f, 0.1f);
  mix.add(hats, 3.0f, 0.3f, 0.1f);
  mix.add(snares, 2.0f, -0.05f, 0.4f);
  mix.add(wail, 1.5f, -0.35f, 0.8f);
  return mix.finish(0.8f, 0.5f, 0.45f);
}

// ---- 14: the main theme ----
// Swung noir rockabilly in E minor: walking upright bass, brushes and ride,
// a twangy baritone tune through a tremolo amp, an organ far behind.
Stereo main_theme() {
  Song song(112, 4, 8, 1.0 / 6.0);
  Random rng(1401);
  Mixer mix(song);

  std::string tune = bars({"b3 - e4 - g4 - f#4 e4", "d4 - e4 - - - . .", "c5 - b4 a4 - - e4 -",
                           "g4 - f#4 - e4 - . .", "e4 g4 c5 - b4 - g4 -", "f#4 - a4 - d#4 - b3 -",
                           "e4 - g4 b4 e5 - d5 b4", "a4 - f#4 - d#4 - b3 ."});
  auto guitar_voice = [&](double f, double s, float v) { return twang(f, s, v, rng); };
  Buffer guitar = song.render(parse_steps(tune, 0.5), guitar_voice, 0.55f);
  tremolo(guitar, song, 3.0, 0.35f);
  guitar = echo_looped(guitar, 0.12, 0.2f, 0.3f);

  std::string walk = bars({"e2 g2 b2 d3", "e3 d3 b2 g2", "a2 c3 e3 c3", "e2 g2 b2 a#2",
                           "c2 e2 g2 e2", "b1 d#2 f#2 a2", "e2 g2 b2 g2", "b1 d#2 f#2 d#2"});
  auto bass_voice = [&](double f, double s, float v) { return upright_bass(f, s * 0.9, v, rng); };
  Buffer low = song.render(parse_steps(walk, 1.0), bass_voice, 0.85f);

  std::string chords =
      bars({"e3+g3+b3+d4 - - - - - - -", "e3+g3+b3+d4 - - - - - - -", "a3+c4+e4+g4 - - - - - - -",
            "e3+g3+b3+d4 - - - - - - -", "c4+e4+g4+b4 - - - - - - -", "b3+d#4+f#4+a4 - - - - - - -",
            "e3+g3+b3+d4 - - - - - - -", "b3+d#4+f#4+a4 - - - - - - -"});
  Buffer keys = song.render(
      parse_steps(chords, 0.5), [](double f, double s, float v) { return organ(f, s, v); }, 0.09f);

  Buffer kicks = song.render(
      parse_hits(repeat("x.o.x...", 8), 0.5), [](double, double, float v) { return kick(v, 0.9); },
      0.55f);
  Buffer brushes = song.render(
      parse_hits(repeat("..x...x.", 8), 0.5),
      [&](double, double, float v) { return brush_snare(v, rng); }, 0.5f);
  Buffer ride = song.render(
      parse_hits(repeat("x.xxx.xx", 8), 0.5),
      [&](double, double, float v) { return cymbal(v, rng, 0.18); }, 0.16f);
  Buffer snaps = song.render(
      parse_hits(repeat("..x...x.", 8), 0.5), [&](double, double, float v) { return clap(v, rng); },
      0.12f);

  mix.add(guitar, 3.2f, 0.2f, 0.45f);
  mix.add(low, 0.6f, -0.05f, 0.1f);
  mix.add(keys, 1.0f, -0.35f, 0.6f);
  mix.add(kicks, 0.8f, 0.0f, 0.05f);
  mix.add(brushes, 2.5f, -0.2f, 0.3f);
  mix.add(ride, 1.6f, 0.4f, 0.2f);
  mix.add(snaps, 2.0f, -0.4f, 0.5f);
  return mix.finish(0.75f, 0.45f, 0.4f);
}

// ---- 15: the Devil's dance (and the Preacher's) ----
// Rockabilly boogie in A minor at the dance tempo: a drum on every beat
// (kick on one and three, snare on two and four), slapped boogie bass,
// twang lead with slapback, organ chops on the off-beats.
Stereo devils_boogie() {
  Song song(DANCE_BPM, 4, 8);
  Random rng(1501);
  Mixer mix(song);

  std::string lead =
      bars({"a4 . c5 a4 e5 - d5 c5", "a4 . g4 a4 c5 . a4 .", "d5 . f5 d5 a5 - g5 f5",
            "e5 - c5 a4 g4 a4 . .", "g#4 b4 d5 e5 f5 e5 d5 b4", "a4 d5 f5 a5 g5 f5 d5 f5",
            "e5 . c5 . a4 c5 e5 a5", "g#5 - e5 - b4 - g#4 ."});
  auto guitar_voice = [&](double f, double s, float v) { return twang(f, s, v, rng); };
  Buffer guitar =
      echo_looped(song.render(parse_steps(lead, 0.5), guitar_voice, 0.5f), 0.105, 0.25f, 0.4f);

  std::string am = "a1 c2 e2 f#2 a2 f#2 e2 c2", dm = "d2 f2 a2 b2 d3 b2 a2 f2",
              e7 = "e1 g#1 b1 c#2 e2 d2 b1 g#1";
  std::string boogie = bars({am, am, dm, am, e7, dm, am, e7});
  auto bass_voice = [&](double f, double s, float v) { return upright_bass(f, s, v, rng); };
  Buffer low = song.render(parse_steps(boogie, 0.5), bass_voice, 0.9f);

  std::string chop = ". X . x . X . x";
  std::string chops =
      bars({stabs("a3+c4+e4", chop), stabs("a3+c4+e4", chop), stabs("d4+f4+a4", chop),
            stabs("a3+c4+e4", chop), stabs("e3+g#3+d4", chop), stabs("d4+f4+a4", chop),
            stabs("a3+c4+e4", chop), stabs("e3+g#3+d4", chop)});
  auto stab_voice = [](double f, double s, float v) { return organ(f, s * 0.6, v); };
  Buffer keys = song.render(parse_steps(chops, 0.5), stab_voice, 0.16f);

  Buffer kicks = song.render(
      parse_hits(repeat("X...X.x.", 8), 0.5), [](double, double, float v) { return kick(v); },
      1.0f);
  Buffer snares = song.render(
      parse_hits(repeat("..X...X.", 7) + "..X...XX", 0.5),
      [&](double, double, float v) { return snare(v, rng); }, 0.75f);
  Buffer claps = song.render(
      parse_hits(repeat("........", 4) + repeat("..x...x.", 4), 0.5),
      [&](double, double, float v) { return clap(v, rng); }, 0.3f);
  Buffer hats = song.render(
      parse_hits(repeat("xoxoxoxo", 8), 0.5),
      [&](double, double, float v) { return hat(v, rng, 0.035); }, 0.3f);
  Buffer crash = song.render(
      parse_hits("X", 1.0), [&](double, double, float v) { return cymbal(v, rng, 0.5); }, 0.25f);

  mix.add(guitar, 2.6f, 0.3f, 0.35f);
  mix.add(low, 0.5f, 0.0f, 0.05f);
  mix.add(keys, 1.2f, -0.4f, 0.4f);
  mix.add(kicks, 0.7f, 0.0f, 0.05f);
  mix.add(snares, 1.3f, 0.05f, 0.3f);
  mix.add(claps, 2.0f, -0.25f, 0.4f);
  mix.add(hats, 2.5f, 0.35f, 0.1f);
  mix.add(crash, 1.5f, -0.4f, 0.3f);
  return mix.finish(0.6f, 0.5f, 0.3f, 1.2f);
}

// ---- 16: the God's dance and the last walk ----
// A heavenly stomp in D minor at the dance tempo: four on the floor with a
// backbeat, pumping octave bass, a choir holding the chords and brass with
// a bell shimmer singing the tune.
Stereo gods_stomp() {
  Song song(DANCE_BPM, 4, 8);
  Random rng(1601);
  Mixer mix(song);

  std::string tune = bars({"d5 - f5 - a5 - g5 f5", "f5 - d5 - bb4 - . .", "g4 - bb4 d5 g5 - f5 e5",
                           "e5 - c#5 - a4 - . .", "d5 - f5 - a5 - bb5 a5", "a5 - f5 - d5 - f5 g5",
                           "g5 - f5 - e5 - d5 -", "c#5 - e5 - a5 - g5 e5"});
  std::vector<Note> tune_notes = parse_steps(tune, 0.5);
  Buffer horn = song.render(
      tune_notes, [](double f, double s, float v) { return brass(f, s, v); }, 0.5f);
  auto shimmer_voice = [](double f, double s, float v) { return bell(f, s, v, 3.5, 1.0, 0.4); };
  Buffer shimmer = song.render(shift(tune_notes, 12), shimmer_voice, 0.12f);

  std::string choir_chords =
      bars({"d4+f4+a4 - - - - - - -", "d4+f4+bb4 - - - - - - -", "d4+g4+bb4 - - - - - - -",
            "c#4+e4+a4 - - - - - - -", "d4+f4+a4 - - - - - - -", "d4+f4+bb4 - - - - - - -",
            "d4+g4+bb4 - - - - - - -", "c#4+e4+g4+a4 - - - - - - -"});
  Buffer voices = song.render(
      parse_steps(choir_chords, 0.5), [](double f, double s, float v) { return choir(f, s, v); },
      0.22f);

  auto octaves = [](const std::string& low, const std::string& high) {
    return repeat(low + " " + high, 4);
  };
  std::string pump =
      bars({octaves("d2", "d3"), octaves("bb1", "bb2"), octaves("g1", "g2"), octaves("a1", "a2"),
            octaves("d2", "d3"), octaves("bb1", "bb2"), octaves("g1", "g2"), octaves("a1", "a2")});
  Buffer low = song.render(
      parse_steps(pump, 0.5), [](double f, double s, float v) { return synth_bass(f, s * 0.8, v); },
      0.7f);

  std::string organ_chop = ". x . X . x . X";
  std::string chops = bars({stabs("d4+f4+a4", organ_chop), stabs("d4+f4+bb4", organ_chop),
                            stabs("d4+g4+bb4", organ_chop), stabs("c#4+e4+a4", organ_chop),
                            stabs("d4+f4+a4", organ_chop), stabs("d4+f4+bb4", organ_chop),
                            stabs("d4+g4+bb4", organ_chop), stabs("c#4+e4+g4", organ_chop)});
  Buffer keys = song.render(
      parse_steps(chops, 0.5), [](double f, double s, float v) { return organ(f, s * 0.5, v); },
      0.12f);

  Buffer kicks = song.render(
      parse_hits(repeat("X.X.X.X.", 8), 0.5), [](double, double, float v) { return kick(v, 1.05); },
      1.0f);
  Buffer snares = song.render(
      parse_hits(repeat("..X...X.", 7) + "..X.o.Xo", 0.5),
      [&](double, double, float v) { return snare(v, rng); }, 0.6f);
  Buffer claps = song.render(
      parse_hits(repeat("..X...X.", 8), 0.5), [&](double, double, float v) { return clap(v, rng); },
      0.35f);
  Buffer hats = song.render(
      parse_hits(repeat("X.X.X.X.", 8), 0.5),
      [&](double, double, float v) { return hat(v, rng, 0.025); }, 0.45f);
  Buffer tamb = song.render(
      parse_hits(repeat(".x.x.x.x", 8), 0.5),
      [&](double, double, float v) { return tambourine(v, rng); }, 0.14f);
  Buffer crash = song.render(
      parse_hits("X.......X.......", 2.0),
      [&](double, double, float v) { return cymbal(v, rng, 0.6); }, 0.25f);

  // The choir and the horns stay warm: in a dance the highs belong to the
  // drums, so every beat is heard plainly.
  mix.add(darken(horn, 1600.0), 1.2f, -0.2f, 0.3f);
  mix.add(shimmer, 0.7f, 0.4f, 0.5f);
  mix.add(darken(voices, 1300.0), 0.68f, 0.0f, 0.5f);
  mix.add(low, 0.55f, 0.0f, 0.05f);
  mix.add(keys, 1.5f, 0.35f, 0.3f);
  mix.add(kicks, 0.65f, 0.0f, 0.05f);
  mix.add(snares, 1.5f, 0.0f, 0.3f);
  mix.add(claps, 1.3f, -0.2f, 0.5f);
  mix.add(hats, 1.5f, 0.4f, 0.05f);
  mix.add(tamb, 1.0f, -0.45f, 0.1f);
  mix.add(crash, 1.0f, 0.3f, 0.3f);
  return mix.finish(0.7f, 0.4f, 0.25f, 1.2f);
}

// ---- 17: the title ----
// Slow and cold in A minor: a picked arpeggio ringing into an echo, a
// theremin above, bowed low strings and a heartbeat on the kick drum.
Stereo title_theme() {
  Song song(60, 4, 4);
  Random rng(1701);
  Mixer mix(song);

  std::string arps =
      bars({repeat("a3 c4 e4 a4 c5 a4 e4 c4", 2), repeat("f3 a3 c4 f4 a4 f4 c4 a3", 2),
            repeat("d3 f3 a3 d4 f4 d4 a3 f3", 2), repeat("e3 g#3 b3 e4 g#4 e4 b3 g#3", 2)});
  auto picked = [&](double f, double s, float v) { return pluck(f, s * 2.0, v, rng, 3000.0, 2.5); };
  Buffer guitar =
      echo_looped(song.render(parse_steps(arps, 0.25), picked, 0.3f), 0.75, 0.35f, 0.35f);

  std::vector<Note> tune = parse_steps(bars({"a4 - - - e5 - - -", "f5 - - e5 c5 - - -",
                                             "d5 - - - f5 - e5 d5", "e5 - - - g#4 - . ."}),
                                       0.5);
  Buffer theremin = glide_line(song, tune, 0.09, 0.3f);

  std::string strings = bars({"a1+a2 - - -", "f1+f2 - - -", "d2+a2 - - -", "e1+e2 - - -"});
  Buffer low = song.render(
      parse_steps(strings, 1.0), [](double f, double s, float v) { return pad(f, s, v); }, 0.45f);

  Buffer heart = song.render(
      parse_hits(repeat("Xo..............", 4), 0.25),
      [](double, double, float v) { return kick(v, 0.8); }, 0.6f);
  Buffer drum = song.render(
      parse_hits("X.......X.......", 1.0),
      [&](double, double, float v) { return timpani(55.0, v, rng); }, 0.5f);
  Buffer ticks = song.render(
      parse_hits(repeat("..x.", 4), 1.0), [](double, double, float v) { return rim(v); }, 0.1f);

  mix.add(guitar, 1.2f, 0.25f, 0.5f);
  mix.add(theremin, 0.9f, -0.2f, 0.6f);
  mix.add(low, 0.7f, 0.0f, 0.4f);
  mix.add(heart, 1.0f, 0.0f, 0.1f);
  mix.add(drum, 1.0f, -0.1f, 0.5f);
  mix.add(ticks, 3.0f, 0.45f, 0.4f);
  return mix.finish(0.9f, 0.35f, 0.55f);
}

// ---- 19: the fight ----
// Urgent C minor: a driving tritone bass riff, sixteenth hats, brass hits
// in a three-three-two pattern and a square-wave lead in the second half.
Stereo fight_theme() {
  Song song(140, 4, 8);
  Random rng(1901);
  Mixer mix(song);

  std::string cm = "c2 c2 c3 c2 eb2 c2 f#2 g2", ab = "ab1 ab1 ab2 ab1 c2 ab1 d2 eb2",
              g = "g1 g1 g2 g1 b1 g1 d2 f2", db = "db2 db2 db3 db2 f2 db2 g2 ab2";
  Buffer low = song.render(
      parse_steps(bars({cm, cm, ab, g, cm, cm, db, g}), 0.5),
      [](double f, double s, float v) { return synth_bass(f, s * 0.85, v); }, 0.8f);

  std::string hit = "X . . X . . X .";
  std::string hits =
      bars({stabs("c4+eb4+g4", hit), stabs("c4+eb4+g4", hit), stabs("c4+eb4+ab4", hit),
            stabs("b3+d4+g4", hit), stabs("c4+eb4+g4", hit), stabs("c4+eb4+g4", hit),
            stabs("db4+f4+ab4", hit), stabs("b3+d4+f4+g4", hit)});
  Buffer horns = song.render(
      parse_steps(hits, 0.5), [](double f, double s, float v) { return brass(f, s * 0.7, v); },
      0.35f);

  std::string line = bars({". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
                           ". . . . . . . .", "c5 . c5 eb5 . c5 f#5 g5", "g5 - f5 eb5 d5 - c5 .",
                           "db5 . db5 f5 . db5 g5 ab5", "b4 - d5 - f5 - ab5 g5"});
  Buffer lead_line = song.render(
      parse_steps(line, 0.5), [](double f, double s, float v) { return lead(f, s, v); }, 0.4f);

  Buffer kicks = song.render(
      parse_hits(repeat("X..X..X.X..X..x.", 8), 0.25),
      [](double, double, float v) { return kick(v); }, 0.9f);
  Buffer snares = song.render(
      parse_hits(repeat("....X.......X...", 7) + "....X...X.XxXxXX", 0.25),
      [&](double, double, float v) { return snare(v, rng); }, 0.6f);
  Buffer hats = song.render(
      parse_hits(repeat("xoxoxoxoxoxoxoxo", 8), 0.25),
      [&](double, double, float v) { return hat(v, rng, 0.03); }, 0.22f);
  Buffer toms = song.render(
      parse_hits(repeat("................", 7) + "........x.x.xXXX", 0.25),
      [&](double, double, float v) { return tom(110.0, v, rng); }, 0.6f);

  mix.add(low, 0.6f, 0.0f, 0.05f);
  mix.add(horns, 1.0f, -0.25f, 0.35f);
  mix.add(lead_line, 1.4f, 0.3f, 0.35f);
  mix.add(kicks, 0.6f, 0.0f, 0.05f);
  mix.add(snares, 1.5f, 0.05f, 0.3f);
  mix.add(hats, 2.5f, 0.35f, 0.05f);
  mix.add(toms, 1.2f, -0.3f, 0.3f);
  return mix.finish(0.6f, 0.5f, 0.3f);
}

// ---- 32: a spare, quieter theme ----
// A slow gospel in F minor for a chapel nobody visits: organ chords,
// walking bass, hand claps and tambourine, a choir singing the tune.
Stereo chapel_gospel() {
  Song song(108, 4, 8, 1.0 / 6.0);
  Random rng(3201);
  Mixer mix(song);

  std::string chords =
      bars({"f3+ab3+c4 - - - - - - -", "f3+bb3+db4 - - - - - - -", "f3+ab3+c4 - - - - - - -",
            "e3+g3+bb3+c4 - - - - - - -", "f3+ab3+db4 - - - - - - -", "f3+bb3+db4 - - - - - - -",
            "f3+ab3+c4 - - - - - - -", "e3+g3+bb3+c4 - - - - - - -"});
  Buffer keys = song.render(
      parse_steps(chords, 0.5), [](double f, double s, float v) { return organ(f, s, v); }, 0.2f);

  std::string walk = bars({"f2 ab2 c3 ab2", "bb1 db2 f2 e2", "f2 c2 f2 g2", "c2 e2 g2 bb2",
                           "db2 f2 ab2 f2", "bb1 db2 f2 db2", "f2 ab2 c3 ab2", "c2 e2 g2 e2"});
  Buffer low = song.render(
      parse_steps(walk, 1.0),
      [&](double f, double s, float v) { return upright_bass(f, s * 0.9, v, rng); }, 0.8f);

  std::vector<Note> tune =
      parse_steps(bars({"c5 - ab4 -", "bb4 - db5 -", "c5 - - f4", "g4 - e4 -", "f4 - ab4 -",
                        "bb4 - db5 c5", "c5 - ab4 f4", "e4 - g4 -"}),
                  1.0);
  Buffer singers = song.render(
      tune, [](double f, double s, float v) { return choir(f, s, v); }, 0.35f);
  Buffer top = song.render(
      tune, [](double f, double s, float v) { return organ(f, s, v); }, 0.12f);

  Buffer kicks = song.render(
      parse_hits(repeat("x...x...", 8), 0.5), [](double, double, float v) { return kick(v, 0.9); },
      0.5f);
  Buffer claps = song.render(
      parse_hits(repeat("..X...X.", 8), 0.5), [&](double, double, float v) { return clap(v, rng); },
      0.45f);
  Buffer tamb = song.render(
      parse_hits(repeat("oxoxoxox", 8), 0.5),
      [&](double, double, float v) { return tambourine(v, rng); }, 0.18f);

  mix.add(keys, 1.0f, -0.2f, 0.4f);
  mix.add(low, 0.6f, 0.0f, 0.1f);
  mix.add(singers, 0.7f, 0.2f, 0.7f);
  mix.add(top, 1.5f, 0.3f, 0.4f);
  mix.add(kicks, 0.8f, 0.0f, 0.1f);
  mix.add(claps, 1.6f, -0.3f, 0.6f);
  mix.add(tamb, 1.0f, 0.4f, 0.3f);
  return mix.finish(0.85f, 0.4f, 0.45f);
}

// ---- The dance beat check ----

namespace {

// How sharply a band of the loop rises at a beat: the level just after it
// against the level just before, and how far from the beat the steepest
// climb nearby lies.
struct Onset {
  double rise;
  double offset_ms;
};

Onset onset_at(const Buffer& band, long at) {
  const long n = static_cast<long>(band.size());
  auto level = [&](long from, long length) {
    double s = 0;
    for (long i = 0; i < length; ++i) {
      long j = ((from + i) % n + n) % n;  // the loop's end comes before its start
      s += double(band[size_t(j)]) * band[size_t(j)];
    }
    return std::sqrt(s / double(length));
  };
  const long window = static_cast<long>(samples_for(0.006));
  const long search = static_cast<long>(samples_for(0.04));
  const long step = static_cast<long>(samples_for(0.0005));
  Onset o;
  o.rise = level(at, window) / (level(at - window, window) + 1e-6);
  long best = at;
  double best_climb = -1;
  for (long s = at - search; s <= at + search; s += step) {
    double climb = level(s, window) - level(s - window, window);
    if (climb > best_climb) {
      best_climb = climb;
      best = s;
    }
  }
  o.offset_ms = double(best - at) * 1000.0 / RATE;
  return o;
}

}  // namespace

std::string beat_grid_error(const Buffer& mono, double bpm, int beats) {
  if (mono.empty()) return "no samples";
  // A drum hit stands out either in the lows (the kick) or in the highs
  // (snare, hats, the kick's click), above the bass and pads that ring on
  // across the beat. A beat passes when one band rises sharply, right on it.
  Svf low_filter, high_filter;
  low_filter.set(150.0, 0.7);
  high_filter.set(2000.0, 0.7);
  const Buffer low = run_looped(mono, [&](float x) { return low_filter.lowpass(x); });
  const Buffer high = run_looped(mono, [&](float x) { return high_filter.highpass(x); });
  const double beat = 60.0 / bpm * RATE;
  for (int k = 0; k < beats; ++k) {
    long at = std::lround(k * beat);
    Onset a = onset_at(low, at), b = onset_at(high, at);
    auto clear = [](const Onset& o) { return o.rise >= 2.0 && std::abs(o.offset_ms) <= 4.0; };
    if (!clear(a) && !clear(b)) {
      char why[200];
      std::snprintf(
          why, sizeof why,
          "beat %d at %.1f ms: lows rise %.2f (steepest %+.1f ms away), highs rise %.2f (%+.1f ms)",
          k, at * 1000.0 / RATE, a.rise, a.offset_ms, b.rise, b.offset_ms);
      return why;
    }
  }
  return "";
}

}  // namespace snd
