#!/usr/bin/env bash
# Makes every file of this checkout's version in dist/, from the commit
# checked out:
#   pelk_VERSION_amd64.deb, pelk_VERSION_arm64.deb    Debian and Ubuntu
#   Pelk-VERSION-win64-setup.exe, pelk-VERSION-win64.zip   Windows
#   pelk-web-VERSION.zip     the web page's static site
#   pelk-VERSION.tar.gz      the source (git archive)
#   SHA256SUMS               the checksums of them all
# Two runs of one commit, in any two folders, make the same bytes: every
# time stamp is SOURCE_DATE_EPOCH, the commit's time.
#
# The builds are the test command's (scripts/test.sh) where it has made
# them, in build/: a release rebuilds only what changed.
#
# Refuses, saying why in one line, when the work tree has uncommitted
# changes or when the version (CMakeLists.txt) is not NEWS.md's top entry.
#
# Usage: scripts/release.sh [DIST_DIR]   (default dist)
#   PELK_ARM64_SYSROOT  an arm64 sysroot to use (scripts/arm64-sysroot.sh;
#                       default build/arm64-window-stage/sysroot, made on
#                       the first run, which needs network access)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dist=${1:-$root/dist}

refuse() {
  echo "release.sh: no release: $*" >&2
  exit 1
}
[ -z "$(git status --porcelain)" ] ||
  refuse "the work tree has uncommitted changes ($(git status --porcelain | wc -l) files; git status)"
version=$(sed -n 's/^project(Pelk VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || refuse "CMakeLists.txt sets no project VERSION"
why=$(python3 packaging/news.py NEWS.md check "$version" 2>&1) || refuse "$why"

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
echo "Pelk $version, commit $(git rev-parse --short HEAD), SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"

# shellcheck source=tests/harness/common.sh
source tests/harness/common.sh
builds=$root/build
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
rm -rf "${dist:?}"/*
work=$builds/release
rm -rf "$work"
mkdir -p "$work"

# package NAME DIR COMMAND...: runs COMMAND (a cpack) in the build DIR, its
# log shown only on a failure.
package() {
  local name=$1 dir=$2
  shift 2
  echo "  $name"
  if ! (cd "$dir" && "$@") >"$work/$name.log" 2>&1; then
    cat "$work/$name.log"
    echo "release.sh: making $name failed" >&2
    exit 1
  fi
}

echo "building the amd64 program (release-deb)"
deb_build=$builds/relwithdebinfo-tests/debian-package/build
build_preset release-deb "$deb_build"
package "amd64 .deb" "$deb_build" cpack -G DEB -B "$work/amd64"
cp "$work/amd64/pelk_${version}_amd64.deb" "$dist/"

echo "building the arm64 program (arm64-window)"
sysroot=${PELK_ARM64_SYSROOT:-$builds/arm64-window-stage/sysroot}
bash scripts/arm64-sysroot.sh "$sysroot"
sysroot=$(cd "$sysroot" && pwd)
arm_build=$builds/arm64-window-stage/window
build_preset arm64-window "$arm_build" -DPELK_ARM64_SYSROOT="$sysroot"
# dpkg-shlibdeps reads the sysroot's libraries and dpkg database.
package "arm64 .deb" "$arm_build" env DPKG_ADMINDIR="$sysroot/.dpkg" DEB_HOST_ARCH=arm64 \
  cpack -G DEB -B "$work/arm64" \
  -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS="$sysroot/usr/lib/aarch64-linux-gnu"
cp "$work/arm64/pelk_${version}_arm64.deb" "$dist/"

echo "building the Windows program (mingw-release)"
build_preset mingw-release "$builds/mingw-release"
package "Windows setup program and zip" "$builds/mingw-release" cpack -B "$work/windows"
cp "$work/windows/Pelk-$version-win64-setup.exe" "$work/windows/pelk-$version-win64.zip" "$dist/"

echo "building the web page (wasm)"
build_preset wasm "$builds/wasm" pelk-web
python3 packaging/site_zip.py "$builds/wasm/ui/web/site" "$dist/pelk-web-$version.zip" \
  "pelk-web-$version" "$SOURCE_DATE_EPOCH"

echo "archiving the source"
git archive --format=tar.gz --prefix="pelk-$version/" -o "$dist/pelk-$version.tar.gz" HEAD

(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "dist: $dist"
(cd "$dist" && for file in *; do printf '  %-34s %9s bytes\n' "$file" "$(stat -c %s "$file")"; done)
