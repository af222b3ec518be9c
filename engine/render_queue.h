// The render queue of the current room (global grq) and its list of game
// objects (global gol). Once per frame the queue orders its sprites by depth,
// runs each one's update and drops the killed ones from both lists.
//
// Passes nest: an object's logic opens screens that draw the room again, and
// a door replaces grq and gol from inside the hero's logic. So a pass keeps
// its queue alive, walks a snapshot of strong references, and stops updating
// once its queue is no longer grq.
#pragma once

#include <memory>

#include "engine/gameobj.h"
#include "engine/sprite.h"
#include "platform/files.h"
#include "platform/linklist.h"

class graphq : public pf::rootobject, public std::enable_shared_from_this<graphq> {
 public:
  // Back to front as drawn last pass, then the sprites queued since; null
  // until the first sprite is queued.
  std::shared_ptr<pf::linklist<graph>> glist;

  // Queues a sprite (alpha 1) and a game object also into gol; a sprite
  // already queued is not queued twice.
  void add(const std::shared_ptr<graph>& g);
  // One pass: sort by depth, update each sprite, drop the killed ones. The
  // two arguments are the room drawing's own; the pass does not read them.
  void render(int a = 1, double b = 0);
};

class gameobjlist : public pf::linklist<gameobj>, public std::enable_shared_from_this<gameobjlist> {
 public:
  // Entries not counting objects whose kill is set.
  int Count() const;
  // Appends an object not already in the list.
  void add(const std::shared_ptr<gameobj>& g);
  // Writes the records of the live objects into a map file; returns the
  // offset after the last.
  long bwrite(pf::bytebuffer& buffer, long offset);
  // Puts every object back to its placement; spawned ones leave the room.
  void reset();
};
