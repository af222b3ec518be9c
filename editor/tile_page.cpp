// The tile page: the 256 tiles of the selected sheet as a 16 x 16 palette in
// the screen's top-left corner, where the level author picks the tile to
// paint, steps its five properties, sets its animation link, changes sheets
// and cuts a stamp out of the sheet.
#include <string>

#include "editor/editor.h"
#include "engine/globals.h"
#include "engine/plane.h"
#include "engine/tileset.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

constexpr int CELL = 16;  // a palette cell: an 8 x 8 tile at scale 2
constexpr int SIDE = 16;  // cells a row and rows a page
const int PROPKEYS[SPROPS] = {pf::KEY_Z, pf::KEY_X, pf::KEY_C, pf::KEY_V, pf::KEY_B};
const char* const PROPLABELS[SPROPS] = {"<z> - ", "<x> - ", "<c> - ", "<v> - ", "<b> - "};

}  // namespace

int editor::tilepage() {
  bool made = false;
  pf::show_pointer();
  bool released = false;
  const int hW = vGW / 2, hH = vGH / 2;

  for (;;) {
    if (!pf::key_down(pf::KEY_T)) released = true;
    pf::set_cls_colour(150, 150, 150);
    pf::cls();
    tileset* set = tileset_at(stileset);

    for (int r = 0; r < SIDE; ++r)
      for (int c = 0; c < SIDE; ++c) {
        const int x = -hW + c * CELL, y = -hH + r * CELL;
        pf::set_alpha(1);
        pf::set_scale(2, 2);
        if (set && set->image) set->image->draw(x, y, r * SIDE + c);
        if (r * SIDE + c == stile) {
          pf::set_colour(255, 150, 150);
          pf::set_alpha(0.3);
          pf::set_blend(pf::BLEND_ALPHA);
          pf::set_scale(1, 1);
          pf::draw_rect(x, y, CELL, CELL);
          pf::set_colour(255, 255, 255);
          pf::set_alpha(1);
        }
      }

    const float px = static_cast<float>(pf::mouse_x()) * mxr,
                py = static_cast<float>(pf::mouse_y()) * myr;
    const int mx = static_cast<int>(px) / CELL, my = static_cast<int>(py) / CELL;
    pf::set_alpha(0.3);
    pf::set_colour(255, 255, 100);
    pf::set_blend(pf::BLEND_ALPHA);
    pf::set_scale(1, 1);
    pf::draw_rect(mx * CELL - hW, my * CELL - hH, CELL, CELL);
    pf::set_colour(255, 255, 255);
    pf::set_alpha(1);

    if (px > 0 && px < SIDE * CELL && py > 0 && py < SIDE * CELL) {
      const int t = my * SIDE + mx;
      if (pf::mouse_down(1)) {
        if (pf::key_down(pf::KEY_LSHIFT) && t != stile) {
          macros += 1;
          smacro = macros;
          std::shared_ptr<macro> mc = macro::gettilesetmacro(macros, stile, t);
          spos1.reset();
          spos2.reset();
          macrolist.add_last(mc);
          made = true;
        } else {
          stile = t;
        }
      }
      if ((pf::mouse_down(2) || pf::key_down(pf::KEY_LCONTROL)) && set && stile >= 0 &&
          stile < static_cast<int>(set->anim.size()))
        set->anim[static_cast<size_t>(stile)] = t;
    }

    stiledraw();

    pf::set_font(MED);
    for (int k = 0; k < SPROPS; ++k) {
      const int v = set ? set->prop(k, stile) : 0;
      const std::vector<std::string>& names = tpropsvalnames[static_cast<size_t>(k)];
      // A value the editor never writes has no name: it shows as its number.
      const std::string value = v >= 0 && v < static_cast<int>(names.size())
                                    ? names[static_cast<size_t>(v)]
                                    : std::to_string(v);
      sDrawText(PROPLABELS[k] + tpropsnames[static_cast<size_t>(k)] + ":   " + value, -290,
                80 + 30 * k);
    }
    sDrawText("tile anim:", 30, 200);
    pf::set_scale(0.8, 0.8);
    if (set && set->image) set->image->draw(250, 185, set->link(stile));
    pf::set_scale(1, 1);

    for (int k = 0; k < SPROPS; ++k)
      if (pf::key_hit(PROPKEYS[k]) != 0 && set && stile >= 0 && stile < TILES) {
        int& v = set->props[static_cast<size_t>(k)][static_cast<size_t>(stile)];
        v = (v + 1) % static_cast<int>(tpropsvalnames[static_cast<size_t>(k)].size());
        pf::delay(10);
      }

    if (pf::key_hit(pf::KEY_SPACE) != 0) stileset = (stileset + 1) % TILESETS;

    pf::flip(false);
    if ((pf::key_down(pf::KEY_T) && released) || made) break;
  }

  // Tile 0 of the first sheet is the empty tile: only its Special stays.
  if (tileset* first = tileset_at(0))
    for (int k = 0; k < tileset::SPECIAL; ++k) first->props[static_cast<size_t>(k)][0] = 0;
  return 0;
}
