#pragma once

// The extended value every stack level, register and computation of the
// calculator holds: the 80-bit x87 format (sign, 15-bit exponent, 64-bit
// significand with its explicit leading bit). On x86 it is the unit's own
// `long double`; where there is no x87 unit (or with PELK_SOFT_EXTENDED) it
// is a class whose operations give the unit's results bit for bit.
//
// Both provide the same operations, the concept ExtendedValue
// (extended_value.h), which are all the engine uses besides the checked
// operations of checked_math.h.

#include <cstdint>

#include "pelk/extended_image.h"

#if defined(PELK_SOFT_EXTENDED)
#include "pelk/extended_soft.h"
#else
#include "pelk/extended_x87.h"
#endif
// After the implementation: the concept names its helpers.
#include "pelk/extended_value.h"

namespace pelk {

static_assert(ExtendedValue<Extended>);

inline int BiasedExponentOf(Extended v) { return ImageOf(v).signExponent & 0x7fff; }

}  // namespace pelk
