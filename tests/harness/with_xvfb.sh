#!/usr/bin/env bash
# Runs a command against its own Xvfb on a free display (Xvfb chooses it and
# writes its number once it is ready), with DISPLAY set and Qt's platform
# variables cleared, and stops the server afterwards. Exits with the
# command's status.
# Usage: tests/harness/with_xvfb.sh COMMAND [ARGUMENT...]
# (PELK_XVFB_SCREEN sets the screen, 800x600x24 by default. The command
# finds the server's process id in PELK_XVFB_PID, to end the server itself.)
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  # A desktop portal that a program started on its session bus mounts its
  # documents in XDG_RUNTIME_DIR; the mount goes before the folder can.
  local mounted
  while read -r mounted; do
    fusermount3 -u -z "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null || true
  done < <(awk -v under="$work/" 'index($2, under) == 1 { print $2 }' /proc/self/mounts)
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${PELK_XVFB_SCREEN:-800x600x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! read -r -t 20 display <"$work/display"; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$display XDG_RUNTIME_DIR=$work PELK_XVFB_PID=$xvfb_pid
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY

status=0
"$@" || status=$?
exit $status
