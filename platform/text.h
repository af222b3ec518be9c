// String helpers with the game's 1-based conventions.
#pragma once

#include <string>

namespace pf {

std::string left(const std::string& s, int n);
std::string right(const std::string& s, int n);
// From 1-based position start, n characters (n < 0: to the end).
std::string mid(const std::string& s, int start, int n = -1);
// 1-based position of sub in s at or after start; 0 when absent.
int instr(const std::string& s, const std::string& sub, int start = 1);
std::string upper(const std::string& s);
std::string lower(const std::string& s);
std::string str(int v);
std::string str(long long v);
// A real as the game prints it: shortest text that reads back the same
// single-precision value ("0.5", "3", "-1.25").
std::string str(double v);
// Leading optional sign and digits after optional spaces; 0 when none.
int to_int(const std::string& s);
std::string chr(int code);
// s for the terminal: a name read from a file (a map string, a high-score
// name) may carry control characters that would move the cursor, clear the
// screen or retitle the window, so each one is written as \x followed by
// its bytes' hex ("\x1b[2J"): the C0 controls and DEL, the C1 controls in
// UTF-8, and the bytes 0x80 to 0x9f that are not part of a well-formed UTF-8
// character (the C1 controls of an 8-bit terminal). Well-formed UTF-8
// letters and other bytes pass as they are.
std::string printable(const std::string& s);

}  // namespace pf
