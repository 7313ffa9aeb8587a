#include "pelk/calc_engine.h"

#include "pelk/number_text.h"
#include "point.h"

namespace pelk {
namespace {

std::string WithPoint(const std::string& text) { return HasPoint(text) ? text : text + '.'; }

}  // namespace

void detail::TCalcEngineState::CopyLevel(int to, int from) {
  StackValue[to] = StackValue[from];
  StackText[to] = StackText[from];
}

void detail::TCalcEngineState::LiftStack() {
  CopyLevel(3, 2);
  CopyLevel(2, 1);
  CopyLevel(1, 0);
  NewEntry = true;
  PointPending = false;
}

void detail::TCalcEngineState::DropStack() {
  CopyLevel(1, 2);
  CopyLevel(2, 3);
  NewEntry = true;
  PointPending = false;
}

void detail::TCalcEngineState::RefreshDisplay() {
  DisplayText[0] = WithPoint(StackText[0]);
  for (int level = 1; level < 4; ++level) {
    DisplayText[level] = StackValue[level] == 0 ? "0." : WithPoint(StackText[level]);
  }
  if (StackValue[0] >= 0) {
    HexText = FormatHex(TruncToInt64(StackValue[0]), kHexDigits);
  } else {
    HexText.clear();
  }
}

void detail::TCalcEngineState::CommitResult(Extended value, bool drop) {
  if (ErrorState) return;
  const std::string integerText = FormatInteger(TruncToInt64(value));
  const int length = static_cast<int>(integerText.size());
  if (length > kShownDigits) {
    ShowOverflow();
    return;
  }

  std::string text = FormatFixed(value, kShownDigits, kShownDigits - length);
  StackValue[0] = ParseNumber(text);
  if (HasPoint(text)) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  StackText[0] = std::move(text);

  if (drop) DropStack();
  RefreshDisplay();
  LiftPending = true;
  LastXValue = StackValue[0];
}

void detail::TCalcEngineState::ShowOverflow() {
  DisplayText[0] = "Over Flow";
  ErrorState = true;
}

}  // namespace pelk
