// Items: every kind of item the hero can carry, described once in a template
// and indexed by the item number that maps, the inventory, locks and saves
// use; and the pick-up lying in a room, which the hero takes into the
// inventory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "platform/linklist.h"

class item : public pf::rootobject {
 public:
  std::string name;
  std::string desc;
  std::string examine;       // text of the "examine" verb; empty: no such verb
  int32_t equip = 0;         // weapon number the "equip" verb gives; 0: no such verb
  std::string use_signpost;  // the lock the "use" verb opens
  int32_t use_health = 0;    // health the "use" verb restores; 0: no such verb
  int32_t combine = 0;
  int32_t result = 0;
  int32_t get_amount = 0;  // the count one pick-up adds

  static std::shared_ptr<item> Create(const std::string& name, const std::string& desc,
                                      const std::string& examine, int equip,
                                      const std::string& use_signpost, int use_health, int combine,
                                      int result, int get_amount);
};

// The 13 templates by item number, made at start-up.
extern std::vector<std::shared_ptr<item>>& item_template;

// Fills item_template with the thirteen templates, in item-number order.
void make_item_templates();
// Whether i is an item number at all: 0 to ITEMS - 1.
bool is_item(int i);
// The template of item number i, or null for a number that has none (or
// before the templates are made). Item numbers come from maps and saves, so
// every lookup goes through here.
const item* template_of(int i);

// What the hero says when he has taken an item of template t.
std::string pickup_message(const item& t);

// An item lying in a room: drawn while it lies there, offered to the hero
// when he stands by it, and taken with his pick-up animation.
// Its state (mstate) is INOTGOT, IGOT or IWAIT (gameplay/ids.h).
class game_item : public gameobj {
 public:
  // Drawn only while it lies in the room.
  void draw() override;
  // The picture of its item number, at scale 4, lying in the room.
  void init(int x, int y, int subtype, int spawned) override;
  // The story's hold-back, the offer and the pick-up.
  void logic() override;

 private:
  void pickup();
};
