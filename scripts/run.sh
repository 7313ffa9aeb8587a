#!/usr/bin/env bash
# Installs what is missing, builds Pelk and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build/app -G Ninja -DPELK_BUILD_TESTS=OFF -DPELK_BUILD_BENCH=OFF
cmake --build build/app -j "$(nproc)"

if [ -x build/app/ui/pelk ]; then
  exec build/app/ui/pelk "$@"
fi
# Until the window exists: a short demonstration through the replay tool.
exec build/app/tools/pelk-replay 1 2 Point 5 Enter 3 ChangeSign Backspace 7
