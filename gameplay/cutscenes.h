// The cut-scenes: scripted scenes over the running room, each marking its
// story flag when it has played.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class gameobj;

// The 128 story flags: 1 once scene n has played. Start-up, a new game and
// death clear them; a loaded save replaces them.
extern std::vector<unsigned char> cutscene;

// Plays scene pos with the character npc (null for none) and returns 0 when
// it is over.
int do_cutscene(int pos, const std::shared_ptr<gameobj>& npc);

// Tests only: danced in place of dance by scene 5, so a test can give the
// scene any rating; null dances for real. reset_game_globals clears it.
void set_scene_dance(std::function<float(const std::shared_ptr<gameobj>&)> stand_in);
