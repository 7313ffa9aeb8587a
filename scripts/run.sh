#!/usr/bin/env bash
# Installs what is missing, builds Pelk and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build/app -G Ninja -DPELK_BUILD_TESTS=OFF -DPELK_BUILD_BENCH=OFF
cmake --build build/app -j "$(nproc)"

exec build/app/ui/pelk "$@"
