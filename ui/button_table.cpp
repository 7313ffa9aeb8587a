#include "button_table.h"

namespace pelk {
namespace {

using E = TCalcEngine;
constexpr auto Teal = CaptionColor::Teal;
constexpr auto Navy = CaptionColor::Navy;
constexpr auto Maroon = CaptionColor::Maroon;

// clang-format off
constexpr ButtonDefinition kButtons[] = {
  {"btnUp",    "↑",      168,  17, 26, 26, Teal,   -1, &E::CmdRollUp,     "roll stack up"},
  {"btnSto",   "STO",    198,  17, 42, 26, Teal,   -1, &E::CmdStore,      "store X in memory"},
  {"btnXy",    "X<>Y",   243,  17, 55, 26, Teal,   -1, &E::CmdSwapXY,     "exchange X and Y"},
  {"btnDown",  "↓",      168,  46, 26, 26, Teal,   -1, &E::CmdRollDown,   "roll stack down"},
  {"btnRcl",   "RCL",    198,  46, 42, 26, Teal,   -1, &E::CmdRecall,     "recall memory"},
  {"btnLastx", "LAST X", 243,  46, 55, 26, Teal,   -1, &E::CmdLastX,      "recall last X"},
  {"btnCe",    "CE",       7, 111, 55, 27, Maroon, -1, &E::CmdClearAll,   "clear all"},
  {"btnClear", "C",       65, 111, 54, 27, Maroon, -1, &E::CmdClearX,     "clear X"},
  {"btnBack",  "BACK",   122, 111, 42, 27, Maroon, -1, &E::CmdBackspace,  "delete last character"},
  {"btnLog",   "LOG",    167, 111, 42, 27, Navy,   -1, &E::CmdLog,        "common logarithm"},
  {"btnLn",    "LN",     212, 111, 42, 27, Navy,   -1, &E::CmdLn,         "natural logarithm"},
  {"btnAnd",   "AND",    257, 111, 41, 27, Navy,   -1, &E::CmdAnd,        "bitwise and"},
  {"btn_7",    "7",        7, 140, 27, 26, Teal,    7, nullptr,           "digit 7"},
  {"btn_8",    "8",       36, 140, 26, 26, Teal,    8, nullptr,           "digit 8"},
  {"btn_9",    "9",       65, 140, 26, 26, Teal,    9, nullptr,           "digit 9"},
  {"btnWaru",  "÷",       94, 140, 26, 26, Navy,   -1, &E::CmdDivide,     "divide"},
  {"btnRuto",  "√",      122, 140, 42, 26, Navy,   -1, &E::CmdSqrt,       "square root"},
  {"btnPi",    "π",      167, 140, 42, 26, Navy,   -1, &E::CmdPi,         "pi"},
  {"btnE",     "e^X",    212, 140, 42, 26, Navy,   -1, &E::CmdExp,        "e to the power of X"},
  {"btnOr",    "OR",     257, 140, 41, 26, Navy,   -1, &E::CmdOr,         "bitwise or"},
  {"btn_4",    "4",        7, 169, 27, 26, Teal,    4, nullptr,           "digit 4"},
  {"btn_5",    "5",       36, 169, 26, 26, Teal,    5, nullptr,           "digit 5"},
  {"btn_6",    "6",       65, 169, 26, 26, Teal,    6, nullptr,           "digit 6"},
  {"btnKake",  "×",       94, 169, 26, 26, Navy,   -1, &E::CmdMultiply,   "multiply"},
  {"btn2jo",   "X^2",    122, 169, 42, 26, Navy,   -1, &E::CmdSquare,     "square"},
  {"btnSin",   "SIN",    167, 169, 42, 26, Navy,   -1, &E::CmdSin,        "sine"},
  {"btnAsin",  "ASIN",   212, 169, 42, 26, Navy,   -1, &E::CmdArcSin,     "arc sine"},
  {"btnXor",   "XOR",    257, 169, 41, 26, Navy,   -1, &E::CmdXor,        "bitwise exclusive or"},
  {"btn_1",    "1",        7, 198, 27, 26, Teal,    1, nullptr,           "digit 1"},
  {"btn_2",    "2",       36, 198, 26, 26, Teal,    2, nullptr,           "digit 2"},
  {"btn_3",    "3",       65, 198, 26, 26, Teal,    3, nullptr,           "digit 3"},
  {"btnMinus", "－",      94, 198, 26, 26, Navy,   -1, &E::CmdSubtract,   "subtract"},
  {"btnPower", "Y^X",    122, 198, 42, 26, Navy,   -1, &E::CmdPower,      "Y to the power of X"},
  {"btnCos",   "COS",    167, 198, 42, 26, Navy,   -1, &E::CmdCos,        "cosine"},
  {"btnAcos",  "ACOS",   212, 198, 42, 26, Navy,   -1, &E::CmdArcCos,     "arc cosine"},
  {"btnShr",   "SHR",    257, 198, 41, 26, Navy,   -1, &E::CmdShr,        "shift right"},
  {"btn_0",    "0",        7, 226, 26, 27, Teal,    0, nullptr,           "digit 0"},
  {"btnPm",    "±",       36, 226, 26, 27, Teal,   -1, &E::CmdChangeSign, "change sign"},
  {"btnTen",   ".",       65, 226, 26, 27, Teal,   -1, &E::CmdPoint,      "decimal point"},
  {"btnPlus",  "＋",      94, 226, 26, 27, Navy,   -1, &E::CmdAdd,        "add"},
  {"btnWarux", "1/X",    122, 226, 42, 27, Navy,   -1, &E::CmdReciprocal, "reciprocal"},
  {"btnTan",   "TAN",    167, 226, 42, 27, Navy,   -1, &E::CmdTan,        "tangent"},
  {"btnAtan",  "ATAN",   212, 226, 42, 27, Navy,   -1, &E::CmdArcTan,     "arc tangent"},
  {"btnShl",   "SHL",    257, 226, 41, 27, Navy,   -1, &E::CmdShl,        "shift left"},
  {"btnEnter", "ENTER",    7, 255, 112, 27, Teal,  -1, &E::CmdEnter,      "enter"},
};
// clang-format on

}  // namespace

std::span<const ButtonDefinition> MainButtons() { return kButtons; }

}  // namespace pelk
