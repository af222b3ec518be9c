// Sound effects: a sound bound to one of the game's channels with a volume
// and a pitch range. Music tracks are effects too.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/linklist.h"

class sfx : public pf::rootobject {
 public:
  std::shared_ptr<pf::soundclip> sound;  // null when neither file loaded
  std::shared_ptr<pf::audiochannel> channel;
  float volume = 0;
  float lrate = 0, urate = 0;

  // Loads "sounds/" + name + ".ogg", or the ".wav" of that name.
  static std::shared_ptr<sfx> def(const std::string& name,
                                  std::shared_ptr<pf::audiochannel> channel, int loop, float volume,
                                  float lrate, float urate);
  // Volume and rate belong to the channel, so both are set at every play.
  virtual void play(int unused = 0);
};

// Plays effect n of fx (engine/ids.h names them); a number outside the table
// or an entry never defined plays nothing.
void play_fx(int n);
