"""The 80-bit extended format in exact integer arithmetic.

Every product, quotient, sum and rounding to an integer is computed exactly
and then rounded to a 64-bit significand, to nearest with ties to even, with
the format's exponent range and its subnormal values: what the x87 unit does
at 64-bit precision with its exceptions masked.
"""

from dataclasses import dataclass
from fractions import Fraction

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


# --- The 80-bit image --------------------------------------------------------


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
        assert significand < TOP_BIT, "pseudo-denormal images are not used"
        return Ext(negative, significand, MIN_EXP)
    assert biased < 0x7FFF and significand >= TOP_BIT, "only finite canonical images"
    return Ext(negative, significand, biased - 1 + MIN_EXP)


# --- Neighbours and the ends of the range ------------------------------------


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


LARGEST = Ext(False, CARRY_BIT - 1, MAX_EXP)
SMALLEST_NORMAL = Ext(False, TOP_BIT, MIN_EXP)
SMALLEST_SUBNORMAL = Ext(False, 1, MIN_EXP)
