#include "engine/world.h"

#include <string>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/render_queue.h"
#include "engine/seams.h"
#include "engine/sfx.h"
#include "engine/tileset.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/system.h"

namespace {

// The room rules of the world's load and the room change, by room number:
// the engine names no room of the game (gameplay/ids.h does), so they are
// named here, where they act. A world started in room 1 clears the screen
// to black, in room 2 to dark grey, in any other room it keeps the colour it
// had.
constexpr int BLACK_START_ROOM = 1, GREY_START_ROOM = 2;
// A fog room before FIRST_FOG_MUSIC_ROOM plays the fog's ambience; one from
// it to LAST_FOG_MUSIC_ROOM the fog rooms' music until the God's scene has
// played; later ones neither.
constexpr int FIRST_FOG_MUSIC_ROOM = 6, LAST_FOG_MUSIC_ROOM = 9;

// Puts in an alternative sheet; a sheet that fails to load leaves the one
// there.
void altsheet(int set, const std::string& path) {
  tileset* t = tileset_at(set);
  const int side = TILESIZE / 4;
  if (auto sheet = pf::imagestrip::load_strip(path, side, side, 0, TILES); t && sheet)
    t->image = sheet;
}

}  // namespace

int resetenvironment() {
  if (ambient1) ambient1->set_paused(true);
  if (ambient2) ambient2->set_paused(true);
  return 0;
}

std::string background_name(int w) { return "graphics/xbg" + std::to_string(w) + "a.png"; }

int loadworld() {
  // Without a room to start in there is no game: a damaged start room, or
  // one without the hero's record, ends the program here rather than
  // leaving the player without objects or without a hero.
  const mapfile_loaded file = mapfile_load_to_play(world, stage);
  if (!file.refusal.empty()) pf::fatal("Couldn't load the start room. " + file.refusal);
  resetenvironment();
  if (stage == BLACK_START_ROOM) pf::set_cls_colour(0, 0, 0);
  if (stage == GREY_START_ROOM) pf::set_cls_colour(32, 32, 32);
  bg1 = pf::imagestrip::load(background_name(world));
  if (bg1) bg1->mid_handle();
  tileset::loadall();
  nextgobj = 1;
  if (!here) here = std::make_shared<map>();
  here->loadmap(file);
  return 0;
}

bool nextroom() {
  // A damaged room, or one the hero would not be placed in, is refused
  // before anything of the room we are in is given up, so play goes on
  // where it is.
  const mapfile_loaded file = mapfile_load_to_play(world, stage);
  if (!file.refusal.empty()) {
    file.report();
    return false;
  }
  // Once the God's scene has played, the sixth tile set shows its changed sheet.
  if (storyflag(SCENE_GOD) == 1) altsheet(5, "Graphics/!tiles6alt.png");
  // Fixed indexes: the upgrade of world 1, area 1 changes the ninth set.
  if (const unsigned char* level = gameobj::maps(1, 1); level && *level == 2)
    altsheet(8, "Graphics/!tiles9alt.png");
  gol = std::make_shared<gameobjlist>();
  grq = std::make_shared<graphq>();
  nextgobj = 1;
  if (!here) here = std::make_shared<map>();
  here->loadmap(file);
  resetenvironment();
  if (here->sfx == EFFECT_FOG) {
    if (stage < FIRST_FOG_MUSIC_ROOM && fogsound) fogsound->play();
    if (stage >= FIRST_FOG_MUSIC_ROOM && stage <= LAST_FOG_MUSIC_ROOM && storyflag(SCENE_GOD) == 0)
      play_fx(FX_ROOM_MUSIC);
  }
  if (radiochannel) radiochannel->set_volume(0);
  return true;
}
