// Game objects: sprites placed in a room, the object factory that makes them
// by type name, and the per-room state kept across visits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/sprite.h"
#include "platform/files.h"

// Always made shared (the factory, the room lists), so an object can hand
// itself to the scenes and screens its logic opens.
class gameobj : public graph, public std::enable_shared_from_this<gameobj> {
 public:
  int32_t swait = 0;    // countdown in frames, lowered by update
  std::string oparam1;  // the type name it was made with
  int32_t oparam2 = 0;  // placement x
  int32_t oparam3 = 0;  // placement y
  int32_t oparam4 = 0;  // subtype
  int32_t enum_ = 0;    // number in its room (`enum` to the game; a keyword to C++)
  int32_t temp = 0;     // 1: spawned while the room runs, not placed by the map

  // The factory: a new object of the named type (or the existing hero for
  // "player"), set up, numbered, given its room state and queued; null for
  // a name it does not know. spawned 0 announces it on standard output.
  static std::shared_ptr<gameobj> make(const std::string& type, int x, int y, int subtype,
                                       int spawned);

  // Sets the object up at (x, y); the factory calls it once it has the object.
  virtual void init(int x, int y, int subtype, int spawned);
  // The object's behaviour for one frame; update calls it in normal play.
  virtual void logic();
  // Takes back the state stored with its room; the factory calls it on every
  // visit after the first.
  virtual void restore(int state);
  // Writes the map-file record at offset; returns the offset after it.
  virtual long bwrite(pf::bytebuffer& buffer, long offset);
  // Reads a map-file record into oparam1..oparam4; returns the offset after it.
  virtual long bread(const pf::bytebuffer& buffer, long offset);
  // One render pass: logic (in play), then animation and drawing.
  void update() override;

  // Room-state arrays, indexed through state() only.
  // STAGES: 1 once the hero left the room by a door.
  static std::vector<unsigned char>& VISITED;
  // STAGES x STAGEOBJS: low byte of each object's mstate.
  static std::vector<unsigned char>& OBJSTATE;
  // WORLDS x MAXAREAS: area-map level.
  static std::vector<unsigned char>& MAPS;
  // Fresh zero-filled arrays of the current sizes (first hero, death).
  static void makestate();
  // The one way into the arrays: entry [row, col] of an array of rows x cols
  // entries stored row by row, or null when the index lies outside it or the
  // sizes no longer fit the array, so numbers from files and rooms can never
  // reach past the end.
  static unsigned char* state(std::vector<unsigned char>& array, int row, int rows, int col,
                              int cols);
  static unsigned char* visited(int room) { return state(VISITED, room, STAGES, 0, 1); }
  static unsigned char* objstate(int room, int n) {
    return state(OBJSTATE, room, STAGES, n, STAGEOBJS);
  }
  static unsigned char* maps(int w, int a) { return state(MAPS, w, WORLDS, a, MAXAREAS); }
};
