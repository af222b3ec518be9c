// The level editor: its object and name tables, the editing loop and the
// editor's own drawing. Its commands are in editor_commands.cpp, its tile
// page in tile_page.cpp.
#include "editor/editor.h"

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "engine/seams.h"
#include "engine/tileset.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/input.h"

// Holds the editor's state that lasts between openings, and builds the one editor with the name
// tables it shows. The editing loop restores the room's game plane to its staged copy, runs one
// frame at a time (room, then commands, then overlays) until E, and stages the edited plane again
// on exit. The drawing helpers here set alpha, colour and scale themselves, and editor_fields
// hands other code a read-only snapshot of the editor's selection.
editor_globals editor_state;

// These are references into editor_state, so assigning a fresh editor_globals resets all of them
// at once.
std::shared_ptr<editor>& e = editor_state.e;
float& mxr = editor_state.mxr;
float& myr = editor_state.myr;
int32_t& editor::t_unhit = editor_state.t_unhit;

std::shared_ptr<editor> editor::Create() {
  auto ed = std::make_shared<editor>();
  // Each table's order is its index: tpropsvalnames[3][1] "1 x 1" names Auto-animate value 1.
  ed->tpropsnames = {"Surface", "Animspeed", "Jump Through", "Auto-animate", "Special"};
  ed->tpropsvalnames = {
      {"Nope", "1 : 0", "1 : 3", "1 : 2", "1 : 1", "2 : 1", "3 : 1", "0 : 1", "circular",
       "circular 2"},
      {"Normal", "Slow", "Extra-slow"},
      {"Yes", "No"},
      {"None", "1 x 1", "1 x 2", "2 x 1", "2 x 2", "3 x 1", "1 x 3", "3 x 2", "2 x 3", "3 x 3"},
      {"Nothing", "Collapsing Platform", "Background scroll", "Signpost", "Powerup"},
  };
  ed->gameobjnames = {"player", "angel", "enemy", "corpse", "item"};
  ed->gameobjtypenames = {
      {"Brask", "player 2"},
      {"Preacher", "Devil", "Angel", "God"},
      enemy_kind_names(),
      {"Corpse"},
      {"health drink", "f.aid kit", "plank", "handgun", "handgun ammo", "letter", "picture",
       "radio", "flashlight", "apt. key", "coin 1", "coin 2", "coin 3"},
  };
  ed->switchnames = {"on / off", "one time", "gameobj trigger", "comboswitch"};
  ed->platformnames = {"Path", "Camera"};
  ed->sfxnames = {"None", "Fog", "Dark", "Fog Behind Front Layer"};
  // These are the engine's globals, not editor fields, so Create changes them for the whole run.
  splane = 1;
  edit = EDIT_OFF;
  return ed;
}

int editor::mainloop() {
  pf::show_pointer();
  // The room as loaded or as last edited, without what switches did in play.
  if (here) here->stagerestore();
  if (gol) gol->reset();
  // T must be seen up again before the tile page can open.
  t_unhit = 0;
  do {
    // The room is drawn before the commands and overlays, so the overlays sit on top of it.
    pf::cls();
    if (here) here->draw(1, 0);
    edinput();
    editordraw();
    stiledraw();
    pf::flip(false);
  } while (pf::key_hit(pf::KEY_E) == 0);
  edit = EDIT_OFF;
  // Leaving the editor always puts the selected plane back on the game plane.
  splane = gameplane;
  // The game plane as edited is what the next opening restores.
  if (here) here->stagebackup();
  pf::hide_pointer();
  return 0;
}

int editor::editordraw() {
  for (int i = 0; i < MAPZ; ++i) {
    std::string line = i == splane ? ">" : "";
    line += std::to_string(i);
    if (i == gameplane) line += " [GP]";
    // Lines run 30 pixels apart from y -230, so plane 2 lands at -170.
    sDrawText(line, -280, 30 * i - 230);
  }
  return 0;
}

int editor::stiledraw() {
  pf::set_alpha(0.5);
  pf::set_scale(1.3, 1.3);
  pf::set_colour(0, 0, 0);
  pf::draw_rect(320, 200, TILESIZE, TILESIZE);
  pf::set_alpha(1);
  pf::set_colour(255, 255, 255);
  // Skipped when the selected set has no tileset or no image yet.
  if (const tileset* t = tileset_at(stileset); t && t->image) t->image->draw(325, 205, stile);
  return 0;
}

int editor::sDrawText(const std::string& text, int x, int y) {
  // A shadow offset by 4 pixels, then four 1-pixel shifts form the dark outline under the white
  // text.
  pf::set_alpha(0.4);
  pf::set_scale(1, 1);
  pf::set_colour(0, 0, 0);
  pf::draw_text(text, x + 4, y + 4);
  pf::set_alpha(0.8);
  pf::draw_text(text, x, y + 1);
  pf::draw_text(text, x + 1, y);
  pf::draw_text(text, x, y - 1);
  pf::draw_text(text, x - 1, y);
  pf::set_alpha(1);
  pf::set_colour(255, 255, 255);
  pf::draw_text(text, x, y);
  pf::set_scale(1, 1);
  return 0;
}

plane* editor::workplane() const { return here ? here->planeat(splane) : nullptr; }

maploc* editor::cursorcell() const {
  const plane* pl = workplane();
  return pl ? pl->cell(pos.x, pos.y) : nullptr;
}

void editor::drop_objects() {
  grq = std::make_shared<graphq>();
  gol = std::make_shared<gameobjlist>();
  sobj.reset();
}

// The pointers borrow from the editor and are only good while it still holds those objects.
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
  v.sobj = e->sobj.get();
  return v;
}

void editor_text(const std::string& text, int x, int y) { editor::sDrawText(text, x, y); }
