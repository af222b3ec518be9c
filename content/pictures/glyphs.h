// The shapes of the bitmap fonts' glyphs, as rows of '#' (ink) and '.'
// (empty). The 8 x 8 font is the game's text font; its glyph order is the
// order of the game's font strip.
#pragma once

#include <string>

namespace pic {

// The 45 characters of the text font, in frame order.
inline const std::string glyph_order = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.!?:,' <>";

// The 8 rows of 8 cells of an upper-case character of the text font, or null
// when the font has no glyph for it. Lower case is drawn as upper case.
const char* const* glyph8(char ch);

// The 7 rows of 5 cells of the narrow label font, or null.
const char* const* glyph5(char ch);

}  // namespace pic
