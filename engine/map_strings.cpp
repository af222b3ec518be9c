#include "engine/map_strings.h"

#include <algorithm>

#include "platform/system.h"
#include "platform/text.h"

namespace {

// Bank strings end at a multiple of 32 from the start of the file.
long align32(long offset) { return (offset + 31) & ~31L; }

}  // namespace

long stringwrite(const std::string& text, pf::bytebuffer& buffer, long offset) {
  const long len = std::min(static_cast<long>(text.size()), MAXBANKSTRING);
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
  pf::print("[reading] " + pf::printable(r.str));
  r.offset = align32(offset + 1 + buffer.peek_byte(offset) + 1);
  return r;
}

long stringcheck(const pf::bytebuffer& buffer, long offset) {
  const long size = static_cast<long>(buffer.size());
  if (offset < 0 || offset >= size) return -1;
  const long len = buffer.peek_byte(offset);
  if (offset + 1 + len >= size) return -1;
  const unsigned char* text = buffer.data() + offset + 1;
  if (std::find(text, text + len + 1, 0) == text + len + 1) return -1;
  return align32(offset + len + 2);
}

int32_t sPeekInt(const pf::bytebuffer& buffer, long offset) { return buffer.peek_int(offset); }

// Drawing a strip once right after loading makes its textures, so the first
// frame that shows it does not pay for them.
int autodraw(const std::shared_ptr<pf::imagestrip>& picture, int count) {
  if (!picture) return 0;
  for (int f = 0; f < count; ++f) picture->draw(0, 0, f);
  return 0;
}
