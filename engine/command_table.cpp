#include "command_table.h"

namespace pelk {
namespace {

constexpr NamedCommand kCommands[] = {
    {"Point", &TCalcEngine::CmdPoint},
    {"ChangeSign", &TCalcEngine::CmdChangeSign},
    {"Backspace", &TCalcEngine::CmdBackspace},
    {"Enter", &TCalcEngine::CmdEnter},
    {"ClearX", &TCalcEngine::CmdClearX},
    {"ClearAll", &TCalcEngine::CmdClearAll},
    {"Add", &TCalcEngine::CmdAdd},
    {"Subtract", &TCalcEngine::CmdSubtract},
    {"Multiply", &TCalcEngine::CmdMultiply},
    {"Divide", &TCalcEngine::CmdDivide},
    {"Sin", &TCalcEngine::CmdSin},
    {"Cos", &TCalcEngine::CmdCos},
    {"Tan", &TCalcEngine::CmdTan},
    {"Pi", &TCalcEngine::CmdPi},
    {"Sqrt", &TCalcEngine::CmdSqrt},
    {"Square", &TCalcEngine::CmdSquare},
    {"Power", &TCalcEngine::CmdPower},
    {"Reciprocal", &TCalcEngine::CmdReciprocal},
    {"ArcSin", &TCalcEngine::CmdArcSin},
    {"ArcCos", &TCalcEngine::CmdArcCos},
    {"ArcTan", &TCalcEngine::CmdArcTan},
    {"Exp", &TCalcEngine::CmdExp},
    {"Ln", &TCalcEngine::CmdLn},
    {"Log", &TCalcEngine::CmdLog},
    {"And", &TCalcEngine::CmdAnd},
    {"Or", &TCalcEngine::CmdOr},
    {"Xor", &TCalcEngine::CmdXor},
    {"Shr", &TCalcEngine::CmdShr},
    {"Shl", &TCalcEngine::CmdShl},
    {"SwapXY", &TCalcEngine::CmdSwapXY},
    {"LastX", &TCalcEngine::CmdLastX},
    {"Store", &TCalcEngine::CmdStore},
    {"Recall", &TCalcEngine::CmdRecall},
    {"RollUp", &TCalcEngine::CmdRollUp},
    {"RollDown", &TCalcEngine::CmdRollDown},
};

}  // namespace

std::span<const NamedCommand> AllNamedCommands() { return kCommands; }

const NamedCommand* FindCommand(std::string_view name) {
  for (const NamedCommand& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace pelk
