#!/usr/bin/env bash
# WebAssembly stage: pelk-replay and the engine tests built with emscripten,
# where the engine computes with the soft extended operations and their own
# binary128 kernels, run under node. The engine tests (the golden table of
# number texts among them), the check of the engine's texts of random
# values and the engine model's differential must pass there; and on the
# seeded random command sequences the output must be the x86-64 build's (the
# x87 unit's) byte for byte: exactly so for the sequences without
# transcendental commands; with them every differing line is listed and
# their number must stay within a bound (default 0).
#
# Usage: tests/differential/wasm.sh [BUILD_ROOT [X86_PELK_REPLAY]]
#   X86_PELK_REPLAY  the x86-64 build to compare with (default: one is built
#                    in BUILD_ROOT)
#   PELK_DIFF_SEEDS, PELK_DIFF_LENGTH  the sequences to run (sequences.sh)
#   PELK_WASM_MAX_DIFFERING_LINES  the bound on differing lines of the
#                    sequences with transcendentals (default 0)
# Needs emscripten, node-acorn, nodejs and googletest's sources
# (scripts/install-deps.sh test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/differential/sequences.sh
source "$here/sequences.sh"
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
root=${1:-$source_dir/build/wasm-stage}
x86_replay=${2:-}
max_differing=${PELK_WASM_MAX_DIFFERING_LINES:-0}
jobs=$(nproc)
mkdir -p "$root"
root=$(cd "$root" && pwd)
started=$(date +%s)
# emscripten's optimiser finds acorn there.
export NODE_PATH=/usr/share/nodejs

# shellcheck source=tests/differential/engine_test_targets.sh
source "$here/engine_test_targets.sh"
build_preset wasm-tests "$root/wasm" pelk-replay "${engine_test_targets[@]}"
if [ -z "$x86_replay" ]; then
  build_preset engine "$root/x86-64" pelk-replay
  x86_replay=$root/x86-64/tools/pelk-replay
fi

# node_wrapper NAME PROGRAM: a command that runs PROGRAM (a .js) under node,
# for the tools that take the path of one. Its standard input (where given)
# and output go through files: node can lose the end of what a program
# writes into a pipe whose reader lags behind (seen under load).
node_wrapper() {
  cat >"$root/$1" <<WRAPPER
#!/bin/sh
scratch=\$(mktemp -d) || exit 1
trap 'rm -rf "\$scratch"' EXIT
if [ -t 0 ]; then : >"\$scratch/in"; else cat >"\$scratch/in"; fi
node --no-experimental-fetch "$2" "\$@" <"\$scratch/in" >"\$scratch/out"
status=\$?
cat "\$scratch/out"
exit \$status
WRAPPER
  chmod +x "$root/$1"
}
node_wrapper pelk-replay-wasm "$root/wasm/tools/pelk-replay.js"
node_wrapper number-text-samples-wasm "$root/wasm/tests/number_text_samples.js"
wasm_replay=$root/pelk-replay-wasm

# The engine tests under node (ctest runs them through it). Left out: the
# reference tool's own checks, which are the host's and ran in the x86-64
# build; the replay tool's tests, which start it through a shell, as a
# program under node cannot (the sequences below run it instead); and the
# comparisons of exp, ln, log10 and non-integral powers with the C
# library's long double functions, which emscripten's C library computes in
# double precision only (the sequences and the model check them instead).
echo "the engine tests under node:"
excluded='EngineModel|NumberTextSamples|ReferenceTranscendentals|TableIsWhatTheReferenceToolWrites'
excluded+='|ReplayTool|FunctionAccuracy.*/(exp|ln|log10)( |$)|NonIntegralExponentGoesThroughTheExponential'
if ! ctest --test-dir "$root/wasm" --output-on-failure -j "$jobs" -L engine -E "$excluded" \
       >"$root/ctest.log" 2>&1; then
  cat "$root/ctest.log"
  exit 1
fi
passed=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$root/ctest.log")
echo "ok: $passed engine tests under node"
echo "the engine's texts of random values under node:"
python3 "$source_dir/tests/engine_reference/check_number_text_samples.py" \
  "$root/number-text-samples-wasm" --seed 7001 --count 40000 </dev/null | tail -n 1
echo "ok: the engine's texts of random values"

compare_with_x86 wasm "$wasm_replay" "$x86_replay" "$root" "$0 $*"
if [ "$differing_lines" -gt "$max_differing" ]; then
  echo "$differing_lines of $compared_lines lines differ: more than $max_differing"
  exit 1
fi
echo "ok: $differing_lines of $compared_lines lines with transcendentals differ"

echo "the engine model against the wasm build:"
python3 "$here/model_differential.py" "$wasm_replay" --seed 20261217 --count 20000 | tail -n 1
echo "ok: the engine model's differential"
echo "WebAssembly stage: $(($(date +%s) - started)) s"
