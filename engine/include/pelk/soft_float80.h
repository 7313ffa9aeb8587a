#pragma once

// The operations of the x87 unit on the 80-bit extended format, in integer
// arithmetic: each gives the bits the unit gives, in its setting of 64-bit
// precision, rounding to nearest-even and every exception masked, and adds
// to `status` the failure flags the unit would set (failure_flags.h).
// Underflow and inexact are not reported. Operands may be any ten bytes: unsupported
// encodings (unnormals, pseudo-infinities, pseudo-NaNs) are invalid
// operations as on the unit.

#include <cstdint>

#include "pelk/extended_image.h"
#include "pelk/failure_flags.h"

namespace pelk::soft {

using Float80 = ExtendedImage;

Float80 Add(Float80 a, Float80 b, std::uint16_t& status);       // fadd
Float80 Subtract(Float80 a, Float80 b, std::uint16_t& status);  // fsub: a − b
Float80 Multiply(Float80 a, Float80 b, std::uint16_t& status);  // fmul
Float80 Divide(Float80 a, Float80 b, std::uint16_t& status);    // fdiv: a ÷ b
Float80 Sqrt(Float80 x, std::uint16_t& status);                 // fsqrt
Float80 RoundToInteger(Float80 x, std::uint16_t& status);       // frndint, ties to even
Float80 Scale(Float80 x, Float80 n, std::uint16_t& status);     // fscale: x × 2^trunc(n)

// Truncation toward zero, exact (frndint with rounding toward zero); no
// failure is reported.
Float80 TruncateToInteger(Float80 x);

// The nearest extended value to a value of the host's long double, whatever
// its format (x87 extended, binary128 or binary64).
Float80 FromHostLongDouble(long double v);

// The transcendental instructions, each evaluated in binary128 and rounded
// once. fsin, fcos and fptan reduce their argument by the unit's own π, a
// 66-bit value P, exactly: they give f(x·π/P), for |x| < 2^63 (beyond, x
// itself, as the unit leaves it).
Float80 Sin(Float80 x, std::uint16_t& status);
Float80 Cos(Float80 x, std::uint16_t& status);
Float80 Tan(Float80 x, std::uint16_t& status);
// fpatan: the angle in (−π, π] of the point (x, y).
Float80 Atan2(Float80 y, Float80 x, std::uint16_t& status);
// fyl2x: factor × log2 x.
Float80 TimesLog2(Float80 factor, Float80 x, std::uint16_t& status);
// f2xm1: 2^x − 1, for |x| ≤ 1.
Float80 TwoPowMinusOne(Float80 x, std::uint16_t& status);

// The value as the host's long double: exact where that is the x87 format
// or binary128, rounded where it is binary64. For tests that take the
// host's C library as their model.
long double ToHostLongDouble(Float80 x);

// fild: exact.
Float80 FromInt64(std::int64_t v);
// The conversion with truncation (fisttp): an invalid operation, with the
// result INT64_MIN, when the truncated value does not fit.
std::int64_t TruncToInt64(Float80 x, std::uint16_t& status);
// Truncation to an unsigned 64-bit integer for 0 ≤ x < 2^64; 0 elsewhere.
std::uint64_t TruncToUint64(Float80 x);

enum class Order { Less, Equal, Greater, Unordered };
// NaNs and unsupported encodings are unordered; −0 equals +0.
Order Compare(Float80 a, Float80 b);

constexpr Float80 Negate(Float80 x) {
  return {static_cast<std::uint16_t>(x.signExponent ^ 0x8000), x.significand};
}
constexpr Float80 Abs(Float80 x) {
  return {static_cast<std::uint16_t>(x.signExponent & 0x7fff), x.significand};
}

// fldl2e, fldln2 and fldlg2.
inline constexpr Float80 kLog2E{0x3fff, 0xb8aa3b295c17f0bcu};
inline constexpr Float80 kLn2{0x3ffe, 0xb17217f7d1cf79acu};
inline constexpr Float80 kLog10Of2{0x3ffd, 0x9a209a84fbcff799u};

}  // namespace pelk::soft
