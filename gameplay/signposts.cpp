#include "gameplay/signposts.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/map.h"
#include "engine/maploc.h"
#include "engine/physics.h"
#include "engine/plane.h"
#include "engine/render_queue.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/animation_table.h"
#include "gameplay/cutscenes.h"
#include "gameplay/fog.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/ids.h"
#include "gameplay/inventory.h"
#include "gameplay/loops.h"
#include "gameplay/savepage.h"
#include "gameplay/signpost_types.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/maths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr int LAST_ROOM = 255;  // the room-state arrays have 256 rows
// The prompt floats this many rows above the signpost.
constexpr int PROMPT_ROWS = 5;

struct lock_kind {
  const char* prefix;
  const char* refusal;
};
const lock_kind ITEMLOCK{"ITEMLOCK", "It's locked. I need a key... "};
const lock_kind SCENELOCK{"SCENELOCK", "It seems to be closed... Maybe later? "};
const lock_kind MAPLOCK{"MAPLOCK", "The door is locked from the inside...  "};

held_sign& waiting = game_state.waiting;

bool is_waiting(const signloc& cell) {
  return waiting.room != 0 && waiting.room == stage && cell.line1 == waiting.line1 &&
         cell.line2 == waiting.line2 && cell.line3 == waiting.line3;
}

void wait_for_release(const signloc& cell, const signpost_type& type) {
  waiting = {stage, cell.line1, cell.line2, cell.line3, type.prompt};
}

// The signpost cell under the hero, if he stands on one.
const signloc* sign_under(const avatar& hero, std::shared_ptr<position>* at = nullptr) {
  const plane* gp = here ? here->planeat(gameplane) : nullptr;
  if (!gp || gp->xsize < 1 || gp->ysize < 1) return nullptr;
  const std::shared_ptr<position> cell_at = gp->mapat(pf::trunc_int(hero.x), pf::trunc_int(hero.y));
  if (at) *at = cell_at;
  return dynamic_cast<const signloc*>(gp->cell(cell_at->x, cell_at->y));
}

int maplevel() {
  const unsigned char* level = gameobj::maps(world, area);
  return level ? *level : 0;
}

bool lock_open(const lock_kind& kind, int n) {
  if (&kind == &ITEMLOCK) return inv && inv->got(n) != 0;
  // A flag number past the story flags names a scene that never plays.
  if (&kind == &SCENELOCK) return storyflag(n) != 0;
  return maplevel() >= n;
}

bool starts_with(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool is_door(const std::string& script) {
  return script.empty() || script == "U" || script == "D" || script == "L" || script == "R";
}

// One frame of a walk through a door: 'U' into the screen, 'D' out of it,
// 'L' and 'R' sideways at twice the speed; any other direction stands still.
void walk_step(avatar& hero, char direction) {
  switch (direction) {
    case 'U':
      hero.play(walkup);
      hero.y -= 1;
      break;
    case 'D':
      hero.play(walkdown);
      hero.y += 1;
      break;
    case 'L':
      hero.play(walkleft);
      hero.sx = -4;
      hero.x -= 2;
      break;
    case 'R':
      hero.play(walkleft);
      hero.sx = 4;
      hero.x += 2;
      break;
    default: break;
  }
}

void message(const std::string& dest, const std::string& text) {
  const std::shared_ptr<avatar> hero = player[0];
  // He turns his back to the viewer, facing the sign.
  hero->anime = nullptr;
  hero->fra = HERO_REST_BACK;
  const box_place box = lower_box();
  clickbox(text, box.x, box.y, box.w, box.h, 0, PROMPT_A, 0);
  if (dest == "SAVE") gamepage(0);
  if (starts_with(dest, "MAP UPGRADE")) {
    // Only the last character counts: a digit is the level, anything else 0.
    if (unsigned char* level = gameobj::maps(world, area))
      *level = static_cast<unsigned char>(pf::to_int(dest.substr(dest.size() - 1)) & 255);
    hero->check_map();
  }
  hero->fra = HERO_REST_SIDE;
}

// Whether a door to room, arriving at path point entry, leads anywhere the
// game can go; if not, says why and nothing happens. A missing room is
// still entered: the new-map prompts make it, with no path yet.
bool door_leads_somewhere(int room, int entry) {
  const std::string door = "Door to room " + std::to_string(room) +
                           " (position: " + std::to_string(entry) + ") ignored: ";
  const int last = std::min(LAST_ROOM, STAGES - 1);
  if (room > last) {
    pf::print(door + "rooms are numbered 1 to " + std::to_string(last) + ".");
    return false;
  }
  const mapfile_loaded file = mapfile_load_to_play(world, room);
  if (!file.refusal.empty()) {
    file.report();
    return false;
  }
  if (!file.missing() && (entry < 0 || entry >= file.points())) {
    pf::print(door + "the room has " + std::to_string(file.points()) + " path points.");
    return false;
  }
  return true;
}

// Both walks: the screen darkens over the exit walk and brightens over the
// entry walk, each frame the room drawn behind a veil and presented paced.
void walk_with_veil(avatar& hero, char direction, int frames_total, bool darken) {
  for (int i = 1; i <= frames_total; ++i) {
    const int dark = darken ? i : frames_total - i;
    frames(1, static_cast<float>(dark) / static_cast<float>(frames_total));
    walk_step(hero, direction);
    pf::flip(false);
  }
}

// The walk out through the door, the screen going dark over it; the hero is
// then held still while the screen is black.
void exit_walk(avatar& hero, const signpost_type& type) {
  screenchange = 1;
  walk_with_veil(hero, type.exit, type.exit_frames, true);
  WHITE->set();
  hero.anime = nullptr;
  hero.fra = HERO_REST_TURNING;
  hero.fr = HERO_REST_TURNING;
}

// The room being left keeps what became of its objects, and that it was
// seen; the hero and whatever was spawned while it ran are not its own.
void keep_room_state(const avatar& hero) {
  if (gol)
    for (const std::shared_ptr<gameobj>& g : gol->to_array()) {
      if (g.get() != &hero && g->temp == 0)
        if (unsigned char* st = gameobj::objstate(stage, g->enum_))
          *st = static_cast<unsigned char>(g->mstate & 255);
      pf::print("Saving state: " + std::to_string(g->mstate));
    }
  if (unsigned char* seen = gameobj::visited(stage)) *seen = 1;
}

// Loads the room and puts the hero on path point entry, with the fog round
// him; false, with nothing of the room taken up, when its file went bad since
// the door looked at it.
bool arrive(avatar& hero, int room, int entry, const std::string& script) {
  if (stage == ROOM_LIFT || room == ROOM_LIFT) play_fx(FX_HEAVY_DOOR);
  stage = room;
  pf::print("Going to room: " + std::to_string(room) + " (position: " + std::to_string(entry) +
            ")");
  if (!nextroom()) return false;

  const plane* gp = here->planeat(gameplane);
  if (gp && entry >= 0 && entry < std::min(map::platform_count, map::MAXPOINTS)) {
    const std::shared_ptr<position> at = gp->worldat(map::platforms[static_cast<size_t>(entry)].x,
                                                     map::platforms[static_cast<size_t>(entry)].y);
    hero.x = static_cast<float>(at->x);
    hero.y = static_cast<float>(at->y);
  }

  if (fog::foglist)
    for (const std::shared_ptr<fog>& f : *fog::foglist) {
      f->x = hero.x + static_cast<float>(pf::rnd_real(-(hGW + 128), hGW + 128));
      f->y = hero.y + static_cast<float>(pf::rnd_real(-hGH, hGH));
    }

  // The new room thinks twice unseen: the path puts the hero on it and the
  // camera comes to him.
  screenchange = 0;
  physicsobj::noinput = 1;
  here->draw(1, 0);
  here->draw(1, 0);
  physicsobj::noinput = 0;
  screenchange = 1;

  // A fog room's screen clears to the fog's grey.
  const int clear = here->sfx == EFFECT_FOG ? 32 : 0;
  pf::set_cls_colour(clear, clear, clear);
  pf::cls();
  pf::print("Entering direction: " + script);
  return true;
}

// The walk in, the screen brightening over it, and the hero free; then the
// scenes a room plays on arrival.
void entry_walk(avatar& hero, const std::string& script) {
  // He starts a step away from the arrival point, as far as the room lets
  // him stray from the path.
  const plane* gp = here->planeat(gameplane);
  const int v = std::min(here->leeway, gp ? gp->ysize : 0);
  const char direction = script.empty() ? 0 : script[0];
  switch (direction) {
    case 'U':
      hero.y += static_cast<float>(32 * v + 16);
      hero.fra = HERO_REST_BACK;
      break;
    case 'D':
      hero.y -= static_cast<float>(32 * v + 16);
      hero.fra = HERO_REST_FRONT;
      break;
    case 'L':
      hero.x += static_cast<float>(8 * v + 16);
      hero.sx = -4;
      hero.fra = HERO_REST_SIDE;
      break;
    case 'R':
      hero.x -= static_cast<float>(8 * v + 16);
      hero.sx = 4;
      hero.fra = HERO_REST_SIDE;
      break;
    default: break;
  }
  walk_with_veil(hero, direction, 8 * v + 16, false);

  WHITE->set();
  pf::set_alpha(1);
  newroom = 1;
  screenchange = 0;
  hero.mstate = HERO_FREE;
  waiting = {};
  if (const signloc* under = sign_under(hero)) {
    const signpost sign = read_signpost(under->line1, under->line2, under->line3);
    if (const signpost_type* type = signpost_types::of(sign.type)) wait_for_release(*under, *type);
  }

  // The God's room plays his scene on the first entry; the chapel the
  // Angel's once the God has been met.
  if (stage == ROOM_THEATRE && storyflag(SCENE_GOD) == 0)
    do_cutscene(SCENE_GOD, hero.shared_from_this());
  if (stage == ROOM_CHAPEL && storyflag(SCENE_GOD) != 0 && storyflag(SCENE_ANGEL) == 0)
    do_cutscene(SCENE_ANGEL, nullptr);
}

// Through a door: the walk out, the room left keeping its state, the arrival
// and the walk in. False when the room's file went bad since the door looked
// at it: the hero stays where he was.
bool room_change(const signpost_type& type, int room, int entry, const std::string& script) {
  const std::shared_ptr<avatar> hero = player[0];
  const float startx = hero->x, starty = hero->y, startsx = hero->sx;

  exit_walk(*hero, type);
  keep_room_state(*hero);
  const int from = stage;
  if (!arrive(*hero, room, entry, script)) {
    stage = from;
    hero->x = startx;
    hero->y = starty;
    hero->sx = startsx;
    hero->fra = HERO_REST_SIDE;
    newroom = 1;
    screenchange = 0;
    return false;
  }
  entry_walk(*hero, script);
  return true;
}

void door(const signloc& cell, const signpost_type& type, const std::string& dest,
          const std::string& script) {
  const size_t comma = dest.find(',');
  if (comma == std::string::npos) return;
  const int room = pf::to_int(dest.substr(0, comma));
  const int entry = pf::to_int(dest.substr(comma + 1));
  if (room == ROOM_ENDING) {
    do_cutscene(SCENE_ENDING, nullptr);
    return;
  }
  // A door to no room at all is how an author leaves a door shut.
  if (room <= 0) return;
  if (!door_leads_somewhere(room, entry) || !room_change(type, room, entry, script))
    wait_for_release(cell, type);
}

}  // namespace

signpost read_signpost(const std::string& line1, const std::string& line2,
                       const std::string& line3) {
  signpost sign;
  const int type = pf::to_int(pf::upper(line1));
  if (!signpost_types::of(type)) return sign;
  sign.type = type;
  sign.dest = pf::upper(line2);
  sign.script = pf::upper(line3);

  for (const lock_kind* kind : {&ITEMLOCK, &SCENELOCK, &MAPLOCK}) {
    const std::string prefix = kind->prefix;
    if (!starts_with(sign.script, prefix)) continue;
    // Prefix, one separator of any kind, the number up to the comma (or to
    // the end of a line without one), then the door's direction.
    const size_t from = prefix.size() + 1;
    const size_t comma = sign.script.find(',', std::min(from, sign.script.size()));
    const std::string number =
        from < sign.script.size()
            ? sign.script.substr(from,
                                 comma == std::string::npos ? std::string::npos : comma - from)
            : "";
    if (lock_open(*kind, pf::to_int(number))) {
      sign.script = comma == std::string::npos ? "" : trimmed(sign.script.substr(comma + 1));
    } else {
      sign.type = signpost_types::prompting(PROMPT_A)->type;
      sign.dest = "";
      sign.script = kind->refusal;
    }
    break;
  }
  return sign;
}

void signpost_step() {
  const std::shared_ptr<avatar> hero = player[0];
  if (!hero || !here || physicsobj::noinput != 0) return;
  if (waiting.room != 0 && (waiting.room != stage || !prompt_held(waiting.prompt))) waiting = {};
  std::shared_ptr<position> at;
  const signloc* cell = sign_under(*hero, &at);
  if (!cell) return;
  const signpost sign = read_signpost(cell->line1, cell->line2, cell->line3);
  const signpost_type* type = signpost_types::of(sign.type);
  if (!type) return;

  const std::shared_ptr<position> prompt =
      here->planeat(gameplane)->worldat(at->x, at->y - PROMPT_ROWS);
  const int px =
      pf::trunc_int(static_cast<float>(int64_t{prompt->x} - HALFTILESIZE - screenoffset) * s);
  const int py = pf::trunc_int(static_cast<float>(int64_t{prompt->y} - screenyoffset) * s);
  if (animbutton(px, py, type->prompt) == 0 || is_waiting(*cell)) return;

  if (is_door(sign.script))
    door(*cell, *type, sign.dest, sign.script);
  else
    message(sign.dest, sign.script);
}
