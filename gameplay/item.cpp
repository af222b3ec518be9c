#include "gameplay/item.h"

#include "engine/globals.h"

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
      item::Create("Dancin' boots", "Perfect for dancin'. ", "These look fine for dancin'... ", 0, "", 0,
                   0, 0, 0),
      item::Create("Shiny leathers", "A full set of leathers. ", "What a great quiffjack outfit! ", 0, "",
                   0, 0, 0, 0),
      item::Create("Radio", "Emits static when monsters nearby. ", "", 0, "", 0, 0, 0, 0),
      item::Create("Flashlight", "Currently in breast pocket. ", "", 0, "", 0, 0, 0, 0),
      item::Create("Apartment Key", "The key to Corvale Apartments. ", "", 0, "apartment door", 0, 0, 0, 0),
      item::Create("Snake Coin", "It has a snake embossed on it. ", "", 0, "", 0, 0, 0, 0),
      item::Create("Old Man Coin", "It has an old man embossed on it. ", "", 0, "", 0, 0, 0, 0),
      item::Create("Prisoner Coin", "It has a prisoner embossed on it. ", "", 0, "", 0, 0, 0, 0),
  };
}
