// Fonts: a TrueType face rasterised once, at load, into one strip of glyph
// frames, so text is drawn like any picture under the drawing state.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/system.h"

namespace pf {

namespace {

// One entry per byte value of the text; a code that was never rendered keeps frame -1 and advance
// 0, so text_width adds nothing for it and draw_text neither draws it nor moves the pen.
struct glyph {
  int frame = -1;  // in the font's strip; -1 draws nothing (space)
  int left = 0;    // from the pen to the frame's left edge
  int top = 0;     // from the baseline up to the frame's top edge
  // How far the pen moves after this glyph, in whole pixels.
  int advance = 0;
};

// The built-in font: 95 glyphs, ASCII 32 to 126, drawn 5 by 8 in cells of
// 6 by 8 ('#' ink, '.' paper; the eighth row holds descenders).
constexpr int BUILTIN_W = 6, BUILTIN_H = 8;
// clang-format off
const char* const builtin_art[] = {
    //       !     "     #     $     %     &     '     (     )     *     +     ,     -     .     /
    "..... ..#.. .#.#. .#.#. ..#.. ##... .##.. ..#.. ...#. .#... ..... ..... ..... ..... ..... .....",
    "..... ..#.. .#.#. .#.#. .#### ##..# #..#. ..#.. ..#.. ..#.. ..#.. ..#.. ..... ..... ..... ....#",
    "..... ..#.. ..... ##### #.#.. ...#. #.#.. ..... .#... ...#. #.#.# ..#.. ..... ..... ..... ...#.",
    "..... ..#.. ..... .#.#. .###. ..#.. .#... ..... .#... ...#. .###. ##### ..... ##### ..... ..#..",
    "..... ..#.. ..... ##### ..#.# .#... #.#.# ..... .#... ...#. #.#.# ..#.. ..... ..... ..... .#...",
    "..... ..... ..... .#.#. ####. #..## #..#. ..... ..#.. ..#.. ..#.. ..#.. ..#.. ..... .##.. #....",
    "..... ..#.. ..... .#.#. ..#.. ...## .##.# ..... ...#. .#... ..... ..... ..#.. ..... .##.. .....",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .#... ..... ..... .....",
    // 0     1     2     3     4     5     6     7     8     9     :     ;     <     =     >     ?
    ".###. ..#.. .###. ##### ...#. ##### ..##. ##### .###. .###. ..... ..... ...#. ..... .#... .###.",
    "#...# .##.. #...# ...#. ..##. #.... .#... ....# #...# #...# .##.. .##.. ..#.. ..... ..#.. #...#",
    "#..## ..#.. ....# ..#.. .#.#. ####. #.... ...#. #...# #...# .##.. .##.. .#... ##### ...#. ....#",
    "#.#.# ..#.. ...#. ...#. #..#. ....# ####. ..#.. .###. .#### ..... ..... #.... ..... ....# ...#.",
    "##..# ..#.. ..#.. ....# ##### ....# #...# .#... #...# ....# .##.. .##.. .#... ##### ...#. ..#..",
    "#...# ..#.. .#... #...# ...#. #...# #...# .#... #...# ...#. .##.. .##.. ..#.. ..... ..#.. .....",
    ".###. .###. ##### .###. ...#. .###. .###. .#... .###. .##.. ..... ..#.. ...#. ..... .#... ..#..",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .#... ..... ..... ..... .....",
    // @     A     B     C     D     E     F     G     H     I     J     K     L     M     N     O
    ".###. .###. ####. .###. ###.. ##### ##### .###. #...# .###. ..### #...# #.... #...# #...# .###.",
    "#...# #...# #...# #...# #..#. #.... #.... #...# #...# ..#.. ...#. #..#. #.... ##.## #...# #...#",
    "....# #...# #...# #.... #...# #.... #.... #.... #...# ..#.. ...#. #.#.. #.... #.#.# ##..# #...#",
    ".##.# ##### ####. #.... #...# ####. ####. #.### ##### ..#.. ...#. ##... #.... #.#.# #.#.# #...#",
    "#.#.# #...# #...# #.... #...# #.... #.... #...# #...# ..#.. ...#. #.#.. #.... #...# #..## #...#",
    "#.#.# #...# #...# #...# #..#. #.... #.... #...# #...# ..#.. #..#. #..#. #.... #...# #...# #...#",
    ".###. #...# ####. .###. ###.. ##### #.... .#### #...# .###. .##.. #...# ##### #...# #...# .###.",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    // P     Q     R     S     T     U     V     W     X     Y     Z     [     \     ]     ^     _
    "####. .###. ####. .#### ##### #...# #...# #...# #...# #...# ##### .###. ..... .###. ..#.. .....",
    "#...# #...# #...# #.... ..#.. #...# #...# #...# #...# #...# ....# .#... #.... ...#. .#.#. .....",
    "#...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#. .#... .#... ...#. #...# .....",
    "####. #...# ####. .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#.. .#... ..#.. ...#. ..... .....",
    "#.... #.#.# #.#.. ....# ..#.. #...# #...# #.#.# .#.#. ..#.. .#... .#... ...#. ...#. ..... .....",
    "#.... #..#. #..#. ....# ..#.. #...# .#.#. #.#.# #...# ..#.. #.... .#... ....# ...#. ..... .....",
    "#.... .##.# #...# ####. ..#.. .###. ..#.. .#.#. #...# ..#.. ##### .###. ..... .###. ..... .....",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... #####",
    // `     a     b     c     d     e     f     g     h     i     j     k     l     m     n     o
    ".#... ..... #.... ..... ....# ..... ..##. ..... #.... ..#.. ...#. #.... .##.. ..... ..... .....",
    "..#.. ..... #.... ..... ....# ..... .#..# ..... #.... ..... ..... #.... ..#.. ..... ..... .....",
    "..... .###. #.##. .###. .##.# .###. .#... .#### #.##. .##.. ..##. #..#. ..#.. ##.#. #.##. .###.",
    "..... ....# ##..# #.... #..## #...# ###.. #...# ##..# ..#.. ...#. #.#.. ..#.. #.#.# ##..# #...#",
    "..... .#### #...# #.... #...# ##### .#... #...# #...# ..#.. ...#. ##... ..#.. #.#.# #...# #...#",
    "..... #...# #...# #...# #...# #.... .#... .#### #...# ..#.. ...#. #.#.. ..#.. #...# #...# #...#",
    "..... .#### ####. .###. .#### .###. .#... ....# #...# .###. #..#. #..#. .###. #...# #...# .###.",
    "..... ..... ..... ..... ..... ..... ..... .###. ..... ..... .##.. ..... ..... ..... ..... .....",
    // p     q     r     s     t     u     v     w     x     y     z     {     |     }     ~
    "..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ...#. ..#.. .#... .....",
    "..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ..#.. ..#.. ..#.. .....",
    "####. .#### #.##. .#### ###.. #...# #...# #...# #...# #...# ##### ..#.. ..#.. ..#.. .#...",
    "#...# #...# ##..# #.... .#... #...# #...# #...# .#.#. #...# ...#. .#... ..#.. ...#. #.#.#",
    "#...# #...# #.... .###. .#... #...# #...# #.#.# ..#.. #...# ..#.. ..#.. ..#.. ..#.. ...#.",
    "####. .#### #.... ....# .#..# #..## .#.#. #.#.# .#.#. .#### .#... ..#.. ..#.. ..#.. .....",
    "#.... ....# #.... ####. ..##. .##.# ..#.. .#.#. #...# ....# ##### ...#. ..#.. .#... .....",
    "#.... ....# ..... ..... ..... ..... ..... ..... ..... .###. ..... ..... ..... ..... .....",
};
// clang-format on

}  // namespace

// The glyph table is indexed by the raw byte of the text. strip stays null when no glyph has ink;
// then draw_text draws nothing, while text_width still sums the advances.
struct rasterfont::impl {
  std::shared_ptr<imagestrip> strip;
  glyph glyphs[256];
  int ascent = 0;  // top of the text to the baseline
  int height = 0;
};

namespace {

// The cells are packed 16 to a row; each frame of the strip is one cell.
constexpr int CELLS_ACROSS = 16;

// Built on the first call as a function-local static, so it is made once. For '#' (code 35): n is
// 3, its cell starts at cx 18, cy 0, and its art starts 18 characters into each of the first eight
// art lines.
rasterfont::impl& builtin_font() {
  static rasterfont::impl f = [] {
    rasterfont::impl b;
    // 95 glyphs at 16 per row need 6 rows, so the picture is 96 by 48 pixels.
    constexpr int rows = (95 + CELLS_ACROSS - 1) / CELLS_ACROSS;
    int pw = CELLS_ACROSS * BUILTIN_W, ph = rows * BUILTIN_H;
    std::vector<unsigned char> pic(static_cast<size_t>(pw) * ph * 4, 0);
    for (int c = 32; c < 127; ++c) {
      int n = c - 32, cx = (n % CELLS_ACROSS) * BUILTIN_W, cy = (n / CELLS_ACROSS) * BUILTIN_H;
      for (int y = 0; y < BUILTIN_H; ++y) {
        // Each art line is a row of 16 cells, 5 characters each with one space between them, so
        // cell n%16 starts at 6*(n%16). The last block has only 15 cells, which is all that codes
        // 112 to 126 reach.
        const char* line = builtin_art[(n / CELLS_ACROSS) * BUILTIN_H + y] + (n % CELLS_ACROSS) * 6;
        for (int x = 0; x < 5; ++x) {
          if (line[x] != '#') continue;
          // Ink becomes opaque white with all four bytes 255. Paper stays 0, which is fully
          // transparent.
          std::memset(&pic[(static_cast<size_t>(cy + y) * pw + cx + x) * 4], 255, 4);
        }
      }
      // left 0 and top 8 put the cell's top at ascent minus 8, which is 0 below the text's top. An
      // advance of 6 leaves the sixth column as a gap between letters.
      b.glyphs[c] = glyph{n, 0, BUILTIN_H, BUILTIN_W};
    }
    b.strip = imagestrip::from_rgba(pic.data(), pw, ph, BUILTIN_W, BUILTIN_H, 95, true);
    b.ascent = BUILTIN_H;
    b.height = BUILTIN_H;
    return b;
  }();
  return f;
}

// Null means the built-in font is used; set_font(nullptr) goes back to it.
std::shared_ptr<rasterfont> selected;

const rasterfont::impl& current_font() { return selected ? *selected->get() : builtin_font(); }

// A rendered glyph's coverage, kept until every glyph is known and the cell
// size can be chosen.
struct coverage {
  int code, w, h, left, top, advance;
  std::vector<unsigned char> alpha;
};

// 95 codes from 32 to 126 plus 96 codes from 160 to 255: 191 in all. Control codes 0 to 31 and 127
// to 159 are never rendered.
bool printable_latin1(int c) { return (c >= 32 && c < 127) || (c >= 160 && c < 256); }

// Renders the glyphs of codes, in order, at the face's size.
void render(FT_Face face, bool smooth, const std::vector<int>& codes, std::vector<coverage>& out) {
  // The mono target yields 1-bit bitmaps and the normal target yields gray levels; the loop below
  // handles both.
  FT_Int32 load = FT_LOAD_RENDER | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  for (int c : codes) {
    // A code the face cannot load leaves no coverage, so its glyph keeps advance 0.
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), load) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    coverage g{
        c, 0, 0, slot->bitmap_left, slot->bitmap_top, static_cast<int>((slot->advance.x + 32) >> 6),
        {}};
    // Only downward rows (positive pitch), each side at most 4096, and gray or mono modes are
    // copied. Any other glyph keeps empty alpha and is treated like a space: it has an advance and
    // no frame.
    bool usable = bm.width > 0 && bm.rows > 0 && bm.pitch > 0 && bm.buffer && bm.width <= 4096 &&
                  bm.rows <= 4096 &&
                  (bm.pixel_mode == FT_PIXEL_MODE_GRAY || bm.pixel_mode == FT_PIXEL_MODE_MONO);
    if (usable) {
      g.w = static_cast<int>(bm.width);
      g.h = static_cast<int>(bm.rows);
      g.alpha.resize(static_cast<size_t>(g.w) * g.h);
      for (int y = 0; y < g.h; ++y) {
        const unsigned char* row = bm.buffer + static_cast<size_t>(y) * bm.pitch;
        for (int x = 0; x < g.w; ++x) {
          unsigned char a;
          if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
            a = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
          else if (bm.num_grays == 256)
            a = row[x];
          else
            a = static_cast<unsigned char>(row[x] * 255 / std::max(1, bm.num_grays - 1));
          g.alpha[static_cast<size_t>(y) * g.w + x] = a;
        }
      }
    }
    // Kept even when unusable, so its advance still reaches the glyph table.
    out.push_back(std::move(g));
  }
}

// Renders codes with a face of its own on the font file in memory: FreeType
// faces are not shared between threads. False when the face cannot be made.
bool render_apart(const std::vector<unsigned char>& file, int pixel_size, bool smooth,
                  const std::vector<int>& codes, std::vector<coverage>& out) {
  // A library and a face of its own. The face reads the caller's file buffer, which outlives it
  // because the caller joins every helper before returning.
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) return false;
  FT_Face face;
  bool ok = FT_New_Memory_Face(lib, file.data(), static_cast<FT_Long>(file.size()), 0, &face) == 0;
  if (ok) {
    ok = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) == 0;
    if (ok) render(face, smooth, codes, out);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return ok;
}

// Every printable Latin-1 glyph, in code order. The codes are shared out
// among a few threads, each on a face of its own; a share whose thread
// fails is rendered here.
bool rasterise(FT_Face face, const std::vector<unsigned char>& file, int pixel_size, bool smooth,
               std::vector<coverage>& out, int& ascent, int& height) {
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) return false;
  const FT_Size_Metrics& m = face->size->metrics;
  // The ascender is rounded up and the descender floored, so the height covers both. An ascender
  // of 700/64 gives 11; a descender of -200/64 gives -4; the height is 15.
  ascent = static_cast<int>((m.ascender + 63) >> 6);
  int descent = static_cast<int>(m.descender >> 6);  // negative: floor
  height = ascent - descent;
  // Used when the metrics are missing or implausible. At 16 pixels this gives ascent 16 and height
  // 20.
  if (ascent <= 0 || height <= 0 || height > 4 * pixel_size) {
    ascent = pixel_size;
    height = pixel_size + pixel_size / 4;
  }
  std::vector<int> codes;
  for (int c = 0; c < 256; ++c)
    if (printable_latin1(c)) codes.push_back(c);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may report 0; the clamp makes that one part, which runs on this thread
  // only.
  const size_t parts = static_cast<size_t>(std::clamp(cores, 1, 4));
  std::vector<std::vector<int>> share(parts);
  // Contiguous shares, so joining them in k order keeps code order. With 191 codes and 4 parts, i
  // = 47 goes to share 0 (188/191) and i = 48 to share 1 (192/191).
  for (size_t i = 0; i < codes.size(); ++i) share[i * parts / codes.size()].push_back(codes[i]);
  std::vector<std::vector<coverage>> done(parts);
  // char rather than bool: vector<bool> packs its flags into shared bits, while each char is its
  // own element, so each helper writes only its own.
  std::vector<char> ok(parts, 0);
  std::vector<std::thread> helpers;
  for (size_t k = 1; k < parts; ++k) {
    try {
      helpers.emplace_back([&, k] {
        try {
          ok[k] = render_apart(file, pixel_size, smooth, share[k], done[k]);
        } catch (const std::bad_alloc&) {
          helper_out_of_memory();  // the loading thread renders the share after the join
        }
      });
    } catch (const std::system_error&) {
      // A thread that cannot start ends the loop. Every share without a helper keeps ok 0 and is
      // rendered after the join.
      break;
    }
  }
  // This thread renders share 0 on the caller's face while the helpers use their own faces.
  render(face, smooth, share[0], done[0]);
  ok[0] = 1;
  for (std::thread& t : helpers) t.join();
  for (size_t k = 0; k < parts; ++k) {
    if (!ok[k]) {
      // A helper that failed part-way may have left some coverage; it is dropped so no glyph
      // appears twice.
      done[k].clear();
      render(face, smooth, share[k], done[k]);
    }
    for (coverage& g : done[k]) out.push_back(std::move(g));
  }
  // False only when not one glyph could be loaded.
  return !out.empty();
}

}  // namespace

std::shared_ptr<rasterfont> rasterfont::load(const std::string& path, int pixel_size, int flags) {
  if (pixel_size <= 0 || pixel_size > 1024) return nullptr;
  std::vector<unsigned char> file;
  // A missing or refused file gives null here with no damaged line, since no why is passed.
  if (!read_file(resolve_path(path), file, MAX_FONT_BYTES)) return nullptr;
  if (file.empty()) {
    report_damaged("Font", path, "the file is empty");
    return nullptr;
  }

  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) return nullptr;
  FT_Face face;
  std::vector<coverage> cov;
  int ascent = 0, height = 0;
  // Cleared on success. Only a face that cannot be made keeps this first message. A failed
  // FT_Init_FreeType above returns null without any report.
  std::string why = "FreeType cannot read it as a font";
  if (FT_New_Memory_Face(lib, file.data(), static_cast<FT_Long>(file.size()), 0, &face) == 0) {
    if (rasterise(face, file, pixel_size, (flags & FONT_SMOOTH) != 0, cov, ascent, height))
      why.clear();
    else
      why = "it has no glyphs at " + std::to_string(pixel_size) + " pixels";
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  if (!why.empty()) {
    report_damaged("Font", path, why);
    return nullptr;
  }

  std::shared_ptr<rasterfont> font(new rasterfont());
  font->impl_ = std::make_unique<impl>();
  impl& f = *font->impl_;
  f.ascent = ascent;
  f.height = height;

  // Every cell is as large as the widest and tallest inked glyph. Starting at 1 keeps the cell
  // from being 0 by 0.
  int cw = 1, ch = 1, count = 0;
  for (const coverage& g : cov) {
    if (g.alpha.empty()) continue;
    cw = std::max(cw, g.w);
    ch = std::max(ch, g.h);
    ++count;
  }
  int rows = (count + CELLS_ACROSS - 1) / CELLS_ACROSS;
  // For 150 inked glyphs there are 10 rows. max(1, rows) keeps the picture non-empty when nothing
  // has ink.
  int pw = CELLS_ACROSS * cw, ph = std::max(1, rows) * ch;
  std::vector<unsigned char> pic(static_cast<size_t>(pw) * ph * 4, 0);
  int n = 0;
  for (const coverage& g : cov) {
    // Every rendered code gets its advance, inked or not.
    glyph& out = f.glyphs[g.code];
    out.advance = g.advance;
    if (g.alpha.empty()) continue;
    // Frames are numbered in code order among the inked glyphs only.
    out.frame = n;
    out.left = g.left;
    out.top = g.top;
    int cx = (n % CELLS_ACROSS) * cw, cy = (n / CELLS_ACROSS) * ch;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        unsigned char* p = &pic[(static_cast<size_t>(cy + y) * pw + cx + x) * 4];
        // White colour, with the rendered coverage as alpha.
        p[0] = p[1] = p[2] = 255;
        p[3] = g.alpha[static_cast<size_t>(y) * g.w + x];
      }
    ++n;
  }
  // With no inked glyph the strip stays null, yet the font is still returned for its advances.
  if (count > 0) {
    f.strip = imagestrip::from_rgba(pic.data(), pw, ph, cw, ch, count, true);
    // If the strip cannot be made, the whole font is dropped.
    if (!f.strip) return nullptr;
  }
  return font;
}

rasterfont::~rasterfont() = default;

void set_font(std::shared_ptr<rasterfont> font) { selected = std::move(font); }
std::shared_ptr<rasterfont> get_font() { return selected; }

int text_width(const std::string& text) {
  const rasterfont::impl& f = current_font();
  int w = 0;
  // Only advances are summed; left bearings and overhang are not counted.
  for (unsigned char c : text) w += f.glyphs[c].advance;
  return w;
}

int text_height() { return current_font().height; }

void draw_text(const std::string& text, double x, double y) {
  const rasterfont::impl& f = current_font();
  if (!f.strip) return;
  double sx, sy;
  // The scale is applied to the glyph offsets. Rotation is set to 0 while the glyphs are drawn and
  // put back afterwards.
  get_scale(sx, sy);
  double rotation = get_rotation();
  set_rotation(0);
  int pen = 0;
  for (unsigned char c : text) {
    const glyph& g = f.glyphs[c];
    // y is the top of the text line; each frame starts ascent minus top below it. A built-in glyph
    // has offset 0. A glyph with top 9 under ascent 11 sits 2 scaled pixels down.
    if (g.frame >= 0) f.strip->draw(x + (pen + g.left) * sx, y + (f.ascent - g.top) * sy, g.frame);
    // Each glyph's own advance moves the pen, whether or not it has a frame.
    pen += g.advance;
  }
  set_rotation(rotation);
}

}  // namespace pf
