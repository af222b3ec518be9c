// The text the player reads: lines, centred lines and the modal dialogue
// box, and the film grain laid over every screen of play.
#pragma once

#include <memory>
#include <string>

class colour;

// STAND-IN until the bitmap-font text: the lines below are drawn with the
// current raster font in one line, so a player can read them meanwhile.
int bDrawText(const std::string& text, int x, int y, int perline, int shadow,
              const std::shared_ptr<colour>& c);
// One line centred on x = 0 at height y.
int centretext(const std::shared_ptr<colour>& c, const std::string& text, int y);
// The dialogue box: runs its own frames over the room (or a blank screen when
// noback is non-zero) until the first hero gives the control of prompt
// number `prompt` after the accept input was seen released.
int clickbox(const std::string& text, int x, int y, int w, int h, int noback, int prompt, int white);

// The film grain: scale 1, alpha 0.05, the grain picture over the whole
// screen, then alpha 1. The colour is the caller's.
void draw_grain();
