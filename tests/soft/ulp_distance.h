#pragma once

// The distance of two extended values in units in the last place: how many
// representable values lie between them (0 for equal values, −0 and +0
// included), or −1 when either is not a finite value of a supported class.

#include <cstdint>

#include "pelk/extended_image.h"

namespace pelk::test {

inline bool OrderKey(ExtendedImage v, __int128& key) {
  const int biased = v.signExponent & 0x7fff;
  const bool integerBit = (v.significand >> 63) != 0;
  if (biased == 0x7fff || (biased != 0 && !integerBit)) return false;
  // Consecutive values have consecutive keys: the exponent counts 2^63 steps.
  const __int128 magnitude =
      biased == 0 ? static_cast<__int128>(v.significand)
                  : (static_cast<__int128>(biased) << 63) + (v.significand & 0x7fffffffffffffffu);
  key = (v.signExponent & 0x8000) ? -magnitude : magnitude;
  return true;
}

inline std::int64_t UlpDistance(ExtendedImage a, ExtendedImage b) {
  __int128 ka = 0, kb = 0;
  if (!OrderKey(a, ka) || !OrderKey(b, kb)) return a == b ? 0 : -1;
  const __int128 d = ka > kb ? ka - kb : kb - ka;
  return d > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(d);
}

}  // namespace pelk::test
