#!/usr/bin/env bash
# Builds the Debian package the way the README tells a packager to: a
# Release build of the program alone, then `cpack -G DEB`; then runs lintian
# on it, which must report no error and no warning (informational tags are
# listed). The build folder is kept, so a second run only rebuilds what
# changed.
# Usage: build_debian_package.sh SOURCE_DIR WORK_DIR [C++ COMPILER]
set -euo pipefail
source_dir=${1:?usage: $0 SOURCE_DIR WORK_DIR [C++ COMPILER]}
work=${2:?usage: $0 SOURCE_DIR WORK_DIR [C++ COMPILER]}
compiler=${3:-c++}
for tool in cpack dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh test)"; exit 1; }
done
build=$work/build
version=$(sed -n 's/^project(Pelk VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
package=$build/pelk_${version}_$(dpkg --print-architecture).deb

SECONDS=0
cmake --preset release-deb -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
echo "built in ${SECONDS}s"
[ -f "$package" ] || { echo "FAIL: no $(basename "$package")"; ls "$build"/*.deb 2>/dev/null; exit 1; }
echo "$(basename "$package"): $(stat -c %s "$package") bytes"

# --fail-on: lintian's own exit code fails on an error or a warning, and on
# a run that could not check the package at all.
lintian_status=0
report=$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$package" \
  2>"$work/lintian.log") || lintian_status=$?
echo "lintian:"
echo "${report:-(no tags)}"
if [ "$lintian_status" -ne 0 ] || grep -qE '^(E|W):' <<<"$report"; then
  cat "$work/lintian.log"
  echo "FAIL: lintian reports errors or warnings (exit code $lintian_status)"
  exit 1
fi
echo "PASS"
