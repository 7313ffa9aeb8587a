"""The whole calculator engine, modelled step by step from its rules: the
stack of value/text pairs, number entry, the result commit with the
overflow state, every command with its failures, LAST X, the memory and the
five display texts.

The numbers are the exact extended model (extended.py) in the calculator's
floating-point setting (checked.py) and the number texts are number_text.py.
The transcendental steps come from functions.py, which says how each is
modelled; they are the only steps where the engine may differ from this
model (by at most one unit in the last place), and the caller chooses among
those neighbours through `pick` (see functions.py).

A command ends normally or with a Failure that escaped it; either way the
state is what the command left."""

from dataclasses import dataclass, field

from reference import functions
from reference.checked import (
    ConvertError,
    InvalidOp,
    Overflow,
    ZeroDivide,
    ONE,
    is_negative,
    is_whole,
    minus,
    over,
    plus,
    square_root,
    times,
    trunc_to_int64,
)
from reference.extended import from_integer, image_of, zero
from reference.number_text import format_fixed, format_general, parse_number

OVERFLOW_TEXT = "Over Flow"
HEX_WIDTH = 13
# The longest integer text a result may have, its "-" included.
INTEGER_TEXT_LIMIT = 15


def read(text):
    value = parse_number(text)
    if value is None:
        raise ConvertError(text)
    return value


def format_hex(n, width):
    text = format(n & ((1 << 64) - 1), "X")
    return text.rjust(width, "0") if width <= 16 else text


@dataclass
class Engine:
    value: list = field(default_factory=lambda: [zero()] * 4)
    text: list = field(default_factory=lambda: ["0"] * 4)
    last_x: object = field(default_factory=zero)
    memory: object = field(default_factory=zero)
    new_entry: bool = True
    error_state: bool = False
    lift_pending: bool = False
    point_pending: bool = False
    display: list = field(default_factory=lambda: ["0."] * 4)
    hex: str = "0" * HEX_WIDTH

    def copy(self):
        return Engine(list(self.value), list(self.text), self.last_x, self.memory,
                      self.new_entry, self.error_state, self.lift_pending,
                      self.point_pending, list(self.display), self.hex)

    def state(self):
        """Every field, values as lower-case 80-bit images: the fields of
        pelk-replay's state line."""
        return {
            "text": list(self.text),
            "value": [image_of(v).lower() for v in self.value],
            "lastx": image_of(self.last_x).lower(),
            "memory": image_of(self.memory).lower(),
            "flags": [self.new_entry, self.error_state, self.lift_pending, self.point_pending],
            "display": list(self.display),
            "hex": self.hex,
        }

    # --- stack movement and display ----------------------------------------

    def set_level(self, level, value, text):
        self.value[level], self.text[level] = value, text

    def lift_stack(self):
        for level in (3, 2, 1):
            self.set_level(level, self.value[level - 1], self.text[level - 1])
        self.new_entry, self.point_pending = True, False

    def drop_stack(self):
        for level in (1, 2):
            self.set_level(level, self.value[level + 1], self.text[level + 1])
        self.new_entry, self.point_pending = True, False

    def refresh_display(self):
        x_text = self.text[0]
        self.display[0] = x_text if "." in x_text else x_text + "."
        for level in (1, 2, 3):
            level_text = self.text[level]
            if self.value[level].is_zero():
                self.display[level] = "0."
            else:
                self.display[level] = level_text if "." in level_text else level_text + "."
        x = self.value[0]
        self.hex = "" if is_negative(x) else format_hex(trunc_to_int64(x), HEX_WIDTH)

    # --- result commit and the overflow state ------------------------------

    def show_overflow(self):
        self.display[0] = OVERFLOW_TEXT
        self.error_state = True

    def commit_result(self, value, drop):
        if self.error_state:
            return
        integer_text = str(trunc_to_int64(value))
        if len(integer_text) > INTEGER_TEXT_LIMIT:
            self.show_overflow()
            return
        text = format_fixed(value, 15, INTEGER_TEXT_LIMIT - len(integer_text))
        self.set_level(0, read(text), text)
        if "." in text:
            text = text.rstrip("0")
            if text.endswith("."):
                text = text[:-1]
            self.text[0] = text
        if drop:
            self.drop_stack()
        self.refresh_display()
        self.lift_pending = True
        self.last_x = self.value[0]

    # --- number entry ------------------------------------------------------

    def digit_limit(self):
        x, text = self.value[0], self.text[0]
        limit = 15
        if is_negative(x):
            limit += 1
        if text.startswith("-"):
            limit += 1
        if x.is_zero() or x.exp + x.significand.bit_length() <= 0:  # |x| < 1
            limit += 1
        return limit

    def digit(self, d):
        if self.error_state:
            return
        if self.lift_pending:
            self.lift_stack()
            self.lift_pending = False
        if self.new_entry:
            self.set_level(0, zero(), "0")
        if len(self.text[0]) < self.digit_limit():
            text = self.text[0]
            if self.point_pending:
                self.point_pending = False
                if "." not in text:
                    text += "."
            elif text in ("0", "-0"):
                text = text[:-1]
            self.text[0] = text + str(d)
            self.value[0] = read(self.text[0])
            self.new_entry = False
        self.refresh_display()

    def point(self):
        if self.error_state:
            return
        if is_whole(self.value[0]):
            self.point_pending = True

    def change_sign(self):
        if self.error_state:
            return
        self.value[0] = self.value[0].negated()
        text = self.text[0]
        self.text[0] = text[1:] if text.startswith("-") else "-" + text
        self.new_entry = False
        self.refresh_display()

    def backspace(self):
        if self.error_state:
            return
        text = self.text[0][:-1]
        if text in ("", "-"):
            text = "0"
        if text.endswith("."):
            text = text[:-1]
        self.text[0] = text
        self.value[0] = read(text)
        self.refresh_display()

    def enter(self):
        if self.error_state:
            return
        self.lift_stack()
        self.refresh_display()
        self.lift_pending = False

    def clear_x(self):
        self.error_state, self.new_entry, self.point_pending = False, True, False
        self.set_level(0, zero(), "0")
        self.refresh_display()

    def clear_all(self):
        self.error_state, self.new_entry, self.point_pending = False, True, False
        for level in range(4):
            self.set_level(level, zero(), "0")
        self.refresh_display()

    # --- computing commands ------------------------------------------------

    def compute(self, formula, drop, caught):
        """Computes the value, commits it; a caught failure kind, met in
        either step, becomes the overflow state."""
        try:
            self.commit_result(formula(), drop)
        except caught:
            self.show_overflow()

    def pi(self):
        self.lift_stack()
        self.compute(lambda: functions.PI, False, ())

    # --- bitwise commands --------------------------------------------------

    def bitwise(self, combine):
        x, y = self.value[0], self.value[1]
        if not is_whole(x) or not is_whole(y) or is_negative(x) or is_negative(y):
            return
        a = trunc_to_int64(x)
        b = trunc_to_int64(y)
        self.commit_result(from_integer(combine(b, a)), True)

    def shift(self, move):
        x = self.value[0]
        if not is_whole(x) or is_negative(x):
            return
        self.commit_result(from_integer(move(trunc_to_int64(x))), False)

    # --- register commands -------------------------------------------------

    def swap_xy(self):
        if self.error_state:
            return
        x, y = self.value[0], self.value[1]
        self.set_level(0, y, format_general(y))
        self.set_level(1, x, format_general(x))
        self.point_pending = False
        self.refresh_display()

    def recall_last_x(self):
        if self.error_state:
            return
        self.set_level(0, self.last_x, format_general(self.last_x))
        self.refresh_display()
        self.point_pending, self.new_entry = False, False

    def store(self):
        if self.error_state:
            return
        self.memory = self.value[0]

    def recall(self):
        if self.error_state:
            return
        self.lift_stack()
        self.set_level(0, self.memory, format_general(self.memory))
        self.refresh_display()
        self.new_entry = False

    def roll(self, order):
        """Each level takes the pair of level order[level]."""
        if self.error_state:
            return
        values, texts = list(self.value), list(self.text)
        for level, source in enumerate(order):
            self.set_level(level, values[source], texts[source])
        self.refresh_display()
        self.point_pending, self.lift_pending = False, True


def signed_64(n):
    n &= (1 << 64) - 1
    return n - (1 << 64) if n >= 1 << 63 else n


def x_of(engine):
    return engine.value[0]


def y_of(engine):
    return engine.value[1]


def binary(engine, operation, caught):
    engine.compute(lambda: operation(y_of(engine), x_of(engine)), True, caught)


def unary(engine, function, caught, pick):
    engine.compute(lambda: function(x_of(engine), pick), False, caught)


INVALID, ZERO_DIVIDE, OVERFLOW = InvalidOp, ZeroDivide, Overflow

# Command name (as pelk-replay names it) -> how it runs. `pick` chooses a
# neighbour of a transcendental step's correctly rounded value.
COMMANDS = {
    "Point": lambda e, pick: e.point(),
    "ChangeSign": lambda e, pick: e.change_sign(),
    "Backspace": lambda e, pick: e.backspace(),
    "Enter": lambda e, pick: e.enter(),
    "ClearX": lambda e, pick: e.clear_x(),
    "ClearAll": lambda e, pick: e.clear_all(),
    "Add": lambda e, pick: binary(e, plus, ()),
    "Subtract": lambda e, pick: binary(e, minus, ()),
    "Multiply": lambda e, pick: binary(e, times, (INVALID,)),
    "Divide": lambda e, pick: binary(e, over, (INVALID, ZERO_DIVIDE)),
    "Sin": lambda e, pick: unary(e, functions.sine, (), pick),
    "Cos": lambda e, pick: unary(e, functions.cosine, (), pick),
    "Tan": lambda e, pick: unary(e, functions.tangent, (INVALID, ZERO_DIVIDE), pick),
    "Pi": lambda e, pick: e.pi(),
    "Sqrt": lambda e, pick: e.compute(lambda: square_root(x_of(e)), False, (INVALID,)),
    "Square": lambda e, pick: e.compute(lambda: times(x_of(e), x_of(e)), False, (INVALID,)),
    "Power": lambda e, pick: e.compute(
        lambda: functions.power(y_of(e), x_of(e), pick), True, (INVALID, ZERO_DIVIDE, OVERFLOW)),
    "Reciprocal": lambda e, pick: e.compute(
        lambda: over(ONE, x_of(e)), False, (INVALID, ZERO_DIVIDE)),
    "ArcSin": lambda e, pick: unary(e, functions.arcsine, (INVALID,), pick),
    "ArcCos": lambda e, pick: unary(e, functions.arccosine, (INVALID,), pick),
    "ArcTan": lambda e, pick: unary(e, functions.arctangent, (INVALID,), pick),
    "Exp": lambda e, pick: unary(e, functions.exponential, (INVALID, OVERFLOW), pick),
    "Ln": lambda e, pick: unary(e, functions.natural_log, (INVALID, ZERO_DIVIDE), pick),
    "Log": lambda e, pick: unary(e, functions.common_log, (INVALID, ZERO_DIVIDE), pick),
    "And": lambda e, pick: e.bitwise(lambda b, a: b & a),
    "Or": lambda e, pick: e.bitwise(lambda b, a: b | a),
    "Xor": lambda e, pick: e.bitwise(lambda b, a: b ^ a),
    "Shr": lambda e, pick: e.shift(lambda a: a >> 1),
    "Shl": lambda e, pick: e.shift(lambda a: signed_64(a << 1)),
    "SwapXY": lambda e, pick: e.swap_xy(),
    "LastX": lambda e, pick: e.recall_last_x(),
    "Store": lambda e, pick: e.store(),
    "Recall": lambda e, pick: e.recall(),
    "RollUp": lambda e, pick: e.roll((3, 0, 1, 2)),
    "RollDown": lambda e, pick: e.roll((1, 2, 3, 0)),
}
for _digit in range(10):
    COMMANDS[str(_digit)] = lambda e, pick, d=_digit: e.digit(d)


def run(engine, name, pick=None):
    """Runs one command; returns the message of a failure that escaped it,
    or None."""
    try:
        COMMANDS[name](engine, pick or functions.nearest)
    except (InvalidOp, ZeroDivide, Overflow, ConvertError) as failure:
        return failure.message
    return None
