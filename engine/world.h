// Putting a room on the screen: the world load at each pass of the outer
// loop, the room change whenever the hero goes to another room, and the
// silencing of the room's ambience that both do.
#pragma once

#include <string>

// Clear colour, background picture, tile sheets and definitions anew, then
// the room `stage` of `world`. A start room whose map file cannot be loaded,
// or holds no record of the hero, ends the program with a message naming the
// file.
int loadworld();
// The picture loadworld puts behind the rooms of world w.
std::string background_name(int w);
// The story's alternative sheets, fresh object lists, the room `stage` (set
// by the caller), then its sound: ambience, fog ambience or room music, and
// the radio silent. A map file that exists but cannot be loaded, or holds no
// record of the hero, is refused with the loader's message before anything
// changes: the result is then
// false and the current room, its lists and `here` stay as they were.
bool nextroom();
// Pauses both ambience channels.
int resetenvironment();
