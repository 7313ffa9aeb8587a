"""The worked examples that pin the rules down. The reference must give
exactly these texts and values before it may write a table, and they open
the table."""

from fractions import Fraction

from reference.case_tools import nearest
from reference.extended import add, from_fraction, multiply, zero
from reference.number_text import format_fixed, format_general, parse_number, power_of_ten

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
