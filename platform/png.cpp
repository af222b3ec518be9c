// PNG reading and writing through libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/image.h"

namespace pf {

namespace {

// Cursor over a file already read into memory: read_from_memory advances pos through the borrowed
// byte vector, which must stay alive until decoding ends.
struct png_reader {
  const std::vector<unsigned char>* data;
  size_t pos;
};

// libpng's read callback: it copies the next n bytes or raises png_error, which jumps back to
// read_png's setjmp; for example, with 100 bytes, pos 96 and n 8, nothing is copied.
void read_from_memory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<png_reader*>(png_get_io_ptr(png));
  if (r->pos + n > r->data->size()) png_error(png, "the file ends early");
  std::memcpy(out, r->data->data() + r->pos, n);
  r->pos += n;
}

void quiet_warning(png_structp, png_const_charp) {}
// A damaged picture is reported by the loader, once; libpng's message only
// goes into that report.
[[noreturn]] void quiet_error(png_structp png, png_const_charp message) {
  // Only read_png passes a std::string as the error pointer; encode_png passes none, so its
  // message is dropped.
  if (auto* why = static_cast<std::string*>(png_get_error_ptr(png))) *why = message ? message : "";
  png_longjmp(png, 1);
}

// No picture of the game is larger than this on a side; a header that claims
// more is refused before a pixel is allocated, so a small damaged file cannot
// ask for a gigabyte.
constexpr png_uint_32 MAX_SIDE = 1024;

}  // namespace

// Decodes any PNG colour type and depth into 8-bit RGBA rows with no padding. rgba, w, h and
// has_alpha change only on success; why gets a reason on failure.
bool read_png(const std::string& path, std::vector<unsigned char>& rgba, int& w, int& h,
              bool& has_alpha, std::string* why) {
  if (why) why->clear();
  std::vector<unsigned char> file;
  if (!read_file(path, file, MAX_PICTURE_BYTES)) return false;
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
    if (why) *why = "it is not a PNG picture";
    return false;
  }

  std::string message;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, quiet_error, quiet_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  std::vector<png_bytep> rows;
  std::vector<unsigned char> pixels;
  // Every png_error raised after this point lands here, and the read structures are freed before
  // returning.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (why) *why = "its PNG data cannot be used (" + message + ")";
    return false;
  }
  png_reader reader{&file, 0};
  png_set_read_fn(png, &reader, read_from_memory);
  // libpng then refuses an oversized header itself, before any pixel memory exists.
  png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  // Also catches a zero side, which the user limits do not cover.
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
    png_error(png, "no pixels, or more than 1024 a side");
  int colour_type = png_get_color_type(png, info);
  int depth = png_get_bit_depth(png, info);
  // Alpha comes from the colour type or, just below, from a tRNS chunk.
  bool alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0;

  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(png);
    alpha = true;
  }
  if (depth == 16) png_set_strip_16(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  // Layouts without any alpha get an opaque 0xff fourth byte, so every path ends at 4 bytes a
  // pixel; for example, 1-bit grey 10 wide is expanded to 8 bits, then to RGB, then filled to 40
  // bytes a row.
  if (!(colour_type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  // Makes png_read_image deliver interlaced pictures fully assembled.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Confirms the transforms above really gave 8-bit RGBA.
  if (png_get_rowbytes(png, info) != width * 4)
    png_error(png, "a pixel layout the game cannot use");

  pixels.resize(static_cast<size_t>(width) * height * 4);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = pixels.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  // Swapping hands over the pixels without copying them.
  rgba.swap(pixels);
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  has_alpha = alpha;
  return true;
}

// Reads only 24 bytes. IHDR must come first, and its big-endian width and height sit at offsets 16
// and 20, so a 640 x 480 file gives w 640 and h 480 without decoding.
bool read_png_size(const std::string& path, int& w, int& h) {
  // The signature, then the header chunk's length and name, then the sides.
  std::vector<unsigned char> head;
  if (!read_file_start(path, 24, head, MAX_PICTURE_BYTES) || head.size() < 24 ||
      png_sig_cmp(head.data(), 0, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return false;
  const png_uint_32 width = png_get_uint_32(head.data() + 16),
                    height = png_get_uint_32(head.data() + 20);
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

namespace {
// libpng's write callback: it appends each chunk to the output vector.
void write_to_memory(png_structp png, png_bytep in, png_size_t n) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), in, in + n);
}
void no_flush(png_structp) {}
}  // namespace

// Encodes w x h tightly packed RGBA, w * 4 bytes a row, as 8-bit RGBA without interlacing. On any
// failure out is left empty.
bool encode_png(const unsigned char* rgba, int w, int h, int level,
                std::vector<unsigned char>& out) {
  out.clear();
  if (!rgba || w <= 0 || h <= 0) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> rows(h);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, write_to_memory, no_flush);
  // The zlib compression level is passed on as given.
  png_set_compression_level(png, level);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y)
    rows[y] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * w * 4);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The file is replaced only when encoding succeeds and save_file_atomic reports moved.
bool write_png(const std::string& path, const unsigned char* rgba, int w, int h, int level) {
  std::vector<unsigned char> out;
  return encode_png(rgba, w, h, level, out) &&
         save_file_atomic(path, out.data(), out.size()) == move_result::moved;
}

}  // namespace pf
