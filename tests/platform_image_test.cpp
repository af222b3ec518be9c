// Pictures: loading every PNG colour type masked, cutting strips, refusing bad
// files, the pixel-exact collision test, and drawing agreeing with it.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/display.h"
#include "platform/image.h"
#include "platform/system.h"

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

namespace {

struct temp_folder {
  fs::path dir;
  temp_folder() {
    dir = fs::temp_directory_path() / ("pf_image_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~temp_folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string file(const std::string& name) const { return (dir / name).string(); }
};

void write_bytes(const std::string& path, const bytes& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

bytes read_bytes(const std::string& path) {
  bytes b;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b;
  int c;
  while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<unsigned char>(c));
  std::fclose(f);
  return b;
}

// A PNG of any colour type, written with libpng directly (write_png only
// makes RGBA). rows holds the packed sample bytes of each row.
struct png_spec {
  int w, h, colour_type, depth;
  std::vector<bytes> rows;
  std::vector<png_color> palette = {};
  bytes trns = {};        // palette alpha
  bool grey_key = false;  // tRNS as one transparent grey/RGB value
  png_color_16 key{};
};

void write_raw_png(const std::string& path, const png_spec& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
  png_init_io(png, f);
  png_set_IHDR(png, info, s.w, s.h, s.depth, s.colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty())
    png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
  if (!s.trns.empty())
    png_set_tRNS(png, info, s.trns.data(), static_cast<int>(s.trns.size()), nullptr);
  if (s.grey_key) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(&s.key));
  png_write_info(png, info);
  for (const bytes& r : s.rows) png_write_row(png, r.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

std::shared_ptr<pf::imagestrip> strip_of(const bytes& rgba, int w, int h) {
  return pf::imagestrip::from_rgba(rgba.data(), w, h, w, h, 1, true);
}

}  // namespace

TEST(ImageLoad, EveryColourTypeLoadsMaskedOnlyWithoutAlpha) {
  temp_folder tmp;
  pf::set_auto_image_flags(pf::IMAGE_MASKED);
  const png_color black{0, 0, 0}, green{10, 200, 30}, dark{5, 5, 5};
  // Two pixels each: a black one, and one of colour.
  struct fixture {
    const char* name;
    png_spec spec;
    bytes expect;  // the two RGBA pixels after loading
  };
  png_color_16 grey77{};
  grey77.gray = 77;
  const fixture cases[] = {
      {"rgb8",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, {{0, 0, 0, 10, 200, 30}}},
       {0, 0, 0, 0, 10, 200, 30, 255}},
      {"rgb16",
       {2, 1, PNG_COLOR_TYPE_RGB, 16, {{0, 0, 0, 0, 0, 0, 10, 10, 200, 200, 30, 30}}},
       {0, 0, 0, 0, 10, 200, 30, 255}},
      {"grey8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 77}}}, {0, 0, 0, 0, 77, 77, 77, 255}},
      {"grey16", {2, 1, PNG_COLOR_TYPE_GRAY, 16, {{0, 0, 77, 77}}}, {0, 0, 0, 0, 77, 77, 77, 255}},
      {"grey4", {2, 1, PNG_COLOR_TYPE_GRAY, 4, {{0x0f}}}, {0, 0, 0, 0, 255, 255, 255, 255}},
      {"palette",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}}, {black, green}},
       {0, 0, 0, 0, 10, 200, 30, 255}},
      {"palette2bit",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 2, {{0x10}}, {black, green}},
       {0, 0, 0, 0, 10, 200, 30, 255}},
      // With tRNS the file carries alpha: black stays, the keyed entry goes.
      {"palette_trns",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 2}}, {black, green, dark}, {255, 255, 0}},
       {0, 0, 0, 255, 5, 5, 5, 0}},
      {"grey_trns",
       {2, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 77}}, {}, {}, true, grey77},
       {0, 0, 0, 255, 77, 77, 77, 0}},
      {"rgba",
       {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {{0, 0, 0, 255, 10, 200, 30, 100}}},
       {0, 0, 0, 255, 10, 200, 30, 100}},
      {"grey_alpha",
       {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{0, 255, 77, 128}}},
       {0, 0, 0, 255, 77, 77, 77, 128}},
  };
  for (const fixture& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tmp.file(std::string(c.name) + ".png");
    write_raw_png(path, c.spec);
    auto img = pf::imagestrip::load(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 2);
    EXPECT_EQ(img->height(), 1);
    EXPECT_EQ(bytes(img->pixels(0), img->pixels(0) + 8), c.expect);
  }

  // Unmasked, black stays opaque.
  pf::set_auto_image_flags(0);
  auto plain = pf::imagestrip::load(tmp.file("rgb8.png"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->pixels(0)[3], 255);
  pf::set_auto_image_flags(pf::IMAGE_MASKED);
  // Paths are matched without regard to case.
  EXPECT_TRUE(pf::imagestrip::load(tmp.file("RGB8.PNG")));
}

TEST(ImageLoad, StripsAreCutAcrossThenDownAndRefusedWhenShort) {
  temp_folder tmp;
  // A 3 x 2 sheet of 2 x 2 frames; frame n is filled with grey level 10 * (n + 1).
  const int fw = 2, fh = 2, across = 3, down = 2, pw = fw * across, ph = fh * down;
  bytes sheet(pw * ph * 4);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      int n = (y / fh) * across + x / fw;
      unsigned char* p = &sheet[(y * pw + x) * 4];
      p[0] = p[1] = p[2] = static_cast<unsigned char>(10 * (n + 1));
      p[3] = 255;
    }
  std::string path = tmp.file("sheet.png");
  ASSERT_TRUE(pf::write_png(path, sheet.data(), pw, ph));

  auto s = pf::imagestrip::load_strip(path, fw, fh, 1, 5);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->frames(), 5);
  for (int n = 0; n < 5; ++n) {
    const unsigned char* f = s->pixels(n);
    ASSERT_TRUE(f);
    for (int i = 0; i < fw * fh; ++i) EXPECT_EQ(f[i * 4], 10 * (n + 2)) << "frame " << n;
  }
  EXPECT_EQ(s->pixels(5), nullptr);
  EXPECT_EQ(s->pixels(-1), nullptr);

  // Frames as wide as the sheet: its rows of frames, top to bottom.
  struct full_width {
    int first, count;
  };
  for (full_width r : {full_width{0, 2}, full_width{0, 1}, full_width{1, 1}}) {
    auto rows = pf::imagestrip::load_strip(path, pw, fh, r.first, r.count);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->frames(), r.count);
    for (int n = 0; n < r.count; ++n)
      for (int y = 0; y < fh; ++y)
        for (int x = 0; x < pw; ++x)
          EXPECT_EQ(rows->pixels(n)[(y * pw + x) * 4], 10 * ((r.first + n) * across + x / fw + 1))
              << "first " << r.first << " frame " << n << " at " << x << "," << y;
  }

  struct refused {
    int w, h, first, count;
  };
  for (refused r :
       {refused{fw, fh, 1, 6}, refused{fw, fh, 6, 1}, refused{fw, fh, -1, 2}, refused{fw, fh, 0, 0},
        refused{0, fh, 0, 1}, refused{fw, -2, 0, 1}, refused{pw + 1, fh, 0, 1}, refused{4, 4, 0, 2},
        refused{1 << 30, 1 << 30, 0, 1}}) {
    EXPECT_FALSE(pf::imagestrip::load_strip(path, r.w, r.h, r.first, r.count))
        << r.w << "x" << r.h << " first " << r.first << " count " << r.count;
  }
  EXPECT_FALSE(pf::imagestrip::from_rgba(sheet.data(), pw, ph, fw, fh, 7));
  EXPECT_FALSE(pf::imagestrip::from_rgba(nullptr, pw, ph, fw, fh, 1));
}

TEST(ImageLoad, PicturesDecodedAheadAreTheFilesAsLoaded) {
  temp_folder tmp;
  auto solid = [](int w, int h, unsigned char grey) {
    bytes px(static_cast<size_t>(w) * h * 4, grey);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
  };
  const std::string same = tmp.file("same.png"), changed = tmp.file("changed.png"),
                    twice = tmp.file("twice.png"), missing = tmp.file("missing.png");
  ASSERT_TRUE(pf::write_png(same, solid(4, 4, 10).data(), 4, 4));
  ASSERT_TRUE(pf::write_png(changed, solid(4, 4, 20).data(), 4, 4));
  ASSERT_TRUE(pf::write_png(twice, solid(2, 2, 30).data(), 2, 2));
  pf::prefetch_pictures({same, changed, twice, twice, missing});
  // Rewritten after it may have been decoded: the load sees the new file.
  usleep(20000);
  ASSERT_TRUE(pf::write_png(changed, solid(6, 2, 40).data(), 6, 2));

  struct row {
    std::string path;
    int w, h, grey;
  };
  for (const row& r : {row{same, 4, 4, 10}, row{changed, 6, 2, 40}, row{twice, 2, 2, 30},
                       row{twice, 2, 2, 30}, row{same, 4, 4, 10}}) {
    auto s = pf::imagestrip::load(r.path);
    ASSERT_TRUE(s) << r.path;
    EXPECT_EQ(s->width(), r.w) << r.path;
    EXPECT_EQ(s->height(), r.h) << r.path;
    EXPECT_EQ(s->pixels(0)[0], r.grey) << r.path;
  }
  EXPECT_FALSE(pf::imagestrip::load(missing));
}

TEST(ImageLoad, DamagedFilesAreRefused) {
  temp_folder tmp;
  bytes pic(16 * 16 * 4, 200);
  std::string good = tmp.file("good.png");
  ASSERT_TRUE(pf::write_png(good, pic.data(), 16, 16));
  const bytes file = read_bytes(good);
  ASSERT_GT(file.size(), 60u);

  std::vector<std::pair<std::string, bytes>> bad;
  for (size_t cut : {size_t{0}, size_t{7}, size_t{8}, size_t{20}, size_t{33}, file.size() / 2,
                     file.size() - 12, file.size() - 1})
    bad.emplace_back("cut at " + std::to_string(cut), bytes(file.begin(), file.begin() + cut));
  bytes flipped = file;
  flipped[file.size() - 20] ^= 0x55;  // inside the image data: checksum no longer matches
  bad.emplace_back("damaged data", flipped);
  bad.emplace_back("not a picture", bytes(100, 'x'));
  // Sizes in the header that must not be allocated, with a valid checksum:
  // no picture of the game is wider than 1024.
  for (uint32_t side : {0u, 1025u, 16384u, 20000u, 0x7fffffffu}) {
    bytes big = file;
    for (int i = 0; i < 4; ++i) big[16 + i] = static_cast<unsigned char>(side >> (24 - 8 * i));
    uLong crc = crc32(0, big.data() + 12, 17);
    for (int i = 0; i < 4; ++i) big[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    bad.emplace_back("width " + std::to_string(side), big);
  }

  for (const auto& [name, content] : bad) {
    SCOPED_TRACE(name);
    std::string path = tmp.file("bad.png");
    write_bytes(path, content);
    EXPECT_FALSE(pf::imagestrip::load(path));
    EXPECT_FALSE(pf::imagestrip::load_strip(path, 4, 4, 0, 1));
  }
  EXPECT_FALSE(pf::imagestrip::load(tmp.file("missing.png")));

  // The largest picture the game may have still loads.
  bytes row(1024 * 4, 200);
  ASSERT_TRUE(pf::write_png(tmp.file("wide.png"), row.data(), 1024, 1));
  ASSERT_TRUE(pf::write_png(tmp.file("tall.png"), row.data(), 1, 1024));
  EXPECT_TRUE(pf::imagestrip::load(tmp.file("wide.png")));
  EXPECT_TRUE(pf::imagestrip::load(tmp.file("tall.png")));
}

// A 4 x 2 frame whose left half is solid and right half clear, and a one-pixel
// probe: the probe at (px, py) collides when the frame shows solid at that pixel.
class Collision : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes half(4 * 2 * 4, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) half[(y * 4 + x) * 4 + 3] = 255;
    sprite = strip_of(half, 4, 2);
    probe = strip_of(bytes{9, 9, 9, 255}, 1, 1);
  }
  bool solid(int px, int py, double x, double y, double rot, double sx, double sy) {
    return pf::images_collide(*sprite, 0, x, y, rot, sx, sy, *probe, 0, px, py, 0, 1, 1);
  }
  std::shared_ptr<pf::imagestrip> sprite, probe;
};

TEST_F(Collision, PlacedAsDrawn) {
  struct point {
    int x, y;
    bool hit;
  };
  struct placement {
    const char* name;
    double hx, hy, rot, sx, sy;
    std::vector<point> points;
  };
  // All placed with the handle at (10, 10).
  // clang-format off
  const placement cases[] = {
      {"plain", 0, 0, 0, 1, 1, {{10, 10, true}, {11, 11, true}, {12, 10, false}, {9, 10, false}, {10, 12, false}}},
      {"mirrored", 0, 0, 0, -1, 1, {{9, 10, true}, {8, 11, true}, {7, 10, false}, {10, 10, false}, {11, 10, false}}},
      {"flipped", 0, 0, 0, 1, -1, {{10, 9, true}, {11, 8, true}, {10, 10, false}, {12, 9, false}}},
      // Clockwise: the frame's x axis points down the screen, its y axis left.
      {"turned 90", 0, 0, 90, 1, 1, {{9, 10, true}, {8, 11, true}, {9, 12, false}, {10, 10, false}, {9, 9, false}}},
      {"turned -90", 0, 0, -90, 1, 1, {{10, 9, true}, {11, 8, true}, {10, 7, false}, {9, 9, false}}},
      {"turned 180", 0, 0, 180, 1, 1, {{9, 9, true}, {8, 8, true}, {7, 9, false}, {10, 10, false}}},
      {"scaled 4", 0, 0, 0, 4, 4, {{10, 10, true}, {17, 17, true}, {18, 10, false}, {10, 18, false}}},
      {"scaled 2 by 3", 0, 0, 0, 2, 3, {{13, 15, true}, {14, 10, false}, {10, 16, false}}},
      {"handle offset", 2, 1, 0, 1, 1, {{8, 9, true}, {9, 10, true}, {10, 9, false}, {9, 11, false}, {7, 9, false}}},
      // Mirrored about the handle, not about the frame's corner.
      {"handle mirrored", 3, 0, 0, -1, 1, {{11, 10, true}, {12, 10, true}, {10, 10, false}, {13, 10, false}, {8, 10, false}}},
      {"handle mirrored x4", 2, 1, 0, -4, 4, {{10, 6, true}, {17, 13, true}, {18, 10, false}, {9, 10, false}}},
      {"handle turned 90", 2, 1, 90, 1, 1, {{10, 8, true}, {9, 9, true}, {10, 10, false}, {11, 8, false}}},
  };
  // clang-format on
  for (const placement& c : cases) {
    sprite->set_handle(c.hx, c.hy);
    for (const point& p : c.points)
      EXPECT_EQ(solid(p.x, p.y, 10, 10, c.rot, c.sx, c.sy), p.hit)
          << c.name << " at " << p.x << "," << p.y;
  }
}

TEST_F(Collision, OnlyOpaquePixelsCount) {
  // Alpha 127 is clear, 128 solid; two frames touching only where one of
  // them is below 128 miss.
  auto faint = strip_of(bytes{0, 0, 0, 127, 0, 0, 0, 128}, 2, 1);
  EXPECT_FALSE(pf::images_collide(*faint, 0, 0, 0, 0, 1, 1, *probe, 0, 0, 0, 0, 1, 1));
  EXPECT_TRUE(pf::images_collide(*faint, 0, 0, 0, 0, 1, 1, *probe, 0, 1, 0, 0, 1, 1));
  auto solid_left = strip_of(bytes{0, 0, 0, 255, 0, 0, 0, 100}, 2, 1);
  auto solid_right = strip_of(bytes{0, 0, 0, 100, 0, 0, 0, 255}, 2, 1);
  EXPECT_FALSE(pf::images_collide(*solid_left, 0, 0, 0, 0, 4, 4, *solid_right, 0, 0, 0, 0, 4, 4));
  EXPECT_TRUE(pf::images_collide(*solid_left, 0, 0, 0, 0, 4, 4, *solid_right, 0, -4, 0, 0, 4, 4));
  // Outlines that do not meet, scale 0 and frames out of range never collide.
  EXPECT_FALSE(pf::images_collide(*sprite, 0, 0, 0, 0, 4, 4, *probe, 0, 16, 0, 0, 1, 1));
  EXPECT_FALSE(pf::images_collide(*sprite, 0, 0, 0, 0, 0, 4, *probe, 0, 0, 0, 0, 1, 1));
  EXPECT_FALSE(pf::images_collide(*sprite, 1, 0, 0, 0, 1, 1, *probe, 0, 0, 0, 0, 1, 1));
  EXPECT_FALSE(pf::images_collide(*sprite, 0, 0, 0, 0, 1e300, 1e300, *probe, 0, 0, 0, 0, 1e300, 1));
}

// What the collision test calls solid is what the drawing shows: each
// placement is drawn on a black screen and every pixel near it is probed.
// At right angles the two agree exactly, even where pixel centres land on
// texel edges; at other angles they agree everywhere but on such an edge
// (moving the shape by a millionth of a pixel changes the answer there),
// where the last bit of rounding picks the side.
TEST(DrawingAndCollision, AgreePixelForPixel) {
  pf::seam::set_test_mode(true);
  pf::graphics(96, 96, 0, 60);
  // An irregular 5 x 4 shape with a clear hole, so mirroring and turning show.
  const char* art[] = {"##...", "###.#", "#.#.#", "####."};
  bytes rgba(5 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      if (art[y][x] == '#') rgba[(y * 5 + x) * 4 + 0] = 255, rgba[(y * 5 + x) * 4 + 3] = 255;
  auto shape = strip_of(rgba, 5, 4);
  auto probe = strip_of(bytes{1, 1, 1, 255}, 1, 1);

  struct placement {
    double hx, hy, rot, sx, sy;
  };
  const placement cases[] = {{0, 0, 0, 1, 1},        {2, 1, 0, 4, 4},       {2, 1, 0, -4, 4},
                             {2.5, 2, 0, 4, -4},     {2, 1, 90, 4, 4},      {2, 1, 90, -4, 4},
                             {0, 0, 180, 3, 3},      {3, 2, 270, -3, 2},    {1, 1, -90, 4, 4},
                             {2, 1, 30, 4, 4},       {2, 1, 45, -4, 4},     {0, 0, 200, 3, 3},
                             {2.5, 2, 17, 3, -2},    {1, 3, 135, -2, -3},   {2, 2, 300, 1, 1},
                             {0.5, 0, 10, 1.5, 2.5}, {4, 1, 0, -1, 1},      {2.5, 2, 0, 1, 1},
                             {0.3, 0.7, 0, 3, -2},   {1.1, 0.45, 0, -2, 5}, {0.2, 0.1, 0, 8, 1}};
  constexpr int N = 96;
  for (const placement& c : cases) {
    SCOPED_TRACE(testing::Message() << "handle " << c.hx << "," << c.hy << " rot " << c.rot
                                    << " scale " << c.sx << "," << c.sy);
    pf::set_origin(0, 0);
    pf::set_cls_colour(0, 0, 0);
    pf::cls();
    pf::set_colour(255, 255, 255);
    pf::set_alpha(1);
    pf::set_rotation(c.rot);
    pf::set_scale(c.sx, c.sy);
    shape->set_handle(c.hx, c.hy);
    shape->draw(48, 48);
    pf::set_rotation(0);
    pf::set_scale(1, 1);
    bytes screen(N * N * 4);
    pf::read_pixels(0, 0, N, N, screen.data());
    std::vector<char> lit(N * N), hit(N * N);
    int shown = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        lit[y * N + x] = screen[(y * N + x) * 4] > 128;
        hit[y * N + x] =
            pf::images_collide(*shape, 0, 48, 48, c.rot, c.sx, c.sy, *probe, 0, x, y, 0, 1, 1);
        shown += lit[y * N + x];
      }
    EXPECT_GT(shown, 0);
    auto hit_nudged = [&](int x, int y, double dx, double dy) {
      return pf::images_collide(*shape, 0, 48 + dx, 48 + dy, c.rot, c.sx, c.sy, *probe, 0, x, y, 0,
                                1, 1);
    };
    bool right_angle = std::fmod(c.rot, 90.0) == 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        if (lit[y * N + x] == hit[y * N + x]) continue;
        EXPECT_FALSE(right_angle) << "drawn " << int{lit[y * N + x]} << " at " << x << "," << y;
        const double e = 1e-6;
        bool on_edge = hit_nudged(x, y, e, 0) != hit_nudged(x, y, -e, 0) ||
                       hit_nudged(x, y, 0, e) != hit_nudged(x, y, 0, -e);
        EXPECT_TRUE(on_edge) << "drawn " << int{lit[y * N + x]} << " at " << x << "," << y;
      }
  }
  pf::close_graphics();
  pf::seam::set_test_mode(false);
}

TEST(PixelBuffer, GrabbedFrameSurvivesPngRoundTrip) {
  temp_folder tmp;
  pf::seam::set_test_mode(true);
  pf::graphics(40, 30, 0, 60);
  pf::set_origin(0, 0);
  pf::set_rotation(0);
  pf::set_scale(1, 1);
  pf::set_alpha(1);
  pf::set_cls_colour(12, 34, 56);
  pf::cls();
  for (int i = 0; i < 8; ++i) {
    pf::set_colour(30 * i, 255 - 20 * i, 7 * i);
    pf::set_alpha(0.3 + 0.1 * i);
    pf::draw_rect(i * 4, i * 3, 9, 7);
  }
  auto grab = pf::pixelbuffer::grab(0, 0, 40, 30);
  ASSERT_TRUE(grab);
  EXPECT_EQ(bytes(grab->rgba() + 39 * 4, grab->rgba() + 40 * 4), (bytes{12, 34, 56, 255}));

  std::string path = tmp.file("shot.png");
  ASSERT_TRUE(grab->save_png(path));
  bytes back;
  int w = 0, h = 0;
  bool alpha = false;
  ASSERT_TRUE(pf::read_png(path, back, w, h, alpha));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(back, bytes(grab->rgba(), grab->rgba() + 40 * 30 * 4));

  // Outside the back buffer reads as transparent black.
  auto edge = pf::pixelbuffer::grab(38, 28, 4, 4);
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->rgba()[3], 255);
  EXPECT_EQ(edge->rgba()[(3 * 4 + 3) * 4 + 3], 0);
  EXPECT_FALSE(pf::pixelbuffer::grab(0, 0, 0, 10));
  pf::close_graphics();
  pf::seam::set_test_mode(false);
}

namespace {

// The ground drawn whole, then the fog's draws at scale 4 and the given
// alpha, through a veil or straight onto the frame; the screen it makes.
bytes fog_over_ground(pf::imagestrip& ground, double alpha, bool veil, int w, int h,
                      const std::function<void()>& fog) {
  pf::set_scale(1, 1);
  pf::set_alpha(1);
  ground.draw(0, 0);
  if (veil) pf::begin_veil();
  pf::set_scale(4, 4);
  pf::set_alpha(alpha);
  fog();
  if (veil) pf::end_veil();
  bytes screen(static_cast<size_t>(w) * h * 4);
  pf::read_pixels(0, 0, w, h, screen.data());
  return screen;
}

}  // namespace

// One layer laid through a veil lands exactly as drawn straight onto the
// frame, clipped at every edge, on screens whose sides are not whole
// multiples of the veil's blocks too; faint or not, and drawn again (when
// the faint picture blends from a copy with its alpha multiplied in).
TEST(Veil, OneLayerLandsAsDrawnStraight) {
  pf::seam::set_test_mode(true);
  constexpr int W = 16, H = 8;
  std::srand(11);
  bytes cloud(W * H * 4);
  for (size_t i = 0; i < cloud.size(); i += 4) {
    const int a = std::rand() % 3 == 0 ? 0 : std::rand() % 5 == 0 ? 255 : std::rand() % 256;
    for (int ch = 0; ch < 3; ++ch) cloud[i + ch] = static_cast<unsigned char>(std::rand() % 256);
    cloud[i + 3] = static_cast<unsigned char>(a);
  }
  // A wholly clear row, and rows clear at one end or both, as the fog's are.
  auto clear = [&](int x, int y) { std::fill_n(cloud.begin() + (y * W + x) * 4, 4, 0); };
  for (int x = 0; x < W; ++x) clear(x, 2);
  for (int x = 0; x < 5; ++x) clear(x, 5), clear(W - 1 - x, 6), clear(x, 7), clear(W - 1 - x, 7);
  auto fog = strip_of(cloud, W, H);
  struct case_ {
    int w, h;
    double alpha;
    int x, y;
  };
  for (const case_& c : {case_{96, 96, 0.06, 13, 20}, case_{99, 97, 0.06, -21, 40},
                         case_{99, 97, 1, 37, -8}, case_{61, 38, 0.5, -3, 4}}) {
    SCOPED_TRACE(testing::Message()
                 << c.w << "x" << c.h << " alpha " << c.alpha << " at " << c.x << "," << c.y);
    pf::graphics(c.w, c.h, 0, 60);
    pf::set_origin(0, 0);
    pf::set_rotation(0);
    pf::set_colour(255, 255, 255);
    bytes ground(static_cast<size_t>(c.w) * c.h * 4);
    for (size_t i = 0; i < ground.size(); ++i) ground[i] = i % 4 == 3 ? 255 : std::rand() % 256;
    auto floor = strip_of(ground, c.w, c.h);
    auto frame = [&](bool veil) {
      return fog_over_ground(*floor, c.alpha, veil, c.w, c.h, [&] { fog->draw(c.x, c.y); });
    };
    const bytes straight = frame(false);
    EXPECT_NE(straight, ground);
    EXPECT_EQ(frame(true), straight);
    EXPECT_EQ(frame(true), straight);
    EXPECT_EQ(frame(false), straight);
    EXPECT_EQ(frame(false), straight);
    pf::close_graphics();
  }
  pf::seam::set_test_mode(false);
}

// Many faint sprites stacked through a veil, against the same stack blended
// in exact arithmetic: a veil rounds differently from blending each sprite
// straight onto the frame (eight-bit steps lose a little on each faint
// layer either way) but lands as close to the exact result, with every
// sprite on the pixels it covers straight.
TEST(Veil, FaintStackStaysCloseToExactBlending) {
  pf::seam::set_test_mode(true);
  constexpr int N = 96, W = 16, H = 8;
  pf::graphics(N, N, 0, 60);
  pf::set_origin(0, 0);
  pf::set_rotation(0);
  pf::set_colour(255, 255, 255);
  std::srand(7);
  bytes cloud(W * H * 4), ground(N * N * 4);
  for (size_t i = 0; i < cloud.size(); i += 4) {
    cloud[i] = 200, cloud[i + 1] = 210, cloud[i + 2] = 230;
    cloud[i + 3] = static_cast<unsigned char>(std::rand() % 7 * 255 / 6);
  }
  for (size_t i = 0; i < ground.size(); ++i) ground[i] = i % 4 == 3 ? 255 : std::rand() % 256;
  auto fog = strip_of(cloud, W, H);
  auto floor = strip_of(ground, N, N);
  struct place {
    int x, y;
  };
  std::vector<place> stack;
  for (int k = 0; k < 30; ++k)
    stack.push_back({std::rand() % 100 - 50, (std::rand() % 20 - 6) * 4});

  auto frame = [&](bool veil) {
    return fog_over_ground(*floor, 0.06, veil, N, N, [&] {
      for (const place& p : stack) fog->draw(p.x, p.y);
    });
  };
  const bytes straight = frame(false), veiled = frame(true);

  const double a = std::lround(0.06 * 255) / 255.0;
  int worst_straight = 0, worst_veiled = 0;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        double v = ground[(y * N + x) * 4 + ch];
        for (const place& p : stack) {
          int u = static_cast<int>(std::floor((x + 0.5 - p.x) / 4));
          int t = static_cast<int>(std::floor((y + 0.5 - p.y) / 4));
          if (u < 0 || t < 0 || u >= W || t >= H) continue;
          double alpha = cloud[(t * W + u) * 4 + 3] / 255.0 * a;
          v = cloud[(t * W + u) * 4 + ch] * alpha + v * (1 - alpha);
        }
        const size_t at = (static_cast<size_t>(y) * N + x) * 4 + ch;
        worst_straight =
            std::max(worst_straight, static_cast<int>(std::abs(straight[at] - v) + 0.5));
        worst_veiled = std::max(worst_veiled, static_cast<int>(std::abs(veiled[at] - v) + 0.5));
      }
  EXPECT_LE(worst_veiled, worst_straight + 1);
  EXPECT_LE(worst_straight, 8);
  pf::close_graphics();
  pf::seam::set_test_mode(false);
}
