#include "gameplay/inventory.h"

std::shared_ptr<inv_slot> inv_slot::Create(int i, int n) {
  auto slot = std::make_shared<inv_slot>();
  slot->i = i;
  slot->n = n;
  return slot;
}

std::shared_ptr<inv_slot> inventory::already_got(int i) const {
  for (const std::shared_ptr<inv_slot>& slot : *this)
    if (slot->i == i) return slot;
  return nullptr;
}

void inventory::add(const std::shared_ptr<inv_slot>& entry) {
  if (!entry) return;
  if (auto held = already_got(entry->i)) {
    held->n += entry->n;
    return;
  }
  add_last(entry);
  ++counter;
}

// STAND-IN: see inventory.h.
int inventory::got(int i) const { return already_got(i) ? 1 : 0; }

// STAND-IN: see inventory.h.
int inventory::radio() { return 0; }
