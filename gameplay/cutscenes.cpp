#include "gameplay/cutscenes.h"

#include "engine/globals.h"
#include "engine/seams.h"
#include "gameplay/animations.h"
#include "gameplay/hero.h"
#include "gameplay/ids.h"
#include "platform/system.h"

std::vector<unsigned char> cutscene;

int storyflag(int n) {
  return n >= 0 && n < static_cast<int>(cutscene.size()) ? cutscene[static_cast<size_t>(n)] : 0;
}

// STAND-IN until the cut-scenes: no scene has its script yet. Each one only
// holds the hero, marks itself played and frees him again, so that a new game
// gets past the opening and can be walked.
int do_cutscene(int pos, const std::shared_ptr<gameobj>&) {
  // The ending scene's walk into the dark finishes the game.
  if (pos == SCENE_ENDING) pf::end_program(0);
  screenchange = 1;
  if (player[0]) player[0]->mstate = HERO_HELD;
  screenchange = 0;
  // A scene that handed the hero to another screen leaves him to it.
  if (player[0] && player[0]->mstate == HERO_HELD) {
    player[0]->mstate = HERO_FREE;
    player[0]->play(walkleft);
  }
  if (pos >= 0 && pos < static_cast<int>(cutscene.size())) cutscene[static_cast<size_t>(pos)] = 1;
  return 0;
}
