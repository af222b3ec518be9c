// What the hero carries: entries of an item number and a count, merged by
// item, kept in the order first taken; the inventory screen behind Space;
// and the inventory's part of a saved game.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/linklist.h"

class gameobj;

// The most of one item the hero can carry: far above what the rooms hold, and
// far enough below the count's range that adding a pick-up cannot overflow.
constexpr int32_t ITEM_COUNT_MAX = 999999;

class inv_slot : public pf::rootobject {
 public:
  int32_t i = 0;  // item number: index into item_template
  int32_t n = 0;  // count

  static std::shared_ptr<inv_slot> Create(int i, int n);
  // Writes i and n at offset; returns offset + 8.
  long bwrite(pf::bytebuffer& buffer, long offset) const;
  // Reads an entry at offset into the global inventory inv, whatever list
  // the caller fills; returns offset + 8.
  static long bread(const pf::bytebuffer& buffer, long offset);
};

class inventory : public pf::linklist<inv_slot> {
 public:
  int32_t counter = 0;    // entries appended so far
  float radiovolume = 0;  // the radio static's volume, worked out each frame

  virtual ~inventory() = default;
  // 1 when an entry of item i is carried, whatever its count.
  virtual int got(int i) const;
  // Adds what one pick-up of the item object gives.
  virtual void pickup(const gameobj& g);
  // The first entry with item number i, or null.
  virtual std::shared_ptr<inv_slot> already_got(int i) const;
  // Merges the count into an entry of the same item, or appends the entry;
  // then prints every entry. An item number outside the templates' range
  // is refused; a count is kept within 0 to ITEM_COUNT_MAX.
  virtual void add(const std::shared_ptr<inv_slot>& entry);
  // The inventory screen; returns when the player closes it.
  virtual void page();
  // The radio static, at every room drawing: louder the nearer the nearest
  // awake enemy, silent without one; it starts once the God's and the
  // Angel's scenes have both played, whether or not the Radio is carried.
  virtual int radio();
  // The count and then every entry at offset; returns the offset after them.
  virtual long bwrite(pf::bytebuffer& buffer, long offset) const;
  // Empties the list and reads the stored entries into inv; returns the
  // offset after the last entry read. Entries that the buffer does not hold
  // whole are not read, and item numbers without a template are skipped.
  virtual long bread(const pf::bytebuffer& buffer, long offset);
};

// Where the inventory screen writes the selected item's name (with a shadow)
// and, under it, its description, from the screen centre, 18 characters a
// line: the name has one line, the description two before the screen ends.
constexpr int ITEM_TEXT_X = -312, ITEM_NAME_Y = 90, ITEM_DESC_Y = 140, ITEM_TEXT_PERLINE = 18;

// What the hero carries; a new game and the factory's first hero replace it.
extern std::shared_ptr<inventory>& inv;
// The item pictures (24 x 24) and the inventory screen's strip (32 x 32),
// loaded at start-up.
extern std::shared_ptr<pf::imagestrip>& my_items;
extern std::shared_ptr<pf::imagestrip>& my_inv;
