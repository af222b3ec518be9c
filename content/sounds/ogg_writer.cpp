/*
 * Turns float sample frames into Ogg Vorbis bytes, writes a byte buffer to disk through a
 * temporary file that is then renamed into place, and decodes an Ogg Vorbis file back into
 * interleaved floats. Encoding follows the libvorbis order: the three header packets first, then
 * audio fed in chunks, then an end-of-stream marker, with each finished page appended to the
 * output. The three functions share no state; each sets up and tears down its own library objects.
 */
#include "content/sounds/ogg_writer.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace snd {

namespace {

// Header bytes are copied before body bytes, the order a page has in the stream.
void append_page(const ogg_page& page, std::vector<unsigned char>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool encode_ogg(const std::vector<float>& interleaved, int channels, int rate, float quality,
                uint32_t serial, std::vector<unsigned char>& out) {
  // Cleared first, so every early failure leaves out empty, which the final emptiness check also
  // relies on.
  out.clear();
  if (channels < 1 || channels > 2 || rate <= 0) return false;
  // Trailing samples that do not fill a whole frame are dropped by the integer division; e.g. 7
  // floats in stereo give 3 frames.
  long frames = static_cast<long>(interleaved.size() / static_cast<size_t>(channels));

  vorbis_info info;
  vorbis_info_init(&info);
  // Nonzero means the library rejected this channel, rate and quality mix; only info has been set
  // up so far, so only it is released.
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "Pelloquin sound");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // With the serial fixed by the caller, identical input gives identical bytes.
  ogg_stream_init(&stream, static_cast<int>(serial));

  ogg_packet header, header_comment, header_code;
  // All three header packets must enter the stream before any audio packet.
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  // The headers go on pages of their own so audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) append_page(page, out);

  // Frames handed to the encoder per pass; the last pass takes the remainder, so 10000 frames go
  // in as 4096, 4096 and 1808.
  const long chunk = 4096;
  long done = 0;
  bool finished = false;
  while (!finished) {
    // Once every frame is in, n becomes zero and the else branch signals end of stream on that
    // same pass.
    long n = std::min(chunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      // Deinterleaves: frame i of channel c sits at (done + i) * channels + c in the input.
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = interleaved[static_cast<size_t>((done + i) * channels + c)];
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    }
    // Drains every block the encoder can form now; after the zero-length write this also yields
    // the final blocks.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        // pageout only releases full pages; the eos flag marks the stream's last page.
        while (ogg_stream_pageout(&stream, &page) != 0) {
          append_page(page, out);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // If the last page was not released by pageout, flush forces any partial page out; the loop
    // ends after this pass either way.
    if (n <= 0 && !finished) {
      while (ogg_stream_flush(&stream, &page) != 0) {
        append_page(page, out);
        if (ogg_page_eos(&page)) finished = true;
      }
      finished = true;
    }
  }

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // An empty result also counts as failure.
  return !out.empty();
}

bool write_file(const std::string& path, const std::vector<unsigned char>& data) {
  // The temporary sits beside the target so the final name never holds a partly written file.
  std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose is checked as well, since buffered data can fail to reach the file only at close.
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  // Rename failures are reported through ec instead of an exception.
  if (ok) std::filesystem::rename(temporary, path, ec);
  if (!ok || ec) {
    // The leftover temporary is removed on any failure; a failure to remove it does not change the
    // result.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

bool decode_ogg_file(const std::string& path, std::vector<float>& interleaved, int& channels,
                     int& rate) {
  interleaved.clear();
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  // -1 asks for the info of the current logical bitstream.
  vorbis_info* info = ov_info(&vf, -1);
  bool ok = info != nullptr;
  if (ok) {
    // channels and rate are set only when info was found; otherwise they keep the caller's values.
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    for (;;) {
      float** pcm = nullptr;
      int section = 0;
      // Returns up to 4096 frames per channel, zero at end of file and negative on a read error.
      long n = ov_read_float(&vf, &pcm, 4096, &section);
      if (n == 0) break;
      // A read error returns false, though the samples read so far stay in interleaved.
      if (n < 0) {
        ok = false;
        break;
      }
      // Reinterleaves the per-channel arrays into frame order.
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) interleaved.push_back(pcm[c][i]);
    }
  }
  ov_clear(&vf);
  return ok;
}

}  // namespace snd
