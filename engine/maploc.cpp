#include "engine/maploc.h"

#include <algorithm>

#include "engine/globals.h"
#include "engine/map_strings.h"
#include "engine/plane.h"
#include "engine/tileset.h"

// ---- maploc ----

int maploc::nextframe() {
  // A set that does not exist has no links: such a cell stays as it is.
  if (const ::tileset* set = tileset_at(tileset)) c = set->link(c);
  return 0;
}

long maploc::bwrite(pf::bytebuffer& buffer, long offset) const {
  // A set that does not exist is written as the empty cell: its byte could
  // otherwise read back as a sign's or a switch's marker.
  const bool known = tileset >= 0 && tileset < TILESETS;
  buffer.poke_byte(offset, known ? tileset : 0);
  buffer.poke_byte(offset + 1, known ? (c & 0xff) : 0);
  return offset + 2;
}

long maploc::bread(const pf::bytebuffer& buffer, long offset) {
  tileset = buffer.peek_byte(offset);
  c = buffer.peek_byte(offset + 1);
  return offset + 2;
}

bool maploc::empty() const { return c <= 0 || c >= TILES || !tileset_at(tileset); }

// ---- signloc ----

std::shared_ptr<signloc> signloc::Create() { return std::make_shared<signloc>(); }

std::string signloc::read(int i) const {
  switch (i) {
    case 0: return line1;
    case 1: return line2;
    case 2: return line3;
    default: return "";
  }
}

int signloc::addtext(const std::string& text, int i) {
  switch (i) {
    case 0: line1 = text; break;
    case 1: line2 = text; break;
    case 2: line3 = text; break;
    default: break;
  }
  return 0;
}

long signloc::bwrite(pf::bytebuffer& buffer, long offset) const {
  buffer.poke_byte(offset, MARK);
  offset = maploc::bwrite(buffer, offset + 1);
  // The record keeps a line's length in one byte.
  for (const std::string* line : {&line1, &line2, &line3})
    offset = stringwrite(line->substr(0, 255), buffer, offset);
  return offset;
}

// ---- switchloc ----

std::shared_ptr<switchloc> switchloc::Create(int t, int show) {
  auto sw = std::make_shared<switchloc>();
  sw->t = t;
  sw->show = show;
  sw->combo1 = std::make_shared<maploc>();
  sw->combo2 = std::make_shared<maploc>();
  return sw;
}

int switchloc::fliptoggle() {
  // A one-time switch that is already on stays on.
  if (t != 0 && toggle != 0) return 0;
  nextframe();
  toggle = 1 - toggle;
  swait = FLIPWAIT;
  onhit();
  return 0;
}

int switchloc::removeloc(int x, int y) {
  for (const auto& p : loclist)
    if (p->x == x && p->y == y) loclist.remove(p);
  return 0;
}

int switchloc::addloc(std::shared_ptr<position> p) {
  if (!p || loclist.count() >= MAXLINKS) return 0;
  loclist.add_last(std::move(p));
  return 1;
}

int switchloc::hasloc(int x, int y) const {
  for (const auto& p : loclist)
    if (p->x == x && p->y == y) return 1;
  return 0;
}

int switchloc::swaitcheck() {
  if (swait > 0) --swait;
  return swait <= 0 ? 1 : 0;
}

long switchloc::bwrite(pf::bytebuffer& buffer, long offset) const {
  const int n = std::min(loclist.count(), MAXLINKS);
  buffer.poke_byte(offset, MARK);
  offset = maploc::bwrite(buffer, offset + 1);
  buffer.poke_byte(offset, t & 0xff);
  buffer.poke_byte(offset + 1, show & 0xff);
  buffer.poke_byte(offset + 2, n);
  offset += 3;
  int written = 0;
  for (const auto& p : loclist) {
    if (written++ == n) break;
    buffer.poke_int(offset, p->x);
    buffer.poke_int(offset + 4, p->y);
    offset += 8;
  }
  return offset;
}

int switchloc::onhit() {
  plane* target = switchplane();
  if (!target) return 0;
  // Links made before the plane was made smaller may lie outside it.
  for (const auto& p : loclist)
    if (maploc* cell = target->cell(p->x, p->y)) cell->nextframe();
  return 0;
}
