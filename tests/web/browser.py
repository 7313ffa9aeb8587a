"""What the browser tests share: the site served on a free port of 127.0.0.1,
a headless Chromium driven through chromedriver with a fresh profile, and the
page read and driven as a person uses it (real WebDriver key and pointer
actions, the displays read from the page, X read back through the
clipboard)."""

import contextlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CHROMEDRIVER = os.environ.get("PELK_CHROMEDRIVER", "/usr/bin/chromedriver")
CHROMIUM = os.environ.get("PELK_CHROMIUM", "/usr/bin/chromium")
# The five displays in pelk-replay's order: X, Y, Z, T and HEX.
DISPLAYS = ["lblDecimal", "lblStack2", "lblStack3", "lblStack4", "lblHex"]
DISPLAY_LETTERS = ["X", "Y", "Z", "T", "HEX"]
# The size of the browser's window in CSS pixels; the pictures depend on it.
WINDOW_SIZE = (480, 400)


class Failure(Exception):
    """A check that did not hold; the runner prints it and fails the stage."""


def expect(condition, why):
    if not condition:
        raise Failure(why)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Server:
    """python3 -m http.server on the site folder, bound to 127.0.0.1; it can
    be stopped and started again on the same port."""

    def __init__(self, site):
        self.site, self.port, self.process = site, free_port(), None
        self.log = open(os.path.join(tempfile.gettempdir(), "pelk-web-server-%d.log" % self.port),
                        "w")

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory",
             self.site, str(self.port)], stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while True:
            with contextlib.suppress(OSError), socket.create_connection(
                    ("127.0.0.1", self.port), timeout=1):
                return
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failure("the HTTP server did not start on port %d" % self.port)
            time.sleep(0.05)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process = None


class Page:
    """One headless Chromium with a profile of its own, on the page."""

    def __init__(self, url, scale=1, size=WINDOW_SIZE, before_load=None, resolver_rules=None,
                 open_page=True):
        self.url = url
        self.profile = tempfile.mkdtemp(prefix="pelk-web-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless=new", "--user-data-dir=" + self.profile,
                         "--window-size=1000,800", "--force-device-scale-factor=%g" % scale,
                         "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--hide-scrollbars", "--lang=ja",
                         "--font-render-hinting=none"]:
            options.add_argument(argument)
        if resolver_rules:
            options.add_argument("--host-resolver-rules=" + resolver_rules)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(10)
        # The viewport's size and scale exactly (a headless window's own
        # size leaves room for a frame it does not draw).
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": scale, "mobile": False})
        origin = url.rstrip("/")
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin,
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        if before_load:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": before_load})
        if open_page:
            self.open()

    def open(self):
        self.driver.get(self.url)
        self.wait_ready()

    def wait_ready(self, limit=30):
        try:
            WebDriverWait(self.driver, limit).until(lambda d: d.execute_script(
                "return document.documentElement.dataset.ready === '1'"))
        except TimeoutException:
            raise Failure("the page was not ready within %d s" % limit) from None

    def close(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # --- reading the page -------------------------------------------------
    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def displays(self):
        """The five displays' texts, X Y Z T HEX."""
        return self.script("return arguments[0].map(id => { const e = document.getElementById(id);"
                           " return e ? e.textContent : null; });", DISPLAYS)

    def displays_when(self, expected, limit=1.0):
        """The displays once they show EXPECTED, or as they are after LIMIT
        seconds (the page may draw its texts at the next frame)."""
        deadline = time.monotonic() + limit
        while True:
            shown = self.displays()
            if shown == expected or time.monotonic() > deadline:
                return shown
            time.sleep(0.02)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def shown(self, name):
        """Whether an element is shown: a dialog open, a popup not hidden."""
        return self.script(
            "const e = document.getElementById(arguments[0]);"
            "if (!e) return false;"
            "if (e instanceof HTMLDialogElement) return e.open;"
            "return !e.hidden && getComputedStyle(e).display !== 'none'"
            " && getComputedStyle(e).visibility !== 'hidden';", name)

    def outside(self, name, dialog):
        """Whether the middle of element NAME lies outside the open dialog's
        box, so that a click there lands behind the dialog."""
        return self.script(
            "const b = document.getElementById(arguments[0]).getBoundingClientRect();"
            "const d = document.getElementById(arguments[1]).getBoundingClientRect();"
            "const x = b.left + b.width / 2, y = b.top + b.height / 2;"
            "return x < d.left || x > d.right || y < d.top || y > d.bottom;", name, dialog)

    def focused_id(self):
        return self.script("const e = document.activeElement; return e ? e.id || e.tagName : null;")

    def clipboard(self):
        """The clipboard's text, as the system gives it to a page allowed to
        read it."""
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(t => done({text: t}),"
            " e => done({error: String(e)}));")
        expect("error" not in result, "the clipboard could not be read: %s" % result.get("error"))
        return result["text"]

    def set_clipboard(self, text):
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done(null),"
            " e => done(String(e)));", text)
        expect(result is None, "the clipboard could not be written: %s" % result)

    def wait_clipboard_change(self, sentinel, limit=3):
        """The clipboard's text once it is no longer SENTINEL (the copy's
        write is a promise of the page's)."""
        deadline = time.monotonic() + limit
        while True:
            text = self.clipboard()
            if text != sentinel or time.monotonic() > deadline:
                return text
            time.sleep(0.02)

    # --- driving the page -------------------------------------------------
    def actions(self):
        return ActionChains(self.driver, duration=0)

    def keys(self, *keys):
        """Keys typed as a person types them, to whatever has the focus;
        a tuple is a chord (the modifiers held down around the last key)."""
        chain = self.actions()
        for key in keys:
            if isinstance(key, tuple):
                *modifiers, last = key
                for modifier in modifiers:
                    chain.key_down(modifier)
                chain.send_keys(last)
                for modifier in reversed(modifiers):
                    chain.key_up(modifier)
            else:
                chain.send_keys(key)
        chain.perform()

    def click(self, name):
        """A pointer click in the middle of the element."""
        self.actions().move_to_element(self.element(name)).click().perform()

    def click_at(self, x, y):
        """A pointer click at a point of the viewport (CSS pixels)."""
        chain = ActionChains(self.driver, duration=0)
        chain.w3c_actions.pointer_action.move_to_location(x, y)
        chain.w3c_actions.pointer_action.click()
        chain.perform()

    def move_pointer(self, x, y):
        chain = ActionChains(self.driver, duration=0)
        chain.w3c_actions.pointer_action.move_to_location(x, y)
        chain.perform()

    def box(self, selector):
        """The element's box in the viewport (CSS pixels): left, top, width,
        height."""
        return self.script("const b = document.querySelector(arguments[0])"
                           ".getBoundingClientRect();"
                           "return {left: b.left, top: b.top, width: b.width, height: b.height};",
                           selector)

    def drag(self, x, y, to_x, to_y):
        """The pointer pressed at a point, moved in steps to another and
        released there, as a hand drags."""
        chain = ActionChains(self.driver, duration=0)
        pointer = chain.w3c_actions.pointer_action
        pointer.move_to_location(x, y)
        pointer.pointer_down()
        for step in range(1, 5):
            pointer.move_to_location(round(x + (to_x - x) * step / 4),
                                     round(y + (to_y - y) * step / 4))
        pointer.pointer_up()
        chain.perform()

    def deny_clipboard_writing(self):
        """The browser's permission to write the clipboard denied to the
        page, as a person's setting denies it."""
        origin = self.url.rstrip("/")
        for name in ["clipboard-write", "clipboard-read"]:
            self.driver.execute_cdp_cmd("Browser.setPermission", {
                "origin": origin, "permission": {"name": name}, "setting": "denied"})
        self.driver.execute_cdp_cmd("Browser.setPermission", {
            "origin": origin, "permission": {"name": "clipboard-write",
                                             "allowWithoutSanitization": True},
            "setting": "denied"})

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser")
                if entry.get("level") in ("SEVERE", "ERROR")]


ALT, CONTROL, META, SHIFT = Keys.ALT, Keys.CONTROL, Keys.META, Keys.SHIFT
