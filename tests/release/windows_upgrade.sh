#!/usr/bin/env bash
# The Windows upgrade in place under Wine, on an Xvfb of its own
# (windows_upgrade_checks.sh says what it checks).
#
# Usage: tests/release/windows_upgrade.sh ROOT LOWER_SETUP CURRENT_SETUP CURRENT_ZIP VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 5 ] || { echo "usage: $0 ROOT LOWER_SETUP CURRENT_SETUP CURRENT_ZIP VERSION" >&2; exit 2; }
exec bash "$here/../harness/with_xvfb.sh" bash "$here/windows_upgrade_checks.sh" "$@"
