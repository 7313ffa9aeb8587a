#!/usr/bin/env bash
# scripts/host-apt-sources.sh, which gives the ARM64 sysroot the host's apt
# sources, on a made-up apt configuration holding both formats: every
# enabled "deb" source comes out once per URI and suite with arch=arm64 and
# its keyring and options; deb-src, disabled sources, sources for other
# architectures only and files apt does not read are left out; a key
# written into a deb822 source lands in a file of its own.
#
# Usage: tests/arm64_window/apt_sources_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts"

cat >"$work/apt.conf" <<CONF
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/parts";
CONF
cat >"$work/sources.list" <<'LIST'
# a comment
deb http://mirror.example/debian bookworm main contrib
deb-src http://mirror.example/debian bookworm main
deb [ arch=amd64 ] http://amd64-only.example/debian bookworm main
deb [arch=amd64,arm64 signed-by=/etc/keys/a.gpg lang=en] http://both.example/debian bookworm main # note
LIST
echo 'deb [trusted=yes] http://local.example/repo ./' >"$work/parts/local.list"
echo 'deb http://ignored.example/debian bookworm main' >"$work/parts/off.list.disabled"
cat >"$work/parts/archive.sources" <<'SOURCES'
# a comment
Types: deb deb-src
URIs: http://a.example/debian http://b.example/debian
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: https://amd64.example/node
Suites: nodistro
Components: main
Architectures: amd64

Types: deb-src
URIs: http://src.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://inline.example/debian
Suites: bookworm
Components: main
Languages: en de
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBF0000
 =abcd
 -----END PGP PUBLIC KEY BLOCK-----
SOURCES

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$work/expected" <<EXPECTED
deb [arch=arm64] http://mirror.example/debian bookworm main contrib
deb [arch=arm64 signed-by=/etc/keys/a.gpg lang=en] http://both.example/debian bookworm main
deb [arch=arm64 signed-by=$keyring] http://a.example/debian bookworm main non-free-firmware
deb [arch=arm64 signed-by=$keyring] http://a.example/debian bookworm-updates main non-free-firmware
deb [arch=arm64 signed-by=$keyring] http://b.example/debian bookworm main non-free-firmware
deb [arch=arm64 signed-by=$keyring] http://b.example/debian bookworm-updates main non-free-firmware
deb [arch=arm64 signed-by=$work/keys/archive-1.asc lang=en,de] http://inline.example/debian bookworm main
deb [arch=arm64 trusted=yes] http://local.example/repo ./
EXPECTED
printf '%s\n' '-----BEGIN PGP PUBLIC KEY BLOCK-----' '' 'mQINBF0000' '=abcd' \
  '-----END PGP PUBLIC KEY BLOCK-----' >"$work/expected-key"

APT_CONFIG=$work/apt.conf bash "$here/../../scripts/host-apt-sources.sh" arm64 "$work/keys" \
  >"$work/written"
if diff -u "$work/expected" "$work/written"; then
  ok "the sources of both formats, for arm64"
else
  fail "the sources written differ (above)"
fi
if cmp -s "$work/expected-key" "$work/keys/archive-1.asc"; then
  ok "the key written into a deb822 source, in a file of its own"
else
  fail "the key file differs: $(cat "$work/keys/archive-1.asc" 2>&1)"
fi
finish
