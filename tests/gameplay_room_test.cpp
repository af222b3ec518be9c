// The delivered room 1, drawn headless once the play loop's fade-in is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/display.h"
#include "tests/gameplay_fixture.h"

namespace scenario {
namespace {

class DeliveredRoom : public GameTest {
 protected:
  // The screen of the first frames of play after the black overlay.
  std::vector<unsigned char> screen_in_play() {
    timeline t;
    std::vector<unsigned char> shot(640 * 480 * 4);
    testing::internal::CaptureStdout();
    int status = run([&](long f) {
      t.see(f);
      hurry_to_play(t, f);
      if (t.play(f) == 260) {
        pf::read_pixels(0, 0, 640, 480, shot.data());
        stop();
      }
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, STOPPED);
    return shot;
  }
};

TEST_F(DeliveredRoom, RoomOneShowsItsTilesOverTheBackground) {
  // The fixture's room has empty planes: only the background and the hero.
  const std::vector<unsigned char> bare = screen_in_play();
  reset_game_globals();
  std::filesystem::copy_file(std::string(GAME_DIR) + "/maps/1/map1.map", "maps/1/map1.map",
                             std::filesystem::copy_options::overwrite_existing);
  const std::vector<unsigned char> room = screen_in_play();

  // Walls and floor cover the room from top to bottom: in every band of the
  // screen most pixels differ from the bare background.
  for (int band = 0; band < 4; ++band) {
    SCOPED_TRACE(band);
    int changed = 0, total = 0;
    for (int y = band * 120; y < band * 120 + 120; y += 2)
      for (int x = 0; x < 640; x += 2, ++total) {
        size_t i = (static_cast<size_t>(y) * 640 + x) * 4;
        if (std::abs(room[i] - bare[i]) + std::abs(room[i + 1] - bare[i + 1]) +
                std::abs(room[i + 2] - bare[i + 2]) >
            24)
          ++changed;
      }
    EXPECT_GT(changed * 2, total);
  }
}

}  // namespace
}  // namespace scenario
