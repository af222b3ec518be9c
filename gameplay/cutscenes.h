// The cut-scenes: scripted scenes over the running room, each marking its
// story flag when it has played.
#pragma once

#include <memory>

class gameobj;

// Plays scene pos with the character npc (null for none) and returns 0 when
// it is over.
int do_cutscene(int pos, const std::shared_ptr<gameobj>& npc);
