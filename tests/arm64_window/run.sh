#!/usr/bin/env bash
# ARM64 window stage: the Qt window cross-built for ARM64 Linux against an
# arm64 sysroot (scripts/arm64-sysroot.sh; nothing installed on the host),
# run under qemu-aarch64 with the sysroot's libraries on an Xvfb of its own:
#   - the seeded real-input test of the x86-64 window (keys, clicks, the
#     menu, copies, the version dialog, the error box; the five displays
#     read through the accessibility bus), against the x86-64 pelk-replay,
#     with the input paced to the emulated program;
#   - pictures of the window, its open menu and the version dialog at scale
#     1 and 2, pixel for pixel those of the x86-64 window;
#   - the arm64 .deb (tests/arm64_window/package.sh), and the window of its
#     program, unpacked, pictured as above.
#
# Usage: tests/arm64_window/run.sh BUILD_ROOT X86_PELK_REPLAY X86_PELK [AMD64_DEB]
#   AMD64_DEB            the amd64 package, whose files and dependencies the
#                        arm64 one must have
#   PELK_ARM64_SYSROOT   a sysroot to use (default BUILD_ROOT/sysroot, made
#                        there once)
#   PELK_ARM64_E2E_STEPS the real-input test's steps (default 150)
# Needs g++-aarch64-linux-gnu, qemu-user, the host's qt6-base-dev (moc, rcc),
# xvfb, xdotool, xclip, imagemagick, dbus-daemon, at-spi2-core, python3-gi,
# gir1.2-atspi-2.0, dpkg-dev, file, lintian (scripts/install-deps.sh test),
# and on the first run access to Debian's archive (the host's apt sources)
# for the sysroot.
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 4 ] ||
  { echo "usage: $0 BUILD_ROOT X86_PELK_REPLAY X86_PELK [AMD64_DEB]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
mkdir -p "$1"
root=$(cd "$1" && pwd)
x86_replay=$(realpath "$2")
x86_pelk=$(realpath "$3")
amd64_deb=${4:+$(realpath "$4")}
sysroot=${PELK_ARM64_SYSROOT:-$root/sysroot}
steps=${PELK_ARM64_E2E_STEPS:-150}
started=$(date +%s)
failures=0

# A step's time, from the last call.
lap_started=$started
lap() {
  local now
  now=$(date +%s)
  echo "  ($((now - lap_started)) s)"
  lap_started=$now
}

bash "$source_dir/scripts/arm64-sysroot.sh" "$sysroot"
sysroot=$(cd "$sysroot" && pwd)
lap

echo "cross-building pelk, pelk-replay and pelk-layout for ARM64 against the sysroot"
build=$root/window
if ! { cmake --preset arm64-window -S "$source_dir" -B "$build" \
         -DPELK_ARM64_SYSROOT="$sysroot" &&
       cmake --build "$build" -j "$(nproc)" --target pelk pelk-replay pelk-layout; } \
       >"$root/window.log" 2>&1; then
  cat "$root/window.log"
  exit 1
fi
lap

# The ARM64 programs under the emulator, with the sysroot's loader,
# libraries and Qt plugins; each wrapper execs, so its process is the
# program's.
emulate=$root/run-aarch64
cat >"$emulate" <<WRAPPER
#!/bin/sh
QT_PLUGIN_PATH=$sysroot/usr/lib/aarch64-linux-gnu/qt6/plugins
export QT_PLUGIN_PATH
exec qemu-aarch64 -L "$sysroot" "\$@"
WRAPPER
chmod +x "$emulate"
for program in ui/pelk tools/pelk-replay ui/model/pelk-layout; do
  name=$(basename "$program")
  found=$(find "$build" -name "$name" -type f -perm -u+x | head -n 1)
  [ -n "$found" ] || { echo "no $name in $build"; exit 1; }
  printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$emulate" "$found" >"$root/$name-aarch64"
  chmod +x "$root/$name-aarch64"
done
arm_pelk=$root/pelk-aarch64

# check NAME COMMAND...: runs one check, counting a failure.
check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok: $name"
  else
    echo "FAILED: $name"
    failures=$((failures + 1))
  fi
}

same_version_text() {
  local arm x86
  arm=$("$arm_pelk" --version) || return 1
  x86=$("$x86_pelk" --version) || return 1
  if [ "$arm" != "$x86" ]; then
    echo "  arm64: $arm"
    echo "  x86-64: $x86"
    return 1
  fi
}
check "the ARM64 pelk --version is the x86-64 one's" same_version_text

real_input_test=
for candidate in tests/real_input; do
  if [ -f "$source_dir/$candidate/random_input_test.py" ]; then
    real_input_test=$source_dir/$candidate/random_input_test.py
    break
  fi
done
[ -n "$real_input_test" ] || { echo "FAILED: no random_input_test.py"; exit 1; }
echo "the seeded real-input test on the ARM64 window ($steps steps, paced to the program):"
real_input_started=$(date +%s)
if bash "$source_dir/tests/harness/with_xvfb.sh" python3 "$real_input_test" \
     "$arm_pelk" "$x86_replay" --layout "$root/pelk-layout-aarch64" \
     --seed 20261215 --steps "$steps" --pace-to-program >"$root/real-input.log" 2>&1; then
  seconds=$(($(date +%s) - real_input_started))
  tail -n 2 "$root/real-input.log" | sed 's/^/  /'
  echo "ok: the ARM64 window under real input agrees with the x86-64 pelk-replay" \
       "($seconds s, $((seconds * 1000 / steps)) ms a step)"
else
  cat "$root/real-input.log"
  echo "FAILED: the ARM64 window under real input"
  failures=$((failures + 1))
fi
lap

same_pictures() {
  local scale=$1 scene arm x86 differing bad=0
  bash "$source_dir/tools/dev/window_pictures.sh" "$arm_pelk" "$root/pictures/arm64" "$scale"
  bash "$source_dir/tools/dev/window_pictures.sh" "$x86_pelk" "$root/pictures/x86-64" "$scale"
  for scene in window menu dialog; do
    arm=$root/pictures/arm64/$scene-$scale.png
    x86=$root/pictures/x86-64/$scene-$scale.png
    differing=$(compare -metric AE "$arm" "$x86" "$root/pictures/difference-$scene-$scale.png" 2>&1 ||
                true)
    echo "  $scene at scale $scale: $differing differing pixels"
    [ "$differing" = 0 ] || bad=1
  done
  return $bad
}
for scale in 1 2; do
  check "the ARM64 window's pictures at scale $scale are the x86-64 window's" same_pictures "$scale"
done
lap

echo "the arm64 .deb:"
check "the arm64 .deb" bash "$here/package.sh" "$build" "$sysroot" "$emulate" ${amd64_deb:+"$amd64_deb"}
# The packaged program's window, from the unpacked copy package.sh leaves.
packaged=$build/package-check/unpacked/usr/bin/pelk
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$emulate" "$packaged" >"$root/packaged-pelk-aarch64"
chmod +x "$root/packaged-pelk-aarch64"
same_packaged_pictures() {
  local scene differing bad=0
  bash "$source_dir/tools/dev/window_pictures.sh" "$root/packaged-pelk-aarch64" "$root/pictures/packaged" 1
  for scene in window menu dialog; do
    differing=$(compare -metric AE "$root/pictures/packaged/$scene-1.png" \
                  "$root/pictures/x86-64/$scene-1.png" null: 2>&1 || true)
    echo "  $scene: $differing differing pixels"
    [ "$differing" = 0 ] || bad=1
  done
  return $bad
}
if [ -x "$packaged" ]; then
  check "the packaged ARM64 window's pictures are the x86-64 window's" same_packaged_pictures
else
  echo "FAILED: no packaged program to run"
  failures=$((failures + 1))
fi
lap

echo "ARM64 window stage: $(($(date +%s) - started)) s, $failures failed"
[ "$failures" -eq 0 ]
