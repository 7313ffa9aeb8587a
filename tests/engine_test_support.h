#pragma once

// Small helpers shared by the engine tests: a fresh engine in the standard
// floating-point setting, driven by replay tokens ("2 Enter 3 Add").

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "calc_engine.h"
#include "fpu_setting.h"
#include "replay_core.h"

namespace pelk::testing {

// Replay tokens, where a run of several digits ("123") stands for those
// digit keys one after another.
inline std::string KeysToTokens(std::string_view keys) {
  std::string tokens;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool digit = keys[i] >= '0' && keys[i] <= '9';
    const bool digitFollows = i + 1 < keys.size() && keys[i + 1] >= '0' && keys[i + 1] <= '9';
    tokens += keys[i];
    if (digit && digitFollows) tokens += ' ';
  }
  return tokens;
}

inline TCalcEngine EngineAfter(std::string_view keys) {
  ApplyStandardFpuSetting();
  TCalcEngine engine;
  replay::RunTokens(engine, KeysToTokens(keys));
  return engine;
}

// Runs further keys on an engine, as EngineAfter does on a new one.
inline void Press(TCalcEngine& engine, std::string_view keys) {
  replay::RunTokens(engine, KeysToTokens(keys));
}

struct Flags {
  bool newEntry, errorState, liftPending, pointPending;
  bool operator==(const Flags&) const = default;
};

inline Flags FlagsOf(const TCalcEngine& e) {
  return {e.NewEntry, e.ErrorState, e.LiftPending, e.PointPending};
}

inline std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{NewEntry=" << f.newEntry << " ErrorState=" << f.errorState
             << " LiftPending=" << f.liftPending << " PointPending=" << f.pointPending << '}';
}

// X, Y, Z and T displays, top-down order as written in the tables: X first.
using Displays = std::array<std::string, 4>;

// Puts a value/text pair into a level, as a register command would.
inline void SetLevel(TCalcEngine& e, int level, Extended value, std::string text) {
  e.StackValue[level] = value;
  e.StackText[level] = std::move(text);
}

}  // namespace pelk::testing
