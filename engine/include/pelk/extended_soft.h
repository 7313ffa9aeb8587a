#pragma once

// The extended value as a class over its ten-byte image, computing with the
// soft operations of soft_float80.h.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "pelk/extended_image.h"
#include "pelk/soft_float80.h"

namespace pelk {

class Extended {
 public:
  constexpr Extended() = default;
  // Exact for every integer of up to 64 bits.
  template <std::integral T>
  constexpr Extended(T v)
      : image_(FromInteger(v < 0, Magnitude(v))) {}  // NOLINT(google-explicit-constructor)
  // The nearest extended value to a host floating-point value: for literals
  // in tests and tools. The engine itself never computes in a host type.
  Extended(long double v);  // NOLINT(google-explicit-constructor)

  static constexpr Extended OfImage(ExtendedImage image) {
    Extended v;
    v.image_ = image;
    return v;
  }
  constexpr ExtendedImage Image() const { return image_; }

  // Rounded to nearest-even; a failure gives the unit's default result.
  friend Extended operator+(Extended a, Extended b) { return Unchecked(soft::Add, a, b); }
  friend Extended operator-(Extended a, Extended b) { return Unchecked(soft::Subtract, a, b); }
  friend Extended operator*(Extended a, Extended b) { return Unchecked(soft::Multiply, a, b); }
  friend Extended operator/(Extended a, Extended b) { return Unchecked(soft::Divide, a, b); }
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }
  constexpr Extended operator-() const { return OfImage(soft::Negate(image_)); }

  friend bool operator==(Extended a, Extended b) {
    return soft::Compare(a.image_, b.image_) == soft::Order::Equal;
  }
  friend std::partial_ordering operator<=>(Extended a, Extended b) {
    switch (soft::Compare(a.image_, b.image_)) {
      case soft::Order::Less:
        return std::partial_ordering::less;
      case soft::Order::Equal:
        return std::partial_ordering::equivalent;
      case soft::Order::Greater:
        return std::partial_ordering::greater;
      case soft::Order::Unordered:
        break;
    }
    return std::partial_ordering::unordered;
  }

 private:
  static Extended Unchecked(ExtendedImage (*op)(ExtendedImage, ExtendedImage, std::uint16_t&),
                            Extended a, Extended b) {
    std::uint16_t ignored = 0;
    return OfImage(op(a.image_, b.image_, ignored));
  }

  template <typename T>
  static constexpr std::uint64_t Magnitude(T v) {
    if constexpr (std::is_signed_v<T>) {
      return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    } else {
      return static_cast<std::uint64_t>(v);
    }
  }

  static constexpr ExtendedImage FromInteger(bool negative, std::uint64_t magnitude) {
    const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    if (magnitude == 0) return {sign, 0};
    const int zeros = std::countl_zero(magnitude);
    return {static_cast<std::uint16_t>(sign | (kBias + 63 - zeros)), magnitude << zeros};
  }

  ExtendedImage image_{0, 0};
};

inline Extended::Extended(long double v) : image_(soft::FromHostLongDouble(v)) {}

inline ExtendedImage ImageOf(Extended v) { return v.Image(); }
inline Extended FromImage(ExtendedImage image) { return Extended::OfImage(image); }

// significand × 2^exponent, for a positive value in the normal range.
constexpr Extended ExtendedConstant(std::uint64_t significand, int exponent) {
  const int zeros = std::countl_zero(significand);
  return Extended::OfImage(
      {static_cast<std::uint16_t>(kBias + 63 - zeros + exponent), significand << zeros});
}

inline Extended Abs(Extended v) { return Extended::OfImage(soft::Abs(v.Image())); }
inline bool SignBit(Extended v) { return (v.Image().signExponent & 0x8000) != 0; }
// Also false for the encodings the unit does not support.
inline bool IsFinite(Extended v) {
  const ExtendedImage image = v.Image();
  const int biased = image.signExponent & 0x7fff;
  return biased == 0 || (biased != 0x7fff && (image.significand >> 63) != 0);
}
inline Extended Infinity() { return Extended::OfImage({0x7fff, 0x8000000000000000u}); }
inline Extended RoundToNearest(Extended v) {
  std::uint16_t ignored = 0;
  return Extended::OfImage(soft::RoundToInteger(v.Image(), ignored));
}
inline Extended TruncateToInteger(Extended v) {
  return Extended::OfImage(soft::TruncateToInteger(v.Image()));
}
// For a value whose truncation fits the type.
inline std::int64_t TruncToSigned(Extended v) {
  std::uint16_t ignored = 0;
  return soft::TruncToInt64(v.Image(), ignored);
}
inline std::uint64_t TruncToUnsigned(Extended v) { return soft::TruncToUint64(v.Image()); }

}  // namespace pelk

// The limits of the extended format, as for the unit's long double.
template <>
class std::numeric_limits<pelk::Extended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr pelk::Extended min() { return Of(0x0001, 0x8000000000000000u); }
  static constexpr pelk::Extended max() { return Of(0x7ffe, 0xffffffffffffffffu); }
  static constexpr pelk::Extended lowest() { return Of(0xfffe, 0xffffffffffffffffu); }
  static constexpr pelk::Extended epsilon() { return Of(0x3fc0, 0x8000000000000000u); }
  static constexpr pelk::Extended denorm_min() { return Of(0x0000, 0x0000000000000001u); }
  static constexpr pelk::Extended infinity() { return Of(0x7fff, 0x8000000000000000u); }
  static constexpr pelk::Extended quiet_NaN() { return Of(0x7fff, 0xc000000000000000u); }
  static constexpr pelk::Extended signaling_NaN() { return Of(0x7fff, 0xa000000000000000u); }

 private:
  static constexpr pelk::Extended Of(std::uint16_t signExponent, std::uint64_t significand) {
    return pelk::Extended::OfImage({signExponent, significand});
  }
};
