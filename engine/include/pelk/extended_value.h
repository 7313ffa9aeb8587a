#pragma once

// What both implementations of the extended value provide (extended_x87.h,
// the unit's long double; extended_soft.h, the class over the ten-byte
// image): all the engine uses of Extended besides the checked operations of
// checked_math.h. Include it after one of them, whose helpers it names.

#include <concepts>
#include <cstdint>
#include <limits>

#include "pelk/extended_image.h"

namespace pelk {

template <typename T>
concept ExtendedValue = requires(T a, T b, ExtendedImage image, std::uint64_t significand,
                                 int exponent) {
  // The 80-bit format: 64 significand bits, 15 exponent bits, IEC 559 rules.
  requires std::numeric_limits<T>::is_specialized;
  requires std::numeric_limits<T>::digits == 64;
  requires std::numeric_limits<T>::max_exponent == 16384;
  requires std::numeric_limits<T>::is_iec559;

  requires std::default_initializable<T>;
  requires std::copyable<T>;
  // Exact from every integer of up to 64 bits.
  requires std::convertible_to<int, T>;
  requires std::convertible_to<std::int64_t, T>;
  requires std::convertible_to<std::uint64_t, T>;
  // The nearest value to a host long double: for literals in tests and tools.
  requires std::convertible_to<long double, T>;
  requires std::totally_ordered<T>;

  // Rounded to nearest-even; a failure gives the unit's default result.
  // (clang-format 14 would write `a * b` here as a declaration, `a* b`.)
  // clang-format off
  { a + b } -> std::same_as<T>;
  { a - b } -> std::same_as<T>;
  { a * b } -> std::same_as<T>;
  { a / b } -> std::same_as<T>;
  { a += b } -> std::same_as<T&>;
  { a -= b } -> std::same_as<T&>;
  { a *= b } -> std::same_as<T&>;
  { a /= b } -> std::same_as<T&>;
  { -a } -> std::same_as<T>;
  // clang-format on

  { pelk::ImageOf(a) } -> std::same_as<ExtendedImage>;
  { pelk::FromImage(image) } -> std::same_as<T>;
  // significand × 2^exponent, for a positive value in the normal range.
  { pelk::ExtendedConstant(significand, exponent) } -> std::same_as<T>;
  { pelk::Abs(a) } -> std::same_as<T>;
  { pelk::SignBit(a) } -> std::same_as<bool>;
  // False also for the encodings the unit does not support.
  { pelk::IsFinite(a) } -> std::same_as<bool>;
  { pelk::Infinity() } -> std::same_as<T>;
  // To the nearest integer, ties to even; toward zero.
  { pelk::RoundToNearest(a) } -> std::same_as<T>;
  { pelk::TruncateToInteger(a) } -> std::same_as<T>;
  // For a value whose truncation fits the type.
  { pelk::TruncToSigned(a) } -> std::same_as<std::int64_t>;
  { pelk::TruncToUnsigned(a) } -> std::same_as<std::uint64_t>;
};

}  // namespace pelk
