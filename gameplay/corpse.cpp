/*
 * Runs the body in the basement. It shows and acts only once the map level of world 1, area 1
 * reaches LAST_PLAN, though the editor always draws it. Its logic drives the Devil's story flag:
 * coming within CORPSE_SCENE_REACH plays the Devil's scene, then two prompted thoughts within
 * CORPSE_THOUGHT_REACH move the flag from 1 to 2 and from 2 to 3.
 */
#include "gameplay/corpse.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/text.h"
#include "gameplay/animation_table.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/strip_table.h"
#include "platform/image.h"

namespace {

constexpr int LAST_PLAN = 3;  // the map level from which the body is there

bool found() {
  const unsigned char* level = gameobj::maps(1, 1);
  // A null level, meaning no map entry, counts as not found.
  return level && *level >= LAST_PLAN;
}

// The hero stops, turns left to the body and thinks aloud.
void think(avatar& hero, const std::string& text) {
  hero.anime = nullptr;
  hero.fra = HERO_REST_SIDE;
  hero.sx = -4;
  const box_place b = top_box();
  clickbox(text, b.x, b.y, b.w, b.h, 0, PROMPT_A, 0);
}

}  // namespace

void corpse::draw() {
  if (found() || edit != EDIT_OFF) gameobj::draw();
}

void corpse::init(int x_, int y_, int, int) {
  image = pf::imagestrip::load(strips::corpse.path());
  if (image) image->set_handle(strips::corpse.hx, strips::corpse.hy);
  fra = 0;
  number = 0;
  x = static_cast<float>(x_ - 4);
  y = static_cast<float>(y_);
  sx = sy = 4;
  aimage = image;
}

void corpse::logic() {
  const std::shared_ptr<avatar> hero = player[0];
  if (!hero || !found() || cutscene.size() <= SCENE_DEVIL) return;
  unsigned char& thoughts = cutscene[SCENE_DEVIL];
  const float dx = std::fabs(x - hero->x);
  if (thoughts == 0 && dx < CORPSE_SCENE_REACH) {
    // The flag is set before the scene, so the scene is not started again while it runs.
    thoughts = 1;
    do_cutscene(SCENE_DEVIL, shared_from_this());
  }
  if (thoughts == 1 && dx < CORPSE_THOUGHT_REACH && object_prompt(*this) != 0) {
    think(*hero, "Was this done by a ... person? ");
    thoughts = 2;
  }
  // This is a separate if, not an else, so the second thought can follow in the same frame if the
  // prompt answers again.
  if (thoughts == 2 && dx < CORPSE_THOUGHT_REACH && object_prompt(*this) != 0) {
    think(*hero, "I could never do something like this ... ");
    think(*hero, "... could I? ");
    thoughts = 3;
  }
}
