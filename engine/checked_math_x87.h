#pragma once

// The checked operations as x87 instructions (see checked_math.h).

#include <cstdint>

#include "checked_math.h"
#include "pelk/extended.h"

namespace pelk::checked {

// Status word into AX; FNCLEX only when one of the failure flags is set. Every
// asm statement that starts with it passes kFailureFlags as [failures].
#define PELK_X87_CLEAR_FAILURE_FLAGS \
  "fnstsw %%ax\n\ttestb %[failures], %%al\n\tjz 1f\n\tfnclex\n1:\n\t"

// One instruction on st(0) and st(1) that leaves its result in st(0) and
// st(1) untouched (the compiler pops st(1) itself).
#define PELK_X87_ON_TWO(instruction, result, top, second, status)       \
  asm volatile(PELK_X87_CLEAR_FAILURE_FLAGS instruction "\n\tfnstsw %1" \
               : "=t"(result), "=a"(status)                             \
               : "0"(top), "u"(second), [failures] "i"(kFailureFlags)   \
               : "cc")

// One instruction on st(0) alone.
#define PELK_X87_ON_ONE(instruction, result, status)                    \
  asm volatile(PELK_X87_CLEAR_FAILURE_FLAGS instruction "\n\tfnstsw %1" \
               : "+t"(result), "=a"(status)                             \
               : [failures] "i"(kFailureFlags)                          \
               : "cc")

inline Extended Add(Extended a, Extended b) {
  Extended r;
  std::uint16_t status;
  PELK_X87_ON_TWO("fadd %%st(1), %%st", r, a, b, status);
  ThrowOnFailure(status);
  return r;
}

inline Extended Subtract(Extended a, Extended b) {
  Extended r;
  std::uint16_t status;
  PELK_X87_ON_TWO("fsub %%st(1), %%st", r, a, b, status);
  ThrowOnFailure(status);
  return r;
}

inline Extended Multiply(Extended a, Extended b) {
  Extended r;
  std::uint16_t status;
  PELK_X87_ON_TWO("fmul %%st(1), %%st", r, a, b, status);
  ThrowOnFailure(status);
  return r;
}

inline Extended Divide(Extended a, Extended b) {
  Extended r;
  std::uint16_t status;
  PELK_X87_ON_TWO("fdiv %%st(1), %%st", r, a, b, status);
  ThrowOnFailure(status);
  return r;
}

// Correctly rounded; −0 gives −0, a negative operand is an invalid operation.
inline Extended Sqrt(Extended x) {
  std::uint16_t status;
  PELK_X87_ON_ONE("fsqrt", x, status);
  ThrowOnFailure(status);
  return x;
}

// x rounded to an integer in the current rounding (nearest, ties to even).
inline Extended RoundToInteger(Extended x) {
  std::uint16_t status;
  PELK_X87_ON_ONE("frndint", x, status);
  ThrowOnFailure(status);
  return x;
}

// 2^x − 1 for |x| ≤ 1.
inline Extended TwoPowMinusOne(Extended x) {
  std::uint16_t status;
  PELK_X87_ON_ONE("f2xm1", x, status);
  ThrowOnFailure(status);
  return x;
}

// x × 2^n for an integral n, exact unless the result leaves the range.
inline Extended Scale(Extended x, Extended n) {
  Extended r;
  std::uint16_t status;
  PELK_X87_ON_TWO("fscale", r, x, n, status);
  ThrowOnFailure(status);
  return r;
}

// The sine, cosine and tangent instructions, for |x| < 2^63 only: beyond it
// they leave x unchanged instead of reducing it.
inline Extended SinInRange(Extended x) {
  std::uint16_t status;
  PELK_X87_ON_ONE("fsin", x, status);
  ThrowOnFailure(status);
  return x;
}

inline Extended CosInRange(Extended x) {
  std::uint16_t status;
  PELK_X87_ON_ONE("fcos", x, status);
  ThrowOnFailure(status);
  return x;
}

// The partial tangent pushes 1 above the tangent; that 1 is dropped.
inline Extended TanInRange(Extended x) {
  std::uint16_t status;
  PELK_X87_ON_ONE("fptan\n\tfstp %%st(0)", x, status);
  ThrowOnFailure(status);
  return x;
}

// The angle in (−π, π] of the point with ordinate y and abscissa x.
inline Extended Atan2(Extended y, Extended x) {
  Extended r;
  std::uint16_t status;
  asm volatile(PELK_X87_CLEAR_FAILURE_FLAGS "fpatan\n\tfnstsw %1"
               : "=t"(r), "=a"(status)
               : "0"(x), "u"(y), [failures] "i"(kFailureFlags)
               : "st(1)", "cc");
  ThrowOnFailure(status);
  return r;
}

// factor × log2(x), rounded once: zero is a division by zero, a negative x an
// invalid operation.
inline Extended TimesLog2(Extended factor, Extended x) {
  Extended r;
  std::uint16_t status;
  asm volatile(PELK_X87_CLEAR_FAILURE_FLAGS "fyl2x\n\tfnstsw %1"
               : "=t"(r), "=a"(status)
               : "0"(x), "u"(factor), [failures] "i"(kFailureFlags)
               : "st(1)", "cc");
  ThrowOnFailure(status);
  return r;
}

#undef PELK_X87_ON_TWO
#undef PELK_X87_ON_ONE
#undef PELK_X87_CLEAR_FAILURE_FLAGS

// The unit's built-in constants: the extended values nearest to log2 e,
// ln 2 and log10 2.
inline Extended Log2E() {
  Extended c;
  asm("fldl2e" : "=t"(c));
  return c;
}

inline Extended Ln2() {
  Extended c;
  asm("fldln2" : "=t"(c));
  return c;
}

inline Extended Log10Of2() {
  Extended c;
  asm("fldlg2" : "=t"(c));
  return c;
}

}  // namespace pelk::checked
