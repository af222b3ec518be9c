// The level editor, opened from the play loop at the highest debug level.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/plane.h"
#include "engine/sprite.h"
#include "platform/linklist.h"

class editor : public pf::rootobject {
 public:
  int32_t preview = 1;  // the room drawing shows the room as in play
  // STAND-IN fields until the editor lands; the room drawing reads them
  // while editing.
  int32_t stileset = 0;               // selected tile set
  position pos;                       // cell of plane splane under the mouse
  std::shared_ptr<position> spos1;    // first corner of a map stamp, null while unset
  pf::linklist<macro> macrolist;      // every stamp made
  int32_t smacro = 0;                 // selected stamp; 0 paints single tiles
  int32_t switchx = 0, switchy = 0;   // selected switch cell of plane splane

  // The one editor of the run; also sets splane to 1 and edit to 0.
  static std::shared_ptr<editor> Create();
  // Edits the current room until E is pressed again.
  int mainloop();
};

// The one editor of the run, made at start-up.
extern std::shared_ptr<editor> e;
// The editor's mouse scale, set at start-up.
extern float mxr, myr;
