#!/usr/bin/env python3
"""The web page as a blind person hears it: Orca, a real screen reader,
reads the page in a real browser window (Chromium, then Firefox ESR), and
the test reads what Orca said in its speech log.

Keys are pressed and buttons clicked with xdotool (real X input; a button
is clicked in the middle of where the accessibility tree puts it). The
test waits on the log, never for a fixed time: for each utterance it
expects, then until Orca has gone quiet.

What is checked, in each browser:
- the page's names and languages in the accessibility tree against the
  lists written below from the design, and the page's sources writing
  none of the spoken words themselves (they are the window model's);
- no offer to translate the page;
- 7 ENTER 2 + says 7., 2., 9.; 1 ENTER 0 and 0 1/X say "Over Flow";
- the menu: its title and each item as it is reached;
- the version dialog: its title and texts when it opens;
- the error box of 999999999999999 ENTER .7 + ENTER, LAST X, 3: X's 1E153.
  and then the box's title and message;
- a seeded random mix of keys, clicks, menus and dialogs, against what
  pelk-replay gives for the commands that reach the engine: every new X
  text is spoken once, in order, spelled as X shows it, and nothing is
  spoken for a command that leaves X as it was.

Run inside a session bus and an X server of the test's own:
  tests/harness/with_xvfb.sh \\
      dbus-run-session --dbus-daemon=tests/harness/quiet_dbus_daemon.sh -- \\
      /usr/bin/python3 screen_reader.py SITE PELK_REPLAY [--browser NAME]...
      [--seed N] [--steps N] [--keep DIR]
(tests/web/screen_reader.sh does so.) Prints "ok: " for each passed check;
a failure prints "FAIL: " with what was said and exits 1.
"""

import argparse
import contextlib
import faulthandler
import json
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import expected_buttons  # noqa: E402
import random_steps  # noqa: E402

from browsers import Browser, query_page  # noqa: E402
from orca_session import Failure, OrcaSession, die_with_parent  # noqa: E402
from accessibility import SPOKEN_NAMES  # noqa: E402
from random_steps import error_box_text  # noqa: E402

BROWSERS = ["chromium", "firefox"]
# The longest one browser's run may take, its random mix included.
WATCHDOG_SECONDS = 900

# --- what the page must say, written from the design --------------------
# Each button's spoken name, by the command the design wires it to: the
# table the accessibility case checks the page's tree against.
BUTTON_NAMES = SPOKEN_NAMES
# The displays by their panel: the letter beside each is its name, and what
# it holds its description.
DISPLAYS = [("Panel1", "lblDecimal", "X", "X register"),
            ("Panel2", "lblStack2", "Y", "stack level Y"),
            ("Panel3", "lblStack3", "Z", "stack level Z"),
            ("Panel4", "lblStack4", "T", "stack level T"),
            ("Panel5", "lblHex", "HEX", "X in hexadecimal")]
MENU_BAR_NAME = "menu bar"
CLOSE_BOX_NAME = "閉じる"
LINK_DESCRIPTION = "home page link"
# The spoken names are English; the window's captions, menu and messages
# Japanese.
NAMES_LANGUAGE, CAPTIONS_LANGUAGE = "en", "ja"
MENU_TITLE = "ﾌｧｲﾙ(F)"
MENU_ITEMS = ["クリップボードにコピー(C)", "バージョン情報(V)", "終了(X)"]
VERSION_TITLE = "バージョン情報"
# The version dialog's texts, in order: the program's name, its version,
# the copyright notice and the home page's address; spoken after its title.
VERSION_TEXTS = [r"Pelk", r"Version \d+\.\d+(\.\d+)?", r"Copyright \(c\) \d{4} .+",
                 r"https?://\S+"]
ERROR_TITLE = "Pelk"
INVALID_OPERATION = "不正な浮動小数点数演算命令."

# What X can show: a number as the displays write it, or the overflow state.
RESULT_LIKE = re.compile(r"^(-?[0-9][0-9.]*(E[+-]?[0-9]+\.?[0-9]*)?|Over Flow)$")

# Keys that act on nothing in the window, as the random mix has them,
# less the browser's own: Ctrl++ zooms the page and Tab moves the focus out
# of it (both the browser's, which the page leaves alone), Alt+5 picks a
# tab, and the logo key is the desktop's.
DEAD_KEYS = [k for k in random_steps.DEAD_KEYS if k not in ("ctrl+plus", "Tab", "alt+5", "super+5")]
KEYS_WHILE_MODAL = ["5", "period", "plus", "BackSpace", "KP_7"]


def ok(text):
    print("ok: " + text, flush=True)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Listener:
    """One browser on the page with Orca listening: the page driven with
    real input, each step's speech checked."""

    def __init__(self, session, browser, replay, say):
        self.session, self.log = session, session.log
        self.browser, self.replay, self.say = browser, replay, say
        self.tokens = []
        self.state = random_steps.START
        self.expected_results = []  # every new X text, in order
        self.start_mark = None
        self.steps = []  # what was done, for the report
        self.positions = {}
        self.rng = None  # the random mix's, once it runs

    # --- input ------------------------------------------------------------
    def xdo(self, *args):
        subprocess.run(["xdotool", *args], check=True, timeout=20)

    def key(self, name):
        self.xdo("key", "--clearmodifiers", name)

    def tree(self, *ids):
        """The elements as the accessibility tree gives them now."""
        found = query_page(self.browser.process.pid, "Pelk", ids)
        for element_id, element in found.items():
            if element["centre"]:
                self.positions[element_id] = element["centre"]
        return found

    def click(self, element_id):
        if element_id not in self.positions:
            self.tree(element_id)
        if element_id not in self.positions:
            raise Failure("#%s is drawn nowhere: it cannot be clicked" % element_id)
        x, y = self.positions[element_id]
        self.xdo("mousemove", str(x), str(y), "click", "1")

    # --- what should be heard --------------------------------------------
    def x_text(self):
        return self.state["display"][0]

    def replay_state(self, tokens):
        out = subprocess.run([self.replay, *tokens], check=True, capture_output=True,
                             text=True).stdout
        return json.loads(out[out.rstrip("\n").rfind("\n") + 1:])

    def engine(self, token):
        """A command that reached the engine: the X text to hear, if X
        changed, and the failure's message, if it failed."""
        before = self.x_text()
        self.tokens.append(token)
        self.state = self.replay_state(self.tokens)
        heard = [self.x_text()] if self.x_text() != before else []
        self.expected_results += heard
        return heard, self.state["error"]

    # --- the steps --------------------------------------------------------
    def step(self, what, action, results=(), required=(), others_allowed=False, limit=15):
        """Does ACTION and checks what Orca said meanwhile: the RESULTS, in
        order, each once and no other text X could show; the REQUIRED
        texts (patterns), in order after them; nothing else but key echoes
        and Orca's mode changes, unless OTHERS_ALLOWED."""
        self.steps.append(what)
        mark = self.log.mark()
        action()
        results, required = list(results), list(required)

        def heard_all():
            said = [u.text for u in self.log.since(mark)]
            return in_order(said, [re.escape(r) for r in results] + required)
        try:
            self.log.wait(heard_all, limit, "Orca did not say %s" % (results + required))
            self.log.wait_quiet()
        except Failure as failure:
            self.fail(what, mark, str(failure))
        said = self.log.since(mark)
        spoken_results = [u.text for u in said if RESULT_LIKE.match(u.text)]
        if spoken_results != results:
            self.fail(what, mark, "X's texts heard %s, expected %s" % (spoken_results, results))
        if not others_allowed:
            others = [u.text for u in said if not RESULT_LIKE.match(u.text)
                      and not any(re.fullmatch(p, u.text) for p in required)]
            if others:
                self.fail(what, mark, "Orca also said %s" % others)
        return said

    def fail(self, what, mark, why):
        said = self.log.since(mark, echo=True, modes=True)
        raise Failure("%s: %s\n  Orca said: %s\n  the last steps: %s\n  commands that reached "
                      "the engine: %s\n  the speech log: %s"
                      % (what, why, said, "; ".join(self.steps[-12:]), " ".join(self.tokens),
                         self.log.path))

    def press(self, name, expect=None):
        """A key of the key map: its command reaches the engine."""
        heard, error = self.engine(random_steps.KEYS[name])
        return self.command("key " + name, lambda: self.key(name), heard, error, expect)

    def press_button(self, name, expect=None):
        heard, error = self.engine(expected_buttons.COMMANDS[name])
        return self.command("click %s %s" % (name, expected_buttons.CAPTIONS[name]),
                            lambda: self.click(name), heard, error, expect)

    def command(self, what, action, heard, error, expect=None):
        """EXPECT, where given, is what the design says X shows: the test's
        own expectation, beside pelk-replay's."""
        if expect is not None and heard != expect:
            raise Failure("%s: pelk-replay gives %s, the design %s" % (what, heard, expect))
        if error is None:
            return self.step(what, action, heard)
        # A failure: X's new text, then the box's title and message.
        message = error_box_text(error)
        said = self.step(what + " (fails: error box)", action, heard,
                         [re.escape(ERROR_TITLE) + r"\.?\s+" + re.escape(message)],
                         others_allowed=True)
        self.close_error_box()
        return said

    def close_error_box(self):
        how = self.rng.choice(["Return", "space", "Escape", "click"]) if self.rng else "Return"
        self.step("close the error box with " + how,
                  (lambda: self.click("errorOk")) if how == "click" else (lambda: self.key(how)),
                  others_allowed=True)

    # --- the run ----------------------------------------------------------
    def start(self):
        self.start_mark = self.log.mark()
        self.log.wait(lambda: any(u.text.startswith("Finished loading")
                                  for u in self.log.since(self.start_mark)),
                      60, "%s did not finish loading the page" % self.browser.name)
        # Where the buttons and displays are, once: they do not move.
        self.tree(*expected_buttons.COMMANDS, "mnuFile", "lblHex")
        # The program may still be starting: a digit is heard once it runs.
        for _ in range(20):
            mark = self.log.mark()
            self.key("1")
            with contextlib.suppress(Failure):
                self.log.wait(lambda: any(re.fullmatch(r"1+\.", u.text)
                                          for u in self.log.since(mark)), 3, "")
                break
        else:
            raise Failure("the page never answered a key (%s)" % self.log.path)
        self.log.wait_quiet()
        ones = [u.text for u in self.log.since(self.start_mark) if re.fullmatch(r"1+\.", u.text)]
        self.tokens = ["1"] * (len(ones[-1]) - 1)
        self.state = self.replay_state(self.tokens)
        self.expected_results = ones
        self.press("Escape", expect=["0."])

    def check_tree(self):
        """The names, descriptions and languages a screen reader gets."""
        panels = [panel for panel, _, _, _ in DISPLAYS]
        displays = [display for _, display, _, _ in DISPLAYS]
        found = self.tree(*expected_buttons.COMMANDS, *panels, *displays, "MainMenu1", "mnuFile")
        wanted = []
        for button in expected_buttons.BUTTONS:
            command = button.command
            name = ("digit " + command.split()[1] if command.startswith("CmdDigit ")
                    else BUTTON_NAMES[command])
            wanted += [(button.name, "name", name), (button.name, "language", NAMES_LANGUAGE)]
        texts = self.state["display"] + [self.state["hex"]]
        for (panel, display, name, description), text in zip(DISPLAYS, texts):
            wanted += [(panel, "name", name), (panel, "description", description),
                       (panel, "language", NAMES_LANGUAGE), (display, "text", text)]
        wanted += [("MainMenu1", "name", MENU_BAR_NAME), ("mnuFile", "language", CAPTIONS_LANGUAGE)]
        wrong = ["#%s %s is %r, expected %r" % (element_id, field, found[element_id][field], want)
                 for element_id, field, want in wanted if found[element_id][field] != want]
        if wrong:
            raise Failure("the accessibility tree: " + "; ".join(wrong))

    def check_dialog_tree(self):
        found = self.tree("btnClose", "StaticText1", "frmVersionCaption")
        wanted = [("btnClose", "name", CLOSE_BOX_NAME),
                  ("StaticText1", "description", LINK_DESCRIPTION),
                  ("StaticText1", "language", NAMES_LANGUAGE),
                  ("frmVersionCaption", "language", CAPTIONS_LANGUAGE)]
        wrong = ["#%s %s is %r, expected %r" % (element_id, field, found[element_id][field], want)
                 for element_id, field, want in wanted if found[element_id][field] != want]
        if wrong:
            raise Failure("the version dialog in the accessibility tree: " + "; ".join(wrong))

    def fixed_cases(self):
        name = self.browser.name
        said = self.log.since(self.start_mark, modes=True)
        translation = [u.text for u in said if "ranslat" in u.text]
        if translation:
            raise Failure("%s offered to translate the page: %s" % (name, translation))
        ok("%s: the page loaded with no offer to translate it" % name)

        self.check_tree()
        ok("%s: the 45 buttons, the five displays and the menu bar have their spoken names, "
           "descriptions and languages" % name)

        self.press("7", expect=["7."])
        self.press("Return", expect=[])
        self.press("2", expect=["2."])
        self.press("plus", expect=["9."])
        ok("%s: 7 ENTER 2 + said 7., 2., 9., nothing for ENTER" % name)
        language = self.tree("announcement")["announcement"]["language"]
        if language != NAMES_LANGUAGE:
            raise Failure("X's new text is spoken in %r, not %r" % (language, NAMES_LANGUAGE))

        self.press("Escape", expect=["0."])
        self.press("1", expect=["1."])
        self.press("Return", expect=[])
        self.press("0", expect=["0."])
        self.press_button("btnWaru", expect=["Over Flow"])
        self.press("Escape", expect=["0."])
        self.press_button("btnWarux", expect=["Over Flow"])
        self.press_button("btnCe", expect=["0."])
        ok("%s: 1 ENTER 0 ÷ and 0 1/X said Over Flow" % name)

        self.menu_walk()
        ok("%s: the menu said %s and each item as it was reached" % (name, MENU_TITLE))

        self.version_dialog("Return", check_tree=True)
        ok("%s: the version dialog said its title and texts when it opened" % name)

        self.failing_phrase()
        ok("%s: the error box said 1E153., then %s and %s" % (name, ERROR_TITLE, INVALID_OPERATION))

    def menu_walk(self):
        menu = [re.escape(MENU_TITLE) + r"( menu)?\.?"]
        items = [re.escape(item) + r"( grayed)?\.?" for item in MENU_ITEMS]
        self.step("Alt+F", lambda: self.key("alt+f"), required=menu + items[:1])
        self.step("Down", lambda: self.key("Down"), required=items[1:2])
        self.step("Down", lambda: self.key("Down"), required=items[2:3])
        self.step("Down", lambda: self.key("Down"), required=items[:1])
        self.step("Up", lambda: self.key("Up"), required=items[2:3])
        self.step("Esc", lambda: self.key("Escape"), others_allowed=True)

    def version_dialog(self, close, check_tree=False, behind=None):
        texts = r"\.?\s+".join([re.escape(VERSION_TITLE)] + VERSION_TEXTS) + r"\.?"
        self.step("Alt+F, V", lambda: (self.key("alt+f"), self.key("v")), required=[texts],
                  others_allowed=True)
        if check_tree:
            self.check_dialog_tree()
        if behind:
            behind()
        if close == "close button":
            self.step("the close box", lambda: self.click("btnClose"), others_allowed=True)
        else:
            self.step("close the version dialog with " + close, lambda: self.key(close),
                      others_allowed=True)

    def failing_phrase(self):
        for name in ["Escape"] + ["9"] * 15 + ["Return", "period", "7", "plus", "Return"]:
            self.press(name)
        self.press_button("btnLastx")
        self.engine_check_error_expected()
        self.press("3")
        if self.x_text() != "1E153.":
            raise Failure("pelk-replay gives X %r after the phrase, not 1E153." % self.x_text())
        self.press("BackSpace")

    def engine_check_error_expected(self):
        out = subprocess.run([self.replay, *self.tokens, "3"], check=True, capture_output=True,
                             text=True).stdout
        state = json.loads(out[out.rstrip("\n").rfind("\n") + 1:])
        if error_box_text(state["error"] or "") != INVALID_OPERATION:
            raise Failure("pelk-replay gives the failure %r for the phrase" % state["error"])

    # --- the random mix ---------------------------------------------------
    def random_mix(self, seed, steps):
        self.rng = random.Random(seed)
        keys = random_steps.Deck(self.rng, sorted(random_steps.KEYS))
        buttons = random_steps.Deck(self.rng, sorted(expected_buttons.COMMANDS))
        actions = [(lambda: self.press(keys.draw()), 30),
                   (lambda: self.press_button(buttons.draw()), 25),
                   (self.act_dead_key, 6), (self.act_big_number, 3),
                   (self.act_menu_dismissed, 6), (self.act_version_dialog, 3),
                   (self.act_alt_alone, 3)]
        functions, weights = zip(*actions)
        for _ in range(steps):
            if self.state["flags"][1] and self.rng.random() < random_steps.LEAVE_OVERFLOW:
                choice = self.rng.choice(["Escape", "btnClear", "btnCe"])
                if choice == "Escape":
                    self.press(choice)
                else:
                    self.press_button(choice)
            else:
                self.rng.choices(functions, weights)[0]()

    def act_dead_key(self):
        name = self.rng.choice(DEAD_KEYS)
        self.step("key %s (nothing)" % name, lambda: self.key(name))

    def act_alt_alone(self):
        # Orca takes a change that follows Alt after a digit key for a
        # switch of tabs (Alt+digit) and says nothing of it: a dead key
        # first, so that the click's result is heard as it is otherwise.
        self.step("F2 (nothing), Alt alone", lambda: (self.key("F2"), self.key("alt")))
        self.press_button(self.rng.choice(sorted(expected_buttons.COMMANDS)))

    def act_big_number(self):
        for name in ["Escape"] + ["9"] * 15 + ["Return", "period", "7", "plus"]:
            self.press(name)
        for _ in range(self.rng.randrange(4)):
            self.press(str(self.rng.randrange(10)))
        if self.rng.random() < 0.5:
            self.press("BackSpace")

    def act_menu_dismissed(self):
        if self.rng.random() < 0.5:
            self.step("Alt+F", lambda: self.key("alt+f"), others_allowed=True)
        else:
            self.step("click the menu", lambda: self.click("mnuFile"), others_allowed=True)
        for _ in range(self.rng.randrange(3)):
            name = self.rng.choice(random_steps.MENU_KEYS)
            self.step("key into the menu " + name, lambda: self.key(name), others_allowed=True)
        if self.rng.random() < 0.5:
            self.step("Esc", lambda: self.key("Escape"), others_allowed=True)
        else:
            self.step("click the HEX display", lambda: self.click("lblHex"), others_allowed=True)

    def act_version_dialog(self):
        def behind():
            name = self.rng.choice(KEYS_WHILE_MODAL)
            button = self.rng.choice(["btnShl", "btnCe", "btn_7", "btnEnter"])
            self.step("behind the dialog: key %s, click %s" % (name, button),
                      lambda: (self.key(name), self.click(button)), others_allowed=True)
        self.version_dialog(self.rng.choice(["Return", "space", "close button"]),
                            behind=behind if self.rng.random() < 0.5 else None)

    def check_every_result(self):
        """Every new X text of the run, once each and in order, and no
        other text X could show."""
        said = [u.text for u in self.log.since(self.start_mark) if RESULT_LIKE.match(u.text)]
        if said != self.expected_results:
            first = next((i for i, (a, b) in enumerate(zip(said, self.expected_results))
                          if a != b), min(len(said), len(self.expected_results)))
            raise Failure("X's texts heard differ from the new X texts at %d: heard %s, "
                          "expected %s" % (first, said[first:first + 5],
                                           self.expected_results[first:first + 5]))


def in_order(said, patterns):
    """Whether each pattern matches a whole utterance, in order."""
    at = 0
    for pattern in patterns:
        while at < len(said) and not re.fullmatch(pattern, said[at]):
            at += 1
        if at == len(said):
            return False
        at += 1
    return True


def check_sources():
    """The page's sources write none of the spoken words: they come from
    the window model's table. Only words long enough not to be code."""
    words = set(BUTTON_NAMES.values()) | {d[3] for d in DISPLAYS}
    words |= {MENU_BAR_NAME, CLOSE_BOX_NAME, LINK_DESCRIPTION}
    words = {w for w in words if len(w) >= 3 and not w.isidentifier()}
    found = []
    web = os.path.join(ROOT, "ui", "web")
    for folder, _, files in os.walk(web):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            found += ["%s in %s" % (w, os.path.relpath(path, ROOT)) for w in sorted(words)
                      if re.search(r"[\"'>]" + re.escape(w) + r"[\"'<]", text)]
    if found:
        raise Failure("the page's sources write spoken words themselves: " + "; ".join(found))


def run_browser(name, session, site, replay, seed, steps, work):
    server = browser = None
    try:
        port = free_port()
        server = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", site,
             str(port)], stdout=open(os.path.join(work, name + "-http.out"), "w"),
            stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        browser = Browser(name, "http://127.0.0.1:%d/" % port, work)
        listener = Listener(session, browser, replay, print)
        # Every wait has its time limit; this is for a call that hangs (an
        # accessibility call to a browser that stopped answering): the
        # stacks are printed and the run fails.
        faulthandler.dump_traceback_later(WATCHDOG_SECONDS, exit=True)
        started = time.monotonic()
        listener.start()
        listener.fixed_cases()
        listener.random_mix(seed, steps)
        listener.check_every_result()
        ok("%s: seed %d, %d random steps: all %d new X texts heard once each, in order, "
           "%d commands in all (%.0f s)" % (name, seed, steps, len(listener.expected_results),
                                            len(listener.tokens), time.monotonic() - started))
    finally:
        faulthandler.cancel_dump_traceback_later()
        if browser:
            browser.stop()
        if server:
            server.terminate()
            server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("replay")
    parser.add_argument("--browser", action="append", choices=BROWSERS,
                        help="this browser only (again for more); all by default")
    parser.add_argument("--seed", type=int, default=int(os.environ.get("PELK_WEB_SEED", "0")))
    parser.add_argument("--steps", type=int,
                        default=int(os.environ.get("PELK_SCREEN_READER_STEPS", "40")))
    parser.add_argument("--keep", help="keep the logs in this folder")
    args = parser.parse_args()
    site, replay = os.path.abspath(args.site), os.path.abspath(args.replay)
    seed = args.seed or random.SystemRandom().randrange(1, 1 << 31)
    failed = []
    try:
        check_sources()
        ok("the page's sources write none of the spoken words themselves")
    except Failure as failure:
        print("FAIL: %s" % failure, flush=True)
        failed.append("sources")
    # One screen reader for both browsers, one after the other.
    work = tempfile.mkdtemp(prefix="pelk-screen-reader-")
    session = OrcaSession(work)
    try:
        session.start()
        for name in args.browser or BROWSERS:
            print("-- %s" % name, flush=True)
            try:
                run_browser(name, session, site, replay, seed, args.steps, work)
            except Failure as failure:
                print("FAIL: %s (seed %d): %s" % (name, seed, failure), flush=True)
                failed.append(name)
    except Failure as failure:
        print("FAIL: the screen reader: %s" % failure, flush=True)
        failed.append("orca")
    finally:
        session.stop()
    if args.keep:
        shutil.rmtree(args.keep, ignore_errors=True)
        shutil.copytree(work, args.keep, ignore=shutil.ignore_patterns("*-profile"))
    if failed and not args.keep:
        print("  (the logs are kept in %s)" % work, flush=True)
    else:
        shutil.rmtree(work, ignore_errors=True)
    if failed:
        print("FAIL: %s" % ", ".join(failed))
        sys.exit(1)


if __name__ == "__main__":
    main()
