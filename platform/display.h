// The display, the drawing state and the shapes drawn with it.
//
// Every frame is composed on the CPU into one 640x480 buffer, whatever the
// window or screen mode, so a grab of the back buffer is exact in both program
// variants and tests see the pixels players see.
// A shape's own extent (an image about its handle, a rectangle about its
// corner) is scaled and rotated; then its position and the origin (the game
// sets it to the screen centre) are added.
#pragma once

#include <functional>
#include <memory>
#include <string>

union pixman_image;

namespace pf {

class imagestrip;

// All drawing is alpha-blended; the one mode the game names.
constexpr int BLEND_ALPHA = 1;

void set_app_title(const std::string& title);

// Opens the display. depth != 0: fullscreen at width x height (desktop
// fullscreen, letterboxed and scaled by whole pixels, when the screen has no
// such mode); depth 0: a window of that client size. In test mode no window
// opens: the frames are composed all the same, only never shown.
void graphics(int width, int height, int depth, int hz);

// How an opened display shows its frames. A window shows them 1:1 in its
// own picture, handed to the window system with no renderer at all: the
// frame is composed on the CPU anyway, and making a renderer first (on a
// machine without a GPU, OpenGL drawn by the CPU) only to throw it away
// doubles the start-up and its memory. Fullscreen is scaled by a renderer,
// the GPU's where there is one; a render driver the player chose through
// SDL is always made.
enum class presenter { window_picture, renderer };
presenter choose_presenter(bool fullscreen, bool driver_chosen);

void close_graphics();  // restores the screen mode; safe to call twice
bool graphics_open();
int graphics_width();
int graphics_height();

// Presents the back buffer. vsync true waits for the vertical retrace,
// false paces to the refresh rate given to graphics(); either way never more
// than that many presents per second. Runs the test frame hook in test mode.
void flip(bool vsync);
// Number of presents since the display was opened.
long frame_count();

void hide_pointer();
void show_pointer();

// Drawing state: each value holds until changed.
void set_colour(double r, double g, double b);  // components truncated to int, clamped 0..255
void get_colour(int& r, int& g, int& b);
void set_alpha(double a);  // clamped 0..1
double get_alpha();
void set_blend(int mode);
int get_blend();
void set_scale(double sx, double sy);  // negative mirrors about the handle; 0 draws nothing
void get_scale(double& sx, double& sy);
void set_rotation(double degrees);  // clockwise on screen
double get_rotation();
void set_origin(double x, double y);  // added after scale and rotation
void get_origin(double& x, double& y);
void set_cls_colour(int r, int g, int b);
void get_cls_colour(int& r, int& g, int& b);

void cls();
// Filled rectangle with its top-left corner at (x, y); width and height are
// multiplied by the scale and the rectangle turns about (x, y).
void draw_rect(double x, double y, double w, double h);
// Filled oval inside the rectangle drawn like draw_rect.
void draw_oval(double x, double y, double w, double h);

// For the image code: the back buffer every draw is composed into (null
// while no display is open), or the veil while one is open.
pixman_image* display_canvas();

// Pictures drawn between begin_veil() and end_veil() go into a see-through
// layer as wide as the screen and a quarter as high, each of its rows
// standing for four screen rows; end_veil() lays it over the frame in one
// blend. Many large faint pictures on the four-pixel grid of the art (the
// fog) cost about a quarter as much this way. Only unturned pictures belong
// in a veil; rectangles and ovals still go straight to the frame.
void begin_veil();
void end_veil();
// For the image code: how many screen rows one row of display_canvas()
// stands for (1, or VEIL_ROWS inside a veil).
constexpr int VEIL_ROWS = 4;
int canvas_row_step();
// For the image code: n premultiplied pixels from src laid over dst, with the
// same bytes as pixman's blend.
void blend_row(const uint32_t* src, uint32_t* dst, int n);

namespace seam {
// One draw as it was asked for, with the drawing state it used, so a
// benchmark can draw the same frames another way: frame n of a strip with
// its handle at the time, or (strip null) a rectangle or an oval.
struct draw_call {
  imagestrip* strip = nullptr;
  int frame = 0;
  double hx = 0, hy = 0;
  bool oval = false;
  double x = 0, y = 0, w = 0, h = 0;  // w and h: the rectangle's or oval's
  int r = 255, g = 255, b = 255;
  double alpha = 1, sx = 1, sy = 1, rotation = 0, ox = 0, oy = 0;
};
// Sees every draw while set, open display or not; when it answers true it
// has drawn the call itself and the display leaves it. Null stops it.
void set_draw_hook(std::function<bool(const draw_call&)> hook);
// Whether a hook is set: drawing that would leave out draws nobody sees
// draws them all then, so the hook still sees every draw.
bool draws_watched();
// For the drawing code: shows the hook, when one is set, a draw; true when
// the hook took it.
bool report_draw(imagestrip* strip, int frame, bool oval, double x, double y, double w, double h);
}  // namespace seam

// Reads back the back buffer (screen pixels, not origin-relative) as RGBA.
// Pixels outside the target read as transparent black.
void read_pixels(int x, int y, int w, int h, unsigned char* rgba_out);

// A picture grabbed from the back buffer.
class pixelbuffer {
 public:
  static std::shared_ptr<pixelbuffer> grab(int x, int y, int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  const unsigned char* rgba() const { return data_.get(); }
  // Saves as PNG (zlib level 0..9) through a temporary file; false on failure.
  bool save_png(const std::string& path, int level = 5) const;

 private:
  int w_ = 0, h_ = 0;
  std::unique_ptr<unsigned char[]> data_;
};

}  // namespace pf
