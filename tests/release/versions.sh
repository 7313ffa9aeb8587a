#!/usr/bin/env bash
# Every file of a release carries the one version CMakeLists.txt sets: the
# file names, both .debs' control fields, changelogs, metainfo and
# --version, the Windows programs' version information, the web manifest,
# the service worker's cache and the page's version dialog, and the source
# archive.
#
# Usage: tests/release/versions.sh DIST VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
dist=${1:?usage: $0 DIST VERSION}
version=${2:?usage: $0 DIST VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# same WHAT FOUND: one check that FOUND is the version.
same() {
  if [ "$2" = "$version" ]; then ok "$1 is $version"; else fail "$1 is \"$2\", not $version"; fi
}

names=$(find "$dist" -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
expected="Pelk-$version-win64-setup.exe SHA256SUMS pelk-$version-win64.zip pelk-$version.tar.gz"
expected+=" pelk-web-$version.zip pelk_${version}_amd64.deb pelk_${version}_arm64.deb "
if [ "$names" = "$expected" ]; then ok "dist holds $names"; else fail "dist holds \"$names\", not \"$expected\""; fi

for arch in amd64 arm64; do
  deb=$dist/pelk_${version}_$arch.deb
  root=$work/$arch
  dpkg-deb -x "$deb" "$root"
  same "the $arch .deb's Version" "$(dpkg-deb -f "$deb" Version)"
  zcat "$root/usr/share/doc/pelk/changelog.gz" >"$work/changelog"
  same "the $arch changelog's latest entry" "$(dpkg-parsechangelog -l "$work/changelog" -S Version)"
  same "the $arch metainfo's latest release" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root"/usr/share/metainfo/*.metainfo.xml | head -n 1)"
  same "the $arch manual page's version" "$(zcat "$root/usr/share/man/man1/pelk.1.gz" |
    sed -n 's/^\.TH PELK 1 "[^"]*" "Pelk \([^"]*\)".*/\1/p')"
done
same "the amd64 pelk --version" "$("$work/amd64/usr/bin/pelk" --version | sed -n '1s/^pelk //p')"

unzip -q "$dist/pelk-$version-win64.zip" -d "$work/windows"
windows_files=$here/../windows_package/windows_files.py
for exe in "$work/windows/pelk.exe" "$dist/Pelk-$version-win64-setup.exe"; do
  python3 "$windows_files" version "$exe" >"$work/strings"
  for name in ProductVersion FileVersion; do
    same "$(basename "$exe")'s $name" "$(sed -n "s/^$name=//p" "$work/strings")"
  done
  # The numbers: MAJOR.MINOR.0.0 of MAJOR.MINOR.
  same "$(basename "$exe")'s numeric version" "$(sed -n 's/^file_version=\([0-9]*\)\.\([0-9]*\)\.0\.0$/\1.\2/p' \
    "$work/strings" | awk -F. -v v="$version" '{ split(v, p, "."); print ($1 == p[1] + 0 && $2 == p[2] + 0) ? v : $0 }')"
done

site=$work/web/pelk-web-$version
unzip -q "$dist/pelk-web-$version.zip" -d "$work/web"
same "the web manifest's version" \
  "$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' "$site/manifest.webmanifest")"
same "the service worker's cache" "$(sed -n "s/^const CACHE = 'pelk-\([0-9.]*\)-[0-9a-f]*';$/\1/p" "$site/sw.js")"
same "the page's version dialog" "$(strings "$site/pelk.wasm" | sed -n 's/^Version \([0-9.]*\)$/\1/p' | head -n 1)"

tar -xzf "$dist/pelk-$version.tar.gz" -C "$work"
same "the source archive's CMakeLists.txt" \
  "$(sed -n 's/^project(Pelk VERSION \([0-9.]*\) .*/\1/p' "$work/pelk-$version/CMakeLists.txt")"
same "the source archive's NEWS.md" "$(python3 "$work/pelk-$version/packaging/news.py" \
  "$work/pelk-$version/NEWS.md" version)"

[ "$failures" -eq 0 ] || { echo "$failures version checks failed"; exit 1; }
