#pragma once

#include <cstdint>

namespace pelk {

// The floating-point setting the engine runs in: 64-bit significand,
// round to nearest-even, and every exception masked in the hardware. Invalid
// operation, division by zero and overflow are not trapped but read from the
// status flags around each checked operation (see checked_math.h), which
// keeps the unit in this one setting after every failure.
struct FpuSetting {
  std::uint16_t x87Control;
  std::uint32_t mxcsr;

  bool operator==(const FpuSetting&) const = default;
};

inline constexpr FpuSetting kStandardFpuSetting{0x037F, 0x1F80};

void ApplyStandardFpuSetting();
FpuSetting ReadFpuSetting();

}  // namespace pelk
