#pragma once

// The binary128 layout the own kernels take apart and build values in, for
// any type with that layout: the long double of wasm32 and ARM64, GCC's
// __float128 on x86-64.

#include <cstdint>
#include <cstring>

namespace pelk::soft::kernels {

using Bits128 = unsigned __int128;

constexpr int kExponentBias = 16383;
constexpr Bits128 kSignBit = static_cast<Bits128>(1) << 127;
constexpr Bits128 kExponentMask = static_cast<Bits128>(0x7fff) << 112;
constexpr Bits128 kFractionMask = (static_cast<Bits128>(1) << 112) - 1;

template <class Q>
Bits128 ToBits(Q q) {
  static_assert(sizeof(Q) == 16);
  Bits128 bits;
  std::memcpy(&bits, &q, sizeof bits);
  return bits;
}

template <class Q>
Q FromBits(Bits128 bits) {
  Q q;
  std::memcpy(&q, &bits, sizeof q);
  return q;
}

// From the bits' high and low halves.
template <class Q>
Q FromHalves(std::uint64_t high, std::uint64_t low) {
  return FromBits<Q>((static_cast<Bits128>(high) << 64) | low);
}

template <class Q>
bool SignBit(Q q) {
  return (ToBits(q) & kSignBit) != 0;
}

template <class Q>
bool IsNaN(Q q) {
  return (ToBits(q) & ~kSignBit) > kExponentMask;
}

template <class Q>
bool IsInfinite(Q q) {
  return (ToBits(q) & ~kSignBit) == kExponentMask;
}

template <class Q>
Q Infinity(bool negative) {
  return FromBits<Q>(kExponentMask | (negative ? kSignBit : 0));
}

template <class Q>
Q QuietNaN() {
  return FromBits<Q>(kExponentMask | (static_cast<Bits128>(1) << 111));
}

template <class Q>
Q Abs(Q q) {
  return FromBits<Q>(ToBits(q) & ~kSignBit);
}

// 2^k for a normal power, −16382 ≤ k ≤ 16383.
template <class Q>
Q PowerOfTwo(int k) {
  return FromBits<Q>(static_cast<Bits128>(k + kExponentBias) << 112);
}

// x·2^k for any k, in steps of normal powers: rounded only where the result
// leaves the normal range.
template <class Q>
Q Scale(Q x, int k) {
  for (; k > 16383; k -= 16383) x *= PowerOfTwo<Q>(16383);
  for (; k < -16382; k += 16382) x *= PowerOfTwo<Q>(-16382);
  return x * PowerOfTwo<Q>(k);
}

// π, its rest beyond binary128 (π − Pi()), ln 2, log2 e and its rest, and
// ln 2 split into
// a head of 97 bits (whose product with any integer below 2^16 is exact) and
// the rest.
template <class Q>
Q Pi() {
  return FromHalves<Q>(0x4000921fb54442d1u, 0x8469898cc51701b8u);
}
template <class Q>
Q PiRest() {
  return FromHalves<Q>(0x3f8dcd129024e088u, 0xa67cc74020bbea64u);
}
template <class Q>
Q Ln2() {
  return FromHalves<Q>(0x3ffe62e42fefa39eu, 0xf35793c7673007e6u);
}
template <class Q>
Q Log2OfE() {
  return FromHalves<Q>(0x3fff71547652b82fu, 0xe1777d0ffda0d23au);
}
template <class Q>
Q Log2OfERest() {  // log2 e − Log2OfE()
  return FromHalves<Q>(0x3f8df4475abbd546u, 0xeb4ad2c45928b367u);
}
// x with the low `bits` bits of its fraction cleared: a head of x with
// 113 − bits significant bits, whose products with short enough values are
// exact.
template <class Q>
Q Head(Q x, int bits) {
  return FromBits<Q>(ToBits(x) & ~((static_cast<Bits128>(1) << bits) - 1));
}
template <class Q>
Q Ln2Head() {
  return FromHalves<Q>(0x3ffe62e42fefa39eu, 0xf35793c767300000u);
}
template <class Q>
Q Ln2Tail() {
  return FromHalves<Q>(0x3f98f97b57a079a1u, 0x93394c5b16c5068cu);
}

}  // namespace pelk::soft::kernels
