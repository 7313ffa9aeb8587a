#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace pelk {

// All arithmetic of the calculator runs in the 80-bit x87 extended format.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Pelk needs long double to be the 80-bit x87 extended format "
              "(x86-64 with GCC or Clang)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384);
static_assert(std::numeric_limits<Extended>::is_iec559);

// The ten bytes that hold an extended value: 64-bit significand with its
// explicit leading bit, then sign and 15-bit biased exponent.
struct ExtendedImage {
  std::uint16_t signExponent;
  std::uint64_t significand;

  bool operator==(const ExtendedImage&) const = default;
};

inline ExtendedImage ImageOf(Extended v) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &v, sizeof v);
  ExtendedImage image{};
  std::memcpy(&image.significand, bytes, 8);
  std::memcpy(&image.signExponent, bytes + 8, 2);
  return image;
}

inline Extended FromImage(ExtendedImage image) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &image.significand, 8);
  std::memcpy(bytes + 8, &image.signExponent, 2);
  Extended v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

inline int BiasedExponentOf(Extended v) { return ImageOf(v).signExponent & 0x7fff; }

}  // namespace pelk
