// The arithmetic and scientific commands: results as the X text shows them,
// the failures each command turns into the overflow state, and the ones it
// lets through with the engine unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "checked_math.h"
#include "engine_internals.h"
#include "engine_test_support.h"
#include "extended_functions.h"
#include "pelk/calc_errors.h"
#include "pelk/number_text.h"

namespace pelk {
namespace {

using testing::EngineAfter;
using testing::kInvalidOpMessage;
using testing::kKeysToHugeX;
using testing::kOverflowMessage;
using testing::OverflowStateOf;
using testing::Press;
using testing::SplitLast;
using testing::StateOf;
using testing::WithHugeX;

struct ResultCase {
  std::string keys;
  std::string xText;
};

void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.keys << " -> " << c.xText; }

class CommandResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(CommandResult, gives_the_x_text_and_records_it_as_last_x) {
  const ResultCase& c = GetParam();
  TCalcEngine engine = EngineAfter(c.keys);
  EXPECT_EQ(Internals(engine).StackText[0], c.xText);
  EXPECT_FALSE(Internals(engine).ErrorState);
  EXPECT_TRUE(Internals(engine).LiftPending);
  EXPECT_EQ(ImageOf(Internals(engine).LastXValue), ImageOf(Internals(engine).StackValue[0]));
  EXPECT_EQ(ImageOf(Internals(engine).StackValue[0]), ImageOf(ParseNumber(c.xText)));
}

INSTANTIATE_TEST_SUITE_P(
    BasicOperations, CommandResult,
    ::testing::Values(ResultCase{"2 Enter 3 Subtract", "-1"}, ResultCase{"6 Enter 3 Divide", "2"},
                      ResultCase{"1 Enter 3 Divide", "0.33333333333333"},
                      ResultCase{"5 Enter 3 ± Divide", "-1.6666666666667"},
                      ResultCase{"12345.678 Enter 1 Multiply", "12345.678"},
                      ResultCase{"0.1 Enter 0.2 Add", "0.3"},
                      ResultCase{"99999999999999 Enter 10 Multiply", "999999999999990"},
                      ResultCase{"999999999999999 Enter .7 Add", "1E15"}));

INSTANTIATE_TEST_SUITE_P(SquareRootReciprocal, CommandResult,
                         ::testing::Values(ResultCase{"2 Sqrt", "1.4142135623731"},
                                           ResultCase{"0 ± Sqrt", "0"},
                                           ResultCase{"4 Reciprocal", "0.25"},
                                           ResultCase{"31622776 Square", "999999961946176"},
                                           ResultCase{"3 ± Square", "9"}));

INSTANTIATE_TEST_SUITE_P(
    Power, CommandResult,
    ::testing::Values(
        ResultCase{"2 Enter 10 Power", "1024"}, ResultCase{"10 Enter 2 Power", "100"},
        ResultCase{"10 Enter 14 Power", "100000000000000"}, ResultCase{"8 ± Enter 3 Power", "-512"},
        ResultCase{"2 Enter 3 ± Power", "0.125"}, ResultCase{"2 ± Enter 2 ± Power", "0.25"},
        ResultCase{"10 Enter 2 ± Power", "0.01"},
        ResultCase{"2 Enter 0.5 Power", "1.4142135623731"},
        ResultCase{"1 ± Enter 2147483647 Power", "-1"}, ResultCase{"0 Enter 0 Power", "1"},
        ResultCase{"0 ± Enter 0 Power", "1"}, ResultCase{"5 Enter 0 ± Power", "1"},
        ResultCase{"0 Enter 2 Power", "0"}, ResultCase{"0 Enter 0.5 Power", "0"}));

INSTANTIATE_TEST_SUITE_P(
    Trigonometry, CommandResult,
    ::testing::Values(
        ResultCase{"Pi", "3.14159265358979"}, ResultCase{"30 Sin", "-0.98803162409286"},
        ResultCase{"0 Cos", "1"}, ResultCase{"1 Tan", "1.5574077246549"},
        ResultCase{"1 ArcTan", "0.78539816339745"}, ResultCase{"1 ArcSin", "1.5707963267949"},
        ResultCase{"1 ± ArcSin", "-1.5707963267949"}, ResultCase{"1 ArcCos", "0"},
        ResultCase{"1 ± ArcCos", "3.14159265358979"}, ResultCase{"0.5 ArcSin", "0.5235987755983"},
        ResultCase{WithHugeX("Sin"), "0"}, ResultCase{WithHugeX("Cos"), "0"},
        ResultCase{WithHugeX("± Sin"), "0"}, ResultCase{WithHugeX("± Cos"), "0"}));

INSTANTIATE_TEST_SUITE_P(ExponentialLogarithm, CommandResult,
                         ::testing::Values(ResultCase{"1 Exp", "2.71828182845905"},
                                           ResultCase{"34 Exp", "583461742527455"},
                                           ResultCase{"12000 ± Exp", "0"}, ResultCase{"0 Exp", "1"},
                                           ResultCase{WithHugeX("± Exp"), "0"},
                                           ResultCase{"10 Ln", "2.30258509299405"},
                                           ResultCase{"1000 Log", "3"}, ResultCase{"1 Ln", "0"},
                                           ResultCase{"0.001 Log", "-3"}));

// A caught failure: only the X display ("Over Flow") and the overflow flag
// change; the stack, LAST X, the memory and the other displays stay.
class CaughtFailure : public ::testing::TestWithParam<testing::KeySequence> {};

TEST_P(CaughtFailure, enters_the_overflow_state_and_changes_nothing_else) {
  const auto [before, command] = SplitLast(GetParam().keys);
  TCalcEngine engine = EngineAfter(before);
  ASSERT_FALSE(Internals(engine).ErrorState);
  const std::string expected = OverflowStateOf(engine);
  EXPECT_EQ(Press(engine, command), std::nullopt);
  EXPECT_EQ(StateOf(engine), expected);
  EXPECT_EQ(engine.DisplayText[0], "Over Flow");
}

INSTANTIATE_TEST_SUITE_P(BasicOperations, CaughtFailure,
                         ::testing::Values("1 Enter 0 Divide", "1 Enter 0 ± Divide",
                                           "0 Enter 0 Divide", "0 Enter 999999999999999 Subtract",
                                           "999999999999999 Enter 1 Add",
                                           "10000000 ± Enter 10000000 Multiply",
                                           "99999999 Enter Multiply", WithHugeX("Enter 1 Multiply"),
                                           WithHugeX("Enter 2 Divide"), "0 Reciprocal",
                                           "0 ± Reciprocal", "2 ± Sqrt", "99999999 Square",
                                           WithHugeX("Sqrt"), WithHugeX("Square")));

INSTANTIATE_TEST_SUITE_P(Power, CaughtFailure,
                         ::testing::Values("10 Enter 15 Power", "8 ± Enter 3 Reciprocal Power",
                                           "1 ± Enter 2147483648 Power", "0 Enter 2 ± Power",
                                           "0.5 Enter 20000 ± Power", "10 Enter 5000 ± Power",
                                           "10 Enter 5000 Power", "0 Enter 0.5 ± Power",
                                           WithHugeX("Enter 2 Power")));

INSTANTIATE_TEST_SUITE_P(Scientific, CaughtFailure,
                         ::testing::Values("2 ArcSin", "2 ± ArcCos", "1.5707963267949 Tan",
                                           WithHugeX("Tan"), WithHugeX("± Tan"), "35 Exp", "50 Exp",
                                           "12000 Exp", WithHugeX("Exp"), "0 Ln", "0 Log", "0 ± Ln",
                                           "0 ± Log", "1 ± Ln", "1 ± Log"));

// A failure the command does not catch reaches the error box; the engine is
// exactly as before and not in the overflow state.
struct EscapeCase {
  std::string keys;
  std::string_view message;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.keys; }

class EscapingFailure : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapingFailure, leaves_the_engine_unchanged) {
  const auto [before, command] = SplitLast(GetParam().keys);
  TCalcEngine engine = EngineAfter(before);
  const std::string expected = StateOf(engine);
  EXPECT_EQ(Press(engine, command), GetParam().message);
  EXPECT_EQ(StateOf(engine), expected);
  EXPECT_FALSE(Internals(engine).ErrorState);
}

INSTANTIATE_TEST_SUITE_P(
    SumBeyondHexRange, EscapingFailure,
    ::testing::Values(EscapeCase{WithHugeX("Enter 1 Add"), kInvalidOpMessage},
                      EscapeCase{WithHugeX("Enter 1 Subtract"), kInvalidOpMessage},
                      EscapeCase{WithHugeX("± Enter 1 Add"), kInvalidOpMessage}));

// Operands near the end of the extended range, put straight into the stack.
struct ExtremeCase {
  const char* name;
  Extended y;
  Extended x;
  void (TCalcEngine::*command)();
  std::string_view message;  // empty: caught, the overflow state follows
};

constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kTiny = std::numeric_limits<Extended>::denorm_min();

void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }

class ExtremeOperands : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeOperands, fail_as_their_command_says) {
  const ExtremeCase& c = GetParam();
  TCalcEngine engine = EngineAfter("");
  Internals(engine).StackValue[1] = c.y;
  Internals(engine).StackValue[0] = c.x;
  const std::string unchanged = StateOf(engine);
  const std::string overflowed = OverflowStateOf(engine);
  std::optional<std::string> failure;
  try {
    (engine.*c.command)();
  } catch (const ECalcError& e) {
    failure = e.what();
  }
  if (c.message.empty()) {
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(StateOf(engine), overflowed);
  } else {
    EXPECT_EQ(failure, c.message);
    EXPECT_EQ(StateOf(engine), unchanged);
  }
}

INSTANTIATE_TEST_SUITE_P(
    NearTheRangeLimits, ExtremeOperands,
    ::testing::Values(
        ExtremeCase{"sum", kMax, kMax, &TCalcEngine::CmdAdd, kOverflowMessage},
        ExtremeCase{"difference", -kMax, kMax, &TCalcEngine::CmdSubtract, kOverflowMessage},
        ExtremeCase{"product", kMax, 2, &TCalcEngine::CmdMultiply, kOverflowMessage},
        ExtremeCase{"quotient", kMax, 0.5L, &TCalcEngine::CmdDivide, kOverflowMessage},
        ExtremeCase{"square", 0, 1e2500L, &TCalcEngine::CmdSquare, kOverflowMessage},
        ExtremeCase{"reciprocal", 0, kTiny, &TCalcEngine::CmdReciprocal, kOverflowMessage},
        // The square inside the arcsine overflows before the root can fail.
        ExtremeCase{"arcsine", 0, 1e2500L, &TCalcEngine::CmdArcSin, kOverflowMessage},
        ExtremeCase{"exponential", 0, kMax, &TCalcEngine::CmdExp, ""},
        ExtremeCase{"integral_power", kMax, 2, &TCalcEngine::CmdPower, ""},
        ExtremeCase{"power_by_logarithm", 2, kMax, &TCalcEngine::CmdPower, ""},
        ExtremeCase{"power_of_tiny_base", kTiny, -1, &TCalcEngine::CmdPower, ""},
        ExtremeCase{"tangent_at_the_limit", 0, 0x1p63L, &TCalcEngine::CmdTan, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArithmeticCommands, operand_order_is_y_then_x_and_last_x_is_the_result) {
  TCalcEngine engine = EngineAfter("2 Enter 3 Subtract");
  EXPECT_EQ(engine.DisplayText[0], "-1.");
  EXPECT_EQ(Internals(engine).StackValue[1], 0);
  EXPECT_EQ(Internals(engine).LastXValue, -1);
}

TEST(ArithmeticCommands, last_x_is_the_re_read_result_not_the_computed_one) {
  TCalcEngine engine = EngineAfter("1 Enter 3 Divide");
  EXPECT_EQ(ImageOf(Internals(engine).LastXValue), ImageOf(ParseNumber("0.33333333333333")));
  EXPECT_NE(Internals(engine).LastXValue, 1.0L / 3);
}

TEST(ArithmeticCommands, two_operand_commands_drop_the_stack_keeping_t) {
  TCalcEngine engine = EngineAfter("7 Enter 8 Enter 2 Enter 10 Power");
  EXPECT_EQ(Internals(engine).StackText, (std::array<std::string, 4>{"1024", "8", "7", "7"}));
}

TEST(ArithmeticCommands, one_operand_commands_keep_the_stack_and_the_next_digit_lifts) {
  TCalcEngine engine = EngineAfter("5 Enter 2 Sqrt");
  EXPECT_EQ(Internals(engine).StackText,
            (std::array<std::string, 4>{"1.4142135623731", "5", "0", "0"}));
  Press(engine, "3");
  EXPECT_EQ(engine.DisplayText[0], "3.");
  EXPECT_EQ(engine.DisplayText[1], "1.4142135623731");
  EXPECT_EQ(engine.DisplayText[2], "5.");
}

TEST(ArithmeticCommands, pi_lifts_the_stack_first) {
  TCalcEngine engine = EngineAfter("5 Pi");
  EXPECT_EQ(Internals(engine).StackText,
            (std::array<std::string, 4>{"3.14159265358979", "5", "0", "0"}));
  EXPECT_TRUE(Internals(engine).NewEntry);
  EXPECT_TRUE(Internals(engine).LiftPending);
}

TEST(OverflowState, division_by_zero_again_changes_nothing_and_add_commits_nothing) {
  TCalcEngine engine = EngineAfter("1 Enter 0 Divide");
  const std::string overflowed = StateOf(engine);
  for (const char* keys : {"Divide", "Add", "Sqrt", "7", "Enter", "Exp", "0 Ln"}) {
    EXPECT_EQ(Press(engine, keys), std::nullopt) << keys;
    EXPECT_EQ(StateOf(engine), overflowed) << keys;
  }
}

TEST(OverflowState, clear_x_shows_the_stack_as_before_the_failing_command) {
  TCalcEngine engine = EngineAfter("1 Enter 0 Divide ClearX");
  EXPECT_EQ(engine.DisplayText, (std::array<std::string, 4>{"0.", "1.", "0.", "0."}));
  Press(engine, "1 Divide");
  EXPECT_EQ(Internals(engine).StackText[0], "1");
}

TEST(OverflowState, pi_lifts_the_stack_without_refreshing_the_displays) {
  TCalcEngine engine = EngineAfter("1 Enter 0 Divide Pi");
  EXPECT_EQ(engine.DisplayText, (std::array<std::string, 4>{"Over Flow", "1.", "0.", "0."}));
  Press(engine, "ClearX");
  EXPECT_EQ(engine.DisplayText, (std::array<std::string, 4>{"0.", "0.", "1.", "0."}));
}

TEST(OverflowState, an_uncaught_failure_still_reaches_the_caller) {
  TCalcEngine engine = EngineAfter("1 Enter 0 Divide");
  Internals(engine).StackValue[0] = Internals(engine).StackValue[1] = kMax;
  const std::string before = StateOf(engine);
  EXPECT_THROW(engine.CmdAdd(), EOverflow);
  EXPECT_EQ(StateOf(engine), before);
}

// The functions themselves, on values the keypad cannot reach exactly.

TEST(PiConstant, has_the_bits_of_the_units_own_pi) {
  EXPECT_EQ(ImageOf(kPiConstant), (ExtendedImage{0x4000, 0xC90FDAA22168C235}));
  Extended unitPi;
  asm("fldpi" : "=t"(unitPi));
  EXPECT_EQ(ImageOf(kPiConstant), ImageOf(unitPi));
}

TEST(TrigonometryRange, sine_and_cosine_are_exactly_zero_from_two_to_the_63) {
  constexpr Extended kLimit = 0x1p63L;
  const Extended below = std::nextafter(kLimit, Extended{0});
  for (Extended x : {kLimit, -kLimit, 1e300L, kMax}) {
    EXPECT_EQ(ImageOf(SinOf(x)), ImageOf(Extended{0})) << static_cast<double>(x);
    EXPECT_EQ(ImageOf(CosOf(x)), ImageOf(Extended{0})) << static_cast<double>(x);
    EXPECT_THROW(TanOf(x), EInvalidOp) << static_cast<double>(x);
  }
  // Just below the limit the instructions still reduce the argument.
  EXPECT_LE(std::fabs(SinOf(below)), 1);
  EXPECT_NE(SinOf(below), 0);
  EXPECT_LE(std::fabs(CosOf(-below)), 1);
  EXPECT_NO_THROW(TanOf(below));
}

// Distance in units of the last place of `reference`.
long double UlpsApart(Extended value, Extended reference) {
  const Extended ulp =
      std::nextafter(std::fabs(reference), std::numeric_limits<Extended>::infinity()) -
      std::fabs(reference);
  return std::fabs(value - reference) / ulp;
}

struct AccuracyCase {
  const char* name;
  Extended (*ours)(Extended);
  Extended (*library)(Extended);
  std::vector<Extended> arguments;
  // e^x rounds x · log2 e to 64 bits before the powers of two: that costs up
  // to about |x| units of the last place, which the 15 digits shown never see
  // for a result below 10^15.
  bool errorGrowsWithX = false;
};

void PrintTo(const AccuracyCase& c, std::ostream* out) { *out << c.name; }

class FunctionAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(FunctionAccuracy, is_within_a_few_units_of_the_last_place) {
  const AccuracyCase& c = GetParam();
  for (Extended x : c.arguments) {
    const long double allowed = 4 + (c.errorGrowsWithX ? std::fabs(x) : 0);
    EXPECT_LE(UlpsApart(c.ours(x), c.library(x)), allowed)
        << c.name << "(" << static_cast<double>(x) << ")";
  }
}

const std::vector<Extended> kModerate = {-0.75L, -0.3L, 1e-10L, 0.1L, 0.5L, 0.7L};

INSTANTIATE_TEST_SUITE_P(
    AgainstTheCLibrary, FunctionAccuracy,
    ::testing::Values(
        AccuracyCase{
            "sin", SinOf, [](Extended x) { return sinl(x); }, {-1.2L, 0.1L, 0.5L, 1, 1.5L}},
        AccuracyCase{"cos", CosOf, [](Extended x) { return cosl(x); }, {-1.2L, 0.1L, 0.5L, 1}},
        AccuracyCase{"tan", TanOf, [](Extended x) { return tanl(x); }, {-1.2L, 0.1L, 0.5L, 1}},
        AccuracyCase{"asin", ArcSinOf, [](Extended x) { return asinl(x); }, kModerate},
        AccuracyCase{"acos", ArcCosOf, [](Extended x) { return acosl(x); }, kModerate},
        AccuracyCase{"atan",
                     ArcTanOf,
                     [](Extended x) { return atanl(x); },
                     {-1e6L, -1, 1e-10L, 0.5L, 3, 1e20L}},
        AccuracyCase{"exp",
                     ExpOf,
                     [](Extended x) { return expl(x); },
                     {-11000, -20.5L, -1, 1e-12L, 0.5L, 1, 34, 700.25L, 11356},
                     true},
        AccuracyCase{"ln",
                     LnOf,
                     [](Extended x) { return logl(x); },
                     {1e-4000L, 1e-5L, 0.5L, 0.999L, 1.001L, 2, 10, 1e300L}},
        AccuracyCase{"log10",
                     Log10Of,
                     [](Extended x) { return log10l(x); },
                     {1e-4000L, 1e-5L, 0.5L, 2, 1000, 1e300L}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExpRange, overflows_above_about_11356_52_and_fades_to_zero_below_about_minus_11398_8) {
  EXPECT_NO_THROW(ExpOf(11356.5L));
  EXPECT_THROW(ExpOf(11356.53L), EOverflow);
  EXPECT_GT(ExpOf(-11399.4L), 0);  // the smallest denormal, no failure
  EXPECT_EQ(ExpOf(-11399.6L), 0);  // below half the smallest denormal
  EXPECT_EQ(ExpOf(-1e300L), 0);
  EXPECT_THROW(ExpOf(1e300L), EOverflow);
}

struct PowerCase {
  const char* name;
  Extended base;
  Extended exponent;
  Extended expected;  // compared bit for bit
};

void PrintTo(const PowerCase& c, std::ostream* out) { *out << c.name; }

class PowerRules : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerRules, give_the_value_of_the_first_rule_that_applies) {
  const PowerCase& c = GetParam();
  EXPECT_EQ(ImageOf(PowerOf(c.base, c.exponent)), ImageOf(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PowerRules,
    ::testing::Values(PowerCase{"zero_to_the_zero", 0, 0, 1},
                      PowerCase{"any_to_minus_zero", -7.5L, -0.0L, 1},
                      PowerCase{"minus_zero_base_gives_plus_zero", -0.0L, 3, 0},
                      PowerCase{"minus_zero_base_with_fraction", -0.0L, 0.5L, 0},
                      PowerCase{"negative_base_odd", -8, 3, -512},
                      PowerCase{"negative_base_negative", -2, -2, 0.25L},
                      // 3^40 needs all 64 bits: only repeated multiplication gets it exactly.
                      PowerCase{"exact_by_squaring", 3, 40, 12157665459056928801.0L},
                      PowerCase{"largest_integral_exponent", -1, 2147483647, -1},
                      // No squaring after the highest bit: it would overflow.
                      PowerCase{"largest_value_to_the_first", kMax, 1, kMax},
                      PowerCase{"cube_near_the_limit", 1e1500L, 3, (1e1500L * 1e1500L) * 1e1500L},
                      PowerCase{"denormal_result", 0.5L, 16400, 0x1p-16400L},
                      PowerCase{"underflow_is_no_failure", 0.5L, 20000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PowerRules, fail_with_the_kind_of_the_step_that_fails) {
  EXPECT_THROW(PowerOf(0.5L, -20000), EZeroDivide);  // 0.5^20000 is 0 before the division
  EXPECT_THROW(PowerOf(0.5L, -16400), EOverflow);    // 1 ÷ a denormal
  EXPECT_THROW(PowerOf(10, -5000), EOverflow);       // the positive power overflows first
  EXPECT_THROW(PowerOf(0, -2), EZeroDivide);         // 0^2 then 1 ÷ 0
  EXPECT_THROW(PowerOf(0, -0.5L), EZeroDivide);      // logarithm of zero
  EXPECT_THROW(PowerOf(-8, 1.0L / 3), EInvalidOp);   // logarithm of a negative base
  EXPECT_THROW(PowerOf(-1, 2147483648.0L), EInvalidOp);
  EXPECT_THROW(PowerOf(2, 1e10L), EOverflow);
  EXPECT_EQ(PowerOf(2, -1e10L), 0);
}

TEST(PowerRules, non_integral_exponent_goes_through_the_exponential) {
  EXPECT_LE(UlpsApart(PowerOf(2, 0.5L), std::sqrt(2.0L)), 4);
  EXPECT_LE(UlpsApart(PowerOf(10, 2.5L), powl(10, 2.5L)), 8);
  EXPECT_LE(UlpsApart(PowerOf(1.0000001L, 1e7L + 0.5L), powl(1.0000001L, 1e7L + 0.5L)), 8);
}

}  // namespace
}  // namespace pelk
