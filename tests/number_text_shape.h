#pragma once

// Checks on the form of a number text, independent of how the engine writes
// it. Shared by the property tests and the fuzz targets.

#include <string_view>

namespace pelk::shape {

// The part before "E", or the whole text.
inline std::string_view Mantissa(std::string_view text) { return text.substr(0, text.find('E')); }

// Digits from the first non-zero one on, in the mantissa; 0 for a zero.
inline int SignificantDigits(std::string_view text) {
  int count = 0;
  for (char c : Mantissa(text)) {
    if (c >= '1' && c <= '9') {
      ++count;
    } else if (c == '0' && count > 0) {
      ++count;
    }
  }
  return count;
}

inline bool HasTrailingZeroAfterPoint(std::string_view text) {
  const std::string_view mantissa = Mantissa(text);
  return mantissa.find('.') != std::string_view::npos && mantissa.back() == '0';
}

// The text without the "0" characters that fill its decimals, and without
// the point when nothing remains after it: the digits it actually shows.
inline std::string_view WithoutTrailingZeros(std::string_view text) {
  if (text.find('.') == std::string_view::npos || text.find('E') != std::string_view::npos) {
    return text;
  }
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  return text;
}

inline bool HasNonZeroDigit(std::string_view text) {
  return Mantissa(text).find_first_of("123456789") != std::string_view::npos;
}

// Decimals after the point; 0 when there is no point.
inline int DecimalsOf(std::string_view text) {
  const std::string_view mantissa = Mantissa(text);
  const std::size_t point = mantissa.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
}

// ["-"] ("0" | nonzero digit, digits) ["." digit, digits] ["E" ["-"] digits
// without a leading zero]: the only texts the formatters may write.
inline bool IsWrittenNumber(std::string_view text) {
  std::size_t i = 0;
  auto digitAt = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  auto digitRun = [&]() {
    const std::size_t start = i;
    while (digitAt(i)) ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t integerStart = i;
  const std::size_t integerDigits = digitRun();
  if (integerDigits == 0) return false;
  if (integerDigits > 1 && text[integerStart] == '0') return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digitRun() == 0) return false;
  }
  if (i < text.size() && text[i] == 'E') {
    ++i;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t exponentStart = i;
    const std::size_t exponentDigits = digitRun();
    if (exponentDigits == 0) return false;
    if (exponentDigits > 1 && text[exponentStart] == '0') return false;
  }
  return i == text.size();
}

}  // namespace pelk::shape
