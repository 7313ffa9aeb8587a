#pragma once

// log2 x in binary128: x = m·2^e with m in [√½, √2), and
// ln m = 2·atanh s = 2·(s + s³/3 + s⁵/5 + …) with s = (m − 1)/(m + 1),
// |s| ≤ 0.1716, so every term gains 5 bits.

#include <array>

#include "quad_bits.h"

namespace pelk::soft::kernels {

// Up to s^43/43, still two ulps of s at |s| = 0.1716; the next term is
// below 2^−117 of it.
constexpr int kAtanhTerms = 22;

template <class Q>
Q Log2(Q x) {
  if (IsNaN(x)) return x + x;
  if (x == 0) return Infinity<Q>(true);
  if (SignBit(x)) return QuietNaN<Q>();
  if (IsInfinite(x)) return x;
  static const auto reciprocals = [] {
    std::array<Q, kAtanhTerms> r;
    for (int k = 0; k < kAtanhTerms; ++k) r[k] = 1 / static_cast<Q>(2 * k + 1);
    return r;
  }();

  int exponent = 0;
  if ((ToBits(x) & kExponentMask) == 0) {  // subnormal: made normal first
    x *= PowerOfTwo<Q>(113);
    exponent = -113;
  }
  const Bits128 bits = ToBits(x);
  exponent += static_cast<int>(bits >> 112) - kExponentBias;
  Q m = FromBits<Q>((bits & kFractionMask) | (static_cast<Bits128>(kExponentBias) << 112));
  if (m > static_cast<Q>(1.4142135623730951)) {
    m *= static_cast<Q>(0.5);
    ++exponent;
  }
  const Q s = (m - 1) / (m + 1);  // m − 1 is exact
  const Q s2 = s * s;
  Q sum = reciprocals[kAtanhTerms - 1];
  for (int k = kAtanhTerms - 2; k >= 1; --k) sum = sum * s2 + reciprocals[k];
  const Q twiceS = 2 * s;
  const Q ln = twiceS + twiceS * (sum * s2);
  return static_cast<Q>(exponent) + ln * Log2OfE<Q>();
}

}  // namespace pelk::soft::kernels
