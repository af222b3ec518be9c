// The object records the tests write into rooms.
#pragma once

#include <memory>
#include <string>

#include "engine/gameobj.h"

namespace testutil {

// An object record of a room's map file: its type, its place in world
// pixels and its subtype.
struct record {
  std::string type;
  int x = 0, y = 0, subtype = 0;
};

// The record as the room's object list holds it.
inline std::shared_ptr<gameobj> object_of(const record& r) {
  auto g = std::make_shared<gameobj>();
  g->oparam1 = r.type;
  g->oparam2 = r.x;
  g->oparam3 = r.y;
  g->oparam4 = r.subtype;
  return g;
}

}  // namespace testutil
