#!/usr/bin/env bash
# Screen-reader stage: Orca, the screen reader, speaks under Xvfb for the
# real Linux window, each run in an X server, session bus and accessibility
# bus of its own; what it says is read from its speech log.
#
# Usage: tests/screen_reader/run.sh BUILD_DIR
#   BUILD_DIR  a relwithdebinfo-tests build with pelk, pelk-replay and
#              pelk-layout built
#   PELK_SR_SEED and PELK_SR_STEPS set the random input's seed and length.
# Needs orca, speech-dispatcher, at-spi2-core, python3-gi, gir1.2-atspi-2.0,
# xdotool and xvfb (scripts/install-deps.sh test).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)

# Orca refuses to start beside another Orca of the same user; the tests
# never replace one.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "FAIL: a screen reader (Orca) of this user is running; the stage starts its own"
  exit 1
fi
# The accessibility client library is Debian's, for Debian's interpreter.
bash "$here/../harness/with_xvfb.sh" /usr/bin/python3 "$here/linux_window_test.py" \
  "$build/ui/pelk" "$build/tools/pelk-replay" "$build/ui/model/pelk-layout"
