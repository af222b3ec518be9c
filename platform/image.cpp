// Pictures cut into strips of frames. Each strip keeps its pixels on the CPU
// (for the collision test, and so pictures can be loaded with no display
// open) and makes one texture of all its frames the first time it is drawn
// on the current display.
#include "platform/image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/display.h"
#include "platform/files.h"

namespace pf {

namespace {

int image_flags = 0;

constexpr int MAX_SIDE = 16384;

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

}  // namespace

void set_auto_image_flags(int flags) { image_flags = flags; }
int auto_image_flags() { return image_flags; }

struct imagestrip::impl {
  SDL_Texture* texture = nullptr;
  long generation = -1;  // display the texture belongs to
  bool failed = false;   // too big for this renderer: draw nothing
  int columns = 1;       // frames per row in the texture
};

struct imagestrip_access {
  static std::shared_ptr<imagestrip> cut(const unsigned char* rgba, int pic_w, int pic_h, int w,
                                         int h, int first, int count, bool mask) {
    if (!rgba || pic_w <= 0 || pic_h <= 0 || pic_w > MAX_SIDE || pic_h > MAX_SIDE) return nullptr;
    if (w <= 0 || h <= 0 || w > pic_w || h > pic_h || first < 0 || count <= 0) return nullptr;
    long long across = pic_w / w, down = pic_h / h;
    if (static_cast<long long>(first) + count > across * down) return nullptr;

    std::shared_ptr<imagestrip> s(new imagestrip());
    s->w_ = w;
    s->h_ = h;
    s->frames_.resize(count);
    for (int n = 0; n < count; ++n) {
      int left = static_cast<int>((first + n) % across) * w;
      int top = static_cast<int>((first + n) / across) * h;
      std::vector<unsigned char>& f = s->frames_[n];
      f.resize(static_cast<size_t>(w) * h * 4);
      for (int y = 0; y < h; ++y)
        std::memcpy(f.data() + static_cast<size_t>(y) * w * 4,
                    rgba + (static_cast<size_t>(top + y) * pic_w + left) * 4,
                    static_cast<size_t>(w) * 4);
      if (mask) {
        for (size_t i = 0; i < f.size(); i += 4)
          if (f[i] == 0 && f[i + 1] == 0 && f[i + 2] == 0) f[i + 3] = 0;
      }
    }
    return s;
  }

  static std::shared_ptr<imagestrip> load(const std::string& path, int w, int h, int first,
                                          int count) {
    std::vector<unsigned char> rgba;
    int pw = 0, ph = 0;
    bool alpha = false;
    std::string why;
    if (!read_png(resolve_path(path), rgba, pw, ph, alpha, &why)) {
      if (!why.empty()) report_damaged("Picture", path, why);
      return nullptr;
    }
    if (w == 0 && h == 0) w = pw, h = ph;
    return cut(rgba.data(), pw, ph, w, h, first, count,
               (image_flags & IMAGE_MASKED) != 0 && !alpha);
  }

  // The strip's texture on the current display, made when missing; null
  // when it cannot be made.
  static SDL_Texture* texture(imagestrip& s) {
    SDL_Renderer* r = display_renderer();
    if (!r) return nullptr;
    if (!s.gpu_) s.gpu_ = std::make_unique<imagestrip::impl>();
    imagestrip::impl& g = *s.gpu_;
    if (g.generation == display_generation()) return g.failed ? nullptr : g.texture;
    // A texture of an earlier display went with its renderer.
    g.texture = nullptr;
    g.generation = display_generation();
    g.failed = true;

    SDL_RendererInfo info;
    int max_w = MAX_SIDE, max_h = MAX_SIDE;
    if (SDL_GetRendererInfo(r, &info) == 0) {
      if (info.max_texture_width > 0) max_w = info.max_texture_width;
      if (info.max_texture_height > 0) max_h = info.max_texture_height;
    }
    int count = s.frames();
    int cols = std::clamp(max_w / s.w_, 1, count);
    int rows = (count + cols - 1) / cols;
    if (s.w_ > max_w || static_cast<long long>(rows) * s.h_ > max_h) return nullptr;

    int tw = cols * s.w_, th = rows * s.h_;
    std::vector<unsigned char> sheet(static_cast<size_t>(tw) * th * 4, 0);
    for (int n = 0; n < count; ++n) {
      int left = (n % cols) * s.w_, top = (n / cols) * s.h_;
      for (int y = 0; y < s.h_; ++y)
        std::memcpy(sheet.data() + (static_cast<size_t>(top + y) * tw + left) * 4,
                    s.frames_[n].data() + static_cast<size_t>(y) * s.w_ * 4,
                    static_cast<size_t>(s.w_) * 4);
    }
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, sheet.data(), tw * 4) != 0) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    g.texture = t;
    g.columns = cols;
    g.failed = false;
    return t;
  }
};

std::shared_ptr<imagestrip> imagestrip::load(const std::string& path) {
  return imagestrip_access::load(path, 0, 0, 0, 1);
}

std::shared_ptr<imagestrip> imagestrip::load_strip(const std::string& path, int w, int h,
                                                   int first, int count) {
  if (w <= 0 || h <= 0) return nullptr;
  return imagestrip_access::load(path, w, h, first, count);
}

std::shared_ptr<imagestrip> imagestrip::from_rgba(const unsigned char* rgba, int pic_w, int pic_h,
                                                  int w, int h, int count, bool has_alpha) {
  return imagestrip_access::cut(rgba, pic_w, pic_h, w, h, 0, count,
                                (image_flags & IMAGE_MASKED) != 0 && !has_alpha);
}

imagestrip::~imagestrip() {
  if (gpu_ && gpu_->texture && gpu_->generation == display_generation() && display_renderer())
    SDL_DestroyTexture(gpu_->texture);
}

const unsigned char* imagestrip::pixels(int frame) const {
  if (frame < 0 || frame >= frames()) return nullptr;
  return frames_[frame].data();
}

void imagestrip::draw(double x, double y, int frame) {
  if (frame < 0 || frame >= frames()) return;
  double sx, sy;
  get_scale(sx, sy);
  if (sx == 0 || sy == 0) return;
  SDL_Renderer* r = display_renderer();
  SDL_Texture* t = imagestrip_access::texture(*this);
  if (!t) return;

  int cr, cg, cb;
  get_colour(cr, cg, cb);
  SDL_SetTextureColorMod(t, static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb));
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(get_alpha() * 255)));

  double ox, oy;
  get_origin(ox, oy);
  double ax = std::abs(sx), ay = std::abs(sy);
  // Where the handle sits in the picture as it appears, mirrored or not;
  // SDL mirrors inside the destination and then turns about the centre given.
  double hx = sx < 0 ? w_ - hx_ : hx_;
  double hy = sy < 0 ? h_ - hy_ : hy_;
  SDL_FRect dst{static_cast<float>(ox + x - hx * ax), static_cast<float>(oy + y - hy * ay),
                static_cast<float>(w_ * ax), static_cast<float>(h_ * ay)};
  int cols = gpu_->columns;
  SDL_Rect src{(frame % cols) * w_, (frame / cols) * h_, w_, h_};
  int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
  double rot = get_rotation();
  if (flip == 0 && std::fmod(rot, 360.0) == 0) {
    SDL_RenderCopyF(r, t, &src, &dst);
  } else {
    SDL_FPoint centre{static_cast<float>(hx * ax), static_cast<float>(hy * ay)};
    SDL_RenderCopyExF(r, t, &src, &dst, rot, &centre, static_cast<SDL_RendererFlip>(flip));
  }
}

namespace {

// A frame placed as drawn: its handle at (x, y), scaled, then turned.
struct placed_frame {
  const unsigned char* px;
  int w, h;
  double hx, hy, x, y, sx, sy, c, s;

  placed_frame(const imagestrip& img, int frame, double x_, double y_, double rot, double sx_,
               double sy_)
      : px(img.pixels(frame)), w(img.width()), h(img.height()), hx(img.handle_x()),
        hy(img.handle_y()), x(x_), y(y_), sx(sx_), sy(sy_) {
    turn(rot, c, s);
  }

  bool usable() const {
    return px && sx != 0 && sy != 0 && std::isfinite(x) && std::isfinite(y) &&
           std::isfinite(sx) && std::isfinite(sy) && std::isfinite(c) && std::isfinite(hx) &&
           std::isfinite(hy);
  }

  void bounds(double& x0, double& y0, double& x1, double& y1) const {
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    const double corners[4][2] = {{0, 0}, {1.0 * w, 0}, {1.0 * w, 1.0 * h}, {0, 1.0 * h}};
    for (const auto& k : corners) {
      double lx = (k[0] - hx) * sx, ly = (k[1] - hy) * sy;
      double px_ = x + lx * c - ly * s, py_ = y + lx * s + ly * c;
      x0 = std::min(x0, px_);
      x1 = std::max(x1, px_);
      y0 = std::min(y0, py_);
      y1 = std::max(y1, py_);
    }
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
                    double sxa, double sya, const imagestrip& b, int frame_b, double xb,
                    double yb, double rot_b, double sxb, double syb) {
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
