// X<>Y, LAST X, STO, RCL and the two rolls: values move between levels and
// registers without computing. New texts are made from the values and the
// values are kept at full precision. Each command that brings a value of
// 2^63 or more into X stops in its RefreshDisplay, after the steps before it.

#include <algorithm>
#include <utility>

#include "pelk/calc_engine.h"
#include "pelk/number_text.h"

namespace pelk {

void TCalcEngine::CmdSwapXY() {
  if (ErrorState) return;
  std::swap(StackValue[0], StackValue[1]);
  StackText[0] = FormatGeneral(StackValue[0]);
  StackText[1] = FormatGeneral(StackValue[1]);
  PointPending = false;
  RefreshDisplay();
}

// Replaces X without lifting the stack.
void TCalcEngine::CmdLastX() {
  if (ErrorState) return;
  StackValue[0] = LastXValue;
  StackText[0] = FormatGeneral(LastXValue);
  RefreshDisplay();
  PointPending = false;
  NewEntry = false;
}

void TCalcEngine::CmdStore() {
  if (ErrorState) return;
  MemoryValue = StackValue[0];
}

void TCalcEngine::CmdRecall() {
  if (ErrorState) return;
  LiftStack();
  StackValue[0] = MemoryValue;
  StackText[0] = FormatGeneral(MemoryValue);
  RefreshDisplay();
  NewEntry = false;
}

// X := Y, Y := Z, Z := T, T := X; each text moves with its value.
void TCalcEngine::CmdRollDown() {
  if (ErrorState) return;
  std::rotate(StackValue.begin(), StackValue.begin() + 1, StackValue.end());
  std::rotate(StackText.begin(), StackText.begin() + 1, StackText.end());
  RefreshDisplay();
  PointPending = false;
  LiftPending = true;
}

// X := T, Y := X, Z := Y, T := Z.
void TCalcEngine::CmdRollUp() {
  if (ErrorState) return;
  std::rotate(StackValue.begin(), StackValue.begin() + 3, StackValue.end());
  std::rotate(StackText.begin(), StackText.begin() + 3, StackText.end());
  RefreshDisplay();
  PointPending = false;
  LiftPending = true;
}

}  // namespace pelk
