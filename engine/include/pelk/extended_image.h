#pragma once

#include <cstdint>

namespace pelk {

// The bias of the 15-bit exponent: a normal value is significand ×
// 2^(biased exponent − kBias − 63).
inline constexpr int kBias = 16383;

// The ten bytes that hold an extended value: 64-bit significand with its
// explicit leading bit, then sign and 15-bit biased exponent.
struct ExtendedImage {
  std::uint16_t signExponent;
  std::uint64_t significand;

  bool operator==(const ExtendedImage&) const = default;
};

}  // namespace pelk
