#!/usr/bin/env bash
# The release stage: scripts/release.sh refuses what it must; two runs of
# the checked-out commit in two folders make the same bytes (the first
# reusing the test command's builds, the second in a fresh clone that
# builds and links everything again; diffoscope shows any difference);
# the checksums hold; every file carries the one version; lintian passes
# both .debs; and the upgrades from a lower version (the same source with
# the version set lower) work in place on Debian, Windows and the web.
#
# Usage: tests/release/run.sh [WORK_ROOT]   (default build/release-stage)
#   PELK_ARM64_SYSROOT  as for scripts/release.sh (default the checkout's
#                       build/arm64-window-stage/sysroot)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/harness/common.sh
source "$here/../harness/common.sh"
root=${1:-$source_dir/build/release-stage}
mkdir -p "$root"
root=$(cd "$root" && pwd)
export PELK_ARM64_SYSROOT=${PELK_ARM64_SYSROOT:-$source_dir/build/arm64-window-stage/sysroot}
commit=$(git -C "$source_dir" rev-parse HEAD)
version=$(sed -n 's/^project(Pelk VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")

# clone DIR: a fresh clone of the commit checked out, in DIR.
clone() {
  rm -rf "$1"
  git clone -q --no-hardlinks "$source_dir" "$1"
  git -C "$1" checkout -q --detach "$commit"
}
# release DIR DIST LOG: scripts/release.sh of the checkout DIR into DIST.
release() {
  if ! bash "$1/scripts/release.sh" "$2" >"$3" 2>&1; then
    cat "$3"
    echo "FAIL: scripts/release.sh in $1"
    exit 1
  fi
}

# --- refusals, each in one line, before anything is built ----------------
refusals=$root/refusals
clone "$refusals"
git -C "$refusals" config user.email release-stage@example.org
git -C "$refusals" config user.name "release stage"
# refused WHY WORDS: release.sh fails with one line holding WORDS, and
# makes no dist.
refused() {
  local why=$1 words=$2 output status=0
  output=$(bash "$refusals/scripts/release.sh" "$refusals/dist" 2>&1) || status=$?
  if [ "$status" -ne 0 ] && [ "$(wc -l <<<"$output")" -eq 1 ] && [[ $output == *"$words"* ]] &&
     [ ! -e "$refusals/dist" ]; then
    ok "refuses $why: $output"
  else
    fail "does not refuse $why in one line naming \"$words\" (exit $status): $output"
  fi
}
echo "# a change" >>"$refusals/README.md"
refused "an uncommitted change" "uncommitted"
git -C "$refusals" checkout -q -- README.md
touch "$refusals/new-file.txt"
refused "a new file not committed" "uncommitted"
rm "$refusals/new-file.txt"
sed -i 's/^\(project(Pelk VERSION \)[0-9.]*/\19.99/' "$refusals/CMakeLists.txt"
git -C "$refusals" commit -q -am "version 9.99 without its NEWS.md entry"
refused "a version NEWS.md's top entry does not name" "NEWS.md"

# --- two runs, two folders, the same bytes --------------------------------
first=$root/dist-first
if [ -z "$(git -C "$source_dir" status --porcelain)" ]; then
  echo "the first run: in the checkout, reusing its builds"
  release "$source_dir" "$first" "$root/first.log"
else
  echo "the first run: the checkout has uncommitted changes, so in a clone of the commit"
  clone "$root/first"
  release "$root/first" "$first" "$root/first.log"
fi
echo "the second run: in a fresh clone, building everything"
second_checkout=$root/second
clone "$second_checkout"
SECONDS=0
release "$second_checkout" "$root/dist-second" "$root/second.log"
echo "  built in $SECONDS s"
sed -n '/^dist:/,$p' "$root/second.log"
for file in "$first"/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$root/dist-second/$name"; then
    ok "$name is the same in both runs ($(sha256sum <"$file" | cut -c1-16))"
  else
    fail "$name differs between the two runs"
    if command -v diffoscope >/dev/null; then
      diffoscope --text "$root/diffoscope-$name.txt" "$file" "$root/dist-second/$name" >/dev/null 2>&1 || true
      head -n 40 "$root/diffoscope-$name.txt"
      echo "  (all of it: $root/diffoscope-$name.txt)"
    fi
  fi
done
listing() { find "$1" -maxdepth 1 -type f -printf '%f ' | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' '; }
if [ "$(listing "$first")" = "$(listing "$root/dist-second")" ]; then
  ok "both runs made the same files"
else
  fail "the runs made different files: $(listing "$first") / $(listing "$root/dist-second")"
fi
if (cd "$first" && sha256sum --quiet -c SHA256SUMS); then
  ok "SHA256SUMS holds for every file"
else
  fail "SHA256SUMS does not hold"
fi
bash "$here/versions.sh" "$first" "$version" || failures=$((failures + 1))
# Debian's MinGW linker writes SOURCE_DATE_EPOCH as the link time, so the
# two runs agree even when the link asks for a time; a build without it
# (cpack by hand) would not. The program must hold none.
unzip -q -o "$first/pelk-$version-win64.zip" pelk.exe -d "$root/windows"
link_time=$(python3 "$here/../windows_package/windows_files.py" link-time "$root/windows/pelk.exe")
if [ "$link_time" = 0 ]; then
  ok "pelk.exe holds no link time"
else
  fail "pelk.exe holds a link time ($link_time): is -Wl,--no-insert-timestamp missing from its link?"
fi
for deb in "$first"/*.deb; do
  if report=$(lintian --fail-on error,warning "$deb" 2>&1); then
    ok "lintian: no error and no warning for $(basename "$deb")"
  else
    echo "$report"
    fail "lintian reports errors or warnings for $(basename "$deb")"
  fi
done

# --- upgrades in place from a lower version ---------------------------------
# The lower version: the second clone with the version set lower and NEWS.md
# naming it, released again (its builds rebuild only what the version
# touches).
lower=$(awk -F. '{ if ($NF > 0) { $NF = sprintf("%0" length($NF) "d", $NF - 1) } else { $1 = $1 - 1 }
                  print }' OFS=. <<<"$version")
git -C "$second_checkout" config user.email release-stage@example.org
git -C "$second_checkout" config user.name "release stage"
sed -i "s/^\(project(Pelk VERSION \)[0-9.]*/\1$lower/" "$second_checkout/CMakeLists.txt"
printf '# Changes\n\n## %s (%s)\n\n- The lower version of the upgrade checks.\n' "$lower" \
  "$(python3 "$second_checkout/packaging/news.py" "$second_checkout/NEWS.md" date)" >"$second_checkout/NEWS.md"
# Committed a day before the current one, as an earlier release is.
earlier="@$(($(git -C "$source_dir" log -1 --format=%ct) - 86400)) +0000"
GIT_AUTHOR_DATE=$earlier GIT_COMMITTER_DATE=$earlier \
  git -C "$second_checkout" commit -q -am "version $lower, lower than $version"
SECONDS=0
release "$second_checkout" "$root/dist-lower" "$root/lower.log"
echo "the lower version $lower: released in $SECONDS s"
lower_dist=$root/dist-lower

echo "the Debian upgrade: apt installs $lower, then $version, then purges"
bash "$here/debian_upgrade.sh" "$lower_dist/pelk_${lower}_amd64.deb" "$first/pelk_${version}_amd64.deb" ||
  failures=$((failures + 1))

echo "the Windows upgrade under Wine: the $lower setup program, then the $version one"
bash "$here/windows_upgrade.sh" "$source_dir/build/wine/upgrade" "$lower_dist/Pelk-$lower-win64-setup.exe" \
  "$first/Pelk-$version-win64-setup.exe" "$first/pelk-$version-win64.zip" "$version" ||
  failures=$((failures + 1))

echo "the web page's upgrade in Chromium, under /pelk/: the $lower site, then the $version one"
/usr/bin/python3 "$here/web_upgrade.py" "$lower_dist/pelk-web-$lower.zip" "$first/pelk-web-$version.zip" \
  "$lower" "$version" || failures=$((failures + 1))

[ "$failures" -eq 0 ] || { echo "$failures release checks failed"; exit 1; }
