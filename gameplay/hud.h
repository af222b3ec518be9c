// The HUD, the veiled frame of scenes, the red death fade and the full-screen
// title cards.
#pragma once

// The HUD step of one frame; offset 1 draws the weapon icon 16 pixels further
// right and down (the inventory screen).
int title(int offset);
// One redrawn frame of the room under a black veil of opacity alpha, with
// the grain; presented unless noflip is non-zero.
int frames(int noflip, float alpha);
// The room turns red while redfade rises to 1 by 0.005 a frame.
int redout();
// Shows "Graphics/!intro<n>.png" until the player skips it or it times out,
// fading in and out.
int titlecard(int n);
