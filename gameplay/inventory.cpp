#include "gameplay/inventory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gameobj.h"
#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map_strings.h"
#include "engine/seams.h"
#include "engine/sfx.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "gameplay/enemy.h"
#include "gameplay/hero.h"
#include "gameplay/hud.h"
#include "gameplay/item.h"
#include "gameplay/loops.h"
#include "gameplay/state.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/maths.h"
#include "platform/system.h"

std::shared_ptr<inventory>& inv = game_state.inv;
std::shared_ptr<pf::imagestrip>& my_items = game_state.my_items;
std::shared_ptr<pf::imagestrip>& my_inv = game_state.my_inv;

std::shared_ptr<inv_slot> inv_slot::Create(int i, int n) {
  auto slot = std::make_shared<inv_slot>();
  slot->i = i;
  slot->n = n;
  return slot;
}

long inv_slot::bwrite(pf::bytebuffer& buffer, long offset) const {
  buffer.poke_int(offset, i);
  buffer.poke_int(offset + 4, n);
  return offset + 8;
}

long inv_slot::bread(const pf::bytebuffer& buffer, long offset) {
  std::shared_ptr<inv_slot> slot = Create(sPeekInt(buffer, offset), sPeekInt(buffer, offset + 4));
  if (inv) inv->add(slot);
  return offset + 8;
}

int inventory::got(int i) const { return already_got(i) ? 1 : 0; }

void inventory::pickup(const gameobj& g) {
  if (const item* t = template_of(g.oparam4)) add(inv_slot::Create(g.oparam4, t->get_amount));
}

std::shared_ptr<inv_slot> inventory::already_got(int i) const {
  for (const std::shared_ptr<inv_slot>& slot : *this)
    if (slot->i == i) return slot;
  return nullptr;
}

void inventory::add(const std::shared_ptr<inv_slot>& entry) {
  if (!entry || !is_item(entry->i)) return;
  // Counts come from saves too: whatever they hold, the sum of two stays a
  // count the game can carry and add to.
  const auto bounded = [](int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, ITEM_COUNT_MAX));
  };
  if (std::shared_ptr<inv_slot> held = already_got(entry->i)) {
    held->n = bounded(static_cast<int64_t>(held->n) + entry->n);
  } else {
    entry->n = bounded(entry->n);
    add_last(entry);
    ++counter;
  }
  for (const std::shared_ptr<inv_slot>& slot : *this) {
    const item* t = template_of(slot->i);
    pf::print((t ? t->name : std::string()) + " x " + std::to_string(slot->n));
  }
}

int inventory::radio() {
  radiovolume = 0;
  const std::shared_ptr<avatar> hero = player[0];
  if (const std::shared_ptr<baddie> b = hero ? hero->nearest_baddie() : nullptr) {
    // Right on top of the enemy (or at a distance that is no number) the
    // static is at its loudest rather than a division by nothing.
    constexpr float LOUDEST = 3;
    const double d = hero->dist(*b);
    radiovolume = d > 0 ? std::min(static_cast<float>(20 / std::sqrt(d)), LOUDEST) : LOUDEST;
    if (storyflag(SCENE_GOD) != 0 && storyflag(SCENE_ANGEL) != 0 && radiochannel &&
        !radiochannel->playing())
      play_fx(FX_RADIO_STATIC);
  }
  if (radiochannel) radiochannel->set_volume(radiovolume);
  return 0;
}

long inventory::bwrite(pf::bytebuffer& buffer, long offset) const {
  pf::print("Saving game: writing " + std::to_string(count()) + " inventory...");
  buffer.poke_int(offset, count());
  offset += 4;
  for (const std::shared_ptr<inv_slot>& slot : *this) offset = slot->bwrite(buffer, offset);
  return offset;
}

long inventory::bread(const pf::bytebuffer& buffer, long offset) {
  clear();
  const int32_t stored = sPeekInt(buffer, offset);
  pf::print("Loading game: reading " + std::to_string(stored) + " inventory...");
  offset += 4;
  // A damaged count reads no further than the entries the buffer holds whole.
  const long whole = offset >= 0 && offset < static_cast<long>(buffer.size())
                         ? (static_cast<long>(buffer.size()) - offset) / 8
                         : 0;
  const long entries = std::clamp(static_cast<long>(stored), 0L, whole);
  for (long k = 0; k < entries; ++k) offset = inv_slot::bread(buffer, offset);
  return offset;
}

// ---------------------------------------------------------------- the screen

namespace {

// A verb of the selected item and where its word stands: the words end
// together at the right of the list.
struct verb {
  enum kind { EQUIP, USE, EXAMINE, COMBINE } what;
  const char* word;
  int x;
};

std::vector<verb> verbs_of(const item& t) {
  std::vector<verb> out;
  if (t.equip != 0) out.push_back({verb::EQUIP, "equip", 74});
  if (t.use_health != 0) out.push_back({verb::USE, "use", 138});
  if (!t.examine.empty()) out.push_back({verb::EXAMINE, "examine", 10});
  if (t.combine != 0) out.push_back({verb::COMBINE, "combine", 10});
  return out;
}

// The black half-second on the way in and out, under the grain.
void black_pause() {
  pf::set_cls_colour(0, 0, 0);
  pf::cls();
  draw_grain();
  pf::flip(false);
  pf::delay(500);
}

// The carried items as a carousel round the selected one; the player browses
// them with left and right, and A opens the selected item's verbs, which up
// and down choose from and A performs. B steps back, and closes the screen
// from browsing.
class inventory_screen {
 public:
  // clear: the clear colour play had set, which the screen's black pause
  // replaced and every frame gives back, so an examine box over the room
  // clears as play does.
  inventory_screen(inventory& inv, avatar& hero, std::array<int, 3> clear)
      : inv_(inv), hero_(hero), clear_(clear) {}

  void run() {
    // Presses made in play (a walk's arrow, an old B) are not meant for the
    // screen: they would move the selection or close it on its first frame.
    for (int k = 0; k < CONTROLS; ++k) hero_.pressed(k);
    setup();
    for (;;) {
      draw_items();
      draw_verbs();
      draw_cursor();
      WHITE->set();
      title(1);
      take_action_keys();
      draw_grain();
      pf::flip(false);
      navigate();

      const bool space = pf::key_hit(pf::KEY_SPACE) != 0;
      // Using up an item rebuilds the carousel and carries on; a Space hit
      // in that frame is spent.
      if (rebuild_) {
        setup();
        continue;
      }
      if (space || close_) return;
    }
  }

 private:
  // On opening and whenever an entry is used up.
  void setup() {
    cursor_ = -1;
    entries_ = inv_.to_array();
    drawn_.assign(entries_.size(), false);
    close_ = false;
    rebuild_ = false;
    armed_ = true;
    // A move in the very frame an entry was used up may point past the end.
    if (selection_ >= static_cast<int>(entries_.size()))
      selection_ = static_cast<int>(entries_.size()) - 1;
    if (selection_ < 0) selection_ = 0;
  }

  int count() const { return static_cast<int>(entries_.size()); }

  void draw_picture(int entry, double x, double scale) {
    pf::set_scale(scale, scale);
    my_inv->draw(x, 0, entries_[static_cast<size_t>(entry)]->i);
    drawn_[static_cast<size_t>(entry)] = true;
  }

  void draw_items() {
    std::fill(drawn_.begin(), drawn_.end(), false);
    pf::set_cls_colour(200, 236, 103);
    pf::cls();
    pf::set_cls_colour(clear_[0], clear_[1], clear_[2]);
    verbs_.clear();
    if (count() == 0) return;

    WHITE->set();
    draw_picture(selection_, 0, 4);
    // Each item once, nearest place first; with few items one side stays empty.
    int right = selection_, left = selection_;
    for (int k = 0; k < 3; ++k) {
      const double scale = 4 - (k + 2) * 0.7;
      right = (right + 1) % count();
      left = (left + count() - 1) % count();
      if (!drawn_[static_cast<size_t>(right)]) draw_picture(right, 160 + 120 * k, scale);
      if (!drawn_[static_cast<size_t>(left)]) draw_picture(left, -120 - 120 * k, scale);
    }

    const inv_slot& slot = *entries_[static_cast<size_t>(selection_)];
    if (slot.n > 1) bDrawText(std::to_string(slot.n), -10, 30, 18, 0, WHITE);
    if (const item* t = template_of(slot.i)) {
      bDrawText(t->name, ITEM_TEXT_X, ITEM_NAME_Y, ITEM_TEXT_PERLINE, 1, YELLOW);
      bDrawText(t->desc, ITEM_TEXT_X, ITEM_DESC_Y, ITEM_TEXT_PERLINE, 0, WHITE);
      verbs_ = verbs_of(*t);
    }
  }

  // The verb under the cursor is white and taken by a new press of A; the
  // press is read whether or not A was let go since the last action, so an
  // old one is not kept for later.
  void draw_verbs() {
    for (int p = 0; p < static_cast<int>(verbs_.size()); ++p) {
      const verb& v = verbs_[static_cast<size_t>(p)];
      const bool under = p == cursor_;
      bDrawText(v.word, v.x, -188 + 32 * p, 18, under ? 0 : 1, under ? WHITE : GREY);
      if (under && hero_.pressed(CTRL_A) != 0 && armed_) perform(v);
    }
  }

  void perform(const verb& v) {
    const std::shared_ptr<inv_slot> slot = entries_[static_cast<size_t>(selection_)];
    const item* t = template_of(slot->i);
    switch (v.what) {
      case verb::EQUIP:
        hero_.weapon = t->equip;
        close_ = true;
        break;
      case verb::USE: {
        // An entry at or below nothing is used up, so a damaged count cannot
        // heal for ever.
        slot->n -= 1;
        if (slot->n <= 0) {
          const int before = inv_.count();
          inv_.remove(slot);
          rebuild_ = true;
          // Back to the first entry; only a near-full inventory of twelve or
          // more can land on the second.
          selection_ = (selection_ + 1) % std::max(1, before - 11);
        }
        hero_.health = std::min(100, hero_.health + t->use_health);
        play_fx(FX_MENU_ACCEPT);
        cursor_ = -1;
        break;
      }
      case verb::EXAMINE: {
        const box_place box = lower_box();
        clickbox(t->examine, box.x, box.y, box.w, box.h, 0, PROMPT_A, 0);
        cursor_ = -1;
        break;
      }
      case verb::COMBINE: break;
    }
  }

  // A frame pulsing between alpha 0.1 and 0.3 round the picture or the verbs.
  void draw_cursor() {
    if (count() == 0) return;
    pf::set_colour(255, 255, 255);
    pf::set_blend(pf::BLEND_ALPHA);
    pf::set_scale(1, 1);
    pf::set_alpha(0.2 + 0.1 * pf::sin_deg(static_cast<double>(pf::millisecs() / 3)));
    if (cursor_ < 0) {
      pf::draw_rect(-74, -74, 132, 4);
      pf::draw_rect(-74, -74, 4, 132);
      pf::draw_rect(-58, 74, 136, 4);
      pf::draw_rect(74, -58, 4, 132);
    } else {
      const int h = 32 * (static_cast<int>(verbs_.size()) + 1);
      pf::draw_rect(28, -210, 240, 4);
      pf::draw_rect(28, -210, 4, h);
      pf::draw_rect(44, h - 192, 240, 4);
      pf::draw_rect(280, -192, 4, h);
    }
    pf::set_alpha(1);
  }

  void take_action_keys() {
    if (hero_.pressing(CTRL_A) == 0) {
      armed_ = true;
    } else if (armed_ && cursor_ < 0 && !verbs_.empty()) {
      cursor_ = 0;
      armed_ = false;
      play_fx(FX_MENU_ACCEPT);
    }
    if (hero_.pressed(CTRL_B) != 0) {
      if (cursor_ >= 0)
        cursor_ = -1;
      else
        close_ = true;
      play_fx(FX_MENU_BACK);
    }
  }

  void navigate() {
    if (cursor_ < 0) {
      if (count() == 0) return;
      if (hero_.pressed(CTRL_LEFT) != 0) {
        selection_ = selection_ == 0 ? count() - 1 : selection_ - 1;
        play_fx(FX_MENU_MOVE);
      }
      if (hero_.pressed(CTRL_RIGHT) != 0) {
        selection_ = selection_ == count() - 1 ? 0 : selection_ + 1;
        play_fx(FX_MENU_MOVE);
      }
    } else {
      const int verbs = static_cast<int>(verbs_.size());
      if (verbs == 0) return;
      if (hero_.pressed(CTRL_UP) != 0) {
        cursor_ = cursor_ == 0 ? verbs - 1 : cursor_ - 1;
        play_fx(FX_MENU_MOVE);
      }
      if (hero_.pressed(CTRL_DOWN) != 0) {
        cursor_ = cursor_ == verbs - 1 ? 0 : cursor_ + 1;
        play_fx(FX_MENU_MOVE);
      }
    }
  }

  inventory& inv_;
  avatar& hero_;
  std::array<int, 3> clear_;
  std::vector<std::shared_ptr<inv_slot>> entries_;  // the carousel, in list order
  std::vector<bool> drawn_;                         // entries drawn this frame
  std::vector<verb> verbs_;                         // the selected item's, this frame
  int selection_ = 0;                               // index into entries_
  int cursor_ = -1;                                 // the verb chosen; -1 while browsing
  bool armed_ = true;  // A acts only after it was let go since the last action
  bool close_ = false;
  bool rebuild_ = false;
};

}  // namespace

void inventory::page() {
  const std::shared_ptr<avatar> hero = player[0];
  if (!hero) return;
  std::array<int, 3> clear{};
  pf::get_cls_colour(clear[0], clear[1], clear[2]);
  pf::set_font(BIG);
  black_pause();

  inventory_screen(*this, *hero, clear).run();

  black_pause();
  pf::set_cls_colour(clear[0], clear[1], clear[2]);
  newroom = 1;
}

bool carried(int n) { return inv && inv->got(n); }

void radio_step() {
  if (inv) inv->radio();
}
