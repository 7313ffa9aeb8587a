// The floating-point setting: the unit stays in its one standard setting
// through every command, failed or not, and the flag-checked operations
// report their failures even when the optimiser sees constant operands.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "checked_math.h"
#include "engine_internals.h"
#include "engine_test_support.h"
#include "pelk/calc_errors.h"
#include "pelk/commands.h"
#include "pelk/fpu_setting.h"

namespace pelk {
namespace {

using test::EngineAfter;
using test::kKeysToHugeX;

constexpr Extended kMax = std::numeric_limits<Extended>::max();

enum class Kind { kNone, kInvalidOp, kZeroDivide, kOverflow };

// Runs the operation and names the failure it raised.
Kind FailureOf(const std::function<Extended()>& operation) {
  try {
    operation();
  } catch (const EInvalidOp&) {
    return Kind::kInvalidOp;
  } catch (const EZeroDivide&) {
    return Kind::kZeroDivide;
  } catch (const EOverflow&) {
    return Kind::kOverflow;
  }
  return Kind::kNone;
}

// The operands are compile-time constants: folding an operation, or moving it
// out from between the clearing and the reading of the flags, would lose the
// failure. The tests are built optimised.
TEST(CheckedOperations, ReportFailuresOnConstantOperands) {
  EXPECT_EQ(FailureOf([] { return checked::Divide(1.0L, 0.0L); }), Kind::kZeroDivide);
  EXPECT_EQ(FailureOf([] { return checked::Divide(-1.0L, -0.0L); }), Kind::kZeroDivide);
  EXPECT_EQ(FailureOf([] { return checked::Divide(0.0L, 0.0L); }), Kind::kInvalidOp);
  EXPECT_EQ(FailureOf([] { return checked::Divide(kMax, 0.5L); }), Kind::kOverflow);
  EXPECT_EQ(FailureOf([] { return checked::Multiply(kMax, 2.0L); }), Kind::kOverflow);
  EXPECT_EQ(FailureOf([] { return checked::Add(kMax, kMax); }), Kind::kOverflow);
  EXPECT_EQ(FailureOf([] { return checked::Subtract(-kMax, kMax); }), Kind::kOverflow);
  EXPECT_EQ(FailureOf([] { return checked::Sqrt(-1.0L); }), Kind::kInvalidOp);
  EXPECT_EQ(FailureOf([] { return checked::TimesLog2(1.0L, 0.0L); }), Kind::kZeroDivide);
  EXPECT_EQ(FailureOf([] { return checked::TimesLog2(1.0L, -0.0L); }), Kind::kZeroDivide);
  EXPECT_EQ(FailureOf([] { return checked::TimesLog2(1.0L, -2.0L); }), Kind::kInvalidOp);
  EXPECT_EQ(FailureOf([] { return checked::Scale(1.0L, 20000.0L); }), Kind::kOverflow);
}

TEST(CheckedOperations, UnderflowDenormalsAndInexactResultsAreNoFailures) {
  static constexpr Extended kTiny = std::numeric_limits<Extended>::denorm_min();
  EXPECT_EQ(FailureOf([] { return checked::Multiply(kTiny, 0.25L); }), Kind::kNone);
  EXPECT_EQ(checked::Multiply(kTiny, 0.25L), 0);
  EXPECT_EQ(FailureOf([] { return checked::Add(kTiny, kTiny); }), Kind::kNone);
  EXPECT_EQ(FailureOf([] { return checked::Divide(1.0L, 3.0L); }), Kind::kNone);
  EXPECT_EQ(FailureOf([] { return checked::Scale(1.0L, -20000.0L); }), Kind::kNone);
  EXPECT_EQ(checked::Sqrt(-0.0L), 0);
  EXPECT_TRUE(SignBit(checked::Sqrt(-0.0L)));
}

TEST(CheckedOperations, AFlagLeftByAnEarlierFailureDoesNotFailTheNextOperation) {
  EXPECT_THROW(checked::Divide(1.0L, 0.0L), EZeroDivide);
  EXPECT_EQ(checked::Add(1.0L, 2.0L), 3);
  EXPECT_THROW(checked::Divide(0.0L, 0.0L), EInvalidOp);
  EXPECT_EQ(checked::Sqrt(4.0L), 2);
  EXPECT_THROW(checked::Multiply(kMax, kMax), EOverflow);
  EXPECT_EQ(checked::Subtract(5.0L, 3.0L), 2);
  EXPECT_EQ(checked::Divide(6.0L, 3.0L), 2);
}

TEST(CheckedOperations, InvalidOperationComesBeforeDivisionByZeroBeforeOverflow) {
  constexpr std::uint16_t kAll = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;
  EXPECT_THROW(checked::ThrowOnFailure(kAll), EInvalidOp);
  EXPECT_THROW(checked::ThrowOnFailure(kZeroDivideFlag | kOverflowFlag), EZeroDivide);
  EXPECT_THROW(checked::ThrowOnFailure(kOverflowFlag), EOverflow);
  // Denormal (0x02), underflow (0x10), precision (0x20) and the condition
  // codes are not failures.
  EXPECT_NO_THROW(checked::ThrowOnFailure(0x02 | 0x10 | 0x20 | 0x4700));
}

// The unit's own setting: only where the engine computes with the unit.
#if !defined(PELK_SOFT_EXTENDED)
TEST(StandardSetting, IsMadeWhateverTheUnitWasSetToBefore) {
  // Single precision, rounding toward zero, every exception unmasked except
  // precision; and an MXCSR rounding down with flush-to-zero.
  const std::uint16_t disturbed = 0x0C60;
  const std::uint32_t disturbedMxcsr = 0xBF80 | 0x2000;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(disturbed));
  asm volatile("ldmxcsr %0" : : "m"(disturbedMxcsr));
  ApplyStandardFpuSetting();
  EXPECT_EQ(ReadFpuSetting(), kStandardFpuSetting);

  // 64-bit significand, round to nearest with ties to even.
  EXPECT_EQ(checked::Add(1.0L, 0x1p-63L), 1.0L + 0x1p-63L);
  EXPECT_EQ(checked::Add(1.0L, 0x1p-64L), 1.0L);                        // tie, to the even 1
  EXPECT_EQ(checked::Add(1.0L + 0x1p-63L, 0x1p-64L), 1.0L + 0x1p-62L);  // tie, to even
  EXPECT_EQ(checked::Add(1.0L, 0x3p-65L), 1.0L + 0x1p-63L);             // nearest, not toward zero
  EXPECT_EQ(checked::Add(-1.0L, -0x3p-65L), -1.0L - 0x1p-63L);
}
#endif

// The abridged x87 tag word: one bit per register that holds a value. At a
// call every register must be free, so anything left is a leak of a
// register-stack asm.
[[gnu::noinline]] unsigned UsedX87Registers() {
#if defined(__x86_64__) || defined(__i386__)
  alignas(16) unsigned char area[512];
  asm volatile("fxsave %0" : "=m"(area));
  return area[4];
#else
  return 0;  // no x87 registers
#endif
}

// Starting states that reach every path: plain values, zero operands,
// negative values, X beyond the HEX range, the overflow state, and operands
// at the end of the extended range.
struct StartState {
  std::string keys;
  Extended y;  // put into Y and X after the keys unless zero
  Extended x;
};

TEST(StandardSetting, HoldsAfterEveryCommandFailedOrNot) {
  ApplyStandardFpuSetting();
  const std::string hugeX(kKeysToHugeX);
  const StartState starts[] = {
      {"", 0, 0},
      {"2 Enter 3", 0, 0},
      {"0 Enter 0", 0, 0},
      {"7 ± Enter 0.5 ±", 0, 0},
      {"1 Enter 0 Divide", 0, 0},
      {hugeX, 0, 0},
      {hugeX + " Store Enter 5", 0, 0},
      {"", kMax, kMax},
      {"", -kMax, std::numeric_limits<Extended>::denorm_min()},
      {"", 0x1p62L, 0x1p63L},
  };
  for (const StartState& start : starts) {
    for (const CommandInfo& command : AllCommands()) {
      TCalcEngine engine = EngineAfter(start.keys);
      if (start.x != 0) {
        Internals(engine).StackValue[0] = start.x;
        Internals(engine).StackValue[1] = start.y;
      }
      replay::RunToken(engine, command.name);
      EXPECT_EQ(ReadFpuSetting(), kStandardFpuSetting) << start.keys << " " << command.name;
      EXPECT_EQ(UsedX87Registers(), 0u) << start.keys << " " << command.name;
    }
  }
}

}  // namespace
}  // namespace pelk
