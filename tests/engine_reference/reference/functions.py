"""The calculator's functions, each built from the same steps as the
calculator builds it: exact extended operations (checked.py) around one or
two steps of the floating-point unit's transcendental instructions.

How each is modelled:
- SIN, COS, TAN: the unit reduces its argument with pi rounded to 66 bits,
  so its result is modelled as the correctly rounded function of
  x * pi / P, P being that 66-bit pi (transcendental.py); this reproduces
  the unit in almost every case, for large arguments too. A magnitude of
  2**63 or more gives 0 for SIN and COS and an invalid operation for TAN.
- ASIN, ACOS: w = sqrt(1 - x * x), three exact operations, then the
  correctly rounded angle of (w, x) or (x, w).
- ATAN: the correctly rounded angle of (1, x).
- LN, LOG: the built-in constant (ln 2, log10 2) times log2 x, correctly
  rounded once.
- e^X: t = x * log2 e, n = t rounded to an integer, f = t - n, all exact;
  2**f - 1 correctly rounded; + 1 exact; scaled by 2**n.
- Y^X: the power's rules in order; the integral power is repeated exact
  multiplication; otherwise e^(x * ln y), with LN and e^X as above.

The unit's transcendental instructions are not correctly rounded in every
case. Each such step therefore passes its correctly rounded value through
`pick`, which the caller may use to take a neighbour one unit in the last
place away instead; `nearest` keeps the value itself. Everything before and
after that step is exact and checked as it is."""

from reference import transcendental
from reference.checked import (
    ONE,
    InvalidOp,
    ZeroDivide,
    is_whole,
    minus,
    over,
    plus,
    scaled_by_power_of_two,
    square_root,
    times,
    truncated,
)
from reference.extended import from_integer, round_to_integer, zero

PI = transcendental.PI_EXTENDED
INTEGRAL_POWER_LIMIT = 2147483647


def nearest(value):
    return value


def beyond_unit_range(x):
    """A magnitude of 2**63 or more, where the unit's periodic functions stop."""
    return x.exp + x.significand.bit_length() > 63


def sine(x, pick):
    if beyond_unit_range(x):
        return zero()
    return pick(transcendental.sin_unit(x))


def cosine(x, pick):
    if beyond_unit_range(x):
        return zero()
    return pick(transcendental.cos_unit(x))


def tangent(x, pick):
    if beyond_unit_range(x):
        raise InvalidOp()
    return pick(transcendental.tan_unit(x))


def complement_root(x):
    """sqrt(1 - x * x), each step an extended operation."""
    return square_root(minus(ONE, times(x, x)))


def arcsine(x, pick):
    return pick(transcendental.arctan2(x, complement_root(x)))


def arccosine(x, pick):
    return pick(transcendental.arctan2(complement_root(x), x))


def arctangent(x, pick):
    return pick(transcendental.arctan2(x, ONE))


def constant_times_log2(constant, x, pick):
    if x.is_zero():
        raise ZeroDivide()
    if x.negative:
        raise InvalidOp()
    return pick(transcendental.y_log2x(constant, x))


def natural_log(x, pick):
    return constant_times_log2(transcendental.LN_2, x, pick)


def common_log(x, pick):
    return constant_times_log2(transcendental.LOG10_2, x, pick)


def exponential(x, pick):
    t = times(x, transcendental.LOG2_E)
    n = round_to_integer(t)
    f = minus(t, from_integer(n))
    return scaled_by_power_of_two(plus(pick(transcendental.exp2m1(f)), ONE), n)


def integral_power(base, n):
    result, m = ONE, abs(n)
    while m:
        if m & 1:
            result = times(result, base)
        m >>= 1
        if m:
            base = times(base, base)
    return over(ONE, result) if n < 0 else result


def power(base, exponent, pick):
    if exponent.is_zero():
        return ONE
    if base.is_zero() and not exponent.negative:
        return zero()
    if is_whole(exponent) and abs(truncated(exponent)) <= INTEGRAL_POWER_LIMIT:
        return integral_power(base, truncated(exponent))
    # LN refuses a base below zero (invalid) and zero (division by zero).
    return exponential(times(exponent, natural_log(base, pick)), pick)
