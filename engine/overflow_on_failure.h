#pragma once

#include "pelk/calc_engine.h"
#include "pelk/calc_errors.h"

namespace pelk {

// Runs a command's computation and commit. A failure of one of the Caught
// kinds puts the engine into the overflow state and the command ends
// normally; any other failure leaves the command as it is.
template <typename... Caught, typename Body>
void OverflowOnFailure(detail::TCalcEngineState& engine, Body&& body) {
  try {
    body();
  } catch (const ECalcError& failure) {
    if (!(false || ... || (dynamic_cast<const Caught*>(&failure) != nullptr))) throw;
    engine.ShowOverflow();
  }
}

}  // namespace pelk
