#!/usr/bin/env python3
"""Checks of the correctly rounded transcendental functions.

The expectations come from outside the module: the published images of the
unit's constants and of its internal pi, the hexadecimal digits of pi,
Python's decimal module (its ln and exp are correctly rounded, and sine,
cosine and arctangent are summed here as plain series, after a reduction
by the true pi), the math module at double precision, and identities.

    python3 tests/engine_reference/reference/transcendental_test.py
    cd tools && python3 -m unittest reference.transcendental_test
"""

import math
import os
import random
import sys
import unittest
from decimal import ROUND_HALF_EVEN, Decimal, localcontext
from fractions import Fraction

# Run from a source tree that may be read-only: no __pycache__ beside the code.
sys.dont_write_bytecode = True
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from reference.extended import (  # noqa: E402
    CARRY_BIT,
    LARGEST,
    MIN_EXP,
    SMALLEST_NORMAL,
    SMALLEST_SUBNORMAL,
    TOP_BIT,
    Ext,
    from_fraction,
    from_image,
    image_of,
    infinity,
    zero,
)
from reference.transcendental import (  # noqa: E402
    LN_2,
    LOG2_E,
    LOG10_2,
    PI_EXTENDED,
    UNIT_PI_66,
    arctan2,
    cos_unit,
    exp2m1,
    sin_unit,
    tan_unit,
    ulp_neighbours,
    y_log2x,
)

# The fraction digits of pi in hexadecimal, 512 bits of them.
PI_HEX_FRACTION = (
    "243F6A8885A308D313198A2E03707344A4093822299F31D0082EFA98EC4E6C89"
    "452821E638D01377BE5466CF34E90C6CC0AC29B7C97C50DD3F84D5B5B5470917"
)
PI_FRACTION = 3 + Fraction(int(PI_HEX_FRACTION, 16), 16 ** len(PI_HEX_FRACTION))
# The processor manuals give the internal pi as 0.C90FDAA22168C234C (hex) * 2**2.
MANUAL_UNIT_PI = Fraction(0xC90FDAA22168C234C, 1 << 68) * 4

DIGITS = 160
ONE = from_fraction(1)


def decimal_of(value):
    """A Fraction or finite Ext as a Decimal of the current precision."""
    if isinstance(value, Ext):
        value = value.exact()
    return Decimal(value.numerator) / Decimal(value.denominator)


def nearest(reference):
    """The extended value nearest to a Decimal reference value."""
    return from_fraction(Fraction(reference))


def random_ext(rng, low_exp, high_exp, negative=None):
    """A normal value with a random 64-bit significand and exp in [low, high]."""
    sign = rng.random() < 0.5 if negative is None else negative
    return Ext(sign, rng.getrandbits(63) | TOP_BIT, rng.randint(low_exp, high_exp))


def random_subnormal(rng, negative=None):
    sign = rng.random() < 0.5 if negative is None else negative
    return Ext(sign, rng.getrandbits(rng.randint(1, 63)) | 1, MIN_EXP)


# --- Slow reference values in decimal ----------------------------------------


def series_sin_cos(r):
    """sin r and cos r by their Taylor series, for |r| <= pi / 4."""
    r2 = r * r
    sine = term = r
    n = 1
    while abs(term) > abs(sine).scaleb(-DIGITS - 5):
        term = -term * r2 / ((n + 1) * (n + 2))
        sine += term
        n += 2
    cosine = term = Decimal(1)
    n = 0
    while abs(term) > Decimal(1).scaleb(-DIGITS - 5):
        term = -term * r2 / ((n + 1) * (n + 2))
        cosine += term
        n += 2
    return sine, cosine


def reference_trig(x):
    """(sin, cos, tan) of x * pi / UNIT_PI_66, reduced by the true pi."""
    with localcontext() as context:
        context.prec = DIGITS
        pi = decimal_of(PI_FRACTION)
        t = decimal_of(x) * pi / decimal_of(MANUAL_UNIT_PI)
        half_pi = pi / 2
        k = int((t / half_pi).to_integral_value(rounding=ROUND_HALF_EVEN))
        sine, cosine = series_sin_cos(t - k * half_pi)
        sine, cosine = [(sine, cosine), (cosine, -sine), (-sine, -cosine), (-cosine, sine)][k % 4]
        return sine, cosine, sine / cosine


def reference_arctan(z):
    """atan z for 0 <= z <= 1, by Euler's series in z*z / (1 + z*z)."""
    if z == 0:
        return z
    w = z * z / (1 + z * z)
    term = total = z / (1 + z * z)
    n = 0
    while term > total.scaleb(-DIGITS - 5):
        n += 1
        term = term * w * (2 * n) / (2 * n + 1)
        total += term
    return total


def reference_arctan2(a, b):
    with localcontext() as context:
        context.prec = DIGITS
        pi = decimal_of(PI_FRACTION)
        da, db = abs(decimal_of(a)), abs(decimal_of(b))
        if da <= db:
            theta = reference_arctan(da / db)
        else:
            theta = pi / 2 - reference_arctan(db / da)
        if b.negative:
            theta = pi - theta
        return -theta if a.negative else theta


def reference_y_log2x(y, x):
    with localcontext() as context:
        context.prec = DIGITS
        return decimal_of(y) * decimal_of(x).ln() / Decimal(2).ln()


def reference_exp2m1(f):
    with localcontext() as context:
        context.prec = DIGITS
        g = decimal_of(f)
        if g.adjusted() < -60:
            # The first terms of the series are plenty so close to zero.
            t = g * Decimal(2).ln()
            return t + t * t / 2 + t * t * t / 6
        # 2**g - 1 cancels about -log10|g| digits: carry that many more.
        context.prec = DIGITS - g.adjusted()
        return (g * Decimal(2).ln()).exp() - 1


def double_ulp(value):
    return math.ulp(value) if value else math.ulp(0.0)


# --- The constants -------------------------------------------------------------


class Constants(unittest.TestCase):
    def test_constants_have_the_published_images(self):
        for name, value, image in [
            ("pi", PI_EXTENDED, "4000C90FDAA22168C235"),
            ("ln 2", LN_2, "3FFEB17217F7D1CF79AC"),
            ("log2 e", LOG2_E, "3FFFB8AA3B295C17F0BC"),
            ("log10 2", LOG10_2, "3FFD9A209A84FBCFF799"),
        ]:
            with self.subTest(name):
                self.assertEqual(image_of(value), image)

    def test_unit_pi_is_the_manuals_66_bit_value(self):
        self.assertEqual(Fraction(UNIT_PI_66), MANUAL_UNIT_PI)
        # It is pi rounded to 66 significant bits (in [2, 4): steps of 2**-64).
        self.assertEqual(MANUAL_UNIT_PI, Fraction(round(PI_FRACTION * (1 << 64)), 1 << 64))

    def test_pi_is_the_nearest_extended_value(self):
        self.assertEqual(PI_EXTENDED, from_fraction(PI_FRACTION))


# --- Exact results and signed zeros --------------------------------------------


class ExactCases(unittest.TestCase):
    def test_zero_arguments_keep_their_sign(self):
        for name, function, argument, expected in [
            ("sin +0", sin_unit, zero(), zero()),
            ("sin -0", sin_unit, zero(True), zero(True)),
            ("tan +0", tan_unit, zero(), zero()),
            ("tan -0", tan_unit, zero(True), zero(True)),
            ("cos +0", cos_unit, zero(), ONE),
            ("cos -0", cos_unit, zero(True), ONE),
            ("2**+0 - 1", exp2m1, zero(), zero()),
            ("2**-0 - 1", exp2m1, zero(True), zero(True)),
        ]:
            with self.subTest(name):
                self.assertEqual(function(argument), expected)

    def test_arctan2_on_the_axes_and_the_diagonal(self):
        pi = PI_EXTENDED
        half_pi = Ext(False, pi.significand, pi.exp - 1)
        quarter_pi = Ext(False, pi.significand, pi.exp - 2)
        for a, b, expected in [
            (zero(), ONE, zero()),
            (zero(True), ONE, zero(True)),
            (zero(), ONE.negated(), pi),
            (zero(True), ONE.negated(), pi.negated()),
            (ONE, zero(), half_pi),
            (ONE, zero(True), half_pi),
            (ONE.negated(), zero(), half_pi.negated()),
            (ONE.negated(), zero(True), half_pi.negated()),
            (ONE, ONE, quarter_pi),
            (LARGEST, LARGEST, quarter_pi),
            (SMALLEST_SUBNORMAL, SMALLEST_SUBNORMAL, quarter_pi),
            (ONE.negated(), ONE.negated(), from_fraction(-3 * PI_FRACTION / 4)),
            (SMALLEST_SUBNORMAL, LARGEST, zero()),
            (SMALLEST_SUBNORMAL.negated(), LARGEST.negated(), pi.negated()),
            (LARGEST, SMALLEST_SUBNORMAL.negated(), half_pi),
        ]:
            with self.subTest(a=image_of(a), b=image_of(b)):
                self.assertEqual(image_of(arctan2(a, b)), image_of(expected))

    def test_logarithm_of_a_power_of_two_is_exact(self):
        three = from_fraction(3)
        for y, x, expected in [
            (three, from_fraction(8), from_fraction(9)),
            (three, from_fraction(Fraction(1, 1024)), from_fraction(-30)),
            (LN_2, SMALLEST_SUBNORMAL, from_fraction(LN_2.exact() * MIN_EXP)),
            (LOG10_2, SMALLEST_NORMAL, from_fraction(LOG10_2.exact() * (MIN_EXP + 63))),
            (LOG10_2, Ext(False, TOP_BIT, 16320), from_fraction(LOG10_2.exact() * 16383)),
            # A product that needs a rounding: the 65-bit 3 * (2**64 - 1).
            (
                Ext(False, CARRY_BIT - 1, -63),
                from_fraction(8),
                from_fraction(Fraction(3 * (CARRY_BIT - 1), 1 << 63)),
            ),
            (LARGEST, from_fraction(4), infinity()),
            (LARGEST, from_fraction(Fraction(1, 4)), infinity(True)),
        ]:
            with self.subTest(y=image_of(y), x=image_of(x)):
                self.assertEqual(y_log2x(y, x), expected)

    def test_logarithm_zero_has_the_sign_of_the_product(self):
        half = from_fraction(Fraction(1, 2))
        for y, x, negative in [
            (LN_2, ONE, False),
            (LN_2.negated(), ONE, True),
            (zero(), ONE, False),
            (zero(True), ONE, True),
            (zero(), half, True),
            (zero(True), half, False),
            (zero(), from_fraction(3), False),
        ]:
            with self.subTest(y=image_of(y), x=image_of(x)):
                self.assertEqual(y_log2x(y, x), zero(negative))

    def test_exp2m1_at_the_ends_of_its_range(self):
        self.assertEqual(exp2m1(ONE), ONE)
        self.assertEqual(exp2m1(ONE.negated()), from_fraction(Fraction(-1, 2)))


# --- Correct rounding against the decimal reference ------------------------------


def trig_arguments(rng):
    """Ordinary, huge and tiny arguments, and ones next to multiples of P/2
    where the reduction cancels most bits."""
    values = [random_ext(rng, -80, -1) for _ in range(60)]
    values += [random_ext(rng, -62, -1) for _ in range(60)]
    values += [random_subnormal(rng) for _ in range(5)]
    values += [random_ext(rng, -16445, -16000) for _ in range(5)]
    for _ in range(40):
        k = rng.getrandbits(rng.randint(1, 60)) + 1
        near = from_fraction(k * MANUAL_UNIT_PI / 2)
        values.append(near.negated() if rng.random() < 0.5 else near)
    return values


class CorrectRounding(unittest.TestCase):
    """Every result is the extended value nearest to a reference computed
    with 160 decimal digits."""

    def check(self, name, result, reference, seed):
        expected = nearest(reference)
        self.assertEqual(image_of(result), image_of(expected), f"{name}, seed {seed}")

    def test_sin_cos_tan(self):
        seed = 1001
        for x in trig_arguments(random.Random(seed)):
            sine, cosine, tangent = reference_trig(x)
            with self.subTest(x=image_of(x)):
                self.check("sin", sin_unit(x), sine, seed)
                self.check("cos", cos_unit(x), cosine, seed)
                self.check("tan", tan_unit(x), tangent, seed)

    def test_arctan2(self):
        seed = 1002
        rng = random.Random(seed)
        pairs = [(random_ext(rng, -70, -58), random_ext(rng, -70, -58)) for _ in range(150)]
        pairs += [
            (random_ext(rng, -16445, 16320), random_ext(rng, -16445, 16320)) for _ in range(40)
        ]
        pairs += [(random_subnormal(rng), random_ext(rng, -16445, -16300)) for _ in range(10)]
        pairs += [(random_ext(rng, -200, 0), random_subnormal(rng)) for _ in range(10)]
        for a, b in pairs:
            with self.subTest(a=image_of(a), b=image_of(b)):
                self.check("arctan2", arctan2(a, b), reference_arctan2(a, b), seed)

    def test_y_log2x(self):
        seed = 1003
        rng = random.Random(seed)
        pairs = [(random_ext(rng, -70, -58), random_ext(rng, -200, 100, False)) for _ in range(100)]
        pairs += [
            (rng.choice([LN_2, LOG10_2]), random_ext(rng, -16445, 16320, False))
            for _ in range(40)
        ]
        pairs += [(random_ext(rng, -80, -50), random_subnormal(rng, False)) for _ in range(10)]
        # Next to 1, where the logarithm is tiny and must keep its precision.
        for _ in range(30):
            step = rng.getrandbits(rng.randint(1, 40)) + 1
            near_one = from_fraction(1 + Fraction(step, 1 << 63) * rng.choice([1, -1]))
            pairs.append((random_ext(rng, -70, -58), near_one))
        for y, x in pairs:
            with self.subTest(y=image_of(y), x=image_of(x)):
                self.check("y log2 x", y_log2x(y, x), reference_y_log2x(y, x), seed)

    def test_exp2m1(self):
        seed = 1004
        rng = random.Random(seed)
        values = [random_ext(rng, -70, -64) for _ in range(150)]
        values += [random_ext(rng, -160, -70) for _ in range(30)]
        values += [random_ext(rng, -16445, -16000) for _ in range(5)]
        values += [random_subnormal(rng) for _ in range(5)]
        for f in values:
            with self.subTest(f=image_of(f)):
                self.check("2**f - 1", exp2m1(f), reference_exp2m1(f), seed)


# --- Double precision against the math module ------------------------------------


class AgreementWithMath(unittest.TestCase):
    """Independent of the decimal reference: the math module's functions of
    the same arguments rounded to double."""

    def test_sin_cos_tan_of_ordinary_arguments(self):
        # x * pi / P differs from x by |x| * 2**-66 at most.
        seed = 2001
        rng = random.Random(seed)
        for _ in range(300):
            x = rng.uniform(-100, 100)
            shift = abs(x) * 2.0**-65
            for name, function, expected, slope in [
                ("sin", sin_unit, math.sin(x), 1),
                ("cos", cos_unit, math.cos(x), 1),
                ("tan", tan_unit, math.tan(x), 1 + math.tan(x) ** 2),
            ]:
                got = float(function(from_fraction(x)).exact())
                allowed = 2 * double_ulp(expected) + slope * shift
                self.assertLessEqual(abs(got - expected), allowed, f"{name}({x!r}), seed {seed}")

    def test_sin_cos_tan_of_huge_arguments(self):
        # For |x| up to 2**63 the factor pi / P matters: reduce x * pi / P by
        # the true pi in exact fractions, then take the math functions.
        seed = 2002
        rng = random.Random(seed)
        for _ in range(200):
            x = random_ext(rng, -40, -1)
            t = x.exact() * PI_FRACTION / MANUAL_UNIT_PI
            k = math.floor(t / PI_FRACTION + Fraction(1, 2))
            r = float(t - k * PI_FRACTION)
            sign = -1 if k % 2 else 1
            for name, function, expected, slope in [
                ("sin", sin_unit, sign * math.sin(r), 1),
                ("cos", cos_unit, sign * math.cos(r), 1),
                ("tan", tan_unit, math.tan(r), 1 + math.tan(r) ** 2),
            ]:
                got = float(function(x).exact())
                # r as a double is off by up to 2**-53.
                allowed = 4 * double_ulp(expected) + slope * 2.0**-52
                message = f"{name}({image_of(x)}), seed {seed}"
                self.assertLessEqual(abs(got - expected), allowed, message)

    def test_arctan2_log_and_exp(self):
        seed = 2003
        rng = random.Random(seed)
        for _ in range(300):
            a, b = rng.uniform(-10, 10), rng.uniform(-10, 10)
            expected = math.atan2(a, b)
            got = float(arctan2(from_fraction(a), from_fraction(b)).exact())
            message = f"atan2({a!r}, {b!r})"
            self.assertLessEqual(abs(got - expected), 2 * double_ulp(expected), message)
            y, x = rng.uniform(-5, 5), math.ldexp(rng.random() + 0.5, rng.randint(-1000, 1000))
            expected = y * math.log2(x)
            got = float(y_log2x(from_fraction(y), from_fraction(x)).exact())
            self.assertLessEqual(abs(got - expected), 3 * double_ulp(expected), f"{y!r} log2 {x!r}")
            f = math.ldexp(rng.uniform(-1, 1), -rng.randint(0, 40))
            expected = math.expm1(f * math.log(2))
            got = float(exp2m1(from_fraction(f)).exact())
            self.assertLessEqual(abs(got - expected), 3 * double_ulp(expected), f"2**{f!r} - 1")


# --- Identities at extended precision ---------------------------------------------


class Identities(unittest.TestCase):
    def test_sine_squared_plus_cosine_squared_is_one(self):
        seed = 3001
        for x in trig_arguments(random.Random(seed)):
            s, c = sin_unit(x).exact(), cos_unit(x).exact()
            # Each is within half a step of 2**-64 relative: the sum within 2**-63.
            message = f"{image_of(x)}, seed {seed}"
            self.assertLessEqual(abs(s * s + c * c - 1), Fraction(1, 1 << 63), message)

    def test_tangent_is_sine_over_cosine(self):
        seed = 3002
        for x in trig_arguments(random.Random(seed)):
            quotient = from_fraction(sin_unit(x).exact() / cos_unit(x).exact())
            below, _, above = ulp_neighbours(quotient)
            self.assertIn(tan_unit(x), (below, quotient, above), f"{image_of(x)}, seed {seed}")

    def test_arctan2_symmetries(self):
        seed = 3003
        rng = random.Random(seed)
        for _ in range(100):
            a, b = random_ext(rng, -70, -58, False), random_ext(rng, -70, -58, False)
            angle = arctan2(a, b)
            # Odd in the ordinate, exactly.
            self.assertEqual(arctan2(a.negated(), b), angle.negated())
            # The two angles of a right triangle add up to pi/2.
            total = angle.exact() + arctan2(b, a).exact()
            self.assertLessEqual(abs(total - PI_FRACTION / 2), Fraction(1, 1 << 63))
            # The mirror image in the ordinate axis: pi minus the angle.
            mirrored = arctan2(a, b.negated()).exact()
            difference = mirrored - (PI_FRACTION - angle.exact())
            self.assertLessEqual(abs(difference), Fraction(1, 1 << 62))

    def test_exp2m1_and_the_logarithm_undo_each_other(self):
        seed = 3004
        rng = random.Random(seed)
        for _ in range(100):
            f = random_ext(rng, -70, -64)
            power = exp2m1(f).exact() + 1
            back = y_log2x(ONE, from_fraction(power)).exact()
            # 2**f rounded to 2**-64 moves log2 by under 2**-63.
            message = f"{image_of(f)}, seed {seed}"
            self.assertLessEqual(abs(back - f.exact()), Fraction(1, 1 << 62), message)


# --- The neighbours that set the tolerance -----------------------------------------


class Neighbours(unittest.TestCase):
    def test_neighbours_in_value_order(self):
        one_below = from_image("3FFEFFFFFFFFFFFFFFFF")
        one_above = from_image("3FFF8000000000000001")
        for v, below, above in [
            (ONE, one_below, one_above),
            (ONE.negated(), one_above.negated(), one_below.negated()),
            (zero(), SMALLEST_SUBNORMAL.negated(), SMALLEST_SUBNORMAL),
            (zero(True), SMALLEST_SUBNORMAL.negated(), SMALLEST_SUBNORMAL),
            (SMALLEST_SUBNORMAL, zero(), from_image("00000000000000000002")),
            (
                SMALLEST_NORMAL,
                from_image("00007FFFFFFFFFFFFFFF"),
                from_image("00018000000000000001"),
            ),
            (LARGEST, from_image("7FFEFFFFFFFFFFFFFFFE"), infinity()),
            (LARGEST.negated(), infinity(True), from_image("FFFEFFFFFFFFFFFFFFFE")),
        ]:
            with self.subTest(image_of(v)):
                # Compared as values: the image of infinity is also that of
                # a significand 2**63 one binade above the largest.
                self.assertEqual(ulp_neighbours(v), [below, v, above])


if __name__ == "__main__":
    unittest.main()
