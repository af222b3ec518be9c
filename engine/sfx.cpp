/*
 * Builds sound effects from files under sounds/ and plays them on their channel. Each play sets
 * the channel's volume to the effect's volume times gamevolume and its rate to a random point
 * between the two rate bounds, then plays the clip.
 */
#include "engine/sfx.h"

#include <algorithm>

#include "engine/globals.h"
#include "platform/maths.h"

std::shared_ptr<sfx> sfx::def(const std::string& name, std::shared_ptr<pf::audiochannel> channel,
                              int loop, float volume, float lrate, float urate) {
  auto effect = std::make_shared<sfx>();
  effect->sound = pf::soundclip::load("sounds/" + name + ".ogg", loop != 0);
  // The .wav is tried only when no .ogg clip loaded.
  if (!effect->sound) effect->sound = pf::soundclip::load("sounds/" + name + ".wav", loop != 0);
  effect->channel = std::move(channel);
  effect->volume = volume;
  effect->lrate = lrate;
  effect->urate = urate;
  return effect;
}

void sfx::play(int) {
  if (!channel) return;
  channel->set_volume(volume * gamevolume);
  // Drawn even when both bounds are equal: every play advances the generator.
  float low = std::min(lrate, urate), high = std::max(lrate, urate);
  channel->set_rate(low + static_cast<float>(pf::rnd_unit()) * (high - low));
  if (sound) channel->play(sound);
}

void play_fx(int n) {
  if (n >= 0 && n < static_cast<int>(fx.size()) && fx[static_cast<size_t>(n)])
    fx[static_cast<size_t>(n)]->play();
}
