#include "pelk/commands.h"

namespace pelk {
namespace {

using E = TCalcEngine;
using enum CommandId;

constexpr unsigned kBinary = kComputes | kConsumesY;
constexpr unsigned kBitwise = kComputes | kMayRefuse;

// clang-format off
constexpr CommandInfo kCommands[] = {
  {Digit0, "0", 0, [](E& e) { e.CmdDigit(0); }, 0},
  {Digit1, "1", 1, [](E& e) { e.CmdDigit(1); }, 0},
  {Digit2, "2", 2, [](E& e) { e.CmdDigit(2); }, 0},
  {Digit3, "3", 3, [](E& e) { e.CmdDigit(3); }, 0},
  {Digit4, "4", 4, [](E& e) { e.CmdDigit(4); }, 0},
  {Digit5, "5", 5, [](E& e) { e.CmdDigit(5); }, 0},
  {Digit6, "6", 6, [](E& e) { e.CmdDigit(6); }, 0},
  {Digit7, "7", 7, [](E& e) { e.CmdDigit(7); }, 0},
  {Digit8, "8", 8, [](E& e) { e.CmdDigit(8); }, 0},
  {Digit9, "9", 9, [](E& e) { e.CmdDigit(9); }, 0},
  {Point,      "Point",      -1, [](E& e) { e.CmdPoint(); },      kLeavesDisplays},
  {ChangeSign, "ChangeSign", -1, [](E& e) { e.CmdChangeSign(); }, 0},
  {Backspace,  "Backspace",  -1, [](E& e) { e.CmdBackspace(); },  0},
  {Enter,      "Enter",      -1, [](E& e) { e.CmdEnter(); },      0},
  {ClearX,     "ClearX",     -1, [](E& e) { e.CmdClearX(); },     kActsInOverflow},
  {ClearAll,   "ClearAll",   -1, [](E& e) { e.CmdClearAll(); },   kActsInOverflow},
  {Add,        "Add",        -1, [](E& e) { e.CmdAdd(); },        kBinary},
  {Subtract,   "Subtract",   -1, [](E& e) { e.CmdSubtract(); },   kBinary},
  {Multiply,   "Multiply",   -1, [](E& e) { e.CmdMultiply(); },   kBinary},
  {Divide,     "Divide",     -1, [](E& e) { e.CmdDivide(); },     kBinary},
  {Sin,        "Sin",        -1, [](E& e) { e.CmdSin(); },        kComputes},
  {Cos,        "Cos",        -1, [](E& e) { e.CmdCos(); },        kComputes},
  {Tan,        "Tan",        -1, [](E& e) { e.CmdTan(); },        kComputes},
  {Pi,         "Pi",         -1, [](E& e) { e.CmdPi(); },         kComputes | kActsInOverflow},
  {Sqrt,       "Sqrt",       -1, [](E& e) { e.CmdSqrt(); },       kComputes},
  {Square,     "Square",     -1, [](E& e) { e.CmdSquare(); },     kComputes},
  {Power,      "Power",      -1, [](E& e) { e.CmdPower(); },      kBinary},
  {Reciprocal, "Reciprocal", -1, [](E& e) { e.CmdReciprocal(); }, kComputes},
  {ArcSin,     "ArcSin",     -1, [](E& e) { e.CmdArcSin(); },     kComputes},
  {ArcCos,     "ArcCos",     -1, [](E& e) { e.CmdArcCos(); },     kComputes},
  {ArcTan,     "ArcTan",     -1, [](E& e) { e.CmdArcTan(); },     kComputes},
  {Exp,        "Exp",        -1, [](E& e) { e.CmdExp(); },        kComputes},
  {Ln,         "Ln",         -1, [](E& e) { e.CmdLn(); },         kComputes},
  {Log,        "Log",        -1, [](E& e) { e.CmdLog(); },        kComputes},
  {And,        "And",        -1, [](E& e) { e.CmdAnd(); },        kBitwise | kConsumesY},
  {Or,         "Or",         -1, [](E& e) { e.CmdOr(); },         kBitwise | kConsumesY},
  {Xor,        "Xor",        -1, [](E& e) { e.CmdXor(); },        kBitwise | kConsumesY},
  {Shr,        "Shr",        -1, [](E& e) { e.CmdShr(); },        kBitwise},
  {Shl,        "Shl",        -1, [](E& e) { e.CmdShl(); },        kBitwise},
  {SwapXY,     "SwapXY",     -1, [](E& e) { e.CmdSwapXY(); },     0},
  {LastX,      "LastX",      -1, [](E& e) { e.CmdLastX(); },      0},
  {Store,      "Store",      -1, [](E& e) { e.CmdStore(); },      kLeavesDisplays},
  {Recall,     "Recall",     -1, [](E& e) { e.CmdRecall(); },     0},
  {RollUp,     "RollUp",     -1, [](E& e) { e.CmdRollUp(); },     0},
  {RollDown,   "RollDown",   -1, [](E& e) { e.CmdRollDown(); },   0},
};
// clang-format on

constexpr bool RowsFollowTheCodes() {
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
  }
  return true;
}
static_assert(std::size(kCommands) == kCommandCount);
static_assert(RowsFollowTheCodes(), "one row per command, in the order of CommandId");

}  // namespace

std::span<const CommandInfo> AllCommands() { return kCommands; }

const CommandInfo& InfoOf(CommandId id) { return kCommands[static_cast<std::size_t>(id)]; }

const CommandInfo* FindCommand(std::string_view name) {
  for (const CommandInfo& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace pelk
