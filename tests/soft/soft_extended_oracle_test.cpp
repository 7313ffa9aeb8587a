// The soft extended operations against the x87 unit itself: the same
// random operands of every class through both, and every result image and
// every set of failure flags must be equal. PELK_ORACLE_OPERANDS sets the
// number of operands per operation (for long runs by hand).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "extended_operands.h"
#include "pelk/soft_float80.h"
#include "x87_unit.h"

namespace pelk {
namespace {

std::uint64_t OperandCount() {
  if (const char* text = std::getenv("PELK_ORACLE_OPERANDS"))
    return std::strtoull(text, nullptr, 10);
  return PELK_ORACLE_DEFAULT_OPERANDS;
}

std::string Hex(ExtendedImage v) {
  char text[24];
  std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(v.signExponent),
                static_cast<unsigned long long>(v.significand));
  return text;
}

std::string Describe(const x87::Outcome& o) {
  return Hex(o.value) + " flags " + std::to_string(o.failures);
}

// Counts disagreements and reports the first few.
class Disagreements {
 public:
  explicit Disagreements(const char* operation) : operation_(operation) {}
  void Check(const std::string& operands, const x87::Outcome& unit, const x87::Outcome& soft) {
    if (unit == soft) return;
    if (++count_ <= 8) {
      ADD_FAILURE() << operation_ << "(" << operands << "): unit " << Describe(unit) << ", soft "
                    << Describe(soft);
    }
  }
  ~Disagreements() { EXPECT_EQ(count_, 0u) << operation_ << " disagreements"; }

 private:
  const char* operation_;
  std::uint64_t count_ = 0;
};

using BinaryUnit = x87::Outcome (*)(ExtendedImage, ExtendedImage);
using BinarySoft = ExtendedImage (*)(ExtendedImage, ExtendedImage, std::uint16_t&);
using UnarySoft = ExtendedImage (*)(ExtendedImage, std::uint16_t&);

class SoftExtendedOracle : public ::testing::Test {
 protected:
  // The unit in the engine's setting: 64-bit precision, nearest-even,
  // everything masked (also in a build whose engine does not use the unit).
  void SetUp() override {
    const std::uint16_t control = 0x037f;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
  }

  static void CompareBinary(const char* name, BinaryUnit unit, BinarySoft soft,
                            std::uint64_t seed) {
    test::ExtendedOperands operands(seed);
    Disagreements disagreements(name);
    for (std::uint64_t i = OperandCount(); i-- > 0;) {
      const ExtendedImage a = operands.Next();
      const ExtendedImage b = operands.NextNear(a);
      std::uint16_t status = 0;
      const ExtendedImage value = soft(a, b, status);
      disagreements.Check(Hex(a) + ", " + Hex(b), unit(a, b), {value, status});
    }
  }

  static void CompareUnary(const char* name, x87::Outcome (*unit)(ExtendedImage), UnarySoft soft,
                           std::uint64_t seed) {
    test::ExtendedOperands operands(seed);
    Disagreements disagreements(name);
    for (std::uint64_t i = OperandCount(); i-- > 0;) {
      const ExtendedImage a = operands.Next();
      std::uint16_t status = 0;
      const ExtendedImage value = soft(a, status);
      disagreements.Check(Hex(a), unit(a), {value, status});
    }
  }
};

TEST_F(SoftExtendedOracle, AddMatchesTheUnit) { CompareBinary("add", x87::Add, soft::Add, 1); }
TEST_F(SoftExtendedOracle, SubtractMatchesTheUnit) {
  CompareBinary("subtract", x87::Subtract, soft::Subtract, 2);
}
TEST_F(SoftExtendedOracle, MultiplyMatchesTheUnit) {
  CompareBinary("multiply", x87::Multiply, soft::Multiply, 3);
}
TEST_F(SoftExtendedOracle, DivideMatchesTheUnit) {
  CompareBinary("divide", x87::Divide, soft::Divide, 4);
}
TEST_F(SoftExtendedOracle, SqrtMatchesTheUnit) { CompareUnary("sqrt", x87::Sqrt, soft::Sqrt, 5); }

// A fault confined to a narrow band of significands (one whose leading bits
// take the root's estimate down a wrong path) slips between the random
// operands of the test above. Every value of the top kPrefixBits bits below
// the leading one, with the bits below them none, all, alternate, lowest,
// highest and random, at an odd and an even biased exponent (the root
// shifts the significand by a different amount for each).
TEST_F(SoftExtendedOracle, SqrtMatchesTheUnitForEverySignificandPrefix) {
  constexpr int kPrefixBits = 16;
  constexpr int kLowBits = 63 - kPrefixBits;
  constexpr std::uint64_t kLowMask = (std::uint64_t{1} << kLowBits) - 1;
  const std::uint64_t lowPatterns[] = {0, kLowMask, 0x5555555555555555u & kLowMask, 1,
                                       std::uint64_t{1} << (kLowBits - 1)};
  Disagreements disagreements("sqrt by prefix");
  std::mt19937_64 mixed(2026);
  for (const std::uint16_t biased : {std::uint16_t{kBias}, std::uint16_t{kBias + 1}}) {
    for (std::uint64_t prefix = 0; prefix < (std::uint64_t{1} << kPrefixBits); ++prefix) {
      const std::uint64_t top = (std::uint64_t{1} << 63) | (prefix << kLowBits);
      auto check = [&](std::uint64_t low) {
        const ExtendedImage x{biased, top | low};
        std::uint16_t status = 0;
        const ExtendedImage value = soft::Sqrt(x, status);
        const x87::Outcome unit = x87::Sqrt(x);
        // (the operand's text only for a disagreement: it costs more than the root)
        if (unit != x87::Outcome{value, status}) disagreements.Check(Hex(x), unit, {value, status});
      };
      for (const std::uint64_t low : lowPatterns) check(low);
      check(mixed() & kLowMask);
    }
  }
}

TEST_F(SoftExtendedOracle, RoundToIntegerMatchesTheUnit) {
  CompareUnary("round", x87::RoundToInteger, soft::RoundToInteger, 6);
}

// Truncation reports nothing, so only the value is compared.
TEST_F(SoftExtendedOracle, TruncateToIntegerMatchesTheUnit) {
  test::ExtendedOperands operands(10);
  Disagreements disagreements("truncate");
  for (std::uint64_t i = OperandCount(); i-- > 0;) {
    const ExtendedImage a = operands.Next();
    disagreements.Check(Hex(a), {x87::TruncateToInteger(a).value, 0},
                        {soft::TruncateToInteger(a), 0});
  }
}

// Scale takes small integral powers (as the exponential does), any value,
// and the power as any operand.
TEST_F(SoftExtendedOracle, ScaleMatchesTheUnit) {
  test::ExtendedOperands operands(7);
  Disagreements disagreements("scale");
  for (std::uint64_t i = OperandCount(); i-- > 0;) {
    const ExtendedImage x = operands.Next();
    ExtendedImage n = operands.Next();
    if (operands.Bits() % 2) {
      const auto power = static_cast<std::int64_t>(operands.Bits() % 70000) - 35000;
      n = soft::FromInt64(power);
    }
    std::uint16_t status = 0;
    const ExtendedImage value = soft::Scale(x, n, status);
    disagreements.Check(Hex(x) + ", " + Hex(n), x87::Scale(x, n), {value, status});
  }
}

TEST_F(SoftExtendedOracle, IntegerConversionsMatchTheUnit) {
  test::ExtendedOperands operands(8);
  Disagreements disagreements("integer conversions");
  for (std::uint64_t i = OperandCount(); i-- > 0;) {
    const auto n = static_cast<std::int64_t>(operands.Bits() >> (operands.Bits() % 64));
    const std::int64_t signedN = operands.Bits() % 2 ? n : -n;
    disagreements.Check(std::to_string(signedN), {x87::FromInt64(signedN), 0},
                        {soft::FromInt64(signedN), 0});

    const ExtendedImage x = operands.Next();
    std::uint16_t unitFlags = 0, softFlags = 0;
    const std::int64_t unit = x87::TruncToInt64(x, unitFlags);
    const std::int64_t soft = soft::TruncToInt64(x, softFlags);
    // The integer is compared as the significand of a pseudo-result.
    disagreements.Check("trunc " + Hex(x), {{0, static_cast<std::uint64_t>(unit)}, unitFlags},
                        {{0, static_cast<std::uint64_t>(soft)}, softFlags});
  }
}

TEST_F(SoftExtendedOracle, ComparisonsMatchTheUnit) {
  test::ExtendedOperands operands(9);
  Disagreements disagreements("compare");
  for (std::uint64_t i = OperandCount(); i-- > 0;) {
    const ExtendedImage a = operands.Next();
    const ExtendedImage b = operands.Bits() % 4 == 0 ? a : operands.NextNear(a);
    const long double x = x87::Load(a), y = x87::Load(b);
    const int unit = x < y ? 0 : x == y ? 1 : x > y ? 2 : 3;
    const int soft = static_cast<int>(soft::Compare(a, b));
    disagreements.Check(Hex(a) + ", " + Hex(b), {{0, static_cast<std::uint64_t>(unit)}, 0},
                        {{0, static_cast<std::uint64_t>(soft)}, 0});
  }
}

TEST_F(SoftExtendedOracle, ConstantsAreTheUnitsOwn) {
  EXPECT_EQ(soft::kLog2E, x87::Log2E());
  EXPECT_EQ(soft::kLn2, x87::Ln2());
  EXPECT_EQ(soft::kLog10Of2, x87::Log10Of2());
}

}  // namespace
}  // namespace pelk
