// Properties of the number texts over millions of random values: the texts
// read back to themselves, FormatFixed and FormatGeneral agree where both
// show the same digits, and the HEX text reads back as its integer.
//
// A read-back holds just as well under a wrong rounding rule (half to even,
// or judged on the exact value instead of the 18 raw digits), since both
// directions go through the same texts. The digits themselves are checked
// against the independent reference model: by the golden table
// (number_text_golden_test.cpp) and, for values of the same kinds as here,
// by NumberTextSamples.EngineTextsMatchTheReference
// (tests/engine_reference/check_number_text_samples.py).

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "extended_test_math.h"
#include "number_text_shape.h"
#include "number_text_values.h"
#include "pelk/calc_errors.h"
#include "pelk/extended.h"
#include "pelk/fpu_setting.h"
#include "pelk/number_text.h"
#include "replay_core.h"

// The build sets the count: fewer under the sanitizers, which are slower.
#ifndef PELK_PROPERTY_SAMPLES
#error "PELK_PROPERTY_SAMPLES is set by tests/CMakeLists.txt"
#endif

namespace pelk {
namespace {

constexpr int kSamples = PELK_PROPERTY_SAMPLES;

// Counts failures and keeps the first few, so that a broken property gives a
// short report rather than millions of lines.
class Failures {
 public:
  void Add(const std::string& what, Extended value, const std::string& detail) {
    Add(what + " for " + replay::ImageHex(value) + ": " + detail);
  }
  void Add(const std::string& line) {
    if (++count_ <= 5) report_ += line + "\n";
  }
  int count() const { return count_; }
  const std::string& report() const { return report_; }

 private:
  int count_ = 0;
  std::string report_;
};

class NumberTextPropertyTest : public ::testing::Test {
 protected:
  void SetUp() override { ApplyStandardFpuSetting(); }
};

// A subnormal read-back comes from a text just below the normal range, which
// the formatter shows but which has no normal value to come back to.
bool IsSubnormal(Extended v) { return v != 0 && !test::IsNormal(v); }

TEST_F(NumberTextPropertyTest, GeneralTextReadsBackToItself) {
  ValueSource source(0x5eed0001);
  Failures failures;
  for (int i = 0; i < kSamples; ++i) {
    const Extended v = source.Next();
    const std::string text = FormatGeneral(v);
    try {
      const Extended parsed = ParseNumber(text);
      if (IsSubnormal(parsed)) continue;
      const std::string again = FormatGeneral(parsed);
      if (again != text) failures.Add("FormatGeneral(ParseNumber(" + text + "))", v, again);
    } catch (const EConvertError&) {
      // Only a text rounded beyond the largest extended value may fail.
      if (!std::isinf(std::strtold(text.c_str(), nullptr))) {
        failures.Add("ParseNumber refused", v, text);
      }
    }
  }
  EXPECT_EQ(failures.count(), 0) << failures.report();
}

TEST_F(NumberTextPropertyTest, FixedTextReadsBackToItself) {
  ValueSource source(0x5eed0002);
  Failures failures;
  for (int i = 0; i < kSamples; ++i) {
    const Extended v = source.Next();
    const int decimals = source.Below(15);
    const std::string text = FormatFixed(v, 15, decimals);
    try {
      const Extended parsed = ParseNumber(text);
      if (IsSubnormal(parsed)) continue;
      const std::string again = FormatFixed(parsed, 15, decimals);
      if (again != text) failures.Add("FormatFixed(ParseNumber(" + text + "))", v, again);
    } catch (const EConvertError&) {
      if (!std::isinf(std::strtold(text.c_str(), nullptr))) {
        failures.Add("ParseNumber refused", v, text);
      }
    }
  }
  EXPECT_EQ(failures.count(), 0) << failures.report();
}

// The decimal exponent E of a fixed-form text (0.d1d2… × 10^E): the number
// of integer digits, or minus the zeros between the point and the first
// digit when the integer part is 0.
int DecimalExponentOf(const std::string& text) {
  const std::string_view digits = text[0] == '-' ? std::string_view(text).substr(1) : text;
  const std::size_t point = std::min(digits.find('.'), digits.size());
  if (digits.substr(0, point) != "0") return static_cast<int>(point);
  const std::size_t first = digits.find_first_of("123456789");
  return first == std::string_view::npos ? 0 : -static_cast<int>(first - point - 1);
}

// Where the decimals do not bind (E + N ≥ 15), both round to the same 15
// significant digits; FormatFixed then only fills the decimals with zeros.
TEST_F(NumberTextPropertyTest, FixedAndGeneralAgreeWhereBothShowFifteenDigits) {
  ValueSource source(0x5eed0003);
  Failures failures;
  int compared = 0;
  for (int i = 0; i < kSamples; ++i) {
    const Extended v = source.Next();
    const std::string general = FormatGeneral(v);
    if (general.find('E') != std::string::npos) continue;
    const int fewest = std::max(0, 15 - DecimalExponentOf(general));
    for (const int decimals : {fewest, fewest + source.Below(19 - fewest)}) {
      const std::string fixed = FormatFixed(v, 15, decimals);
      ++compared;
      if (shape::WithoutTrailingZeros(fixed) != general) {
        failures.Add("FormatFixed(v, 15, " + std::to_string(decimals) + ") is " + fixed, v,
                     "FormatGeneral gives " + general);
      }
    }
  }
  EXPECT_GT(compared, kSamples / 2);  // the sources must reach the fixed form
  EXPECT_EQ(failures.count(), 0) << failures.report();
}

TEST_F(NumberTextPropertyTest, HexTextReadsBackAsTheInteger) {
  ValueSource source(0x5eed0004);
  Failures failures;
  for (int i = 0; i < kSamples; ++i) {
    // All widths of integer, positive and negative alike.
    const std::uint64_t n = source.Bits() >> source.Below(64);
    const auto value = static_cast<std::int64_t>(source.Below(4) == 0 ? 0 - n : n);
    const std::string text = FormatHex(value, 13);
    std::uint64_t read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, 16);
    const bool wellFormed = text.find_first_not_of("0123456789ABCDEF") == std::string::npos &&
                            (text.size() == 13 || (text.size() > 13 && text[0] != '0'));
    if (!wellFormed || error != std::errc() || end != text.data() + text.size() ||
        read != static_cast<std::uint64_t>(value)) {
      failures.Add("FormatHex(" + std::to_string(value) + ", 13) gives " + text);
    }
  }
  EXPECT_EQ(failures.count(), 0) << failures.report();
}

}  // namespace
}  // namespace pelk
