// Addition, subtraction, multiplication, division and square root, each
// computed exactly (or with every lost bit kept as a sticky bit) and rounded
// once.

#include "pelk/soft_float80.h"
#include "soft_rounding.h"

namespace pelk::soft {
namespace {

using detail::Kind;
using detail::Uint128;
using detail::Unpacked;

Float80 Sum(Float80 a, Float80 b, bool subtract, std::uint16_t& status) {
  Unpacked ua = detail::Unpack(a);
  Unpacked ub = detail::Unpack(b);
  if (detail::IsNaNOrUnsupported(ua) || detail::IsNaNOrUnsupported(ub)) {
    return detail::NaNResult(a, ua, b, ub, status);
  }
  if (subtract) ub.negative = !ub.negative;
  if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
    if (ua.kind == Kind::Infinity && ub.kind == Kind::Infinity && ua.negative != ub.negative) {
      status |= kInvalidFlag;
      return detail::kDefaultNaN;
    }
    return detail::Infinity(ua.kind == Kind::Infinity ? ua.negative : ub.negative);
  }
  if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) {
    return detail::Zero(ua.negative && ub.negative);
  }
  // A zero and a non-zero operand: the other one, in its canonical encoding.
  if (ua.kind == Kind::Zero) return detail::Round(ub.negative, ub.significand, ub.exponent, status);
  if (ub.kind == Kind::Zero) return detail::Round(ua.negative, ua.significand, ua.exponent, status);
  if (ua.exponent < ub.exponent ||
      (ua.exponent == ub.exponent && ua.significand < ub.significand)) {
    const Unpacked t = ua;
    ua = ub;
    ub = t;
  }
  // The larger magnitude with 63 bits below it; one bit of headroom for a carry.
  const Uint128 big = static_cast<Uint128>(ua.significand) << 63;
  const Uint128 small =
      detail::ShiftRightSticky(static_cast<Uint128>(ub.significand) << 63,
                               static_cast<std::int64_t>(ua.exponent) - ub.exponent);
  const std::int64_t exponent = static_cast<std::int64_t>(ua.exponent) - 63;
  if (ua.negative == ub.negative) return detail::Round(ua.negative, big + small, exponent, status);
  const Uint128 difference = big - small;
  if (difference == 0) return detail::Zero(false);
  return detail::Round(ua.negative, difference, exponent, status);
}

// ⌊√n⌋ for 2^126 ≤ n < 2^128: Newton's steps from above, started from the
// root of the top 64 bits, which is already right to 31 bits.
Uint128 IntegerSqrt(Uint128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  std::uint64_t top = 0;  // ⌊√high⌋, bit by bit
  for (std::uint64_t bit = std::uint64_t{1} << 31; bit != 0; bit >>= 1) {
    const std::uint64_t trial = top | bit;
    if (trial * trial <= high) top = trial;
  }
  // (top + 1) · 2^32 > √n, and from above the steps fall to ⌊√n⌋.
  Uint128 x = static_cast<Uint128>(top + 1) << 32;
  for (;;) {
    const Uint128 next = (x + n / x) / 2;
    if (next >= x) return x;
    x = next;
  }
}

}  // namespace

Float80 Add(Float80 a, Float80 b, std::uint16_t& status) { return Sum(a, b, false, status); }

Float80 Subtract(Float80 a, Float80 b, std::uint16_t& status) { return Sum(a, b, true, status); }

Float80 Multiply(Float80 a, Float80 b, std::uint16_t& status) {
  const Unpacked ua = detail::Unpack(a);
  const Unpacked ub = detail::Unpack(b);
  if (detail::IsNaNOrUnsupported(ua) || detail::IsNaNOrUnsupported(ub)) {
    return detail::NaNResult(a, ua, b, ub, status);
  }
  const bool negative = ua.negative != ub.negative;
  const bool anyInfinity = ua.kind == Kind::Infinity || ub.kind == Kind::Infinity;
  const bool anyZero = ua.kind == Kind::Zero || ub.kind == Kind::Zero;
  if (anyInfinity && anyZero) {
    status |= kInvalidFlag;
    return detail::kDefaultNaN;
  }
  if (anyInfinity) return detail::Infinity(negative);
  if (anyZero) return detail::Zero(negative);
  const Uint128 product = static_cast<Uint128>(ua.significand) * ub.significand;
  return detail::Round(negative, product, static_cast<std::int64_t>(ua.exponent) + ub.exponent,
                       status);
}

Float80 Divide(Float80 a, Float80 b, std::uint16_t& status) {
  const Unpacked ua = detail::Unpack(a);
  const Unpacked ub = detail::Unpack(b);
  if (detail::IsNaNOrUnsupported(ua) || detail::IsNaNOrUnsupported(ub)) {
    return detail::NaNResult(a, ua, b, ub, status);
  }
  const bool negative = ua.negative != ub.negative;
  if ((ua.kind == Kind::Infinity && ub.kind == Kind::Infinity) ||
      (ua.kind == Kind::Zero && ub.kind == Kind::Zero)) {
    status |= kInvalidFlag;
    return detail::kDefaultNaN;
  }
  if (ua.kind == Kind::Infinity) return detail::Infinity(negative);
  if (ub.kind == Kind::Infinity || ua.kind == Kind::Zero) return detail::Zero(negative);
  if (ub.kind == Kind::Zero) {
    status |= kZeroDivideFlag;
    return detail::Infinity(negative);
  }
  // 128 quotient bits by two long divisions of 64 bits each; the first
  // quotient is below 2^64 because the dividend is shifted one bit less
  // when its significand is the larger.
  const int shift = ua.significand >= ub.significand ? 63 : 64;
  const Uint128 dividend = static_cast<Uint128>(ua.significand) << shift;
  const auto high = static_cast<std::uint64_t>(dividend / ub.significand);
  const Uint128 remainder = dividend % ub.significand;
  const Uint128 next = remainder << 64;
  const auto low = static_cast<std::uint64_t>(next / ub.significand);
  const bool sticky = next % ub.significand != 0;
  const Uint128 quotient = (static_cast<Uint128>(high) << 64) | low | (sticky ? 1 : 0);
  return detail::Round(negative, quotient,
                       static_cast<std::int64_t>(ua.exponent) - ub.exponent - shift - 64, status);
}

Float80 Sqrt(Float80 x, std::uint16_t& status) {
  const Unpacked u = detail::Unpack(x);
  if (detail::IsNaNOrUnsupported(u)) return detail::NaNResult(x, u, x, u, status);
  if (u.kind == Kind::Zero) return x;
  if (u.negative) {
    status |= kInvalidFlag;
    return detail::kDefaultNaN;
  }
  if (u.kind == Kind::Infinity) return x;
  // N = significand × 2^shift with an even exponent left over; its integer
  // root has 64 bits.
  const int shift = (u.exponent - 64) % 2 == 0 ? 64 : 63;
  const Uint128 n = static_cast<Uint128>(u.significand) << shift;
  const Uint128 root = IntegerSqrt(n);
  const Uint128 remainder = n - root * root;
  // √N lies above root + 1/2 exactly when remainder > root; it never lies on it.
  Uint128 m = root << 64;
  if (remainder > root) {
    m |= 0x8000000000000001u;
  } else if (remainder != 0) {
    m |= 1;
  }
  const std::int64_t exponent = (static_cast<std::int64_t>(u.exponent) - shift) / 2 - 64;
  return detail::Round(false, m, exponent, status);
}

}  // namespace pelk::soft
