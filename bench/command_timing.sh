#!/usr/bin/env bash
# The engine's time per command in its builds: on the x87 unit (preset
# engine), on the soft extended operations natively (the same with
# PELK_SOFT_EXTENDED=ON, with libquadmath's binary128 functions and with
# the own kernels) and in WebAssembly under node (preset wasm), on one
# long seeded command sequence with and without the transcendental commands.
# Only the command loop is timed (bench/timing/command_timing.cpp): median
# of RUNS runs after a warm-up run.
# Usage: bench/command_timing.sh [BUILD_ROOT [LENGTH [RUNS [SEED]]]]
#   (defaults: build/command-timing, 200000 commands, 7 runs, seed 1)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export PELK_DIFF_LENGTH=${2:-200000}
runs=${3:-7}
seed=${4:-1}
# shellcheck source=tests/differential/sequences.sh
source "$here/../tests/differential/sequences.sh"
# shellcheck source=tests/harness/common.sh
source "$here/../tests/harness/common.sh"
root=${1:-$source_dir/build/command-timing}
mkdir -p "$root"
root=$(cd "$root" && pwd)
export NODE_PATH=/usr/share/nodejs

build_preset engine "$root/x87" pelk-command-timing
build_preset engine "$root/soft" -DPELK_SOFT_EXTENDED=ON pelk-command-timing
build_preset engine "$root/soft-own" -DPELK_SOFT_EXTENDED=ON -DPELK_SOFT_OWN_QUAD_KERNELS=ON \
  pelk-command-timing
build_preset wasm "$root/wasm" pelk-command-timing

commands=$root/commands-$seed.txt
write_commands "$seed" "$commands"
transcendental='^(Sin|Cos|Tan|ArcSin|ArcCos|ArcTan|Exp|Ln|Log|Power)$'
awk -v pattern="$transcendental" '{ for (i = 1; i <= NF; i++) if ($i ~ pattern) next; print }' \
  "$commands" >"$root/commands-$seed-exact.txt"

for sequence in "$commands" "$root/commands-$seed-exact.txt"; do
  tokens=$(wc -w <"$sequence")
  transcendentals=$(tr -s ' \t' '\n' <"$sequence" | grep -cE "$transcendental" || true)
  echo "== $(basename "$sequence"): $tokens commands (digit keys among them), $transcendentals transcendental"
  echo "x87 unit (native):";  "$root/x87/bench/timing/pelk-command-timing" "$runs" <"$sequence"
  echo "soft extended (native):"; "$root/soft/bench/timing/pelk-command-timing" "$runs" <"$sequence"
  echo "soft extended with the own binary128 kernels (native):"
  "$root/soft-own/bench/timing/pelk-command-timing" "$runs" <"$sequence"
  echo "WebAssembly (node $(node --version)):"
  node --no-experimental-fetch "$root/wasm/bench/timing/pelk-command-timing.js" "$runs" <"$sequence"
done
