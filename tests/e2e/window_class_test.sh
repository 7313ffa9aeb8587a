#!/usr/bin/env bash
# Docks and task bars link a window to its launcher by the class part of
# its WM_CLASS, which must equal the desktop entry's StartupWMClass. Starts
# the real program (under tests/harness/with_xvfb.sh, which gives it its own X
# server) and reads the window's WM_CLASS with xprop.
# It starts without XDG_RUNTIME_DIR, about which Qt warns while it starts:
# the warning must still reach standard error once the window is up (the
# program holds Qt's start-up messages back only to replace a failure to
# reach the display).
# Usage: window_class_test.sh PATH/TO/pelk PATH/TO/ID.desktop
set -euo pipefail
pelk=$(realpath "${1:?usage: $0 PATH/TO/pelk PATH/TO/ID.desktop}")
entry=$(realpath "${2:?usage: $0 PATH/TO/pelk PATH/TO/ID.desktop}")
source "$(dirname "$0")/require_tools.sh"
# shellcheck source=tests/harness/common.sh
source "$(dirname "$0")/../harness/common.sh"
require_tools xdotool xprop
require_display

log=$(mktemp)
env -u XDG_RUNTIME_DIR "$pelk" >/dev/null 2>"$log" &
pelk_pid=$!
trap 'kill "$pelk_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -f "$log"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelk$' | head -n1)
if grep -q 'XDG_RUNTIME_DIR' "$log"; then
  ok "start-up message passed on: $(head -n1 "$log")"
else
  fail "Qt's start-up warning did not reach standard error:"
  cat "$log"
fi

# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "StartupWMClass=$startup_class"
if [ -z "$class" ] || [ "$class" != "$startup_class" ]; then
  fail "the window's class '$class' is not the desktop entry's '$startup_class'"
else
  ok "the window's class is the desktop entry's '$startup_class'"
fi
finish
