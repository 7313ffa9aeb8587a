#pragma once

// Random arguments for the transcendental instructions, in the ranges the
// engine gives them: angles ordinary (below 2^6) and huge (up to 2^63),
// the arctangent's points as the engine's ASIN, ACOS and ATAN form them
// and any, logarithms of any positive value, and 2^x − 1 on [−1, 1].

#include <cstdint>
#include <random>

#include "pelk/extended_image.h"

namespace pelk::test {

class TranscendentalArguments {
 public:
  explicit TranscendentalArguments(std::uint64_t seed) : random_(seed) {}

  // |x| < 2^63: half ordinary, half of any exponent down to 2^−70.
  ExtendedImage Angle() {
    const int exponent =
        Bits() % 2 ? static_cast<int>(Bits() % 8) - 2 : static_cast<int>(Bits() % 133) - 70;
    return {static_cast<std::uint16_t>(Sign() | (kBias + exponent)), Full()};
  }

  // An ordinate of either sign and any magnitude between 2^−80 and 2^80.
  ExtendedImage Ordinate() {
    return {static_cast<std::uint16_t>(Sign() | (kBias - 80 + Bits() % 161)), Full()};
  }

  // A positive value of any exponent, a fifth of them close to 1.
  ExtendedImage Positive() {
    if (Bits() % 5 == 0) {
      const std::uint64_t offset = Bits() >> (Bits() % 64);
      return Bits() % 2 ? ExtendedImage{0x3fff, 0x8000000000000000u | offset}
                        : ExtendedImage{0x3ffe, ~std::uint64_t{0} - offset};
    }
    return {static_cast<std::uint16_t>(1 + Bits() % 0x7ffe), Full()};
  }

  // |x| ≤ 1, a third of them tiny.
  ExtendedImage PowerArgument() {
    const int exponent =
        Bits() % 3 ? -static_cast<int>(Bits() % 40) - 1 : -static_cast<int>(Bits() % 16000) - 1;
    if (Bits() % 64 == 0) return {static_cast<std::uint16_t>(Sign() | kBias), 0x8000000000000000u};
    return {static_cast<std::uint16_t>(Sign() | (kBias + exponent)), Full()};
  }

  std::uint64_t Bits() { return random_(); }

 private:
  std::uint16_t Sign() { return Bits() % 2 ? 0x8000 : 0; }
  std::uint64_t Full() { return Bits() | (std::uint64_t{1} << 63); }

  std::mt19937_64 random_;
};

}  // namespace pelk::test
