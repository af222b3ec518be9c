// TrueType fonts rasterised at one pixel size, and a small built-in font used
// while none is selected.
#pragma once

#include <memory>
#include <string>

namespace pf {

constexpr int FONT_SMOOTH = 1;  // anti-aliased glyphs

class rasterfont {
 public:
  // Null when the file is missing or cannot be read as a font; a damaged one
  // is also reported (report_damaged).
  static std::shared_ptr<rasterfont> load(const std::string& path, int pixel_size,
                                          int flags = FONT_SMOOTH);
  ~rasterfont();
  struct impl;
  impl* get() const { return impl_.get(); }

 private:
  rasterfont() = default;
  std::unique_ptr<impl> impl_;
};

// Null selects the built-in font.
void set_font(std::shared_ptr<rasterfont> font);
std::shared_ptr<rasterfont> get_font();
// Width and height in pixels of text in the current font, before scaling.
int text_width(const std::string& text);
int text_height();
// Draws text with its top-left corner at (x, y) in the current colour, alpha
// and scale (rotation is not applied to text).
void draw_text(const std::string& text, double x, double y);

}  // namespace pf
