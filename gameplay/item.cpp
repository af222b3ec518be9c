#include "gameplay/item.h"

#include <cmath>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/sfx.h"
#include "engine/text.h"
#include "gameplay/animation_table.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/state.h"

std::vector<std::shared_ptr<item>>& item_template = game_state.item_template;

std::shared_ptr<item> item::Create(const std::string& name, const std::string& desc,
                                   const std::string& examine, int equip,
                                   const std::string& use_signpost, int use_health, int combine,
                                   int result, int get_amount) {
  auto t = std::make_shared<item>();
  t->name = name;
  t->desc = desc;
  t->examine = examine;
  t->equip = equip;
  t->use_signpost = use_signpost;
  t->use_health = use_health;
  t->combine = combine;
  t->result = result;
  t->get_amount = get_amount;
  return t;
}

void make_item_templates() {
  // The trailing blanks are part of the texts as the inventory screen shows them.
  item_template = {
      item::Create("Health Drink", "Restores health, mild effect. ", "", 0, "", 40, 0, 0, 1),
      item::Create("First Aid Kit", "Restores health, moderate effect. ", "", 0, "", 100, 0, 0, 1),
      item::Create("Wooden Plank", "A two foot plank with nails in. ", "", 1, "", 0, 0, 0, 1),
      item::Create("Handgun", "Light handgun.  Easy to use. ", "", 2, "", 0, 0, 0, 1),
      item::Create("Handgun Bullets", "Bullets for the handgun. ", "", 0, "", 0, 0, 0, 10),
      item::Create("Dancin' boots", "Perfect for dancin'. ", "These look fine for dancin'... ", 0,
                   "", 0, 0, 0, 0),
      item::Create("Shiny leathers", "A full set of leathers. ", "What a great quiffjack outfit! ",
                   0, "", 0, 0, 0, 0),
      item::Create("Radio", "Emits static when monsters nearby. ", "", 0, "", 0, 0, 0, 0),
      item::Create("Flashlight", "Currently in breast pocket. ", "", 0, "", 0, 0, 0, 0),
      // Without its article the key's text keeps the place's whole name on the
      // two lines the inventory screen has under the item's name.
      item::Create("Apartment Key", "Key to Corvale Apartments. ", "", 0, "apartment door", 0, 0, 0,
                   0),
      item::Create("Snake Coin", "It has a snake embossed on it. ", "", 0, "", 0, 0, 0, 0),
      item::Create("Old Man Coin", "It has an old man embossed on it. ", "", 0, "", 0, 0, 0, 0),
      item::Create("Prisoner Coin", "It has a prisoner embossed on it. ", "", 0, "", 0, 0, 0, 0),
  };
}

bool is_item(int i) { return i >= 0 && i < ITEMS; }

std::string pickup_message(const item& t) { return "I got the " + t.name + ". "; }

const item* template_of(int i) {
  if (i < 0 || i >= static_cast<int>(item_template.size())) return nullptr;
  return item_template[static_cast<size_t>(i)].get();
}

namespace {

constexpr int LAST_PLAN = 3;   // the map level of the last floor plan
constexpr int HAND_DOWN = 38;  // the pick-up's frame where his hand reaches the item

// The area map's level in the hospital, which decides what the morgue shows.
int hospital_map_level() {
  const unsigned char* level = gameobj::maps(1, 1);
  return level ? *level : 0;
}

}  // namespace

void game_item::draw() {
  if (mstate == INOTGOT) gameobj::draw();
}

void game_item::init(int x_, int y_, int subtype, int) {
  image = my_items;
  fra = subtype;
  number = 0;
  x = static_cast<float>(x_);
  y = static_cast<float>(y_);
  sx = sy = 4;
  aimage = image;
  mstate = INOTGOT;
}

void game_item::logic() {
  // The morgue's items wait for the last floor plan; taken ones come back
  // too, should the level ever fall below it again.
  if (stage == ROOM_MORGUE && hospital_map_level() < LAST_PLAN) mstate = IWAIT;
  if (mstate == IWAIT && hospital_map_level() >= LAST_PLAN) mstate = INOTGOT;

  const std::shared_ptr<avatar> hero = player[0];
  if (!hero || screenchange != 0 || mstate != INOTGOT) return;
  if (!(hero->dist(*this) < 64) || (hero->mstate != HERO_FREE && hero->mstate != HERO_HELD)) return;
  const int held = object_prompt(*this);
  // In the theatre he takes it without being asked.
  if (held != 0 || stage == ROOM_THEATRE) pickup();
}

void game_item::pickup() {
  const std::shared_ptr<avatar> hero = player[0];
  hero->play(ppickup);
  screenchange = 1;  // the room animates, nobody thinks
  if ((hero->sx > 0 && x < hero->x) || (hero->sx < 0 && x > hero->x)) hero->sx = -hero->sx;

  // The item goes when his hand reaches it; the pick-up runs through once,
  // and never less than ten frames.
  int counter = 10;
  do {
    --counter;
    frames(0, 0);
    if (hero->fr == HAND_DOWN) mstate = IGOT;
  } while ((counter >= 1 || hero->fr != 0) && hero->anime == ppickup);
  mstate = IGOT;

  const item* t = template_of(oparam4);
  if (stage != ROOM_THEATRE && t) {
    play_fx(FX_PICKUP);
    const box_place box = lower_box();
    clickbox(pickup_message(*t), box.x, box.y, box.w, box.h, 0, PROMPT_A, 0);
  }
  if (inv) inv->pickup(*this);

  screenchange = 0;
  hero->play(walkleft);
  hero->anime = nullptr;  // he stands on his rest frame
}
