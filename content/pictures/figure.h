// Jointed figures for the animation strips. A pose names where the hips,
// hands and feet are and how the body leans; the joints between (elbows,
// knees) are solved from the bone lengths, so every frame of a walk or a
// dance keeps the same body, and poses can be blended into in-betweens.
// Each character brings its own proportions, colours, head and extras.
#pragma once

#include <functional>
#include <vector>

#include "content/pictures/canvas.h"
#include "gameplay/strip_table.h"

namespace pic {

struct vec {
  double x = 0, y = 0;
};
inline vec operator+(vec a, vec b) { return {a.x + b.x, a.y + b.y}; }
inline vec operator-(vec a, vec b) { return {a.x - b.x, a.y - b.y}; }
inline vec operator*(vec a, double k) { return {a.x * k, a.y * k}; }

// Fills every pixel whose centre lies within w / 2 of the segment a-b: a
// limb of even thickness at any angle.
void capsule(canvas& c, vec a, vec b, double w, colour col);

// Even-odd fill of a polygon whose corners may lie between pixels.
void fill_shape(canvas& c, const std::vector<vec>& pts, colour col);

// The middle joint of a two-bone limb from root to end (bone lengths a and
// b), on the side that prefer points to. An end out of reach is pulled in
// along the line, and end is moved to where the limb really ends.
vec bend_joint(vec root, vec& end, double a, double b, vec prefer);

// One step lighter or darker along the palette's ramps, for light and shade.
colour lighter(colour c);
colour darker(colour c);

enum class view { side, front, back };

// A pose, in pixels. In side view "forward" runs along the facing and "up"
// from the ground line, limb 0 is the near one and limb 1 the far one. In
// front and back view forward is simply screen right, limb 0 hangs on the
// screen's right side of the body, limb 1 on its left.
struct pose {
  view v = view::side;
  vec hip{0, 14};                     // the hip centre: forward from the anchor, up from the ground
  double lean = 0;                    // the torso's tilt towards the facing, in degrees
  double nod = 0;                     // the head's tilt on top of the torso
  vec hand[2] = {{1, -7}, {-1, -7}};  // forward and up from its own shoulder
  vec foot[2] = {{1, 1.5}, {-1, 1.5}};  // the ankle: forward from the anchor, up from the ground
  double toe[2] = {0, 0};               // degrees that lift the toes off the line of the shin
  int face = 0;                         // the character's head picture (an expression or a turn)
  double lift = 0;  // a flourish each character reads its own way (wing beat, sway)
};

// Blends two poses; t 0 gives a, 1 gives b. View and face come from the
// nearer one.
pose blend(const pose& a, const pose& b, double t);

// The solved joints, in frame pixels.
struct skeleton {
  view v = view::side;
  int facing = 1;  // +1 right, -1 left
  double lean = 0, nod = 0, lift = 0;
  int face = 0;
  vec hip, neck, head;  // head: the centre of the head
  vec shoulder[2], elbow[2], hand[2];
  vec hipj[2], knee[2], ankle[2], toe[2];
  vec up;  // unit vector along the torso, hip to neck
};

struct figure;
using figure_hook = std::function<void(canvas&, const skeleton&, const figure&)>;

// A character's body: proportions, colours of each part, and hooks that
// draw what the generic body cannot (head, hair, clothes, wings).
struct figure {
  double torso = 8.5, head_up = 3.5, shoulder_drop = 1.5;
  double upper_arm = 4.5, forearm = 4.5, thigh = 6.5, shin = 6.5, foot = 2.5;
  double chest = 5.5, waist = 4.5;   // side-view thickness at the shoulders and hips
  double shoulders = 7.5, hips = 5;  // front-view widths
  double arm_w = 2.4, leg_w = 2.8, foot_w = 2.0, hand_r = 1.0;
  colour sleeve = grey, sleeve_far = slate, hand = skin, hand_far = tan;
  colour leg = slate, leg_far = dusk, shin_c = slate, shin_far = dusk;
  colour shoe = ink, shoe_far = ink, body = grey;
  colour sleeve_top = clear;  // a short sleeve over the upper arm, when it differs from the arm
  colour joint = clear;       // a ball at the elbows and knees (a jointed doll)
  colour rim = ink;           // the outline round every part
  figure_hook behind{};       // drawn first, behind everything (wings, tail)
  figure_hook torso_extra{};  // drawn over the torso in the body layer (collar, shirt, gown)
  figure_hook head{};         // the head, in the body layer over the torso
};

// Solves a pose for a figure standing on the ground line ground_y with its
// anchor (where its feet stand) at anchor_x.
skeleton solve(const figure& f, const pose& p, double anchor_x, double ground_y, int facing);

// Draws the figure into a new canvas of w x h.
canvas draw_figure(const figure& f, const skeleton& s, int w, int h);

// Stamps a pixel map so that its pixel (px, py) lands on point at, mirrored
// about that pixel when mirror is set, and turned clockwise by degrees about
// it in steps of 45 degrees (smaller turns are left out).
void stamp_at(canvas& c, vec at, const std::vector<const char*>& rows, int px, int py, bool mirror,
              double degrees = 0);

// The head most characters have: a neck of width neck_w from the shoulders,
// then the head's picture stamped with its pixel (px, py) on the head's
// centre, turned with the lean and the nod. A pose whose face is not 0 gets
// the other picture, when there is one (a shout, an open mouth).
figure_hook picture_head(double neck_w, colour neck, int px, int py, std::vector<const char*> calm,
                         std::vector<const char*> other = {});

// A pixel map that is base with a few rows drawn anew from row first on: a
// head that shouts is the calm one with its mouth open, and keeps its hair
// in step with it.
std::vector<const char*> with_rows(std::vector<const char*> base, int first,
                                   std::initializer_list<const char*> rows);

// Stop the build when a sheet would fail the game: a frame that the game
// plays from the sheet's file came out blank, or a standing frame's feet are
// not on the handle the game places the sprite by (their middle on the bottom
// row must lie within two pixels of the handle's x).
void require_drawn(const std::vector<canvas>& frames, const strip_row& sheet);
void require_feet(const std::vector<canvas>& frames, const std::vector<int>& standing,
                  const strip_row& sheet);
// ... or a frame the game plays from the sheet runs into its left or right
// edge: a body cut off there (a lying head, a reaching hand) reads as a stump.
void require_uncut(const std::vector<canvas>& frames, const strip_row& sheet);

}  // namespace pic
