"""Fixed cases of the page's menu, dialogs and error box, each as a person
does it (real WebDriver keys and clicks), the displays compared with
pelk-replay (x86-64) for the commands that should have reached the engine;
no case may leave an error on the browser's console."""

import json
import subprocess
import time

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.keys import Keys

import expected_buttons
import browser
from browser import ALT, DISPLAYS, Failure, Page, expect
from random_steps import error_box_text

# Keys a person may type into the open menu; none reaches the calculator
# (Enter, Space and the access letters act on the menu itself).
KEYS_INTO_MENU = ["5", "0", ".", "+", "-", "*", "/", Keys.BACKSPACE, Keys.NUMPAD3,
                  Keys.ADD, "a", ","]
# C 999999999999999 Enter . 7 + Enter ± ± 5: the last key makes "1E155",
# whose value is out of reach, and fails; X shows it before the box.
FAILING_PHRASE = (["ClearX"] + ["9"] * 15 + ["Enter", "Point", "7", "Add", "Enter",
                                              "ChangeSign", "ChangeSign", "5"])
# The model's message when the clipboard cannot be written, with the error
# box's closing full stop.
CLIPBOARD_REFUSED = "クリップボードを開くことができません."
# Checks an engine cannot make, and why.
ONLY_IN = {
    ("webkit", "the refused clipboard"): "WebKitWebDriver has no way to deny the page the "
    "clipboard (no permission command, and MiniBrowser no such setting)",
}
TYPED = {"ClearX": Keys.ESCAPE, "Enter": Keys.RETURN, "Point": ".", "Add": "+", "Divide": "/"}
# The widest texts the displays show: fifteen nines (and their thirteen HEX
# digits), then a sign, "0." and fourteen digits.
WIDEST_PHRASE = ["ClearX"] + ["9"] * 15 + ["Enter", "3", "Enter", "7", "Divide", "ChangeSign"]


class Engine:
    """pelk-replay's state after the commands given so far."""

    def __init__(self, replay):
        self.replay, self.tokens = replay, []

    def run(self, *tokens):
        self.tokens += tokens
        return self.state()

    def state(self):
        if not self.tokens:
            return {"display": ["0.", "0.", "0.", "0."], "hex": "0000000000000", "error": None}
        out = subprocess.run([self.replay, *self.tokens], check=True, capture_output=True,
                             text=True).stdout
        return json.loads(out.rstrip("\n").rsplit("\n", 1)[-1])

    def displays(self):
        state = self.state()
        return state["display"] + [state["hex"]]


def expect_displays(page, engine, when):
    wanted = engine.displays()
    shown = page.displays_when(wanted)
    expect(shown == wanted, "%s: the displays show %s, expected %s (commands %s)"
           % (when, shown, wanted, " ".join(engine.tokens)))


def type_tokens(page, engine, tokens):
    for token in tokens:
        if token == "ChangeSign":  # no key runs it
            page.click("btnPm")
        else:
            page.keys(TYPED.get(token, token))
        engine.run(token)


def esc_after_menu(page, engine):
    """One Esc closes the menu and gives the focus back to the page; the next
    Esc is the calculator's again, and so are keys after a click outside."""
    type_tokens(page, engine, ["1", "2"])
    page.keys((ALT, "f"))
    expect(page.shown("mnuFilePopup"), "Alt+F did not open the menu")
    expect(page.focused_id() == "mnuFile3",
           "the first item has not the focus in the open menu (%s)" % page.focused_id())
    page.keys(Keys.ESCAPE)
    expect(not page.shown("mnuFilePopup"), "Esc did not close the menu")
    expect_displays(page, engine, "after Esc closed the menu")
    page.keys(Keys.ESCAPE)
    engine.run("ClearX")
    expect_displays(page, engine, "after the next Esc")
    page.click("mnuFile")
    expect(page.shown("mnuFilePopup"), "a click on the menu bar did not open the menu")
    page.click("lblHex")
    expect(not page.shown("mnuFilePopup"), "a click outside did not close the menu")
    type_tokens(page, engine, ["3"])
    expect_displays(page, engine, "a key after the menu closed by a click")


def keys_into_menu(page, engine):
    """While the menu is open, no key reaches the calculator; Up and Down
    move among the items and Enter runs the one with the focus."""
    type_tokens(page, engine, ["7", "Enter", "8"])
    for opener in ["Alt+F", "click"]:
        if opener == "Alt+F":
            page.keys((ALT, "f"))
        else:
            page.click("mnuFile")
        expect(page.shown("mnuFilePopup"), "the menu did not open by " + opener)
        for key in KEYS_INTO_MENU:
            page.keys(key)
            expect(page.shown("mnuFilePopup"), "key %r closed the menu" % key)
        expect_displays(page, engine, "keys typed into the menu opened by " + opener)
        page.keys(Keys.ESCAPE)
    # Up and Down at both ends wrap round, from the first item (copy) to the
    # last (exit) and back.
    page.keys((ALT, "f"))
    for key, lands_on in [(Keys.UP, "mnuFile1"), (Keys.DOWN, "mnuFile3"), (Keys.DOWN, "mnuFile2"),
                          (Keys.DOWN, "mnuFile1"), (Keys.UP, "mnuFile2"), (Keys.UP, "mnuFile3"),
                          (Keys.UP, "mnuFile1"), (Keys.DOWN, "mnuFile3")]:
        at = page.focused_id()
        page.keys(key)
        expect(page.focused_id() == lands_on, "%s from %s moved to %s, not %s"
               % ("Up" if key == Keys.UP else "Down", at, page.focused_id(), lands_on))
    page.keys(Keys.DOWN, Keys.RETURN)
    expect(page.shown("frmVersion"), "Enter on the version item did not show the dialog")
    expect(not page.shown("mnuFilePopup"), "the menu stayed open under the dialog")
    page.press_button(Keys.RETURN)
    expect_displays(page, engine, "after the menu's keys")


def version_dialog(page, engine):
    """Shown by Alt+F then V with OK focused; Esc, keys and clicks on the
    calculator do nothing while it is up; Enter, Space and the close box
    close it, after which keys reach the calculator again."""
    type_tokens(page, engine, ["4"])
    for how in ["Enter", "Space", "close button"]:
        page.keys((ALT, "f"), "v")
        expect(page.shown("frmVersion"), "Alt+F, V did not show the version dialog")
        expect(page.focused_id() == "btnOk", "OK has not the focus (%s)" % page.focused_id())
        page.keys(Keys.ESCAPE)
        expect(page.shown("frmVersion"), "Esc closed the version dialog")
        page.keys("5", Keys.NUMPAD6, "+")
        expect(page.outside("btnShl", "frmVersion"), "the version dialog covers btnShl")
        page.click("btnShl")
        expect(page.shown("frmVersion"), "keys or a click closed the version dialog")
        expect_displays(page, engine, "keys and a click behind the version dialog")
        if how == "close button":
            page.click("btnClose")
        else:
            page.press_button(Keys.RETURN if how == "Enter" else " ")
        expect(not page.shown("frmVersion"), "%s did not close the version dialog" % how)
        type_tokens(page, engine, ["1"])
        expect_displays(page, engine, "a key after the dialog closed by " + how)


def version_dialog_stays_where_left(page, engine):
    """The first showing is in the middle of the page; dragged by its title
    bar, closed and shown again, the dialog is where it was left."""
    page.keys((ALT, "f"), "v")
    expect(page.shown("frmVersion"), "Alt+F, V did not show the version dialog")
    first = page.box("#frmVersion")
    width, height = page.script("return [innerWidth, innerHeight]")
    middle = (first["left"] + first["width"] / 2, first["top"] + first["height"] / 2)
    expect(abs(middle[0] - width / 2) <= 1 and abs(middle[1] - height / 2) <= 1,
           "the first showing's middle is at %s, not the page's %s" % (middle, (width / 2,
                                                                               height / 2)))
    caption = page.box("#frmVersion .caption")
    # A point of the title bar left of its close box.
    x, y = round(caption["left"] + 10), round(caption["top"] + caption["height"] / 2)
    page.drag(x, y, x - 60, y + 40)
    dragged = page.box("#frmVersion")
    expect((dragged["left"] - first["left"], dragged["top"] - first["top"]) == (-60, 40),
           "dragged by (-60, 40), the dialog moved from %s to %s" % (first, dragged))
    page.press_button(Keys.RETURN)
    expect(not page.shown("frmVersion"), "Enter did not close the version dialog")
    page.keys((ALT, "f"), "v")
    expect(page.shown("frmVersion"), "Alt+F, V did not show the version dialog again")
    again = page.box("#frmVersion")
    expect(again == dragged, "shown again at %s, left at %s" % (again, dragged))
    page.press_button(Keys.RETURN)
    type_tokens(page, engine, ["5"])
    expect_displays(page, engine, "a key after the moved dialog")


def refused_clipboard(url, replay, say):
    """With the clipboard's writing denied to the page, the copy item shows
    the model's error box, and the displays stay as they were."""
    with Page(url, clipboard_denied=True) as page:
        engine = Engine(replay)
        type_tokens(page, engine, ["3", "Point", "2"])
        page.keys((ALT, "f"), "c")
        deadline = time.monotonic() + 3
        while not page.shown("errorBox") and time.monotonic() < deadline:
            time.sleep(0.02)
        expect(page.shown("errorBox"), "no error box when the clipboard was refused")
        text = page.script("return document.getElementById('errorText').textContent")
        expect(text == CLIPBOARD_REFUSED, "the error box says %r, expected %r"
               % (text, CLIPBOARD_REFUSED))
        expect(page.focused_id() == "errorOk", "OK has not the focus in the error box (%s)"
               % page.focused_id())
        page.press_button(Keys.RETURN)
        expect(not page.shown("errorBox"), "Enter did not close the error box")
        type_tokens(page, engine, ["7"])
        expect_displays(page, engine, "after the refused copy")
        expect_no_console_error(page, "the refused copy")
    say("a copy the browser refuses shows the error box")


def expect_no_console_error(page, when):
    errors = page.console_errors()
    expect(errors == [], "%s: errors on the console: %s"
           % (when, "; ".join(entry["message"] for entry in errors)))


def error_box(page, engine):
    """A failing command shows the error box over displays that already show
    its result; keys and clicks behind it do nothing; Enter, Space, Esc and
    OK close it."""
    for how in ["Enter", "Space", "Esc", "OK"]:
        type_tokens(page, engine, FAILING_PHRASE)
        state = engine.state()
        expect(state["error"] is not None, "the phrase did not fail in pelk-replay")
        before = Engine(engine.replay)
        before.tokens = engine.tokens[:-1]
        expect(before.displays() != engine.displays(),
               "the failing key changes no display in pelk-replay")
        expect(page.shown("errorBox"), "no error box after the failing key")
        expect(page.focused_id() == "errorOk", "OK has not the focus in the error box (%s)"
               % page.focused_id())
        text = page.script("return document.getElementById('errorText').textContent")
        expect(text == error_box_text(state["error"]), "the error box says %r, expected %r"
               % (text, error_box_text(state["error"])))
        expect_displays(page, engine, "the failing command's result behind the error box")
        page.keys("3", "+", Keys.NUMPAD1)
        for name in ["btnEnter", "btnShl"]:
            expect(page.outside(name, "errorBox"), "the error box covers " + name)
            page.click(name)
        expect(page.shown("errorBox"), "keys or clicks closed the error box")
        expect_displays(page, engine, "keys and clicks behind the error box")
        if how == "OK":
            page.click("errorOk")
        else:
            page.press_button({"Enter": Keys.RETURN, "Space": " ", "Esc": Keys.ESCAPE}[how])
        expect(not page.shown("errorBox"), "%s did not close the error box" % how)
        type_tokens(page, engine, ["ClearX", "6"])
        expect_displays(page, engine, "keys after the error box closed by " + how)


def home_page_link(url, say):
    """The link opens its http(s) address in a new tab that cannot reach the
    page (no opener); host names resolve to nothing, so no request leaves
    the machine."""
    page = Page(url, no_network=True)
    try:
        page.keys((ALT, "f"), "v")
        expect(page.shown("frmVersion"), "Alt+F, V did not show the version dialog")
        address = page.script("return document.getElementById('StaticText1').href")
        expect(address.startswith(("http://", "https://")),
               "the home page %r is not http(s)" % address)
        expect(page.tab_count() == 1, "more than one tab before the click")
        page.click("StaticText1")
        deadline = time.monotonic() + 10
        while page.tab_count() < 2 and time.monotonic() < deadline:
            time.sleep(0.05)
        expect(page.tab_count() == 2, "the link opened %d tabs" % (page.tab_count() - 1))
        expect(page.new_tabs_without_opener() == [True], "the new tab can reach its opener")
        expect(page.shown("frmVersion"), "the dialog closed when the link was followed")
        expect_no_console_error(page, "after the link")
        say("the home page link opens %s in a new tab without an opener" % address)
    finally:
        page.close()


def exit_item(page, engine):
    """The exit item is there, named as the design names it, and disabled:
    neither a click nor its letter does anything, and the page stays."""
    type_tokens(page, engine, ["8"])
    page.keys((ALT, "f"))
    expect(page.attribute("mnuFile1", "aria-disabled") == "true", "the exit item is not disabled")
    expect(page.attribute("mnuFile1", "role") == "menuitem", "the exit item is not a menu item")
    text = page.text("mnuFile1")
    expect(text.replace("\n", "") == "終了(X)", "the exit item reads %r" % text)
    page.keys("x")
    page.click("mnuFile1")
    page.keys(Keys.ESCAPE)
    expect(not page.shown("mnuFilePopup"), "the menu did not close")
    expect(page.tab_count() == 1, "a tab was opened or closed")
    expect_displays(page, engine, "after the exit item")
    type_tokens(page, engine, ["9"])
    expect_displays(page, engine, "a key after the exit item")


def buttons_take_no_focus(page, engine):
    """A clicked button does not take the focus, so that Space and Enter
    typed after a click are the keyboard's, not a second press."""
    for name in ["btn_5", "btnEnter", "btnPlus"]:
        page.click(name)
        engine.run(expected_buttons.COMMANDS[name])
        expect(page.focused_id() != name, "%s took the focus" % name)
        page.keys(" ")
        expect_displays(page, engine, "Space after a click on " + name)
        page.keys(Keys.RETURN)
        engine.run("Enter")
        expect_displays(page, engine, "Enter after a click on " + name)


def widest_texts_whole(page, engine):
    """The widest texts are drawn whole inside their panels' bevels: no
    digit cut off, by the display's box or by the panel, in an engine that
    lays the digits out wider than the others do."""
    nines = WIDEST_PHRASE.index("Enter")
    for phrase in [WIDEST_PHRASE[:nines], WIDEST_PHRASE[nines:]]:
        type_tokens(page, engine, phrase)
        expect_displays(page, engine, "the widest texts")
        for name, text, left, right, inner_left, inner_right in page.script(
                "return arguments[0].map(id => {"
                " const e = document.getElementById(id), range = document.createRange();"
                " range.selectNodeContents(e);"
                " const t = range.getBoundingClientRect();"
                " const p = e.parentElement.getBoundingClientRect();"
                " const clipped = getComputedStyle(e).overflowX !== 'visible';"
                " const box = clipped ? e.getBoundingClientRect() : p;"
                " return [id, e.textContent, t.left, t.right,"
                "  Math.max(p.left + 3, box.left), Math.min(p.right - 3, box.right)]; });",
                DISPLAYS):
            expect(not text or inner_left - 0.01 <= left and right <= inner_right + 0.01,
                   "%s's text %r spans %.1f to %.1f px, but only %.1f to %.1f px show"
                   % (name, text, left, right, inner_left, inner_right))


def every_button(page, engine):
    """Each of the 45 buttons once, from a stack of four different numbers:
    the displays after it are those of the design's command for it."""
    for button in expected_buttons.BUTTONS:
        type_tokens(page, engine, ["ClearX", "2", "Enter", "3", "Enter", "5", "Enter",
                                   "Point", "5"])
        page.click(button.name)
        engine.run(expected_buttons.COMMANDS[button.name])
        if engine.state()["error"] is not None:
            expect(page.shown("errorBox"), "no error box after " + button.name)
            page.press_button(Keys.RETURN)
        expect_displays(page, engine, "after %s %s" % (button.name, button.caption))


CASES = [
    ("each button runs the design's command", every_button),
    ("a clicked button takes no focus: Space and Enter after it are the keyboard's",
     buttons_take_no_focus),
    ("Esc closes the menu and gives the keys back to the calculator", esc_after_menu),
    ("keys typed into the open menu do not reach the calculator", keys_into_menu),
    ("the version dialog: Esc, keys and clicks do nothing; Enter, Space, close box close it",
     version_dialog),
    ("the version dialog shows first in the middle, then where it was dragged to",
     version_dialog_stays_where_left),
    ("the error box shows over the result and blocks input; Enter, Space, Esc, OK close it",
     error_box),
    ("the exit item is there and disabled", exit_item),
    ("the widest texts are shown whole", widest_texts_whole),
]


def run(url, replay, say, skip):
    """Every case, each on a fresh calculator; the failures together."""
    import keyboard_cases
    failures = []
    with Page(url) as page:
        for title, case in CASES + keyboard_cases.CASES:
            try:
                page.console_errors()  # the log so far, read and dropped
                page.open()
                case(page, Engine(replay))
                expect_no_console_error(page, "after the case")
                say(title)
            except (Failure, WebDriverException) as error:
                failures.append("%s: %s" % (title, browser.describe_failure(error)))
    for title, case in [("the home page link", lambda: home_page_link(url, say)),
                        ("the refused clipboard", lambda: refused_clipboard(url, replay, say))]:
        reason = ONLY_IN.get((browser.ENGINE, title))
        if reason:
            skip("fixed/" + title, reason)
            continue
        try:
            case()
        except (Failure, WebDriverException) as error:
            failures.append("%s: %s" % (title, browser.describe_failure(error)))
    expect(not failures, "\n  ".join(failures))
