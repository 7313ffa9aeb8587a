#pragma once

// Helpers shared by the engine tests. Key sequences are written as on the
// keypad: "12.5 Enter 3 Add" keys 1, 2, the point, 5, ENTER, 3 and +; "±" is
// the change of sign. Every other word must be a command name.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_internals.h"
#include "pelk/calc_engine.h"
#include "pelk/fpu_setting.h"
#include "replay_core.h"

namespace pelk::test {

// A key sequence as a test parameter, printed as written.
struct KeySequence {
  KeySequence(const char* text) : keys(text) {}             // NOLINT: implicit on purpose
  KeySequence(std::string text) : keys(std::move(text)) {}  // NOLINT
  std::string keys;
};

inline void PrintTo(const KeySequence& sequence, std::ostream* out) { *out << sequence.keys; }

inline std::vector<std::string> KeyTokens(std::string_view keys) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < keys.size()) {
    if (keys[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(keys.find(' ', at), keys.size());
    const std::string_view word = keys.substr(at, end - at);
    if (word == "±") {
      tokens.emplace_back("ChangeSign");
    } else if (word.find_first_not_of("0123456789.") == std::string_view::npos) {
      for (char c : word) tokens.emplace_back(c == '.' ? std::string("Point") : std::string(1, c));
    } else {
      tokens.emplace_back(word);
    }
    at = end;
  }
  return tokens;
}

// Runs the keys; returns the message of the last failure that escaped a
// command, as the error box would show it.
inline std::optional<std::string> Press(TCalcEngine& engine, std::string_view keys) {
  std::optional<std::string> lastFailure;
  for (const std::string& token : KeyTokens(keys)) {
    EXPECT_TRUE(replay::IsKnownToken(token)) << "unknown key " << token << " in " << keys;
    if (auto failure = replay::RunToken(engine, token)) lastFailure = std::move(failure);
  }
  return lastFailure;
}

inline TCalcEngine EngineAfter(std::string_view keys) {
  ApplyStandardFpuSetting();
  TCalcEngine engine;
  Press(engine, keys);
  return engine;
}

// Everything of the engine, values bit for bit, as one comparable text.
inline std::string StateOf(const TCalcEngine& engine) {
  return replay::StateJson("", std::nullopt, engine);
}

// The engine as a caught failure leaves it: only the X display and the
// overflow flag differ from before the command.
inline std::string OverflowStateOf(TCalcEngine engine) {
  Internals(engine).ShowOverflow();
  return StateOf(engine);
}

inline constexpr std::string_view kInvalidOpMessage = "不正な浮動小数点数演算命令";
inline constexpr std::string_view kZeroDivideMessage = "0 による浮動小数点数除算";
inline constexpr std::string_view kOverflowMessage = "浮動小数点数のオーバーフロー";

// Leaves X = 10^153 (text "1E153"), Y = Z = 10^15: digits keyed onto the
// exponent form that LAST X gives a committed 10^15. That last key already
// stops in its display refresh, since X is beyond the HEX range.
inline constexpr std::string_view kKeysToHugeX = "999999999999999 Enter .7 Add Enter LastX 3";

inline std::string WithHugeX(std::string_view keys) {
  return std::string(kKeysToHugeX) + " " + std::string(keys);
}

// Splits "keys Command" into the keys before the last word and that word.
inline std::pair<std::string, std::string> SplitLast(const std::string& keys) {
  const std::size_t space = keys.rfind(' ');
  if (space == std::string::npos) return {"", keys};
  return {keys.substr(0, space), keys.substr(space + 1)};
}

struct Flags {
  bool newEntry, errorState, liftPending, pointPending;
  bool operator==(const Flags&) const = default;
};

inline Flags FlagsOf(const TCalcEngine& e) {
  return {Internals(e).NewEntry, Internals(e).ErrorState, Internals(e).LiftPending,
          Internals(e).PointPending};
}

inline std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{NewEntry=" << f.newEntry << " ErrorState=" << f.errorState
             << " LiftPending=" << f.liftPending << " PointPending=" << f.pointPending << '}';
}

// X, Y, Z and T displays, top-down order as written in the tables: X first.
using Displays = std::array<std::string, 4>;

// Puts a value/text pair into a level, as a register command would.
inline void SetLevel(TCalcEngine& e, int level, Extended value, std::string text) {
  Internals(e).StackValue[level] = value;
  Internals(e).StackText[level] = std::move(text);
}

}  // namespace pelk::test
