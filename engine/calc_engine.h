#pragma once

#include <array>
#include <string>

#include "extended.h"

namespace pelk {

// The calculator: a four-level stack of value/text pairs (0 = X, 1 = Y,
// 2 = Z, 3 = T), the LAST X and memory registers, four entry flags and the
// five texts the displays show. Commands change only this state; a failure a
// command does not handle itself leaves it as an ECalcError exception.
class TCalcEngine {
 public:
  std::array<Extended, 4> StackValue{0, 0, 0, 0};
  std::array<std::string, 4> StackText{"0", "0", "0", "0"};
  Extended LastXValue = 0;
  Extended MemoryValue = 0;

  bool NewEntry = true;       // the next digit starts a new number
  bool ErrorState = false;    // the X display shows "Over Flow"
  bool LiftPending = false;   // the next digit first lifts the stack
  bool PointPending = false;  // a point goes in front of the next digit

  std::array<std::string, 4> DisplayText{"0.", "0.", "0.", "0."};
  std::string HexText = "0000000000000";

  // Stack movements; neither refreshes the displays.
  void LiftStack();
  void DropStack();
  // Recomputes the five display texts; throws EInvalidOp when X ≥ 2^63,
  // after the four level texts are written.
  void RefreshDisplay();

  // The one way a computed value enters X, and the one way into the
  // overflow state.
  void CommitResult(Extended value, bool drop);
  void ShowOverflow();

  // Number entry.
  void CmdDigit(int digit);
  void CmdPoint();
  void CmdChangeSign();
  void CmdBackspace();
  void CmdEnter();
  void CmdClearX();
  void CmdClearAll();

  // Arithmetic and scientific commands.
  void CmdAdd();
  void CmdSubtract();
  void CmdMultiply();
  void CmdDivide();
  void CmdSin();
  void CmdCos();
  void CmdTan();
  void CmdPi();
  void CmdSqrt();
  void CmdSquare();
  void CmdPower();
  void CmdReciprocal();
  void CmdArcSin();
  void CmdArcCos();
  void CmdArcTan();
  void CmdExp();
  void CmdLn();
  void CmdLog();

  // Bitwise commands.
  void CmdAnd();
  void CmdOr();
  void CmdXor();
  void CmdShr();
  void CmdShl();

  // Register commands.
  void CmdSwapXY();
  void CmdLastX();
  void CmdStore();
  void CmdRecall();
  void CmdRollUp();
  void CmdRollDown();

 private:
  void CopyLevel(int to, int from);
};

}  // namespace pelk
