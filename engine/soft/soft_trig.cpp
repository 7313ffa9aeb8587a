// fsin, fcos and fptan: the argument is reduced by multiples of P/2, where P
// is the unit's 66-bit π, exactly in integer arithmetic; the remainder r
// then stands for the angle r·π/P, whose sine and cosine are evaluated in
// binary128 and rounded once.

#include "pelk/soft_float80.h"
#include "quad_math.h"
#include "soft_binary128.h"
#include "soft_rounding.h"

namespace pelk::soft {
namespace {

using detail::Kind;
using detail::Uint128;
using quad::Quad;

// P = kUnitPi · 2^−64, π rounded to 66 bits; P/2 = kUnitPi · 2^−65.
constexpr Uint128 kUnitPi = (static_cast<Uint128>(0x3) << 64) | 0x243f6a8885a308d3u;

// |x| = k·P/2 + r with k ≥ 0 and |r| ≤ P/4, and the angle r·π/P.
struct Reduced {
  std::uint64_t quadrant;  // k mod 4
  Quad angle;
};

// π/P, and 2^−65 for the remainders.
struct Constants {
  Quad piOverP;
  Quad twoPowMinus65;
  Constants() {
    Quad twoPow64 = 1;
    for (int i = 0; i < 64; ++i) twoPow64 *= 2;
    const Quad p = (static_cast<Quad>(static_cast<std::uint64_t>(kUnitPi >> 64)) * twoPow64 +
                    static_cast<Quad>(static_cast<std::uint64_t>(kUnitPi))) /
                   twoPow64;
    piOverP = quad::Pi() / p;
    twoPowMinus65 = 1 / (twoPow64 * 2);
  }
};

Reduced Reduce(Float80 x, const detail::Unpacked& u) {
  static const Constants constants;
  if (u.exponent < -65) {
    // |x| < 1/4: no multiple of P/2 to take off.
    return {0, detail::ToQuad(Abs(x)) * constants.piOverP};
  }
  // X = |x| · 2^65 is an integer of up to 128 bits (|x| < 2^63).
  const Uint128 scaled = static_cast<Uint128>(u.significand) << (u.exponent + 65);
  Uint128 k = scaled / kUnitPi;
  const Uint128 rest = scaled % kUnitPi;
  // The nearest multiple: kUnitPi is odd, so the remainder is never half of it.
  Quad r;
  if (rest > kUnitPi / 2) {
    ++k;
    r = -static_cast<Quad>(static_cast<std::uint64_t>((kUnitPi - rest) >> 2)) * 4 -
        static_cast<Quad>(static_cast<std::uint64_t>((kUnitPi - rest) & 3));
  } else {
    r = static_cast<Quad>(static_cast<std::uint64_t>(rest >> 2)) * 4 +
        static_cast<Quad>(static_cast<std::uint64_t>(rest & 3));
  }
  return {static_cast<std::uint64_t>(k & 3), r * constants.twoPowMinus65 * constants.piOverP};
}

enum class Function { Sin, Cos, Tan };

Float80 Evaluate(Function f, Float80 x, std::uint16_t& status) {
  const detail::Unpacked u = detail::Unpack(x);
  if (detail::IsNaNOrUnsupported(u)) return detail::NaNResult(x, u, x, u, status);
  if (u.kind == Kind::Infinity) {
    status |= kInvalidFlag;
    return detail::kDefaultNaN;
  }
  if (u.kind == Kind::Zero) return f == Function::Cos ? FromInt64(1) : x;
  if (u.exponent >= 0) return x;  // |x| ≥ 2^63: left as it is
  const Reduced reduced = Reduce(x, u);
  const Quad s = quad::Sin(reduced.angle);
  const Quad c = quad::Cos(reduced.angle);
  Quad value = 0;
  switch (f) {
    case Function::Sin:
      value = reduced.quadrant == 0   ? s
              : reduced.quadrant == 1 ? c
              : reduced.quadrant == 2 ? -s
                                      : -c;
      if (u.negative) value = -value;
      break;
    case Function::Cos:
      value = reduced.quadrant == 0   ? c
              : reduced.quadrant == 1 ? -s
              : reduced.quadrant == 2 ? -c
                                      : s;
      break;
    case Function::Tan:
      value = reduced.quadrant % 2 == 0 ? s / c : -c / s;
      if (u.negative) value = -value;
      break;
  }
  return detail::FromQuad(value, status);
}

}  // namespace

Float80 Sin(Float80 x, std::uint16_t& status) { return Evaluate(Function::Sin, x, status); }
Float80 Cos(Float80 x, std::uint16_t& status) { return Evaluate(Function::Cos, x, status); }
Float80 Tan(Float80 x, std::uint16_t& status) { return Evaluate(Function::Tan, x, status); }

}  // namespace pelk::soft
