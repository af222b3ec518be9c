#include "engine/render_queue.h"

#include <string>
#include <vector>

#include "engine/globals.h"
#include "platform/display.h"
#include "platform/system.h"

void graphq::add(const std::shared_ptr<graph>& g) {
  if (!g) return;
  if (!glist) glist = std::make_shared<pf::linklist<graph>>();
  g->alpha = 1.0f;
  if (!glist->contains(g)) glist->add_last(g);
  if (auto go = std::dynamic_pointer_cast<gameobj>(g)) {
    if (!gol) gol = std::make_shared<gameobjlist>();
    gol->add(go);
  }
}

void graphq::render(int, double) {
  if (!glist) return;
  // A door may drop grq, the last owner of this queue, in the middle of the pass.
  const std::shared_ptr<graphq> keep = weak_from_this().lock();
  const bool was_room = grq.get() == this;
  // The object list of this pass's room, for when the room is replaced under it.
  const std::shared_ptr<gameobjlist> room_objects = was_room ? gol : nullptr;

  // Every entry is a sprite: their order is compared directly, without the
  // virtual Compare's type check, which cost more than the sort itself.
  glist->sort(graph::depth_order);
  pf::set_colour(255, 255, 255);

  // Nested passes sort and rebuild the lists; the snapshot is what this pass
  // walks, each sprite once.
  const std::vector<std::shared_ptr<graph>> walk = glist->to_array();
  bool killed = false;
  for (const std::shared_ptr<graph>& g : walk) {
    // The room changed: the rest of the old room is not run.
    if (was_room && grq.get() != this) break;
    if (g->kill == 0) g->update();
    if (g->kill == 0) continue;
    const std::shared_ptr<gameobjlist> objects = grq.get() == this ? gol : room_objects;
    auto go = std::dynamic_pointer_cast<gameobj>(g);
    if (go && objects && objects->contains(go)) {
      objects->remove(go);
      pf::print("gameobject killed: " + go->oparam1);
    }
    if (debug == 7) pf::print("killed:" + std::to_string(g->number));
    killed = true;
  }
  if (!killed) return;

  auto fresh = std::make_shared<pf::linklist<graph>>();
  for (const std::shared_ptr<graph>& g : *glist)
    if (g->kill == 0) fresh->add_last(g);
  glist = fresh;
  // Only the current room's list and numbering are this pass's to replace.
  if (grq.get() != this) return;
  auto objects = std::make_shared<gameobjlist>();
  if (gol)
    for (const std::shared_ptr<gameobj>& g : *gol)
      if (g->kill == 0) objects->add_last(g);
  nextgobj = objects->Count() + 1;
  gol = objects;
  if (debug == 7)
    pf::print("Count: Graphics - " + std::to_string(glist->count()) + "  Game Objects - " +
              std::to_string(gol->count()));
}

int gameobjlist::Count() const {
  int n = 0;
  for (const std::shared_ptr<gameobj>& g : *this)
    if (g->kill == 0) ++n;
  return n;
}

void gameobjlist::add(const std::shared_ptr<gameobj>& g) {
  if (g && !contains(g)) add_last(g);
}

long gameobjlist::bwrite(pf::bytebuffer& buffer, long offset) {
  pf::print("Saving map: writing " + std::to_string(Count()) + " game objects...");
  for (const std::shared_ptr<gameobj>& g : to_array()) {
    if (g->kill != 0) continue;
    offset = g->bwrite(buffer, offset);
    pf::print("[writing] " + g->oparam1);
  }
  return offset;
}

void gameobjlist::reset() {
  // The pass below replaces gol, which may be the last owner of this list.
  const std::shared_ptr<gameobjlist> keep = weak_from_this().lock();
  for (const std::shared_ptr<gameobj>& g : to_array()) {
    g->fr = 0;
    g->init(g->oparam2, g->oparam3, g->oparam4, g->temp);
    if (g->temp != 0) {
      g->kill = 1;
      if (grq) {
        const std::shared_ptr<graphq> q = grq;
        q->render(1, 0);
      }
    }
    pf::print("[" + std::to_string(g->enum_) + "]: " + g->oparam1 + " dead? " +
              std::to_string(g->kill));
  }
}
