// The soft extended operations against the x87 unit on arbitrary operand
// bytes. Input: one byte choosing the operation, then the ten bytes of each
// operand as they lie in memory (missing bytes read as zero). Every
// exact operation must give the unit's result image and failure flags.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz_check.h"
#include "pelk/soft_float80.h"
#include "support/x87_unit.h"

namespace {

using pelk::ExtendedImage;
using pelk::fuzz::Require;

ExtendedImage OperandAt(const std::uint8_t* data, std::size_t size, std::size_t offset) {
  std::uint8_t bytes[10] = {};
  for (std::size_t i = 0; i < 10 && offset + i < size; ++i) bytes[i] = data[offset + i];
  ExtendedImage image{};
  std::memcpy(&image.significand, bytes, 8);
  std::memcpy(&image.signExponent, bytes + 8, 2);
  return image;
}

void RequireSame(const char* operation, const pelk::x87::Outcome& unit, ExtendedImage soft,
                 std::uint16_t softStatus) {
  char detail[128];
  std::snprintf(detail, sizeof detail, "%s: unit %04x:%016llx flags %u, soft %04x:%016llx flags %u",
                operation, unit.value.signExponent,
                static_cast<unsigned long long>(unit.value.significand), unit.failures,
                soft.signExponent, static_cast<unsigned long long>(soft.significand), softStatus);
  Require(unit.value == soft && unit.failures == softStatus, "soft operation differs from the unit",
          detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool standardSetting = [] {
    const std::uint16_t control = 0x037f;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
    return true;
  }();
  (void)standardSetting;
  namespace soft = pelk::soft;
  namespace x87 = pelk::x87;
  const ExtendedImage a = OperandAt(data, size, 1);
  const ExtendedImage b = OperandAt(data, size, 11);
  std::uint16_t status = 0;
  switch (data[0] % 9) {
    case 0:
      RequireSame("add", x87::Add(a, b), soft::Add(a, b, status), status);
      break;
    case 1:
      RequireSame("subtract", x87::Subtract(a, b), soft::Subtract(a, b, status), status);
      break;
    case 2:
      RequireSame("multiply", x87::Multiply(a, b), soft::Multiply(a, b, status), status);
      break;
    case 3:
      RequireSame("divide", x87::Divide(a, b), soft::Divide(a, b, status), status);
      break;
    case 4:
      RequireSame("sqrt", x87::Sqrt(a), soft::Sqrt(a, status), status);
      break;
    case 5:
      RequireSame("round", x87::RoundToInteger(a), soft::RoundToInteger(a, status), status);
      break;
    case 6:
      RequireSame("scale", x87::Scale(a, b), soft::Scale(a, b, status), status);
      break;
    case 7: {
      std::uint16_t unitStatus = 0;
      const std::int64_t unit = x87::TruncToInt64(a, unitStatus);
      const std::int64_t mine = soft::TruncToInt64(a, status);
      RequireSame("trunc", {{0, static_cast<std::uint64_t>(unit)}, unitStatus},
                  {0, static_cast<std::uint64_t>(mine)}, status);
      break;
    }
    default: {
      const long double x = x87::Load(a), y = x87::Load(b);
      const int unit = x < y ? 0 : x == y ? 1 : x > y ? 2 : 3;
      const int mine = static_cast<int>(soft::Compare(a, b));
      Require(unit == mine, "soft comparison differs from the unit");
      break;
    }
  }
  return 0;
}
