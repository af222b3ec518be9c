// The level editor.
#include "editor/editor.h"

#include "engine/globals.h"
#include "engine/map.h"
#include "engine/seams.h"
#include "engine/text.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/input.h"

std::shared_ptr<editor> e;
float mxr = 0, myr = 0;

std::shared_ptr<editor> editor::Create() {
  splane = 1;
  edit = 0;
  return std::make_shared<editor>();
}

int editor::mainloop() {
  // STAND-IN until the editor: shows the room with a caption until E again.
  while (pf::key_hit(pf::KEY_E) == 0) {
    pf::cls();
    if (here) here->draw(1, 0);
    pf::set_scale(1, 1);
    pf::set_alpha(1);
    pf::set_colour(255, 255, 255);
    pf::set_font(MED);
    pf::draw_text("Editor - E to leave", -hGW + 8, -hGH + 8);
    pf::flip(false);
  }
  edit = 0;
  return 0;
}

std::optional<editor_view> editor_fields() {
  if (!e) return std::nullopt;
  editor_view v;
  v.preview = e->preview != 0;
  v.stileset = e->stileset;
  v.posx = e->pos.x;
  v.posy = e->pos.y;
  v.spos1 = e->spos1.get();
  v.macrolist = &e->macrolist;
  v.smacro = e->smacro;
  v.switchx = e->switchx;
  v.switchy = e->switchy;
  return v;
}
