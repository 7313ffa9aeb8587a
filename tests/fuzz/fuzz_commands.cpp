#include "fuzz_commands.h"

#include <array>

#include "fuzz_check.h"

namespace pelk::fuzz {
namespace {

using enum CommandId;

struct Key {
  char key;
  CommandId command;
};

constexpr Key kKeys[] = {
    {'.', Point},    {'n', ChangeSign}, {'b', Backspace},  {'e', Enter},    {'c', ClearX},
    {'C', ClearAll}, {'+', Add},        {'-', Subtract},   {'*', Multiply}, {'/', Divide},
    {'s', Sin},      {'o', Cos},        {'t', Tan},        {'p', Pi},       {'r', Sqrt},
    {'q', Square},   {'^', Power},      {'i', Reciprocal}, {'S', ArcSin},   {'O', ArcCos},
    {'T', ArcTan},   {'x', Exp},        {'l', Ln},         {'L', Log},      {'&', And},
    {'|', Or},       {'X', Xor},        {'>', Shr},        {'<', Shl},      {'w', SwapXY},
    {'a', LastX},    {'m', Store},      {'R', Recall},     {'u', RollUp},   {'d', RollDown},
};
static_assert(std::size(kKeys) + 10 == kCommandCount, "every command but the digits has a key");

struct ByteTable {
  std::array<CommandId, 256> commandOfByte{};

  ByteTable() {
    for (std::size_t b = 0; b < commandOfByte.size(); ++b) {
      commandOfByte[b] = static_cast<CommandId>(b % kCommandCount);
    }
    for (int d = 0; d < 10; ++d) commandOfByte['0' + d] = DigitCommand(d);
    for (const Key& key : kKeys) commandOfByte[static_cast<unsigned char>(key.key)] = key.command;
  }
};

}  // namespace

const CommandInfo& CommandForByte(std::uint8_t byte) {
  static const ByteTable table;
  return InfoOf(table.commandOfByte[byte]);
}

}  // namespace pelk::fuzz
