#!/usr/bin/env bash
# Screen-reader stage of the web page: Orca, a real screen reader, reads the
# page in Chromium and in Firefox ESR under an X server and a session bus of
# its own, driven with real input (xdotool), and the test reads Orca's
# speech log (tests/web/screen_reader.py says what it checks).
#
# Usage: tests/web/screen_reader.sh SITE|WASM_BUILD_DIR PELK_REPLAY [options]
#   SITE            a built site folder (with index.html), or
#   WASM_BUILD_DIR  a build tree to configure with the wasm preset and build
#                   the site in (pelk-web; the site is then ui/web/site in it)
#   options         --browser chromium|firefox (again for both; both by
#                   default), --seed N (PELK_WEB_SEED), --steps N
#                   (PELK_SCREEN_READER_STEPS), --keep DIR (the logs)
# Needs orca, speech-dispatcher, at-spi2-core, dbus-x11, xvfb, xdotool,
# python3-gi, gir1.2-atspi-2.0, chromium and firefox-esr
# (scripts/install-deps.sh test). A missing one skips the stage (exit 77),
# and fails it under CI.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SITE|WASM_BUILD_DIR PELK_REPLAY [options]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
# shellcheck source=tests/e2e/require_tools.sh
source "$here/../e2e/require_tools.sh"
target=$1
replay=$(realpath "$2")
shift 2

require_tools orca speech-dispatcher xdotool Xvfb dbus-run-session chromium firefox-esr
[ -x /usr/libexec/at-spi-bus-launcher ] || require_tools at-spi-bus-launcher
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  require_tools gir1.2-atspi-2.0

site=$(site_folder "$target") || exit 1
# The AT-SPI client library is Debian's, for Debian's interpreter.
exec "$here/../harness/with_xvfb.sh" \
  dbus-run-session --dbus-daemon="$here/../harness/quiet_dbus_daemon.sh" -- \
  /usr/bin/python3 "$here/screen_reader.py" "$site" "$replay" "$@"
