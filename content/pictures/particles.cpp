// The ice shards a room's "ice" objects throw up: nine small fragments, lit
// from the top left and rimmed in navy so they read against the pale fog
// and the dark rooms alike. The game draws them at scale 1, not at the 4 of
// every other sprite, so each is drawn on an 8 x 8 grid and enlarged here to
// keep the art's 4-pixel dots.
#include <vector>

#include "content/pictures/pictures.h"

namespace pic {
namespace {

constexpr int DOT = 4;  // screen pixels per pixel of the art

// w white and b bone face the light, S sky lies in the shade.
const std::vector<const char*> shards[] = {
    // a long splinter
    {"........", "......w.", ".....wS.", "....wS..", "...bS...", "..bS....", ".SS.....",
     "........"},
    // a broken triangle
    {"........", "...w....", "...wS...", "..wbS...", "..bSSS..", ".bSSSSS.", "........",
     "........"},
    // a diamond
    {"........", "....w...", "...wbS..", "..wbSSS.", "...bSS..", "....S...", "........",
     "........"},
    // a flat chip
    {"........", "........", "..wwb...", ".wbbSSS.", "..SSSS..", "........", "........",
     "........"},
    // a jagged lump
    {"........", "..w.w...", "..wbbS..", ".wbSSS..", "..bSSSS.", "...SS.S.", "........",
     "........"},
    // a sliver
    {"........", "........", "....w...", "...wS...", "..wS....", "..S.....", "........",
     "........"},
    // an icicle's tip
    {"........", "...ww...", "...wS...", "...bS...", "...bS...", "....S...", "....S...",
     "........"},
    // a wedge
    {"........", ".wwbb...", "..bbSS..", "...SSSS.", "....SS..", "........", "........",
     "........"},
    // two crystals grown together
    {"........", ".w...w..", ".wS.wS..", ".bSwbS..", "..SbSS..", "..SSS...", "........",
     "........"},
};

canvas shard(const std::vector<const char*>& rows) {
  canvas art(8, 8);
  art.stamp(0, 0, rows);
  art.outline(navy);
  canvas out(8 * DOT, 8 * DOT);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (art.solid(x, y)) out.fill_rect(x * DOT, y * DOT, DOT, DOT, art.at(x, y));
  return out;
}

}  // namespace

void draw_particles(picture_list& out) {
  std::vector<canvas> frames;
  for (const auto& rows : shards) frames.push_back(shard(rows));
  out.push_back({"graphics/!ice.png", make_strip(frames, 3)});
}

}  // namespace pic
