// The display: every draw is composed with pixman into one buffer the size of
// the game's screen; presenting hands that buffer to the window system, a
// window's in its own picture and a fullscreen one's as one streaming texture
// of a renderer (scaled by whole pixels and letterboxed when the screen mode
// differs), and paces the presents so the game never runs faster than the
// rate it asked for. The test display composes the same way and shows
// nothing.
#include "platform/display.h"

#include <SDL.h>
#include <pixman.h>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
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

// Only plain values here: images and fonts held by globals are released
// during static destruction and must find nothing to free.
struct display_state {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* shown = nullptr;      // the buffer as the window's renderer sees it
  pixman_image_t* canvas = nullptr;  // the back buffer every draw goes to
  uint32_t* pixels = nullptr;        // its pixels, x8r8g8b8
  bool pixels_in_texture = false;    // the pixels are the shown texture's own memory
  bool in_window = false;            // the pixels are the window's own picture: no renderer
  pixman_image_t* veil = nullptr;    // made at the first begin_veil()
  uint32_t* veil_pixels = nullptr;   // premultiplied a8r8g8b8
  bool in_veil = false;
  bool veil_drawn = false;  // since begin_veil()
  bool open = false;
  bool video_started = false;
  bool test = false;
  bool vsync_on = false;
  int w = 0, h = 0, hz = 60;
  long frames = 0;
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

int alpha_byte() { return static_cast<int>(std::lround(ds.alpha * 255)); }

struct point {
  double x, y;
};

// A point of a shape given relative to its corner at (x, y), scaled,
// rotated and placed as display.h says.
point place(double x, double y, double lx, double ly, double c, double s) {
  double px = lx * ds.sx, py = ly * ds.sy;
  return point{ds.ox + x + px * c - py * s, ds.oy + y + px * s + py * c};
}

// The first pixel whose centre lies at or after v, kept within lo..hi so
// absurd coordinates never overflow.
int first_centre_at(double v, int lo, int hi) {
  return static_cast<int>(
      std::clamp(std::ceil(v - 0.5), static_cast<double>(lo), static_cast<double>(hi)));
}

// A convex polygon in the current colour and alpha: every pixel whose centre
// lies inside, the rule pictures are sampled by.
void fill_convex(const std::vector<point>& pts) {
  int a = alpha_byte();
  if (!d.open || pts.size() < 3 || a <= 0) return;
  double y0 = INFINITY, y1 = -INFINITY;
  for (const point& p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  int top = first_centre_at(y0, 0, d.h), bottom = first_centre_at(y1, 0, d.h);
  std::vector<pixman_box32_t> boxes;
  for (int row = top; row < bottom; ++row) {
    double y = row + 0.5, xl = INFINITY, xr = -INFINITY;
    for (size_t i = 0; i < pts.size(); ++i) {
      const point& p = pts[i];
      const point& q = pts[(i + 1) % pts.size()];
      if ((p.y <= y && y < q.y) || (q.y <= y && y < p.y)) {
        double x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (!(xl < xr)) continue;
    int l = first_centre_at(xl, 0, d.w), r = first_centre_at(xr, 0, d.w);
    if (l >= r) continue;
    // Rows with the same span make one box: a plain rectangle is one fill.
    if (!boxes.empty() && boxes.back().x1 == l && boxes.back().x2 == r && boxes.back().y2 == row)
      boxes.back().y2 = row + 1;
    else
      boxes.push_back(pixman_box32_t{l, row, r, row + 1});
  }
  if (boxes.empty()) return;
  auto premultiplied = [a](int v) { return static_cast<uint16_t>((v * a + 127) / 255 * 257); };
  pixman_color_t colour{premultiplied(ds.r), premultiplied(ds.g), premultiplied(ds.b),
                        static_cast<uint16_t>(a * 257)};
  pixman_image_fill_boxes(PIXMAN_OP_OVER, d.canvas, &colour, static_cast<int>(boxes.size()),
                          boxes.data());
}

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
  if (d.renderer) SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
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
    double ux = ow > 0 ? static_cast<double>(ww) / ow : 1,
           uy = oh > 0 ? static_cast<double>(wh) / oh : 1;
    set_mouse_mapping(ux * r.w / d.w, uy * r.h / d.h, ux * r.x, uy * r.y);
  }
  return r;
}

void fail(const std::string& what) {
  std::string why = SDL_GetError();
  close_graphics();
  fatal(what + ": " + why);
}

// Whether the renderer is OpenGL drawn by the CPU (a machine with no usable
// GPU): that costs far more than handing the finished buffer to the window
// system directly.
bool gl_on_the_cpu(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using get_string = const unsigned char* (*)(unsigned);
  auto gl_get_string = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = gl_get_string ? gl_get_string(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return false;
  std::string n = reinterpret_cast<const char*>(name);
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (n.find(cpu) != std::string::npos) return true;
  return false;
}

void make_texture(int width, int height) {
  // The buffer's own layout (no alpha): a window of the same layout then
  // shows it by a plain copy, without a conversion of every pixel.
  d.shown = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              width, height);
  if (!d.shown) fail("Can't make the picture's texture");
  SDL_SetTextureScaleMode(d.shown, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(d.shown, SDL_BLENDMODE_NONE);
}

bool software_renderer() {
  SDL_RendererInfo info;
  return d.renderer && SDL_GetRendererInfo(d.renderer, &info) == 0 && info.name &&
         std::strcmp(info.name, "software") == 0;
}

void software_renderer_and_texture() {
  d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
  if (!d.renderer) fail("Can't make a renderer");
  make_texture(d.w, d.h);
}

// Points the back buffer at other pixels of the same size and layout,
// keeping the picture it holds.
void move_canvas(uint32_t* to) {
  pixman_image_t* canvas = pixman_image_create_bits(PIXMAN_x8r8g8b8, d.w, d.h, to, d.w * 4);
  if (!canvas) fatal("Can't make the back buffer");
  std::memcpy(to, d.pixels, static_cast<size_t>(d.w) * d.h * 4);
  pixman_image_unref(d.canvas);
  if (!d.pixels_in_texture && !d.in_window) std::free(d.pixels);
  d.canvas = canvas;
  d.pixels = to;
  d.pixels_in_texture = d.in_window = false;
}

// The renderer that scales the finished buffer onto the window, and its
// texture: the GPU's, unless that is OpenGL drawn by the CPU.
void make_renderer() {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool driver_chosen = chosen && *chosen;
  d.renderer =
      SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Unless the player chose a driver, software OpenGL gives way to SDL's
  // own software renderer on the window system's framebuffer.
  if (d.renderer && !driver_chosen && gl_on_the_cpu(d.renderer)) {
    SDL_DestroyRenderer(d.renderer);
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, 0);
  if (!d.renderer) fail("Can't make a renderer");
  SDL_RendererInfo info;
  d.vsync_on =
      SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  make_texture(d.w, d.h);
}

// Opens the window and, unless its own picture is to show the frames, the
// renderer that shows the finished buffer.
void open_window(int width, int height, int depth) {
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
  SDL_ShowCursor(pointer_hidden ? SDL_DISABLE : SDL_ENABLE);
  d.vsync_on = false;
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (choose_presenter(depth != 0, chosen && *chosen) == presenter::renderer) make_renderer();
}

// SDL's software renderer keeps a streaming texture in one picture in memory
// for the texture's whole life and lends it out when locked: frames composed
// right there are shown without copying the buffer into the texture first.
void compose_in_texture() {
  if (!software_renderer()) return;
  void* at = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(d.shown, nullptr, &at, &pitch) != 0) return;
  if (at && pitch == d.w * 4) {
    move_canvas(static_cast<uint32_t*>(at));
    d.pixels_in_texture = true;
  }
  SDL_UnlockTexture(d.shown);
}

// A window of the buffer's own size and layout on SDL's software renderer
// would only have the texture copied into the window's own picture: frames
// are composed in that picture instead and shown without a renderer. A
// window opened without a renderer starts here.
bool compose_in_window() {
  if (d.renderer) {
    if (!software_renderer() || (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) != 0)
      return false;
    SDL_DestroyTexture(d.shown);
    SDL_DestroyRenderer(d.renderer);
    d.shown = nullptr;
    d.renderer = nullptr;
  }
  SDL_Surface* picture = SDL_GetWindowSurface(d.window);
  if (picture && picture->w == d.w && picture->h == d.h && picture->pitch == d.w * 4 &&
      picture->format->format == SDL_PIXELFORMAT_RGB888 && picture->pixels) {
    move_canvas(static_cast<uint32_t*>(picture->pixels));
    d.in_window = true;
    return true;
  }
  // A window system SDL keeps no picture for (Wayland, say) is shown
  // through a renderer of its own after all.
  if (picture)
    software_renderer_and_texture();
  else
    make_renderer();
  return false;
}

// The window's picture was made anew (its size changed): the frame moves to
// a buffer of its own and is shown through a renderer from now on. The old
// picture is freed only when SDL is next asked for one, so it is still there
// to copy.
void leave_window() {
  auto* own = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(d.w) * d.h * 4));
  if (!own) fatal("Can't make the back buffer");
  move_canvas(own);
  software_renderer_and_texture();
  compose_in_texture();
  d.shown_w = d.shown_h = 0;
}

// Hands the buffer to the renderer and shows it, scaled or letterboxed.
void show_through_renderer() {
  if (!d.pixels_in_texture) {
    SDL_UpdateTexture(d.shown, nullptr, d.pixels, d.w * 4);
  } else {
    // Lent out once more: the renderer's queued work with the texture is
    // done first, and the lender is told the texture has changed.
    void* at = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(d.shown, nullptr, &at, &pitch) == 0) {
      if (at != d.pixels) fatal("The picture's texture moved in memory");
      SDL_UnlockTexture(d.shown);
    }
  }
  SDL_Rect shown = picture_on_window();
  // Bars only where the picture leaves room for them: clearing a window the
  // picture covers whole is one more full-window pass for nothing.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
  if (shown.x != 0 || shown.y != 0 || shown.w != ow || shown.h != oh) {
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
  }
  SDL_RenderCopy(d.renderer, d.shown, nullptr, &shown);
  SDL_RenderPresent(d.renderer);
}

}  // namespace

presenter choose_presenter(bool fullscreen, bool driver_chosen) {
  return fullscreen || driver_chosen ? presenter::renderer : presenter::window_picture;
}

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
  // The window's own picture is used only when the frame is shown by the
  // CPU anyway; SDL would otherwise put an OpenGL texture behind it, which
  // is a second renderer built for a plain copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  d.w = width;
  d.h = height;
  d.hz = hz > 0 ? hz : 60;
  d.frames = 0;
  d.test = seam::test_mode();

  d.pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(width) * height, 4));
  if (!d.pixels) fatal("Can't make the back buffer");
  d.canvas = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, d.pixels, width * 4);
  if (!d.canvas) {
    std::free(d.pixels);
    d.pixels = nullptr;
    fatal("Can't make the back buffer");
  }
  d.open = true;
  if (!d.test) {
    open_window(width, height, depth);
    if (!compose_in_window()) compose_in_texture();
  }
  std::fill(d.pixels, d.pixels + static_cast<size_t>(width) * height, 0xff000000u);
  d.next_due = clock_type::now();
  d.shown_w = d.shown_h = 0;
  if (d.window) picture_on_window();
  open_input();
}

void close_graphics() {
  bool was_open = d.open;
  if (d.canvas) pixman_image_unref(d.canvas);
  if (!d.pixels_in_texture && !d.in_window) std::free(d.pixels);
  d.pixels_in_texture = d.in_window = false;
  if (d.shown) SDL_DestroyTexture(d.shown);
  if (d.renderer) SDL_DestroyRenderer(d.renderer);
  if (d.window) SDL_DestroyWindow(d.window);  // and puts the screen mode back
  if (d.veil) pixman_image_unref(d.veil);
  std::free(d.veil_pixels);
  d.veil = nullptr;
  d.veil_pixels = nullptr;
  d.in_veil = false;
  d.shown = nullptr;
  d.renderer = nullptr;
  d.window = nullptr;
  d.canvas = nullptr;
  d.pixels = nullptr;
  d.open = false;
  if (d.video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  d.video_started = false;
  if (was_open) {
    set_mouse_mapping(1, 1, 0, 0);
    close_input();
  }
}

bool graphics_open() { return d.open; }
int graphics_width() { return d.open ? d.w : 0; }
int graphics_height() { return d.open ? d.h : 0; }

namespace {
int veil_height() { return (d.h + VEIL_ROWS - 1) / VEIL_ROWS; }
}  // namespace

pixman_image* display_canvas() {
  if (!d.in_veil) return d.canvas;
  // Cleared at its first draw, so a veil nothing is drawn into costs nothing.
  if (!d.veil_drawn) {
    std::fill(d.veil_pixels, d.veil_pixels + static_cast<size_t>(d.w) * veil_height(), 0u);
    d.veil_drawn = true;
  }
  return d.veil;
}

int canvas_row_step() { return d.in_veil ? VEIL_ROWS : 1; }

void begin_veil() {
  if (!d.open || d.in_veil) return;
  if (!d.veil) {
    d.veil_pixels =
        static_cast<uint32_t*>(std::calloc(static_cast<size_t>(d.w) * veil_height(), 4));
    if (!d.veil_pixels) return;
    d.veil = pixman_image_create_bits(PIXMAN_a8r8g8b8, d.w, veil_height(), d.veil_pixels, d.w * 4);
    if (!d.veil) {
      std::free(d.veil_pixels);
      d.veil_pixels = nullptr;
      return;
    }
  }
  d.in_veil = true;
  d.veil_drawn = false;
}

namespace {

#if defined(__SSE2__)
// blend_rows() eight pixels at a time, on processors that have AVX2; it
// returns where it stopped.
template <bool skip_clear>
__attribute__((target("avx2"))) int blend_rows_avx2(const uint32_t* s, uint32_t* const* out,
                                                    int rows, int n) {
  const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(0xff);
  const __m256i half = _mm256_set1_epi16(0x80), div = _mm256_set1_epi16(0x101);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    if (skip_clear && _mm256_testz_si256(v, v)) continue;
    const __m256i lo = _mm256_unpacklo_epi8(v, zero), hi = _mm256_unpackhi_epi8(v, zero);
    const __m256i keep_lo =
        _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, 0xff), 0xff), ff);
    const __m256i keep_hi =
        _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, 0xff), 0xff), ff);
    for (int r = 0; r < rows; ++r) {
      __m256i* at = reinterpret_cast<__m256i*>(out[r] + x);
      const __m256i dst = _mm256_loadu_si256(at);
      __m256i dl = _mm256_unpacklo_epi8(dst, zero), dh = _mm256_unpackhi_epi8(dst, zero);
      dl = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(dl, keep_lo), half), div);
      dh = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(dh, keep_hi), half), div);
      _mm256_storeu_si256(at, _mm256_adds_epu8(v, _mm256_packus_epi16(dl, dh)));
    }
  }
  return x;
}

const bool has_avx2 = [] {
  __builtin_cpu_init();  // static initialisers may run before the library's own
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Premultiplied source pixels s laid over the pixels out, n of them: each
// byte becomes s + out * (255 - alpha of s) / 255, rounded, as pixman
// blends. When one source row lies over several rows, it is read and readied
// once for all of them. Runs of four clear source pixels are skipped only
// when asked: on dithered art that test costs more than it saves.
template <bool skip_clear>
void blend_rows(const uint32_t* s, uint32_t* const* out, int rows, int n) {
  int x = 0;
#if defined(__SSE2__)
  if (has_avx2) x = blend_rows_avx2<skip_clear>(s, out, rows, n);
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff);
  const __m128i half = _mm_set1_epi16(0x80), div = _mm_set1_epi16(0x101);
  for (; x + 4 <= n; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    if (skip_clear && _mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)) == 0xffff) continue;
    // Each pixel's 255 - alpha, in every lane of its channels.
    const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    const __m128i keep_lo =
        _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xff), 0xff), ff);
    const __m128i keep_hi =
        _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xff), 0xff), ff);
    for (int r = 0; r < rows; ++r) {
      __m128i* at = reinterpret_cast<__m128i*>(out[r] + x);
      const __m128i dst = _mm_loadu_si128(at);
      // (t + 128) * 257 >> 16 is t / 255 rounded, for every t up to 255 * 255.
      __m128i dl = _mm_unpacklo_epi8(dst, zero), dh = _mm_unpackhi_epi8(dst, zero);
      dl = _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(dl, keep_lo), half), div);
      dh = _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(dh, keep_hi), half), div);
      _mm_storeu_si128(at, _mm_adds_epu8(v, _mm_packus_epi16(dl, dh)));
    }
  }
#endif
  for (; x < n; ++x) {
    const uint32_t v = s[x];
    if (skip_clear && v == 0) continue;
    const uint32_t keep = 255 - (v >> 24);
    for (int r = 0; r < rows; ++r) {
      uint32_t& p = out[r][x];
      uint32_t blended = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t t = (p >> shift & 0xff) * keep + 0x80;
        t = ((t + (t >> 8)) >> 8) + (v >> shift & 0xff);
        blended |= std::min(t, 255u) << shift;
      }
      p = blended;
    }
  }
}

}  // namespace

void end_veil() {
  if (!d.in_veil) return;
  d.in_veil = false;
  if (!d.veil_drawn) return;
  // Screen row y shows veil row y / VEIL_ROWS.
  for (int y = 0; y < d.h; y += VEIL_ROWS) {
    uint32_t* out[VEIL_ROWS];
    const int rows = std::min(VEIL_ROWS, d.h - y);
    for (int r = 0; r < rows; ++r) out[r] = d.pixels + static_cast<size_t>(y + r) * d.w;
    blend_rows<true>(d.veil_pixels + static_cast<size_t>(y / VEIL_ROWS) * d.w, out, rows, d.w);
  }
}

void blend_row(const uint32_t* src, uint32_t* dst, int n) { blend_rows<false>(src, &dst, 1, n); }

void flip(bool vsync) {
  if (!d.open) return;
  end_if_helper_out_of_memory();
  if (d.test) {
    ++d.frames;
    seam::on_present();
    return;
  }
  if (d.renderer && vsync != d.vsync_on && SDL_RenderSetVSync(d.renderer, vsync ? 1 : 0) == 0)
    d.vsync_on = vsync;

  // A fixed schedule of one present per 1/hz second. With vsync the present
  // itself waits for the retrace, so it may start a little early and let the
  // retrace decide; without (or when the driver ignores it) the schedule alone
  // holds the rate.
  auto interval = std::chrono::nanoseconds(1000000000LL / d.hz);
  auto start_at = vsync && d.vsync_on ? d.next_due - interval / 4 : d.next_due;
  if (clock_type::now() < start_at) std::this_thread::sleep_until(start_at);

  if (d.in_window && SDL_UpdateWindowSurface(d.window) != 0) leave_window();
  if (!d.in_window) show_through_renderer();
  ++d.frames;
  // The sound device is opened once the first frame is on the screen: where
  // there is none, finding that out takes a tenth of a second the window need
  // not wait for. Until then the mixer steps as it does without a device.
  if (d.frames == 1) open_audio();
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

namespace seam {

namespace {
std::function<bool(const draw_call&)> draw_hook;
}

void set_draw_hook(std::function<bool(const draw_call&)> hook) { draw_hook = std::move(hook); }

bool draws_watched() { return static_cast<bool>(draw_hook); }

bool report_draw(imagestrip* strip, int frame, bool oval, double x, double y, double w, double h) {
  if (!draw_hook) return false;
  draw_call c;
  c.strip = strip;
  c.frame = frame;
  if (strip) {
    c.hx = strip->handle_x();
    c.hy = strip->handle_y();
  }
  c.oval = oval;
  c.x = x, c.y = y, c.w = w, c.h = h;
  c.r = ds.r, c.g = ds.g, c.b = ds.b;
  c.alpha = ds.alpha, c.sx = ds.sx, c.sy = ds.sy, c.rotation = ds.rotation;
  c.ox = ds.ox, c.oy = ds.oy;
  return draw_hook(c);
}

}  // namespace seam

void cls() {
  if (!d.open) return;
  uint32_t c = 0xff000000u | static_cast<uint32_t>(ds.cls_r) << 16 |
               static_cast<uint32_t>(ds.cls_g) << 8 | static_cast<uint32_t>(ds.cls_b);
  // pixman's fill rather than a loop of our own: the sanitizer build checks
  // every store of ours, and a screen is cleared every frame.
  pixman_fill(d.pixels, d.w, 32, 0, 0, d.w, d.h, c);
}

void draw_rect(double x, double y, double w, double h) {
  if (ds.sx == 0 || ds.sy == 0 || seam::report_draw(nullptr, 0, false, x, y, w, h)) return;
  if (!d.open) return;
  double rad = ds.rotation * std::numbers::pi / 180;
  double c = std::fmod(ds.rotation, 360.0) == 0 ? 1 : std::cos(rad);
  double s = std::fmod(ds.rotation, 360.0) == 0 ? 0 : std::sin(rad);
  fill_convex({place(x, y, 0, 0, c, s), place(x, y, w, 0, c, s), place(x, y, w, h, c, s),
               place(x, y, 0, h, c, s)});
}

void draw_oval(double x, double y, double w, double h) {
  if (ds.sx == 0 || ds.sy == 0 || seam::report_draw(nullptr, 0, true, x, y, w, h)) return;
  if (!d.open) return;
  double rad = ds.rotation * std::numbers::pi / 180;
  double c = std::cos(rad), s = std::sin(rad);
  double rx = std::abs(w * ds.sx) / 2, ry = std::abs(h * ds.sy) / 2;
  // Enough edges that none is longer than about three pixels.
  double around = 2 * std::numbers::pi * std::sqrt((rx * rx + ry * ry) / 2);
  int n = std::clamp(static_cast<int>(around / 3), 12, 360);
  std::vector<point> pts;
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
  if (!d.open) return;
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, d.w), y1 = std::min(y + h, d.h);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    unsigned char* out = rgba_out + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
    const uint32_t* in = d.pixels + static_cast<size_t>(row) * d.w + x0;
    for (int i = 0; i < x1 - x0; ++i) {
      out[i * 4 + 0] = static_cast<unsigned char>(in[i] >> 16);
      out[i * 4 + 1] = static_cast<unsigned char>(in[i] >> 8);
      out[i * 4 + 2] = static_cast<unsigned char>(in[i]);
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
