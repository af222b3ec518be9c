#include "engine/gameobj.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/map_strings.h"
#include "engine/render_queue.h"
#include "engine/seams.h"
#include "engine/state.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

std::vector<unsigned char> zeros(long n) { return std::vector<unsigned char>(n > 0 ? n : 0); }

}  // namespace

std::vector<unsigned char>& gameobj::VISITED = engine_state.VISITED;
std::vector<unsigned char>& gameobj::OBJSTATE = engine_state.OBJSTATE;
std::vector<unsigned char>& gameobj::MAPS = engine_state.MAPS;

void gameobj::makestate() {
  VISITED = zeros(STAGES);
  OBJSTATE = zeros(static_cast<long>(STAGES) * STAGEOBJS);
  MAPS = zeros(static_cast<long>(WORLDS) * MAXAREAS);
}

unsigned char* gameobj::state(std::vector<unsigned char>& array, int row, int rows, int col,
                              int cols) {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return nullptr;
  if (static_cast<long>(rows) * cols > static_cast<long>(array.size())) return nullptr;
  return &array[static_cast<size_t>(static_cast<long>(row) * cols + col)];
}

std::shared_ptr<gameobj> gameobj::make(const std::string& type, int x, int y, int subtype,
                                       int spawned) {
  if (spawned == 0)
    pf::print("Creating: [" + std::to_string(nextgobj) + "] " + pf::printable(type) +
              " - subtype: " + std::to_string(subtype));
  std::shared_ptr<gameobj> g = make_object_type(type, x, y, subtype);
  if (!g) return nullptr;

  g->init(x, y, subtype, spawned);
  // The placement wins over anything init set: it is what the map stores.
  g->oparam1 = type;
  g->oparam2 = x;
  g->oparam3 = y;
  g->oparam4 = subtype;
  g->temp = spawned;

  // The first hero keeps number 0; the others are numbered in map order, so
  // a room gives the same numbers on every visit.
  if (g.get() != hero_sprite(0)) g->enum_ = nextgobj++;

  // A room's objects record their starting state on the first visit and get
  // their stored state back on every later one.
  if (const unsigned char* seen = visited(stage)) {
    if (unsigned char* st = objstate(stage, g->enum_)) {
      if (*seen == 0) {
        *st = static_cast<unsigned char>(g->mstate & 255);
      } else {
        g->restore(*st);
        pf::print("setting " + type + "'s state to:" + std::to_string(*st));
      }
    }
  }

  if (!grq) grq = std::make_shared<graphq>();
  grq->add(g);
  return g;
}

void gameobj::init(int x_, int y_, int, int) {
  x = static_cast<float>(x_);
  y = static_cast<float>(y_);
}

void gameobj::logic() {}

void gameobj::restore(int state) { mstate = state; }

long gameobj::bwrite(pf::bytebuffer& buffer, long offset) {
  offset = stringwrite(oparam1, buffer, offset);
  buffer.poke_int(offset, oparam2);
  buffer.poke_int(offset + 4, oparam3);
  buffer.poke_int(offset + 8, oparam4);
  return offset + 12;
}

long gameobj::bread(const pf::bytebuffer& buffer, long offset) {
  stringoffset name = stringread(buffer, offset);
  oparam1 = name.str;
  offset = name.offset;
  oparam2 = sPeekInt(buffer, offset);
  oparam3 = sPeekInt(buffer, offset + 4);
  oparam4 = sPeekInt(buffer, offset + 8);
  return offset + 12;
}

void gameobj::update() {
  if (mstate != MSTATE_HIDDEN) {
    if (swait > 0) --swait;
    if (screenchange == 0) {
      if (edit == EDIT_OFF) logic();
      graph::update();
      if (edit != EDIT_OFF)
        if (const std::optional<editor_view> ed = editor_fields(); ed && ed->sobj == this)
          editor_text("Selected!",
                      static_cast<int>(std::trunc((x - static_cast<float>(screenoffset)) * s)),
                      static_cast<int>(std::trunc((y - static_cast<float>(screenyoffset)) * s)));
    }
  }
  // Over a modal screen the room animates and draws but does not act.
  if (screenchange == 1) graph::update();
}
