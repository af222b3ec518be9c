#include "platform/audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>

#include "platform/files.h"
#include "platform/system.h"

namespace pf {

namespace {

// Nothing the game plays is longer than a few minutes; anything claiming more
// is a damaged header, and refusing it keeps a bad file from eating memory.
constexpr double MAX_SECONDS = 600;
constexpr int MIN_CLIP_RATE = 1000;
constexpr int MAX_CLIP_RATE = 384000;
constexpr int MAX_CLIP_CHANNELS = 8;
// The longest stereo clip at a common rate; a bound on the decoded size
// that does not trust the rate a file claims.
constexpr double MAX_SAMPLES = MAX_SECONDS * 48000 * 2;
constexpr uintmax_t MAX_FILE_BYTES = 256u << 20;

bool valid_format(int channels, int rate) {
  return channels >= 1 && channels <= MAX_CLIP_CHANNELS && rate >= MIN_CLIP_RATE &&
         rate <= MAX_CLIP_RATE;
}

bool too_long(double frames, int channels, int rate) {
  return frames > MAX_SECONDS * rate || frames * channels > MAX_SAMPLES;
}

// ---- Ogg Vorbis from memory ----

struct memreader {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

size_t mem_read(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<memreader*>(source);
  if (size == 0) return 0;
  size_t items = std::min(count, (m->size - m->pos) / size);
  std::memcpy(ptr, m->data + m->pos, items * size);
  m->pos += items * size;
  return items;
}

int mem_seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<memreader*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(m->size)
                                          : -1;
  if (base < 0) return -1;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long mem_tell(void* source) { return static_cast<long>(static_cast<memreader*>(source)->pos); }

// vorbisfile quietly skips a page whose checksum fails and stops at the last
// complete page, so a damaged or truncated file would load as a shorter or
// empty sound. Walking the pages first tells a whole file (pages end to end,
// each checksum right, the last one closing the stream) from a damaged one.
bool ogg_pages_complete(const std::vector<unsigned char>& b) {
  size_t pos = 0;
  int last_flags = 0;
  while (pos < b.size()) {
    if (b.size() - pos < 27 || std::memcmp(&b[pos], "OggS", 4) != 0) return false;
    size_t segments = b[pos + 26];
    if (b.size() - pos - 27 < segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[pos + 27 + i];
    size_t length = 27 + segments + body;
    if (b.size() - pos < length) return false;
    unsigned char header[27 + 255];
    std::memcpy(header, &b[pos], 27 + segments);
    ogg_page page{header, static_cast<long>(27 + segments),
                  const_cast<unsigned char*>(&b[pos + 27 + segments]), static_cast<long>(body)};
    ogg_page_checksum_set(&page);
    if (std::memcmp(header + 22, &b[pos + 22], 4) != 0) return false;
    last_flags = b[pos + 5];
    pos += length;
  }
  return pos > 0 && (last_flags & 0x04);
}

// The opened stream's format into channels and rate, and its length in
// frames; -1 when the game cannot play that format or hold that length.
ogg_int64_t playable_length(OggVorbis_File& vf, int& channels, int& rate) {
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || !valid_format(info->channels, static_cast<int>(info->rate))) return -1;
  channels = info->channels;
  rate = static_cast<int>(info->rate);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  return total >= 0 && !too_long(static_cast<double>(total), channels, rate) ? total : -1;
}

// Checks an Ogg Vorbis file as far as can be done without decoding it: every
// page whole and its checksum right, the headers readable, one format
// throughout and a length the game can hold.
bool probe_ogg(const std::vector<unsigned char>& file, int& channels, int& rate) {
  if (!ogg_pages_complete(file)) return false;
  memreader src{file.data(), file.size(), 0};
  ov_callbacks callbacks{mem_read, mem_seek, nullptr, mem_tell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&src, &vf, nullptr, 0, callbacks) != 0) return false;
  bool ok = playable_length(vf, channels, rate) >= 0;
  // A chained stream that changes format midway cannot be one clip.
  for (long i = 0; ok && i < ov_streams(&vf); ++i) {
    vorbis_info* link = ov_info(&vf, static_cast<int>(i));
    ok = link && link->channels == channels && link->rate == rate;
  }
  ov_clear(&vf);
  return ok;
}

// Decodes a file probe_ogg accepted.
bool decode_ogg(const std::vector<unsigned char>& file, std::vector<float>& out, int& channels,
                int& rate) {
  memreader src{file.data(), file.size(), 0};
  ov_callbacks callbacks{mem_read, mem_seek, nullptr, mem_tell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&src, &vf, nullptr, 0, callbacks) != 0) return false;
  const ogg_int64_t total = playable_length(vf, channels, rate);
  bool ok = total >= 0;
  if (ok) {
    out.reserve(static_cast<size_t>(total) * channels);
    for (;;) {
      float** pcm = nullptr;
      int section = 0;
      long n = ov_read_float(&vf, &pcm, 4096, &section);
      if (n == 0) break;
      vorbis_info* link = ov_info(&vf, section);
      // A hole or a bad link means damaged data; a chained stream that
      // changes format midway cannot be one clip.
      if (n < 0 || !link || link->channels != channels || link->rate != rate ||
          too_long(static_cast<double>(out.size() / channels + n), channels, rate)) {
        ok = false;
        break;
      }
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
    }
    // A page lost to a bad checksum shortens the sound without an error.
    if (out.size() != static_cast<size_t>(total) * channels) ok = false;
  }
  ov_clear(&vf);
  return ok;
}

// ---- WAV through SDL's loader ----

float wav_sample(const Uint8* p, SDL_AudioFormat format) {
  int bits = SDL_AUDIO_BITSIZE(format);
  int bytes = bits / 8;
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    int shift = SDL_AUDIO_ISBIGENDIAN(format) ? 8 * (bytes - 1 - i) : 8 * i;
    v |= static_cast<uint32_t>(p[i]) << shift;
  }
  if (SDL_AUDIO_ISFLOAT(format)) {
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
  }
  double half = static_cast<double>(int64_t{1} << (bits - 1));
  if (!SDL_AUDIO_ISSIGNED(format)) return static_cast<float>((v - half) / half);
  // Sign-extend from the sample's width.
  int64_t s = static_cast<int64_t>(v);
  if (v & (1u << (bits - 1))) s -= int64_t{1} << bits;
  return static_cast<float>(s / half);
}

// SDL allocates a chunk's claimed length before it reads a byte of it, so a
// few damaged bytes could ask for gigabytes: every chunk after the RIFF
// header must fit in the file (its pad byte may be missing at the end).
bool wav_chunks_fit(const std::vector<unsigned char>& b) {
  if (b.size() < 12) return false;
  size_t pos = 12;
  while (b.size() - pos >= 8) {
    const uint32_t length = static_cast<uint32_t>(b[pos + 4]) | static_cast<uint32_t>(b[pos + 5]) << 8 |
                            static_cast<uint32_t>(b[pos + 6]) << 16 |
                            static_cast<uint32_t>(b[pos + 7]) << 24;
    if (length > b.size() - pos - 8) return false;
    pos += 8 + static_cast<size_t>(length);
    if (pos == b.size()) break;
    pos += length & 1;
  }
  return true;
}

bool decode_wav(const std::vector<unsigned char>& file, std::vector<float>& out, int& channels,
                int& rate) {
  if (!wav_chunks_fit(file)) return false;
  // By default SDL decodes a cut-off data chunk up to where it ends; a
  // truncated file should be refused like any other damaged one.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!rw) return false;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
  bool ok = false;
  int bits = SDL_AUDIO_BITSIZE(spec.format);
  if (valid_format(spec.channels, spec.freq) && (bits == 8 || bits == 16 || bits == 32) &&
      (!SDL_AUDIO_ISFLOAT(spec.format) || bits == 32)) {
    size_t frame_bytes = static_cast<size_t>(bits / 8) * spec.channels;
    size_t frames = length / frame_bytes;
    if (!too_long(static_cast<double>(frames), spec.channels, spec.freq)) {
      channels = spec.channels;
      rate = spec.freq;
      out.resize(frames * channels);
      for (size_t i = 0; i < out.size(); ++i) out[i] = wav_sample(buffer + i * (bits / 8), spec.format);
      ok = true;
    }
  }
  SDL_FreeWAV(buffer);
  return ok;
}

// ---- the mixer ----

// Guards every channel's state and the list of channels; the device callback
// takes it for one whole buffer.
// The game keeps its channels in globals that are destroyed after this file's
// own statics, so these two are made once and never destroyed.
std::mutex& mixer_lock = *new std::mutex;
std::vector<audiochannel::state*>& channels_live = *new std::vector<audiochannel::state*>;
SDL_AudioDeviceID device = 0;

}  // namespace

struct audiochannel::state {
  std::shared_ptr<soundclip> clip;  // null when stopped or ended
  double pos = 0;                   // in the clip's frames
  double volume = 1;
  double rate = 1;
  bool paused = false;
};

namespace {

double clip_sample(const soundclip& c, long frame, int side) {
  if (frame >= c.frames()) {
    if (!c.looping()) return 0;  // silence after a one-shot's end
    frame = 0;
  }
  int ch = c.channels() > 1 ? side : 0;
  return c.samples()[static_cast<size_t>(frame) * c.channels() + ch];
}

// Advances one channel by frames of output, adding its sound into out when
// out is given. Mixing and stepping share this so they cannot drift apart.
void run_channel(audiochannel::state& s, float* out, int frames) {
  if (!s.clip || s.paused) return;
  const soundclip& c = *s.clip;
  long length = c.frames();
  double step = s.rate * c.rate() / MIX_RATE;
  for (int i = 0; i < frames; ++i) {
    if (s.pos >= length) {
      s.clip.reset();
      return;
    }
    if (out) {
      long at = static_cast<long>(s.pos);
      double f = s.pos - at;
      for (int side = 0; side < 2; ++side) {
        double a = clip_sample(c, at, side), b = clip_sample(c, at + 1, side);
        out[2 * i + side] += static_cast<float>(s.volume * (a + (b - a) * f));
      }
    }
    s.pos += step;
    if (s.pos >= length && c.looping()) s.pos = std::fmod(s.pos, static_cast<double>(length));
  }
  if (s.pos >= length) s.clip.reset();
}

void audio_callback(void*, Uint8* stream, int len) {
  mix_audio(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

double finite_at_least_zero(double v, double most) {
  if (!std::isfinite(v) || v < 0) return 0;
  return std::min(v, most);
}

}  // namespace

struct soundclip::decoding {
  std::future<std::optional<std::vector<float>>> result;
  std::string path;  // for the report, should the decode fail after all
};

std::shared_ptr<soundclip> soundclip::load(const std::string& path, bool loop) {
  std::string real = resolve_path(path);
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(real, ec);
  if (ec) return nullptr;
  auto refuse = [&path](const std::string& why) {
    report_damaged("Sound", path, why);
    return nullptr;
  };
  if (size < 12) return refuse("it is too short for a sound");
  if (size > MAX_FILE_BYTES) return refuse("it is larger than any sound the game plays");
  std::vector<unsigned char> file;
  if (!read_file(real, file)) return nullptr;
  if (file.size() < 12) return refuse("it is too short for a sound");
  std::vector<float> samples;
  int channels = 0, rate = 0;
  const std::string unplayable = " data is damaged, too long or in a format the game does not play";
  // Known by content rather than by name, so a misnamed file still loads.
  if (std::memcmp(file.data(), "OggS", 4) == 0) {
    if (!probe_ogg(file, channels, rate)) return refuse("its Ogg Vorbis" + unplayable);
    std::shared_ptr<soundclip> c = from_samples({}, channels, rate, loop);
    if (!c) return nullptr;
    c->decoding_ = std::make_unique<decoding>();
    c->decoding_->path = path;
    c->decoding_->result = std::async(std::launch::async, [file = std::move(file), channels, rate] {
      // As many decodes at once as the machine has cores; the rest wait.
      static std::counting_semaphore<256> cores(
          std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 256));
      cores.acquire();
      std::vector<float> out;
      int ch = channels, r = rate;
      bool ok = decode_ogg(file, out, ch, r) && ch == channels && r == rate;
      cores.release();
      if (!ok) return std::optional<std::vector<float>>();
      for (float& v : out)
        if (!std::isfinite(v)) v = 0;
      return std::optional<std::vector<float>>(std::move(out));
    });
    return c;
  } else if (std::memcmp(file.data(), "RIFF", 4) == 0 &&
             std::memcmp(file.data() + 8, "WAVE", 4) == 0) {
    if (!decode_wav(file, samples, channels, rate)) return refuse("its WAV" + unplayable);
  } else {
    return refuse("it is neither Ogg Vorbis nor WAV");
  }
  return from_samples(std::move(samples), channels, rate, loop);
}

// A clip dropped while it decodes waits for its decode to end.
soundclip::~soundclip() = default;

void soundclip::finish() const {
  std::unique_ptr<decoding> d = std::move(decoding_);
  std::optional<std::vector<float>> out = d->result.get();
  if (out) {
    samples_ = std::move(*out);
  } else {
    // The checks at load pass nearly every damaged file; one that fails
    // only here plays as silence.
    report_damaged("Sound", d->path, "its Ogg Vorbis data is damaged");
    samples_.clear();
  }
}

std::shared_ptr<soundclip> soundclip::from_samples(std::vector<float> samples, int channels,
                                                   int rate, bool loop) {
  if (!valid_format(channels, rate)) return nullptr;
  samples.resize(samples.size() / channels * channels);
  for (float& v : samples)
    if (!std::isfinite(v)) v = 0;
  std::shared_ptr<soundclip> c(new soundclip);
  c->samples_ = std::move(samples);
  c->channels_ = channels;
  c->rate_ = rate;
  c->loop_ = loop;
  return c;
}

std::shared_ptr<audiochannel> audiochannel::allocate() {
  std::shared_ptr<audiochannel> ch(new audiochannel);
  ch->st_ = std::make_shared<state>();
  std::lock_guard<std::mutex> lock(mixer_lock);
  channels_live.push_back(ch->st_.get());
  return ch;
}

audiochannel::~audiochannel() {
  std::shared_ptr<soundclip> old;
  std::lock_guard<std::mutex> lock(mixer_lock);
  std::erase(channels_live, st_.get());
  old.swap(st_->clip);
}

void audiochannel::play(std::shared_ptr<soundclip> clip) {
  if (clip) clip->frames();  // decoded before the mixer sees it
  std::lock_guard<std::mutex> lock(mixer_lock);
  // The old clip is released with clip, after the lock, not in the mixer.
  st_->clip.swap(clip);
  st_->pos = 0;
  st_->paused = false;
}

void audiochannel::stop() { play(nullptr); }

void audiochannel::set_volume(double v) {
  std::lock_guard<std::mutex> lock(mixer_lock);
  st_->volume = finite_at_least_zero(v, 1000);
}

double audiochannel::volume() const {
  std::lock_guard<std::mutex> lock(mixer_lock);
  return st_->volume;
}

void audiochannel::set_rate(double r) {
  std::lock_guard<std::mutex> lock(mixer_lock);
  st_->rate = finite_at_least_zero(r, 1000);
}

double audiochannel::rate() const {
  std::lock_guard<std::mutex> lock(mixer_lock);
  return st_->rate;
}

void audiochannel::set_paused(bool p) {
  std::lock_guard<std::mutex> lock(mixer_lock);
  st_->paused = p;
}

bool audiochannel::paused() const {
  std::lock_guard<std::mutex> lock(mixer_lock);
  return st_->paused;
}

bool audiochannel::playing() const {
  std::lock_guard<std::mutex> lock(mixer_lock);
  return st_->clip && !st_->paused;
}

void open_audio() {
  if (seam::test_mode() || device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "No audio: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = MIX_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = audio_callback;
  // No changes allowed: SDL converts to whatever the hardware takes, so the
  // callback always mixes float stereo at MIX_RATE.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    std::fprintf(stderr, "No audio: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device, 0);
}

bool audio_device_open() { return device != 0; }

void close_audio() {
  std::vector<std::shared_ptr<soundclip>> released;
  {
    std::lock_guard<std::mutex> lock(mixer_lock);
    for (auto* s : channels_live) released.push_back(std::move(s->clip));
  }
  if (device) {
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void mix_audio(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard<std::mutex> lock(mixer_lock);
  for (auto* s : channels_live) run_channel(*s, out, frames);
  for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void mix_advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mixer_lock);
  for (auto* s : channels_live) run_channel(*s, nullptr, frames);
}

}  // namespace pf
