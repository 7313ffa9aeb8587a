#!/usr/bin/env python3
"""A slow, independent reference for the calculator's number texts.

It models the 80-bit extended format with Python's exact integers: every
product, quotient, sum and rounding to an integer is computed exactly and
then rounded to a 64-bit significand, to nearest with ties to even, with the
format's exponent range and its subnormal values, as the x87 unit does at
64-bit precision. On that model it follows the decimal algorithms step by
step: power-of-ten scaling by up to three factors, the 18 raw digits of the
decimal form, rounding on those digits, the two layouts, and the reading of
texts. It shares no code or table with the engine.

It writes the golden table that tests/number_text_golden_test.cpp checks the
engine against:

    python3 tools/number_text_reference.py --write tests/data/number_text_golden.tsv
    python3 tools/number_text_reference.py --check tests/data/number_text_golden.tsv

The table is the same on every run: the random cases come from fixed seeds.
"""

import argparse
import sys
from dataclasses import dataclass
from fractions import Fraction
from functools import lru_cache

# The largest extended value has 4933 decimal digits.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

# --- The extended format -----------------------------------------------------

SIGNIFICAND_BITS = 64
EXPONENT_BIAS = 16383
MAX_BIASED_EXPONENT = 0x7FFE
# A finite value is significand * 2**exp. Normal values have a significand in
# [2**63, 2**64); the smallest step, shared by the subnormal values and the
# lowest normal binade, is 2**-16445; the largest exp of a finite value is
# 16320.
MIN_EXP = 1 - EXPONENT_BIAS - (SIGNIFICAND_BITS - 1)
MAX_EXP = MAX_BIASED_EXPONENT - EXPONENT_BIAS - (SIGNIFICAND_BITS - 1)
TOP_BIT = 1 << (SIGNIFICAND_BITS - 1)
CARRY_BIT = 1 << SIGNIFICAND_BITS


@dataclass(frozen=True)
class Ext:
    """An extended value: (-1)**negative * significand * 2**exp, or infinity."""

    negative: bool
    significand: int
    exp: int
    infinite: bool = False

    def is_zero(self):
        return not self.infinite and self.significand == 0

    def magnitude(self):
        return Ext(False, self.significand, self.exp, self.infinite)

    def negated(self):
        return Ext(not self.negative, self.significand, self.exp, self.infinite)

    def exact(self):
        """The exact rational value (finite values only)."""
        assert not self.infinite
        value = Fraction(self.significand) * Fraction(2) ** self.exp
        return -value if self.negative else value

    def biased_exponent(self):
        if self.infinite:
            return 0x7FFF
        return self.exp - MIN_EXP + 1 if self.significand >= TOP_BIT else 0


def zero(negative=False):
    return Ext(negative, 0, MIN_EXP)


def infinity(negative=False):
    return Ext(negative, CARRY_BIT >> 1, MAX_EXP + 1, infinite=True)


def rounded(negative, numerator, denominator, shift):
    """The extended value nearest to numerator / denominator * 2**shift.

    One rounding of the exact quotient: the significand takes 64 bits, or
    fewer below the normal range; ties go to the even significand; beyond the
    largest finite value the result is infinity."""
    if numerator == 0:
        return zero(negative)
    # The quotient lies in (2**(estimate-1), 2**(estimate+1)).
    estimate = numerator.bit_length() - denominator.bit_length() + shift
    exp = max(estimate - SIGNIFICAND_BITS, MIN_EXP)
    while True:
        scale = shift - exp
        if scale >= 0:
            whole, rest = divmod(numerator << scale, denominator)
            divisor = denominator
        else:
            divisor = denominator << -scale
            whole, rest = divmod(numerator, divisor)
        if whole < CARRY_BIT:
            break
        exp += 1
    if 2 * rest > divisor or (2 * rest == divisor and whole & 1):
        whole += 1
    if whole == CARRY_BIT:
        whole >>= 1
        exp += 1
    if exp > MAX_EXP:
        return infinity(negative)
    return Ext(negative, whole, exp)


def from_fraction(value):
    value = Fraction(value)
    return rounded(value < 0, abs(value.numerator), value.denominator, 0)


def multiply(a, b):
    negative = a.negative != b.negative
    if a.infinite or b.infinite:
        return infinity(negative)
    return rounded(negative, a.significand * b.significand, 1, a.exp + b.exp)


def divide(a, b):
    """a / b for a finite, nonzero divisor b."""
    assert not b.infinite and not b.is_zero()
    negative = a.negative != b.negative
    if a.infinite:
        return infinity(negative)
    return rounded(negative, a.significand, b.significand, a.exp - b.exp)


def add(a, b):
    if a.infinite or b.infinite:
        return a if a.infinite else b
    low = min(a.exp, b.exp)
    total = 0
    for term in (a, b):
        signed = term.significand << (term.exp - low)
        total += -signed if term.negative else signed
    if total == 0:
        # An exact zero sum is +0 under rounding to nearest, -0 only from -0 + -0.
        return zero(a.negative and b.negative)
    return rounded(total < 0, abs(total), 1, low)


def round_to_integer(a):
    """The nearest integer, ties to even, as a Python int (finite a)."""
    assert not a.infinite
    if a.exp >= 0:
        whole = a.significand << a.exp
    else:
        divisor = 1 << -a.exp
        whole, rest = divmod(a.significand, divisor)
        if 2 * rest > divisor or (2 * rest == divisor and whole & 1):
            whole += 1
    return -whole if a.negative else whole


def from_integer(n):
    return rounded(n < 0, abs(n), 1, 0)


# --- The 80-bit image ----------------------------------------------------------


def image_of(a):
    """20 hexadecimal digits: sign and biased exponent, then the significand."""
    sign_exponent = (0x8000 if a.negative else 0) | a.biased_exponent()
    significand = 0x8000000000000000 if a.infinite else a.significand
    return f"{sign_exponent:04X}{significand:016X}"


def from_image(text):
    """The value of a canonical image: zero, subnormal or normal."""
    bits = int(text, 16)
    sign_exponent, significand = bits >> 64, bits & (CARRY_BIT - 1)
    negative = bool(sign_exponent & 0x8000)
    biased = sign_exponent & 0x7FFF
    if biased == 0:
        assert significand < TOP_BIT, "pseudo-subnormal images are not used"
        return Ext(negative, significand, MIN_EXP)
    assert biased < 0x7FFF and significand >= TOP_BIT, "only finite canonical images"
    return Ext(negative, significand, biased - 1 + MIN_EXP)


# --- Power-of-ten scaling --------------------------------------------------------

TEN = from_integer(10)
SCALE_LIMIT = 5120


@lru_cache(maxsize=None)
def power_of_ten(p):
    """The extended value nearest to 10**p, p >= 0."""
    return from_integer(10**p)


def scale_pow10(x, k):
    """x times 10**k: up to three factors, each product or quotient rounded."""
    if k == 0:
        return x
    size = abs(k)
    if size >= SCALE_LIMIT:
        return infinity() if k > 0 else zero()
    factors = [power_of_ten(size % 32)]
    if (size // 32) % 16 != 0:
        factors.append(power_of_ten(32 * ((size // 32) % 16)))
    if size // 512 != 0:
        factors.append(power_of_ten(512 * (size // 512)))
    for factor in factors:
        x = multiply(x, factor) if k > 0 else divide(x, factor)
    return x


# --- Decimal form ------------------------------------------------------------------

TEN_17 = 10**17
TEN_18 = 10**18


@dataclass(frozen=True)
class DecimalForm:
    """0.digits * 10**exponent; no digits means zero."""

    negative: bool
    exponent: int
    digits: str


ZERO_FORM = DecimalForm(False, 0, "")


def raw_digits(v):
    """(S, E, lowered): the 18-digit integer S and the decimal exponent E of
    a normal v, and whether the first estimate of E was too high."""
    e2 = v.exp + SIGNIFICAND_BITS - 1  # |v| = f * 2**e2 with 1 <= f < 2
    estimate = (e2 * 19728) // 65536 + 1
    magnitude = v.magnitude()
    s = round_to_integer(scale_pow10(magnitude, 18 - estimate))
    lowered = s < TEN_17
    if lowered:
        estimate -= 1
        s = round_to_integer(scale_pow10(magnitude, 18 - estimate))
    if s >= TEN_18:
        s = round_to_integer(divide(from_integer(s), TEN))
        estimate += 1
    assert TEN_17 <= s < TEN_18, (image_of(v), s)
    return s, estimate, lowered


def decimal_form(v, precision, decimals=None):
    """At most `precision` significant digits and, unless decimals is None,
    at most `decimals` digits after the point; half away from zero on the
    18 raw digits."""
    if v.biased_exponent() == 0:
        return ZERO_FORM
    s, exponent, _ = raw_digits(v)
    return round_raw_digits(v.negative, s, exponent, precision, decimals)


def round_raw_digits(negative, s, exponent, precision, decimals):
    precision = min(max(precision, 2), 18)
    keep = precision if decimals is None else exponent + decimals
    if keep < 0:
        return ZERO_FORM
    keep = min(keep, precision)
    if keep == 18:
        digits = str(s)
    else:
        dropped = 18 - keep
        kept = s // 10**dropped
        if (s // 10 ** (dropped - 1)) % 10 >= 5:
            kept += 1
        if kept == 10**keep:  # carried out of the first digit (or keep == 0)
            digits = "1"
            exponent += 1
        else:
            digits = str(kept).rjust(keep, "0") if keep else ""
    digits = digits.rstrip("0")
    if not digits:
        return ZERO_FORM
    return DecimalForm(negative, exponent, digits)


# --- Layouts -------------------------------------------------------------------------


def integer_part(form):
    e = form.exponent
    return form.digits[:e].ljust(e, "0")


def general_layout(form, precision):
    sign = "-" if form.negative else ""
    e, digits = form.exponent, form.digits
    if -3 <= e <= precision:
        if e >= 1:
            text = integer_part(form)
            if len(digits) > e:
                text += "." + digits[e:]
        else:
            text = "0"
            if digits:
                text += "." + "0" * -e + digits
        return sign + text
    text = digits[0]
    if len(digits) > 1:
        text += "." + digits[1:]
    return sign + text + "E" + str(e - 1)


def format_general(v):
    return general_layout(decimal_form(v, 15), 15)


def format_fixed(v, precision, decimals):
    precision = min(max(precision, 2), 18)
    decimals = min(decimals, 18)
    return fixed_layout(decimal_form(v, precision, decimals), precision, decimals)


def fixed_layout(form, precision, decimals):
    if form.exponent > precision:
        return general_layout(form, precision)
    text = "-" if form.negative else ""
    text += integer_part(form) if form.exponent >= 1 else "0"
    if decimals == 0:
        return text
    fraction = "0" * min(-form.exponent, decimals) if form.exponent < 0 else ""
    fraction += form.digits[max(form.exponent, 0) :]
    return text + "." + fraction.ljust(decimals, "0")


# --- Reading a text ---------------------------------------------------------------------

DIGITS = "0123456789"
EXPONENT_DIGIT_LIMIT = 500


def parse_number(text):
    """The extended value of the text, or None when the text fails."""
    at, end = 0, len(text)
    while at < end and text[at] == " ":
        at += 1
    negative = False
    if at < end and text[at] in "+-":
        negative = text[at] == "-"
        at += 1
    mantissa_digits = []
    fraction_count = 0
    seen = False
    while at < end and text[at] in DIGITS:
        mantissa_digits.append(int(text[at]))
        at += 1
        seen = True
    if at < end and text[at] == ".":
        at += 1
        seen = True
        while at < end and text[at] in DIGITS:
            mantissa_digits.append(int(text[at]))
            fraction_count += 1
            at += 1
    if not seen:
        return None
    exponent = 0
    if at < end and text[at] in "Ee":
        at += 1
        exponent_negative = False
        if at < end and text[at] in "+-":
            exponent_negative = text[at] == "-"
            at += 1
        while at < end and text[at] in DIGITS and exponent < EXPONENT_DIGIT_LIMIT:
            exponent = exponent * 10 + int(text[at])
            at += 1
        if exponent_negative:
            exponent = -exponent
    while at < end and text[at] == " ":
        at += 1
    if at != end:
        return None

    accumulated = zero()
    for digit in mantissa_digits:
        accumulated = add(multiply(accumulated, TEN), from_integer(digit))
        if accumulated.infinite:
            return None
    value = scale_pow10(accumulated, exponent - fraction_count)
    if value.infinite:
        return None
    return value.negated() if negative else value


# --- Building the cases -------------------------------------------------------------


def next_up(v):
    """The next larger magnitude (finite, not the largest)."""
    if v.significand == CARRY_BIT - 1:
        return Ext(v.negative, TOP_BIT, v.exp + 1)
    return Ext(v.negative, v.significand + 1, v.exp)


def next_down(v):
    """The next smaller magnitude (nonzero v)."""
    if v.significand == TOP_BIT and v.exp > MIN_EXP:
        return Ext(v.negative, CARRY_BIT - 1, v.exp - 1)
    return Ext(v.negative, v.significand - 1, v.exp)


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


LARGEST = Ext(False, CARRY_BIT - 1, MAX_EXP)
SMALLEST_NORMAL = Ext(False, TOP_BIT, MIN_EXP)
SMALLEST_SUBNORMAL = Ext(False, 1, MIN_EXP)


class Random:
    """A seeded generator that uses only getrandbits, whose sequence for a
    given seed does not change between Python versions."""

    def __init__(self, seed):
        import random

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
    s, exponent, _ = raw_digits(v)
    scaled = abs(v.exact()) * Fraction(10) ** (18 - exponent)
    whole, rest = divmod(scaled.numerator, scaled.denominator)
    if 2 * rest > scaled.denominator or (2 * rest == scaled.denominator and whole & 1):
        whole += 1
    if not TEN_17 <= whole < TEN_18:
        return None
    return round_raw_digits(v.negative, whole, exponent, precision, decimals)


class Table:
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


# The worked examples that pin the rules down; the reference must give
# exactly these texts and values before it may write a table.
WORKED_FIXED = [
    (Fraction(1, 3), 14, "0.33333333333333"),
    (Fraction(2, 3), 14, "0.66666666666667"),
    (Fraction(-2, 3), 14, "-0.66666666666667"),
    (Fraction(1, 7), 14, "0.14285714285714"),
    (0, 14, "0.00000000000000"),
    (7, 14, "7.00000000000000"),
    ("0.000123", 14, "0.00012300000000"),
    ("5E-15", 14, "0.00000000000001"),
    ("4.9E-15", 14, "0.00000000000000"),
    ("1E-20", 14, "0.00000000000000"),
    (Fraction(2000, 3), 12, "666.666666666667"),
    ("1234.5678", 11, "1234.56780000000"),
    ("-1234.5678", 10, "-1234.5678000000"),
    ("2.5", 0, "3"),
    ("-2.5", 0, "-3"),
    ("0.5", 0, "1"),
    ("-0.4", 0, "0"),
    ("0.125", 2, "0.13"),
    ("1.005", 2, "1.01"),
    ("2.675", 2, "2.68"),
    ("-0.004", 2, "0.00"),
    ("-0.006", 2, "-0.01"),
    (Fraction(1, 2) - Fraction(1, 2**65), 0, "1"),
    (1 - Fraction(1, 2**64), 14, "1.00000000000000"),
    ("9.99999999999999999", 14, "10.00000000000000"),
    ("123456789012345.6", 0, "123456789012346"),
    ("999999999999999", 0, "999999999999999"),
    ("999999999999999.9", 0, "1E15"),
    ("-99999999999999.95", 0, "-100000000000000"),
]

WORKED_GENERAL = [
    (0, "0"),
    ("0.1", "0.1"),
    ("-2.5", "-2.5"),
    (100, "100"),
    ("123.456", "123.456"),
    (Fraction(1, 3), "0.333333333333333"),
    (Fraction(2, 3), "0.666666666666667"),
    ("0.0001", "0.0001"),
    ("0.00012345", "0.00012345"),
    ("0.000099999999999999995", "0.0001"),
    ("0.00001", "1E-5"),
    ("-1.5E-7", "-1.5E-7"),
    ("1E-14", "1E-14"),
    ("999999999999999", "999999999999999"),
    ("999999999999999.5", "1E15"),
    ("1E15", "1E15"),
    ("1234567890123456", "1.23456789012346E15"),
    (2**63, "9.22337203685478E18"),
    ("1E100", "1E100"),
]

# None: the text fails; otherwise the exact value it must read as (before
# rounding to the nearest extended value), with "-0" for negative zero.
WORKED_PARSE = [
    ("0", "0"),
    ("-0", "-0"),
    ("12.", "12"),
    ("0.50", "0.5"),
    (".", "0"),
    ("-.", "-0"),
    ("+5", "5"),
    (" 7 ", "7"),
    ("5e3", "5000"),
    ("1E15", "1E15"),
    ("1E+2", "100"),
    ("1.5E-7", "1.5E-7"),
    ("1E", "1"),
    ("1E-", "1"),
    (".E5", "0"),
    ("", None),
    ("-", None),
    ("+", None),
    ("E5", None),
    ("1.0.5", None),
    ("1E15.", None),
    ("1E15.5", None),
    ("1 2", None),
    ("- 5", None),
    ("1,5", None),
    ("1E4933", None),
    ("1E5000", None),
]


def worked_examples(table):
    for value, decimals, expected in WORKED_FIXED:
        v = from_fraction(Fraction(value))
        assert format_fixed(v, 15, decimals) == expected, (value, decimals)
        table.fixed("worked", v, 15, decimals)
    point_three = add(nearest("0.1"), nearest("0.2"))
    assert format_fixed(point_three, 15, 14) == "0.30000000000000"
    table.fixed("worked", point_three, 15, 14)
    for value, expected in WORKED_GENERAL:
        v = from_fraction(Fraction(value))
        assert format_general(v) == expected, value
        table.general("worked", v)
    assert format_general(zero(True)) == "0"
    table.general("worked", zero(True))
    for text, value in WORKED_PARSE:
        result = parse_number(text)
        if value is None:
            assert result is None, text
        else:
            want = zero(True) if value == "-0" else nearest(value)
            assert result == want, text
        table.parse("worked", text)
    # 10**600 as the three factors give it, one rounding each.
    by_factors = multiply(multiply(power_of_ten(600 % 32), power_of_ten(64)), power_of_ten(512))
    assert parse_number("1E0600") == by_factors
    table.parse("worked", "1E0600")


def decimal(digits, exponent):
    """The exact number digits * 10**exponent."""
    return Fraction(int(digits)) * Fraction(10) ** exponent


def first_digit(rng):
    return DIGITS[rng.between(1, 9)]


def halfway_cases(table, rng):
    """Values at the half-way point of the 15th digit, and at the rint
    boundary of the 18th (raw digit ...499.5): which side wins is decided
    on the 18 raw digits, not on the exact value."""
    exponents = list(range(-20, 26)) + [-300, -120, -40, 40, 120, 300, -4000, 4000, -4930, 4931]
    for e in exponents:
        prefix = first_digit(rng) + rng.digits(14)
        at_15 = from_fraction(decimal(prefix + "5", e - 16))
        for v in around(at_15, 1):
            table.general("halfway", v)
        table.general("halfway", at_15.negated())
        at_18 = from_fraction(decimal(prefix + "4995", e - 19))
        for v in around(at_18, 2):
            table.general("halfway", v)
        table.general("halfway", at_18.negated())


def raw_tie_cases(table, rng):
    """S itself exactly half-way between two integers: the rounding to an
    integer goes to the even one (digits 16 to 18 of 499.5 become 500, of
    500.5 stay 500). Seventeen and eighteen digits show the tie itself."""

    def add_rows(v):
        table.general("raw-ties", v)
        table.fixed("raw-ties", v, 18, 18)
        table.fixed("raw-ties", v, 17, 17)

    for ending in ("499", "500", "498", "501", "999", "000"):
        for _ in range(4):
            # Below 2**57 the 18 digits come from S / 10, at or above it
            # straight from S: both end in a tie.
            m = int(first_digit(rng) + rng.digits(14) + ending)
            if m < 2**57 and rng.bits(1):
                m = int("1" + rng.digits(14) + ending)
            v = from_fraction(Fraction(2 * m + 1, 2))
            assert v.exact() == Fraction(2 * m + 1, 2)
            add_rows(v)
            add_rows(v.negated())
    for ending in ("5", "15", "25", "95"):
        for _ in range(3):
            # Integers of 19 digits ending in 5. Below 2**60 the estimate
            # gives S = v, 10**18 or more, and S / 10 is a tie; above it the
            # scaling itself divides by 10 and S is a tie.
            m = int("10" + rng.digits(17 - len(ending)) + ending)
            add_rows(from_integer(m))
            m = int(DIGITS[rng.between(2, 9)] + rng.digits(18 - len(ending)) + ending)
            add_rows(from_integer(m))
    # Ties at other magnitudes: v = q / 2**(j + 1) with v * 10**j a
    # half-integer of 18 digits.
    for j in range(1, 21):
        for _ in range(3):
            low = -(-2 * TEN_17 // 5**j)
            q = rng.between(low, 2 * TEN_18 // 5**j) | 1
            if q >= CARRY_BIT:
                continue
            v = from_fraction(Fraction(q, 2 ** (j + 1)))
            if v.exact() != Fraction(q, 2 ** (j + 1)):
                continue
            s, e, _ = raw_digits(v)
            if (abs(v.exact()) * Fraction(10) ** (18 - e)).denominator == 2:
                add_rows(v)


def carry_cases(table, rng):
    """Digits that carry out of nines, up to a new leading digit."""
    for e in list(range(-8, 22)) + [-200, 200, -4920, 4920]:
        below_carry = from_fraction(decimal("9" * 15 + "5", e - 16))
        for v in around(below_carry, 2):
            table.general("carry", v)
        table.general("carry", below_carry.negated())
        table.general("carry", from_fraction(decimal("9" * 18, e - 18)))
        table.general("carry", from_fraction(decimal("9" * 14 + "85", e - 16)))
        prefix = first_digit(rng) + rng.digits(8) + "99999"
        table.general("carry", from_fraction(decimal(prefix + "5", e - 15)))
    for decimals in range(0, 15):
        for integer_digits in (0, 1, 2, 15 - decimals - 1, 15 - decimals):
            if integer_digits < 0 or integer_digits + decimals > 15:
                continue
            nines = "9" * (integer_digits + decimals)
            v = from_fraction(decimal(nines + "5", -decimals - 1))
            for w in around(v, 1):
                table.fixed("carry", w, 15, decimals)
            table.fixed("carry", v.negated(), 15, decimals)
            prefix = first_digit(rng) + rng.digits(max(integer_digits + decimals - 3, 0)) + "99"
            table.fixed("carry", from_fraction(decimal(prefix + "5", -decimals - 1)), 15, decimals)


def bound_cases(table):
    """The switch between the fixed and the exponent form, taken after
    rounding: 0.0001 and 10**15 for the general text, E > P for the fixed."""
    centres = [
        "0.0001",
        "0.000099999999999999995",
        "0.0000999999999999999",
        "0.00009999999999999949",
        "0.00009999999999999950",
        "0.001",
        "0.00099999999999999995",
        "999999999999999",
        "999999999999999.4",
        "999999999999999.5",
        "999999999999999.49",
        "1E15",
        "1E14",
        "99999999999999.95",
        "1E16",
        "9999999999999999",
        "123456789012345",
        "1234567890123456",
    ]
    for text in centres:
        v = nearest(text)
        for w in around(v, 2):
            table.general("bounds", w)
        table.general("bounds", v.negated())
    for text in ("999999999999999.5", "999999999999999.4", "1E15", "99999999999999.95", "1E16"):
        v = nearest(text)
        for decimals in (0, 1, 2, 14):
            for w in around(v, 1):
                table.fixed("bounds", w, 15, decimals)
            table.fixed("bounds", v.negated(), 15, decimals)
    for precision, text in ((10, "9999999999.5"), (10, "1E10"), (2, "99.5"), (18, "999999999999999999.5")):
        v = nearest(text)
        for decimals in (0, 1, 3):
            for w in around(v, 1):
                table.fixed("bounds", w, precision, decimals)


def power_cases(table):
    """Powers of ten (the scaling factors among them) and of two."""
    powers = list(range(-40, 41)) + list(range(-4950, 4933, 61)) + [4931, 4932, -4931, -4932]
    for p in powers:
        v = from_fraction(Fraction(10) ** p)
        table.general("powers", v)
    for p in (-27, -28, -18, -17, -4, -3, 14, 15, 16, 17, 18, 19, 27, 28, 32, 512, 4608):
        for v in around(from_fraction(Fraction(10) ** p), 2):
            table.general("powers", v)
    for e in list(range(-70, 71)) + list(range(-16382, 16384, 997)) + [16383]:
        table.general("powers", from_fraction(Fraction(2) ** e))
    exponents = list(range(0, 32)) + [32 * j for j in range(1, 16)] + [512 * m for m in range(1, 10)]
    exponents += [33, 63, 545, 1023, 1536 + 480 + 31, 4607, 4609, 4930, 4931, 4932]
    for k in exponents:
        table.parse("powers", f"1E{k}")
        table.parse("powers", f"1E-{k}")
        table.parse("powers", f"7E{k}")


def extreme_cases(table, rng):
    """The largest values, the smallest normal ones and the subnormals."""
    values = around(LARGEST, 0)
    low = LARGEST
    for _ in range(3):
        low = next_down(low)
        values.append(low)
    values += around(SMALLEST_NORMAL, 2)
    values += [SMALLEST_SUBNORMAL, Ext(False, TOP_BIT - 1, MIN_EXP), Ext(False, 2**40, MIN_EXP)]
    values += [Ext(False, rng.bits(63), MIN_EXP) for _ in range(6)]
    for v in both_signs(values):
        table.general("extremes", v)
        table.fixed("extremes", v, 15, 14)
        table.fixed("extremes", v, 15, 0)
    for text in (
        "1.18973149535723176502E4932",
        "1.189731495357231765021E4932",
        "1.189731495357231765053E4932",
        "1.189731495357231765054E4932",
        "1.18973149535723E4932",
        "1.2E4932",
        "-1.18973149535723176502E4932",
        "3.36210314311209350626E-4932",
        "3.3621031431120935062E-4932",
        "3.64519953188247460253E-4951",
        "1.82259976594123730126E-4951",
        "1.8225997659412373012E-4951",
        "1.8225997659412373013E-4951",
        "3E-4951",
        "1E-4951",
        "-3.7E-4951",
        "5E-4952",
    ):
        table.parse("extremes", text)


def low_estimate_cases(table, rng):
    """Magnitudes below 10**-200 whose first estimate of E is one too high,
    so that S is computed a second time."""
    found = 0
    while found < 80:
        # The smallest value of a binade is the likeliest to be overestimated.
        v = Ext(bool(found & 1), TOP_BIT | (rng.bits(20) if found & 2 else 0), rng.between(-16382, -665) - 63)
        if raw_digits(v)[2]:
            table.general("low-estimate", v)
            found += 1


def scaling_cases(table, rng):
    """Values whose 18 raw digits come out otherwise than the exact scaled
    value would give them, and whose text the extended scaling therefore
    decides."""
    general_found = fixed_found = 0
    while general_found < 240:
        e = rng.between(-4931, 4932) if rng.below(4) else rng.between(-30, 45)
        prefix = first_digit(rng) + rng.digits(14)
        centre = from_fraction(decimal(prefix + "4995", e - 19))
        for v in around(centre, 4):
            exact = form_from_exact_scaling(v, 15)
            if exact is not None and general_layout(exact, 15) != format_general(v):
                table.general("scaling", v)
                general_found += 1
    while fixed_found < 120:
        decimals = rng.below(15)
        integer_digits = rng.below(16 - decimals)
        digits = first_digit(rng) + rng.digits(integer_digits + decimals - 1) if integer_digits + decimals else ""
        centre = from_fraction(decimal(digits + "4995", -decimals - 4))
        for v in around(centre, 4):
            exact = form_from_exact_scaling(v, 15, decimals)
            if exact is not None and fixed_layout(exact, 15, decimals) != format_fixed(v, 15, decimals):
                table.fixed("scaling", v, 15, decimals)
                fixed_found += 1
    # Raw digits that differ from the exact ones in the last place only.
    raw_found = 0
    while raw_found < 80:
        # From 1 upwards FormatFixed with 18 digits shows all raw digits.
        v = rng.normal(0, 16383)
        exact = form_from_exact_scaling(v, 18)
        if exact is not None and exact != decimal_form(v, 18):
            table.general("scaling", v)
            table.fixed("scaling", v, 18, 18)
            raw_found += 1


def fixed_cases(table, rng):
    """FormatFixed at the half-way point of the last decimal, values that
    round to zero, and precisions other than 15."""
    for decimals in range(0, 15):
        for integer_digits in (0, 1, 3, 15 - decimals):
            digits = rng.digits(integer_digits + decimals)
            v = from_fraction(decimal(digits + "5", -decimals - 1))
            for w in around(v, 1):
                table.fixed("fixed-halfway", w, 15, decimals)
            table.fixed("fixed-halfway", v.negated(), 15, decimals)
        # Half a unit of the last decimal, and the largest value below it.
        half = from_fraction(Fraction(5) * Fraction(10) ** (-decimals - 1))
        for w in both_signs(around(half, 2)):
            table.fixed("fixed-zero", w, 15, decimals)
        for text in ("4.9", "1", "0.99999999999999999"):
            v = from_fraction(Fraction(text) * Fraction(10) ** (-decimals - 1))
            table.fixed("fixed-zero", v, 15, decimals)
            table.fixed("fixed-zero", v.negated(), 15, decimals)
    for v in both_signs([nearest("1E-20"), nearest("1E-300"), SMALLEST_NORMAL]):
        table.fixed("fixed-zero", v, 15, 14)
    table.fixed("fixed-zero", zero(True), 15, 3)
    for precision in (2, 3, 5, 10, 17, 18):
        for decimals in (0, 1, 5, 10, 16, 17, 18):
            for _ in range(3):
                v = rng.normal(-70, 70)
                table.fixed("fixed-precision", v, precision, decimals)
    # A precision below 2 counts as 2, above 18 as 18; decimals above 18 as 18.
    for precision, decimals in ((0, 3), (1, 3), (1, 0), (19, 18), (40, 10), (15, 19), (18, 25)):
        for _ in range(4):
            v = rng.normal(-40, 70)
            table.fixed("fixed-precision", v, precision, decimals)


def random_cases(table, rng):
    """Random bit patterns over the whole range and where the calculator's
    results mostly lie."""
    for _ in range(500):
        table.general("random", rng.normal(-16382, 16383))
    for count in range(500):
        v = rng.normal(-60, 60)
        table.general("random", v)
        if count % 2:
            table.parse("parse-readback", format_general(v))
    for count in range(500):
        # The decimals the result commit asks for: 15 digits in all.
        v = rng.normal(-55, 49)
        integer = abs(v.exact()) // 1
        decimals = max(0, 15 - len(str(integer)))
        if rng.below(4) == 0:
            decimals = rng.below(15)
        table.fixed("random", v, 15, decimals)
        if count % 2:
            table.parse("parse-readback", format_fixed(v, 15, decimals))
    for _ in range(40):
        table.general("random", Ext(bool(rng.bits(1)), rng.bits(63) >> rng.below(63), MIN_EXP))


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


def parse_cases(table, rng):
    # Up to 19 digits and a scale within 27: one rounding, the nearest value.
    for _ in range(300):
        count = rng.between(1, 19)
        digits = rng.digits(count)
        point = rng.below(count + 1)
        fraction = count - point
        exponent = rng.between(-27 + fraction, 27 + fraction)
        text = digits[:point] + "." + digits[point:] + f"E{exponent}"
        assert parse_number(text) == from_fraction(decimal(digits, exponent - fraction)), text
        table.parse("parse-exact", text)

    # Long digit strings: the accumulation rounds once it passes 2**64.
    for text in (
        "18446744073709551615",
        "18446744073709551616",
        "18446744073709551617",
        "18446744073709551618",
        "18446744073709551619",
        "36893488147419103233",
        "36893488147419103235",
        "99999999999999999999",
        "12345678901234567890123456789",
        "0." + "3" * 40,
        "0." + "9" * 40,
        "0." + "0" * 100 + "1",
        "0" * 100 + "1.5",
        "1" + "0" * 300 + "E-300",
        "123456789012345678901234567890E-4960",
        "0." + "1" * 1000,
    ):
        table.parse("parse-long", text)
    for _ in range(60):
        v = rng.normal(-70, 70).magnitude()
        midpoint = (v.exact() + next_up(v).exact()) / 2
        text = exact_decimal_text(midpoint)
        table.parse("parse-long", text)
        for count in (20, 25, 30):
            table.parse("parse-long", first_significant_digits(text, count))
    # Thousands of digits: the largest value in full, the edge of the range.
    largest = str(LARGEST.exact().numerator)
    half_step = str(LARGEST.exact().numerator + 2 ** (MAX_EXP - 1))
    for text in (
        largest,
        half_step,
        "9" * 4932,
        "9" * 4933,
        "1" + "0" * 4932,
        "2" + "0" * 4932,
        "0." + "0" * 4950 + "1",
        "0." + "0" * 6000 + "1",
        "1." + "0" * 5200 + "1E4999",
    ):
        table.parse("parse-long", text)

    # Large exponents and the limit of 500 on the exponent digits.
    for text in (
        "1E4932",
        "9E4931",
        "1.1E4932",
        "12345E4928",
        "0.001E4935",
        "1E-4932",
        "1E-4940",
        "1E-4950",
        "1E-4999",
        "1E-5000",
        "1E4999",
        "1E499",
        "1E500",
        "1E0500",
        "1E5000",
        "1E+0499",
        "1E-0499",
        "1E00000000000000004931",
        "1E00000000000000004933",
        "0E4999",
        "0E5000",
        "-0E-4999",
        "12E-5119",
        "1.5E-5119",
        "0.0000000000000000000000000000000000000001E-4990",
        "1." + "0" * 200 + "1E-4999",
        "-1." + "0" * 130 + "1E-4999",
        # A scale of -5119 still divides; from -5120 on the result is zero
        # whatever the digits.
        "1" + "0" * 300 + "." + "0" * 120 + "E-4999",
        "1" + "0" * 300 + "." + "0" * 121 + "E-4999",
        "7" + "0" * 200 + "." + "0" * 100 + "E-4999",
        "-7" + "0" * 200 + "." + "0" * 121 + "E-4999",
    ):
        table.parse("parse-exponent", text)
    for _ in range(200):
        digits = first_digit(rng) + rng.digits(rng.below(19))
        point = rng.below(len(digits) + 1)
        exponent = rng.between(-4999, 4999)
        table.parse("parse-exponent", f"{digits[:point]}.{digits[point:]}E{exponent}")

    # The grammar: blanks, signs, the point and the exponent marker.
    for text in (
        "  12.5  ",
        " -3",
        "- 3",
        "+-3",
        "3-",
        "  ",
        ".5",
        "-.5E1",
        "5.",
        "5.e2",
        "5e",
        "5e+",
        "5E2 ",
        "5E 2",
        "5E2.",
        "E",
        ".",
        "-",
        "1e5e5",
        "0x10",
        "1_000",
        "١",
        "1..5",
        "+.E-",
        "007",
        "-000.000E000",
    ):
        table.parse("parse-syntax", text)

    # Random texts across the whole range.
    for _ in range(400):
        integer = rng.digits(rng.below(26))
        fraction = rng.digits(rng.below(26))
        text = integer + ("." + fraction if fraction or not integer else "")
        if rng.below(3):
            text += "E" + str(rng.between(-4960, 4940))
        if rng.bits(1):
            text = "-" + text
        table.parse("parse-random", text)
    # Subnormal results.
    for _ in range(40):
        v = Ext(False, rng.bits(63) >> rng.below(60), MIN_EXP)
        if v.is_zero():
            continue
        digits = str(v.exact().numerator * 10**4960 // v.exact().denominator)
        count = rng.between(3, 22)
        table.parse("parse-subnormal", f"{digits[0]}.{digits[1:count]}E{len(digits) - 4961}")


# --- The table file ---------------------------------------------------------------------

HEADER = """\
# Golden table of the number texts: FormatGeneral, FormatFixed and
# ParseNumber on values chosen where they are easy to get wrong.
# Written by tools/number_text_reference.py, an independent model of the
# extended arithmetic; do not edit by hand. To regenerate:
#     python3 tools/number_text_reference.py --write tests/data/number_text_golden.tsv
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
    halfway_cases(table, Random(1))
    raw_tie_cases(table, Random(2))
    carry_cases(table, Random(3))
    bound_cases(table)
    power_cases(table)
    extreme_cases(table, Random(4))
    low_estimate_cases(table, Random(5))
    scaling_cases(table, Random(6))
    fixed_cases(table, Random(7))
    random_cases(table, Random(8))
    parse_cases(table, Random(9))
    return table


def table_text(table):
    lines = [HEADER.rstrip("\n")]
    lines += ["\t".join(row) for row in table.rows]
    return "\n".join(lines) + "\n"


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
        counts = {}
        for row in table.rows:
            key = f"{row[0]} ({row[1]})"
            counts[key] = counts.get(key, 0) + 1
        for key, count in counts.items():
            print(f"{count:6d}  {key}", file=sys.stderr)
        print(f"{len(table.rows):6d}  rows in all", file=sys.stderr)
    if args.write:
        with open(args.write, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    elif args.check:
        with open(args.check, encoding="utf-8", newline="") as given:
            current = given.read()
        if current != text:
            for number, (want, have) in enumerate(zip(text.split("\n"), current.split("\n")), 1):
                if want != have:
                    print(f"{args.check}:{number}: differs from the generated table", file=sys.stderr)
                    print(f"  generated: {want[:200]}", file=sys.stderr)
                    print(f"  in file:   {have[:200]}", file=sys.stderr)
                    break
            else:
                print(f"{args.check}: length differs from the generated table", file=sys.stderr)
            print("regenerate with --write", file=sys.stderr)
            return 1
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
