#include "main_layout.h"

namespace pelk::model {
namespace {

using enum CommandId;
constexpr auto Teal = CaptionColor::Teal;
constexpr auto Navy = CaptionColor::Navy;
constexpr auto Maroon = CaptionColor::Maroon;

// clang-format off
constexpr ButtonDefinition kButtons[] = {
  {"btnUp",    "↑",      168,  17, 26, 26, Teal,   RollUp,    "roll stack up"},
  {"btnSto",   "STO",    198,  17, 42, 26, Teal,   Store,     "store X in memory"},
  {"btnXy",    "X<>Y",   243,  17, 55, 26, Teal,   SwapXY,    "exchange X and Y"},
  {"btnDown",  "↓",      168,  46, 26, 26, Teal,   RollDown,  "roll stack down"},
  {"btnRcl",   "RCL",    198,  46, 42, 26, Teal,   Recall,    "recall memory"},
  {"btnLastx", "LAST X", 243,  46, 55, 26, Teal,   LastX,     "recall last X"},
  {"btnCe",    "CE",       7, 111, 55, 27, Maroon, ClearAll,  "clear all"},
  {"btnClear", "C",       65, 111, 54, 27, Maroon, ClearX,    "clear X"},
  {"btnBack",  "BACK",   122, 111, 42, 27, Maroon, Backspace, "delete last character"},
  {"btnLog",   "LOG",    167, 111, 42, 27, Navy,   Log,       "common logarithm"},
  {"btnLn",    "LN",     212, 111, 42, 27, Navy,   Ln,        "natural logarithm"},
  {"btnAnd",   "AND",    257, 111, 41, 27, Navy,   And,       "bitwise and"},
  {"btn_7",    "7",        7, 140, 27, 26, Teal,   Digit7,    "digit 7"},
  {"btn_8",    "8",       36, 140, 26, 26, Teal,   Digit8,    "digit 8"},
  {"btn_9",    "9",       65, 140, 26, 26, Teal,   Digit9,    "digit 9"},
  {"btnWaru",  "÷",       94, 140, 26, 26, Navy,   Divide,    "divide"},
  {"btnRuto",  "√",      122, 140, 42, 26, Navy,   Sqrt,      "square root"},
  {"btnPi",    "π",      167, 140, 42, 26, Navy,   Pi,        "pi"},
  {"btnE",     "e^X",    212, 140, 42, 26, Navy,   Exp,       "e to the power of X"},
  {"btnOr",    "OR",     257, 140, 41, 26, Navy,   Or,        "bitwise or"},
  {"btn_4",    "4",        7, 169, 27, 26, Teal,   Digit4,    "digit 4"},
  {"btn_5",    "5",       36, 169, 26, 26, Teal,   Digit5,    "digit 5"},
  {"btn_6",    "6",       65, 169, 26, 26, Teal,   Digit6,    "digit 6"},
  {"btnKake",  "×",       94, 169, 26, 26, Navy,   Multiply,  "multiply"},
  {"btn2jo",   "X^2",    122, 169, 42, 26, Navy,   Square,    "square"},
  {"btnSin",   "SIN",    167, 169, 42, 26, Navy,   Sin,       "sine"},
  {"btnAsin",  "ASIN",   212, 169, 42, 26, Navy,   ArcSin,    "arc sine"},
  {"btnXor",   "XOR",    257, 169, 41, 26, Navy,   Xor,       "bitwise exclusive or"},
  {"btn_1",    "1",        7, 198, 27, 26, Teal,   Digit1,    "digit 1"},
  {"btn_2",    "2",       36, 198, 26, 26, Teal,   Digit2,    "digit 2"},
  {"btn_3",    "3",       65, 198, 26, 26, Teal,   Digit3,    "digit 3"},
  {"btnMinus", "－",      94, 198, 26, 26, Navy,   Subtract,  "subtract"},
  {"btnPower", "Y^X",    122, 198, 42, 26, Navy,   Power,     "Y to the power of X"},
  {"btnCos",   "COS",    167, 198, 42, 26, Navy,   Cos,       "cosine"},
  {"btnAcos",  "ACOS",   212, 198, 42, 26, Navy,   ArcCos,    "arc cosine"},
  {"btnShr",   "SHR",    257, 198, 41, 26, Navy,   Shr,       "shift right"},
  {"btn_0",    "0",        7, 226, 26, 27, Teal,   Digit0,    "digit 0"},
  {"btnPm",    "±",       36, 226, 26, 27, Teal,   ChangeSign,"change sign"},
  {"btnTen",   ".",       65, 226, 26, 27, Teal,   Point,     "decimal point"},
  {"btnPlus",  "＋",      94, 226, 26, 27, Navy,   Add,       "add"},
  {"btnWarux", "1/X",    122, 226, 42, 27, Navy,   Reciprocal,"reciprocal"},
  {"btnTan",   "TAN",    167, 226, 42, 27, Navy,   Tan,       "tangent"},
  {"btnAtan",  "ATAN",   212, 226, 42, 27, Navy,   ArcTan,    "arc tangent"},
  {"btnShl",   "SHL",    257, 226, 41, 27, Navy,   Shl,       "shift left"},
  {"btnEnter", "ENTER",    7, 255, 112, 27, Teal,   Enter,     "enter"},
};
// clang-format on

// Geometry of the labels is relative to the panel's client area.
// clang-format off
constexpr DisplayPanel kPanels[] = {
  {"Panel4", {  7,  4, 153, 26}, kButtonFace,    "Label4", "T",   {2, 9,  7, 12}, "lblStack4",  {16, 6, 132, 13}, Display::T},
  {"Panel3", {  7, 30, 153, 26}, kButtonFace,    "Label3", "Z",   {2, 9,  7, 12}, "lblStack3",  {16, 6, 132, 13}, Display::Z},
  {"Panel2", {  7, 56, 153, 26}, kButtonFace,    "Label2", "Y",   {2, 9,  7, 12}, "lblStack2",  {16, 5, 132, 15}, Display::Y},
  {"Panel1", {  7, 82, 153, 27}, Fixed(clWhite), "Label1", "X",   {2, 9,  7, 12}, "lblDecimal", {16, 6, 132, 13}, Display::X},
  {"Panel5", {160, 82, 138, 27}, Fixed(clWhite), "Label5", "HEX", {2, 9, 21, 12}, "lblHex",     {27, 6, 103, 13}, Display::Hex},
};
// clang-format on

}  // namespace

std::span<const DisplayPanel> DisplayPanels() { return kPanels; }

const DisplayPanel& PanelOf(Display display) {
  switch (display) {
    case Display::X:
      return kPanels[3];
    case Display::Y:
      return kPanels[2];
    case Display::Z:
      return kPanels[1];
    case Display::T:
      return kPanels[0];
    case Display::Hex:
      break;
  }
  return kPanels[4];
}

Rgb RgbOf(CaptionColor color) {
  switch (color) {
    case CaptionColor::Teal:
      return clTeal;
    case CaptionColor::Navy:
      return clNavy;
    case CaptionColor::Maroon:
      break;
  }
  return clMaroon;
}

bool ButtonDefinition::IsDigit() const { return InfoOf(command).digit >= 0; }

std::span<const ButtonDefinition> MainButtons() { return kButtons; }

const ButtonDefinition* ButtonAt(int x, int y) {
  for (const ButtonDefinition& button : kButtons) {
    if (x >= button.left && x < button.left + button.width && y >= button.top &&
        y < button.top + button.height) {
      return &button;
    }
  }
  return nullptr;
}

}  // namespace pelk::model
