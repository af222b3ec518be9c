// The reference drawing: each strip becomes one texture of all its frames,
// drawn with the colour and alpha as texture modulation, mirrored and turned
// by SDL_RenderCopyEx, shapes as filled rectangles and triangle fans.
#include "sdl_reference.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <vector>

#include "platform/image.h"

namespace sdl_reference {

namespace {

// Holds one texture with all of a strip's frames, laid out in rows of `columns` frames each.
struct sheet {
  SDL_Texture* texture = nullptr;
  int columns = 1;
};

// open() creates the surface, then a software renderer over it, then a target texture on that
// renderer; close() clears all three back to null.
SDL_Surface* surface = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* target = nullptr;
// Keyed by the strip and its first frame's pixels, so a strip freed and
// another made at its address is not mistaken for it.
std::map<std::pair<const pf::imagestrip*, const unsigned char*>, sheet> sheets;

// Builds each strip's texture once and caches it under its key. At most 16384 / w frames go on a
// row. For example, 4 frames 16 wide give 1024 clamped to 4 columns, one row and a 64 x 16
// texture.
sheet* sheet_of(pf::imagestrip& s) {
  auto key = std::make_pair(&s, s.pixels(0));
  auto found = sheets.find(key);
  if (found != sheets.end()) return &found->second;
  int count = s.frames(), w = s.width(), h = s.height();
  int cols = std::clamp(16384 / w, 1, count), rows = (count + cols - 1) / cols;
  int tw = cols * w, th = rows * h;
  std::vector<unsigned char> px(static_cast<size_t>(tw) * th * 4, 0);
  // Copies each pixel row of frame n into its cell: sheet row (n / cols) * h + y, starting at
  // column (n % cols) * w.
  for (int n = 0; n < count; ++n)
    for (int y = 0; y < h; ++y)
      std::memcpy(&px[(static_cast<size_t>((n / cols) * h + y) * tw + (n % cols) * w) * 4],
                  s.pixels(n) + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  sheet made;
  made.texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
  if (made.texture) {
    SDL_UpdateTexture(made.texture, nullptr, px.data(), tw * 4);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
  }
  made.columns = cols;
  // A sheet whose texture could not be made is cached too, so creation is not retried and draw()
  // skips that strip.
  return &(sheets[key] = made);
}

// Scales the local point by sx and sy, rotates it, then adds the origin and position. For example,
// lx = 2 with sx = 4 gives px = 8; at 90 degrees (cs = 0, sn = 1) that lands at (ox + x, oy + y +
// 8).
SDL_FPoint place(const pf::seam::draw_call& c, double lx, double ly, double cs, double sn) {
  double px = lx * c.sx, py = ly * c.sy;
  return SDL_FPoint{static_cast<float>(c.ox + c.x + px * cs - py * sn),
                    static_cast<float>(c.oy + c.y + px * sn + py * cs)};
}

// Fans the polygon from its first point, so n points make n - 2 triangles and fewer than three
// make none. The alpha is rounded, so 0.5 becomes 128.
void fill_convex(const pf::seam::draw_call& c, const std::vector<SDL_FPoint>& pts) {
  SDL_Color col{static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                static_cast<Uint8>(std::lround(c.alpha * 255))};
  std::vector<SDL_Vertex> verts;
  for (const SDL_FPoint& p : pts) verts.push_back(SDL_Vertex{p, col, SDL_FPoint{0, 0}});
  std::vector<int> idx;
  for (size_t i = 1; i + 1 < pts.size(); ++i)
    idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

}  // namespace

// Closes first, so opening twice leaves no renderer behind. Each step runs only if the one before
// it succeeded; without a target, the renderer draws straight to the surface.
void open(int w, int h) {
  close();
  surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  target = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, w, h)
                    : nullptr;
  if (target) SDL_SetRenderTarget(renderer, target);
}

void close() {
  // Stops diverting first, so no game draw reaches a renderer that is being destroyed.
  divert(false);
  sheets.clear();  // the textures go with their renderer
  if (target) SDL_DestroyTexture(target);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  target = nullptr;
  renderer = nullptr;
  surface = nullptr;
}

void cls(int r, int g, int b) {
  // Does nothing until open() has made a renderer; draw() checks the same way.
  if (!renderer) return;
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(r), static_cast<Uint8>(g),
                         static_cast<Uint8>(b), 255);
  SDL_RenderClear(renderer);
}

void draw(const pf::seam::draw_call& c) {
  if (!renderer) return;
  if (!c.strip) {
    double rad = c.rotation * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
    // A negative scale mirrors the rectangle, so min(0, w2) moves its left edge. For example, w =
    // 10 with sx = -4 gives w2 = -40: the rectangle starts 40 left of x and is 40 wide.
    if (!c.oval && std::fmod(c.rotation, 360.0) == 0) {
      double w2 = c.w * c.sx, h2 = c.h * c.sy;
      SDL_FRect r{static_cast<float>(c.ox + c.x + std::min(0.0, w2)),
                  static_cast<float>(c.oy + c.y + std::min(0.0, h2)),
                  static_cast<float>(std::abs(w2)), static_cast<float>(std::abs(h2))};
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                             static_cast<Uint8>(c.b),
                             static_cast<Uint8>(std::lround(c.alpha * 255)));
      SDL_RenderFillRectF(renderer, &r);
    } else if (!c.oval) {
      fill_convex(c, {place(c, 0, 0, cs, sn), place(c, c.w, 0, cs, sn), place(c, c.w, c.h, cs, sn),
                      place(c, 0, c.h, cs, sn)});
    } else {
      double rx = std::abs(c.w * c.sx) / 2, ry = std::abs(c.h * c.sy) / 2;
      // Uses about one segment per three pixels of a circle with the radii's root mean square,
      // clamped to 12 to 360. For example, rx = ry = 30 gives 2 * pi * 30 / 3 = 62.8, so 62
      // points.
      int n = std::clamp(
          static_cast<int>(2 * std::numbers::pi * std::sqrt((rx * rx + ry * ry) / 2) / 3), 12, 360);
      std::vector<SDL_FPoint> pts;
      for (int i = 0; i < n; ++i) {
        double t = 2 * std::numbers::pi * i / n;
        pts.push_back(
            place(c, c.w / 2 + c.w / 2 * std::cos(t), c.h / 2 + c.h / 2 * std::sin(t), cs, sn));
      }
      fill_convex(c, pts);
    }
    return;
  }
  sheet* s = sheet_of(*c.strip);
  if (!s->texture) return;
  SDL_SetTextureColorMod(s->texture, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                         static_cast<Uint8>(c.b));
  SDL_SetTextureAlphaMod(s->texture, static_cast<Uint8>(std::lround(c.alpha * 255)));
  int w = c.strip->width(), h = c.strip->height();
  double ax = std::abs(c.sx), ay = std::abs(c.sy);
  // Mirroring moves the handle to the other side. For example, in a strip 16 wide, a handle at hx
  // = 4 becomes 12 when sx < 0.
  double hx = c.sx < 0 ? w - c.hx : c.hx, hy = c.sy < 0 ? h - c.hy : c.hy;
  SDL_FRect dst{static_cast<float>(c.ox + c.x - hx * ax), static_cast<float>(c.oy + c.y - hy * ay),
                static_cast<float>(w * ax), static_cast<float>(h * ay)};
  // Picks frame c.frame's cell in the sheet, using the same layout as sheet_of().
  SDL_Rect src{(c.frame % s->columns) * w, (c.frame / s->columns) * h, w, h};
  int flip = (c.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.sy < 0 ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0 && std::fmod(c.rotation, 360.0) == 0) {
    SDL_RenderCopyF(renderer, s->texture, &src, &dst);
  } else {
    SDL_FPoint centre{static_cast<float>(hx * ax), static_cast<float>(hy * ay)};
    // The turn and flip happen about the handle, given relative to dst's corner, so the handle
    // stays at (x, y).
    SDL_RenderCopyExF(renderer, s->texture, &src, &dst, c.rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void divert(bool on) {
  if (on)
    pf::seam::set_draw_hook([](const pf::seam::draw_call& c) {
      draw(c);
      return true;
    });
  else
    pf::seam::set_draw_hook(nullptr);
}

void side_by_side(benchmark::State& state, const std::function<void()>& frame) {
  using clock = std::chrono::steady_clock;
  double ours = 0, theirs = 0;
  // Each pass draws the frame through the game first, then through the reference. The reference is
  // cleared to the game's clear colour, and only the game's time is given to the benchmark.
  for (auto _ : state) {
    auto t0 = clock::now();
    frame();
    auto t1 = clock::now();
    divert(true);
    int r, g, b;
    pf::get_cls_colour(r, g, b);
    cls(r, g, b);
    frame();
    // Flushes the batched SDL commands, so their drawing falls inside the reference's timed span.
    SDL_RenderFlush(renderer);
    divert(false);
    auto t2 = clock::now();
    double mine = std::chrono::duration<double>(t1 - t0).count();
    ours += mine;
    theirs += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(mine);
  }
  // Uses at least 1 as the divisor, so a run with no iterations does not divide by zero.
  double n = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["sdl_ms"] = theirs / n * 1000;
  state.counters["x_faster"] = ours > 0 ? theirs / ours : 0;
}

}  // namespace sdl_reference
