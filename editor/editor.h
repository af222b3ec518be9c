// The level editor, opened from the play loop with E at the highest debug
// level. It edits the current room in place, over the running room drawing:
// tiles and stamps on any plane, signposts, switches and their links, the
// placed objects, the path and camera points and the room's settings, and on
// its tile page the tile sets' properties and animation links. It saves and
// loads map files and tile definitions through the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/plane.h"
#include "engine/sprite.h"
#include "platform/linklist.h"

class editor : public pf::rootobject {
 public:
  // Names the editor shows. Each table is indexed by the number it names.
  std::vector<std::string> tpropsnames;                    // the five tile properties
  std::vector<std::vector<std::string>> tpropsvalnames;    // per property, its values
  std::vector<std::string> gameobjnames;                   // the object types it places
  std::vector<std::vector<std::string>> gameobjtypenames;  // per type, its subtypes
  std::vector<std::string> switchnames;                    // switch kinds
  std::vector<std::string> platformnames;                  // "Path", "Camera"
  std::vector<std::string> sfxnames;                       // room effects

  int32_t stile = 0;     // selected tile of the selected sheet
  int32_t stileset = 0;  // selected tile set, 0 to 13
  int32_t preview = 1;   // 1: every plane drawn as in play; 0: only plane splane fully
  position pos;          // cell of plane splane under the mouse, every frame
  std::shared_ptr<position> spos1, spos2;  // corners of a map stamp; null while unset
  int32_t mz = 0, omz = 0;           // the wheel as read this frame and last frame of the map mode
  pf::linklist<macro> macrolist;     // every stamp made this run, from maps and sheets
  int32_t smacro = 0;                // selected stamp; 0 paints single tiles
  int32_t macros = 0;                // stamps made; the newest has this number
  int32_t objnum = 0;                // selected object type, into gameobjnames
  int32_t switchnum = 0;             // selected switch kind
  int32_t platformnum = 0;           // 0: clicks place path points; 1: camera points
  int32_t subtype = 0;               // selected subtype of the selected type
  int32_t switchx = 0, switchy = 0;  // the selected switch cell of plane splane
  std::shared_ptr<gameobj> sobj;     // the selected object; null when none
  int32_t current_platform = 0;      // where the next path or camera point goes
  int32_t sfxnum = 0;                // selected room effect

  // 1 once T has been seen up since the editor opened or the tile page
  // closed: the page opens once per press.
  static int32_t& t_unhit;

  // The one editor of the run, with its name tables; also sets splane to 1
  // and edit to EDIT_OFF.
  static std::shared_ptr<editor> Create();
  // Edits the current room until E is pressed again.
  int mainloop();
  // One frame of the editor's commands and the texts of its mode.
  int edinput();
  // The list of planes, marking the selected plane and the game plane.
  int editordraw();
  // The selected tile in its box. Leaves scale 1.3.
  int stiledraw();
  // The tile page, until T is pressed again or a sheet stamp is made.
  int tilepage();
  // Text in the current raster font with a shadow and a dark outline, at a
  // point from the screen centre. Leaves alpha 1, white and scale 1.
  static int sDrawText(const std::string& text, int x, int y);

 private:
  // The commands of every mode, and of each mode.
  void camera_and_files();
  void mapmode();
  void objectmode();
  void switchmode();
  void pathmode();
  void last_commands();
  // The room's objects leave the editor: new empty lists, nothing selected.
  void drop_objects();
  // The plane the editor works on, and its cell under the mouse; null when
  // the room has no such plane.
  plane* workplane() const;
  maploc* cursorcell() const;
};

// The one editor of the run, made at start-up.
extern std::shared_ptr<editor>& e;
// The editor's mouse scale, set at start-up.
extern float& mxr;
extern float& myr;

// Everything the editor keeps between its openings, as at the program's
// start: the names above are its fields, so they all go back to their start
// at once (reset_game_globals, gameplay/state.h).
struct editor_globals {
  std::shared_ptr<editor> e;
  float mxr = 0, myr = 0;
  int32_t t_unhit = 0;

  bool operator==(const editor_globals&) const = default;
};
extern editor_globals editor_state;
