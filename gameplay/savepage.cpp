#include "gameplay/savepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map.h"
#include "engine/menu.h"
#include "engine/render_queue.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/state.h"
#include "engine/text.h"
#include "gameplay/cutscenes.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/inventory.h"
#include "gameplay/load_report.h"
#include "gameplay/loops.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

// Room for any save the game can make; cut to the written length.
constexpr size_t SAVE_BUFFER = 1000000;
// The thumbnail is the whole back buffer.
constexpr int SHOT_W = 640, SHOT_H = 480;
constexpr int THUMBNAIL_LEVEL = 5;  // zlib compression
// Slots stand this far apart, the middle one at the centre.
constexpr int SLOT_SPACING = 192;
constexpr double THUMBNAIL_SCALE = 0.2;

int& shown_selection = game_state.shown_selection;
test_hook<void(int)>& save_step_hook = engine_state.hooks.save_step;

std::string save_path(int slot) { return "save/" + std::to_string(slot + 1) + ".sav"; }
std::string thumbnail_path(int slot) { return "save/" + std::to_string(slot + 1) + ".png"; }
// A save's thumbnail waits beside the slot's own as
// ".<n>.png.<fingerprint>.pending" until its save file is in place (see
// savegame); the fingerprint of the save file's bytes pairs it with that save
// file alone.
std::string pending_thumbnail_start(int slot) { return "." + std::to_string(slot + 1) + ".png."; }
constexpr std::string_view PENDING_END = ".pending";
constexpr size_t FINGERPRINT_DIGITS = 16;

// FNV-1a, 64 bits, in hexadecimal: no save file pairs with another's picture
// by chance.
std::string fingerprint(const unsigned char* bytes, size_t size) {
  uint64_t h = 14695981039346656037ull;
  for (size_t k = 0; k < size; ++k) h = (h ^ bytes[k]) * 1099511628211ull;
  char hex[FINGERPRINT_DIGITS + 1];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// Whether a name in the folder is that of a pending thumbnail of the slot.
bool pending_thumbnail_name(int slot, const std::string& name) {
  const std::string start = pending_thumbnail_start(slot);
  return name.size() == start.size() + FINGERPRINT_DIGITS + PENDING_END.size() &&
         name.starts_with(start) && name.ends_with(PENDING_END) &&
         name.find_first_not_of("0123456789abcdef", start.size()) ==
             start.size() + FINGERPRINT_DIGITS;
}

// A save that could not be made whole ends the program, saying first what
// the slot holds now, which is what it held before.
[[noreturn]] void failed_save(int slot) {
  const bool kept = pf::imagestrip::load(thumbnail_path(slot)) != nullptr;
  std::fprintf(stderr, "Save slot %d %s.\n", slot + 1,
               kept ? "keeps its previous save" : "stays empty");
  pf::fatal("Couldn't write savegame!");
}

// Where a test may stop a save as a kill would.
void save_step(int step) {
  if (save_step_hook.call) save_step_hook.call(step);
}

// Where the inventory starts: after the three room-state arrays of the
// current sizes.
long inventory_offset() {
  return SAVE_BODY + STAGES + static_cast<long>(STAGES) * STAGEOBJS +
         static_cast<long>(WORLDS) * MAXAREAS;
}

avatar& hero() { return *player[0]; }

// Whole bytes of one of the room-state arrays, 0 where the array is short.
void write_bytes(pf::bytebuffer& b, long at, const std::vector<unsigned char>& array, long count) {
  for (long k = 0; k < count; ++k)
    b.poke_byte(at + k, k < static_cast<long>(array.size()) ? array[static_cast<size_t>(k)] : 0);
}

// The current room as a door would leave it: its own objects' states in its
// row and the room marked visited. A door stores them only on the way out,
// so without this a load would bring back an item just taken or an enemy
// just killed in the room where the game was saved. Only the file gets
// them: in the running room a visited mark would hand stored states to
// whatever it spawns.
void write_current_room(pf::bytebuffer& b) {
  if (stage < 0 || stage >= STAGES) return;
  b.poke_byte(SAVE_BODY + stage, 1);
  if (!gol) return;
  const long row = SAVE_BODY + STAGES + static_cast<long>(stage) * STAGEOBJS;
  for (const std::shared_ptr<gameobj>& g : gol->to_array())
    if (g.get() != player[0].get() && g->temp == 0 && g->enum_ >= 0 && g->enum_ < STAGEOBJS)
      b.poke_byte(row + g->enum_, g->mstate & 255);
}

void read_bytes(const pf::bytebuffer& b, long at, std::vector<unsigned char>& array) {
  for (size_t k = 0; k < array.size(); ++k)
    array[k] = static_cast<unsigned char>(b.peek_byte(at + static_cast<long>(k)));
}

// Why the file cannot be loaded into the game as it stands, or "" when it
// can: every section lies inside the file, it was written for room-state
// arrays of the sizes in memory, and every number indexes what it names.
// The room it names must be one the game can play; a damaged room's map file
// is named on standard error too.
std::string save_fault(const pf::bytebuffer& b) {
  const long size = static_cast<long>(b.size());
  if (size < SAVE_BODY)
    return "it holds " + std::to_string(size) + " bytes, too few for its header";
  const int rooms = b.peek_byte(SAVE_STAGES) + 1, objects = b.peek_byte(SAVE_STAGEOBJS) + 1;
  if (rooms != STAGES || objects != STAGEOBJS)
    return "it was written for " + std::to_string(rooms) + " rooms of " + std::to_string(objects) +
           " objects, not " + std::to_string(STAGES) + " of " + std::to_string(STAGEOBJS);
  if (gameobj::VISITED.size() != static_cast<size_t>(STAGES) ||
      gameobj::OBJSTATE.size() != static_cast<size_t>(STAGES) * static_cast<size_t>(STAGEOBJS) ||
      gameobj::MAPS.size() != static_cast<size_t>(WORLDS) * MAXAREAS)
    return "the game's room state is not of the sizes it was written for";
  const int room = b.peek_byte(SAVE_STAGE);
  if (room == 0) return "it names room 0";
  // The room change after the load would ask for a new room's shape, or
  // refuse a damaged room and leave the hero stranded in the wrong one: the
  // room must be one the game can play.
  if (const mapfile_loaded map = mapfile_load_to_play(world, room); !map.buffer) {
    if (map.missing()) return "it names room " + std::to_string(room) + ", which has no map file";
    map.report();
    return "it names room " + std::to_string(room) + ", whose map file cannot be played";
  }
  const long at = inventory_offset();
  if (size < at + 4)
    return "it holds " + std::to_string(size) +
           " bytes, too few for the room state and the inventory count";
  const int32_t count = b.peek_int(at);
  if (count < 0) return "inventory count " + std::to_string(count) + " is negative";
  if (count > (size - at - 4) / 8)
    return "inventory count " + std::to_string(count) + " runs past the end of the file";
  for (int32_t k = 0; k < count; ++k) {
    const int32_t item = b.peek_int(at + 4 + 8L * k);
    if (item < 0 || item >= ITEMS)
      return "inventory entry " + std::to_string(k + 1) + " holds item number " +
             std::to_string(item) + ", not 0 to " + std::to_string(ITEMS - 1);
    const int32_t n = b.peek_int(at + 8 + 8L * k);
    if (n < 0 || n > ITEM_COUNT_MAX)
      return "inventory entry " + std::to_string(k + 1) + " holds the count " + std::to_string(n) +
             ", not 0 to " + std::to_string(ITEM_COUNT_MAX);
  }
  return "";
}

// Waits, drawing and presenting nothing, until the first hero's accept
// control is up, so the press that closed the page does nothing after it.
void wait_for_accept_release() {
  while (hero().pressing(CTRL_A) != 0) idle_poll();
}

// Presses made before a screen opened (a walk's arrow, an old B) are not
// meant for it: they would move its selection or close it on its first frame.
void drop_stale_presses() {
  for (int k = 0; k < CONTROLS; ++k) hero().pressed(k);
}

// The end of every screen of the page: the grain, then the frame shown at
// the display's rate.
void grain_and_present(bool vsync) {
  pf::set_scale(1, 1);
  pf::set_blend(pf::BLEND_ALPHA);
  draw_grain();
  pf::flip(vsync);
}

// A white frame round the selected slot's picture, pulsing with the clock.
void draw_selection_frame(int sel) {
  const long t = pf::millisecs() / 3;
  pf::set_alpha(0.2 + 0.1 * pf::sin_deg(static_cast<double>(t)));
  pf::set_scale(1, 1);
  pf::set_blend(pf::BLEND_ALPHA);
  WHITE->set();
  const int cx = (sel - 1) * SLOT_SPACING;
  pf::draw_rect(cx - 74, -74, 132, 4);
  pf::draw_rect(cx - 74, -74, 4, 132);
  pf::draw_rect(cx - 58, 74, 136, 4);
  pf::draw_rect(cx + 74, -58, 4, 132);
}

void draw_slots(const std::array<std::shared_ptr<pf::imagestrip>, SAVE_SLOTS>& thumbnails) {
  pf::set_alpha(1);
  for (int i = 0; i < SAVE_SLOTS; ++i) {
    const int cx = (i - 1) * SLOT_SPACING;
    if (const std::shared_ptr<pf::imagestrip>& picture = thumbnails[static_cast<size_t>(i)]) {
      pf::set_scale(THUMBNAIL_SCALE, THUMBNAIL_SCALE);
      picture->draw(cx, 0);
      bDrawText(std::to_string(i + 1), cx - 96, -16, 18, 0, nullptr);
    } else {
      bDrawText("new", cx - 80, -48, 18, 0, nullptr);
      bDrawText("game", cx - 96, -16, 18, 0, nullptr);
    }
  }
}

// Asked before a save replaces an occupied slot, over the still room: true
// for "Yes". The accept that opened it must be let go first.
bool overwrite_question() {
  int choice = 0, released = 0;
  drop_stale_presses();
  for (;;) {
    pf::cls();
    screenchange = 1;
    here->draw(1, 0);
    pf::set_font(BIG);
    BLACK->set();
    pf::set_alpha(0.2);
    pf::set_scale(1, 1);
    pf::draw_rect(32 - hGW, 32 - hGH, vGW - 64, vGH - 64);
    pf::set_alpha(1);
    WHITE->set();
    centretext(WHITE, "overwrite:", -72);
    centretext(WHITE, "are you sure? ", -32);
    choice = menu(choice, {"Yes", "No"});
    WHITE->set();
    grain_and_present(true);
    if (hero().pressing(CTRL_A) == 0)
      released = 1;
    else if (released == 1)
      return choice == 0;
  }
}

// Saves, then tells so for three seconds whether the slot was taken or not.
void save_with_notice(int slot, bool asked) {
  savegame(slot);
  if (asked) jwait = 20;
  pf::cls();
  bDrawText("Overwriting: slot " + std::to_string(slot + 1) + "...", -300, 130, 18, 0, nullptr);
  grain_and_present(false);
  pf::delay(3000);
  wait_for_accept_release();
  newroom = 1;
}

}  // namespace

int savepage_selection() { return shown_selection; }

int gamepage(int mode) {
  std::array<std::shared_ptr<pf::imagestrip>, SAVE_SLOTS> thumbnails;
  for (int i = 0; i < SAVE_SLOTS; ++i) {
    std::shared_ptr<pf::imagestrip>& picture = thumbnails[static_cast<size_t>(i)];
    picture = load_thumbnail(i);
    if (picture) picture->mid_handle();
  }

  // Shown only while the page is up, also when a test ends it.
  struct shown_while_up {
    ~shown_while_up() { shown_selection = -1; }
  } shown_guard;

  int sel = 1, released = 0, loaded = 0;
  bool done = false;
  drop_stale_presses();
  do {
    pf::cls();
    draw_selection_frame(sel);
    draw_slots(thumbnails);
    centretext(YELLOW, mode == 0 ? "Save Game:" : "Load Game:", -170);

    if (hero().pressed(CTRL_LEFT) != 0) {
      sel = sel == 0 ? SAVE_SLOTS - 1 : sel - 1;
      play_fx(FX_MENU_MOVE);
    }
    if (hero().pressed(CTRL_RIGHT) != 0) {
      sel = (sel + 1) % SAVE_SLOTS;
      play_fx(FX_MENU_MOVE);
    }
    shown_selection = sel;

    // An accept counts once it has been seen up since the last one, so a
    // press held from before the page (or through a refused load) does
    // nothing.
    if (hero().pressing(CTRL_A) == 0) {
      released = 1;
    } else if (released == 1) {
      released = 0;
      play_fx(FX_MENU_ACCEPT);
      std::shared_ptr<pf::imagestrip>& picture = thumbnails[static_cast<size_t>(sel)];
      if (mode == 0) {
        const bool occupied = picture != nullptr;
        if (!occupied || overwrite_question()) {
          save_with_notice(sel, occupied);
          done = true;
        } else {
          screenchange = 0;
        }
      } else if (picture) {
        if (loadgame(sel) != 0) {
          loaded = 1;
          done = true;
        } else {
          picture.reset();  // unreadable: shown as an empty slot from now on
        }
      }
    }

    WHITE->set();
    grain_and_present(false);

    if (hero().pressed(CTRL_B) != 0) {
      play_fx(FX_MENU_BACK);
      done = true;
    }
  } while (!done);

  shown_selection = -1;
  wait_for_accept_release();
  // Space does nothing here, but a press of it left waiting would open the
  // inventory screen the moment play goes on.
  pf::key_hit(pf::KEY_SPACE);
  return loaded;
}

int savegame(int slot) {
  std::shared_ptr<pf::bytebuffer> buffer = pf::bytebuffer::create(SAVE_BUFFER);
  pf::bytebuffer& b = *buffer;
  const avatar& h = hero();
  b.poke_byte(SAVE_STAGE, stage & 255);
  // Stored whole: a hero at 0 or below must not come back with 236.
  b.poke_byte(SAVE_HEALTH, std::clamp(h.health, 0, 255));
  b.poke_byte(SAVE_STAGES, (STAGES - 1) & 255);
  b.poke_byte(SAVE_STAGEOBJS, (STAGEOBJS - 1) & 255);
  b.poke_int(SAVE_X, pf::trunc_int(h.x));
  b.poke_int(SAVE_Y, pf::trunc_int(h.y));
  b.poke_int(SAVE_WEAPON, h.weapon);
  write_bytes(b, SAVE_FLAGS, cutscene, STORY_FLAGS);

  const long rooms = STAGES, objects = static_cast<long>(STAGES) * STAGEOBJS;
  write_bytes(b, SAVE_BODY, gameobj::VISITED, rooms);
  write_bytes(b, SAVE_BODY + rooms, gameobj::OBJSTATE, objects);
  write_bytes(b, SAVE_BODY + rooms + objects, gameobj::MAPS, static_cast<long>(WORLDS) * MAXAREAS);
  write_current_room(b);
  const long at = inventory_offset();
  const long end = inv ? inv->bwrite(b, at) : inventory().bwrite(b, at);

  b.resize(static_cast<size_t>(end + 1));

  // The slot is occupied when its thumbnail loads and loads its save file, so
  // neither may be replaced before the other is written whole. The thumbnail
  // is written first, beside the slot's own under a name that pairs it with
  // the new save file alone; then the save file takes its place, and from
  // that moment the new save is the slot's: the thumbnail follows, or the next
  // start moves it in (finish_interrupted_saves), which throws away a picture
  // that pairs with no save file there. Until the save file's move the slot
  // holds its previous pair, untouched.
  //
  // The room shown a moment, then drawn once more for the thumbnail.
  WHITE->set();
  screenchange = 1;
  frames(0, 0);
  frames(0, 0);
  frames(1, 0);
  screenchange = 0;
  // A write that failed only in the flush of its folder may have left the
  // thumbnail there all the same.
  const std::string pending = pending_thumbnail_path(slot, b.data(), b.size());
  if (savescreenshot(slot, pending) != 0) {
    pf::remove_file(pending);
    failed_save(slot);
  }
  save_step(1);

  std::string unflushed;
  const pf::move_result saved =
      pf::save_file_atomic(save_path(slot), b.data(), b.size(), &unflushed);
  if (saved == pf::move_result::not_moved) {
    // It pairs with no save file there, and would wait for the next start.
    pf::remove_file(pending);
    failed_save(slot);
  }
  save_step(2);

  std::string why;
  const pf::move_result shown = pf::rename_file(pending, thumbnail_path(slot), &why);
  if (shown == pf::move_result::not_moved) {
    std::fprintf(stderr,
                 "Save slot %d holds the new save file, but not yet its thumbnail: %s; the next "
                 "start tries again from %s.\n",
                 slot + 1, why.c_str(), pending.c_str());
    pf::fatal("Couldn't write savegame!");
  }
  if (shown == pf::move_result::unflushed && unflushed.empty()) unflushed = why;
  // The new pair is the slot's and the game goes on; only the disk could not
  // confirm that it lasts.
  if (!unflushed.empty())
    std::fprintf(stderr,
                 "Save slot %d holds the new save, but %s: a power loss may still undo it.\n",
                 slot + 1, unflushed.c_str());
  return 0;
}

std::string pending_thumbnail_path(int slot, const unsigned char* save, size_t size) {
  return "save/" + pending_thumbnail_start(slot) + fingerprint(save, size) +
         std::string(PENDING_END);
}

void finish_interrupted_saves() {
  // A folder that cannot be listed has nothing to finish, and the start-up
  // goes on without it.
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(pf::resolve_path("save"), ec), end; !ec && it != end;
       it.increment(ec))
    names.push_back(it->path().filename().string());
  for (int slot = 0; slot < SAVE_SLOTS; ++slot) {
    // A save stopped after its save file took the slot's place: the picture
    // made for that file follows it. Any other is of a save stopped before,
    // or nothing of ours; only a plain file is ever moved or removed.
    std::vector<unsigned char> save;
    const std::string paired =
        pf::read_file(save_path(slot), save, pf::MAX_SAVE_BYTES)
            ? fs::path(pending_thumbnail_path(slot, save.data(), save.size())).filename().string()
            : "";
    for (const std::string& name : names) {
      const std::string path = "save/" + name;
      std::error_code kind_ec;
      if (!pending_thumbnail_name(slot, name) ||
          !fs::is_regular_file(fs::symlink_status(pf::resolve_path(path), kind_ec)))
        continue;
      if (name != paired) {
        pf::remove_file(path);
        continue;
      }
      std::string why;
      if (pf::rename_file(path, thumbnail_path(slot), &why) == pf::move_result::not_moved)
        std::fprintf(stderr,
                     "Save slot %d holds a new save file, but not yet its thumbnail: %s; the "
                     "next start tries again from %s.\n",
                     slot + 1, why.c_str(), path.c_str());
    }
  }
}

void set_save_step_hook(std::function<void(int step)> hook) {
  save_step_hook.call = std::move(hook);
}

int loadgame(int slot) {
  const std::string path = save_path(slot);
  std::string why;
  std::shared_ptr<pf::bytebuffer> file = pf::bytebuffer::load(path, pf::MAX_SAVE_BYTES, &why);
  if (!file) {
    std::fprintf(stderr, "Save file %s could not be read and was not loaded: %s.\n", path.c_str(),
                 why.empty() ? "it is missing" : why.c_str());
    return 0;
  }
  const pf::bytebuffer& b = *file;
  why = player[0] ? save_fault(b) : "there is no hero to load it into";
  if (!why.empty()) {
    pf::report_damaged("Save", path, why);
    return 0;
  }

  // Checked whole above, so from here on every read lies inside the file and
  // every write inside its array.
  avatar& h = hero();
  stage = b.peek_byte(SAVE_STAGE);
  h.health = b.peek_byte(SAVE_HEALTH);
  STAGES = b.peek_byte(SAVE_STAGES) + 1;
  STAGEOBJS = b.peek_byte(SAVE_STAGEOBJS) + 1;
  h.savex = b.peek_int(SAVE_X);
  h.savey = b.peek_int(SAVE_Y);
  h.weapon = b.peek_int(SAVE_WEAPON);
  cutscene.assign(STORY_FLAGS, 0);
  read_bytes(b, SAVE_FLAGS, cutscene);

  const long rooms = STAGES, objects = static_cast<long>(STAGES) * STAGEOBJS;
  read_bytes(b, SAVE_BODY, gameobj::VISITED);
  read_bytes(b, SAVE_BODY + rooms, gameobj::OBJSTATE);
  read_bytes(b, SAVE_BODY + rooms + objects, gameobj::MAPS);
  if (!inv) inv = std::make_shared<inventory>();
  inv->bread(b, inventory_offset());
  return 1;
}

int savescreenshot(int slot, const std::string& pending) {
  std::shared_ptr<pf::pixelbuffer> shot = pf::pixelbuffer::grab(0, 0, SHOT_W, SHOT_H);
  std::vector<unsigned char> png;
  // As private as the picture it replaces.
  return shot &&
                 pf::encode_png(shot->rgba(), shot->width(), shot->height(), THUMBNAIL_LEVEL,
                                png) &&
                 pf::save_file_atomic(pending, png.data(), png.size(), nullptr,
                                      thumbnail_path(slot)) == pf::move_result::moved
             ? 0
             : 1;
}

std::shared_ptr<pf::imagestrip> load_thumbnail(int slot) {
  const std::string path = thumbnail_path(slot);
  std::shared_ptr<pf::imagestrip> picture = pf::imagestrip::load(path);
  if (!picture && pf::file_exists(path)) report_unloaded_picture(path, "the slot shows as empty");
  return picture;
}
