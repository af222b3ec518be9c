// Drawing in the tests: the off-screen display and pictures of one colour.
#pragma once

#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/image.h"
#include "platform/system.h"

namespace testutil {

// The off-screen display of test mode, open, cleared to black, with the
// drawing origin at the screen centre as the game sets it.
inline void open_display() {
  if (!pf::graphics_open()) {
    pf::seam::set_test_mode(true);
    pf::graphics(640, 480, 0, 60);
  }
  pf::set_origin(320, 240);
  pf::set_rotation(0);
  pf::set_cls_colour(0, 0, 0);
  pf::cls();
}

// A strip of count frames of w x h in one colour (RGBA), handle (0, 0).
inline std::shared_ptr<pf::imagestrip> solid(int w, int h, int count, unsigned r, unsigned g,
                                             unsigned b) {
  std::vector<unsigned char> px(static_cast<size_t>(w * count * h * 4));
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<unsigned char>(r);
    px[i + 1] = static_cast<unsigned char>(g);
    px[i + 2] = static_cast<unsigned char>(b);
    px[i + 3] = 255;
  }
  return pf::imagestrip::from_rgba(px.data(), w * count, h, w, h, count);
}

}  // namespace testutil
