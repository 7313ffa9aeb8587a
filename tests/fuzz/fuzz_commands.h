#pragma once

// Input bytes as calculator commands. The digits, "." and a few symbols
// stand for themselves and letters for the other commands (see the table in
// fuzz_commands.cpp), so that seed files and crash files read as key
// sequences: "2e3+" is 2 ENTER 3 +. Any other byte picks one of the 45
// commands by its value.

#include <cstdint>
#include <string_view>

#include "calc_engine.h"

namespace pelk::fuzz {

struct FuzzCommand {
  std::string_view name;  // the command name without "Cmd"; "Digit" for a digit
  int digit;              // 0 to 9 for a digit, otherwise -1
  void (TCalcEngine::*run)();

  void RunOn(TCalcEngine& engine) const {
    if (digit >= 0) {
      engine.CmdDigit(digit);
    } else {
      (engine.*run)();
    }
  }
};

const FuzzCommand& CommandForByte(std::uint8_t byte);

}  // namespace pelk::fuzz
