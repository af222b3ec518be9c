// "!angel.png": the three dancing characters who share one sheet of 32 x 32
// frames, facing left towards the hero who walks up to them, their feet at
// the bottom centre. The Preacher is the quiffjack who bullies the hero into
// his errands: a gold lame suit, a preacher's collar, shades and a black
// pompadour (frames 0 to 3, 10, 11). The Devil teaches the air guitar: red
// skin, horns through his quiff, a black shirt and leather trousers, a tail
// (frames 4 to 7). The Angel waits in Tassalind: a white dress, blonde hair,
// halo and wings (frames 8, 9). The other frames are never shown.
#include <cmath>

#include "content/pictures/figure.h"
#include "content/pictures/pictures.h"

namespace pic {
namespace {

constexpr double anchor_x = strips::angel.hx, ground_y = strips::angel.hy;
constexpr int facing = -1;

enum face_kind { calm = 0, shout = 1 };

// ---------------------------------------------------------------- the Preacher

// clang-format off
const std::vector<const char*> preacher_head = {
    "....nnnnnn.",
    "..nnsssnnnn",
    ".nnnnnnsssn",
    "nnnnnnnnnnn",
    "nnnnnnnpppn",
    "nnnnkkkkkk.",
    "nnnnpkkSkkp",
    ".nnnnppppp.",
    ".nnnpppt...",
    "..nnpppp...",
};
const std::vector<const char*> preacher_head_shout = with_rows(preacher_head, 7, {
    ".nnnnpppk..",
    ".nnnppXX...",
});
// clang-format on

// The white collar of his calling, worn with a gold jacket.
void preacher_collar(canvas& l, const skeleton& s, const figure&) {
  capsule(l, s.neck - s.up * 0.6, s.neck - s.up * 0.6, 2.6, bone);
  const vec across{-s.up.y, s.up.x};
  const vec front = across * (s.facing * 1.7);
  capsule(l, s.neck + front - s.up * 1.8, s.neck + front - s.up * 6.5, 1.0,
          rust);  // the lapel's edge
}

figure preacher_figure() {
  return {
      .torso = 8.5,
      .head_up = 3.2,
      .upper_arm = 5,
      .forearm = 4.5,
      .chest = 6.5,
      .waist = 5,
      .sleeve = amber,
      .sleeve_far = rust,
      .hand = skin,
      .hand_far = tan,
      .leg = night,
      .leg_far = ink,
      .shin_c = night,
      .shin_far = ink,
      .shoe = bone,  // white patent shoes
      .shoe_far = silver,
      .body = amber,
      .torso_extra = preacher_collar,
      .head = picture_head(2.2, skin, 5, 6, preacher_head, preacher_head_shout),
  };
}

// ---------------------------------------------------------------- the Devil

// clang-format off
const std::vector<const char*> devil_head = {
    "......b....",
    "...nnbbn...",
    "..nnnnnnn..",
    ".nnnnnnnnn.",
    "nnnnnnrrrr.",
    "nnnnrrrarr.",
    "nnnrrrrrrrr",
    ".nnnrrrrr..",
    ".nnnrrrkk..",
    "..nrrrkkk..",
    "......k....",
};
const std::vector<const char*> devil_head_shout = with_rows(devil_head, 7, {
    ".nnnrrrwk..",
    ".nnnrrXXk..",
});
// clang-format on

// Bare red chest in the open neck of his black shirt.
void devil_shirt(canvas& l, const skeleton& s, const figure&) {
  const vec across{-s.up.y, s.up.x};
  const vec front = across * (s.facing * 1.8);
  capsule(l, s.neck + front - s.up * 1.0, s.neck + front - s.up * 3.5, 1.4, red);
}

// The tail curls out behind him and flicks with the music.
void devil_tail(canvas& l, const skeleton& s, const figure&) {
  const vec back{-static_cast<double>(s.facing), 0};
  const vec root = s.hip + back * 2 + vec{0, -0.5};
  const double flick = s.lift;
  const vec mid = root + back * 4 + vec{0, 2.5 - flick};
  const vec tip = mid + back * 3 + vec{0, -3 - flick * 2};
  capsule(l, root, mid, 1.4, blood);
  capsule(l, mid, tip, 1.2, blood);
  // The arrow head at the tip.
  capsule(l, tip + vec{0, -1}, tip + back * 1.5, 1.6, red);
  capsule(l, tip, tip + back * 1.5 + vec{0, -1.5}, 1.6, red);
}

figure devil_figure() {
  return {
      .torso = 8.5,
      .head_up = 3.2,
      .upper_arm = 5,
      .forearm = 4.5,
      .chest = 6.5,
      .waist = 4.5,
      .arm_w = 2.2,
      .sleeve = red,
      .sleeve_far = blood,
      .hand = red,
      .hand_far = blood,
      .leg = shadow,
      .leg_far = night,
      .shin_c = shadow,
      .shin_far = night,
      .shoe = ink,
      .shoe_far = ink,
      .body = night,
      .behind = devil_tail,
      .torso_extra = devil_shirt,
      .head = picture_head(2.2, red, 5, 6, devil_head, devil_head_shout),
  };
}

// ---------------------------------------------------------------- the Angel

// clang-format off
const std::vector<const char*> angel_head = {
    "....aaaa...",
    "..aacccca..",
    ".aacccccaa.",
    "aaaccaappa.",
    "aaaaappppp.",
    "aaaapppkpp.",
    "aaaappppppp",
    "aaaaappppp.",
    ".aa.pppr...",
    ".a...pppp..",
};
// clang-format on

// The halo floats above her hair, a ring seen nearly edge on.
void angel_head_hook(canvas& l, const skeleton& s, const figure&) {
  capsule(l, s.neck, s.head, 2.0, skin);
  stamp_at(l, s.head, angel_head, 5, 6, s.facing < 0, s.lean + s.nod);
  const int hx = static_cast<int>(std::floor(s.head.x)),
            hy = static_cast<int>(std::floor(s.head.y)) - 7;
  l.fill_ellipse(hx, hy, 3, 1, amber);
  l.hline(hx - 1, hx + 1, hy, clear);
  l.put(hx - 2, hy - 1, cream);
  l.put(hx - 1, hy - 1, cream);
}

// A full skirt from the waist to below the knee.
void angel_dress(canvas& l, const skeleton& s, const figure&) {
  const vec knee_mid = (s.knee[0] + s.knee[1]) * 0.5;
  const vec hem = knee_mid + vec{0, 1.8};
  fill_shape(l, {s.hip + vec{-2.5, -1}, s.hip + vec{2.5, -1}, hem + vec{5, 0}, hem + vec{-5, 0}},
             bone);
  // Folds of the skirt.
  for (int k = -1; k <= 1; k += 2)
    capsule(l, s.hip + vec{k * 1.0, 1}, hem + vec{k * 2.5, -0.5}, 0.8, silver);
}

void angel_wings(canvas& l, const skeleton& s, const figure&) {
  const vec back{-static_cast<double>(s.facing), 0};
  const vec root = s.neck - s.up * 2.5 + back * 1.5;
  const double beat = s.lift;  // 0 raised, 1 lowered
  const vec tip = root + back * 7 + vec{0, -6 + beat * 6};
  const vec low = root + back * 4 + vec{0, 4 + beat * 1.5};
  fill_shape(l, {root, tip, low}, white);
  capsule(l, root, tip, 1.6, white);
  // Feathers: grey lines fanning from the root.
  for (int k = 1; k <= 2; ++k) {
    const vec end = tip + (low - tip) * (k / 3.0);
    capsule(l, root + (end - root) * 0.45, end, 0.7, silver);
  }
}

figure angel_figure() {
  return {
      .torso = 7,
      .head_up = 3.2,
      .upper_arm = 4.5,
      .forearm = 4,
      .thigh = 6,
      .shin = 6,
      .chest = 5,
      .waist = 4,
      .arm_w = 2.0,
      .leg_w = 2.2,
      .sleeve = skin,
      .sleeve_far = tan,
      .hand = skin,
      .hand_far = tan,
      .leg = skin,
      .leg_far = tan,
      .shin_c = skin,
      .shin_far = tan,
      .shoe = red,
      .shoe_far = blood,
      .body = bone,
      .sleeve_top = bone,
      .behind = angel_wings,
      .torso_extra = angel_dress,
      .head = angel_head_hook,
  };
}

canvas frame_of(const figure& f, const pose& p) {
  return draw_figure(f, solve(f, p, anchor_x, ground_y, facing), 32, 32);
}

// ---------------------------------------------------------------- poses

// The Preacher's hip swivel (0, 1), his king point (2), his rest (3), and his
// knee slide (10, then 11 held).
const pose swivel_in{.hip = {0.5, 12.5},
                     .lean = 5,
                     .hand = {{3, -4}, {-1, -8}},
                     .foot = {{2.5, 2.2}, {-2, 1.5}},
                     .toe = {-40, 0}};
const pose swivel_out{.hip = {-0.5, 12.8},
                      .lean = -3,
                      .hand = {{4, -1}, {-1.5, -7.8}},
                      .foot = {{1, 2.2}, {-3, 1.5}},
                      .toe = {-40, 0},
                      .face = shout};
const pose king_point{.hip = {0.5, 14},
                      .lean = -8,
                      .hand = {{9, 0.8}, {-1, -7.5}},
                      .foot = {{2.5, 1.5}, {-2.5, 1.5}}};
const pose sermon{
    .hip = {0, 14.4}, .lean = 0, .hand = {{2.5, -5}, {2, -5}}, .foot = {{1.8, 1.5}, {-1.8, 1.5}}};
const pose slide_wind{
    .hip = {0, 10.5}, .lean = 20, .hand = {{4, -7}, {2.5, -8}}, .foot = {{3.5, 1.5}, {-3.5, 1.5}}};
const pose slide{.hip = {-1, 7.5},
                 .lean = -15,
                 .hand = {{6, -1}, {-5, 1}},
                 .foot = {{5.5, 1.5}, {-6, 1.3}},
                 .face = shout};

// The Devil: arms folded (4), poised over the air guitar (5), strumming down
// and up with his head banging (6, 7).
const pose folded{.hip = {0, 14.3},
                  .lean = -2,
                  .hand = {{3, -3.5}, {3.5, -3}},
                  .foot = {{1.8, 1.5}, {-1.8, 1.5}}};
const pose poised{.hip = {0, 13},
                  .lean = -5,
                  .hand = {{2.5, -5}, {5.5, -2.5}},
                  .foot = {{3.5, 1.5}, {-3.5, 1.5}},
                  .lift = 0.5};
const pose strum_down{.hip = {0, 12.3},
                      .lean = -10,
                      .nod = -12,
                      .hand = {{3, -7}, {6, -1.5}},
                      .foot = {{4, 1.5}, {-4, 1.5}},
                      .face = shout,
                      .lift = 1};
const pose strum_up{.hip = {0, 12.8},
                    .lean = -4,
                    .nod = 12,
                    .hand = {{3.5, -2}, {5.5, -2}},
                    .foot = {{4, 1.5}, {-4, 1.5}},
                    .lift = 0};

// The Angel hovers a pixel off her toes as her wings beat.
const pose hover_up{.hip = {0, 13.3},
                    .hand = {{2, -5.5}, {1.5, -5.5}},
                    .foot = {{1, 1.8}, {-1, 1.5}},
                    .toe = {-25, 0},
                    .lift = 0};
const pose hover_down{.hip = {0, 13.0},
                      .hand = {{2, -5.7}, {1.5, -5.7}},
                      .foot = {{1, 1.8}, {-1, 1.5}},
                      .toe = {-25, 0},
                      .lift = 1};

std::vector<canvas> angel_sheet() {
  std::vector<canvas> frames(16, canvas(32, 32));
  const figure preacher = preacher_figure(), devil = devil_figure(), angel = angel_figure();
  frames[0] = frame_of(preacher, swivel_in);
  frames[1] = frame_of(preacher, swivel_out);
  frames[2] = frame_of(preacher, king_point);
  frames[3] = frame_of(preacher, sermon);
  frames[4] = frame_of(devil, folded);
  frames[5] = frame_of(devil, poised);
  frames[6] = frame_of(devil, strum_down);
  frames[7] = frame_of(devil, strum_up);
  frames[8] = frame_of(angel, hover_up);
  frames[9] = frame_of(angel, hover_down);
  frames[10] = frame_of(preacher, slide_wind);
  frames[11] = frame_of(preacher, slide);
  require_drawn(frames, strips::angel);
  require_feet(frames, {2, 3, 4, 5, 6, 7, 8, 9}, strips::angel);
  return frames;
}

}  // namespace

void draw_dancers(picture_list& out) {
  out.push_back({"graphics/!angel.png", make_strip(angel_sheet(), 4)});
}

}  // namespace pic
