// Ogg Vorbis files for the game's sounds: encoding (libvorbisenc), writing
// without ever leaving a half-written file under the final name, and reading
// back for the maker's own checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// Encodes interleaved samples (-1 to 1) as variable-bit-rate Ogg Vorbis at
// the given quality (-0.1 to 1). The stream serial number is fixed by the
// caller so the same sound always gives the same bytes.
bool encode_ogg(const std::vector<float>& interleaved, int channels, int rate, float quality,
                uint32_t serial, std::vector<unsigned char>& out);

// Writes to a temporary file beside path, then renames it over path.
bool write_file(const std::string& path, const std::vector<unsigned char>& data);

// Decodes a whole Ogg Vorbis file; false when it cannot be read.
bool decode_ogg_file(const std::string& path, std::vector<float>& interleaved, int& channels,
                     int& rate);

}  // namespace snd
