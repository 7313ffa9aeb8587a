#pragma once

// A broken invariant in a fuzz target: says which one and aborts, so that
// libFuzzer keeps the input that broke it as a crash file.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pelk::fuzz {

inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %.*s", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fprintf(stderr, " [%.*s]", static_cast<int>(detail.size()), detail.data());
  }
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace pelk::fuzz
