#pragma once

#include "engine_snapshot.h"
#include "pelk/calc_engine.h"
#include "pelk/commands.h"

namespace pelk::fuzz {

// Aborts unless the engine, which was `before` when `command` ran, is in a
// state the command may leave; `failed` tells whether a failure escaped.
void CheckAfterCommand(const CommandInfo& command, const EngineSnapshot& before,
                       const TCalcEngine& engine, bool failed);

}  // namespace pelk::fuzz
