#!/usr/bin/env bash
# The README's screenshot script works on the current program: it makes a
# PNG of the whole window (305 wide, the menu bar above the 287-high client
# area), and the committed docs/screenshot.png, which the metainfo gives by
# its size, is that picture pixel for pixel, so that a screenshot left over
# from an older window fails even when its size still fits.
# Usage: screenshot_test.sh PATH/TO/pelk
set -euo pipefail
here=$(dirname "$(realpath "$0")")
pelk=${1:?usage: $0 PATH/TO/pelk}
committed_png=$here/../../docs/screenshot.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$here/../../tools/screenshot.sh" "$pelk" "$work/window.png"
size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
fresh=$(size "$work/window.png")
committed=$(size "$committed_png")
echo "fresh: $fresh, committed: $committed"
status=0
[ "${fresh%x*}" = 305 ] || { echo "FAIL: the window is ${fresh%x*} wide, not 305"; status=1; }
[ "${fresh#*x}" -gt 287 ] || { echo "FAIL: no menu bar above the client area"; status=1; }
if [ "$fresh" != "$committed" ]; then
  echo "FAIL: docs/screenshot.png is $committed, the window $fresh (tools/screenshot.sh)"
  exit 1
fi

# The decoded pixels, not the files' bytes: PNG encoders may differ in how
# they pack the same picture. compare exits 1 when pixels differ, 2 when it
# cannot read a file; either fails the test.
differing=0
compare -metric AE "$work/window.png" "$committed_png" null: 2>"$work/compare.txt" || differing=$?
echo "pixels that differ: $(cat "$work/compare.txt")"
if [ "$differing" -ne 0 ]; then
  echo "FAIL: docs/screenshot.png is not the current window (tools/screenshot.sh)"
  status=1
fi
exit $status
