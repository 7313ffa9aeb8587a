# shellcheck shell=bash
# The seeded random command sequences that the differentials run, and the
# report of the first difference between two outputs. Sourced by run.sh,
# windows.sh and arm64.sh; all three read:
#   PELK_DIFF_SEEDS   the sequences to run, by seed (default: 1 to 8)
#   PELK_DIFF_LENGTH  commands per sequence (default: 20000)

sequences_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck disable=SC2034  # read by the scripts that source this file
diff_seeds=${PELK_DIFF_SEEDS:-1 2 3 4 5 6 7 8}
diff_length=${PELK_DIFF_LENGTH:-20000}

# write_commands SEED FILE: the sequence of SEED, one command a line.
write_commands() {
  awk -v SEED="$1" -v COUNT="$diff_length" -f "$sequences_dir/random_commands.awk" >"$2"
}

# same_output SEED COMMANDS AGAIN NAME_A OUT_A NAME_B OUT_B
# Succeeds when the two outputs are the same bytes. Otherwise prints the
# seed, the command file, how to run that seed again and the first line that
# differs, as each side printed it, and fails.
same_output() {
  local seed=$1 commands=$2 again=$3 name_a=$4 out_a=$5 name_b=$6 out_b=$7 line
  cmp -s "$out_a" "$out_b" && return 0
  # One JSON line per command: the first differing line is that command.
  line=$(awk -v other="$out_b" '
    { if ((getline theirs < other) <= 0 || theirs != $0) { print NR; found = 1; exit } }
    END { if (!found) print NR + 1 }' "$out_a")
  echo "seed $seed: $name_a and $name_b differ at command $line"
  echo "  commands: $commands (again: $again)"
  echo "  $name_a: $(sed -n "${line}p" "$out_a")"
  echo "  $name_b: $(sed -n "${line}p" "$out_b")"
  return 1
}
