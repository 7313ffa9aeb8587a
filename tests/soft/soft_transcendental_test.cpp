// The soft transcendental operations against the x87 unit: on random
// arguments of the engine's ranges the failure flags must be equal and the
// values at most one unit in the last place apart. The count of each
// distance is printed; PELK_TRANSCENDENTAL_ARGUMENTS sets the number of
// arguments per operation (for long runs by hand).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

#include "extended_operands.h"
#include "pelk/soft_float80.h"
#include "transcendental_arguments.h"
#include "ulp_distance.h"
#include "x87_unit.h"

namespace pelk {
namespace {

std::uint64_t ArgumentCount() {
  if (const char* text = std::getenv("PELK_TRANSCENDENTAL_ARGUMENTS")) {
    return std::strtoull(text, nullptr, 10);
  }
  return PELK_TRANSCENDENTAL_DEFAULT_ARGUMENTS;
}

struct Distances {
  std::map<std::int64_t, std::uint64_t> counts;  // ulp distance → arguments
  std::uint64_t flagDifferences = 0;

  void Add(const x87::Outcome& unit, ExtendedImage soft, std::uint16_t softFlags) {
    ++counts[test::UlpDistance(unit.value, soft)];
    if (unit.failures != softFlags) ++flagDifferences;
  }

  void Report(const char* operation) const {
    std::printf("%s:", operation);
    for (const auto& [distance, count] : counts) {
      std::printf(" %lld ulp %llu;", static_cast<long long>(distance),
                  static_cast<unsigned long long>(count));
    }
    std::printf("\n");
    EXPECT_EQ(flagDifferences, 0u) << operation;
    for (const auto& [distance, count] : counts) {
      EXPECT_TRUE(distance == 0 || distance == 1)
          << operation << ": " << count << " at distance " << distance;
    }
  }
};

using Generator = std::function<ExtendedImage(test::TranscendentalArguments&)>;

class SoftTranscendentals : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::uint16_t control = 0x037f;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
  }

  static void CompareUnary(const char* name, x87::Outcome (*unit)(ExtendedImage),
                           ExtendedImage (*soft)(ExtendedImage, std::uint16_t&),
                           const Generator& next, std::uint64_t seed) {
    test::TranscendentalArguments arguments(seed);
    Distances distances;
    for (std::uint64_t i = ArgumentCount(); i-- > 0;) {
      const ExtendedImage x = next(arguments);
      std::uint16_t status = 0;
      const ExtendedImage value = soft(x, status);
      distances.Add(unit(x), value, status);
    }
    distances.Report(name);
  }
};

TEST_F(SoftTranscendentals, SineIsWithinOneUlpOfTheUnit) {
  CompareUnary("fsin", x87::Sin, soft::Sin, &test::TranscendentalArguments::Angle, 11);
}

TEST_F(SoftTranscendentals, CosineIsWithinOneUlpOfTheUnit) {
  CompareUnary("fcos", x87::Cos, soft::Cos, &test::TranscendentalArguments::Angle, 12);
}

TEST_F(SoftTranscendentals, TangentIsWithinOneUlpOfTheUnit) {
  CompareUnary("fptan", x87::Tan, soft::Tan, &test::TranscendentalArguments::Angle, 13);
}

TEST_F(SoftTranscendentals, TwoPowMinusOneIsWithinOneUlpOfTheUnit) {
  CompareUnary("f2xm1", x87::TwoPowMinusOne, soft::TwoPowMinusOne,
               &test::TranscendentalArguments::PowerArgument, 14);
}

// The arctangent of the points ATAN forms, (x, 1), and of any points.
TEST_F(SoftTranscendentals, ArcTangentIsWithinOneUlpOfTheUnit) {
  test::TranscendentalArguments arguments(15);
  Distances distances;
  const ExtendedImage one{0x3fff, 0x8000000000000000u};
  for (std::uint64_t i = ArgumentCount(); i-- > 0;) {
    const ExtendedImage y = arguments.Ordinate();
    const ExtendedImage x = arguments.Bits() % 2 ? one : arguments.Ordinate();
    std::uint16_t status = 0;
    const ExtendedImage value = soft::Atan2(y, x, status);
    distances.Add(x87::Atan2(y, x), value, status);
  }
  distances.Report("fpatan");
}

// ln x and log10 x as the engine forms them: the unit's constant times log2 x.
TEST_F(SoftTranscendentals, LogarithmIsWithinOneUlpOfTheUnit) {
  test::TranscendentalArguments arguments(16);
  Distances distances;
  for (std::uint64_t i = ArgumentCount(); i-- > 0;) {
    const ExtendedImage factor = arguments.Bits() % 2 ? soft::kLn2 : soft::kLog10Of2;
    const ExtendedImage x = arguments.Positive();
    std::uint16_t status = 0;
    const ExtendedImage value = soft::TimesLog2(factor, x, status);
    distances.Add(x87::TimesLog2(factor, x), value, status);
  }
  distances.Report("fyl2x");
}

// Operands of every class (zeros, denormals, huge and tiny values,
// infinities, NaNs, unsupported encodings): where the result is no rounded
// function value (NaN rules, failures, ±0, x itself) it must be the unit's
// bit for bit, and elsewhere at most one ulp away. 2^x − 1 is left out: the
// unit defines it for |x| ≤ 1 only.
TEST_F(SoftTranscendentals, EveryOperandClassGivesTheUnitsResult) {
  test::ExtendedOperands operands(17);
  struct Operation {
    const char* name;
    x87::Outcome (*unit)(ExtendedImage, ExtendedImage);
    ExtendedImage (*soft)(ExtendedImage, ExtendedImage, std::uint16_t&);
  };
  const Operation operations[] = {
      {"fsin", [](ExtendedImage x, ExtendedImage) { return x87::Sin(x); },
       [](ExtendedImage x, ExtendedImage, std::uint16_t& s) { return soft::Sin(x, s); }},
      {"fcos", [](ExtendedImage x, ExtendedImage) { return x87::Cos(x); },
       [](ExtendedImage x, ExtendedImage, std::uint16_t& s) { return soft::Cos(x, s); }},
      {"fptan", [](ExtendedImage x, ExtendedImage) { return x87::Tan(x); },
       [](ExtendedImage x, ExtendedImage, std::uint16_t& s) { return soft::Tan(x, s); }},
      {"fpatan", x87::Atan2, soft::Atan2},
      {"fyl2x", x87::TimesLog2, soft::TimesLog2},
  };
  for (const Operation& op : operations) {
    std::uint64_t unequal = 0;
    for (std::uint64_t i = ArgumentCount() / 4; i-- > 0;) {
      const ExtendedImage a = operands.Next();
      const ExtendedImage b = operands.Next();
      // At 2^63 and beyond the partial tangent pushes nothing, so the
      // harness's pop of the 1 it pushes in range takes the argument itself.
      const int biased = a.signExponent & 0x7fff;
      if (std::string_view(op.name) == "fptan" && biased >= kBias + 63 && biased != 0x7fff)
        continue;
      std::uint16_t status = 0;
      const ExtendedImage soft = op.soft(a, b, status);
      const x87::Outcome unit = op.unit(a, b);
      const std::int64_t distance = test::UlpDistance(unit.value, soft);
      const bool roundedValue = distance > 0 && (unit.value.signExponent & 0x7fff) != 0x7fff;
      if (unit.failures != status || (distance != 0 && !(roundedValue && distance == 1))) {
        if (++unequal <= 5) {
          ADD_FAILURE() << op.name << std::hex << "(" << a.signExponent << ":" << a.significand
                        << ", " << b.signExponent << ":" << b.significand << "): unit "
                        << unit.value.signExponent << ":" << unit.value.significand << " flags "
                        << unit.failures << ", soft " << soft.signExponent << ":"
                        << soft.significand << " flags " << status;
        }
      }
    }
    EXPECT_EQ(unequal, 0u) << op.name;
  }
}

}  // namespace
}  // namespace pelk
