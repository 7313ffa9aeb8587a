#!/usr/bin/env python3
"""Random differential of the engine against the independent model.

Writes a seeded random sequence of calculator commands, runs it through
pelk-replay, runs the same commands through the model of the whole engine
(tests/engine_reference/reference/engine_model.py) and compares every field of every state
line: the four texts and values bit for bit, LAST X, the memory, the four
flags, the five display texts and the message of any failure that escaped.

The sequences key numbers of both signs, zero, integral and fractional,
tiny (down to subnormal values, through a text such as "1E-4940") and huge
(up to the end of the range, through a text such as "1E4931"), and mix them
with every other command.

Where a command has a transcendental step, the model's correctly rounded
value may be one unit in the last place away from the unit's; when the
engine's line differs, the neighbours of each such step are tried, and the
command passes when one of them gives the engine's line exactly.

On a difference it prints the seed, the step, the commands before it and
the fields that differ, and exits with 1.

Usage: model_differential.py PELK_REPLAY [--seed N] [--count N]
           [--commands FILE]   also write the commands there
           [--exact-only]      no command with a transcendental step
"""

import argparse
import itertools
import json
import os
import random
import subprocess
import sys
import time

sys.dont_write_bytecode = True
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine_reference"))

from reference import engine_model  # noqa: E402
from reference.transcendental import ulp_neighbours  # noqa: E402

FIELDS = ("error", "text", "value", "lastx", "memory", "flags", "display", "hex")

# --- the random sequences -----------------------------------------------------

# Single commands and their weights.
SINGLE = {
    "Point": 5, "ChangeSign": 3, "Backspace": 3, "Enter": 8, "ClearX": 5, "ClearAll": 1,
    "Add": 3, "Subtract": 3, "Multiply": 3, "Divide": 3, "Power": 2,
    "Sin": 1, "Cos": 1, "Tan": 1, "Pi": 1, "Sqrt": 1, "Square": 2, "Reciprocal": 2,
    "ArcSin": 1, "ArcCos": 1, "ArcTan": 1, "Exp": 1, "Ln": 1, "Log": 1,
    "And": 1, "Or": 1, "Xor": 1, "Shr": 1, "Shl": 1,
    "SwapXY": 2, "LastX": 2, "Store": 1, "Recall": 2, "RollUp": 1, "RollDown": 1,
}
SINGLE.update({str(d): 2 for d in range(10)})
SINGLE_NAMES = list(SINGLE)
TRANSCENDENTAL = {"Sin", "Cos", "Tan", "ArcSin", "ArcCos", "ArcTan", "Exp", "Ln", "Log", "Power"}

# X text "1E15" (999999999999999.7 is written so), open for more digits.
TEXT_1E15 = (["ClearAll"] + ["9"] * 15
             + ["Enter", "Point", "7", "Add", "Store", "Enter", "Recall"])
# X text "1E-" (from 0.00001, written "1E-5" by LAST X), open for digits.
TEXT_1E_MINUS = ["1", "Enter", "1"] + ["0"] * 5 + ["Divide", "Enter", "LastX", "Backspace"]


def digits(rng, count):
    return [str(rng.randrange(10)) for _ in range(count)]


def keyed_number(rng):
    """A number keyed digit by digit: integral or not, short or long."""
    kind = rng.randrange(6)
    if kind == 0:
        keys = digits(rng, rng.randint(1, 3))
    elif kind == 1:
        keys = digits(rng, rng.randint(4, 17))
    elif kind == 2:
        keys = digits(rng, rng.randint(0, 8)) + ["Point"] + digits(rng, rng.randint(1, 15))
    elif kind == 3:
        keys = ["0", "Point"] + ["0"] * rng.randint(1, 12) + digits(rng, rng.randint(1, 4))
    elif kind == 4:
        keys = ["0"]
    else:
        keys = [str(rng.randint(1, 9))] + ["0"] * rng.randint(1, 15)
    if rng.random() < 0.4:
        keys.insert(rng.randint(0, len(keys)), "ChangeSign")
    if rng.random() < 0.5:
        keys = ["Enter"] + keys
    return keys


def huge_number(rng):
    """A value from 1E150 to the end of the range, or a text that fails."""
    if rng.random() < 0.5:
        keys = TEXT_1E15 + digits(rng, rng.randint(1, 2))
    else:
        keys = TEXT_1E15 + ["Backspace", "Backspace"]
        keys += [rng.choice("1234")] + digits(rng, rng.randint(0, 3))
    if rng.random() < 0.4:
        keys.append("ChangeSign")
    return keys


def tiny_number(rng):
    """A value from 1E-10 down into the subnormal range and to zero."""
    keys = list(TEXT_1E_MINUS)
    if rng.random() < 0.5:
        keys += ["4", "9", rng.choice("0123456789"), rng.choice("0123456789")]
    else:
        keys += digits(rng, rng.randint(2, 4))
    if rng.random() < 0.4:
        keys.append("ChangeSign")
    return keys


def random_commands(seed, count, exact_only=False):
    """The commands of one seed. A scratch model follows them, so that the
    overflow state, which ignores almost every command, is mostly left again
    soon."""
    rng = random.Random(seed)
    names = [n for n in SINGLE_NAMES if not (exact_only and n in TRANSCENDENTAL)]
    name_weights = [SINGLE[n] for n in names]
    phrases = [
        (lambda: [rng.choices(names, name_weights)[0]], 60),
        (lambda: keyed_number(rng), 30),
        (lambda: huge_number(rng), 2),
        (lambda: tiny_number(rng), 2),
    ]
    makers, weights = zip(*phrases)
    scratch = engine_model.Engine()
    commands = []
    while len(commands) < count:
        if scratch.error_state and rng.random() < 0.6:
            phrase = ["ClearX" if rng.random() < 0.9 else "ClearAll"]
        else:
            phrase = rng.choices(makers, weights)[0]()
        for command in phrase:
            engine_model.run(scratch, command)
        commands += phrase
    return commands[:count]


# --- the comparison -----------------------------------------------------------


class Neighbours:
    """`pick` for the model: takes, at each transcendental step in turn, the
    value itself (0) or its neighbour below (-1) or above (+1)."""

    def __init__(self, offsets=()):
        self.offsets, self.steps = offsets, 0

    def __call__(self, value):
        offset = self.offsets[self.steps] if self.steps < len(self.offsets) else 0
        self.steps += 1
        return ulp_neighbours(value)[offset + 1] if offset else value


def model_line(engine, command, pick):
    error = engine_model.run(engine, command, pick)
    line = engine.state()
    line["error"] = error
    return line


def differing_fields(model, replay):
    return [name for name in FIELDS if model[name] != replay[name]]


class Differential:
    def __init__(self, seed):
        self.seed = seed
        self.engine = engine_model.Engine()
        self.tolerated = {}

    def step(self, command, replay):
        """Runs the command on the model; None when it matches the engine's
        line, else the model's own line."""
        before = self.engine.copy()
        pick = Neighbours()
        line = model_line(self.engine, command, pick)
        if not differing_fields(line, replay):
            return None
        for offsets in itertools.product((-1, 0, 1), repeat=pick.steps):
            if not any(offsets):
                continue
            trial = before.copy()
            if not differing_fields(model_line(trial, command, Neighbours(offsets)), replay):
                self.engine = trial
                self.tolerated[command] = self.tolerated.get(command, 0) + 1
                return None
        return line


def run_replay(replay, commands):
    result = subprocess.run([replay], input="\n".join(commands) + "\n", capture_output=True,
                            text=True, encoding="utf-8", check=False)
    if result.returncode != 0:
        sys.exit(f"pelk-replay failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout.splitlines()


def report(seed, count, commands, step, model, replay):
    print(f"FAIL: seed {seed}: the engine and the model differ at step {step + 1} "
          f"({commands[step]}) of {count}")
    print(f"  again: model_differential.py PELK_REPLAY --seed {seed} --count {count}")
    start = max(0, step - 24)
    print(f"  commands {start + 1} to {step + 1}: {' '.join(commands[start:step + 1])}")
    for name in differing_fields(model, replay):
        print(f"  {name}:")
        print(f"    engine: {json.dumps(replay[name], ensure_ascii=False)}")
        print(f"    model:  {json.dumps(model[name], ensure_ascii=False)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("replay", help="path of pelk-replay")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--commands", help="also write the commands to this file")
    parser.add_argument("--exact-only", action="store_true",
                        help="leave out the commands with a transcendental step")
    args = parser.parse_args()

    started = time.monotonic()
    commands = random_commands(args.seed, args.count, args.exact_only)
    if args.commands:
        with open(args.commands, "w", encoding="utf-8") as out:
            out.write("\n".join(commands) + "\n")
    lines = run_replay(args.replay, commands)
    if len(lines) != len(commands):
        sys.exit(f"pelk-replay printed {len(lines)} lines for {len(commands)} commands")

    differential = Differential(args.seed)
    in_overflow = 0
    for step, (command, text) in enumerate(zip(commands, lines)):
        replay = json.loads(text)
        model = differential.step(command, replay)
        if model is not None:
            report(args.seed, args.count, commands, step, model, replay)
            return 1
        in_overflow += differential.engine.error_state

    tolerated = ", ".join(f"{name} {n}" for name, n in sorted(differential.tolerated.items()))
    print(f"seed {args.seed}: the engine and the model agree on {len(commands)} commands "
          f"({in_overflow} in the overflow state; one ulp off the correctly rounded "
          f"value: {tolerated or 'none'}) in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
