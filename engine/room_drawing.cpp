// One frame of the room: background, planes back to front with parallax, the
// switches and the tile animation they start, the object pass at the game
// plane, fog, darkness, the radio and the level time; in the editor also its
// markers.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/seams.h"
#include "engine/text.h"
#include "engine/tileset.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/maths.h"
#include "platform/system.h"

namespace {

constexpr int BACKGROUND_SCROLL = 2;  // Special value of a tile
// The factory knows no such type: a room's level time running out makes nothing.
const char* const TIMEUP = "timeup";

bool is_tick(int t) { return t == 6 || t == 12 || t == 18 || t == 24; }

// Cells on each side of the centre: n / zoom, never fewer than least.
int window(float n, int least) {
  const float cells = s > 0 ? std::min(n / s, 1e6f) : 1e6f;
  return std::max(static_cast<int>(std::trunc(cells)), least);
}

void white() {
  if (WHITE)
    WHITE->set();
  else
    pf::set_colour(255, 255, 255);
}

// The number of a path or camera point. The text leaves its own scale set;
// the plane's cells after it keep the zoom.
void pointnumber(int n, float x, float y) {
  bDrawText(std::to_string(n), static_cast<int>(std::trunc(x - 32)),
            static_cast<int>(std::trunc(y)), 18, 0, nullptr);
  pf::set_scale(4 * s, 4 * s);
}

// An editor marker over the cell at (x, y), with a point's number (n >= 0)
// drawn as see-through as the marker, then back to the plane's alpha.
void marker(float x, float y, int r, int g, int b, double alpha, double planealpha, int n = -1) {
  pf::set_colour(r, g, b);
  pf::set_alpha(alpha);
  pf::draw_rect(x, y, 8, 8);
  if (n >= 0) pointnumber(n, x, y);
  pf::set_alpha(planealpha);
  white();
}

void drawtile(const maploc& cell, float x, float y) {
  if (cell.empty()) return;
  if (const tileset* t = tileset_at(cell.tileset); t->image) t->image->draw(x, y, cell.c);
}

// The hero touching the tile's top-left 8 x 8 pixels, as placed on screen.
bool touches(const maploc& cell, float x, float y, const graph& hero) {
  const tileset* t = tileset_at(cell.tileset);
  if (cell.empty() || !t->image || !hero.aimage) return false;
  return pf::images_collide(*t->image, cell.c, std::trunc(x), std::trunc(y), 0, 1, 1, *hero.aimage,
                            hero.fr, std::trunc((hero.x - screenoffset) * s),
                            std::trunc((hero.y - screenyoffset) * s), hero.rot, hero.sx, hero.sy);
}

// How far from its place a cell at cx is drawn: background-scroll tiles move
// with the background and, once far past the left edge, come round on the
// right.
float background_shift(const maploc& cell, float cx, float bgscroll) {
  if (edit != EDIT_OFF) return 0;
  const tileset* t = tileset_at(cell.tileset);
  if (!t || t->prop(tileset::SPECIAL, cell.c) != BACKGROUND_SCROLL) return 0;
  float w = -s * bgscroll;
  if (cx + w + 16 + 20 < -static_cast<float>(vGW / 2) * s) w += static_cast<float>(vGW) * s + 32;
  return w;
}

// Where a plane's cells fall on screen this frame, and which of them it draws.
struct plane_view {
  std::shared_ptr<plane> pl;  // held: a door taken mid-frame replaces the room's planes
  float U = 0, E = 0;
  int j0 = 0, j1 = -1, k0 = 0, k1 = -1;

  float cell_x(int j) const { return (static_cast<float>(j * 32) - U) * s; }
  float cell_y(int k) const { return (static_cast<float>(k * 32) - E) * s; }
};

// Whether cell (j, k) is drawn this frame in its place with a tile that has
// no see-through pixel, filling its 32 x 32 pixels.
bool solid_cell(const plane_view& v, int j, int k, float bgscroll) {
  if (j < v.j0 || j > v.j1 || k < v.k0 || k > v.k1) return false;
  const maploc* cell = v.pl->cell(j, k);
  if (!cell || cell->empty()) return false;
  const pf::imagestrip* sheet = tileset_at(cell->tileset)->image.get();
  return sheet && sheet->width() * 4 == TILESIZE && sheet->height() * 4 == TILESIZE &&
         sheet->handle_x() == 0 && sheet->handle_y() == 0 && sheet->solid(cell->c) &&
         background_shift(*cell, v.cell_x(j), bgscroll) == 0;
}

// The one or two cells whose spans, without a gap, hold [at, at + 32): a
// and b (b = a when one does).
template <class place>
bool cells_holding(float at, place cell_at, int& a, int& b) {
  const float first = cell_at(0);
  const double guess = std::floor((static_cast<double>(at) - first) / TILESIZE);
  if (!(std::abs(guess) < 1e6)) return false;
  a = static_cast<int>(guess);
  while (cell_at(a) > at) --a;
  while (cell_at(a + 1) <= at) ++a;
  b = a;
  if (cell_at(a) == at) return true;
  b = a + 1;
  return cell_at(b) <= cell_at(a) + TILESIZE;
}

// Whether a tile at (x, y) is hidden under solid tiles that a later plane
// draws: everything drawn there before them is painted over, so the tile
// need not be drawn at all.
bool hidden(std::span<const plane_view> later, float x, float y, float bgscroll) {
  for (const plane_view& v : later) {
    int a0, a1, b0, b1;
    if (!cells_holding(
            x, [&v](int j) { return v.cell_x(j); }, a0, a1) ||
        !cells_holding(
            y, [&v](int k) { return v.cell_y(k); }, b0, b1))
      continue;
    if (solid_cell(v, a0, b0, bgscroll) && solid_cell(v, a1, b0, bgscroll) &&
        solid_cell(v, a0, b1, bgscroll) && solid_cell(v, a1, b1, bgscroll))
      return true;
  }
  return false;
}

// The block steps of the switch being followed, on a tick.
void followswitch(map& room, plane& pl, int i) {
  if (debug == 1) {
    pf::print("Current plane: " + std::to_string(i));
    pf::print("Follow switch: [" + std::to_string(map::followsx) + ", " +
              std::to_string(map::followsy) + "].");
  }
  // A switch followed in the previous room may lie past this room's plane.
  if (!pl.inside(map::followsx, map::followsy)) {
    map::followsx = map::followsy = 0;
    return;
  }
  const auto* sw = dynamic_cast<const switchloc*>(pl.cell(map::followsx, map::followsy));
  if (!sw || sw->loclist.is_empty()) return;
  if (debug == 1) pf::print("Switch-caused animation...");
  bool goes_on = false;
  for (const auto& at : sw->loclist) {
    room.animtiles(pl, at->x, at->y);
    if (const maploc* cell = pl.cell(at->x, at->y))
      if (const tileset* t = tileset_at(cell->tileset);
          t && t->prop(tileset::AUTOANIMATE, cell->c) != 0)
        goes_on = true;
  }
  if (!goes_on) map::followsx = map::followsy = 0;
}

// The editor's overlays on plane i at cell (j, k): the room's points and
// the editor's selections. stampw x stamph is the rectangle from the cursor
// that the stamp preview covers, remembered for the rest of the plane.
void editor_overlays(const std::optional<editor_view>& ed, int i, const plane& pl, int j, int k,
                     float x, float y, double planealpha, int& stampw, int& stamph) {
  if (edit == EDIT_PATH && i == gameplane)
    for (int n = 0; n < std::clamp(map::platform_count, 0, map::MAXPOINTS); ++n) {
      if (map::platforms[n].x == j && map::platforms[n].y == k)
        marker(x, y, 220, 255, 255, 0.5, planealpha, n);
      if (map::camera[n].x == j && map::camera[n].y == k)
        marker(x, y, 255, 210, 255, 0.5, planealpha, n);
    }
  if (i != splane || !ed) return;
  if ((ed->switchx != 0 || ed->switchy != 0) && j == ed->switchx && k == ed->switchy)
    marker(x, y, 150, 255, 255, 0.5, planealpha);
  if (const maploc* sw = pl.cell(ed->switchx, ed->switchy); sw && sw->hasloc(j, k))
    marker(x, y, 255, 100, 255, 0.3, planealpha);
  if (ed->spos1 && j == ed->spos1->x && k == ed->spos1->y)
    marker(x, y, 150, 255, 150, 0.5, planealpha);
  if (j != ed->posx || k != ed->posy) return;
  if (ed->smacro == 0) {
    marker(x, y, 255, 150, 150, 0.5, planealpha);
    return;
  }
  if (!ed->macrolist) return;
  for (const auto& mc : *ed->macrolist) {
    if (mc->number != ed->smacro || !mc->p) continue;
    for (int a = 0; a < mc->p->xsize; ++a)
      for (int b = 0; b < mc->p->ysize; ++b)
        drawtile(*mc->p->cell(a, b), x + a * 32 * s, y + b * 32 * s);
    stampw = mc->p->xsize;
    stamph = mc->p->ysize;
  }
}

// A switch of the plane at cell (j, k), drawn at (x, y): a hero touching
// it flips it, and the drawing follows the cells it animates.
void switch_touches(switchloc& sw, int j, int k, float x, float y) {
  if (edit != EDIT_OFF) pf::draw_text("<S> " + std::to_string(sw.gettoggle()), x, y);
  if (sw.swaitcheck() != 1) return;
  for (int h = 0; h <= PLAYERS && h < HEROES; ++h)
    if (const graph* hero = hero_sprite(h);
        hero && touches(sw, x, y, *hero) && (sw.t == 0 || sw.toggle == 0)) {
      sw.fliptoggle();
      map::followsx = j;
      map::followsy = k;
    }
}

// The cells of plane i that the camera sees, each with its switch and, in
// the editor, its overlays. Tiles hidden under the solid tiles of the later
// planes are left undrawn.
void plane_cells(const map& room, int i, const plane_view& v, std::span<const plane_view> later,
                 const std::optional<editor_view>& ed, double planealpha) {
  pf::set_scale(4 * s, 4 * s);
  int stampw = 0, stamph = 0;
  for (int j = v.j0; j <= v.j1; ++j)
    for (int k = v.k0; k <= v.k1; ++k) {
      maploc& cell = *v.pl->cell(j, k);
      const float cx = v.cell_x(j);
      const float cy = v.cell_y(k);

      const float w = background_shift(cell, cx, room.bgscroll);

      const bool stamped = stampw > 0 && ed && j >= ed->posx && j < ed->posx + stampw &&
                           k >= ed->posy && k < ed->posy + stamph;
      if (!stamped &&
          !(!later.empty() && !cell.empty() && hidden(later, cx + w, cy, room.bgscroll)))
        drawtile(cell, cx + w, cy);

      // Most cells are empty: the tile is looked at before the kind.
      if (auto* sw = cell.c != 0 ? dynamic_cast<switchloc*>(&cell) : nullptr)
        switch_touches(*sw, j, k, cx, cy);

      if (edit != EDIT_OFF) editor_overlays(ed, i, *v.pl, j, k, cx, cy, planealpha, stampw, stamph);
    }
}

// The hero's frames that his second drawing changes: his back view shows
// as his front (the hero's sheet names them in gameplay/animation_table.h).
constexpr int HERO_BACK_FIRST = 1, HERO_BACK_LAST = 3, HERO_FRONT = 4;

// The room rules of the drawing, by room number: the engine names no room
// of the game (gameplay/ids.h does), so they are named here, where they act.
// A room numbered -1 draws the hero twice, the second time a step behind
// him and behind every plane but the first, until he stands at or left of
// ECHO_LEFT_EDGE. This world has no such room; the rule is kept for a room
// made so.
constexpr int ECHO_ROOM = -1;
constexpr float ECHO_LEFT_EDGE = -2888;
// A fog room numbered FOG_AT_GAME_PLANE_ROOM (the corridor) draws its front
// fog right over the objects, behind its front planes; later fog rooms
// draw it over everything, and earlier ones none.
constexpr int FOG_AT_GAME_PLANE_ROOM = 2;
// Only the dark rooms numbered past LAST_UNVEILED_ROOM are veiled and lit by
// the hero's light: a dark room before them shows as any other.
constexpr int LAST_UNVEILED_ROOM = 20;

// The hero's second drawing, a step behind him, after the first plane of
// the echo room.
void second_drawing(int i) {
  graph* first = hero_sprite(0);
  if (stage != ECHO_ROOM || i != 0 || !first || first->x <= ECHO_LEFT_EDGE) return;
  graph& hero = *first;
  const int fr = hero.fr;
  if (fr >= HERO_BACK_FIRST && fr <= HERO_BACK_LAST) hero.fr = HERO_FRONT;
  hero.x -= 16;
  hero.y -= 8;
  hero.draw();
  hero.x += 16;
  hero.y += 8;
  hero.fr = fr;
}

// The room's effect before plane i is drawn: fog behind the room.
void effect_before_plane(const map& room, int i) {
  if (room.sfx == EFFECT_FOG && i == 0) fog_layer(0);
}

// The room's effect after plane i is drawn: fog in front of the last plane
// (of the game plane in the corridor) or, behind the front layer, of the
// game plane; in the veiled dark rooms the dark over the last plane, unless
// the flashlight is carried, and the hero's light.
void effect_after_plane(const map& room, int i) {
  if (room.sfx == EFFECT_FOG && ((stage > FOG_AT_GAME_PLANE_ROOM && i == MAPZ - 1) ||
                                 (stage == FOG_AT_GAME_PLANE_ROOM && i == gameplane)))
    fog_layer(1);
  if (room.sfx == EFFECT_FOG_BEHIND && i == gameplane) fog_layer(1);

  if (room.sfx == EFFECT_DARK && stage > LAST_UNVEILED_ROOM && i == MAPZ - 1 && edit == EDIT_OFF) {
    if (!carried(ITEM_FLASHLIGHT)) {
      pf::set_alpha(0.8);
      pf::set_colour(0, 0, 5);
      pf::set_scale(1, 1);
      pf::draw_rect(-hGW, -hGH, vGW, vGH);
      pf::set_alpha(1);
      white();
    }
    pf::set_alpha(1);
    if (const graph* first = hero_sprite(0); first && light) {
      pf::set_scale(4 * pf::sgn(first->sx), 4);
      light->draw(first->x - screenoffset, first->y - screenyoffset, 0);
    }
    pf::set_alpha(1);
  }
}

}  // namespace

int map::animtiles(plane& pl, int cx, int cy) {
  const maploc* anchor = pl.cell(cx, cy);
  const tileset* t = anchor ? tileset_at(anchor->tileset) : nullptr;
  if (!t) return 0;
  const int d = t->link(anchor->c) - anchor->c;
  int w = 1, h = 1;
  t->animblock(anchor->c, w, h);
  // Cells of the block past the plane's edge are left out; a tile keeps to
  // one byte, as the map file stores it.
  for (int a = 0; a < w; ++a)
    for (int b = 0; b < h; ++b)
      if (maploc* cell = pl.cell(cx + a, cy + b)) cell->c = (cell->c + d) & 255;
  return 0;
}

int map::draw(int a, float x) {
  maptimer = (maptimer + 1) % 26;
  const bool tick = is_tick(maptimer);
  pf::set_alpha(1);
  pf::set_colour(255, 255, 255);

  if (bg1) {
    pf::set_scale(8, 8);
    bg1->draw(0, 0, 0);
  }

  // Where the camera stands across the switch plane, 0 to 1; every plane
  // shows the same fraction of itself.
  float fx = 0, fy = 0;
  if (const plane* sp = planeat(splane); sp && sp->xsize > 0 && sp->ysize > 0) {
    fx = static_cast<float>(sp->xsize * 16 + screenoffset) / static_cast<float>(sp->xsize * 32);
    fy = static_cast<float>(sp->ysize * 16 + screenyoffset) / static_cast<float>(sp->ysize * 32);
  }

  // A door taken during the object pass loads the next room into this one:
  // the count and the planes are looked up anew for every plane.
  const auto view_of = [&](const std::shared_ptr<plane>& pl) {
    plane_view v;
    v.pl = pl;
    v.U = static_cast<float>(pl->xsize * 32) * fx;
    v.E = static_cast<float>(pl->ysize * 32) * fy;
    const int V = static_cast<int>(std::trunc(v.U / 32)),
              L = static_cast<int>(std::trunc(v.E / 32));
    const int gx = window(12, 3), gy = window(8, 2);
    v.j0 = std::max(0, V - gx), v.j1 = std::min(pl->xsize - 1, V + gx);
    v.k0 = std::max(0, L - gy), v.k1 = std::min(pl->ysize - 1, L + gy);
    return v;
  };
  // Tiles hidden under later planes' solid tiles are left undrawn in play,
  // where every plane is drawn whole and unzoomed; not while a hook watches
  // every draw.
  std::vector<plane_view> views;
  if (const std::optional<editor_view> ed = editor_fields();
      edit == EDIT_OFF && s == 1.0f && (!ed || ed->preview) && !pf::seam::draws_watched())
    for (int i = 0; i < MAPZ && i < static_cast<int>(p.size()) && p[static_cast<size_t>(i)]; ++i)
      views.push_back(view_of(p[static_cast<size_t>(i)]));

  for (int i = 0; i < MAPZ; ++i) {
    const std::shared_ptr<plane> pl =
        i < static_cast<int>(p.size()) ? p[static_cast<size_t>(i)] : nullptr;
    if (!pl) break;

    effect_before_plane(*this, i);

    const plane_view here = view_of(pl);
    // The planes still to come, when they are the ones the frame began with.
    std::span<const plane_view> later;
    if (i < static_cast<int>(views.size()) && views[static_cast<size_t>(i)].pl == pl)
      later = std::span<const plane_view>(views).subspan(static_cast<size_t>(i) + 1);

    const std::optional<editor_view> ed = editor_fields();
    double planealpha = (!ed || ed->preview) ? 1.0 : 0.2;
    if (i == splane) planealpha = 1.0;
    pf::set_alpha(planealpha);
    pf::set_blend(pf::BLEND_ALPHA);

    if (i == splane && tick && (followsx > 0 || followsy > 0)) followswitch(*this, *pl, i);

    plane_cells(*this, i, here, later, ed, planealpha);
    white();

    if (i == gameplane && (edit == EDIT_OFF || edit == EDIT_OBJECTS) && a == 1 && grq) {
      const std::shared_ptr<graphq> q = grq;
      q->render(a, x);
    }

    second_drawing(i);
    effect_after_plane(*this, i);
  }

  radio_step();
  pf::set_font(BIG);

  if (edit != EDIT_OFF) {
    cmaptime = maptime;
  } else if (cmaptime > std::numeric_limits<int32_t>::min()) {
    // A room without level time counts below 0 and never reaches 0 again.
    if (--cmaptime == 0) gameobj::make(TIMEUP, 0, 0, 0, 1);
  }
  white();
  return 0;
}
