#pragma once

// Extended operations that report invalid operation, division by zero and
// overflow as EInvalidOp, EZeroDivide and EOverflow: the unit's own
// instructions (checked_math_x87.h) or, without the unit, the soft
// operations that give the same results (checked_math_soft.h).
//
// The unit runs with every exception masked (fpu_setting.h), so a failing
// operation delivers a default result and only sets a sticky status flag.
// Each x87 operation is one asm statement that makes sure the three failure
// flags are clear, runs the x87 instruction and stores the status word: the
// compiler can neither fold the operation on constant operands nor move it,
// or any other floating-point instruction, between the clear and the read.
// The status is then turned into the failure, invalid operation first.
// Denormal, underflow and inexact flags are not failures and are ignored.
//
// FNCLEX costs several times the operation itself, and the failure flags are
// set only after a failure, so the flags are cleared only when one of them is
// found set.

#include <cstdint>

#include "pelk/extended.h"
#include "pelk/failure_flags.h"

namespace pelk::checked {

// Throws the failure the status word reports; kept out of line.
[[noreturn]] void RaiseFailure(std::uint16_t status);

inline void ThrowOnFailure(std::uint16_t status) {
  if (status & kFailureFlags) [[unlikely]] {
    RaiseFailure(status);
  }
}

}  // namespace pelk::checked

#if defined(PELK_SOFT_EXTENDED)
#include "checked_math_soft.h"
#else
#include "checked_math_x87.h"
#endif
