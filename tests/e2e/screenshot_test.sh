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
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"

bash "$here/../../tools/dev/screenshot.sh" "$pelk" "$work/window.png"
size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
fresh=$(size "$work/window.png")
committed=$(size "$committed_png")
echo "fresh: $fresh, committed: $committed"
[ "${fresh%x*}" = 305 ] || fail "the window is ${fresh%x*} wide, not 305"
[ "${fresh#*x}" -gt 287 ] || fail "no menu bar above the client area"
if [ "$fresh" != "$committed" ]; then
  fail "docs/screenshot.png is $committed, the window $fresh (tools/dev/screenshot.sh)"
  finish
fi

# The decoded pixels, not the files' bytes: PNG encoders may differ in how
# they pack the same picture. compare exits 1 when pixels differ, 2 when it
# cannot read a file; either fails the test.
differing=0
compare -metric AE "$work/window.png" "$committed_png" null: 2>"$work/compare.txt" || differing=$?
echo "pixels that differ: $(cat "$work/compare.txt")"
if [ "$differing" -ne 0 ]; then
  fail "docs/screenshot.png is not the current window (tools/dev/screenshot.sh)"
else
  ok "docs/screenshot.png is the current window"
fi
finish
