// The mixer is stepped by hand here (mix_audio / mix_advance); no audio
// device is opened, so every result is exact and repeatable.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio.h"

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

// A ramp 0, 0.01, 0.02, ... makes the position a channel has reached
// readable straight from the mixed output.
std::vector<float> ramp(int n) {
  // A ramp index maps to its value times 0.01, so a mixed output of 0.37 means the channel stood
  // on clip frame 37.
  std::vector<float> v(n);
  for (int i = 0; i < n; ++i) v[i] = 0.01f * i;
  return v;
}

// With the default rate, one clip frame goes out per mixed frame at channel rate 1, so positions
// in the output equal positions in the clip.
std::shared_ptr<pf::soundclip> mono(std::vector<float> s, bool loop = false,
                                    int rate = pf::MIX_RATE) {
  return pf::soundclip::from_samples(std::move(s), 1, rate, loop);
}

// The mixed output is interleaved stereo, so it needs two floats per frame; tests read out[2 * k]
// as the left sample of frame k.
std::vector<float> mix(int frames) {
  std::vector<float> out(2 * frames);
  pf::mix_audio(out.data(), frames);
  return out;
}

class Mixer : public ::testing::Test {
 protected:
  // Stops whatever another test left playing so only this test's channels sound.
  void SetUp() override { pf::close_audio(); }
  // Closing again after the test keeps a channel it left playing out of the next test's mix.
  void TearDown() override { pf::close_audio(); }
};

TEST_F(Mixer, VolumeIsLinearGainAndTheMixIsClipped) {
  struct row {
    float sample;
    double volume;
    float expected;
  };
  for (row r : {row{0.25f, 1, 0.25f}, row{0.25f, 2, 0.5f}, row{0.25f, 0.5, 0.125f},
                row{0.4f, 4, 1.0f}, row{-0.4f, 4, -1.0f}, row{0.5f, 0, 0.0f}}) {
    // Each row gets a fresh channel; the previous row's channel is released at the end of its
    // iteration and, as ReleasedOrClosedChannelsFallSilent checks, adds nothing more to the mix.
    auto ch = pf::audiochannel::allocate();
    ch->set_volume(r.volume);
    ch->play(mono(std::vector<float>(100, r.sample)));
    // Ten frames stay well inside the 100-frame clip, so every output sample is the scaled
    // constant.
    auto out = mix(10);
    // A mono clip sounds on both sides.
    for (float v : out) ASSERT_FLOAT_EQ(v, r.expected) << r.sample << " x " << r.volume;
  }
  // Two loud channels sum before the clip, not each clipped alone.
  auto a = pf::audiochannel::allocate(), b = pf::audiochannel::allocate();
  a->set_volume(3);
  a->play(mono(std::vector<float>(100, 0.5f)));
  b->set_volume(2);
  b->play(mono(std::vector<float>(100, -0.5f)));
  // 0.5 x 3 + (-0.5) x 2 = 0.5; if each channel were clipped first, 1.0 + (-1.0) would give 0.
  EXPECT_FLOAT_EQ(mix(1)[0], 0.5f);
}

TEST_F(Mixer, StereoClipKeepsItsSides) {
  auto ch = pf::audiochannel::allocate();
  // Four interleaved samples make two stereo frames, so the third mixed frame is past the end.
  ch->play(pf::soundclip::from_samples({0.1f, -0.2f, 0.3f, -0.4f}, 2, pf::MIX_RATE, false));
  auto out = mix(3);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.3f);
  EXPECT_FLOAT_EQ(out[3], -0.4f);
  EXPECT_FLOAT_EQ(out[4], 0.0f);  // ended
  EXPECT_FALSE(ch->playing());
}

// Frames to end = 1000 x (mix rate / clip rate) / channel rate: a 22050 Hz clip at rate 1 takes
// 2000 frames, and at rate 2 it takes 1000.
TEST_F(Mixer, OneShotEndsAfterItsLengthScaledByRate) {
  struct row {
    int clip_rate;
    double rate;
    int frames_to_end;
  };
  // The clip has 1000 frames; its own rate and the channel's rate both count.
  for (row r : {row{44100, 1, 1000}, row{44100, 2, 500}, row{44100, 0.5, 2000}, row{22050, 1, 2000},
                row{22050, 2, 1000}, row{11025, 4, 1000}}) {
    // Both ways of stepping must move the position identically, so mix_advance can stand in for
    // mixing without drifting.
    for (bool by_mixing : {false, true}) {
      auto ch = pf::audiochannel::allocate();
      ch->set_rate(r.rate);
      ch->play(mono(std::vector<float>(1000, 0.1f), false, r.clip_rate));
      auto step = [&](int n) {
        if (by_mixing)
          mix(n);
        else
          pf::mix_advance(n);
      };
      // One frame short of the end the clip still plays; the very next frame ends it, so the
      // boundary is exact and not off by one.
      step(r.frames_to_end - 1);
      EXPECT_TRUE(ch->playing()) << r.clip_rate << " at " << r.rate << " mixing " << by_mixing;
      step(1);
      EXPECT_FALSE(ch->playing()) << r.clip_rate << " at " << r.rate << " mixing " << by_mixing;
      EXPECT_FALSE(ch->paused());
      // An ended one-shot contributes nothing, not even its last sample.
      auto out = mix(5);
      for (float v : out) EXPECT_EQ(v, 0.0f);
    }
  }
}

// At rate 2, frame k reads clip position 2k, which is 0.02k on the ramp.
TEST_F(Mixer, RateResamplesByLinearInterpolation) {
  auto ch = pf::audiochannel::allocate();
  ch->set_rate(2);
  ch->play(mono(ramp(100)));
  auto out = mix(10);
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(out[2 * k], 0.02 * k, 1e-6);

  // At rate 0.5, frame k falls at position 0.5k; linear interpolation at k = 3 gives position 1.5,
  // halfway between 0.01 and 0.02, which is 0.015 = 0.005 x 3.
  ch->set_rate(0.5);
  ch->play(mono(ramp(100)));
  out = mix(10);
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(out[2 * k], 0.005 * k, 1e-6);

  // A 22050 Hz clip is stretched to twice as many mixed frames.
  ch->set_rate(1);
  // A clip at half the mixing rate advances half a clip frame per mixed frame, so it matches the
  // rate-0.5 case.
  ch->play(mono(ramp(100), false, 22050));
  out = mix(10);
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(out[2 * k], 0.005 * k, 1e-6);
}

TEST_F(Mixer, LoopWrapsAndKeepsPlaying) {
  auto ch = pf::audiochannel::allocate();
  ch->play(mono(ramp(100), true));
  // 250 frames cover the 100-frame loop two and a half times; frame 150 reads 0.50 again.
  auto out = mix(250);
  for (int k = 0; k < 250; ++k) ASSERT_NEAR(out[2 * k], 0.01 * (k % 100), 1e-6) << k;
  // 100000 frames are 1000 whole wraps, so a looping clip never ends.
  pf::mix_advance(100000);
  EXPECT_TRUE(ch->playing());
  // Still in step after many wraps, also at a rate that does not divide the length.
  ch->set_rate(3);
  ch->play(mono(ramp(100), true));
  out = mix(100);
  // At rate 3, frame k reads position 3k mod 100: k = 40 reads 120 mod 100 = 20, which is 0.20.
  // The tolerance is looser because the position builds up over many steps.
  for (int k = 0; k < 100; ++k) ASSERT_NEAR(out[2 * k], 0.01 * (3 * k % 100), 1e-5) << k;
}

TEST_F(Mixer, PauseHoldsThePositionAndIsNotPlaying) {
  auto ch = pf::audiochannel::allocate();
  ch->play(mono(ramp(100)));
  // After ten mixed frames the channel stands on clip frame 10.
  mix(10);
  ch->set_paused(true);
  EXPECT_FALSE(ch->playing());
  EXPECT_TRUE(ch->paused());
  // A paused channel gives silence, and mix_advance does not move it, so resuming reads frame 10,
  // which is 0.10.
  for (float v : mix(50)) EXPECT_EQ(v, 0.0f);
  pf::mix_advance(1000);
  ch->set_paused(false);
  EXPECT_TRUE(ch->playing());
  EXPECT_NEAR(mix(1)[0], 0.10, 1e-6);
}

TEST_F(Mixer, PlayRestartsUnpausedWithTheChannelsVolumeAndRate) {
  auto ch = pf::audiochannel::allocate();
  ch->set_volume(2);
  ch->set_rate(2);
  // A looping clip at volume 2 and rate 2, then paused, sets up the state that the next play must
  // reset.
  ch->play(mono(std::vector<float>(100, 0.3f), true));
  mix(30);
  ch->set_paused(true);
  auto clip = mono(ramp(100));
  ch->play(clip);
  EXPECT_TRUE(ch->playing());
  EXPECT_FALSE(ch->paused());
  EXPECT_DOUBLE_EQ(ch->volume(), 2);
  EXPECT_DOUBLE_EQ(ch->rate(), 2);
  auto out = mix(5);
  // The new clip plays with the settings kept: frame k reads position 2k, scaled by volume 2,
  // giving 2 x 0.02k.
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(out[2 * k], 2 * 0.02 * k, 1e-6);
  // The same clip again starts over from its beginning.
  ch->play(clip);
  EXPECT_NEAR(mix(1)[0], 0.0, 1e-6);
  EXPECT_NEAR(mix(1)[0], 0.04, 1e-6);
  // A null clip only stops.
  ch->play(nullptr);
  EXPECT_FALSE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->volume(), 2);
}

TEST_F(Mixer, ReleasedOrClosedChannelsFallSilent) {
  auto ch = pf::audiochannel::allocate();
  ch->play(mono(std::vector<float>(100, 0.5f), true));
  // Dropping the last reference to the channel silences it, so the mixer does not keep a released
  // channel sounding.
  ch.reset();
  for (float v : mix(5)) EXPECT_EQ(v, 0.0f);

  ch = pf::audiochannel::allocate();
  ch->play(mono(std::vector<float>(100, 0.5f), true));
  // Closing twice is harmless; the channel stays usable and only stops.
  pf::close_audio();
  pf::close_audio();
  EXPECT_FALSE(ch->playing());
  ch->play(mono(std::vector<float>(100, 0.5f), true));
  EXPECT_TRUE(ch->playing());
  // A channel reused after close plays at its old volume of 1.
  EXPECT_FLOAT_EQ(mix(1)[0], 0.5f);
}

// ---- loading ----

class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps concurrent test runs from sharing files.
    dir = fs::temp_directory_path() / ("pelloquin_audio_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    // Tests shrink the shared sound budget through the seam; putting the default back keeps later
    // tests from inheriting it.
    pf::seam::set_sound_budget(pf::SOUND_BUDGET_BYTES);
  }
  std::string write(const std::string& name, const bytes& b) {
    // The file is written and closed within this statement, so it is complete before the returned
    // path is loaded.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), b.size());
    return (dir / name).string();
  }
  fs::path dir;
};

// Little-endian: 0x1234 is pushed as 0x34, then 0x12.
void put16(bytes& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back(v >> 8 & 0xff);
}
void put32(bytes& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}

// A canonical RIFF/WAVE file: fmt chunk and data chunk.
bytes wav(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits, const bytes& data) {
  bytes b{'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after this field: 4 for WAVE, 8 for the fmt chunk header, 16
  // for its body and 8 for the data chunk header make 36, plus the data.
  put32(b, 36 + data.size());
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  put32(b, 16);
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  // Byte rate: 22050 Hz mono 16-bit gives 22050 x 1 x 2 = 44100.
  put32(b, rate * channels * bits / 8);
  put16(b, channels * bits / 8);
  put16(b, bits);
  for (char c : std::string("data")) b.push_back(c);
  // This data size field sits at byte offset 40, and the RIFF size at offset 4; tests patch those
  // offsets to make the file lie about its length.
  put32(b, data.size());
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

bytes float_bytes(std::initializer_list<float> fs) {
  bytes b;
  for (float f : fs) {
    uint32_t v;
    // memcpy takes the float's bit pattern, which put32 then writes little-endian, as tag-3 float
    // WAV data holds it.
    std::memcpy(&v, &f, 4);
    put32(b, v);
  }
  return b;
}

// A 440 Hz sine at amplitude 0.5, encoded the way the content programs
// write the game's sounds; serial numbers the stream, so that streams can be
// chained one after another in one file.
bytes ogg_sine(int channels, int rate, int frames, int serial = 1) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Quality 0.4 variable-bitrate encoding; a nonzero result means the encoder could not be set up.
  EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.4f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // Chained streams need distinct serial numbers to be told apart.
  ogg_stream_init(&os, serial);
  bytes out;
  ogg_page og;
  auto put_page = [&] {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comment, code;
  // The three Vorbis header packets are flushed onto their own pages before any audio page is
  // written.
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og)) put_page();

  int done = 0;
  for (;;) {
    // Audio is fed in chunks of at most 1024 frames; once all frames are in, n reaches 0.
    int n = std::min(1024, frames - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buf[c][i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * (done + i) / rate));
      done += n;
    }
    // Writing 0 frames marks the end of input, so the encoder emits its last blocks; the loop then
    // runs once more and breaks.
    vorbis_analysis_wrote(&vd, n > 0 ? n : 0);
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) put_page();
      }
    }
    if (n <= 0) break;
  }
  while (ogg_stream_flush(&os, &og)) put_page();
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

TEST_F(AudioFiles, LoadsOggVorbis) {
  for (int channels : {1, 2}) {
    // 11025 frames at 22050 Hz make half a second.
    auto path = write("tone" + std::to_string(channels) + ".ogg", ogg_sine(channels, 22050, 11025));
    auto clip = pf::soundclip::load(path, true);
    ASSERT_TRUE(clip) << channels;
    EXPECT_EQ(clip->channels(), channels);
    EXPECT_EQ(clip->rate(), 22050);
    EXPECT_EQ(clip->frames(), 11025);
    EXPECT_TRUE(clip->looping());
    // Lossy, but the sine's power survives: RMS of 0.5 sin is about 0.354.
    double sum = 0;
    for (float v : clip->samples()) sum += double(v) * v;
    // The RMS of 0.5 sin is 0.5 / sqrt 2, about 0.354; the 0.03 tolerance absorbs the lossy
    // coding.
    EXPECT_NEAR(std::sqrt(sum / clip->samples().size()), 0.354, 0.03);
  }
}

TEST_F(AudioFiles, ChainedOggStreamsLoadAsOneClip) {
  bytes file = ogg_sine(2, 22050, 11025, 1);
  bytes second = ogg_sine(2, 22050, 5000, 2);
  file.insert(file.end(), second.begin(), second.end());
  auto clip = pf::soundclip::load(write("chained.ogg", file));
  ASSERT_TRUE(clip);
  // The chained streams decode end to end: 11025 + 5000 = 16025 frames.
  EXPECT_EQ(clip->frames(), 16025);
  ASSERT_EQ(clip->samples().size(), 2u * 16025);
  double sum = 0;
  for (float v : clip->samples()) sum += double(v) * v;
  EXPECT_NEAR(std::sqrt(sum / clip->samples().size()), 0.354, 0.03);
}

TEST_F(Mixer, AnOggClipPlaysItsDecodedSamples) {
  fs::path dir = fs::temp_directory_path() / ("pelloquin_mix_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // At the mixing rate with channel rate 1 there is no interpolation, so each mixed sample must
  // equal the decoded one exactly.
  const bytes file = ogg_sine(2, pf::MIX_RATE, 4410);
  std::ofstream(dir / "tone.ogg", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), file.size());
  auto clip = pf::soundclip::load((dir / "tone.ogg").string());
  fs::remove_all(dir);
  ASSERT_TRUE(clip);
  // Copy the samples first, so the comparison does not depend on how the clip's storage behaves
  // while it plays.
  std::vector<float> expected(clip->samples().begin(), clip->samples().end());
  ASSERT_EQ(expected.size(), 2u * 4410);
  auto ch = pf::audiochannel::allocate();
  ch->play(clip);
  auto out = mix(4410);
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_FLOAT_EQ(out[i], expected[i]) << i;
  EXPECT_FALSE(ch->playing());
}

TEST_F(AudioFiles, ClipsDroppedWhileTheyDecodeLeaveTheOthersWhole) {
  // Long enough that the decoders are still at work when the clips go.
  const std::string path = write("long.ogg", ogg_sine(2, 44100, 44100 * 4));
  for (int round = 0; round < 3; ++round) {
    std::vector<std::shared_ptr<pf::soundclip>> clips;
    // Twelve loads of one file are dropped while decoding, except one; the kept clip must still
    // end with all 2 x 44100 x 4 = 352800 samples.
    for (int i = 0; i < 12; ++i) clips.push_back(pf::soundclip::load(path));
    auto kept = clips[5];
    clips.clear();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->samples().size(), 2u * 44100 * 4) << round;
  }
  // One played before its decode has ended still plays whole.
  auto ch = pf::audiochannel::allocate();
  ch->play(pf::soundclip::load(path));
  // The clip lasts 176400 frames; one short of that, it must still be playing.
  pf::mix_advance(44100 * 4 - 1);
  EXPECT_TRUE(ch->playing());
  pf::mix_advance(1);
  EXPECT_FALSE(ch->playing());
}

TEST_F(AudioFiles, LoadsWavFormatsAsFloat) {
  struct row {
    const char* what;
    bytes file;
    int channels;
    std::vector<float> expected;
  };
  // The expected values follow from common PCM scaling: 16-bit divides by 32768, 8-bit is unsigned
  // and centred on 128, and 24-bit divides by 2^23.
  std::vector<row> rows = {
      {"16-bit mono",
       wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xc0, 0xff, 0x7f}),
       1,
       {0.5f, -0.5f, 32767 / 32768.0f}},
      {"8-bit stereo",
       wav(1, 2, 11025, 8, {0x80, 0xc0, 0x40, 0x00}),
       2,
       {0.0f, 0.5f, -0.5f, -1.0f}},
      {"24-bit mono",
       wav(1, 1, 44100, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xe0}),
       1,
       {0.5f, -0.25f}},
      {"float stereo", wav(3, 2, 48000, 32, float_bytes({0.25f, -0.75f})), 2, {0.25f, -0.75f}},
  };
  for (auto& r : rows) {
    // Named in one case and loaded in another: the lookup ignores case.
    write("Tone.WAV", r.file);
    auto clip = pf::soundclip::load((dir / "tone.wav").string());
    ASSERT_TRUE(clip) << r.what;
    EXPECT_EQ(clip->channels(), r.channels) << r.what;
    // load with no looping argument gives a one-shot clip.
    EXPECT_FALSE(clip->looping());
    ASSERT_EQ(clip->samples().size(), r.expected.size()) << r.what;
    for (size_t i = 0; i < r.expected.size(); ++i)
      EXPECT_NEAR(clip->samples()[i], r.expected[i], 1e-6) << r.what << " sample " << i;
  }
}

TEST_F(AudioFiles, DamagedFilesGiveNoSound) {
  bytes ogg = ogg_sine(1, 22050, 11025);
  // 2000 data bytes of 16-bit mono make 1000 samples.
  bytes good_wav = wav(1, 1, 22050, 16, bytes(2000, 0x10));
  ASSERT_TRUE(pf::soundclip::load(write("ok.ogg", ogg)));
  ASSERT_TRUE(pf::soundclip::load(write("ok.wav", good_wav)));

  auto cut = [](bytes b, size_t n) {
    b.resize(n);
    return b;
  };
  auto flip = [](bytes b, size_t from, size_t count) {
    // XOR with 0x5a changes every byte in the range; the bound on the size keeps the range inside
    // the file.
    for (size_t i = from; i < from + count && i < b.size(); ++i) b[i] ^= 0x5a;
    return b;
  };
  auto patch32 = [](bytes b, size_t at, uint32_t v) {
    // The little-endian patch matches how wav() wrote its fields.
    for (int i = 0; i < 4; ++i) b[at + i] = v >> (8 * i) & 0xff;
    return b;
  };
  // The file up to the start of its last page.
  auto without_last_page = [](bytes b) {
    // The search runs backward for the last "OggS" capture pattern; it never tests offset 0, so a
    // single-page file is returned whole.
    for (size_t at = b.size() - 4; at > 0; --at)
      if (std::memcmp(&b[at], "OggS", 4) == 0) {
        b.resize(at);
        break;
      }
    return b;
  };
  auto chain = [](bytes a, const bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A fixed pattern, so every run feeds the loader the same bytes.
  bytes garbage(5000);
  for (size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<unsigned char>(i * 7919 >> 3);

  struct row {
    const char* what;
    bytes file;
  };
  std::vector<row> rows = {
      {"empty", {}},
      {"garbage", garbage},
      {"ogg cut in the headers", cut(ogg, 60)},
      {"ogg cut in half", cut(ogg, ogg.size() / 2)},
      {"ogg missing its last byte", cut(ogg, ogg.size() - 1)},
      {"ogg with its codec header garbled", flip(ogg, 28, 30)},
      {"ogg with audio data garbled", flip(ogg, ogg.size() / 2, 64)},
      {"ogg magic then garbage", patch32(garbage, 0, 0x5367674f)},
      {"ogg without its last page", without_last_page(ogg)},
      {"ogg of two streams, mono then stereo", chain(ogg, ogg_sine(2, 22050, 11025, 2))},
      {"ogg of two streams at different rates", chain(ogg, ogg_sine(1, 44100, 11025, 2))},
      {"wav cut in the header", cut(good_wav, 30)},
      {"wav cut in the data", cut(good_wav, good_wav.size() - 500)},
      {"wav claiming 2 GB of data", patch32(good_wav, 40, 0x7fffffff)},
      {"wav with no channels", wav(1, 0, 22050, 16, bytes(100))},
      {"wav at 1 Hz", wav(1, 1, 1, 16, bytes(100))},
      {"wav at an absurd rate", wav(1, 2, 0x7fffffff, 16, bytes(100))},
      {"wav with 12-bit samples", wav(1, 1, 22050, 12, bytes(100))},
      {"wav of an unknown encoding", wav(0x1234, 1, 22050, 16, bytes(100))},
  };
  // Each row reuses the name bad.ogg; every one must be refused.
  for (auto& r : rows) EXPECT_FALSE(pf::soundclip::load(write("bad.ogg", r.file))) << r.what;
  // A missing file gives null as well.
  EXPECT_FALSE(pf::soundclip::load((dir / "missing.ogg").string()));
}

// The file with its last page's granule position, the length it claims,
// set to granule, and that page's checksum made right again.
bytes with_last_granule(bytes b, int64_t granule) {
  // Find the start of the last page, as without_last_page does.
  size_t at = b.size() - 4;
  while (at > 0 && std::memcmp(&b[at], "OggS", 4) != 0) --at;
  // The 64-bit granule position is at bytes 6 to 13 of an Ogg page header, little-endian.
  for (int i = 0; i < 8; ++i)
    b[at + 6 + i] = static_cast<unsigned char>(static_cast<uint64_t>(granule) >> (8 * i));
  // The page header is 27 fixed bytes plus one lacing byte per segment, whose count is at byte 26.
  const size_t header = 27 + b[at + 26];
  ogg_page page{&b[at], static_cast<long>(header), &b[at + header],
                static_cast<long>(b.size() - at - header)};
  // The CRC is recomputed, so the page still passes its checksum and only the length it claims is
  // wrong.
  ogg_page_checksum_set(&page);
  return b;
}

TEST_F(AudioFiles, ALengthItsDataCannotHoldIsReportedWithoutBeingPlayed) {
  const bytes ogg = ogg_sine(1, pf::MIX_RATE, 4410);
  struct row {
    const char* what;
    int64_t claim;
    bool loads;  // the claim is within what the packets could hold: only the decode tells
  };
  const row rows[] = {
      {"a footstep claiming ten minutes", 599L * pf::MIX_RATE, false},
      {"a few frames more than it holds", 4410 + 300, true},
  };
  testing::internal::CaptureStderr();
  std::vector<std::shared_ptr<pf::soundclip>> clips;
  for (const row& r : rows) {
    auto clip =
        pf::soundclip::load(write(std::string(r.what) + ".ogg", with_last_granule(ogg, r.claim)));
    // A claim far beyond what the packets could hold is refused at load; one within reach loads,
    // and only the decode finds the shortfall.
    EXPECT_EQ(clip != nullptr, r.loads) << r.what;
    if (clip) clips.push_back(clip);
  }
  // None is played or asked for its samples, yet each is reported once
  // its decode ends.
  for (auto& clip : clips)
    while (!clip->decoded().complete) std::this_thread::yield();
  const std::string err = testing::internal::GetCapturedStderr();
  for (const row& r : rows) {
    const std::string line =
        "Sound file " + (dir / (std::string(r.what) + ".ogg")).string() + " is damaged";
    EXPECT_NE(err.find(line), std::string::npos) << r.what << "\n" << err;
    // Equal first and last positions mean the line appears exactly once.
    EXPECT_EQ(err.find(line), err.rfind(line)) << r.what << "\n" << err;
  }
  // A clip found damaged while decoding keeps no samples.
  for (auto& clip : clips) EXPECT_TRUE(clip->samples().empty());
}

// The line a refused sound gives: "Sound file <path> <what>".
bool said(const std::string& err, const std::string& path, const std::string& what) {
  return err.find("Sound file " + path + " " + what) != std::string::npos;
}

TEST_F(AudioFiles, LoadedSoundsShareOneBudget) {
  // 10000 samples each: 40000 bytes as the mixer holds them.
  const bytes tone = wav(1, 1, 22050, 16, bytes(20000, 0x10));
  const bytes ogg = ogg_sine(1, 22050, 10000);
  // a and b take 80000 of the 100000 bytes, leaving 20000, too little for c or d.
  pf::seam::set_sound_budget(100000);
  testing::internal::CaptureStderr();
  auto a = pf::soundclip::load(write("a.wav", tone));
  auto b = pf::soundclip::load(write("b.ogg", ogg));
  auto c = pf::soundclip::load(write("c.wav", tone));
  auto d = pf::soundclip::load(write("d.ogg", ogg));
  EXPECT_TRUE(a && b);
  EXPECT_FALSE(c || d);
  // A sound dropped gives its share back.
  a.reset();
  c = pf::soundclip::load(write("c.wav", tone));
  EXPECT_TRUE(c);
  const std::string err = testing::internal::GetCapturedStderr();
  for (const char* name : {"c.wav", "d.ogg"}) {
    const std::string line = "Sound file " + (dir / name).string() +
                             " was not loaded and plays as silence: its 0.453515 s of sound need "
                             "39.1 KB, more than the 19.5 KB left of the 97.7 KB the game's "
                             "sounds may take together.\n";
    EXPECT_NE(err.find(line), std::string::npos) << name << "\n" << err;
    EXPECT_EQ(err.find(line), err.rfind(line)) << name << "\n" << err;
  }
  // Only the first refusals of c and d are reported; the later successful load of c writes
  // nothing.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

// Bytes this process has read from files so far.
long long bytes_read() {
  // On Linux, rchar in /proc/self/io counts every byte this process has read through read calls,
  // so a difference shows how much a load read.
  std::ifstream io("/proc/self/io");
  std::string key;
  long long n = 0;
  while (io >> key >> n)
    if (key == "rchar:") return n;
  // -1 means the counter was not found.
  return -1;
}

TEST_F(AudioFiles, ALongSoundIsJudgedByItsHeaderBeforeItIsRead) {
  pf::seam::set_sound_budget(8 << 20);
  // 16 MiB claimed by a file of a few hundred bytes on disk.
  const uint32_t hole = 16 << 20;  // sparse: costs no disk
  // A WAV header whose data chunk claims the hole that follows it.
  auto long_wav = [&](uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits) {
    bytes b = wav(tag, channels, rate, bits, {});
    for (int i = 0; i < 4; ++i) {
      // Offsets 4 and 8 + 32 are the RIFF size and the data size that wav() wrote.
      b[4 + i] = (36 + hole) >> (8 * i) & 0xff;
      b[40 + i] = hole >> (8 * i) & 0xff;
    }
    return std::pair{b, bytes{}};
  };
  const bytes ogg = ogg_sine(1, 22050, 4410);
  size_t last = ogg.size() - 4;
  while (std::memcmp(&ogg[last], "OggS", 4) != 0) --last;
  // Every page but the last; the last page goes after the hole, so the file is pages, then zeros,
  // then a final page.
  const bytes pages(ogg.begin(), ogg.begin() + static_cast<long>(last));
  // 3000000 frames at 22050 Hz are about 136 s; as 4-byte floats, 12 MB, more than the 8 MiB
  // budget.
  const bytes claim = with_last_granule(ogg, 3000000);  // 136 s: 12 MB
  struct row {
    const char* what;
    std::pair<bytes, bytes> file;  // before the hole, after it
    const char* said;
  };
  const row rows[] = {
      {"a WAV longer than the budget left", long_wav(3, 2, 48000, 32), "was not loaded"},
      {"a WAV of more than half an hour", long_wav(1, 1, 4000, 16), "is damaged"},
      {"an Ogg whose end is no page", {ogg, {}}, "is damaged"},
      {"an Ogg whose last page claims more than the budget left",
       {pages, bytes(claim.begin() + static_cast<long>(last), claim.end())},
       "was not loaded"},
  };
  for (const row& r : rows) {
    const std::string path = write(r.what, r.file.first);
    // resize_file extends the file with zeros that take no disk blocks, and the tail is then
    // appended after them.
    fs::resize_file(path, r.file.first.size() + hole);
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(r.file.second.data()), r.file.second.size());
    testing::internal::CaptureStderr();
    const long long before = bytes_read();
    EXPECT_FALSE(pf::soundclip::load(path)) << r.what;
    // Less than 1 MiB read against a 16 MiB hole: the decision comes from the header or the last
    // page, not from reading the data.
    EXPECT_LT(bytes_read() - before, 1 << 20) << r.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(said(err, path, r.said)) << r.what << "\n" << err;
  }
}

}  // namespace
