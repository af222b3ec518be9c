#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/globals.h"
#include "engine/ids.h"
#include "engine/sfx.h"
#include "platform/maths.h"
#include "tests/test_util.h"

namespace {

// The loader tells formats by their content, so two WAV files of different
// lengths show which of the two names was taken.
TEST(Sfx, OggNameIsPreferredAndWavIsTheFallback) {
  testutil::scoped_folder dir;
  std::filesystem::create_directory("sounds");
  testutil::write_bytes("sounds/!fx7.wav", testutil::silent_wav(200));
  auto channel = pf::audiochannel::allocate();

  auto only_wav = sfx::def("!fx7", channel, 0, 0.5f, 1.0f, 1.0f);
  ASSERT_TRUE(only_wav->sound);
  EXPECT_EQ(only_wav->sound->frames(), 200);

  testutil::write_bytes("sounds/!fx7.ogg", testutil::silent_wav(100));
  auto both = sfx::def("!fx7", channel, 1, 0.5f, 1.0f, 1.0f);
  ASSERT_TRUE(both->sound);
  EXPECT_EQ(both->sound->frames(), 100);
  EXPECT_TRUE(both->sound->looping());

  EXPECT_FALSE(sfx::def("!fx99", channel, 0, 1.0f, 1.0f, 1.0f)->sound);
}

TEST(Sfx, PlaySetsTheChannelAndRestartsOnIt) {
  testutil::scoped_folder dir;
  std::filesystem::create_directory("sounds");
  testutil::write_bytes("sounds/loop.wav", testutil::silent_wav(1000));
  testutil::write_bytes("sounds/shot.wav", testutil::silent_wav(10));
  auto channel = pf::audiochannel::allocate();
  auto loop = sfx::def("loop", channel, 1, 2.0f, 1.0f, 1.0f);
  auto shot = sfx::def("shot", channel, 0, 0.7f, 1.0f, 1.0f);

  loop->play();
  EXPECT_FLOAT_EQ(channel->volume(), 2.0f * gamevolume);
  EXPECT_DOUBLE_EQ(channel->rate(), 1.0);
  EXPECT_TRUE(channel->playing());

  shot->play();  // stops the loop: one channel plays one sound
  EXPECT_FLOAT_EQ(channel->volume(), 0.7f);
  pf::mix_advance(20);
  EXPECT_FALSE(channel->playing());

  // Equal pitch bounds still draw from the generator, so every play moves
  // the shared sequence on.
  pf::rnd_reset();
  double first = pf::rnd_unit();
  pf::rnd_reset();
  shot->play();
  EXPECT_NE(pf::rnd_unit(), first);
}

// Numbers past the table and entries never defined are silent, and they
// leave the random sequence where it was.
TEST(Sfx, PlayFxPlaysOnlyDefinedEntries) {
  testutil::scoped_folder dir;
  std::filesystem::create_directory("sounds");
  testutil::write_bytes("sounds/shot.wav", testutil::silent_wav(1000));
  auto channel = pf::audiochannel::allocate();
  const std::vector<std::shared_ptr<sfx>> kept = fx;
  fx.assign(FX_LAST + 1, nullptr);
  fx[FX_MENU_MOVE] = sfx::def("shot", channel, 0, 0.8f, 1.0f, 1.0f);

  for (int n : {-1, 0, FX_MENU_ACCEPT, FX_LAST + 1}) {
    pf::rnd_reset();
    play_fx(n);
    EXPECT_FALSE(channel->playing()) << n;
    const double next = pf::rnd_unit();
    pf::rnd_reset();
    EXPECT_EQ(next, pf::rnd_unit()) << n;
  }
  play_fx(FX_MENU_MOVE);
  EXPECT_TRUE(channel->playing());
  EXPECT_FLOAT_EQ(channel->volume(), 0.8f * gamevolume);
  fx = kept;
}

}  // namespace
