#pragma once

// Runs engine commands named by tokens and describes the engine after each
// one as a line of compact JSON. Shared by pelk-replay and the tests.

#include <optional>
#include <string>
#include <string_view>

#include "pelk/calc_engine.h"

namespace pelk::replay {

// "0" to "9" or a command name without "Cmd".
bool IsKnownToken(std::string_view token);

// Runs the token's command; returns the message of a failure that escaped it.
std::optional<std::string> RunToken(TCalcEngine& engine, std::string_view token);

// Runs a white-space separated token list from a fresh start; the messages
// of escaped failures are dropped. For tests: "2 Enter 3 Add".
void RunTokens(TCalcEngine& engine, std::string_view tokens);

// 20 lower-case hex digits: sign and exponent, then the significand.
std::string ImageHex(Extended value);

// The engine after `token`, and the message of the failure that escaped it:
// every field, values bit for bit. The tests compare two engines by this
// line with an empty token and no failure.
std::string StateJson(std::string_view token, const std::optional<std::string>& error,
                      const TCalcEngine& engine);

}  // namespace pelk::replay
