#!/usr/bin/env bash
# Web stage: the page in a headless Chromium driven through chromedriver
# (WebDriver), as a person uses it: the seeded random real input against the
# x86-64 pelk-replay, the menu, the dialogs and the error box, the
# accessibility tree, pictures at one and two device pixels per CSS pixel,
# the offline reload under the service worker, the content security
# policy with no storage used, and the page on phones by touch in mobile
# emulation (tests/web/web_tests.py says more).
#
# Usage: tests/web/run.sh SITE|WASM_BUILD_DIR PELK_REPLAY [web_tests.py options]
#   SITE            a built site folder (with index.html), or
#   WASM_BUILD_DIR  a build tree to configure with the wasm preset and build
#                   the site in (pelk-web; the site is then ui/web/site in it)
#   options         --seed N, --steps N (PELK_WEB_SEED, PELK_WEB_STEPS),
#                   --case NAME..., --rewrite-pictures, --pictures-out DIR
# Needs emscripten, chromium, chromium-driver, python3-selenium, python3-pil
# (scripts/install-deps.sh test).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SITE|WASM_BUILD_DIR PELK_REPLAY [options]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
target=$1
replay=$(realpath "$2")
shift 2

site=$(site_folder "$target")
for tool in /usr/bin/chromium /usr/bin/chromedriver; do
  [ -x "$tool" ] ||
    { echo "FAIL: missing $tool (scripts/install-deps.sh test installs it)"; exit 1; }
done
# Selenium and Pillow are Debian's, for Debian's interpreter.
exec /usr/bin/python3 "$here/web_tests.py" "$site" "$replay" "$@"
