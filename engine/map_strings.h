// The map file's small helpers that other files reuse: the bank string (a
// length byte, the characters, a zero byte, then filler up to the next
// multiple of 32 counted from the start of the buffer), the integer reader,
// and the warm-up draw of a freshly loaded strip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/linklist.h"

// What reading a bank string gives: the text and where the next field starts.
class stringoffset : public pf::rootobject {
 public:
  long offset = 0;
  std::string str;
};

// The record keeps the length in one byte, so at most this many characters.
constexpr long MAXBANKSTRING = 255;

// Writes text (its first 255 characters) as a bank string at offset; returns
// where the next field starts.
long stringwrite(const std::string& text, pf::bytebuffer& buffer, long offset);
// Reads the bank string at offset up to its zero byte (or the end of the
// buffer) and prints "[reading] " and the text. The length byte only tells
// where the record ends.
stringoffset stringread(const pf::bytebuffer& buffer, long offset);
// The offset after the bank string at offset, or -1 when its record does not
// fit in the buffer or its text has no zero byte inside the record. Readers
// of untrusted files check every string with it before reading any.
long stringcheck(const pf::bytebuffer& buffer, long offset);
// The signed 32-bit little-endian integer at offset; 0 outside the buffer.
int32_t sPeekInt(const pf::bytebuffer& buffer, long offset);

// Draws frames 0 to count - 1 of a picture once each at (0, 0).
int autodraw(const std::shared_ptr<pf::imagestrip>& picture, int count);
