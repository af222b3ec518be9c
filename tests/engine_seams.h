// The engine tests' answers to the engine's calls into the game and the
// editor (engine/seams.h): plain values that a test sets and reads back.
// EngineTest puts them back to these defaults before every test.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/ids.h"
#include "engine/plane.h"
#include "engine/seams.h"

namespace answers {

// hero_sprite(i) is heroes[i]; a "player" record of subtype i moves it there
// (made as a plain object when there is none, any other subtype makes
// nothing); and the heroes are the objects that steer the camera. The
// factory knows no other type.
extern std::array<std::shared_ptr<gameobj>, HEROES> heroes;
// The key that stands for each of a hero's six controls: hero_pressing is the
// key held, hero_pressed takes its press. A hero of no keys presses nothing.
extern std::array<std::array<int, CONTROLS>, HEROES> keys;
// The item numbers carried.
extern std::set<int> items;
// The fog layers run, in order, and the radio steps taken.
extern std::vector<int> fog_layers;
extern int radio_steps;
// The story flags; a number past the end has none.
extern std::vector<unsigned char> storyflags;
// The editor's fields and the stamps they point at; nothing until a test
// makes the editor.
extern std::optional<editor_view> editor;
extern pf::linklist<macro> stamps;

// Every answer back to the defaults above: no heroes, no keys, nothing carried.
void reset();
// The editor made, its fields at the editor's own defaults.
editor_view& make_editor();
// The editor's texts drawn, in order, with their points.
struct placed_text {
  std::string text;
  int x, y;
};
extern std::vector<placed_text> editor_texts;

}  // namespace answers
