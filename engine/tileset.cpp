/*
 * Makes the TILESETS tile sets and moves their values to and from the current world's definition
 * file. Each set is a strip of TILES frames from its own sheet, with SPROPS rows of tile
 * properties and one row of links. The file holds two ints, TILESETS and SPROPS, at offsets 0 and
 * 4, then from FILE_BODY each set in turn: its property rows, then its links, one byte a value.
 * loadall calls createall first, so the sets exist, zero-filled, whatever the file holds.
 */
#include "engine/tileset.h"

#include <string>

#include "engine/globals.h"
#include "platform/system.h"

// Sheets are numbered from 1: set 0 loads "graphics/!tiles1.png".
std::string tilesheet_name(int i) { return "graphics/!tiles" + std::to_string(i + 1) + ".png"; }

std::string tiledef_name(int w) { return "Graphics/tile" + std::to_string(w) + ".tst"; }

tileset* tileset_at(int i) {
  // Null before createall has sized tset, as it is for an index outside 0 to TILESETS - 1.
  if (i < 0 || i >= TILESETS || i >= static_cast<int>(tset.size())) return nullptr;
  return tset[static_cast<size_t>(i)].get();
}

int tileset::createall() {
  tset.resize(static_cast<size_t>(TILESETS));
  const int side = TILESIZE / 4;
  for (int i = 0; i < TILESETS; ++i) {
    auto t = std::make_shared<tileset>();
    t->image = pf::imagestrip::load_strip(tilesheet_name(i), side, side, 0, TILES);
    t->props.assign(static_cast<size_t>(SPROPS), std::vector<int>(static_cast<size_t>(TILES), 0));
    t->anim.assign(static_cast<size_t>(TILES), 0);
    tset[static_cast<size_t>(i)] = std::move(t);
  }
  return 0;
}

long tileset::bwrite(pf::bytebuffer& buffer, long offset) const {
  for (int p = 0; p < SPROPS; ++p)
    for (int n = 0; n < TILES; ++n) buffer.poke_byte(offset++, prop(p, n) & 0xff);
  for (int n = 0; n < TILES; ++n) buffer.poke_byte(offset++, link(n) & 0xff);
  return offset;
}

long tileset::bread(const pf::bytebuffer& buffer, long offset) {
  // Every value is reset before reading, and the read order must match bwrite's.
  props.assign(static_cast<size_t>(SPROPS), std::vector<int>(static_cast<size_t>(TILES), 0));
  anim.assign(static_cast<size_t>(TILES), 0);
  // Bytes past the end of a short file read as 0.
  for (auto& row : props)
    for (int& v : row) v = buffer.peek_byte(offset++);
  for (int& v : anim) v = buffer.peek_byte(offset++);
  return offset;
}

int tileset::saveall() {
  auto buffer = pf::bytebuffer::create(1000000);
  buffer->poke_int(0, TILESETS);
  buffer->poke_int(4, SPROPS);
  long offset = FILE_BODY;
  for (int i = 0; i < TILESETS; ++i) {
    if (tileset* t = tileset_at(i))
      offset = t->bwrite(*buffer, offset);
    else
      offset += SPROPS * TILES + TILES;  // an unmade set is written as zeros
  }
  // The buffer, made large, is cut to one byte past the last set written.
  buffer->resize(static_cast<size_t>(offset) + 1);
  if (!buffer->save(tiledef_name(world))) pf::fatal("Couldn't write the tile definitions!");
  return 0;
}

std::string tiledef_check(const pf::bytebuffer& b) {
  const long need = tileset::FILE_BODY + static_cast<long>(TILESETS) * tileset::SET_BYTES;
  if (static_cast<long>(b.size()) >= need) return "";
  return "it holds " + std::to_string(b.size()) + " of " + std::to_string(tileset::FILE_SIZE) +
         " bytes";
}

int tileset::loadall() {
  std::string unreadable;
  auto buffer = pf::bytebuffer::load(tiledef_name(world), pf::MAX_TILEDEF_BYTES, &unreadable);
  createall();
  if (!unreadable.empty())
    pf::report_damaged("Tile definition", tiledef_name(world), unreadable,
                       "every tile property reads as 0");
  // With no buffer the sets keep the zeros createall gave them.
  if (!buffer) return 0;
  const std::string short_by = tiledef_check(*buffer);
  if (!short_by.empty())
    pf::report_damaged("Tile definition", tiledef_name(world), short_by,
                       "its missing bytes read as 0");
  // The header's counts are not trusted: the layout always follows TILESETS
  // and SPROPS.
  long offset = FILE_BODY;
  // Each set starts reading where the previous one stopped.
  for (int i = 0; i < TILESETS; ++i) offset = tset[static_cast<size_t>(i)]->bread(*buffer, offset);
  return 0;
}

int tileset::prop(int p, int n) const {
  if (p < 0 || p >= static_cast<int>(props.size())) return 0;
  const auto& row = props[static_cast<size_t>(p)];
  if (n < 0 || n >= static_cast<int>(row.size())) return 0;
  return row[static_cast<size_t>(n)];
}

int tileset::link(int n) const {
  if (n < 0 || n >= static_cast<int>(anim.size())) return 0;
  return anim[static_cast<size_t>(n)];
}

void tileset::animblock(int n, int& w, int& h) const {
  int v = prop(AUTOANIMATE, n);
  w = h = 1;
  // Property 0, a negative one, or one past either table gives a 1 x 1 block.
  if (v <= 0 || v >= static_cast<int>(animtilex.size()) || v >= static_cast<int>(animtiley.size()))
    return;
  w = animtilex[static_cast<size_t>(v)];
  h = animtiley[static_cast<size_t>(v)];
}
