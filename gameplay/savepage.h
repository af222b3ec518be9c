// The save page and the save files: three slots, each a pair of files in the
// folder "save" beside the program, "save/<n>.sav" and its thumbnail
// "save/<n>.png" (n = slot + 1). A slot is occupied exactly when its
// thumbnail loads. Saved into from a signpost, loaded from the title screen.
#pragma once

// Save slots, 0 to 2 in code and 1 to 3 in file names.
constexpr int SAVE_SLOTS = 3;

// The save file's layout. Integers are signed 32-bit little-endian; the
// room-state arrays follow from SAVE_BODY in the order VISITED, OBJSTATE,
// MAPS, then the inventory (count, then item and count per entry), then one
// last byte that nothing reads. Bytes 144 to 1023 are left 0.
constexpr long SAVE_STAGE = 0;      // byte: the current room
constexpr long SAVE_HEALTH = 1;     // byte: the hero's health, clamped to 0..255
constexpr long SAVE_STAGES = 2;     // byte: STAGES - 1
constexpr long SAVE_STAGEOBJS = 3;  // byte: STAGEOBJS - 1
constexpr long SAVE_X = 4;          // int: the hero's x, truncated toward zero
constexpr long SAVE_Y = 8;          // int: the hero's y
constexpr long SAVE_WEAPON = 12;    // int
constexpr long SAVE_FLAGS = 16;     // 128 bytes: the story flags
constexpr long SAVE_BODY = 1024;

// mode 0 saves, any other value loads. Runs until the player saves, loads or
// presses back. Returns 1 when a game was loaded, else 0.
int gamepage(int mode);
// Writes the slot's save file, then shows the room two frames and draws it
// once more for the thumbnail. A save file that cannot be written ends the
// program ("Couldn't write savegame!"); the previous pair stays whole.
int savegame(int slot);
// Reads the slot's save file into the game state: 1 when loaded. A missing
// or damaged file changes nothing and is reported on standard error (0).
// The hero is not moved: the caller puts him at savex, savey after the room
// change into stage.
int loadgame(int slot);
// Writes the back buffer as the slot's thumbnail. A failed write is
// reported on standard error and keeps the previous thumbnail.
int savescreenshot(int slot);

// For tests and tools: the save page's selected slot while it is up, else -1.
int savepage_selection();
