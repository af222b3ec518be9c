// The room background of world 1: the picture the room drawing lays behind
// every plane, centred and at scale 8, so 80 x 60 fills the 640 x 480 screen.
// It shows only where the planes leave gaps (windows, outdoor skies): a night
// sky over the hospital's grounds, a hazy moon, cloud and a town's glow low
// on the horizon. It does not scroll, so it holds no detail that would give
// that away.
#include <cmath>

#include "content/pictures/pictures.h"

namespace pic {
namespace {

canvas night_sky() {
  canvas c(80, 60);
  // Bands from black at the zenith to navy and dusk at the horizon, dithered
  // where they meet.
  const colour bands[] = {ink, night, navy, dusk};
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      const double t = std::pow(y / 59.0, 1.3) * 3.0;
      const int base = std::min(2, static_cast<int>(t));
      const int level = static_cast<int>((t - base) * 16);
      c.put(x, y, bayer_on(x, y, level) ? bands[base + 1] : bands[base]);
    }
  // Stars, thinning towards the horizon's haze.
  dice d(0xb9c0001u);
  for (int k = 0; k < 70; ++k) {
    const int x = d.range(0, 79), y = d.range(0, 34);
    if (d.range(0, 40) > 40 - y) continue;
    c.put(x, y, k % 9 == 0 ? white : (k % 3 == 0 ? silver : grey));
  }
  // The moon, high on the right, in a ring of haze.
  const int mx = 60, my = 13;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      const double r = std::hypot(x - mx, y - my);
      if (r < 4.5) {
        const bool crater = std::hypot(x - mx - 1.5, y - my + 1) < 1.2 ||
                            std::hypot(x - mx + 1.5, y - my - 1.5) < 1.0;
        c.put(x, y, crater ? silver : (r < 3.5 ? bone : silver));
      } else if (r < 11 && bayer_on(x, y, static_cast<int>((11 - r) * 1.4))) {
        c.put(x, y, r < 7 ? slate : dusk);
      }
    }
  c.put(mx - 2, my - 2, white);
  // Long clouds drifting across the moon and low over the horizon.
  auto cloud = [&](int cx, int cy, int len, colour body, colour lit) {
    for (int x = cx - len; x <= cx + len; ++x) {
      const double u = (x - cx) / static_cast<double>(len);
      const int h = static_cast<int>((1 - u * u) * 3.2 + std::sin(x * 1.3) * 0.6);
      for (int y = cy - h; y <= cy; ++y) c.put(x, y, y == cy - h ? lit : body);
    }
  };
  cloud(52, 17, 12, shadow, dusk);
  cloud(70, 20, 9, night, shadow);
  cloud(14, 11, 10, night, shadow);
  cloud(30, 40, 16, dusk, slate);
  cloud(66, 43, 13, dusk, slate);
  // The town's lights colour the haze low down.
  for (int y = 46; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      if (bayer_on(x, y, (y - 46) / 2))
        c.put(x, y, y > 54 && bayer_on(x + 1, y, 4) ? umber : shadow);
  return c;
}

}  // namespace

void draw_world_background(picture_list& out) {
  out.push_back({"graphics/xbg1a.png", night_sky()});
}

}  // namespace pic
