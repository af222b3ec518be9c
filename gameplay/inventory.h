// What the hero carries. A small stand-in so the object factory can give the
// first hero his starting items; the inventory screen, the save form and the
// item names replace it later.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/linklist.h"

class inv_slot : public pf::rootobject {
 public:
  int32_t i = 0;  // item number: index into item_template
  int32_t n = 0;  // count

  static std::shared_ptr<inv_slot> Create(int i, int n);
};

class inventory : public pf::linklist<inv_slot> {
 public:
  int32_t counter = 0;  // entries appended so far

  // The first entry with item number i, or null.
  std::shared_ptr<inv_slot> already_got(int i) const;
  // Merges the count into an entry of the same item, or appends the entry.
  void add(const std::shared_ptr<inv_slot>& entry);
  // STAND-IN until the inventory lands: 1 when item i is carried.
  int got(int i) const;
  // STAND-IN until the radio static lands: sets the radio channel's volume
  // each frame; does nothing yet.
  int radio();
};
