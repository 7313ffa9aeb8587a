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

# compare_with_x86 NAME REPLAY X86_REPLAY ROOT AGAIN
# Runs every seed's sequence on REPLAY (a build named NAME) and on the
# x86-64 X86_REPLAY, writing into ROOT. Without the transcendental commands
# the outputs must be the same bytes (the first difference fails, with
# AGAIN, the command that runs the seed again); with them every differing
# line goes to standard error, and the totals over the seeds are left in
# compared_lines and differing_lines for the caller's bound.
compare_with_x86() {
  local name=$1 replay=$2 x86=$3 root=$4 again=$5
  local transcendental='^(Sin|Cos|Tan|ArcSin|ArcCos|ArcTan|Exp|Ln|Log|Power)$'
  local seed commands exact ours theirs lines differing
  compared_lines=0
  differing_lines=0
  for seed in $diff_seeds; do
    commands=$root/commands-$seed.txt
    write_commands "$seed" "$commands"

    # Without the transcendental commands: the same bytes.
    exact=$root/commands-$seed-exact.txt
    awk -v pattern="$transcendental" '{ for (i = 1; i <= NF; i++) if ($i ~ pattern) next; print }' \
      "$commands" >"$exact"
    "$x86" <"$exact" >"$root/x86-$seed-exact.jsonl"
    "$replay" <"$exact" >"$root/$name-$seed-exact.jsonl"
    same_output "$seed" "$exact" "PELK_DIFF_SEEDS=$seed $again" \
      x86-64 "$root/x86-$seed-exact.jsonl" "$name" "$root/$name-$seed-exact.jsonl" || return 1
    echo "ok: seed $seed: $name gives the same bytes on $(wc -l <"$exact") command lines" \
         "without transcendentals"

    # With them: every differing line listed.
    theirs=$root/x86-$seed.jsonl
    ours=$root/$name-$seed.jsonl
    "$x86" <"$commands" >"$theirs"
    "$replay" <"$commands" >"$ours"
    lines=$(wc -l <"$theirs")
    if [ "$(wc -l <"$ours")" -ne "$lines" ]; then
      echo "seed $seed: $name printed $(wc -l <"$ours") lines, x86-64 $lines"
      return 1
    fi
    differing=$(awk -v other="$ours" -v name="$name" '
      { getline line < other
        if (line != $0) { n++; print "  line " NR ": x86-64 " $0 > "/dev/stderr";
                          print "  line " NR ": " name " " line > "/dev/stderr" } }
      END { print n + 0 }' "$theirs")
    compared_lines=$((compared_lines + lines))
    differing_lines=$((differing_lines + differing))
    echo "seed $seed: with transcendentals, $differing of $lines lines differ"
  done
}
