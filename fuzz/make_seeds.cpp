// Writes the seeds of the readers whose files the game makes while it runs
// rather than at build time: a save and a high-score file made by the game
// itself, and a few short WAV sounds of each sample format the loader reads.
// Usage: make_seeds OUTDIR (seeds go to OUTDIR/<reader>/).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "fuzz/readers.h"
#include "gameplay/hiscore.h"
#include "gameplay/savepage.h"
#include "gameplay/state.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

void put(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_tag(std::vector<unsigned char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// A RIFF WAVE file of frames frames of a falling ramp in each channel.
std::vector<unsigned char> wav(int format, int channels, int rate, int bits, int frames) {
  std::vector<unsigned char> data;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const double v = 1.0 - 2.0 * f / frames;
      if (format == 3) {
        const float x = static_cast<float>(v);
        uint32_t u;
        std::memcpy(&u, &x, 4);
        put(data, u, 4);
      } else if (bits == 8) {
        put(data, static_cast<uint32_t>(128 + v * 127), 1);
      } else {
        put(data,
            static_cast<uint32_t>(
                static_cast<int64_t>(v * static_cast<double>((int64_t{1} << (bits - 1)) - 1))),
            bits / 8);
      }
    }
  std::vector<unsigned char> out;
  put_tag(out, "RIFF");
  put(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()), 4);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put(out, 16, 4);
  put(out, static_cast<uint32_t>(format), 2);
  put(out, static_cast<uint32_t>(channels), 2);
  put(out, static_cast<uint32_t>(rate), 4);
  put(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  put(out, static_cast<uint32_t>(channels * bits / 8), 2);
  put(out, static_cast<uint32_t>(bits), 2);
  put_tag(out, "data");
  put(out, static_cast<uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

void write(const fs::path& path, const std::vector<unsigned char>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds OUTDIR\n");
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  std::string pattern = (fs::temp_directory_path() / "pelloquin-seeds-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path folder = pattern;
  fs::current_path(folder);
  if (!std::freopen("/dev/null", "w", stdout)) return 1;

  write(out / "wav" / "pcm8_mono.wav", wav(1, 1, 8000, 8, 40));
  write(out / "wav" / "pcm16_stereo.wav", wav(1, 2, 22050, 16, 40));
  write(out / "wav" / "pcm32_mono.wav", wav(1, 1, 44100, 32, 20));
  write(out / "wav" / "float_stereo.wav", wav(3, 2, 48000, 32, 20));

  // A fresh game writes its default table.
  hiscoretable::setup();
  fs::create_directories(out / "hiscore");
  fs::copy_file("Hiscore.dat", out / "hiscore" / "Hiscore.dat",
                fs::copy_options::overwrite_existing);

  // The game saved at its title screen, as a signpost would save it.
  fuzz::start_game();
  pf::seam::set_frame_hook(nullptr);
  const int status = pf::seam::run([] { savegame(0); });
  fs::create_directories(out / "save");
  fs::copy_file("save/1.sav", out / "save" / "1.sav", fs::copy_options::overwrite_existing);

  fs::current_path(out);
  fs::remove_all(folder);
  return status;
}
