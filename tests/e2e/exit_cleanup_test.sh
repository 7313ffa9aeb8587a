#!/usr/bin/env bash
# The program leaves nothing behind however it ends: in a bare session (no
# runtime directory), Qt makes its fallback runtime directory in the
# temporary folder, and the program removes it again when it is ended by
# SIGTERM, SIGINT or SIGHUP (each ends it as the exit item does, with code
# 0) and when its X server goes away (Qt ends it then). Each case runs the
# program against an X server of its own.
# Usage: exit_cleanup_test.sh PATH/TO/pelk
# (Each case runs as exit_cleanup_test.sh --case HOW PATH/TO/pelk
# under tests/harness/with_xvfb.sh.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/require_tools.sh"
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"

if [ "${1:-}" != --case ]; then
  pelk=${1:?usage: $0 PATH/TO/pelk}
  require_tools Xvfb xdotool
  for how in TERM INT HUP xserver; do
    bash "$here/../harness/with_xvfb.sh" bash "$0" --case "$how" "$pelk" ||
      fail "the case $how"
  done
  finish
fi

# --case HOW PATH/TO/pelk: starts the program in a bare session on this
# X server, checks that Qt's fallback directory is there while the window
# shows, ends the program by HOW (a signal name, or "xserver") and checks
# the code and that the temporary folder is empty again.
how=$2 pelk=$3
name=$how
[ "$how" = xserver ] || name=sig${how,,}
[ -n "${DISPLAY:-}" ] && [ -n "${PELK_XVFB_PID:-}" ] ||
  { echo "FAIL: $name: run me under tests/harness/with_xvfb.sh"; exit 1; }
dir=$(mktemp -d)
pelk_pid=
cleanup() {
  [ -z "$pelk_pid" ] || kill "$pelk_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir/tmp" "$dir/home"
chmod 700 "$dir/tmp" "$dir/home"
# Started as from a terminal: a shell's background job would ignore
# SIGINT, and the program keeps a signal ignored that it was started with.
env --default-signal -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM \
  -u QT_SCALE_FACTOR -u WAYLAND_DISPLAY HOME="$dir/home" \
  TMPDIR="$dir/tmp" "$pelk" >"$dir/pelk.log" 2>&1 &
pelk_pid=$!
if ! timeout 20 xdotool search --sync --onlyvisible --name '^Pelk$' >/dev/null; then
  fail "$name: no window"
  exit 1
fi
fallback=$(find "$dir/tmp" -mindepth 1 -maxdepth 1 -name 'runtime-*')
[ -n "$fallback" ] || fail "$name: Qt made no runtime directory in the temporary folder"

if [ "$how" = xserver ]; then
  kill "$PELK_XVFB_PID"
else
  kill -s "$how" "$pelk_pid"
fi
code=0
if ! timeout 10 tail --pid="$pelk_pid" -f /dev/null; then
  fail "$name: the program did not end"
  kill -9 "$pelk_pid" 2>/dev/null || true
fi
wait "$pelk_pid" || code=$?
pelk_pid=
[ "$how" = xserver ] || [ "$code" -eq 0 ] || fail "$name: exit code $code after SIG$how"
left=$(find "$dir/tmp" "$dir/home" -mindepth 1)
if [ -n "$left" ]; then
  fail "$name: left behind: $left"
else
  ok "$name: ended (code $code), nothing left behind"
fi
finish
