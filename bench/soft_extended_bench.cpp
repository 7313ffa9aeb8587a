// Each extended operation on the x87 unit and in the soft implementation,
// over the same 1024 ordinary operands (normal values between 2^−40 and
// 2^40): the time per operation of each, and so the factor between them.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "pelk/soft_float80.h"
#include "support/x87_unit.h"

namespace pelk {
namespace {

constexpr std::size_t kOperands = 1024;

const std::array<ExtendedImage, kOperands>& Operands() {
  static const std::array<ExtendedImage, kOperands> operands = [] {
    std::array<ExtendedImage, kOperands> values{};
    std::mt19937_64 random(42);
    for (ExtendedImage& v : values) {
      const auto exponent = static_cast<std::uint16_t>(kBias - 40 + random() % 81);
      v = {static_cast<std::uint16_t>((random() % 2 ? 0x8000 : 0) | exponent),
           random() | (std::uint64_t{1} << 63)};
    }
    return values;
  }();
  return operands;
}

void SetUnit() {
  const std::uint16_t control = 0x037f;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
}

template <typename Op>
void Run(benchmark::State& state, Op op) {
  SetUnit();
  const auto& operands = Operands();
  std::size_t i = 0;
  for (auto _ : state) {
    const ExtendedImage a = operands[i % kOperands];
    const ExtendedImage b = operands[(i + 7) % kOperands];
    benchmark::DoNotOptimize(op(a, b));
    ++i;
  }
}

ExtendedImage SoftValue(ExtendedImage (*op)(ExtendedImage, ExtendedImage, std::uint16_t&),
                        ExtendedImage a, ExtendedImage b) {
  std::uint16_t status = 0;
  return op(a, b, status);
}

ExtendedImage SoftValue(ExtendedImage (*op)(ExtendedImage, std::uint16_t&), ExtendedImage a) {
  std::uint16_t status = 0;
  return op(a, status);
}

// The angles reduced to |x| < 2^6, where the engine's ordinary ones lie.
ExtendedImage Ordinary(ExtendedImage a) {
  const int exponent = (a.signExponent & 0x7fff) - kBias;
  if (exponent > 5)
    a.signExponent = static_cast<std::uint16_t>((a.signExponent & 0x8000) | (kBias + 5));
  return a;
}
ExtendedImage Magnitude(ExtendedImage a) {
  return {static_cast<std::uint16_t>(a.signExponent & 0x7fff), a.significand};
}
ExtendedImage WithinOne(ExtendedImage a) {
  return {static_cast<std::uint16_t>((a.signExponent & 0x8000) | (kBias - 1)), a.significand};
}
ExtendedImage SmallInteger(ExtendedImage a) {
  return {0x4008, a.significand & 0xff80000000000000u};  // an integer below 512
}

#define PELK_BENCH_PAIR(name, unitCall, softCall)     \
  void BM_Unit_##name(benchmark::State& state) {      \
    Run(state, [](ExtendedImage a, ExtendedImage b) { \
      (void)b;                                        \
      return unitCall;                                \
    });                                               \
  }                                                   \
  void BM_Soft_##name(benchmark::State& state) {      \
    Run(state, [](ExtendedImage a, ExtendedImage b) { \
      (void)b;                                        \
      return softCall;                                \
    });                                               \
  }                                                   \
  BENCHMARK(BM_Unit_##name);                          \
  BENCHMARK(BM_Soft_##name)

PELK_BENCH_PAIR(Add, x87::Add(a, b).value, SoftValue(soft::Add, a, b));
PELK_BENCH_PAIR(Subtract, x87::Subtract(a, b).value, SoftValue(soft::Subtract, a, b));
PELK_BENCH_PAIR(Multiply, x87::Multiply(a, b).value, SoftValue(soft::Multiply, a, b));
PELK_BENCH_PAIR(Divide, x87::Divide(a, b).value, SoftValue(soft::Divide, a, b));
PELK_BENCH_PAIR(Sqrt, x87::Sqrt(Magnitude(a)).value, SoftValue(soft::Sqrt, Magnitude(a)));
PELK_BENCH_PAIR(RoundToInteger, x87::RoundToInteger(a).value, SoftValue(soft::RoundToInteger, a));
PELK_BENCH_PAIR(Scale, x87::Scale(a, SmallInteger(b)).value,
                SoftValue(soft::Scale, a, SmallInteger(b)));
PELK_BENCH_PAIR(Sin, x87::Sin(Ordinary(a)).value, SoftValue(soft::Sin, Ordinary(a)));
PELK_BENCH_PAIR(Cos, x87::Cos(Ordinary(a)).value, SoftValue(soft::Cos, Ordinary(a)));
PELK_BENCH_PAIR(Tan, x87::Tan(Ordinary(a)).value, SoftValue(soft::Tan, Ordinary(a)));
PELK_BENCH_PAIR(Atan2, x87::Atan2(a, b).value, SoftValue(soft::Atan2, a, b));
PELK_BENCH_PAIR(TimesLog2, x87::TimesLog2(soft::kLn2, Magnitude(a)).value,
                SoftValue(soft::TimesLog2, soft::kLn2, Magnitude(a)));
PELK_BENCH_PAIR(TwoPowMinusOne, x87::TwoPowMinusOne(WithinOne(a)).value,
                SoftValue(soft::TwoPowMinusOne, WithinOne(a)));

}  // namespace
}  // namespace pelk
