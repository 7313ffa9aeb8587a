#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pelk/calc_engine.h"

namespace pelk {

// Every command of the calculator, the ten digits included, as one code: the
// window, the replay tool, the tests and the fuzzers hand the engine nothing
// else. Adding a command means one enumerator here and one row in
// commands.cpp.
enum class CommandId : std::uint8_t {
  // clang-format off
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Point, ChangeSign, Backspace, Enter, ClearX, ClearAll,
  Add, Subtract, Multiply, Divide, Sin, Cos, Tan, Pi, Sqrt, Square, Power, Reciprocal,
  ArcSin, ArcCos, ArcTan, Exp, Ln, Log,
  And, Or, Xor, Shr, Shl,
  SwapXY, LastX, Store, Recall, RollUp, RollDown,
  // clang-format on
};
inline constexpr std::size_t kCommandCount = 45;

constexpr CommandId DigitCommand(int digit) {
  return static_cast<CommandId>(static_cast<int>(CommandId::Digit0) + digit);
}

// What a command is known to do, for the tests and fuzzers that check it.
enum CommandTrait : unsigned {
  kComputes = 1u << 0,        // hands a value to CommitResult
  kConsumesY = 1u << 1,       // combines Y and X and drops the stack
  kMayRefuse = 1u << 2,       // may refuse its operands, and then changes nothing
  kActsInOverflow = 1u << 3,  // acts in the overflow state (all others do nothing)
  kLeavesDisplays = 1u << 4,  // ends without refreshing the displays
};

struct CommandInfo {
  CommandId id;
  std::string_view name;  // for the replay tool: "0".."9", or the command without "Cmd"
  int digit;              // 0..9 for a digit, otherwise -1
  void (*run)(TCalcEngine&);
  unsigned traits;

  bool Has(CommandTrait trait) const { return (traits & trait) != 0; }
};

// One row per command, in the order of CommandId.
std::span<const CommandInfo> AllCommands();
const CommandInfo& InfoOf(CommandId id);
// nullptr when no command has that name.
const CommandInfo* FindCommand(std::string_view name);

// Runs one command; a failure it does not handle itself leaves it as an
// exception.
inline void Execute(TCalcEngine& engine, CommandId id) { InfoOf(id).run(engine); }

}  // namespace pelk
