# shellcheck shell=bash
# shellcheck disable=SC2154,SC2034  # pelk and failures are the test's; exit_code is for it
# Sourced by the tests that drive the real program on the X server of
# $DISPLAY (after common.sh): one run of the program, ended with the test.
#   work                  a temporary folder, removed at the end
#   start_program [ENV_OPTION...]
#                         starts $pelk through env with the options given,
#                         its output in $work/pelk.log, and waits for its
#                         window, which it focuses: pelk_pid, window
#   wait_for_exit         waits up to 10 s for the program to end: its exit
#                         code in exit_code
#   show_program_output   prints that output after a failed check
work=$(mktemp -d)
pelk_pid=
end_program() {
  [ -z "$pelk_pid" ] || kill "$pelk_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap end_program EXIT

start_program() {
  env "$@" "$pelk" >"$work/pelk.log" 2>&1 &
  pelk_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelk$' | head -n1)
  timeout 10 xdotool windowfocus --sync "$window"
}

wait_for_exit() {
  exit_code=0
  timeout 10 tail --pid="$pelk_pid" -f /dev/null || exit_code=$?
  wait "$pelk_pid" || exit_code=$?
  pelk_pid=
}

show_program_output() {
  [ "$failures" -eq 0 ] && return 0
  echo "program output:"
  cat "$work/pelk.log"
}
