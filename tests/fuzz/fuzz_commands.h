#pragma once

// Input bytes as calculator commands. The digits, "." and a few symbols
// stand for themselves and letters for the other commands (see the table in
// fuzz_commands.cpp), so that seed files and crash files read as key
// sequences: "2e3+" is 2 ENTER 3 +. Any other byte picks one of the 45
// commands by its value.

#include <cstdint>

#include "pelk/commands.h"

namespace pelk::fuzz {

const CommandInfo& CommandForByte(std::uint8_t byte);

}  // namespace pelk::fuzz
