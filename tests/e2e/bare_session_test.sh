#!/usr/bin/env bash
# The program in a bare session (an X server, no runtime directory, no
# session bus): driven, copied from and ended through its menu, it must
# leave no file in its home or temporary folder and no process behind (a
# session bus autolaunched through dbus-launch would leave both).
# Runs under tests/harness/with_xvfb.sh, which gives it its own X server.
# Usage: bare_session_test.sh PATH/TO/pelk
set -euo pipefail

pelk=${1:?usage: $0 PATH/TO/pelk}
source "$(dirname "$0")/require_tools.sh"
# shellcheck source=tests/harness/common.sh
source "$(dirname "$0")/../harness/common.sh"
require_tools xdotool xclip
require_display
# shellcheck source=tests/e2e/program_session.sh
source "$(dirname "$0")/program_session.sh"

mkdir -m 700 "$work/home" "$work/tmp"
bus_processes() { pgrep -f 'dbus-launch|dbus-daemon' | sort || true; }
before=$(bus_processes)

start_program -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
  -u WAYLAND_DISPLAY -u SESSION_MANAGER HOME="$work/home" TMPDIR="$work/tmp"

xdotool key --delay 30 4 2 Return 8 plus
xdotool key --delay 50 alt+f
sleep 0.5
xdotool key c
sleep 0.5
copied=$(xclip -o -selection clipboard)
if [ "$copied" = 50 ]; then ok "copied 50"; else fail "copied '$copied', expected 50"; fi
xdotool key alt
sleep 0.2
xdotool key Escape
xdotool key --delay 50 alt+f
sleep 0.5
xdotool key x
wait_for_exit
if [ "$exit_code" -eq 0 ]; then ok "exit code 0"; else fail "exit code $exit_code"; fi

left=$(find "$work/home" "$work/tmp" -mindepth 1)
if [ -n "$left" ]; then
  fail "files left behind:"
  echo "$left"
else
  ok "no file left behind"
fi
after=$(bus_processes)
new=$(comm -13 <(echo "$before") <(echo "$after"))
if [ -n "$new" ]; then
  fail "processes left behind:"
  ps -o pid,args -p "$(echo "$new" | paste -sd,)" || true
  for pid in $new; do kill "$pid" 2>/dev/null || true; done
else
  ok "no process left behind"
fi
show_program_output
finish
