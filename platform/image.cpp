// Pictures cut into strips of frames. Each strip keeps its pixels as loaded
// (for the collision test and the pixel readers) and, from its first draw, a
// premultiplied copy of each frame that pixman composes into the back buffer.
#include "platform/image.h"

#include <pixman.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"

namespace pf {

namespace {

int image_flags = 0;

constexpr int MAX_SIDE = 16384;
// Enlarged copies are kept up to this scale; larger ones are drawn scaled.
constexpr int MAX_ENLARGEMENT = 8;
constexpr long MAX_ENLARGED_PIXELS = 1 << 21;

// cos and sin of a clockwise turn, exact at the right angles so a sprite
// turned by 90 degrees lands on whole pixels.
void turn(double degrees, double& c, double& s) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360;
  if (r == 0) {
    c = 1, s = 0;
  } else if (r == 90) {
    c = 0, s = 1;
  } else if (r == 180) {
    c = -1, s = 0;
  } else if (r == 270) {
    c = 0, s = -1;
  } else {
    double rad = r * std::numbers::pi / 180;
    c = std::cos(rad);
    s = std::sin(rad);
  }
}

// The screen box around a w x h frame whose handle (hx, hy) is placed at
// (X, Y), scaled by (ax, ay), then turned by the cosine and sine (c, s).
void outline_box(int w, int h, double hx, double hy, double X, double Y, double ax, double ay,
                 double c, double s, double& x0, double& y0, double& x1, double& y1) {
  x0 = y0 = INFINITY;
  x1 = y1 = -INFINITY;
  const double corners[4][2] = {{0, 0}, {1.0 * w, 0}, {1.0 * w, 1.0 * h}, {0, 1.0 * h}};
  for (const auto& k : corners) {
    double lx = (k[0] - hx) * ax, ly = (k[1] - hy) * ay;
    double px = X + lx * c - ly * s, py = Y + lx * s + ly * c;
    x0 = std::min(x0, px);
    x1 = std::max(x1, px);
    y0 = std::min(y0, py);
    y1 = std::max(y1, py);
  }
}

}  // namespace

// ---- pictures decoded ahead ----

namespace {

// The file as it was when decoded: a load finds it the same, or decodes it
// again.
struct file_identity {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  long long modified = 0;
  bool operator==(const file_identity&) const = default;
};

file_identity identity_of(const std::string& real) {
  struct stat st;
  if (::stat(real.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

struct decoded_picture {
  enum : int { WAITING, DECODING, DONE, GIVEN_UP };  // GIVEN_UP: memory ran out; the load decodes
  std::atomic<int> state{WAITING};
  std::string path;
  file_identity file;
  bool ok = false;
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool alpha = false;
  std::string why;

  void decode() {
    try {
      const std::string real = resolve_path(path);
      file = identity_of(real);
      ok = read_png(real, rgba, w, h, alpha, &why);
      state.store(DONE);
    } catch (const std::bad_alloc&) {
      std::vector<unsigned char>().swap(rgba);
      helper_out_of_memory();
      state.store(GIVEN_UP);
    }
    state.notify_all();
  }
};

// Made once and never destroyed: decoder threads may still be at work when
// the program ends.
struct prefetch_list {
  std::mutex lock;
  std::multimap<std::string, std::shared_ptr<decoded_picture>> waiting;  // by the path loads name
};
prefetch_list& prefetched = *new prefetch_list;

// The picture decoded ahead for path, when there is one and its file has not
// changed since; one not yet begun is left to the caller to decode.
std::shared_ptr<decoded_picture> take_prefetched(const std::string& path, const std::string& real) {
  std::shared_ptr<decoded_picture> p;
  {
    std::lock_guard<std::mutex> hold(prefetched.lock);
    auto at = prefetched.waiting.find(path);
    if (at == prefetched.waiting.end()) return nullptr;
    p = std::move(at->second);
    prefetched.waiting.erase(at);
  }
  int waiting = decoded_picture::WAITING;
  if (p->state.compare_exchange_strong(waiting, decoded_picture::DECODING)) return nullptr;
  int st = p->state.load();
  for (; st == decoded_picture::DECODING; st = p->state.load()) p->state.wait(st);
  if (st == decoded_picture::GIVEN_UP || !(p->file == identity_of(real))) return nullptr;
  return p;
}

}  // namespace

void prefetch_pictures(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<decoded_picture>> list;
  {
    std::lock_guard<std::mutex> hold(prefetched.lock);
    prefetched.waiting.clear();
    for (const std::string& path : paths) {
      auto p = std::make_shared<decoded_picture>();
      p->path = path;
      prefetched.waiting.emplace(path, p);
      list.push_back(std::move(p));
    }
  }
  // Each thread takes every n-th picture, in the order the loads will ask.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const int n = std::clamp(cores - 1, 1, 8);
  for (int k = 0; k < n && k < static_cast<int>(list.size()); ++k) {
    std::vector<std::shared_ptr<decoded_picture>> share;
    for (size_t i = static_cast<size_t>(k); i < list.size(); i += static_cast<size_t>(n))
      share.push_back(list[i]);
    try {
      std::thread([share = std::move(share)] {
        for (const auto& p : share) {
          int waiting = decoded_picture::WAITING;
          if (p->state.compare_exchange_strong(waiting, decoded_picture::DECODING)) p->decode();
        }
      }).detach();
    } catch (const std::system_error&) {
      break;  // the loads decode for themselves
    }
  }
}

void set_auto_image_flags(int flags) { image_flags = flags; }

// A frame as pixman draws it, made at its first draw, once for each way it
// is mirrored: pixman's quick scaling paths only step forwards through a
// picture, so a mirrored draw samples a mirrored copy instead.
struct imagestrip::impl {
  struct copy {
    std::vector<uint32_t> px;  // premultiplied a8r8g8b8
    pixman_image_t* image = nullptr;
    // The last tint it was drawn with, kept: a tint tends to last (a fade, a
    // flash) while the same frames are drawn again and again.
    uint32_t tint = 0xffffff;
    std::vector<uint32_t> tinted_px;
    pixman_image_t* tinted = nullptr;
    // The last whole-number enlargement it was drawn at, kept: sprites and
    // tiles are drawn at one scale frame after frame, and a plain copy of an
    // enlarged picture is several times quicker than a scaling draw.
    int kx = 0, ky = 0;
    std::vector<uint32_t> big_px;
    pixman_image_t* big = nullptr;
    // The last alpha below 1 it was drawn at twice running, already
    // multiplied in (into the enlarged copy when the draw is enlarged): a
    // faint picture tends to stay faint (the fog), and a blend without a
    // mask is quicker. A fade asks a new alpha at every draw and keeps
    // blending through the mask.
    int faint_asked = 0;  // faint_key of the last draw through the mask
    int faint_key = 0;    // of faint: alpha, and the enlargement it was made from
    std::vector<uint32_t> faint_px;
    pixman_image_t* faint = nullptr;
    bool opaque = false;
    // The smallest box holding every texel that is not wholly see-through
    // (x0 == x1 when there is none): drawing nothing outside it changes
    // nothing, and the fog is a large picture mostly empty.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // For each row, the same from its first to past its last such texel
    // (first == past when there is none): the fog's rows are narrower than
    // its box, and a quarter of the box need not be blended.
    std::vector<std::pair<int, int>> rows;
  };
  std::vector<copy> copies;  // frame * 4 + (mirrored across ? 1 : 0) + (upside down ? 2 : 0)

  ~impl() {
    for (copy& c : copies) {
      if (c.image) pixman_image_unref(c.image);
      if (c.tinted) pixman_image_unref(c.tinted);
      if (c.big) pixman_image_unref(c.big);
      if (c.faint) pixman_image_unref(c.faint);
    }
  }
};

struct imagestrip_access {
  // picture, when given, holds the pixels at rgba and may be taken over:
  // frames as wide as the picture, one under another from the top, are
  // already in the order the strip keeps them.
  static std::shared_ptr<imagestrip> cut(const unsigned char* rgba, int pic_w, int pic_h, int w,
                                         int h, int first, int count, bool mask,
                                         std::vector<unsigned char>* picture = nullptr) {
    if (!rgba || pic_w <= 0 || pic_h <= 0 || pic_w > MAX_SIDE || pic_h > MAX_SIDE) return nullptr;
    if (w <= 0 || h <= 0 || w > pic_w || h > pic_h || first < 0 || count <= 0) return nullptr;
    long long across = pic_w / w, down = pic_h / h;
    if (static_cast<long long>(first) + count > across * down) return nullptr;

    std::shared_ptr<imagestrip> s(new imagestrip());
    s->w_ = w;
    s->h_ = h;
    s->count_ = count;
    const size_t frame_bytes = static_cast<size_t>(w) * h * 4;
    std::vector<unsigned char>& f = s->pixels_;
    if (picture && w == pic_w && first == 0) {
      f.swap(*picture);
      f.resize(frame_bytes * count);
    } else {
      f.reserve(frame_bytes * count);
      for (int n = 0; n < count; ++n) {
        int left = static_cast<int>((first + n) % across) * w;
        int top = static_cast<int>((first + n) / across) * h;
        for (int y = 0; y < h; ++y) {
          const unsigned char* row = rgba + (static_cast<size_t>(top + y) * pic_w + left) * 4;
          f.insert(f.end(), row, row + static_cast<size_t>(w) * 4);
        }
      }
    }
    if (mask) {
      for (size_t i = 0; i < f.size(); i += 4)
        if (f[i] == 0 && f[i + 1] == 0 && f[i + 2] == 0) f[i + 3] = 0;
    }
    return s;
  }

  static std::shared_ptr<imagestrip> load(const std::string& path, int w, int h, int first,
                                          int count) {
    std::vector<unsigned char> rgba;
    int pw = 0, ph = 0;
    bool alpha = false;
    std::string why;
    const std::string real = resolve_path(path);
    bool ok;
    if (std::shared_ptr<decoded_picture> p = take_prefetched(path, real)) {
      ok = p->ok;
      rgba.swap(p->rgba);
      pw = p->w;
      ph = p->h;
      alpha = p->alpha;
      why = p->why;
    } else {
      ok = read_png(real, rgba, pw, ph, alpha, &why);
    }
    if (!ok) {
      if (!why.empty()) report_damaged("Picture", path, why);
      return nullptr;
    }
    if (w == 0 && h == 0) w = pw, h = ph;
    return cut(rgba.data(), pw, ph, w, h, first, count, (image_flags & IMAGE_MASKED) != 0 && !alpha,
               &rgba);
  }

  // Frame n mirrored as asked, ready for pixman; null when it cannot be made.
  static imagestrip::impl::copy& picture(imagestrip& s, int n, bool across, bool down) {
    if (!s.drawn_) {
      s.drawn_ = std::make_unique<imagestrip::impl>();
      s.drawn_->copies.resize(static_cast<size_t>(s.count_) * 4);
    }
    imagestrip::impl::copy& c = s.drawn_->copies[static_cast<size_t>(n) * 4 + across + 2 * down];
    if (c.image) return c;
    int w = s.w_, h = s.h_;
    c.px.resize(static_cast<size_t>(w) * h);
    const unsigned char* in = s.pixels(n);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p =
            in + (static_cast<size_t>(down ? h - 1 - y : y) * w + (across ? w - 1 - x : x)) * 4;
        uint32_t a = p[3], r = p[0], g = p[1], b = p[2];
        // Pixel art is nearly all solid or clear: only the rest is multiplied.
        if (a == 0) {
          r = g = b = 0;
        } else if (a != 255) {
          r = (r * a + 127) / 255;
          g = (g * a + 127) / 255;
          b = (b * a + 127) / 255;
        }
        c.px[static_cast<size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | b;
      }
    // A frame without a see-through pixel is told so: pixman then copies it
    // instead of blending it.
    c.opaque = s.solid(n);
    c.x0 = w, c.y0 = h, c.x1 = c.y1 = 0;
    c.rows.assign(static_cast<size_t>(h), {0, 0});
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = c.px.data() + static_cast<size_t>(y) * w;
      int first = 0, past = w;
      while (first < w && row[first] >> 24 == 0) ++first;
      while (past > first && row[past - 1] >> 24 == 0) --past;
      if (first == past) continue;
      c.rows[static_cast<size_t>(y)] = {first, past};
      c.x0 = std::min(c.x0, first), c.x1 = std::max(c.x1, past);
      c.y0 = std::min(c.y0, y), c.y1 = y + 1;
    }
    if (c.x0 >= c.x1) c.x0 = c.x1 = c.y0 = c.y1 = 0;
    c.image = pixman_image_create_bits(c.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                       c.px.data(), w * 4);
    if (c.image) pixman_image_set_filter(c.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return c;
  }

  // The copy enlarged kx times across and ky times down, each texel
  // repeated; null when it cannot be made.
  static pixman_image_t* enlarged(imagestrip& s, imagestrip::impl::copy& c, int kx, int ky) {
    if (c.big && c.kx == kx && c.ky == ky) return c.big;
    if (c.big) pixman_image_unref(c.big);
    c.big = nullptr;
    const int w = s.w_, h = s.h_, bw = w * kx, bh = h * ky;
    c.big_px.resize(static_cast<size_t>(bw) * bh);
    for (int y = 0; y < h; ++y) {
      uint32_t* row = c.big_px.data() + static_cast<size_t>(y) * ky * bw;
      const uint32_t* in = c.px.data() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) std::fill_n(row + x * kx, kx, in[x]);
      for (int r = 1; r < ky; ++r) std::copy_n(row, bw, row + static_cast<size_t>(r) * bw);
    }
    c.big = pixman_image_create_bits(c.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, bw, bh,
                                     c.big_px.data(), bw * 4);
    c.kx = kx;
    c.ky = ky;
    return c.big;
  }

  // src (the copy, or its enlarged copy at kx x ky) with alpha already
  // multiplied in, made by pixman itself so every texel rounds as it does
  // when blended through a mask; null until the same alpha and enlargement
  // are asked twice running, or when it cannot be made.
  static pixman_image_t* faint(imagestrip::impl::copy& c, pixman_image_t* src, int alpha, int kx,
                               int ky) {
    const int key = alpha | kx << 8 | ky << 16;
    if (c.faint && c.faint_key == key) return c.faint;
    if (c.faint_asked != key) {
      c.faint_asked = key;
      return nullptr;
    }
    const int w = pixman_image_get_width(src), h = pixman_image_get_height(src);
    if (c.faint &&
        (pixman_image_get_width(c.faint) != w || pixman_image_get_height(c.faint) != h)) {
      pixman_image_unref(c.faint);
      c.faint = nullptr;
    }
    if (!c.faint) {
      c.faint_px.resize(static_cast<size_t>(w) * h);
      c.faint = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, c.faint_px.data(), w * 4);
      if (!c.faint) return nullptr;
      pixman_image_set_filter(c.faint, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    c.faint_key = 0;
    pixman_color_t see_through{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&see_through);
    if (!mask) return nullptr;
    pixman_image_set_transform(src, nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, src, mask, c.faint, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(mask);
    c.faint_key = key;
    return c.faint;
  }

  // The copy multiplied by the tint, channel by channel; null when it
  // cannot be made.
  static pixman_image_t* tinted(imagestrip& s, imagestrip::impl::copy& c, int r, int g, int b) {
    uint32_t tint =
        static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
    if (c.tinted && c.tint == tint) return c.tinted;
    if (!c.tinted) {
      c.tinted_px.resize(c.px.size());
      c.tinted =
          pixman_image_create_bits(PIXMAN_a8r8g8b8, s.w_, s.h_, c.tinted_px.data(), s.w_ * 4);
      if (!c.tinted) return nullptr;
      pixman_image_set_filter(c.tinted, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    pixman_color_t colour{static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                          static_cast<uint16_t>(b * 257), 0xffff};
    pixman_image_t* mask = pixman_image_create_solid_fill(&colour);
    if (!mask) return nullptr;
    // Each colour channel multiplied by its own part of the tint; alpha kept.
    pixman_image_set_component_alpha(mask, 1);
    pixman_image_set_transform(c.image, nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, c.image, mask, c.tinted, 0, 0, 0, 0, 0, 0, s.w_, s.h_);
    pixman_image_unref(mask);
    c.tint = tint;
    return c.tinted;
  }
};

std::shared_ptr<imagestrip> imagestrip::load(const std::string& path) {
  return imagestrip_access::load(path, 0, 0, 0, 1);
}

std::shared_ptr<imagestrip> imagestrip::load_strip(const std::string& path, int w, int h, int first,
                                                   int count) {
  if (w <= 0 || h <= 0) return nullptr;
  return imagestrip_access::load(path, w, h, first, count);
}

std::shared_ptr<imagestrip> imagestrip::from_rgba(const unsigned char* rgba, int pic_w, int pic_h,
                                                  int w, int h, int count, bool has_alpha) {
  return imagestrip_access::cut(rgba, pic_w, pic_h, w, h, 0, count,
                                (image_flags & IMAGE_MASKED) != 0 && !has_alpha);
}

imagestrip::~imagestrip() = default;

const unsigned char* imagestrip::pixels(int frame) const {
  if (frame < 0 || frame >= frames()) return nullptr;
  return pixels_.data() + static_cast<size_t>(frame) * w_ * h_ * 4;
}

bool imagestrip::solid(int frame) const {
  if (frame < 0 || frame >= frames()) return false;
  if (solid_.empty()) solid_.assign(static_cast<size_t>(count_), -1);
  signed char& known = solid_[static_cast<size_t>(frame)];
  if (known < 0) {
    const unsigned char* p = pixels(frame);
    known = 1;
    for (size_t i = 3; i < static_cast<size_t>(w_) * h_ * 4; i += 4)
      if (p[i] != 255) {
        known = 0;
        break;
      }
  }
  return known == 1;
}

namespace {

// Pixel (x, y) of a 32-bit image, when a w x h box from there lies inside it.
uint32_t* pixels_at(pixman_image_t* image, int x, int y, int w, int h, int& stride) {
  if (PIXMAN_FORMAT_BPP(pixman_image_get_format(image)) != 32 || x < 0 || y < 0 ||
      x + w > pixman_image_get_width(image) || y + h > pixman_image_get_height(image))
    return nullptr;
  stride = pixman_image_get_stride(image) / 4;
  return pixman_image_get_data(image) + static_cast<size_t>(y) * stride + x;
}

// The two draws a frame makes most, by our own loops and with the bytes
// pixman gives: a solid picture at full alpha onto the frame (the room's
// tiles) has its rows copied, without pixman's setup, which costs more than
// the copy for each of hundreds of small tiles; pictures into the veil (the
// fog) blend eight pixels at a step where the processor allows and without
// pixman's tests for clear and solid pixels, which mispredict on dithered
// art. False when the draw is left to pixman: a see-through picture onto
// the frame, a solid one into the veil, or a box outside either image.
//
// rows holds, for each texel row of the picture that src enlarges kx x ky
// times, its span of texels that are not wholly see-through.
bool land_plainly(pixman_image_t* src, int sx, int sy, pixman_image_t* canvas, int x, int y, int w,
                  int h, bool solid, const std::pair<int, int>* rows, int kx, int ky) {
  const bool veil = canvas_row_step() > 1;
  if (solid == veil) return false;
  int from_stride = 0, to_stride = 0;
  const uint32_t* from = pixels_at(src, sx, sy, w, h, from_stride);
  uint32_t* to = pixels_at(canvas, x, y, w, h, to_stride);
  if (!from || !to) return false;
  if (solid) {
    for (int r = 0; r < h; ++r)
      std::memcpy(to + static_cast<size_t>(r) * to_stride,
                  from + static_cast<size_t>(r) * from_stride, static_cast<size_t>(w) * 4);
  } else {
    for (int r = 0; r < h; ++r) {
      const auto [first, past] = rows[(sy + r) / ky];
      const int a = std::max(sx, first * kx) - sx, b = std::min(sx + w, past * kx) - sx;
      if (a < b)
        blend_row(from + static_cast<size_t>(r) * from_stride + a,
                  to + static_cast<size_t>(r) * to_stride + a, b - a);
    }
  }
  return true;
}

}  // namespace

void imagestrip::draw(double x, double y, int frame) {
  if (frame < 0 || frame >= frames()) return;
  double sx, sy;
  get_scale(sx, sy);
  if (sx == 0 || sy == 0 || seam::report_draw(this, frame, false, x, y, 0, 0)) return;
  pixman_image_t* canvas = display_canvas();
  if (!canvas) return;
  int alpha = static_cast<int>(std::lround(get_alpha() * 255));
  if (alpha <= 0) return;
  double ox, oy, c, s;
  get_origin(ox, oy);
  turn(get_rotation(), c, s);
  // The handle's place on screen; a mirrored axis samples the mirrored copy,
  // whose handle is as far from the other edge.
  double X = ox + x, Y = oy + y;
  bool across = sx < 0, down = sy < 0;
  double ax = std::abs(sx), ay = std::abs(sy);
  // Inside a veil each canvas row stands for several screen rows.
  if (const int rows = canvas_row_step(); rows > 1) {
    Y /= rows;
    ay /= rows;
  }
  double hx = across ? w_ - hx_ : hx_, hy = down ? h_ - hy_ : hy_;
  if (!std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(hx) || !std::isfinite(hy)) return;
  int r, g, b;
  get_colour(r, g, b);
  const bool tint = r != 255 || g != 255 || b != 255;
  // An untinted, unturned draw at a small whole-number scale copies the
  // frame's enlarged copy instead: the same texel lands on every pixel.
  auto whole = [](double k) { return k >= 2 && k <= MAX_ENLARGEMENT && k == std::floor(k); };
  const int kx = whole(ax) ? static_cast<int>(ax) : ax == 1 ? 1 : 0;
  const int ky = whole(ay) ? static_cast<int>(ay) : ay == 1 ? 1 : 0;
  const bool enlarge = !tint && c == 1 && s == 0 && kx > 0 && ky > 0 && kx * ky > 1 &&
                       static_cast<long>(w_) * kx * h_ * ky <= MAX_ENLARGED_PIXELS;
  int w = w_, h = h_;
  if (enlarge) {
    w *= kx, h *= ky, hx *= kx, hy *= ky;
    ax = ay = 1;
  }

  // The pixels whose centres fall inside the frame's outline on screen.
  double x0, y0, x1, y1;
  outline_box(w, h, hx, hy, X, Y, ax, ay, c, s, x0, y0, x1, y1);
  int cw = pixman_image_get_width(canvas), ch = pixman_image_get_height(canvas);
  auto first_centre = [](double v, int hi) {
    return static_cast<int>(std::clamp(std::ceil(v - 0.5), 0.0, static_cast<double>(hi)));
  };
  int left = first_centre(x0, cw), right = first_centre(x1, cw);
  int top = first_centre(y0, ch), bottom = first_centre(y1, ch);
  if (left >= right || top >= bottom) return;

  // Screen pixel (left + i, top + j) samples the frame where its centre
  // lands, taken back through the turn and the scale: the texel under that
  // point, as the collision test reads it. pixman takes the texel before an
  // exact edge, so the unmirrored axes are nudged by its smallest step; on a
  // mirrored copy that rule already picks the texel the original shows.
  double dx = left - X, dy = top - Y;
  double m[2][3] = {{c / ax, s / ax, hx + (c * dx + s * dy) / ax},
                    {-s / ay, c / ay, hy + (-s * dx + c * dy) / ay}};
  // Unscaled and unturned, every pixel samples the texel a whole number of
  // places from it: a plain copy, pixman's quickest path.
  bool plain = c == 1 && s == 0 && ax == 1 && ay == 1;
  int src_x = 0, src_y = 0;
  pixman_transform_t t{};
  if (plain) {
    double u = m[0][2] + 0.5, v = m[1][2] + 0.5;
    if (!(std::abs(u) < 1e9 && std::abs(v) < 1e9)) return;
    src_x = static_cast<int>(across ? std::ceil(u) - 1 : std::floor(u));
    src_y = static_cast<int>(down ? std::ceil(v) - 1 : std::floor(v));
  } else {
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        double v = m[row][col] * 65536;
        if (!(std::abs(v) < 2e9)) return;  // too small to see, or not a number
        t.matrix[row][col] = static_cast<pixman_fixed_t>(std::llround(v));
      }
    if (!across) t.matrix[0][2] += pixman_fixed_e;
    if (!down) t.matrix[1][2] += pixman_fixed_e;
    t.matrix[2][2] = pixman_fixed_1;
  }

  imagestrip::impl::copy& copy = imagestrip_access::picture(*this, frame, across, down);
  pixman_image_t* src = copy.image;
  if (!src) return;
  if (enlarge) {
    src = imagestrip_access::enlarged(*this, copy, kx, ky);
    if (!src) return;
  }
  if (tint) {
    src = imagestrip_access::tinted(*this, copy, r, g, b);
    if (!src) return;
  }
  if (plain) {
    // Only the part of the screen that samples the frame's visible box.
    const int kw = enlarge ? kx : 1, kh = enlarge ? ky : 1;
    const int l = std::max(left, left + copy.x0 * kw - src_x);
    const int r_ = std::min(right, left + copy.x1 * kw - src_x);
    const int t_ = std::max(top, top + copy.y0 * kh - src_y);
    const int b_ = std::min(bottom, top + copy.y1 * kh - src_y);
    if (l >= r_ || t_ >= b_) return;
    src_x += l - left, src_y += t_ - top;
    left = l, right = r_, top = t_, bottom = b_;
  }
  pixman_image_t* mask = nullptr;
  // An opaque picture blends through the mask as quickly as a faint copy
  // blends without one (pixman knows its alpha is constant).
  if (alpha < 255 && !tint && !copy.opaque) {
    if (pixman_image_t* baked =
            imagestrip_access::faint(copy, src, alpha, enlarge ? kx : 1, enlarge ? ky : 1)) {
      src = baked;
      alpha = 255;
    }
  }
  if (plain && alpha == 255 &&
      land_plainly(src, src_x, src_y, canvas, left, top, right - left, bottom - top, copy.opaque,
                   copy.rows.data(), enlarge ? kx : 1, enlarge ? ky : 1))
    return;
  if (alpha < 255) {
    pixman_color_t see_through{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    mask = pixman_image_create_solid_fill(&see_through);
    if (!mask) return;
  }
  pixman_image_set_transform(src, plain ? nullptr : &t);
  pixman_image_composite32(PIXMAN_OP_OVER, src, mask, canvas, src_x, src_y, 0, 0, left, top,
                           right - left, bottom - top);
  if (mask) pixman_image_unref(mask);
}

namespace {

// A frame placed as drawn: its handle at (x, y), scaled, then turned.
struct placed_frame {
  const unsigned char* px;
  int w, h;
  double hx, hy, x, y, sx, sy, c, s;

  placed_frame(const imagestrip& img, int frame, double x_, double y_, double rot, double sx_,
               double sy_)
      : px(img.pixels(frame)),
        w(img.width()),
        h(img.height()),
        hx(img.handle_x()),
        hy(img.handle_y()),
        x(x_),
        y(y_),
        sx(sx_),
        sy(sy_) {
    turn(rot, c, s);
  }

  bool usable() const {
    return px && sx != 0 && sy != 0 && std::isfinite(x) && std::isfinite(y) && std::isfinite(sx) &&
           std::isfinite(sy) && std::isfinite(c) && std::isfinite(hx) && std::isfinite(hy);
  }

  void bounds(double& x0, double& y0, double& x1, double& y1) const {
    outline_box(w, h, hx, hy, x, y, sx, sy, c, s, x0, y0, x1, y1);
  }

  // Whether the frame shows a solid pixel at screen point (qx, qy): the
  // point is taken back into the picture and the texel under it is read, as
  // nearest-neighbour drawing does at a pixel centre.
  bool solid_at(double qx, double qy) const {
    double dx = qx - x, dy = qy - y;
    double lx = dx * c + dy * s, ly = -dx * s + dy * c;
    double u = std::floor(hx + lx / sx), v = std::floor(hy + ly / sy);
    if (u < 0 || v < 0 || u >= w || v >= h) return false;
    return px[(static_cast<size_t>(v) * w + static_cast<size_t>(u)) * 4 + 3] >= 128;
  }
};

}  // namespace

bool images_collide(const imagestrip& a, int frame_a, double xa, double ya, double rot_a,
                    double sxa, double sya, const imagestrip& b, int frame_b, double xb, double yb,
                    double rot_b, double sxb, double syb) {
  placed_frame pa(a, frame_a, xa, ya, rot_a, sxa, sya);
  placed_frame pb(b, frame_b, xb, yb, rot_b, sxb, syb);
  if (!pa.usable() || !pb.usable()) return false;
  double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
  pa.bounds(ax0, ay0, ax1, ay1);
  pb.bounds(bx0, by0, bx1, by1);
  double x0 = std::max(ax0, bx0), x1 = std::min(ax1, bx1);
  double y0 = std::max(ay0, by0), y1 = std::min(ay1, by1);
  if (x0 >= x1 || y0 >= y1) return false;
  // Absurd scales are refused rather than looped over for minutes.
  if ((x1 - x0) * (y1 - y0) > 1 << 24 || std::abs(x0) > 1e9 || std::abs(y0) > 1e9) return false;
  // Every pixel whose centre lies in the overlap of the two outlines.
  long kx0 = static_cast<long>(std::ceil(x0 - 0.5)), kx1 = static_cast<long>(std::floor(x1 - 0.5));
  long ky0 = static_cast<long>(std::ceil(y0 - 0.5)), ky1 = static_cast<long>(std::floor(y1 - 0.5));
  for (long ky = ky0; ky <= ky1; ++ky) {
    double qy = ky + 0.5;
    for (long kx = kx0; kx <= kx1; ++kx) {
      double qx = kx + 0.5;
      if (pa.solid_at(qx, qy) && pb.solid_at(qx, qy)) return true;
    }
  }
  return false;
}

}  // namespace pf
