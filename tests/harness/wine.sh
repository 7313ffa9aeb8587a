# Sourced by the stages that run Windows programs under Wine.
#   wine_use_prefix ROOT  finds Wine (sets wine and wineserver) and makes
#                         Wine keep its state in ROOT: the prefix, made once
#                         and used again while it is marked complete, and a
#                         home folder of its own; no Wine process of the
#                         prefix outlives the script
#   run_wine ARGUMENT...  wine with a time limit (PELK_WINE_TIMEOUT, 600 s)
#   wine_idle             waits until every program of the prefix has ended
#                         and the registry is written to its files
#   wine_reg KEY ARG...   sets a registry value; says which and why on a failure
# shellcheck shell=bash

wine_find() {
  wine=
  local candidate
  for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      wine=$candidate
      break
    fi
  done
  if [ -z "$wine" ]; then
    echo "FAIL: wine64 is not installed (scripts/install-deps.sh test installs it)"
    return 1
  fi
  wineserver=$(dirname "$wine")/wineserver
  [ -x "$wineserver" ] || wineserver=$(command -v wineserver)
}

run_wine() { timeout "${PELK_WINE_TIMEOUT:-600}" "$wine" "$@"; }

wine_idle() {
  timeout 120 "$wineserver" -w ||
    { echo "FAIL: programs of the Wine prefix still run after 120 s"; return 1; }
}

wine_reg() {
  "$wine" reg add "$@" /f >"$wine_root/reg.log" 2>&1 || {
    echo "FAIL: wine reg add $*"
    cat "$wine_root/reg.log"
    return 1
  }
}

wine_use_prefix() {
  mkdir -p "$1"
  wine_root=$(cd "$1" && pwd)
  wine_find
  # No Mono or Gecko installer, no menu entries on the Linux side.
  export WINEPREFIX=$wine_root/wineprefix
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export HOME=$wine_root/wine-home
  mkdir -p "$HOME"
  trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
  [ -e "$WINEPREFIX/.complete" ] && return 0

  rm -rf "$WINEPREFIX"
  echo "making a Wine prefix in $WINEPREFIX"
  if ! run_wine wineboot --init >"$wine_root/wineboot.log" 2>&1; then
    cat "$wine_root/wineboot.log"
    return 1
  fi
  # Xvfb runs no window manager: Wine draws the frames and moves the focus
  # itself, as Windows does.
  wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
  # Wine's menu and message-box font has no Japanese: it borrows the
  # missing characters from IPAPGothic, as Windows links its UI font to a
  # Japanese one.
  wine_reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic'
  wine_idle
  touch "$WINEPREFIX/.complete"
}
