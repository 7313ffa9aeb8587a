"""What the browser tests share: the site served on a free port of 127.0.0.1,
a browser of one of three engines with a fresh profile (headless Chromium
through chromedriver, headless Firefox ESR through puppeteer-core over
WebDriver BiDi, WebKitGTK's MiniBrowser under Xvfb through WebKitWebDriver),
and the page read and driven as a person uses it (real key and pointer
actions, the displays read from the page, X read back through the
clipboard)."""

import base64
import contextlib
import io
import json
import os
import re
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import traceback

from selenium import webdriver
from PIL import Image
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions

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


# The last lines of the WebKitWebDriver log of the page closed last, for a
# failure's report (the log itself goes with the page's folder).
last_driver_log = []
# How many closed pages' browsers said that a page's process crashed (only
# WebKitGTK's MiniBrowser says so, in its driver's log).
crashed_pages = 0
# GTK's words on each start in a locale the C library has not (the page's
# language is set, not the system's).
LOCALE_WARNING = re.compile(r"Locale not supported by C library|Using the fallback 'C' locale")


def describe_driver_error(error):
    """A WebDriver error as one report: its kind, its message (the drivers
    sometimes send none), the test's line that met it and, in WebKit, the
    driver's last words."""
    test_frames = [frame for frame in traceback.extract_tb(error.__traceback__)
                   if os.path.dirname(os.path.abspath(frame.filename)) == HERE]
    text = "%s: %s" % (type(error).__name__, error.msg or "(no message)")
    if test_frames:
        text += " at " + ", from ".join("%s:%d %s" % (os.path.basename(frame.filename),
                                                      frame.lineno, frame.name)
                                        for frame in reversed(test_frames[-3:]))
    if ENGINE == "webkit" and last_driver_log:
        text += "\n  WebKitWebDriver's log ends:\n    " + "\n    ".join(last_driver_log)
    return text


def describe_failure(error):
    """A case's failure as one report: a check that did not hold, or a
    WebDriver error (describe_driver_error)."""
    return str(error) if isinstance(error, Failure) else describe_driver_error(error)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Server:
    """python3 -m http.server on the site folder, bound to 127.0.0.1; it can
    be stopped and started again on the same port. With FONT_DELAY, the
    font files come that many seconds late."""

    def __init__(self, site, font_delay=None):
        self.site, self.port, self.process = site, free_port(), None
        self.font_delay = font_delay
        self.log = open(os.path.join(tempfile.gettempdir(), "pelk-web-server-%d.log" % self.port),
                        "w")

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def start(self):
        if self.font_delay is None:
            command = [sys.executable, "-m", "http.server", "--bind", "127.0.0.1",
                       "--directory", self.site, str(self.port)]
        else:
            command = [sys.executable, os.path.join(HERE, "slow_fonts_server.py"), self.site,
                       str(self.port), str(self.font_delay)]
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT)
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


# The engines the stage drives, in the order it runs them.
ENGINES = ["chromium", "firefox", "webkit"]
# The engine Page() opens: web_tests.py sets it before each engine's cases.
ENGINE = "chromium"
HERE = os.path.dirname(os.path.abspath(__file__))
FIREFOX_BRIDGE = os.path.join(HERE, "firefox", "bridge.js")
WEBKIT_DRIVER = os.environ.get("PELK_WEBKIT_DRIVER", "/usr/bin/WebKitWebDriver")
MINIBROWSER = os.environ.get("PELK_MINIBROWSER",
                             "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
# How long the Firefox bridge may take for one command (seconds).
BRIDGE_LIMIT = 60
# An address that answers nothing: every request but the site's goes there.
NOWHERE = "127.0.0.1:1"


def set_engine(name):
    global ENGINE
    if name not in ENGINES:
        raise ValueError(name)
    ENGINE = name


def Page(url, **options):
    """A fresh browser of the current engine (ENGINE) on the page."""
    return ENGINE_CLASSES[ENGINE](url, **options)


class BasePage:
    """What every engine's page offers, built on each engine's few
    primitives: script, async_script, goto, reload, the key and pointer
    events, screenshot and console_errors."""

    engine = None
    # Whether the driver's Enter and Space press a focused button (run its
    # activation); where not, BUTTON_KEYS_REASON says why.
    button_keys = True
    BUTTON_KEYS_REASON = None
    # Why the engine's pictures show no focus marks, where they do not.
    FOCUS_REASON = None
    # Why the engine's console errors cannot be read, where they cannot.
    CONSOLE_REASON = None
    # How many times a picture is taken (each from a fresh page) before it
    # is found to differ from the reference.
    picture_tries = 1
    # Pictures (name, scale) the engine cannot take the same way each run,
    # and why.
    PICTURES_SKIPPED = {}

    def open(self):
        self.goto(self.url)
        self.wait_ready()

    def wait_ready(self, limit=30):
        deadline = time.monotonic() + limit
        while True:
            with contextlib.suppress(Exception):
                if self.script("return document.documentElement.dataset.ready === '1'"):
                    return
            if time.monotonic() > deadline:
                raise Failure("the page was not ready within %d s" % limit)
            time.sleep(0.05)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # --- reading the page -------------------------------------------------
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

    def attribute(self, name, attribute):
        return self.script("return document.getElementById(arguments[0])"
                           ".getAttribute(arguments[1])", name, attribute)

    def text(self, name):
        """The element's text as it is rendered (innerText)."""
        return self.script("return document.getElementById(arguments[0]).innerText", name)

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

    def box(self, selector):
        """The element's box in the viewport (CSS pixels): left, top, width,
        height."""
        return self.script("const b = document.querySelector(arguments[0])"
                           ".getBoundingClientRect();"
                           "return {left: b.left, top: b.top, width: b.width, height: b.height};",
                           selector)

    def middle(self, name):
        """The middle of the element's visible part in the viewport, where
        WebDriver's pointer goes for an element."""
        return self.script(
            "const e = document.getElementById(arguments[0]); e.scrollIntoView({block: 'nearest'});"
            "const b = e.getBoundingClientRect();"
            "const l = Math.max(b.left, 0), t = Math.max(b.top, 0);"
            "const r = Math.min(b.right, innerWidth), u = Math.min(b.bottom, innerHeight);"
            "return [Math.floor((l + r) / 2), Math.floor((t + u) / 2)];", name)

    def clipboard(self):
        """The clipboard's text, as the system gives it to a page allowed to
        read it."""
        result = self.async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(t => done({text: t}),"
            " e => done({error: String(e)}));")
        expect("error" not in result, "the clipboard could not be read: %s" % result.get("error"))
        return result["text"]

    def set_clipboard(self, text):
        result = self.async_script(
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

    def stored(self):
        """What the page keeps in the browser: document.cookie, Web Storage,
        IndexedDB's databases and the browser's cookies for the site."""
        found = self.async_script(
            "const done = arguments[arguments.length - 1];"
            "const databases = indexedDB.databases ? indexedDB.databases() : Promise.resolve([]);"
            "databases.then(list => done({cookie: document.cookie, local: localStorage.length,"
            " session: sessionStorage.length, databases: list.map(d => d.name)}));")
        found["cookies"] = self.cookies()
        return found

    def settle(self):
        """Until the fonts are in and two frames have been drawn."""
        self.async_script(
            "const done = arguments[arguments.length - 1];"
            "document.fonts.ready.then(() => requestAnimationFrame(() =>"
            " requestAnimationFrame(() => done())));")

    # --- driving the page -------------------------------------------------
    def press_button(self, key):
        """A key typed to the focused button (Enter or Space on a dialog's
        OK; Esc goes to the dialog itself); where the engine's driver's keys
        do not press a button, a click on it instead."""
        if self.button_keys or key not in (Keys.RETURN, " "):
            self.keys(key)
        else:
            self.click(self.focused_id())

    def keys(self, *keys):
        """Keys typed as a person types them, to whatever has the focus;
        a tuple is a chord (the modifiers held down around the last key)."""
        events = []
        for key in keys:
            if isinstance(key, tuple):
                *modifiers, last = key
                events += [("down", modifier) for modifier in modifiers]
                events += typed(last)
                events += [("up", modifier) for modifier in reversed(modifiers)]
            else:
                events += typed(key)
        self.key_events(events)


def typed(text):
    """A WebDriver key or string as key presses."""
    events = []
    for character in text:
        events += [("down", character), ("up", character)]
    return events


class SeleniumPage(BasePage):
    """An engine driven through a WebDriver server with Selenium."""

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def async_script(self, source, *args):
        return self.driver.execute_async_script(source, *args)

    def goto(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def tab_count(self):
        return len(self.driver.window_handles)

    def actions(self):
        return ActionChains(self.driver, duration=0)

    def key_events(self, events):
        chain = self.actions()
        for kind, key in events:
            if kind == "down":
                chain.key_down(key)
            else:
                chain.key_up(key)
        chain.perform()

    def element(self, name):
        return self.driver.find_element(By.ID, name)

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

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")


class ChromiumPage(SeleniumPage):
    """One headless Chromium with a profile of its own, on the page."""

    engine = "chromium"

    def __init__(self, url, scale=1, size=WINDOW_SIZE, before_load=None, no_network=False,
                 open_page=True, clipboard_denied=False):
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
        if no_network:
            # Host names resolve to nothing: no request leaves the machine.
            options.add_argument("--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1")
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
        if clipboard_denied:
            self.deny_clipboard_writing()
        if open_page:
            self.open()

    def close(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def screenshot(self):
        data = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def cookies(self):
        return [c["name"] for c in self.driver.execute_cdp_cmd("Network.getAllCookies",
                                                               {})["cookies"]]

    def new_tabs_without_opener(self):
        """For each tab but the first: whether it has no opener (its
        window.opener is null and DevTools says it cannot reach it)."""
        first = self.driver.current_window_handle
        targets = self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
        new = [t for t in targets if t["type"] == "page" and not t["url"].startswith(self.url)]
        answers = []
        for handle in [h for h in self.driver.window_handles if h != first]:
            self.driver.switch_to.window(handle)
            answers.append(self.driver.execute_script("return window.opener === null"))
        self.driver.switch_to.window(first)
        expect(len(new) == len(answers), "DevTools sees new tabs %s" % new)
        return [a is True and t.get("canAccessOpener") is not True
                for a, t in zip(answers, new)]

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


class WebKitPage(SeleniumPage):
    """One MiniBrowser (WebKitGTK) on the X server of $DISPLAY, driven
    through WebKitWebDriver; the window sized so that its web view is SIZE
    CSS pixels, GDK_SCALE giving the device pixels per CSS pixel."""

    engine = "webkit"
    # Now and then a picture differs in a few pixels of the buttons' text
    # (WebKitGTK's antialiasing) from one page load to the next.
    picture_tries = 3
    PICTURES_SKIPPED = dict.fromkeys([("version", 1), ("error", 1)], (
        "the dialog is centred on half CSS pixels (an odd size in an even viewport: the error "
        "box at 83.5, 122.5) and WebKitGTK puts it, with its text and icon, on whole pixels "
        "one way or the other from one load to the next; at 2x it is whole device pixels "
        "and compared"))
    FOCUS_REASON = (
        "WebKitWebDriver's screenshot leaves out what :focus draws on the dialogs' OK (its "
        "outline and dotted frame; the X screen shows them, but only some time after the "
        "page drew them, too late for a picture to be taken the same way each run)")
    CONSOLE_REASON = (
        "WebKitWebDriver gives no console log (no log command, and MiniBrowser's "
        "--enable-write-console-messages-to-stdout writes nothing in automation mode)")

    def __init__(self, url, scale=1, size=WINDOW_SIZE, before_load=None, no_network=False,
                 open_page=True, clipboard_denied=False):
        if not os.environ.get("DISPLAY"):
            raise Failure("WebKitGTK needs an X server (tests/harness/with_xvfb.sh)")
        expect(not clipboard_denied, "WebKitWebDriver cannot deny the clipboard")
        self.url, self.before_load = url, before_load
        self.driver = None
        self.work = tempfile.mkdtemp(prefix="pelk-web-webkit-")
        port = free_port()
        env = dict(os.environ, GDK_SCALE=str(scale), GDK_DPI_SCALE="1", LANG="ja_JP.UTF-8",
                   LANGUAGE="ja", XDG_DATA_HOME=os.path.join(self.work, "data"),
                   XDG_CACHE_HOME=os.path.join(self.work, "cache"),
                   XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        self.log_path = os.path.join(self.work, "driver.log")
        self.log = open(self.log_path, "w")
        self.server = subprocess.Popen([WEBKIT_DRIVER, "--port=%d" % port, "--host=127.0.0.1"],
                                       stdout=self.log, stderr=subprocess.STDOUT, env=env,
                                       start_new_session=True)
        deadline = time.monotonic() + 10
        while True:
            with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port),
                                                                       timeout=1):
                break
            if time.monotonic() > deadline:
                self.close()
                raise Failure("WebKitWebDriver did not start")
            time.sleep(0.05)
        options = WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        for argument in ["--automation", "--javascript-can-access-clipboard=true"]:
            options.add_argument(argument)
        if no_network:
            options.set_capability("proxy", {"proxyType": "manual", "httpProxy": NOWHERE,
                                             "sslProxy": NOWHERE, "noProxy": ["127.0.0.1"]})
        try:
            self.driver = webdriver.Remote("http://127.0.0.1:%d" % port, options=options)
            self.driver.set_script_timeout(10)
            self.size(size)
        except Exception:
            self.close()
            raise
        if open_page:
            self.open()

    def size(self, size):
        """The window made so big that the web view is SIZE."""
        self.driver.set_window_size(size[0] + 100, size[1] + 100)
        for _ in range(5):
            inner = self.script("return [innerWidth, innerHeight]")
            if tuple(inner) == tuple(size):
                return
            window = self.driver.get_window_size()
            self.driver.set_window_size(window["width"] + size[0] - inner[0],
                                        window["height"] + size[1] - inner[1])
            time.sleep(0.1)
        raise Failure("the web view is %s CSS pixels, not %s" % (inner, size))

    def close(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        if self.server.poll() is None:
            os.killpg(self.server.pid, 15)
            with contextlib.suppress(Exception):
                self.server.wait(timeout=10)
        self.log.close()
        global crashed_pages
        with contextlib.suppress(OSError), open(self.log_path, errors="replace") as log:
            lines = log.readlines()
            last_driver_log[:] = [line.rstrip("\n") for line in lines
                                  if line.strip() and not LOCALE_WARNING.search(line)][-15:]
            crashed_pages += any("WebProcess CRASHED" in line for line in lines)
        shutil.rmtree(self.work, ignore_errors=True)

    def cookies(self):
        return [c["name"] for c in self.driver.get_cookies()]

    def click(self, name):
        """A pointer click at the middle of the element (WebKitWebDriver
        refuses to move the pointer to an element behind a modal dialog;
        a person's pointer goes there all the same)."""
        self.click_at(*self.middle(name))

    def goto(self, url):
        self.driver.get(url)
        self.listen_early()

    def reload(self):
        self.driver.refresh()
        self.listen_early()

    def listen_early(self):
        """BEFORE_LOAD run once the page has loaded: WebKitWebDriver cannot
        put a script in before the page's own (what it would have heard
        while the page loaded comes to the console as well)."""
        if self.before_load:
            self.script(self.before_load)

    def new_tabs_without_opener(self):
        first = self.driver.current_window_handle
        answers = []
        for handle in [h for h in self.driver.window_handles if h != first]:
            self.driver.switch_to.window(handle)
            answers.append(self.driver.execute_script("return window.opener === null") is True)
        self.driver.switch_to.window(first)
        return answers

    def console_errors(self):
        """Nothing: see CONSOLE_REASON."""
        return []


class FirefoxPage(BasePage):
    """One headless Firefox ESR with a profile of its own, on the page,
    driven over WebDriver BiDi by puppeteer-core in a Node process of its
    own (tests/web/firefox/bridge.js)."""

    engine = "firefox"
    button_keys = False
    BUTTON_KEYS_REASON = (
        "Firefox ESR's WebDriver BiDi key events reach a focused button (keydown, keypress, "
        "keyup, trusted, not prevented) but do not run its activation, on any page; so "
        "Enter and Space that close a dialog by its focused button are a click on it there")
    FOCUS_REASON = (
        "headless Firefox's document never has the system's focus (document.hasFocus() is "
        "false, with focusmanager.testmode and under Xvfb too), so :focus does not match and "
        "its pictures show no focus mark on the menu item or OK")

    def __init__(self, url, scale=1, size=WINDOW_SIZE, before_load=None, no_network=False,
                 open_page=True, clipboard_denied=False):
        self.url = url
        self.bridge = subprocess.Popen(["node", FIREFOX_BRIDGE], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True, encoding="utf-8",
                                       start_new_session=True)
        prefs = {
            "intl.accept_languages": "ja",
            # The test reads and writes the clipboard as a page allowed to
            # (the pref Firefox's own tests use).
            "dom.events.testing.asyncClipboard": not clipboard_denied,
            # Every request but the site's goes to an address that answers
            # nothing.
            "network.proxy.type": 1, "network.proxy.http": "127.0.0.1",
            "network.proxy.http_port": 1, "network.proxy.ssl": "127.0.0.1",
            "network.proxy.ssl_port": 1, "network.proxy.no_proxies_on": "127.0.0.1",
            "network.dns.disableIPv6": True,
        }
        if clipboard_denied:
            # A person's setting that denies pages the clipboard's writing.
            prefs["dom.allow_cut_copy"] = False
        try:
            self.call("launch", prefs=prefs, width=size[0], height=size[1], scale=scale,
                      beforeLoad=before_load)
        except Exception:
            self.close()
            raise
        if open_page:
            self.open()

    def call(self, command, **arguments):
        arguments["command"] = command
        try:
            self.bridge.stdin.write(json.dumps(arguments) + "\n")
            self.bridge.stdin.flush()
            # One answer a line; a browser that hangs fails the case.
            if not select.select([self.bridge.stdout], [], [], BRIDGE_LIMIT)[0]:
                os.killpg(self.bridge.pid, 9)
                raise Failure("Firefox did not answer %s within %d s" % (command, BRIDGE_LIMIT))
            line = self.bridge.stdout.readline()
        except (OSError, ValueError) as error:
            raise Failure("the Firefox bridge: %s" % error) from None
        if not line:
            raise Failure("the Firefox bridge ended (%s)" % command)
        answer = json.loads(line)
        for note in answer.get("notes", []):
            print("note: firefox: %s" % note, flush=True)
        if not answer["ok"]:
            # A browser that could not start says why on its standard error,
            # which puppeteer puts after the first line.
            lines = answer["error"].splitlines()
            shown = lines[:40] if command == "launch" else lines[:1]
            raise Failure("Firefox: %s: %s" % (command, "\n".join(shown)))
        return answer["value"]

    def close(self):
        if self.bridge.poll() is None:
            with contextlib.suppress(Exception):
                self.call("close")
            try:
                self.bridge.wait(timeout=15)
            except subprocess.TimeoutExpired:
                os.killpg(self.bridge.pid, 9)
                self.bridge.wait()

    def script(self, source, *args):
        return self.call("script", source=source, args=list(args))

    def async_script(self, source, *args):
        return self.call("asyncScript", source=source, args=list(args), timeout=10000)

    def goto(self, url):
        self.call("goto", url=url)

    def reload(self):
        self.call("reload")

    def key_events(self, events):
        for kind, key in events:
            # Puppeteer passes one code point on as it is: WebDriver's own
            # key values, the same as Chromium's and WebKit's drivers get.
            self.call("keyDown" if kind == "down" else "keyUp", key=key)

    def move_pointer(self, x, y):
        self.call("mouseMove", x=x, y=y)

    def click_at(self, x, y):
        self.move_pointer(x, y)
        self.call("mouseDown")
        self.call("mouseUp")

    def click(self, name):
        self.click_at(*self.middle(name))

    def drag(self, x, y, to_x, to_y):
        self.move_pointer(x, y)
        self.call("mouseDown")
        for step in range(1, 5):
            self.move_pointer(round(x + (to_x - x) * step / 4), round(y + (to_y - y) * step / 4))
        self.call("mouseUp")

    def screenshot(self):
        data = self.call("screenshot")
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def console_errors(self):
        return self.call("consoleErrors")

    def cookies(self):
        return self.call("cookies")

    def tab_count(self):
        return len(self.call("tabs"))

    def new_tabs_without_opener(self):
        return [tab["noOpener"] is True for tab in self.call("tabs")[1:]]


ENGINE_CLASSES = {"chromium": ChromiumPage, "firefox": FirefoxPage, "webkit": WebKitPage}
ALT, CONTROL, META, SHIFT = Keys.ALT, Keys.CONTROL, Keys.META, Keys.SHIFT
