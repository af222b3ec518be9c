// The button prompts that bob over signposts, items, characters and boxes:
// a key cap for each of the first player's controls, the first frame of each
// pair standing up, the second pressed down, so the bobbing prompt looks like
// a key being tapped.
#include "content/pictures/pictures.h"

namespace pic {
namespace {

// 5 x 5 legends printed on the caps.
const char* const legend_z[5] = {"#####", "...#.", "..#..", ".#...", "#####"};
const char* const legend_x[5] = {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"};
const char* const legend_up[5] = {"..#..", ".###.", "#####", "..#..", "..#.."};
const char* const legend_down[5] = {"..#..", "..#..", "#####", ".###.", "..#.."};
const char* const legend_left[5] = {"..#..", ".##..", "#####", ".##..", "..#.."};
const char* const legend_right[5] = {"..#..", "..##.", "#####", "..##.", "..#.."};

// Prompt order: action A (Z), action B (X), up, down, left, right.
const char* const* const legends[6] = {legend_z,    legend_x,    legend_up,
                                       legend_down, legend_left, legend_right};

canvas key_cap(const char* const* legend, bool pressed) {
  canvas f(10, 10);
  // A pressed cap sinks one pixel and shows one row less of its side.
  const int top = pressed ? 1 : 0;
  const int shade_row = top + 6;              // the lower lip of the face
  f.fill_rect(1, top + 1, 8, 8 - top, dusk);  // the key's side
  f.fill_rect(1, top + 1, 8, 6, silver);      // the face
  f.vline(1, top + 1, shade_row - 1, bone);   // lit left edge
  f.vline(8, top + 1, shade_row, grey);       // shaded right edge
  f.hline(1, 8, shade_row, grey);
  f.hline(1, 8, 8, night);  // the side's foot
  f.hline(1, 8, top, ink);
  f.hline(1, 8, 9, ink);
  f.vline(0, top + 1, 8, ink);
  f.vline(9, top + 1, 8, ink);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i)
      if (legend[j][i] == '#') f.put(2 + i, top + 1 + j, night);
  return f;
}

}  // namespace

void draw_prompts(picture_list& out) {
  std::vector<canvas> frames;
  for (const auto* legend : legends) {
    frames.push_back(key_cap(legend, false));
    frames.push_back(key_cap(legend, true));
  }
  // Prompts 6 and 7 have no control; their frames stay blank.
  while (frames.size() < 16) frames.emplace_back(10, 10);
  out.push_back({"graphics/!keyboard.png", make_strip(frames, 4)});
}

}  // namespace pic
