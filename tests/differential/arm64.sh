#!/usr/bin/env bash
# ARM64 stage: pelk-replay and the engine tests cross-built for ARM64 Linux,
# where the engine computes with the soft extended operations, run under
# qemu-aarch64. The engine tests (the golden table of number texts among
# them), the check of the engine's texts of random values and the engine
# model's differential must pass there; and on the seeded random command
# sequences the output must be the x86-64 build's (the x87 unit's) byte for
# byte: exactly so for the sequences without transcendental commands; with
# them every differing line is listed and their share must stay below a
# bound.
#
# Usage: tests/differential/arm64.sh [BUILD_ROOT [X86_PELK_REPLAY]]
#   X86_PELK_REPLAY  the x86-64 build to compare with (default: one is built
#                    in BUILD_ROOT)
#   PELK_DIFF_SEEDS, PELK_DIFF_LENGTH  the sequences to run (sequences.sh)
#   PELK_ARM64_MAX_DIFFERING_PER_MILLION  the bound on differing lines of
#                    the sequences with transcendentals (default 100)
# Needs g++-aarch64-linux-gnu, qemu-user and googletest's sources
# (scripts/install-deps.sh test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/differential/sequences.sh
source "$here/sequences.sh"
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
root=${1:-$source_dir/build/arm64}
x86_replay=${2:-}
max_per_million=${PELK_ARM64_MAX_DIFFERING_PER_MILLION:-100}
jobs=$(nproc)
mkdir -p "$root"
root=$(cd "$root" && pwd)
started=$(date +%s)

# shellcheck source=tests/differential/engine_test_targets.sh
source "$here/engine_test_targets.sh"
build_preset arm64-engine "$root/aarch64" pelk-replay "${engine_test_targets[@]}"
if [ -z "$x86_replay" ]; then
  build_preset engine "$root/x86-64" pelk-replay
  x86_replay=$root/x86-64/tools/pelk-replay
fi

# A pelk-replay that runs the ARM64 build under qemu, for the tools that
# take the path of one.
arm_replay=$root/pelk-replay-aarch64
cat >"$arm_replay" <<WRAPPER
#!/bin/sh
exec qemu-aarch64 -L /usr/aarch64-linux-gnu "$root/aarch64/tools/pelk-replay" "\$@"
WRAPPER
chmod +x "$arm_replay"

# The engine tests under the emulator (ctest runs them through it); the
# reference tool's own checks are the host's and ran in the x86-64 build.
echo "the engine tests on ARM64:"
if ! ctest --test-dir "$root/aarch64" --output-on-failure -j "$jobs" -L engine \
       -E 'EngineModel|NumberTextSamples|ReferenceTranscendentals|TableIsWhatTheReferenceToolWrites' \
       >"$root/ctest.log" 2>&1; then
  cat "$root/ctest.log"
  exit 1
fi
grep -E 'tests passed' "$root/ctest.log"
samples=$root/number-text-samples-aarch64
cat >"$samples" <<WRAPPER
#!/bin/sh
exec qemu-aarch64 -L /usr/aarch64-linux-gnu "$root/aarch64/tests/number_text_samples" "\$@"
WRAPPER
chmod +x "$samples"
echo "the engine's texts of random values on ARM64:"
python3 "$source_dir/tests/engine_reference/check_number_text_samples.py" "$samples" --seed 7001 --count 40000 |
  tail -n 1

compare_with_x86 arm64 "$arm_replay" "$x86_replay" "$root" "$0 $*"
if [ $((differing_lines * 1000000)) -gt $((max_per_million * compared_lines)) ]; then
  echo "$differing_lines of $compared_lines lines differ: more than $max_per_million per million"
  exit 1
fi

echo "the engine model against the ARM64 build:"
python3 "$here/model_differential.py" "$arm_replay" --seed 20261216 --count 20000 | tail -n 1
echo "ARM64 stage: $(($(date +%s) - started)) s"
