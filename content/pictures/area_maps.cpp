// The area map of world 1, area 1: the hospital's floor plan on old paper,
// "!map111.png" to "!map113.png". The map screen lays it at scale 4 over the
// still-running room, its top-left corner 40 pixels below the screen's, so
// 160 x 110 reaches the screen's bottom; what the paper does not cover stays
// clear and the room shows there. Each level reveals more: a torn scrap with
// the ground floor, then the whole sheet but its roof, then all of it with
// someone's notes in red. The rooms lie where tile_catalogue.h's area_map
// says, so marker lines can be set from it.
#include <cmath>

#include "content/pictures/pictures.h"
#include "content/pictures/tile_sheet.h"

namespace pic {
namespace {

namespace am = tiles::area_map;

constexpr int W = 160, H = 110;

struct floor_box {
  const char* name;
  int y0, y1;
  std::vector<std::pair<const char*, am::room>> rooms;
};

const std::vector<floor_box>& floors() {
  static const std::vector<floor_box> f = {
      {"ROOF", 9, 23, {{"ROOF", am::ROOF}}},
      {"FIRST FLOOR",
       29,
       43,
       {{"UP", am::STAIRS_UP},
        {"RECORDS", am::OFFICE},
        {"THEATRE", am::THEATRE},
        {"MORGUE", am::MORGUE},
        {"LIFT", am::LIFT}}},
      {"GROUND FLOOR",
       55,
       73,
       {{"LOBBY", am::LOBBY},
        {"CORRIDOR", am::CORRIDOR},
        {"WARDS", am::WARDS},
        {"CHAPEL", am::CHAPEL}}},
      {"BASEMENT",
       86,
       100,
       {{"DOWN", am::STAIRS_DOWN},
        {"BOILER", am::BOILER},
        {"STORES", am::STORES},
        {"TUNNEL", am::TUNNEL}}},
  };
  return f;
}

// Old paper: cream gone to bone, browned at the edges, a fold down the middle.
void paper(canvas& c) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::uint32_t h = hash3(x, y, 0x9a9e7u);
      const double edge = std::min({x, y, W - 1 - x, H - 1 - y}) / 6.0;
      colour col = bone;
      if (edge < 1.0 && bayer_on(x, y, static_cast<int>((1.0 - edge) * 14)))
        col = tan;
      else if (h % 37 == 0)
        col = silver;
      else if (h % 53 == 0)
        col = cream;
      if (x == 80 || x == 81) col = x == 80 ? silver : white;  // the fold
      c.put(x, y, col);
    }
  // A coffee ring below the basement, clear of the names, and a brown stain.
  c.circle(147, 105, 5, tan);
  c.circle(148, 105, 5, with_alpha(tan, 255));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (std::hypot(x - 153.0, y - 49.0) < 6 && bayer_on(x, y, 4)) c.put(x, y, tan);
}

void plan(canvas& c, bool roof) {
  sign_text(c, 6, 2, "PELLOQUIN GENERAL", navy);
  sign_text(c, 112, 2, "FLOOR PLAN", slate);
  for (const floor_box& f : floors()) {
    const bool is_roof = f.rooms.size() == 1;
    if (!roof && is_roof) continue;
    if (!is_roof) sign_text(c, 24, f.y0 - 6, f.name, slate);
    c.rect(6, f.y0, 148, f.y1 - f.y0, navy);
    c.rect(7, f.y0 + 1, 146, f.y1 - f.y0 - 2, with_alpha(navy, 255));
    for (const auto& [name, r] : f.rooms) {
      c.rect(r.x0 - 2, f.y0, r.x1 - r.x0 + 5, f.y1 - f.y0, navy);
      // A door gap in each wall, where the rooms join.
      c.vline(r.x0 - 2, r.y - 2, r.y + 2, bone);
      const int w = sign_text_width(name);
      sign_text(c, is_roof ? 128 : (r.x0 + r.x1) / 2 - w / 2 + 1, f.y0 + 3, name, navy);
      // The line the corridor runs along, dotted.
      for (int x = r.x0; x <= r.x1; x += 3) c.put(x, r.y + 1, slate);
    }
  }
  if (roof) {
    c.rect(14, 11, 9, 9, navy);  // the stair hut on the roof, and its door
    c.fill_rect(17, 15, 3, 5, navy);
  }
  // Stairs joining the floors at the left, the lift at the right.
  for (int y = 43; y < 55; y += 2) c.hline(12, 18, y, navy);
  for (int y = 73; y < 86; y += 2) c.hline(12, 18, y, navy);
  c.vline(140, 43, 55, navy);
  c.vline(144, 43, 55, navy);
}

// A ring drawn by hand round a name: an ellipse whose ends overshoot.
void ring(canvas& c, int cx, int cy, int rx, int ry, colour col) {
  for (int a = -20; a < 380; a += 3) {
    const double t = a * 3.14159265 / 180.0, wobble = a > 360 ? 1.0 : 0.0;
    c.put(cx + static_cast<int>(std::lround(rx * std::cos(t))),
          cy + static_cast<int>(std::lround((ry + wobble) * std::sin(t))), col);
  }
}

// The notes keep off the printed names, so the plan still reads under them.
void notes(canvas& c) {
  // The way up, in red biro: from the stairs to a ring round the roof's hut.
  for (int y = 22; y < 56; y += 3) c.put(21, y, red);
  c.circle(18, 16, 5, red);
  c.circle(18, 16, 6, red);
  sign_text(c, 30, 12, "UP THERE?", red);
  sign_text(c, 74, 12, "TASSALIND?", blood);
  c.line(12, 75, 18, 81, red);  // the cellar stairs crossed out
  c.line(18, 75, 12, 81, red);
  ring(c, 138, 60, 15, 6, red);  // the chapel, ringed
  sign_text(c, 56, 104, "DON'T GO DOWN", blood);
}

// Keeps only what lies inside the torn outline; the rest of the picture is
// clear so the room shows through.
void tear(canvas& c, int top, int bottom, int left, int right, std::uint32_t seed) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int jag_t = static_cast<int>(hash3(x / 3, 1, seed) % 4),
                jag_b = static_cast<int>(hash3(x / 3, 2, seed) % 4);
      const int jag_l = static_cast<int>(hash3(1, y / 3, seed) % 4),
                jag_r = static_cast<int>(hash3(2, y / 3, seed) % 5);
      const bool in =
          y >= top + jag_t && y <= bottom - jag_b && x >= left + jag_l && x <= right - jag_r;
      if (!in) c.put(x, y, clear);
    }
  // A dark rim along the tear so the scrap reads against the room.
  c.outline(umber);
}

canvas map_level(int level) {
  canvas c(W, H);
  paper(c);
  plan(c, level >= 3);
  // The scrap is a piece of the sheet, so it lies within what level 2 keeps:
  // the whole sheet with only the roof torn away along the top.
  if (level == 1) tear(c, 45, 80, 3, 156, 0x7ea71u);
  if (level == 2) tear(c, 20, H + 3, -4, W + 4, 0x7ea72u);
  if (level == 3) notes(c);
  return c;
}

}  // namespace

void draw_area_maps(picture_list& out) {
  for (int level = 1; level <= 3; ++level)
    out.push_back({"graphics/!map11" + std::to_string(level) + ".png", map_level(level)});
}

}  // namespace pic
