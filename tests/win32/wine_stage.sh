#!/usr/bin/env bash
# The Windows window under Wine: pelk.exe cross-built with MinGW-w64 (one
# configure line), checked for what it imports and carries, then run under
# Wine in its own Xvfb and driven with real X input: the fixed cases, the
# seeded random mix against pelk-replay, and the layout by pixel at 96 and
# 192 dpi (Wine's LogPixels).
#
# Usage: tests/win32/wine_stage.sh [BUILD_ROOT [LINUX_PELK_REPLAY [LINUX_PELK_LAYOUT]]]
#   LINUX_PELK_REPLAY, LINUX_PELK_LAYOUT  the engine's answers and the
#                                 window model's layout, from the Linux build
#                                 (default: build/release)
#   PELK_WINDOWS_SCREENSHOTS=DIR  writes the README's pictures of the Windows
#                                 window at 96 and 192 dpi to DIR (docs/ to
#                                 renew them); otherwise they are made in
#                                 BUILD_ROOT and must equal the committed
#                                 ones in docs/ pixel for pixel
# Needs g++-mingw-w64-x86-64, wine64, xvfb, xdotool, xclip, imagemagick
# (scripts/install-deps.sh test). Wine's prefix and home folder stay in
# BUILD_ROOT, and no Wine process outlives the stage.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
root=${1:-$source_dir/build/win32-window}
linux_replay=${2:-$source_dir/build/release/tools/pelk-replay}
linux_layout=${3:-$(dirname "$linux_replay")/../ui/model/pelk-layout}
mkdir -p "$root"
root=$(cd "$root" && pwd)
started=$EPOCHREALTIME

# The one configure line of the Windows program, with warnings as errors.
if ! { cmake --preset mingw-window -S "$source_dir" -B "$root/mingw" &&
       cmake --build "$root/mingw" -j "$(nproc)" --target pelk pelk-accessibility-test; } >"$root/mingw.log" 2>&1; then
  cat "$root/mingw.log"
  exit 1
fi
exe=$root/mingw/ui/pelk.exe
bash "$here/imports_test.sh" "$exe"
for tool in "$linux_replay" "$linux_layout"; do
  [ -x "$tool" ] || { echo "no $(basename "$tool") at $tool (build it first)"; exit 1; }
done

wine=
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then
    wine=$candidate
    break
  fi
done
[ -n "$wine" ] || { echo "wine64 is not installed (scripts/install-deps.sh test installs it)"; exit 1; }
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

# Wine's own state stays in the build folder: its prefix and a home folder
# of its own. No Mono or Gecko installer, no menu entries.
export WINEPREFIX=$root/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=$root/wine-home
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY
# No Wine process of this prefix outlives the stage, however it ends.
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT

# reg KEY ARGUMENT...: sets a registry value; on a failure says which and why.
reg() {
  "$wine" reg add "$@" /f >"$root/reg.log" 2>&1 || {
    echo "FAIL: wine reg add $*"
    cat "$root/reg.log"
    return 1
  }
}
if [ ! -e "$WINEPREFIX/.complete" ]; then
  rm -rf "$WINEPREFIX"
  echo "making a Wine prefix in $WINEPREFIX"
  if ! "$wine" wineboot --init >"$root/wineboot.log" 2>&1; then
    cat "$root/wineboot.log"
    exit 1
  fi
  # Xvfb runs no window manager: Wine draws the frames and moves the focus
  # itself, as Windows does.
  reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
  # Wine's menu and message-box font has no Japanese: it borrows the
  # missing characters from IPAPGothic, as Windows links its UI font to a
  # Japanese one.
  reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic'
  "$wineserver" -w
  touch "$WINEPREFIX/.complete"
fi

# set_dpi N: the resolution Wine gives its programs, from the next start of
# its server on.
set_dpi() {
  "$wineserver" -k >/dev/null 2>&1 || true
  "$wineserver" -w
  local value
  value=$(printf '0x%x' "$1")
  reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$value"
  reg 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$value"
  "$wineserver" -w
}

shots=${PELK_WINDOWS_SCREENSHOTS:-$root/screenshots}
mkdir -p "$shots"
xvfb() { PELK_XVFB_SCREEN=1600x1200x24 bash "$source_dir/tests/harness/with_xvfb.sh" "$@"; }
test_py=$here/wine_window_test.py

set_dpi 96
xvfb python3 "$test_py" "$wine" "$exe" geometry 96 --screenshot "$shots/windows-96dpi.png"
xvfb python3 "$test_py" "$wine" "$exe" fixed
# The same seeded mix as the Linux window's random real-input test.
xvfb python3 "$source_dir/tests/ui/random_input_test.py" "$exe" "$linux_replay" \
  --layout "$linux_layout" --wine "$wine" --seed 20261215 --steps 150
set_dpi 192
xvfb python3 "$test_py" "$wine" "$exe" geometry 192 --screenshot "$shots/windows-192dpi.png"
set_dpi 96
bash "$here/accessibility/run.sh" "$root/mingw"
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
