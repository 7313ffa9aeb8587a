#!/usr/bin/env bash
# The program's command line, run without any display: --help and --version
# answer on standard output with code 0; a wrong option or an argument gives
# one line of error and the usage on standard error with code 2; a start
# with no display to reach gives one line and code 1, never an abort.
# Usage: command_line_test.sh PATH/TO/pelk
set -euo pipefail
pelk=${1:?usage: $0 PATH/TO/pelk}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work
# shellcheck source=tests/harness/common.sh
source "$(dirname "$0")/../harness/common.sh"

# run CODE OUT_PATTERN ERR_PATTERN ARGUMENT...: the exit code must be CODE,
# and each whole output must match its Perl pattern (\A start, \z end; '' for empty).
run() {
  local code=$1 out_pattern=$2 err_pattern=$3
  shift 3
  local status=0
  timeout 20 "$pelk" "$@" >"$work/out" 2>"$work/err" || status=$?
  local name="pelk $*"
  local failed=$failures
  [ "$status" = "$code" ] || fail "$name: exit code $status, expected $code"
  for stream in out err; do
    local pattern=$out_pattern
    [ "$stream" = err ] && pattern=$err_pattern
    if [ -z "$pattern" ]; then
      [ ! -s "$work/$stream" ] || fail "$name: unexpected std$stream: $(cat "$work/$stream")"
    elif ! grep -Pzq "$pattern" "$work/$stream"; then
      fail "$name: std$stream does not match /$pattern/: $(cat "$work/$stream")"
    fi
  done
  [ "$failures" -ne "$failed" ] || ok "$name -> $status"
}

usage='Usage: pelk \[--help \| --version\]\n'
help="\\A${usage}\n(?s).*-h, --help .*-v, --version .*pelk\(1\)"
version='\Apelk 1\.02\nCopyright \(c\) 2026 The Pelk developers\n[^\n]*MIT[^\n]*\n\z'

run 0 "$help" '' --help
run 0 "$help" '' -h
run 0 "$version" '' --version
run 0 "$version" '' -v
run 0 "$help" '' --version --help          # help wins
run 2 '' "\\Apelk: Unknown option 'frobnicate'\.\n${usage}\\z" --frobnicate
run 2 '' "\\Apelk: Unknown option 'x'\.\n${usage}\\z" -x
run 2 '' "\\Apelk: Unexpected value after '--version'\.\n${usage}\\z" --version=2
run 2 '' "\\Apelk: Unexpected argument 'numbers\.txt'\.\n${usage}\\z" numbers.txt
run 2 '' "\\Apelk: Unexpected argument '--help'\.\n${usage}\\z" -- --help
# Qt's own options are not taken either: the command line is the program's.
run 2 '' "\\Apelk: Unknown options: p, l, a, t, f, o, r, m\.\n${usage}\\z" -platform offscreen

# No display: the variable unset, or naming a display no server listens on.
run 1 '' '\Apelk: cannot connect to the display \(DISPLAY is not set\)\n\z'
unused=900
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done
DISPLAY=:$unused run 1 '' "\\Apelk: cannot connect to the display :$unused\n\\z"
DISPLAY=:$unused XDG_SESSION_TYPE=x11 run 1 '' "\\Apelk: cannot connect to the display :$unused\n\\z"

finish
