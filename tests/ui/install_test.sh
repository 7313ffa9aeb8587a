#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# desktop entry and its icon land in the standard places under one id.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
entries=("$prefix"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || { echo "FAIL: expected one desktop entry"; exit 1; }
id=$(basename "${entries[0]}" .desktop)
echo "id: $id"
status=0
for file in bin/pelk share/applications/$id.desktop share/icons/hicolor/32x32/apps/$id.png; do
  if [ -s "$prefix/$file" ]; then echo "ok: $file"; else echo "FAIL: $file missing"; status=1; fi
done
[ -x "$prefix/bin/pelk" ] || { echo "FAIL: bin/pelk is not executable"; status=1; }
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || { echo "FAIL: Icon= is not $id"; status=1; }
grep -qx "Exec=pelk" "$prefix/share/applications/$id.desktop" || { echo "FAIL: Exec= is not pelk"; status=1; }
# The icon is a 32 x 32 PNG.
header=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/32x32/apps/$id.png" | tr -d ' \n')
[ "$header" = 0000002000000020 ] || { echo "FAIL: icon is not 32 x 32 ($header)"; status=1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || status=1
fi
exit $status
