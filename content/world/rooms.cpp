// The rooms of world 1, Pelloquin General hospital in a dream, and what each
// holds for the story. The table at the bottom is the world: room number,
// name and theme, its doors (each names the door it comes out of), objects
// and signposts; the functions above it only furnish the rooms.
//
// The story's walk through them:
//   1 Ward          the game starts here; the opening scene walks the hero
//                   past the mirror ("Is that my own head?")
//   3 Entrance hall the Preacher (scene 1) sends him for dancing shoes; the
//                   torn floor plan gives map level 1; the cellar door opens
//                   once the Preacher has spoken (SCENELOCK 1)
//  22 Boiler room   the Devil (scene 5): the first dance, the shoes are fine
//   8 Chapel        the Angel (scene 4, or on entering once the God has been
//                   met); her talks move the Preacher on and end the
//                   Strength Path; the lift up is behind map level 2
//  10 Records office the wall plan gives map level 2 and opens the theatre
//                   (MAPLOCK 2); the office's sheet then shows it torn away
//  19 Theatre       the God (scene 3 on entering); the patients standing
//                   round him wake with it, everywhere; his dance ends the
//                   Skill Path
//  24 Service tunnel past the stores (SCENELOCK 4: the Angel met) the
//                   scrawled plan gives map level 3; the corpse shows then
//  11 Morgue        the key and the handgun appear at map level 3
//   4 Stairwell     the key opens the way to the roof (ITEMLOCK 9)
//  12 Roof          the last door (MAPLOCK 3) leads to room 200: the ending
//                   walk into the light
// Rooms 6 to 9 with fog play the waltz until the God is met; rooms above 20
// with the dark effect need the flashlight, which lies at the foot of the
// cellar stairs.
//
// The enemies sleep until the God is met, then wake wherever they are, and
// the hero has no blow of his own: an awake enemy on his line stops him
// walking towards it. So every room that holds one gives him leeway to step
// up or down off its line and past it, and none stands at a door's arrival.
#include <string>

#include "content/world/world.h"
#include "gameplay/enemy_kinds.h"
#include "gameplay/ids.h"

namespace worldgen {
namespace {

namespace t = tiles;
namespace k = tiles::kit;
namespace am = tiles::area_map;

thing item(int n, int col) { return {"item", n, col}; }
thing character(int kind, int col) { return {"angel", kind, col}; }
thing enemy(int kind, int col) { return {"enemy", kind, col}; }
// The corpse's subtype picks the dance of the Devil's scene when the body
// starts it in his place: his own, the air guitar on A.
thing corpse(int col) { return {"corpse", KIND_DEVIL, col}; }

// Door locks: open once the item is carried, or once the scene has played.
std::string item_lock(int item) { return "ITEMLOCK " + std::to_string(item); }
std::string scene_lock(int scene) { return "SCENELOCK " + std::to_string(scene); }
// ... or once the area map has reached the level.
std::string map_lock(int level) { return "MAPLOCK " + std::to_string(level); }

// The grounds lie outside the floor plan: the marker runs along the paper's
// left margin, by the front door of the lobby.
constexpr am::room GROUNDS{.x0 = 1, .x1 = 7, .y = am::GROUND_LINE};

// A row of the same tile across columns c0..c1 of a plane.
void run(room_builder& b, int p, int c0, int c1, int row, int set, int tile) {
  for (int col = c0; col <= c1; ++col) b.put(p, col, row, set, tile);
}

// Ceiling lamps every `step` columns, lit by a switch on the floor.
void lamps(room_builder& b, int first, int step, int switch_col) {
  for (int col = first; col + 1 < b.spec.width; col += step) b.ceiling_lamp(col);
  b.light_switch(switch_col);
}

// Moonlight on the floor below a window.
void moonlight(room_builder& b, int window_col) {
  b.put(GAME, window_col, 12, t::DECALS, t::decals::MOON_PATCH);
}

// ------------------------------------------------------------------ ground floor

void dress_ward(room_builder& b) {
  namespace w = t::ward;
  const int s = t::WARD;
  for (int col : {8, 17, 26, 35, 44}) {
    b.window(col);
    moonlight(b, col);
  }
  lamps(b, 4, 10, 12);
  // Where the opening scene stops him: the washbasin and its mirror.
  b.stand(10, s, w::SINK);
  b.put(GAME, 10, 8, t::PROPS, t::props::MIRROR);
  b.stand(15, s, w::BED_PATIENT);
  b.put(GAME, 15, 7, s, w::CALL_LIGHT.frame(1));
  b.stand(18, s, w::CABINET);
  b.put(GAME, 18, 9, s, w::VASE);
  b.stand(20, s, w::IV_STAND);
  b.stand(22, s, w::BED_BLOODY);
  b.put(GAME, 22, 7, s, w::CALL_LIGHT.frame(0));
  b.put(GAME, 24, 8, s, w::CLIPBOARD);
  b.put(GAME, 22, 12, t::DECALS, t::decals::BLOOD_BIG);
  b.stand(25, s, w::MONITOR.frame(0));
  b.stand(27, s, w::CURTAIN.frame(0));
  b.stand(30, s, w::BED);
  b.stand(33, s, w::CHAIR);
  b.stand(36, s, w::SCREEN);
  b.put(GAME, 20, 4, s, k::WALL_CLOCK);
  b.stand(40, t::PROPS, t::props::DESK);
  b.put(GAME, 40, 7, s, w::MEDICINE_CABINET);
  b.stand(43, s, w::LOCKER);
  b.stand(45, s, w::WHEELCHAIR);
  b.stand(47, s, w::BED_PATIENT);
  b.put(GAME, 47, 7, s, w::CALL_LIGHT.frame(1));
  b.stand(50, s, w::MONITOR.frame(1));
}

void dress_corridor(room_builder& b) {
  namespace c = t::corridor;
  const int s = t::CORRIDOR;
  for (int col : {6, 19, 33, 47}) b.window(col, k::WINDOW_B);
  lamps(b, 3, 9, 25);
  b.put(GAME, 2, 4, s, c::ARROW_LEFT);
  b.put(GAME, 50, 4, s, c::SIGN_WARD);
  b.put(GAME, 54, 4, s, c::NUMBER[9]);
  b.put(GAME, 52, 5, s, c::ARROW_RIGHT);
  for (int col = 9; col < 46; ++col)
    if (col % 12 != 0) b.put(GAME, col, 8, s, c::HANDRAIL.n);
  b.stand(10, s, c::BENCH);
  b.stand(14, s, c::EXTINGUISHER);
  b.put(GAME, 16, 9, s, c::RADIATOR);
  // The X-ray room stays shut: a door with a notice, not a way out.
  b.put(GAME, 22, DOOR_ROW, s, k::DOOR.frame(0));
  b.put(GAME, 22, DADO_ROW, s, k::LINTEL);
  b.put(GAME, 21, 4, s, c::SIGN_XRAY);
  b.stand(26, s, c::GURNEY);
  b.put(GAME, 27, 12, s, c::BLOOD_TRAIL);
  b.put(GAME, 28, 4, s, c::NOTICE_BOARD);
  b.stand(31, s, c::WATER_FOUNTAIN);
  b.stand(35, s, c::TROLLEY);
  b.stand(38, s, c::IV_STAND);
  b.put(GAME, 40, 3, s, c::EXIT_SIGN.frame(1));
  b.stand(42, s, c::WHEELCHAIR);
  b.stand(45, s, c::BENCH);
  b.put(GAME, 44, 12, t::DECALS, t::decals::FOOTPRINTS);
}

void dress_lobby(room_builder& b) {
  namespace l = t::lobby;
  const int s = t::LOBBY;
  // The glass entrance at the west end, standing open onto the grounds.
  b.put(GAME, 0, DOOR_ROW, s, l::ENTRANCE.frame(2));
  for (int col : {5, 16, 45}) b.window(col, k::WINDOW);
  lamps(b, 6, 9, 19);
  b.put(GAME, 8, 4, t::STAIRWELL, t::stairwell::SIGN_UP);
  b.put(GAME, 9, 4, t::STAIRWELL, t::stairwell::FLOOR_SIGN[2]);
  b.stand(12, s, l::CHAIRS);
  b.stand(15, s, l::PLANT);
  b.put(GAME, 20, 3, s, l::CLOCK);
  b.put(GAME, 22, 5, s, l::SIGN_INFO);
  b.put(GAME, 22, 8, t::CORRIDOR, t::corridor::NOTICE_BOARD);
  b.put(GAME, 24, 4, s, l::SIGN_RECEPTION);
  b.stand(25, s, l::DESK);
  b.put(GAME, 24, 12, s, l::RUG);
  b.stand(31, s, l::SOFA);
  b.put(GAME, 35, 8, s, l::PHONE);
  b.stand(37, s, l::VENDING);
  b.stand(39, s, l::COOLER);
  b.put(GAME, 38, 4, s, k::WALL_PANEL);
  b.put(GAME, 43, 7, s, l::LIFT.frame(0));
  b.put(GAME, 43, 6, s, l::LIFT_INDICATOR.frame(0));
  b.stand(46, s, l::PLANT);
}

void dress_grounds(room_builder& b) {
  namespace o = t::outdoors;
  const int s = t::OUTDOORS;
  // The hospital's front from column 36 on: slate roof, brick, windows.
  const int front = 36, end = b.spec.width - 1;
  run(b, SHELL, front, end, 0, s, o::SLATES_RIDGE);
  run(b, SHELL, front, end, 1, s, o::SLATES);
  run(b, SHELL, front, end, 2, s, o::GUTTER);
  for (int col = front; col <= end; ++col)
    for (int row = 3; row < 10; ++row) {
      const int v = b.pick(col, row, 12, 7);
      b.put(SHELL, col, row, s,
            v == 0   ? o::BRICK_CRACK
            : v == 1 ? o::BRICK_IVY
            : v < 5  ? o::BRICK_B
                     : o::BRICK);
    }
  run(b, SHELL, front, end, 10, s, o::BRICK_BASE);
  for (int row = 3; row < 10; ++row) b.put(SHELL, front, row, s, o::DRAINPIPE);
  b.window(38, o::WINDOW_LIT);
  b.window(48, o::WINDOW_DARK);
  b.window(52, o::WINDOW_BROKEN);
  b.put(SHELL, 38, 7, s, o::WINDOW_BARRED);
  b.put(SHELL, 50, 7, s, o::WINDOW_LIT);
  b.put(GAME, 43, 5, s, o::SIGN_HOSPITAL);
  b.put(GAME, 43, 6, s, o::CANOPY);
  // West of it the old cemetery behind its railings, the ambulance, lamps.
  for (int col = 0; col < front; ++col)
    b.put(GAME, col, 10, s, col % 4 == 0 ? o::FENCE_POST : o::FENCE);
  b.put(GAME, 2, 7, s, o::TREE_DEAD);
  b.put(GAME, 7, 8, s, o::GRAVESTONE);
  b.put(GAME, 10, 8, s, o::GRAVE_CROSS);
  b.put(GAME, 13, 8, s, o::GRAVESTONE);
  b.put(GAME, 8, 6, s, o::TREE);
  b.put(GAME, 17, 7, s, o::LAMP_POST.frame(1));
  b.put(GAME, 20, 8, s, o::AMBULANCE);
  b.put(GAME, 27, 7, s, o::LAMP_POST.frame(0));
  b.put(GAME, 30, 8, s, o::SIGNPOST);
  b.put(GAME, 33, 9, s, o::BENCH);
  b.put(GAME, 32, 9, s, o::BIN);
  b.put(GAME, 43, 11, s, o::STEPS);
  b.put(GAME, 3, 9, s, o::BUSH);
  b.put(GAME, 34, 12, s, o::CONE);
  b.put(GAME, 53, 11, s, o::BOLLARD);
}

void dress_chapel(room_builder& b) {
  namespace c = t::chapel;
  const int s = t::CHAPEL;
  for (int col : {7, 27}) b.window(col, c::LANCET_WINDOW);
  b.window(13, k::WINDOW_B);
  for (int col = 3; col < 31; ++col) {
    b.put(GAME, col, 12, s, c::RUNNER);
    b.put(GAME, col, 13, s, c::RUNNER);
  }
  b.stand(3, s, c::PEW);
  b.stand(10, s, c::CANDELABRA.frame(1));
  b.stand(11, s, c::CANDELABRA.frame(1));
  b.stand(14, s, c::STATUE);
  b.put(GAME, 19, 3, s, c::CROSS);
  b.stand(18, s, c::ALTAR);
  b.put(GAME, 18, 9, s, c::CANDLE.frame(2));
  b.put(GAME, 20, 9, s, c::CANDLE.frame(2));
  b.stand(22, s, c::LECTERN);
  b.stand(24, s, c::PEW);
  b.put(GAME, 29, 7, s, c::HYMN_BOARD);
  b.put(GAME, 36, 0, s, c::BELL_ROPE);
  b.stand(35, s, c::ORGAN);
  b.wall_lamp(5, 5);
  b.wall_lamp(17, 5);
  b.wall_lamp(30, 5);
  b.light_switch(9);
}

// ------------------------------------------------------------------ first floor

void dress_stairwell(room_builder& b) {
  namespace st = t::stairwell;
  const int s = t::STAIRWELL;
  b.put(GAME, 6, 4, s, st::FLOOR_SIGN[1]);
  b.put(GAME, 7, 4, s, st::SIGN_DOWN);
  b.put(GAME, 15, 4, s, st::SIGN_ROOF);
  b.put(GAME, 14, 5, s, st::CAUTION_TAPE);
  b.put(GAME, 10, 3, s, st::WINDOW_SLIT);
  b.put(GAME, 24, 3, s, st::WINDOW_SLIT);
  // A flight climbing the back wall towards the roof, barricaded.
  for (int i = 0; i < 4; ++i) {
    b.put(GAME, 18 + i, SKIRTING_ROW - i, s, k::STAIR_R);
    b.put(GAME, 18 + i, SKIRTING_ROW - i - 1, s, k::RAIL_R);
    for (int row = SKIRTING_ROW - i + 1; row <= SKIRTING_ROW; ++row)
      b.put(GAME, 18 + i, row, s, k::STAIR_FILL);
  }
  b.put(GAME, 22, 6, s, k::LANDING_END_L);
  b.put(GAME, 23, 6, s, k::LANDING);
  b.put(GAME, 23, 5, s, k::RAIL);
  b.stand(18, s, st::BARRICADE);
  b.stand(26, s, st::HOSE_REEL);
  b.put(GAME, 12, 2, s, st::EMERGENCY_LIGHT.frame(1));
  b.put(GAME, 3, 2, s, st::EMERGENCY_LIGHT.frame(0));
  b.put(GAME, 11, 12, t::DECALS, t::decals::FOOTPRINTS);
}

void dress_lift(room_builder& b) {
  namespace st = t::stairwell;
  const int s = t::STAIRWELL;
  b.put(GAME, 11, 6, t::LOBBY, t::lobby::LIFT_INDICATOR.frame(1));
  b.put(GAME, 14, 4, s, st::FLOOR_SIGN[2]);
  b.put(GAME, 4, 8, s, st::CAUTION_TAPE);
  b.put(GAME, 2, 2, s, st::EMERGENCY_LIGHT.frame(1));
  b.stand(17, s, st::HOSE_REEL);
  b.window(7, k::WINDOW_B);
  b.put(GAME, 16, 12, t::DECALS, t::decals::SMEAR);
}

void dress_office(room_builder& b) {
  namespace of = t::office;
  const int s = t::OFFICE;
  for (int col : {5, 28, 38}) b.window(col);
  lamps(b, 7, 11, 11);
  b.put(GAME, 9, 3, s, of::SIGN_RECORDS);
  b.stand(8, s, of::COMPUTER_DESK.frame(1));
  b.stand(12, s, of::FILING.frame(0));
  b.stand(13, s, of::FILING.frame(1));
  b.stand(16, s, of::BOOKSHELF);
  b.put(GAME, 20, 4, s, of::HOSPITAL_MAP);
  b.stand(20, s, of::OFFICE_CHAIR);
  b.stand(25, s, of::SAFE.frame(0));
  b.put(GAME, 30, 7, s, of::NOTICE);
  b.stand(32, s, of::TYPEWRITER_DESK);
  b.put(GAME, 33, 9, s, of::DESK_LAMP.frame(1));
  b.stand(36, s, of::BOOKSHELF);
  b.stand(40, s, of::COAT_STAND);
  b.put(GAME, 41, FLOOR_BACK_ROW, s, of::BIN);
  for (int col : {11, 19, 27, 34})
    b.put(GAME, col, 12 + col % 2, s, col % 3 ? of::PAPERS : of::PAPERS_B);
}

void dress_theatre(room_builder& b) {
  namespace th = t::theatre;
  namespace cl = t::club;
  const int s = t::THEATRE;
  b.put(GAME, 8, 4, s, th::SIGN_THEATRE);
  b.stand(6, s, th::CABINET);
  b.stand(10, s, th::GAS_MACHINE);
  b.put(GAME, 13, 7, s, th::XRAY);
  b.stand(16, s, th::OPERATING_TABLE);
  b.put(GAME, 16, 1, s, th::SURGICAL_LAMP.frame(1));
  b.stand(21, s, th::TRAY);
  // In the dream the theatre is Tassalind's dance floor: the God's stage
  // under the neon and the turning ball.
  b.put(GAME, 24, 3, t::CLUB, cl::NEON.frame(1));
  b.put(GAME, 22, 0, t::CLUB, cl::CURTAIN_L);
  b.put(GAME, 32, 0, t::CLUB, cl::CURTAIN_R);
  b.put(GAME, 27, 1, t::CLUB, cl::DISCO_BALL.frame(0));
  b.stand(23, t::CLUB, cl::SPEAKER);
  b.stand(33, t::CLUB, cl::SPEAKER);
  b.put(GAME, 27, 8, t::CLUB, cl::BEAM);
  b.put(GAME, 25, 5, t::CLUB, cl::STAR);
  b.put(GAME, 31, 6, t::CLUB, cl::STAR_B);
  b.stand(36, s, th::SINK);
  b.stand(39, s, th::OPERATING_TABLE);
  b.put(GAME, 39, 1, s, th::SURGICAL_LAMP.frame(0));
  b.put(GAME, 12, 13, s, th::DRAIN);
  b.put(GAME, 37, 12, t::DECALS, t::decals::BLOOD_BIG_B);
  b.window(4, k::WINDOW_B);
}

void dress_morgue(room_builder& b) {
  namespace th = t::theatre;
  const int s = t::THEATRE;
  b.put(GAME, 12, 3, s, th::SIGN_MORGUE);
  b.stand(9, s, th::MORGUE_DRAWERS.frame(0));
  b.stand(12, s, th::MORGUE_DRAWERS.frame(1));
  b.stand(15, s, th::MORGUE_DRAWERS.frame(0));
  b.stand(19, s, th::BODY_BAG);
  b.stand(23, s, th::CABINET);
  b.stand(26, s, th::TRAY);
  b.stand(30, s, th::SINK);
  b.put(GAME, 20, 13, s, th::DRAIN);
  b.put(GAME, 27, 12, t::DECALS, t::decals::POOL);
  lamps(b, 5, 10, 7);
}

// ------------------------------------------------------------------ roof

void hut(room_builder& b, int c0, int c1) {
  namespace rf = t::roof;
  const int s = t::ROOF;
  for (int col = c0; col <= c1; ++col) {
    b.put(SHELL, col, 5, s, col == c0 ? rf::HUT_ROOF_L : col == c1 ? rf::HUT_ROOF_R : rf::HUT_ROOF);
    for (int row = 6; row <= SKIRTING_ROW; ++row)
      b.put(SHELL, col, row, s, b.pick(col, row, 4, 9) ? rf::HUT_WALL : rf::HUT_WALL_B);
  }
}

void dress_roof(room_builder& b) {
  namespace rf = t::roof;
  const int s = t::ROOF;
  for (int col = 0; col < b.spec.width; ++col) {
    b.put(SHELL, col, 9, s, rf::PARAPET_TOP);
    b.put(SHELL, col, SKIRTING_ROW, s, b.pick(col, 10, 6, 8) ? rf::PARAPET : rf::PARAPET_CRACK);
  }
  hut(b, 3, 10);
  hut(b, 37, 44);
  b.put(GAME, 8, 6, s, rf::HUT_LAMP.frame(1));
  b.put(GAME, 38, 6, s, rf::SIGN_NO_ENTRY);
  b.put(GAME, 14, 4, s, rf::WATER_TOWER);
  b.put(GAME, 19, 5, s, rf::CHIMNEY);
  b.put(GAME, 24, 8, s, rf::CROW);
  b.put(GAME, 26, 8, s, rf::CROW_B);
  b.put(GAME, 23, 5, s, rf::ANTENNA.frame(1));
  b.put(GAME, 28, 9, s, rf::FAN.frame(0));
  b.put(GAME, 31, 8, s, rf::CLOTHESLINE);
  b.put(GAME, 35, 8, s, rf::VENT_CAP);
  b.put(GAME, 46, 8, s, rf::DISH);
  b.put(GAME, 17, 12, s, rf::SKYLIGHT);
  b.put(GAME, 12, 8, s, rf::VENT_PIPE);
}

// ------------------------------------------------------------------ basement

void pipes(room_builder& b, int row) {
  namespace bs = t::basement;
  for (int col = 0; col < b.spec.width; ++col) {
    const int v = b.pick(col, row, 9, 5);
    b.put(GAME, col, row, t::BASEMENT,
          v == 0   ? bs::PIPE_JOINT_H
          : v == 1 ? bs::PIPE_LEAK
                   : bs::PIPE_H);
  }
}

void dress_cellar(room_builder& b) {
  namespace bs = t::basement;
  const int s = t::BASEMENT;
  pipes(b, 2);
  b.put(GAME, 5, 4, t::STAIRWELL, t::stairwell::FLOOR_SIGN[0]);
  b.put(GAME, 6, 4, t::STAIRWELL, t::stairwell::SIGN_UP);
  b.put(GAME, 10, 7, s, bs::FUSE_BOX.frame(0));
  b.put(GAME, 14, 0, s, bs::CHAINS);
  b.stand(16, s, bs::SHELF);
  b.stand(21, s, bs::BARREL);
  b.put(GAME, 12, 13, s, bs::GRATE);
  b.put(GAME, 19, 6, t::DECALS, t::decals::GRAFFITI_RUN);
  b.put(GAME, 3, 0, t::DECALS, t::decals::COBWEB_L);
}

void dress_boiler(room_builder& b) {
  namespace bs = t::basement;
  const int s = t::BASEMENT;
  pipes(b, 2);
  for (int row = 3; row < 7; ++row) b.put(GAME, 17, row, s, bs::PIPE_V);
  b.put(GAME, 17, 2, s, bs::PIPE_TEE_D);
  b.stand(18, s, bs::BOILER);
  b.stand(27, s, bs::BOILER);
  b.put(GAME, 30, 4, s, bs::PIPE_GAUGE);
  b.put(GAME, 31, 4, s, bs::PIPE_VALVE);
  b.put(GAME, 8, 7, s, bs::VALVE_WHEEL.frame(0));
  b.stand(11, s, bs::WORKBENCH);
  b.stand(24, s, bs::BIG_LEVER.frame(0));
  b.stand(33, s, bs::CRATE);
  b.stand(36, s, bs::BARREL);
  b.put(GAME, 14, 13, s, bs::GRATE);
  b.put(GAME, 31, 12, s, bs::PUDDLE);
  b.wall_lamp(6, 5);
  b.wall_lamp(23, 5);
  b.wall_lamp(38, 5);
  b.light_switch(4);
}

void dress_stores(room_builder& b) {
  namespace p = t::props;
  pipes(b, 2);
  b.stand(4, t::PROPS, p::CRATE);
  b.stand(6, t::PROPS, p::BOXES);
  b.stand(9, t::PROPS, p::LOCKERS);
  b.stand(14, t::PROPS, p::MANNEQUIN);
  b.stand(16, t::PROPS, p::WARDROBE);
  b.stand(20, t::PROPS, p::MANNEQUIN);
  b.stand(22, t::PROPS, p::TRUNK);
  b.stand(25, t::BASEMENT, t::basement::SHELF);
  b.stand(28, t::PROPS, p::CAGE);
  b.put(GAME, 28, 9, t::PROPS, p::DOLL);
  b.stand(31, t::PROPS, p::BOXES_OPEN);
  b.stand(34, t::PROPS, p::MATTRESS);
  b.stand(38, t::PROPS, p::BARREL);
  b.put(GAME, 39, 11, t::PROPS, p::SACKS);
  b.put(GAME, 12, 0, t::BASEMENT, t::basement::CHAINS);
}

void dress_tunnel(room_builder& b) {
  namespace bs = t::basement;
  const int s = t::BASEMENT;
  pipes(b, 2);
  pipes(b, 3);
  for (int col : {8, 24, 36}) b.put(GAME, col, 0, s, bs::CHAINS);
  b.put(GAME, 11, 12, s, bs::PUDDLE);
  b.put(GAME, 29, 13, s, bs::GRATE);
  b.put(GAME, 14, 7, t::DECALS, t::decals::GRAFFITI_HELP);
  b.put(GAME, 30, 5, t::DECALS, t::decals::GRAFFITI_TASSALIND);
  b.put(GAME, 40, 8, t::DECALS, t::decals::ARROW_SCRAWL);
  b.put(GAME, 42, 7, t::CORRIDOR, t::corridor::NOTICE_BOARD);
  b.put(GAME, 18, 12, t::DECALS, t::decals::BLOOD_BIG);
  // The far end has fallen in.
  for (int col = b.spec.width - 4; col < b.spec.width; ++col)
    for (int row = 3; row < FLOOR_BACK_ROW; ++row) b.put(GAME, col, row, s, k::VOID);
  b.stand(b.spec.width - 5, s, bs::CRATE);
}

}  // namespace

// ------------------------------------------------------------------ the world

const std::vector<room>& rooms() {
  static const std::vector<room> world = {
      // 1, Ward 9: where the game starts (the "player" record at column 6).
      // The opening scene walks the hero 246 pixels right, past the mirror
      // over the washbasin; the lights come on as he passes. No enemy here,
      // and room to step up to the beds and down to the front (leeway 2).
      {.number = 1,
       .name = "Ward",
       .set = t::WARD,
       .width = 52,
       .leeway = 2,
       .marker = am::WARDS,
       .start = 6,
       .doors = {{.id = "ward.west", .at = side::left, .to = "corridor.east"},
                 {.id = "ward.east", .at = side::right, .to = "chapel.west"}},
       .things = {item(ITEM_HEALTH_DRINK, 33)},
       .notices = {{.col = 24, .text = "Bed chart: Dances in sleep. Do not wake him. "},
                   {.col = 40,
                    .width = 2,
                    .dest = "SAVE",
                    .text = "The nurse's log. I could note how far I've got. "}},
       .dress = dress_ward},
      // 2, Main corridor: fog in front of everything (room 2). Two patients
      // lie dormant until the God is met.
      {.number = 2,
       .name = "Corridor",
       .set = t::CORRIDOR,
       .width = 56,
       .leeway = 1,
       .sfx = EFFECT_FOG,
       .marker = am::CORRIDOR,
       .doors = {{.id = "corridor.west", .at = side::left, .to = "lobby.east"},
                 {.id = "corridor.east", .at = side::right, .to = "ward.west"}},
       .things = {enemy(KIND_PATIENT, 18), enemy(KIND_PATIENT, 38)},
       .notices = {{.col = 22, .width = 2, .text = "Radiology. The door is jammed shut. "},
                   {.col = 28, .width = 2, .text = "Visiting hours are over. Stay in your beds. "}},
       .dress = dress_corridor},
      // 3, Entrance hall: the Preacher dances by the desk (scene 1 as the
      // hero comes up on his left). The torn plan gives map level 1; the
      // payphone saves. The cellar stays shut until the Preacher has spoken.
      // After the God's scene the hall's sheet shows it wrecked.
      {.number = 3,
       .name = "Entrance hall",
       .set = t::LOBBY,
       .width = 50,
       .leeway = 2,
       .marker = am::LOBBY,
       .doors = {{.id = "lobby.east", .at = side::right, .to = "corridor.west"},
                 {.id = "lobby.west", .at = side::left, .to = "grounds.door"},
                 {.id = "lobby.stairs",
                  .at = side::back,
                  .col = 9,
                  .to = "stairs.down",
                  .set = t::STAIRWELL},
                 {.id = "lobby.cellar",
                  .at = side::back,
                  .col = 41,
                  .to = "cellar.up",
                  .lock = scene_lock(SCENE_PREACHER),
                  .set = t::BASEMENT}},
       .things = {character(KIND_PREACHER, 30), item(ITEM_HEALTH_DRINK, 18),
                  enemy(KIND_PATIENT, 14)},
       .notices = {{.col = 22,
                    .width = 2,
                    .dest = "MAP UPGRADE 1",
                    .text = "Torn floor plan: the ground floor. I'll take it. "},
                   {.col = 35,
                    .dest = "SAVE",
                    .text = "A payphone. I'll leave myself a message. "}},
       .dress = dress_lobby},
      // 4, Stairwell, first floor: down to the hall, east to the records
      // office, and the barricaded way up to the roof that the apartment
      // key opens (item 9).
      {.number = 4,
       .name = "Stairwell",
       .set = t::STAIRWELL,
       .width = 30,
       .leeway = 1,
       .marker = am::STAIRS_UP,
       .doors = {{.id = "stairs.down", .at = side::back, .col = 6, .to = "lobby.stairs"},
                 {.id = "stairs.roof",
                  .at = side::back,
                  .col = 15,
                  .to = "roof.hut",
                  .lock = item_lock(ITEM_APARTMENT_KEY)},
                 {.id = "stairs.east", .at = side::right, .to = "office.west"}},
       .things = {enemy(KIND_MANNEQUIN, 20)},
       .notices = {{.col = 24, .text = "Nailed shut from the other side. "}},
       .dress = dress_stairwell},
      // 5, The grounds: fog outside the front door (fog ambience below room
      // 6). The finger post points to Corvale Apartments, where the key
      // belongs.
      {.number = 5,
       .name = "Grounds",
       .set = t::OUTDOORS,
       .width = 56,
       .leeway = 2,
       .sfx = EFFECT_FOG,
       .marker = GROUNDS,
       .doors = {{.id = "grounds.door",
                  .at = side::back,
                  .col = 44,
                  .to = "lobby.west",
                  .set = t::OUTDOORS,
                  .look = t::outdoors::MAIN_DOOR}},
       .things = {item(ITEM_HEALTH_DRINK, 24), enemy(KIND_PATIENT, 12)},
       .notices =
           {{.col = 2, .width = 2, .text = "The fog is too thick. I'd better not wander off. "},
            {.col = 30, .text = "Finger post, two miles to Corvale Apartments. "},
            {.col = 34, .dest = "SAVE", .text = "A wet bench. I could rest and gather my wits. "}},
       .dress = dress_grounds},
      // 8, Chapel: the Angel (scene 4 when he comes near, or as he enters
      // once the God has been met; her talks carry the Preacher's errand and
      // end the Strength Path). Fog and the waltz until the God is met. The
      // lift to the first floor needs map level 2.
      {.number = 8,
       .name = "Chapel",
       .set = t::CHAPEL,
       .width = 40,
       .leeway = 1,
       .sfx = EFFECT_FOG,
       .marker = am::CHAPEL,
       .doors = {{.id = "chapel.west", .at = side::left, .to = "ward.east"},
                 {.id = "chapel.lift",
                  .at = side::back,
                  .col = 32,
                  .to = "lift.doors",
                  .lock = map_lock(2),
                  .set = t::STAIRWELL,
                  .look = t::stairwell::LIFT}},
       .things = {character(KIND_ANGEL, 20), item(ITEM_OLD_MAN_COIN, 28)},
       .notices = {{.col = 10,
                    .width = 2,
                    .dest = "SAVE",
                    .text = "Candles for the lost. I'll light one and rest. "}},
       .dress = dress_chapel},
      // 9, The lift: the heavy doors boom as he comes and goes (room 9). It
      // only goes down to the chapel.
      {.number = 9,
       .name = "Lift",
       .set = t::STAIRWELL,
       .width = 24,
       .leeway = 1,
       .marker = am::LIFT,
       .doors = {{.id = "lift.west", .at = side::left, .to = "morgue.east"},
                 {.id = "lift.doors",
                  .at = side::back,
                  .col = 11,
                  .to = "chapel.lift",
                  .set = t::STAIRWELL,
                  .look = t::stairwell::LIFT}},
       .things = {enemy(KIND_MANNEQUIN, 17)},
       .notices = {{.col = 7, .text = "Only one button left: DOWN. "}},
       .dress = dress_lift},
      // 10, Records office: the wall plan gives map level 2 (its sheet then
      // shows the plan torn down), which opens the theatre. The radio lies
      // by the filing cabinets.
      {.number = 10,
       .name = "Records office",
       .set = t::OFFICE,
       .width = 44,
       .leeway = 1,
       .marker = am::OFFICE,
       .doors =
           {{.id = "office.west", .at = side::left, .to = "stairs.east"},
            {.id = "office.east", .at = side::right, .to = "theatre.west", .lock = map_lock(2)}},
       .things = {item(ITEM_RADIO, 14), enemy(KIND_MANNEQUIN, 27), enemy(KIND_MANNEQUIN, 32)},
       .notices = {{.col = 21,
                    .width = 2,
                    .dest = "MAP UPGRADE 2",
                    .text = "The floor plan: all but the roof. I'll take it. "}},
       .dress = dress_office},
      // 11, Morgue: the key and the handgun are held back until map level 3
      // (room 11); the drawer's tag says where the key belongs.
      {.number = 11,
       .name = "Morgue",
       .set = t::THEATRE,
       .width = 36,
       .leeway = 1,
       .marker = am::MORGUE,
       .doors = {{.id = "morgue.west", .at = side::left, .to = "theatre.east"},
                 {.id = "morgue.east", .at = side::right, .to = "lift.west"}},
       .things = {item(ITEM_APARTMENT_KEY, 13), item(ITEM_HANDGUN, 18), item(ITEM_BULLETS, 23),
                  enemy(KIND_PATIENT, 25)},
       .notices = {{.col = 10, .text = "Drawer tag: One key, Corvale Apartments. "}},
       .dress = dress_morgue},
      // 12, Roof: the stair hut down, and the last door (to room 200, the
      // ending walk into the light) behind map level 3.
      {.number = 12,
       .name = "Roof",
       .set = t::ROOF,
       .width = 48,
       .leeway = 1,
       .marker = am::ROOF,
       .doors = {{.id = "roof.hut",
                  .at = side::back,
                  .col = 6,
                  .to = "stairs.roof",
                  .set = t::STAIRWELL},
                 {.id = "roof.last",
                  .at = side::back,
                  .col = 40,
                  .to = "ending",
                  .lock = map_lock(3),
                  .set = t::ROOF,
                  .look = t::roof::LAST_DOOR}},
       .things = {enemy(KIND_PATIENT, 25)},
       .notices = {{.col = 21, .text = "The town sleeps below. Tassalind is out there. "}},
       .dress = dress_roof},
      // 19, Operating theatre, Tassalind in the dream: the God's room (scene
      // 3 as the hero enters; the patients standing behind him wake with
      // it, and every dormant enemy with them; the hero talks to him from
      // his left). The first aid kit is taken at once (room 19). The God's
      // dance ends the Skill Path.
      {.number = 19,
       .name = "Theatre",
       .set = t::THEATRE,
       .width = 44,
       .leeway = 1,
       .marker = am::THEATRE,
       .doors = {{.id = "theatre.west", .at = side::left, .to = "office.east"},
                 {.id = "theatre.east", .at = side::right, .to = "morgue.west"}},
       .things = {character(KIND_GOD, 27), enemy(KIND_PATIENT, 31), enemy(KIND_PATIENT, 34),
                  item(ITEM_FIRST_AID, 9)},
       .notices = {{.col = 16, .text = "The lamp hums a slow waltz. "}},
       .dress = dress_theatre},
      // 21, Cellar stairs: dark (above room 20) until the flashlight, which
      // lies right here, is carried.
      {.number = 21,
       .name = "Cellar stairs",
       .set = t::BASEMENT,
       .width = 28,
       .sfx = EFFECT_DARK,
       .marker = am::STAIRS_DOWN,
       .doors = {{.id = "cellar.up",
                  .at = side::back,
                  .col = 5,
                  .to = "lobby.cellar",
                  .set = t::STAIRWELL},
                 {.id = "cellar.east", .at = side::right, .to = "boiler.west"}},
       .things = {item(ITEM_FLASHLIGHT, 10)},
       .notices = {{.col = 16, .text = "Jars on a shelf. Something inside still moves. "}},
       .dress = dress_cellar},
      // 22, Boiler room: lit by its fires. The Devil (scene 5, the first
      // dance: the shoes are fine) stands between the boilers.
      {.number = 22,
       .name = "Boiler room",
       .set = t::BASEMENT,
       .width = 44,
       .marker = am::BOILER,
       .doors = {{.id = "boiler.west", .at = side::left, .to = "cellar.east"},
                 {.id = "boiler.east", .at = side::right, .to = "stores.west"}},
       .things = {character(KIND_DEVIL, 22), item(ITEM_PLANK, 12), item(ITEM_SNAKE_COIN, 34)},
       .notices = {{.col = 29, .text = "The boilers thump a slow beat. "}},
       .dress = dress_boiler},
      // 23, Stores: dark, mannequins among the junk. The tunnel beyond opens
      // once the Angel has been met (SCENELOCK 4).
      {.number = 23,
       .name = "Stores",
       .set = t::BASEMENT,
       .width = 44,
       .leeway = 1,
       .sfx = EFFECT_DARK,
       .marker = am::STORES,
       .doors = {{.id = "stores.west", .at = side::left, .to = "boiler.east"},
                 {.id = "stores.east",
                  .at = side::right,
                  .to = "tunnel.west",
                  .lock = scene_lock(SCENE_ANGEL)}},
       .things = {enemy(KIND_MANNEQUIN, 18), enemy(KIND_MANNEQUIN, 30), item(ITEM_BULLETS, 11),
                  item(ITEM_HEALTH_DRINK, 36)},
       .notices = {{.col = 28, .text = "A doll in a cage. Someone has taken its shoes. "}},
       .dress = dress_stores},
      // 24, Service tunnel: dark. The scrawled plan gives map level 3, and
      // with it the corpse shows (its scene and the hero's two thoughts).
      {.number = 24,
       .name = "Service tunnel",
       .set = t::BASEMENT,
       .width = 50,
       .leeway = 1,
       .sfx = EFFECT_DARK,
       .marker = am::TUNNEL,
       .doors = {{.id = "tunnel.west", .at = side::left, .to = "stores.east"}},
       .things = {corpse(18), item(ITEM_PRISONER_COIN, 26), enemy(KIND_PATIENT, 31),
                  enemy(KIND_PATIENT, 37)},
       .notices = {{.col = 42,
                    .width = 2,
                    .dest = "MAP UPGRADE 3",
                    .text = "Scrawled in red: UP THERE? I'll take the plan. "},
                   {.col = 46, .width = 2, .text = "The tunnel has fallen in. No way through. "}},
       .dress = dress_tunnel},
  };
  return world;
}

}  // namespace worldgen
