// Turns the room table into map files: the planes painted from the tile
// catalogue, the path and camera points, the signposts of the doors and
// notices, the switches that open doors and light lamps, and the object
// records, saved through the engine's map writer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "content/world/floor_line.h"
#include "content/world/world.h"
#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "gameplay/characters.h"
#include "gameplay/enemy_kinds.h"
#include "gameplay/ids.h"
#include "gameplay/signpost_types.h"
#include "gameplay/strip_table.h"

namespace worldgen {
namespace {

namespace t = tiles;
namespace k = tiles::kit;

uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

bool is_kit(int set) {
  return std::find(std::begin(t::KIT_SETS), std::end(t::KIT_SETS), set) != std::end(t::KIT_SETS);
}

// World x of a cell's centre on a plane of w columns, and the y the hero's
// feet keep on the path: the top of the path row where the room holds him to
// it, the middle of it where he may step up and down.
int world_x(int w, int col) { return col * 32 - w * 16 + 16; }
int line_y(const room& r) { return PATH_ROW * 32 - ROWS * 16 + (r.leeway > 0 ? 16 : 0); }

// The floor rows the hero's feet can reach: a signpost must cover them all
// or he could walk past it.
std::vector<int> reachable_rows(const room& r) {
  if (r.leeway == 0) return {PATH_ROW};
  const int y = line_y(r), bottom = ROWS * 16 - 8;
  const int top_row = (ROWS * 16 + y - 32 * r.leeway) / 32;
  const int low_row = (ROWS * 16 + std::min(y + 32 * r.leeway, bottom)) / 32;
  std::vector<int> rows;
  for (int row = top_row; row <= low_row; ++row) rows.push_back(row);
  return rows;
}

// Where a door puts the hero when he comes through it, as a path column,
// and the walk the signpost code makes him enter with. Every door leaves him
// on its own signpost: he often comes through still holding the control
// that took him, and maybe a direction with it, and the signpost an arrival
// leaves him on waits for its control to be let go. Anywhere else a held
// direction could walk him onto the way back and through it. A sideways
// walk ends 8 x leeway + 16 pixels on from the point: from the second
// column, or the third from the right, that is on the signpost at any
// leeway.
int arrival_col(const room& r, const door& d) {
  if (d.at == side::left) return 2;
  if (d.at == side::right) return r.width - 3;
  return d.col;
}
// Out of a back door he walks down onto the arrival point only where the
// room holds him to its path: with leeway the walk down ends 24 pixels per
// step of leeway above it, out of reach of what stands on the floor, so he
// comes out standing there.
const char* entry_walk(side s, int leeway) {
  return s == side::left ? "R" : s == side::right ? "L" : leeway == 0 ? "D" : "";
}
// A door's signpost Type: the one that walks out its way.
std::string door_type(side s) {
  const char way = s == side::left ? 'L' : s == side::right ? 'R' : 'U';
  return std::to_string(signpost_types::walking(way)->type);
}
// A notice's: the one whose prompt is action A, which stands.
const std::string NOTICE_TYPE = std::to_string(signpost_types::prompting(PROMPT_A)->type);
// The columns of a door's signpost: where the hero stands at the end of the
// path, or in front of the door.
std::vector<int> sign_cols(const room& r, const door& d) {
  if (d.at == side::left) return {2, 3};
  if (d.at == side::right) return {r.width - 4, r.width - 3};
  return {d.col, d.col + 1};
}

// A dance writes its partner's words from 16 pixels left of him to as far as
// 400 right ("DANCE SUCKA'!"; the Devil's longest, "Perfect!", to 224), and
// the hero stands up to 192 pixels left of the Preacher, 160 of the God and
// 96 of the Devil as they talk and dance. A camera that follows the hero
// would push the words past the screen's right edge, so as he comes up to a
// dancer from the west the camera runs ahead and holds with the dancer left
// of the screen's centre. Before the Preacher it first leads him by nine
// columns: there the hero stands 272 pixels left of the centre, still whole,
// and the words end at the right edge when he stands as far off as he may.
struct stage_point {
  int path, camera;  // columns off the dancer's own
};

// The body in the tunnel starts the Devil's scene, and dances in his place,
// from 160 pixels either side, where a camera that follows the hero would
// show "Perfect!" only in part. Coming from the west the camera, held at the
// room's end, leads him gently from the column where it would start to
// follow him, so that when the scene can start it stands three columns short
// of the body and the words end inside the screen; from there it holds until
// he comes up to it.
std::vector<stage_point> stage_of(const thing& th) {
  if (th.type == "corpse") return {{-8, -3}, {-3, -3}};
  if (th.type != "angel") return {};
  if (th.subtype == KIND_PREACHER || th.subtype == KIND_GOD) return {{-7, 2}, {-6, 3}, {-2, 3}};
  if (th.subtype == KIND_DEVIL) return {{-4, 0}, {0, 0}};
  return {};
}

// The camera's column for a path column: a stage's where it sets one, else
// the path's own; held inside the room.
int camera_col(const room& r, int col) {
  int camera = col;
  for (const thing& th : r.things)
    for (const stage_point& p : stage_of(th))
      if (th.col + p.path == col) camera = th.col + p.camera;
  return std::clamp(camera, 10, r.width - 11);
}

// The path: both ends, the columns where the camera stops following the
// hero, each door's arrival point, and the points of each dancer's stage.
// Camera points pair with them, held inside the room so the screen never
// shows past its edges. A path point is its cell's right edge, so the hero
// walks columns 2 to width - 3: two columns short of either edge of the
// screen when the camera stops, which keeps him whole on it.
std::vector<int> path_cols(const room& r) {
  std::set<int> cols = {1, r.width - 3, 10, r.width - 11};
  for (const door& d : r.doors) cols.insert(arrival_col(r, d));
  for (const thing& th : r.things)
    for (const stage_point& p : stage_of(th)) cols.insert(th.col + p.path);
  return {cols.begin(), cols.end()};
}

// The camera's x with the hero at x, as the path follower places it: the
// camera points paired with his path segment's ends, at the same fraction
// along it (the first and the last segment run on past the path's ends).
double camera_x(const room& r, double x) {
  const std::vector<int> cols = path_cols(r);
  std::vector<path_point> path;  // only the points' x counts here
  for (int col : cols) path.push_back({world_x(r.width, col) + 16.0, 0});
  const auto camera = [&](size_t k) {
    return static_cast<double>(world_x(r.width, camera_col(r, cols[k])));
  };
  const size_t k = segment_at(path, x).value_or(0);
  const double t = (x - path[k].x) / (path[k + 1].x - path[k].x);
  return std::trunc(camera(k) + (camera(k + 1) - camera(k)) * t);
}

// The camera's y: every camera point stands on the middle row.
constexpr double CAMERA_Y = ROWS / 2 * 32 - ROWS * 16 + 16;
// The game's screen, centred on the camera.
constexpr double HALF_W = 320, HALF_H = 240;

// A box in pixels, from (x0, y0) to (x1, y1).
struct box {
  double x0, y0, x1, y1;
};

// The most a figure drawn from a sheet at scale 4 can cover, facing either
// way, standing at x anywhere from y high to y low.
box figure(const strip_row& sheet, double x, double high, double low) {
  const double half = 4.0 * std::max(sheet.hx, sheet.w - sheet.hx);
  return {x - half, high - 4.0 * sheet.hy, x + half, low + 4.0 * (sheet.h - sheet.hy)};
}

// What the screen shows where a talk, a scene or a dance can start: the
// camera's x, and the world boxes of the hero and of the one he meets.
struct meeting_view {
  double camera;
  std::vector<box> figures;
};

// Every such view of a room: the hero at each pixel from which he starts a
// talk with a character, or the body's scene, and wherever a door leaves
// him in the rooms whose scene plays as he comes in (the God's and, once
// the God has been met, the Angel's).
std::vector<meeting_view> meeting_views(const room& r) {
  const double y = line_y(r), high = y - 32.0 * r.leeway,
               low = std::min(y + 32.0 * r.leeway, ROWS * 16.0 - 8);
  const std::vector<int> cols = path_cols(r);
  const double west = world_x(r.width, cols.front()) + 16.0,
               east = world_x(r.width, cols.back()) + 16.0 - 4;
  const auto sheet_of = [](const thing& th) -> const strip_row& {
    return th.type == "corpse"      ? strips::corpse
           : th.subtype == KIND_GOD ? strips::god
                                    : strips::angel;
  };
  std::vector<meeting_view> views;
  const auto hero_at = [&](double x, std::vector<box> others) {
    others.push_back(figure(strips::braskb, x, high, low));
    views.push_back({camera_x(r, x), std::move(others)});
  };
  std::vector<box> characters;
  for (const thing& th : r.things) {
    const talk_stretch meet = meeting_stretch_of(th.type, th.subtype);
    if (meet.far <= 0) continue;
    const double nx = world_x(r.width, th.col) - 4.0;  // where the record places it
    const box partner = figure(sheet_of(th), nx, y, y);
    if (th.type == "angel") characters.push_back(partner);
    for (double x = std::ceil(std::max(nx - meet.far, west)); x <= std::min(nx + meet.far, east);
         x += 1)
      if (meet.holds(static_cast<float>(nx - x))) hero_at(x, {partner});
  }
  if (r.number == ROOM_THEATRE || r.number == ROOM_CHAPEL)
    for (const door& d : r.doors) {
      const int walk = d.at == side::left ? 1 : d.at == side::right ? -1 : 0;
      hero_at(world_x(r.width, arrival_col(r, d)) + walk * (8.0 * r.leeway + 16), characters);
    }
  return views;
}

// Whether cells (col, row) to (col + w - 1, row + h - 1) of a front plane
// `columns` wide would cover a figure the screen shows in any of the views.
// Every plane shows the same fraction of itself as the game plane does
// around the camera, so a wider plane passes faster.
bool covers(const room& r, const std::vector<meeting_view>& views, int columns, int col, int row,
            int w, int h) {
  for (const meeting_view& v : views) {
    const double shift = columns * (r.width * 16.0 + v.camera) / r.width;
    const box cells{col * 32.0 - shift, row * 32.0 - (ROWS * 16.0 + CAMERA_Y),
                    (col + w) * 32.0 - shift, (row + h) * 32.0 - (ROWS * 16.0 + CAMERA_Y)};
    for (const box& f : v.figures) {
      const double x0 = std::max({f.x0 - v.camera, cells.x0, -HALF_W}),
                   x1 = std::min({f.x1 - v.camera, cells.x1, HALF_W}),
                   y0 = std::max({f.y0 - CAMERA_Y, cells.y0, -HALF_H}),
                   y1 = std::min({f.y1 - CAMERA_Y, cells.y1, HALF_H});
      if (x0 < x1 && y0 < y1) return true;
    }
  }
  return false;
}

struct arrival {
  int room = 0;
  int entry = 0;
  side at = side::back;
  int leeway = 0;
};

// ------------------------------------------------------------------ planes

void kit_shell(room_builder& b, int set) {
  for (int col = 0; col < b.spec.width; ++col) {
    auto var = [&](int row, int n) { return b.pick(col, row, n, 1); };
    for (int row = 0; row < 2; ++row) {
      const int v = var(row, 20);
      b.put(SHELL, col, row, set,
            v == 0 && row == 0 ? k::CEILING_VENT
            : v < 6            ? k::CEILING_B
                               : k::CEILING);
    }
    b.put(SHELL, col, CORNICE_ROW, set, var(2, 5) == 0 ? k::CORNICE_B : k::CORNICE);
    for (int row = 3; row < 6; ++row) {
      const int v = var(row, 40);
      b.put(SHELL, col, row, set,
            v == 0   ? k::UPPER_CRACK
            : v == 1 ? k::UPPER_STAIN
            : v < 12 ? k::UPPER_B
                     : k::UPPER);
    }
    b.put(SHELL, col, DADO_ROW, set, var(6, 14) == 0 ? k::DADO_B : k::DADO);
    for (int row = 7; row < 10; ++row) {
      const int v = var(row, 160);
      b.put(SHELL, col, row, set,
            v < 3    ? k::LOWER_CRACK
            : v == 3 ? k::LOWER_BLOOD
            : v < 45 ? k::LOWER_B
                     : k::LOWER);
    }
    b.put(SHELL, col, SKIRTING_ROW, set, var(10, 5) == 0 ? k::SKIRTING_B : k::SKIRTING);
    b.put(SHELL, col, FLOOR_BACK_ROW, set, var(11, 4) == 0 ? k::FLOOR_BACK_B : k::FLOOR_BACK);
    for (int row = 12; row < 14; ++row) {
      const int v = var(row, 80);
      b.put(SHELL, col, row, set,
            v == 0   ? k::FLOOR_STAIN
            : v < 3  ? k::FLOOR_CRACK
            : v < 24 ? k::FLOOR_B
                     : k::FLOOR);
    }
    b.put(SHELL, col, FLOOR_FRONT_ROW, set, var(14, 4) == 0 ? k::FLOOR_FRONT_B : k::FLOOR_FRONT);
  }
}

// Outside and on the roof only the ground is laid here; the rooms put the
// walls, fences and parapets on it.
void ground_shell(room_builder& b, int set) {
  namespace o = tiles::outdoors;
  namespace rf = tiles::roof;
  for (int col = 0; col < b.spec.width; ++col) {
    const int v = b.pick(col, 12, 6, 2);
    if (set == t::OUTDOORS) {
      b.put(SHELL, col, FLOOR_BACK_ROW, set, b.pick(col, 11, 3, 2) == 0 ? o::GRASS_B : o::GRASS);
      for (int row = 12; row < 14; ++row)
        b.put(SHELL, col, row, set, b.pick(col, row, 3, 3) == 0 ? o::PATH_B : o::PATH);
      if (v == 0) b.put(SHELL, col, 12, set, o::PUDDLE);
      b.put(SHELL, col, FLOOR_FRONT_ROW, set, o::PATH_FRONT);
    } else {
      b.put(SHELL, col, FLOOR_BACK_ROW, set, rf::FLOOR_BACK);
      for (int row = 12; row < 14; ++row)
        b.put(SHELL, col, row, set, b.pick(col, row, 3, 3) == 0 ? rf::FLOOR_B : rf::FLOOR);
      if (v == 0) b.put(SHELL, col, 13, set, rf::TAR_PATCH);
      if (v == 1) b.put(SHELL, col, 12, set, rf::PUDDLE);
      b.put(SHELL, col, FLOOR_FRONT_ROW, set, rf::FLOOR_FRONT);
    }
  }
}

// The night outside: stars and clouds in the sky (the background picture,
// with its moon, shows between them), the town's skyline from skyline_row,
// black below it.
void far_plane(room_builder& b, int skyline_row) {
  namespace f = tiles::far;
  const plane& p = *b.planes[FAR];
  const int w = p.xsize;
  for (int col = 0; col < w; ++col) {
    for (int row = 0; row < skyline_row; ++row)
      if (b.pick(col, row, 9, 30) == 0)
        b.put(FAR, col, row, t::FAR, b.pick(col, row, 2, 31) ? f::STARS_CLEAR : f::STARS_CLEAR_B);
    b.put(FAR, col, skyline_row, t::FAR, f::SKYLINE.at(col % 16, 0));
    b.put(FAR, col, skyline_row + 1, t::FAR, f::SKYLINE.at(col % 16, 1));
    b.put(FAR, col, skyline_row + 2, t::FAR, f::SKYLINE.at(col % 16, 2));
    for (int row = skyline_row + 3; row < ROWS; ++row) b.put(FAR, col, row, t::FAR, f::DARK);
  }
  // A far wing of the hospital and the church spire stand among the roofs.
  if (skyline_row >= 4) {
    b.put(FAR, w / 3, skyline_row - 1, t::FAR, f::HOSPITAL_FAR);
    b.put(FAR, (2 * w) / 3, skyline_row - 1, t::FAR, f::SPIRE);
  }
  for (int col = 2; col + 4 < w; col += 11)
    b.put(FAR, col + b.pick(col, 0, 4, 32), b.pick(col, 1, 2, 33), t::FAR,
          b.pick(col, 2, 2, 34) ? f::CLOUD : f::CLOUD_B);
}

// Dark shapes close to the viewer: cables and chains hanging from the top,
// leaves at the bottom, now and then a column across the whole height. None
// stands where it would cover the hero or the one he meets as a talk, a
// scene or a dance starts: the shape is left out.
void front_plane(room_builder& b) {
  namespace d = tiles::decals;
  const int w = b.planes[FRONT]->xsize;
  const bool outside = b.spec.set == t::OUTDOORS || b.spec.set == t::ROOF;
  const std::vector<meeting_view> views = meeting_views(b.spec);
  const auto clear = [&](int col, int row, int cols, int rows) {
    return !covers(b.spec, views, w, col, row, cols, rows);
  };
  bool column = false;  // one at most: it hides what passes behind it
  for (int col = 6; col < w - 2; col += 7 + b.pick(col, 0, 6, 40)) {
    const int kind = b.pick(col, 1, outside ? 3 : 6, 41);
    if (outside || kind == 0) {
      if (clear(col, 13, d::FG_PLANT.w, d::FG_PLANT.h))
        b.put(FRONT, col, 13, t::DECALS, d::FG_PLANT);
    } else if (kind == 1 && !column && col > 12 && col < w - 12) {
      if (!clear(col, 0, 1, ROWS)) continue;
      column = true;
      for (int row = 0; row < ROWS; ++row) b.put(FRONT, col, row, t::DECALS, d::FG_PILLAR);
    } else if (kind == 2) {
      const int rows = 2 + b.pick(col, 2, 3, 42);
      if (!clear(col, 0, 1, rows)) continue;
      for (int row = 0; row < rows; ++row) b.put(FRONT, col, row, t::DECALS, d::FG_CHAIN);
    } else if (kind == 3) {
      if (clear(col, 0, d::FG_CABLES.w, d::FG_CABLES.h))
        b.put(FRONT, col, 0, t::DECALS, d::FG_CABLES);
    } else if (clear(col, 0, 1, 3)) {
      for (int row = 0; row < 3; ++row) b.put(FRONT, col, row, t::DECALS, d::FG_CABLE);
    }
  }
  if (b.spec.set == t::ROOF)
    for (int col = 0; col < w; ++col)
      if (b.pick(col, 14, 5, 43) != 0 && clear(col, 14, 1, 1))
        b.put(FRONT, col, 14, t::DECALS, d::FG_RAILING);
}

// ------------------------------------------------------------------ cells with data

std::set<std::pair<int, int>> special_cells;  // signs and switches of the room being built

bool claim(int col, int row) { return special_cells.insert({col, row}).second; }

// A signpost cell keeping the tile the game plane shows there, or tile
// (set, n) when n is given.
bool sign(room_builder& b, int col, int row, const std::string& type, const std::string& dest,
          const std::string& script, int set = 0, int n = 0) {
  if (!claim(col, row)) return false;
  plane& g = *b.planes[GAME];
  auto s = signloc::Create();
  if (const maploc* old = g.cell(col, row)) s->copytile(*old);
  if (n) {
    s->c = n;
    s->tileset = set;
  }
  s->addtext(type, 0);
  s->addtext(dest, 1);
  s->addtext(script, 2);
  g.setcell(col, row, s);
  return true;
}

// A one-time switch showing the tile already there (the shell's, when the
// game plane has none), so it cannot be told from the floor.
bool floor_switch(room_builder& b, int col, int row,
                  const std::vector<std::pair<int, int>>& links) {
  const maploc* under = b.planes[GAME]->cell(col, row);
  if (under && under->c == 0) under = b.planes[SHELL]->cell(col, row);
  if (links.empty() || !under || under->c == 0 || !claim(col, row)) return false;
  auto sw = switchloc::Create(1, 0);
  sw->copytile(*under);
  for (const auto& [c, r] : links) {
    auto p = std::make_shared<position>();
    p->x = c;
    p->y = r;
    sw->addloc(p);
  }
  b.planes[GAME]->setcell(col, row, sw);
  return true;
}

// The picture of a back door, shut; returns its cells, which the switches
// on the floor either side of an unlocked one open as the hero comes near.
std::vector<std::pair<int, int>> door_picture(room_builder& b, const door& d) {
  const int set = d.set >= 0 ? d.set : b.spec.set;
  const t::strip look = d.look.frames ? d.look : k::DOOR;
  const int top = SKIRTING_ROW - look.h + 1;
  b.put(GAME, d.col, top, set, look.frame(0));
  if (is_kit(set) && set == b.spec.set && look.w == 2) b.put(GAME, d.col, DADO_ROW, set, k::LINTEL);
  std::vector<std::pair<int, int>> cells;
  for (int c = 0; c < look.w; ++c)
    for (int r = 0; r < look.h; ++r) cells.push_back({d.col + c, top + r});
  return cells;
}

// An open doorway at the end of a kit room, where an edge door leads on.
void end_doorway(room_builder& b, const door& d) {
  if (!is_kit(b.spec.set)) return;
  const int col = d.at == side::left ? 0 : b.spec.width - 2;
  b.put(GAME, col, DOOR_ROW, b.spec.set, k::DOOR.frame(3));
}

}  // namespace

// ------------------------------------------------------------------ room_builder

room_builder::room_builder(const room& r) : spec(r) {
  const int widths[PLANES] = {std::max(24, r.width * 3 / 5), r.width, r.width, r.width * 13 / 10};
  for (int w : widths) {
    auto p = std::make_shared<plane>();
    p->resize(w, ROWS);
    planes.push_back(p);
  }
}

void room_builder::put(int p, int col, int row, int set, int tile) {
  if (maploc* cell = planes[static_cast<size_t>(p)]->cell(col, row)) {
    cell->c = tile;
    cell->tileset = set;
  }
}

void room_builder::put(int p, int col, int row, int set, const tiles::block& b) {
  for (int r = 0; r < b.h; ++r)
    for (int c = 0; c < b.w; ++c) put(p, col + c, row + r, set, b.at(c, r));
}

void room_builder::stand(int col, int set, const tiles::block& b) {
  put(GAME, col, FLOOR_BACK_ROW - b.h + 1, set, b);
}

void room_builder::window(int col, const tiles::block& b) {
  put(SHELL, col, WINDOW_ROW, spec.set, b);
}

void room_builder::pillar(int col) {
  put(SHELL, col, CORNICE_ROW, spec.set, k::PILLAR_TOP);
  for (int row = CORNICE_ROW + 1; row < SKIRTING_ROW; ++row)
    put(SHELL, col, row, spec.set, k::PILLAR);
  put(SHELL, col, SKIRTING_ROW, spec.set, k::PILLAR_BASE);
}

void room_builder::ceiling_lamp(int col) {
  put(GAME, col, CEILING_LAMP_ROW, spec.set, k::CEILING_LAMP.frame(0));
  lamps_.push_back({col, CEILING_LAMP_ROW});
  lamps_.push_back({col + 1, CEILING_LAMP_ROW});
}

void room_builder::wall_lamp(int col, int row) {
  put(GAME, col, row, spec.set, k::WALL_LAMP.frame(0));
  lamps_.push_back({col, row});
}

void room_builder::light_switch(int col) { switch_col_ = col; }

int room_builder::tile_at(int col, int row) const {
  const maploc* cell = planes[GAME]->cell(col, row);
  return cell ? cell->c : 0;
}

int room_builder::pick(int col, int row, int n, int salt) const {
  const uint32_t h =
      mix(static_cast<uint32_t>(spec.number) * 0x9e3779b9U ^
          mix(static_cast<uint32_t>(col) * 73856093U ^ static_cast<uint32_t>(row) * 19349663U ^
              static_cast<uint32_t>(salt) * 83492791U));
  return n > 0 ? static_cast<int>(h % static_cast<uint32_t>(n)) : 0;
}

// ------------------------------------------------------------------ the world

bool write_rooms() {
  const std::vector<room>& all = rooms();
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "make_world: %s\n", why.c_str());
    return false;
  };

  // Every door's arrival point, so a door elsewhere can name it.
  std::map<std::string, arrival> arrivals;
  for (const room& r : all) {
    const std::vector<int> cols = path_cols(r);
    if (static_cast<int>(cols.size()) > map::MAXPOINTS)
      return fail(r.name + " has too many path points");
    for (const door& d : r.doors) {
      const int entry =
          static_cast<int>(std::find(cols.begin(), cols.end(), arrival_col(r, d)) - cols.begin());
      if (!arrivals.insert({d.id, {r.number, entry, d.at, r.leeway}}).second)
        return fail("two doors are called " + d.id);
    }
    if (static_cast<int>(r.things.size()) >= STAGEOBJS)
      return fail(r.name + " places more objects than a room keeps the state of");
    // The game makes nothing of an enemy record whose kind has no row.
    for (const thing& th : r.things)
      if (th.type == "enemy" && !enemy_kinds::row_of(th.subtype))
        return fail(r.name + " places an enemy of kind " + std::to_string(th.subtype) +
                    ", which has no row");
  }

  for (const room& r : all) {
    room_builder b(r);
    special_cells.clear();
    if (is_kit(r.set))
      kit_shell(b, r.set);
    else
      ground_shell(b, r.set);
    far_plane(b, is_kit(r.set) ? 3 : r.set == t::ROOF ? 7 : 5);
    front_plane(b);
    std::vector<std::pair<const door*, std::vector<std::pair<int, int>>>> door_cells;
    for (const door& d : r.doors)
      if (d.at == side::back)
        door_cells.push_back({&d, door_picture(b, d)});
      else
        end_doorway(b, d);
    if (r.dress) r.dress(b);

    // Doors and notices: every cell the hero's feet can reach in front of
    // them is a signpost.
    const std::vector<int> rows = reachable_rows(r);
    const bool mats = is_kit(r.set);
    for (const door& d : r.doors) {
      std::string dest, script;
      if (d.to == "ending") {
        dest = "200,0";
        script = "U";
      } else {
        const auto it = arrivals.find(d.to);
        if (it == arrivals.end()) return fail(d.id + " leads to the unknown door " + d.to);
        dest = std::to_string(it->second.room) + "," + std::to_string(it->second.entry);
        script = entry_walk(it->second.at, it->second.leeway);
      }
      if (!d.lock.empty()) script = d.lock + "," + script;
      for (int col : sign_cols(r, d))
        for (int row : rows) {
          const bool mat = mats && d.at == side::back && row == rows.front();
          const int tile = mat ? (row == FLOOR_BACK_ROW ? k::FLOOR_BACK_MAT : k::FLOOR_MAT) : 0;
          if (!sign(b, col, row, door_type(d.at), dest, script, r.set, tile))
            return fail(d.id + " shares a signpost cell");
        }
    }
    for (const notice& n : r.notices)
      for (int col = n.col; col < n.col + n.width; ++col)
        for (int row : rows)
          if (!sign(b, col, row, NOTICE_TYPE, n.dest, n.text))
            return fail(r.name + ": two signposts on one cell");
    // Switches where the floor is still free: the lamps' must find its cell,
    // a door's may give way to a signpost beside it. A switch cannot wait
    // for a lock, so a locked door has none: it stays shut.
    if (b.switch_col_ >= 0 && !floor_switch(b, b.switch_col_, FLOOR_BACK_ROW, b.lamps_))
      return fail(r.name + ": the light switch has no free floor cell");
    for (const auto& [d, cells] : door_cells) {
      if (!d->lock.empty()) continue;
      floor_switch(b, cells.front().first - 1, FLOOR_BACK_ROW, cells);
      floor_switch(b, cells.back().first + 1, FLOOR_BACK_ROW, cells);
    }

    // The room and its records, through the engine's writer.
    mapfile_room file;
    file.planes = b.planes;
    file.gameplane = GAME;
    file.leeway = r.leeway;
    file.sfx = r.sfx;
    file.mapx1 = t::area_map::marker_x(r.marker.x0);
    file.mapy1 = t::area_map::marker_y(r.marker.y);
    file.mapx2 = t::area_map::marker_x(r.marker.x1);
    file.mapy2 = t::area_map::marker_y(r.marker.y);
    const std::vector<int> cols = path_cols(r);
    file.point_count = static_cast<int32_t>(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
      file.platforms[i].x = cols[i];
      file.platforms[i].y = PATH_ROW;
      file.camera[i].x = camera_col(r, cols[i]);
      file.camera[i].y = ROWS / 2;
    }
    file.objects = std::make_shared<gameobjlist>();
    auto record = [&](const std::string& type, int subtype, int col) {
      auto g = std::make_shared<gameobj>();
      g->oparam1 = type;
      g->oparam2 = world_x(r.width, col);
      g->oparam3 = line_y(r);
      g->oparam4 = subtype;
      file.objects->add(g);
    };
    record("player", 0, r.start >= 0 ? r.start : arrival_col(r, r.doors.front()));
    std::set<int> taken;
    for (const thing& th : r.things) {
      if (!taken.insert(th.col).second) return fail(r.name + ": two objects stand in one column");
      record(th.type, th.subtype, th.col);
    }
    const std::string path = mapfile_name(world, r.number);
    if (!mapfile_save(file, path)) return fail("cannot write " + path);
  }
  return true;
}

}  // namespace worldgen
