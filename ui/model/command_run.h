#pragma once

#include <functional>
#include <optional>
#include <string>

#include "main_layout.h"
#include "pelk/calc_engine.h"
#include "pelk/commands.h"
#include "shell.h"

namespace pelk::model {

// The engine's five display texts, as a shell shows them.
DisplayTexts DisplayTextsOf(const TCalcEngine& engine);

// What running one command leaves to show: the five display texts, also
// after a failure the command did not handle, and that failure's message
// (UTF-8; empty for a failure without one).
struct CommandOutcome {
  DisplayTexts displays;
  std::optional<std::string> failure;
};

// Runs one engine command and takes what it left to show; the engine keeps
// the state the command (or its failure) left. The second form takes any
// step on the engine.
CommandOutcome RunCommand(TCalcEngine& engine, CommandId command);
CommandOutcome RunCommand(TCalcEngine& engine, const std::function<void(TCalcEngine&)>& step);

// The one place that catches a failure escaping a step: returns its
// message, if one escaped; the step's effects up to the failure stay.
std::optional<std::string> FailureOf(const std::function<void()>& step);

// The text the copy item puts on the clipboard: the text of X as typed or
// written, never the display's "Over Flow" or its closing ".".
std::string CopyText(const TCalcEngine& engine);

}  // namespace pelk::model
