// Signposts, locks and doors: the signpost cells of the game plane, whose
// three lines (Type, Destination, Script) the hero reads as he stands on
// them. A signpost shows a message (which may open the save page or upgrade
// the area map) or is a door: the hero walks out, the next room loads and he
// walks in at one of its path points. A door may be locked by an item, a
// story flag or the area map's level.
#pragma once

#include <string>

// A signpost as the hero reads it this frame.
struct signpost {
  int type = 0;        // a row of signpost_types.h; 0: not a signpost for the hero
  std::string dest;    // "room,entry", "SAVE", "MAP UPGRADE <d>" or anything else
  std::string script;  // "", "U", "D", "L" or "R" for a door; any other text is a message
};

// The three lines in upper case, with the lock looked at: a lock that holds
// makes the sign an action A prompt for the lock's refusal; an open lock
// leaves the door's direction, the rest of the line after its number. A
// number that is no Type of signpost_types.h reads as no signpost.
signpost read_signpost(const std::string& line1, const std::string& line2,
                       const std::string& line3);

// The hero's signpost step of one frame, run from his logic in every state:
// the prompt over the signpost under him and, while its control is held, the
// message or the door.
void signpost_step();
