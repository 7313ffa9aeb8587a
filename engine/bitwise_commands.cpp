// AND, OR, XOR and the one-bit shifts on whole, non-negative X (and Y). An
// operand that fails a test leaves everything as it is; one of 2^63 or more
// passes the tests and fails in TruncToInt64 before anything changes.

#include <cstdint>

#include "pelk/calc_engine.h"
#include "pelk/number_text.h"

namespace pelk {
namespace {

// −0 is not below 0 and passes.
bool IsNegative(Extended v) { return v < 0; }
bool IsWhole(Extended v) { return FracPart(v) == 0; }

template <typename Op>
void CombineYX(detail::TCalcEngineState& engine, Op op) {
  const Extended x = engine.StackValue[0];
  const Extended y = engine.StackValue[1];
  if (!IsWhole(x) || !IsWhole(y) || IsNegative(x) || IsNegative(y)) return;
  const std::int64_t a = TruncToInt64(x);
  const std::int64_t b = TruncToInt64(y);
  engine.CommitResult(static_cast<Extended>(op(b, a)), true);
}

template <typename Op>
void ShiftX(detail::TCalcEngineState& engine, Op op) {
  const Extended x = engine.StackValue[0];
  if (!IsWhole(x) || IsNegative(x)) return;
  const auto bits = static_cast<std::uint64_t>(TruncToInt64(x));
  engine.CommitResult(static_cast<Extended>(static_cast<std::int64_t>(op(bits))), false);
}

}  // namespace

void TCalcEngine::CmdAnd() {
  CombineYX(*this, [](std::int64_t b, std::int64_t a) { return b & a; });
}

void TCalcEngine::CmdOr() {
  CombineYX(*this, [](std::int64_t b, std::int64_t a) { return b | a; });
}

void TCalcEngine::CmdXor() {
  CombineYX(*this, [](std::int64_t b, std::int64_t a) { return b ^ a; });
}

// Logical shifts of the 64-bit pattern: SHL loses the top bit, and from 2^62
// on its result reads as negative.
void TCalcEngine::CmdShr() {
  ShiftX(*this, [](std::uint64_t bits) { return bits >> 1; });
}

void TCalcEngine::CmdShl() {
  ShiftX(*this, [](std::uint64_t bits) { return bits << 1; });
}

}  // namespace pelk
