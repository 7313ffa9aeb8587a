#!/usr/bin/env bash
# The Debian upgrade in place, on this system: apt installs the lower
# version's package, then the current one over it; dpkg must show the new
# version and the program must run; apt purge must then leave no file
# behind (the system's file lists before and after compared).
#
# Usage: tests/release/debian_upgrade.sh LOWER_DEB CURRENT_DEB
# Needs root (or sudo without a password) and pelk not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
lower_deb=$(realpath "${1:?usage: $0 LOWER_DEB CURRENT_DEB}")
current_deb=$(realpath "${2:?usage: $0 LOWER_DEB CURRENT_DEB}")
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
export DEBIAN_FRONTEND=noninteractive

installed_version() { dpkg-query -W -f='${Status} ${Version}' pelk 2>/dev/null || true; }
if [ -n "$(installed_version)" ] && [[ $(installed_version) != *not-installed* ]]; then
  echo "FAIL: pelk is installed here already ($(installed_version)); the upgrade test needs a system without it"
  exit 1
fi
# Every file and folder apt and dpkg may add or leave: the installed tree,
# the configuration and dpkg's own records of the package.
files() { find /usr /etc /opt /var/lib/dpkg/info -xdev -printf '%y %p\n' 2>/dev/null | LC_ALL=C sort; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files >"$work/before"

apt() { "${as_root[@]}" apt-get install -y -qq --no-install-recommends "$1" >"$work/apt.log" 2>&1 || cat "$work/apt.log"; }
lower=$(dpkg-deb -f "$lower_deb" Version)
current=$(dpkg-deb -f "$current_deb" Version)
apt "$lower_deb"
if [ "$(installed_version)" = "install ok installed $lower" ]; then
  ok "apt installed pelk $lower"
else
  fail "after installing $lower dpkg shows \"$(installed_version)\""
fi
apt "$current_deb"
if [ "$(installed_version)" = "install ok installed $current" ]; then
  ok "apt upgraded pelk $lower to $current"
else
  fail "after the upgrade to $current dpkg shows \"$(installed_version)\""
fi
said=$(/usr/bin/pelk --version 2>&1 | head -n 1 || true)
if [ "$said" = "pelk $current" ]; then ok "the installed pelk says \"$said\""; else fail "the installed pelk says \"$said\""; fi
missing=$(dpkg -L pelk | while read -r path; do [ -e "$path" ] || echo "$path"; done)
if [ -z "$missing" ]; then ok "every file dpkg lists for pelk is there"; else fail "missing files: $missing"; fi

"${as_root[@]}" apt-get purge -y -qq pelk >"$work/purge.log" 2>&1 || cat "$work/purge.log"
if [[ $(installed_version) == *not-installed* ]] || [ -z "$(installed_version)" ]; then
  ok "apt purge removed pelk"
else
  fail "after apt purge dpkg shows \"$(installed_version)\""
fi
files >"$work/after"
left=$(LC_ALL=C comm -13 "$work/before" "$work/after")
gone=$(LC_ALL=C comm -23 "$work/before" "$work/after")
if [ -z "$left$gone" ]; then
  ok "after the purge the system's files are as before the install"
else
  fail "after the purge: left $(wc -l <<<"$left"), gone $(wc -l <<<"$gone")"
  printf '%s\n' "$left" "$gone" | head -n 20
fi
[ "$failures" -eq 0 ] || exit 1
