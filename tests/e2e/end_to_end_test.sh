#!/usr/bin/env bash
# End-to-end test of the real program in a real X server (run under
# tests/harness/with_xvfb.sh, which gives it its own): types keys with xdotool,
# clicks buttons by their positions, copies X through the menu (Alt+F, C), reads the clipboard with
# xclip and ends the program through the menu (Alt+F, X), expecting code 0.
# Usage: end_to_end_test.sh PATH/TO/pelk
set -euo pipefail

pelk=${1:?usage: $0 PATH/TO/pelk}
source "$(dirname "$0")/require_tools.sh"
# shellcheck source=tests/harness/common.sh
source "$(dirname "$0")/../harness/common.sh"
require_tools xdotool xclip
require_display
# shellcheck source=tests/e2e/program_session.sh
source "$(dirname "$0")/program_session.sh"
start_program

expect() {  # expect WHAT ACTUAL EXPECTED
  if [ "$2" != "$3" ]; then
    fail "$1: got '$2', expected '$3'"
  else
    ok "$1 = '$3'"
  fi
}

eval "$(xdotool getwindowgeometry --shell "$window")"
menu_height=$((HEIGHT - 287))
click() {  # click LEFT TOP WIDTH HEIGHT: the middle of a button of the layout
  xdotool mousemove --sync $((X + $1 + $3 / 2)) $((Y + menu_height + $2 + $4 / 2)) click 1
}
copy_x() {
  xdotool key --delay 50 alt+f
  sleep 0.3
  xdotool key c
  sleep 0.3
  xclip -o -selection clipboard
}

expect "client area height" "$((HEIGHT - menu_height))" 287
expect "window width" "$WIDTH" 305

# 12 ENTER 3 + gives 15; the keypad and the buttons reach the same commands.
xdotool key --delay 30 1 2 Return 3 plus
expect "12 ENTER 3 +" "$(copy_x)" 15
click 36 198 26 26    # btn_2
click 94 169 26 26    # btnKake, ×
expect "then 2 ×" "$(copy_x)" 30
xdotool key --delay 30 4 KP_Subtract comma KP_Enter
click 94 226 26 27    # btnPlus, ＋
expect "then 4 keypad-minus, comma, keypad-Enter, ＋" "$(copy_x)" 52
click 36 226 26 27    # btnPm, ±
xdotool key --delay 30 BackSpace
expect "then ± and BACK" "$(copy_x)" -5

# The exit item ends the program with code 0.
xdotool key --delay 50 alt+f
sleep 0.3
xdotool key x
wait_for_exit
expect "exit code" "$exit_code" 0

show_program_output
finish
