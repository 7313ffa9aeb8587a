// Rounding and truncation to an integer, scaling by a power of two, the
// conversions to and from 64-bit integers and the comparison.

#include <cstdint>
#include <limits>

#include "pelk/soft_float80.h"
#include "soft_rounding.h"

namespace pelk::soft {
namespace {

using detail::Kind;
using detail::Uint128;
using detail::Unpacked;

// Beyond this many binary places any scale overflows or underflows to zero.
constexpr std::int64_t kScaleLimit = 1 << 20;

// The magnitude of trunc(x) for a finite x, clamped to kScaleLimit.
std::int64_t TruncatedMagnitude(const Unpacked& u) {
  if (u.kind != Kind::Finite) return 0;
  if (u.exponent >= 0) return kScaleLimit;
  if (u.exponent <= -64) return 0;
  const std::uint64_t m = u.significand >> -u.exponent;
  return m >= static_cast<std::uint64_t>(kScaleLimit) ? kScaleLimit : static_cast<std::int64_t>(m);
}

}  // namespace

Float80 RoundToInteger(Float80 x, std::uint16_t& status) {
  const Unpacked u = detail::Unpack(x);
  if (detail::IsNaNOrUnsupported(u)) return detail::NaNResult(x, u, x, u, status);
  if (u.kind != Kind::Finite) return x;
  if (u.exponent >= 0) return detail::Round(u.negative, u.significand, u.exponent, status);
  if (u.exponent < -64) return detail::Zero(u.negative);  // below 1/2
  const int shift = -u.exponent;                          // 1..64
  std::uint64_t integer = shift == 64 ? 0 : u.significand >> shift;
  const std::uint64_t fraction =
      shift == 64 ? u.significand : u.significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (fraction > half || (fraction == half && (integer & 1) != 0)) ++integer;
  if (integer == 0) return detail::Zero(u.negative);
  return detail::Round(u.negative, integer, 0, status);
}

Float80 TruncateToInteger(Float80 x) {
  const Unpacked u = detail::Unpack(x);
  std::uint16_t ignored = 0;
  if (detail::IsNaNOrUnsupported(u)) return detail::NaNResult(x, u, x, u, ignored);
  if (u.kind != Kind::Finite) return x;
  if (u.exponent >= 0) return detail::Round(u.negative, u.significand, u.exponent, ignored);
  if (u.exponent <= -64) return detail::Zero(u.negative);
  const std::uint64_t integer = u.significand >> -u.exponent;
  if (integer == 0) return detail::Zero(u.negative);
  return detail::Round(u.negative, integer, 0, ignored);
}

Float80 Scale(Float80 x, Float80 n, std::uint16_t& status) {
  const Unpacked ux = detail::Unpack(x);
  const Unpacked un = detail::Unpack(n);
  if (detail::IsNaNOrUnsupported(ux) || detail::IsNaNOrUnsupported(un)) {
    return detail::NaNResult(x, ux, n, un, status);
  }
  if (un.kind == Kind::Infinity) {
    // x × 2^+∞ and x × 2^−∞: invalid for 0 × ∞ and ∞ × 0.
    const bool toInfinity = !un.negative;
    if ((toInfinity && ux.kind == Kind::Zero) || (!toInfinity && ux.kind == Kind::Infinity)) {
      status |= kInvalidFlag;
      return detail::kDefaultNaN;
    }
    if (ux.kind == Kind::Zero || ux.kind == Kind::Infinity) return x;
    return toInfinity ? detail::Infinity(ux.negative) : detail::Zero(ux.negative);
  }
  if (ux.kind != Kind::Finite) return x;
  const std::int64_t magnitude = TruncatedMagnitude(un);
  const std::int64_t power = un.negative ? -magnitude : magnitude;
  return detail::Round(ux.negative, ux.significand, ux.exponent + power, status);
}

Float80 FromInt64(std::int64_t v) {
  if (v == 0) return detail::Zero(false);
  const std::uint64_t magnitude =
      v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::uint16_t exact = 0;
  return detail::Round(v < 0, magnitude, 0, exact);
}

std::int64_t TruncToInt64(Float80 x, std::uint16_t& status) {
  const Unpacked u = detail::Unpack(x);
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  if (u.kind == Kind::Zero) return 0;
  if (u.kind != Kind::Finite) {
    status |= kInvalidFlag;
    return kIndefinite;
  }
  if (u.exponent <= -64) return 0;
  if (u.exponent > 0) {
    status |= kInvalidFlag;
    return kIndefinite;
  }
  const std::uint64_t magnitude = u.exponent == 0 ? u.significand : u.significand >> -u.exponent;
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  if (u.negative) {
    if (magnitude > kLimit) {
      status |= kInvalidFlag;
      return kIndefinite;
    }
    return static_cast<std::int64_t>(0u - magnitude);
  }
  if (magnitude >= kLimit) {
    status |= kInvalidFlag;
    return kIndefinite;
  }
  return static_cast<std::int64_t>(magnitude);
}

std::uint64_t TruncToUint64(Float80 x) {
  const Unpacked u = detail::Unpack(x);
  if (u.kind != Kind::Finite || u.negative || u.exponent > 0 || u.exponent <= -64) return 0;
  return u.exponent == 0 ? u.significand : u.significand >> -u.exponent;
}

Order Compare(Float80 a, Float80 b) {
  const Unpacked ua = detail::Unpack(a);
  const Unpacked ub = detail::Unpack(b);
  if (detail::IsNaNOrUnsupported(ua) || detail::IsNaNOrUnsupported(ub)) return Order::Unordered;
  // Signed magnitudes as a key: class (zero < finite < infinity), exponent, significand.
  auto rank = [](const Unpacked& u) {
    return u.kind == Kind::Zero ? 0 : u.kind == Kind::Finite ? 1 : 2;
  };
  if (rank(ua) == 0 && rank(ub) == 0) return Order::Equal;
  auto magnitudeLess = [&](const Unpacked& p, const Unpacked& q) {
    if (rank(p) != rank(q)) return rank(p) < rank(q);
    if (rank(p) != 1) return false;
    if (p.exponent != q.exponent) return p.exponent < q.exponent;
    return p.significand < q.significand;
  };
  const bool aNegative = ua.negative && rank(ua) != 0;
  const bool bNegative = ub.negative && rank(ub) != 0;
  if (aNegative != bNegative) return aNegative ? Order::Less : Order::Greater;
  if (magnitudeLess(ua, ub)) return aNegative ? Order::Greater : Order::Less;
  if (magnitudeLess(ub, ua)) return aNegative ? Order::Less : Order::Greater;
  return Order::Equal;
}

}  // namespace pelk::soft
