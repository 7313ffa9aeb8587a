"""FormatGeneral and FormatFixed cases of the golden table."""

from fractions import Fraction

from reference.case_tools import (
    around,
    both_signs,
    decimal,
    first_digit,
    form_from_exact_scaling,
    nearest,
)
from reference.extended import (
    CARRY_BIT,
    LARGEST,
    MIN_EXP,
    SMALLEST_NORMAL,
    SMALLEST_SUBNORMAL,
    TOP_BIT,
    Ext,
    from_fraction,
    from_integer,
    next_down,
    zero,
)
from reference.number_text import (
    DIGITS,
    TEN_17,
    TEN_18,
    decimal_form,
    fixed_layout,
    format_fixed,
    format_general,
    general_layout,
    raw_digits,
)


def halfway_cases(table, rng):
    """Values at the half-way point of the 15th digit, and where S itself
    would end in ...499.5: which side wins is decided on the 18 raw digits,
    not on the exact value."""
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
            _, e, _ = raw_digits(v)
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
    for precision, text in (
        (10, "9999999999.5"),
        (10, "1E10"),
        (2, "99.5"),
        (18, "999999999999999999.5"),
    ):
        v = nearest(text)
        for decimals in (0, 1, 3):
            for w in around(v, 1):
                table.fixed("bounds", w, precision, decimals)


def power_cases(table):
    """Powers of ten and of two."""
    powers = list(range(-40, 41)) + list(range(-4950, 4933, 61)) + [4931, 4932, -4931, -4932]
    for p in powers:
        v = from_fraction(Fraction(10) ** p)
        table.general("powers", v)
    for p in (-27, -28, -18, -17, -4, -3, 14, 15, 16, 17, 18, 19, 27, 28, 32, 512, 4608):
        for v in around(from_fraction(Fraction(10) ** p), 2):
            table.general("powers", v)
    for e in list(range(-70, 71)) + list(range(-16382, 16384, 997)) + [16383]:
        table.general("powers", from_fraction(Fraction(2) ** e))


def extreme_cases(table, rng):
    """The largest values, the smallest normal ones and the subnormals."""
    values = [LARGEST]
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


def low_estimate_cases(table, rng):
    """Magnitudes below 10**-200 whose first estimate of E is one too high,
    so that S is computed a second time."""
    found = 0
    while found < 80:
        # The smallest value of a binade is the likeliest to be overestimated.
        significand = TOP_BIT | (rng.bits(20) if found & 2 else 0)
        v = Ext(bool(found & 1), significand, rng.between(-16382, -665) - 63)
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
        count = integer_digits + decimals
        digits = first_digit(rng) + rng.digits(count - 1) if count else ""
        centre = from_fraction(decimal(digits + "4995", -decimals - 4))
        for v in around(centre, 4):
            exact = form_from_exact_scaling(v, 15, decimals)
            text = format_fixed(v, 15, decimals)
            if exact is not None and fixed_layout(exact, 15, decimals) != text:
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
    round to zero, and precisions other than 15 (within 2 to 18, and
    decimals within 0 to 18: the range of arguments the rules define)."""
    for decimals in range(0, 15):
        for integer_digits in (0, 1, 3, 15 - decimals):
            digits = rng.digits(integer_digits + decimals)
            v = from_fraction(decimal(digits + "5", -decimals - 1))
            for w in around(v, 1):
                table.fixed("fixed-halfway", w, 15, decimals)
            table.fixed("fixed-halfway", v.negated(), 15, decimals)
        # Half a unit of the last decimal and its neighbours, and values below it.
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
