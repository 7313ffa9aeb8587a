"""An independent, slow model of the calculator's number texts.

extended: the 80-bit extended format in exact integer arithmetic.
number_text: the decimal rules (scaling, raw digits, layouts, reading).
worked_examples, format_cases, parse_cases: the golden table's rows.
"""
