#pragma once

// √v in binary128 where the platform's sqrtl may be a double one: a double
// start (53 bits) and two Newton steps, each doubling the correct bits, to
// beyond binary128's 113. For v whose double is a normal number.

#include <cmath>

namespace pelk::soft::kernels {

template <class Q>
Q Sqrt(Q v) {
  Q root = static_cast<Q>(std::sqrt(static_cast<double>(v)));
  root = (root + v / root) * static_cast<Q>(0.5);
  return (root + v / root) * static_cast<Q>(0.5);
}

}  // namespace pelk::soft::kernels
