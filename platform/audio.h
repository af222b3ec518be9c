// Sounds and channels, mixed by our own mixer in the SDL audio callback.
// In test mode there is no audio device: the mixer advances one frame's worth
// of samples at every present, so "is this channel playing" is deterministic.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pf {

constexpr int MIX_RATE = 44100;

class soundclip {
 public:
  // Ogg Vorbis or WAV. Null when the file is missing or cannot be read; a
  // damaged one is also reported (report_damaged). An Ogg file is checked
  // whole here (every page's checksum, its headers, one format throughout,
  // its length) and decoded in the background, so the game's many sounds
  // decode at once while it starts; the first use of a clip's samples
  // (playing it, or the readers below) waits for that clip's own decode.
  static std::shared_ptr<soundclip> load(const std::string& path, bool loop = false);
  // A clip from interleaved float samples (tests, generated sounds). Null
  // for a channel count outside 1..8 or a rate outside 1000..384000 Hz.
  static std::shared_ptr<soundclip> from_samples(std::vector<float> samples, int channels,
                                                 int rate, bool loop);
  bool looping() const { return loop_; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  long frames() const {
    if (decoding_) finish();
    return channels_ ? static_cast<long>(samples_.size()) / channels_ : 0;
  }
  const std::vector<float>& samples() const {
    if (decoding_) finish();
    return samples_;
  }
  ~soundclip();

 private:
  soundclip() = default;
  // Waits for the background decode and takes its samples. Only the game's
  // thread calls it: a clip reaches the mixer through play(), which finishes
  // it first.
  void finish() const;
  struct decoding;
  mutable std::unique_ptr<decoding> decoding_;  // null once decoded
  mutable std::vector<float> samples_;  // interleaved, -1..1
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
  void set_volume(double v);   // linear gain; above 1 amplifies, the mix is clipped
  double volume() const;
  void set_rate(double r);     // playback speed, 1 = natural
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

}  // namespace pf
