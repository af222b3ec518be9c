/*
 * Defines the single game_state object, and resets engine, game and editor state to their start
 * values.
 */
#include "gameplay/state.h"

#include "editor/editor.h"
#include "engine/state.h"

game_globals game_state;

void reset_game_globals() {
  reset_globals();
  game_state = {};
  editor_state = {};
}
