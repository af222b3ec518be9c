// The cut-scenes: scripted scenes over the running room, each marking its
// story flag when it has played.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class gameobj;

// The 128 story flags: 0 until scene n has played, 1 once it has. Start-up,
// a new game and death clear them; a save keeps all 128 and a load replaces
// them. Four of them count the story on after their scene:
//   0  the opening seen; until then the hero's logic starts it.
//   1  the Preacher's errand: 1 he wants shoes, 2 leathers, 3 a pompadour,
//      4 done (his talks). Scene 4 asks the Angel for leathers at 2.
//   3  the God's scene: the enemies wake, the radio and room 8 wait for it,
//      room 19 plays it on arrival; 2 once he has talked.
//   4  the Angel's scene: room 8 plays it on arrival; 2 once she promised to
//      wait in Tassalind.
//   5  the first dance: 2 and 3 as the corpse's two thoughts are read.
// Any flag can lock a door ("SCENELOCK n"); 100, the ending, is never set.
extern std::vector<unsigned char>& cutscene;

// Plays scene pos with npc, the character it is played with (only scene 5's
// dance uses it; null for none), and returns 0 when it is over. Scene 100
// ends the program instead; a number past the flags does nothing.
int do_cutscene(int pos, const std::shared_ptr<gameobj>& npc);

// Tests only: danced in place of dance by scene 5, so a test can give the
// scene any rating; null dances for real. reset_game_globals clears it.
void set_scene_dance(std::function<float(const std::shared_ptr<gameobj>&)> stand_in);
