#include "platform/audio.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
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

bool valid_format(int channels, int rate) {
  return channels >= 1 && channels <= MAX_CLIP_CHANNELS && rate >= MIN_CLIP_RATE &&
         rate <= MAX_CLIP_RATE;
}

bool too_long(double frames, int channels, int rate) {
  return frames > MAX_SECONDS * rate || frames * channels > MAX_SAMPLES;
}

// For a report: "599 s", "0.106803 s".
std::string seconds(double frames, int rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", frames / rate);
  return text;
}

// ---- the budget ----

std::atomic<size_t> budget{SOUND_BUDGET_BYTES};
std::atomic<size_t> budget_used{0};

// What a clip's samples take, as the mixer holds them.
double bytes_of(double frames, int channels) { return frames * channels * sizeof(float); }

// Whether bytes would fit beside the clips already loaded.
bool budget_has_room(double bytes) {
  const size_t limit = budget.load(), used = budget_used.load();
  return used <= limit && bytes <= static_cast<double>(limit - used);
}

// Takes bytes of the budget for a clip, which gives them back when it goes;
// false, taking nothing, when they do not fit.
bool take_budget(size_t bytes) {
  const size_t limit = budget.load();
  size_t used = budget_used.load();
  do {
    if (bytes > limit || used > limit - bytes) return false;
  } while (!budget_used.compare_exchange_weak(used, used + bytes));
  return true;
}

void give_back_budget(size_t bytes) { budget_used -= bytes; }

// For a report: "219.7 MB", "39.1 KB".
std::string amount(double bytes) {
  char text[32];
  if (bytes < 1 << 20)
    std::snprintf(text, sizeof text, "%.1f KB", bytes / (1 << 10));
  else
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (1 << 20));
  return text;
}

// The one line for a sound refused for want of room: a sound that is too
// long for what is left is not damaged.
void report_no_room(const std::string& path, double frames, int channels, int rate) {
  const size_t limit = budget.load(), used = std::min(budget_used.load(), limit);
  std::fprintf(stderr,
               "Sound file %s was not loaded and plays as silence: its %s of sound need %s, more "
               "than the %s left of the %s the game's sounds may take together.\n",
               path.c_str(), seconds(frames, rate).c_str(),
               amount(bytes_of(frames, channels)).c_str(),
               amount(static_cast<double>(limit - used)).c_str(),
               amount(static_cast<double>(limit)).c_str());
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
  ogg_int64_t base = whence == SEEK_SET   ? 0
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

uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int64_t le64(const unsigned char* p) {
  return static_cast<int64_t>(static_cast<uint64_t>(le32(p)) | static_cast<uint64_t>(le32(p + 4))
                                                                   << 32);
}

// Whether n bytes at p start with an Ogg page's fixed header, of the one
// version there is.
bool page_start(const unsigned char* p, size_t n) {
  return n >= 27 && std::memcmp(p, "OggS", 4) == 0 && p[4] == 0;
}

// The length of the body of the page at p, from its segment table, which
// must be at hand.
size_t page_body(const unsigned char* p) {
  size_t body = 0;
  for (size_t i = 0; i < p[26]; ++i) body += p[27 + i];
  return body;
}

// Whether the page at p, its header of header bytes followed by a body of
// body bytes, has its checksum right. The checksum is worked out by writing
// it into the header, so into a copy: the file's bytes are left as they are.
bool checksum_right(const unsigned char* p, size_t header, size_t body) {
  unsigned char copy[27 + 255];
  std::memcpy(copy, p, header);
  ogg_page page{copy, static_cast<long>(header), const_cast<unsigned char*>(p + header),
                static_cast<long>(body)};
  ogg_page_checksum_set(&page);
  return std::memcmp(copy + 22, p + 22, 4) == 0;
}

// The longest an Ogg page can be: its header with 255 segments of 255 bytes.
constexpr size_t MAX_OGG_PAGE = 27 + 255 + 255 * 255;

// A Vorbis identification header: the stream's format, in a form the game
// plays.
bool vorbis_identification(const unsigned char* p, size_t n, int& channels, int& rate) {
  if (n < 30 || p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0 || le32(p + 7) != 0) return false;
  channels = p[11];
  const uint32_t r = le32(p + 12);
  const int small = p[28] & 0x0f, large = p[28] >> 4;
  if (r > static_cast<uint32_t>(MAX_CLIP_RATE) || small < 6 || large > 13 || small > large ||
      !(p[29] & 1))
    return false;
  rate = static_cast<int>(r);
  return valid_format(channels, rate);
}

// Checks an Ogg Vorbis file without decoding it, and finds its format and
// length. vorbisfile quietly skips a page whose checksum fails and stops at
// the last complete page, so a damaged or truncated file would otherwise
// load as a shorter or empty sound: the pages must lie end to end, each
// checksum right. Each stream (a file may chain several, one after another)
// opens with its identification header and then its comment header, has
// one format throughout and is closed by its last page; the length is what
// the streams' last granule positions add up to, and must be one the game
// can hold. The decode checks the rest.
// A last page may claim any length, and the clip's memory is taken from that
// claim: held says how much of the claim the data could hold, at most half a
// long block of sound per audio packet, so a forged claim is refused here.
bool check_ogg(const std::vector<unsigned char>& b, int& channels, int& rate, long& frames,
               long& held) {
  size_t pos = 0;
  bool first = true;       // no stream seen yet
  bool open = false;       // inside a stream not yet closed
  uint32_t serial = 0;     // that stream's
  int pages = 0;           // its pages so far
  int64_t end = 0;         // its last granule position so far
  int64_t packets = 0;     // its packets ended so far, headers included
  int64_t long_block = 0;  // its larger block size
  double total = 0, holds = 0;
  while (pos < b.size()) {
    if (!page_start(&b[pos], b.size() - pos)) return false;
    size_t segments = b[pos + 26];
    if (b.size() - pos - 27 < segments) return false;
    size_t body = page_body(&b[pos]);
    size_t length = 27 + segments + body;
    if (b.size() - pos < length) return false;
    const unsigned char* data = &b[pos + 27 + segments];
    if (!checksum_right(&b[pos], 27 + segments, body)) return false;

    const int flags = b[pos + 5];
    const int64_t granule = le64(&b[pos + 6]);
    if (flags & 0x02) {  // a stream begins
      int c = 0, r = 0;
      if (open || !vorbis_identification(data, body, c, r)) return false;
      if (first) {
        channels = c;
        rate = r;
        first = false;
      } else if (c != channels || r != rate) {
        return false;  // a format change midway cannot be one clip
      }
      open = true;
      serial = le32(&b[pos + 14]);
      pages = 1;
      end = 0;
      packets = 0;
      long_block = int64_t{1} << (data[28] >> 4);
    } else {
      if (!open || le32(&b[pos + 14]) != serial) return false;
      // The comment header starts the page after the identification's.
      if (pages == 1 &&
          ((flags & 0x01) || body < 7 || data[0] != 3 || std::memcmp(data + 1, "vorbis", 6) != 0))
        return false;
      ++pages;
      if (granule != -1) {
        if (granule < end) return false;
        end = granule;
      }
    }
    for (size_t i = 0; i < segments; ++i) packets += b[pos + 27 + i] < 255;
    if (flags & 0x04) {  // the stream ends
      if (pages < 2) return false;
      open = false;
      total += static_cast<double>(end);
      // Three of its packets are the headers.
      holds +=
          static_cast<double>(std::min(end, std::max<int64_t>(packets - 3, 0) * (long_block / 2)));
    }
    pos += length;
  }
  if (pos == 0 || open || too_long(total, channels, rate)) return false;
  frames = static_cast<long>(total);
  held = static_cast<long>(holds);
  return true;
}

// What an Ogg file claims, from its first bytes (head) and its last (tail),
// so that a long file is judged before the rest is read: its format, from
// its first page, and a length of at least its last page's position (a
// chained file adds the streams before that page's); frames stays 0 when
// that page gives none. False when check_ogg would refuse the file for its
// first or its last page, which must close a stream and end the file.
bool ogg_claim(const std::vector<unsigned char>& head, const std::vector<unsigned char>& tail,
               int& channels, int& rate, double& frames) {
  if (!page_start(head.data(), head.size()) || !(head[5] & 0x02)) return false;
  const size_t header = 27 + static_cast<size_t>(head[26]);
  if (head.size() < header) return false;
  const size_t body = page_body(head.data());
  if (!vorbis_identification(head.data() + header, std::min(body, head.size() - header), channels,
                             rate))
    return false;
  for (size_t at = tail.size() < 27 ? 0 : tail.size() - 26; at-- > 0;) {
    const unsigned char* p = &tail[at];
    const size_t rest = tail.size() - at, page_header = 27 + static_cast<size_t>(p[26]);
    if (!page_start(p, rest) || !(p[5] & 0x04) || rest < page_header) continue;
    const size_t length = page_header + page_body(p);
    if (length != rest || !checksum_right(p, page_header, length - page_header)) continue;
    frames = static_cast<double>(std::max<int64_t>(le64(p + 6), 0));
    return true;
  }
  return false;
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
    const uint32_t length =
        static_cast<uint32_t>(b[pos + 4]) | static_cast<uint32_t>(b[pos + 5]) << 8 |
        static_cast<uint32_t>(b[pos + 6]) << 16 | static_cast<uint32_t>(b[pos + 7]) << 24;
    if (length > b.size() - pos - 8) return false;
    pos += 8 + static_cast<size_t>(length);
    if (pos == b.size()) break;
    pos += length & 1;
  }
  return true;
}

// What a WAV file claims, from its first bytes: its format and its length
// in frames, for the encodings whose data's size gives the length (plain,
// float, A-law and mu-law samples). False when the chunks that tell it are
// not among those bytes, or tell of nothing the game plays: the whole file
// is judged then.
bool wav_claim(const std::vector<unsigned char>& head, int& channels, int& rate, double& frames) {
  int tag = -1, bits = 0;
  size_t pos = 12;
  while (head.size() >= pos + 8) {
    const uint32_t length = le32(&head[pos + 4]);
    const unsigned char* f = head.data() + pos + 8;
    if (std::memcmp(&head[pos], "fmt ", 4) == 0 && length >= 16 && head.size() >= pos + 8 + 16) {
      tag = f[0] | f[1] << 8;
      channels = f[2] | f[3] << 8;
      rate = static_cast<int>(std::min<uint32_t>(le32(f + 4), MAX_CLIP_RATE + 1));
      bits = f[14] | f[15] << 8;
      // An extensible format's encoding starts its subformat's GUID.
      if (tag == 0xfffe && length >= 40 && head.size() >= pos + 8 + 40) tag = f[24] | f[25] << 8;
    } else if (std::memcmp(&head[pos], "data", 4) == 0) {
      const bool sized = tag == 1 || tag == 3 || tag == 6 || tag == 7;
      if (!sized || bits <= 0 || !valid_format(channels, rate)) return false;
      frames = static_cast<double>(length) / (channels * ((bits + 7) / 8));
      return true;
    }
    const size_t next = pos + 8 + length + (length & 1);
    if (next > head.size()) return false;
    pos = next;
  }
  return false;
}

// What a WAV load came to.
enum class wav_result { played, unplayable, no_room };

// The file's samples into out, their share of the budget taken; no_room
// with the format and frames known when the budget has no room for them.
// The file is freed once SDL has its data, so a long sound is not held
// three times over.
wav_result decode_wav(std::vector<unsigned char>& file, std::vector<float>& out, int& channels,
                      int& rate, long& frames, size_t& budgeted) {
  if (!wav_chunks_fit(file)) return wav_result::unplayable;
  // By default SDL decodes a cut-off data chunk up to where it ends; a
  // truncated file should be refused like any other damaged one.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!rw) return wav_result::unplayable;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  const bool loaded = SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) != nullptr;
  std::vector<unsigned char>().swap(file);
  if (!loaded) return wav_result::unplayable;
  wav_result result = wav_result::unplayable;
  int bits = SDL_AUDIO_BITSIZE(spec.format);
  if (valid_format(spec.channels, spec.freq) && (bits == 8 || bits == 16 || bits == 32) &&
      (!SDL_AUDIO_ISFLOAT(spec.format) || bits == 32)) {
    size_t frame_bytes = static_cast<size_t>(bits / 8) * spec.channels;
    frames = static_cast<long>(length / frame_bytes);
    channels = spec.channels;
    rate = spec.freq;
    const size_t samples = static_cast<size_t>(frames) * channels;
    if (too_long(static_cast<double>(frames), channels, rate)) {
      result = wav_result::unplayable;
    } else if (!take_budget(samples * sizeof(float))) {
      result = wav_result::no_room;
    } else {
      budgeted = samples * sizeof(float);
      out.resize(samples);
      // The two common encodings straight, the rest sample by sample. A data
      // chunk of no bytes leaves SDL's buffer and ours null, which memcpy
      // may not be given even for nothing.
      if (samples == 0) {
      } else if (spec.format == AUDIO_F32SYS) {
        std::memcpy(out.data(), buffer, samples * sizeof(float));
      } else if (spec.format == AUDIO_S16SYS) {
        for (size_t i = 0; i < samples; ++i) {
          int16_t v;
          std::memcpy(&v, buffer + 2 * i, 2);
          out[i] = static_cast<float>(v / 32768.0);
        }
      } else {
        for (size_t i = 0; i < samples; ++i)
          out[i] = wav_sample(buffer + i * (bits / 8), spec.format);
      }
      result = wav_result::played;
    }
  }
  SDL_FreeWAV(buffer);
  return result;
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

// Advances one channel by frames of output, adding its sound into out when
// out is given. Mixing and stepping share this so they cannot drift apart.
// Mixing waits, silent, for a clip still being decoded where it plays;
// stepping (no device: the tests and headless runs) needs only the clip's
// length, so "is this channel playing" never depends on a decode's speed.
void run_channel(audiochannel::state& s, float* out, int frames) {
  if (!s.clip || s.paused) return;
  const soundclip& c = *s.clip;
  const long length = c.frames();
  const int channels = c.channels();
  const soundclip::view v = out ? c.decoded() : soundclip::view{nullptr, 0, true};
  auto sample = [&](long frame, int side) -> double {
    if (frame >= length) {
      if (!c.looping()) return 0;  // silence after a one-shot's end
      frame = 0;
    }
    if (frame >= v.ready) return 0;
    return v.data[static_cast<size_t>(frame) * channels + (channels > 1 ? side : 0)];
  };
  double step = s.rate * c.rate() / MIX_RATE;
  for (int i = 0; i < frames; ++i) {
    if (s.pos >= length) {
      s.clip.reset();
      return;
    }
    if (out) {
      long at = static_cast<long>(s.pos);
      if (!v.complete && std::min(at + 1, length - 1) >= v.ready) return;
      double f = s.pos - at;
      for (int side = 0; side < 2; ++side) {
        double a = sample(at, side), b = sample(at + 1, side);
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

// ---- decoding in the background ----

// One Ogg clip's decode, shared by the clip, the queue and the decoder
// thread at work on it, so whichever lets go last frees it.
struct soundclip::stream {
  enum : int { QUEUED, RUNNING, DONE, FAILED };
  std::vector<unsigned char> file;  // freed once decoded
  std::string path;                 // for the report, should the decode fail
  long frames = 0;
  int channels = 0, rate = 0;
  std::unique_ptr<float[]> data;  // frames * channels, written in order
  std::atomic<long> ready{0};     // frames written so far
  std::atomic<int> state{QUEUED};
  std::atomic<bool> dropped{false};  // the clip is gone: stop
  size_t budgeted = 0;               // data's share of the budget
  ~stream() { give_back_budget(budgeted); }
};

namespace {

using stream_ptr = std::shared_ptr<soundclip::stream>;

// Decodes a stream whose file check_ogg passed, publishing the samples as
// they come. False when the clip is dropped, or when the data turns out
// damaged or shorter or longer than its pages claim, which why then says.
bool decode(soundclip::stream& s, std::string& why) {
  why = "its Ogg Vorbis data is damaged";
  memreader src{s.file.data(), s.file.size(), 0};
  ov_callbacks callbacks{mem_read, mem_seek, nullptr, mem_tell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&src, &vf, nullptr, 0, callbacks) != 0) return false;
  int channels = 0, rate = 0;
  const ogg_int64_t total = playable_length(vf, channels, rate);
  bool ok = total >= 0 && channels == s.channels && rate == s.rate;
  // Opening a chained file leaves vorbisfile at its last stream; the
  // decode starts from the first.
  if (ok && ov_streams(&vf) > 1) ok = ov_raw_seek(&vf, 0) == 0;
  long done = 0;
  while (ok) {
    if (s.dropped.load(std::memory_order_relaxed)) {
      ok = false;
      break;
    }
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    vorbis_info* link = ov_info(&vf, section);
    // A hole or a bad link means damaged data; a chained stream that
    // changes format midway cannot be one clip.
    if (n < 0 || !link || link->channels != channels || link->rate != rate ||
        too_long(static_cast<double>(done + n), channels, rate)) {
      ok = false;
      break;
    }
    // The length was fixed at load from the pages' positions: the buffer
    // holds no more.
    long keep = std::clamp(s.frames - done, 0L, n);
    float* to = s.data.get() + static_cast<size_t>(done) * channels;
    for (long i = 0; i < keep; ++i)
      for (int c = 0; c < channels; ++c) {
        float v = pcm[c][i];
        *to++ = std::isfinite(v) ? v : 0.0f;
      }
    done += n;
    s.ready.store(std::min(done, s.frames), std::memory_order_release);
  }
  // A page lost to a bad checksum shortens the sound without an error.
  if (ok && done != total) ok = false;
  ov_clear(&vf);
  if (ok && done != s.frames) {
    why = "its data holds " + seconds(done, rate) + " of sound, not the " +
          seconds(s.frames, rate) + " its pages claim";
    ok = false;
  }
  return ok;
}

// Memory running out here leaves the clip silent, for whoever waits on it,
// and goes on to the caller, which ends the game.
void run(soundclip::stream& s) {
  int queued = soundclip::stream::QUEUED;
  if (!s.state.compare_exchange_strong(queued, soundclip::stream::RUNNING)) return;
  try {
    std::string why;
    bool ok = decode(s, why);
    std::vector<unsigned char>().swap(s.file);
    // Said as soon as it is known, whether the clip is ever played or not,
    // and before the state tells anyone the decode has ended.
    if (!ok && !s.dropped.load()) report_damaged("Sound", s.path, why, "plays as silence");
    s.state.store(ok ? soundclip::stream::DONE : soundclip::stream::FAILED);
  } catch (const std::bad_alloc&) {
    s.state.store(soundclip::stream::FAILED);
    s.state.notify_all();
    throw;
  }
  s.state.notify_all();
}

// The decoder threads and their queue, oldest first. Made once and never
// destroyed: the threads outlive every clip and, at exit, the program's
// other statics; they hold nothing of the game's but the streams they share.
struct decoder_pool {
  std::mutex lock;
  std::condition_variable work;
  std::deque<stream_ptr> queue;
  int threads = -1;  // -1 until started
};
decoder_pool& decoders = *new decoder_pool;

void decode_queued() {
  // The game's own thread goes first: it has a frame to show.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 5);
  for (;;) {
    stream_ptr s;
    {
      std::unique_lock<std::mutex> hold(decoders.lock);
      decoders.work.wait(hold, [] { return !decoders.queue.empty(); });
      s = std::move(decoders.queue.front());
      decoders.queue.pop_front();
    }
    if (s->dropped) continue;
    try {
      run(*s);
    } catch (const std::bad_alloc&) {
      helper_out_of_memory();
    }
  }
}

// Queues a decode, starting the threads the first time: one fewer than the
// machine has cores, so the game keeps one. Without a thread it decodes here.
void submit(const stream_ptr& s) {
  {
    std::lock_guard<std::mutex> hold(decoders.lock);
    if (decoders.threads < 0) {
      int cores = static_cast<int>(std::thread::hardware_concurrency());
      decoders.threads = 0;
      for (int i = 0; i < std::clamp(cores - 1, 1, 16); ++i) {
        try {
          std::thread(decode_queued).detach();
          ++decoders.threads;
        } catch (const std::system_error&) {
          break;
        }
      }
    }
    if (decoders.threads > 0) {
      decoders.queue.push_back(s);
      decoders.work.notify_one();
      return;
    }
  }
  run(*s);
}

// Moves a queued decode to the front of the queue.
void hurry(const stream_ptr& s) {
  if (s->state.load() != soundclip::stream::QUEUED) return;
  std::lock_guard<std::mutex> hold(decoders.lock);
  auto at = std::find(decoders.queue.begin(), decoders.queue.end(), s);
  if (at == decoders.queue.end() || at == decoders.queue.begin()) return;
  decoders.queue.erase(at);
  decoders.queue.push_front(s);
}

}  // namespace

std::shared_ptr<soundclip> soundclip::load(const std::string& path, bool loop) {
  auto refuse = [&path](const std::string& why) {
    report_damaged("Sound", path, why);
    return nullptr;
  };
  const std::string unplayable = " data is damaged, too long or in a format the game does not play";
  // One that cannot be read at all (missing, too large, a folder or a pipe in
  // its place) says nothing here, as a picture does: the caller tells why.
  // Its first bytes tell what it is and what it holds, so a sound the game
  // could not play or hold is refused before the rest of a long file is read.
  constexpr size_t HEAD_BYTES = 64 << 10;
  std::vector<unsigned char> file;
  if (!read_file_start(path, HEAD_BYTES, file, MAX_SOUND_BYTES)) return nullptr;
  const bool whole = file.size() < HEAD_BYTES;
  if (file.size() < 12) return refuse("it is too short for a sound");
  // Known by content rather than by name, so a misnamed file still loads.
  const bool ogg = std::memcmp(file.data(), "OggS", 4) == 0;
  if (!ogg &&
      (std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0))
    return refuse("it is neither Ogg Vorbis nor WAV");
  const std::string kind = ogg ? "its Ogg Vorbis" : "its WAV";
  int channels = 0, rate = 0;
  double claim = 0;
  if (ogg) {
    std::vector<unsigned char> tail;
    if (!whole && !read_file_end(path, MAX_OGG_PAGE, tail, MAX_SOUND_BYTES)) return nullptr;
    if (!ogg_claim(file, whole ? file : tail, channels, rate, claim))
      return refuse(kind + unplayable);
  } else if (!wav_claim(file, channels, rate, claim)) {
    claim = 0;
  }
  if (claim > 0 && too_long(claim, channels, rate)) return refuse(kind + unplayable);
  if (claim > 0 && !budget_has_room(bytes_of(claim, channels))) {
    report_no_room(path, claim, channels, rate);
    return nullptr;
  }
  if (!whole && !read_file(path, file, MAX_SOUND_BYTES)) return nullptr;

  if (ogg) {
    long frames = 0, held = 0;
    if (!check_ogg(file, channels, rate, frames, held)) return refuse(kind + unplayable);
    if (held < frames)
      return refuse("its pages claim " + seconds(frames, rate) +
                    " of sound, more than its data holds");
    const size_t samples = static_cast<size_t>(frames) * channels;
    if (!take_budget(samples * sizeof(float))) {
      report_no_room(path, frames, channels, rate);
      return nullptr;
    }
    auto s = std::make_shared<stream>();
    s->budgeted = samples * sizeof(float);
    std::shared_ptr<soundclip> c = from_samples({}, channels, rate, loop);
    if (!c) return nullptr;
    s->file = std::move(file);
    s->path = path;
    s->frames = frames;
    s->channels = channels;
    s->rate = rate;
    // Not touched until written, so a long track's memory is taken as it
    // decodes, by the decoder thread.
    s->data = std::make_unique_for_overwrite<float[]>(samples);
    c->frames_ = frames;
    c->stream_ = s;
    submit(s);
    return c;
  }
  std::vector<float> samples;
  long frames = 0;
  size_t budgeted = 0;
  switch (decode_wav(file, samples, channels, rate, frames, budgeted)) {
    case wav_result::played: break;
    case wav_result::unplayable: return refuse(kind + unplayable);
    case wav_result::no_room: report_no_room(path, frames, channels, rate); return nullptr;
  }
  std::shared_ptr<soundclip> c = from_samples(std::move(samples), channels, rate, loop);
  if (c)
    c->budgeted_ = budgeted;
  else
    give_back_budget(budgeted);
  return c;
}

soundclip::~soundclip() {
  if (stream_) stream_->dropped = true;
  give_back_budget(budgeted_);
}

void soundclip::wanted() const {
  if (stream_) hurry(stream_);
}

std::span<const float> soundclip::samples() const {
  if (!stream_) return samples_;
  hurry(stream_);
  for (int st = stream_->state.load(); st == stream::QUEUED || st == stream::RUNNING;
       st = stream_->state.load())
    stream_->state.wait(st);
  if (stream_->state.load() == stream::FAILED) return {};
  return {stream_->data.get(), static_cast<size_t>(frames_) * channels_};
}

soundclip::view soundclip::decoded() const {
  if (!stream_) return {samples_.data(), frames_, true};
  const int st = stream_->state.load(std::memory_order_acquire);
  if (st == stream::FAILED) return {nullptr, 0, true};
  return {stream_->data.get(), stream_->ready.load(std::memory_order_acquire), st == stream::DONE};
}

std::shared_ptr<soundclip> soundclip::from_samples(std::vector<float> samples, int channels,
                                                   int rate, bool loop) {
  if (!valid_format(channels, rate)) return nullptr;
  samples.resize(samples.size() / channels * channels);
  for (float& v : samples)
    if (!std::isfinite(v)) v = 0;
  std::shared_ptr<soundclip> c(new soundclip);
  c->frames_ = static_cast<long>(samples.size()) / channels;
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
  if (clip) clip->wanted();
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
  for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void mix_advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mixer_lock);
  for (auto* s : channels_live) run_channel(*s, nullptr, frames);
}

void seam::set_sound_budget(size_t bytes) { budget = bytes; }

}  // namespace pf
