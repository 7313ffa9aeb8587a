#!/usr/bin/env bash
# Web stage: the page in three browser engines, as a person uses it: headless
# Chromium through chromedriver, headless Firefox ESR through puppeteer-core
# over WebDriver BiDi (tests/web/firefox, installed here with npm ci, no
# browser download) and WebKitGTK's MiniBrowser through WebKitWebDriver under
# Xvfb; in each the seeded random real input against the
# x86-64 pelk-replay, the menu, the dialogs and the error box, the
# accessibility tree, pictures at one and two device pixels per CSS pixel,
# the offline reload under the service worker, the content security
# policy with no storage used, each preloaded file fetched once, and the page
# on phones by touch in Chromium's mobile emulation (tests/web/web_tests.py
# says more).
#
# Usage: tests/web/run.sh SITE|WASM_BUILD_DIR PELK_REPLAY [web_tests.py options]
#   SITE            a built site folder (with index.html), or
#   WASM_BUILD_DIR  a build tree to configure with the wasm preset and build
#                   the site in (pelk-web; the site is then ui/web/site in it)
#   options         --engine chromium|firefox|webkit..., --case NAME...,
#                   --seed N, --steps N, --other-steps N (PELK_WEB_SEED,
#                   PELK_WEB_STEPS, PELK_WEB_OTHER_STEPS), --rewrite-pictures,
#                   --pictures-out DIR
# Needs emscripten, chromium, chromium-driver, python3-selenium, python3-pil,
# firefox-esr, nodejs (with npm), webkit2gtk-driver, xvfb (scripts/install-deps.sh test).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SITE|WASM_BUILD_DIR PELK_REPLAY [options]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
target=$1
replay=$(realpath "$2")
shift 2

site=$(site_folder "$target") || exit 1
for tool in /usr/bin/chromium /usr/bin/chromedriver /usr/bin/firefox-esr /usr/bin/node \
            /usr/bin/npm /usr/bin/WebKitWebDriver \
            /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser /usr/bin/Xvfb; do
  [ -x "$tool" ] ||
    { echo "FAIL: missing $tool (scripts/install-deps.sh test installs it)"; exit 1; }
done
# puppeteer-core at the locked version, without a browser of its own.
# (node_modules/.pelk-lock: the lock file it was installed from.)
if ! cmp -s "$here/firefox/package-lock.json" "$here/firefox/node_modules/.pelk-lock"; then
  (cd "$here/firefox" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
     cp package-lock.json node_modules/.pelk-lock) ||
    { echo "FAIL: npm ci in tests/web/firefox"; exit 1; }
fi
# Selenium and Pillow are Debian's, for Debian's interpreter; WebKitGTK
# draws on an X server of its own (big enough for the 2x pictures); the
# browsers share a session bus of the stage's own, which ends with it
# (with none, each would autolaunch one that outlives the stage).
export PELK_XVFB_SCREEN=${PELK_XVFB_SCREEN:-1280x1024x24}
exec bash "$here/../harness/with_xvfb.sh" \
  dbus-run-session --dbus-daemon="$here/../harness/quiet_dbus_daemon.sh" -- \
  /usr/bin/python3 "$here/web_tests.py" "$site" "$replay" "$@"
