// The save page: three slots, saved into from a signpost and loaded from the
// title screen.
#pragma once

// mode 0 saves, any other value loads; returns 0 whether or not anything was
// saved or loaded.
int gamepage(int mode);
