#pragma once

// Sine and cosine in binary128 of an angle |a| ≤ π/4 (the reduced angle of
// the soft trigonometric operations): their Taylor series, as far as the
// terms reach 2^−116 of the value at |a| = π/4.

#include <array>
#include <cstddef>

namespace pelk::soft::kernels {

// (−1)^k/(2k+1)! and (−1)^k/(2k)! for k = 0 … kTerms − 1: at |a| = π/4
// a^29/29! is still an ulp of the sine and a^28/28! 40 of the cosine; the
// next terms are below 2^−117 of the value.
constexpr std::size_t kSineTerms = 15;
constexpr std::size_t kCosineTerms = 15;

template <class Q, std::size_t kTerms>
struct TaylorCoefficients {
  std::array<Q, kTerms> value;
  // first = 1 for the sine's odd factorials, 0 for the cosine's even ones.
  explicit TaylorCoefficients(int first) {
    Q factorial = 1;
    for (int n = 1; n <= first; ++n) factorial *= n;
    for (std::size_t k = 0; k < kTerms; ++k) {
      const int n = 2 * static_cast<int>(k) + first;
      if (k > 0) factorial *= static_cast<Q>((n - 1) * n);
      value[k] = (k % 2 ? -1 : 1) / factorial;
    }
  }
};

template <class Q, std::size_t kTerms>
Q EvenPolynomial(const std::array<Q, kTerms>& c, Q a2) {
  Q sum = c[kTerms - 1];
  for (std::size_t k = kTerms - 2; k >= 1; --k) sum = sum * a2 + c[k];
  return sum * a2;  // without the constant term
}

template <class Q>
Q Sin(Q a) {
  static const TaylorCoefficients<Q, kSineTerms> coefficients(1);
  return a + a * EvenPolynomial(coefficients.value, a * a);
}

template <class Q>
Q Cos(Q a) {
  static const TaylorCoefficients<Q, kCosineTerms> coefficients(0);
  return 1 + EvenPolynomial(coefficients.value, a * a);
}

}  // namespace pelk::soft::kernels
