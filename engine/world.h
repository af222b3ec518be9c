// Putting a room on the screen: the world load at each pass of the outer
// loop, the room change whenever the hero goes to another room, and the
// silencing of the room's ambience that both do.
#pragma once

// Clear colour, background picture, tile sheets and definitions anew, then
// the room `stage` of `world`.
int loadworld();
// The story's alternative sheets, fresh object lists, the room `stage` (set
// by the caller), then its sound: ambience, fog ambience or room music, and
// the radio silent.
int nextroom();
// Pauses both ambience channels.
int resetenvironment();
