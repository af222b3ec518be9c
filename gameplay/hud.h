// The HUD, the veiled frame of scenes, the red death fade and the full-screen
// title cards.
#pragma once

#include <array>
#include <functional>
#include <memory>

class anim;
class graph;

// The red death fade, 0 to 1.
extern float& redfade;
// Counts the heartbeat sound.
extern int& beats;

// The heartbeat at each heart level, from healthy (0) to near death (3), all
// cut from "!hud.png", whose frame 3 + w is the icon of weapon w.
extern std::array<std::shared_ptr<anim>, 4>& heart;
// The heart's sprite. Never drawn: its animation times the heartbeat sound,
// and the weapon icon is placed beside it.
extern std::shared_ptr<graph>& heartgraph;

// Makes heart and heartgraph; once, at start-up.
void make_heart();
// The HUD step of one frame: the heart level from the first hero's health,
// the heartbeat sound and the weapon icon. Offset 1 draws the icon 16 pixels
// further right and down (the inventory screen).
int title(int offset);
// One redrawn frame of the room under a black veil of opacity alpha, with
// the grain; presented unless noflip is non-zero.
int frames(int noflip, float alpha);
// The room turns red while redfade rises to 1 by 0.005 a frame.
int redout();
// Shows "Graphics/!intro<n>.png" until the player skips it or it times out,
// fading in and out.
int titlecard(int n);
// Tests only: called with n by every titlecard as it begins, so a test can
// follow the cards of an ending. reset_game_globals clears it.
void set_titlecard_hook(std::function<void(int)> hook);
