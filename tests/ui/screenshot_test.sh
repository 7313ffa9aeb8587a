#!/usr/bin/env bash
# The README's screenshot script works on the current program: it makes a
# PNG of the whole window (305 wide, the menu bar above the 287-high client
# area), as large as the committed docs/screenshot.png, which the metainfo
# gives by its size.
# Usage: screenshot_test.sh PATH/TO/pelk
set -euo pipefail
here=$(dirname "$(realpath "$0")")
pelk=${1:?usage: $0 PATH/TO/pelk}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$here/../../tools/screenshot.sh" "$pelk" "$work/window.png"
size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
fresh=$(size "$work/window.png")
committed=$(size "$here/../../docs/screenshot.png")
echo "fresh: $fresh, committed: $committed"
status=0
[ "${fresh%x*}" = 305 ] || { echo "FAIL: the window is ${fresh%x*} wide, not 305"; status=1; }
[ "${fresh#*x}" -gt 287 ] || { echo "FAIL: no menu bar above the client area"; status=1; }
[ "$fresh" = "$committed" ] || { echo "FAIL: docs/screenshot.png is out of date (tools/screenshot.sh)"; status=1; }
exit $status
