#!/usr/bin/env bash
# The Windows packages, made as the README says (a MinGW-w64 Release build,
# `cpack -G NSIS64` and `cpack -G ZIP`) and checked as a Windows user gets
# them: the zip's listing and texts, the setup program's and the
# uninstaller's icon and version information, and then under Wine, in a
# prefix of this stage's own, a silent install, the installed program
# typed into, and a silent uninstall that must leave the prefix as it was
# (wine_checks.sh).
#
# Usage: tests/windows_package/run.sh MINGW_BUILD [WORK_ROOT]
#   MINGW_BUILD  the mingw-release build: cpack runs on it
#   WORK_ROOT    the packages, the unpacked zip and Wine's prefix (default
#                build/wine/package)
# Needs nsis, wine64, xvfb, xdotool, xclip and unzip (scripts/install-deps.sh
# test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
mingw=${1:?usage: $0 MINGW_BUILD [WORK_ROOT]}
root=${2:-$source_dir/build/wine/package}
mkdir -p "$root"
root=$(cd "$root" && pwd)
mingw=$(cd "$mingw" && pwd)
# The version and the home page are the build's own settings.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$mingw/CPackConfig.cmake")
home_page=$(sed -n 's/^PELK_HOME_PAGE_ADDRESS:STRING=//p' "$mingw/CMakeCache.txt")
[ -n "$version" ] && [ -n "$home_page" ] ||
  { echo "FAIL: no version or home page in $mingw (configure it with the mingw-release preset)"; exit 1; }

started=$(date +%s)
# make_packages DIR: both packages, made by cpack into DIR.
make_packages() {
  rm -rf "$1"
  if ! (cd "$mingw" && cpack -G NSIS64 -B "$1" && cpack -G ZIP -B "$1") >"$1.log" 2>&1; then
    cat "$1.log"
    exit 1
  fi
}
make_packages "$root/packages"
setup=$root/packages/Pelk-$version-win64-setup.exe
zip=$root/packages/pelk-$version-win64.zip
ico=$mingw/resources/windows/pelk.ico
echo "setup program: $(stat -c %s "$setup") bytes; zip: $(stat -c %s "$zip") bytes"

# A second run of cpack on the same build makes the same bytes.
make_packages "$root/packages-again"
for package in "$setup" "$zip"; do
  if cmp "$package" "$root/packages-again/$(basename "$package")"; then
    ok "a second cpack run makes $(basename "$package") again, byte for byte"
  else
    fail "a second cpack run makes another $(basename "$package")"
  fi
done

# The zip: exactly the three files at its top, README.txt with Windows line
# ends throughout, LICENSE the project's licence.
unpacked=$root/zip
rm -rf "$unpacked"
mkdir -p "$unpacked"
listing=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
if [ "$listing" = "LICENSE README.txt pelk.exe " ]; then
  echo "ok: the zip holds $listing"
else
  fail "the zip holds \"$listing\", not \"LICENSE README.txt pelk.exe \""
fi
unzip -q "$zip" -d "$unpacked"
readme=$unpacked/README.txt
if [ -s "$readme" ] && ! grep -q $'[^\r]$' "$readme" && ! grep -q $'^$' "$readme" &&
   [ "$(tail -c 2 "$readme" | od -An -c | tr -d ' ')" = '\r\n' ]; then
  echo "ok: README.txt ends every line with CR LF"
else
  fail "README.txt is missing or has a line not ended by CR LF"
fi
for text in "Pelk" "Nothing needs installing" "Enter" "Backspace" "Esc" "Alt+F"; do
  grep -qF "$text" "$readme" 2>/dev/null || fail "README.txt does not say \"$text\""
done
if [ -f "$unpacked/LICENSE" ] && cmp -s <(tr -d '\r' <"$unpacked/LICENSE") "$source_dir/LICENSE"; then
  echo "ok: LICENSE is the project's licence"
else
  fail "the zip's LICENSE is not the project's licence"
fi

# The setup program, and the uninstaller it writes (checked after the
# install), carry the icon and the version information.
version_texts=(ProductName=Pelk ProductVersion=$version FileVersion=$version
               "LegalCopyright=$(grep -m1 '^Copyright ' "$source_dir/LICENSE")")
python3 "$here/windows_files.py" resources "$setup" "$ico" "${version_texts[@]}" ||
  fail "the setup program's resources"

bash "$source_dir/tests/harness/with_xvfb.sh" bash "$here/wine_checks.sh" "$root" "$setup" \
  "$unpacked" "$ico" "$home_page" "$version" "${version_texts[@]}" || failures=$((failures + 1))

echo "the Windows package stage took $(($(date +%s) - started)) s"
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the Windows packages failed"
  exit 1
fi
echo "The setup program and the zip passed."
