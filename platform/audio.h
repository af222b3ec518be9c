// Sounds and channels, mixed by our own mixer in the SDL audio callback.
// In test mode there is no audio device: the mixer advances one frame's worth
// of samples at every present, so "is this channel playing" is deterministic.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pf {

constexpr int MIX_RATE = 44100;

// The most memory the loaded sounds' samples may take together, at 4 bytes a
// sample as the mixer plays them. A sound that would pass it is refused with
// a line naming it and plays as silence, so no number of long sounds in the
// game's folder can fill memory. Judged from a file's header where it can
// be, before the rest is read.
// The game's 50 sounds decode to 56 MB, the largest to 6.5 MB; this holds two
// of the longest sounds a file may hold (600 s of stereo at 48 kHz, 230 MB).
constexpr size_t SOUND_BUDGET_BYTES = size_t{512} << 20;

class soundclip {
 public:
  // Ogg Vorbis or WAV. Null when the file is missing or cannot be read; a
  // damaged one is also reported (report_damaged). An Ogg file is checked
  // whole here (every page's checksum, its headers, one format throughout,
  // its length, and that its packets could hold that length) and decoded
  // in the background by a few decoder threads, so the game's many sounds
  // decode while it starts and a long track costs the start-up nothing. A
  // clip played before its decode has reached the part being played holds
  // its channel silent until it has; only that clip's decode is waited for,
  // and the game itself never waits.
  // A sound the budget has no room for is refused, with one line naming it.
  static std::shared_ptr<soundclip> load(const std::string& path, bool loop = false);
  // A clip from interleaved float samples (tests, generated sounds). Null
  // for a channel count outside 1..8 or a rate outside 1000..384000 Hz.
  static std::shared_ptr<soundclip> from_samples(std::vector<float> samples, int channels, int rate,
                                                 bool loop);
  bool looping() const { return loop_; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  // Known at load, before the decode ends.
  long frames() const { return frames_; }
  // Every sample, interleaved, -1..1; waits for the clip's decode to end. A
  // decode that fails (data damaged past what the load could check, or
  // shorter or longer than its pages claim) is reported when it ends,
  // played or not, and the clip plays as silence.
  std::span<const float> samples() const;
  // Moves the clip's decode ahead of the others; playing a clip does this.
  void wanted() const;
  // Dropping a clip stops its decode; nothing waits for it.
  ~soundclip();

  struct stream;
  // The samples as far as they are decoded, for the mixer.
  struct view {
    const float* data;
    long ready;     // frames decoded so far; silence after
    bool complete;  // no more will come
  };
  view decoded() const;

 private:
  soundclip() = default;
  std::shared_ptr<stream> stream_;  // an Ogg clip's decode; null for the others
  std::vector<float> samples_;      // the others' samples, interleaved, -1..1
  size_t budgeted_ = 0;             // their share of SOUND_BUDGET_BYTES
  long frames_ = 0;
  int channels_ = 0;
  int rate_ = MIX_RATE;
  bool loop_ = false;
};

class audiochannel {
 public:
  static std::shared_ptr<audiochannel> allocate();
  // Releasing the last reference stops the channel's sound.
  ~audiochannel();
  audiochannel(const audiochannel&) = delete;
  audiochannel& operator=(const audiochannel&) = delete;
  // Stops what the channel played and starts clip from its beginning,
  // unpaused, with the channel's current volume and rate. A null clip only
  // stops the channel.
  void play(std::shared_ptr<soundclip> clip);
  void stop();
  void set_volume(double v);  // linear gain; above 1 amplifies, the mix is clipped
  double volume() const;
  void set_rate(double r);  // playback speed, 1 = natural
  double rate() const;
  void set_paused(bool p);
  bool paused() const;
  // False while paused and after a one-shot sound has ended.
  bool playing() const;

  struct state;

 private:
  audiochannel() = default;
  std::shared_ptr<state> st_;
};

// Opens the audio device (not in test mode). Without a device the mixer is
// stepped by mix_advance only.
void open_audio();
void close_audio();
// False in test mode and when no device could be opened; the display then
// steps the mixer at every present so one-shot sounds still end.
bool audio_device_open();  // stops every channel and closes the device
// Mixes frames stereo frames into out (interleaved float). The device
// callback and the test seam both call it.
void mix_audio(float* out, int frames);
// Test mode: advance every channel by frames without producing output.
void mix_advance(int frames);

namespace seam {
// Tests: the budget the loads from now on count against, in place of
// SOUND_BUDGET_BYTES, so that a refusal needs no large file.
void set_sound_budget(size_t bytes);
}  // namespace seam

}  // namespace pf
