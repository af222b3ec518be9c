// Item templates: every kind of item the hero can carry, described once and
// indexed by the item number that maps, the inventory, locks and saves use.
// (The pick-up lying in a room, game_item, comes with the pick-ups.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
  int32_t get_amount = 0;    // the count one pick-up adds

  static std::shared_ptr<item> Create(const std::string& name, const std::string& desc,
                                      const std::string& examine, int equip,
                                      const std::string& use_signpost, int use_health, int combine,
                                      int result, int get_amount);
};

// Fills item_template with the thirteen templates, in item-number order.
void make_item_templates();
