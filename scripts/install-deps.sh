#!/usr/bin/env bash
# Installs the Debian packages Pelk needs to build, run and test.
# Usage: scripts/install-deps.sh [run|web|test]   (default: test, which is everything)
#   web  what the WebAssembly build needs: the build packages, emscripten
#        and node, and the web page's fonts and font tools
set -euo pipefail

purpose=${1:-test}

build_packages=(cmake ninja-build g++ pkgconf)
run_packages=(qt6-base-dev libgl-dev fonts-ipafont-gothic fonts-liberation)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               clang clang-tidy libclang-rt-14-dev xvfb xdotool xclip x11-utils dbus-daemon imagemagick
               desktop-file-utils appstream man-db groff-base
               dpkg-dev file binutils lintian diffoscope
               g++-mingw-w64-x86-64 wine64 nsis unzip python3 dbus-x11
               at-spi2-core python3-gi gir1.2-atspi-2.0 orca speech-dispatcher
               g++-aarch64-linux-gnu qemu-user
               emscripten node-acorn nodejs
               chromium chromium-driver python3-selenium python3-pil firefox-esr
               webkit2gtk-driver)
# emscripten's optimiser needs node's acorn; the programs run under node.
web_packages=(emscripten node-acorn nodejs python3)
# The web page (scripts/web.sh): its fonts, subset and packed by fonttools.
page_packages=(fonts-ipafont-gothic fonts-liberation fonttools python3-brotli)
web_packages+=("${page_packages[@]}")
test_packages+=("${page_packages[@]}")

case $purpose in
  run) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
  web) packages=("${build_packages[@]}" "${web_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "unknown purpose \"$purpose\"; the purposes are run, web and test" >&2
    exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
# The web stage installs puppeteer-core with npm (tests/web/firefox): Debian's
# nodejs leaves npm to a package of its own, another build of nodejs has it.
if [ "$purpose" = test ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
