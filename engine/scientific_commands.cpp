// Sine, cosine and tangent and their inverses (radians), e^X, the two
// logarithms and π. None of them drops the stack.

#include "extended_functions.h"
#include "overflow_on_failure.h"
#include "pelk/calc_engine.h"

namespace pelk {

void TCalcEngine::CmdSin() { CommitResult(SinOf(StackValue[0]), false); }

void TCalcEngine::CmdCos() { CommitResult(CosOf(StackValue[0]), false); }

void TCalcEngine::CmdTan() {
  OverflowOnFailure<EInvalidOp, EZeroDivide>(*this,
                                             [this] { CommitResult(TanOf(StackValue[0]), false); });
}

void TCalcEngine::CmdArcSin() {
  OverflowOnFailure<EInvalidOp>(*this, [this] { CommitResult(ArcSinOf(StackValue[0]), false); });
}

void TCalcEngine::CmdArcCos() {
  OverflowOnFailure<EInvalidOp>(*this, [this] { CommitResult(ArcCosOf(StackValue[0]), false); });
}

void TCalcEngine::CmdArcTan() {
  OverflowOnFailure<EInvalidOp>(*this, [this] { CommitResult(ArcTanOf(StackValue[0]), false); });
}

void TCalcEngine::CmdExp() {
  OverflowOnFailure<EInvalidOp, EOverflow>(*this,
                                           [this] { CommitResult(ExpOf(StackValue[0]), false); });
}

void TCalcEngine::CmdLn() {
  OverflowOnFailure<EInvalidOp, EZeroDivide>(*this,
                                             [this] { CommitResult(LnOf(StackValue[0]), false); });
}

void TCalcEngine::CmdLog() {
  OverflowOnFailure<EInvalidOp, EZeroDivide>(
      *this, [this] { CommitResult(Log10Of(StackValue[0]), false); });
}

// The lift happens in the overflow state too; the commit then does nothing.
void TCalcEngine::CmdPi() {
  LiftStack();
  CommitResult(kPiConstant, false);
}

}  // namespace pelk
