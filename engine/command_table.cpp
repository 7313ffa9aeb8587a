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
