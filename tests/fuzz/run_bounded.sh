#!/usr/bin/env bash
# One bounded fuzz run: RUNS inputs from the committed SEEDS, new inputs kept
# in WORK (emptied first, so that the seeds stay as committed and every run is
# the same), crash files written to WORK as well. DICT, when given, lists key
# sequences for the mutations to insert.
# Usage: run_bounded.sh FUZZER SEEDS WORK RUNS MAX_LEN [DICT]
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 runs=$4 max_len=$5
dict=()
if [ $# -ge 6 ]; then dict=(-dict="$6"); fi

rm -rf "$work"
mkdir -p "$work/corpus"
exec "$fuzzer" -runs="$runs" -seed=1 -max_len="$max_len" -timeout=20 "${dict[@]}" \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
