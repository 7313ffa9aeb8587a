#!/usr/bin/env bash
# pelk.exe stands alone on any Windows: it imports only DLLs that ship with
# Windows (no compiler runtime DLL beside it), and carries the icon, the
# version information and the application manifest with Per-Monitor-V2 DPI
# awareness.
# Usage: imports_test.sh PATH/TO/pelk.exe VERSION
#   VERSION  the build's (CMAKE_PROJECT_VERSION in its CMakeCache.txt)
set -euo pipefail
exe=${1:?usage: $0 PATH/TO/pelk.exe VERSION}
version=${2:?usage: $0 PATH/TO/pelk.exe VERSION}
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)

# DLLs of every Windows 10 and 11 installation that a small window program
# may need; msvcrt.dll is the C library MinGW-w64 builds against.
allowed="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll oleacc.dll
ole32.dll oleaut32.dll shell32.dll user32.dll uxtheme.dll"
status=0
imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "FAIL: no imports read from $exe"; exit 1; }
for dll in $imports; do
  if grep -qw -- "$dll" <<<"$allowed"; then
    echo "ok: imports $dll"
  else
    echo "FAIL: imports $dll, which Windows does not ship"
    status=1
  fi
done

# A window program (subsystem 2), not a console one.
subsystem=$("$objdump" -p "$exe" | sed -n 's/^Subsystem[[:space:]]*0*\([0-9a-f]*\).*/\1/p')
[ "$subsystem" = 2 ] || { echo "FAIL: subsystem $subsystem, not a window program (2)"; status=1; }

# The resources, found by their contents: the manifest as it is written,
# the version strings in UTF-16 as VERSIONINFO stores them.
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n'; }
hex=$(od -An -tx1 -v "$exe" | tr -d ' \n')
for text in PerMonitorV2 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  if grep -q "$(printf '%s' "$text" | od -An -tx1 | tr -d ' \n')" <<<"$hex"; then
    echo "ok: the manifest names $text"
  else
    echo "FAIL: no $text in the manifest"
    status=1
  fi
done
for text in ProductName Pelk FileVersion "$version" LegalCopyright "Copyright (c) "; do
  if grep -q "$(utf16 "$text")" <<<"$hex"; then
    echo "ok: the version information holds \"$text\""
  else
    echo "FAIL: the version information lacks \"$text\""
    status=1
  fi
done
size=$(stat -c %s "$exe")
echo "pelk.exe: $size bytes"
exit $status
