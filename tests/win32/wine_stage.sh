#!/usr/bin/env bash
# The Windows window under Wine: pelk.exe cross-built with MinGW-w64 (one
# configure line), checked for what it imports and carries, then run under
# Wine in its own Xvfb and driven with real X input: the fixed cases, the
# seeded random mix against pelk-replay, and the layout by pixel at 96 and
# 192 dpi (Wine's LogPixels).
#
# Usage: tests/win32/wine_stage.sh MINGW_BUILD LINUX_BUILD [WORK_ROOT]
#   MINGW_BUILD   the mingw-release build (its ui/pelk.exe)
#   LINUX_BUILD   the Linux build whose pelk-replay and pelk-layout give the
#                 engine's answers and the window model's layout
#   WORK_ROOT     Wine's prefix and the pictures (default build/wine/window)
#   PELK_WINDOWS_SCREENSHOTS=DIR  writes the README's pictures of the Windows
#                                 window at 96 and 192 dpi to DIR (docs/ to
#                                 renew them); otherwise they are made in
#                                 WORK_ROOT and must equal the committed
#                                 ones in docs/ pixel for pixel
# Needs wine64, xvfb, xdotool, xclip, imagemagick (scripts/install-deps.sh
# test). No Wine process outlives the stage.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
# shellcheck source=tests/harness/wine.sh
source "$source_dir/tests/harness/wine.sh"
usage="usage: $0 MINGW_BUILD LINUX_BUILD [WORK_ROOT]"
mingw=${1:?$usage}
linux=${2:?$usage}
root=${3:-$source_dir/build/wine/window}
linux_replay=$linux/tools/pelk-replay
linux_layout=$linux/ui/model/pelk-layout
exe=$mingw/ui/pelk.exe
for tool in "$exe" "$linux_replay" "$linux_layout"; do
  [ -f "$tool" ] || { echo "FAIL: no $tool (build it first)"; exit 1; }
done
started=$EPOCHREALTIME

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$mingw/CMakeCache.txt")
bash "$here/imports_test.sh" "$exe" "$version"

# Wine's own state stays in the work folder; the display is each check's
# own Xvfb.
unset DISPLAY WAYLAND_DISPLAY
wine_use_prefix "$root"
root=$wine_root

# set_dpi N: the resolution Wine gives its programs, from the next start of
# its server on.
set_dpi() {
  "$wineserver" -k >/dev/null 2>&1 || true
  "$wineserver" -w
  local value
  value=$(printf '0x%x' "$1")
  wine_reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$value"
  wine_reg 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$value"
  "$wineserver" -w
}

shots=${PELK_WINDOWS_SCREENSHOTS:-$root/screenshots}
mkdir -p "$shots"
xvfb() { PELK_XVFB_SCREEN=1600x1200x24 bash "$source_dir/tests/harness/with_xvfb.sh" "$@"; }
test_py=$here/wine_window_test.py

# A small program of the stage's own reads, inside the Wine session, what X
# cannot see: the Windows clipboard's formats and the windows' texts.
probe=$root/wine_probe.exe
x86_64-w64-mingw32-gcc -std=c11 -municode -O2 -Wall -Wextra -Werror -o "$probe" \
  "$here/wine_probe.c"

# A second build whose home page is no web address: a click on the version
# dialog's link must start nothing (the Release build's own https address
# must only not crash it).
home_page=$(sed -n 's/^PELK_HOME_PAGE_ADDRESS:STRING=//p' "$mingw/CMakeCache.txt")
local_page='file:///C:/windows/notepad.exe'
build_preset mingw-release "$root/local-home-page" "-DPELK_HOME_PAGE_ADDRESS=$local_page" pelk

set_dpi 96
xvfb python3 "$test_py" "$wine" "$exe" geometry 96 --screenshot "$shots/windows-96dpi.png"
xvfb python3 "$test_py" "$wine" "$exe" fixed --probe "$probe"
xvfb python3 "$test_py" "$wine" "$exe" link "$home_page" --probe "$probe"
xvfb python3 "$test_py" "$wine" "$root/local-home-page/ui/pelk.exe" link "$local_page" \
  --probe "$probe" --opens-nothing
# The same seeded mix as the Linux window's random real-input test.
xvfb python3 "$source_dir/tests/real_input/random_input_test.py" "$exe" "$linux_replay" \
  --layout "$linux_layout" --wine "$wine" --seed 20261215 --steps 150
set_dpi 192
xvfb python3 "$test_py" "$wine" "$exe" geometry 192 --screenshot "$shots/windows-192dpi.png"
set_dpi 96
bash "$here/accessibility/run.sh" "$mingw"
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -w

# The committed pictures are those of the current window (compare exits 1
# when pixels differ, 2 when it cannot read a file).
if [ -z "${PELK_WINDOWS_SCREENSHOTS:-}" ]; then
  for picture in windows-96dpi.png windows-192dpi.png; do
    differing=0
    compare -metric AE "$shots/$picture" "$source_dir/docs/$picture" null: \
      2>"$root/compare.txt" || differing=$?
    if [ "$differing" -ne 0 ]; then
      echo "FAIL: docs/$picture is not the current window ($(cat "$root/compare.txt") pixels" \
        "differ; PELK_WINDOWS_SCREENSHOTS=docs $0 renews it)"
      exit 1
    fi
    echo "ok: docs/$picture is the current window"
  done
fi
awk -v s="$started" -v e="$EPOCHREALTIME" 'BEGIN { printf "the Windows window stage took %.0f s\n", e - s }'
