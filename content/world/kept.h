// Rooms and tile definitions that a level author edited in the editor and
// kept in the project, in content/world/kept/: the build lays them over what
// the world builder wrote, so an edit outlives every rebuild of the world.
#pragma once

#include <filesystem>

namespace worldgen {

// Lays every kept file of folder kept over the game folder, which is the
// current folder: "map<room>.map" (room 1 to 255) becomes the current world's
// map file of that room, "tile1.tst" its tile definition file; other files
// are not the world's and stay where they are. Each kept file is checked as
// the game would read it before anything is laid, a room as a room to play,
// which places the hero; so a damaged one, a room without the hero's record,
// or a map or tile file under a name that names no room, is reported (naming
// the file) and nothing is laid: the result is then false. An object of a
// kept room that stands off the floor's line is named, and the room laid. A
// missing folder keeps nothing and is no fault.
bool lay_kept(const std::filesystem::path& kept);

}  // namespace worldgen
