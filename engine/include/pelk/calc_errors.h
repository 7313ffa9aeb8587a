#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelk {

// Every failure the engine reports derives from ECalcError, whose what() is
// the UTF-8 message the error box shows (before its closing ".").
class ECalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EInvalidOp : public ECalcError {
 public:
  EInvalidOp() : ECalcError("不正な浮動小数点数演算命令") {}
};

class EZeroDivide : public ECalcError {
 public:
  EZeroDivide() : ECalcError("0 による浮動小数点数除算") {}
};

class EOverflow : public ECalcError {
 public:
  EOverflow() : ECalcError("浮動小数点数のオーバーフロー") {}
};

class EConvertError : public ECalcError {
 public:
  explicit EConvertError(std::string_view text)
      : ECalcError("'" + std::string(text) + "' は浮動小数点数ではありません") {}
};

}  // namespace pelk
