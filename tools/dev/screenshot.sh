#!/usr/bin/env bash
# Takes the README's screenshot of the real window in its own Xvfb: types
# 355 ENTER 113 / (an approximation of pi, to 15 digits) and 255 (FF in the
# HEX display), then saves the window, menu bar included, as a PNG without
# metadata.
# Usage: tools/dev/screenshot.sh [PATH/TO/pelk] [OUTPUT.png]
#        (defaults: build/relwithdebinfo-tests/ui/pelk, docs/screenshot.png)
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."

pelk=$(realpath "${1:-build/relwithdebinfo-tests/ui/pelk}")
output=$(realpath -m "${2:-docs/screenshot.png}")
[ -x "$pelk" ] || { echo "no program at $pelk (build it first)" >&2; exit 2; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh test)" >&2; exit 2; }
done
if [ -z "${PELK_SCREENSHOT_XVFB:-}" ]; then
  PELK_SCREENSHOT_XVFB=1 exec bash tests/harness/with_xvfb.sh bash "$script" "$pelk" "$output"
fi

log=$(mktemp)
"$pelk" >"$log" 2>&1 &
pelk_pid=$!
trap 'kill "$pelk_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -f "$log"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelk$' | head -n1)
timeout 10 xdotool windowfocus --sync "$window"
xdotool key --delay 30 3 5 5 Return 1 1 3 slash 2 5 5
sleep 0.5
mkdir -p "$(dirname "$output")"
import -window "$window" png:- | convert png:- -strip "png:$output"
echo "$output"
