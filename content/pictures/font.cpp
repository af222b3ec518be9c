// The game's text font: frame n holds the glyph of the (n+1)-th character of
// the glyph set, white on clear so that the drawing colour tints it; the
// frames after the set stay blank.
#include "content/pictures/glyphs.h"
#include "content/pictures/pictures.h"

namespace pic {

void draw_font(picture_list& out) {
  std::vector<canvas> frames;
  for (int n = 0; n < 64; ++n) {
    canvas f(8, 8);
    if (n < static_cast<int>(glyph_order.size()))
      f.text(0, 0, std::string(1, glyph_order[n]), white);
    frames.push_back(f);
  }
  out.push_back({"bitmap_font_1.png", make_strip(frames, 8)});
}

}  // namespace pic
