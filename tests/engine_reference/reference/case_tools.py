"""What the golden table's case groups share: the table itself, a seeded
generator that stays the same across Python versions, and helpers to pick
values next to the points where the rules are easy to get wrong."""

import random
from fractions import Fraction

from reference.extended import (
    CARRY_BIT,
    MAX_EXP,
    TOP_BIT,
    Ext,
    from_fraction,
    image_of,
    next_down,
    next_up,
)
from reference.number_text import (
    DIGITS,
    TEN_17,
    TEN_18,
    format_fixed,
    format_general,
    parse_number,
    raw_digits,
    round_raw_digits,
)


def around(v, steps):
    """v and its `steps` neighbours on either side, smallest magnitude first."""
    below, above = [], []
    low = high = v
    for _ in range(steps):
        if low.significand == 0:
            break
        low = next_down(low)
        below.append(low)
    for _ in range(steps):
        if high.significand == CARRY_BIT - 1 and high.exp == MAX_EXP:
            break
        high = next_up(high)
        above.append(high)
    return below[::-1] + [v] + above


def nearest(decimal_text):
    return from_fraction(Fraction(decimal_text))


class Random:
    """A seeded generator that uses only getrandbits, whose sequence for a
    given seed does not change between Python versions."""

    def __init__(self, seed):
        self._bits = random.Random(seed).getrandbits

    def below(self, n):
        while True:
            r = self._bits(n.bit_length())
            if r < n:
                return r

    def between(self, low, high):
        return low + self.below(high - low + 1)

    def bits(self, n):
        return self._bits(n)

    def digits(self, count):
        return "".join(DIGITS[self.below(10)] for _ in range(count))

    def normal(self, low_e2, high_e2):
        """A random normal value with low_e2 <= e2 <= high_e2, either sign."""
        e2 = self.between(low_e2, high_e2)
        return Ext(bool(self.bits(1)), TOP_BIT | self.bits(63), e2 - 63)


def form_from_exact_scaling(v, precision, decimals=None):
    """The decimal form v would get if S were |v| * 10**(18 - E) rounded
    from its exact value rather than scaled in extended steps; it tells the
    cases that the extended scaling decides. None when the exact S would
    need another E."""
    _, exponent, _ = raw_digits(v)
    scaled = abs(v.exact()) * Fraction(10) ** (18 - exponent)
    whole, rest = divmod(scaled.numerator, scaled.denominator)
    if 2 * rest > scaled.denominator or (2 * rest == scaled.denominator and whole & 1):
        whole += 1
    if not TEN_17 <= whole < TEN_18:
        return None
    return round_raw_digits(v.negative, whole, exponent, precision, decimals)


class Table:
    """The rows in the order they are added, each only once (the first
    group that adds it keeps it); the expected column comes from the
    reference."""

    def __init__(self):
        self.rows = []
        self._seen = set()

    def _add(self, group, fields):
        key = tuple(fields)
        if key in self._seen:
            return
        self._seen.add(key)
        self.rows.append((group,) + key)

    def general(self, group, v):
        self._add(group, ("general", image_of(v), format_general(v)))

    def fixed(self, group, v, precision, decimals):
        text = format_fixed(v, precision, decimals)
        self._add(group, ("fixed", image_of(v), str(precision), str(decimals), text))

    def parse(self, group, text):
        assert "\t" not in text and '"' not in text and "\n" not in text
        value = parse_number(text)
        self._add(group, ("parse", f'"{text}"', "fail" if value is None else image_of(value)))


def both_signs(values):
    for v in values:
        yield v
        yield v.negated()


def decimal(digits, exponent):
    """The exact number digits * 10**exponent."""
    return Fraction(int(digits)) * Fraction(10) ** exponent


def first_digit(rng):
    return DIGITS[rng.between(1, 9)]


def exact_decimal_text(value):
    """All digits of a binary fraction (exact, finite)."""
    assert value >= 0
    whole, rest = divmod(value.numerator, value.denominator)
    text = str(whole)
    if rest:
        digits = []
        while rest:
            rest *= 10
            digit, rest = divmod(rest, value.denominator)
            digits.append(str(digit))
        text += "." + "".join(digits)
    return text


def first_significant_digits(text, count):
    """text cut after its first `count` significant digits."""
    seen = 0
    for at, char in enumerate(text):
        if char in DIGITS and (seen or char != "0"):
            seen += 1
            if seen == count:
                return text[: at + 1]
    return text
