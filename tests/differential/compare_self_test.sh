#!/usr/bin/env bash
# Self-test of compare_with_x86 (sequences.sh), which decides whether the
# ARM64 and WebAssembly replays agree with the x86-64 one. A stand-in
# "x86-64 replay" prints one line per command; stand-ins for the replay
# under test print the same but for one planted fault each, and the
# comparison must catch every fault: lost or extra lines fail it, a wrong
# line without transcendentals fails it, a wrong line with them is counted
# (for the caller's bound) as one differing line, the Sin it changed.
#
# Usage: tests/differential/compare_self_test.sh [WORK_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Short sequences: each still holds transcendental commands.
export PELK_DIFF_SEEDS="1 2" PELK_DIFF_LENGTH=400
# shellcheck source=tests/differential/sequences.sh
source "$here/sequences.sh"
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
work=${1:-$(mktemp -d)}
[ -n "${1:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"
work=$(cd "$work" && pwd)

# The stand-in x86-64 replay: one JSON line per command line.
x86=$work/x86-replay
cat >"$x86" <<'REPLAY'
#!/bin/sh
exec awk '{ print "{\"n\":" NR ",\"x\":\"" $0 "\"}" }'
REPLAY

# fake_replay FAULT: a replay under test with FAULT planted, for input that
# holds a transcendental command (the rest it answers as x86-64 does):
#   none        no fault
#   lost-line   its last line missing
#   extra-line  one more line at the end
#   wrong-sin   the first Sin's line with another value
#   wrong-exact the first Add's line with another value, with or without
#               transcendentals in the input
fake_replay() {
  local replay=$work/replay-$1
  cat >"$replay" <<REPLAY
#!/bin/sh
exec awk -v fault=$1 '
  { line[NR] = "{\"n\":" NR ",\"x\":\"" \$0 "\"}"
    if (\$0 ~ /^(Sin|Cos|Tan|ArcSin|ArcCos|ArcTan|Exp|Ln|Log|Power)\$/) transcendental = 1
    if (fault == "wrong-sin" && \$0 == "Sin" && !changed) { changed = 1; line[NR] = "{\"n\":" NR ",\"x\":\"0.5\"}" }
    if (fault == "wrong-exact" && \$0 == "Add" && !changed) { changed = 1; line[NR] = "{\"n\":" NR ",\"x\":\"2\"}" } }
  END { last = NR
        if (transcendental && fault == "lost-line") last = NR - 1
        for (i = 1; i <= last; i++) print line[i]
        if (transcendental && fault == "extra-line") print "{\"n\":" NR + 1 "}" }'
REPLAY
  chmod +x "$replay"
  echo "$replay"
}
chmod +x "$x86"

# expect FAULT passes DIFFERING | expect FAULT fails MESSAGE: compare_with_x86
# on FAULT's replay must pass with DIFFERING differing lines, or fail with a
# report that matches MESSAGE (an extended regular expression).
expect() {
  local fault=$1 outcome=$2 detail=$3 replay status
  replay=$(fake_replay "$fault")
  mkdir -p "$work/$fault"
  status=0
  (compare_with_x86 test "$replay" "$x86" "$work/$fault" again >"$work/$fault.log" 2>&1 &&
     echo "$compared_lines $differing_lines" >"$work/$fault.totals") || status=$?
  if [ "$outcome" = fails ]; then
    if [ "$status" -eq 0 ]; then
      fail "the comparison passed a replay with the fault $fault: $(tail -n 1 "$work/$fault.log")"
    elif grep -Eq "$detail" "$work/$fault.log"; then
      ok "the comparison fails a replay with the fault $fault"
    else
      fail "a replay with the fault $fault failed, but not with /$detail/: $(cat "$work/$fault.log")"
    fi
    return
  fi
  if [ "$status" -ne 0 ]; then
    fail "the comparison failed a replay with $fault: $(tail -n 3 "$work/$fault.log")"
    return
  fi
  local lines=$((PELK_DIFF_LENGTH * $(wc -w <<<"$PELK_DIFF_SEEDS")))
  if [ "$(cat "$work/$fault.totals")" = "$lines $detail" ]; then
    ok "the comparison passes a replay with $fault, $detail of $lines lines differing"
  else
    fail "$fault: compared and differing lines $(cat "$work/$fault.totals"), expected $lines $detail"
  fi
}

# The sequences must hold what the faults need, or a fault is never planted.
write_commands 1 "$work/commands"
for command in Sin Add; do
  grep -qx "$command" "$work/commands" || fail "seed 1's sequence has no $command"
done

# Seeds 1 and 2 each have a Sin, whose line differs once per seed.
expect none passes 0
expect wrong-sin passes 2
expect lost-line fails 'seed 1: test printed 399 lines, x86-64 400'
expect extra-line fails 'seed 1: test printed 401 lines, x86-64 400'
expect wrong-exact fails 'seed 1: x86-64 and test differ at command [0-9]+'


[ "$failures" -eq 0 ] || exit 1
