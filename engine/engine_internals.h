#pragma once

// The whole state of an engine, for the tests, fuzzers, benchmarks and
// tools that set it up and check it. The window cannot include this header
// (it is not on its include path): it sees only the contract in
// pelk/calc_engine.h.

#include "pelk/calc_engine.h"

namespace pelk {

struct TCalcEngineAccess {
  static detail::TCalcEngineState& Of(TCalcEngine& engine) { return engine; }
  static const detail::TCalcEngineState& Of(const TCalcEngine& engine) { return engine; }
};

inline detail::TCalcEngineState& Internals(TCalcEngine& engine) {
  return TCalcEngineAccess::Of(engine);
}
inline const detail::TCalcEngineState& Internals(const TCalcEngine& engine) {
  return TCalcEngineAccess::Of(engine);
}

}  // namespace pelk
