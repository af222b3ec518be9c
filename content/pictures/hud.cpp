// "!hud.png", 16 frames of 16 x 16, shown at scale 4 with the handle at the
// bottom centre. Frames 0 to 3 are the heart monitor: a heart over a green
// trace, from the beat itself (0: the heart swollen, the trace at the top of
// its spike) through the relaxing heart to the flat line between beats (3).
// Frame 4 is the plank's icon and frame 5 the handgun's, the weapon the hero
// holds; the rest stay blank.
#include <cmath>

#include "content/pictures/pictures.h"

namespace pic {
namespace {

// The heart as a pixel map at three sizes.
// clang-format off
const std::vector<const char*> heart_big = {
    ".RRR...RRR.",
    "RrcrR.RrrrR",
    "RcrrrRrrrrR",
    "RrrrrrrrrrR",
    "RrrrrrrrrrR",
    ".RrrrrrrrR.",
    "..RrrrrrR..",
    "...RrrrR...",
    "....RrR....",
    ".....R.....",
};
const std::vector<const char*> heart_mid = {
    ".RR...RR.",
    "RcrR.RrrR",
    "RrrrRrrrR",
    "RrrrrrrrR",
    ".RrrrrrR.",
    "..RrrrR..",
    "...RrR...",
    "....R....",
};
const std::vector<const char*> heart_small = {
    ".RR.RR.",
    "RcrRrrR",
    "RrrrrrR",
    ".RrrrR.",
    "..RrR..",
    "...R...",
};
// clang-format on

// The monitor's trace: the line across the bottom of the frame, with the
// beat's spike while it lasts.
void trace(canvas& c, int stage) {
  const int base = 13;
  // Flat parts, fading out towards the left where the sweep left them.
  for (int x = 0; x < 16; ++x) c.put(x, base, x < 4 ? teal : bile);
  if (stage == 0) {
    // The spike, beside the heart's tip: up, down below the line, back.
    for (int x = 9; x <= 14; ++x) c.put(x, base, clear);
    c.line(9, base, 11, 6, lime);
    c.line(11, 6, 13, 15, lime);
    c.line(13, 15, 14, base, lime);
  } else if (stage == 1) {
    // The slower wave after the beat.
    for (int x = 10; x <= 12; ++x) c.put(x, base, clear);
    c.line(9, base, 11, 10, bile);
    c.line(11, 10, 13, base, bile);
  }
  // The sweep's bright head, moving right with each stage.
  const int head = 12 + stage;
  c.put(head, base, cream);
  c.put(head, base - 1, with_alpha(lime, 160));
  c.put(head, base + 1, with_alpha(lime, 160));
}

canvas heart_frame(int stage) {
  canvas c(16, 16);
  trace(c, stage);
  canvas h(16, 16);
  switch (stage) {
    case 0: h.stamp(2, 1, heart_big); break;
    case 1: h.stamp(3, 2, heart_mid); break;
    case 2: h.stamp(3, 3, heart_mid); break;
    default: h.stamp(4, 4, heart_small); break;
  }
  h.outline(ink);
  // Lines of motion round the swollen heart.
  if (stage == 0) {
    h.put(0, 2, red);
    h.put(15, 2, red);
    h.put(0, 6, red);
    h.put(15, 6, red);
  }
  c.blit(h, 0, 0);
  return c;
}

// The plank with its nails, lying from lower left to upper right.
canvas plank_icon() {
  canvas c(16, 16);
  const double x0 = 1.5, y0 = 14.5, ux = 0.72, uy = -0.69, len = 17;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      const double u = px * ux + py * uy, v = -px * uy + py * ux;
      if (u < 0 || u > len || std::abs(v) > 2.0) continue;
      colour col = v > 0.9 ? brown : tan;
      if (v > -0.2 && v < 0.6 && static_cast<int>(u) % 5 == 2) col = brown;  // grain
      if (u > len - 1.2) col = umber;                                        // end grain
      c.put(x, y, col);
    }
  // Two nails through the upper end, and blood on them.
  c.line(11, 3, 9, 1, silver);
  c.put(9, 1, white);
  c.line(14, 5, 14, 2, silver);
  c.put(14, 2, white);
  c.put(12, 4, blood);
  c.put(13, 3, red);
  c.outline(ink);
  return c;
}

// The handgun, barrel to the right like the one in the inventory.
canvas gun_icon() {
  canvas c(16, 16);
  c.stamp(1, 3,
          {
              "..s..........s.",
              ".wwvvvvvvvvvvvs",
              ".vgggggnnggggg.",
              ".gggggggggggggk",
              "..ddddddddddd..",
              "..BtBBd..h.....",
              "..BtBBhhhh.....",
              ".BtBBB.........",
              ".BtBBB.........",
              ".BBtBB.........",
              ".hhhhh.........",
          });
  c.outline(ink);
  return c;
}

}  // namespace

void draw_hud(picture_list& out) {
  std::vector<canvas> frames(16, canvas(16, 16));
  for (int k = 0; k < 4; ++k) frames[k] = heart_frame(k);
  frames[4] = plank_icon();
  frames[5] = gun_icon();
  out.push_back({"graphics/!hud.png", make_strip(frames, 4)});
}

}  // namespace pic
