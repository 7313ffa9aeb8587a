"""The page once its service worker controls it, with the HTTP server
stopped: a reload still loads it, and it still computes."""

import time

from selenium.webdriver.common.keys import Keys

from browser import Page, expect
from fixed_cases import Engine, expect_displays


def controlled(page, limit):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if page.script("return !!navigator.serviceWorker.controller"):
            return True
        time.sleep(0.1)
    return False


def wait_controlled(page):
    """Until a service worker controls the page; a person would reload once
    after the first visit if the worker does not claim the page itself."""
    expect(page.script("return 'serviceWorker' in navigator"), "no service workers here")
    ready = page.async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.ready.then(() => done(true), () => done(false));")
    expect(ready, "the page's service worker did not become active")
    if not controlled(page, 5):
        page.open()
        expect(controlled(page, 10), "no service worker controls the page after a reload")


def run(url, server, replay, say):
    with Page(url) as page:
        wait_controlled(page)
        say("a service worker controls the page")
        server.stop()
        try:
            page.reload()
            page.wait_ready()
            engine = Engine(replay)
            page.keys("2", Keys.RETURN, "3", "+", ".", "5")
            engine.run("2", "Enter", "3", "Add", "Point", "5")
            expect_displays(page, engine, "offline, after a reload")
            page.set_clipboard("(before the copy)")
            page.keys((Keys.ALT, "f"), "c")
            copied = page.wait_clipboard_change("(before the copy)")
            want = engine.state()["text"][0]
            expect(copied == want, "offline, the copy gave %r, expected %r" % (copied, want))
            say("with the server stopped the page reloads and computes")
        finally:
            server.start()
