// Where the engine calls into the game and the editor, and the editor into
// the game. The engine library knows neither of them, nor the editor the
// game: each call one makes into another is declared here and defined by its
// owner (the file named with it), so the seams stay few and visible. The
// engine tests link their own simple answers instead (tests/engine_seams.cpp);
// they do not link the editor, so its calls need none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "platform/linklist.h"

class gameobj;
class macro;

// The heroes the game keeps across rooms: the first, and the second player's.
constexpr int HEROES = 2;

// ---- The game ----

// The object factory's game types (gameplay/object_types.cpp): the object for
// "player" (the hero of that subtype, made on first use) and the other names,
// or null for any name the game does not have. gameobj::make does the rest.
std::shared_ptr<gameobj> make_object_type(const std::string& type, int x, int y, int subtype);

// Hero i's logical control k (CTRL_LEFT to CTRL_B, engine/ids.h) held, or
// newly pressed (the query takes the press); 0 when there is no hero i
// (gameplay/hero.cpp). Menus, prompts and dialogue boxes read them.
int hero_pressing(int i, int k);
int hero_pressed(int i, int k);
// Hero i as a sprite: his picture and place for the pixel collision, and
// where the room draws his light and his second drawing; null when there is
// no hero i (gameplay/hero.cpp).
graph* hero_sprite(int i);
// Whether the path follower steers the camera with this object: the heroes
// do (gameplay/hero.cpp).
bool moves_camera(const gameobj& g);

// Whether item n is carried (gameplay/inventory.cpp).
bool carried(int n);
// The radio's step of one frame, after the room is drawn (gameplay/inventory.cpp).
void radio_step();
// Runs the fog sprites of one layer: 0 behind the room's tiles, 1 in front
// (gameplay/fog.cpp).
void fog_layer(int layer);
// Story flag n, 0 for a number that has none (gameplay/cutscenes.cpp).
int storyflag(int n);
// The enemy kinds' names by subtype, which the editor offers
// (gameplay/object_types.cpp).
std::vector<std::string> enemy_kind_names();
// The area map's picture at scale 4 with its top-left corner at (-hGW,
// -200), loading "graphics/!map<world><area><level>.png" when none is loaded
// (level at least 1 while editing); the map screen draws it, and the editor
// places the room's marker line over it (gameplay/area_map.cpp). A loaded
// picture stays as it is even if the level changes; a missing one is not
// drawn. Leaves scale 1 and alpha alpha.
int draw_mapsprite(float alpha);

// ---- The editor ----

// What the room drawing and the tile stamps read of the editor.
struct editor_view {
  bool preview = true;                             // the room shows as in play
  int stileset = 0;                                // selected tile set
  int posx = 0, posy = 0;                          // cell of plane splane under the mouse
  const position* spos1 = nullptr;                 // first corner of a map stamp, null while unset
  const pf::linklist<macro>* macrolist = nullptr;  // every stamp made
  int smacro = 0;                                  // selected stamp; 0 paints single tiles
  int switchx = 0, switchy = 0;                    // selected switch cell of plane splane
  const gameobj* sobj = nullptr;                   // the selected object, null when none
};
// The editor's fields as they are now; nothing before the editor is made
// (editor/editor.cpp).
std::optional<editor_view> editor_fields();
// The editor's outlined text in the current raster font at a point from the
// screen centre; the object drawing labels the selected object with it
// (editor/editor.cpp).
void editor_text(const std::string& text, int x, int y);
