#include "pelk/fpu_setting.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "Pelk's engine runs on the x87 unit of an x86 processor"
#endif

namespace pelk {

void ApplyStandardFpuSetting() {
  std::uint16_t control = kStandardFpuSetting.x87Control;
  std::uint32_t mxcsr = kStandardFpuSetting.mxcsr;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

FpuSetting ReadFpuSetting() {
  FpuSetting setting{};
  asm volatile("fnstcw %0" : "=m"(setting.x87Control));
  asm volatile("stmxcsr %0" : "=m"(setting.mxcsr));
  // Only the control bits of the MXCSR belong to the setting, not its
  // sticky status flags (bits 0 to 5).
  setting.mxcsr &= ~0x3Fu;
  return setting;
}

}  // namespace pelk
