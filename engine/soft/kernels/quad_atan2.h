#pragma once

// The arctangent of y/x in binary128 with the quadrant from the signs, and
// C's atan2 results for zeros and infinities. atan t for 0 ≤ t ≤ 1: the
// argument halved by atan t = 2·atan(t/(1 + √(1 + t²))) until t ≤ 1/8,
// then the series t − t³/3 + t⁵/5 − …, every term 6 bits smaller.

#include <array>

#include "quad_bits.h"
#include "quad_sqrt.h"

namespace pelk::soft::kernels {

// Up to t^37/37: t^36/37 is still an ulp at t = 1/8.
constexpr int kAtanTerms = 19;

template <class Q>
Q AtanOfUnitRange(Q t) {
  static const auto coefficients = [] {
    std::array<Q, kAtanTerms> c;  // (−1)^k/(2k + 1)
    for (int k = 0; k < kAtanTerms; ++k) c[k] = (k % 2 ? -1 : 1) / static_cast<Q>(2 * k + 1);
    return c;
  }();
  int halvings = 0;
  const Q limit = static_cast<Q>(0.125);
  while (t > limit) {
    t = t / (1 + Sqrt(1 + t * t));
    ++halvings;
  }
  const Q t2 = t * t;
  Q sum = coefficients[kAtanTerms - 1];
  for (int k = kAtanTerms - 2; k >= 1; --k) sum = sum * t2 + coefficients[k];
  return (t + t * (sum * t2)) * static_cast<Q>(1 << halvings);
}

template <class Q>
Q Atan2(Q y, Q x) {
  if (IsNaN(x) || IsNaN(y)) return x + y;
  const bool xNegative = SignBit(x);
  const Q pi = Pi<Q>();
  const Q piRest = PiRest<Q>();
  const Q half = static_cast<Q>(0.5);
  Q angle;
  if (y == 0) {
    angle = xNegative ? pi : 0;
  } else if (IsInfinite(y)) {
    const Q quarters = IsInfinite(x) ? static_cast<Q>(xNegative ? 0.75 : 0.25) : half;
    angle = pi * quarters + piRest * quarters;
  } else if (IsInfinite(x)) {
    angle = xNegative ? pi : 0;
  } else if (x == 0) {
    angle = pi * half;
  } else {
    const Q ay = Abs(y);
    const Q ax = Abs(x);
    angle =
        ay > ax ? (pi * half - AtanOfUnitRange(ax / ay)) + piRest * half : AtanOfUnitRange(ay / ax);
    if (xNegative) angle = (pi - angle) + piRest;
  }
  return SignBit(y) ? -angle : angle;
}

}  // namespace pelk::soft::kernels
