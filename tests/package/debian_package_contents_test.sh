#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root (dpkg -x) and checks that
# every file is where the desktop and Debian expect it: the stripped
# program, the desktop entry, metainfo and icons under one id, the
# compressed manual page and changelog, the machine-readable copyright
# file; and the control fields: the font packages among the dependencies,
# a short and a long description.
# Usage: debian_package_contents_test.sh PACKAGE.deb
set -euo pipefail
package=${1:?usage: $0 PACKAGE.deb}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"

status=0
fail() { echo "FAIL: $*"; status=1; }
field() { dpkg-deb -f "$package" "$1"; }

version=$(field Version)
id=$(basename "$(find "$root/usr/share/applications" -name '*.desktop')" .desktop)
echo "package $(field Package) $version, id $id"

expected=(usr/bin/pelk
          usr/share/applications/$id.desktop
          usr/share/metainfo/$id.metainfo.xml
          usr/share/icons/hicolor/scalable/apps/$id.svg
          usr/share/man/man1/pelk.1.gz
          usr/share/doc/pelk/copyright
          usr/share/doc/pelk/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  fail "the files differ from the expected ones:"
  diff <(echo "$wanted") <(echo "$actual") || true
else
  printf 'ok: %s\n' "${expected[@]}"
fi

# The program: executable and stripped of symbols and debug information.
[ -x "$root/usr/bin/pelk" ] || fail "usr/bin/pelk is not executable"
sections=$(readelf -S -W "$root/usr/bin/pelk")
if grep -qE '\.(symtab|debug_[a-z]+) ' <<<"$sections"; then fail "usr/bin/pelk is not stripped"; fi

# The desktop finds the program, the icon and the entry by what the others name.
entry=$root/usr/share/applications/$id.desktop
grep -qx "Exec=pelk" "$entry" || fail "the desktop entry does not start pelk"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry's icon is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not launch $id.desktop"

# Compressed as Debian wants: gzip at maximum compression (XFL 2), with
# neither a file name (FLG bit 3) nor a time stamp (MTIME 0).
for file in usr/share/man/man1/pelk.1.gz usr/share/doc/pelk/changelog.gz; do
  read -r -a header < <(od -An -tu1 -N10 "$root/$file")
  [ "${header[0]} ${header[1]}" = "31 139" ] || fail "$file is not gzip"
  (( (header[3] & 8) == 0 )) || fail "$file keeps a file name"
  [ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ] || fail "$file keeps a time stamp"
  [ "${header[8]}" = 2 ] || fail "$file is not compressed with -9"
done

# The changelog: Debian's format, its latest entry the package's version.
zcat "$root/usr/share/doc/pelk/changelog.gz" >"$root/changelog"
[ "$(dpkg-parsechangelog -l "$root/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest version is not $version"

# The copyright file: machine-readable, MIT.
copyright=$root/usr/share/doc/pelk/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -qx 'License: MIT' "$copyright" || fail "the copyright file names no MIT licence"
grep -q 'SPDX-License-Identifier: MIT' "$copyright" || fail "the copyright file has no SPDX line"
grep -q '^ Permission is hereby granted' "$copyright" || fail "the copyright file lacks the licence text"

# Control fields.
depends=$(field Depends)
echo "Depends: $depends"
for dependency in fonts-ipafont-gothic fonts-liberation libqt6widgets6 libc6; do
  grep -qE "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency"
done
description=$(field Description)
[ "$(wc -l <<<"$description")" -gt 3 ] || fail "no long description"
[ "$(dpkg-deb -f "$package" Section)" = math ] || fail "section is not math"
exit $status
