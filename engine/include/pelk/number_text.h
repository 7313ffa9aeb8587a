#pragma once

// The conversions between extended values, 64-bit integers and the texts the
// calculator shows. Pure functions: no locale, no state, "." as the point.

#include <cstdint>
#include <string>
#include <string_view>

#include "pelk/extended.h"

namespace pelk {

// The calculator's digits: results are written to at most this many
// significant digits, a keyed number holds at most this many characters
// (with the allowances of number entry), and a result whose integer part
// needs more is an overflow.
inline constexpr int kShownDigits = 15;

// The HEX display shows X in at least this many hexadecimal digits.
inline constexpr int kHexDigits = 13;

// value rounded once to at most `precision` significant digits and exactly
// `decimals` places after the point; exponent form when the integer part
// needs more than `precision` digits.
std::string FormatFixed(Extended value, int precision, int decimals);

// At most 15 significant digits, no trailing zeros, fixed form from 0.0001
// up to below 1E15 and exponent form elsewhere.
std::string FormatGeneral(Extended value);

// Reads [blanks][sign]digits[.digits][E[sign]digits][blanks]; throws
// EConvertError naming the whole text when it does not read as a finite value.
Extended ParseNumber(std::string_view text);

std::string FormatInteger(std::int64_t value);

// The 64 bits as an unsigned hexadecimal number, zero-filled to `width`
// digits when width is at most 16; never cut.
std::string FormatHex(std::int64_t value, int width);

// Truncation toward zero; throws EInvalidOp when the result does not fit.
std::int64_t TruncToInt64(Extended value);

// value minus its truncation toward zero (exact).
Extended FracPart(Extended value);

namespace detail {

// value × 10^k with the factors 10^(k mod 32), 10^(32·j), 10^(512·m), each
// the nearest extended value and each product rounded by itself.
Extended ScalePow10(Extended x, int k);

// 0.d1d2…dk × 10^exponent; digits empty exactly when the value reads as 0.
struct DecimalForm {
  bool negative = false;
  int exponent = 0;
  int count = 0;
  char digits[18] = {};

  std::string_view Digits() const { return {digits, static_cast<std::size_t>(count)}; }
};

constexpr int kNoDecimalLimit = -1;

// Rounds half away from zero on the 18 raw digits to at most `precision`
// significant digits and, unless decimals is kNoDecimalLimit, at most
// `decimals` places after the point.
DecimalForm ToDecimalForm(Extended value, int precision, int decimals);

}  // namespace detail
}  // namespace pelk
