"""ParseNumber cases of the golden table."""

from reference.case_tools import (
    decimal,
    exact_decimal_text,
    first_digit,
    first_significant_digits,
)
from reference.extended import LARGEST, MAX_EXP, MIN_EXP, Ext, from_fraction, next_up
from reference.number_text import parse_number


def power_texts(table):
    """1E<k> for every scaling factor alone and for some of their products."""
    exponents = list(range(0, 32))
    exponents += [32 * j for j in range(1, 16)] + [512 * m for m in range(1, 10)]
    exponents += [33, 63, 545, 1023, 1536 + 480 + 31, 4607, 4609, 4930, 4931, 4932]
    for k in exponents:
        table.parse("powers", f"1E{k}")
        table.parse("powers", f"1E-{k}")
        table.parse("powers", f"7E{k}")


def extreme_texts(table):
    """Texts at the largest value, the smallest normal one and the subnormals."""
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


def exact_texts(table, rng):
    """Up to 19 digits and a scale within 27: one rounding, so the nearest
    extended value."""
    for _ in range(300):
        count = rng.between(1, 19)
        digits = rng.digits(count)
        point = rng.below(count + 1)
        fraction = count - point
        exponent = rng.between(-27 + fraction, 27 + fraction)
        text = digits[:point] + "." + digits[point:] + f"E{exponent}"
        assert parse_number(text) == from_fraction(decimal(digits, exponent - fraction)), text
        table.parse("parse-exact", text)


def long_texts(table, rng):
    """Long digit strings: the accumulation rounds once it passes 2**64, and
    leaves the range after 4933 integer digits."""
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
    # The exact midpoints between neighbouring values, in full and cut short.
    for _ in range(60):
        v = rng.normal(-70, 70).magnitude()
        midpoint = (v.exact() + next_up(v).exact()) / 2
        text = exact_decimal_text(midpoint)
        table.parse("parse-long", text)
        for count in (20, 25, 30):
            table.parse("parse-long", first_significant_digits(text, count))
    # Thousands of digits: the largest value in full, the edge of the range.
    largest = LARGEST.exact().numerator
    for text in (
        str(largest),
        str(largest + 2 ** (MAX_EXP - 1)),
        "9" * 4932,
        "9" * 4933,
        "1" + "0" * 4932,
        "2" + "0" * 4932,
        "0." + "0" * 4950 + "1",
        "0." + "0" * 6000 + "1",
        "1." + "0" * 5200 + "1E4999",
    ):
        table.parse("parse-long", text)


def exponent_texts(table, rng):
    """Large exponents, the limit of 500 on the exponent digits and the
    scale of -5120 from which the result is zero."""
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


def syntax_texts(table):
    """The grammar: blanks, signs, the point and the exponent marker."""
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


def random_texts(table, rng):
    """Random texts across the whole range, and texts of subnormal values."""
    for _ in range(400):
        integer = rng.digits(rng.below(26))
        fraction = rng.digits(rng.below(26))
        text = integer + ("." + fraction if fraction or not integer else "")
        if rng.below(3):
            text += "E" + str(rng.between(-4960, 4940))
        if rng.bits(1):
            text = "-" + text
        table.parse("parse-random", text)
    for _ in range(40):
        v = Ext(False, rng.bits(63) >> rng.below(60), MIN_EXP)
        if v.is_zero():
            continue
        digits = str(v.exact().numerator * 10**4960 // v.exact().denominator)
        count = rng.between(3, 22)
        table.parse("parse-subnormal", f"{digits[0]}.{digits[1:count]}E{len(digits) - 4961}")
