#!/usr/bin/env python3
"""The Linux window as a blind user meets it: Orca, the screen reader,
speaks for the real program while a seeded random mix of real key presses
and clicks (xdotool) drives it, and its speech log is read back.

After every command the result must be heard: X's new text, spelled as the
display shows it, once, and nothing else the program has Orca say (Orca's
own echo of each key aside). A command that leaves X as it was says
nothing new. What X shows after each command comes from pelk-replay, for
the commands the keys and buttons should have run (buttons by the design's
table, tests/data/buttons.tsv). Along the way: 7 ENTER 2 +, a division by
zero into the overflow state ("Over Flow"), the menu's items as they are
reached, the version dialog's title and texts when it opens, and a failing
command's error box, its title and message spoken as an alert.

The spoken words of the displays, the link and the dialog are the window
model's (pelk-layout prints them): the shell must say those.

Usage: tests/harness/with_xvfb.sh /usr/bin/python3 linux_window_test.py \
           PELK PELK_REPLAY PELK_LAYOUT [--seed N] [--steps N]
A missing tool skips the test (exit 77), except under CI, where it fails.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "real_input"))
sys.path.insert(0, HERE)
import expected_buttons  # noqa: E402
import orca  # noqa: E402
import screen_reader  # noqa: E402
from random_steps import missing  # noqa: E402

CLIENT_HEIGHT = 287
# How long Orca may take to say what is expected of it.
SPEECH_TIMEOUT = 10

# Keys of the key map: xdotool key name -> pelk-replay's command. The
# numeric keypad is left out: with Orca running, its keys are Orca's own
# review commands.
KEYS = {str(d): str(d) for d in range(10)}
KEYS.update({"period": "Point", "plus": "Add", "minus": "Subtract", "asterisk": "Multiply",
             "slash": "Divide", "Return": "Enter", "BackSpace": "Backspace",
             "Escape": "ClearX"})
DEAD_KEYS = ["comma", "equal", "a", "Left"]

# The design's menu items as the toolkit shows them, the access letter's
# "&" gone, from the top down.
MENU_ITEMS = ["クリップボードにコピー(C)", "バージョン情報(V)", "終了(X)"]
VERSION_CAPTION = "バージョン情報"
APPLICATION_TITLE = "Pelk"
# The message of the failure the phrase below ends in, with the box's ".".
INVALID_OPERATION = "不正な浮動小数点数演算命令."


class Failure(Exception):
    pass


class Session:
    def __init__(self, pelk, replay, layout, seed):
        self.pelk, self.replay = pelk, replay
        self.layout = json.loads(subprocess.run([layout], check=True, capture_output=True,
                                                text=True).stdout)
        self.positions = {b["name"]: (b["left"], b["top"], b["width"], b["height"])
                          for b in self.layout["buttons"]}
        self.x_panel = next(p for p in self.layout["panels"] if p["spokenName"] == "X")
        self.rng = random.Random(seed)
        self.tokens = []
        self.x = "0."
        self.steps = []  # for the report
        self.checks = 0
        self.work = tempfile.mkdtemp(prefix="pelk-orca-")
        self.bus = self.launcher = self.reader = self.program = None
        self.pointer = None

    # --- the buses, the screen reader and the program ----------------------
    def start(self):
        self.bus = screen_reader.PrivateSessionBus(os.path.join(self.work, "bus.log"))
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus.address
        os.environ["XDG_RUNTIME_DIR"] = self.work
        self.launcher = orca.start_accessibility_bus(self.work)
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY",
                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
            env.pop(name, None)
        self.env = env
        started = time.monotonic()
        self.reader = orca.Orca(self.work, env)
        self.speech = self.reader.speech
        self.program = subprocess.Popen([self.pelk], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.work, "pelk.log"), "w"))
        window = self.xdo("search", "--sync", "--onlyvisible", "--name", "^Pelk$",
                          timeout=20).split()[0]
        self.xdo("windowfocus", "--sync", window)
        geometry = dict(line.split("=") for line in
                        self.xdo("getwindowgeometry", "--shell", window).split())
        self.origin = (int(geometry["X"]), int(geometry["Y"]) + int(geometry["HEIGHT"])
                       - CLIENT_HEIGHT)
        # Focus on the window: its title, then X where the focus rests, by
        # its text and the model's description of it.
        said = self.speech.wait_for(lambda s: self.x_panel["description"] + "." in s,
                                    SPEECH_TIMEOUT, "the window's focus was not spoken")
        self.expect_in(said, APPLICATION_TITLE + " frame.", "the window's title")
        self.expect_in(said, "0. panel.", "X's text where the focus rests")
        self.ok("the window spoken as it takes the focus (%.1f s after the start)"
                % (time.monotonic() - started))

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.reader:
            self.reader.stop()
        if self.launcher:
            orca.stop_accessibility_bus(self.launcher)
        if self.bus:
            self.bus.stop()
        if not os.environ.get("PELK_SR_KEEP"):
            shutil.rmtree(self.work, ignore_errors=True)

    def xdo(self, *args, timeout=10):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=timeout,
                              capture_output=True, text=True).stdout

    # --- checks -----------------------------------------------------------
    def ok(self, what):
        self.checks += 1
        print("ok: " + what, flush=True)

    def fail(self, why):
        raise Failure(why)

    def expect_in(self, said, line, what):
        if line not in said:
            self.fail("%s: %r not heard; heard %r" % (what, line, said))

    def spoken(self, said):
        """What the program had Orca say, without Orca's key echo."""
        return [line for line in said if not orca.is_key_echo(line)]

    # --- what the engine shows ----------------------------------------------
    def run_replay(self, token):
        self.tokens.append(token)
        out = subprocess.run([self.replay, *self.tokens], check=True, capture_output=True,
                             text=True).stdout
        return json.loads(out[out.rstrip("\n").rfind("\n") + 1:])

    # --- input ------------------------------------------------------------
    def key(self, name):
        self.xdo("key", "--delay", "40", name)

    def click(self, name):
        left, top, width, height = self.positions[name]
        target = (self.origin[0] + left + width // 2, self.origin[1] + top + height // 2)
        if target != self.pointer:
            self.xdo("mousemove", "--sync", str(target[0]), str(target[1]))
            self.pointer = target
        self.xdo("click", "1")

    def command(self, what, token, act):
        """One command; the result it should make heard is heard, once, and
        nothing else is."""
        self.steps.append(what)
        state = self.run_replay(token)
        before, after = self.x, state["display"][0]
        self.x = after
        act()
        if state["error"] is not None:
            self.error_box(after)
            return
        if after != before:
            heard = orca.spoken_as(after)
            said = self.speech.wait_for(lambda s: heard in s, SPEECH_TIMEOUT,
                                        "%s: the result %r was not heard" % (what, after))
            said += self.speech.quiet_for(0.25)
            if self.spoken(said) != [heard]:
                self.fail("%s: heard %r where only the result %r was due"
                          % (what, self.spoken(said), after))
        else:
            said = self.speech.quiet_for(0.3)
            if self.spoken(said):
                self.fail("%s left X at %r, yet %r was heard" % (what, after, self.spoken(said)))

    def press(self, name):
        self.command("key " + name, KEYS[name], lambda: self.key(name))

    def click_button(self, name):
        self.command("click " + name, expected_buttons.COMMANDS[name], lambda: self.click(name))

    def error_box(self, x):
        """A failing command: its result is shown, then the box opens and is
        spoken as an alert, title and message; Return closes it and the
        focus, back on the window, brings X's text again."""
        said = self.speech.wait_for(lambda s: INVALID_OPERATION in s, SPEECH_TIMEOUT,
                                    "the error box's message was not heard")
        said += self.speech.quiet_for(0.3)
        self.expect_in(said, "alert " + APPLICATION_TITLE + ".", "the error box's title")
        self.ok("the error box heard as an alert: %r" % self.spoken(said))
        before_box = self.spoken(said)[:self.spoken(said).index("alert Pelk.")]
        self.key("Return")
        back = self.speech.wait_for(lambda s: x + " panel." in s, SPEECH_TIMEOUT,
                                    "X's text %r was not heard once the box closed" % x)
        back += self.speech.quiet_for(0.3)
        if before_box not in ([], [orca.spoken_as(x)]):
            self.fail("before the error box, %r was heard where %r was due" % (before_box, x))
        self.ok("the failing command's result %r heard %s" % (
            x, "before the box" if before_box else "as the focus came back from the box"))

    # --- the fixed cases --------------------------------------------------
    def first_calculation(self):
        for name in ("7", "Return", "2", "plus"):
            self.press(name)
        self.ok("7 ENTER 2 + heard as 7. 2. 9.")

    def division_by_zero(self):
        for name in ("Escape", "1", "Return", "0"):
            self.press(name)
        self.click_button("btnWaru")
        if self.x != "Over Flow":
            self.fail("1 ÷ 0 was to end in the overflow state, not %r" % self.x)
        self.ok("1 ÷ 0 heard as Over Flow")
        self.press("Escape")

    def menu_and_version_dialog(self):
        self.steps.append("menu, version dialog")
        self.xdo("key", "--delay", "120", "alt+f")
        heard = self.speech.wait_for(lambda s: MENU_ITEMS[0] in s, SPEECH_TIMEOUT,
                                     "the menu's first item was not heard as it opened")
        for item in MENU_ITEMS[1:]:
            self.key("Down")
            heard += self.speech.wait_for(lambda s, i=item: i in s, SPEECH_TIMEOUT,
                                          "the menu item %r was not heard when reached" % item)
        self.ok("each menu item heard as it is reached")
        self.key("Up")
        self.speech.wait_for(lambda s: MENU_ITEMS[1] in s, SPEECH_TIMEOUT,
                             "the menu item %r was not heard when reached" % MENU_ITEMS[1])
        self.key("Return")
        dialog = "%s dialog %s" % (VERSION_CAPTION, self.layout["spoken"]["versionDialog"])
        said = self.speech.wait_for(lambda s: "OK push button." in s, SPEECH_TIMEOUT,
                                    "the version dialog's OK button was not heard")
        self.expect_in(said, dialog, "the version dialog as it opens")
        self.ok("the version dialog heard as it opens: %r" % dialog)
        self.key("Return")
        self.speech.wait_for(lambda s: self.x + " panel." in s, SPEECH_TIMEOUT,
                             "X's text was not heard once the dialog closed")
        self.speech.quiet_for(0.3)

    def failing_phrase(self):
        """999999999999999 + 0.7 makes 1E15; LAST X recalls it as keyed
        text, and one more digit makes X too large for the HEX display."""
        self.press("Escape")
        for name in "999999999999999":
            self.press(name)
        for name in ("Return", "period", "7", "plus", "Return"):
            self.press(name)
        self.click_button("btnLastx")
        self.press("3")

    # --- the run ----------------------------------------------------------
    def random_steps(self, count):
        keys, buttons = list(KEYS), sorted(expected_buttons.COMMANDS)
        for _ in range(count):
            draw = self.rng.random()
            if self.x == "Over Flow" and draw < 0.5:
                self.press("Escape")
            elif draw < 0.45:
                self.press(self.rng.choice(keys))
            elif draw < 0.9:
                self.click_button(self.rng.choice(buttons))
            else:
                name = self.rng.choice(DEAD_KEYS)
                self.steps.append("key %s (nothing)" % name)
                self.key(name)
                said = self.speech.quiet_for(0.3)
                if self.spoken(said):
                    self.fail("the key %s runs nothing, yet %r was heard"
                              % (name, self.spoken(said)))

    def run(self, steps):
        started = time.monotonic()
        self.start()
        self.first_calculation()
        self.division_by_zero()
        half = steps // 2
        self.random_steps(half)
        self.menu_and_version_dialog()
        self.random_steps(steps - half)
        self.failing_phrase()
        self.ok("%d random keys and clicks, each result heard once and nothing more" % steps)
        print("the Linux window under Orca: %d checks in %.0f s" % (
            self.checks, time.monotonic() - started))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("pelk")
    parser.add_argument("replay")
    parser.add_argument("layout")
    parser.add_argument("--seed", type=int, default=int(os.environ.get("PELK_SR_SEED", "0"))
                        or int(time.time()) % 100000)
    parser.add_argument("--steps", type=int, default=int(os.environ.get("PELK_SR_STEPS", "40")))
    args = parser.parse_args()
    needed = [tool for tool in ("orca", "xdotool", "dbus-daemon") if not shutil.which(tool)]
    needed += screen_reader.missing_parts()
    if needed:
        missing(needed)
    session = Session(args.pelk, args.replay, args.layout, args.seed)
    try:
        session.run(args.steps)
    except (Failure, AssertionError, subprocess.SubprocessError, OSError) as failure:
        print("FAIL: %s" % failure)
        print("seed %d; the steps: %s" % (args.seed, ", ".join(session.steps[-15:])))
        print("heard last: %r" % session.speech.heard[-25:] if session.reader else "")
        session.stop()
        return 1
    session.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
