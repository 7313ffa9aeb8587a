#include "checked_math.h"

#include "pelk/calc_errors.h"

namespace pelk::checked {

void RaiseFailure(std::uint16_t status) {
  if (status & kInvalidFlag) throw EInvalidOp();
  if (status & kZeroDivideFlag) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace pelk::checked
