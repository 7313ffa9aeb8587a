#pragma once

// log2 x in binary128: x = m·2^e with m in [√½, √2), and
// ln m = 2·atanh s = 2·(s + s³/3 + s⁵/5 + …) with s = (m − 1)/(m + 1),
// |s| ≤ 0.1716, so every term gains 5 bits; then times log2 e.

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
  // ln m = f − f²/2 + s·(f²/2 + R) with f = m − 1 (exact), s = f/(2 + f)
  // and R = 2·(s²/3 + s⁴/5 + …): s's rounding touches only the small
  // last part.
  const Q f = m - 1;
  const Q s = f / (2 + f);
  const Q s2 = s * s;
  Q series = reciprocals[kAtanhTerms - 1];
  for (int k = kAtanhTerms - 2; k >= 1; --k) series = series * s2 + reciprocals[k];
  const Q r = 2 * (series * s2);
  const Q halfSquare = static_cast<Q>(0.5) * f * f;
  const Q ln = f - (halfSquare - s * (halfSquare + r));
  // ln·log2 e as an exact product of heads (56 and 57 bits) and the small
  // rest, so the factor's rounding does not count.
  const Q lnHead = Head(ln, 57);
  const Q factorHead = Head(Log2OfE<Q>(), 56);
  const Q rest = (ln - lnHead) * factorHead + ln * ((Log2OfE<Q>() - factorHead) + Log2OfERest<Q>());
  // e + the exact head product, with the sum's rounding error kept (exact:
  // |e| ≥ 1 > |product| unless e = 0).
  const Q e = static_cast<Q>(exponent);
  const Q product = lnHead * factorHead;
  const Q sum = e + product;
  const Q sumError = exponent == 0 ? Q(0) : (e - sum) + product;
  return sum + (sumError + rest);
}

}  // namespace pelk::soft::kernels
