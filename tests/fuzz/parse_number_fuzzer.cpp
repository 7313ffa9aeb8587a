// ParseNumber on arbitrary bytes: a finite value or EConvertError naming the
// text, nothing else. Where the text has at most 19 significant digits and a
// decimal scale within ±27, the value must be the nearest extended value;
// elsewhere it must stay close to it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "pelk/calc_errors.h"
#include "pelk/extended.h"
#include "pelk/fpu_setting.h"
#include "pelk/number_text.h"

namespace {

using pelk::Extended;
using pelk::fuzz::Require;

// An accepted text taken apart: the mantissa digits without leading zeros,
// the power of ten that applies to them, and the sign.
struct Reading {
  bool negative = false;
  std::string digits;
  long long scale = 0;
};

Reading Read(std::string_view text) {
  Reading r;
  std::size_t i = 0;
  while (text[i] == ' ') ++i;
  if (text[i] == '+' || text[i] == '-') r.negative = text[i++] == '-';
  bool inFraction = false;
  for (; i < text.size() && (text[i] == '.' || (text[i] >= '0' && text[i] <= '9')); ++i) {
    if (text[i] == '.') {
      inFraction = true;
      continue;
    }
    if (inFraction) --r.scale;
    if (!r.digits.empty() || text[i] != '0') r.digits += text[i];
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long exponent = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponent = exponent * 10 + (text[i] - '0');
    }
    r.scale += negative ? -exponent : exponent;
  }
  return r;
}

bool IsNormal(Extended v) { return std::isnormal(v); }

void CheckValue(std::string_view text, Extended value) {
  Require(std::isfinite(value), "ParseNumber gave a value that is not finite", text);
  const Reading r = Read(text);
  Require(std::signbit(value) == r.negative, "the sign of the value is not the sign read", text);
  if (r.digits.empty()) {
    Require(value == 0, "a text of zeros gave a value other than zero", text);
    return;
  }
  const std::string decimal = r.digits + "e" + std::to_string(r.scale);
  const Extended nearest = std::strtold(decimal.c_str(), nullptr);
  const Extended magnitude = std::fabs(value);
  if (r.digits.size() <= 19 && r.scale >= -27 && r.scale <= 27) {
    Require(magnitude == nearest, "not the nearest extended value", text);
  } else if (IsNormal(nearest) && IsNormal(magnitude)) {
    // Each accumulated digit and each of the three scaling factors rounds
    // once; allow that many halves of the last bit and a few more.
    const Extended allowed = (static_cast<Extended>(r.digits.size()) + 8) * 0x1p-64L * nearest;
    Require(std::fabs(magnitude - nearest) <= allowed, "far from the decimal value", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pelk::ApplyStandardFpuSetting();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Extended value;
  try {
    value = pelk::ParseNumber(text);
  } catch (const pelk::EConvertError& failure) {
    const std::string expected = "'" + std::string(text) + "' は浮動小数点数ではありません";
    // what() ends at the first NUL byte of the text, and so does the comparison.
    Require(std::strcmp(failure.what(), expected.c_str()) == 0,
            "the failure does not name the text", text);
    return 0;
  }
  CheckValue(text, value);
  return 0;
}
