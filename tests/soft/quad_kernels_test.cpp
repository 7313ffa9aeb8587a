// The own binary128 kernels (WebAssembly's) against libquadmath: on random
// arguments of the ranges the soft operations give them, the distance in
// binary128 units in the last place stays within each kernel's error bound
// (its rounding errors plus the oracle's own half ulp); zeros, infinities,
// NaNs and exact values are libquadmath's bit for bit. The count of each
// distance is printed; PELK_KERNEL_ARGUMENTS sets the number of arguments
// per kernel (for long runs by hand).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "kernels/quad_atan2.h"
#include "kernels/quad_bits.h"
#include "kernels/quad_expm1.h"
#include "kernels/quad_log2.h"
#include "kernels/quad_sin_cos.h"

extern "C" {
__float128 sinq(__float128);
__float128 cosq(__float128);
__float128 atan2q(__float128, __float128);
__float128 log2q(__float128);
__float128 expm1q(__float128);
}

namespace pelk::soft::kernels {
namespace {

using Quad = __float128;

std::uint64_t ArgumentCount() {
  if (const char* text = std::getenv("PELK_KERNEL_ARGUMENTS")) {
    return std::strtoull(text, nullptr, 10);
  }
  return PELK_KERNEL_DEFAULT_ARGUMENTS;
}

// Consecutive binary128 values have consecutive keys, −0 and +0 the same.
__int128 OrderKey(Quad q) {
  const __int128 magnitude = static_cast<__int128>(ToBits(q) & ~kSignBit);
  return SignBit(q) ? -magnitude : magnitude;
}

// −1 where one is NaN and the other not.
std::int64_t UlpDistance(Quad a, Quad b) {
  if (IsNaN(a) || IsNaN(b)) return IsNaN(a) && IsNaN(b) ? 0 : -1;
  const __int128 d = OrderKey(a) - OrderKey(b);
  const __int128 m = d < 0 ? -d : d;
  return m > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(m);
}

struct Histogram {
  std::map<std::int64_t, std::uint64_t> counts;
  std::uint64_t worstShown = 0;

  void Add(const char* name, Quad a, Quad b, Quad kernel, Quad oracle, std::int64_t bound) {
    const std::int64_t d = UlpDistance(kernel, oracle);
    ++counts[d];
    if ((d < 0 || d > bound) && ++worstShown <= 5) {
      char text[4][64];
      quadToString(text, a, b, kernel, oracle);
      ADD_FAILURE() << name << "(" << text[0] << ", " << text[1] << "): kernel " << text[2]
                    << ", libquadmath " << text[3] << ", " << d << " ulp";
    }
  }

  static void quadToString(char (&text)[4][64], Quad a, Quad b, Quad c, Quad d) {
    const Quad values[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      const Bits128 bits = ToBits(values[i]);
      std::snprintf(text[i], sizeof text[i], "%016llx:%016llx",
                    static_cast<unsigned long long>(bits >> 64),
                    static_cast<unsigned long long>(bits));
    }
  }

  void Report(const char* name, std::int64_t bound) const {
    std::printf("%s:", name);
    for (const auto& [distance, count] : counts) {
      std::printf(" %lld ulp %llu;", static_cast<long long>(distance),
                  static_cast<unsigned long long>(count));
    }
    std::printf("\n");
    if (counts.empty()) return;
    // (−1, a NaN against a number, sorts first.)
    EXPECT_GE(counts.begin()->first, 0) << name << ": a NaN where the oracle has a number";
    EXPECT_LE(counts.rbegin()->first, bound) << name;
  }
};

class Arguments {
 public:
  explicit Arguments(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits() { return random_(); }

  // A value of the given biased exponent with a random fraction and sign.
  Quad WithExponent(int biased, bool negative) {
    const Bits128 fraction = ((static_cast<Bits128>(Bits()) << 64) | Bits()) & kFractionMask;
    return FromBits<Quad>((negative ? kSignBit : 0) | (static_cast<Bits128>(biased) << 112) |
                          fraction);
  }
  bool Sign() { return Bits() % 2 != 0; }

  // |a| ≤ π/4: half spread evenly, half below ½ of any exponent down to 2^−121.
  Quad ReducedAngle() {
    if (Sign()) {
      const Quad unit = WithExponent(kExponentBias, false) - 1;  // in [0, 1)
      const Quad a = unit * (Pi<Quad>() / 4);
      return Sign() ? -a : a;
    }
    return WithExponent(kExponentBias - 2 - static_cast<int>(Bits() % 120), Sign());
  }

  // Any positive value, subnormals included; a fifth of them close to 1.
  Quad Positive() {
    if (Bits() % 5 == 0) {
      return WithExponent(kExponentBias - static_cast<int>(Bits() % 2),
                          false);  // [½, 2)
    }
    if (Bits() % 100 == 0) return FromBits<Quad>(Bits() % (static_cast<Bits128>(1) << 112));
    return WithExponent(1 + static_cast<int>(Bits() % 0x7ffe), false);
  }

  // Two thirds as 2^x − 1 forms them (x·ln 2, |x| ≤ 1, of any exponent),
  // the rest anywhere from −90 to the overflow.
  Quad PowerArgument() {
    if (Bits() % 3) {
      const Quad x = WithExponent(kExponentBias - 1 - static_cast<int>(Bits() % 130), Sign());
      return x * Ln2<Quad>();
    }
    const Quad unit = WithExponent(kExponentBias, false) - 1;
    return -90 + unit * 11447;
  }

  // An ordinate of either sign, between 2^−100 and 2^100.
  Quad Ordinate() {
    return WithExponent(kExponentBias - 100 + static_cast<int>(Bits() % 201), Sign());
  }

 private:
  std::mt19937_64 random_;
};

// The bounds. Sine and cosine: the exact leading term a or 1 plus a
// correction of at most a fifth of the value, rounded once, stays within
// 0.6 ulp, the oracle within its half: never two ulps apart. The others:
// their own rounding errors (ln m and its product with log2 e, atan's four
// halvings, e^z's four doublings), whose worst seen over 10^7 arguments
// was log2 3, expm1 6 and atan2 4 ulp, and one more for the oracle's.
constexpr std::int64_t kSinCosBound = 1;
constexpr std::int64_t kLog2Bound = 4;
constexpr std::int64_t kExpm1Bound = 7;
constexpr std::int64_t kAtan2Bound = 5;

TEST(QuadKernels, SineAndCosineOfReducedAnglesAreCloseToLibquadmath) {
  Arguments arguments(21);
  Histogram sines, cosines;
  for (std::uint64_t i = ArgumentCount(); i-- > 0;) {
    const Quad a = arguments.ReducedAngle();
    sines.Add("sin", a, 0, Sin(a), sinq(a), kSinCosBound);
    cosines.Add("cos", a, 0, Cos(a), cosq(a), kSinCosBound);
  }
  sines.Report("sin", kSinCosBound);
  cosines.Report("cos", kSinCosBound);
}

TEST(QuadKernels, Log2IsCloseToLibquadmath) {
  Arguments arguments(22);
  Histogram h;
  for (std::uint64_t i = ArgumentCount(); i-- > 0;) {
    const Quad x = arguments.Positive();
    h.Add("log2", x, 0, Log2(x), log2q(x), kLog2Bound);
  }
  h.Report("log2", kLog2Bound);
}

TEST(QuadKernels, Expm1IsCloseToLibquadmath) {
  Arguments arguments(23);
  Histogram h;
  for (std::uint64_t i = ArgumentCount(); i-- > 0;) {
    const Quad x = arguments.PowerArgument();
    h.Add("expm1", x, 0, Expm1(x), expm1q(x), kExpm1Bound);
  }
  h.Report("expm1", kExpm1Bound);
}

// Points as the engine's ASIN, ACOS and ATAN form them, (y, 1) among them,
// and any.
TEST(QuadKernels, Atan2IsCloseToLibquadmath) {
  Arguments arguments(24);
  Histogram h;
  for (std::uint64_t i = ArgumentCount(); i-- > 0;) {
    const Quad y = arguments.Ordinate();
    const Quad x = arguments.Sign() ? Quad(1) : arguments.Ordinate();
    h.Add("atan2", y, x, Atan2(y, x), atan2q(y, x), kAtan2Bound);
  }
  h.Report("atan2", kAtan2Bound);
}

// Zeros, infinities, NaNs, the overflow, exact results (−1, integral
// logarithms, ±π, ±0) and tiny arguments: libquadmath's result bit for bit
// (any NaN for a NaN).
TEST(QuadKernels, SpecialArgumentsGiveLibquadmathsResults) {
  const Quad inf = Infinity<Quad>(false);
  const Quad nan = QuietNaN<Quad>();
  const Quad tiny = PowerOfTwo<Quad>(-16000);
  const Quad subnormal = FromBits<Quad>(1);
  Histogram h;
  const Quad logarithms[] = {0,
                             -Quad(0),
                             1,
                             -1,
                             2,
                             0.5,
                             1024,
                             tiny,
                             -tiny,
                             subnormal,
                             PowerOfTwo<Quad>(-16382),
                             inf,
                             -inf,
                             nan,
                             PowerOfTwo<Quad>(16383)};
  for (const Quad x : logarithms) h.Add("log2", x, 0, Log2(x), log2q(x), 0);
  const Quad powers[] = {
      0,    -Quad(0), tiny,          -tiny,      subnormal,   inf,
      -inf, nan,      Quad(11357.5), Quad(-100), Quad(-80.5), PowerOfTwo<Quad>(16383)};
  for (const Quad x : powers) h.Add("expm1", x, 0, Expm1(x), expm1q(x), 0);
  for (const Quad a : {Quad(0), -Quad(0), tiny, -tiny, subnormal}) {
    h.Add("sin", a, 0, Sin(a), sinq(a), 0);
    h.Add("cos", a, 0, Cos(a), cosq(a), 0);
  }
  // Every pair with a zero, an infinity or a NaN in it.
  const Quad ordinary[] = {1, -1, tiny, -tiny};
  const Quad special[] = {0, -Quad(0), inf, -inf, nan};
  for (const Quad a : special) {
    for (const Quad b : special) h.Add("atan2", a, b, Atan2(a, b), atan2q(a, b), 0);
    for (const Quad b : ordinary) {
      h.Add("atan2", a, b, Atan2(a, b), atan2q(a, b), 0);
      h.Add("atan2", b, a, Atan2(b, a), atan2q(b, a), 0);
    }
  }
  h.Report("special arguments", 0);
}

}  // namespace
}  // namespace pelk::soft::kernels
