// fpatan, fyl2x and f2xm1, evaluated in binary128 and rounded once.

#include "pelk/soft_float80.h"
#include "quad_math.h"
#include "soft_binary128.h"
#include "soft_rounding.h"

namespace pelk::soft {

using detail::Kind;
using detail::Unpacked;

Float80 Atan2(Float80 y, Float80 x, std::uint16_t& status) {
  const Unpacked uy = detail::Unpack(y);
  const Unpacked ux = detail::Unpack(x);
  if (detail::IsNaNOrUnsupported(uy) || detail::IsNaNOrUnsupported(ux)) {
    return detail::NaNResult(x, ux, y, uy, status);
  }
  // The zero and infinite operands follow the same rules as C's atan2.
  return detail::FromQuad(quad::Atan2(detail::ToQuad(y), detail::ToQuad(x)), status);
}

Float80 TimesLog2(Float80 factor, Float80 x, std::uint16_t& status) {
  const Unpacked uf = detail::Unpack(factor);
  const Unpacked ux = detail::Unpack(x);
  if (detail::IsNaNOrUnsupported(uf) || detail::IsNaNOrUnsupported(ux)) {
    return detail::NaNResult(x, ux, factor, uf, status);
  }
  const bool factorZero = uf.kind == Kind::Zero;
  const bool factorInfinite = uf.kind == Kind::Infinity;
  const bool xIsOne = x.signExponent == 0x3fff && x.significand == 0x8000000000000000u;
  if ((ux.negative && ux.kind != Kind::Zero) ||
      (factorZero && (ux.kind == Kind::Zero || ux.kind == Kind::Infinity)) ||
      (factorInfinite && xIsOne)) {
    status |= kInvalidFlag;
    return detail::kDefaultNaN;
  }
  if (ux.kind == Kind::Zero) {
    // log2 0 = −∞: a division by zero unless the factor is infinite itself.
    if (!factorInfinite) status |= kZeroDivideFlag;
    return detail::Infinity(!uf.negative);
  }
  const quad::Quad product = quad::Log2(detail::ToQuad(x)) * detail::ToQuad(factor);
  const Float80 result = detail::FromQuad(product, status);
  const bool finiteOperands = uf.kind != Kind::Infinity && ux.kind != Kind::Infinity;
  if (finiteOperands && (result.signExponent & 0x7fff) == 0x7fff) status |= kOverflowFlag;
  return result;
}

Float80 TwoPowMinusOne(Float80 x, std::uint16_t& status) {
  const Unpacked u = detail::Unpack(x);
  if (detail::IsNaNOrUnsupported(u)) return detail::NaNResult(x, u, x, u, status);
  if (u.kind == Kind::Zero) return x;
  return detail::FromQuad(quad::Expm1(detail::ToQuad(x) * quad::Ln2()), status);
}

}  // namespace pelk::soft
