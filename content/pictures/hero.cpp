// The hero's two sheets, "!braskb.png" (walks, pick-up, recoil, dance moves)
// and "!braskc.png" (his death): 32 x 32 frames facing right, the feet
// standing 12 pixels from the left edge on the bottom row. He is the man of
// the title screen: a greased quiff, a black leather jacket over a white
// shirt, jeans and black boots.
#include <cmath>

#include "content/pictures/figure.h"
#include "content/pictures/pictures.h"

namespace pic {
namespace {

constexpr double anchor_x = strips::braskb.hx, ground_y = strips::braskb.hy;

// Heads, one per view; the pivot letter position is the head's centre.
enum face_kind { calm = 0, shout = 1 };

// clang-format off
const std::vector<const char*> head_side = {
    ".....nnnnn.",
    "...nnsssnnn",
    "..nnnnnnssn",
    ".nnnnnnnnnn",
    "nnnnnnnpppn",
    "nnnnnppkpp.",
    "nnnntpppppp",
    ".nnnnpppp..",
    ".nnnpppt...",
    "..nnpppp...",
};
const std::vector<const char*> head_side_shout = with_rows(head_side, 7, {
    ".nnnnpppk..",
    ".nnnppXX...",
});
const std::vector<const char*> head_front = {
    "..nnnnn..",
    ".nsssssn.",
    "nnnnnnnnn",
    "nnnnnnnnn",
    "nnpppppnn",
    "npkpppkpn",
    ".ppptppp.",
    ".ppppppp.",
    "..pptpp..",
    "...ppp...",
};
const std::vector<const char*> head_back = {
    "..nnnnn..",
    ".nsssssn.",
    "nnnnnnnnn",
    "nnnnnnnnn",
    "nnnnnnnnn",
    "nnnnsnnnn",
    "nnnnnnnnn",
    ".nnnnnnn.",
    "..nnnnn..",
    "...ppp...",
};
// clang-format on

void hero_head(canvas& l, const skeleton& s, const figure&) {
  // The neck first, so the jaw sits on it.
  capsule(l, s.neck, s.head, 2.2, skin);
  switch (s.v) {
    case view::side:
      stamp_at(l, s.head, s.face == shout ? head_side_shout : head_side, 5, 6, s.facing < 0,
               s.lean + s.nod);
      break;
    case view::front: stamp_at(l, s.head, head_front, 4, 6, false); break;
    case view::back: stamp_at(l, s.head, head_back, 4, 6, false); break;
  }
}

// The white shirt showing where the jacket hangs open, and the jacket's
// turned-up collar.
void hero_shirt(canvas& l, const skeleton& s, const figure&) {
  const vec across{-s.up.y, s.up.x};
  if (s.v == view::side) {
    const vec front = across * (s.facing * 1.6);
    capsule(l, s.neck + front - s.up * 1.2, s.neck + front - s.up * 4.5, 1.2, bone);
  } else if (s.v == view::front) {
    capsule(l, s.neck - s.up * 1.5, s.hip + s.up * 2.5, 1.6, bone);
  }
}

figure hero_figure() {
  return {
      .torso = 7.5,
      .head_up = 3.2,
      .upper_arm = 5,
      .forearm = 4.5,
      .sleeve = dusk,
      .sleeve_far = night,
      .hand = skin,
      .hand_far = tan,
      .leg = navy,
      .leg_far = night,
      .shin_c = navy,
      .shin_far = night,
      .shoe = night,
      .shoe_far = ink,
      .body = shadow,
      .torso_extra = hero_shirt,
      .head = hero_head,
  };
}

canvas frame_of(const pose& p) {
  static const figure f = hero_figure();
  return draw_figure(f, solve(f, p, anchor_x, ground_y, 1), 32, 32);
}

// ---------------------------------------------------------------- poses

// Feet apart, hands loose: the side view he rests on.
const pose stand{.hip = {0, 14.3},
                 .lean = 2,
                 .hand = {{0.8, -8.6}, {-0.8, -8.6}},
                 .foot = {{1.8, 1.5}, {-1.8, 1.5}}};

// The walk has two pictures, so each is a full stride: the front heel
// striking, the back foot pushing off, the arms swinging against the legs.
pose walk(bool near_forward) {
  pose p{.hip = {0.5, 13.8}, .lean = 6};
  const int a = near_forward ? 0 : 1, b = 1 - a;
  p.foot[a] = {4.5, 1.5};
  p.toe[a] = 15;
  p.foot[b] = {-4.0, 2.3};
  p.toe[b] = -25;
  p.hand[a] = {-2.5, -8};
  p.hand[b] = {3, -7.5};
  return p;
}

// Front and back views: standing, or one foot lifted in a step.
pose upright(view v, int step) {
  pose p{
      .v = v, .hip = {0, 14.3}, .hand = {{1.0, -9}, {-1.0, -9}}, .foot = {{1.6, 1.5}, {-1.6, 1.5}}};
  if (step) {
    const int a = step == 1 ? 0 : 1, b = 1 - a;
    p.foot[a].y = 3.5;
    p.hip.x = a == 0 ? -0.3 : 0.3;
    p.hip.y = 14.0;
    p.hand[a].y = -8.2;
    p.hand[b].y = -9.2;
  }
  return p;
}

// Waiting in the dark between rooms: hands in his pockets.
const pose pockets{.hip = {0, 14.3},
                   .lean = 0,
                   .hand = {{1.2, -6.2}, {0.2, -6.2}},
                   .foot = {{1.6, 1.5}, {-1.6, 1.5}}};

// The air guitar: the strum, the windmill held after it, and the stumble of
// a missed beat.
const pose strum{.hip = {-0.5, 12.5},
                 .lean = -12,
                 .nod = -10,
                 .hand = {{2.5, -6.5}, {6, -2}},
                 .foot = {{4, 1.5}, {-4, 1.5}},
                 .face = shout};
const pose windmill{.hip = {0, 13.5},
                    .lean = -12,
                    .nod = -6,
                    .hand = {{7, 7.5}, {6, -1.5}},
                    .foot = {{3.5, 1.5}, {-3.5, 1.5}},
                    .face = shout};
const pose stumble{.hip = {-1.5, 13.5},
                   .lean = -18,
                   .nod = -10,
                   .hand = {{-3, 4}, {4, 5}},
                   .foot = {{5, 4}, {-2, 1.5}},
                   .toe = {30, 0},
                   .face = shout};

// The king point: a lunge with the arm thrust out (the blow that hurts), then
// the finger raised to the sky.
const pose lunge{.hip = {1.5, 12.5},
                 .lean = 12,
                 .hand = {{9.3, 0.5}, {-5, -6}},
                 .foot = {{6.5, 1.5}, {-5, 1.5}},
                 .toe = {0, -10},
                 .face = shout};
const pose point_up{
    .hip = {1, 14}, .lean = -6, .hand = {{3, 10.5}, {-1.5, -5}}, .foot = {{2.5, 1.5}, {-2.5, 1.5}}};

// The quiffjack shuffle, in the order it is danced: ready, heel, swap,
// cross, spin, knee drop, and the pose held at the end.
const pose shuffle_ready{
    .hip = {0, 12.8}, .lean = 8, .hand = {{2.5, -3.5}, {1.5, -3.5}}, .foot = {{2, 1.5}, {-2, 1.5}}};
const pose shuffle_heel{.hip = {0.5, 13.2},
                        .lean = 3,
                        .hand = {{3, -2}, {-2, -5}},
                        .foot = {{4, 1.5}, {-2, 1.5}},
                        .toe = {35, 0}};
const pose shuffle_swap{.hip = {0.3, 13.0},
                        .lean = 3,
                        .hand = {{-2, -5}, {3, -2}},
                        .foot = {{-1, 1.5}, {3.5, 1.5}},
                        .toe = {0, 35}};
const pose shuffle_cross{.hip = {-0.2, 13.5},
                         .lean = -4,
                         .hand = {{4, 0}, {-4, 0}},
                         .foot = {{-3, 1.5}, {2.5, 1.5}},
                         .face = shout};
const pose shuffle_spin{
    .v = view::front, .hip = {0, 13.8}, .hand = {{3, 2}, {-3, 2}}, .foot = {{1, 1.5}, {-1, 1.5}}};
const pose shuffle_drop{.hip = {1, 7.5},
                        .lean = -10,
                        .hand = {{2, 8}, {-4, 3}},
                        .foot = {{6, 1.5}, {-5, 1.5}},
                        .face = shout};
const pose shuffle_end{.hip = {0.5, 14.6},
                       .lean = -3,
                       .hand = {{1.5, 9}, {2, 4.5}},
                       .foot = {{2.5, 2}, {-2, 1.5}},
                       .toe = {-30, 0}};

// Bending down for an item on the floor in front of him.
const pose crouch{.hip = {-2, 7},
                  .lean = 45,
                  .nod = 10,
                  .hand = {{3.9, -10.1}, {3, -5}},
                  .foot = {{2.5, 1.5}, {-2.5, 1.5}}};

// A blow: thrown back with a foot off the floor, then finding his feet.
const pose struck{.hip = {-1.5, 13.8},
                  .lean = -22,
                  .nod = -18,
                  .hand = {{3, 3}, {5, 1}},
                  .foot = {{3, 4.5}, {-2.5, 1.5}},
                  .toe = {20, 0},
                  .face = shout};
const pose steady{.hip = {0, 14.1},
                  .lean = 6,
                  .nod = 4,
                  .hand = {{1.2, -8.2}, {0.5, -8.4}},
                  .foot = {{1.8, 1.5}, {-1.8, 1.5}}};

// The death: shot through, on his knees, and forward onto his face.
const pose death_hit{.hip = {-0.5, 14.2},
                     .lean = -10,
                     .nod = -15,
                     .hand = {{2.5, -2}, {2, -2.5}},
                     .foot = {{1.5, 1.5}, {-2.5, 1.5}},
                     .face = shout};
const pose death_buckle{.hip = {0.5, 11.5},
                        .lean = 15,
                        .nod = 15,
                        .hand = {{3, -4}, {2.5, -4.5}},
                        .foot = {{2, 1.5}, {-2, 1.5}}};
const pose death_knees{.hip = {-0.5, 7},
                       .lean = 5,
                       .nod = 25,
                       .hand = {{0.5, -8}, {-0.5, -8}},
                       .foot = {{-5.5, 1.3}, {-6, 1.3}}};
const pose death_sway{.hip = {-1, 7},
                      .lean = 35,
                      .nod = 25,
                      .hand = {{1, -8}, {0, -8}},
                      .foot = {{-6, 1.3}, {-6.5, 1.3}}};
const pose death_topple{.hip = {0, 6},
                        .lean = 65,
                        .nod = 10,
                        .hand = {{3, -6}, {2, -6}},
                        .foot = {{-7, 1.3}, {-7.5, 1.3}}};
const pose death_land{
    .hip = {-1, 4}, .lean = 80, .hand = {{2, -4}, {1, -4}}, .foot = {{-8, 1.5}, {-8.5, 1.5}}};
const pose death_flat{.hip = {-2, 2.5},
                      .lean = 90,
                      .hand = {{3, 0.5}, {2, -0.5}},
                      .foot = {{-14.5, 1.5}, {-14, 1.2}}};

std::vector<canvas> braskb() {
  std::vector<canvas> frames(64, canvas(32, 32));
  frames[0] = frame_of(stand);
  frames[1] = frame_of(upright(view::back, 0));
  frames[2] = frame_of(upright(view::back, 1));
  frames[3] = frame_of(upright(view::back, 2));
  frames[4] = frame_of(upright(view::front, 0));
  frames[5] = frame_of(upright(view::front, 1));
  frames[6] = frame_of(upright(view::front, 2));
  frames[7] = frame_of(pockets);
  frames[8] = frame_of(walk(true));
  frames[9] = frame_of(walk(false));
  frames[12] = frame_of(windmill);
  frames[13] = frame_of(strum);
  frames[14] = frame_of(stumble);
  frames[16] = frame_of(lunge);
  frames[18] = frame_of(point_up);
  const pose shuffle[] = {shuffle_heel, shuffle_swap, shuffle_cross,
                          shuffle_spin, shuffle_drop, shuffle_end};
  for (int i = 0; i < 6; ++i) frames[19 + i] = frame_of(shuffle[i]);
  frames[25] = frame_of(shuffle_ready);
  // The pick-up eases in: quick at first, slowing as the hand nears the floor.
  for (int k = 0; k <= 6; ++k) {
    const double t = k / 6.0;
    frames[32 + k] = frame_of(blend(stand, crouch, 1 - (1 - t) * (1 - t)));
  }
  // The recoil plays from 63 down to 56: the blow, then the recovery.
  for (int k = 0; k < 8; ++k) {
    const double t = k / 7.0;
    frames[63 - k] = frame_of(blend(struck, steady, 1 - (1 - t) * (1 - t)));
  }
  require_drawn(frames, strips::braskb);
  require_feet(frames, {0, 1, 4, 7, 8, 9}, strips::braskb);
  return frames;
}

std::vector<canvas> braskc() {
  std::vector<canvas> frames(64, canvas(32, 32));
  const pose fall[] = {death_hit,    death_buckle, death_knees, death_sway,
                       death_topple, death_land,   death_flat};
  for (int i = 0; i < 7; ++i) frames[8 + i] = frame_of(fall[i]);
  require_drawn(frames, strips::braskc);
  require_feet(frames, {8}, strips::braskc);
  return frames;
}

}  // namespace

void draw_hero(picture_list& out) {
  out.push_back({"graphics/!braskb.png", make_strip(braskb(), 8)});
  out.push_back({"graphics/!braskc.png", make_strip(braskc(), 8)});
}

}  // namespace pic
