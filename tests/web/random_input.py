"""The desktop's seeded random real-input mix, sent to the page as real
WebDriver key and pointer actions: keys of the key map (the keypad's too),
the 45 buttons clicked by id, copies through the menu by the mouse and by
Alt+F then C, menus opened and dismissed (by Esc or a click outside) with
keys typed into them, the version dialog opened and closed by Enter, Space
or its close button with keys and clicks sent behind it, a phrase that
reaches "1E15" and types onto it until keys fail, and failing commands whose
error box is checked and closed.

After every step it reads the five displays from the page; every few
steps, and after each "1E15" phrase, X through a copy too (the clipboard
read back with the permission granted to the test's browser); each is
compared with what pelk-replay (x86-64) gives for the commands that should
have reached the engine. The keys' commands and the steps that reach the
engine are the desktop test's too (tests/support/random_steps.py); a clicked
button's command comes from the design's table (tests/data/buttons.tsv)."""

import random

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.keys import Keys

import browser
import expected_buttons
from browser import ALT, CONTROL, DISPLAY_LETTERS, META, Failure, expect
from random_steps import DEAD_KEYS, KEYS, MENU_KEYS, RandomSteps, error_box_text

# The mix's keys (xdotool names) as WebDriver keys; the command each runs
# is the shared table's (KEYS).
WEB_KEYS = {str(d): str(d) for d in range(10)}
WEB_KEYS.update({"KP_%d" % d: getattr(Keys, "NUMPAD%d" % d) for d in range(10)})
WEB_KEYS.update({
    "period": ".", "plus": "+", "minus": "-", "asterisk": "*", "slash": "/",
    "KP_Add": Keys.ADD, "KP_Subtract": Keys.SUBTRACT, "KP_Multiply": Keys.MULTIPLY,
    "KP_Divide": Keys.DIVIDE, "Return": Keys.RETURN, "KP_Enter": Keys.ENTER,
    "BackSpace": Keys.BACKSPACE, "Escape": Keys.ESCAPE,
    "ctrl+h": (CONTROL, "h"), "ctrl+m": (CONTROL, "m"),
})
# Keys that act on nothing (DEAD_KEYS).
WEB_DEAD_KEYS = {
    "comma": ",", "equal": "=", "space": " ", "a": "a", "Tab": Keys.TAB, "alt+5": (ALT, "5"),
    "alt+period": (ALT, "."), "alt+Return": (ALT, Keys.RETURN),
    "alt+BackSpace": (ALT, Keys.BACKSPACE), "super+5": (META, "5"),
    "ctrl+period": (CONTROL, "."), "ctrl+plus": (CONTROL, "+"),
    "ctrl+Return": (CONTROL, Keys.RETURN), "ctrl+BackSpace": (CONTROL, Keys.BACKSPACE),
    "Left": Keys.LEFT, "F2": Keys.F2,
}
KEYS_WHILE_MODAL = ["5", "period", "plus", "BackSpace", "Escape", "KP_7"]


class RandomInput(RandomSteps):
    def __init__(self, page, replay, seed, steps, say=print):
        self.page, self.replay, self.seed, self.steps, self.say = page, replay, seed, steps, say
        self.rng = random.Random(seed)
        self.start_steps()
        self.dead_keys = sorted(WEB_DEAD_KEYS)
        self.errors = 0
        self.sentinel = 0

    def button_behind(self, dialog):
        """A button whose middle the open dialog does not cover (a click on
        a covered one would be the dialog's own)."""
        for _ in range(len(expected_buttons.COMMANDS)):
            name = self.buttons.draw()
            if self.page.outside(name, dialog):
                return name
        self.fail("the dialog %s covers every button" % dialog)

    def error_box(self):
        """The failing command's box: up, with its text, over displays that
        already show the command's result; keys and clicks behind it do
        nothing; then closed one of the four ways."""
        self.errors += 1
        page = self.page
        if not page.shown("errorBox"):
            self.fail("no error box after a failing command (%s)" % self.state["error"])
        text = page.script("return document.getElementById('errorText').textContent")
        if text != error_box_text(self.state["error"]):
            self.fail("the error box says %r, expected %r"
                      % (text, error_box_text(self.state["error"])))
        self.compare_displays("behind the error box")
        if self.rng.random() < 0.3:
            name = self.rng.choice(KEYS_WHILE_MODAL[:-2])
            button = self.button_behind("errorBox")
            self.log.append("  behind the error box: key %s, click %s" % (name, button))
            page.keys(WEB_KEYS[name])
            page.click(button)
            if not page.shown("errorBox"):
                self.fail("input behind the error box closed it")
            self.compare_displays("after input behind the error box")
        how = self.rng.choice(["Return", "space", "Escape", "click"])
        self.log.append("  (error box closed with %s)" % how)
        if how == "click":
            page.click("errorOk")
        else:
            page.press_button({"Return": Keys.RETURN, "space": " ", "Escape": Keys.ESCAPE}[how])
        if page.shown("errorBox"):
            self.fail("the error box is still up after %s" % how)

    def press(self, name, quick=False):
        self.engine_command(KEYS[name], lambda: self.page.keys(WEB_KEYS[name]))

    def click_button(self, name):
        self.engine_command(expected_buttons.COMMANDS[name], lambda: self.page.click(name))

    def key_nothing(self, name):
        self.page.keys(WEB_DEAD_KEYS[name])

    # --- the actions of the page alone -----------------------------------
    def open_menu(self):
        if self.rng.random() < 0.5:
            self.log.append("Alt+F")
            self.page.keys((ALT, "f"))
        else:
            self.log.append("click the menu")
            self.page.click("mnuFile")
        if not self.page.shown("mnuFilePopup"):
            self.fail("the menu did not open")

    def act_menu_dismissed(self):
        self.open_menu()
        for _ in range(self.rng.randrange(3)):
            name = self.rng.choice(MENU_KEYS)
            self.log.append("  key into the menu " + name)
            self.page.keys(WEB_KEYS[name])
        if self.rng.random() < 0.5:
            self.log.append("  Esc")
            self.page.keys(Keys.ESCAPE)
        else:
            self.log.append("  click on the HEX display")
            self.page.click("lblHex")
        if self.page.shown("mnuFilePopup"):
            self.fail("the menu is still open")

    def act_alt_alone(self):
        self.log.append("Alt, then a button")
        self.page.keys(ALT)
        self.act_button()

    def act_version_dialog(self):
        self.log.append("Alt+F, V")
        self.page.keys((ALT, "f"), "v")
        if not self.page.shown("frmVersion"):
            self.fail("the version dialog did not open")
        if self.rng.random() < 0.5:
            name = self.rng.choice(KEYS_WHILE_MODAL)
            button = self.button_behind("frmVersion")
            self.log.append("  behind the dialog: key %s, click %s" % (name, button))
            self.page.keys(WEB_KEYS[name])
            if name == "Escape" and not self.page.shown("frmVersion"):
                self.fail("Esc closed the version dialog")
            self.page.click(button)
            if not self.page.shown("frmVersion"):
                self.fail("input behind the version dialog closed it")
            self.compare_displays("after input behind the version dialog")
        how = self.rng.choice(["Return", "space", "close button"])
        self.log.append("  close the dialog with " + how)
        if how == "close button":
            self.page.click("btnClose")
        else:
            self.page.press_button(Keys.RETURN if how == "Return" else " ")
        if self.page.shown("frmVersion"):
            self.fail("the version dialog is still up after %s" % how)

    # --- the checks -------------------------------------------------------
    def copy(self):
        self.sentinel += 1
        sentinel = "(before copy %d)" % self.sentinel
        self.page.set_clipboard(sentinel)
        if self.rng.random() < 0.5:
            self.log.append("copy by Alt+F, C")
            self.page.keys((ALT, "f"), "c")
        else:
            self.log.append("copy by the mouse")
            self.page.click("mnuFile")
            self.page.click("mnuFile3")
        copied = self.page.wait_clipboard_change(sentinel)
        if copied == sentinel:
            self.fail("the copy put nothing on the clipboard (menu open: %s, error box: %s)"
                      % (self.page.shown("mnuFilePopup"), self.page.script(
                          "const b = document.getElementById('errorBox');"
                          "return b.open ? b.textContent : null;")))
        if self.page.shown("mnuFilePopup"):
            self.fail("the menu is still open after the copy")
        return copied

    def compare_displays(self, when):
        expected = self.state["display"] + [self.state["hex"]]
        shown = self.page.displays_when(expected)
        wrong = ["%s shows %r, expected %r" % (letter, text, want)
                 for letter, text, want in zip(DISPLAY_LETTERS, shown, expected)
                 if text != want]
        if wrong:
            self.fail("%s: %s" % (when, "; ".join(wrong)))

    def check(self):
        copied = self.copy()
        self.count_check()
        if copied != self.state["text"][0]:
            self.fail("X is %r through a copy, expected %r" % (copied, self.state["text"][0]))
        self.compare_displays("check %d" % self.checks)

    def fail(self, why):
        steps = "\n".join("  " + step for step in self.log[-60:])
        raise Failure("%s\nseed %d; the last steps:\n%s\ncommands that reached the engine: %s"
                      % (why, self.seed, steps, " ".join(self.tokens)))

    def run(self):
        try:
            self.run_steps()
        except WebDriverException as error:
            self.fail(browser.describe_driver_error(error))

    def run_steps(self):
        actions = [(self.act_key, 30), (self.act_button, 25), (self.act_dead_key, 6),
                   (self.act_big_number, 3), (self.act_menu_dismissed, 8),
                   (self.act_alt_alone, 4), (self.act_version_dialog, 4)]
        self.step_loop(actions, lambda step: self.compare_displays("after step %d" % step))
        outside = self.checks - self.checks_in_overflow
        self.say("seed %d, %d steps: %d commands reached the engine, %d error boxes; %d of %d "
                 "checks made outside the overflow state"
                 % (self.seed, self.steps, len(self.tokens), self.errors, outside, self.checks))
        expect(2 * outside > self.checks, "most checks were made in the overflow state (seed %d)"
               % self.seed)
        expect(set(WEB_KEYS) == set(KEYS), "the web keys are not the desktop test's")
        expect(set(WEB_DEAD_KEYS) == set(DEAD_KEYS),
               "the web's keys that act on nothing are not the desktop test's")
