// The one palette every picture of the game is drawn with. Pictures may vary
// a colour's alpha (fog, light, grain) but never invent a new colour, so the
// screens, props and effects sit together as one world: cold greys and
// hospital teals for the rooms, warm ambers for light and brass, reds for
// blood and the title.
#pragma once

#include <cstdint>

namespace pic {

struct colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const colour&) const = default;
};

constexpr colour clear{0, 0, 0, 0};

// Greys from the outline ink up to paper white.
constexpr colour ink{13, 11, 20, 255};
constexpr colour night{26, 22, 38, 255};
constexpr colour shadow{43, 36, 56, 255};
constexpr colour dusk{62, 54, 82, 255};
constexpr colour slate{90, 84, 112, 255};
constexpr colour grey{138, 134, 152, 255};
constexpr colour silver{184, 180, 196, 255};
constexpr colour bone{232, 228, 220, 255};
constexpr colour white{255, 255, 255, 255};

// Blood and fire.
constexpr colour blood_dark{74, 15, 23, 255};
constexpr colour blood{140, 28, 36, 255};
constexpr colour red{200, 58, 50, 255};
constexpr colour rust{216, 116, 58, 255};
constexpr colour amber{240, 176, 80, 255};
constexpr colour cream{248, 232, 160, 255};

// Skin, wood and leather.
constexpr colour skin{224, 168, 136, 255};
constexpr colour umber{74, 46, 34, 255};
constexpr colour brown{122, 74, 48, 255};
constexpr colour tan{176, 122, 80, 255};

// The hospital's cold colours and the creatures' bile.
constexpr colour teal_dark{31, 58, 58, 255};
constexpr colour teal{47, 106, 94, 255};
constexpr colour bile{122, 160, 64, 255};
constexpr colour lime{192, 200, 96, 255};
constexpr colour navy{38, 50, 96, 255};
constexpr colour sky{122, 176, 216, 255};

// A palette colour at another opacity (0 to 255).
constexpr colour with_alpha(colour c, int a) {
  return colour{c.r, c.g, c.b, static_cast<std::uint8_t>(a < 0 ? 0 : a > 255 ? 255 : a)};
}

}  // namespace pic
