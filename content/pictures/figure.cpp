/*
 * Draws posed pixel-art figures: blend mixes two poses, solve turns a pose and a figure's measures
 * into a skeleton of screen points (bend_joint places elbows and knees), and draw_figure paints
 * that skeleton as stacked layers of capsules and filled shapes, each shaded and outlined before
 * it is laid on the ones below. picture_head builds a head hook that stamps a letter map at the
 * head point through stamp_at. lighter and darker step colours along fixed ramps that the shading
 * uses. The require_ checks test finished frames against the frames the animation table plays and
 * the sheet's handle, throwing std::runtime_error when one fails.
 */
#include "content/pictures/figure.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "gameplay/animation_table.h"

namespace pic {
namespace {

constexpr double pi = 3.14159265358979323846;

double length(vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double dot(vec a, vec b) { return a.x * b.x + a.y * b.y; }
// A near-zero vector gets straight down instead of a division by zero, so callers always receive a
// unit direction.
vec unit(vec v) {
  const double l = length(v);
  return l > 1e-9 ? v * (1 / l) : vec{0, 1};
}
// With y growing downwards on screen, positive degrees turn a vector clockwise as seen.
vec rotate(vec v, double degrees) {
  const double a = degrees * pi / 180, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Light falls from the upper left: a part's top and left edges catch it and
// its right edge falls into shade, where the part is thick enough to keep
// some of its own colour between the two (thin limbs stay flat).
void shade_layer(canvas& l) {
  // Reads come from an untouched copy; reading the layer being changed would let a pixel already
  // lightened break the same() test of its neighbours.
  const canvas src = l;
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      if (!src.solid(x, y)) continue;
      const colour c = src.at(x, y);
      auto same = [&](int i, int j) { return src.at(i, j) == c; };
      // A pixel lights when the pixel above it is empty and the three below share its colour, or
      // the same holds leftwards and rightwards, so a part needs a run of four of one colour to
      // catch light. Lit wins over dark.
      const bool lit =
          (!src.solid(x, y - 1) && same(x, y + 1) && same(x, y + 2) && same(x, y + 3)) ||
          (!src.solid(x - 1, y) && same(x + 1, y) && same(x + 2, y) && same(x + 3, y));
      // Shade needs the two pixels to the left in the same colour, so a part narrower than three
      // pixels never darkens.
      const bool dark = !src.solid(x + 1, y) && same(x - 1, y) && same(x - 2, y);
      if (lit)
        l.put(x, y, lighter(c));
      else if (dark)
        l.put(x, y, darker(c));
    }
}

}  // namespace

// Scanline fill: each row is sampled at its centre y + 0.5, and every edge crossing that height
// adds one x; the half-open test counts a shared vertex once and never divides by a horizontal
// edge. Fewer than three points draw nothing.
void fill_shape(canvas& c, const std::vector<vec>& pts, colour col) {
  if (pts.size() < 3) return;
  double y0 = pts[0].y, y1 = pts[0].y;
  for (const vec& p : pts) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  std::vector<double> xs;
  for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(std::ceil(y1)); ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const vec a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x)
        c.put(x, y, col);
  }
}

// Fills every pixel whose centre lies within w / 2 of segment ab; with a equal to b this is a disc
// of diameter w, as used for hands and shoulders.
void capsule(canvas& c, vec a, vec b, double w, colour col) {
  const double r = w / 2;
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1));
  const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
  const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1));
  const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
  const vec d = b - a;
  const double dd = dot(d, d);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const vec p{x + 0.5, y + 0.5};
      // t projects the pixel centre onto the segment and clamps it to the ends, giving the nearest
      // point on the segment.
      const double t = dd > 1e-9 ? std::clamp(dot(p - a, d) / dd, 0.0, 1.0) : 0.0;
      if (length(p - (a + d * t)) <= r + 1e-6) c.put(x, y, col);
    }
}

// Places the joint of a two-bone limb with bone lengths a and b. An end out of reach, or too
// close, is moved along the root-to-end line to the nearest reachable distance, and end is written
// back. When end sits on root the direction comes from prefer.
vec bend_joint(vec root, vec& end, double a, double b, vec prefer) {
  vec d = end - root;
  double l = length(d);
  const vec u = l > 1e-9 ? d * (1 / l) : unit(prefer);
  const double most = a + b - 0.01, least = std::abs(a - b) + 0.01;
  if (l > most || l < least) {
    l = std::clamp(l, least, most);
    end = root + u * l;
  }
  // along is how far from root, on the root-end line, the joint's perpendicular falls. For a = b =
  // 5 and l = 6: along = 36 / 12 = 3 and off = sqrt(25 - 9) = 4.
  const double along = (a * a - b * b + l * l) / (2 * l);
  const double off = std::sqrt(std::max(0.0, a * a - along * along));
  const vec n{-u.y, u.x}, mid = root + u * along;
  // Of the two points where the bones meet, the one on prefer's side of the line is chosen.
  return dot(n, prefer) >= 0 ? mid + n * off : mid - n * off;
}

// A colour not on the ramp comes back unchanged, as does skin here.
colour lighter(colour c) {
  static const colour ramp[][2] = {
      {ink, night},   {night, shadow}, {shadow, dusk},    {dusk, slate},       {slate, grey},
      {grey, silver}, {silver, bone},  {bone, white},     {blood_dark, blood}, {blood, red},
      {red, rust},    {rust, amber},   {amber, cream},    {cream, white},      {umber, brown},
      {brown, tan},   {tan, amber},    {teal_dark, teal}, {teal, sky},         {sky, white},
      {bile, lime},   {lime, cream},   {navy, slate}};
  for (const auto& r : ramp)
    if (r[0] == c) return r[1];
  return c;
}

// As with lighter, an unlisted colour such as ink is returned as it is.
colour darker(colour c) {
  static const colour ramp[][2] = {
      {night, ink},   {shadow, night}, {dusk, shadow}, {slate, dusk},     {grey, slate},
      {silver, grey}, {bone, silver},  {white, bone},  {blood_dark, ink}, {blood, blood_dark},
      {red, blood},   {rust, brown},   {amber, rust},  {cream, amber},    {skin, tan},
      {tan, brown},   {brown, umber},  {umber, night}, {teal, teal_dark}, {teal_dark, night},
      {sky, teal},    {bile, teal},    {lime, bile},   {navy, night}};
  for (const auto& r : ramp)
    if (r[0] == c) return r[1];
  return c;
}

// Numeric fields mix linearly by t; every other field of the pose is copied whole from a while t <
// 0.5 and from b from 0.5 on.
pose blend(const pose& a, const pose& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  auto mixv = [&](vec x, vec y) { return vec{mix(x.x, y.x), mix(x.y, y.y)}; };
  pose p = t < 0.5 ? a : b;
  p.hip = mixv(a.hip, b.hip);
  p.lean = mix(a.lean, b.lean);
  p.nod = mix(a.nod, b.nod);
  p.lift = mix(a.lift, b.lift);
  for (int i = 0; i < 2; ++i) {
    p.hand[i] = mixv(a.hand[i], b.hand[i]);
    p.foot[i] = mixv(a.foot[i], b.foot[i]);
    p.toe[i] = mix(a.toe[i], b.toe[i]);
  }
  return p;
}

// Pose points are in figure units from the anchor, x forward and y up; at() flips x by facing and
// turns y downwards. Views other than side always face 1.
skeleton solve(const figure& f, const pose& p, double anchor_x, double ground_y, int facing) {
  skeleton s;
  s.v = p.v;
  const bool side = p.v == view::side;
  s.facing = side ? facing : 1;
  const double fw = s.facing;
  auto at = [&](vec fu) { return vec{anchor_x + fw * fu.x, ground_y - fu.y}; };
  s.lean = p.lean;
  s.nod = p.nod;
  s.lift = p.lift;
  s.face = p.face;
  s.hip = at(p.hip);
  const double a = p.lean * pi / 180, h = (p.lean + p.nod) * pi / 180;
  // At lean 0, up is (0, -1); a positive lean tips the neck forward in the facing direction.
  s.up = {fw * std::sin(a), -std::cos(a)};
  s.neck = s.hip + s.up * f.torso;
  s.head = s.neck + vec{fw * std::sin(h), -std::cos(h)} * f.head_up;
  const vec across{-s.up.y, s.up.x};  // screen right when upright
  const vec top = s.neck - s.up * f.shoulder_drop;
  for (int i = 0; i < 2; ++i) {
    const double side_sign = i == 0 ? 1 : -1;
    if (side) {
      // In side view both shoulders share nearly one point, the far one half a pixel back, and
      // both hip joints sit on the hip.
      s.shoulder[i] = top + vec{i == 0 ? 0.0 : -fw * 0.5, 0};
      s.hipj[i] = s.hip;
    } else {
      s.shoulder[i] = top + across * (side_sign * (f.shoulders - f.arm_w) / 2);
      s.hipj[i] = s.hip + across * (side_sign * (f.hips - f.leg_w) / 2);
    }
    // The hand is set relative to its shoulder; bend_joint may pull it in if the arm cannot reach.
    s.hand[i] = s.shoulder[i] + vec{fw * p.hand[i].x, -p.hand[i].y};
    const vec elbow_way = side ? vec{-fw, 0.6} : vec{side_sign, 0.4};
    s.elbow[i] = bend_joint(s.shoulder[i], s.hand[i], f.upper_arm, f.forearm, elbow_way);
    s.ankle[i] = at(p.foot[i]);
    if (side) {
      s.knee[i] = bend_joint(s.hipj[i], s.ankle[i], f.thigh, f.shin, vec{fw, 0});
      // The foot stands square to the shin, toes forward.
      const vec shin = unit(s.ankle[i] - s.knee[i]);
      s.toe[i] = s.ankle[i] + rotate(vec{fw * shin.y, -fw * shin.x}, -fw * p.toe[i]) * f.foot;
    } else {
      // Seen from the front a bent knee points at the viewer: the leg only
      // looks shorter.
      vec reach = s.ankle[i];
      // Only the clamping of reach is kept here; the returned knee is dropped, and the knee is put
      // on the straight hip-ankle line at the thigh's share of the leg.
      bend_joint(s.hipj[i], reach, f.thigh, f.shin, vec{side_sign, 0});
      s.ankle[i] = reach;
      s.knee[i] = s.hipj[i] + (s.ankle[i] - s.hipj[i]) * (f.thigh / (f.thigh + f.shin));
      s.toe[i] = s.ankle[i] + vec{side_sign * 0.4, 0.6};
    }
  }
  return s;
}

// Draws letter rows so that map pixel (px, py) lands on the floor of at; mirror flips the map
// about column px. Letters outside the rows count as '.', and colours with zero alpha are skipped.
void stamp_at(canvas& c, vec at, const std::vector<const char*>& rows, int px, int py, bool mirror,
              double degrees) {
  const int cx = static_cast<int>(std::floor(at.x)), cy = static_cast<int>(std::floor(at.y));
  const int h = static_cast<int>(rows.size());
  auto letter = [&](int i, int j) -> char {
    if (j < 0 || j >= h || i < 0) return '.';
    const std::string row = rows[j];
    return i < static_cast<int>(row.size()) ? row[i] : '.';
  };
  // Pixel art turned by odd angles smears; heads turn in eighths of a circle.
  degrees = std::abs(degrees) < 30 ? 0 : std::round(degrees / 45) * 45;
  if (degrees == 0) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; rows[j][i]; ++i) {
        const colour col = palette_letter(rows[j][i]);
        if (col.a) c.put(cx + (mirror ? px - i : i - px), cy + j - py, col);
      }
    return;
  }
  // Each target pixel looks back into the map; a mirrored map turns the
  // other way, so a leaning head follows its body whichever way it faces.
  const double a = (mirror ? degrees : -degrees) * pi / 180, ca = std::cos(a), sa = std::sin(a);
  // Only target pixels within h + 12 of the anchor are visited, so a map reaching farther than
  // that from (px, py) is cut off when turned.
  const int r = h + 12;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const double sx = dx * ca - dy * sa, sy = dx * sa + dy * ca;
      const int i = static_cast<int>(std::lround(mirror ? -sx : sx)) + px,
                j = static_cast<int>(std::lround(sy)) + py;
      const colour col = palette_letter(letter(i, j));
      if (col.a) c.put(cx + dx, cy + dy, col);
    }
}

// Every part goes on its own layer: drawn, optionally shaded, given its after hook, outlined in
// rim, then blitted, so later layers cover earlier ones. Index 0 is the near limb.
canvas draw_figure(const figure& f, const skeleton& s, int w, int h) {
  canvas out(w, h);
  auto layer = [&](const std::function<void(canvas&)>& draw, bool shaded,
                   const std::function<void(canvas&)>& after = nullptr) {
    canvas l(w, h);
    draw(l);
    if (shaded) shade_layer(l);
    if (after) after(l);
    l.outline(f.rim);
    out.blit(l, 0, 0);
  };
  auto arm = [&](int i) {
    return [&, i](canvas& l) {
      // Only the far limb in side view takes the far colours; both limbs seen from the front use
      // the near ones.
      const colour c = i == 0 || s.v != view::side ? f.sleeve : f.sleeve_far;
      capsule(l, s.shoulder[i], s.elbow[i], f.arm_w, c);
      capsule(l, s.elbow[i], s.hand[i], f.arm_w * 0.9, c);
      // A zero alpha on sleeve_top or joint means that detail is left out.
      if (f.sleeve_top.a)
        capsule(l, s.shoulder[i], s.shoulder[i] + (s.elbow[i] - s.shoulder[i]) * 0.5, f.arm_w + 0.8,
                i == 0 || s.v != view::side ? f.sleeve_top : darker(f.sleeve_top));
      capsule(l, s.hand[i], s.hand[i], f.hand_r * 2 + 0.4,
              i == 0 || s.v != view::side ? f.hand : f.hand_far);
      if (f.joint.a)
        l.put(static_cast<int>(std::floor(s.elbow[i].x)),
              static_cast<int>(std::floor(s.elbow[i].y)), f.joint);
    };
  };
  auto leg = [&](int i) {
    return [&, i](canvas& l) {
      const bool near = i == 0 || s.v != view::side;
      capsule(l, s.hipj[i], s.knee[i], f.leg_w, near ? f.leg : f.leg_far);
      capsule(l, s.knee[i], s.ankle[i], f.leg_w * 0.9, near ? f.shin_c : f.shin_far);
      capsule(l, s.ankle[i], s.toe[i], f.foot_w, near ? f.shoe : f.shoe_far);
      if (f.joint.a)
        l.put(static_cast<int>(std::floor(s.knee[i].x)), static_cast<int>(std::floor(s.knee[i].y)),
              f.joint);
    };
  };
  auto body = [&](canvas& l) {
    const vec across{-s.up.y, s.up.x};
    const double top_w = s.v == view::side ? f.chest : f.shoulders;
    const double low_w = s.v == view::side ? f.waist : f.hips;
    const vec top = s.neck - s.up * (f.shoulder_drop * 0.5);
    fill_shape(l,
               {top + across * (top_w / 2), top - across * (top_w / 2),
                s.hip - across * (low_w / 2), s.hip + across * (low_w / 2)},
               f.body);
    // A zero-length capsule makes a disc of width top_w, centred half that width below the neck
    // along the body.
    capsule(l, s.neck - s.up * (top_w / 2), s.neck - s.up * (top_w / 2), top_w,
            f.body);  // round shoulders
    if (f.torso_extra) f.torso_extra(l, s, f);
  };
  auto head = [&](canvas& l) {
    if (f.head) f.head(l, s, f);
  };

  // The behind hook goes first and unshaded, under every other part.
  if (f.behind) layer([&](canvas& l) { f.behind(l, s, f); }, false);
  if (s.v == view::side) {
    layer(arm(1), true);
    layer(leg(1), true);
    layer(leg(0), true);
    // The head is drawn as the body layer's after hook: past shading, so it keeps its own colours,
    // but before the outline, so no rim runs between neck and body.
    layer(body, true, head);
    layer(arm(0), true);
  } else {
    layer(leg(1), true);
    layer(leg(0), true);
    layer(body, true, head);
    layer(arm(1), true);
    layer(arm(0), true);
  }
  return out;
}

// The maps are captured by value; the other map is used when s.face is nonzero and other is not
// empty, mirrored when facing left and turned by lean plus nod.
figure_hook picture_head(double neck_w, colour neck, int px, int py, std::vector<const char*> calm,
                         std::vector<const char*> other) {
  return [=](canvas& l, const skeleton& s, const figure&) {
    capsule(l, s.neck, s.head, neck_w, neck);
    stamp_at(l, s.head, s.face != 0 && !other.empty() ? other : calm, px, py, s.facing < 0,
             s.lean + s.nod);
  };
}

// Rows from first onward are replaced; at() throws std::out_of_range if they run past the end of
// base.
std::vector<const char*> with_rows(std::vector<const char*> base, int first,
                                   std::initializer_list<const char*> rows) {
  for (const char* r : rows) base.at(first++) = r;
  return base;
}

// Every frame index the table plays must exist and hold at least one solid pixel; an index out of
// range counts as blank.
void require_drawn(const std::vector<canvas>& frames, const strip_row& sheet) {
  for (int n : animation_table::frames_played(sheet.name)) {
    bool any = false;
    if (n >= 0 && n < static_cast<int>(frames.size()))
      for (int y = 0; y < frames[n].height() && !any; ++y)
        for (int x = 0; x < frames[n].width() && !any; ++x) any = frames[n].solid(x, y);
    if (!any)
      throw std::runtime_error(std::string(sheet.name) + ": frame " + std::to_string(n) +
                               " is blank");
  }
}

// Indexes out of range are skipped here; a solid pixel anywhere in the first or last column fails
// the frame.
void require_uncut(const std::vector<canvas>& frames, const strip_row& sheet) {
  for (int n : animation_table::frames_played(sheet.name)) {
    if (n < 0 || n >= static_cast<int>(frames.size())) continue;
    const canvas& c = frames[n];
    for (int y = 0; y < c.height(); ++y)
      if (c.solid(0, y) || c.solid(c.width() - 1, y))
        throw std::runtime_error(std::string(sheet.name) + ": frame " + std::to_string(n) +
                                 " runs into its side");
  }
}

// For each standing frame, pixels of the bottom row with alpha 128 or more mark the feet, and the
// middle of their span must lie within 2 of the handle's x. For lo = 14 and hi = 17 the middle is
// 16: hx 16 passes, hx 19 fails. frames.at throws on a bad index.
void require_feet(const std::vector<canvas>& frames, const std::vector<int>& standing,
                  const strip_row& sheet) {
  for (int n : standing) {
    const canvas& c = frames.at(n);
    int lo = c.width(), hi = -1;
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, c.height() - 1).a >= 128) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    // Pixel columns lo..hi span the edges lo to hi + 1.
    if (hi < 0 || std::abs((lo + hi + 1) / 2.0 - sheet.hx) > 2)
      throw std::runtime_error(std::string(sheet.name) + ": the feet of frame " +
                               std::to_string(n) + " miss the handle");
  }
}

}  // namespace pic
