#!/usr/bin/env bash
# The Windows window's controls as a screen reader reads them: runs
# pelk-accessibility-test, built beside pelk.exe, under Wine in its own
# Xvfb, and exits with its status.
#
# Usage: tests/win32/accessibility/run.sh MINGW_BUILD_DIR
#   (cmake --build MINGW_BUILD_DIR --target pelk-accessibility-test first)
# Runs in WINEPREFIX when it is set (wine_stage.sh's prefix), otherwise in
# a prefix of its own in MINGW_BUILD_DIR. No Wine process of the prefix
# outlives it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=$(cd "${1:?usage: $0 MINGW_BUILD_DIR}" && pwd)
exe=$build/tests/win32/accessibility/pelk-accessibility-test.exe
[ -f "$exe" ] || { echo "no $exe (build the target pelk-accessibility-test)"; exit 1; }
started=$EPOCHREALTIME

# shellcheck source=tests/harness/wine.sh
source "$source_dir/tests/harness/wine.sh"
wine_find

if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX=$build/wineprefix-accessibility
  export HOME=$build/wine-home-accessibility
  mkdir -p "$HOME"
fi
export WINEDEBUG=${WINEDEBUG:--all}
# A crash ends the test at once, without Wine's debugger.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d};winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
trap '"$wineserver" -k >/dev/null 2>&1 || true; "$wineserver" -w >/dev/null 2>&1 || true' EXIT

# The design's button table, by its path on Wine's drive Z:, the root.
status=0
bash "$source_dir/tests/harness/with_xvfb.sh" \
  timeout 120 "$wine" "$exe" "Z:$source_dir/tests/data/buttons.tsv" || status=$?
awk -v s="$started" -v e="$EPOCHREALTIME" -v r="$status" \
  'BEGIN { printf "the accessibility test %s in %.0f s\n", r ? "FAILED" : "passed", e - s }'
exit "$status"
