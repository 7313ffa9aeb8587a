#pragma once

// e^x − 1 in binary128. For |x| ≤ 1: x halved until |z| ≤ 1/16, the Taylor
// series of e^z − 1 there, and the halvings undone by
// e^{2z} − 1 = (e^z − 1)(e^z − 1 + 2), which keeps the small result's
// relative precision. Beyond: x = k·ln 2 + r and 2^k·(e^r − 1 + 1) − 1.

#include <array>
#include <cmath>

#include "quad_bits.h"

namespace pelk::soft::kernels {

// z^n/n! for n = 1 … kExpm1Terms: z^17/17! is still an ulp at |z| = 1/16.
constexpr int kExpm1Terms = 17;

template <class Q>
Q Expm1Small(Q x) {
  static const auto inverseFactorials = [] {
    std::array<Q, kExpm1Terms + 1> c;  // c[n] = 1/n!
    Q factorial = 1;
    for (int n = 0; n <= kExpm1Terms; ++n) {
      if (n > 0) factorial *= n;
      c[n] = 1 / factorial;
    }
    return c;
  }();
  int halvings = 0;
  const Q limit = static_cast<Q>(0.0625);
  Q z = x;
  while (z > limit || z < -limit) {
    z *= static_cast<Q>(0.5);
    ++halvings;
  }
  Q sum = inverseFactorials[kExpm1Terms];
  for (int n = kExpm1Terms - 1; n >= 2; --n) sum = sum * z + inverseFactorials[n];
  Q value = z + z * (z * sum);
  for (; halvings > 0; --halvings) value *= value + 2;
  return value;
}

template <class Q>
Q Expm1(Q x) {
  if (IsNaN(x)) return x + x;
  if (x == 0) return x;                                      // the zero's sign kept
  if (x > static_cast<Q>(11357)) return Infinity<Q>(false);  // beyond ln of the largest value
  if (x < static_cast<Q>(-80)) return -1;                    // e^x below 2^−115
  if (x <= 1 && x >= -1) return Expm1Small(x);
  const double estimate = static_cast<double>(x) * 1.4426950408889634;  // x·log2 e
  const int k = static_cast<int>(std::lround(estimate));
  const Q kq = static_cast<Q>(k);
  // x − k·head is exact: both are multiples of x's ulp, and close.
  const Q r = (x - kq * Ln2Head<Q>()) - kq * Ln2Tail<Q>();
  return Scale(Expm1Small(r) + 1, k) - 1;
}

}  // namespace pelk::soft::kernels
