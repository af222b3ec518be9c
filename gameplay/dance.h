// The dance: the rhythm game a character challenges the hero to, timed on the
// millisecond clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

class gameobj;
class graph;
class character;

// Dances with npc, whose subtype picks the mode, and returns the rating: the
// sum of the press scores over the beats danced. The God's dance ends the
// program instead of returning. A partner that is no character dances no
// moves, but the dance is held and rated all the same.
float dance(const std::shared_ptr<gameobj>& npc);

// The verdict a dance of the partner's subtype ends with, by its rating;
// empty for a subtype that dances nothing.
std::string dance_verdict(int subtype, float rating);

// The beat of every dance, in milliseconds.
constexpr int DANCE_BEAT = 375;

// Where the dance writes, 18 characters a line, from the place of the
// partner: the countdown, and each word as it is set (it then rises 4 pixels
// a frame); and from the hero's place, the count of the beat.
constexpr int COUNT_DX = -48, COUNT_DY = -192, WORD_DX = -64, WORD_DY = -128, BEAT_DX = -32,
              BEAT_DY = -256;

// What the dance with a partner of this subtype writes above him: its
// countdown, and every word a press or a missed beat can show. Both empty
// for a subtype that does not dance.
struct dance_texts {
  std::vector<std::string> countdown, words;
};
dance_texts dance_texts_of(int subtype);

// One dance under way: the steps of each frame that keep the beat, move the
// partner and judge the keys, apart from the clock and the drawing, so a test
// can feed them the times and the key hits. Modes 0 (two moves, keys A and S),
// 1 (one move, key A) and 3 (three moves, keys A, S and D).
class dancefloor {
 public:
  // hero and partner may be null: the figure then shows nothing.
  dancefloor(int mode, graph* hero, character* partner);

  int mode;
  long e = 0;          // milliseconds since the dance began, read at the top of the frame
  int beat = 0;        // beats begun since then
  int p = 0;           // distance to the nearest beat, 0 to 187
  int lastbeat = 0;    // beat whose move the partner was last given
  int move = 1;        // the partner's move, 1 to 3 (rocka1 to rocka3), matched by A, S, D
  bool lock = false;   // while on, hits are read but not judged
  long lastpress = 0;  // e of the last judged press
  int lastscored = 0;  // beat of the last judged press
  float score = 0;
  std::string word;  // shown above the partner
  int rise = 0;      // frames since the word was set; it floats up

  // The top of a frame: the time, the partner's move on a new beat, the end
  // of the lock, and "Miss!" once a whole beat has passed unjudged.
  void tick(long now);
  // This frame's hit counts of A, S and D (only the mode's keys count):
  // the press of the partner's move is judged first, then one of another
  // key; then the word rises a step. The caller reads the counts every
  // frame, so hits while the keys are closed are lost.
  void keys(int a, int s, int d);

 private:
  void step_partner();
  // A press of the partner's move (matching) or of another key.
  void judge(bool matching, bool a, bool s);
  graph* hero_;
  character* partner_;
};
