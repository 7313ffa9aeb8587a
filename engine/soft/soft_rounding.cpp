#include "soft_rounding.h"

#include <bit>

namespace pelk::soft::detail {
namespace {

// The exponent of the lowest significand bit at the smallest biased exponent.
constexpr int kDenormalExponent = 1 - kBias - 63;

int LeadingZeros(Uint128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

}  // namespace

Unpacked Unpack(Float80 x) {
  const bool negative = (x.signExponent & 0x8000) != 0;
  const int biased = x.signExponent & 0x7fff;
  const std::uint64_t s = x.significand;
  const bool integerBit = (s >> 63) != 0;
  if (biased == 0x7fff) {
    if (!integerBit) return {negative, Kind::Unsupported, 0, s};
    if ((s << 1) == 0) return {negative, Kind::Infinity, 0, s};
    return {negative, (s >> 62) & 1 ? Kind::QuietNaN : Kind::SignalingNaN, 0, s};
  }
  if (biased == 0) {
    if (s == 0) return {negative, Kind::Zero, 0, 0};
    const int shift = std::countl_zero(s);
    return {negative, Kind::Finite, kDenormalExponent - shift, s << shift};
  }
  if (!integerBit) return {negative, Kind::Unsupported, 0, s};
  return {negative, Kind::Finite, biased - kBias - 63, s};
}

Uint128 ShiftRightSticky(Uint128 m, std::int64_t shift) {
  if (shift <= 0) return m;
  if (shift >= 128) return m != 0 ? 1 : 0;
  const Uint128 lost = m << (128 - shift);
  return (m >> shift) | (lost != 0 ? 1 : 0);
}

Float80 Round(bool negative, Uint128 m, std::int64_t exponent, std::uint16_t& status) {
  const int zeros = LeadingZeros(m);
  m <<= zeros;
  exponent -= zeros;
  // Now m has its top bit set: the significand is the high half.
  std::int64_t biased = exponent + 64 + 63 + kBias;
  if (biased <= 0) {
    m = ShiftRightSticky(m, 1 - biased);
    biased = 0;
  }
  auto significand = static_cast<std::uint64_t>(m >> 64);
  const auto rest = static_cast<std::uint64_t>(m);
  constexpr std::uint64_t kHalf = 0x8000000000000000u;
  if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = kHalf;
      ++biased;
    }
  }
  // A denormal that rounded up into the normal range.
  if (biased == 0 && (significand >> 63) != 0) biased = 1;
  if (biased >= 0x7fff) {
    status |= kOverflowFlag;
    return Infinity(negative);
  }
  const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
  return {static_cast<std::uint16_t>(sign | biased), significand};
}

Float80 NaNResult(Float80 a, const Unpacked& ua, Float80 b, const Unpacked& ub,
                  std::uint16_t& status) {
  if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported) {
    status |= kInvalidFlag;
    return kDefaultNaN;
  }
  if (ua.kind == Kind::SignalingNaN || ub.kind == Kind::SignalingNaN) status |= kInvalidFlag;
  constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
  const bool aNaN = ua.kind == Kind::QuietNaN || ua.kind == Kind::SignalingNaN;
  const bool bNaN = ub.kind == Kind::QuietNaN || ub.kind == Kind::SignalingNaN;
  Float80 pick = aNaN ? a : b;
  if (aNaN && bNaN && ua.kind != ub.kind) {
    // A quiet NaN wins over a signalling one.
    pick = ua.kind == Kind::QuietNaN ? a : b;
  } else if (aNaN && bNaN) {
    const std::uint64_t sa = a.significand | kQuietBit;
    const std::uint64_t sb = b.significand | kQuietBit;
    if (sb > sa || (sb == sa && (b.signExponent & 0x8000) == 0)) pick = b;
  }
  pick.significand |= kQuietBit;
  return pick;
}

}  // namespace pelk::soft::detail
