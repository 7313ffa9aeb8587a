#!/usr/bin/env bash
# Installs the Debian packages Pelk needs to build, run and test.
# Usage: scripts/install-deps.sh [run|test]   (default: test, which is everything)
set -euo pipefail

purpose=${1:-test}

build_packages=(cmake ninja-build g++ pkgconf)
run_packages=(qt6-base-dev libgl-dev fonts-ipafont-gothic fonts-liberation)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               clang clang-tidy libclang-rt-14-dev xvfb xdotool xclip x11-utils dbus-daemon imagemagick
               desktop-file-utils appstream man-db groff-base
               dpkg-dev file binutils lintian
               g++-mingw-w64-x86-64 wine64 nsis unzip python3 dbus-x11
               at-spi2-core python3-gi gir1.2-atspi-2.0
               g++-aarch64-linux-gnu qemu-user
               chromium chromium-driver python3-selenium python3-pil)

packages=("${build_packages[@]}" "${run_packages[@]}")
if [ "$purpose" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
