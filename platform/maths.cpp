// Degrees, the safe real-to-integer conversion and the one random generator.
#include "platform/maths.h"

#include <cmath>

namespace pf {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double TO_RAD = PI / 180.0;
}  // namespace

double sin_deg(double deg) { return std::sin(deg * TO_RAD); }
double cos_deg(double deg) { return std::cos(deg * TO_RAD); }
double atan2_deg(double y, double x) { return std::atan2(y, x) / TO_RAD; }

double fmod_real(double x, double y) {
  if (y == 0.0) return 0.0;
  return std::fmod(x, y);
}

int32_t trunc_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// splitmix64, written out so the sequence is ours on every platform and
// compiler: no library generator or distribution is involved.
namespace {
constexpr uint64_t SEED = 0x50656C6C6F71756EULL;
uint64_t state = SEED;

uint64_t next64() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
}  // namespace

void rnd_reset() { state = SEED; }

double rnd_unit() {
  return static_cast<double>(next64() >> 11) * (1.0 / 9007199254740992.0);  // 2^-53
}

int rnd_int(int a, int b) {
  int64_t lo = a < b ? a : b, hi = a < b ? b : a;
  uint64_t span = static_cast<uint64_t>(hi - lo) + 1;  // at most 2^32
  // The high half of a 64x64 product spreads the draw over the span with a
  // bias below 2^-32, unlike a plain remainder of a narrow draw.
  uint64_t pick = static_cast<uint64_t>((static_cast<unsigned __int128>(next64()) * span) >> 64);
  return static_cast<int>(lo + static_cast<int64_t>(pick));
}

double rnd_real(double a, double b) {
  double v = a + (b - a) * rnd_unit();
  // Rounding may land on the excluded end; fold it back to the included one.
  return v == b && a != b ? a : v;
}

}  // namespace pf
