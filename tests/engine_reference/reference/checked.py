"""The calculator's floating-point setting on the exact extended model.

Every operation rounds once to 64 significand bits, to nearest with ties to
even. Invalid operation, division by zero and overflow stop the operation
with one of the failure kinds below; underflow and inexact results are not
failures (a tiny result becomes a subnormal value or zero)."""

from math import isqrt

from reference.extended import (
    SIGNIFICAND_BITS,
    add,
    divide,
    from_integer,
    multiply,
    rounded,
    zero,
)


class Failure(Exception):
    """A failure with the message the error box shows."""

    message = ""

    def __init__(self, message=None):
        super().__init__(message or self.message)
        if message is not None:
            self.message = message


class InvalidOp(Failure):
    message = "不正な浮動小数点数演算命令"


class ZeroDivide(Failure):
    message = "0 による浮動小数点数除算"


class Overflow(Failure):
    message = "浮動小数点数のオーバーフロー"


class ConvertError(Failure):
    def __init__(self, text):
        super().__init__(f"'{text}' は浮動小数点数ではありません")


ONE = from_integer(1)
TWO_63 = 1 << 63


def finite(v):
    if v.infinite:
        raise Overflow()
    return v


def plus(a, b):
    return finite(add(a, b))


def minus(a, b):
    return finite(add(a, b.negated()))


def times(a, b):
    return finite(multiply(a, b))


def over(a, b):
    if b.is_zero():
        raise InvalidOp() if a.is_zero() else ZeroDivide()
    return finite(divide(a, b))


def square_root(a):
    """The correctly rounded root; -0 gives -0, a value below zero fails."""
    if a.is_zero():
        return a
    if a.negative:
        raise InvalidOp()
    # Root of significand * 2**exp, with the exponent made even and enough
    # bits that a remainder can only mean "strictly between": then s + 1/2
    # rounds as the exact root does.
    significand, exp = a.significand, a.exp
    extra = 2 * SIGNIFICAND_BITS + 4 + (exp & 1)
    radicand = significand << extra
    root = isqrt(radicand)
    half_shift = (exp - extra) // 2
    if root * root == radicand:
        return rounded(False, root, 1, half_shift)
    return rounded(False, 2 * root + 1, 2, half_shift)


def is_negative(v):
    """Below zero; -0 is not."""
    return v.negative and not v.is_zero()


def truncated(v):
    """v cut toward zero, as a Python int (finite v)."""
    if v.exp >= 0:
        whole = v.significand << v.exp
    else:
        whole = v.significand >> -v.exp
    return -whole if v.negative else whole


def trunc_to_int64(v):
    """The signed 64-bit integer of v cut toward zero; fails when it does not fit."""
    if v.infinite:
        raise InvalidOp()
    whole = truncated(v)
    if not -TWO_63 <= whole < TWO_63:
        raise InvalidOp()
    return whole


def is_whole(v):
    """FracPart(v) equals zero."""
    if v.exp >= 0 or v.significand == 0:
        return True
    return v.significand & ((1 << -v.exp) - 1) == 0


def scaled_by_power_of_two(v, n):
    """v * 2**n rounded once (an exact scaling unless the result leaves the
    normal range)."""
    if v.is_zero():
        return v
    # Far beyond either end of the range the answer is known without
    # building a huge shift.
    if n > 40000:
        raise Overflow()
    if n < -40000:
        return zero(v.negative)
    return finite(rounded(v.negative, v.significand, 1, v.exp + n))
