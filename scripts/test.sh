#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
jobs=$(nproc)

echo "== optimised build (warnings are errors) and all tests"
cmake -S . -B build/release -G Ninja -DPELK_WARNINGS_AS_ERRORS=ON \
  -DPELK_BUILD_TESTS=ON -DPELK_BUILD_UI=ON -DPELK_BUILD_BENCH=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== engine tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -G Ninja -DPELK_WARNINGS_AS_ERRORS=ON -DPELK_SANITIZE=ON \
  -DPELK_BUILD_UI=OFF -DPELK_BUILD_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -L engine

echo "All test stages passed."
