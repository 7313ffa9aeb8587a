#!/usr/bin/env python3
"""Checks the engine's number texts for random values against the reference model.

Runs the sample tool (tests/number_text_samples.cpp), which prints what the
engine writes with FormatGeneral and FormatFixed and reads back with
ParseNumber for seeded random values, computes every line again with the
model in reference/ and lists the lines that differ. Where the golden table
holds chosen cases, this reaches the same kinds of value as the property
tests, and the model sees the digits that a read-back cannot judge.

    python3 tests/engine_reference/check_number_text_samples.py build/relwithdebinfo-tests/tests/number_text_samples \\
        --seed 1 --count 40000
"""

import argparse
import subprocess
import sys

# Run from a source tree that may be read-only: no __pycache__ beside the code.
sys.dont_write_bytecode = True

from reference.extended import from_image, image_of  # noqa: E402
from reference.number_text import format_fixed, format_general, parse_number  # noqa: E402

LINES_PER_SAMPLE = 4  # general, parse, two fixed
SHOWN = 10


def model_result(fields):
    """What the model gives for the line's operation and input."""
    operation = fields[0]
    if operation == "general" and len(fields) == 3:
        return format_general(from_image(fields[1]))
    if operation == "fixed" and len(fields) == 5:
        return format_fixed(from_image(fields[1]), int(fields[2]), int(fields[3]))
    if operation == "parse" and len(fields) == 3:
        value = parse_number(fields[1])
        return "fail" if value is None else image_of(value)
    raise ValueError("not a line of the sample tool")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("tool", help="the sample tool")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--count", type=int, required=True, help="random values to draw")
    args = parser.parse_args()

    run = subprocess.run(
        [args.tool, str(args.seed), str(args.count)], capture_output=True, text=True, check=False
    )
    if run.returncode != 0:
        print(f"{args.tool} exited with {run.returncode}: {run.stderr}", file=sys.stderr)
        return 1
    lines = run.stdout.splitlines()
    if len(lines) != LINES_PER_SAMPLE * args.count:
        print(f"{len(lines)} lines, not {LINES_PER_SAMPLE * args.count}", file=sys.stderr)
        return 1

    differing = 0
    for number, line in enumerate(lines, 1):
        fields = line.split("\t")
        try:
            expected = model_result(fields)
        except (ValueError, AssertionError) as problem:
            expected = f"(unreadable line: {problem})"
        if fields[-1] != expected:
            differing += 1
            if differing <= SHOWN:
                print(f"line {number}: {line}\n  reference: {expected}", file=sys.stderr)
    print(f"seed {args.seed}: {len(lines)} texts, {differing} differ from the reference")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
