#!/usr/bin/env bash
# Launch-to-map time of the built program: on an Xvfb of its own
# (tests/harness/with_xvfb.sh), watches the root window's substructure
# events with xev, and times each launch from the start of the process to
# the X server's MapNotify of its window. Prints every run and the median
# (one warm-up run is not counted).
# Usage: bench/launch_time.sh [PATH/TO/pelk] [RUNS]
# A Windows build (PATH/TO/pelk.exe) runs under Wine in the prefix of
# $WINEPREFIX (one made by tests/win32/wine_stage.sh, in build/wine/window),
# whose server is kept running between launches, as a Windows session keeps
# its own; the first launch, which starts that server, is printed apart.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/.."

pelk=${1:-build/relwithdebinfo-tests/ui/pelk}
runs=${2:-15}
[ -x "$pelk" ] || [ -f "$pelk" ] || { echo "no program at $pelk (build it first)" >&2; exit 2; }
launcher=()
case $pelk in
  *.exe)
    # shellcheck source=tests/harness/wine.sh
    source tests/harness/wine.sh
    wine_find
    launcher=("${PELK_WINE:-$wine}")
    export WINEDEBUG=-all
    ;;
esac
for tool in Xvfb xev; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh test)" >&2; exit 2; }
done

# Its own X server, 1024x768.
if [ -z "${PELK_XVFB_PID:-}" ]; then
  PELK_XVFB_SCREEN=1024x768x24 exec bash tests/harness/with_xvfb.sh "$script" "$pelk" "$runs"
fi

# On a desktop the program finds a running session bus (its accessibility
# support asks it); without one, libdbus would start a bus at every launch.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$script" "$pelk" "$runs"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" &
pids+=($!)
exec 4<"$work/events"
sleep 0.5  # let xev select the root window's events before the first launch

launch_once() {  # prints milliseconds from exec to MapNotify
  local start end line
  start=$EPOCHREALTIME
  "${launcher[@]}" "$pelk" >/dev/null 2>&1 &
  local pid=$!
  while read -r -t 20 line <&4; do
    case $line in MapNotify*) break ;; esac
  done
  end=$EPOCHREALTIME
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Under Wine the window goes with the Windows process, not the launcher.
  [ ${#launcher[@]} -eq 0 ] || wineserver_wait
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
}

wineserver_wait() {
  # The window is gone once the server has let the process go.
  local tries=0
  while [ -n "$(xdotool search --name '^Pelk$' 2>/dev/null)" ] && [ $tries -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
}
if [ ${#launcher[@]} -gt 0 ]; then
  "$(dirname "${launcher[0]}")/wineserver" -k 2>/dev/null || true
  echo "first launch, starting Wine's server: $(launch_once) ms"
else
  launch_once >/dev/null  # warm-up: fills the font and file caches
fi
times=()
for ((i = 1; i <= runs; i++)); do
  t=$(launch_once)
  times+=("$t")
  echo "run $i: $t ms"
done
printf '%s\n' "${times[@]}" | sort -n |
  awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
         printf "median launch-to-map over %d runs: %.1f ms\n", NR, m }'
