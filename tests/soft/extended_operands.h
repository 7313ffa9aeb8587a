#pragma once

// Random extended operands over every class the unit distinguishes: zeros,
// denormals and pseudo-denormals, the extremes of the range, integers,
// values with short significands (whose sums, products and quotients often
// land exactly on or next to a rounding boundary), huge and tiny
// exponents, infinities, NaNs, unsupported encodings and plain random bit
// patterns. A second operand is often given an exponent close to the
// first's, so that sums cancel and carries and halfway cases arise.

#include <cstdint>
#include <random>

#include "pelk/extended_image.h"

namespace pelk::test {

class ExtendedOperands {
 public:
  explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

  ExtendedImage Next() { return Make(Bits() % 100); }

  // An operand whose exponent is often within a few dozen of `near`'s.
  ExtendedImage NextNear(ExtendedImage near) {
    if (Bits() % 2 == 0) return Next();
    ExtendedImage v = Make(Bits() % 100);
    const int offset = static_cast<int>(Bits() % 140) - 70;
    const int exponent = (near.signExponent & 0x7fff) + offset;
    if (exponent > 0 && exponent < 0x7fff && (v.significand >> 63) != 0) {
      v.signExponent = static_cast<std::uint16_t>((v.signExponent & 0x8000) | exponent);
    }
    return v;
  }

  std::uint64_t Bits() { return random_(); }

 private:
  std::uint16_t Sign() { return Bits() % 2 ? 0x8000 : 0; }

  // A significand with its top bit and a few random bits set, or all ones.
  std::uint64_t ShortSignificand() {
    std::uint64_t s = std::uint64_t{1} << 63;
    const int count = static_cast<int>(Bits() % 4);
    for (int i = 0; i < count; ++i) s |= std::uint64_t{1} << (Bits() % 64);
    if (Bits() % 8 == 0) s = ~std::uint64_t{0} << (Bits() % 64);
    return s;
  }

  ExtendedImage Make(std::uint64_t kind) {
    const std::uint64_t full = Bits() | (std::uint64_t{1} << 63);
    const auto ordinaryExponent = static_cast<std::uint16_t>(kBias - 80 + Bits() % 160);
    if (kind < 4) return {Sign(), 0};                             // zero
    if (kind < 10) return {Sign(), Bits() >> (1 + Bits() % 63)};  // denormal
    if (kind < 11) return {Sign(), full};                         // pseudo-denormal
    if (kind < 18) {  // near the top or bottom of the range
      const auto exponent =
          static_cast<std::uint16_t>(Bits() % 2 ? 0x7ffe - Bits() % 70 : 1 + Bits() % 70);
      return {static_cast<std::uint16_t>(Sign() | exponent),
              Bits() % 2 ? full : ShortSignificand()};
    }
    if (kind < 28) {  // an integer, small or up to 2^64
      std::uint64_t n = Bits() >> (Bits() % 64);
      if (n == 0) n = 1;
      const int zeros = __builtin_clzll(n);
      return {static_cast<std::uint16_t>(Sign() | (kBias + 63 - zeros)), n << zeros};
    }
    if (kind < 50)
      return {static_cast<std::uint16_t>(Sign() | ordinaryExponent), ShortSignificand()};
    if (kind < 78) return {static_cast<std::uint16_t>(Sign() | ordinaryExponent), full};
    if (kind < 86) {  // any exponent
      const auto exponent = static_cast<std::uint16_t>(1 + Bits() % 0x7ffe);
      return {static_cast<std::uint16_t>(Sign() | exponent), full};
    }
    if (kind < 88) return {static_cast<std::uint16_t>(Sign() | 0x7fff), std::uint64_t{1} << 63};
    if (kind < 91) {  // quiet or signalling NaN
      std::uint64_t s = (std::uint64_t{1} << 63) | (Bits() >> 2);
      if (Bits() % 2) s |= std::uint64_t{1} << 62;
      if ((s << 1) == 0) s |= 1;
      return {static_cast<std::uint16_t>(Sign() | 0x7fff), s};
    }
    if (kind < 93) {  // unnormal, pseudo-infinity or pseudo-NaN
      const auto exponent = static_cast<std::uint16_t>(Bits() % 2 ? 0x7fff : 1 + Bits() % 0x7ffe);
      return {static_cast<std::uint16_t>(Sign() | exponent), Bits() >> 1};
    }
    return {static_cast<std::uint16_t>(Bits()), Bits()};  // any ten bytes
  }

  std::mt19937_64 random_;
};

}  // namespace pelk::test
