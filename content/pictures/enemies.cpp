// The enemies' sheets, all facing left (the game mirrors them to face right):
//
// "!mannequin.png", 20 frames of 32 x 32: a shop mannequin come alive, glossy
// bone plastic with ball joints, a blank egg of a head and a crack weeping
// dark fluid down its chest. The same sheet is the God character, who dances
// its frames 0 to 11 as moves, so the strike (0 to 3) is also a sweep of the
// arm and the idle sway (4 to 7) also a groove. On its feet it stands at
// x 23, the enemy's handle; lying down it lies across the middle.
//
// "!patient.png", 25 frames of 24 x 24: the patient demon, a hunched thing in
// a bloodied hospital gown with sick green skin, red eyes and a mouth that
// sprays bile (frames 10 and 11 thrust the head forward with the mouth wide),
// and that drops to the floor and crawls. On its feet it stands at x 16, its
// handle; lying and crawling it lies across the middle.
//
// "!patientstand.png", 10 frames of 24 x 24: a patient standing limp as if
// switched off, coming to life, and ending in the patient's idle stance.
#include <cmath>

#include "content/pictures/figure.h"
#include "content/pictures/pictures.h"

namespace pic {
namespace {

constexpr int facing = -1;
enum face_kind { calm = 0, open = 1 };

// ---------------------------------------------------------------- the mannequin

// clang-format off
const std::vector<const char*> mannequin_head = {
    ".bbbb.",
    "bbbbbw",
    "bbbbbb",
    "bbbvbb",
    "bbbbbv",
    ".bbbv.",
    "..vv..",
};
// clang-format on

// The crack across its chest, weeping down the plastic.
void mannequin_crack(canvas& l, const skeleton& s, const figure&) {
  const vec across{-s.up.y, s.up.x};
  const vec front = across * (s.facing * 1.2);
  const vec a = s.neck - s.up * 2.5 + front, b = s.neck - s.up * 4 - front * 0.5;
  capsule(l, a, b, 0.9, blood_dark);
  capsule(l, b, b - s.up * 2.5, 0.8, blood_dark);
}

figure mannequin_figure() {
  return {
      .torso = 8.5,
      .head_up = 3.2,
      .shoulder_drop = 1.2,
      .upper_arm = 5,
      .forearm = 5,
      .thigh = 6.5,
      .shin = 6.5,
      .foot = 2.2,
      .chest = 6.5,
      .waist = 4.2,
      .arm_w = 2.3,
      .leg_w = 2.8,
      .foot_w = 1.8,
      .sleeve = bone,
      .sleeve_far = grey,
      .hand = bone,
      .hand_far = grey,
      .leg = bone,
      .leg_far = grey,
      .shin_c = bone,
      .shin_far = grey,
      .shoe = silver,
      .shoe_far = grey,
      .body = bone,
      .joint = slate,
      .torso_extra = mannequin_crack,
      .head = picture_head(1.8, silver, 3, 3, mannequin_head),
  };
}

// ---------------------------------------------------------------- the patient

// clang-format off
const std::vector<const char*> patient_head = {
    ".nllll..",
    "nlllllll",
    "nllllll.",
    "nlllrll.",
    ".llllll.",
    ".lllGGl.",
    "..GlllG.",
    "...GG...",
};
const std::vector<const char*> patient_head_open = {
    ".nllll..",
    "nlllllll",
    "nllllll.",
    "nlllrll.",
    ".lllllll",
    ".llkkkkl",
    "..lkXXk.",
    "..Glll..",
    "...GG...",
};
// clang-format on

// The gown: a shift from the shoulders to the knees, open at the back, with
// old blood down its front.
void patient_gown(canvas& l, const skeleton& s, const figure&) {
  const vec knee_mid = (s.knee[0] + s.knee[1]) * 0.5;
  const vec across{-s.up.y, s.up.x};
  const vec hem = s.hip + (knee_mid - s.hip) * 0.8;
  fill_shape(l,
             {s.hip + across * 2.2, s.hip - across * 2.2, hem - across * 2.6, hem + across * 2.6},
             silver);
  const vec front = across * (s.facing * 1.3);
  capsule(l, s.neck - s.up * 2 + front, s.hip + front * 0.6, 1.0, blood);
  l.put(static_cast<int>(std::floor(hem.x + front.x)), static_cast<int>(std::floor(hem.y - 1)),
        blood);
}

figure patient_figure() {
  return {
      .torso = 6.2,
      .head_up = 2.8,
      .shoulder_drop = 1.0,
      .upper_arm = 4,
      .forearm = 4,
      .thigh = 4.5,
      .shin = 4.5,
      .foot = 2,
      .chest = 4.5,
      .waist = 4,
      .arm_w = 1.7,
      .leg_w = 1.9,
      .foot_w = 1.6,
      .hand_r = 0.9,
      .sleeve = lime,
      .sleeve_far = bile,
      .hand = lime,
      .hand_far = bile,
      .leg = lime,
      .leg_far = bile,
      .shin_c = lime,
      .shin_far = bile,
      .shoe = lime,
      .shoe_far = bile,
      .body = silver,
      .sleeve_top = silver,
      .torso_extra = patient_gown,
      .head = picture_head(1.8, bile, 4, 4, patient_head, patient_head_open),
  };
}

canvas frame_of(const figure& f, const pose& p, double anchor_x, int size) {
  return draw_figure(f, solve(f, p, anchor_x, size, facing), size, size);
}

// ---------------------------------------------------------------- mannequin poses

const pose m_stand{.hip = {0, 14.5},
                   .lean = 0,
                   .hand = {{0.6, -9.6}, {-0.6, -9.6}},
                   .foot = {{1.6, 1.2}, {-1.6, 1.2}}};
// Its strike: the arm cocked back over the head, swung through and down,
// and drawn back in. Danced, it is a sweep of the arm.
const pose m_windup{.hip = {-0.5, 14.3},
                    .lean = -8,
                    .nod = -5,
                    .hand = {{-3, 8.5}, {2, -8}},
                    .foot = {{3, 1.2}, {-2, 1.2}}};
const pose m_swing{
    .hip = {1, 14}, .lean = 8, .hand = {{7, 5}, {-2, -8}}, .foot = {{4.5, 1.2}, {-3, 1.2}}};
const pose m_blow{.hip = {1.5, 13.8},
                  .lean = 18,
                  .hand = {{9.5, -2}, {-3, -7.5}},
                  .foot = {{4.5, 1.2}, {-3.5, 1.2}}};
const pose m_recover{
    .hip = {0.5, 14.3}, .lean = 6, .hand = {{3, -8}, {-1, -9}}, .foot = {{3, 1.2}, {-2, 1.2}}};
// The sway of a doll on a wire, its head lolling.
const pose m_sway_a{.hip = {0.8, 14.4},
                    .lean = -4,
                    .nod = 20,
                    .hand = {{-0.5, -9.4}, {-1.5, -9.3}},
                    .foot = {{1.6, 1.2}, {-1.6, 1.2}}};
const pose m_sway_b{.hip = {-0.6, 14.2},
                    .lean = 5,
                    .nod = -12,
                    .hand = {{1.8, -9.2}, {0.8, -9.4}},
                    .foot = {{1.6, 1.2}, {-1.6, 1.2}}};
// At the top of its sway the strings jerk its arms up, one thrust forward,
// one high behind; the God holds this as the first of his moves.
const pose m_sway_c{.hip = {0, 13.6},
                    .lean = -4,
                    .nod = -10,
                    .hand = {{8.5, 3}, {-4.5, 7.5}},
                    .foot = {{2.6, 1.2}, {-2.6, 1.2}}};

// A stiff walk: legs scissoring from the hip, and between strides a toy
// soldier's knee drawn up high with the other arm swung forward, which the
// God dances as his second move.
pose m_walk(int k) {
  pose p{.hip = {0.5, 14.2}, .lean = 4};
  const int a = k < 2 ? 0 : 1, b = 1 - a;
  if (k % 2 == 0) {  // stride
    p.foot[a] = {4, 1.2};
    p.foot[b] = {-3.5, 1.6};
    p.toe[b] = -15;
    p.hand[a] = {-2.5, -9};
    p.hand[b] = {2.5, -9};
    p.hip.y = 13.6;
  } else {  // passing, knee up
    p.foot[a] = {0.5, 1.2};
    p.foot[b] = {2, 6};
    p.hand[a] = {7, 1.5};
    p.hand[b] = {-3.5, -8};
    p.hip.y = 14.4;
  }
  return p;
}

// Knocked back by the blow, then pitching forward onto its face, and pushing
// itself up again.
const pose m_jolt{.hip = {1, 14.2},
                  .lean = -15,
                  .nod = -20,
                  .hand = {{6, 1}, {5, 2}},
                  .foot = {{2.5, 2.5}, {-1.5, 1.2}},
                  .toe = {20, 0}};
const pose m_tip{.hip = {1.5, 10.5},
                 .lean = 40,
                 .nod = 10,
                 .hand = {{5, -5}, {4, -6}},
                 .foot = {{2, 1.2}, {-3, 1.2}}};
const pose m_land{.hip = {3.5, 5},
                  .lean = 72,
                  .hand = {{2.5, -5}, {1.5, -5}},
                  .foot = {{-4.5, 1.2}, {-5.5, 1.2}}};
const pose m_lying{
    .hip = {6, 3.6}, .lean = 90, .hand = {{3, -1}, {2, 0}}, .foot = {{-4.8, 3.5}, {-5.4, 1.6}}};
const pose m_push{.hip = {5.5, 2.6},
                  .lean = 62,
                  .nod = -15,
                  .hand = {{1, -5.5}, {0, -5.5}},
                  .foot = {{-5.6, 1.2}, {-5.2, 1.6}}};
const pose m_kneel{.hip = {2.5, 7.5},
                   .lean = 15,
                   .nod = 15,
                   .hand = {{3, -6}, {-1, -7}},
                   .foot = {{6.5, 1.2}, {-3.5, 1.2}}};
const pose m_crouch{.hip = {1, 10.5},
                    .lean = 30,
                    .nod = 10,
                    .hand = {{3, -8}, {1, -8}},
                    .foot = {{3, 1.2}, {-2, 1.2}}};
const pose m_hunch{.hip = {0, 13.2},
                   .lean = 22,
                   .nod = 15,
                   .hand = {{2, -9}, {1, -9}},
                   .foot = {{2, 1.2}, {-2, 1.2}}};

std::vector<canvas> mannequin_sheet() {
  const figure f = mannequin_figure();
  std::vector<canvas> frames(20, canvas(32, 32));
  // The feet stand on the enemy's handle, 7 pixels right of the middle, so
  // that the mannequin turns about its feet; the God character's handle is
  // the middle, so it stands a little left of its place.
  auto at = [&](const pose& p) { return frame_of(f, p, strips::mannequin.hx, 32); };
  frames[0] = at(m_windup);
  frames[1] = at(m_swing);
  frames[2] = at(m_blow);
  frames[3] = at(m_recover);
  frames[4] = at(m_stand);
  frames[5] = at(m_sway_a);
  frames[6] = at(m_sway_b);
  frames[7] = at(m_sway_c);
  for (int k = 0; k < 4; ++k) frames[8 + k] = at(m_walk(k));
  frames[12] = at(m_jolt);
  frames[13] = at(m_tip);
  frames[14] = at(m_land);
  frames[15] = at(m_lying);
  frames[16] = at(m_push);
  frames[17] = at(m_kneel);
  frames[18] = at(m_crouch);
  frames[19] = at(m_hunch);
  require_drawn(frames, strips::mannequin);
  require_feet(frames, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19}, strips::mannequin);
  require_uncut(frames, strips::mannequin);
  return frames;
}

// ---------------------------------------------------------------- patient poses

// Hunched, arms hanging in front, swaying and twitching.
const pose p_idle{.hip = {0, 10},
                  .lean = 25,
                  .nod = -5,
                  .hand = {{2.5, -7}, {1.5, -7.2}},
                  .foot = {{1.5, 1}, {-1.5, 1}}};
pose p_idle_step(int k) {
  pose p = p_idle;
  switch (k) {
    case 1:
      p.nod = 15;
      p.hip.y = 9.7;
      p.hand[0] = {3, -6.8};
      break;
    case 2:
      p.lean = 28;
      p.hand[0] = {1.5, -7.2};
      p.hand[1] = {2.5, -7};
      break;
    case 3:
      p.nod = -20;
      p.hip.y = 9.8;
      break;
  }
  return p;
}

// A shamble: the near foot drags.
pose p_walk(int k) {
  pose p{.hip = {0.5, 9.8}, .lean = 28, .nod = -5};
  const int a = k < 2 ? 0 : 1, b = 1 - a;
  if (k % 2 == 0) {
    p.foot[a] = {3, 1};
    p.foot[b] = {-2.5, 1.3};
    p.toe[b] = -20;
    p.hand[a] = {1, -7};
    p.hand[b] = {3.5, -6.5};
    p.hip.y = 9.4;
  } else {
    p.foot[a] = {0.5, 1};
    p.foot[b] = {-0.5, 2.5};
    p.hand[a] = {2.5, -7};
    p.hand[b] = {2, -7};
    p.hip.y = 10;
    p.nod = 8;
  }
  return p;
}

// The spray: rearing back, lurching, then retching with the mouth wide.
const pose p_rear{.hip = {-0.5, 10},
                  .lean = 2,
                  .nod = -25,
                  .hand = {{-2, -6}, {-3, -5.5}},
                  .foot = {{1.5, 1}, {-1.5, 1}}};
const pose p_lurch{.hip = {0.5, 9.7},
                   .lean = 35,
                   .nod = 5,
                   .hand = {{3, -6}, {2, -6.5}},
                   .foot = {{2.5, 1}, {-1.5, 1}},
                   .face = open};
const pose p_retch_a{.hip = {2.5, 9.9},
                     .lean = 52,
                     .nod = -40,
                     .hand = {{-2.5, -6}, {-3.5, -5}},
                     .foot = {{4, 1}, {-2, 1}},
                     .face = open};
const pose p_retch_b{.hip = {2.8, 9.7},
                     .lean = 56,
                     .nod = -40,
                     .hand = {{-1.5, -6.5}, {-3, -6}},
                     .foot = {{4, 1}, {-2, 1}},
                     .face = open};

// Hit and falling forward onto its face; getting up again; crawling.
const pose p_stagger{.hip = {1.5, 9.6},
                     .lean = -6,
                     .nod = -20,
                     .hand = {{3, -2}, {2.5, -1}},
                     .foot = {{3.5, 2.5}, {0, 1}},
                     .face = open};
const pose p_buckle{.hip = {0.5, 7},
                    .lean = 20,
                    .nod = 20,
                    .hand = {{2, -6}, {1, -6.5}},
                    .foot = {{2, 1}, {-1.5, 1}}};
const pose p_pitch{
    .hip = {-0.5, 5}, .lean = 60, .hand = {{3, -4.5}, {2, -4.5}}, .foot = {{-3.5, 1}, {-4, 1}}};
const pose p_flat{
    .hip = {-3, 1.8}, .lean = 90, .hand = {{2.5, 0}, {1.5, -0.5}}, .foot = {{-7.5, 4}, {-8.5, 1}}};
const pose p_push{.hip = {-2.5, 2.2},
                  .lean = 70,
                  .nod = -20,
                  .hand = {{0.5, -4}, {-0.5, -4}},
                  .foot = {{-8.8, 1}, {-8.5, 0.8}}};
const pose p_knees{.hip = {-1, 4.5},
                   .lean = 50,
                   .nod = -10,
                   .hand = {{1.5, -5}, {0.5, -5}},
                   .foot = {{-6, 1}, {-6.5, 0.8}}};
const pose p_kneel{.hip = {-0.5, 5.5},
                   .lean = 25,
                   .nod = 5,
                   .hand = {{2, -6}, {1, -6}},
                   .foot = {{-5, 1}, {1.5, 1}}};
const pose p_squat{.hip = {0, 7.5},
                   .lean = 35,
                   .nod = 0,
                   .hand = {{2.5, -6}, {1.5, -6}},
                   .foot = {{2, 1}, {-1.5, 1}}};
const pose p_rising{.hip = {0, 9.2},
                    .lean = 30,
                    .nod = -5,
                    .hand = {{2.5, -6.8}, {1.5, -7}},
                    .foot = {{1.5, 1}, {-1.5, 1}}};
const pose p_raise{.hip = {-2.5, 2},
                   .lean = 75,
                   .nod = -35,
                   .hand = {{3, -3}, {1.5, -3.5}},
                   .foot = {{-8, 4.5}, {-8.8, 1}},
                   .face = open};
pose p_crawl(int k) {
  pose p{.hip = {-2.5, 2}, .lean = 78, .nod = -30};
  switch (k) {
    case 0:  // the near arm reaches ahead
      p.hand[0] = {4.5, -2};
      p.hand[1] = {0, -3.5};
      p.foot[0] = {-8.8, 1};
      p.foot[1] = {-8, 3};
      break;
    case 1:  // the body drags after it
      p.hip = {-2, 2.2};
      p.lean = 74;
      p.hand[0] = {2, -3.5};
      p.hand[1] = {1, -3.5};
      p.foot[0] = {-8.5, 1.6};
      p.foot[1] = {-8.5, 1};
      break;
    case 2:  // the far arm reaches ahead
      p.hand[0] = {0, -3.5};
      p.hand[1] = {4.5, -2};
      p.foot[0] = {-8, 3};
      p.foot[1] = {-8.8, 1};
      break;
  }
  return p;
}

std::vector<canvas> patient_sheet() {
  const figure f = patient_figure();
  std::vector<canvas> frames(25, canvas(24, 24));
  // On its feet it stands on the handle (x 16), so it turns about its feet;
  // lying down it is too long for that and lies across the middle (x 12),
  // where its pool of blood spreads.
  auto at = [&](const pose& p) { return frame_of(f, p, strips::patient.hx, 24); };
  auto low = [&](const pose& p) { return frame_of(f, p, 12, 24); };
  for (int k = 0; k < 4; ++k) frames[k] = at(p_idle_step(k));
  for (int k = 0; k < 4; ++k) frames[4 + k] = at(p_walk(k));
  frames[8] = at(p_rear);
  frames[9] = at(p_lurch);
  frames[10] = at(p_retch_a);
  frames[11] = at(p_retch_b);
  frames[12] = at(p_stagger);
  frames[13] = at(p_buckle);
  frames[14] = at(p_pitch);
  frames[15] = low(p_flat);
  frames[16] = low(p_push);
  frames[17] = low(p_knees);
  frames[18] = at(p_kneel);
  frames[19] = at(p_squat);
  frames[20] = at(p_rising);
  frames[21] = low(p_raise);
  for (int k = 0; k < 3; ++k) frames[22 + k] = low(p_crawl(k));
  require_drawn(frames, strips::patient);
  require_feet(frames, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20}, strips::patient);
  require_uncut(frames, strips::patient);
  return frames;
}

// Switched off: standing limp with the head on the chest; twitching; the
// head coming up; a roar with the back arched; settling into the hunch.
std::vector<canvas> patient_stand_sheet() {
  const figure f = patient_figure();
  const pose limp{.hip = {0, 10.4},
                  .lean = 4,
                  .nod = 45,
                  .hand = {{0.3, -7.8}, {-0.3, -7.8}},
                  .foot = {{1.2, 1}, {-1.2, 1}}};
  const pose twitch{.hip = {0, 10.4},
                    .lean = 2,
                    .nod = 30,
                    .hand = {{0.8, -7.2}, {-0.8, -7.4}},
                    .foot = {{1.2, 1}, {-1.2, 1}}};
  const pose roll{.hip = {0.3, 10.3},
                  .lean = 8,
                  .nod = 55,
                  .hand = {{0.5, -7.8}, {-0.5, -7.8}},
                  .foot = {{1.2, 1}, {-1.2, 1}}};
  const pose lift{.hip = {0, 10.4},
                  .lean = 4,
                  .nod = 15,
                  .hand = {{1.5, -7.5}, {-1, -7.6}},
                  .foot = {{1.2, 1}, {-1.2, 1}}};
  const pose cock{.hip = {0, 10.4},
                  .lean = 2,
                  .nod = -15,
                  .hand = {{3, -6}, {-0.5, -7.8}},
                  .foot = {{1.2, 1}, {-1.2, 1}}};
  const pose jerk{.hip = {0, 10.2},
                  .lean = 6,
                  .nod = -5,
                  .hand = {{4, -5}, {3, -5}},
                  .foot = {{1.5, 1}, {-1.5, 1}}};
  const pose roar{.hip = {-0.5, 10.3},
                  .lean = -12,
                  .nod = -25,
                  .hand = {{3, -3}, {-3, -3}},
                  .foot = {{2, 1}, {-2, 1}},
                  .face = open};
  const pose stoop{.hip = {0, 10.2},
                   .lean = 15,
                   .nod = 0,
                   .hand = {{2, -7}, {0.5, -7.4}},
                   .foot = {{1.5, 1}, {-1.5, 1}}};
  const pose hunch{.hip = {0, 10.1},
                   .lean = 22,
                   .nod = -5,
                   .hand = {{2.3, -7}, {1.3, -7.2}},
                   .foot = {{1.5, 1}, {-1.5, 1}}};
  const pose order[] = {limp, twitch, roll, lift, cock, jerk, roar, stoop, hunch, p_idle};
  std::vector<canvas> frames;
  for (const pose& p : order) frames.push_back(frame_of(f, p, strips::patientstand.hx, 24));
  require_drawn(frames, strips::patientstand);
  require_feet(frames, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, strips::patientstand);
  require_uncut(frames, strips::patientstand);
  return frames;
}

}  // namespace

void draw_enemies(picture_list& out) {
  out.push_back({"graphics/!mannequin.png", make_strip(mannequin_sheet(), 5)});
  out.push_back({"graphics/!patient.png", make_strip(patient_sheet(), 5)});
  out.push_back({"graphics/!patientstand.png", make_strip(patient_stand_sheet(), 10)});
}

}  // namespace pic
