// Runs the input bytes as a sequence of calculator commands on a new engine
// and checks the engine's invariants after every command.

#include <cstddef>
#include <cstdint>

#include "engine_invariants.h"
#include "engine_snapshot.h"
#include "fuzz_commands.h"
#include "pelk/calc_engine.h"
#include "pelk/calc_errors.h"
#include "pelk/fpu_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelk;
  ApplyStandardFpuSetting();
  TCalcEngine engine;
  for (std::size_t i = 0; i < size; ++i) {
    const CommandInfo& command = fuzz::CommandForByte(data[i]);
    const fuzz::EngineSnapshot before = fuzz::Capture(engine);
    bool failed = false;
    try {
      Execute(engine, command.id);
    } catch (const ECalcError&) {
      failed = true;  // shown in the error box; the program goes on
    }
    fuzz::CheckAfterCommand(command, before, engine, failed);
  }
  return 0;
}
