#pragma once

// The engine's commands by the names the design gives them ("CmdAdd",
// "CmdDigit 7"), called on the engine directly: the reference for what a
// button or a key of the window must run.

#include <map>
#include <stdexcept>
#include <string>

#include "pelk/calc_engine.h"

namespace pelk::test {

inline void RunDesignCommand(TCalcEngine& engine, const std::string& command) {
  if (command.rfind("CmdDigit ", 0) == 0) {
    engine.CmdDigit(std::stoi(command.substr(9)));
    return;
  }
  static const std::map<std::string, void (TCalcEngine::*)()> kCommands = {
      {"CmdPoint", &TCalcEngine::CmdPoint},
      {"CmdChangeSign", &TCalcEngine::CmdChangeSign},
      {"CmdBackspace", &TCalcEngine::CmdBackspace},
      {"CmdEnter", &TCalcEngine::CmdEnter},
      {"CmdClearX", &TCalcEngine::CmdClearX},
      {"CmdClearAll", &TCalcEngine::CmdClearAll},
      {"CmdAdd", &TCalcEngine::CmdAdd},
      {"CmdSubtract", &TCalcEngine::CmdSubtract},
      {"CmdMultiply", &TCalcEngine::CmdMultiply},
      {"CmdDivide", &TCalcEngine::CmdDivide},
      {"CmdSin", &TCalcEngine::CmdSin},
      {"CmdCos", &TCalcEngine::CmdCos},
      {"CmdTan", &TCalcEngine::CmdTan},
      {"CmdPi", &TCalcEngine::CmdPi},
      {"CmdSqrt", &TCalcEngine::CmdSqrt},
      {"CmdSquare", &TCalcEngine::CmdSquare},
      {"CmdPower", &TCalcEngine::CmdPower},
      {"CmdReciprocal", &TCalcEngine::CmdReciprocal},
      {"CmdArcSin", &TCalcEngine::CmdArcSin},
      {"CmdArcCos", &TCalcEngine::CmdArcCos},
      {"CmdArcTan", &TCalcEngine::CmdArcTan},
      {"CmdExp", &TCalcEngine::CmdExp},
      {"CmdLn", &TCalcEngine::CmdLn},
      {"CmdLog", &TCalcEngine::CmdLog},
      {"CmdAnd", &TCalcEngine::CmdAnd},
      {"CmdOr", &TCalcEngine::CmdOr},
      {"CmdXor", &TCalcEngine::CmdXor},
      {"CmdShr", &TCalcEngine::CmdShr},
      {"CmdShl", &TCalcEngine::CmdShl},
      {"CmdSwapXY", &TCalcEngine::CmdSwapXY},
      {"CmdLastX", &TCalcEngine::CmdLastX},
      {"CmdStore", &TCalcEngine::CmdStore},
      {"CmdRecall", &TCalcEngine::CmdRecall},
      {"CmdRollUp", &TCalcEngine::CmdRollUp},
      {"CmdRollDown", &TCalcEngine::CmdRollDown},
  };
  const auto found = kCommands.find(command);
  if (found == kCommands.end()) throw std::invalid_argument("no command " + command);
  (engine.*found->second)();
}

}  // namespace pelk::test
