#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what the desktop
# finds there: the program, the desktop entry, the AppStream metainfo, the
# icons at every theme size and the manual page, all under one id, each
# accepted by the desktop's own validator with no message.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
for tool in desktop-file-validate appstreamcli man groff; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh test)"; exit 1; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
entries=("$prefix"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || { echo "FAIL: expected one desktop entry"; exit 1; }
id=$(basename "${entries[0]}" .desktop)
# The version is the build's one setting.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no CMAKE_PROJECT_VERSION in $build/CMakeCache.txt"; exit 1; }
echo "id: $id"
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

status=0
fail() { echo "FAIL: $*"; status=1; }

files=(bin/pelk share/applications/$id.desktop share/metainfo/$id.metainfo.xml
       share/icons/hicolor/scalable/apps/$id.svg share/man/man1/pelk.1.gz
       share/doc/pelk/copyright share/doc/pelk/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
  files+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in "${files[@]}"; do
  if [ -s "$prefix/$file" ]; then echo "ok: $file"; else fail "$file missing"; fi
done
[ -x "$prefix/bin/pelk" ] || fail "bin/pelk is not executable"

# Each PNG is as large as the folder it is in says (width and height at byte 16).
for size in 16 22 24 32 48 64 128 256; do
  header=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" | tr -d ' \n')
  expected=$(printf '%08x%08x' "$size" "$size")
  [ "$header" = "$expected" ] || fail "${size}x$size icon is $header"
done

# The desktop entry: valid without a single message, and naming the id, the
# program and the window class.
messages=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed"
[ -z "$messages" ] || fail "desktop-file-validate says: $messages"
for line in "Icon=$id" "Exec=pelk" "TryExec=pelk" "StartupNotify=true" "StartupWMClass=Pelk"; do
  grep -qx "$line" "$entry" || fail "desktop entry lacks $line"
done
grep -q '^Keywords=.*RPN;' "$entry" || fail "desktop entry lacks the RPN keyword"

# The metainfo: no error and no warning (informational notes may stay), and
# pointing at the same id, desktop entry and program.
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate failed"
echo "$report"
if grep -E '^(E|W):' <<<"$report"; then fail "appstreamcli reports errors or warnings"; fi
for element in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
               "<binary>pelk</binary>" "<release version=\"$version\"" \
               "<metadata_license>MIT</metadata_license>" "<project_license>MIT</project_license>"; do
  grep -qF "$element" "$metainfo" || fail "metainfo lacks $element"
done

# The manual page: formats without a warning, the way lintian checks it.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
  "$prefix/share/man/man1/pelk.1.gz" 2>&1 >/dev/null) || fail "man failed"
[ -z "$warnings" ] || fail "man --warnings says: $warnings"
warnings=$(zcat "$prefix/share/man/man1/pelk.1.gz" | groff -ww -z -man -k 2>&1) || fail "groff failed"
[ -z "$warnings" ] || fail "groff -ww says: $warnings"
for section in NAME SYNOPSIS DESCRIPTION KEYS "OVERFLOW STATE" OPTIONS "EXIT STATUS" FILES; do
  zgrep -qx "\\.SH \"\\?$section\"\\?" "$prefix/share/man/man1/pelk.1.gz" || fail "manual page lacks $section"
done
exit $status
