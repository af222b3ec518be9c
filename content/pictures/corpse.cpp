// "!corpse.png": the body the hero finds, one picture of 40 x 32 drawn at
// scale 4 with its handle at (12, 32) on the floor line. A night nurse lies
// face down in her own blood, one arm flung out ahead as if she had been
// crawling for the door, the smear of her crawl behind her: the sight that
// makes the hero wonder whether a person did this, and whether he could.
#include "content/pictures/figure.h"
#include "content/pictures/pictures.h"

namespace pic {
namespace {

constexpr int width = 40, height = 32;

// Her head in profile, facing right, with the nurse's cap; the body turns it
// face down.
// clang-format off
const std::vector<const char*> nurse_head = {
    "..wwww...",
    ".wwrwww..",
    "uuwwwuuu.",
    "uuuuuupp.",
    "uuuuppkp.",
    "uuuppppp.",
    "uuuupppp.",
    ".uuuppR..",
    "..uppp...",
};
// clang-format on

// The uniform: a white dress to the knee, blood soaked up its side.
void dress(canvas& l, const skeleton& s, const figure&) {
  const vec knee = (s.knee[0] + s.knee[1]) * 0.5;
  const vec across{-s.up.y, s.up.x};
  fill_shape(l,
             {s.hip + across * 2.4, s.hip - across * 2.4, knee - across * 2.8, knee + across * 2.6},
             bone);
  capsule(l, s.hip + across * 1.6, knee + across * 2.2, 1.2, blood);
  capsule(l, s.neck + across * 1.8 - s.up * 2, s.hip + across * 1.8, 1.0, blood);
}

figure nurse() {
  figure f;
  f.torso = 7.5;
  f.head_up = 3;
  f.upper_arm = 5;
  f.forearm = 5;
  f.thigh = 6.3;
  f.shin = 6;
  f.chest = 5;
  f.waist = 4.2;
  f.arm_w = 2.0;
  f.leg_w = 2.2;
  f.sleeve = skin;
  f.sleeve_far = tan;
  f.sleeve_top = bone;
  f.hand = skin;
  f.hand_far = tan;
  f.leg = silver;  // white stockings
  f.leg_far = grey;
  f.shin_c = silver;
  f.shin_far = grey;
  f.shoe = bone;
  f.shoe_far = silver;
  f.body = bone;
  f.torso_extra = dress;
  f.head = picture_head(1.8, skin, 4, 5, nurse_head);
  return f;
}

// The pool spreading from under her chest, and the smear behind it.
void blood_under(canvas& c) {
  canvas pool(width, height);
  pool.fill_ellipse(23, 30, 11, 2, blood);
  pool.fill_ellipse(30, 31, 8, 1, blood);
  pool.fill_ellipse(17, 31, 6, 1, blood_dark);
  pool.hline(2, 14, 31, blood_dark);  // the smear she left crawling
  pool.hline(5, 11, 30, blood_dark);
  pool.outline(blood_dark);
  for (int x = 14; x < 34; x += 3) pool.put(x, 28, red);  // the wet gleam
  pool.put(31, 30, cream);
  c.blit(pool, 0, 0);
}

// Blood seeping out in front of her, over the lowest edge of the body.
void blood_over(canvas& c) {
  for (int x = 14; x < 27; ++x)
    if (c.solid(x, 31) && (x * 7) % 5 != 0) c.put(x, 31, x % 4 ? blood : red);
  for (int x = 16; x < 26; x += 4) c.put(x, 30, blood);
}

canvas corpse() {
  canvas c(width, height);
  blood_under(c);
  const figure f = nurse();
  // Face down, head towards the right, the near arm reaching on ahead of
  // her and the far one trapped under her.
  const pose lying{.hip = {4.5, 2.6},
                   .lean = 90,
                   .nod = 0,
                   .hand = {{10, -0.6}, {3, -3}},
                   .foot = {{-8.5, 1.4}, {-8, 2.2}},
                   .toe = {0, 10}};
  c.blit(draw_figure(f, solve(f, lying, 12, height, 1), width, height), 0, 0);
  blood_over(c);
  return c;
}

}  // namespace

void draw_corpse(picture_list& out) { out.push_back({"graphics/!corpse.png", corpse()}); }

}  // namespace pic
