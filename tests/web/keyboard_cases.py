"""The keyboard as a person types it: every key of the design's key map
once, each checked against pelk-replay, and the browser's answer to each key
(whether the page kept it from the browser): the keys the calculator acts on
are kept, every other key is left to the browser (Tab, F2, letters)."""

from selenium.webdriver.common.keys import Keys

from browser import expect
from fixed_cases import expect_displays, type_tokens
from random_input import WEB_DEAD_KEYS, WEB_KEYS
from random_steps import KEYS

# Every key of the map once (WEB_KEYS' names, the command each runs from the
# shared table), in an order where each changes what a display shows: a
# Backspace typed as Esc, or one form of a key standing for another, shows.
MAPPED_KEYS_IN_ORDER = [
    "1", "2", "BackSpace", "3", "period", "4", "Return", "5", "plus", "6", "KP_Enter",
    "7", "minus", "8", "9", "0", "Escape", "KP_1", "asterisk", "KP_2", "slash", "KP_3",
    "KP_Add", "KP_4", "KP_5", "KP_Subtract", "KP_6", "KP_7", "ctrl+h", "KP_Multiply",
    "ctrl+m", "KP_8", "KP_0", "KP_9", "KP_Divide",
]
# The keypad's decimal point types the point too (the key map takes the
# character).
KEYPAD_POINT = Keys.DECIMAL
# Keys the calculator does nothing with; the browser keeps them (Alt+F is
# the menu's, so not among them).
UNMAPPED_KEYS = ["Tab", "F2", "a", "comma", "Left", "ctrl+period", "alt+5"]
# Each keydown's key and whether it was kept from the browser, read on the
# window, where the event arrives after the page's listener on the document.
ANSWER_RECORDER = """
window.__pelkKeyAnswers = [];
window.addEventListener('keydown', e => window.__pelkKeyAnswers.push(
  {key: e.key, kept: e.defaultPrevented}));
"""


def key_answer(page, key):
    """Whether the page kept KEY (a WebDriver key or chord) from the browser:
    the answer to the chord's last key."""
    page.script("window.__pelkKeyAnswers = [];")
    page.keys(key)
    answers = page.script("return window.__pelkKeyAnswers")
    modifiers = {"Alt", "Control", "Meta", "Shift"}
    answers = [a for a in answers if a["key"] not in modifiers]
    expect(len(answers) == 1, "typing %r gave the keydowns %s" % (key, answers))
    return answers[0]["kept"]


def every_mapped_key(page, engine):
    """Each key of the map, main and keypad forms, Ctrl+H and Ctrl+M, runs
    its command as pelk-replay does and is kept from the browser."""
    expect(sorted(MAPPED_KEYS_IN_ORDER) == sorted(WEB_KEYS),
           "the order misses or repeats keys of the map: %s"
           % sorted(set(WEB_KEYS) ^ set(MAPPED_KEYS_IN_ORDER)))
    page.script(ANSWER_RECORDER)
    for name in MAPPED_KEYS_IN_ORDER:
        kept = key_answer(page, WEB_KEYS[name])
        engine.run(KEYS[name])
        expect_displays(page, engine, "after the key %s" % name)
        expect(kept, "the key %s acted but reached the browser" % name)
    for key, token in [(KEYPAD_POINT, "Point"), ("5", "5")]:
        expect(key_answer(page, key), "the key %r acted but reached the browser" % key)
        engine.run(token)
        expect_displays(page, engine, "after the keypad's point")


def unmapped_keys_reach_the_browser(page, engine):
    """Tab, F2, letters and the other keys outside the map change nothing
    and are left to the browser."""
    type_tokens(page, engine, ["4", "Point", "2"])
    page.script(ANSWER_RECORDER)
    for name in UNMAPPED_KEYS:
        kept = key_answer(page, WEB_DEAD_KEYS[name])
        expect(not kept, "the browser's key %s was kept from it" % name)
        expect_displays(page, engine, "after the key %s" % name)
    # The focus may have left the window (Tab); a click on a button brings
    # no focus, but keys still reach the page's document.
    type_tokens(page, engine, ["7"])
    expect_displays(page, engine, "a key after the browser's keys")


CASES = [
    ("every key of the key map runs its command and is kept from the browser",
     every_mapped_key),
    ("keys outside the key map change nothing and are left to the browser (Tab, F2, letters)",
     unmapped_keys_reach_the_browser),
]
