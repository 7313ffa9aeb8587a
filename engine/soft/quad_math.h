#pragma once

// A binary128 type with the functions the transcendental operations are
// evaluated in: the long double of hosts where it is binary128 (ARM64
// Linux, WebAssembly), elsewhere GCC's __float128. Its 113-bit significand
// leaves 49 bits beyond the extended format's 64 for the one rounding at
// the end. The functions are the C library's (ARM64's glibc) or
// libquadmath's, or with PELK_SOFT_OWN_QUAD_KERNELS the own kernels
// (kernels/): emscripten's C library evaluates long double log2, expm1 and
// large sines in double precision.

#include <cfloat>
#include <cstdint>
#include <cstring>

#if defined(PELK_SOFT_OWN_QUAD_KERNELS)
#include "kernels/quad_atan2.h"
#include "kernels/quad_expm1.h"
#include "kernels/quad_log2.h"
#include "kernels/quad_sin_cos.h"
#elif LDBL_MANT_DIG == 113
#include <cmath>
#else
// libquadmath's functions, declared here: its header sits in GCC's own
// folder, where Clang does not look.
extern "C" {
__float128 sinq(__float128);
__float128 cosq(__float128);
__float128 atan2q(__float128, __float128);
__float128 log2q(__float128);
__float128 expm1q(__float128);
}
#endif

namespace pelk::soft::quad {

#if LDBL_MANT_DIG == 113
using Quad = long double;
#else
using Quad = __float128;
#endif

#if defined(PELK_SOFT_OWN_QUAD_KERNELS)
inline Quad Sin(Quad x) { return kernels::Sin(x); }
inline Quad Cos(Quad x) { return kernels::Cos(x); }
inline Quad Atan2(Quad y, Quad x) { return kernels::Atan2(y, x); }
inline Quad Log2(Quad x) { return kernels::Log2(x); }
inline Quad Expm1(Quad x) { return kernels::Expm1(x); }
#elif LDBL_MANT_DIG == 113
inline Quad Sin(Quad x) { return std::sin(x); }
inline Quad Cos(Quad x) { return std::cos(x); }
inline Quad Atan2(Quad y, Quad x) { return std::atan2(y, x); }
inline Quad Log2(Quad x) { return std::log2(x); }
inline Quad Expm1(Quad x) { return std::expm1(x); }
#else
inline Quad Sin(Quad x) { return sinq(x); }
inline Quad Cos(Quad x) { return cosq(x); }
inline Quad Atan2(Quad y, Quad x) { return atan2q(y, x); }
inline Quad Log2(Quad x) { return log2q(x); }
inline Quad Expm1(Quad x) { return expm1q(x); }
#endif

static_assert(sizeof(Quad) == 16);

// A binary128 value from its bits, high half first.
inline Quad FromBits(std::uint64_t high, std::uint64_t low) {
  const unsigned __int128 bits = (static_cast<unsigned __int128>(high) << 64) | low;
  Quad q;
  std::memcpy(&q, &bits, sizeof q);
  return q;
}

// π and ln 2 rounded to binary128.
inline Quad Pi() { return FromBits(0x4000921fb54442d1u, 0x8469898cc51701b8u); }
inline Quad Ln2() { return FromBits(0x3ffe62e42fefa39eu, 0xf35793c7673007e6u); }

}  // namespace pelk::soft::quad
