// Where everything lies in the world's tile sheets: the set of each theme and
// the tile numbers of its floors, walls, doors, lamps and furniture, for the
// programs that build rooms from them. Nothing here depends on anything else.
//
// Sheets: tile set s is "graphics/!tiles<s+1>.png", 256 tiles of 8 x 8 drawn
// at scale 4 (32 x 32 on screen), 16 tiles to a row: tile n lies in row n / 16,
// column n % 16; tile 0 is the empty tile and stays blank in every sheet.
//
// Objects bigger than one tile (`block`) lie in the sheet exactly as in the
// room: cell (col, row) of the object is tile n + 16 * row + col, so a sheet
// macro between the block's corners pastes the whole object.
//
// Animated objects (`strip`) lay their frames side by side to the right of
// the first: frame f of a w x h object starts w * f tiles right of frame 0.
// They move through switches: a switch steps each cell linked to it to that
// tile's animation link, then keeps stepping on the room's ticks while the
// cell's tile has a non-zero Auto-animate value. To animate a whole object,
// link every cell of it to the switch and give its tiles
//   anim[frame f cell] = frame f+1 same cell   (`strip::next`)
//   Auto-animate 1 ("1 x 1") on the frames that should run on by themselves,
//   0 on the frame where the object should rest.
// A touch always takes at least two steps (one at once, one on the next
// tick), and the ticks go on while the tile just reached has a non-zero
// Auto-animate. So the strips come in the kinds of `ANIMATIONS` below:
//   once:   shut, ajar, wide, open: Auto-animate 1 on the frames between the
//           second and the last, 0 on the rest; the last links to itself.
//           Use a one-time switch (kind 1): it rests open.
//   cycle:  off, flicker, on, flicker, looping: Auto-animate 0 everywhere;
//           each touch moves two frames, from off to on or back.
//   toggle: two frames for a switch's own tile (a lever, a button): the
//           switch steps its own tile once per flip, so each links to the
//           other. Linked to another switch instead, make the last frame link
//           to itself, or the two steps of a touch bring it straight back.
// A block-anchored animation (Auto-animate "2 x 2" and so on) also works with
// these layouts, but its anchor cell runs one frame ahead of the rest of the
// block, so the strips here prefer per-cell links.
//
// Room layout the interior sets are drawn for, counted in tiles from the top
// of a 15-row screen (the hero is 3.5 tiles tall, his feet on a floor row):
//   rows 0-1   CEILING           row 6     DADO (rail)
//   row 2      CORNICE           rows 7-9  LOWER wall
//   rows 3-5   UPPER wall        row 10    SKIRTING
//   rows 11    FLOOR_BACK        rows 12-13 FLOOR, row 14 FLOOR_FRONT
// A DOOR (2 x 4) stands on rows 7-10, its bottom row in place of the
// skirting; a WINDOW (2 x 2) sits in rows 3-4; a CEILING_LAMP (2 x 1) hangs
// in row 1.
//
// Planes: the kit's shell (ceiling, walls, floors, doors, windows) is
// opaque but for the window panes. Every other tile (lamps, signs, switches,
// furniture, decals) has a clear background and is meant for a plane in front
// of the shell: put the shell on one plane and the fittings on the game plane,
// of the same size, so they scroll together and the switch-driven doors and
// lamps (which only animate on the game plane) lie there too. Windows go in
// the shell plane in place of wall tiles, so the far background plane (set
// FAR) and the world's background picture show through their clear panes; an
// open door shows a dark doorway.
#pragma once

namespace tiles {

constexpr int SHEET_COLUMNS = 16;
constexpr int SHEET_TILES = 256;

struct tile {
  int set = 0;
  int n = 0;
};

struct block {
  int n, w, h;
  constexpr int at(int col, int row) const { return n + row * SHEET_COLUMNS + col; }
};

struct strip {
  int n, w, h, frames;
  constexpr block frame(int f) const { return {n + f * w, w, h}; }
  constexpr int at(int f, int col, int row) const { return frame(f).at(col, row); }
  // The animation link of a tile of frame f: the same cell of the next frame,
  // the last frame leading back to the first when the strip loops.
  constexpr int next(int f, int col, int row, bool loop) const {
    return f + 1 < frames ? at(f + 1, col, row) : (loop ? at(0, col, row) : at(f, col, row));
  }
};

// clang-format off
// ------------------------------------------------------------------ tile sets

constexpr int CORRIDOR = 0;   // hospital corridors: teal tiles, lino, ward doors
constexpr int WARD = 1;       // the wards: pale walls, beds, curtains, monitors
constexpr int BASEMENT = 2;   // brick and concrete, pipes, boiler, fuse boxes
constexpr int OUTDOORS = 3;   // the grounds at night: facade, paths, trees, fence
constexpr int CHAPEL = 4;     // the hospital chapel: stone, stained glass, pews
constexpr int LOBBY = 5;      // the entrance hall; "!tiles6alt.png" after story flag 3
constexpr int FAR = 6;        // far background for the back plane: sky, skyline, hills
constexpr int PROPS = 7;      // loose furniture and clutter for any room
constexpr int OFFICE = 8;     // the records office with the hospital map; alt after map level 2
constexpr int THEATRE = 9;    // operating theatre and morgue
constexpr int STAIRWELL = 10; // stairs, lifts, fire doors
constexpr int CLUB = 11;      // Tassalind, the dream dance hall
constexpr int ROOF = 12;      // the rooftop and the last door
constexpr int DECALS = 13;    // blood, cracks, shadows, light pools, foreground shapes

constexpr int SETS = 14;

// Suggested tile properties (the tile definition file's values).
constexpr int SPECIAL_BACKGROUND_SCROLL = 2;
constexpr int SPECIAL_SIGNPOST = 3;
constexpr int AUTO_1X1 = 1;

// ------------------------------------------------------------------ the room kit
// Every interior set (CORRIDOR, WARD, BASEMENT, CHAPEL, LOBBY, OFFICE,
// THEATRE, STAIRWELL, CLUB) has these tiles at these numbers, drawn in its
// own materials, so one room-building routine serves them all.
namespace kit {

constexpr int CEILING = 1, CEILING_B = 2, CEILING_VENT = 3;
constexpr int CORNICE = 4, CORNICE_B = 5;             // ceiling meets wall
constexpr int UPPER = 6, UPPER_B = 7, UPPER_CRACK = 8, UPPER_STAIN = 9;
constexpr int DADO = 10, DADO_B = 11;                 // B: rail broken
constexpr int LOWER = 12, LOWER_B = 13, LOWER_CRACK = 14, LOWER_BLOOD = 15;
constexpr int SKIRTING = 16, SKIRTING_B = 17;
constexpr int FLOOR_BACK = 18, FLOOR_BACK_B = 19;     // the floor row against the wall, in its shadow
constexpr int FLOOR = 20, FLOOR_B = 21, FLOOR_STAIN = 22, FLOOR_CRACK = 23;
constexpr int FLOOR_FRONT = 24, FLOOR_FRONT_B = 25;   // the cut edge of the floor, black below
constexpr int VOID = 26;                              // solid black: beyond the room
constexpr int PILLAR = 27, PILLAR_TOP = 28, PILLAR_BASE = 29;  // a one-tile column: top in the cornice row, base in the skirting row
constexpr int FLOOR_BACK_MAT = 30, FLOOR_MAT = 31;    // thresholds to mark a signpost cell (Special SPECIAL_SIGNPOST)

constexpr strip DOOR{32, 2, 4, 4};        // closed, ajar, wide, open (dark doorway)
constexpr block WINDOW{40, 2, 2};         // clear panes
constexpr block WINDOW_B{42, 2, 2};       // the theme's second window: blinds, bars or coloured glass
constexpr block WALL_PANEL{44, 2, 2};     // a notice, painting or plaque for the upper wall
constexpr int VENT = 46, WALL_PIPE = 47;  // WALL_PIPE repeats up and down a wall
constexpr int OUTLET = 62, WALL_CLOCK = 63;
constexpr block LINTEL{106, 2, 1};        // the frame above a door, in the dado row

constexpr strip CEILING_LAMP{72, 2, 1, 4};  // off, flicker, on, flicker: loops
constexpr strip WALL_LAMP{88, 1, 1, 4};     // off, flicker, on, flicker: loops
constexpr strip LEVER{92, 1, 1, 2};         // up, down: the switch's own tile (anim links each to the other)
constexpr strip BUTTON{94, 1, 1, 2};        // off, on

// Stairs seen from the side, one tile of rise for one of run.
constexpr int STAIR_R = 96;       // steps rising to the right, solid below
constexpr int STAIR_L = 97;       // steps rising to the left
constexpr int STAIR_FILL = 98;    // the solid side under a flight
constexpr int LANDING = 99;       // flat top of a flight or a raised floor
constexpr int LANDING_END_L = 100, LANDING_END_R = 101;
constexpr int RAIL_R = 102, RAIL_L = 103;  // handrail following STAIR_R / STAIR_L, one row above them
constexpr int RAIL = 104;         // level railing with posts, above a LANDING
constexpr int RAIL_POST = 105;

}  // namespace kit

// ------------------------------------------------------------------ corridor (set CORRIDOR)
namespace corridor {
constexpr block SIGN_WARD{112, 4, 1};      // "WARD" plate; put a NUMBER tile after it
constexpr int NUMBER[10] = {116, 117, 118, 119, 120, 121, 122, 123, 124, 125};  // plates 0-9
constexpr strip EXIT_SIGN{128, 2, 1, 2};   // "EXIT" over a door: dark, lit
constexpr block ARROW_LEFT{132, 2, 1};
constexpr block ARROW_RIGHT{134, 2, 1};
constexpr block SIGN_XRAY{136, 4, 1};      // "X-RAY"
constexpr block SIGN_STAFF{140, 4, 1};     // "STAFF"
constexpr block EXTINGUISHER{144, 1, 2};
constexpr block WATER_FOUNTAIN{145, 1, 2};
constexpr block BENCH{146, 3, 2};          // a waiting bench against the wall
constexpr block NOTICE_BOARD{149, 2, 2};
constexpr block TROLLEY{151, 2, 2};
constexpr block WHEELCHAIR{153, 2, 2};
constexpr block GURNEY{155, 3, 1};         // a stretcher on wheels, sheet bloodied
constexpr block IV_STAND{158, 1, 3};       // a drip stand, its bag red
constexpr block HANDRAIL{159, 1, 1};       // repeats along the lower wall
constexpr block BLOOD_TRAIL{171, 3, 1};    // smeared along the floor
constexpr strip SWING_DOORS{176, 4, 4, 3}; // double doors: closed, swinging, open
constexpr block RADIATOR{188, 2, 1};
}  // namespace corridor

// ------------------------------------------------------------------ wards (set WARD)
namespace ward {
constexpr block BED{112, 3, 2};            // head at the left, made and empty
constexpr block BED_PATIENT{115, 3, 2};    // someone under the sheet
constexpr block BED_BLOODY{118, 3, 2};     // torn sheet, blood
constexpr strip CURTAIN{121, 2, 4, 2};     // a bed curtain on its rail: drawn, pulled back
constexpr block CABINET{125, 1, 2};        // bedside cabinet with a jug
constexpr strip MONITOR{126, 1, 2, 2};     // heart monitor: flat line, beating
constexpr block CHAIR{144, 1, 2};
constexpr block WHEELCHAIR{145, 2, 2};
constexpr block IV_STAND{147, 1, 3};
constexpr block SCREEN{148, 3, 2};         // folding privacy screen
constexpr int VASE = 151;                  // wilted flowers, stands on a cabinet top
constexpr int CLIPBOARD = 152;             // chart hung on the wall
constexpr int BIN = 167;
constexpr block SINK{176, 2, 2};
constexpr block MEDICINE_CABINET{180, 2, 2};
constexpr strip CALL_LIGHT{182, 1, 1, 2};  // over a bed: dark, lit red
constexpr block LOCKER{184, 1, 3};
}  // namespace ward

// ------------------------------------------------------------------ basement (set BASEMENT)
namespace basement {
// Pipes 3 pixels thick along the tile's middle; elbows are named by the two
// sides they join (D down, U up, L left, R right).
constexpr int PIPE_H = 112, PIPE_V = 113;
constexpr int PIPE_DR = 114, PIPE_DL = 115, PIPE_UR = 116, PIPE_UL = 117;
constexpr int PIPE_TEE_D = 118, PIPE_TEE_U = 119, PIPE_CROSS = 120;
constexpr int PIPE_VALVE = 121, PIPE_GAUGE = 122, PIPE_JOINT_H = 123, PIPE_JOINT_V = 124;
constexpr int PIPE_END_L = 125, PIPE_END_R = 126, PIPE_LEAK = 127;
constexpr block BOILER{128, 3, 4};
constexpr strip FUSE_BOX{131, 2, 2, 2};    // power off (red lamp), on (green lamp)
constexpr block CRATE{135, 2, 2};
constexpr block BARREL{137, 1, 2};
constexpr block SHELF{138, 3, 2};          // jars and tins
constexpr block CHAINS{141, 1, 3};         // hanging from the ceiling
constexpr int GRATE = 142, PUDDLE = 143;   // floor tiles
constexpr block WORKBENCH{163, 3, 2};
constexpr strip VALVE_WHEEL{166, 2, 2, 2}; // a wall wheel: shut, turned
constexpr strip BIG_LEVER{170, 1, 2, 3};   // up, middle, down
}  // namespace basement

// ------------------------------------------------------------------ chapel (set CHAPEL)
namespace chapel {
constexpr block PEW{112, 4, 2};
constexpr block ALTAR{116, 3, 2};
constexpr block CROSS{119, 2, 3};
constexpr strip CANDLE{121, 1, 1, 4};      // unlit, catching, lit, guttering: loops
constexpr strip CANDELABRA{125, 1, 2, 2};  // unlit, lit
constexpr block LECTERN{127, 1, 2};
constexpr block LANCET_WINDOW{137, 2, 4};  // tall stained glass, lit from outside
constexpr block ORGAN{144, 3, 4};
constexpr block STATUE{147, 2, 4};         // a robed figure with folded wings
constexpr block HYMN_BOARD{149, 1, 2};
constexpr int RUNNER = 150, RUNNER_BACK = 166;  // red carpet down the aisle, floor rows
constexpr block BELL_ROPE{155, 1, 3};
}  // namespace chapel

// ------------------------------------------------------------------ lobby (set LOBBY)
// The alternative sheet (after the God's first scene) keeps every tile
// number: the lights are out, blood on the floor and desk, chairs knocked
// over, glass cracked, the lift stuck and the clock stopped.
namespace lobby {
constexpr block DESK{112, 4, 2};           // reception desk, seen from the front
constexpr block CHAIRS{116, 3, 2};         // a row of waiting chairs
constexpr block PLANT{119, 1, 2};
constexpr block CLOCK{120, 2, 2};
constexpr strip LIFT{122, 2, 4, 3};        // closed, opening, open
constexpr block COOLER{144, 1, 2};
constexpr block RUG{145, 4, 1};            // a floor row
constexpr block SOFA{149, 3, 2};
constexpr block SIGN_INFO{152, 2, 1};
constexpr strip ENTRANCE{176, 4, 4, 3};    // glass double doors: closed, opening, open
constexpr block VENDING{188, 2, 3};
constexpr block PHONE{190, 1, 2};          // payphone on the wall
constexpr strip LIFT_INDICATOR{236, 2, 1, 2};  // over the lift: dark, lit arrow
constexpr block SIGN_RECEPTION{240, 5, 1};
}  // namespace lobby

// ------------------------------------------------------------------ records office (set OFFICE)
// The alternative sheet (area map level 2) keeps every tile number: the map
// has been torn from the wall, drawers hang open, papers everywhere, the
// lights are out.
namespace office {
constexpr strip COMPUTER_DESK{112, 3, 2, 2};  // screen dark, screen on
constexpr strip FILING{118, 1, 3, 2};         // closed, a drawer open
constexpr block BOOKSHELF{120, 2, 4};
constexpr block HOSPITAL_MAP{122, 4, 3};      // the floor plan pinned to the wall
constexpr block OFFICE_CHAIR{126, 1, 2};
constexpr int PAPERS = 127, PAPERS_B = 143;   // on the floor
constexpr strip SAFE{144, 2, 2, 2};           // shut, open
constexpr block TYPEWRITER_DESK{170, 3, 2};
constexpr block NOTICE{158, 2, 2};
constexpr block SIGN_RECORDS{176, 4, 1};
constexpr strip DESK_LAMP{180, 1, 1, 2};      // off, on; stands on a desk top
constexpr block COAT_STAND{182, 1, 3};
constexpr int BIN = 183;
}  // namespace office

// ------------------------------------------------------------------ theatre and morgue (set THEATRE)
namespace theatre {
constexpr block OPERATING_TABLE{112, 4, 2};
constexpr strip SURGICAL_LAMP{116, 3, 2, 2};  // off, on; hangs from the ceiling
constexpr block TRAY{122, 2, 2};              // instrument trolley
constexpr block SINK{124, 2, 2};
constexpr block XRAY{126, 2, 2};              // a lit viewing box on the wall
constexpr strip MORGUE_DRAWERS{144, 3, 3, 2}; // shut, one drawer out with a body
constexpr block BODY_BAG{150, 3, 1};          // on the floor
constexpr block CABINET{153, 2, 3};           // glass-fronted, bottles
constexpr block GAS_MACHINE{155, 2, 3};
constexpr int DRAIN = 157;
constexpr block SIGN_THEATRE{192, 4, 1};
constexpr block SIGN_MORGUE{196, 4, 1};
}  // namespace theatre

// ------------------------------------------------------------------ stairwell (set STAIRWELL)
// Its kit door is the red fire door; its kit stairs are concrete.
namespace stairwell {
constexpr strip LIFT{112, 2, 4, 4};        // steel doors: shut, ajar, wide, open
constexpr int FLOOR_SIGN[6] = {120, 121, 122, 123, 124, 125};  // "B", "G", "1", "2", "3", "4"
constexpr block HOSE_REEL{126, 2, 2};
constexpr strip EMERGENCY_LIGHT{136, 1, 1, 2};  // off, lit red
constexpr block CAUTION_TAPE{138, 3, 1};
constexpr int SIGN_UP = 141, SIGN_DOWN = 156;
constexpr block WINDOW_SLIT{152, 1, 2};
constexpr int LADDER = 153, LADDER_TOP = 169;   // LADDER repeats up and down
constexpr block SIGN_ROOF{154, 2, 1};
constexpr block BARRICADE{176, 4, 2};          // chairs and planks piled on the stairs
}  // namespace stairwell

// ------------------------------------------------------------------ Tassalind (set CLUB)
namespace club {
constexpr strip NEON{112, 8, 2, 2};        // "TASSALIND" in neon: dark, lit
constexpr block CURTAIN_L{144, 2, 4};      // stage curtains, hanging from the top row
constexpr block CURTAIN_R{146, 2, 4};
constexpr strip DISCO_BALL{148, 2, 2, 4};  // turning: loops
constexpr strip JUKEBOX{156, 2, 3, 2};     // dark, lit
constexpr block SPEAKER{180, 2, 3};
constexpr block MIC_STAND{182, 1, 3};
constexpr block TABLE{183, 2, 2};          // a little table with a candle
constexpr int STAR = 185, STAR_B = 186;    // stars hung on the wall
constexpr block BEAM{201, 2, 3};           // a translucent spotlight beam
constexpr block BAR{224, 4, 2};
constexpr block BOTTLES{228, 4, 2};        // the shelf behind the bar
}  // namespace club

// ------------------------------------------------------------------ the grounds (set OUTDOORS)
// Not a kit set. A street scene on 15 rows: sky (the background picture, no
// tiles) down to the facade, BRICK_BASE in row 10, GRASS in row 11, PATH in
// rows 12-13, PATH_FRONT in row 14.
namespace outdoors {
constexpr int GRASS = 1, GRASS_B = 2;            // the verge against the wall, the hero's back row
constexpr int PATH = 3, PATH_B = 4, PATH_FRONT = 5;  // gravel to walk on; its cut edge
constexpr int PAVING = 6, PAVING_B = 7, PAVING_FRONT = 8;
constexpr int SOIL = 9, SOIL_B = 10;             // under a raised bank
constexpr int PUDDLE = 11, MANHOLE = 12;         // on PATH rows
constexpr int GRASS_TOP = 13;                    // a lawn's top edge against the sky, clear above
constexpr int KERB = 14, LEAVES = 15;
constexpr int BRICK = 16, BRICK_B = 17, BRICK_CRACK = 18, BRICK_IVY = 19, BRICK_IVY_B = 20;
constexpr int BRICK_BASE = 21;                   // the plinth where the wall meets the ground
constexpr int BRICK_COPING = 22;                 // the top of a wall against the sky, clear above
constexpr int DRAINPIPE = 23;                    // repeats up and down a BRICK column
constexpr int GUTTER = 24, SLATES = 25, SLATES_RIDGE = 26;  // eaves, roof, ridge (clear above)
constexpr int WALL_LOW = 27, WALL_LOW_TOP = 28;  // garden wall and its top
constexpr int HEDGE = 29, HEDGE_TOP = 30;
constexpr int FENCE = 31, FENCE_POST = 46;       // iron railings, clear between the bars
constexpr block WINDOW_LIT{32, 2, 2};
constexpr block WINDOW_DARK{34, 2, 2};
constexpr block WINDOW_BROKEN{36, 2, 2};
constexpr block WINDOW_BARRED{38, 2, 2};
constexpr strip GATE{40, 2, 4, 3};               // iron gate: shut, ajar, open
constexpr block CANOPY{64, 4, 1};                // over the main door
constexpr block SIGN_HOSPITAL{68, 4, 1};
constexpr strip LAMP_POST{78, 1, 4, 2};          // dark, lit
constexpr strip MAIN_DOOR{80, 2, 4, 4};          // shut, ajar, wide, open
constexpr block BUSH{104, 2, 2};
constexpr block BENCH{106, 3, 2};
constexpr block BIN{109, 1, 2};
constexpr block TREE{136, 4, 5};                 // its trunk's foot in the bottom row
constexpr block TREE_DEAD{140, 3, 5};
constexpr block GRAVESTONE{144, 1, 2};
constexpr block GRAVE_CROSS{145, 1, 2};
constexpr block SIGNPOST{143, 1, 3};             // a finger post pointing both ways
constexpr block STEPS{147, 3, 1};                // the entrance steps, on the grass row
constexpr int BOLLARD = 150, CONE = 151;
constexpr block AMBULANCE{176, 5, 3};
}  // namespace outdoors

// ------------------------------------------------------------------ far background (set FAR)
// For the back plane, seen through windows and over walls. The wide strips
// repeat seamlessly every 16 tiles.
namespace far {
constexpr int NIGHT_SKY = 1, NIGHT_SKY_B = 2, STARS = 3, STARS_B = 4;  // opaque sky
constexpr block MOON{5, 2, 2};
constexpr block CLOUD{7, 4, 1};      // translucent; suits Special SPECIAL_BACKGROUND_SCROLL
constexpr block CLOUD_B{11, 3, 1};
constexpr int DARK = 14;             // solid night below the skyline
constexpr int GLOW = 15;             // sky over the town, warmer
constexpr int STARS_CLEAR = 16, STARS_CLEAR_B = 17;  // stars alone on clear
constexpr block SKYLINE{32, 16, 3};  // the town: roofs, chimneys, lit windows
constexpr block HILLS{80, 16, 2};    // wooded hills
constexpr block HOSPITAL_FAR{112, 6, 4};  // a far wing of the hospital, lit here and there
constexpr block SPIRE{118, 3, 4};
constexpr block WATER_TOWER{121, 2, 3};
constexpr block TREES{123, 4, 2};
constexpr block FOG{176, 8, 1};      // a translucent bank of fog
}  // namespace far

// ------------------------------------------------------------------ props (set PROPS)
namespace props {
constexpr block CRATE{1, 2, 2};
constexpr block BOXES{3, 2, 2};
constexpr block BARREL{5, 1, 2};
constexpr block BIN{6, 1, 2};
constexpr block CHAIR{7, 1, 2};
constexpr block TABLE{8, 3, 2};
constexpr block BED{11, 3, 2};
constexpr block PLANT{14, 1, 2};
constexpr block MIRROR{15, 1, 2};
constexpr int CRATE_SMALL = 32, BUCKET = 33, PAINT_CAN = 34, BOTTLE = 35, PAPERS = 36;
constexpr int TEDDY = 37, RADIO_SET = 38, STOOL = 39;
constexpr block SACKS{40, 2, 1};
constexpr block CHAIR_FALLEN{42, 2, 1};
constexpr block MATTRESS{44, 3, 1};
constexpr int BOOKS = 47;
constexpr strip TV{48, 2, 2, 2};        // dark, snow
constexpr block WHEELCHAIR{52, 2, 2};
constexpr block ARMCHAIR{54, 2, 2};
constexpr block CABINET{56, 2, 2};
constexpr block DESK{58, 2, 2};
constexpr block TRUNK{60, 2, 2};
constexpr block BOXES_OPEN{62, 2, 2};
constexpr block LOCKERS{80, 3, 3};
constexpr block WARDROBE{83, 2, 4};
constexpr block MOP{85, 1, 3};
constexpr block LADDER{86, 1, 4};
constexpr block IV_STAND{87, 1, 3};
constexpr strip FLOOR_LAMP{88, 1, 3, 2};  // off, on
constexpr block PIANO{90, 3, 3};
constexpr block LONGCASE_CLOCK{93, 1, 4};
constexpr block FRIDGE{94, 2, 3};
constexpr block GURNEY{144, 3, 1};
constexpr block BENCH{147, 3, 2};
constexpr block SOFA{150, 3, 2};
constexpr block BATHTUB{153, 3, 2};
constexpr block WALL_SHELF{156, 4, 1};
constexpr block MANNEQUIN{176, 1, 4};
constexpr int DOLL = 177;
constexpr block CAGE{178, 2, 2};
}  // namespace props

// ------------------------------------------------------------------ rooftop (set ROOF)
// Not a kit set: the roof floor runs along rows 11-14 like a floor, the
// parapet or the stair hut's wall behind it.
namespace roof {
constexpr int FLOOR = 1, FLOOR_B = 2, FLOOR_BACK = 3, FLOOR_FRONT = 4;
constexpr int PARAPET = 5, PARAPET_TOP = 6, PARAPET_CRACK = 7;  // PARAPET_TOP is clear above
constexpr int RAILING = 8, RAILING_POST = 9;
constexpr int PUDDLE = 10, TAR_PATCH = 11;
constexpr block SKYLIGHT{12, 3, 1};             // lit from the room below
constexpr int GUTTER = 15;
constexpr int HUT_WALL = 16, HUT_WALL_B = 17;   // the stair hut
constexpr int HUT_ROOF = 18, HUT_ROOF_L = 19, HUT_ROOF_R = 20;  // its flat roof's edge, clear above
constexpr strip HUT_LAMP{21, 1, 1, 2};          // dark, lit
constexpr block SIGN_NO_ENTRY{23, 4, 1};
constexpr int VENT_CAP = 27;
constexpr int CROW = 30, CROW_B = 31;           // perched, stands on a PARAPET_TOP
constexpr strip LAST_DOOR{32, 2, 4, 4};         // shut with light at its edges, ajar, wide, open on white
constexpr block CHIMNEY{40, 2, 4};
constexpr block WATER_TOWER{42, 3, 5};
constexpr strip ANTENNA{45, 1, 4, 2};           // its warning light dark, lit
constexpr block VENT_PIPE{47, 1, 3};
constexpr strip FAN{96, 2, 2, 2};               // an air unit, its blades turning: loops
constexpr block CLOTHESLINE{100, 4, 2};
constexpr block DISH{104, 2, 2};
}  // namespace roof

// ------------------------------------------------------------------ decals (set DECALS)
// Clear tiles to lay over anything on a plane in front of it: wear, blood,
// shadow, light, and dark foreground shapes for the front plane.
namespace decals {
constexpr int BLOOD_SPLAT[8] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr block BLOOD_BIG{9, 2, 2};
constexpr block BLOOD_BIG_B{11, 2, 2};
constexpr int DRIP[3] = {13, 14, 15};           // running down from the tile's top edge
constexpr int HANDPRINT = 16, HANDPRINT_B = 17;
constexpr block FOOTPRINTS{18, 2, 1};
constexpr int POOL = 20;
constexpr block SMEAR{21, 2, 1};
constexpr int CRACK = 23, CRACK_B = 24, CRACK_C = 29, GRIME = 30, GRIME_B = 31;
constexpr int COBWEB_L = 32, COBWEB_R = 33;     // for a top-left and a top-right corner
constexpr int MOULD = 34, MOULD_B = 35, PAPERS = 36, GLASS = 37;
constexpr block GRAFFITI_HELP{38, 2, 1};
constexpr block GRAFFITI_TASSALIND{40, 5, 1};
constexpr block GRAFFITI_RUN{45, 2, 1};
constexpr int ARROW_SCRAWL = 47;
constexpr int SHADOW_TOP = 48, SHADOW_BOTTOM = 49, SHADOW_LEFT = 50, SHADOW_RIGHT = 51;  // fading toward the named edge
constexpr int SHADOW = 52, DARK = 53, SHADOW_CORNER_L = 54, SHADOW_CORNER_R = 55;
constexpr block LIGHT_POOL{56, 4, 1};           // lamplight on a floor row
constexpr block MOON_PATCH{60, 3, 1};           // moonlight through a window, on the floor
constexpr int GLINT = 63;
constexpr block LIGHT_CONE{64, 2, 3};           // from a CEILING_LAMP down to the floor
constexpr block WINDOW_LIGHT{66, 2, 3};         // a slanting shaft from a window
constexpr block FOG{68, 4, 1};
constexpr block FOG_B{72, 4, 1};
constexpr int DUST = 76;
constexpr int FG_PILLAR = 84, FG_CHAIN = 86, FG_CABLE = 87;  // near-black, for the front plane; repeat down
constexpr block FG_CABLES{88, 2, 1};
constexpr block FG_PLANT{90, 2, 2};
constexpr int FG_RAILING = 92, FG_BEAM = 93, FG_PIPE = 94, FG_PIPE_V = 95;
}  // namespace decals

// ------------------------------------------------------------------ the area map
// The floor plan "graphics/!map11<level>.png" is 160 x 110, drawn at scale 4
// with its top-left corner 40 pixels below the screen's top-left, so it fills
// the screen under that strip. Level 1 is a torn scrap with the ground floor,
// level 2 the whole sheet but the roof, level 3 everything with the notes
// someone scrawled on it. Each room below is its stretch of its floor's
// corridor line, in picture pixels; a room's marker line (mapx1, mapy1,
// mapx2, mapy2, in screen pixels from the screen centre) runs from
// marker_x(x0), marker_y(y) to marker_x(x1), marker_y(y).
namespace area_map {
struct room {
  int x0, x1, y;
};
constexpr int marker_x(int px) { return -320 + 4 * px; }
constexpr int marker_y(int py) { return -200 + 4 * py; }

constexpr int ROOF_LINE = 16, UPPER_LINE = 36, GROUND_LINE = 64, BASEMENT_LINE = 93;
constexpr room ROOF{10, 150, ROOF_LINE};
constexpr room STAIRS_UP{10, 22, UPPER_LINE}, OFFICE{24, 62, UPPER_LINE}, THEATRE{66, 102, UPPER_LINE},
    MORGUE{106, 130, UPPER_LINE}, LIFT{134, 150, UPPER_LINE};
constexpr room LOBBY{10, 38, GROUND_LINE}, CORRIDOR{42, 90, GROUND_LINE}, WARDS{94, 122, GROUND_LINE},
    CHAPEL{126, 150, GROUND_LINE};
constexpr room STAIRS_DOWN{10, 26, BASEMENT_LINE}, BOILER{30, 70, BASEMENT_LINE}, STORES{74, 108, BASEMENT_LINE},
    TUNNEL{112, 150, BASEMENT_LINE};
}  // namespace area_map

// ------------------------------------------------------------------ every animated strip
enum class motion { once, cycle, toggle };

struct animation {
  int set;
  strip frames;
  motion kind;
};

// The kit's strips, in each interior set.
constexpr int KIT_SETS[] = {CORRIDOR, WARD, BASEMENT, CHAPEL, LOBBY, OFFICE, THEATRE, STAIRWELL, CLUB};
constexpr animation KIT_ANIMATIONS[] = {
    {0, kit::DOOR, motion::once},         {0, kit::CEILING_LAMP, motion::cycle},
    {0, kit::WALL_LAMP, motion::cycle},   {0, kit::LEVER, motion::toggle},
    {0, kit::BUTTON, motion::toggle},
};  // set: any of KIT_SETS

// The strips of the single sets.
constexpr animation ANIMATIONS[] = {
    {CORRIDOR, corridor::EXIT_SIGN, motion::toggle},   {CORRIDOR, corridor::SWING_DOORS, motion::once},
    {WARD, ward::CURTAIN, motion::toggle},             {WARD, ward::MONITOR, motion::toggle},
    {WARD, ward::CALL_LIGHT, motion::toggle},          {BASEMENT, basement::FUSE_BOX, motion::toggle},
    {BASEMENT, basement::VALVE_WHEEL, motion::toggle}, {BASEMENT, basement::BIG_LEVER, motion::once},
    {CHAPEL, chapel::CANDLE, motion::cycle},           {CHAPEL, chapel::CANDELABRA, motion::toggle},
    {LOBBY, lobby::LIFT, motion::once},                {LOBBY, lobby::ENTRANCE, motion::once},
    {LOBBY, lobby::LIFT_INDICATOR, motion::toggle},    {OFFICE, office::COMPUTER_DESK, motion::toggle},
    {OFFICE, office::FILING, motion::toggle},          {OFFICE, office::SAFE, motion::toggle},
    {OFFICE, office::DESK_LAMP, motion::toggle},       {THEATRE, theatre::SURGICAL_LAMP, motion::toggle},
    {THEATRE, theatre::MORGUE_DRAWERS, motion::toggle}, {STAIRWELL, stairwell::LIFT, motion::once},
    {STAIRWELL, stairwell::EMERGENCY_LIGHT, motion::toggle}, {CLUB, club::NEON, motion::toggle},
    {CLUB, club::DISCO_BALL, motion::cycle},           {CLUB, club::JUKEBOX, motion::toggle},
    {OUTDOORS, outdoors::GATE, motion::once},          {OUTDOORS, outdoors::LAMP_POST, motion::toggle},
    {OUTDOORS, outdoors::MAIN_DOOR, motion::once},     {PROPS, props::TV, motion::toggle},
    {PROPS, props::FLOOR_LAMP, motion::toggle},        {ROOF, roof::HUT_LAMP, motion::toggle},
    {ROOF, roof::LAST_DOOR, motion::once},             {ROOF, roof::ANTENNA, motion::toggle},
    {ROOF, roof::FAN, motion::toggle},
};

// Tiles whose Special property suits them: signpost thresholds in every
// interior set, and the far set's drifting clouds.
constexpr int SIGNPOST_TILES[] = {kit::FLOOR_BACK_MAT, kit::FLOOR_MAT};  // in each of KIT_SETS
constexpr block BACKGROUND_SCROLL_TILES[] = {far::CLOUD, far::CLOUD_B};  // in set FAR
// clang-format on

}  // namespace tiles
