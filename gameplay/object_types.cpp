// The object factory's list of the game's types, in one place.
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/ids.h"
#include "engine/seams.h"
#include "gameplay/characters.h"
#include "gameplay/corpse.h"
#include "gameplay/enemy.h"
#include "gameplay/enemy_kinds.h"
#include "gameplay/fog.h"
#include "gameplay/hero.h"
#include "gameplay/inventory.h"
#include "gameplay/item.h"

namespace {

// The two heroes outlive rooms: a room's "player" record only moves the hero
// into it. Making one for the first time starts a new game's inventory and
// room state.
std::shared_ptr<gameobj> make_player(int x, int y, int subtype) {
  if (subtype < 0 || subtype >= static_cast<int>(player.size())) return nullptr;
  std::shared_ptr<avatar>& hero = player[subtype];
  if (!hero) {
    hero = std::make_shared<avatar>();
    hero->health = 100;
    inv = std::make_shared<inventory>();
    inv->add(inv_slot::Create(ITEM_BOOTS, 1));
    inv->add(inv_slot::Create(ITEM_LEATHERS, 1));
    gameobj::makestate();
  } else {
    hero->x = static_cast<float>(x);
    hero->y = static_cast<float>(y);
  }
  return hero;
}

}  // namespace

std::shared_ptr<gameobj> make_object_type(const std::string& type, int x, int y, int subtype) {
  if (type == "player") return make_player(x, y, subtype);
  // Any subtype makes a character; one that is none of the four kinds only stands.
  if (type == "angel") return std::make_shared<angel>();
  // Only the kinds of gameplay/enemy_kinds.h exist: a record of any other
  // subtype makes nothing.
  if (type == "enemy") return enemy_kinds::row_of(subtype) ? std::make_shared<patient>() : nullptr;
  // An item record whose number names no template makes nothing, like an
  // unknown type name.
  if (type == "item") return is_item(subtype) ? std::make_shared<game_item>() : nullptr;
  if (type == "corpse") return std::make_shared<corpse>();
  if (type == "ice") {
    // The shard needs a strip of nine frames to pick from and centre on;
    // without the picture it still flies, unseen.
    auto shard = std::make_shared<icebit>();
    shard->image = my_ice;
    return shard;
  }
  return nullptr;
}

std::vector<std::string> enemy_kind_names() {
  std::vector<std::string> names;
  for (const enemy_kind_row& r : enemy_kinds::rows) names.emplace_back(r.name);
  return names;
}
