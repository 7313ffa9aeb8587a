#!/usr/bin/env bash
# Makes an ARM64 Debian sysroot with Qt 6 Widgets for cross-building the
# window, without touching the host's packages: apt runs with its own state,
# cache and sources under DIR/.apt (an empty dpkg status, arm64 as its only
# architecture), downloads the packages and their dependencies, and each one
# is unpacked with dpkg-deb -X (dpkg -x, listing the files) into DIR, with a
# dpkg database of them in DIR/.dpkg. Absolute symbolic links are made
# relative so that they resolve inside DIR. The sysroot is made once: a stamp
# file holding the package list marks it complete, and a later run with the
# same list does nothing.
#
# The packages come from Debian's archive through the host's own apt sources
# (scripts/host-apt-sources.sh: their URIs, suites and keyrings, for arm64),
# and apt reads the host's configuration before the options below, so a
# proxy or a local mirror set up for the host serves the sysroot too.
#
# Usage: scripts/arm64-sysroot.sh DIR
# Needs apt, dpkg and the Debian archive keyring (all in a Debian base system)
# and access to the host's apt sources.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
mkdir -p "$1"
sysroot=$(cd "$1" && pwd)
stamp=$sysroot/.pelk-sysroot-complete

# The window's build and run time needs: Qt 6 Widgets with its X11 platform
# plugin, the C library's headers and start files for linking against DIR.
packages=(qt6-base-dev qt6-qpa-plugins libgl-dev libc6-dev libstdc++6)
# shellcheck source=/dev/null
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
wanted="$suite ${packages[*]} (host fonts, dpkg database)"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  echo "arm64 sysroot: $sysroot is ready ($(du -sh --exclude=.apt "$sysroot" | cut -f1))"
  exit 0
fi
started=$(date +%s)
rm -f "$stamp"

apt_dir=$sysroot/.apt
mkdir -p "$apt_dir"/{etc/apt.conf.d,etc/preferences.d,etc/sources.list.d,state/lists/partial,cache/archives/partial}
: >"$apt_dir/status"
bash "$(dirname "$0")/host-apt-sources.sh" arm64 "$apt_dir/keys" >"$apt_dir/etc/sources.list"
if [ ! -s "$apt_dir/etc/sources.list" ]; then
  echo "arm64 sysroot: the host's apt configuration names no source for arm64" >&2
  exit 1
fi
# Sources without a keyring of their own are checked against the host's
# trusted keys, as on the host.
eval "$(apt-config shell host_trusted Dir::Etc::trusted/f host_trusted_parts Dir::Etc::trustedparts/d)"
apt_options=(
  -o Dir::Etc="$apt_dir/etc"
  -o Dir::Etc::SourceParts="$apt_dir/etc/sources.list.d"
  -o Dir::Etc::Parts="$apt_dir/etc/apt.conf.d"
  -o Dir::Etc::PreferencesParts="$apt_dir/etc/preferences.d"
  -o Dir::State="$apt_dir/state"
  -o Dir::State::status="$apt_dir/status"
  -o Dir::Etc::Trusted="$host_trusted"
  -o Dir::Etc::TrustedParts="$host_trusted_parts"
  -o Dir::Cache="$apt_dir/cache"
  -o APT::Architecture=arm64
  -o APT::Architectures::=arm64
  -o APT::Install-Recommends=false
  -o Acquire::Languages=none
  -o Debug::NoLocking=true
)

echo "arm64 sysroot: reading the arm64 package lists of $suite"
apt-get "${apt_options[@]}" -qq update
echo "arm64 sysroot: downloading ${packages[*]} and their dependencies"
apt-get "${apt_options[@]}" -qq -y --download-only install "${packages[@]}" >/dev/null

debs=("$apt_dir"/cache/archives/*.deb)
echo "arm64 sysroot: unpacking ${#debs[@]} packages into $sysroot"
# With a dpkg database of them, for dpkg-shlibdeps to compute a package's
# dependencies against DIR (DPKG_ADMINDIR=DIR/.dpkg): their control fields,
# symbols and shlibs files, and file lists naming the files where they are
# here (under DIR, /lib merged into /usr/lib as below).
admin=$sysroot/.dpkg
rm -rf "$admin"
mkdir -p "$admin/info" "$admin/updates"
printf 'amd64\narm64\n' >"$admin/arch"
echo 1 >"$admin/info/format"
: >"$admin/status"
control=$apt_dir/control
for deb in "${debs[@]}"; do
  rm -rf "$control" && dpkg-deb -e "$deb" "$control"
  name=$(sed -n 's/^Package: //p' "$control/control")
  if grep -qx 'Multi-Arch: same' "$control/control"; then
    name=$name:$(sed -n 's/^Architecture: //p' "$control/control")
  fi
  { sed '/^Package: /a Status: install ok installed' "$control/control"; echo; } >>"$admin/status"
  for file in shlibs symbols; do
    if [ -f "$control/$file" ]; then cp "$control/$file" "$admin/info/$name.$file"; fi
  done
  dpkg-deb -X "$deb" "$sysroot" | sed -e 's|^\.||' -e 's|/$||' -e '/^$/d' \
    -e 's#^/\(lib\|bin\|sbin\)/#/usr/\1/#' -e "s|^|$sysroot|" >"$admin/info/$name.list"
done

# Debian's merged /usr: /lib is /usr/lib, for the loader and the linker.
for top in lib bin sbin; do
  if [ -d "$sysroot/$top" ] && [ ! -L "$sysroot/$top" ]; then
    cp -a "$sysroot/$top/." "$sysroot/usr/$top/"
    rm -rf "${sysroot:?}/$top"
  fi
  [ -e "$sysroot/$top" ] || ln -s "usr/$top" "$sysroot/$top"
done

# Absolute links (libfoo.so -> /lib/aarch64-linux-gnu/libfoo.so.1 and the
# like) would point into the host: make each relative to its own folder.
find "$sysroot" -path "$apt_dir" -prune -o -type l -lname '/*' -print |
  while read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done

# The window is to draw with the host's fonts and font configuration, the
# ones the x86-64 window uses: without these folders in DIR, the emulator's
# look-ups under DIR fall through to the host's.
rm -rf "$sysroot/etc/fonts" "$sysroot/usr/share/fonts"

echo "$wanted" >"$stamp"
echo "arm64 sysroot: ${#debs[@]} packages, $(du -sh --exclude=.apt "$sysroot" | cut -f1)" \
     "unpacked ($(du -sh "$apt_dir/cache/archives" | cut -f1) of .deb files)" \
     "in $(($(date +%s) - started)) s"
