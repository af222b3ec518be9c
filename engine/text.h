// The text the player reads: the bitmap-font lines, the centred line, the
// three box styles, the bobbing button prompt, the modal dialogue box, and
// the film grain laid over every screen of play.
//
// Coordinates are pixels from the screen centre. The font has 45 upper-case
// glyphs of 8 x 8 drawn at scale 4: a 32-pixel advance and 40-pixel lines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class colour;
class graph;

// Where one glyph of a text goes: its frame of my_font and its top-left corner.
struct glyph_place {
  int frame;
  double x, y;
};

// The glyphs of a text as bDrawText places them: upper case, x and y cut
// toward zero to multiples of 4, perline - 1 glyphs a line from x + 32,
// words moved whole to the next line when they do not fit, a line break after
// every colon, characters outside the font skipped without taking a column.
std::vector<glyph_place> text_layout(const std::string& text, int x, int y, int perline);

// Draws the text in the bitmap font, each glyph over a black shadow 4 pixels
// down and right when shadow is non-zero, in colour c (white when null).
// Leaves the scale at 4 and the colour at the last glyph's.
int bDrawText(const std::string& text, int x, int y, int perline, int shadow,
              const std::shared_ptr<colour>& c);
// One line centred on x = 0 at height y, no shadow. Up to 17 characters fit;
// every character counts in the centring, also the ones the font skips.
int centretext(const std::shared_ptr<colour>& c, const std::string& text, int y);

// The glyphs of the text of a box whose area has its top-left corner at
// (x, y) and width w, as the three box styles place them: 16 pixels in from
// that corner, (w - 32) / 32 glyphs a line.
std::vector<glyph_place> box_layout(const std::string& text, int x, int y, int w);

// The text of a box whose area has its top-left corner at (x, y) and width w
// (h is not used): bluebox and whitebox in white, nobox in green with shadow.
int bluebox(const std::string& text, int x, int y, int w, int h);
int whitebox(const std::string& text, int x, int y, int w, int h);
int nobox(const std::string& text, int x, int y, int w, int h);

// Draws button prompt b (PROMPT_A to PROMPT_RIGHT) bobbing at (x, y) and
// returns 1 while the first hero holds that control; 0 for any other b.
// Called every frame while a prompt shows.
int animbutton(int x, int y, int b);
// Whether the first hero holds the control of prompt b, without drawing it;
// false for a number past the six prompts.
bool prompt_held(int b);
// The action A prompt above a room object (a character, the corpse, an
// item): animbutton 16 pixels left of and 160 above its place, under the
// camera and zoom.
int object_prompt(const graph& g);

// What the dialogue box shows when n characters are revealed: cut back to
// whole words, so a word appears only once it is complete (the first word
// grows letter by letter; a text without blanks shows only when whole).
std::string revealed_text(const std::string& text, long long n);

// The dialogue box: reveals the text two characters a frame over the room
// (drawn, objects not thinking; a cleared screen when noback is non-zero),
// waits for the first hero's control of prompt number `prompt` after the
// accept input was seen released, fades out and returns. white 1 draws with
// whitebox, anything else with bluebox. An empty text shows an empty box
// that waits for the accept all the same.
int clickbox(const std::string& text, int x, int y, int w, int h, int noback, int prompt,
             int white);
// A dialogue box as it opens: its text and the arguments it was called with.
struct box_call {
  std::string text;
  int x, y, w, h, noback, prompt, white;
};
// Tests only: called by every clickbox as it opens, so a test can read the
// exact lines a conversation shows, blanks and all. With answer set, every
// box is taken as read and accepted at once, without a frame, so a test can
// walk a long conversation's branches quickly. reset_globals clears it.
void set_clickbox_hook(std::function<void(const box_call&)> hook, bool answer = false);

// The dialogue box's prompt stands this far in from the right and the bottom
// of the box area, over the text when the text reaches that far.
constexpr int BOX_PROMPT_INSET = 48;

// Where the boxes that objects open from their logic go, on any display:
// from x 32 - hGW, vGW - 64 wide and 0.3 of the display high; the top one
// starts 0.05 and the lower one 0.68 of the way down. The factors are
// single-precision constants multiplied out in double and cut toward zero:
// (-288, -215, 576, 144) and (-288, 86, 576, 144) on the 640 x 480 display.
struct box_place {
  int x, y, w, h;
};
box_place top_box();
box_place lower_box();
// Where the hero answers a character: the reply boxes 1 to 3 start 0.1, 0.2
// and 0.3 of the way down the display, from the screen centre, and are 0.95
// of it high, so their prompt falls below the screen: (-288, 48, 576, 455),
// (-288, 96, 576, 455) and (-288, 144, 576, 455) on 640 x 480. Any other n
// is reply 1.
box_place reply_box(int n);

// The film grain: scale 1, alpha 0.05, the grain picture over the whole
// screen, then alpha 1. The colour is the caller's.
void draw_grain();
