"""The x87 unit's transcendental instructions, correctly rounded.

Each function returns the exact real result rounded once to the nearest
extended value (ties to even, subnormals and overflow as `rounded` does).
The result is computed in integer fixed point with WORKING_BITS bits beyond
the result's own 64, scaled to the result's magnitude, so that a wrong
rounding needs the exact value to lie within 2**-WORKING_BITS of a halfway
point: it never happens in practice.

The sine, cosine and tangent are those of x * pi / UNIT_PI_66: the unit
reduces its argument by the 66-bit value of pi it keeps inside, exactly,
and then evaluates the function of the reduced argument nearly correctly.
Since UNIT_PI_66 is rational that reduction is exact here too, whatever the
size of x.
"""

import math
from fractions import Fraction
from functools import lru_cache

from reference.extended import (
    CARRY_BIT,
    MAX_EXP,
    MIN_EXP,
    SMALLEST_SUBNORMAL,
    infinity,
    next_down,
    next_up,
    rounded,
)

WORKING_BITS = 256
# Relative precision of every intermediate result, in bits.
PRECISION = 64 + WORKING_BITS
# The constants are kept to this many fraction bits; more is computed on demand.
_CONSTANT_BITS = 512
# Below this binary exponent a result is far under half the smallest subnormal:
# no more precision is worth computing.
_DEEPEST = -MIN_EXP + 64

# The unit's own pi: 0.C90FDAA22168C234C (hex) * 4, a 66-bit significand.
_UNIT_PI_SIGNIFICAND = 0xC90FDAA22168C234C >> 2
UNIT_PI_66 = Fraction(_UNIT_PI_SIGNIFICAND, 1 << 64)


# --- Fixed-point helpers ------------------------------------------------------


def _arctan_inverse(n, bits):
    """atan(1/n) * 2**bits, truncated, for an integer n > 1."""
    total = 0
    power = (1 << bits) // n
    n2 = n * n
    k = 0
    while power:
        term = power // (2 * k + 1)
        total += -term if k & 1 else term
        power //= n2
        k += 1
    return total


def _atanh_inverse(n, bits):
    """atanh(1/n) * 2**bits, truncated, for an integer n > 1."""
    total = 0
    power = (1 << bits) // n
    n2 = n * n
    k = 0
    while power:
        total += power // (2 * k + 1)
        power //= n2
        k += 1
    return total


@lru_cache(maxsize=None)
def _pi_computed(bits):
    guard = 16
    scaled = 16 * _arctan_inverse(5, bits + guard) - 4 * _arctan_inverse(239, bits + guard)
    return scaled >> guard


@lru_cache(maxsize=None)
def _ln2_computed(bits):
    guard = 16
    return (2 * _atanh_inverse(3, bits + guard)) >> guard


@lru_cache(maxsize=None)
def _ln10_computed(bits):
    # ln 10 = 3 ln 2 + ln(5/4), and ln(5/4) = 2 atanh(1/9).
    guard = 16
    scaled = 6 * _atanh_inverse(3, bits + guard) + 2 * _atanh_inverse(9, bits + guard)
    return scaled >> guard


def _pi_fixed(bits):
    """floor(pi * 2**bits) within one unit."""
    if bits <= _CONSTANT_BITS:
        return _pi_computed(_CONSTANT_BITS) >> (_CONSTANT_BITS - bits)
    return _pi_computed(bits)


def _ln2_fixed(bits):
    if bits <= _CONSTANT_BITS:
        return _ln2_computed(_CONSTANT_BITS) >> (_CONSTANT_BITS - bits)
    return _ln2_computed(bits)


def _shifted(value, shift):
    """value * 2**shift, truncated toward zero."""
    if shift >= 0:
        return value << shift
    return value >> -shift if value >= 0 else -((-value) >> -shift)


def _to_ext(value, bits):
    """The extended value nearest to value / 2**bits."""
    return rounded(value < 0, abs(value), 1, -bits)


def _magnitude_exponent(significand, exp):
    """e with 2**(e-1) <= significand * 2**exp < 2**e (significand > 0)."""
    return significand.bit_length() + exp


# --- Constants ----------------------------------------------------------------

PI_EXTENDED = _to_ext(_pi_fixed(PRECISION), PRECISION)
LN_2 = _to_ext(_ln2_fixed(PRECISION), PRECISION)
LOG2_E = rounded(False, 1 << PRECISION, _ln2_fixed(PRECISION), 0)
LOG10_2 = rounded(False, _ln2_fixed(PRECISION), _ln10_computed(PRECISION), 0)


# --- Sine, cosine and tangent of x * pi / UNIT_PI_66 ---------------------------


def _sin_cos_fixed(r, bits):
    """sin r and cos r * 2**bits for |r| = |r / 2**bits| <= pi / 4."""
    r2 = (r * r) >> bits
    sine = term = abs(r)
    n = 1
    negative = False
    while term:
        term = ((term * r2) >> bits) // ((n + 1) * (n + 2))
        negative = not negative
        sine += -term if negative else term
        n += 2
    cosine = term = 1 << bits
    n = 0
    negative = False
    while term:
        term = ((term * r2) >> bits) // ((n + 1) * (n + 2))
        negative = not negative
        cosine += -term if negative else term
        n += 2
    return (-sine if r < 0 else sine), cosine


def _reduced(x):
    """(k, r, bits) with |x| * pi / UNIT_PI_66 = k * pi / 2 + r / 2**bits,
    |r / 2**bits| <= pi / 4, for finite nonzero x."""
    m, e = x.significand, x.exp
    # k = round(2 |x| / P) with P = S / 2**64, i.e. m * 2**(e + 65) / S.
    if _magnitude_exponent(m, e) <= -1:
        k = 0
    else:
        shift = e + 65
        if shift >= 0:
            num, den = m << shift, _UNIT_PI_SIGNIFICAND
        else:
            num, den = m, _UNIT_PI_SIGNIFICAND << -shift
        k = (2 * num + den) // (2 * den)
    # y = |x| - k * P / 2 = Y / 2**d, exactly: P / 2 = S / 2**65.
    d = max(-e, 65)
    y = (m << (e + d)) - ((k * _UNIT_PI_SIGNIFICAND) << (d - 65))
    # r = y * pi / P = Y * 2**64 * pi / (S * 2**d); pi / P is close to 1.
    bits = PRECISION + 8 + max(0, d - abs(y).bit_length() + 2)
    pi_bits = PRECISION + 16
    product = abs(y) * _pi_fixed(pi_bits) << (bits + 64)
    r = product // (_UNIT_PI_SIGNIFICAND << (d + pi_bits))
    return k, (-r if y < 0 else r), bits


def sin_unit(x):
    """sin(x * pi / UNIT_PI_66), finite x with |x| < 2**63."""
    if x.is_zero():
        return x
    k, r, bits = _reduced(x)
    sine, cosine = _sin_cos_fixed(r, bits)
    value = (sine, cosine, -sine, -cosine)[k & 3]
    result = _to_ext(value, bits)
    return result.negated() if x.negative else result


def cos_unit(x):
    """cos(x * pi / UNIT_PI_66), finite x with |x| < 2**63."""
    if x.is_zero():
        return rounded(False, 1, 1, 0)
    k, r, bits = _reduced(x)
    sine, cosine = _sin_cos_fixed(r, bits)
    value = (cosine, -sine, -cosine, sine)[k & 3]
    return _to_ext(value, bits)


def tan_unit(x):
    """tan(x * pi / UNIT_PI_66), finite x with |x| < 2**63."""
    if x.is_zero():
        return x
    k, r, bits = _reduced(x)
    sine, cosine = _sin_cos_fixed(r, bits)
    # tan(r + pi/2) = -cos r / sin r; r is never 0 for a nonzero x, as P / 2
    # needs 65 significant bits.
    num, den = (sine, cosine) if k % 2 == 0 else (-cosine, sine)
    negative = ((num < 0) != (den < 0)) != x.negative
    return rounded(negative, abs(num), abs(den), 0)


# --- Arctangent ---------------------------------------------------------------


def _arctan_fixed(z, bits):
    """atan(z / 2**bits) * 2**bits for 0 <= z <= 2**bits."""
    one = 1 << bits
    halvings = 0
    # atan z = 2 atan(z / (1 + sqrt(1 + z*z))): shrink z until the series is short.
    while z > one >> 10:
        root = math.isqrt((one << bits) + z * z)
        z = (z << bits) // (one + root)
        halvings += 1
    z2 = (z * z) >> bits
    total = power = z
    n = 1
    negative = False
    while power:
        power = (power * z2) >> bits
        negative = not negative
        term = power // (2 * n + 1)
        total += -term if negative else term
        n += 1
    return total << halvings


def arctan2(a, b):
    """The angle in (-pi, pi] of the point (b, a): the unit's fpatan with
    ST1 = a and ST0 = b. Finite a and b, not both zero; signed zeros as in
    C's atan2: (+-0, b > 0) gives +-0, (+-0, b < 0) gives +-pi."""
    assert not (a.is_zero() and b.is_zero())
    steep = not a.is_zero() and (b.is_zero() or _compare_magnitude(a, b) > 0)
    if steep:
        # theta = pi/2 - atan(|b| / |a|), in (pi/4, pi/2].
        bits = PRECISION + 16
        z = _ratio_fixed(b, a, bits)
        theta = (_pi_fixed(bits) >> 1) - _arctan_fixed(z, bits)
    else:
        # theta = atan(|a| / |b|), in [0, pi/4], close to the ratio itself.
        depth = 0
        if not a.is_zero() and not b.negative:
            depth = _magnitude_exponent(b.significand, b.exp)
            depth -= _magnitude_exponent(a.significand, a.exp)
            depth = min(max(depth, 0), _DEEPEST)
        bits = PRECISION + 16 + depth
        z = _ratio_fixed(a, b, bits)
        theta = _arctan_fixed(z, bits)
    if b.negative:
        theta = _pi_fixed(bits) - theta
    return rounded(a.negative, theta, 1, -bits)


def _compare_magnitude(a, b):
    left = a.significand << max(a.exp - b.exp, 0)
    right = b.significand << max(b.exp - a.exp, 0)
    return (left > right) - (left < right)


def _ratio_fixed(a, b, bits):
    """|a| / |b| * 2**bits, truncated (b nonzero)."""
    shift = bits + a.exp - b.exp
    if shift >= 0:
        return (a.significand << shift) // b.significand
    return a.significand // (b.significand << -shift)


# --- Logarithm ----------------------------------------------------------------


def _log2_fixed(significand, exp):
    """(log2(significand * 2**exp) * 2**bits, bits), or (n, None) when the
    logarithm is the integer n (a power of two)."""
    width = significand.bit_length()
    n = width + exp
    c = width
    # Keep u = significand / 2**c in [1/sqrt 2, sqrt 2).
    if 2 * significand * significand < 1 << (2 * width):
        c -= 1
        n -= 1
    difference = significand - (1 << c)
    if difference == 0:
        return n, None
    bits = PRECISION + 8
    if n == 0:
        # log2 u alone is the result: keep its precision relative to its size.
        bits += c + 2 - abs(difference).bit_length()
    # ln u = 2 atanh(s) with s = (u - 1) / (u + 1), |s| <= 0.172.
    s = (abs(difference) << bits) // (significand + (1 << c))
    s2 = (s * s) >> bits
    total = power = s
    k = 1
    while power:
        power = (power * s2) >> bits
        total += power // (2 * k + 1)
        k += 1
    ln_u = 2 * total if difference > 0 else -2 * total
    return (n << bits) + (ln_u << bits) // _ln2_fixed(bits), bits


def y_log2x(y, x):
    """y * log2(x) for finite y and finite x > 0: the unit's fyl2x.

    A zero result has the sign of the product y * log2(x), with log2(1) = +0:
    y * log2(1) is zero with the sign of y, and a zero y gives a zero with
    the sign of y flipped when x < 1."""
    assert not x.negative and not x.is_zero() and not x.infinite
    logarithm, bits = _log2_fixed(x.significand, x.exp)
    # An integer logarithm (bits None) makes the product exact before its rounding.
    negative = y.negative != (logarithm < 0)
    return rounded(negative, y.significand * abs(logarithm), 1, y.exp - (bits or 0))


# --- Exponential --------------------------------------------------------------


def exp2m1(f):
    """2**f - 1 for finite f with |f| <= 1: the unit's f2xm1; +-0 gives +-0."""
    if f.is_zero():
        return f
    m, e = f.significand, f.exp
    depth = min(max(0, -_magnitude_exponent(m, e)), _DEEPEST)
    bits = PRECISION + 8 + depth
    # t = f ln 2, to a precision relative to its own size.
    ln2_bits = PRECISION + 8
    magnitude = _shifted(m * _ln2_fixed(ln2_bits), e + bits - ln2_bits)
    # |expm1 t| = |t| + t^2/2! + |t|^3/3! + ..., or for t < 0
    # |t| - t^2/2! + |t|^3/3! - ...
    total = term = magnitude
    n = 1
    while term:
        n += 1
        term = (term * magnitude >> bits) // n
        total += -term if f.negative and n % 2 == 0 else term
    return rounded(f.negative, total, 1, -bits)


# --- The tolerance of one unit in the last place --------------------------------


def ulp_neighbours(v):
    """[below, v, above]: the extended values one step below and above a finite
    v in value order. Next to zero they are the smallest subnormals of either
    sign; beyond the largest finite value, infinity."""
    assert not v.infinite
    if v.is_zero():
        return [SMALLEST_SUBNORMAL.negated(), v, SMALLEST_SUBNORMAL]
    smaller = next_down(v)
    if v.significand == CARRY_BIT - 1 and v.exp == MAX_EXP:
        larger = infinity(v.negative)
    else:
        larger = next_up(v)
    return [larger, v, smaller] if v.negative else [smaller, v, larger]

