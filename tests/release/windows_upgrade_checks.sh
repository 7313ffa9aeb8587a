#!/usr/bin/env bash
# The Windows upgrade in place under Wine, run by windows_upgrade.sh under
# tests/harness/with_xvfb.sh, once into Program Files and once into a
# folder chosen with /D=: the lower version's setup program, then the
# current one over it. After it: one Uninstall entry, of the current
# version; the folder holds the current files only, pelk.exe the current
# one; the Start-menu entry starts it. Then the uninstaller leaves nothing.
#
# Usage: windows_upgrade_checks.sh ROOT LOWER_SETUP CURRENT_SETUP CURRENT_ZIP VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
# shellcheck source=tests/harness/wine.sh
source "$source_dir/tests/harness/wine.sh"
root=$1 lower_setup=$2 current_setup=$3 current_zip=$4 version=$5
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY (run under tests/harness/with_xvfb.sh)"; exit 1; }
PELK_WINE_TIMEOUT=120
wine_use_prefix "$root"
drive_c=$WINEPREFIX/drive_c
unpacked=$root/current-zip
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$current_zip" -d "$unpacked"
uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelk"

# pelk_entries: each Uninstall entry whose DisplayName starts with Pelk, as
# "KEY|DisplayVersion", one a line.
pelk_entries() {
  run_wine reg query "$uninstall_root" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { if (name ~ /^Pelk/) print key "|" display_version; key = $0; name = ""; display_version = "" }
    $1 == "DisplayName" { $1 = ""; $2 = ""; sub(/^ +/, ""); name = $0 }
    $1 == "DisplayVersion" { display_version = $3 }
    END { if (name ~ /^Pelk/) print key "|" display_version }'
}
# state: what an installation may leave, to compare before and after. The
# uninstaller's copy of itself in the temporary folder goes at the next
# start, as on Windows: the registry is read first, in a new Wine session,
# which deletes it (its empty folder stays).
state() {
  wine_idle
  pelk_entries
  wine_idle
  (cd "$drive_c" && find . -printf '%y %p\n' | LC_ALL=C sort |
     grep -Ev '^d \./users/[^/]+/Temp/~nsu[0-9A-Za-z]*\.tmp$')
}

# upgrade WHAT FOLDER [/D=...]: the lower version's setup, then the
# current one, with the same arguments; the checks; the uninstall.
upgrade() {
  local what=$1 folder=$2 listing link window
  shift 2
  state >"$root/before.txt"
  run_wine "$lower_setup" /S "$@" || fail "$what: the lower version's setup exited with $?"
  wine_idle
  [ -f "$folder/pelk.exe" ] || fail "$what: the lower version installed no pelk.exe in $folder"
  run_wine "$current_setup" /S "$@" || fail "$what: the current setup exited with $?"
  wine_idle

  local entries
  entries=$(pelk_entries)
  if [ "$(wc -l <<<"$entries")" -eq 1 ] && [ "${entries##*|}" = "$version" ]; then
    ok "$what: one Uninstall entry, of version $version"
  else
    fail "$what: the Uninstall entries are \"$entries\", not one of $version"
  fi
  listing=$({ cd "$folder" && find . -mindepth 1 -printf '%P\n'; } 2>/dev/null | LC_ALL=C sort | tr '\n' ' ' || true)
  if [ "$listing" = "LICENSE README.txt Uninstall.exe pelk.exe " ]; then
    ok "$what: the folder holds $listing"
  else
    fail "$what: the folder holds \"$listing\", not \"LICENSE README.txt Uninstall.exe pelk.exe \""
  fi
  for file in pelk.exe LICENSE README.txt; do
    if cmp -s "$folder/$file" "$unpacked/$file"; then
      ok "$what: $file is the current version's"
    else
      fail "$what: $file is not the current version's"
    fi
  done
  local programs
  programs=$(cd "$drive_c" && find . -iname pelk.exe -printf '%P\n' | tr '\n' ' ')
  if [ "$programs" = "${folder#"$drive_c/"}/pelk.exe " ]; then
    ok "$what: the prefix holds one pelk.exe"
  else
    fail "$what: the prefix holds these pelk.exe: $programs"
  fi
  # The Start-menu entry starts the current program: its window appears and
  # its menu's exit item ends it.
  link=$(python3 "$source_dir/tests/windows_package/windows_files.py" shortcut "$start_menu/Pelk.lnk" 2>&1 || true)
  grep -qx "target=.*\\\\pelk\\.exe" <<<"$link" || fail "$what: Pelk.lnk does not start pelk.exe: $link"
  HOME=$root/wine-home timeout 60 "$wine" start /unix "$start_menu/Pelk.lnk" >/dev/null 2>&1 &
  if window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Pelk$' | head -n 1) && [ -n "$window" ]; then
    ok "$what: the Start-menu entry starts Pelk"
    timeout 10 xdotool windowfocus --sync "$window" key alt+f
    sleep 0.4
    timeout 10 xdotool key x
  else
    fail "$what: no Pelk window from the Start-menu entry"
  fi
  wait
  wine_idle || fail "$what: Pelk did not end after its exit item"

  [ -f "$folder/Uninstall.exe" ] || fail "$what: no Uninstall.exe in the folder"
  run_wine "$folder/Uninstall.exe" /S || fail "$what: the uninstaller exited with $?"
  wine_idle
  state >"$root/after.txt"
  if diff -u "$root/before.txt" "$root/after.txt" >"$root/left-over.diff"; then
    ok "$what: after the uninstall the prefix's files and entries are as before"
  else
    fail "$what: the uninstall left the prefix changed (< before, > after):"
    sed -n '3,40p' "$root/left-over.diff"
  fi
}

rm -f "$WINEPREFIX/.complete"
upgrade "Program Files" "$drive_c/Program Files/Pelk"
# The folder chosen is in one the user has; the uninstaller removes only
# its own.
mkdir -p "$drive_c/Tools"
upgrade "/D=C:\\Tools\\Pelk" "$drive_c/Tools/Pelk" '/D=C:\Tools\Pelk'
[ ! -e "$drive_c/Program Files/Pelk" ] || fail "/D=: C:\\Program Files\\Pelk exists"
if [ "$failures" -eq 0 ]; then
  touch "$WINEPREFIX/.complete"
fi
exit $((failures > 0))
