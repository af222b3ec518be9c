// Why a file the game loads did not load, for the lines that tell the
// player: the start-up ends on a file it cannot start without, and the rest
// of the game goes on without the picture and says so here.
#pragma once

#include <cstdint>
#include <string>

struct strip_row;

// Why a file did not load, when its loader has not said so already: empty
// for a file that is there and reads, since a damaged one has had its line
// from the loader. Found without reading the file: it may be a huge one,
// refused by its loader for its size alone.
std::string unreported_failure(const std::string& path, uintmax_t max_bytes);

// The same for a picture cut into frames (frames 0: loaded whole): the
// loader says nothing either of one that reads but is too small. Its sides
// come from its header alone.
std::string unreported_picture_failure(const std::string& path, int w, int h, int frames);

// Tells on standard error why a picture the game goes on without did not
// load (missing, a folder, too small for frames of w x h), unless its
// loader already did (a damaged file): "Picture file <path> could not be
// loaded and <outcome>: <why>." frames 0: a picture loaded whole.
void report_unloaded_picture(const std::string& path, const std::string& outcome, int w = 0,
                             int h = 0, int frames = 0);
// The same for a sheet of animations, which then show nothing.
void report_unloaded_sheet(const strip_row& row);
