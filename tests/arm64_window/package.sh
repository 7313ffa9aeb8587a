#!/usr/bin/env bash
# The arm64 Debian package: `cpack -G DEB` on the cross build of the window,
# its dependencies computed by dpkg-shlibdeps against the sysroot's dpkg
# database (scripts/arm64-sysroot.sh makes it), then lintian with no error
# and no warning, its control fields and contents read with dpkg-deb, the
# contents and dependencies held against the amd64 package's when one is
# given, and its program run from an unpacked copy under the emulator with
# --version.
#
# Usage: tests/arm64_window/package.sh BUILD_DIR SYSROOT EMULATE [AMD64_DEB]
#   BUILD_DIR  a configured arm64-window build
#   EMULATE    runs an ARM64 program (qemu-aarch64 -L SYSROOT)
#   AMD64_DEB  the amd64 package to compare with
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 BUILD_DIR SYSROOT EMULATE [AMD64_DEB]" >&2; exit 2; }
build=$(cd "$1" && pwd)
sysroot=$(cd "$2" && pwd)
emulate=$3
amd64_deb=${4:-}
work=$build/package-check
rm -rf "$work" "$build"/*.deb
mkdir -p "$work"

if ! cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
# dpkg-shlibdeps: the sysroot's libraries (-l), its dpkg database, and the
# aarch64 objdump (chosen by the host architecture named).
if ! (cd "$build" &&
      DPKG_ADMINDIR=$sysroot/.dpkg DEB_HOST_ARCH=arm64 cpack -G DEB \
        -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS="$sysroot/usr/lib/aarch64-linux-gnu") \
     >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
package=$(ls "$build"/pelk_*_arm64.deb)
echo "  $(basename "$package"): $(stat -c %s "$package") bytes"

failed=0
fail() {
  echo "  FAILED: $*"
  failed=1
}

dpkg-deb -I "$package" >"$work/info.txt"
dpkg-deb -c "$package" >"$work/contents.txt"
sed 's/^/  /' "$work/info.txt"
field() { sed -n "s/^ $1: //p" "$2"; }
[ "$(field Architecture "$work/info.txt")" = arm64 ] || fail "Architecture is not arm64"
depends=$(field Depends "$work/info.txt")
depended_on=$(sed -e 's/ *([^)]*)//g' -e 's/, /\n/g' <<<"$depends")
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 fonts-ipafont-gothic; do
  grep -qxF "$needed" <<<"$depended_on" || fail "Depends names no $needed"
done
echo "  $(wc -l <"$work/contents.txt") entries:"
awk '{ print "    " $6 }' "$work/contents.txt"
file -b "$(mkdir -p "$work/unpacked" && dpkg-deb -x "$package" "$work/unpacked" &&
           echo "$work/unpacked/usr/bin/pelk")" | grep -q 'ARM aarch64' ||
  fail "usr/bin/pelk is not an ARM64 program"

if [ -n "$amd64_deb" ]; then
  dpkg-deb -I "$amd64_deb" >"$work/amd64-info.txt"
  # The same files, at the same places and modes (sizes differ: another
  # processor's code).
  if ! diff <(awk '{ print $1, $2, $6 }' <(dpkg-deb -c "$amd64_deb")) \
            <(awk '{ print $1, $2, $6 }' "$work/contents.txt") >"$work/contents.diff"; then
    cat "$work/contents.diff"
    fail "the contents differ from the amd64 package's"
  fi
  # The same packages depended on; the lowest versions come from each
  # architecture's symbols files and may differ (libgcc-s1's symbols on
  # arm64 begin with GCC 4.2).
  amd64_depends=$(field Depends "$work/amd64-info.txt")
  if [ "$(sed -e 's/ *([^)]*)//g' <<<"$amd64_depends")" != "$(sed -e 's/ *([^)]*)//g' <<<"$depends")" ]; then
    echo "    amd64: $amd64_depends"
    echo "    arm64: $depends"
    fail "the packages depended on differ from the amd64 package's"
  else
    echo "  the same files and the same packages depended on as $(basename "$amd64_deb")"
    if [ "$amd64_depends" != "$depends" ]; then
      echo "  versions that differ (amd64 | arm64):"
      diff <(sed 's/, /\n/g' <<<"$amd64_depends") <(sed 's/, /\n/g' <<<"$depends") |
        sed -n 's/^[<>] //p' | paste -d'|' - - | sed 's/^/    /' || true
    fi
  fi
fi

lintian_status=0
report=$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$package" \
  2>"$work/lintian.log") || lintian_status=$?
echo "  lintian: ${report:-(no tags)}"
if [ "$lintian_status" -ne 0 ] || grep -qE '^(E|W):' <<<"$report"; then
  cat "$work/lintian.log"
  fail "lintian reports errors or warnings (exit code $lintian_status)"
fi

version=$("$emulate" "$work/unpacked/usr/bin/pelk" --version) ||
  fail "the packaged pelk --version under the emulator"
echo "  packaged pelk --version: $(head -n 1 <<<"$version")"
grep -q "^pelk " <<<"$version" || fail "--version names no pelk"

exit "$failed"
