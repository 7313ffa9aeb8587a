#!/usr/bin/env bash
# Installs what is missing, builds what the chosen stages need (each build
# configuration once) and runs them; every stage without arguments.
# Exits non-zero on any failure.
#
# Usage: scripts/test.sh [--list | STAGE...]
#   --list  names the stages, one a line, with what each runs
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The stages in the order they run: name and what it runs.
stages=(
  "relwithdebinfo-tests|optimised build (warnings are errors) and every CTest test"
  "sanitize|engine tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  "sanitize-soft|engine tests on the soft extended operations, under the same sanitizers"
  "fuzz|a bounded run of each fuzz target, under the same sanitizers"
  "clang-tidy|readability checks (.clang-tidy) over every source, the Windows window's too"
  "differential|the comparison with x86-64 against doctored replays, then the same random command sequences built at -O0 and -O3, with GCC and Clang"
  "windows-differential|the same sequences on pelk-replay.exe (MinGW-w64 Release) under Wine"
  "arm64-differential|the same sequences on ARM64: the soft extended engine under qemu"
  "arm64-window|the Qt window cross-built for ARM64 under qemu with real input, its pictures and its .deb"
  "wasm-differential|the engine tests and the same sequences on WebAssembly (emscripten) under node"
  "windows-window|pelk.exe (MinGW-w64 Release) under Wine, driven with real X input"
  "windows-package|the setup program and the zip: made twice, installed, run, uninstalled under Wine"
  "web|the web page in Chromium, Firefox ESR and WebKitGTK: real input against pelk-replay, menu, dialogs, accessibility tree, pictures, offline, CSP, each preload used; phones by touch in Chromium's mobile emulation"
  "screen-reader|Orca under Xvfb speaks for the real Linux window and for the web page in Chromium and Firefox ESR: seeded random keys and clicks against pelk-replay, each result heard once, the menu, the dialogs"
  "release|scripts/release.sh: its refusals, two runs in two folders byte for byte, checksums, one version everywhere, lintian, upgrades in place"
)
names=()
for stage in "${stages[@]}"; do names+=("${stage%%|*}"); done

if [ "${1:-}" = --list ]; then
  for stage in "${stages[@]}"; do printf '%-22s %s\n' "${stage%%|*}" "${stage#*|}"; done
  exit 0
fi
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=("${names[@]}")
for stage in "${chosen[@]}"; do
  if [[ " ${names[*]} " != *" $stage "* ]]; then
    echo "unknown stage \"$stage\"; the stages are:" >&2
    printf '  %s\n' "${names[@]}" >&2
    exit 2
  fi
done

bash scripts/install-deps.sh test
jobs=$(nproc)

# ensure_built PRESET [TARGET...]: the preset's build in build/PRESET, its
# targets (all without any) built; the build's log shows on a failure only.
# shellcheck source=tests/harness/common.sh
source tests/harness/common.sh
ensure_built() {
  local preset=$1
  shift
  build_preset "$preset" "build/$preset" "$@"
}

# Each stage's output goes to a log too: a CTest stage counts its tests from
# CTest's summary, a script stage its "ok: " lines. A stage that reports no
# result fails: nothing shows that it checked anything.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
results() {
  local count
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  [ -n "$count" ] || count=$(grep -c '^ *ok: ' "$log" || true)
  echo "${count:-0}"
}
run_ctest() { ctest --preset "$1" -j "$jobs"; }

run_stage() {
  case $1 in
    relwithdebinfo-tests)
      ensure_built relwithdebinfo-tests
      run_ctest relwithdebinfo-tests ;;
    sanitize | sanitize-soft | fuzz)
      ensure_built "$1"
      run_ctest "$1" ;;
    clang-tidy)
      ensure_built relwithdebinfo-tests
      ensure_built fuzz
      ensure_built mingw-release
      bash scripts/clang_tidy.sh build/relwithdebinfo-tests build/fuzz build/mingw-release ;;
    differential)
      bash tests/differential/compare_self_test.sh
      bash tests/differential/run.sh build/differential ;;
    windows-differential)
      ensure_built relwithdebinfo-tests pelk-replay
      ensure_built mingw-release
      bash tests/differential/windows.sh build/mingw-release build/relwithdebinfo-tests/tools/pelk-replay \
        build/wine/differential ;;
    arm64-differential)
      ensure_built relwithdebinfo-tests pelk-replay
      bash tests/differential/arm64.sh build/arm64 build/relwithdebinfo-tests/tools/pelk-replay ;;
    arm64-window)
      bash tests/arm64_window/apt_sources_test.sh
      ensure_built relwithdebinfo-tests pelk pelk-replay
      # The amd64 package, whose files and dependencies the arm64 one must
      # have, where the first stage has made it.
      deb=$(ls build/relwithdebinfo-tests/debian-package/build/pelk_*_amd64.deb 2>/dev/null | head -n 1 || true)
      bash tests/arm64_window/run.sh build/arm64-window-stage build/relwithdebinfo-tests/tools/pelk-replay \
        build/relwithdebinfo-tests/ui/pelk ${deb:+"$deb"} ;;
    wasm-differential)
      ensure_built relwithdebinfo-tests pelk-replay
      bash tests/differential/wasm.sh build/wasm-stage build/relwithdebinfo-tests/tools/pelk-replay ;;
    windows-window)
      ensure_built relwithdebinfo-tests pelk-replay pelk-layout
      ensure_built mingw-release all pelk-accessibility-test
      bash tests/win32/wine_stage.sh build/mingw-release build/relwithdebinfo-tests build/wine/window ;;
    windows-package)
      ensure_built mingw-release
      bash tests/windows_package/run.sh build/mingw-release build/wine/package ;;
    screen-reader)
      ensure_built relwithdebinfo-tests pelk pelk-replay pelk-layout
      bash tests/screen_reader/run.sh build/relwithdebinfo-tests
      bash tests/web/screen_reader.sh build/wasm build/relwithdebinfo-tests/tools/pelk-replay ;;
    web)
      ensure_built relwithdebinfo-tests pelk-replay
      bash tests/web/run.sh build/wasm build/relwithdebinfo-tests/tools/pelk-replay ;;
    release)
      # scripts/release.sh reuses the builds the stages before made.
      bash tests/release/run.sh build/release-stage ;;
  esac
}

total=0
report=()
for stage in "${chosen[@]}"; do
  echo "== $stage: $(for s in "${stages[@]}"; do [ "${s%%|*}" = "$stage" ] && echo "${s#*|}"; done)"
  started=$EPOCHREALTIME
  set +e
  (set -euo pipefail; run_stage "$stage") 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  seconds=$(awk -v s="$started" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.0f", e - s }')
  count=$(results)
  if [ "$status" -eq 0 ] && [ "$count" -eq 0 ]; then
    echo "FAIL: stage $stage reported no result (no CTest summary, no \"ok: \" line)"
    status=1
  fi
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "${report[@]}"
    echo "FAILED: stage $stage after $seconds s (bash scripts/test.sh $stage runs it again)"
    exit 1
  fi
  total=$((total + count))
  report+=("$(printf '%-22s %5s s %6s passed' "$stage" "$seconds" "$count")")
  echo "== $stage passed: $count in $seconds s"
done

echo "== every stage passed"
printf '%s\n' "${report[@]}"
echo "$total passed, 0 failed"
