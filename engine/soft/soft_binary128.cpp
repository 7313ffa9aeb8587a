#include "soft_binary128.h"

namespace pelk::soft::detail {

Float80 FromQuadBits(Uint128 bits, std::uint16_t& status) {
  const bool negative = (bits >> 127) != 0;
  const auto biased = static_cast<int>((bits >> 112) & 0x7fff);
  const Uint128 fraction = bits & ((static_cast<Uint128>(1) << 112) - 1);
  const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
  if (biased == 0x7fff) {
    if (fraction == 0) return Infinity(negative);
    return {static_cast<std::uint16_t>(sign | 0x7fff),
            0xc000000000000000u | static_cast<std::uint64_t>(fraction >> 49)};
  }
  if (biased == 0 && fraction == 0) return Zero(negative);
  const Uint128 m = biased == 0 ? fraction : fraction | (static_cast<Uint128>(1) << 112);
  return Round(negative, m, (biased == 0 ? 1 : biased) - kBias - 112, status);
}

}  // namespace pelk::soft::detail
