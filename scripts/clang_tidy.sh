#!/usr/bin/env bash
# Runs the readability checks of .clang-tidy over every source of the tree,
# from the compile databases of the optimised build (engine, Qt window,
# tools, tests, benchmarks), of the fuzz build (the fuzz targets) and of the
# MinGW-w64 build (the Windows window, ui/win32, which no Linux build
# compiles). Any finding fails it.
# Usage: scripts/clang_tidy.sh [RELEASE_BUILD [FUZZ_BUILD [MINGW_BUILD]]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
release=${1:-build/relwithdebinfo-tests}
fuzz=${2:-build/fuzz}
mingw=${3:-build/mingw-release}
tidy=(run-clang-tidy -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option)

"${tidy[@]}" -p "$release" "^$root/(engine|ui|tools|tests|bench)/"
echo "ok: no finding in the sources of $release"
"${tidy[@]}" -p "$fuzz" "^$root/tests/fuzz/"
echo "ok: no finding in the fuzz targets of $fuzz"

# Clang reads the MinGW-w64 sources for the Windows target, with the C++
# library and Windows headers that MinGW-w64's g++ uses (not g++'s own
# intrinsics headers, which are GCC's: Clang brings its own).
windows=(-extra-arg=--target=x86_64-w64-mingw32)
while read -r dir; do
  case $dir in
    */include | */include-fixed) ;;
    *) windows+=("-extra-arg=-isystem$dir") ;;
  esac
done < <(x86_64-w64-mingw32-g++ -std=c++20 -xc++ -E -v /dev/null 2>&1 |
         sed -n '/#include <...> search starts here:/,/End of search list./{//!p}')
windows+=(-extra-arg=-isystem/usr/x86_64-w64-mingw32/include)
"${tidy[@]}" "${windows[@]}" -p "$mingw" "^$root/(ui/win32|tests/win32)/"
echo "ok: no finding in the Windows sources of $mingw"
