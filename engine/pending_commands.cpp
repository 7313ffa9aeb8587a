// Placeholders so that every command links while the arithmetic, bitwise
// and register commands are being written; each one moves to its own file.

#include "calc_engine.h"

namespace pelk {

void TCalcEngine::CmdAdd() {}
void TCalcEngine::CmdSubtract() {}
void TCalcEngine::CmdMultiply() {}
void TCalcEngine::CmdDivide() {}
void TCalcEngine::CmdSin() {}
void TCalcEngine::CmdCos() {}
void TCalcEngine::CmdTan() {}
void TCalcEngine::CmdPi() {}
void TCalcEngine::CmdSqrt() {}
void TCalcEngine::CmdSquare() {}
void TCalcEngine::CmdPower() {}
void TCalcEngine::CmdReciprocal() {}
void TCalcEngine::CmdArcSin() {}
void TCalcEngine::CmdArcCos() {}
void TCalcEngine::CmdArcTan() {}
void TCalcEngine::CmdExp() {}
void TCalcEngine::CmdLn() {}
void TCalcEngine::CmdLog() {}
void TCalcEngine::CmdAnd() {}
void TCalcEngine::CmdOr() {}
void TCalcEngine::CmdXor() {}
void TCalcEngine::CmdShr() {}
void TCalcEngine::CmdShl() {}
void TCalcEngine::CmdSwapXY() {}
void TCalcEngine::CmdLastX() {}
void TCalcEngine::CmdStore() {}
void TCalcEngine::CmdRecall() {}
void TCalcEngine::CmdRollUp() {}
void TCalcEngine::CmdRollDown() {}

}  // namespace pelk
