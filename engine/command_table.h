#pragma once

#include <span>
#include <string_view>

#include "calc_engine.h"

namespace pelk {

// The engine's argument-less commands by name (the method name without
// "Cmd"), for the replay tool, the tests and the fuzzers.
struct NamedCommand {
  std::string_view name;
  void (TCalcEngine::*run)();
};

std::span<const NamedCommand> AllNamedCommands();

// nullptr when no command has that name.
const NamedCommand* FindCommand(std::string_view name);

}  // namespace pelk
