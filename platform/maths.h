// Maths in degrees, the one safe real-to-integer conversion, and the one
// random generator.
#pragma once

#include <cstdint>

namespace pf {

double sin_deg(double deg);
double cos_deg(double deg);
double atan2_deg(double y, double x);  // -180..180
// Real remainder with the sign of x (0 when y is 0).
double fmod_real(double x, double y);
// Truncation toward zero into a 32-bit int: NaN gives 0, values beyond the
// range clamp to its ends.
int32_t trunc_int(double v);
int sgn(double v);

// The generator is seeded once with a fixed value and never reseeded; our
// own formula, so every platform draws the same sequence.
void rnd_reset();  // back to the fixed seed (tests)
// An integer between a and b, both included, in either order.
int rnd_int(int a, int b);
// A real in [a, b) (or (b, a] when b < a).
double rnd_real(double a, double b);
// A real in [0, 1).
double rnd_unit();

}  // namespace pf
