#pragma once
// Rounding to the nearest integer with halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -0.5 gives 0).
#include <cmath>

namespace kairon {

inline int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace kairon
