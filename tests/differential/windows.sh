#!/usr/bin/env bash
# Windows differential: pelk-replay cross-built with MinGW-w64 runs under
# Wine on the same seeded random command sequences as the Linux build, and
# must print the same bytes: the same 80-bit arithmetic and number texts, and
# no "\r\n" line ends. One sequence is also fed with Windows line ends.
#
# Usage: tests/differential/windows.sh MINGW_BUILD LINUX_PELK_REPLAY [WORK_ROOT]
#   MINGW_BUILD        the mingw-release build (its tools/pelk-replay.exe)
#   LINUX_PELK_REPLAY  the Linux build to compare with
#   WORK_ROOT          the outputs and Wine's prefix (default
#                      build/wine/differential)
#   PELK_DIFF_SEEDS, PELK_DIFF_LENGTH  the sequences to run (sequences.sh)
# Needs wine64 (scripts/install-deps.sh test). Wine runs with no display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/differential/sequences.sh
source "$here/sequences.sh"
source_dir=$(cd "$here/../.." && pwd)
mingw=${1:?usage: $0 MINGW_BUILD LINUX_PELK_REPLAY [WORK_ROOT]}
linux_replay=${2:?usage: $0 MINGW_BUILD LINUX_PELK_REPLAY [WORK_ROOT]}
root=${3:-$source_dir/build/wine/differential}
replay_exe=$mingw/tools/pelk-replay.exe
for tool in "$replay_exe" "$linux_replay"; do
  [ -f "$tool" ] || { echo "FAIL: no $tool (build it first)"; exit 1; }
done
# shellcheck source=tests/harness/wine.sh
source "$source_dir/tests/harness/wine.sh"
# A console program needs no display.
unset DISPLAY WAYLAND_DISPLAY
wine_use_prefix "$root"

# run_windows INPUT OUTPUT: pelk-replay.exe under Wine, reading INPUT.
run_windows() {
  if ! run_wine "$replay_exe" <"$1" >"$2" 2>"$2.err"; then
    echo "pelk-replay.exe failed under Wine on $1:"
    cat "$2.err"
    exit 1
  fi
}

first=yes
for seed in $diff_seeds; do
  commands=$root/commands-$seed.txt
  write_commands "$seed" "$commands"
  again="PELK_DIFF_SEEDS=$seed $0 $*"
  "$linux_replay" <"$commands" >"$root/linux-$seed.jsonl"
  run_windows "$commands" "$root/windows-$seed.jsonl"
  same_output "$seed" "$commands" "$again" \
    linux "$root/linux-$seed.jsonl" windows "$root/windows-$seed.jsonl" || exit 1
  if [ "$first" = yes ]; then
    first=no
    crlf_commands=$root/commands-$seed-crlf.txt
    sed 's/$/\r/' "$commands" >"$crlf_commands"
    run_windows "$crlf_commands" "$root/windows-$seed-crlf.jsonl"
    same_output "$seed" "$crlf_commands" "$again" \
      linux "$root/linux-$seed.jsonl" windows "$root/windows-$seed-crlf.jsonl" || exit 1
  fi
  echo "ok: seed $seed: the Windows build under Wine and the Linux build agree on $diff_length commands"
done
wine_idle
