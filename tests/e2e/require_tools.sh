# Sourced by the tests of the real program. require_tools TOOL... skips the
# test (exit 77) when a tool is missing on a developer's machine, and fails
# it under CI, where the test command has installed every one of them.
require_tools() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  case "${CI:-}" in
    "" | 0 | false)
      echo "SKIPPED: missing ${missing[*]} (scripts/install-deps.sh test installs it)"
      exit 77
      ;;
  esac
  echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh test installs it)"
  exit 1
}
