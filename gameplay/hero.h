// The hero: the six logical controls that play, menus and dialogue boxes
// read from the keyboard and the joystick, the walk along the room's path,
// and the states free, hit and held.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/ids.h"
#include "engine/physics.h"
#include "engine/seams.h"

class avatar;
class baddie;

// The two heroes, made by the outer loop's first pass and moved from room to
// room by the factory; player[1] is the second player's.
extern std::array<std::shared_ptr<avatar>, HEROES>& player;
// Joysticks counted at start-up; a hero reads a pad only by this count.
extern int& jc;

// Key codes of the six logical controls (CTRL_LEFT to CTRL_B), one row per
// player. The heroes point at their row, so a change here reaches them at once.
extern std::array<std::array<int32_t, CONTROLS>, 2>& controlset;
// The default controls of both players; start-up builds them once.
void make_controlset();

class avatar : public physicsobj {
 public:
  int32_t weapon = 0;                                 // the equipped weapon, 0 none
  int32_t health = 0;                                 // the play loop ends below 1
  std::array<int32_t, CONTROLS>* controls = nullptr;  // this player's row of controlset
  int32_t pnum = 0;   // player number, and the joystick port this hero reads
  int32_t savex = 0;  // where a loaded game puts him
  int32_t savey = 0;

  // The dance ratings; the hero's own code never touches them.
  static float& firstrating;
  static float& secondrating;

  // Only heroes numbered up to PLAYERS take part in play: the second one is
  // never moved, thought for or drawn.
  void update() override;
  // Called by the factory whenever a "player" record places the hero; state,
  // health, weapon and the playing animation carry over.
  void init(int x, int y, int subtype, int spawned) override;
  // One frame of play: path, opening scene, signposts, then the state step.
  void logic() override;

  // Logical control k held (pressing) or newly pressed (pressed); 0 for k
  // that is none of the six. A pad direction counts as newly pressed on every query
  // while it is held.
  virtual int pressing(int k);
  virtual int pressed(int k);
  // Distance to g with the vertical difference counted eight times, so that
  // what stands on the path ahead is near and what is above or below is far.
  virtual float dist(const graph& g) const;
  // The nearest enemy of the room that is awake and present, or null; the
  // first of equally near ones.
  virtual std::shared_ptr<baddie> nearest_baddie();
  // The area map over the still-running room (area_map.cpp): fades in, waits
  // for M, action A or action B, fades out; returns 0 when it has faded out.
  virtual int check_map();

 private:
  void free_step(const baddie* nb);
};
