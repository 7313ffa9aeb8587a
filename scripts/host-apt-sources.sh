#!/usr/bin/env bash
# Prints the host's configured apt package sources (the "deb" ones, enabled)
# as one-line entries for another architecture: the same URIs, suites,
# components, keyrings and other options, with arch=ARCH. A source limited
# to architectures other than ARCH is left out. Both formats are read: the
# one-line *.list files and sources.list, and the deb822 *.sources files;
# where apt finds them comes from apt's own configuration. A key written
# into a deb822 source (Signed-By with the key itself) goes into a file in
# KEY_DIR, which the entry then names.
#
# Usage: scripts/host-apt-sources.sh ARCH KEY_DIR
set -euo pipefail

arch=${1:?usage: $0 ARCH KEY_DIR}
key_dir=${2:?usage: $0 ARCH KEY_DIR}
eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"

files=()
[ -f "${list:-}" ] && files+=("$list")
# The parts in apt's order, by name, of either format.
for file in "${parts:-/etc/apt/sources.list.d/}"*; do
  case $file in
    *.list | *.sources) [ -f "$file" ] && files+=("$file") ;;
  esac
done

one_line() {
  # deb [key=value ...] URI SUITE [COMPONENT...]; "arch" options replaced.
  awk -v arch="$arch" '
    { sub(/#.*/, "") }
    $1 != "deb" { next }
    {
      line = $0
      sub(/^[ \t]*deb[ \t]+/, "", line)
      options = ""
      if (line ~ /^\[/) {
        end = index(line, "]")
        options = substr(line, 2, end - 2)
        line = substr(line, end + 1)
      }
      kept = "arch=" arch; allowed = 1
      n = split(options, option, /[ \t]+/)
      for (i = 1; i <= n; i++) {
        if (option[i] == "") continue
        if (option[i] ~ /^arch=/) {
          allowed = ("," substr(option[i], 6) ",") ~ ("," arch ",")
        } else if (option[i] !~ /^arch[+-]=/) {
          kept = kept " " option[i]
        }
      }
      sub(/^[ \t]+/, "", line); sub(/[ \t]+$/, "", line)
      if (allowed && line != "") print "deb [" kept "] " line
    }' "$1"
}

deb822() {
  # Stanzas of "Field: value" with indented continuation lines; every URI
  # with every suite.
  awk -v arch="$arch" -v key_dir="$key_dir" -v source="$1" '
    function flush(   types, uris, suites, n_uris, n_suites, i, j, kept, allowed, a, n, field) {
      if (!("types" in f)) { delete f; return }
      if (tolower(f["enabled"]) == "no" || (" " f["types"] " ") !~ / deb /) { delete f; return }
      allowed = 1
      if ("architectures" in f) {
        allowed = 0
        n = split(f["architectures"], a, /[ \t]+/)
        for (i = 1; i <= n; i++) if (a[i] == arch) allowed = 1
      }
      if (!allowed) { delete f; return }
      kept = "arch=" arch
      if ("signed-by" in f) {
        if (f["signed-by"] ~ /BEGIN PGP/) {
          keys++
          file = key_dir "/" source_name(source) "-" keys ".asc"
          key = f["signed-by"]; sub(/^\n+/, "", key)
          print key > file
          close(file)
          kept = kept " signed-by=" file
        } else {
          gsub(/[ \t\n]+/, ",", f["signed-by"])
          kept = kept " signed-by=" f["signed-by"]
        }
      }
      for (field in f) {
        if (field ~ /^(types|uris|suites|components|signed-by|architectures.*|enabled)$/) continue
        value = f[field]; gsub(/[ \t\n]+/, ",", value)
        kept = kept " " option_name(field) "=" value
      }
      n_uris = split(f["uris"], uris, /[ \t\n]+/)
      n_suites = split(f["suites"], suites, /[ \t\n]+/)
      for (i = 1; i <= n_uris; i++) for (j = 1; j <= n_suites; j++) {
        if (uris[i] == "" || suites[j] == "") continue
        print "deb [" kept "] " uris[i] " " suites[j] (suites[j] ~ /\/$/ ? "" : " " f["components"])
      }
      delete f
    }
    # The one-line format names two options otherwise than deb822 does.
    function option_name(field) {
      if (field == "languages") return "lang"
      if (field == "targets") return "target"
      return field
    }
    function source_name(path,   name) {
      name = path; sub(/.*\//, "", name); sub(/\.sources$/, "", name)
      return name
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); last = ""; next }
    /^[ \t]/ {
      if (last != "") {
        line = $0; sub(/^[ \t]/, "", line)
        if (line == ".") line = ""
        f[last] = f[last] "\n" line
      }
      next
    }
    {
      field = tolower(substr($0, 1, index($0, ":") - 1))
      value = substr($0, index($0, ":") + 1)
      sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value)
      f[field] = value; last = field
    }
    END { flush() }' "$1"
}

mkdir -p "$key_dir"
for file in "${files[@]}"; do
  case $file in
    *.sources) deb822 "$file" ;;
    *) one_line "$file" ;;
  esac
done
