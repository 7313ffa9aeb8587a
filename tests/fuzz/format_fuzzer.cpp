// FormatGeneral and FormatFixed on arbitrary 80-bit patterns. Input: the ten
// bytes of the value as they lie in memory, then a byte for the precision
// and one for the decimals of FormatFixed.
//
// For every finite value: only the characters of a number, the written-number
// form, at most P significant digits, and a text that ParseNumber reads back
// to within the rounding the text shows, unless the rounded text lies beyond
// the extended range. FormatGeneral is also idempotent through ParseNumber.
// Encodings the x87 refuses as operands (an exponent with the leading bit
// clear, a zero exponent with it set) and infinities and NaNs are only run,
// for crashes and sanitizer reports.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "number_text_shape.h"
#include "pelk/calc_errors.h"
#include "pelk/extended.h"
#include "pelk/fpu_setting.h"
#include "pelk/number_text.h"

namespace {

using pelk::Extended;
using pelk::fuzz::Require;

bool IsValidFinite(pelk::ExtendedImage image) {
  const int exponent = image.signExponent & 0x7fff;
  const bool leadingBit = (image.significand >> 63) != 0;
  if (exponent == 0x7fff) return false;
  return exponent == 0 ? !leadingBit : leadingBit;
}

// The text reads back within half a unit of its last place, where that place
// is the P-th significant digit or the N-th decimal (N < 0: no decimal
// limit), whichever is coarser. The rounding is decided on 18 raw digits,
// which may be a unit off in the 18th digit; hence the small extra allowance.
// Values of a zero exponent field read as 0 by rule, and a text below the
// normal range reads back as a subnormal: both are left out.
void CheckReadBack(const std::string& text, Extended value, int precision, int decimals) {
  Extended parsed;
  try {
    parsed = pelk::ParseNumber(text);
  } catch (const pelk::EConvertError&) {
    Require(std::isinf(std::strtold(text.c_str(), nullptr)),
            "a text within the extended range does not read", text);
    return;
  }
  if (!std::isnormal(value) || (parsed != 0 && !std::isnormal(parsed))) return;
  const Extended magnitude = std::fabs(value);
  const Extended decimalPlace = decimals < 0 ? 0 : std::pow(10.0L, -decimals);
  const Extended lastPlace = std::max(decimalPlace, magnitude * std::pow(10.0L, 1 - precision));
  const Extended allowed = lastPlace * 0.5L + magnitude * 1.2e-17L;
  Require(std::fabs(parsed - value) <= allowed, "the text is not the value rounded", text);
}

void CheckText(std::string_view text, Extended value, int precision, std::string_view what) {
  Require(text.find_first_not_of("0123456789-.E") == std::string_view::npos, what, text);
  Require(pelk::shape::IsWrittenNumber(text), "a malformed number text", text);
  Require(pelk::shape::SignificantDigits(text) <= precision, "too many significant digits", text);
  if (text[0] == '-') Require(std::signbit(value), "a minus sign on a positive value", text);
  if (std::signbit(value) && pelk::shape::HasNonZeroDigit(text)) {
    Require(text[0] == '-', "a negative value written without its sign", text);
  }
}

void CheckGeneral(Extended value) {
  const std::string text = pelk::FormatGeneral(value);
  CheckText(text, value, 15, "FormatGeneral wrote a character outside a number");
  Require(!pelk::shape::HasTrailingZeroAfterPoint(text), "FormatGeneral left a trailing 0", text);
  CheckReadBack(text, value, 15, -1);
  try {
    const Extended parsed = pelk::ParseNumber(text);
    if (std::isnormal(parsed) || parsed == 0) {
      Require(pelk::FormatGeneral(parsed) == text, "FormatGeneral is not idempotent", text);
    }
  } catch (const pelk::EConvertError&) {
    // beyond the range; CheckReadBack has made sure of that
  }
}

void CheckFixed(Extended value, int precision, int decimals) {
  const std::string text = pelk::FormatFixed(value, precision, decimals);
  const int p = std::clamp(precision, 2, 18);
  CheckText(pelk::shape::WithoutTrailingZeros(text), value, p,
            "FormatFixed wrote a character outside a number");
  if (text.find('E') == std::string::npos) {
    Require(pelk::shape::DecimalsOf(text) == std::min(decimals, 18), "not N decimals", text);
  }
  CheckReadBack(text, value, p, std::min(decimals, 18));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  pelk::ApplyStandardFpuSetting();
  pelk::ExtendedImage image{};
  std::memcpy(&image.significand, data, 8);
  std::memcpy(&image.signExponent, data + 8, 2);
  const Extended value = pelk::FromImage(image);
  // Precisions outside 2 to 18 count as the nearest end; decimals are 0 to 18.
  const int precision = size > 10 ? static_cast<std::int8_t>(data[10]) : 15;
  const int decimals = size > 11 ? data[11] % 19 : 14;

  if (!IsValidFinite(image)) {
    const std::string general = pelk::FormatGeneral(value);
    const std::string fixed = pelk::FormatFixed(value, precision, decimals);
    if ((image.signExponent & 0x7fff) != 0x7fff) {
      Require(general.find_first_not_of("0123456789-.E") == std::string::npos, "bad character");
      Require(fixed.find_first_not_of("0123456789-.E") == std::string::npos, "bad character");
    }
    return 0;
  }
  CheckGeneral(value);
  CheckFixed(value, precision, decimals);
  return 0;
}
