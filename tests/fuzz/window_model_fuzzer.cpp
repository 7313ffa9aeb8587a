// Runs the input bytes as a sequence of window events (window_events.h)
// on a new main window and version dialog, through a recording shell, and
// checks after every event that the model did what the design's tables say
// (window_harness.h).

#include <cstddef>
#include <cstdint>

#include "pelk/fpu_setting.h"
#include "window_events.h"
#include "window_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pelk::ApplyStandardFpuSetting();
  pelk::fuzz::ByteReader input(data, size);
  pelk::fuzz::WindowHarness harness;
  harness.Run(input);
  return 0;
}
