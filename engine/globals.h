// The program-wide state the engine reads or writes: sizes, the current room
// and camera, the shared pictures, fonts, channels and effects, and the room's
// object lists. The start-up (gameplay/startup.cpp) fills what is made at run
// time; the values before it runs are those of engine_globals
// (engine/state.h), whose fields these names are. Each group says who writes
// it. The names of the game or the editor alone are declared in their own
// headers (the heroes in gameplay/hero.h, the inventory in
// gameplay/inventory.h, the story flags in gameplay/cutscenes.h, the game's
// fades in gameplay/loops.h, the editor in editor/editor.h, ...), as fields of
// game_globals (gameplay/state.h) or editor_globals; the sets that the
// start-up makes in one go (colours, fonts, channels) stay whole here.
//
// Names that mislead a newcomer:
// - `s` is the camera's zoom (1 in play), by which every world sprite and
//   tile is scaled; nothing to do with sprites or strings.
// - `e` (editor/editor.h) is the level editor object, not a number.
// - `title()` (gameplay/hud.h) is the HUD's step of every frame of play; the
//   title screen is `title_screen()` (gameplay/loops.h).
// - `frames()` (gameplay/hud.h) draws one frame of the room under a black
//   veil, for scenes and the death sequence; it counts nothing.
// - engine/physics.cpp (`physicsobj`) is the path movement: objects walk the
//   room's polyline of points and the camera follows the hero; there is no
//   physics simulation.
// - `stage` is the current room's number, `here` the current room, `grq` and
//   `gol` its render queue and object list.
// - `patient` (gameplay/enemy.h) is every enemy, of every kind, the mannequin
//   too: the map's "enemy" record makes one, and its subtype picks the kind
//   (a row of gameplay/enemy_kinds.h).
// - `angel` (gameplay/characters.h) is every character who talks and dances,
//   the Preacher, the Devil, the Angel and the God: the map's "angel" record
//   makes one, and its subtype picks which.
// - `oparam1` to `oparam4` (engine/gameobj.h) are an object's map record: its
//   type name, its placement x and y, and its subtype.
// - `map::sfx` is the room's effect (fog, dark, a `room_effect` of
//   engine/map.h), not a sound; the sounds are `sfx` objects (engine/sfx.h),
//   kept in `fx`.
// - `draw(1, 0)` (`map::draw`) is one frame of the room with its objects: 1
//   runs the object pass, in which every object thinks, animates and draws,
//   and so can take a door or open a modal screen; 0 draws the tiles alone.
//   The 0 after it is handed to the pass, which reads nothing of it.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

// The C library defines HUGE as a macro; the game names a font so.
#undef HUGE

class colour;
class graphq;
class gameobjlist;
class map;
class tileset;
class sfx;
namespace pf {
class audiochannel;
class imagestrip;
class rasterfont;
}  // namespace pf

// The debug level is fixed when the program is built (PELLOQUIN_DEBUG_LEVEL);
// nothing in the game writes it, and tests that need the editor keys set it
// to 10.
extern int& debug;

// Sizes that never change.
constexpr int TILESIZE = 32;  // a map cell in world pixels: 8-pixel tiles drawn at scale 4
constexpr int HALFTILESIZE = TILESIZE / 2;
constexpr int TILES = 256;    // tiles per tile sheet
constexpr int TILESETS = 14;  // tile sheets in tset
constexpr int SPROPS = 5;     // property bytes per tile
constexpr int WORLDS = 32;    // first dimension of gameobj::MAPS
constexpr int MAXAREAS = 8;   // second dimension of gameobj::MAPS

// Sizes that files change: a loaded save (gameplay/savepage.cpp) replaces the
// first two, every map load (map::loadmap) the third.
extern int& STAGES;     // rooms per world in the room-state arrays
extern int& STAGEOBJS;  // numbered objects per room in gameobj::OBJSTATE
extern int& MAPZ;       // planes of the current map

// Where the game is: the game's loops and doors move stage from room to room;
// a map load sets gameplane and splane, and the editor splane.
extern int& stage;  // current room number (names the map file)
extern int& world;
extern int& area;
extern int& gameplane;  // plane of the current room that holds the objects
extern int& splane;     // plane that the path follower and the editor work on

// Camera: the world point shown at the screen centre, and the zoom. The path
// follower (engine/physics.cpp) moves the camera with the hero; the play loop
// sets the zoom.
extern float& s;   // the zoom
extern float& ns;  // zoom target; nothing uses it yet
extern int& screenoffset;
extern int& screenyoffset;

// Modes of play: the game's loops and modal screens and the dialogue box
// (clickbox) write screenchange; the play loop and the editor edit; the
// factory and the room lists count nextgobj; the menus rest jwait.
extern int& edit;          // editor mode, 0 in play
extern int& screenchange;  // 1 while a modal screen runs over the room: objects drawn, logic halted
extern int& nextgobj;      // next object number of the room
extern int& PLAYERS;       // 0: one player; the second hero does not update
extern int& jwait;         // frames during which menus ignore up and down

// Sound level; nothing changes it yet.
extern float& gamevolume;  // master factor of every effect's volume

// The display's width and height, and half of them, set by the start-up.
extern int& vGW;
extern int& vGH;
extern int& hGW;
extern int& hGH;

// Arrays made by the start-up; the map loader fills the 5 plane sizes and
// the tile set load the sheets.
extern std::vector<int>& planexsize;
extern std::vector<int>& planeysize;
extern std::vector<std::shared_ptr<tileset>>& tset;  // TILESETS sheets
extern std::vector<int>& animtilex;                  // block size of each auto-animate value
extern std::vector<int>& animtiley;
extern std::vector<std::shared_ptr<sfx>>& fx;  // effects FX_FIRST..FX_LAST; 0 and 1 empty

// The 13 colours, made by the start-up.
extern std::shared_ptr<colour>& RED;
extern std::shared_ptr<colour>& YELLOW;
extern std::shared_ptr<colour>& GREEN;
extern std::shared_ptr<colour>& BLUE;
extern std::shared_ptr<colour>& ORANGE;
extern std::shared_ptr<colour>& PURPLE;
extern std::shared_ptr<colour>& PINK;
extern std::shared_ptr<colour>& WHITE;
extern std::shared_ptr<colour>& CYAN;
extern std::shared_ptr<colour>& BROWN;
extern std::shared_ptr<colour>& BLACK;
extern std::shared_ptr<colour>& GREY;
extern std::shared_ptr<colour>& NIGHTMIDSHADE;

// Shared pictures, loaded by the start-up; every world load (loadworld)
// makes bg1.
extern std::shared_ptr<pf::imagestrip>& my_font;
extern std::shared_ptr<pf::imagestrip>& my_kb;
extern std::shared_ptr<pf::imagestrip>& my_grain;
extern std::shared_ptr<pf::imagestrip>& light;
// The world's room background, remade by every world load.
extern std::shared_ptr<pf::imagestrip>& bg1;

// Fonts, all from "Courier.ttf", loaded by the start-up.
extern std::shared_ptr<pf::rasterfont>& HUGE;
extern std::shared_ptr<pf::rasterfont>& BIG;
extern std::shared_ptr<pf::rasterfont>& MED;

// Audio channels and the fog ambience, made once by the start-up; the game
// and the room change play on them.
extern std::shared_ptr<pf::audiochannel>& musicchannel;
extern std::shared_ptr<pf::audiochannel>& radiochannel;
extern std::shared_ptr<pf::audiochannel>& heartchannel;
extern std::shared_ptr<pf::audiochannel>& ambient1;
extern std::shared_ptr<pf::audiochannel>& ambient2;
extern std::shared_ptr<pf::audiochannel>& baddiechannel;
extern std::shared_ptr<pf::audiochannel>& foleychannel;
extern std::array<std::shared_ptr<pf::audiochannel>, 2>& pchannel;
extern std::shared_ptr<sfx>& fogsound;

// The room and its lists: the start-up makes the room, the outer loop and
// every room change (nextroom) new lists, the factory fills them.
extern std::shared_ptr<map>& here;
extern std::shared_ptr<graphq>& grq;
extern std::shared_ptr<gameobjlist>& gol;
