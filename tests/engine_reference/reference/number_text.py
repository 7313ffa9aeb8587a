"""The decimal rules of the number texts on the extended model: scaling by
powers of ten, the 18 raw digits, rounding on them, the two layouts and the
reading of a text. Written from the rules, not from the engine's code."""

from dataclasses import dataclass
from functools import lru_cache

from reference.extended import (
    SIGNIFICAND_BITS,
    add,
    divide,
    from_integer,
    image_of,
    infinity,
    multiply,
    round_to_integer,
    zero,
)

# --- Power-of-ten scaling ----------------------------------------------------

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


# --- Decimal form ------------------------------------------------------------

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


# --- Layouts -----------------------------------------------------------------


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


# --- Reading a text ----------------------------------------------------------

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
