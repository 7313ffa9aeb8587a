#pragma once

// The whole engine state as comparable data: values as their ten bytes, so
// that -0 differs from 0 and every bit counts.

#include <array>
#include <string>

#include "calc_engine.h"
#include "extended.h"

namespace pelk::fuzz {

struct Level {
  ExtendedImage value;
  std::string text;

  bool operator==(const Level&) const = default;
};

using Levels = std::array<Level, 4>;

struct EngineSnapshot {
  Levels levels;
  ExtendedImage lastX;
  ExtendedImage memory;
  bool newEntry, errorState, liftPending, pointPending;
  std::array<std::string, 4> display;
  std::string hex;

  bool operator==(const EngineSnapshot&) const = default;
};

inline EngineSnapshot Capture(const TCalcEngine& e) {
  EngineSnapshot s{};
  for (int i = 0; i < 4; ++i) s.levels[i] = {ImageOf(e.StackValue[i]), e.StackText[i]};
  s.lastX = ImageOf(e.LastXValue);
  s.memory = ImageOf(e.MemoryValue);
  s.newEntry = e.NewEntry;
  s.errorState = e.ErrorState;
  s.liftPending = e.LiftPending;
  s.pointPending = e.PointPending;
  s.display = e.DisplayText;
  s.hex = e.HexText;
  return s;
}

}  // namespace pelk::fuzz
