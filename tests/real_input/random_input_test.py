#!/usr/bin/env python3
"""Random real-input test of the real program.

Starts the program on the X server of $DISPLAY (run under tests/harness/with_xvfb.sh,
which gives it its own Xvfb), with a session bus of the test's own and the
accessibility bus on it, and drives it with a seeded random mix of real key
presses and clicks (xdotool): keys of the key map, buttons clicked by
position, copies through Alt+F then C and through the mouse, Alt alone and
Esc, menus opened and dismissed by Esc or by a click, the version dialog
opened and closed by Enter or Space, keys typed while a menu is open, a
phrase that reaches "1E15" and types onto it until keys fail, and failing
commands whose error box is closed with Return. The overflow state, where
almost every command is ignored, is mostly left again at once by C, CE or
Esc.

Every few steps, and after each "1E15" phrase, it reads X through a copy
(xclip) and all five displays through the accessibility tree as a screen
reader does (screen_reader.py), and compares them with what pelk-replay gives
for the commands that should have reached the engine. The command expected
of a clicked button comes from the design's table
(tests/support/expected_buttons.py); the mix's steps that reach the engine
are the web page's too (tests/support/random_steps.py);
only the buttons' positions come from the program. At the end it reports
how many checks were made outside the overflow state, and fails when that is
not most of them. A failure prints the seed and the steps.

The Windows window (pelk.exe, --wine WINE) takes the same mix under Wine,
in a prefix made by tests/win32/wine_stage.sh; there X is read through the
copies only (Wine has no accessibility bus), and the keys whose character
Wine decides otherwise than Windows (the logo key, Ctrl+Backspace) are left
out.

A missing tool skips the test (exit 77), except under CI, where it fails.

Usage: tests/harness/with_xvfb.sh python3 random_input_test.py PELK PELK_REPLAY
           --layout PELK_LAYOUT [--wine WINE] [--seed N] [--steps N] [--pace-to-program]
(PELK_E2E_SEED and PELK_E2E_STEPS set the defaults; PELK_LAYOUT prints the
program's own layout as JSON, from which the buttons' positions come.
--pace-to-program waits after each key and click until the program has
stopped using the processor, for a program much slower than the pauses
assume, such as one run under an emulator.)
"""

import argparse
import importlib.util
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CLIENT_HEIGHT = 287
# The accessibility client library is Debian's, for Debian's interpreter.
DEBIAN_PYTHON = "/usr/bin/python3"

sys.path.insert(0, os.path.join(HERE, "..", "support"))
import expected_buttons  # noqa: E402
from random_steps import DEAD_KEYS, KEYS, MENU_KEYS, RandomSteps, missing  # noqa: E402

sys.path.insert(0, HERE)
import screen_reader  # noqa: E402

sys.path.insert(0, os.path.join(HERE, "..", "win32"))
import wine_window_test  # noqa: E402

# Under Wine the logo key does not keep a character from the window, and
# Ctrl+Backspace gives Backspace; Windows decides both otherwise.
NOT_UNDER_WINE = ["super+5", "ctrl+BackSpace"]


def read_button_positions(layout_tool):
    """Each button's geometry, from the program's own layout (pelk-layout);
    the names must be the design's 45."""
    layout = json.loads(subprocess.run([layout_tool], check=True, capture_output=True,
                                       text=True).stdout)
    positions = {b["name"]: (b["left"], b["top"], b["width"], b["height"])
                 for b in layout["buttons"]}
    if sorted(positions) != sorted(expected_buttons.COMMANDS):
        sys.exit("FAIL: the program's buttons %s are not the design's %s"
                 % (sorted(positions), sorted(expected_buttons.COMMANDS)))
    return positions


class Run(RandomSteps):
    def __init__(self, pelk, replay, layout, wine, seed, steps, pace=False):
        self.pelk, self.replay, self.seed, self.steps = pelk, replay, seed, steps
        self.pace = pace
        self.wine = wine
        self.dead_keys = [k for k in DEAD_KEYS if not (wine and k in NOT_UNDER_WINE)]
        self.rng = random.Random(seed)
        self.start_steps()
        self.positions = read_button_positions(layout)
        self.work = tempfile.mkdtemp(prefix="pelk-random-")
        self.bus = None
        self.program = None
        self.pointer = None

    # --- the X server, the buses and the program --------------------------
    def start(self):
        if self.wine:
            self.start_under_wine()
            return
        self.bus = screen_reader.PrivateSessionBus(os.path.join(self.work, "bus.log"))
        # The test's own bus, named to the program, so that it neither looks
        # for another nor is kept from one.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus.address
        screen_reader.activate_accessibility_bus()
        env = dict(os.environ, XDG_RUNTIME_DIR=self.work, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        self.env = env
        self.program = subprocess.Popen([self.pelk], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.work, "pelk.log"), "w"))
        self.window = self.xdo("search", "--sync", "--onlyvisible", "--name", "^Pelk$",
                               timeout=20).split()[0]
        self.xdo("windowfocus", "--sync", self.window)
        geometry = dict(line.split("=") for line in
                        self.xdo("getwindowgeometry", "--shell", self.window).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.menu_height = int(geometry["HEIGHT"]) - CLIENT_HEIGHT
        self.reader = screen_reader.DisplayReader(self.program.pid)

    def start_under_wine(self):
        """pelk.exe in the prefix of $WINEPREFIX: its window has a frame and
        a title bar that Wine draws, so the client area is found in its
        picture; the menu bar lies just above it."""
        self.env = dict(os.environ)
        program = wine_window_test.Program(self.wine, self.pelk)
        self.program = program.process
        self.window = program.window
        origin = wine_window_test.client_area(program.picture(), 96)
        if origin is None:
            self.fail("no client area found in the window")
        self.x, self.y = program.x + origin[0], program.y + origin[1]
        self.menu_height = 0  # click_client's positions are the client area's
        self.menu_bar_y = -8
        self.reader = None

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.bus:
            self.bus.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def xdo(self, *args, timeout=10):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=timeout,
                              capture_output=True, text=True).stdout

    def key(self, *names, pause=0.05):
        self.xdo("key", "--delay", "30", *names)
        time.sleep(pause)
        self.wait_for_program()

    def processor_time(self):
        with open("/proc/%d/stat" % self.program.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime

    def wait_for_program(self, quiet=0.15, limit=60):
        """With --pace-to-program: until the program's processor time has
        not moved for QUIET seconds, so that it has handled the input sent."""
        if not self.pace or self.program.poll() is not None:
            return
        deadline = time.monotonic() + limit
        last, still_since = self.processor_time(), time.monotonic()
        while time.monotonic() - still_since < quiet:
            if time.monotonic() > deadline:
                self.fail("the program did not settle within %d s" % limit)
            time.sleep(0.03)
            if self.program.poll() is not None:
                return
            now = self.processor_time()
            if now != last:
                last, still_since = now, time.monotonic()

    def click_at(self, left, top, pause=0.05):
        target = (self.x + left, self.y + top)
        # "mousemove --sync" waits for a motion, which never comes when the
        # pointer is already there.
        if target != self.pointer:
            self.xdo("mousemove", "--sync", str(target[0]), str(target[1]))
            self.pointer = target
        self.xdo("click", "1")
        time.sleep(pause)
        self.wait_for_program()

    def click_client(self, left, top, pause=0.05):
        self.click_at(left, self.menu_height + top, pause)

    def click_menu_bar(self, pause=0.3):
        """On ﾌｧｲﾙ in the menu bar."""
        if self.wine:
            self.click_at(20, self.menu_bar_y, pause)
        else:
            self.click_at(20, self.menu_height // 2, pause)

    # --- the input of the mix's steps -----------------------------------
    def error_box(self):
        time.sleep(0.3)
        self.key("Return", pause=0.2)
        self.log.append("  (error box closed with Return)")

    def press(self, name, quick=False):
        """One key of the key map."""
        self.engine_command(KEYS[name], lambda: self.key(name, pause=0.02 if quick else 0.05))

    def key_nothing(self, name):
        self.key(name)

    def click_button(self, name):
        """One button, at the program's position for it, expected to run the
        design's command."""
        left, top, width, height = self.positions[name]
        self.engine_command(expected_buttons.COMMANDS[name],
                            lambda: self.click_client(left + width // 2, top + height // 2))

    # --- the actions of the window alone ----------------------------------
    def open_menu(self):
        if self.rng.random() < 0.5:
            self.log.append("Alt+F")
            self.key("alt+f", pause=0.3)
            return True
        self.log.append("click the menu")
        self.click_menu_bar()
        return False

    def act_menu_dismissed(self):
        self.open_menu()
        for _ in range(self.rng.randrange(3)):
            name = self.rng.choice(MENU_KEYS)
            self.log.append("  key into the menu " + name)
            self.key(name)
        if self.rng.random() < 0.5:
            # One Esc closes the menu, the next leaves the menu bar.
            self.log.append("  Esc, Esc")
            self.key("Escape", pause=0.15)
            self.key("Escape", pause=0.15)
        else:
            self.log.append("  click on the HEX panel")
            self.click_client(230, 95, pause=0.2)

    def act_alt_alone(self):
        self.log.append("Alt")
        self.key("alt", pause=0.15)
        choice = self.rng.randrange(3)
        if choice == 0:
            self.log.append("  Esc (leaves the menu bar)")
            self.key("Escape", pause=0.15)
        elif choice == 1:
            name = self.rng.choice(MENU_KEYS)
            self.log.append("  key into the menu bar %s, Esc" % name)
            self.key(name)
            self.key("Escape", pause=0.15)
        else:
            self.act_button()

    def act_version_dialog(self):
        self.log.append("Alt+F, V")
        self.key("alt+f", pause=0.3)
        self.key("v", pause=0.5)
        name = self.rng.choice(["Return", "space"])
        self.log.append("  close the dialog with " + name)
        self.key(name, pause=0.3)

    # --- the checks -------------------------------------------------------
    def copy(self):
        if self.rng.random() < 0.5:
            self.log.append("copy by Alt+F, C")
            self.key("alt+f", pause=0.3)
            self.key("c", pause=0.3)
        else:
            self.log.append("copy by the mouse")
            self.click_menu_bar()
            self.click_client(60, 12, pause=0.3)
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                              capture_output=True, text=True, timeout=10).stdout

    def check(self):
        # The copy has gone through the program's queue of input, so the
        # displays read after it show every command before it.
        copied = self.copy()
        shown = self.reader.read() if self.reader else None
        wanted = self.state
        self.count_check()
        if copied != wanted["text"][0]:
            self.fail("X is %r, expected %r" % (copied, wanted["text"][0]))
        expected = wanted["display"] + [wanted["hex"]]
        wrong = ["%s shows %r, expected %r" % (letter, text, want)
                 for letter, text, want in zip(screen_reader.DISPLAY_LETTERS, shown or expected,
                                               expected)
                 if text != want]
        if wrong:
            self.fail("; ".join(wrong))
        if self.program.poll() is not None:
            self.fail("the program ended (code %s)" % self.program.returncode)

    def fail(self, why):
        print("FAIL: " + why)
        print("seed %d; steps:" % self.seed)
        print("\n".join("  " + step for step in self.log))
        print("commands that reached the engine: " + " ".join(self.tokens))
        sys.exit(1)

    def run(self):
        actions = [(self.act_key, 30), (self.act_button, 25), (self.act_dead_key, 6),
                   (self.act_big_number, 3), (self.act_menu_dismissed, 8),
                   (self.act_alt_alone, 8), (self.act_version_dialog, 4)]
        self.step_loop(actions)
        # The exit item ends the program with code 0.
        self.key("alt+f", pause=0.3)
        self.key("x")
        try:
            code = self.program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.fail("the exit item did not end the program")
        if code != 0:
            self.fail("exit code %d" % code)
        outside = self.checks - self.checks_in_overflow
        print("seed %d, %d steps: %d commands reached the engine, %d of them in the overflow "
              "state; %d of %d checks (%d%%) made outside the overflow state"
              % (self.seed, self.steps, len(self.tokens), self.commands_in_overflow, outside,
                 self.checks, 100 * outside // self.checks))
        # Checks in the overflow state see "Over Flow" whatever came before.
        if 2 * outside <= self.checks:
            self.fail("most checks were made in the overflow state")
        print("PASS")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pelk")
    parser.add_argument("replay")
    parser.add_argument("--layout", required=True)
    parser.add_argument("--wine")
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("PELK_E2E_SEED", "0")) or None)
    parser.add_argument("--steps", type=int, default=int(os.environ.get("PELK_E2E_STEPS", "120")))
    parser.add_argument("--pace-to-program", action="store_true",
                        help="after each key and click, wait until the program is idle")
    args = parser.parse_args()
    if (not args.wine and importlib.util.find_spec("gi") is None
            and sys.executable != DEBIAN_PYTHON
            and os.access(DEBIAN_PYTHON, os.X_OK)):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, os.path.abspath(__file__), *sys.argv[1:]])
    if not os.environ.get("DISPLAY"):
        sys.exit("FAIL: no DISPLAY (run me under tests/harness/with_xvfb.sh)")
    if args.wine:
        parts = [tool for tool in ("xdotool", "xclip", "import", "convert")
                 if not shutil.which(tool)]
    else:
        parts = [tool for tool in ("xdotool", "xclip", "dbus-daemon") if not shutil.which(tool)]
        parts += screen_reader.missing_parts()
    if parts:
        missing(parts)
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 1 << 31)
    run = Run(args.pelk, args.replay, args.layout, args.wine, seed, args.steps,
              args.pace_to_program)
    try:
        run.start()
        try:
            run.run()
        except (subprocess.SubprocessError, OSError) as error:
            run.fail("%s: %s" % (type(error).__name__, error))
    finally:
        run.stop()


if __name__ == "__main__":
    main()
