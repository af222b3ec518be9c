// The animations of the hero, the dancing characters and the enemies: global
// frame lists over eight strips cut from six picture files, made once at
// start-up by walking the rows of gameplay/animation_table.h, which names
// them, and shared by every sprite that plays them.
#pragma once

// Walks animation_table::loads in its order: each sheet's first animation
// loads the file and places it at the sheet's handle, the others share its
// strip, then each gets its frames; a plain strip (the enemies' spray and
// blood) loads into its global. A strip that does not load prints
// "Couldn't load: " and its name and leaves its animations without a picture.
void make_animations();
