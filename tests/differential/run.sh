#!/usr/bin/env bash
# Optimisation-level differential: pelk-replay built with GCC and with Clang,
# each at -O0 and at -O3, runs the same seeded random command sequences, and
# every build must print the same bytes. A difference means that an optimiser
# moved a floating-point operation across its status-flag test or that excess
# precision leaked into a value.
#
# Usage: tests/differential/run.sh [BUILD_ROOT]
#   PELK_DIFF_SEEDS, PELK_DIFF_LENGTH  the sequences to run (sequences.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/differential/sequences.sh
source "$here/sequences.sh"
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
root=${1:-$source_dir/build/differential}
mkdir -p "$root"

builds=()
for compiler in g++ clang++; do
  if ! command -v "$compiler" >/dev/null; then
    echo "$compiler is not installed: its builds are left out"
    continue
  fi
  for level in O0 O3; do
    dir=$root/$compiler-$level
    build_preset engine "$dir" "-DCMAKE_CXX_COMPILER=$compiler" -DCMAKE_BUILD_TYPE=None \
      "-DCMAKE_CXX_FLAGS=-$level" pelk-replay
    builds+=("$dir")
  done
done
if [ ${#builds[@]} -lt 2 ]; then
  echo "fewer than two builds: nothing to compare"
  exit 1
fi

for seed in $diff_seeds; do
  commands=$root/commands-$seed.txt
  write_commands "$seed" "$commands"
  reference=${builds[0]}
  for dir in "${builds[@]}"; do
    "$dir/tools/pelk-replay" <"$commands" >"$dir/out.jsonl"
    [ "$dir" = "$reference" ] && continue
    same_output "$seed" "$commands" "PELK_DIFF_SEEDS=$seed $0" \
      "$(basename "$reference")" "$reference/out.jsonl" "$(basename "$dir")" "$dir/out.jsonl" ||
      exit 1
  done
  echo "ok: seed $seed: ${#builds[@]} builds agree on $diff_length commands"
done
