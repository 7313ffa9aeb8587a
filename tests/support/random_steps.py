"""The seeded random real-input mix that the desktop window's test
(tests/real_input/random_input_test.py) and the web page's
(tests/web/random_input.py) both send, each through its own input: the
key table, the steps that reach the engine and the loop that picks them.

A subclass supplies how input is sent (press, click_button, key_nothing),
what a failing command's error box needs (error_box), how the window is
checked (check) and how a failure is reported (fail)."""

import json
import os
import subprocess
import sys

import expected_buttons

# Keys of the key map: xdotool key name -> replay token.
KEYS = {str(d): str(d) for d in range(10)}
KEYS.update({"KP_%d" % d: str(d) for d in range(10)})
KEYS.update({
    "period": "Point", "plus": "Add", "minus": "Subtract", "asterisk": "Multiply",
    "slash": "Divide", "KP_Add": "Add", "KP_Subtract": "Subtract",
    "KP_Multiply": "Multiply", "KP_Divide": "Divide", "Return": "Enter",
    "KP_Enter": "Enter", "BackSpace": "Backspace", "Escape": "ClearX",
    "ctrl+h": "Backspace", "ctrl+m": "Enter",
})
# Keys that act on nothing: no character of the map, or the menu's.
DEAD_KEYS = ["comma", "equal", "space", "a", "Tab", "alt+5", "alt+period",
             "alt+Return", "alt+BackSpace", "super+5", "ctrl+period", "ctrl+plus",
             "ctrl+Return", "ctrl+BackSpace", "Left", "F2"]
# Typed into an open menu or an active menu bar: none reaches the calculator.
MENU_KEYS = ["5", "0", "period", "plus", "minus", "asterisk", "slash", "BackSpace"]

# What the window shows at start.
START = {"text": ["0", "0", "0", "0"], "display": ["0.", "0.", "0.", "0."],
         "hex": "0000000000000", "flags": [True, False, False, False], "error": None}
# How often a step in the overflow state leaves it first (C, CE or Esc);
# the rest of the time the step runs as usual and meets the ignoring state.
LEAVE_OVERFLOW = 0.85


def in_ci():
    return os.environ.get("CI", "") not in ("", "0", "false")


def missing(parts):
    """Skips the test for want of parts, or fails it under CI, where the
    test command has installed them."""
    what = ", ".join(parts)
    if in_ci():
        print("FAIL: missing %s (scripts/install-deps.sh test installs it)" % what)
        sys.exit(1)
    print("SKIPPED: missing %s (scripts/install-deps.sh test installs it)" % what)
    sys.exit(77)


def replay_state(replay, tokens):
    """pelk-replay's state after the commands TOKENS: its last line."""
    out = subprocess.run([replay, *tokens], check=True, capture_output=True, text=True).stdout
    return json.loads(out[out.rstrip("\n").rfind("\n") + 1:])


def error_box_text(message):
    """The error box's text for a failure's message: a full stop is added
    when the message ends in a character coded above it."""
    if message and ord(message[-1]) > ord("."):
        return message + "."
    return message


class Deck:
    """Draws every item once, in random order, before any comes again, so
    that a run of some length uses each key and button."""

    def __init__(self, rng, items):
        self.rng, self.items, self.left = rng, list(items), []

    def draw(self):
        if not self.left:
            self.left = self.items[:]
            self.rng.shuffle(self.left)
        return self.left.pop()


class RandomSteps:
    """The steps of the mix that reach the engine, and the loop that picks
    them; self.rng, self.replay and self.seed come from the subclass."""

    def start_steps(self):
        self.tokens = []    # commands that should have reached the engine
        self.state = START  # pelk-replay's state after them
        self.log = []       # the steps, for the report
        self.keys = Deck(self.rng, sorted(KEYS))
        self.buttons = Deck(self.rng, sorted(expected_buttons.COMMANDS))
        self.commands_in_overflow = 0
        self.checks = self.checks_in_overflow = 0

    def in_overflow(self):
        return self.state["flags"][1]

    def engine_command(self, token, do):
        """Does what runs one engine command; the error box it may bring
        goes to error_box."""
        if self.in_overflow():
            self.commands_in_overflow += 1
        self.tokens.append(token)
        do()
        self.state = replay_state(self.replay, self.tokens)
        if self.state["error"] is not None:
            self.error_box()

    def count_check(self):
        self.checks += 1
        if self.in_overflow():
            self.checks_in_overflow += 1

    # --- the actions ------------------------------------------------------
    def act_key(self):
        name = self.keys.draw()
        self.log.append("key " + name)
        self.press(name)

    def act_dead_key(self):
        name = self.rng.choice(self.dead_keys)
        self.log.append("key %s (nothing)" % name)
        self.key_nothing(name)

    def act_button(self):
        name = self.buttons.draw()
        self.log.append("click %s %s" % (name, expected_buttons.CAPTIONS[name]))
        self.click_button(name)

    def act_leave_overflow(self):
        choice = self.rng.choice(["Escape", "btnClear", "btnCe"])
        self.log.append("leave the overflow state: " + choice)
        if choice == "Escape":
            self.press(choice)
        else:
            self.click_button(choice)

    def act_big_number(self):
        # C, then 999999999999999 ENTER . 7 + gives "1E15". ENTER and a sign
        # change make it a text that keys extend: digits push its exponent
        # out of reach, or a point and a digit make it unreadable, and each
        # such key fails with the error box; BACK makes it readable again.
        self.log.append("phrase C 999999999999999 Enter . 7 + (1E15)")
        for name in ["Escape"] + ["9"] * 15 + ["Return", "period", "7", "plus"]:
            self.press(name, quick=True)
        variant = self.rng.randrange(3)
        if variant == 1:
            digits = [str(self.rng.randrange(10)) for _ in range(self.rng.randrange(1, 5))]
            self.log.append("  Enter ± ± " + " ".join(digits) + " BACK")
            self.press("Return")
            self.click_button("btnPm")
            self.click_button("btnPm")
            for name in digits + ["BackSpace"]:
                self.press(name)
        elif variant == 2:
            digit = str(self.rng.randrange(10))
            self.log.append("  Enter ± . %s BACK" % digit)
            self.press("Return")
            self.click_button("btnPm")
            for name in ["period", digit, "BackSpace"]:
                self.press(name)
        self.check()

    # --- the loop -------------------------------------------------------
    def step_loop(self, actions, after_step=lambda step: None):
        """self.steps steps drawn from ACTIONS ((function, weight) pairs),
        in the overflow state mostly one that leaves it; a check every six
        steps, now and then on entering the overflow state, and at the end."""
        functions, weights = zip(*actions)
        for step in range(self.steps):
            was_in_overflow = self.in_overflow()
            if was_in_overflow and self.rng.random() < LEAVE_OVERFLOW:
                self.act_leave_overflow()
            else:
                self.rng.choices(functions, weights)[0]()
            after_step(step)
            # Now and then a look at "Over Flow" itself, before it is left.
            entered_overflow = self.in_overflow() and not was_in_overflow
            if step % 6 == 5 or (entered_overflow and self.rng.random() < 0.5):
                self.check()
        self.check()
