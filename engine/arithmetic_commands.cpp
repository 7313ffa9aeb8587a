// The four basic operations, square, reciprocal, square root and power.
// Y is the left operand, X the right one; the failure kinds each command
// turns into the overflow state are listed in its call of OverflowOnFailure.

#include "checked_math.h"
#include "extended_functions.h"
#include "overflow_on_failure.h"
#include "pelk/calc_engine.h"

namespace pelk {

void TCalcEngine::CmdAdd() { CommitResult(checked::Add(StackValue[1], StackValue[0]), true); }

void TCalcEngine::CmdSubtract() {
  CommitResult(checked::Subtract(StackValue[1], StackValue[0]), true);
}

void TCalcEngine::CmdMultiply() {
  OverflowOnFailure<EInvalidOp>(
      *this, [this] { CommitResult(checked::Multiply(StackValue[1], StackValue[0]), true); });
}

void TCalcEngine::CmdDivide() {
  OverflowOnFailure<EInvalidOp, EZeroDivide>(
      *this, [this] { CommitResult(checked::Divide(StackValue[1], StackValue[0]), true); });
}

void TCalcEngine::CmdSquare() {
  OverflowOnFailure<EInvalidOp>(
      *this, [this] { CommitResult(checked::Multiply(StackValue[0], StackValue[0]), false); });
}

void TCalcEngine::CmdReciprocal() {
  OverflowOnFailure<EInvalidOp, EZeroDivide>(
      *this, [this] { CommitResult(checked::Divide(1, StackValue[0]), false); });
}

void TCalcEngine::CmdSqrt() {
  OverflowOnFailure<EInvalidOp>(*this,
                                [this] { CommitResult(checked::Sqrt(StackValue[0]), false); });
}

void TCalcEngine::CmdPower() {
  OverflowOnFailure<EInvalidOp, EZeroDivide, EOverflow>(
      *this, [this] { CommitResult(PowerOf(StackValue[1], StackValue[0]), true); });
}

}  // namespace pelk
