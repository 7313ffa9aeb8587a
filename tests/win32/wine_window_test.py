#!/usr/bin/env python3
"""The Windows window (pelk.exe) under Wine, driven with real X input.

Run under tests/harness/with_xvfb.sh, with WINEPREFIX naming a prefix made by
wine_stage.sh (whose LogPixels gives the resolution). Two checks:

geometry DPI [--screenshot OUT.png]
    Starts the program, types 355 ENTER 113 / and 255 (the README's
    picture), takes the window as the X server shows it (menu bar and client
    area) and checks by pixel: the client area is 305 x 287 times DPI/96, and
    every button and panel has its 3-D edge where the layout puts it, each
    line DPI/96 pixels wide, with the window's button face round it.
    Optionally saves the picture.

fixed
    The fixed real-input cases: keys and clicks, the copy through the menu
    (read back with xclip), Esc after the menu was used, Alt+5, keys typed
    into an open menu, the version dialog closed by Return, Space and the
    close box, an error box closed with Return, and the exit item, which
    must end the program with code 0. With --probe WINE_PROBE_EXE also what
    the program put on the Windows clipboard (CF_UNICODETEXT first, holding
    the text) and the X display while the error box is still open.

link ADDRESS --probe WINE_PROBE_EXE [--opens-nothing]
    Clicks the version dialog's link (the window whose text is ADDRESS):
    the program must keep running; with --opens-nothing (a build whose home
    page is no web address) no new process may start in the prefix.
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import expected_buttons  # noqa: E402

CLIENT = (305, 287)

# The buttons' rectangles (left, top, width, height at 96 dpi) come from the
# design's table (tests/data/buttons.tsv), apart from the program's own; the
# panels' are written out here from the design.
BUTTONS = expected_buttons.RECTS
# fmt: off
PANELS = {
    "Panel4": (7, 4, 153, 26), "Panel3": (7, 30, 153, 26), "Panel2": (7, 56, 153, 26),
    "Panel1": (7, 82, 153, 27), "Panel5": (160, 82, 138, 27),
}
# fmt: on


def scaled(n, dpi):
    """A length at 96 dpi at another resolution, rounded as the program does."""
    return (n * dpi + 48) // 96


class Picture:
    """An RGB picture read through ImageMagick as a binary PPM; also saved as
    a PNG without metadata when `png` names one."""

    def __init__(self, shot, png=None):
        if png:
            subprocess.run(["convert", "png:-", "-strip", "png:" + png], input=shot, check=True)
        data = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=shot,
                              check=True, capture_output=True).stdout
        fields, offset = [], 0
        while len(fields) < 4:  # P6, width, height, maximum
            while data[offset:offset + 1].isspace():
                offset += 1
            end = offset
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[offset:end])
            offset = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.header = data[:offset + 1]
        self.pixels = data[offset + 1:]

    def at(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def crop(self, left, top, width, height, png):
        subprocess.run(["convert", "ppm:-", "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                        "+repage", "-strip", "png:" + png], input=self.header + self.pixels,
                       check=True)


def client_area(picture, dpi):
    """Where the client area lies in a picture of the window: found from the
    top-left corner of Panel4, the uppermost panel, whose sunken edge is a
    line of the shadow colour along its whole top and left side, then dark
    shadow, then highlight inward (darker, then lighter than the face), each
    DPI/96 pixels wide, with the button face outside it. Returns its left
    and top, or None."""
    line = max(1, dpi // 96)
    _, _, width, height = PANELS["Panel4"]
    width, height = scaled(width, dpi), scaled(height, dpi)

    def brightness(colour):
        return sum(colour) if colour else -1

    for y in range(1, picture.height):
        for x in range(1, picture.width):
            shadow, face = picture.at(x, y), picture.at(x - 1, y)
            dark, light = picture.at(x + line, y + line), picture.at(x + 2 * line, y + 2 * line)
            if (picture.at(x, y - 1) != face
                    or not brightness(dark) < brightness(shadow) < brightness(face)
                    < brightness(light)):
                continue
            if all(picture.at(x + i, y) == shadow for i in range(width - line)) and all(
                    picture.at(x, y + i) == shadow for i in range(height - line)):
                return x - scaled(PANELS["Panel4"][0], dpi), y - scaled(PANELS["Panel4"][1], dpi)
    return None


class Program:
    """pelk.exe under Wine, and its window on the X server."""

    def __init__(self, wine, exe):
        self.started = time.monotonic()
        self.process = subprocess.Popen([wine, exe], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = xdo("search", "--sync", "--onlyvisible", "--name", "^Pelk$",
                          timeout=60).split()[0]
        self.seconds_to_window = time.monotonic() - self.started
        xdo("windowfocus", "--sync", self.window)
        time.sleep(0.3)
        geometry = dict(line.split("=") for line in
                        xdo("getwindowgeometry", "--shell", self.window).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def picture(self, png=None):
        """The window as the X server shows it: frame, title bar, menu bar
        and client area, drawn by Wine itself (Xvfb runs no window manager)."""
        # The window's own picture is empty when Wine draws its frame: the
        # screen's, cut to the window, is what the user sees.
        shot = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (
            self.width, self.height, self.x, self.y), "+repage", "png:-"], check=True,
                              capture_output=True).stdout
        return Picture(shot, png)

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def probe(args, *arguments):
    """wine_probe.exe's lines, run in the program's own Wine session."""
    result = subprocess.run([args.wine, args.probe, *arguments], capture_output=True,
                            timeout=60, env=dict(os.environ, LC_ALL="C.UTF-8"))
    return result.stdout.decode("utf-8", "replace").replace("\r", "").splitlines()


def displays(args):
    """The texts of the windows inside the main window (the top-level window
    titled Pelk with the most of them), the five displays among them."""
    blocks = []
    for line in probe(args, "texts", "Pelk"):
        if line == "window":
            blocks.append([])
        elif blocks:
            blocks[-1].append(line)
    main = max(blocks, key=len) if blocks else []
    # The buttons' texts are their names; the rest are the displays.
    return [line for line in main if not line.startswith("text btn")]


def prefix_processes():
    """The processes of this Wine prefix: {pid: command line}."""
    prefix = os.environ.get("WINEPREFIX", "")
    found = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as environ:
                if ("WINEPREFIX=" + prefix).encode() not in environ.read().split(b"\0"):
                    continue
            with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
                found[int(pid)] = cmdline.read().replace(b"\0", b" ").decode("utf-8", "replace")
        except OSError:
            continue
    return found


def xdo(*args, timeout=10):
    return subprocess.run(["xdotool", *args], check=True, timeout=timeout, capture_output=True,
                          text=True).stdout


def key(*names, pause=0.1):
    xdo("key", "--delay", "40", *names)
    time.sleep(pause)


# --- geometry -------------------------------------------------------------

def check_geometry(args):
    dpi = args.dpi
    line = max(1, dpi // 96)
    program = Program(args.wine, args.exe)
    try:
        key("3", "5", "5", "Return", "1", "1", "3", "slash", "2", "5", "5", pause=0.8)
        picture = program.picture()
    finally:
        program.end()

    faults = []
    width, height = scaled(CLIENT[0], dpi), scaled(CLIENT[1], dpi)
    origin = client_area(picture, dpi)
    if origin is None:
        print("FAIL: dpi %d: no panel edge found in the window" % dpi)
        return 1
    left, top = origin
    face = picture.at(left + 1, top + 1)

    def colour(x, y):
        return picture.at(left + x, top + y)

    # The client area: from there to the frame, which is as wide on the
    # right and at the bottom as it is on the left.
    frame = left
    actual = (picture.width - 2 * frame, picture.height - top - frame)
    if actual != (width, height):
        faults.append("the client area is %dx%d, not %dx%d" % (*actual, width, height))

    reference = {}
    for name, (l, t, w, h) in list(BUTTONS.items()) + list(PANELS.items()):
        x0, y0 = scaled(l, dpi), scaled(t, dpi)
        x1, y1 = scaled(l + w, dpi) - 1, scaled(t + h, dpi) - 1
        # Outer ring: its top-left and bottom-right lines, `line` pixels
        # wide; the next line inward has another colour.
        outer_tl = [colour(x0 + i, y0 + line * 3) for i in range(line)]
        outer_br = [colour(x1 - i, y1 - line * 3) for i in range(line)]
        inner_tl = colour(x0 + line, y0 + line * 3)
        inner_br = colour(x1 - line, y1 - line * 3)
        kind = "button" if name in BUTTONS else "panel"
        seen = (outer_tl[0], outer_br[0], inner_tl, inner_br)
        if len(set(outer_tl)) != 1 or len(set(outer_br)) != 1:
            faults.append("%s: its edge is not %d pixels wide" % (name, line))
        if outer_br[0] == inner_br or outer_tl[0] == face or outer_br[0] == face:
            faults.append("%s: no 3-D edge at %d,%d-%d,%d" % (name, x0, y0, x1, y1))
        # Right outside a button: the face, or the edge of a panel.
        if name in BUTTONS:
            for x, y in [(x0 - 1, y0 + line * 3), (x1 + 1, y1 - line * 3),
                         (x0 + line * 3, y0 - 1), (x1 - line * 3, y1 + 1)]:
                if colour(x, y) in (outer_tl[0], outer_br[0]) and colour(x, y) != face:
                    faults.append("%s: its edge runs on at %d,%d" % (name, x, y))
        if kind in reference and reference[kind] != seen:
            faults.append("%s: edge colours %s, the other %ss' %s"
                          % (name, seen, kind, reference[kind]))
        reference.setdefault(kind, seen)
    if reference.get("button") == reference.get("panel"):
        faults.append("the panels' edges look like the buttons'")

    if args.screenshot:
        # The menu bar and the client area, as the Linux window's picture
        # shows them: the menu bar runs up from the client area's top.
        menu_top = top - 1
        menu = picture.at(left + width - 2, top - 1)
        while menu_top > 0 and picture.at(left + width - 2, menu_top - 1) == menu:
            menu_top -= 1
        picture.crop(left, menu_top, width, top + height - menu_top, args.screenshot)
    print("dpi %d: client area %dx%d at %d,%d of the %dx%d window; %.1f s to the window"
          % (dpi, width, height, left, top, picture.width, picture.height,
             program.seconds_to_window))
    for fault in faults[:20]:
        print("FAIL: " + fault)
    if len(faults) > 20:
        print("FAIL: and %d more" % (len(faults) - 20))
    return 1 if faults else 0


# --- fixed real-input cases -----------------------------------------------

class Fixed:
    def __init__(self, args):
        self.args = args
        self.program = Program(args.wine, args.exe)
        origin = client_area(self.program.picture(), 96)
        if origin is None:
            sys.exit("FAIL: no client area found in the window")
        # Clicks go to screen positions: the client area's, and the menu
        # bar's, just above it.
        self.client = (self.program.x + origin[0], self.program.y + origin[1])
        self.menu = (self.client[0] + 20, self.client[1] - 8)
        self.failures = 0

    def expect(self, what, actual, expected):
        if actual != expected:
            print("FAIL: %s: got %r, expected %r" % (what, actual, expected))
            self.failures += 1
        else:
            print("ok: %s = %r" % (what, expected))

    def click(self, name):
        l, t, w, h = BUTTONS[name]
        xdo("mousemove", "--sync", str(self.client[0] + l + w // 2),
            str(self.client[1] + t + h // 2))
        xdo("click", "1")
        time.sleep(0.1)

    def copy_x(self):
        key("alt+f", pause=0.4)
        key("c", pause=0.4)
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              text=True, timeout=10).stdout

    def active_window_name(self):
        return xdo("getwindowname", xdo("getwindowfocus").strip()).strip()

    def run(self):
        self.expect("copy at start", self.copy_x(), "0")
        key("1", "2", "Return", "3", "plus")
        self.expect("12 ENTER 3 +", self.copy_x(), "15")
        if self.args.probe:
            # The program puts the text as CF_UNICODETEXT (13) itself: it is
            # the first format; CF_TEXT and the others Windows makes from it.
            lines = probe(self.args, "clipboard")
            formats = [line.split()[1] for line in lines if line.startswith("format ")]
            self.expect("the first clipboard format the program put", formats[:1], ["13"])
            self.expect("the clipboard's CF_UNICODETEXT", [line for line in lines
                                                            if line.startswith("unicode ")],
                        ["unicode 15"])
        self.click("btn_2")
        self.click("btnKake")
        self.expect("then 2 ×", self.copy_x(), "30")
        key("4", "KP_Subtract", "comma", "KP_Enter")
        self.click("btnPlus")
        self.expect("then 4 keypad-minus, comma, keypad-Enter, ＋", self.copy_x(), "52")
        self.click("btnPm")
        key("BackSpace", "ctrl+h")
        self.expect("then ±, BACK and Ctrl+H", self.copy_x(), "0")

        # A click counts on release over the button only; a press dragged
        # off the button, and other mouse buttons, run nothing.
        l, t, w, h = BUTTONS["btn_5"]
        xdo("mousemove", "--sync", str(self.client[0] + l + w // 2),
            str(self.client[1] + t + h // 2))
        xdo("mousedown", "1")
        xdo("mousemove", "--sync", str(self.client[0] + l + w + 20),
            str(self.client[1] + t + h // 2))
        xdo("mouseup", "1")
        xdo("mousemove", "--sync", str(self.client[0] + l + w // 2),
            str(self.client[1] + t + h // 2))
        xdo("click", "3")
        xdo("click", "2")
        time.sleep(0.2)
        self.expect("btn_5 pressed and dragged off, right and middle clicks", self.copy_x(), "0")
        # Two quick clicks (a double click) run the digit twice.
        xdo("click", "--repeat", "2", "--delay", "80", "1")
        time.sleep(0.2)
        self.expect("a double click on btn_5", self.copy_x(), "55")
        key("Escape")

        # Esc clears X after any use of the menu: after a copy, after the
        # menu opened and closed by Esc, after Alt alone and Esc.
        key("7", "Escape")
        self.expect("7, Esc after a copy", self.copy_x(), "0")
        key("8", "alt+f", pause=0.4)
        key("Escape", "Escape", pause=0.3)
        key("Escape")
        self.expect("8, menu closed by Esc, Esc", self.copy_x(), "0")
        key("9", "alt", pause=0.3)
        key("Escape", pause=0.3)
        key("Escape")
        self.expect("9, Alt, Esc, Esc", self.copy_x(), "0")
        # Alt+5 and Ctrl+5 type nothing; keys typed into an open menu do
        # nothing, and the Esc that closes it does not clear X.
        key("6", "alt+5", "ctrl+5", "alt+period")
        self.expect("6, Alt+5, Ctrl+5, Alt+.", self.copy_x(), "6")
        key("alt+f", pause=0.4)
        key("5", "plus", "0", "BackSpace", "Escape", "Escape", pause=0.3)
        self.expect("keys typed into an open menu", self.copy_x(), "6")
        xdo("mousemove", "--sync", str(self.menu[0]), str(self.menu[1]))
        xdo("click", "1")
        time.sleep(0.4)
        key("5", "period", pause=0.1)
        key("Escape", pause=0.3)
        self.expect("keys typed into a menu opened by the mouse", self.copy_x(), "6")

        # The version dialog: Return, Space and the close box end it, Esc
        # does not; afterwards the main window takes the keys again.
        for closer in ("Return", "space"):
            key("alt+f", pause=0.4)
            key("v", pause=0.8)
            self.expect("active window in the dialog", self.active_window_name(), "バージョン情報")
            key("Escape", pause=0.3)
            self.expect("after Esc in the dialog", self.active_window_name(), "バージョン情報")
            key(closer, pause=0.5)
            self.expect("active window after %s" % closer, self.active_window_name(), "Pelk")
        # The close box: at the right end of the dialog's title bar.
        key("alt+f", pause=0.4)
        key("v", pause=0.8)
        dialog = xdo("getwindowfocus").strip()
        geometry = dict(line.split("=") for line in
                        xdo("getwindowgeometry", "--shell", dialog).split())
        xdo("mousemove", "--sync", str(int(geometry["X"]) + int(geometry["WIDTH"]) - 12),
            str(int(geometry["Y"]) + 12))
        xdo("click", "1")
        time.sleep(0.5)
        self.expect("active window after the close box", self.active_window_name(), "Pelk")
        key("4")
        self.expect("4 after the dialog", self.copy_x(), "64")

        # An error box: C, 999999999999999 ENTER . 7 + gives "1E15"; ENTER,
        # ± and a point make it a text that no longer reads, and the next
        # digit fails: the box comes, and Return closes it.
        key("Escape", *["9"] * 15, "Return", "period", "7", "plus", pause=0.3)
        self.expect("the phrase gives 1E15", self.copy_x(), "1E15")
        key("Return")
        self.click("btnPm")
        key("period", "5", pause=0.8)
        self.expect("an error box is active", self.active_window_name(), "Pelk")
        boxes = xdo("search", "--onlyvisible", "--name", "^Pelk$").split()
        self.expect("windows named Pelk while the box shows", len(boxes), 2)
        if self.args.probe:
            # The displays show the failed entry's outcome before the box.
            shown_during = displays(self.args)
        # The main window takes no input meanwhile.
        self.click("btn_7")
        self.click("btnCe")
        key("Return", pause=0.5)
        boxes = xdo("search", "--onlyvisible", "--name", "^Pelk$").split()
        self.expect("windows named Pelk after Return", len(boxes), 1)
        self.expect("X after the failure", self.copy_x(), "-1E15.5")
        if self.args.probe:
            self.expect("the displays while the box was open", shown_during,
                        displays(self.args))
            # A failing digit that changes X: 1E15 stored, ENTER, recalled,
            # BACK twice, 4 and 9. The displays already show it while the box
            # is open.
            key("Escape", *["9"] * 15, "Return", "period", "7", "plus", pause=0.3)
            self.click("btnSto")
            key("Return")
            self.click("btnRcl")
            key("BackSpace", "BackSpace", "4", "9", pause=0.8)
            boxes = xdo("search", "--onlyvisible", "--name", "^Pelk$").split()
            self.expect("windows named Pelk while the second box shows", len(boxes), 2)
            shown_during = displays(self.args)
            key("Return", pause=0.5)
            self.expect("the displays while the second box was open", shown_during,
                        displays(self.args))
            key("Escape")

        # The exit item ends the program with code 0.
        key("alt+f", pause=0.4)
        key("x")
        try:
            code = self.program.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            code = "still running"
        self.expect("exit code", code, 0)
        self.program.end()

        # The close box ends it the same way.
        self.program = Program(self.args.wine, self.args.exe)
        xdo("mousemove", "--sync", str(self.program.x + self.program.width - 12),
            str(self.program.y + 12))
        xdo("click", "1")
        try:
            code = self.program.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            code = "still running"
        self.expect("exit code after the close box", code, 0)
        print("PASS" if self.failures == 0 else "%d FAILED" % self.failures)
        return 1 if self.failures else 0


def check_link(args):
    """Clicks the version dialog's link: the program keeps running, and a
    link that is no web address starts nothing."""
    program = Program(args.wine, args.exe)
    failures = 0
    try:
        key("alt+f", pause=0.4)
        key("v", pause=1.0)
        where = [line.split()[1:] for line in probe(args, "find", "バージョン情報", args.address)
                 if line.startswith("at ")]
        if not where:
            print("FAIL: no window with the text %s in the version dialog" % args.address)
            return 1
        before = prefix_processes()
        xdo("mousemove", "--sync", *where[0])
        xdo("click", "1")
        started = {}
        for _ in range(15):
            time.sleep(0.2)
            started.update({pid: line for pid, line in prefix_processes().items()
                            if pid not in before})
        if program.process.poll() is not None:
            print("FAIL: the program ended (code %s) after a click on %s"
                  % (program.process.returncode, args.address))
            failures += 1
        else:
            print("ok: the program runs on after a click on %s" % args.address)
        if args.opens_nothing:
            if started:
                print("FAIL: a click on %s started %s" % (args.address, sorted(started.values())))
                failures += 1
            else:
                print("ok: a click on %s started no process" % args.address)
        key("Return", pause=0.5)
    finally:
        program.end()
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wine")
    parser.add_argument("exe")
    sub = parser.add_subparsers(dest="check", required=True)
    geometry = sub.add_parser("geometry")
    geometry.add_argument("dpi", type=int)
    geometry.add_argument("--screenshot")
    fixed = sub.add_parser("fixed")
    fixed.add_argument("--probe")
    link = sub.add_parser("link")
    link.add_argument("address")
    link.add_argument("--probe", required=True)
    link.add_argument("--opens-nothing", action="store_true")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("FAIL: no DISPLAY (run me under tests/harness/with_xvfb.sh)")
    if args.check == "geometry":
        sys.exit(check_geometry(args))
    if args.check == "link":
        sys.exit(check_link(args))
    fixed = Fixed(args)
    try:
        sys.exit(fixed.run())
    finally:
        fixed.program.end()


if __name__ == "__main__":
    main()
