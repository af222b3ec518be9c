// The editor's commands, one frame at a time: first those of every mode
// (camera, files, other rooms, the cursor, the tile page), then the texts and
// commands of the current mode (map, objects, switches, path and camera),
// then those of every mode again (mode, preview, plane, zoom).
//
// A key's or mouse button's hit waits until something asks for it, also in a
// later mode; so each mode asks for every hit it uses whenever it runs, and a
// click made in one mode never acts in the next.
#include <algorithm>
#include <cmath>
#include <string>

#include "editor/editor.h"
#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/prompt.h"
#include "engine/render_queue.h"
#include "engine/seams.h"
#include "engine/text.h"
#include "engine/tileset.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr int SIGNPOST = 3;     // the Special value of a signpost tile
constexpr int MAXROOM = 255;    // rooms are numbered 1 to 255
constexpr int PATHPOINTS = 39;  // the editor stores path and camera points 0 to 38

bool held(int vk) { return pf::key_down(vk); }
bool hit(int vk) { return pf::key_hit(vk) != 0; }

// The Special property of a tile, 0 for one that does not exist.
int special(int set, int tile) {
  const tileset* t = tileset_at(set);
  return t ? t->prop(tileset::SPECIAL, tile) : 0;
}

// A name from a table, or the number itself when the table has none for it
// (a switch kind read from a file the editor did not write).
std::string name_of(const std::vector<std::string>& names, int n) {
  return n >= 0 && n < static_cast<int>(names.size()) ? names[static_cast<size_t>(n)]
                                                      : std::to_string(n);
}

std::shared_ptr<position> cellpos(const position& p) {
  auto q = std::make_shared<position>();
  q->x = p.x;
  q->y = p.y;
  return q;
}

// The world point under the mouse.
void mouse_world(int& wx, int& wy) {
  wx = static_cast<int>(
      std::trunc((static_cast<float>(pf::mouse_x()) * mxr - static_cast<float>(hGW)) / s +
                 static_cast<float>(screenoffset)));
  wy = static_cast<int>(
      std::trunc((static_cast<float>(pf::mouse_y()) * myr - static_cast<float>(hGH)) / s +
                 static_cast<float>(screenyoffset)));
}

// A world point moved to the middle of its column and the bottom of its row
// on a plane of xsize x ysize cells.
void snap(int& x, int& y, int xsize, int ysize) {
  x = ((x + HALFTILESIZE * xsize) / TILESIZE) * TILESIZE - xsize * HALFTILESIZE + HALFTILESIZE;
  y = ((y + HALFTILESIZE * ysize) / TILESIZE) * TILESIZE - ysize * HALFTILESIZE + TILESIZE;
}

// A message on a cleared screen for a second, in the font the room drawing
// leaves selected.
void notice(const std::string& text, int x, int y) {
  pf::cls();
  pf::set_font(BIG);
  pf::draw_text(text, x, y);
  pf::flip(false);
  pf::delay(1000);
}

// The answer typed at a prompt. The keys typed into it are the answer, not
// commands: their presses are dropped, or an E in a sign's text would close
// the editor and an M change its mode.
std::string answer(const std::string& prompt) {
  const std::string text = sInput(prompt);
  pf::flush_keys();
  return text;
}

// A room number typed at the prompt, or 0 (after saying why) when there is
// no such room.
int ask_room(const std::string& prompt) {
  const int n = pf::to_int(answer(prompt));
  if (n >= 1 && n <= MAXROOM) return n;
  const std::string why = "Room " + std::to_string(n) + " refused: rooms are numbered 1 to 255.";
  pf::print(why);
  notice(why, -300, 100);
  return 0;
}

// Every entry of the object in the room's lists goes, however often it stands there.
void unlist(const std::shared_ptr<gameobj>& g) {
  if (grq && grq->glist)
    while (grq->glist->remove(g.get())) {
    }
  if (gol)
    while (gol->remove(g.get())) {
    }
}

// Places the marker line's end under the pointer until the key is released;
// the point is where the pointer was in the last frame.
void place_mapmark(int key, const std::shared_ptr<colour>& c, int32_t& mx, int32_t& my) {
  int x = 0, y = 0;
  do {
    pf::cls();
    draw_mapsprite(1);
    x = pf::mouse_x();
    y = pf::mouse_y();
    c->set();
    pf::draw_oval(x - hGW - 4, y - hGH - 4, 8, 8);
    WHITE->set();
    pf::flip(false);
  } while (held(key));
  mx = x - hGW;
  my = y - hGH;
}

}  // namespace

int editor::edinput() {
  // An object that left the room (a door in play, a load, a deletion) is no
  // longer selected: no command may act on it.
  if (sobj && (!gol || !gol->contains(sobj) || sobj->kill != 0)) sobj.reset();
  camera_and_files();
  pf::set_font(MED);
  switch (edit) {
    case EDIT_MAP: mapmode(); break;
    case EDIT_OBJECTS: objectmode(); break;
    case EDIT_SWITCHES: switchmode(); break;
    case EDIT_PATH: pathmode(); break;
    default: break;
  }
  last_commands();
  return 0;
}

void editor::camera_and_files() {
  if (hit(pf::KEY_R)) screenoffset = screenyoffset = 0;

  if (held(pf::KEY_0)) {
    if (held(pf::KEY_LSHIFT))
      tileset::saveall();
    else
      here->savemap();
  }

  if (held(pf::KEY_1)) {
    const std::vector<std::string> items = {"Yes", "No"};
    int sel = 0;
    do {
      pf::cls();
      screenchange = 1;
      here->draw(1, 0);
      pf::set_font(BIG);
      centretext(YELLOW, "Are you sure you want to load?", -50);
      sel = menu(sel, items);
      pf::flip(true);
    } while (button() == 0);
    screenchange = 0;
    jwait = 20;
    if (sel == 0) {
      if (held(pf::KEY_LSHIFT)) {
        tileset::loadall();
      } else {
        sobj.reset();
        here->loadmap();
      }
    }
  }

  if (held(pf::KEY_8)) {
    // The room keeps its objects unless the save goes ahead: a refused save
    // followed by a plain save must not write the room without them.
    if (const int n = ask_room("What stage number? "); n != 0) {
      if (!mapfile_load(world, n).missing()) {
        notice("Already exists... Can't save over!", 100, 100);
      } else {
        drop_objects();
        stage = n;
        here->savemap();
      }
    }
  }

  if (held(pf::KEY_3)) {
    if (const int n = ask_room("Goto stage number: "); n != 0) {
      const mapfile_loaded file = mapfile_load(world, n);
      if (file.buffer) {
        drop_objects();
        stage = n;
        here->loadmap(file);
      } else {
        file.report();
      }
    }
  }

  if (held(pf::KEY_LEFT))
    screenoffset = static_cast<int>(std::trunc(static_cast<float>(screenoffset) - 10 / s));
  if (held(pf::KEY_RIGHT))
    screenoffset = static_cast<int>(std::trunc(static_cast<float>(screenoffset) + 10 / s));
  if (held(pf::KEY_UP)) screenyoffset -= 10;
  if (held(pf::KEY_DOWN)) screenyoffset += 10;

  if (const plane* pl = workplane()) {
    int wx = 0, wy = 0;
    mouse_world(wx, wy);
    const std::shared_ptr<position> at = pl->mapat(wx, wy);
    pos.x = at->x;
    pos.y = at->y;
  }

  if (held(pf::KEY_T) && t_unhit == 1) {
    tilepage();
    t_unhit = 0;
  }
  if (!held(pf::KEY_T)) t_unhit = 1;
}

void editor::mapmode() {
  sDrawText("Mode: MAP", -300, 100);
  sDrawText(std::to_string(pos.x) + " , " + std::to_string(pos.y), 100, 0);
  sDrawText("Macro: " + std::to_string(smacro) + " < j/k >", 100, 30);
  sDrawText("Zoom: <tab> regular / close  <o> level overview", -300, 130);
  sDrawText("Map Load: <1>   Map Save As: <8>   Map Save: <0>     ", -300, 160);
  sDrawText("Tileset Load: <SHIFT_1>   Tileset Save: <SHIFT_0>", -300, 180);
  sDrawText("Gameplane change: <d/f>", -300, 200);
  sDrawText("Warp combo: <q/w> x" + std::to_string(here->warpcombo) +
                "   Level time: " + std::to_string(here->maptime),
            -300, 220);

  if (hit(pf::KEY_Q)) here->warpcombo -= 1;
  if (hit(pf::KEY_W)) here->warpcombo += 1;

  if (held(pf::KEY_D) && gameplane > 0) {
    gameplane -= 1;
    pf::delay(100);
  }
  if (held(pf::KEY_F) && gameplane < MAPZ - 1) {
    gameplane += 1;
    pf::delay(100);
  }

  plane* pl = workplane();
  if (pf::mouse_hit(1) != 0 && held(pf::KEY_LCONTROL) && spos1 && !spos2 && pl) {
    spos2 = cellpos(pos);
    macros += 1;
    smacro = macros;
    macrolist.add_last(macro::getmacro(macros, 0, pl, spos1->x, spos1->y, spos2->x, spos2->y));
    spos1.reset();
    spos2.reset();
    // Not drawn meanwhile: the stamp is taken, the press must not paint it.
    while (pf::mouse_down(1)) pf::delay(1);
  }

  maploc* cell = cursorcell();
  if (dynamic_cast<signloc*>(cell)) {
    sDrawText("<y> Type:" + cell->read(0), -200, -190);
    sDrawText("<u> Destination:" + cell->read(1), -200, -160);
    sDrawText("<i> Script:" + cell->read(2), -200, -130);
    // The prompt clears the keys, so one press asks once.
    if (held(pf::KEY_Y)) cell->addtext(answer("Type: "), 0);
    if (held(pf::KEY_U)) cell->addtext(answer("Destination: "), 1);
    if (held(pf::KEY_I)) cell->addtext(answer("Script: "), 2);
  }

  if (pf::mouse_down(1) && pl) {
    if (held(pf::KEY_LSHIFT)) {
      spos1 = cellpos(pos);
    } else if (smacro == 0) {
      if (cell) {
        const bool signtile = special(stileset, stile) == SIGNPOST;
        if (special(cell->tileset, cell->c) == SIGNPOST && !signtile)
          pl->setcell(pos.x, pos.y, std::make_shared<maploc>());
        if (signtile) pl->setcell(pos.x, pos.y, signloc::Create());
        cell = pl->cell(pos.x, pos.y);
        cell->c = stile;
        cell->tileset = stileset;
      }
    } else {
      for (const auto& mc : macrolist)
        if (mc->number == smacro) mc->draw(*pl, pos);
    }
  }

  if (pf::mouse_down(2))
    if (maploc* c = cursorcell()) {
      c->c = 0;
      c->tileset = 0;
    }

  if (macros > 0) {
    if (hit(pf::KEY_J)) smacro = std::max(0, smacro - 1);
    if (hit(pf::KEY_K)) smacro = std::min(macros, smacro + 1);
  }

  // One step a frame however far the wheel turned; the wheel reaches 254 at
  // most, and tile 255 chosen on the tile page becomes 0 here.
  mz = pf::mouse_z();
  if (mz < omz) stile -= 1;
  if (mz > omz) stile += 1;
  stile = ((stile % 255) + 255) % 255;
  omz = mz;
}

void editor::objectmode() {
  const std::vector<std::string>& names = gameobjtypenames[static_cast<size_t>(objnum)];
  sDrawText("Mode: GAME OBJECTS", -300, 0);
  sDrawText("Object: <SPACE> " + gameobjnames[static_cast<size_t>(objnum)], -300, 30);
  sDrawText(
      "Subtype: <s + d - f ++ g--> " + std::to_string(subtype) + " - " + name_of(names, subtype),
      -300, 60);

  if (hit(pf::KEY_SPACE)) objnum = (objnum + 1) % static_cast<int>(gameobjnames.size());
  const int n = static_cast<int>(gameobjtypenames[static_cast<size_t>(objnum)].size());
  if (subtype > n - 1) subtype = 0;

  if (hit(pf::KEY_S)) subtype = (subtype + 1) % n;
  if (hit(pf::KEY_D) && --subtype == -1) subtype = n - 1;
  if (hit(pf::KEY_F)) subtype = (subtype + 10) % n;
  if (hit(pf::KEY_G) && (subtype -= 10) < 0) subtype = n - 1;

  int mx = 0, my = 0;
  mouse_world(mx, my);
  const plane* pl = workplane();

  if (pf::mouse_hit(1) != 0) {
    std::vector<std::shared_ptr<gameobj>> touched;
    if (gol)
      for (const auto& g : gol->to_array())
        if (std::fabs(g->x - static_cast<float>(mx)) < HALFTILESIZE &&
            std::fabs(g->y - static_cast<float>(my)) < HALFTILESIZE)
          touched.push_back(g);

    if (!touched.empty()) {
      if (held(pf::KEY_LSHIFT)) {
        // Gone from both lists at once. The heroes outlive the room, so they
        // are not flagged: a flag would drop them from every later room too.
        for (const auto& g : touched) {
          if (g.get() != hero_sprite(0) && g.get() != hero_sprite(1)) g->kill = 1;
          unlist(g);
          if (g == sobj) sobj.reset();
        }
        pf::print("Killing: " + touched.back()->oparam1);
      } else {
        sobj = touched.back();
      }
    }

    if (held(pf::KEY_RSHIFT) && held(pf::KEY_N)) drop_objects();

    if (touched.empty() && pl) {
      int x = mx, y = my;
      snap(x, y, pl->xsize, pl->ysize);
      sobj = gameobj::make(gameobjnames[static_cast<size_t>(objnum)], x, y, subtype, 0);
      pf::delay(150);
    }
  }

  if (sobj && pl &&
      (pf::mouse_down(2) ||
       (pf::mouse_down(1) && (held(pf::KEY_LCONTROL) || held(pf::KEY_LALT))))) {
    int x = mx, y = my;
    if (!held(pf::KEY_LALT)) snap(x, y, pl->xsize, pl->ysize);
    sobj->x = static_cast<float>(x);
    sobj->y = static_cast<float>(y);
    sobj->oparam2 = x;
    sobj->oparam3 = y;
  }
}

void editor::switchmode() {
  sDrawText("Mode: SWITCH OBJECTS", -300, 0);
  sDrawText("Type: <SPACE> " + name_of(switchnames, switchnum), -300, 30);
  sDrawText("<r> centre the camera", -300, 90);

  plane* pl = workplane();
  maploc* cell = cursorcell();
  if (hit(pf::KEY_SPACE)) {
    switchnum = (switchnum + 1) % static_cast<int>(switchnames.size());
    if (auto* sw = dynamic_cast<switchloc*>(cell)) sw->t = switchnum;
  }

  if (pf::mouse_hit(1) != 0 && !held(pf::KEY_LCONTROL) && cell) {
    if (auto* sw = dynamic_cast<switchloc*>(cell)) {
      switchx = pos.x;
      switchy = pos.y;
      switchnum = sw->t;
    } else {
      auto fresh = switchloc::Create(switchnum, 0);
      fresh->c = stile;
      fresh->tileset = stileset;
      pl->setcell(pos.x, pos.y, fresh);
      switchx = pos.x;
      switchy = pos.y;
      pf::delay(150);
    }
  }

  const bool right = pf::mouse_hit(2) != 0;
  const bool control = hit(pf::KEY_LCONTROL);
  if ((right || control) && (cell = cursorcell())) {
    if (dynamic_cast<switchloc*>(cell)) {
      auto plain = std::make_shared<maploc>();
      plain->c = stile;
      plain->tileset = stileset;
      pl->setcell(pos.x, pos.y, plain);
    } else {
      maploc* sel = pl->cell(switchx, switchy);
      if (sel && sel->hasloc(pos.x, pos.y)) {
        sel->removeloc(pos.x, pos.y);
      } else {
        cell->c = stile;
        cell->tileset = stileset;
        // The file keeps a switch's link count in one byte.
        if (auto* sw = dynamic_cast<switchloc*>(sel); sw && sw->addloc(cellpos(pos)) == 0)
          pf::print("Link refused: a switch holds at most " + std::to_string(switchloc::MAXLINKS) +
                    " links.");
      }
    }
  }
}

void editor::pathmode() {
  sDrawText("Mode: PATH / CAMERA", -300, 0);
  sDrawText("<SPACE> Type:  " + name_of(platformnames, platformnum), -300, 30);
  sDrawText("<N>     Cycle: " + std::to_string(current_platform), -300, 60);
  sDrawText("<RMB>   Delete: ", -300, 90);
  sDrawText("<S>     Special Effects: " + name_of(sfxnames, sfxnum), -300, 120);
  sDrawText("<L>     Vertical Leeway: " + std::to_string(here->leeway), -300, 150);
  sDrawText("<NUMPAD-1 / NUMPAD-2>     Map position.", -300, 180);

  if (hit(pf::KEY_SPACE)) {
    platformnum = (platformnum + 1) % 2;
    current_platform = 0;
  }
  if (hit(pf::KEY_S)) {
    sfxnum = (sfxnum + 1) % static_cast<int>(sfxnames.size());
    here->sfx = sfxnum;
  }
  if (hit(pf::KEY_L)) here->leeway = (here->leeway + 1) % 5;
  if (hit(pf::KEY_N) && map::platform_count > 0)
    current_platform = (current_platform + 1) % map::platform_count;

  if (held(pf::KEY_NUM1)) place_mapmark(pf::KEY_NUM1, RED, here->mapx1, here->mapy1);
  if (held(pf::KEY_NUM2)) place_mapmark(pf::KEY_NUM2, GREEN, here->mapx2, here->mapy2);

  if (pf::mouse_hit(1) != 0 && current_platform >= 0 && current_platform < PATHPOINTS) {
    position& at = platformnum == 0 ? map::platforms[static_cast<size_t>(current_platform)]
                                    : map::camera[static_cast<size_t>(current_platform)];
    at.x = pos.x;
    at.y = pos.y;
    if (platformnum == 0 && current_platform == map::platform_count) map::platform_count += 1;
    current_platform += 1;
  }
  if (pf::mouse_hit(2) != 0) map::platform_count = current_platform = 0;
}

void editor::last_commands() {
  if (hit(pf::KEY_M)) edit = edit % EDIT_MODES + 1;  // after the path mode the map mode again
  if (hit(pf::KEY_P)) preview = preview == 0 ? 1 : 0;
  if (held(pf::KEY_COMMA) && splane > 0) {
    splane -= 1;
    pf::delay(100);
  }
  if (held(pf::KEY_PERIOD) && splane < MAPZ - 1) {
    splane += 1;
    pf::delay(100);
  }
  if (hit(pf::KEY_TAB)) ns = ns >= 0.9f ? 0.5f : 1.0f;
  if (hit(pf::KEY_O)) ns = ns >= 0.2f ? 0.1f : 0.25f;
  if (ns != 0) {
    if (ns > s) s += 0.01f;
    if (ns < s) s -= 0.01f;
  }
}
