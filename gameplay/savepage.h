// The save page and the save files: three slots, each a pair of files in the
// folder "save" beside the program, "save/<n>.sav" and its thumbnail
// "save/<n>.png" (n = slot + 1). A slot is occupied exactly when its
// thumbnail loads. Saved into from a signpost, loaded from the title screen.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace pf {
class imagestrip;
}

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
// Makes the slot's save file, then shows the room two frames and draws it
// once more for the thumbnail, and puts both in the slot's place. A save
// that cannot be written whole, save file and thumbnail, ends the program
// ("Couldn't write savegame!") after a line saying what the slot holds: its
// previous pair, whole, or nothing. One whose new pair is in place but whose
// folder could not be flushed goes on, with a line saying so.
int savegame(int slot);
// A save stopped half-way by a kill or a power loss is finished or thrown
// away, so each slot holds one whole save, the new or the previous one.
// Start-up runs it before anything looks at the slots.
void finish_interrupted_saves();
// Reads the slot's save file into the game state: 1 when loaded. A missing
// or damaged file changes nothing and is reported on standard error (0).
// The hero is not moved: the caller puts him at savex, savey after the room
// change into stage.
int loadgame(int slot);
// Writes the back buffer as the thumbnail of the save file savegame is
// making, at pending (its pending_thumbnail_path) until savegame puts it in
// the slot's place: 0 when written, 1 when not.
int savescreenshot(int slot, const std::string& pending);
// Where the thumbnail of a save waits beside the slot's own until its save
// file is in place: the name carries a fingerprint of the save file's bytes,
// so the picture pairs with that save file alone.
std::string pending_thumbnail_path(int slot, const unsigned char* save, size_t size);
// The slot's thumbnail, or null when the slot is empty. One that is there
// but cannot be shown is named on standard error with the reason.
std::shared_ptr<pf::imagestrip> load_thumbnail(int slot);

// For tests and tools: the save page's selected slot while it is up, else -1.
int savepage_selection();
// Tests only: runs after each step of savegame's commit (1: the thumbnail
// written beside the slot, 2: the save file in place), so a test can stop a
// save there as a kill would.
void set_save_step_hook(std::function<void(int step)> hook);
