// The thirteen items, twice: small on the floor of a room ("!items.png",
// 24 x 24, the handle at the bottom centre where the item touches the floor)
// and large on the inventory screen ("!inventory.png", 32 x 32, centred).
// Both strips are indexed by the item number; unused frames stay blank.
#include <cmath>
#include <functional>
#include <iterator>

#include "content/pictures/pictures.h"
#include "engine/ids.h"

namespace pic {
namespace {

// Draws one part of an item into a layer of its own and outlines it before
// laying it down, so parts that overlap (two boots, a box and its bullets)
// keep a dark rim between them.
void part(canvas& c, const std::function<void(canvas&)>& draw) {
  canvas layer(c.width(), c.height());
  draw(layer);
  layer.outline(ink);
  c.blit(layer, 0, 0);
}

// ---------------------------------------------------------------- metals

struct metal {
  colour light, base, shade, dark;
};
constexpr metal gold{cream, amber, rust, umber};
constexpr metal silverware{white, silver, grey, slate};
constexpr metal bronze{amber, rust, brown, umber};

// A coin seen face on: rim, field and an embossed picture (raised pixels lit
// from the upper left, with their shadow falling to the lower right).
void coin(canvas& c, int cx, int cy, int r, const metal& m,
          const std::vector<const char*>& emblem) {
  c.fill_circle(cx, cy, r, m.shade);
  c.fill_circle(cx, cy, r - 1, m.base);
  // Light catches the upper-left rim, shade gathers at the lower right.
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
      if (d > r + 0.5 || d < r - 1.5) continue;
      if (dx + dy < -r * 0.6)
        c.put(x, y, m.light);
      else if (dx + dy > r * 0.6)
        c.put(x, y, m.dark);
    }
  // The field inside the raised ring lies a step lower, so the picture
  // stands out from it.
  if (r >= 8) {
    c.fill_circle(cx, cy, r - 3, m.shade);
    c.circle(cx, cy, r - 3, m.dark);
  } else {
    c.fill_circle(cx, cy, r - 2, m.shade);
  }
  const int h = static_cast<int>(emblem.size()),
            w = static_cast<int>(std::string(emblem[0]).size());
  const int ex = cx - w / 2, ey = cy - h / 2;
  for (int pass = 0; pass < 2; ++pass)
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const char e = emblem[j][i];
        if (e == '.') continue;
        if (pass == 0) {
          if (e != '-') c.put(ex + i + 1, ey + j + 1, m.dark);
        } else {
          // '#' raised and lit; '+' raised but turned from the light; '-'
          // cut into the raised part (an eye, a line of the beard).
          c.put(ex + i, ey + j, e == '#' ? m.light : e == '+' ? m.base : m.dark);
        }
      }
  // A glint on the rim.
  c.put(cx - r / 2, cy - r + 1 + (r >= 8 ? 1 : 0), white);
}

const std::vector<const char*> snake_small = {".##..", "####.", ".#...", ".#..#", "..##."};
const std::vector<const char*> old_man_small = {"..##.", ".#-#.", "####.", ".+++.", "..++."};
const std::vector<const char*> prisoner_small = {".###.", ".#.#.", ".###.", "#####", "+++++"};

// clang-format off
const std::vector<const char*> snake_large = {
    "....####.....",
    "...##+###....",
    "...#####.+...",
    "....##..+....",
    "...##........",
    "...##........",
    "....###......",
    "......###....",
    "........##...",
    "........##...",
    ".......##....",
    "..######.....",
    ".##..........",
};
// An old man's head in profile, facing left: bald crown, a heavy brow over
// the eye, a hooked nose, and a long beard combed into strands.
const std::vector<const char*> old_man_large = {
    "....#####....",
    "..##+++++#...",
    "..#++++++++..",
    ".#--+++++++..",
    ".#+-++++++++.",
    "#+++++++++++.",
    ".##.++++++++.",
    "..#--+++++++.",
    "..#+-+-+-++..",
    "..#+-+-+-++..",
    "...#-+-+-+...",
    "....+-+-+....",
    ".....+-+.....",
};
const std::vector<const char*> prisoner_large = {
    "...#######...",
    "..#+#+#+#+#..",
    "...#######...",
    "...#.###.#...",
    "...#######...",
    "...###+###...",
    "...##...##...",
    "....#####....",
    "..#########..",
    ".###########.",
    ".+++++++++++.",
    ".###########.",
    ".+++++++++++.",
};
// clang-format on

// ---------------------------------------------------------------- 0 health drink

void drink_floor(canvas& c) {
  c.fill_rect(10, 7, 4, 2, red);  // cap
  c.hline(10, 11, 7, rust);
  c.fill_rect(11, 9, 2, 3, silver);  // glass neck
  c.put(11, 9, white);
  c.fill_rect(10, 12, 4, 1, lime);  // shoulders
  c.fill_rect(9, 13, 6, 9, lime);   // body
  c.vline(14, 12, 21, bile);
  c.vline(13, 13, 21, bile);
  c.fill_rect(9, 16, 6, 3, bone);  // label
  c.vline(13, 16, 18, silver);
  c.vline(14, 16, 18, silver);
  c.put(11, 17, red);
  c.vline(10, 13, 15, cream);  // glint on the glass
  c.put(10, 20, cream);
}

void drink_bag(canvas& c) {
  c.fill_rect(13, 2, 6, 4, red);  // cap with ridges
  c.hline(13, 18, 2, rust);
  for (int x = 14; x <= 18; x += 2) c.vline(x, 3, 5, blood);
  c.fill_rect(14, 6, 4, 4, silver);  // neck
  c.vline(14, 6, 9, white);
  c.vline(17, 6, 9, grey);
  c.fill_polygon({{14, 10}, {18, 10}, {22, 14}, {10, 14}}, lime);  // shoulders
  c.fill_rect(10, 14, 12, 15, lime);
  c.hline(11, 20, 29, lime);
  // Shading: the liquid darkens to the right.
  for (int y = 11; y <= 29; ++y) {
    c.put(21, y, bile);
    c.put(20, y, bile);
    if (y > 12) c.put(19, y, (y & 1) ? bile : lime);
  }
  c.fill_rect(10, 16, 12, 8, bone);  // label
  c.vline(20, 16, 23, silver);
  c.vline(21, 16, 23, silver);
  c.hline(10, 21, 23, silver);
  c.fill_rect(15, 17, 2, 6, red);  // cross
  c.fill_rect(13, 19, 6, 2, red);
  c.put(17, 21, blood);
  c.put(18, 20, blood);
  c.vline(11, 12, 15, white);  // highlight
  c.vline(11, 25, 27, cream);
  c.put(14, 26, cream);  // bubbles
  c.put(16, 25, cream);
  c.put(13, 13, cream);
}

// ---------------------------------------------------------------- 1 first aid kit

void aid_floor(canvas& c) {
  c.fill_rect(9, 10, 6, 2, slate);  // handle
  c.fill_rect(11, 11, 2, 1, clear);
  c.fill_rect(5, 12, 14, 2, white);  // lid
  c.fill_rect(4, 14, 16, 8, bone);   // front
  c.vline(18, 14, 21, silver);
  c.vline(19, 14, 21, silver);
  c.hline(4, 19, 21, silver);
  c.hline(4, 19, 14, grey);        // lid seam
  c.fill_rect(11, 15, 2, 6, red);  // cross
  c.fill_rect(9, 17, 6, 2, red);
  c.put(5, 14, slate);  // latches
  c.put(18, 14, slate);
}

void aid_bag(canvas& c) {
  // Handle: an arch of grey strap.
  c.fill_rect(11, 4, 10, 2, slate);
  c.fill_rect(11, 6, 2, 3, slate);
  c.fill_rect(19, 6, 2, 3, slate);
  c.hline(12, 19, 4, grey);
  // Lid seen from above, then the front.
  c.fill_polygon({{5, 9}, {27, 9}, {29, 13}, {3, 13}}, white);
  c.hline(6, 26, 10, bone);
  c.fill_rect(3, 13, 27, 15, bone);
  c.hline(3, 29, 13, grey);  // the seam of the lid
  for (int y = 14; y <= 27; ++y) {
    c.put(28, y, silver);
    c.put(29, y, silver);
  }
  c.hline(3, 29, 27, silver);
  c.hline(4, 28, 26, silver);
  c.fill_rect(14, 15, 5, 11, red);  // cross
  c.fill_rect(10, 18, 13, 5, red);
  c.vline(18, 23, 25, blood);
  c.hline(19, 22, 22, blood);
  c.hline(15, 17, 15, rust);
  c.fill_rect(5, 12, 3, 3, slate);  // latches
  c.fill_rect(25, 12, 3, 3, slate);
  c.put(5, 12, silver);
  c.put(25, 12, silver);
}

// ---------------------------------------------------------------- 2 wooden plank

void plank_floor(canvas& c) {
  c.fill_rect(2, 17, 20, 2, tan);    // top face
  c.fill_rect(2, 19, 20, 3, brown);  // side
  c.vline(2, 17, 21, umber);         // end grain
  c.hline(4, 9, 18, brown);          // grain
  c.hline(12, 18, 17, brown);
  c.hline(6, 14, 20, umber);
  c.vline(7, 14, 16, silver);  // a nail straight up
  c.put(7, 13, grey);
  c.put(15, 16, silver);  // one bent over
  c.put(16, 15, silver);
  c.put(17, 15, grey);
}

void plank_bag(canvas& c) {
  // A board lying across the frame from lower left to upper right, its
  // upper end bristling with nails.
  const double x0 = 4, y0 = 27, len = 30, ux = 0.80, uy = -0.60;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      const double u = px * ux + py * uy, v = -px * uy + py * ux;
      if (u < 0 || u > len || std::abs(v) > 3.4) continue;
      colour col = v > 1.6 ? brown : tan;
      const int grain = static_cast<int>(std::floor(u * 0.35 + v * 1.7 + std::sin(u * 0.5) * 0.8));
      if (v <= 1.6 && grain % 4 == 0) col = brown;
      if (u < 1.2 || u > len - 1.2) col = umber;  // end grain
      c.put(x, y, col);
    }
  // Nails driven through, pointing up and out of the board's upper edge.
  const double nails[] = {len - 4, len - 10, len - 17};
  for (double u : nails) {
    const int bx = static_cast<int>(x0 + u * ux - 3 * uy),
              by = static_cast<int>(y0 + u * uy + 3 * -ux);
    const int tx = bx - 3, ty = by - 4;
    c.line(bx, by, tx, ty, silver);
    c.put(tx, ty, white);
    c.put(bx, by, grey);
  }
}

// ---------------------------------------------------------------- 3 handgun

void gun_floor(canvas& c) {
  c.stamp(4, 14,
          {
              ".vvvvvvvvvvvvv.",
              "sggggggggggggdd",
              "sdddddddddddddd",
              ".hhhhhhhhhhhh..",
              ".uBBhh.n.h.....",
              ".uBB..hhh......",
              "uBBB...........",
              "uuuu...........",
          });
}

void gun_bag(canvas& c) {
  // Slide.
  c.fill_rect(3, 9, 26, 5, grey);
  c.hline(4, 27, 9, silver);
  c.hline(5, 26, 10, white);
  c.hline(3, 28, 13, dusk);
  for (int x = 4; x <= 9; x += 2) c.vline(x, 10, 12, slate);  // grip serrations
  c.fill_rect(15, 10, 5, 2, night);                           // ejection port
  c.vline(28, 10, 12, night);                                 // muzzle
  c.put(28, 11, ink);
  c.put(26, 8, slate);  // sights
  c.put(4, 8, slate);
  c.fill_rect(1, 9, 2, 3, dusk);  // hammer
  // Frame and trigger guard.
  c.fill_rect(5, 14, 23, 2, slate);
  c.hline(5, 27, 15, dusk);
  c.vline(19, 16, 19, slate);
  c.hline(13, 19, 20, slate);
  c.vline(12, 16, 19, slate);
  c.fill_rect(15, 16, 2, 3, dusk);  // trigger
  // Grip, raked back, with checkering.
  c.fill_polygon({{4, 16}, {13, 16}, {11, 28}, {2, 28}}, brown);
  for (int y = 17; y < 27; ++y)
    for (int x = 2; x < 13; ++x)
      if (c.at(x, y) == brown && ((x + y) % 3 == 0)) c.put(x, y, umber);
  c.fill_rect(2, 28, 10, 2, slate);  // magazine base
  c.hline(2, 11, 29, dusk);
}

// ---------------------------------------------------------------- 4 bullets

// A cartridge standing upright: rounded copper tip, brass case, dark rim.
void cartridge(canvas& c, int x, int y, int w, int h) {
  const int tip = w / 2 + 1;
  for (int j = 0; j < tip; ++j) {
    const int inset = std::max(0, (w / 2 - 1) - j);
    c.hline(x + inset, x + w - 1 - inset, y + j, rust);
  }
  c.put(x + w / 2 - 1, y + 1, amber);
  c.fill_rect(x, y + tip, w, h - tip - 1, amber);
  c.vline(x, y + tip, y + h - 2, cream);
  c.vline(x + w - 1, y + tip, y + h - 2, rust);
  c.hline(x, x + w - 1, y + h - 1, rust);
  if (h >= 10) c.hline(x, x + w - 1, y + h - 3, rust);
}

void bullets_floor(canvas& c) {
  part(c, [](canvas& l) {
    l.fill_rect(4, 13, 10, 2, red);  // box lid
    l.hline(4, 13, 13, rust);
    l.fill_rect(4, 15, 10, 7, blood);
    l.fill_rect(4, 17, 10, 3, bone);  // label
    l.hline(6, 11, 18, blood_dark);
    l.vline(13, 15, 21, blood_dark);
  });
  part(c, [](canvas& l) { cartridge(l, 16, 15, 2, 7); });
  part(c, [](canvas& l) { cartridge(l, 19, 16, 2, 6); });
}

void bullets_bag(canvas& c) {
  part(c, [](canvas& l) {
    // An open carton: the bases of the rounds inside, then its front.
    l.fill_polygon({{4, 9}, {20, 9}, {22, 15}, {2, 15}}, night);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 5; ++i) {
        const int bx = 4 + i * 3 + j, by = 10 + j * 2;
        l.put(bx, by, amber);
        l.put(bx + 1, by, cream);
        l.put(bx, by + 1, rust);
        l.put(bx + 1, by + 1, amber);
      }
    l.fill_rect(2, 15, 21, 13, blood);
    l.hline(2, 22, 15, red);
    l.fill_rect(2, 17, 21, 9, bone);  // label
    l.text(4, 18, "9MM", blood_dark, font::small5);
    l.vline(21, 16, 27, blood_dark);
    l.vline(22, 16, 27, blood_dark);
    l.hline(2, 22, 27, blood_dark);
  });
  part(c, [](canvas& l) { cartridge(l, 24, 9, 4, 15); });
  part(c, [](canvas& l) { cartridge(l, 26, 16, 4, 13); });
  part(c, [](canvas& l) {
    // One round lying in front.
    l.fill_rect(11, 27, 9, 3, amber);
    l.hline(11, 19, 27, cream);
    l.hline(11, 19, 29, rust);
    l.fill_rect(20, 27, 2, 3, rust);
    l.put(22, 28, rust);
    l.vline(11, 27, 29, rust);
  });
}

// ---------------------------------------------------------------- 5 dancin' boots

// Pointed black boots with flames licking along their sides, toe to the
// right, on a pale crepe sole.
// clang-format off
const std::vector<const char*> boot_small = {
    "hhhh........",
    "hdwh........",
    "hdwh........",
    "hdhh........",
    "hdhhhh......",
    "hdhhrhhhh...",
    "hdroaorhhwd.",
    "nnnnnnnnnnnn",
    "bbbb..bbbbb.",
};
// clang-format on

// clang-format off
const std::vector<const char*> boot_large = {
    "hhhhhhh...............",
    "hddddhh...............",
    "hdwhhhh...............",
    "hdwhhhh...............",
    "hdwhhhh...............",
    "hdhhhhh...............",
    "hdhhhhh...............",
    "hdhhhhhh..............",
    "hdhhhhhhh.............",
    "hdhhhrhhhhh...........",
    "hdhhroahhhhhhh........",
    "hdhroaaohrhhhhhh......",
    "hdhoacaoroahhhhhhhh...",
    "hdroaccaoaaorhhhhwwdh.",
    "nnnnnnnnnnnnnnnnnnnnnn",
    "bbbbbbbbbbbbbbbbbbbbb.",
    "vvvvv...vvvvvvvvvvvv..",
};
// clang-format on

// The far boot of a pair, one step darker all over.
void darken(canvas& l) {
  l.recolour(shadow, night);
  l.recolour(dusk, shadow);
  l.recolour(white, silver);
  l.recolour(bone, silver);
  l.recolour(cream, amber);
  l.recolour(amber, rust);
}

void boots_floor(canvas& c) {
  part(c, [](canvas& l) {
    l.stamp(10, 11, boot_small);
    darken(l);
  });
  part(c, [](canvas& l) { l.stamp(2, 13, boot_small); });
}

void boots_bag(canvas& c) {
  part(c, [](canvas& l) {
    l.stamp(9, 5, boot_large);
    darken(l);
  });
  part(c, [](canvas& l) { l.stamp(1, 13, boot_large); });
}

// ---------------------------------------------------------------- 6 shiny leathers

// A black biker jacket seen from the front: wide lapels, the zip running
// slant from collar to hem, a belt, and shine on the leather.
// clang-format off
const std::vector<const char*> jacket_small = {
    "...gd....hh...",
    "..gddbbbbhhh..",
    ".gdddsbbdhhhh.",
    "gddddsvbdhhhhh",
    "gddndddvhhnhhh",
    "gddndddvhhnhhh",
    "gddnddddvhnhhh",
    "sddnnnnnvnnhhh",
    "sddnddddhvnhhh",
    "ddhnddddhhnhhh",
};
// clang-format on

void leathers_floor(canvas& c) { c.stamp(5, 12, jacket_small); }

void leathers_bag(canvas& c) {
  // Sleeves hanging at the sides, lit down their outer edges.
  c.fill_polygon({{3, 8}, {9, 6}, {10, 27}, {3, 27}}, dusk);
  c.fill_polygon({{22, 6}, {28, 8}, {28, 27}, {21, 27}}, shadow);
  c.fill_rect(3, 26, 7, 2, shadow);  // cuffs
  c.fill_rect(22, 26, 7, 2, night);
  c.vline(4, 10, 24, grey);
  c.vline(5, 12, 20, slate);
  c.vline(27, 10, 24, dusk);
  // Body.
  c.fill_polygon({{9, 5}, {13, 3}, {18, 3}, {22, 5}, {22, 28}, {9, 28}}, shadow);
  c.fill_polygon({{10, 6}, {15, 9}, {18, 25}, {10, 25}}, dusk);  // the lit front panel
  c.vline(9, 6, 27, ink);                                        // seams where the sleeves join
  c.vline(22, 6, 27, ink);
  // The open neck and the lapels folded out over the chest.
  c.fill_polygon({{13, 3}, {18, 3}, {16, 9}}, bone);  // a white shirt under it
  c.hline(14, 17, 3, white);
  c.fill_polygon({{13, 3}, {16, 9}, {13, 13}, {10, 7}}, slate);
  c.fill_polygon({{18, 3}, {21, 7}, {19, 12}, {16, 9}}, dusk);
  c.line(13, 3, 16, 9, ink);
  c.line(16, 9, 13, 13, ink);
  c.line(18, 3, 16, 9, ink);
  c.line(16, 9, 19, 12, ink);
  c.line(12, 4, 10, 7, grey);
  c.put(12, 9, white);  // studs on the lapels
  c.put(19, 9, silver);
  // The slanting zip.
  c.line(16, 10, 20, 25, silver);
  c.line(17, 10, 21, 25, slate);
  c.put(16, 10, white);
  // A pocket zip and a long shine on the leather.
  c.line(11, 17, 14, 16, silver);
  c.vline(11, 19, 22, grey);
  c.put(12, 20, silver);
  // The belt with its buckle.
  c.fill_rect(9, 24, 14, 2, night);
  c.fill_rect(11, 23, 3, 4, silver);
  c.put(12, 24, night);
  c.put(12, 25, night);
  c.hline(9, 22, 28, night);
}

// ---------------------------------------------------------------- 7 radio

void radio_floor(canvas& c) {
  c.line(14, 11, 17, 4, silver);  // antenna
  c.put(17, 3, white);
  c.fill_rect(7, 11, 11, 11, slate);  // body
  c.hline(7, 17, 11, grey);
  c.vline(17, 12, 21, dusk);
  c.hline(7, 17, 21, dusk);
  for (int y = 13; y <= 19; y += 2)  // speaker grille
    for (int x = 8; x <= 12; x += 2) c.put(x, y, night);
  c.fill_rect(14, 13, 3, 2, amber);  // dial
  c.put(15, 13, red);
  c.fill_rect(14, 17, 2, 2, grey);  // knob
  c.put(16, 20, red);               // lamp
}

void radio_bag(canvas& c) {
  c.line(22, 9, 28, 1, silver);  // antenna
  c.line(23, 9, 29, 1, grey);
  c.fill_rect(28, 0, 2, 2, white);
  c.fill_rect(9, 6, 12, 2, umber);  // strap
  c.fill_rect(9, 8, 2, 2, umber);
  c.fill_rect(19, 8, 2, 2, umber);
  c.fill_rect(5, 10, 22, 19, slate);  // body
  c.hline(6, 25, 10, grey);
  c.vline(5, 11, 27, grey);
  c.vline(26, 11, 28, dusk);
  c.hline(5, 26, 28, dusk);
  // Speaker grille.
  c.fill_rect(7, 14, 11, 12, dusk);
  for (int y = 15; y <= 24; y += 2)
    for (int x = 8 + ((y / 2) & 1); x <= 16; x += 2) c.put(x, y, night);
  c.hline(7, 17, 14, shadow);
  // Tuning window with its needle.
  c.fill_rect(19, 12, 6, 5, amber);
  c.hline(19, 24, 12, cream);
  for (int x = 19; x <= 24; x += 2) c.put(x, 16, rust);
  c.vline(22, 12, 16, red);
  // Knobs.
  c.fill_circle(21, 21, 2, grey);
  c.put(20, 20, silver);
  c.fill_circle(21, 26, 1, grey);
  c.put(24, 26, red);  // the lamp that lights when static comes
  c.put(24, 25, rust);
  c.fill_rect(8, 11, 8, 2, grey);  // brand plate
  c.hline(9, 14, 11, silver);
}

// ---------------------------------------------------------------- 8 flashlight

void flashlight_floor(canvas& c) {
  c.fill_rect(4, 18, 12, 4, navy);  // body
  c.hline(4, 15, 18, sky);
  for (int x = 6; x <= 12; x += 2) c.vline(x, 19, 21, night);
  c.fill_rect(3, 18, 1, 4, slate);                                                     // tail cap
  c.fill_polygon({{16, 18}, {19, 16}, {21, 16}, {21, 23}, {19, 23}, {16, 22}}, grey);  // head
  c.hline(17, 20, 17, silver);
  c.vline(21, 17, 22, cream);  // lens
  c.put(21, 18, white);
  c.put(10, 17, red);  // switch
}

void flashlight_bag(canvas& c) {
  c.fill_rect(3, 13, 17, 7, navy);  // body
  c.hline(3, 19, 13, sky);
  c.hline(3, 19, 14, sky);
  c.hline(3, 19, 19, night);
  for (int x = 5; x <= 11; x += 2) c.vline(x, 15, 18, night);  // grip rings
  c.fill_rect(1, 13, 2, 7, slate);                             // tail cap
  c.vline(1, 13, 19, grey);
  c.fill_rect(13, 11, 3, 2, red);  // switch
  c.hline(13, 15, 11, rust);
  c.fill_polygon({{20, 13}, {25, 9}, {28, 9}, {28, 24}, {25, 24}, {20, 20}}, grey);  // head
  c.line(20, 13, 25, 9, silver);
  c.hline(25, 27, 9, white);
  c.line(20, 19, 25, 23, slate);
  c.hline(25, 27, 23, slate);
  c.fill_rect(28, 10, 2, 13, cream);  // lens
  c.vline(29, 11, 21, amber);
  c.vline(28, 11, 14, white);
}

// ---------------------------------------------------------------- 9 apartment key

void key_floor(canvas& c) {
  c.fill_circle(7, 19, 3, amber);  // bow
  c.put(7, 19, clear);
  c.put(6, 17, cream);
  c.fill_rect(10, 18, 10, 2, amber);  // shank
  c.hline(10, 19, 18, cream);
  c.fill_rect(15, 20, 2, 1, rust);  // bit
  c.fill_rect(18, 20, 2, 2, rust);
  c.hline(2, 4, 21, red);  // tag string
}

void key_bag(canvas& c) {
  part(c, [](canvas& l) {
    // The paper tag on its string.
    l.line(7, 14, 5, 20, red);
    l.fill_rect(1, 20, 12, 9, bone);
    l.vline(12, 20, 28, silver);
    l.hline(1, 12, 28, silver);
    l.put(3, 22, slate);
    l.text(5, 21, "7", blood, font::small5);
  });
  part(c, [](canvas& l) {
    l.fill_circle(9, 10, 6, amber);  // bow
    l.fill_circle(9, 10, 2, clear);
    l.circle(9, 10, 6, rust);
    for (int y = 4; y <= 10; ++y)
      for (int x = 3; x <= 9; ++x)
        if (l.at(x, y) == rust && x + y < 16) l.put(x, y, cream);
    l.fill_rect(15, 9, 15, 3, amber);  // shank
    l.hline(15, 29, 9, cream);
    l.hline(15, 29, 11, rust);
    // Bit with its cuts.
    l.fill_rect(20, 12, 10, 4, amber);
    l.put(22, 15, clear);
    l.put(25, 14, clear);
    l.put(25, 15, clear);
    l.put(28, 15, clear);
    l.hline(20, 29, 12, rust);
  });
}

// ---------------------------------------------------------------- the list

struct item_art {
  void (*floor)(canvas&);
  void (*bag)(canvas&);
  int shadow;  // half width of the floor shadow
};

void snake_floor(canvas& c) { coin(c, 12, 16, 5, gold, snake_small); }
void snake_bag(canvas& c) { coin(c, 16, 16, 12, gold, snake_large); }
void old_man_floor(canvas& c) { coin(c, 12, 16, 5, silverware, old_man_small); }
void old_man_bag(canvas& c) { coin(c, 16, 16, 12, silverware, old_man_large); }
void prisoner_floor(canvas& c) { coin(c, 12, 16, 5, bronze, prisoner_small); }
void prisoner_bag(canvas& c) { coin(c, 16, 16, 12, bronze, prisoner_large); }

// In item number order.
const item_art items[] = {
    {drink_floor, drink_bag, 4},             // 0 Health Drink
    {aid_floor, aid_bag, 9},                 // 1 First Aid Kit
    {plank_floor, plank_bag, 11},            // 2 Wooden Plank
    {gun_floor, gun_bag, 8},                 // 3 Handgun
    {bullets_floor, bullets_bag, 9},         // 4 Handgun Bullets
    {boots_floor, boots_bag, 9},             // 5 Dancin' boots
    {leathers_floor, leathers_bag, 8},       // 6 Shiny leathers
    {radio_floor, radio_bag, 7},             // 7 Radio
    {flashlight_floor, flashlight_bag, 10},  // 8 Flashlight
    {key_floor, key_bag, 9},                 // 9 Apartment Key
    {snake_floor, snake_bag, 5},             // 10 Snake Coin
    {old_man_floor, old_man_bag, 5},         // 11 Old Man Coin
    {prisoner_floor, prisoner_bag, 5},       // 12 Prisoner Coin
};
static_assert(std::size(items) == ITEMS, "one picture for every item number");

canvas floor_frame(const item_art& art) {
  canvas f(24, 24);
  // A soft shadow where the item meets the floor.
  f.fill_ellipse(12, 22, art.shadow, 1, with_alpha(ink, 110));
  canvas obj(24, 24);
  art.floor(obj);
  obj.outline(ink);
  f.blit(obj, 0, 0);
  return f;
}

canvas bag_frame(const item_art& art) {
  canvas f(32, 32);
  art.bag(f);
  f.outline(ink);
  return f;
}

}  // namespace

void draw_items(picture_list& out) {
  std::vector<canvas> floor, bag;
  for (const item_art& art : items) {
    floor.push_back(floor_frame(art));
    bag.push_back(bag_frame(art));
  }
  while (floor.size() < 25) floor.emplace_back(24, 24);
  while (bag.size() < 64) bag.emplace_back(32, 32);
  out.push_back({"graphics/!items.png", make_strip(floor, 5)});
  out.push_back({"graphics/!inventory.png", make_strip(bag, 8)});
}

}  // namespace pic
