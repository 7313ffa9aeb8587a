#include "fuzz_commands.h"

#include <array>
#include <vector>

#include "command_table.h"
#include "fuzz_check.h"

namespace pelk::fuzz {
namespace {

struct Key {
  char key;
  std::string_view command;
};

constexpr Key kKeys[] = {
    {'.', "Point"},    {'n', "ChangeSign"}, {'b', "Backspace"}, {'e', "Enter"},
    {'c', "ClearX"},   {'C', "ClearAll"},   {'+', "Add"},       {'-', "Subtract"},
    {'*', "Multiply"}, {'/', "Divide"},     {'s', "Sin"},       {'o', "Cos"},
    {'t', "Tan"},      {'p', "Pi"},         {'r', "Sqrt"},      {'q', "Square"},
    {'^', "Power"},    {'i', "Reciprocal"}, {'S', "ArcSin"},    {'O', "ArcCos"},
    {'T', "ArcTan"},   {'x', "Exp"},        {'l', "Ln"},        {'L', "Log"},
    {'&', "And"},      {'|', "Or"},         {'X', "Xor"},       {'>', "Shr"},
    {'<', "Shl"},      {'w', "SwapXY"},     {'a', "LastX"},     {'m', "Store"},
    {'R', "Recall"},   {'u', "RollUp"},     {'d', "RollDown"},
};

struct ByteTable {
  std::vector<FuzzCommand> commands;  // the ten digits, then the named commands
  std::array<std::size_t, 256> indexOfByte{};

  ByteTable() {
    for (int d = 0; d < 10; ++d) commands.push_back({"Digit", d, nullptr});
    for (const NamedCommand& named : AllNamedCommands()) {
      commands.push_back({named.name, -1, named.run});
    }
    for (std::size_t b = 0; b < indexOfByte.size(); ++b) indexOfByte[b] = b % commands.size();
    for (int d = 0; d < 10; ++d) indexOfByte['0' + d] = static_cast<std::size_t>(d);
    for (const Key& key : kKeys) {
      const NamedCommand* named = FindCommand(key.command);
      Require(named != nullptr, "the key table names an unknown command", key.command);
      indexOfByte[static_cast<unsigned char>(key.key)] =
          static_cast<std::size_t>(10 + (named - AllNamedCommands().data()));
    }
    Require(std::size(kKeys) == AllNamedCommands().size(), "a command has no key");
  }
};

}  // namespace

const FuzzCommand& CommandForByte(std::uint8_t byte) {
  static const ByteTable table;
  return table.commands[table.indexOfByte[byte]];
}

}  // namespace pelk::fuzz
