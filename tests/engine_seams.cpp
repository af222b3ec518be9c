/*
 * Defines the answers declared in the header and the engine's calls into the game and editor that
 * read or record them. The hero and key arrays are consulted together: key() turns a hero's
 * control into a key code and yields 0 when that hero slot is empty, which the two press queries
 * treat as no key. make_object_type fills hero slots in place, so every later lookup by slot or by
 * address sees the same object. reset() must run between tests so that no test sees another's
 * heroes, items, flags or editor.
 */
#include "tests/engine_seams.h"

#include "platform/input.h"

namespace answers {

std::array<std::shared_ptr<gameobj>, HEROES> heroes;
std::array<std::array<int, CONTROLS>, HEROES> keys;
std::set<int> items;
std::vector<int> fog_layers;
int radio_steps = 0;
std::vector<unsigned char> storyflags;
std::optional<editor_view> editor;
pf::linklist<macro> stamps;
std::vector<placed_text> editor_texts;

void reset() {
  heroes = {};
  keys = {};
  items.clear();
  fog_layers.clear();
  radio_steps = 0;
  storyflags.clear();
  editor.reset();
  stamps.clear();
  editor_texts.clear();
}

// Assigning a fresh editor_view drops any earlier one. Its macrolist points at the namespace's
// stamps list, which reset() clears but keeps, so that pointer stays valid after a reset.
editor_view& make_editor() {
  editor = editor_view{};
  editor->macrolist = &stamps;
  return *editor;
}

namespace {

// Out-of-range hero or control numbers and an empty hero slot all give 0, so keys set for a hero
// that was never made are ignored.
int key(int i, int k) {
  if (i < 0 || i >= HEROES || k < 0 || k >= CONTROLS || !heroes[static_cast<size_t>(i)]) return 0;
  return keys[static_cast<size_t>(i)][static_cast<size_t>(k)];
}

}  // namespace

}  // namespace answers

// An existing hero object is reused rather than replaced, so repeated "player" records move one
// object and moves_camera keeps recognising it by address.
std::shared_ptr<gameobj> make_object_type(const std::string& type, int x, int y, int subtype) {
  if (type != "player" || subtype < 0 || subtype >= HEROES) return nullptr;
  std::shared_ptr<gameobj>& hero = answers::heroes[static_cast<size_t>(subtype)];
  if (!hero) hero = std::make_shared<gameobj>();
  hero->x = static_cast<float>(x);
  hero->y = static_cast<float>(y);
  return hero;
}

int hero_pressing(int i, int k) {
  const int vk = answers::key(i, k);
  return vk != 0 && pf::key_down(vk) ? 1 : 0;
}

int hero_pressed(int i, int k) {
  const int vk = answers::key(i, k);
  return vk != 0 && pf::key_hit(vk) != 0 ? 1 : 0;
}

graph* hero_sprite(int i) {
  return i >= 0 && i < HEROES ? answers::heroes[static_cast<size_t>(i)].get() : nullptr;
}

// The match is by address, so an object that merely equals a hero in its fields does not steer the
// camera.
bool moves_camera(const gameobj& g) {
  for (const auto& hero : answers::heroes)
    if (hero.get() == &g) return true;
  return false;
}

bool carried(int n) { return answers::items.count(n) != 0; }

void radio_step() { ++answers::radio_steps; }

void fog_layer(int layer) { answers::fog_layers.push_back(layer); }

int storyflag(int n) {
  return n >= 0 && n < static_cast<int>(answers::storyflags.size())
             ? answers::storyflags[static_cast<size_t>(n)]
             : 0;
}

std::optional<editor_view> editor_fields() { return answers::editor; }

void editor_text(const std::string& text, int x, int y) {
  answers::editor_texts.push_back({text, x, y});
}
