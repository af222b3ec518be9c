// The workbench of the tile sheets: a 128 x 128 sheet of 256 tiles that
// refuses to draw an object over another or over the empty tile 0, colour
// ramps, bevelled boxes and the tiny sign lettering. The sheets are drawn by
// tiles_kit.cpp (the room kit every interior set shares), tiles_sets.cpp (the
// furniture of each interior theme), tiles_world.cpp (outdoors, rooftop, the
// far background, props and decals).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/pictures/canvas.h"
#include "content/pictures/tile_catalogue.h"

namespace pic {

// Four steps of one material, from its darkest seam to its lit edge.
struct ramp4 {
  colour dark, shade, base, light;
};

class tile_sheet {
 public:
  tile_sheet() : c_(128, 128) {}
  const canvas& image() const { return c_; }
  canvas& image() { return c_; }

  // Lays obj (a whole number of tiles each way) with its top-left corner on
  // tile n, the way the room lays it. A clash with a tile already drawn, with
  // tile 0 or with the sheet's edge is a bug in the catalogue and stops the
  // build.
  void place(int n, const canvas& obj);
  void place(const tiles::block& b, const canvas& obj);
  // The frames of an animated object, side by side from the strip's first tile.
  void place(const tiles::strip& s, const std::vector<canvas>& frames);
  // One 8 x 8 tile drawn by fn.
  void tile(int n, const std::function<void(canvas&)>& fn);
  // Draws over the already drawn block of tiles with its top-left at n, w x h
  // tiles, clipped to it: wear and blood laid on a finished sheet.
  void touch(int n, int w, int h, const std::function<void(canvas&)>& fn);

  bool used(int n) const { return used_[n]; }

 private:
  canvas c_;
  bool used_[256] = {};
};

// The tile origin of tile n inside the sheet.
inline point tile_origin(int n) { return {(n % 16) * 8, (n / 16) * 8}; }

// A box lit from the upper left: ink rim, light top and left edge, shaded
// bottom and right edge, base colour inside.
void bevel_box(canvas& c, int x, int y, int w, int h, const ramp4& r, bool rim = true);

// Specks of a colour scattered over a rectangle: grime, grit, stars.
void speckle(canvas& c, int x, int y, int w, int h, colour col, int count, dice& d);

// Text in the 3 x 5 sign lettering (capitals, digits, a few marks), four
// pixels to a character. Returns the x after the last character.
int sign_text(canvas& c, int x, int y, const std::string& s, colour col);
int sign_text_width(const std::string& s);

// The same picture one step darker in every palette ramp: a room whose lights
// have gone out. Alpha is kept.
colour dim_colour(colour c);
void dim_all(canvas& c);

// A blood splash centred on (cx, cy) of about the given radius, with drips
// running down when drips is set.
void blood_splash(canvas& c, int cx, int cy, int r, dice& d, bool drips);

// A w x h object drawn by draw and then rimmed in ink, the way every loose
// object on a sheet is.
canvas outlined(int w, int h, const std::function<void(canvas&)>& draw);

// Objects that stand on more than one sheet, drawn once so they stay alike.
canvas wooden_crate();
// The trolley bare (the props), or made up with a sheet and a pillow and
// blood where someone lay (the corridors).
canvas gurney(bool made_up);

// ------------------------------------------------------------------ the room kit

enum class surface {
  paint,
  tiles,
  brick,
  stone,
  panel,
  stripes,
  concrete,
  stars,
  white_tiles,
  curtain
};
enum class flooring { lino, planks, slabs, carpet, checker, stage, ceramic };
enum class door_style { ward, porthole, steel, arch, glass, office, fire, stage };
enum class lamp_style { tube, globe, cage, chandelier, spot };
enum class window_style { blinds, bars, stained, curtains, arched, wired };

// The materials of one interior theme; draw_kit paints the shared room kit
// (tile_catalogue.h, namespace kit) in them.
struct room_theme {
  std::uint32_t seed;
  ramp4 ceiling;
  surface upper_kind;
  ramp4 upper;
  ramp4 rail;
  surface lower_kind;
  ramp4 lower;
  ramp4 skirting;
  flooring floor_kind;
  ramp4 floor;
  ramp4 floor_b;  // the other tone of a checker, or a worn variant
  door_style door;
  ramp4 door_leaf;
  ramp4 door_frame;
  lamp_style lamp;
  colour lamp_light;  // the colour a lit lamp gives
  window_style window_b;
  ramp4 window_frame;
};

void draw_kit(tile_sheet& sheet, const room_theme& t);

// A colour of a kit material at a pixel of its tile (x, y in 0..7); every
// material repeats every tile, so any two tiles of it meet without a seam.
colour surface_px(surface kind, const ramp4& r, int x, int y, std::uint32_t seed);
colour floor_px(flooring kind, const ramp4& r, int x, int y, std::uint32_t seed);

// The sheets that are not rooms of the kit (tiles_world.cpp).
tile_sheet outdoors_sheet();
tile_sheet far_sheet();
tile_sheet props_sheet();
tile_sheet roof_sheet();
tile_sheet decals_sheet();

// A small deterministic hash for texture noise.
std::uint32_t hash3(int x, int y, std::uint32_t seed);

}  // namespace pic
