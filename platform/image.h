// Pictures: PNG loading into strips of equal frames, drawing under the
// drawing state, the pixel-exact collision test and PNG writing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pf {

// Flags for loading. The game sets IMAGE_MASKED for everything it loads:
// pictures without an alpha channel become transparent on pure black. Every
// picture is unfiltered (nearest neighbour).
constexpr int IMAGE_MASKED = 1;
void set_auto_image_flags(int flags);

// Starts decoding these picture files on other cores, in this order, so that
// loads that follow, named by the same paths, find them decoded. Each is
// used by one load, and only while its file is unchanged; a new list
// replaces the last.
void prefetch_pictures(const std::vector<std::string>& paths);

class imagestrip {
 public:
  // One frame of the whole picture. Null when the file is missing or is not a
  // readable PNG; a damaged one is also reported (report_damaged).
  static std::shared_ptr<imagestrip> load(const std::string& path);
  // count frames of w x h cut left to right, top to bottom, starting at frame
  // first of the picture. Null when the file fails or holds fewer frames.
  static std::shared_ptr<imagestrip> load_strip(const std::string& path, int w, int h, int first,
                                                int count);
  // A strip cut from a picture already in memory (pic_w x pic_h RGBA pixels),
  // the same way load_strip cuts a file, from frame 0; masked like a file
  // without alpha only when the auto flags ask for it and has_alpha is false.
  static std::shared_ptr<imagestrip> from_rgba(const unsigned char* rgba, int pic_w, int pic_h,
                                               int w, int h, int count, bool has_alpha = true);
  ~imagestrip();

  int width() const { return w_; }   // frame width
  int height() const { return h_; }  // frame height
  int frames() const { return count_; }

  void set_handle(double x, double y) {
    hx_ = x;
    hy_ = y;
  }
  void mid_handle() {
    hx_ = w_ / 2.0;
    hy_ = h_ / 2.0;
  }
  double handle_x() const { return hx_; }
  double handle_y() const { return hy_; }

  // Draws frame n (ignored when out of range) with its handle at (x, y) under
  // the current colour, alpha, blend, scale, rotation and origin.
  void draw(double x, double y, int frame = 0);

  // RGBA pixels of frame n, w*h*4 bytes; null when out of range.
  const unsigned char* pixels(int frame) const;
  // Whether frame n has no see-through pixel, so a plain draw of it at
  // full alpha hides everything under it; false when out of range.
  bool solid(int frame) const;

  struct impl;

 private:
  imagestrip() = default;
  int w_ = 0, h_ = 0;
  double hx_ = 0, hy_ = 0;
  int count_ = 0;
  std::vector<unsigned char> pixels_;       // as loaded, RGBA, frame after frame
  std::unique_ptr<impl> drawn_;             // as pixman draws them, made at first draw
  mutable std::vector<signed char> solid_;  // by frame, -1 until asked
  friend struct imagestrip_access;
};

// Pixel-exact overlap of two frames, each placed as it would be drawn: its
// handle at (x, y), scaled (negative mirrors) and rotated about the handle.
// A pixel is solid where its alpha is 128 or more.
bool images_collide(const imagestrip& a, int frame_a, double xa, double ya, double rot_a,
                    double sxa, double sya, const imagestrip& b, int frame_b, double xb, double yb,
                    double rot_b, double sxb, double syb);

// Decodes a PNG file (palette, grey, 16-bit and tRNS expanded) to RGBA.
// has_alpha tells whether the file carried alpha (an alpha channel or tRNS).
// When the file could be read but not decoded, why (if given) says why; it
// stays empty for a file that is missing or unreadable.
bool read_png(const std::string& path, std::vector<unsigned char>& rgba, int& w, int& h,
              bool& has_alpha, std::string* why = nullptr);
// The sides a PNG file's header gives, read without the rest of the file;
// false when the file cannot be read or its header is not a usable one.
bool read_png_size(const std::string& path, int& w, int& h);
// RGBA pixels as the bytes of a PNG file at the given zlib level; false when
// they cannot be encoded.
bool encode_png(const unsigned char* rgba, int w, int h, int level,
                std::vector<unsigned char>& out);
// Writes RGBA pixels as a PNG at the given zlib level through a temporary
// file renamed over the target.
bool write_png(const std::string& path, const unsigned char* rgba, int w, int h, int level = 5);

}  // namespace pf
