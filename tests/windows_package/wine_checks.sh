#!/usr/bin/env bash
# The setup program under Wine, run by run.sh under tests/harness/with_xvfb.sh:
# a silent install into this stage's own prefix; the files, the Start-menu
# entry and the uninstaller's registry values; Pelk started from its
# Start-menu entry and typed into with real X input; a silent uninstall,
# after which the prefix's files and registry must be as they were before
# the install. No Wine process of the prefix outlives the script.
#
# A prefix is used again only when the run that used it passed.
#
# Usage: wine_checks.sh ROOT SETUP_EXE UNPACKED_ZIP ICO HOME_PAGE VERSION NAME=TEXT...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
# shellcheck source=tests/harness/wine.sh
source "$source_dir/tests/harness/wine.sh"
root=$1 setup=$2 unpacked=$3 ico=$4 home_page=$5 version=$6
shift 6
version_texts=("$@")
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY (run under tests/harness/with_xvfb.sh)"; exit 1; }

# Wine's state stays in the work folder: the prefix and a home folder of
# its own.
PELK_WINE_TIMEOUT=120
wine_use_prefix "$root"
wine_home=$HOME
drive_c=$WINEPREFIX/drive_c

# The prefix's files and registry as a text to compare, without what
# changes by itself: the times Wine writes beside each registry key, the
# date Wine gives its display driver at each start, and the empty folder
# that the uninstaller's copy of itself leaves in the temporary folder (a
# file in it would show).
snapshot() {
  wine_idle
  (cd "$drive_c" && find . -printf '%y %p\n' | LC_ALL=C sort |
     grep -Ev '^d \./users/[^/]+/Temp/~nsu[0-9A-Za-z]*\.tmp$')
  for hive in system.reg user.reg userdef.reg; do
    echo "== $hive"
    sed -e '/^#time=/d' -e 's/^\(\[.*\]\) [0-9]*$/\1/' -e '/^"DriverDateData"=hex:/d' \
      "$WINEPREFIX/$hive"
  done
}

# type_into_pelk WHAT COMMAND...: starts Pelk with COMMAND, types 2 Enter 3 +
# with real X input, copies X through the menu (Alt+F, C) and checks that
# the X clipboard reads 5; then ends it with the menu's exit item.
xdo() { timeout 60 xdotool "$@"; }
type_into_pelk() {
  local what=$1 window copied
  shift
  HOME=$wine_home timeout 60 "$@" >/dev/null 2>&1 &
  if window=$(xdo search --sync --onlyvisible --name '^Pelk$' | head -n 1) && [ -n "$window" ]; then
    xdo windowfocus --sync "$window"
    sleep 0.3
    xdo key --delay 60 2 Return 3 plus
    xdo key alt+f
    sleep 0.4
    xdo key c
    sleep 0.4
    copied=$(timeout 10 xclip -o -selection clipboard || true)
    if [ "$copied" = 5 ]; then
      ok "2 Enter 3 + in $what, copied through the menu, reads 5"
    else
      fail "$what copied \"$copied\" after 2 Enter 3 +, not 5"
    fi
    xdo key alt+f
    sleep 0.4
    xdo key x
  else
    fail "no Pelk window appeared from $what"
  fi
  wait
  wine_idle || fail "$what did not end after the menu's exit item"
}

# --- the portable program ------------------------------------------------
# Run from the unpacked zip, with nothing installed. Its first run also
# lets Wine finish setting up the prefix's display, which changes the
# registry by itself, before the snapshot.
type_into_pelk "the zip's pelk.exe" "$wine" "$unpacked/pelk.exe"
snapshot >"$root/before.txt"

# --- install ---------------------------------------------------------------
# From here the prefix is in use: only a run that passes leaves it to be
# used again, so that what a failed run left behind is never part of the
# next run's snapshot.
rm -f "$WINEPREFIX/.complete"
if run_wine "$setup" /S; then
  ok "the setup program ran silently"
else
  fail "the setup program exited with $?"
fi
wine_idle
install_dir="$drive_c/Program Files/Pelk"
listing=$(cd "$install_dir" 2>/dev/null && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
if [ "$listing" = "LICENSE README.txt Uninstall.exe pelk.exe " ]; then
  ok "C:\\Program Files\\Pelk holds $listing"
else
  fail "C:\\Program Files\\Pelk holds \"$listing\", not \"LICENSE README.txt Uninstall.exe pelk.exe \""
fi
for file in pelk.exe LICENSE README.txt; do
  cmp -s "$install_dir/$file" "$unpacked/$file" || fail "the installed $file differs from the zip's"
done
if [ -f "$install_dir/Uninstall.exe" ]; then
  python3 "$here/windows_files.py" resources "$install_dir/Uninstall.exe" "$ico" "${version_texts[@]}" ||
    fail "the uninstaller's resources"
fi

# The Start-menu entry: the program's, with its icon, in the folder every
# user sees.
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelk"
shortcut=$start_menu/Pelk.lnk
entries=$(cd "$start_menu" 2>/dev/null && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
if [ "$entries" = "Pelk.lnk Uninstall.lnk " ]; then
  ok "the Start-menu folder Pelk holds $entries"
else
  fail "the Start-menu folder Pelk holds \"$entries\", not \"Pelk.lnk Uninstall.lnk \""
fi
exe_path='C:\Program Files\Pelk\pelk.exe'
if [ -f "$shortcut" ]; then
  link=$(python3 "$here/windows_files.py" shortcut "$shortcut")
  echo "$link" | sed 's/^/  Pelk.lnk: /'
  # Started in the program's folder, with no arguments.
  for line in "target=$exe_path" "icon=$exe_path" "icon_index=0" \
              'working_dir=C:\Program Files\Pelk' "arguments="; do
    grep -qxF "$line" <<<"$link" || fail "Pelk.lnk has no $line"
  done
  # The uninstaller's entry beside it.
  grep -qxF 'target=C:\Program Files\Pelk\Uninstall.exe' \
    <<<"$(python3 "$here/windows_files.py" shortcut "$start_menu/Uninstall.lnk" 2>&1)" ||
    fail "no Uninstall.lnk for the uninstaller beside Pelk.lnk"
else
  fail "no Start-menu entry $shortcut"
fi

# The uninstaller's entry in "Apps & features".
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelk'
values=$(run_wine reg query "$key" 2>/dev/null | tr -d '\r' || true)
echo "$values" | sed 's/^/  /'
# reg_value NAME: the value's type and data, "REG_SZ|Pelk".
reg_value() {
  awk -v name="$1" '$1 == name { type = $2; $1 = ""; $2 = ""; sub(/^ +/, ""); print type "|" $0 }' <<<"$values"
}
# The sizes of the installed files, in bytes.
sizes=$(find "$install_dir" -type f -printf '%s\n' 2>/dev/null || true)
for expected in "DisplayName|REG_SZ|Pelk" "DisplayVersion|REG_SZ|$version" \
                "Publisher|REG_SZ|The Pelk developers" "DisplayIcon|REG_SZ|$exe_path" \
                "URLInfoAbout|REG_SZ|$home_page" \
                "UninstallString|REG_SZ|\"C:\\Program Files\\Pelk\\Uninstall.exe\""; do
  name=${expected%%|*}
  actual=$(reg_value "$name")
  if [ "$name|$actual" = "$expected" ]; then
    ok "$name = ${expected#*|}"
  else
    fail "$name is \"$actual\", not \"${expected#*|}\""
  fi
done
# The size in KB of what was installed: at least the sum of each file's
# whole KB, at most the total rounded up.
low=$(awk '{ kb += int($1 / 1024) } END { print kb + 0 }' <<<"$sizes")
high=$(awk '{ bytes += $1 } END { print int((bytes + 1023) / 1024) }' <<<"$sizes")
estimated=$(reg_value EstimatedSize)
if [[ $estimated =~ ^REG_DWORD\|0x([0-9a-f]+)$ ]] && [ "$low" -gt 0 ] &&
   [ $((16#${BASH_REMATCH[1]})) -ge "$low" ] && [ $((16#${BASH_REMATCH[1]})) -le "$high" ]; then
  ok "EstimatedSize = $((16#${BASH_REMATCH[1]})) KB, for files of $low to $high KB"
else
  fail "EstimatedSize is \"$estimated\", not $low to $high KB"
fi

# --- run -------------------------------------------------------------------
# Started from its Start-menu entry, as a user starts it.
if [ -f "$shortcut" ]; then
  type_into_pelk "the installed Pelk" "$wine" start /unix "$shortcut"
fi

# --- uninstall -------------------------------------------------------------
# As Windows runs it: the uninstaller copies itself to the temporary folder
# and removes the installation from there, so the stage waits for every
# program of the prefix to end.
if run_wine "$install_dir/Uninstall.exe" /S; then
  ok "the uninstaller ran silently"
else
  fail "the uninstaller exited with $?"
fi
wine_idle
[ ! -e "$install_dir" ] || fail "C:\\Program Files\\Pelk is still there: $(ls -A "$install_dir")"
[ ! -e "$start_menu" ] || fail "the Start-menu folder is still there: $(ls -A "$start_menu")"
if run_wine reg query "$key" >/dev/null 2>&1; then
  fail "the uninstaller's entry is still in the registry"
fi
snapshot >"$root/after.txt"
if diff -u "$root/before.txt" "$root/after.txt" >"$root/left-over.diff"; then
  ok "the prefix's files and registry are as before the install"
else
  fail "the uninstall left the prefix changed (< before the install, > after the uninstall):"
  sed -n '3,60p' "$root/left-over.diff"
fi

# --- clean-up ------------------------------------------------------------
wine_idle || failures=$((failures + 1))
left=
for process in /proc/[0-9]*; do
  case $(readlink "$process/exe" 2>/dev/null) in
    "$(dirname "$wine")"/*) ;;
    *) continue ;;
  esac
  if tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
    left+=" ${process#/proc/}"
  fi
done
if [ -n "$left" ]; then
  fail "Wine processes of the prefix still run:$left"
else
  ok "no Wine process of the prefix is left"
fi
if [ "$failures" -eq 0 ]; then
  touch "$WINEPREFIX/.complete"
fi
exit $((failures > 0))
