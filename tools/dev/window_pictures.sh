#!/usr/bin/env bash
# Pictures of the whole screen with the real Linux window, for comparing
# two builds pixel by pixel: the window after some typing, its open menu,
# and the version dialog, at one Qt scale factor, each in an Xvfb of its
# own.
# Usage: tools/dev/window_pictures.sh PATH/TO/pelk OUTPUT_DIR [SCALE]
#        writes OUTPUT_DIR/{window,menu,dialog}-SCALE.png (SCALE: 1 default)
set -euo pipefail
script=$(realpath "$0")
here=$(dirname "$script")
pelk=$(realpath "$1")
output=$(realpath -m "$2")
scale=${3:-1}
[ -x "$pelk" ] || { echo "no program at $pelk" >&2; exit 2; }
mkdir -p "$output"

if [ -z "${PELK_PICTURES_SCENE:-}" ]; then
  for scene in window menu dialog; do
    PELK_PICTURES_SCENE=$scene bash "$here/../../tests/harness/with_xvfb.sh" \
      bash "$script" "$pelk" "$output" "$scale"
  done
  exit 0
fi

QT_SCALE_FACTOR=$scale "$pelk" >/dev/null 2>&1 &
pelk_pid=$!
trap 'kill "$pelk_pid" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelk$' | head -n1)
timeout 10 xdotool windowfocus --sync "$window"
xdotool key --delay 30 3 5 5 Return 1 1 3 slash 2 5 5
case $PELK_PICTURES_SCENE in
  menu) xdotool key alt+f ;;
  dialog) xdotool key alt+f v ;;
esac
sleep 1
import -window root png:- | convert png:- -strip "png:$output/$PELK_PICTURES_SCENE-$scale.png"
