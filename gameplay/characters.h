// The story's four characters, the Preacher, the Devil, the Angel and the
// God: each stands at its place and talks with the hero by the story flags
// and his dance ratings.
#pragma once

#include <memory>
#include <string>

#include "engine/physics.h"

class anim;

// Anything that dances with the hero: its moves, matched by the dance keys
// A, S and D.
class character : public physicsobj {
 public:
  std::shared_ptr<anim> rocka1, rocka2, rocka3;
};

// Where the hero talks with a character, and meets it in its scene: dx, the
// character's x less the hero's, lies strictly between near and far, or on
// either side when both_sides. Empty for a kind that never talks.
struct talk_stretch {
  float near = 0, far = 0;
  bool both_sides = false;
  bool holds(float dx) const;
};
talk_stretch talk_stretch_of(int kind);
// The same for whatever a map record of this type places: a character by
// its kind, or the body, which starts the Devil's scene, and dances in his
// place, from anywhere nearer than its reach. Empty for anything else.
talk_stretch meeting_stretch_of(const std::string& type, int subtype);

// The four kinds, told apart by the map record's subtype (oparam4).
class angel : public character {
 public:
  void init(int x, int y, int subtype, int spawned) override;
  void logic() override;
};
