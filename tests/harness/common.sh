# Sourced by the test scripts: what every stage shares.
#   source_dir          the project's root
#   fail TEXT / ok TEXT  one failed or passed check, counted in failures and
#                       passes; scripts/test.sh counts the "ok: " lines of a
#                       stage as its results
#   finish              ends the script: code 1 after any failure, else PASS
#   require_display     fails the script when no X server is given
#   build_preset PRESET DIR [-DNAME=VALUE...] [TARGET...]
#                       configures DIR with the named build configuration
#                       (CMakePresets.json) and builds the targets (every
#                       target without any); its log shows only on a failure
# shellcheck shell=bash
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
failures=0
passes=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
ok() {
  echo "ok: $*"
  passes=$((passes + 1))
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures of $((failures + passes)) checks failed"
    exit 1
  fi
  echo "PASS"
  exit 0
}
require_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  echo "FAIL: no DISPLAY (run me under tests/harness/with_xvfb.sh)"
  exit 1
}

build_preset() {
  local preset=$1 dir=$2 options=() targets=() argument
  shift 2
  for argument in "$@"; do
    case $argument in
      -D*) options+=("$argument") ;;
      *) targets+=(--target "$argument") ;;
    esac
  done
  mkdir -p "$(dirname "$dir")"
  if ! { cmake --preset "$preset" -S "$source_dir" -B "$dir" "${options[@]}" &&
         cmake --build "$dir" -j "$(nproc)" "${targets[@]}"; } >"$dir.log" 2>&1; then
    cat "$dir.log"
    echo "FAIL: the build $preset in $dir"
    return 1
  fi
}

# site_folder SITE|WASM_BUILD_DIR: prints the web page's site folder: SITE
# when it holds an index.html, otherwise the site built (wasm preset,
# pelk-web) in the build tree WASM_BUILD_DIR. Messages go to stderr.
site_folder() {
  local target=$1
  if [ -f "$target/index.html" ]; then
    (cd "$target" && pwd)
    return
  fi
  echo "building the site in $target (wasm preset, pelk-web)" >&2
  build_preset wasm "$target" pelk-web >&2 || return 1
  (cd "$target/ui/web/site" && pwd)
}
