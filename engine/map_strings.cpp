#include "engine/map_strings.h"

#include "platform/system.h"

namespace {

// Bank strings end at a multiple of 32 from the start of the file.
long align32(long offset) { return (offset + 31) & ~31L; }

}  // namespace

long stringwrite(const std::string& text, pf::bytebuffer& buffer, long offset) {
  long len = static_cast<long>(text.size());
  buffer.poke_byte(offset, static_cast<int>(len & 255));
  for (long i = 0; i < len; ++i)
    buffer.poke_byte(offset + 1 + i, static_cast<unsigned char>(text[static_cast<size_t>(i)]));
  buffer.poke_byte(offset + 1 + len, 0);
  return align32(offset + len + 2);
}

stringoffset stringread(const pf::bytebuffer& buffer, long offset) {
  stringoffset r;
  const long size = static_cast<long>(buffer.size());
  // A damaged file may leave the text unterminated: the end of the buffer
  // ends it then.
  for (long i = offset + 1; i >= 0 && i < size && buffer.data()[i] != 0; ++i)
    r.str += static_cast<char>(buffer.data()[i]);
  pf::print("[reading] " + r.str);
  r.offset = align32(offset + 1 + buffer.peek_byte(offset) + 1);
  return r;
}

int32_t sPeekInt(const pf::bytebuffer& buffer, long offset) { return buffer.peek_int(offset); }

// A stand-in until the room drawing's own version lands: strips are turned
// into textures at their first real draw, so there is nothing to warm yet.
int autodraw(const std::shared_ptr<pf::imagestrip>& picture, int count) {
  (void)picture;
  (void)count;
  return 0;
}
