// The tile definitions of world 1: which tiles switches animate and how, the
// signpost thresholds and the drifting clouds, as tile_catalogue.h lays them
// out in the sheets.
#include <memory>

#include "content/world/world.h"
#include "engine/globals.h"
#include "engine/tileset.h"

namespace worldgen {
namespace {

namespace t = tiles;

tileset& set_at(int s) { return *tset[static_cast<size_t>(s)]; }

void set_prop(int s, int p, int n, int v) {
  set_at(s).props[static_cast<size_t>(p)][static_cast<size_t>(n)] = v;
}

// Each cell of each frame links to the same cell of the next frame. A switch
// steps a linked cell once when touched and once more on the next tick of
// the room's timer, then keeps stepping while the tile reached has a
// non-zero Auto-animate value.
void animate(int s, const t::strip& st, t::motion kind) {
  const bool loop = kind != t::motion::once;
  for (int f = 0; f < st.frames; ++f)
    for (int row = 0; row < st.h; ++row)
      for (int col = 0; col < st.w; ++col) {
        const int n = st.at(f, col, row);
        set_at(s).anim[static_cast<size_t>(n)] = st.next(f, col, row, loop);
        // A door, gate or lift runs on from the second frame to the last and
        // rests there open; lamps and toggles take two steps per touch.
        const bool runs_on = kind == t::motion::once && f > 1 && f < st.frames - 1;
        set_prop(s, tileset::AUTOANIMATE, n, runs_on ? t::AUTO_1X1 : 0);
      }
}

}  // namespace

void make_tile_table() {
  tset.assign(static_cast<size_t>(TILESETS), nullptr);
  for (auto& s : tset) {
    s = std::make_shared<tileset>();
    s->props.assign(static_cast<size_t>(SPROPS), std::vector<int>(static_cast<size_t>(TILES), 0));
    // A still tile stays itself when a switch steps it.
    s->anim.resize(static_cast<size_t>(TILES));
    for (int n = 0; n < TILES; ++n) s->anim[static_cast<size_t>(n)] = n;
  }
  for (int s : t::KIT_SETS) {
    for (const t::animation& a : t::KIT_ANIMATIONS) animate(s, a.frames, a.kind);
    for (int n : t::SIGNPOST_TILES) set_prop(s, tileset::SPECIAL, n, t::SPECIAL_SIGNPOST);
  }
  for (const t::animation& a : t::ANIMATIONS) animate(a.set, a.frames, a.kind);
  for (const t::block& b : t::BACKGROUND_SCROLL_TILES)
    for (int row = 0; row < b.h; ++row)
      for (int col = 0; col < b.w; ++col)
        set_prop(t::FAR, tileset::SPECIAL, b.at(col, row), t::SPECIAL_BACKGROUND_SCROLL);
}

}  // namespace worldgen
