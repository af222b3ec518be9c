// The game's program-wide state: sizes, the current room and camera, the
// shared pictures, fonts, channels and effects, and the objects every part of
// the game reaches. The start-up (gameplay/startup.cpp) fills what is made at
// run time; the values here are the ones before it runs.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/font.h"
#include "platform/image.h"

// The C library defines HUGE as a macro; the game names a font so.
#undef HUGE

class colour;
class anim;
class graph;
class graphq;
class gameobjlist;
class map;
class tileset;
class sfx;

// The debug level is fixed when the program is built; tests that need the
// editor keys set it to 10.
#ifndef PELLOQUIN_DEBUG_LEVEL
#define PELLOQUIN_DEBUG_LEVEL 0
#endif
extern int debug;

// Sizes and limits.
extern int TILESIZE;      // a map cell in world pixels: 8-pixel tiles drawn at scale 4
extern int HALFTILESIZE;
extern int TILES;         // tiles per tile sheet
extern int TILESETS;      // tile sheets in tset
extern int SPROPS;        // property bytes per tile
extern int WORLDS;        // first dimension of gameobj::MAPS
extern int MAXAREAS;      // second dimension of gameobj::MAPS
extern int STAGES;        // rooms per world in the room-state arrays; a loaded save replaces it
extern int STAGEOBJS;     // numbered objects per room in gameobj::OBJSTATE; a loaded save replaces it
extern int MAPZ;          // planes of the current map; every map load replaces it

// Where the game is.
extern int stage;         // current room number (names the map file)
extern int world;
extern int area;
extern int gameplane;     // plane of the current room that holds the objects
extern int splane;        // plane that the path follower and the editor work on

// Camera: the world point shown at the screen centre, and the zoom.
extern float s;
extern float ns;          // zoom target
extern int screenoffset;
extern int screenyoffset;

// Modes of play.
extern int edit;          // editor mode, 0 in play
extern int screenchange;  // 1 while a modal screen runs over the room: objects drawn, logic halted
extern int nextgobj;      // next object number of the room
extern int PLAYERS;       // 0: one player; the second hero does not update
extern int jwait;         // frames during which menus ignore up and down

// Sound level.
extern float gamevolume;  // master factor of every effect's volume

// The display, set at start-up.
extern int vGW, vGH;      // display width and height
extern int hGW, hGH;      // half of them

// Arrays made at start-up.
extern std::vector<int> planexsize, planeysize;            // 5 plane sizes, filled by the map loader
extern std::vector<std::shared_ptr<tileset>> tset;          // TILESETS sheets
extern std::vector<int> animtilex, animtiley;               // block size of each auto-animate value
extern std::vector<std::shared_ptr<sfx>> fx;                // numbered effects 2..50; 0 and 1 empty

// The 13 colours.
extern std::shared_ptr<colour> RED, YELLOW, GREEN, BLUE, ORANGE, PURPLE, PINK, WHITE, CYAN, BROWN,
    BLACK, GREY, NIGHTMIDSHADE;

// Shared pictures.
extern std::shared_ptr<pf::imagestrip> my_font, my_kb, my_grain, light;
extern std::shared_ptr<pf::imagestrip> bg1;  // the world's room background, remade by every world load

// Fonts, all from "Courier.ttf".
extern std::shared_ptr<pf::rasterfont> HUGE, BIG, MED;

// Audio channels, allocated once.
extern std::shared_ptr<pf::audiochannel> musicchannel, radiochannel, heartchannel, ambient1, ambient2,
    baddiechannel, foleychannel;
extern std::array<std::shared_ptr<pf::audiochannel>, 2> pchannel;
extern std::shared_ptr<sfx> fogsound;

// The room and its lists.
extern std::shared_ptr<map> here;
extern std::shared_ptr<graphq> grq;
extern std::shared_ptr<gameobjlist> gol;
