#pragma once

// The failure flags of the x87 status word: the bits the unit sets and the
// soft operations report for invalid operation, division by zero and
// overflow. Denormal (0x02), underflow (0x10) and inexact (0x20) are not
// failures for the calculator.

#include <cstdint>

namespace pelk {

inline constexpr std::uint16_t kInvalidFlag = 0x01;
inline constexpr std::uint16_t kZeroDivideFlag = 0x04;
inline constexpr std::uint16_t kOverflowFlag = 0x08;
inline constexpr std::uint16_t kFailureFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

}  // namespace pelk
