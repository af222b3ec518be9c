// The display on SDL2: one render-target texture the size of the game's
// screen receives every draw; presenting copies it to the window (scaled by
// whole pixels and letterboxed when the screen mode differs) and paces the
// presents so the game never runs faster than the rate it asked for.
#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "platform/system.h"

namespace pf {

namespace {

using clock_type = std::chrono::steady_clock;

// Only plain values here: images and fonts held by globals release their
// textures during static destruction and read these.
struct display_state {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  SDL_Surface* surface = nullptr;  // test mode: the off-screen picture
  bool video_started = false;
  bool test = false;
  bool vsync_on = false;
  int w = 0, h = 0, hz = 60;
  long frames = 0;
  long generation = 0;
  int shown_w = 0, shown_h = 0;  // renderer output size the mouse mapping was made for
  clock_type::time_point next_due{};
};
display_state d;

std::string app_title = "Pelloquin";
bool pointer_hidden = false;

struct drawing_state {
  int r = 255, g = 255, b = 255;
  double alpha = 1;
  int blend = BLEND_ALPHA;
  double sx = 1, sy = 1;
  double rotation = 0;
  double ox = 0, oy = 0;
  int cls_r = 0, cls_g = 0, cls_b = 0;
};
drawing_state ds;

int colour_component(double v) { return std::clamp(trunc_int(v), 0, 255); }

Uint8 alpha_byte() { return static_cast<Uint8>(std::lround(ds.alpha * 255)); }

// A point of a shape given relative to its corner at (x, y), scaled,
// rotated and placed as display.h says.
SDL_FPoint place(double x, double y, double lx, double ly, double c, double s) {
  double px = lx * ds.sx, py = ly * ds.sy;
  return SDL_FPoint{static_cast<float>(ds.ox + x + px * c - py * s),
                    static_cast<float>(ds.oy + y + px * s + py * c)};
}

// A convex polygon in the current colour, as a fan of triangles.
void fill_convex(const std::vector<SDL_FPoint>& pts) {
  if (pts.size() < 3) return;
  SDL_Color col{static_cast<Uint8>(ds.r), static_cast<Uint8>(ds.g), static_cast<Uint8>(ds.b),
                alpha_byte()};
  std::vector<SDL_Vertex> verts(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) verts[i] = SDL_Vertex{pts[i], col, SDL_FPoint{0, 0}};
  std::vector<int> idx;
  idx.reserve((pts.size() - 2) * 3);
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(d.renderer, nullptr, verts.data(), static_cast<int>(verts.size()),
                     idx.data(), static_cast<int>(idx.size()));
}

bool drawable() { return d.renderer && ds.sx != 0 && ds.sy != 0; }

bool has_mode(int w, int h, int hz, SDL_DisplayMode& found) {
  int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    if (m.w == w && m.h == h && (m.refresh_rate == hz || m.refresh_rate == 0)) {
      found = m;
      return true;
    }
  }
  return false;
}

// Where the picture goes in the window: scaled by whole pixels when the
// window is large enough, centred, black around it. The mouse follows the
// same mapping back to back-buffer pixels.
SDL_Rect picture_on_window() {
  int ow = d.w, oh = d.h;
  SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
  SDL_Rect r{0, 0, d.w, d.h};
  int whole = std::min(ow / d.w, oh / d.h);
  if (whole >= 1) {
    r.w = d.w * whole;
    r.h = d.h * whole;
  } else if (ow * d.h < oh * d.w) {  // a screen smaller than the picture
    r.w = ow;
    r.h = std::max(1, d.h * ow / d.w);
  } else {
    r.w = std::max(1, d.w * oh / d.h);
    r.h = oh;
  }
  r.x = (ow - r.w) / 2;
  r.y = (oh - r.h) / 2;
  if (ow != d.shown_w || oh != d.shown_h) {
    d.shown_w = ow;
    d.shown_h = oh;
    // Mouse events come in window units, which differ from renderer pixels
    // on high-density screens.
    int ww = ow, wh = oh;
    SDL_GetWindowSize(d.window, &ww, &wh);
    double ux = ow > 0 ? static_cast<double>(ww) / ow : 1, uy = oh > 0 ? static_cast<double>(wh) / oh : 1;
    set_mouse_mapping(ux * r.w / d.w, uy * r.h / d.h, ux * r.x, uy * r.y);
  }
  return r;
}

void fail(const std::string& what) {
  std::string why = SDL_GetError();
  close_graphics();
  fatal(what + ": " + why);
}

}  // namespace

void set_app_title(const std::string& title) {
  app_title = title;
  if (d.window) SDL_SetWindowTitle(d.window, title.c_str());
}

void graphics(int width, int height, int depth, int hz) {
  close_graphics();
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    fatal("Can't open a display of " + std::to_string(width) + "x" + std::to_string(height));
  // Ctrl+C and kill end the program the ordinary way; SDL would turn them
  // into a quit event that the game never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");

  d.w = width;
  d.h = height;
  d.hz = hz > 0 ? hz : 60;
  d.frames = 0;
  d.test = seam::test_mode();
  ++d.generation;

  if (d.test) {
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d.surface) fail("Can't make the off-screen picture");
    d.renderer = SDL_CreateSoftwareRenderer(d.surface);
    if (!d.renderer) fail("Can't make the off-screen renderer");
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("Can't start the video");
    d.video_started = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    SDL_DisplayMode mode{};
    bool exact = false;
    if (depth != 0) {
      exact = has_mode(width, height, d.hz, mode);
      flags |= exact ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // A desktop-fullscreen window is made at the desktop's size and corner:
    // without a window manager to resize it, a picture-sized one would show
    // the letterboxed picture cut off.
    int at = SDL_WINDOWPOS_CENTERED, ww = width, wh = height;
    SDL_DisplayMode desktop{};
    if (depth != 0 && !exact && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      at = 0;
      ww = desktop.w;
      wh = desktop.h;
    }
    d.window = SDL_CreateWindow(app_title.c_str(), at, at, ww, wh, flags);
    if (!d.window) fail("Can't open the display");
    if (exact) SDL_SetWindowDisplayMode(d.window, &mode);
    d.renderer = SDL_CreateRenderer(
        d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!d.renderer)
      d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!d.renderer) fail("Can't make a renderer");
    SDL_RendererInfo info;
    d.vsync_on = SDL_GetRendererInfo(d.renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_ShowCursor(pointer_hidden ? SDL_DISABLE : SDL_ENABLE);
  }

  d.target = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               width, height);
  if (!d.target) fail("Can't make the back buffer");
  SDL_SetTextureScaleMode(d.target, SDL_ScaleModeNearest);
  SDL_SetRenderTarget(d.renderer, d.target);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  d.next_due = clock_type::now();
  d.shown_w = d.shown_h = 0;
  if (d.window) picture_on_window();
  open_input();
  open_audio();
}

void close_graphics() {
  bool was_open = d.renderer != nullptr;
  if (d.target) SDL_DestroyTexture(d.target);
  if (d.renderer) SDL_DestroyRenderer(d.renderer);  // frees the images' textures too
  if (d.window) SDL_DestroyWindow(d.window);        // and puts the screen mode back
  if (d.surface) SDL_FreeSurface(d.surface);
  d.target = nullptr;
  d.renderer = nullptr;
  d.window = nullptr;
  d.surface = nullptr;
  if (d.video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  d.video_started = false;
  if (was_open) {
    set_mouse_mapping(1, 1, 0, 0);
    close_input();
  }
}

bool graphics_open() { return d.renderer != nullptr; }
int graphics_width() { return d.renderer ? d.w : 0; }
int graphics_height() { return d.renderer ? d.h : 0; }

SDL_Renderer* display_renderer() { return d.renderer; }
long display_generation() { return d.generation; }

void flip(bool vsync) {
  if (!d.renderer) return;
  if (d.test) {
    SDL_RenderFlush(d.renderer);
    ++d.frames;
    seam::on_present();
    return;
  }
  if (vsync != d.vsync_on && SDL_RenderSetVSync(d.renderer, vsync ? 1 : 0) == 0) d.vsync_on = vsync;

  // A fixed schedule of one present per 1/hz second. With vsync the present
  // itself waits for the retrace, so it may start a little early and let the
  // retrace decide; without (or when the driver ignores it) the schedule alone
  // holds the rate.
  auto interval = std::chrono::nanoseconds(1000000000LL / d.hz);
  auto start_at = vsync && d.vsync_on ? d.next_due - interval / 4 : d.next_due;
  if (clock_type::now() < start_at) std::this_thread::sleep_until(start_at);

  SDL_SetRenderTarget(d.renderer, nullptr);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  SDL_Rect shown = picture_on_window();
  SDL_RenderCopy(d.renderer, d.target, nullptr, &shown);
  SDL_RenderPresent(d.renderer);
  SDL_SetRenderTarget(d.renderer, d.target);
  ++d.frames;
  if (!audio_device_open()) mix_advance(MIX_RATE / d.hz);
  // Keeps the window answering the desktop even in loops that read no input.
  poll_system();

  // A late frame moves the schedule rather than earning a burst of quick ones.
  d.next_due = std::max(d.next_due + interval, clock_type::now());
}

long frame_count() { return d.frames; }

void hide_pointer() {
  pointer_hidden = true;
  if (d.video_started) SDL_ShowCursor(SDL_DISABLE);
}

void show_pointer() {
  pointer_hidden = false;
  if (d.video_started) SDL_ShowCursor(SDL_ENABLE);
}

void set_colour(double r, double g, double b) {
  ds.r = colour_component(r);
  ds.g = colour_component(g);
  ds.b = colour_component(b);
}
void get_colour(int& r, int& g, int& b) {
  r = ds.r;
  g = ds.g;
  b = ds.b;
}
void set_alpha(double a) { ds.alpha = std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0); }
double get_alpha() { return ds.alpha; }
void set_blend(int mode) { ds.blend = mode; }
int get_blend() { return ds.blend; }
void set_scale(double sx, double sy) {
  ds.sx = std::isfinite(sx) ? sx : 0;
  ds.sy = std::isfinite(sy) ? sy : 0;
}
void get_scale(double& sx, double& sy) {
  sx = ds.sx;
  sy = ds.sy;
}
void set_rotation(double degrees) { ds.rotation = std::isfinite(degrees) ? degrees : 0; }
double get_rotation() { return ds.rotation; }
void set_origin(double x, double y) {
  ds.ox = x;
  ds.oy = y;
}
void get_origin(double& x, double& y) {
  x = ds.ox;
  y = ds.oy;
}
void set_cls_colour(int r, int g, int b) {
  ds.cls_r = std::clamp(r, 0, 255);
  ds.cls_g = std::clamp(g, 0, 255);
  ds.cls_b = std::clamp(b, 0, 255);
}
void get_cls_colour(int& r, int& g, int& b) {
  r = ds.cls_r;
  g = ds.cls_g;
  b = ds.cls_b;
}

void cls() {
  if (!d.renderer) return;
  SDL_SetRenderDrawColor(d.renderer, static_cast<Uint8>(ds.cls_r), static_cast<Uint8>(ds.cls_g),
                         static_cast<Uint8>(ds.cls_b), 255);
  SDL_RenderClear(d.renderer);
}

void draw_rect(double x, double y, double w, double h) {
  if (!drawable()) return;
  if (std::fmod(ds.rotation, 360.0) == 0) {
    double w2 = w * ds.sx, h2 = h * ds.sy;
    double left = ds.ox + x + std::min(0.0, w2), top = ds.oy + y + std::min(0.0, h2);
    SDL_FRect r{static_cast<float>(left), static_cast<float>(top),
                static_cast<float>(std::abs(w2)), static_cast<float>(std::abs(h2))};
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(d.renderer, static_cast<Uint8>(ds.r), static_cast<Uint8>(ds.g),
                           static_cast<Uint8>(ds.b), alpha_byte());
    SDL_RenderFillRectF(d.renderer, &r);
    return;
  }
  double rad = ds.rotation * std::numbers::pi / 180;
  double c = std::cos(rad), s = std::sin(rad);
  fill_convex({place(x, y, 0, 0, c, s), place(x, y, w, 0, c, s), place(x, y, w, h, c, s),
               place(x, y, 0, h, c, s)});
}

void draw_oval(double x, double y, double w, double h) {
  if (!drawable()) return;
  double rad = ds.rotation * std::numbers::pi / 180;
  double c = std::cos(rad), s = std::sin(rad);
  double rx = std::abs(w * ds.sx) / 2, ry = std::abs(h * ds.sy) / 2;
  // Enough edges that none is longer than about three pixels.
  double around = 2 * std::numbers::pi * std::sqrt((rx * rx + ry * ry) / 2);
  int n = std::clamp(static_cast<int>(around / 3), 12, 360);
  std::vector<SDL_FPoint> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    double t = 2 * std::numbers::pi * i / n;
    pts.push_back(place(x, y, w / 2 + w / 2 * std::cos(t), h / 2 + h / 2 * std::sin(t), c, s));
  }
  fill_convex(pts);
}

void read_pixels(int x, int y, int w, int h, unsigned char* rgba_out) {
  if (!rgba_out || w <= 0 || h <= 0) return;
  std::memset(rgba_out, 0, static_cast<size_t>(w) * h * 4);
  if (!d.renderer) return;
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, d.w), y1 = std::min(y + h, d.h);
  if (x0 >= x1 || y0 >= y1) return;
  int cw = x1 - x0, ch = y1 - y0;
  std::vector<unsigned char> part(static_cast<size_t>(cw) * ch * 4);
  SDL_Rect r{x0, y0, cw, ch};
  if (SDL_RenderReadPixels(d.renderer, &r, SDL_PIXELFORMAT_RGBA32, part.data(), cw * 4) != 0) return;
  for (int row = 0; row < ch; ++row) {
    unsigned char* out = rgba_out + (static_cast<size_t>(y0 - y + row) * w + (x0 - x)) * 4;
    const unsigned char* in = part.data() + static_cast<size_t>(row) * cw * 4;
    for (int i = 0; i < cw; ++i) {
      out[i * 4 + 0] = in[i * 4 + 0];
      out[i * 4 + 1] = in[i * 4 + 1];
      out[i * 4 + 2] = in[i * 4 + 2];
      out[i * 4 + 3] = 255;  // the screen is opaque whatever was blended into it
    }
  }
}

std::shared_ptr<pixelbuffer> pixelbuffer::grab(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  auto p = std::make_shared<pixelbuffer>();
  p->w_ = w;
  p->h_ = h;
  p->data_ = std::make_unique<unsigned char[]>(static_cast<size_t>(w) * h * 4);
  read_pixels(x, y, w, h, p->data_.get());
  return p;
}

bool pixelbuffer::save_png(const std::string& path, int level) const {
  return write_png(resolve_path(path), data_.get(), w_, h_, std::clamp(level, 0, 9));
}

}  // namespace pf
