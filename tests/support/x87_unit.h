#pragma once

// The x87 unit itself, for comparing the soft operations with it: each
// function runs one instruction on operands given as ten-byte images and
// returns the result image with the failure flags of the status word. The
// caller has made the engine's floating-point setting.

#include <cstdint>
#include <cstring>

#include "pelk/extended_image.h"

namespace pelk::x87 {

struct Outcome {
  ExtendedImage value;
  std::uint16_t failures;  // invalid 0x01, division by zero 0x04, overflow 0x08

  bool operator==(const Outcome&) const = default;
};

// Written here from the unit's status word rather than taken from the
// engine's failure_flags.h: the oracle shares no definition with the code it
// checks.
inline constexpr std::uint16_t kFailureFlags = 0x0d;

inline long double Load(ExtendedImage image) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &image.significand, 8);
  std::memcpy(bytes + 8, &image.signExponent, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

inline ExtendedImage Store(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  ExtendedImage image{};
  std::memcpy(&image.significand, bytes, 8);
  std::memcpy(&image.signExponent, bytes + 8, 2);
  return image;
}

#define PELK_X87_TWO(name, instruction)                                    \
  inline Outcome name(ExtendedImage a, ExtendedImage b) {                  \
    long double r;                                                         \
    std::uint16_t status;                                                  \
    asm volatile("fnclex\n\t" instruction "\n\tfnstsw %1"                  \
                 : "=t"(r), "=a"(status)                                   \
                 : "0"(Load(a)), "u"(Load(b))                              \
                 : "cc");                                                  \
    return {Store(r), static_cast<std::uint16_t>(status & kFailureFlags)}; \
  }

#define PELK_X87_ONE(name, instruction)                                                      \
  inline Outcome name(ExtendedImage a) {                                                     \
    long double r = Load(a);                                                                 \
    std::uint16_t status;                                                                    \
    asm volatile("fnclex\n\t" instruction "\n\tfnstsw %1" : "+t"(r), "=a"(status) : : "cc"); \
    return {Store(r), static_cast<std::uint16_t>(status & kFailureFlags)};                   \
  }

// st(0) = a, st(1) = b.
PELK_X87_TWO(Add, "fadd %%st(1), %%st")
PELK_X87_TWO(Subtract, "fsub %%st(1), %%st")
PELK_X87_TWO(Multiply, "fmul %%st(1), %%st")
PELK_X87_TWO(Divide, "fdiv %%st(1), %%st")
PELK_X87_TWO(Scale, "fscale")
PELK_X87_ONE(Sqrt, "fsqrt")
PELK_X87_ONE(RoundToInteger, "frndint")
PELK_X87_ONE(Sin, "fsin")
PELK_X87_ONE(Cos, "fcos")
PELK_X87_ONE(Tan, "fptan\n\tfstp %%st(0)")
PELK_X87_ONE(TwoPowMinusOne, "f2xm1")

#undef PELK_X87_TWO
#undef PELK_X87_ONE

// frndint with rounding toward zero, the standard setting restored after it.
inline Outcome TruncateToInteger(ExtendedImage a) {
  long double r = Load(a);
  std::uint16_t status;
  const std::uint16_t truncating = 0x0f7f, standard = 0x037f;
  asm volatile("fnclex\n\tfldcw %2\n\tfrndint\n\tfldcw %3\n\tfnstsw %1"
               : "+t"(r), "=a"(status)
               : "m"(truncating), "m"(standard)
               : "cc");
  return {Store(r), static_cast<std::uint16_t>(status & kFailureFlags)};
}

// fpatan: the angle of (x, y); fyl2x: factor × log2 x.
inline Outcome Atan2(ExtendedImage y, ExtendedImage x) {
  long double r;
  std::uint16_t status;
  asm volatile("fnclex\n\tfpatan\n\tfnstsw %1"
               : "=t"(r), "=a"(status)
               : "0"(Load(x)), "u"(Load(y))
               : "st(1)", "cc");
  return {Store(r), static_cast<std::uint16_t>(status & kFailureFlags)};
}

inline Outcome TimesLog2(ExtendedImage factor, ExtendedImage x) {
  long double r;
  std::uint16_t status;
  asm volatile("fnclex\n\tfyl2x\n\tfnstsw %1"
               : "=t"(r), "=a"(status)
               : "0"(Load(x)), "u"(Load(factor))
               : "st(1)", "cc");
  return {Store(r), static_cast<std::uint16_t>(status & kFailureFlags)};
}

// fisttp: the conversion with truncation, and its flags.
inline std::int64_t TruncToInt64(ExtendedImage x, std::uint16_t& failures) {
  std::int64_t r;
  std::uint16_t status;
  long double v = Load(x);
  asm volatile("fnclex\n\tfisttpll %0\n\tfnstsw %1" : "=m"(r), "=a"(status) : "t"(v) : "st", "cc");
  failures = static_cast<std::uint16_t>(status & kFailureFlags);
  return r;
}

inline ExtendedImage FromInt64(std::int64_t v) { return Store(static_cast<long double>(v)); }

inline ExtendedImage Log2E() {
  long double c;
  asm("fldl2e" : "=t"(c));
  return Store(c);
}
inline ExtendedImage Ln2() {
  long double c;
  asm("fldln2" : "=t"(c));
  return Store(c);
}
inline ExtendedImage Log10Of2() {
  long double c;
  asm("fldlg2" : "=t"(c));
  return Store(c);
}

}  // namespace pelk::x87
