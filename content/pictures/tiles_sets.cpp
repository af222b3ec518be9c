// The interior tile sets: each is the shared room kit in its own materials
// plus the fittings and furniture of its theme, and the two alternative
// sheets the room change swaps in once the story has moved on (the lobby
// after the God's first scene, the records office after the map upgrade).
#include <cmath>

#include "content/pictures/pictures.h"
#include "content/pictures/tile_sheet.h"

namespace pic {
namespace {

namespace kit = tiles::kit;

// ---------------------------------------------------------------- materials

constexpr ramp4 wood{ink, umber, brown, tan};
// Each ramp lists four palette entries, and one ramp can serve as a rail, door leaf, frame or prop
// body in different places. pale_wood is wood moved up one step: it drops ink and adds amber, so a
// frame in it reads lighter than the same piece in wood.
constexpr ramp4 pale_wood{umber, brown, tan, amber};
constexpr ramp4 cold_paint{night, dusk, slate, grey};
constexpr ramp4 steel{ink, slate, grey, silver};
constexpr ramp4 dark_steel{ink, shadow, dusk, slate};
constexpr ramp4 linen{slate, grey, silver, bone};

// The corridors: cold violet paint over teal tiles, like the title screen.
const room_theme corridor_theme{
    .seed = 0xc0441d01u,
    .ceiling = {ink, night, shadow, dusk},
    .upper_kind = surface::paint,
    .upper = cold_paint,
    .rail = wood,
    .lower_kind = surface::tiles,
    .lower = {teal_dark, teal_dark, teal, sky},
    .skirting = {ink, night, teal_dark, teal},
    .floor_kind = flooring::lino,
    .floor = {night, shadow, dusk, slate},
    .floor_b = {night, dusk, slate, grey},
    .door = door_style::ward,
    .door_leaf = wood,
    .door_frame = {ink, shadow, slate, grey},
    .lamp = lamp_style::tube,
    .lamp_light = cream,
    .window_b = window_style::blinds,
    .window_frame = {night, dusk, slate, grey},
};

// The wards: pale walls over teal paint, round lamps, curtained windows.
const room_theme ward_theme{
    .seed = 0x3a4d0002u,
    .ceiling = {ink, night, shadow, dusk},
    .upper_kind = surface::paint,
    .upper = {slate, grey, silver, bone},
    .rail = {slate, grey, silver, white},
    .lower_kind = surface::paint,
    .lower = {night, teal_dark, teal, sky},
    .skirting = {ink, night, teal_dark, teal},
    .floor_kind = flooring::lino,
    .floor = {shadow, dusk, slate, grey},
    .floor_b = {shadow, slate, grey, silver},
    .door = door_style::porthole,
    .door_leaf = {slate, grey, silver, bone},
    .door_frame = steel,
    .lamp = lamp_style::globe,
    .lamp_light = cream,
    .window_b = window_style::curtains,
    .window_frame = linen,
};

// The basement: brick above, bare concrete below, a pipe for a rail.
const room_theme basement_theme{
    .seed = 0xba5e0003u,
    .ceiling = {ink, ink, night, shadow},
    .upper_kind = surface::brick,
    .upper = {night, umber, brown, tan},
    .rail = {ink, dusk, slate, grey},
    .lower_kind = surface::concrete,
    .lower = {night, shadow, dusk, slate},
    .skirting = {ink, night, shadow, dusk},
    .floor_kind = flooring::slabs,
    .floor = {ink, shadow, dusk, slate},
    .floor_b = {ink, night, shadow, dusk},
    .door = door_style::steel,
    .door_leaf = dark_steel,
    .door_frame = {ink, shadow, dusk, slate},
    .lamp = lamp_style::cage,
    .lamp_light = amber,
    .window_b = window_style::bars,
    .window_frame = {ink, shadow, dusk, slate},
};

// The chapel: stone walls, dark wainscot, candlelight, coloured glass.
const room_theme chapel_theme{
    .seed = 0xc4a9e005u,
    .ceiling = {ink, night, umber, brown},
    .upper_kind = surface::stone,
    .upper = {shadow, dusk, slate, grey},
    .rail = wood,
    .lower_kind = surface::panel,
    .lower = {ink, umber, brown, tan},
    .skirting = {ink, night, umber, brown},
    .floor_kind = flooring::slabs,
    .floor = {night, shadow, dusk, slate},
    .floor_b = {night, dusk, slate, grey},
    .door = door_style::arch,
    .door_leaf = wood,
    .door_frame = {night, dusk, slate, grey},
    .lamp = lamp_style::chandelier,
    .lamp_light = amber,
    .window_b = window_style::stained,
    .window_frame = {night, dusk, slate, grey},
};

// The entrance hall: warm striped paper, wood panels, a marble checker.
const room_theme lobby_theme{
    .seed = 0x10bb0006u,
    .ceiling = {ink, night, shadow, dusk},
    .upper_kind = surface::stripes,
    .upper = {umber, brown, tan, cream},
    .rail = wood,
    .lower_kind = surface::panel,
    .lower = {ink, umber, brown, tan},
    .skirting = {ink, night, umber, brown},
    .floor_kind = flooring::checker,
    .floor = {slate, grey, silver, bone},
    .floor_b = {ink, night, shadow, dusk},
    .door = door_style::glass,
    .door_leaf = wood,
    .door_frame = {ink, umber, brown, tan},
    .lamp = lamp_style::globe,
    .lamp_light = cream,
    .window_b = window_style::arched,
    .window_frame = pale_wood,
};

// The records office: navy paper, wood, a burgundy carpet.
const room_theme office_theme{
    .seed = 0x0ff1ce09u,
    .ceiling = {ink, night, shadow, dusk},
    .upper_kind = surface::stripes,
    .upper = {ink, night, navy, dusk},
    .rail = wood,
    .lower_kind = surface::panel,
    .lower = {ink, umber, brown, tan},
    .skirting = {ink, night, umber, brown},
    .floor_kind = flooring::carpet,
    .floor = {ink, night, blood_dark, blood},
    .floor_b = {ink, night, blood_dark, blood},
    .door = door_style::office,
    .door_leaf = wood,
    .door_frame = {ink, umber, brown, tan},
    .lamp = lamp_style::tube,
    .lamp_light = cream,
    .window_b = window_style::blinds,
    .window_frame = cold_paint,
};

// Operating theatre and morgue: white tiles everywhere, a teal floor.
const room_theme theatre_theme{
    .seed = 0x7ea70010u,
    .ceiling = {night, shadow, dusk, slate},
    .upper_kind = surface::white_tiles,
    .upper = {grey, silver, bone, white},
    .rail = {teal_dark, teal, teal, sky},
    .lower_kind = surface::white_tiles,
    .lower = {slate, grey, silver, bone},
    .skirting = {ink, teal_dark, teal, sky},
    .floor_kind = flooring::ceramic,
    .floor = {night, teal_dark, teal, sky},
    .floor_b = {night, teal_dark, teal_dark, teal},
    .door = door_style::porthole,
    .door_leaf = linen,
    .door_frame = steel,
    .lamp = lamp_style::tube,
    .lamp_light = white,
    .window_b = window_style::wired,
    .window_frame = steel,
};

// The stairwell: painted concrete with a red band, fire doors.
const room_theme stairwell_theme{
    .seed = 0x57a10011u,
    .ceiling = {ink, night, shadow, dusk},
    .upper_kind = surface::concrete,
    .upper = {night, shadow, dusk, slate},
    .rail = {blood_dark, blood, red, rust},
    .lower_kind = surface::concrete,
    .lower = {ink, night, shadow, dusk},
    .skirting = {ink, night, shadow, dusk},
    .floor_kind = flooring::slabs,
    .floor = {ink, shadow, dusk, slate},
    .floor_b = {ink, night, shadow, dusk},
    .door = door_style::fire,
    .door_leaf = {blood_dark, blood, red, rust},
    .door_frame = {ink, shadow, slate, grey},
    .lamp = lamp_style::cage,
    .lamp_light = amber,
    .window_b = window_style::wired,
    .window_frame = dark_steel,
};

// Tassalind: a starry night for walls, red velvet, a lit dance floor.
const room_theme club_theme{
    .seed = 0x7a55a012u,
    .ceiling = {ink, ink, night, navy},
    .upper_kind = surface::stars,
    .upper = {ink, navy, night, cream},
    .rail = {umber, rust, amber, cream},
    .lower_kind = surface::curtain,
    .lower = {blood_dark, blood, red, rust},
    .skirting = {ink, blood_dark, blood, red},
    .floor_kind = flooring::stage,
    .floor = {umber, brown, rust, amber},
    .floor_b = {ink, night, navy, dusk},
    .door = door_style::stage,
    .door_leaf = {ink, blood_dark, blood, red},
    .door_frame = {umber, rust, amber, cream},
    .lamp = lamp_style::spot,
    .lamp_light = cream,
    .window_b = window_style::arched,
    .window_frame = {umber, rust, amber, cream},
};

// ---------------------------------------------------------------- shared furniture

canvas plate(int w_tiles, const std::string& text, const ramp4& r, colour ink_colour) {
  // The canvas is w_tiles tiles wide and one tile high, so plate(4, ...) makes a 32x8 sign and
  // plate(2, ...) a 16x8 one.
  canvas c(w_tiles * 8, 8);
  // The box starts one pixel in from the left, top and right, leaving an empty margin around the
  // plate.
  bevel_box(c, 1, 1, w_tiles * 8 - 2, 7, r);
  // Bottom row 7 is drawn in the ramp's dark entry across the box's width, giving the plate a
  // shadowed lower edge.
  c.hline(1, w_tiles * 8 - 2, 7, r.dark);
  // The text is centred from its measured width. For a 32-pixel plate and a 17-pixel word, x = (32
  // - 17) / 2 = 7. Integer division rounds down, so an odd spare pixel falls on the right.
  const int w = sign_text_width(text);
  sign_text(c, (w_tiles * 8 - w) / 2, 2, text, ink_colour);
  return c;
}

// Door number tile for a single digit. draw_corridor_extras calls it only with 0 to 9, one per
// entry of NUMBER.
canvas number_plate(int digit) {
  canvas c(8, 8);
  bevel_box(c, 1, 1, 6, 7, linen);
  sign_text(c, 3, 2, std::to_string(digit), night);
  // A white pixel at the top-left of the digit area, drawn after the text so it stays on top.
  c.put(2, 2, white);
  return c;
}

// The wheelchair is placed on both the corridor and the ward sheets, so changes to it show in
// both.
canvas wheelchair() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(3, 4, 2, 7, slate);  // back
    c.fill_rect(3, 9, 9, 2, navy);   // seat
    c.fill_rect(4, 4, 1, 5, navy);
    // The rim is a circle of radius 3 about (6,12), with a hub pixel and one spoke to (8,10).
    c.circle(6, 12, 3, grey);  // the big wheel
    c.put(6, 12, silver);
    c.line(6, 12, 8, 10, slate);
    c.fill_circle(12, 14, 1, grey);  // the castor
    c.line(11, 10, 12, 13, grey);
    c.line(11, 9, 13, 9, grey);  // the footrest
    c.hline(2, 4, 3, silver);    // handles
  });
}

// Shared by the corridor and ward sheets, like the wheelchair.
canvas iv_stand() {
  return outlined(8, 24, [](canvas& c) {
    c.vline(4, 2, 21, grey);
    c.hline(2, 6, 2, silver);
    // The bag is filled silver and then mostly overdrawn in blood from row 5, leaving a two-row
    // silver top.
    c.fill_rect(4, 3, 3, 5, silver);  // the bag
    c.fill_rect(4, 5, 3, 3, blood);
    // The tube runs from under the bag down to row 13. The base bar follows at row 22, with dusk
    // feet at both ends of row 23.
    c.vline(5, 8, 13, blood_dark);
    c.hline(1, 7, 22, slate);
    c.put(1, 23, dusk);
    c.put(7, 23, dusk);
  });
}

// ---------------------------------------------------------------- corridor

canvas exit_sign(bool lit) {
  // Two-state exit sign, placed as {unlit, lit}. The lit state swaps in a brighter ramp and white
  // text in place of teal.
  canvas e(16, 8);
  bevel_box(e, 1, 1, 14, 6,
            lit ? ramp4{teal_dark, teal, bile, lime} : ramp4{ink, night, teal_dark, teal});
  sign_text(e, 1, 1, "EXIT", lit ? white : teal);
  if (lit)
    for (int x = 0; x < 16; x += 3) e.put(x, 7, with_alpha(lime, 90));
  // A two-pixel slate bracket at the centre of row 0, which the box leaves empty since it starts
  // at row 1.
  e.fill_rect(7, 0, 2, 1, slate);
  return e;
}

// The arrowhead is built from three vertical strokes that widen away from the tip. For left, tip =
// 3 and dir = +1, giving columns 3, 4 and 5 spanning rows 4..4, 3..5 and 2..6. For right, the tip
// is 12 and the columns step back to 11 and 10.
canvas arrow_sign(bool left) {
  canvas a(16, 8);
  bevel_box(a, 1, 1, 14, 6, linen);
  const int tip = left ? 3 : 12, dir = left ? 1 : -1;
  // The shaft runs across x = 4..11 on row 4, the arrowhead's middle row, so it meets the tip
  // whichever way the arrow points.
  a.hline(4, 11, 4, red);
  for (int k = 0; k < 3; ++k) a.vline(tip + dir * k, 4 - k, 4 + k, red);
  return a;
}

canvas extinguisher() {
  return outlined(8, 16, [](canvas& e) {
    // The red body gets a rust left edge and a blood right edge for shading. Then comes a black
    // valve block and a slate hose line to its upper right.
    e.fill_rect(2, 4, 4, 10, red);
    e.vline(2, 5, 13, rust);
    e.vline(5, 5, 13, blood);
    e.fill_rect(3, 2, 2, 2, ink);
    e.line(4, 2, 6, 1, slate);
    // Two cream rows across the body at rows 8 and 9 make the label band.
    e.hline(2, 5, 8, cream);
    e.hline(2, 5, 9, cream);
  });
}

canvas radiator() {
  return outlined(16, 8, [](canvas& r) {
    // The silver panel gets grey fins at x = 2, 4, ..., 14 (seven in all) and a white top
    // highlight. A single slate pixel at (15,2) stands for the pipe stub.
    r.fill_rect(1, 1, 14, 6, silver);
    for (int x = 2; x < 15; x += 2) r.vline(x, 1, 6, grey);
    r.hline(1, 14, 1, white);
    r.put(15, 2, slate);
  });
}

canvas corridor_bench() {
  return outlined(24, 16, [](canvas& b) {
    // The backrest fills rows 1..5 with umber slats at rows 2 and 4. The tan top edge is drawn
    // after, so it covers row 1.
    b.fill_rect(1, 1, 22, 5, brown);  // the back
    for (int y = 2; y < 6; y += 2) b.hline(1, 22, y, umber);
    b.hline(1, 22, 1, tan);
    b.fill_rect(1, 8, 22, 2, tan);  // the seat
    b.hline(1, 22, 10, brown);
    // The outer legs run from the back down to the floor. The inner pair at x = 3 and 20 starts
    // below the seat, at row 11.
    b.vline(2, 6, 15, dusk);
    b.vline(21, 6, 15, dusk);
    b.vline(3, 11, 15, shadow);
    b.vline(20, 11, 15, shadow);
  });
}

canvas notice_board() {
  return outlined(16, 16, [](canvas& n) {
    // The corkboard fill and its umber rim come first, and the notices are laid over them. Slate
    // rows stand for writing, and single red and amber pixels for pins.
    n.fill_rect(1, 1, 14, 13, brown);
    n.rect(1, 1, 14, 13, umber);
    n.fill_rect(2, 3, 5, 6, bone);  // notices pinned up
    n.fill_rect(8, 2, 5, 4, cream);
    n.fill_rect(8, 7, 6, 5, silver);
    n.fill_rect(3, 10, 4, 3, bone);
    for (int y = 5; y < 9; y += 2) n.hline(3, 5, y, slate);
    n.hline(9, 12, 4, slate);
    n.put(4, 3, red);
    n.put(10, 2, red);
    n.put(11, 7, amber);
    // The blood block is drawn last so it sits over the silver notice beneath it.
    n.fill_rect(9, 8, 4, 3, blood);  // someone's last note
  });
}

// An 8x8 wall tile, repeatable side by side: the bar spans the full width (rows 2..4) so
// neighbouring tiles join. One bracket at x = 3 drops to the wall.
canvas handrail() {
  canvas h(8, 8);
  h.hline(0, 7, 2, silver);
  h.hline(0, 7, 3, grey);
  h.hline(0, 7, 4, ink);
  h.vline(3, 5, 6, slate);
  h.put(3, 7, ink);
  return h;
}

canvas water_fountain() {
  return outlined(8, 16, [](canvas& w) {
    // The basin is drawn before the grey pedestal, which starts one row lower, at row 7.
    w.fill_rect(1, 4, 6, 3, silver);
    w.hline(1, 6, 4, white);
    w.fill_rect(2, 7, 4, 8, grey);
    w.vline(2, 7, 14, silver);
    // A sky pixel for the spout, with a half-transparent one above it for the jet.
    w.put(5, 3, sky);
    w.put(5, 2, with_alpha(sky, 160));
  });
}

canvas trolley() {
  return outlined(16, 16, [](canvas& t) {
    // Two silver shelves at rows 4..5 and 10..11 are joined by grey uprights on both sides. Items
    // sit above the top shelf and between the two.
    t.fill_rect(1, 4, 14, 2, silver);
    t.fill_rect(1, 10, 14, 2, silver);
    t.vline(1, 4, 13, grey);
    t.vline(14, 4, 13, grey);
    t.fill_rect(3, 2, 3, 2, sky);  // bottles on top
    t.fill_rect(7, 1, 2, 3, bone);
    t.fill_rect(10, 2, 3, 2, blood);
    t.fill_rect(4, 8, 6, 2, bone);  // towels below
    // Wheels are 2x2 dusk blocks at the bottom corners.
    t.fill_rect(2, 14, 2, 2, dusk);
    t.fill_rect(12, 14, 2, 2, dusk);
  });
}

// A 24x8 decal. Its fixed seed gives the same smear on every build, since nothing else feeds the
// dice.
canvas blood_trail() {
  canvas b(24, 8);
  dice d(0xb100d7u);
  // Something was dragged from left to right: a thick smear thinning out.
  for (int x = 0; x < 24; ++x) {
    // Thickness falls in steps along the trail: 3 rows for x 0..7, 2 for x 8..15, 1 for x 16..23.
    const int thick = x < 8 ? 3 : x < 16 ? 2 : 1;
    // d.range is called for every row k, even k == 0, because it is the left operand of ||. The
    // dice therefore advances once per candidate pixel, and any change to the loop bounds
    // reshuffles the whole pattern. The row shifts down by one for x 9..17, since (x / 9) % 2 is 1
    // only there, which gives the smear a kink.
    for (int k = 0; k < thick; ++k)
      if (d.range(0, 5) || k == 0)
        b.put(x, 3 + k + (x / 9) % 2, (k == 0 && x < 12) ? blood : blood_dark);
  }
  // The splash reuses the same dice after the trail, so its shape depends on how many values the
  // trail loop consumed.
  blood_splash(b, 3, 4, 2, d, false);
  return b;
}

// The double swing doors of a ward: closed, swinging, open.
canvas swing_doors(int f) {
  canvas d(32, 32);
  d.fill_rect(0, 0, 32, 32, slate);
  d.rect(0, 0, 32, 32, ink);
  d.vline(1, 1, 31, grey);
  d.hline(1, 30, 1, grey);
  d.vline(30, 1, 31, dusk);
  // Beyond the doorway is black, and from row 25 down it turns to a dithered floor. The level (y -
  // 24) * 2 rises by 2 per row toward the bottom.
  for (int y = 2; y < 32; ++y)
    for (int x = 2; x < 30; ++x)
      d.put(x, y, y > 24 ? (bayer_on(x, y, (y - 24) * 2) ? shadow : night) : ink);
  // Leaf width in pixels: 14 closed, 9 swinging, 3 open. At 14, each leaf spans half of the
  // 28-pixel opening (x 2..29), so the two meet in the middle.
  const int w = f == 0 ? 14 : f == 1 ? 9 : 3;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < w; ++i) {
      // The left leaf grows rightward from x = 2. The right leaf grows leftward from x = 29, so
      // both hinge on the outer frame.
      const int x = side ? 29 - i : 2 + i;
      // Opening leaves are also shortened: the top starts at 2 + f and the bottom stops before 32
      // - f / 2. At f = 2 the leaf runs from row 4 to row 30.
      for (int y = 2 + f; y < 32 - f / 2; ++y) {
        colour col = (f == 2) ? shadow : dusk;
        // u maps each leaf column onto a 0..13 scale whatever the leaf's width, so the window and
        // edge keep their places as the leaf narrows. With w = 9, column i = 4 gives u = 4 * 14 /
        // 9 = 6, inside the window band |u - 7| <= 2.
        const int u = i * 14 / w;
        if (u == 0) col = f ? slate : grey;
        if (y > 26) col = f ? slate : grey;                                   // kick plates
        // The window band is drawn last among these colour choices, so it overrides the base
        // colour in rows 8..12.
        if (std::abs(u - 7) <= 2 && y > 7 && y < 13) col = f ? night : navy;  // the round windows
        d.put(x, y, col);
      }
    }
    // The dark line goes just past the leaf's free edge: x = 2 + w on the left and 29 - w on the
    // right. Closed, these are 16 and 15.
    const int edge = side ? 29 - w : 2 + w;
    d.vline(edge, 2 + f, 31, ink);
  }
  if (f == 0) d.vline(15, 2, 31, ink), d.vline(16, 2, 31, ink);
  return d;
}

// Fills the corridor sheet's own slots, after the shared kit. A slot given a brace list takes
// several frames in the listed order, so EXIT_SIGN holds {unlit, lit} and SWING_DOORS {closed,
// swinging, open}.
void draw_corridor_extras(tile_sheet& s) {
  namespace c = tiles::corridor;
  s.place(c::SIGN_WARD, plate(4, "WARD", linen, navy));
  // NUMBER is indexed by digit, so NUMBER[3] holds the plate showing 3.
  for (int d = 0; d < 10; ++d) s.place(c::NUMBER[d], number_plate(d));
  s.place(c::EXIT_SIGN, {exit_sign(false), exit_sign(true)});
  s.place(c::ARROW_LEFT, arrow_sign(true));
  s.place(c::ARROW_RIGHT, arrow_sign(false));
  s.place(c::SIGN_XRAY, plate(4, "X-RAY", linen, navy));
  // Only the staff plate uses the red ramp and cream text. The ward and X-ray plates share linen
  // with navy text.
  s.place(c::SIGN_STAFF, plate(4, "STAFF", {blood_dark, blood, red, rust}, cream));
  s.place(c::EXTINGUISHER, extinguisher());
  s.place(c::RADIATOR, radiator());
  s.place(c::BENCH, corridor_bench());
  s.place(c::NOTICE_BOARD, notice_board());
  s.place(c::HANDRAIL, handrail());
  s.place(c::WATER_FOUNTAIN, water_fountain());
  s.place(c::TROLLEY, trolley());
  s.place(c::GURNEY, gurney(true));
  s.place(c::BLOOD_TRAIL, blood_trail());
  s.place(c::SWING_DOORS, {swing_doors(0), swing_doors(1), swing_doors(2)});
  s.place(c::WHEELCHAIR, wheelchair());
  s.place(c::IV_STAND, iv_stand());
}

// The wall picture that corridor_sheet puts in the kit's WALL_PANEL slot. Each sheet below gives
// that slot its own picture.
canvas health_poster() {
  return outlined(16, 16, [](canvas& p) {
    // A faded health poster: a figure washing its hands.
    p.fill_rect(1, 1, 14, 14, bone);
    p.fill_rect(2, 2, 12, 3, teal);
    // The word is drawn over the teal band, starting at (2,2).
    sign_text(p, 2, 2, "WASH", white);
    p.fill_circle(8, 8, 2, skin);
    p.fill_rect(5, 11, 6, 2, sky);
    p.put(6, 10, skin);
    p.put(10, 10, skin);
    p.hline(3, 12, 14, grey);
  });
}

// The same three steps recur in every sheet below: draw_kit in the room's theme, that room's
// picture in the kit's WALL_PANEL slot, then the room's own extras.
tile_sheet corridor_sheet() {
  tile_sheet s;
  draw_kit(s, corridor_theme);
  s.place(kit::WALL_PANEL, health_poster());
  draw_corridor_extras(s);
  return s;
}

// ---------------------------------------------------------------- wards

canvas bed(int kind) {
  // kind 0 made and empty, 1 a patient under the sheet, 2 torn and bloody.
  return outlined(24, 16, [kind](canvas& b) {
    // The layers common to all three kinds are drawn first: rails, mattress, frame, pillow and
    // legs. The kind-specific layers go on top.
    b.fill_rect(1, 1, 2, 14, grey);  // the head rail
    b.vline(1, 1, 14, silver);
    b.fill_rect(21, 5, 2, 10, grey);  // the foot rail
    b.vline(21, 5, 14, silver);
    b.fill_rect(3, 7, 18, 3, bone);  // mattress and sheet
    b.hline(3, 20, 7, white);
    b.hline(3, 20, 10, grey);
    b.fill_rect(3, 11, 18, 1, slate);  // the frame
    b.fill_rect(4, 5, 5, 2, white);    // the pillow
    b.hline(4, 8, 6, silver);
    // Two legs, at x = 4 and x = 19. Each runs down rows 12..14 and ends in a dusk foot at row 15.
    for (int x : {4, 19}) {
      b.vline(x, 12, 14, slate);
      b.put(x, 15, dusk);
    }
    // kind 1 covers the mattress with an ellipse for the body and adds a head at (6,5) on the
    // pillow.
    if (kind == 1) {
      b.fill_ellipse(13, 6, 7, 2, silver);  // a body under the sheet
      b.hline(7, 19, 4, bone);
      b.fill_circle(6, 5, 2, skin);
      b.put(5, 4, umber);
      b.put(6, 4, umber);
    }
    // kind 2 stains the middle of the mattress and lets blood run down the side at x = 11 and 15.
    // A bone strip at the foot shows the sheet thrown back.
    if (kind == 2) {
      b.fill_rect(10, 7, 7, 3, blood);
      b.fill_rect(12, 8, 3, 2, blood_dark);
      b.vline(11, 10, 13, blood);
      b.vline(15, 10, 12, blood_dark);
      b.put(9, 7, red);
      b.fill_rect(17, 6, 3, 1, bone);  // the sheet thrown back
      b.put(5, 6, blood);
    }
  });
}

// Placed as {drawn, open}. Both share the rail on rows 1..2.
canvas bed_curtain(bool drawn) {
  canvas c(16, 32);
  c.hline(0, 15, 1, grey);  // the rail
  c.hline(0, 15, 2, slate);
  if (drawn) {
    for (int y = 3; y < 30; ++y)
      for (int x = 0; x < 16; ++x) {
        // Vertical folds repeat every four columns. Below row 26 the pattern shifts right one
        // column per row, so the hem flares. At row 28, column 0 takes f = (0 + 2) % 4 = 2 and is
        // silver.
        const int f = (x + (y > 26 ? (y - 26) : 0)) % 4;
        c.put(x, y, f == 0 ? bone : f == 3 ? grey : (f == 1 ? silver : silver));
      }
    // Hooks on every second pixel of row 3, along the rail.
    for (int x = 0; x < 16; x += 2) c.put(x, 3, white);
    c.hline(0, 15, 29, grey);
  } else {
    // Bunched against the end of the rail.
    for (int y = 3; y < 30; ++y)
      for (int x = 0; x < 5 - (y > 20 ? 1 : 0); ++x) {
        const int f = x % 2;
        c.put(x, y, f ? grey : silver);
      }
    // Open, the hooks sit closer together on row 2: every third pixel instead of every second.
    for (int x = 0; x < 16; x += 3) c.put(x, 2, white);
  }
  // The outline is run after all the cloth is drawn, so it traces whichever shape this state
  // produced.
  c.outline(ink);
  return c;
}

canvas bedside_cabinet() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 5, 6, 10, silver);
    c.hline(1, 6, 5, white);
    c.hline(1, 6, 9, grey);
    c.fill_rect(3, 7, 2, 1, slate);
    // The jug is a partly transparent sky block standing on the cabinet top at row 5.
    c.fill_rect(3, 1, 3, 4, with_alpha(sky, 200));  // a jug of water
    c.put(3, 1, white);
  });
}

// Placed as {flat, beating}. Both draw a 4x4 black screen inside a slate case at the top of an
// 8x16 tile.
canvas monitor(bool beating) {
  canvas m(8, 16);
  m.fill_rect(1, 1, 6, 6, slate);
  m.fill_rect(2, 2, 4, 4, ink);
  if (beating) {
    // The beating trace is a single heartbeat: flat at row 4, a spike up column 4 to row 2, back
    // to row 4, and one bile dip at (3,5).
    m.put(2, 4, lime);
    m.put(3, 4, lime);
    m.put(4, 2, lime);
    m.put(4, 3, lime);
    m.put(5, 4, lime);
    m.put(3, 5, bile);
  } else {
    // The flat state draws a straight line across the screen instead.
    m.hline(2, 5, 4, bile);
  }
  // The status light follows the same state: red while beating, blood_dark when flat.
  m.put(6, 2, beating ? red : blood_dark);
  m.vline(4, 7, 14, grey);  // the stand
  m.hline(2, 6, 15, slate);
  m.outline(ink);
  return m;
}

// The seat ramp supplies base and light, the legs ramp base and shade. The ward calls it with a
// teal seat on steel legs.
canvas chair(const ramp4& seat, const ramp4& legs) {
  return outlined(8, 16, [&](canvas& c) {
    c.fill_rect(1, 2, 2, 8, seat.base);  // the back
    c.vline(1, 2, 9, seat.light);
    c.fill_rect(1, 9, 6, 2, seat.base);  // the seat
    c.hline(1, 6, 9, seat.light);
    c.vline(2, 11, 15, legs.base);
    c.vline(6, 11, 15, legs.shade);
  });
}

canvas screen() {
  return outlined(24, 16, [](canvas& c) {
    // Three folding panels at x = 1, 9 and 17, each 6 wide with an 8-pixel step. The middle panel
    // is bone and the outer two silver, so the folds read.
    for (int k = 0; k < 3; ++k) {
      const int x0 = 1 + k * 8;
      c.fill_rect(x0, 1, 6, 12, k == 1 ? bone : silver);
      c.rect(x0, 1, 6, 12, grey);
      c.vline(x0 + 1, 14, 15, slate);
      c.vline(x0 + 4, 14, 15, slate);
      c.hline(x0, x0 + 5, 13, slate);
    }
    // A single blood pixel on the middle panel.
    c.put(12, 6, blood);
  });
}

canvas vase() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(3, 4, 2, 3, sky);
    // Each stem is one pixel scattered above the vase mouth; none is joined to it.
    c.put(2, 2, brown);  // wilted stems, drooping
    c.put(3, 3, bile);
    c.put(5, 2, bile);
    c.put(6, 3, umber);
    c.put(4, 1, rust);
  });
}

canvas clipboard() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(2, 1, 4, 6, bone);
    c.hline(3, 4, 0, slate);
    c.hline(3, 4, 3, slate);
    c.hline(3, 4, 5, red);
  });
}

canvas ward_bin() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(2, 3, 4, 5, grey);
    c.hline(1, 6, 2, silver);
    c.put(3, 5, slate);
  });
}

canvas ward_sink() {
  return outlined(16, 16, [](canvas& c) {
    // The mirror is a half-transparent sky block with a grey frame. A white diagonal from (5,2) to
    // (9,6) is the crack.
    c.fill_rect(3, 1, 10, 7, with_alpha(sky, 110));  // a mirror, cracked
    c.rect(3, 1, 10, 7, grey);
    c.line(5, 2, 9, 6, white);
    c.fill_rect(2, 9, 12, 3, white);
    c.hline(2, 13, 11, silver);
    c.fill_rect(7, 8, 2, 1, silver);
    c.fill_rect(6, 12, 4, 4, grey);
  });
}

canvas medicine_cabinet() {
  return outlined(16, 16, [](canvas& c) {
    // A bevel_box with a trailing false, the same call form used for several other flat-fronted
    // cabinets.
    bevel_box(c, 1, 1, 14, 14, linen, false);
    // A grey line at x = 8 splits the front into two doors. The red cross straddles it, drawn as a
    // 4x1 bar and a 2x3 bar.
    c.vline(8, 1, 14, grey);
    c.fill_rect(6, 5, 4, 1, red);  // the cross on its door
    c.fill_rect(7, 4, 2, 3, red);
  });
}

// Placed as {off, on}. The colours drop one step darker when off.
canvas call_light(bool lit) {
  canvas c(8, 8);
  c.fill_rect(2, 3, 4, 3, lit ? red : blood_dark);
  c.hline(2, 5, 3, lit ? rust : blood);
  c.outline(ink);
  // When lit, four half-transparent red pixels sit one above, below and to each side of the lamp.
  // They are put after outline(ink), so they are added once the outline has been drawn.
  if (lit)
    for (const point p : {point{0, 4}, point{7, 4}, point{3, 1}, point{4, 7}})
      c.put(p.x, p.y, with_alpha(red, 120));
  return c;
}

canvas locker() {
  return outlined(8, 24, [](canvas& c) {
    bevel_box(c, 1, 1, 6, 22, {night, teal_dark, teal, sky}, false);
    // Vent slats on rows 3..6 alternate teal_dark and teal.
    for (int y = 3; y < 7; ++y) c.hline(2, 5, y, y % 2 ? teal_dark : teal);
    // The silver handle at (5,12).
    c.put(5, 12, silver);
  });
}

// Uses the same wheelchair and IV stand drawings as the corridor. The three bed kinds go in
// separate slots, not frames.
void draw_ward_extras(tile_sheet& s) {
  namespace w = tiles::ward;
  s.place(w::BED, bed(0));
  s.place(w::BED_PATIENT, bed(1));
  s.place(w::BED_BLOODY, bed(2));
  // CURTAIN frames are {drawn, open}. MONITOR and CALL_LIGHT follow the same pattern, with the
  // inactive state first.
  s.place(w::CURTAIN, {bed_curtain(true), bed_curtain(false)});
  s.place(w::CABINET, bedside_cabinet());
  s.place(w::MONITOR, {monitor(false), monitor(true)});
  // Chairs here use a teal seat ramp and the steel legs.
  s.place(w::CHAIR, chair({night, teal_dark, teal, sky}, steel));
  s.place(w::WHEELCHAIR, wheelchair());
  s.place(w::IV_STAND, iv_stand());
  s.place(w::SCREEN, screen());
  s.place(w::VASE, vase());
  s.place(w::CLIPBOARD, clipboard());
  s.place(w::BIN, ward_bin());
  s.place(w::SINK, ward_sink());
  s.place(w::MEDICINE_CABINET, medicine_cabinet());
  s.place(w::CALL_LIGHT, {call_light(false), call_light(true)});
  s.place(w::LOCKER, locker());
}

canvas seaside_print() {
  return outlined(16, 16, [](canvas& p) {
    // A cheap print of a seaside, hung crooked.
    p.fill_rect(1, 2, 14, 11, tan);
    // Bands from top to bottom: sky rows 3..6, sea rows 7..9, sand rows 10..11. A cream sun sits
    // at (10,5).
    p.fill_rect(2, 3, 12, 4, sky);
    p.fill_rect(2, 7, 12, 3, navy);
    p.fill_rect(2, 10, 12, 2, cream);
    p.fill_circle(10, 5, 1, cream);
    // A grey pixel above the frame at (8,0) for the nail it hangs from.
    p.put(8, 0, grey);
  });
}

tile_sheet ward_sheet() {
  tile_sheet s;
  draw_kit(s, ward_theme);
  s.place(kit::WALL_PANEL, seaside_print());
  draw_ward_extras(s);
  return s;
}

// ---------------------------------------------------------------- basement

// A pipe joining the given sides of a tile.
canvas pipe(bool l, bool r, bool u, bool d) {
  // The pipe is five pixels thick (rows or columns 2..6), shaded silver, grey, slate between ink
  // edges. Any run to a side that a caller asks for is drawn, so the four flags combine into
  // straights, bends, tees and a cross.
  canvas c(8, 8);
  auto hseg = [&](int x0, int x1) {
    c.hline(x0, x1, 2, ink);
    c.hline(x0, x1, 3, silver);
    c.hline(x0, x1, 4, grey);
    c.hline(x0, x1, 5, slate);
    c.hline(x0, x1, 6, ink);
  };
  auto vseg = [&](int y0, int y1) {
    c.vline(2, y0, y1, ink);
    c.vline(3, y0, y1, silver);
    c.vline(4, y0, y1, grey);
    c.vline(5, y0, y1, slate);
    c.vline(6, y0, y1, ink);
  };
  // The left half covers 0..4 and the right 3..7. The halves overlap at 3..4, so a straight pipe
  // is one unbroken run.
  if (l) hseg(0, 4);
  if (r) hseg(3, 7);
  // Vertical runs are drawn after horizontal ones and so lie on top where they cross, until the
  // joint below covers the crossing.
  if (u) vseg(0, 4);
  if (d) vseg(3, 7);
  // The joint in the middle where runs meet.
  if ((l || r) && (u || d)) {
    c.fill_rect(3, 3, 3, 3, grey);
    c.put(3, 3, silver);
    c.rect(2, 2, 5, 5, ink);
    // Taking PIPE_DR (r and d): the box is drawn, then the right side at x = 6 and the bottom at y
    // = 6 are repainted silver, grey and slate. The left and top sides stay ink.
    if (l) c.hline(2, 2, 3, silver), c.put(2, 4, grey), c.put(2, 5, slate);
    if (r) c.put(6, 3, silver), c.put(6, 4, grey), c.put(6, 5, slate);
    if (u) c.put(3, 2, silver), c.put(4, 2, grey), c.put(5, 2, slate);
    if (d) c.put(3, 6, silver), c.put(4, 6, grey), c.put(5, 6, slate);
  }
  return c;
}

canvas pipe_valve() {
  // Valve, gauge and leak all start from a copy of the straight horizontal pipe and draw on top of
  // it.
  canvas valve = pipe(true, true, false, false);
  // The stem rises from the pipe's top edge to row 0, where a red handle bar spans x = 2..6 with a
  // rust centre.
  valve.vline(4, 0, 2, slate);
  valve.hline(2, 6, 0, red);
  valve.put(4, 0, rust);
  return valve;
}

canvas pipe_gauge() {
  canvas gauge = pipe(true, true, false, false);
  gauge.vline(4, 1, 2, slate);
  // The dial is centred on row 1 with radius 2, so part of it lies above the canvas.
  gauge.fill_circle(4, 1, 2, bone);
  gauge.circle(4, 1, 2, ink);
  gauge.put(5, 0, red);
  return gauge;
}

// A collar where two lengths of pipe are bolted together.
canvas pipe_joint(bool vertical) {
  // A vertical collar is drawn across rows 2..5, wider than the pipe on both sides (x 1..7). The
  // horizontal collar is the same turned, across columns 2..5.
  if (vertical) {
    canvas jv = pipe(false, false, true, true);
    jv.fill_rect(1, 3, 7, 2, grey);
    jv.hline(1, 6, 3, silver);
    jv.rect(1, 2, 7, 4, ink);
    return jv;
  }
  canvas jh = pipe(true, true, false, false);
  jh.fill_rect(3, 1, 2, 7, grey);
  jh.vline(3, 1, 6, silver);
  jh.rect(2, 1, 4, 7, ink);
  return jh;
}

// A capped end, the cap on the left or right of the tile.
canvas pipe_end(bool left) {
  // For a left cap the pipe runs only to the right, and the cap covers x 1..3 across the pipe. A
  // right cap is mirrored at x 4..6, with the pipe running in from the left.
  if (left) {
    canvas el = pipe(false, true, false, false);
    el.fill_rect(2, 1, 2, 7, grey);
    el.vline(2, 1, 6, silver);
    el.rect(1, 1, 3, 7, ink);
    return el;
  }
  canvas er = pipe(true, false, false, false);
  er.fill_rect(4, 1, 2, 7, grey);
  er.vline(4, 1, 6, silver);
  er.rect(4, 1, 3, 7, ink);
  return er;
}

canvas pipe_leak() {
  canvas leak = pipe(true, true, false, false);
  // Rust spots on the pipe and a water drop at (4,7), one row below the pipe's bottom edge.
  leak.put(4, 6, rust);
  leak.put(4, 7, with_alpha(sky, 200));
  leak.put(3, 4, rust);
  leak.put(5, 3, rust);
  return leak;
}

canvas boiler() {
  return outlined(24, 32, [](canvas& c) {
    // A slate body with a grey left edge and dusk right edge for light and shade. The domed top is
    // an ellipse centred on row 4.
    c.fill_rect(2, 4, 20, 26, slate);
    c.fill_rect(2, 4, 3, 26, grey);
    c.fill_rect(18, 4, 4, 26, dusk);
    c.fill_ellipse(11, 4, 9, 3, grey);  // the domed top
    c.hline(5, 17, 2, silver);
    c.fill_rect(9, 0, 4, 3, dusk);  // flue
    // Bands at rows 10 and 20, and silver rivets down the left at every fourth row from 6 to 26.
    for (int y : {10, 20}) c.hline(2, 21, y, shadow);
    for (int y = 6; y < 29; y += 4) c.put(3, y, silver);
    // The fire door is black, with a rust glow inside it and an amber line across the top of the
    // glow.
    c.fill_rect(8, 22, 8, 5, ink);  // the fire door, glowing
    c.fill_rect(9, 24, 6, 2, rust);
    c.hline(10, 13, 24, amber);
    c.fill_circle(15, 14, 2, bone);  // pressure dial
    c.put(16, 13, red);
    c.hline(0, 23, 31, dusk);
  });
}

// Placed as {off, on}. The indicator is lime when on and red when off, and the switch lever moves
// with the state.
canvas fuse_box(bool on) {
  return outlined(16, 16, [on](canvas& c) {
    bevel_box(c, 1, 1, 14, 14, steel, false);
    c.fill_rect(3, 3, 6, 8, dusk);
    for (int y = 4; y < 10; y += 2) c.hline(4, 7, y, grey);
    c.fill_rect(11, 4, 2, 2, on ? lime : red);
    c.put(11, 4, on ? white : rust);
    // The switch block starts at row 7 (up) when on and row 10 (down) when off. Its amber grip is
    // row 7 or row 11.
    c.fill_rect(11, on ? 7 : 10, 2, 3, ink);  // the main switch
    c.fill_rect(11, on ? 7 : 11, 2, 1, amber);
    // A single "!" at the bottom of the box as the warning mark.
    sign_text(c, 3, 12, "!", amber);
  });
}

canvas barrel() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 2, 6, 13, rust);
    c.vline(1, 2, 14, amber);
    c.vline(6, 2, 14, brown);
    c.hline(1, 6, 4, dusk);
    c.hline(1, 6, 12, dusk);
    // The top is an umber ellipse of radius 2 by 0, in effect a short line across row 2.
    c.fill_ellipse(3, 2, 2, 0, umber);
  });
}

canvas shelf() {
  return outlined(24, 16, [](canvas& c) {
    // Two planks, at rows 5 and 13. Each is a tan top row with an umber row beneath.
    for (int y : {5, 13}) {
      c.hline(0, 23, y, tan);
      c.hline(0, 23, y + 1, umber);
    }
    c.vline(1, 0, 15, umber);
    c.vline(22, 0, 15, umber);
    // A fixed seed, so the jars come out the same on every build. Six slots at x = 3, 6, ..., 18
    // each take a height, a colour and a coin toss.
    dice d(0x5e1f);
    for (int x = 3; x < 21; x += 3) {
      const int h = d.range(2, 4);
      // A fresh colour list is built on each pass and indexed by the dice roll.
      const colour col = std::vector<colour>{bile, amber, sky, blood, silver}[d.range(0, 4)];
      // Each jar stands on the upper plank, filling rows 5 - h up to 4.
      c.fill_rect(x, 5 - h, 2, h, col);
      // On the toss, a jar one row shorter and the same colour goes on the lower plank, ending at
      // row 12, just above it.
      if (d.range(0, 1)) c.fill_rect(x, 13 - h + 1, 2, h - 1, col);
    }
  });
}

canvas chains() {
  canvas c(8, 24);
  // The links zigzag between x = 3 and 4 every two rows, and every third row is slate for the join
  // between links.
  for (int y = 0; y < 22; ++y) c.put(3 + (y / 2) % 2, y, (y % 3) ? grey : slate);
  c.fill_rect(2, 21, 4, 2, dusk);  // a hook
  c.put(5, 19, dusk);
  return c;
}

canvas grate() {
  canvas c(8, 8);
  c.fill_rect(0, 1, 8, 6, ink);
  // Bars at the odd columns 1, 3, 5, 7 inside a slate rim, on an ink fill.
  for (int x = 1; x < 8; x += 2) c.vline(x, 1, 6, dusk);
  c.rect(0, 1, 8, 6, slate);
  return c;
}

canvas puddle() {
  canvas c(8, 8);
  // A translucent navy ellipse, with two lighter sky glints at different strengths.
  c.fill_ellipse(4, 4, 3, 1, with_alpha(navy, 200));
  c.put(2, 4, with_alpha(sky, 180));
  c.put(5, 3, with_alpha(sky, 140));
  return c;
}

canvas workbench() {
  return outlined(24, 16, [](canvas& c) {
    c.fill_rect(0, 6, 24, 2, tan);
    c.hline(0, 23, 6, amber);
    c.vline(2, 8, 15, brown);
    c.vline(21, 8, 15, brown);
    c.hline(2, 21, 12, umber);
    c.fill_rect(4, 3, 5, 3, slate);  // a vice
    c.fill_rect(12, 4, 6, 2, red);   // a toolbox
    c.put(14, 3, dusk);
    c.fill_rect(5, 13, 3, 2, grey);  // a can under it
  });
}

// Placed as {still, turned}. The two frames differ only by the spokes' angle.
canvas valve_wheel(bool turned) {
  canvas c(16, 16);
  c.circle(7, 7, 5, red);
  c.circle(7, 7, 6, ink);
  c.circle(7, 7, 4, ink);
  c.fill_circle(7, 7, 1, grey);
  // 0.8 radians is about 46 degrees, so the turned frame's spokes are rotated that far from the
  // still ones.
  const double a = turned ? 0.8 : 0.0;
  for (int k = 0; k < 3; ++k) {
    // 2.094 is about 2π/3, so the three spokes are 120 degrees apart. In the still frame k = 0
    // ends at (7 + 4, 7 + 0) = (11,7). k = 1 ends near (5,10) after rounding cos -0.5 * 4 = -2 and
    // sin 0.866 * 4 ≈ 3.46.
    const double t = a + k * 2.094;
    c.line(7, 7, 7 + static_cast<int>(std::lround(std::cos(t) * 4)),
           7 + static_cast<int>(std::lround(std::sin(t) * 4)), rust);
  }
  // A stem below the wheel at x = 7 to the bottom edge.
  c.vline(7, 13, 15, slate);
  return c;
}

// f picks one of three lever positions from the two tables: 0 up, 1 at the side, 2 down. f must be
// 0, 1 or 2, since both tables have three entries.
canvas big_lever(int f) {
  canvas c(8, 16);
  bevel_box(c, 1, 6, 6, 9, steel);
  c.fill_rect(3, 8, 2, 5, ink);
  const int tip_y[] = {0, 5, 13};
  const int tip_x[] = {6, 7, 6};
  // The handle runs from the pivot at (4,10) to the tip. For f = 1 it ends at (7,5).
  c.line(4, 10, tip_x[f], tip_y[f], silver);
  // A 2x2 red knob is drawn one pixel left of the tip, so the tip's x, 6 or 7, sits under the
  // knob's right column.
  c.fill_rect(tip_x[f] - 1, tip_y[f] - (f == 2 ? 0 : 0), 2, 2, red);
  return c;
}

void draw_basement_extras(tile_sheet& s) {
  namespace b = tiles::basement;
  // The pipe flags are (left, right, up, down), so each slot name gives the sides it joins.
  // PIPE_DL is left and down, and PIPE_TEE_U is left, right and up.
  s.place(b::PIPE_H, pipe(true, true, false, false));
  s.place(b::PIPE_V, pipe(false, false, true, true));
  s.place(b::PIPE_DR, pipe(false, true, false, true));
  s.place(b::PIPE_DL, pipe(true, false, false, true));
  s.place(b::PIPE_UR, pipe(false, true, true, false));
  s.place(b::PIPE_UL, pipe(true, false, true, false));
  s.place(b::PIPE_TEE_D, pipe(true, true, false, true));
  s.place(b::PIPE_TEE_U, pipe(true, true, true, false));
  s.place(b::PIPE_CROSS, pipe(true, true, true, true));
  s.place(b::PIPE_VALVE, pipe_valve());
  s.place(b::PIPE_GAUGE, pipe_gauge());
  s.place(b::PIPE_JOINT_H, pipe_joint(false));
  s.place(b::PIPE_JOINT_V, pipe_joint(true));
  s.place(b::PIPE_END_L, pipe_end(true));
  s.place(b::PIPE_END_R, pipe_end(false));
  s.place(b::PIPE_LEAK, pipe_leak());
  s.place(b::BOILER, boiler());
  s.place(b::FUSE_BOX, {fuse_box(false), fuse_box(true)});
  s.place(b::CRATE, wooden_crate());
  s.place(b::BARREL, barrel());
  s.place(b::SHELF, shelf());
  s.place(b::CHAINS, chains());
  s.place(b::GRATE, grate());
  s.place(b::PUDDLE, puddle());
  s.place(b::WORKBENCH, workbench());
  // VALVE_WHEEL is {still, turned}, and BIG_LEVER holds its three positions in the order up, side,
  // down.
  s.place(b::VALVE_WHEEL, {valve_wheel(false), valve_wheel(true)});
  s.place(b::BIG_LEVER, {big_lever(0), big_lever(1), big_lever(2)});
}

canvas voltage_plate() {
  return outlined(16, 16, [](canvas& p) {
    // A warning plate: high voltage.
    p.fill_rect(1, 2, 14, 11, amber);
    p.rect(1, 2, 14, 11, ink);
    // The inner amber triangle sits inside the ink one, leaving a dark rim that makes the warning
    // triangle.
    p.fill_polygon({{8, 3}, {14, 11}, {2, 11}}, ink);
    p.fill_polygon({{8, 5}, {12, 10}, {4, 10}}, amber);
    // The lightning bolt is three short ink strokes zigzagging down from (8,6) to (8,10).
    p.line(8, 6, 7, 8, ink);
    p.line(7, 8, 9, 8, ink);
    p.line(9, 8, 8, 10, ink);
  });
}

tile_sheet basement_sheet() {
  tile_sheet s;
  draw_kit(s, basement_theme);
  s.place(kit::WALL_PANEL, voltage_plate());
  draw_basement_extras(s);
  return s;
}

// ---------------------------------------------------------------- chapel

canvas pew() {
  return outlined(32, 16, [](canvas& c) {
    // The back fills rows 1..7, the seat rows 8..10 and the dark underside rows 11..14.
    c.fill_rect(1, 1, 30, 7, brown);
    c.hline(1, 30, 1, tan);
    c.hline(1, 30, 4, umber);
    c.fill_rect(1, 8, 30, 2, tan);
    c.hline(1, 30, 10, umber);
    // The end posts are drawn after the back and seat, so they cover both ends, full height. A
    // brown pixel tops each one.
    c.fill_rect(0, 0, 2, 15, umber);  // the carved ends
    c.fill_rect(30, 0, 2, 15, umber);
    c.put(0, 0, brown);
    c.put(31, 0, brown);
    c.fill_rect(2, 11, 28, 4, night);
    c.fill_rect(12, 6, 3, 2, blood);  // a hymn book left open
  });
}

canvas altar() {
  return outlined(24, 16, [](canvas& c) {
    // The altar cloth and its blood panel are drawn over the slate block. Two candles with amber
    // flames stand at x = 4 and 19, and a chalice sits between them.
    c.fill_rect(1, 4, 22, 12, slate);
    c.fill_rect(1, 4, 22, 3, bone);  // the altar cloth
    c.fill_rect(10, 7, 4, 7, blood);
    c.fill_rect(11, 8, 2, 4, amber);
    c.hline(1, 22, 4, white);
    c.fill_rect(4, 1, 1, 3, bone);  // candles on it
    c.fill_rect(19, 1, 1, 3, bone);
    c.put(4, 0, amber);
    c.put(19, 0, amber);
    c.fill_rect(10, 2, 4, 2, amber);  // a chalice
  });
}

canvas cross() {
  return outlined(16, 24, [](canvas& c) {
    // The upright and the crossbar are brown, with tan lighting down their left and top edges. An
    // amber square marks where they cross.
    c.fill_rect(6, 1, 4, 22, brown);
    c.fill_rect(1, 6, 14, 4, brown);
    c.vline(6, 1, 22, tan);
    c.hline(1, 14, 6, tan);
    c.fill_rect(7, 7, 2, 2, amber);
  });
}

// The four frames are placed in order 0..3: 0 unlit, 1 a glowing wick, 2 a full flame with side
// glow, 3 a smaller flame leaning to x = 3.
canvas candle(int f) {
  canvas c(8, 8);
  c.fill_rect(3, 3, 2, 5, bone);
  c.vline(3, 3, 7, white);
  c.put(4, 2, ink);  // the wick
  // Nothing else in the candle changes between frames, so only rows 0..1 differ.
  if (f == 1) c.put(4, 1, rust);
  if (f == 2) {
    c.put(4, 1, amber);
    c.put(4, 0, cream);
    c.put(3, 1, with_alpha(amber, 120));
    c.put(5, 1, with_alpha(amber, 120));
  }
  if (f == 3) {
    c.put(3, 1, amber);
    c.put(3, 0, with_alpha(cream, 150));
  }
  return c;
}

canvas candelabra(bool lit) {
  canvas c(8, 16);
  c.vline(4, 5, 14, amber);
  c.hline(1, 7, 5, amber);
  c.hline(2, 6, 15, rust);
  // Three candles, at x = 1, 4 and 7 on the crossbar. When lit, each gets an amber flame pixel
  // with a cream tip above it.
  for (int x : {1, 4, 7}) {
    c.vline(x, 2, 4, bone);
    if (lit) {
      c.put(x, 1, amber);
      c.put(x, 0, cream);
    }
  }
  return c;
}

canvas lectern() {
  return outlined(8, 16, [](canvas& c) {
    // A slanted book rest: the quad drops from the right edge (row 0) to the left (row 2), with a
    // tan top edge along the slope.
    c.fill_polygon({{0, 2}, {8, 0}, {8, 4}, {0, 5}}, brown);
    c.line(0, 2, 7, 0, tan);
    c.fill_rect(3, 5, 2, 9, umber);
    c.fill_rect(1, 14, 6, 2, brown);
    c.fill_rect(2, 1, 4, 1, bone);  // the open book
  });
}

canvas lancet_window() {
  canvas c(16, 32);
  // Eight glass colours picked per pane.
  const colour glass[] = {navy, blood, amber, teal, red, sky, navy, lime};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) {
      // dx is the distance from the column's centre to the window's centre line at 7.5.
      const double dx = std::abs(x - 7.5);
      // Above row 8 the allowed half-width grows by 0.9 per row, which cuts the pointed arch. Row
      // 0 keeps only dx ≤ 0.5, columns 7 and 8. By row 7 the limit is 6.8, past the side limit.
      if (y < 8 && dx > 0.5 + y * 0.9) continue;
      // dx > 6.5 drops columns 0 and 15, so the glass spans 1..14. Rows 30..31 are left for the
      // sill.
      if (dx > 6.5 || y > 29) continue;
      // Each 3x4 pane takes one of the eight colours. At (4,5) the index is ((1 * 5) + (1 * 3)) %
      // 8 = 0, which is navy.
      c.put(x, y, glass[((x / 3) * 5 + (y / 4) * 3) % 8]);
      // Leading is painted over the first column of every 3 and the first row of every 4, so each
      // pane is framed in ink.
      if (x % 3 == 0 || y % 4 == 0) c.put(x, y, ink);
    }
  // A figure with a halo in the middle panes.
  c.fill_circle(8, 9, 2, amber);
  c.fill_circle(8, 9, 1, skin);
  c.fill_rect(6, 12, 5, 10, bone);
  c.vline(8, 12, 21, cream);
  c.fill_rect(3, 30, 10, 2, grey);  // the sill
  c.outline(ink);
  return c;
}

canvas organ() {
  return outlined(24, 32, [](canvas& c) {
    for (int k = 0; k < 9; ++k) {
      // Nine pipes two pixels wide. A one-pixel gap after the fifth shifts pipes 5..8 right. Tops
      // rise toward the middle: top = 2 + |k - 4| * 2 gives k = 4 a top of 2, and k = 0 or 8 a top
      // of 10. Each pipe fills down to row 15, so k = 8 sits at x = 19, six pixels tall.
      const int x = 2 + k * 2 + (k > 4 ? 1 : 0), top = 2 + std::abs(k - 4) * 2;
      c.fill_rect(x, top, 2, 16 - top, k % 2 ? grey : silver);
      c.put(x, top, white);
      // A black band across row 14 on every pipe, just above the case.
      c.fill_rect(x, 14, 2, 1, ink);
    }
    c.fill_rect(1, 16, 22, 14, brown);
    c.hline(1, 22, 16, tan);
    c.fill_rect(3, 21, 18, 2, bone);  // the keys
    // Black pixels on every second column of the keyboard row split it into keys.
    for (int x = 4; x < 21; x += 2) c.put(x, 21, ink);
    c.fill_rect(3, 25, 18, 4, umber);
  });
}

canvas statue() {
  return outlined(16, 32, [](canvas& c) {
    c.fill_circle(8, 5, 3, grey);  // the head, bowed
    c.put(7, 5, slate);
    // The robe is a trapezoid widening toward the plinth. The wings are two quads behind it,
    // mirrored about x = 8.
    c.fill_polygon({{4, 8}, {12, 8}, {14, 27}, {2, 27}}, silver);  // robe
    c.fill_polygon({{1, 6}, {4, 9}, {3, 20}, {0, 16}}, grey);      // wings
    c.fill_polygon({{15, 6}, {12, 9}, {13, 20}, {16, 16}}, grey);
    c.vline(8, 10, 26, grey);
    c.fill_rect(6, 12, 4, 3, bone);    // hands folded
    c.fill_rect(1, 27, 14, 4, slate);  // plinth
    c.hline(1, 14, 27, grey);
    // The weeping eye is drawn last, over the head and the robe.
    c.put(7, 7, blood);  // it weeps
    c.vline(7, 8, 10, blood_dark);
  });
}

canvas hymn_board() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 1, 6, 13, brown);
    c.fill_rect(2, 2, 4, 11, ink);
    // Two numbers, one above the other at rows 2 and 8, on a black board.
    sign_text(c, 2, 2, "6", bone);
    sign_text(c, 2, 8, "6", bone);
  });
}

// The red carpet up the aisle; at the back, in the wall's shadow.
void runner(canvas& c, bool back) {
  // Fills the whole 8x8 tile, so runner tiles laid in a line join up. The top and bottom rows are
  // dark, and a red pixel falls wherever (x + y) % 4 == 0.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      c.put(x, y, (y == 0 || y == 7) ? blood_dark : (x + y) % 4 == 0 ? red : blood);
  // The amber edges at rows 1 and 6 are drawn after the fill and cover it.
  c.hline(0, 7, 1, amber);
  c.hline(0, 7, 6, amber);
  // The back variant darkens rows 0..3 through bayer_on, with a level of 12 - 4y: 12 at row 0 down
  // to 0 at row 3. The shading fades away from the wall.
  if (back)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x)
        if (bayer_on(x, y, 12 - y * 4)) c.put(x, y, blood_dark);
}

canvas bell_rope() {
  canvas c(8, 24);
  // The rope alternates tan and brown each row down to row 19. The red sally with a rust edge
  // covers rows 18..22.
  for (int y = 0; y < 20; ++y) c.put(4, y, y % 2 ? tan : brown);
  c.fill_rect(3, 18, 3, 5, red);  // the sally
  c.vline(3, 18, 22, rust);
  c.outline(ink);
  return c;
}

// RUNNER and RUNNER_BACK go through s.tile with a drawing function instead of a ready canvas. The
// candle slot takes its four frames in order 0..3.
void draw_chapel_extras(tile_sheet& s) {
  namespace ch = tiles::chapel;
  s.place(ch::PEW, pew());
  s.place(ch::ALTAR, altar());
  s.place(ch::CROSS, cross());
  s.place(ch::CANDLE, {candle(0), candle(1), candle(2), candle(3)});
  s.place(ch::CANDELABRA, {candelabra(false), candelabra(true)});
  s.place(ch::LECTERN, lectern());
  s.place(ch::LANCET_WINDOW, lancet_window());
  s.place(ch::ORGAN, organ());
  s.place(ch::STATUE, statue());
  s.place(ch::HYMN_BOARD, hymn_board());
  s.tile(ch::RUNNER, [](canvas& c) { runner(c, false); });
  s.tile(ch::RUNNER_BACK, [](canvas& c) { runner(c, true); });
  s.place(ch::BELL_ROPE, bell_rope());
}

canvas memorial_plaque() {
  return outlined(16, 16, [](canvas& p) {
    // A memorial plaque in brass.
    p.fill_rect(2, 2, 12, 12, rust);
    p.rect(2, 2, 12, 12, umber);
    p.hline(3, 12, 3, amber);
    for (int y = 6; y < 12; y += 2) p.hline(4, 11, y, umber);
    p.fill_rect(7, 3, 2, 3, umber);
  });
}

tile_sheet chapel_sheet() {
  tile_sheet s;
  draw_kit(s, chapel_theme);
  s.place(kit::WALL_PANEL, memorial_plaque());
  draw_chapel_extras(s);
  return s;
}

// ---------------------------------------------------------------- lobby

canvas reception_desk(bool after) {
  // Both the before and after desks draw the counter, panels, bell and ledger. The after version
  // adds blood over the top at rows 1..3, with two runs down the front.
  return outlined(32, 16, [after](canvas& c) {
    c.fill_rect(1, 3, 30, 13, brown);
    c.fill_rect(0, 1, 32, 3, tan);  // the counter top
    c.hline(0, 31, 1, amber);
    // Front panels at x = 4, 12, 20 and 28, each a 6x8 umber outline.
    for (int x = 4; x < 30; x += 8) c.rect(x, 6, 6, 8, umber);
    c.fill_rect(22, -1, 6, 3, slate);  // a bell and a ledger
    c.fill_rect(4, 0, 2, 1, amber);
    c.put(5, -1, cream);
    if (after) {
      c.fill_rect(10, 1, 9, 3, blood);
      c.vline(12, 4, 10, blood);
      c.vline(16, 4, 8, blood_dark);
      c.put(20, 2, blood_dark);
    }
  });
}

canvas waiting_chairs(bool after) {
  return outlined(24, 16, [after](canvas& c) {
    // Three seats at x0 = 0, 8 and 16. In the after sheet the middle one (k == 1) is drawn on its
    // back. The continue skips the upright seat's drawing for it.
    for (int k = 0; k < 3; ++k) {
      const int x0 = k * 8;
      if (after && k == 1) {
        // Knocked over, legs in the air.
        c.fill_rect(x0 + 1, 11, 6, 2, navy);
        c.fill_rect(x0 + 5, 9, 2, 4, navy);
        c.vline(x0 + 2, 6, 10, slate);
        c.vline(x0 + 5, 5, 8, slate);
        continue;
      }
      c.fill_rect(x0 + 1, 2, 6, 7, navy);
      c.hline(x0 + 1, x0 + 6, 2, sky);
      c.fill_rect(x0 + 1, 9, 6, 2, navy);
      c.hline(x0 + 1, x0 + 6, 9, sky);
      c.vline(x0 + 2, 11, 15, slate);
      c.vline(x0 + 6, 11, 15, slate);
    }
    // The shared bar is drawn after the loop across all 24 columns, under the fallen chair too.
    c.hline(0, 23, 11, slate);  // the bar they share
  });
}

canvas potted_plant(bool after) {
  return outlined(8, 16, [after](canvas& c) {
    c.fill_rect(2, 10, 4, 5, rust);
    c.hline(1, 6, 10, amber);
    // The same five strokes serve both versions. Only the two leaf colours change, to brown and
    // umber after.
    const colour leaf = after ? brown : bile, leaf2 = after ? umber : teal;
    c.line(4, 10, 1, 3, leaf);
    c.line(4, 10, 6, 1, leaf);
    c.line(4, 10, 4, 2, leaf2);
    c.line(4, 9, 7, 5, leaf2);
    c.line(3, 9, 0, 7, leaf);
  });
}

canvas lobby_clock(bool after) {
  return outlined(16, 16, [after](canvas& c) {
    c.fill_circle(7, 7, 6, tan);
    c.fill_circle(7, 7, 5, bone);
    for (int k = 0; k < 12; ++k) {
      // 0.5236 is about π/6, so the twelve marks are 30 degrees apart on a radius of 4. At k = 3
      // the angle is about π/2, so the mark lands at (7,11).
      const double a = k * 0.5236;
      c.put(7 + static_cast<int>(std::lround(std::cos(a) * 4)),
            7 + static_cast<int>(std::lround(std::sin(a) * 4)), slate);
    }
    if (after) {
      // After, the hands stop in a different place and a silver line runs from (3,3) to (10,10)
      // across the face. The red centre pixel is drawn last in both versions.
      c.line(7, 7, 7, 11, ink);  // stopped at half past, the glass broken
      c.line(7, 7, 4, 5, ink);
      c.line(3, 3, 10, 10, silver);
    } else {
      c.line(7, 7, 7, 3, ink);
      c.line(7, 7, 10, 8, ink);
    }
    c.put(7, 7, red);
  });
}

// Placed as three frames f = 0, 1, 2 for each version. In the after sheet every frame shows the
// same half-open car.
canvas lobby_lift(int f, bool after) {
  canvas c(16, 32);
  c.fill_rect(0, 0, 16, 32, amber);  // brass surround
  c.rect(0, 0, 16, 32, ink);
  c.vline(1, 1, 31, cream);
  c.vline(14, 1, 31, rust);
  c.fill_rect(2, 2, 12, 30, night);
  // The car floor from row 26 is dithered toward shadow, more strongly lower down ((y - 25) * 2).
  for (int y = 26; y < 32; ++y)
    for (int x = 2; x < 14; ++x)
      if (bayer_on(x, y, (y - 25) * 2)) c.put(x, y, shadow);
  // gap is 0, 3 or 6 before and a fixed 2 after. Each door leaf is half = 6 - gap wide: 6 closed,
  // 3 half open, 0 fully open.
  const int gap = after ? 2 : f * 3;  // the car's doors slide apart
  const int half = 6 - gap;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < half; ++i) {
      const int x = side ? 13 - i : 2 + i;
      for (int y = 2; y < 32; ++y)
        c.put(x, y, i == half - 1 ? slate : (y % 6 == 0 ? grey : silver));
    }
  // At half == 0 there are no leaves, and the seams are skipped.
  if (half > 0) c.vline(2 + half, 2, 31, ink), c.vline(13 - half, 2, 31, ink);
  // In the after sheet half = 4, so the width 8 - 2 * 4 + 4 = 4 at x = 6 fills exactly x 6..9, the
  // gap between the leaves (2..5 and 10..13).
  if (after) c.fill_rect(2 + half, 16, 8 - 2 * half + 4, 8, blood_dark);
  return c;
}

canvas water_cooler(bool after) {
  return outlined(8, 16, [after](canvas& c) {
    // The bottle's alpha drops from 200 to 90 after, so it reads as nearly empty.
    c.fill_rect(2, 0, 4, 5, with_alpha(sky, after ? 90 : 200));
    c.hline(2, 5, 0, white);
    c.fill_rect(1, 5, 6, 10, bone);
    c.fill_rect(3, 8, 2, 1, sky);
    c.hline(1, 6, 15, grey);
  });
}

canvas rug() {
  canvas c(32, 8);
  // A blood field with an amber border. A pair of rust pixels every 4 columns forms the small
  // diagonal pattern. A blood_dark bottom row shades the edge.
  c.fill_rect(0, 1, 32, 6, blood);
  c.rect(0, 1, 32, 6, amber);
  for (int x = 2; x < 30; x += 4) c.put(x, 3, rust), c.put(x + 2, 4, rust);
  c.hline(0, 31, 7, blood_dark);
  return c;
}

canvas sofa(bool after) {
  return outlined(24, 16, [after](canvas& c) {
    // The back, arms and seat are teal with sky highlights, and a teal_dark line at x = 12 divides
    // the two cushions.
    c.fill_rect(1, 2, 22, 8, teal);
    c.hline(1, 22, 2, sky);
    c.fill_rect(0, 6, 3, 8, teal_dark);
    c.fill_rect(21, 6, 3, 8, teal_dark);
    c.fill_rect(2, 9, 20, 4, teal);
    c.hline(2, 21, 9, sky);
    c.vline(12, 3, 12, teal_dark);
    c.fill_rect(2, 14, 2, 2, umber);
    c.fill_rect(20, 14, 2, 2, umber);
    if (after) {
      // After, torn stuffing and a blood patch are laid on the seat.
      c.fill_rect(6, 10, 4, 2, bone);  // stuffing torn out
      c.put(8, 9, white);
      c.fill_rect(14, 9, 5, 2, blood);
    }
  });
}

// Glass entrance doors. The frame f sets the leaf width with the same 14, 9, 3 mapping as
// swing_doors.
canvas entrance(int f, bool after) {
  canvas c(32, 32);
  c.fill_rect(0, 0, 32, 32, brown);
  c.rect(0, 0, 32, 32, ink);
  c.hline(1, 30, 1, tan);
  // Night beyond the glass: the grounds, faintly.
  for (int y = 3; y < 32; ++y)
    for (int x = 2; x < 30; ++x)
      c.put(x, y, y > 24 ? (bayer_on(x, y, 6) ? shadow : night) : (y > 20 ? night : ink));
  // The leaves hinge on the outer frame, at x = 2 and 29, as in swing_doors.
  const int w = f == 0 ? 14 : f == 1 ? 9 : 3;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < w; ++i) {
      const int x = side ? 29 - i : 2 + i;
      for (int y = 3; y < 32; ++y) {
        // A leaf's outer columns and its top and bottom rows are umber. The inside is translucent
        // navy glass, a little clearer while moving (alpha 200 against 230).
        const bool edge = i == 0 || i == w - 1 || y == 3 || y == 31;
        colour col = edge ? umber : with_alpha(navy, f ? 200 : 230);
        // Sky glints fall where (x + y) % 11 == 0, only above row 20.
        if (!edge && (x + y) % 11 == 0 && y < 20) col = with_alpha(sky, 160);
        // The push bar covers rows 17..18 across the glass and is drawn last. Umber stays on the
        // leaf edges.
        if (y == 17 || y == 18) col = edge ? umber : amber;  // the brass push bar
        c.put(x, y, col);
      }
    }
  // The crack is drawn at (7,10) in every frame. It falls on the left leaf when the door is
  // closed, and on the night behind it once the leaf has swung back.
  if (after) {
    // A fist-sized hole, cracks running from it.
    c.line(7, 10, 3, 6, white);
    c.line(7, 10, 11, 5, white);
    c.line(7, 10, 5, 15, silver);
    c.line(7, 10, 12, 13, silver);
    c.fill_circle(7, 10, 1, ink);
    c.put(9, 12, blood);
  }
  return c;
}

canvas vending_machine(bool after) {
  return outlined(16, 24, [after](canvas& c) {
    c.fill_rect(1, 1, 14, 22, blood);
    c.vline(1, 1, 22, red);
    // After, the window turns from navy to night, and a silver crack runs diagonally across it.
    c.fill_rect(3, 3, 7, 13, after ? night : navy);
    // A fixed seed, so the product colours come out the same on every build. The grid x = 4, 6, 8
    // by y = 4, 7, 10, 13 gives 12 items.
    dice d(0x7e0d);
    for (int y = 4; y < 15; y += 3)
      for (int x = 4; x < 9; x += 2)
        c.put(x, y, std::vector<colour>{amber, lime, sky, cream}[d.range(0, 3)]);
    c.fill_rect(11, 4, 2, 5, silver);
    c.fill_rect(3, 18, 7, 3, ink);
    if (after) c.line(3, 3, 9, 15, silver);
  });
}

canvas pay_phone() {
  return outlined(8, 16, [](canvas& c) {
    c.fill_rect(1, 1, 6, 10, slate);
    c.fill_rect(2, 2, 2, 7, ink);  // the receiver
    c.vline(2, 2, 8, dusk);
    for (int y = 3; y < 8; y += 2) c.hline(5, 6, y, silver);
    c.line(3, 9, 4, 14, ink);  // its cord hanging down
  });
}

canvas lift_indicator(bool lit) {
  canvas c(16, 8);
  c.fill_rect(1, 1, 14, 6, amber);
  c.fill_rect(3, 2, 10, 4, ink);
  // An up-pointing triangle, red when lit and blood_dark when not.
  c.fill_polygon({{8, 2}, {11, 5}, {5, 5}}, lit ? red : blood_dark);
  c.outline(ink);
  return c;
}

// Every prop that changes with the story takes after. The rug, the phone, the lift indicator and
// the two signs are the same in both sheets.
void draw_lobby_extras(tile_sheet& s, bool after) {
  namespace lb = tiles::lobby;
  s.place(lb::DESK, reception_desk(after));
  s.place(lb::CHAIRS, waiting_chairs(after));
  s.place(lb::PLANT, potted_plant(after));
  s.place(lb::CLOCK, lobby_clock(after));
  // LIFT and ENTRANCE each hold three frames, 0, 1, 2, for the current version.
  s.place(lb::LIFT, {lobby_lift(0, after), lobby_lift(1, after), lobby_lift(2, after)});
  s.place(lb::COOLER, water_cooler(after));
  s.place(lb::RUG, rug());
  s.place(lb::SOFA, sofa(after));
  s.place(lb::SIGN_INFO, plate(2, "INFO", linen, navy));
  s.place(lb::ENTRANCE, {entrance(0, after), entrance(1, after), entrance(2, after)});
  s.place(lb::VENDING, vending_machine(after));
  s.place(lb::PHONE, pay_phone());
  s.place(lb::LIFT_INDICATOR, {lift_indicator(false), lift_indicator(true)});
  s.place(lb::SIGN_RECEPTION, plate(5, "RECEPTION", {umber, rust, amber, cream}, umber));
}

canvas founder_portrait(bool after) {
  return outlined(16, 16, [after](canvas& p) {
    // The founder's portrait in a gilt frame.
    p.fill_rect(1, 1, 14, 14, amber);
    // After, the face turns to blood and a slash crosses the portrait. The eyes at (7,7) and (9,7)
    // are drawn in both versions.
    p.fill_rect(3, 3, 10, 10, after ? ink : night);
    p.fill_circle(8, 7, 2, after ? blood : skin);
    p.fill_rect(5, 10, 6, 3, after ? blood_dark : shadow);
    p.put(7, 7, ink);
    p.put(9, 7, ink);
    p.rect(1, 1, 14, 14, rust);
    if (after) p.line(4, 4, 12, 12, blood);
  });
}

// Builds either the plain lobby sheet or its after version. Both share the kit, the props and the
// theme.
tile_sheet lobby_sheet(bool after) {
  tile_sheet s;
  draw_kit(s, lobby_theme);
  s.place(kit::WALL_PANEL, founder_portrait(after));
  draw_lobby_extras(s, after);
  if (after) {
    // The whole image is dimmed before the blood goes on, so the new marks keep full strength
    // against the darker room.
    dim_all(s.image());
    // Blood where the first of them came through.
    namespace k = tiles::kit;
    // One dice with a fixed seed is shared by reference across all the touch calls. Each touched
    // tile gets different numbers, in the order the loops visit them.
    dice d(0xdead0006u);
    // Only the worn variants carry it, so a room laid with the plain tiles
    // stays a room and the blood falls where its builder scattered them.
    for (int n : {k::FLOOR_CRACK, k::FLOOR_STAIN})
      s.touch(n, 1, 1,
              [&](canvas& c) { blood_splash(c, d.range(2, 5), d.range(3, 5), 2, d, false); });
    for (int n : {k::LOWER_B, k::SKIRTING_B})
      s.touch(n, 1, 1, [&](canvas& c) { blood_splash(c, d.range(2, 5), 2, 2, d, true); });
    // The hand print takes no dice and is the same on every build.
    s.touch(k::UPPER_B, 1, 1, [](canvas& c) {
      // A hand print, fingers up.
      c.fill_rect(2, 3, 4, 3, blood);
      // Fingers on columns 2..5 reach up to row 2. The middle two start at row 1, the outer two at
      // row 2, so the middle fingers are longer. The thumb is the pixel at (1,4).
      for (int x = 2; x < 6; ++x) c.vline(x, 1 + (x == 2 || x == 5), 2, blood);
      c.put(1, 4, blood);
    });
  }
  return s;
}

// ---------------------------------------------------------------- records office

// The hospital's floor plan as the office keeps it: the same plan the area
// map shows, small, with rooms ruled in ink.
void draw_plan(canvas& c, int x0, int y0, int w, int h) {
  // A bone sheet with a tan border. The plan inside is inset 2 pixels.
  c.fill_rect(x0, y0, w, h, bone);
  c.rect(x0, y0, w, h, tan);
  const int mx = x0 + 2, my = y0 + 2, mw = w - 4, mh = h - 4;
  c.rect(mx, my, mw, mh, navy);
  // Two navy lines split the plan at mh / 2 and mh / 2 + 2, forming a corridor between two wings.
  c.hline(mx, mx + mw - 1, my + mh / 2, navy);  // the corridor between wings
  c.hline(mx, mx + mw - 1, my + mh / 2 + 2, navy);
  // Room walls every 5 pixels. Lower-wing walls are offset 2 pixels right of those above. For
  // hospital_map's call (1, 1, 30, 21): mx = 3, mw = 26, mh = 17, corridor rows 11 and 13, top
  // walls at x = 8, 13, 18, 23 and bottom walls at 10, 15, 20, 25.
  for (int x = mx + 5; x < mx + mw - 2; x += 5) {
    c.vline(x, my, my + mh / 2, navy);
    c.vline(x + 2, my + mh / 2 + 2, my + mh - 1, navy);
  }
  // A 3x3 red marker near the top right of the plan: (23,5) in the office map.
  c.fill_rect(mx + mw - 6, my + 2, 3, 3, red);  // "you are here"
}

// Placed as {off, on}. The after sheet adds a pulled-out drawer and scattered paper to both
// frames.
canvas computer_desk(bool on, bool after) {
  return outlined(24, 16, [&](canvas& c) {
    c.fill_rect(0, 8, 24, 2, tan);
    c.hline(0, 23, 8, amber);
    c.fill_rect(1, 10, 22, 6, brown);
    c.rect(14, 11, 8, 4, umber);  // drawers
    c.put(18, 12, amber);
    // The terminal: a grey box with a green screen.
    c.fill_rect(3, 0, 10, 8, silver);
    c.vline(3, 0, 7, white);
    c.fill_rect(4, 1, 8, 5, ink);
    if (on) {
      // Screen lines are 5 + (y * 3) % 6 long. Row 2 ends at x = 11, row 3 at x = 8 and row 4 at x
      // = 5, a single pixel.
      for (int y = 2; y < 5; ++y) c.hline(5, 5 + (y * 3) % 6, y, lime);
      c.put(10, 4, bile);
    }
    c.fill_rect(5, 7, 6, 1, slate);
    if (after) {
      c.fill_rect(15, 13, 6, 2, ink);  // a drawer pulled out
      c.fill_rect(14, 6, 6, 2, bone);
    }
  });
}

canvas filing_cabinet(bool open, bool after) {
  return outlined(8, 24, [&](canvas& c) {
    bevel_box(c, 1, 1, 6, 22, steel, false);
    // Drawer splits at rows 7 and 14, with silver handles at rows 4, 11 and 18.
    for (int y = 7; y < 22; y += 7) c.hline(1, 6, y, slate);
    for (int y = 4; y < 22; y += 7) c.hline(3, 4, y, silver);
    // The open drawer shows in the open frame. In the after sheet it shows in both frames, since
    // either condition opens it.
    if (open || after) {
      c.fill_rect(0, 8, 8, 6, grey);  // the middle drawer out, files in it
      c.hline(0, 7, 8, silver);
      c.fill_rect(1, 7, 6, 1, cream);
      c.put(2, 6, bone);
      c.put(5, 6, cream);
    }
  });
}

canvas bookshelf(bool after) {
  return outlined(16, 32, [after](canvas& c) {
    c.fill_rect(0, 0, 16, 32, umber);
    c.rect(0, 0, 16, 32, brown);
    // A fixed seed. Four shelves at rows 2, 9, 16 and 23, each with up to six books at x = 2..12.
    dice d(0xb00c);
    for (int shelf = 0; shelf < 4; ++shelf) {
      const int y = 2 + shelf * 7;
      c.hline(1, 14, y + 6, tan);
      for (int x = 2; x < 14; x += 2) {
        // After, a book is skipped when this roll is 0. The continue also skips that book's colour
        // and height rolls, so the books that remain do not keep their before-sheet colours and
        // heights.
        if (after && d.range(0, 2) == 0) continue;
        const colour col = std::vector<colour>{blood, navy, teal, brown, bone, bile}[d.range(0, 5)];
        const int h = d.range(4, 5);
        c.fill_rect(x, y + 6 - h, 2, h, col);
        // A faint white pixel on each book's top.
        c.put(x, y + 6 - h, with_alpha(white, 80));
      }
    }
  });
}

canvas hospital_map(bool after) {
  canvas c(32, 24);
  // Before, the map shows the plan with two red pins and a translucent amber patch in the middle.
  if (!after) {
    draw_plan(c, 1, 1, 30, 21);
    c.fill_rect(3, 0, 2, 2, red);  // pins
    c.fill_rect(27, 0, 2, 2, red);
    c.fill_rect(14, 6, 4, 4, with_alpha(amber, 160));
    c.outline(ink);
  } else {
    // Torn down: a paler patch of wallpaper, corners still pinned.
    c.rect(1, 1, 30, 21, with_alpha(slate, 140));
    c.fill_polygon({{1, 1}, {6, 1}, {1, 5}}, bone);
    c.fill_polygon({{31, 1}, {26, 1}, {31, 4}}, bone);
    c.fill_polygon({{1, 22}, {4, 22}, {1, 19}}, bone);
    c.fill_rect(3, 0, 2, 2, red);
    c.fill_rect(27, 0, 2, 2, red);
    sign_text(c, 8, 9, "GONE", blood);
    c.outline(ink);
  }
  return c;
}

canvas office_chair(bool after) {
  return outlined(8, 16, [after](canvas& c) {
    // After, the chair lies on its side. The early return skips the upright drawing.
    if (after) {
      c.fill_rect(0, 11, 7, 2, dusk);  // on its side
      c.fill_rect(5, 6, 2, 6, dusk);
      c.line(1, 13, 3, 15, slate);
      return;
    }
    c.fill_rect(2, 1, 4, 7, dusk);
    c.vline(2, 1, 7, slate);
    c.fill_rect(1, 8, 6, 2, dusk);
    c.vline(4, 10, 13, slate);
    c.hline(1, 7, 14, slate);
    c.put(1, 15, ink);
    c.put(7, 15, ink);
  });
}

// Sheets dropped on the floor, scattered by the tile's own number.
void loose_papers(canvas& c, int n) {
  // The seed is the tile's own id times 977, so PAPERS and PAPERS_B scatter differently, and each
  // stays the same between builds.
  dice d(static_cast<std::uint32_t>(n) * 977u);
  // The PAPERS tile gets three sheets and any other tile two. The sheets alternate white and bone,
  // and each gets a slate mark.
  for (int k = 0; k < (n == tiles::office::PAPERS ? 3 : 2); ++k) {
    const int x = d.range(0, 4), y = d.range(3, 6);
    c.fill_rect(x, y, 4, 2, k % 2 ? bone : white);
    c.put(x + 1, y, slate);
  }
}

// Placed as {safe(after), safe(true)}. Before, the frames are closed then open. After, both frames
// show it open.
canvas safe(bool open) {
  return outlined(16, 16, [open](canvas& c) {
    bevel_box(c, 1, 1, 14, 14, dark_steel, false);
    if (open) {
      c.fill_rect(3, 3, 10, 10, ink);
      c.fill_rect(4, 9, 6, 3, cream);   // papers inside
      // The swung door is drawn at x 0..2, over the box's left side.
      c.fill_rect(0, 2, 3, 12, slate);  // the door swung out
    } else {
      // Closed, the safe shows a silver dial ring with a white mark at its top and a grey handle
      // on the right.
      c.circle(8, 8, 3, silver);
      c.put(8, 5, white);
      c.put(8, 8, grey);
      c.fill_rect(12, 6, 1, 4, grey);
    }
  });
}

canvas typewriter_desk() {
  return outlined(24, 16, [](canvas& c) {
    c.fill_rect(0, 8, 24, 2, tan);
    c.hline(0, 23, 8, amber);
    c.vline(1, 10, 15, brown);
    c.vline(22, 10, 15, brown);
    c.fill_rect(6, 4, 11, 4, night);  // the typewriter
    c.fill_rect(9, 1, 5, 4, bone);    // a page in it
    c.hline(10, 12, 2, slate);
    c.hline(7, 15, 6, grey);
  });
}

canvas office_notice() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(1, 1, 14, 14, bone);
    sign_text(c, 2, 2, "STAFF", navy);
    for (int y = 9; y < 14; y += 2) c.hline(3, 12, y, slate);
  });
}

canvas desk_lamp(bool on) {
  canvas c(8, 8);
  c.hline(1, 5, 7, bile);
  c.line(3, 7, 5, 3, teal_dark);
  // The shade is bile when on and teal when off.
  c.fill_polygon({{3, 1}, {7, 1}, {8, 4}, {2, 4}}, on ? bile : teal);
  c.outline(ink);
  // When on, a translucent light strip under the shade at row 5, drawn after outline(ink).
  if (on) c.hline(3, 6, 5, with_alpha(cream, 160));
  return c;
}

canvas coat_stand() {
  return outlined(8, 24, [](canvas& c) {
    c.vline(4, 2, 22, brown);
    c.line(1, 3, 4, 2, brown);
    c.line(7, 3, 4, 2, brown);
    c.fill_rect(1, 4, 3, 9, shadow);  // a long coat left behind
    c.hline(2, 6, 23, umber);
  });
}

canvas waste_basket() {
  return outlined(8, 8, [](canvas& c) {
    c.fill_rect(2, 3, 4, 5, shadow);
    c.put(3, 2, bone);
    c.put(4, 1, white);
  });
}

void draw_office_extras(tile_sheet& s, bool after) {
  namespace of = tiles::office;
  s.place(of::COMPUTER_DESK, {computer_desk(false, after), computer_desk(true, after)});
  s.place(of::FILING, {filing_cabinet(false, after), filing_cabinet(true, after)});
  s.place(of::BOOKSHELF, bookshelf(after));
  s.place(of::HOSPITAL_MAP, hospital_map(after));
  s.place(of::OFFICE_CHAIR, office_chair(after));
  // Each papers tile is drawn by loose_papers with its own id, so the two scatter differently.
  for (int n : {of::PAPERS, of::PAPERS_B}) s.tile(n, [n](canvas& c) { loose_papers(c, n); });
  // The safe and the desk lamp each take two frames. The safe's first frame depends on after.
  s.place(of::SAFE, {safe(after), safe(true)});
  s.place(of::TYPEWRITER_DESK, typewriter_desk());
  s.place(of::NOTICE, office_notice());
  s.place(of::SIGN_RECORDS, plate(4, "RECORDS", linen, navy));
  s.place(of::DESK_LAMP, {desk_lamp(false), desk_lamp(true)});
  s.place(of::COAT_STAND, coat_stand());
  s.place(of::BIN, waste_basket());
}

canvas certificate() {
  return outlined(16, 16, [](canvas& p) {
    // A framed certificate.
    p.fill_rect(1, 2, 14, 11, amber);
    p.fill_rect(2, 3, 12, 9, cream);
    p.hline(4, 11, 5, umber);
    p.hline(5, 10, 7, tan);
    p.fill_circle(10, 10, 1, red);
  });
}

// Builds the plain or the after office. Like the lobby, after dims everything first, then adds
// marks from one fixed-seed dice.
tile_sheet office_sheet(bool after) {
  tile_sheet s;
  draw_kit(s, office_theme);
  s.place(kit::WALL_PANEL, certificate());
  draw_office_extras(s, after);
  if (after) {
    // Dimming comes before the marks, so the paper, boards and blood are not darkened.
    dim_all(s.image());
    namespace k = tiles::kit;
    dice d(0x0ff1ce99u);
    // Paper underfoot and the windows boarded from inside.
    for (int n : {k::FLOOR_CRACK, k::FLOOR_STAIN, k::FLOOR_BACK_MAT})
      s.touch(n, 1, 1, [&](canvas& c) {
        // Each floor tile gets one silver paper sheet at a rolled position with a grey mark. The
        // three tiles take rolls in the order listed.
        const int x = d.range(0, 4), y = d.range(2, 5);
        c.fill_rect(x, y, 4, 2, silver);
        c.put(x + 1, y, grey);
      });
    // WINDOW and WINDOW_B are block entries whose n is touched over 2 by 2 tiles. The boards span
    // 16 pixels.
    for (const tiles::block& w : {k::WINDOW, k::WINDOW_B})
      s.touch(w.n, 2, 2, [](canvas& c) {
        // Two boards, at rows 2 and 7. Each is 3 rows of brown with a tan top and an ink shadow
        // row below (y + 3), nailed at x = 2 and 13.
        for (int y : {2, 7}) {
          c.fill_rect(0, y, 16, 3, brown);
          c.hline(0, 15, y, tan);
          c.hline(0, 15, y + 3, ink);
          c.put(2, y + 1, slate);
          c.put(13, y + 1, slate);
        }
      });
    // The splash is at a fixed spot (4,3) but still draws from the shared dice, after the paper
    // rolls.
    s.touch(k::LOWER_B, 1, 1, [&](canvas& c) { blood_splash(c, 4, 3, 2, d, true); });
  }
  return s;
}

// ---------------------------------------------------------------- theatre

canvas operating_table() {
  return outlined(32, 16, [](canvas& c) {
    // The padded teal top comes first. Then a bone sheet, a silver ellipse for the shape beneath
    // it, and an opaque blood patch at the top.
    c.fill_rect(2, 4, 28, 3, teal);  // the padded top
    c.hline(2, 29, 4, sky);
    c.fill_rect(3, 2, 18, 2, bone);  // a sheet, a shape under it
    c.fill_ellipse(12, 2, 8, 1, silver);
    c.fill_rect(14, 0, 6, 2, with_alpha(blood, 255));
    c.fill_rect(12, 7, 8, 3, silver);  // the column
    c.fill_rect(14, 10, 4, 4, grey);
    c.fill_rect(9, 14, 14, 2, slate);
    // The blood line at x = 16 runs down the column from row 7 to row 12.
    c.vline(16, 7, 12, blood_dark);  // dripped down its side
  });
}

// Placed as {off, on}. The three bulbs are white when on and slate when off.
canvas surgical_lamp(bool on) {
  canvas c(24, 16);
  c.vline(12, 0, 4, grey);
  c.fill_ellipse(12, 7, 9, 3, silver);
  c.hline(4, 20, 5, white);
  for (int k = 0; k < 3; ++k) c.fill_circle(7 + k * 5, 8, 1, on ? white : slate);
  c.outline(ink);
  // When on, a cone of light is added below the lamp after the outline. At row y it spans 12 ± (y
  // - 6): x 7..17 at row 11 and x 3..21 at row 15. The dither level 9 - (y - 11) falls from 9 to
  // 5, so the beam thins as it spreads.
  if (on)
    for (int y = 11; y < 16; ++y)
      for (int x = 12 - (y - 6); x <= 12 + (y - 6); ++x)
        if (x >= 0 && x < 24 && bayer_on(x, y, 9 - (y - 11))) c.put(x, y, with_alpha(white, 110));
  return c;
}

canvas instrument_tray() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(1, 5, 14, 2, silver);
    c.hline(1, 14, 5, white);
    c.vline(3, 7, 14, grey);
    c.vline(12, 7, 14, grey);
    c.fill_rect(2, 14, 2, 2, dusk);
    c.fill_rect(11, 14, 2, 2, dusk);
    // Scalpel and scissors are single lines, and the swab is a blood block at the right.
    c.line(3, 4, 7, 3, white);  // scalpel, scissors, a bloody swab
    c.line(8, 4, 10, 2, grey);
    c.fill_rect(11, 3, 3, 2, blood);
  });
}

canvas scrub_sink() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(1, 6, 14, 4, white);
    c.hline(1, 14, 9, silver);
    c.fill_rect(3, 10, 10, 4, silver);
    c.vline(7, 2, 5, grey);  // a long surgeon's tap
    c.hline(7, 10, 2, grey);
    c.put(10, 3, with_alpha(sky, 180));
    // A blood stripe across the basin.
    c.fill_rect(5, 7, 6, 1, blood);
  });
}

canvas xray_viewer() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(1, 1, 14, 13, white);
    c.fill_rect(2, 2, 12, 11, sky);
    // A skull, the film pinned up to the light.
    c.fill_circle(8, 6, 3, bone);
    c.fill_rect(6, 9, 5, 2, bone);
    c.put(7, 6, night);
    c.put(9, 6, night);
    c.hline(6, 10, 10, slate);
    c.rect(1, 1, 14, 13, grey);
  });
}

canvas morgue_drawers(bool open) {
  return outlined(24, 24, [open](canvas& c) {
    c.fill_rect(0, 0, 24, 24, grey);
    // A 3x3 grid of drawers at an 8-pixel step, each with a handle and a name-card pixel.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const int x = 1 + i * 8, y = 1 + j * 8;
        bevel_box(c, x, y, 6, 6, steel, false);
        c.fill_rect(x + 2, y + 3, 2, 1, ink);
        c.put(x + 1, y + 1, bone);  // the name card
      }
    // Open, the middle drawer (x 9, y 9) turns black, and the tray slides out to the right edge
    // with a covered body and a tagged foot.
    if (open) {
      c.fill_rect(8, 9, 8, 6, ink);
      c.fill_rect(6, 13, 18, 3, silver);  // the tray out, a covered body on it
      c.fill_ellipse(14, 12, 7, 1, bone);
      c.fill_rect(20, 11, 3, 2, skin);  // a foot with a tag
      c.put(22, 13, cream);
    }
  });
}

canvas body_bag() {
  return outlined(24, 8, [](canvas& c) {
    // A shadow ellipse with a grey zip line and a rounded end at the left.
    c.fill_ellipse(12, 5, 10, 2, shadow);
    c.hline(3, 20, 4, dusk);
    c.hline(4, 19, 5, grey);  // the zip
    c.fill_circle(4, 4, 2, shadow);
  });
}

canvas theatre_cabinet() {
  return outlined(16, 24, [](canvas& c) {
    c.fill_rect(1, 1, 14, 22, white);
    c.fill_rect(2, 2, 12, 13, with_alpha(sky, 140));
    for (int y : {6, 11}) c.hline(2, 13, y, silver);
    // A fixed seed. Three shelf rows at y = 3, 7 and 12, with a bottle at x = 3..11 in steps of 2
    // when the roll is non-zero. The bottom row is one pixel shorter.
    dice d(0xcab1);
    for (int y : {3, 7, 12})
      for (int x = 3; x < 13; x += 2)
        if (d.range(0, 3))
          c.fill_rect(x, y, 1, 3 - (y == 12),
                      std::vector<colour>{amber, bile, sky, blood}[d.range(0, 3)]);
    // Solid doors below the glass, split by a grey line at x = 8.
    c.fill_rect(2, 16, 12, 6, silver);
    c.vline(8, 16, 21, grey);
  });
}

canvas gas_machine() {
  return outlined(16, 24, [](canvas& c) {
    // A teal body with two dials. Two cylinders on top, navy and silver. A hose runs from (12,14)
    // to the mask at the top right.
    c.fill_rect(2, 8, 12, 12, teal);
    c.hline(2, 13, 8, sky);
    c.fill_circle(5, 11, 1, bone);
    c.fill_circle(9, 11, 1, bone);
    c.fill_rect(3, 1, 3, 7, navy);  // the cylinders
    c.fill_rect(9, 2, 3, 6, silver);
    c.line(12, 14, 15, 7, slate);  // the hose and mask
    c.fill_rect(13, 5, 3, 2, with_alpha(sky, 200));
    c.fill_rect(3, 20, 2, 4, slate);
    c.fill_rect(11, 20, 2, 4, slate);
  });
}

canvas drain() {
  canvas c(8, 8);
  // The drain with a blood trickle running into it from the upper right.
  c.fill_ellipse(4, 4, 3, 1, ink);
  c.hline(2, 6, 4, dusk);
  c.put(6, 2, blood_dark);
  c.put(5, 3, blood);
  return c;
}

void draw_theatre_extras(tile_sheet& s) {
  namespace th = tiles::theatre;
  s.place(th::OPERATING_TABLE, operating_table());
  s.place(th::SURGICAL_LAMP, {surgical_lamp(false), surgical_lamp(true)});
  s.place(th::TRAY, instrument_tray());
  s.place(th::SINK, scrub_sink());
  s.place(th::XRAY, xray_viewer());
  s.place(th::MORGUE_DRAWERS, {morgue_drawers(false), morgue_drawers(true)});
  s.place(th::BODY_BAG, body_bag());
  s.place(th::CABINET, theatre_cabinet());
  s.place(th::GAS_MACHINE, gas_machine());
  s.place(th::DRAIN, drain());
  // Both theatre signs are 4 tiles wide. THEATRE is on teal with white text, MORGUE on dark_steel
  // with bone text.
  s.place(th::SIGN_THEATRE, plate(4, "THEATRE", {teal_dark, teal, teal, sky}, white));
  s.place(th::SIGN_MORGUE, plate(4, "MORGUE", dark_steel, bone));
}

canvas organ_chart() {
  return outlined(16, 16, [](canvas& p) {
    // A chart of the body's organs.
    p.fill_rect(1, 1, 14, 14, bone);
    // A skin-coloured figure with red and blood organ marks, and two slate labels at the sides.
    p.fill_circle(8, 4, 2, skin);
    p.fill_rect(6, 6, 5, 7, skin);
    p.fill_rect(7, 7, 1, 2, red);
    p.fill_rect(9, 8, 1, 3, blood);
    p.hline(2, 4, 4, slate);
    p.hline(12, 14, 9, slate);
  });
}

tile_sheet theatre_sheet() {
  tile_sheet s;
  draw_kit(s, theatre_theme);
  s.place(kit::WALL_PANEL, organ_chart());
  draw_theatre_extras(s);
  return s;
}

// ---------------------------------------------------------------- stairwell

canvas stairwell_lift(int f) {
  // Four frames, f = 0..3. half = 6 - 2f gives door leaves of 6, 4, 2 and 0 pixels. Frame 3 shows
  // the empty shaft.
  canvas c(16, 32);
  c.fill_rect(0, 0, 16, 32, dusk);
  c.rect(0, 0, 16, 32, ink);
  c.vline(1, 1, 31, slate);
  c.fill_rect(2, 2, 12, 30, ink);
  const int half = 6 - f * 2;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < half; ++i) {
      const int x = side ? 13 - i : 2 + i;
      // A grey fleck falls where (i + y) % 9 == 0, giving diagonal scuffs. The outer column of
      // each leaf is silver.
      for (int y = 2; y < 32; ++y) c.put(x, y, (i + y) % 9 == 0 ? grey : (i == 0 ? silver : slate));
    }
  // The seams are drawn only when leaves exist. At f = 3, half is 0 and only the cables show.
  if (half > 0) c.vline(2 + half, 2, 31, ink), c.vline(13 - half, 2, 31, ink);
  if (f == 3) {
    // The shaft: cables and nothing else.
    c.vline(6, 2, 31, shadow);
    c.vline(9, 2, 31, shadow);
  }
  return c;
}

// The label is drawn at x = 3. draw_stairwell_extras passes single-character labels only.
canvas floor_sign(const char* floor) {
  canvas c(8, 8);
  bevel_box(c, 1, 1, 6, 7, {blood_dark, blood, red, rust});
  sign_text(c, 3, 2, floor, white);
  return c;
}

canvas hose_reel() {
  return outlined(16, 16, [](canvas& c) {
    c.fill_rect(1, 1, 14, 14, red);
    c.rect(1, 1, 14, 14, blood);
    // Three rings of coiled hose around a slate hub, on a red box with a rust band across row 2.
    c.circle(8, 8, 5, ink);
    c.circle(8, 8, 4, amber);
    c.circle(8, 8, 3, rust);
    c.fill_circle(8, 8, 1, slate);
    c.hline(2, 13, 2, rust);
  });
}

canvas emergency_light(bool on) {
  canvas c(8, 8);
  c.fill_rect(1, 3, 6, 3, on ? red : blood_dark);
  c.hline(1, 6, 3, on ? rust : blood);
  c.fill_rect(2, 6, 4, 1, slate);
  c.outline(ink);
  // When on, faint red pixels fall on alternate columns below (row 7) and above (row 1) the light.
  // They are added after the outline.
  if (on)
    for (int x = 0; x < 8; x += 2)
      c.put(x, 7, with_alpha(red, 110)), c.put(x + 1, 1, with_alpha(red, 90));
  return c;
}

canvas caution_tape() {
  canvas c(24, 8);
  for (int x = 0; x < 24; ++x)
    for (int y = 3; y < 6; ++y)
      c.put(x, y + (x / 12 == 1 ? (x - 12) / 6 : 0), ((x + y) / 2) % 2 ? amber : ink);
  return c;
}

canvas arrow_plate(bool up) {
  canvas c(8, 8);
  bevel_box(c, 1, 1, 6, 6, {teal_dark, teal, teal, sky});
  // The same drawing points up or down. Up: tip pixels on row 2, the wide row 3 across x 2..5, and
  // the shaft in rows 3..5. Down mirrors this from row 5 with dir = -1.
  const int y0 = up ? 2 : 5, dir = up ? 1 : -1;
  c.put(3, y0, white);
  c.put(4, y0, white);
  c.hline(2, 5, y0 + dir, white);
  // min and max order the shaft's two ends, which come out reversed when dir is -1.
  c.vline(3, std::min(y0 + dir, y0 + 3 * dir), std::max(y0 + dir, y0 + 3 * dir), white);
  c.vline(4, std::min(y0 + dir, y0 + 3 * dir), std::max(y0 + dir, y0 + 3 * dir), white);
  return c;
}

canvas window_slit() {
  canvas c(8, 16);
  c.rect(1, 0, 6, 16, ink);
  c.rect(2, 1, 4, 14, slate);
  // Faint grey marks at rows 2, 5, 8, 11 and 14 on the glass.
  for (int y = 2; y < 15; y += 3) c.hline(3, 4, y, with_alpha(grey, 150));
  return c;
}

canvas wall_ladder() {
  canvas c(8, 8);
  // The rails span the full tile height with a single rung at rows 3..4, so stacked ladder tiles
  // join into a continuous ladder.
  c.vline(1, 0, 7, grey);
  c.vline(6, 0, 7, grey);
  c.vline(0, 0, 7, ink);
  c.vline(7, 0, 7, ink);
  c.hline(2, 5, 3, silver);
  c.hline(2, 5, 4, ink);
  return c;
}

canvas ladder_top() {
  canvas c(8, 8);
  c.vline(1, 2, 7, grey);
  c.vline(6, 2, 7, grey);
  c.vline(0, 2, 7, ink);
  c.vline(7, 2, 7, ink);
  // The top piece closes the rails with a bar across row 1. Its rails start at row 2, and it has a
  // rung at row 6.
  c.hline(0, 7, 1, ink);
  c.hline(1, 6, 2, silver);
  c.hline(2, 5, 6, silver);
  return c;
}

canvas barricade() {
  return outlined(32, 16, [](canvas& c) {
    // Two planks lean at the sides. A board sits across rows 8..10, an upside-down chair on top
    // and a mattress below. The tape line is drawn last across all of them.
    c.fill_polygon({{0, 15}, {5, 4}, {9, 5}, {4, 15}}, brown);  // planks leaning
    c.fill_polygon({{26, 15}, {29, 2}, {32, 3}, {30, 15}}, tan);
    c.fill_rect(6, 8, 18, 3, umber);
    c.hline(6, 23, 8, brown);
    c.fill_rect(10, 2, 6, 6, navy);  // a chair upside down on top
    c.vline(11, 0, 2, slate);
    c.vline(15, 0, 2, slate);
    c.fill_rect(8, 11, 14, 5, slate);  // a mattress
    c.hline(8, 21, 11, grey);
    c.line(3, 9, 28, 12, amber);  // and tape across it all
  });
}

void draw_stairwell_extras(tile_sheet& s) {
  namespace st = tiles::stairwell;
  s.place(st::LIFT, {stairwell_lift(0), stairwell_lift(1), stairwell_lift(2), stairwell_lift(3)});
  // Labels for FLOOR_SIGN[0..5] in order: B, G, 1, 2, 3, 4.
  const char* floors[] = {"B", "G", "1", "2", "3", "4"};
  for (int k = 0; k < 6; ++k) s.place(st::FLOOR_SIGN[k], floor_sign(floors[k]));
  s.place(st::HOSE_REEL, hose_reel());
  s.place(st::EMERGENCY_LIGHT, {emergency_light(false), emergency_light(true)});
  s.place(st::CAUTION_TAPE, caution_tape());
  s.place(st::SIGN_UP, arrow_plate(true));
  s.place(st::SIGN_DOWN, arrow_plate(false));
  s.place(st::WINDOW_SLIT, window_slit());
  s.place(st::LADDER, wall_ladder());
  s.place(st::LADDER_TOP, ladder_top());
  s.place(st::SIGN_ROOF, plate(2, "ROOF", linen, navy));
  s.place(st::BARRICADE, barricade());
}

canvas evacuation_plan() {
  return outlined(16, 16, [](canvas& p) {
    // "You are here": the evacuation plan.
    p.fill_rect(1, 1, 14, 14, bone);
    // The header band and the plan lines are drawn as in the office plan. A red "you are here"
    // square sits at (10,10), with an exit path in bile.
    p.fill_rect(1, 1, 14, 3, bile);
    p.rect(3, 5, 10, 8, navy);
    p.hline(3, 12, 9, navy);
    p.vline(8, 5, 9, navy);
    p.fill_rect(10, 10, 2, 2, red);
    p.line(4, 11, 7, 11, bile);
  });
}

tile_sheet stairwell_sheet() {
  tile_sheet s;
  draw_kit(s, stairwell_theme);
  s.place(kit::WALL_PANEL, evacuation_plan());
  draw_stairwell_extras(s);
  return s;
}

// ---------------------------------------------------------------- Tassalind

canvas neon(bool lit) {
  // A 64x16 sign with the word centred by its measured width in the small5 font. The text starts
  // at row 4.
  canvas c(64, 16);
  c.fill_rect(1, 1, 62, 14, night);
  c.rect(0, 0, 64, 16, ink);
  c.rect(1, 1, 62, 14, shadow);
  const std::string word = "TASSALIND";
  const int w = canvas::text_width(word, font::small5);
  const int x = (64 - w) / 2, y = 4;
  if (lit) {
    // The glow first, then the tube.
    canvas glow(64, 16);
    glow.text(x, y, word, red, font::small5);
    for (int yy = 0; yy < 16; ++yy)
      for (int xx = 0; xx < 64; ++xx)
        if (!glow.solid(xx, yy) && (glow.solid(xx - 1, yy) || glow.solid(xx + 1, yy) ||
                                    glow.solid(xx, yy - 1) || glow.solid(xx, yy + 1)))
          c.put(xx, yy, blood);
    // The tube goes on after the halo, so it covers nothing the halo needs.
    c.text(x, y, word, cream, font::small5);
    // Each column is scanned top to bottom. A cream pixel turns amber when it is on the text's
    // last row (y + 6) or the pixel below is not cream, which shades the underside of each stroke.
    // The downward order matters: the pixel below is checked before it could itself have been
    // changed.
    for (int xx = 0; xx < 64; ++xx)
      for (int yy = y; yy < y + 7; ++yy)
        if (c.at(xx, yy) == cream && (yy == y + 6 || !(c.at(xx, yy + 1) == cream)))
          c.put(xx, yy, amber);
  } else {
    // Unlit, only dusk letters are drawn, with no halo and no shading.
    c.text(x, y, word, dusk, font::small5);
  }
  return c;
}

canvas stage_curtain(bool left) {
  canvas c(16, 32);
  for (int y = 0; y < 32; ++y) {
    // Gathered at the top, swept aside below.
    const int reach = left ? 16 - std::max(0, (y - 14) / 2) : 16;
    const int start = left ? 0 : std::max(0, (y - 14) / 2);
    for (int x = start; x < reach; ++x) {
      // Folds every four columns: red, blood, blood, blood_dark.
      const int f = x % 4;
      c.put(x, y, f == 0 ? red : f == 3 ? blood_dark : blood);
    }
  }
  c.hline(0, 15, 0, amber);
  c.hline(0, 15, 1, rust);
  // Cream fringe pixels every third column below the amber and rust pelmet.
  for (int x = 1; x < 16; x += 3) c.put(x, 2, cream);  // the gold fringe
  c.outline(ink);
  return c;
}

canvas disco_ball(int f) {
  canvas c(16, 16);
  c.vline(8, 0, 3, grey);
  c.fill_circle(8, 8, 5, slate);
  // Only pixels still slate from the fill are recoloured, so the facets stay inside the ball. The
  // cell index moves with f, so the pattern shifts across the four frames.
  for (int y = 3; y < 14; ++y)
    for (int x = 3; x < 14; ++x)
      if (c.at(x, y) == slate) {
        // At f = 0, (x, y) = (4, 4) gives ((4 / 2) + (4 / 2) * 3) % 4 = 0, white. At f = 1 the
        // same pixel gives 0 as well, since (4 + 1) / 2 is still 2.
        const int cell = ((x + f) / 2 + (y / 2) * 3) % 4;
        c.put(x, y, cell == 0 ? white : cell == 1 ? silver : cell == 2 ? grey : sky);
      }
  c.outline(ink);
  // Flecks of light thrown about the room.
  dice d(0xd15c0u + f);
  for (int k = 0; k < 4; ++k) c.put(d.range(0, 15), d.range(0, 15), with_alpha(cream, 200));
  return c;
}

canvas jukebox(bool lit) {
  return outlined(16, 24, [lit](canvas& c) {
    c.fill_rect(1, 6, 14, 18, brown);
    // Every lit/unlit pair in this lambda swaps to the darker colour when off: the arch, its inner
    // glow, the record window, the grille lines and the side lights.
    c.fill_ellipse(8, 7, 7, 6, lit ? amber : rust);
    c.fill_ellipse(8, 7, 5, 4, lit ? cream : brown);
    c.fill_rect(3, 6, 10, 5, lit ? blood : blood_dark);  // the record window
    c.fill_circle(8, 9, 2, ink);
    for (int y = 14; y < 22; y += 2) c.hline(3, 12, y, lit ? amber : umber);
    c.vline(1, 6, 23, lit ? red : blood);
    c.vline(14, 6, 23, lit ? red : blood);
  });
}

canvas speaker() {
  return outlined(16, 24, [](canvas& c) {
    // A shadow cabinet with two cones: a larger one at the top (radius 4) and a smaller one below
    // (radius 3).
    c.fill_rect(1, 1, 14, 22, shadow);
    c.rect(1, 1, 14, 22, dusk);
    c.fill_circle(8, 7, 4, ink);
    c.circle(8, 7, 4, slate);
    c.fill_circle(8, 7, 1, dusk);
    c.fill_circle(8, 17, 3, ink);
    c.circle(8, 17, 3, slate);
  });
}

canvas mic_stand() {
  return outlined(8, 24, [](canvas& c) {
    c.fill_rect(3, 1, 3, 4, silver);
    c.hline(3, 5, 2, grey);
    c.vline(4, 5, 21, grey);
    // The two feet splay from the base of the pole at (4,21) to the bottom corners.
    c.line(1, 23, 4, 21, slate);
    c.line(7, 23, 4, 21, slate);
  });
}

canvas club_table() {
  return outlined(16, 16, [](canvas& c) {
    // The table top is a thin blood ellipse with a red highlight row above it, on an amber stem
    // with a rust foot.
    c.fill_ellipse(8, 7, 7, 1, blood);
    c.hline(1, 15, 6, red);
    c.vline(8, 9, 14, amber);
    c.hline(5, 11, 15, rust);
    // A translucent red glass holder with an amber and cream flame above.
    c.fill_rect(7, 3, 2, 3, with_alpha(blood, 220));  // a candle in red glass
    c.put(7, 2, amber);
    c.put(7, 1, cream);
  });
}

// Draws into an 8x8 tile: a cross with diagonal points and a white centre. The colour argument
// lets STAR and STAR_B share the drawing.
void hanging_star(canvas& c, colour col) {
  c.vline(3, 1, 6, col);
  c.hline(1, 6, 3, col);
  c.put(2, 2, col);
  c.put(5, 2, col);
  c.put(2, 5, col);
  c.put(5, 5, col);
  c.put(3, 3, white);
  // A single grey pixel at the top for the hanging wire.
  c.vline(3, 0, 0, grey);
}

canvas spot_beam() {
  canvas c(16, 24);
  for (int y = 0; y < 24; ++y) {
    // The beam widens by one pixel on each side every four rows: at row 0 it spans x 6..9, at row
    // 23 x 1..14. Alpha falls from 60 at the top to 37 at the bottom.
    const int half = 2 + y / 4;
    for (int x = 8 - half; x < 8 + half; ++x)
      if (x >= 0 && x < 16) c.put(x, y, with_alpha(cream, 60 - y));
  }
  return c;
}

canvas bar() {
  return outlined(32, 16, [](canvas& c) {
    // A tan counter top with a cream edge over a blood_dark front. Blood panel lines every 6
    // pixels and an amber rail at row 13.
    c.fill_rect(0, 2, 32, 3, tan);
    c.hline(0, 31, 2, cream);
    c.fill_rect(1, 5, 30, 11, blood_dark);
    for (int x = 4; x < 30; x += 6) c.vline(x, 6, 15, blood);
    c.hline(1, 30, 13, amber);
    c.fill_rect(6, 0, 2, 2, with_alpha(sky, 200));  // glasses
    c.fill_rect(20, -1, 2, 3, bile);                // a bottle
  });
}

canvas bar_bottles() {
  return outlined(32, 16, [](canvas& c) {
    c.hline(0, 31, 7, tan);
    c.hline(0, 31, 15, tan);
    // A fixed seed. Two shelves of ten bottles each at x = 1, 4, ..., 28, standing on the planks
    // at rows 7 and 15.
    dice d(0xb077);
    for (int shelf = 0; shelf < 2; ++shelf)
      for (int x = 1; x < 31; x += 3) {
        // Each bottle is h tall, 4..6, and its top row is y = shelf * 8 + 7 - h, so its base sits
        // on the plank row.
        const int h = d.range(4, 6), y = shelf * 8 + 7 - h;
        const colour col = std::vector<colour>{bile, amber, blood, sky, cream, lime}[d.range(0, 5)];
        // The bottle's body starts one row below its top. A single pixel on the left column forms
        // the neck, and a faint white highlight is put under it.
        c.fill_rect(x, y + 1, 2, h - 1, col);
        c.put(x, y, col);
        c.put(x, y + 1, with_alpha(white, 120));
      }
  });
}

void draw_club_extras(tile_sheet& s) {
  namespace cl = tiles::club;
  s.place(cl::NEON, {neon(false), neon(true)});
  s.place(cl::CURTAIN_L, stage_curtain(true));
  s.place(cl::CURTAIN_R, stage_curtain(false));
  s.place(cl::DISCO_BALL, {disco_ball(0), disco_ball(1), disco_ball(2), disco_ball(3)});
  s.place(cl::JUKEBOX, {jukebox(false), jukebox(true)});
  s.place(cl::SPEAKER, speaker());
  s.place(cl::MIC_STAND, mic_stand());
  s.place(cl::TABLE, club_table());
  // Both star tiles go through s.tile, one per colour.
  s.tile(cl::STAR, [](canvas& c) { hanging_star(c, amber); });
  s.tile(cl::STAR_B, [](canvas& c) { hanging_star(c, silver); });
  s.place(cl::BEAM, spot_beam());
  s.place(cl::BAR, bar());
  s.place(cl::BOTTLES, bar_bottles());
}

canvas show_poster() {
  return outlined(16, 16, [](canvas& p) {
    // A show poster: a quiffed dancer mid-move.
    p.fill_rect(1, 1, 14, 14, amber);
    p.fill_rect(2, 2, 12, 12, blood);
    p.fill_polygon({{6, 3}, {11, 3}, {10, 5}, {7, 5}}, ink);  // the quiff
    p.fill_circle(8, 6, 1, skin);
    p.line(8, 8, 8, 11, ink);
    p.line(8, 9, 5, 7, ink);
    p.line(8, 9, 12, 8, ink);
    p.line(8, 11, 6, 13, ink);
    p.line(8, 11, 11, 13, ink);
  });
}

tile_sheet club_sheet() {
  tile_sheet s;
  draw_kit(s, club_theme);
  s.place(kit::WALL_PANEL, show_poster());
  draw_club_extras(s);
  return s;
}

}  // namespace

// Adds the interior sheets to out as file name and image pairs. Sheets built elsewhere (outdoors,
// far, props, roof, decals) are added between them in number order. The two after versions come
// last, under the names of the sheets they replace with an alt suffix: lobby 6 and office 9.
void draw_tiles(picture_list& out) {
  out.push_back({"graphics/!tiles1.png", corridor_sheet().image()});
  out.push_back({"graphics/!tiles2.png", ward_sheet().image()});
  out.push_back({"graphics/!tiles3.png", basement_sheet().image()});
  out.push_back({"graphics/!tiles4.png", outdoors_sheet().image()});
  out.push_back({"graphics/!tiles5.png", chapel_sheet().image()});
  // The lobby and office are built here in their before state. Their after versions are built
  // separately at the end.
  out.push_back({"graphics/!tiles6.png", lobby_sheet(false).image()});
  out.push_back({"graphics/!tiles7.png", far_sheet().image()});
  out.push_back({"graphics/!tiles8.png", props_sheet().image()});
  out.push_back({"graphics/!tiles9.png", office_sheet(false).image()});
  out.push_back({"graphics/!tiles10.png", theatre_sheet().image()});
  out.push_back({"graphics/!tiles11.png", stairwell_sheet().image()});
  out.push_back({"graphics/!tiles12.png", club_sheet().image()});
  out.push_back({"graphics/!tiles13.png", roof_sheet().image()});
  out.push_back({"graphics/!tiles14.png", decals_sheet().image()});
  // Built from the same function as entry 6, with after set. The sheet has the same tile layout,
  // dimmed and marked.
  out.push_back({"graphics/!tiles6alt.png", lobby_sheet(true).image()});
  out.push_back({"graphics/!tiles9alt.png", office_sheet(true).image()});
}

}  // namespace pic
