#!/usr/bin/env bash
# Runs the readability checks of .clang-tidy over every source of the tree,
# from the compile databases of the optimised build (engine, window, tools,
# tests, benchmarks) and of the fuzz build (the fuzz targets). Any finding
# fails it. Usage: scripts/clang_tidy.sh [RELEASE_BUILD [FUZZ_BUILD]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
release=${1:-build/release}
fuzz=${2:-build/fuzz}
tidy=(run-clang-tidy -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option)

"${tidy[@]}" -p "$release" "^$root/(engine|ui|tools|tests|bench)/"
"${tidy[@]}" -p "$fuzz" "^$root/tests/fuzz/"
