# Prints COUNT random calculator commands for pelk-replay, one per line. The
# same SEED gives the same commands everywhere: the generator is the minimal
# standard one, whose products stay exact in awk's double arithmetic.
#   awk -v SEED=1 -v COUNT=20000 -f random_commands.awk

function next_random() {
  state = (state * 48271) % 2147483647
  return state
}

function add(token, weight,   i) {
  for (i = 0; i < weight; i++) pool[size++] = token
}

BEGIN {
  state = SEED % 2147483646 + 1
  for (d = 0; d <= 9; d++) add(d, 4)
  add("Point", 5); add("ChangeSign", 2); add("Backspace", 3); add("Enter", 8)
  add("ClearX", 6); add("ClearAll", 1)
  add("Add", 2); add("Subtract", 2); add("Multiply", 2); add("Divide", 2); add("Power", 2)
  add("Sin", 1); add("Cos", 1); add("Tan", 1); add("Pi", 1); add("Sqrt", 1); add("Square", 1)
  add("Reciprocal", 1); add("ArcSin", 1); add("ArcCos", 1); add("ArcTan", 1)
  add("Exp", 1); add("Ln", 1); add("Log", 1)
  add("And", 1); add("Or", 1); add("Xor", 1); add("Shr", 1); add("Shl", 1)
  add("SwapXY", 2); add("LastX", 1); add("Store", 1); add("Recall", 2)
  add("RollUp", 1); add("RollDown", 1)
  # X text "1E15", open for more digits: they give exponents up to the
  # range's end and beyond, and X values of 2^63 or more.
  add("ClearAll 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 Enter Point 7 Add Store Enter Recall", 1)
  # X text "1E": digits then give any exponent, up to values near the
  # largest extended value, whose products and sums overflow.
  add("ClearAll 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 Enter Point 7 Add Store Enter Recall" \
      " Backspace Backspace 4 9", 1)
  for (i = 0; i < COUNT; i++) print pool[next_random() % size]
}
