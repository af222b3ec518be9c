// The world load and the room change: clear colour, background, tile sheets,
// fresh lists, and the sound rules of fog rooms.
#include <filesystem>

#include "engine/ids.h"
#include "engine/map.h"
#include "engine/sfx.h"
#include "engine/tileset.h"
#include "engine/world.h"
#include "engine_fixture.h"
#include "platform/audio.h"
#include "test_util.h"

namespace {

// A PNG of one colour, big enough for a tile sheet.
void picture(const std::string& path, int w, int h, unsigned char r) {
  // Every pixel is RGBA with green, blue and alpha at 255 and only red set to r, so a test tells
  // pictures apart by the first byte of a pixel.
  std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 255);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r;
  ASSERT_TRUE(pf::write_png(path, px.data(), w, h));
}

// Builds an effect of 4410 equal samples, a tenth of a second at 44100 per second, on the given
// channel at full volume, with both rates 1.
std::shared_ptr<sfx> looping(std::shared_ptr<pf::audiochannel> channel) {
  auto effect = std::make_shared<sfx>();
  effect->sound = pf::soundclip::from_samples(std::vector<float>(4410, 0.1f), 1, 44100, true);
  effect->channel = std::move(channel);
  effect->volume = 1;
  effect->lrate = effect->urate = 1;
  return effect;
}

class WorldTest : public EngineTest {
 protected:
  // The folders are made before tileset::createall, and fx is sized to FX_LAST + 1 with only the
  // room music filled, so every other effect slot stays null.
  void SetUp() override {
    EngineTest::SetUp();
    pf::seam::set_test_mode(true);
    std::filesystem::create_directories("maps/1");
    std::filesystem::create_directories("Graphics");
    world = 1;
    planexsize.assign(5, 0);
    planeysize.assign(5, 0);
    answers::storyflags.assign(128, 0);
    here = std::make_shared<map>();
    ambient1 = pf::audiochannel::allocate();
    ambient2 = pf::audiochannel::allocate();
    musicchannel = pf::audiochannel::allocate();
    radiochannel = pf::audiochannel::allocate();
    fogsound = looping(ambient1);
    fx.assign(FX_LAST + 1, nullptr);
    fx[FX_ROOM_MUSIC] = looping(musicchannel);
    tileset::createall();
  }
  void TearDown() override {
    pf::seam::set_test_mode(false);
    EngineTest::TearDown();
  }

  // Room n: one 4 x 4 plane with the given effect and a "player" record.
  void writeroom(int n, int effect) {
    // The record's oparam2 becomes the hero's x on entering: room 3 gives 16 × 3 = 48, the x the
    // fresh-list test expects.
    MAPZ = 1;
    planexsize[0] = planeysize[0] = 4;
    gameplane = splane = 0;
    here->make();
    here->sfx = effect;
    gol = std::make_shared<gameobjlist>();
    auto record = std::make_shared<gameobj>();
    record->oparam1 = "player";
    record->oparam2 = 16 * n;
    gol->add(record);
    // Stage is set before savemap, which is how writeroom(3) yields maps/1/map3.map.
    stage = n;
    printed([] { here->savemap(); });
  }
  // Goes to room n through nextroom, with its printed output kept out of the test's output.
  void go(int n) {
    stage = n;
    printed([] { nextroom(); });
  }

  testutil::scoped_folder folder;
};

// Fog plays only in room 5 with effect 1; the music plays in rooms 6, 7 and 9 with effect 1, but
// not in room 7 once the scene flag is 1, nor in room 10.
TEST_F(WorldTest, RoomChangeSetsTheRoomsSound) {
  struct {
    int room, effect, flag3;
    bool fog, music;
  } cases[] = {
      {5, 1, 0, true, false},  {7, 1, 0, false, true},  {7, 1, 1, false, false},
      {6, 1, 0, false, true},  {9, 1, 0, false, true},  {10, 1, 0, false, false},
      {3, 0, 0, false, false}, {3, 2, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "room " << c.room << " effect " << c.effect << " flag " << c.flag3);
    writeroom(c.room, c.effect);
    answers::storyflags[SCENE_GOD] = static_cast<unsigned char>(c.flag3);
    // Whatever played before: both ambiences and the music, the radio loud.
    ambient1->play(fogsound->sound);
    ambient2->play(fogsound->sound);
    musicchannel->stop();
    radiochannel->set_volume(0.7);
    go(c.room);
    EXPECT_EQ(ambient1->playing(), c.fog);
    EXPECT_FALSE(ambient2->playing());
    EXPECT_EQ(musicchannel->playing(), c.music);
    // Whatever the case, the second ambience ends stopped and the radio at volume 0.
    EXPECT_EQ(radiochannel->volume(), 0);
  }
}

TEST_F(WorldTest, RoomChangeGivesFreshListsAndKeepsTheHero) {
  writeroom(2, 0);
  writeroom(3, 0);
  go(2);
  const std::shared_ptr<gameobj> hero = answers::heroes[0];
  ASSERT_NE(hero, nullptr);
  const auto oldlist = gol;
  // Nine is set so the expected 1 after the change shows the counter was reset, not left alone.
  nextgobj = 9;
  go(3);
  EXPECT_EQ(answers::heroes[0], hero);
  EXPECT_NE(gol, oldlist);
  EXPECT_EQ(gol->Count(), 1);
  EXPECT_TRUE(gol->contains(hero.get()));
  EXPECT_EQ(hero->x, 48);
  EXPECT_EQ(nextgobj, 1);  // the hero keeps number 0: nobody was numbered
}

TEST_F(WorldTest, RoomChangeRefusesADamagedRoomAndKeepsTheOneItIsIn) {
  writeroom(2, 0);
  writeroom(3, 0);
  go(2);
  // Room 3's file names nine planes.
  std::vector<unsigned char> bytes = testutil::read_bytes("maps/1/map3.map");
  // The first byte of the map file is the plane count, and 9 lies outside 1 to 5.
  bytes[0] = 9;
  testutil::write_bytes("maps/1/map3.map", bytes);
  // Copies taken before the refused change, to show planes, objects, queue and fog sound are left
  // exactly as they were.
  const auto planes = here->p;
  const auto objects = gol;
  const auto queue = grq;
  ambient1->play(fogsound->sound);

  stage = 3;
  testing::internal::CaptureStderr();
  bool ok = true;
  printed([&] { ok = nextroom(); });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ok);
  EXPECT_EQ(
      err,
      "Map file maps/1/map3.map is damaged and was not loaded: plane count 9 is not 1 to 5.\n");
  EXPECT_EQ(here->p, planes);
  EXPECT_EQ(gol, objects);
  EXPECT_EQ(grq, queue);
  EXPECT_TRUE(gol->contains(answers::heroes[0].get()));
  EXPECT_TRUE(ambient1->playing());  // nothing of the room change began

  // A missing room is no refusal: the new-map prompts make it.
  EXPECT_TRUE(mapfile_load(1, 4).missing());
}

TEST_F(WorldTest, AlternativeSheetsFollowTheStoryUntilTheNextWorldLoad) {
  // Sheet file 6 lands in tset[5] and file 9 in tset[8]; the red byte tells base from alternative.
  picture("Graphics/!tiles6.png", 128, 128, 10);
  picture("Graphics/!tiles9.png", 128, 128, 20);
  picture("Graphics/!tiles6alt.png", 128, 128, 110);
  picture("Graphics/!tiles9alt.png", 128, 128, 120);
  writeroom(2, 0);
  writeroom(1, 0);
  printed([] { loadworld(); });
  auto red = [](int set) { return tset[set]->image ? tset[set]->image->pixels(0)[0] : -1; };
  EXPECT_EQ(red(5), 10);
  EXPECT_EQ(red(8), 20);

  answers::storyflags[SCENE_GOD] = 1;
  go(2);
  EXPECT_EQ(red(5), 110);
  EXPECT_EQ(red(8), 20);

  answers::storyflags[SCENE_GOD] = 0;
  *gameobj::maps(1, 1) = 2;
  go(1);
  EXPECT_EQ(red(5), 110);  // a room change never puts the base sheet back
  EXPECT_EQ(red(8), 120);

  // Only a world load puts both base sheets back.
  printed([] { loadworld(); });
  EXPECT_EQ(red(5), 10);
  EXPECT_EQ(red(8), 20);
}

TEST_F(WorldTest, WorldLoadSetsClearColourAndBackground) {
  picture("Graphics/xbg1a.png", 80, 60, 1);
  struct {
    int room;
    std::array<int, 3> colour;
  } cases[] = {
      {1, {0, 0, 0}}, {2, {32, 32, 32}}, {3, {32, 32, 32}}};  // room 3 keeps the colour it found
  // The starting grey 90 is never expected: room 1 sets black, room 2 sets 32, and room 3 leaves
  // 32 in place.
  pf::set_cls_colour(90, 90, 90);
  for (const auto& c : cases) {
    writeroom(c.room, 0);
    stage = c.room;
    printed([] { loadworld(); });
    std::array<int, 3> got{};
    pf::get_cls_colour(got[0], got[1], got[2]);
    EXPECT_EQ(got, c.colour) << c.room;
  }
  ASSERT_NE(bg1, nullptr);
  // The background's handle is its centre: 80 × 60 gives (40, 30).
  EXPECT_EQ(bg1->handle_x(), 40);
  EXPECT_EQ(bg1->handle_y(), 30);
  EXPECT_EQ(nextgobj, 1);

  std::filesystem::remove("Graphics/xbg1a.png");
  // With its picture gone, a world load leaves no background at all.
  printed([] { loadworld(); });
  EXPECT_EQ(bg1, nullptr);
}

}  // namespace
