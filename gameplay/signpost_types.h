// The signpost Types: the number on a signpost's first line picks the button
// prompt floating over it, whose control takes it, and for a door the walk
// out of the room with the frames the screen takes to go dark over it. The
// signpost code, the world builder and the tests read these rows. Header
// only: the content programs include it without linking the game.
#pragma once

#include <initializer_list>

#include "engine/ids.h"

struct signpost_type {
  int type;
  int prompt;       // PROMPT_A to PROMPT_RIGHT: its picture, and the control that takes the sign
  char exit;        // a door's walk out: 'U' into the screen, 'D' out of it, 'L', 'R'; 0 stands
  int exit_frames;  // the walk out, 1 pixel a frame up or down and 2 sideways
};

namespace signpost_types {

// Types 1 to N in order: the action prompts stand, the direction prompts
// walk their way.
// clang-format off
inline constexpr signpost_type rows[] = {
//   Type  prompt        exit  exit_frames
    {1,    PROMPT_A,     0,    16},
    {2,    PROMPT_B,     0,    16},
    {3,    PROMPT_UP,    'U',  16},
    {4,    PROMPT_DOWN,  'D',  16},
    {5,    PROMPT_LEFT,  'L',  48},
    {6,    PROMPT_RIGHT, 'R',  48},
};
// clang-format on

// The row of Type n; null for a number that is no Type, which reads as no
// signpost.
constexpr const signpost_type* of(int n) {
  for (const signpost_type& t : rows)
    if (t.type == n) return &t;
  return nullptr;
}

// The first Type whose door walks out that way (0: stands), or whose sign
// shows that prompt; null when none does.
constexpr const signpost_type* walking(char exit) {
  for (const signpost_type& t : rows)
    if (t.exit == exit) return &t;
  return nullptr;
}
constexpr const signpost_type* prompting(int prompt) {
  for (const signpost_type& t : rows)
    if (t.prompt == prompt) return &t;
  return nullptr;
}

// Types are numbered from 1 without a gap, so a sign's number is its row;
// each shows a prompt the hero can answer and walks a way the doors know.
constexpr bool rows_hold_together() {
  int next = 1;
  for (const signpost_type& t : rows) {
    if (t.type != next++ || t.prompt < PROMPT_A || t.prompt > PROMPT_RIGHT || t.exit_frames < 1)
      return false;
    if (t.exit != 0 && t.exit != 'U' && t.exit != 'D' && t.exit != 'L' && t.exit != 'R')
      return false;
  }
  return true;
}
static_assert(rows_hold_together());
// A lock's refusal is read as a message under action A's prompt, and the
// world builder's notices, edge doors and back doors take these.
constexpr bool types_in_use_exist() {
  for (const signpost_type* t : {prompting(PROMPT_A), walking('L'), walking('R'), walking('U')})
    if (t == nullptr) return false;
  return true;
}
static_assert(types_in_use_exist());

}  // namespace signpost_types
