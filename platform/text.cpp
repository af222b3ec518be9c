// String helpers. Positions are 1-based and texts are byte strings, as the
// game's file formats and prompts treat them.
#include "platform/text.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace pf {

std::string left(const std::string& s, int n) {
  if (n <= 0) return {};
  return s.substr(0, static_cast<size_t>(n));
}

std::string right(const std::string& s, int n) {
  if (n <= 0) return {};
  size_t k = static_cast<size_t>(n);
  return k >= s.size() ? s : s.substr(s.size() - k);
}

std::string mid(const std::string& s, int start, int n) {
  long long from = start - 1LL;  // 0-based
  long long count = n < 0 ? static_cast<long long>(s.size()) : n;
  // Characters asked for before the first one do not exist: they shorten
  // the result instead of shifting it.
  if (from < 0) {
    if (n >= 0) count += from;
    from = 0;
  }
  if (count <= 0 || from >= static_cast<long long>(s.size())) return {};
  return s.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

int instr(const std::string& s, const std::string& sub, int start) {
  size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  if (from > s.size()) return 0;
  size_t at = s.find(sub, from);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string upper(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string str(int v) { return std::to_string(v); }
std::string str(long long v) { return std::to_string(v); }

std::string str(double v) {
  // The game's reals are single precision: print the float the value is
  // stored as, in plain decimals, with no more digits than it takes to read
  // the same float back.
  float f = static_cast<float>(v);
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
  if (f == 0.0f) return "0";
  char buf[128];
  auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

int to_int(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;  // saturate; clamped below
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

std::string chr(int code) {
  if (code < 0 || code > 255) return {};
  return std::string(1, static_cast<char>(code));
}

namespace {
// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts at s[i] (no overlong form, no surrogate, nothing past U+10FFFF), or
// 0 when none does.
size_t utf8_sequence(const std::string& s, size_t i) {
  const auto at = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the bounds of the second byte
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) low = 0xa0;
    if (c == 0xed) high = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    if (c == 0xf0) low = 0x90;
    if (c == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (i + length > s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
  return length;
}
}  // namespace

std::string printable(const std::string& s) {
  static const char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  auto escape = [&out](unsigned char c) {
    out += "\\x";
    out += HEX[c >> 4];
    out += HEX[c & 15];
  };
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t length = utf8_sequence(s, i);
    if (length == 0) {
      // A byte on its own: 0x80 to 0x9f are the C1 controls (0x9b starts a
      // control sequence as ESC [ does) on a terminal that takes 8-bit codes.
      if (c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f))
        escape(c);
      else
        out += static_cast<char>(c);
      ++i;
    } else if (c == 0xc2 && static_cast<unsigned char>(s[i + 1]) <= 0x9f) {
      escape(c);  // U+0080..U+009F: the same controls in UTF-8
      escape(static_cast<unsigned char>(s[i + 1]));
      i += 2;
    } else {
      out.append(s, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace pf
