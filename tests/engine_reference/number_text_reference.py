#!/usr/bin/env python3
"""Writes or checks the golden table of the number texts.

The rows come from reference/, a slow model of the 80-bit extended format
in exact integer arithmetic on which the decimal rules are followed step by
step; it shares no code or table with the engine.
tests/number_text_golden_test.cpp checks the engine against every row.

    python3 tests/engine_reference/number_text_reference.py --write tests/data/number_text_golden.tsv
    python3 tests/engine_reference/number_text_reference.py --check tests/data/number_text_golden.tsv

The table is the same on every run: the random cases come from fixed seeds.
"""

import argparse
import sys

# Run from a source tree that may be read-only: no __pycache__ beside the code.
sys.dont_write_bytecode = True
# The largest extended value has 4933 decimal digits, more than Python
# converts to text by default.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

from reference import format_cases, parse_cases  # noqa: E402
from reference.case_tools import Random, Table  # noqa: E402
from reference.worked_examples import worked_examples  # noqa: E402

HEADER = """\
# Golden table of the number texts: FormatGeneral, FormatFixed and
# ParseNumber on values chosen where they are easy to get wrong.
# Written by tests/engine_reference/number_text_reference.py, an independent model of the
# extended arithmetic; do not edit by hand. To regenerate:
#     python3 tests/engine_reference/number_text_reference.py --write tests/data/number_text_golden.tsv
# Tab-separated; values are 20 hexadecimal digits of the 80-bit image (sign
# and biased exponent, then the 64-bit significand); texts are in quotes.
#   group  general  value                      expected text
#   group  fixed    value  precision decimals  expected text
#   group  parse    "text"                     expected value, or fail
"""


def build_table():
    table = Table()
    # Each group has its own seed, so that changing one leaves the others.
    worked_examples(table)
    format_cases.halfway_cases(table, Random(1))
    format_cases.raw_tie_cases(table, Random(2))
    format_cases.carry_cases(table, Random(3))
    format_cases.bound_cases(table)
    format_cases.power_cases(table)
    format_cases.extreme_cases(table, Random(4))
    format_cases.low_estimate_cases(table, Random(5))
    format_cases.scaling_cases(table, Random(6))
    format_cases.fixed_cases(table, Random(7))
    format_cases.random_cases(table, Random(8))
    parse_cases.power_texts(table)
    parse_cases.extreme_texts(table)
    parse_cases.exact_texts(table, Random(9))
    parse_cases.long_texts(table, Random(10))
    parse_cases.exponent_texts(table, Random(11))
    parse_cases.syntax_texts(table)
    parse_cases.random_texts(table, Random(12))
    return table


def table_text(table):
    lines = [HEADER.rstrip("\n")]
    lines += ["\t".join(row) for row in table.rows]
    return "\n".join(lines) + "\n"


def first_difference(expected, found):
    """(line number, expected line, found line) of the first line that differs."""
    expected_lines, found_lines = expected.split("\n"), found.split("\n")
    for number, (want, have) in enumerate(zip(expected_lines, found_lines), 1):
        if want != have:
            return number, want, have
    number = min(len(expected_lines), len(found_lines)) + 1
    return number, "\n".join(expected_lines[number - 1 :]), "\n".join(found_lines[number - 1 :])


def print_summary(table):
    counts = {}
    for row in table.rows:
        key = f"{row[0]} ({row[1]})"
        counts[key] = counts.get(key, 0) + 1
    for key, count in counts.items():
        print(f"{count:6d}  {key}", file=sys.stderr)
    print(f"{len(table.rows):6d}  rows in all", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    action = parser.add_mutually_exclusive_group()
    action.add_argument("--write", metavar="PATH", help="write the table to PATH")
    action.add_argument("--check", metavar="PATH", help="fail unless PATH holds exactly the table")
    parser.add_argument("--summary", action="store_true", help="print the rows per group")
    args = parser.parse_args()

    table = build_table()
    text = table_text(table)
    if args.summary:
        print_summary(table)
    if args.write:
        with open(args.write, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    elif args.check:
        with open(args.check, encoding="utf-8", newline="") as given:
            current = given.read()
        if current != text:
            number, want, have = first_difference(text, current)
            print(f"{args.check}:{number}: not what the reference writes", file=sys.stderr)
            print(f"  reference: {want[:200]}", file=sys.stderr)
            print(f"  file:      {have[:200]}", file=sys.stderr)
            print("regenerate with --write", file=sys.stderr)
            return 1
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
