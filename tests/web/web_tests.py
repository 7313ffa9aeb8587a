#!/usr/bin/env python3
"""The web page in three browser engines, as a person uses it: headless
Chromium (chromedriver), headless Firefox ESR (puppeteer-core over WebDriver
BiDi) and WebKitGTK's MiniBrowser (WebKitWebDriver, on the X server of
$DISPLAY).

Serves the site folder on a free port of 127.0.0.1 and runs the cases in
each engine: the seeded random real input, the fixed cases of the menu,
dialogs and error box, the accessibility tree, the pictures at one and two
device pixels per CSS pixel (each engine against its own references), the
offline reload, the content security policy, each preloaded file fetched
once, and (in Chromium) the page on a phone by touch (phone.py). Prints one "ok: ENGINE: "
line per passed group of checks and one "skip: ENGINE: CASE/check: reason"
line for what an engine cannot run; a failure prints "FAIL: ENGINE: " with
what differed (the random case its seed and steps) and exits 1.

Usage: web_tests.py SITE PELK_REPLAY [--engine NAME]... [--case NAME]...
                    [--seed N] [--steps N] [--other-steps N]
                    [--rewrite-pictures] [--pictures-out DIR]
(PELK_WEB_SEED, PELK_WEB_STEPS and PELK_WEB_OTHER_STEPS set the random
case's defaults: 200 steps in Chromium, 100 in Firefox and WebKit.)
"""

import argparse
import os
import random
import sys
import time

from selenium.common.exceptions import WebDriverException

# The helpers the tests share with the desktop window's (the design's
# buttons, the random mix's steps).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser  # noqa: E402
from browser import ENGINES, Failure, Page, Server  # noqa: E402

CASES = ["csp", "preloads", "accessibility", "fixed", "pictures", "random", "offline", "phone"]
# What an engine cannot run, and why (docs/testing.md lists them too).
SKIPS = {
    ("firefox", "accessibility"): "the tree is read through Chromium's DevTools protocol "
    "(the screen-reader stage reads Firefox ESR's through AT-SPI with Orca)",
    ("webkit", "accessibility"): "the tree is read through Chromium's DevTools protocol, "
    "which WebKitWebDriver has not",
    ("firefox", "phone"): "a phone's screen and touch are Chromium's mobile emulation "
    "(the DevTools protocol)",
    ("webkit", "phone"): "a phone's screen and touch are Chromium's mobile emulation "
    "(the DevTools protocol)",
}


def ok(text):
    print("ok: %s: %s" % (browser.ENGINE, text), flush=True)


def skip(what, reason):
    """A case or a check within one that this engine cannot run."""
    print("skip: %s: %s: %s" % (browser.ENGINE, what, reason), flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("replay")
    parser.add_argument("--engine", action="append", choices=ENGINES,
                        help="run in this engine only (again for more); all three by default")
    parser.add_argument("--case", action="append", choices=CASES,
                        help="run only this case (again for more); all by default")
    parser.add_argument("--seed", type=int, default=int(os.environ.get("PELK_WEB_SEED", "0")))
    parser.add_argument("--steps", type=int,
                        default=int(os.environ.get("PELK_WEB_STEPS", "200")))
    parser.add_argument("--other-steps", type=int,
                        default=int(os.environ.get("PELK_WEB_OTHER_STEPS", "100")),
                        help="the random case's steps in Firefox and WebKit")
    parser.add_argument("--rewrite-pictures", action="store_true",
                        help="write the reference pictures anew instead of comparing")
    parser.add_argument("--pictures-out", help="also save the pictures taken in this folder")
    args = parser.parse_args()
    site, replay = os.path.abspath(args.site), os.path.abspath(args.replay)
    if not os.path.exists(os.path.join(site, "index.html")):
        sys.exit("FAIL: no index.html in %s" % site)
    seed = args.seed or random.SystemRandom().randrange(1, 1 << 31)
    server = Server(site)
    server.start()
    failed, times = [], []
    try:
        for engine in args.engine or ENGINES:
            browser.set_engine(engine)
            started = time.monotonic()
            engine_class = browser.ENGINE_CLASSES[engine]
            if engine_class.BUTTON_KEYS_REASON:
                skip("fixed, random, csp/Enter and Space on a dialog's focused button",
                     engine_class.BUTTON_KEYS_REASON)
            if engine_class.CONSOLE_REASON:
                skip("fixed, csp/no error on the console", engine_class.CONSOLE_REASON)
            for case in args.case or CASES:
                print("-- %s: %s" % (engine, case), flush=True)
                if (engine, case) in SKIPS:
                    skip(case, SKIPS[engine, case])
                    continue
                if not run_case_once_more_after_a_crash(case, server, replay, seed, args):
                    failed.append("%s/%s" % (engine, case))
            times.append("%s %.0f s" % (engine, time.monotonic() - started))
    finally:
        server.stop()
    print("time: %s" % ", ".join(times))
    if failed:
        print("FAIL: the cases %s" % ", ".join(failed))
        sys.exit(1)


def run_case_once_more_after_a_crash(case, server, replay, seed, args):
    """The case, and once more (the same seed) if it failed while the
    browser's page process crashed under it: WebKitGTK's does now and then
    on a busy machine, in Mesa's software GL, whatever the page does; a
    note says so. Whether it passed."""
    for attempt in range(2):
        crashes = browser.crashed_pages
        try:
            run_case(case, server, replay, seed, args)
            return True
        except (Failure, WebDriverException) as error:
            why = browser.describe_failure(error)
            if attempt == 0 and browser.crashed_pages > crashes:
                print("note: %s: %s case: the browser's page process crashed (%s); the case "
                      "is made once more" % (browser.ENGINE, case, why.split("\n")[0]),
                      flush=True)
                continue
            print("FAIL: %s: %s case: %s" % (browser.ENGINE, case, why), flush=True)
            return False
    return False


def run_case(case, server, replay, seed, args):
    if case == "csp":
        import csp
        csp.run(server.url, ok)
    elif case == "preloads":
        import preloads
        preloads.run(server.url, ok, skip)
    elif case == "accessibility":
        import accessibility
        accessibility.run(server.url, ok)
    elif case == "fixed":
        import fixed_cases
        fixed_cases.run(server.url, replay, ok, skip)
    elif case == "pictures":
        import pictures
        pictures.run(server.url, ok, args.rewrite_pictures, args.pictures_out, skip)
    elif case == "random":
        import random_input
        steps = args.steps if browser.ENGINE == "chromium" else args.other_steps
        with Page(server.url) as page:
            random_input.RandomInput(page, replay, seed, steps, print).run()
        ok("random real input, seed %d, %d steps, matched pelk-replay" % (seed, steps))
    elif case == "offline":
        import offline
        offline.run(server.url, server, replay, ok)
    elif case == "phone":
        import phone
        phone.run(server.url, server.site, replay, seed, ok, args.rewrite_pictures,
                  args.pictures_out)


if __name__ == "__main__":
    main()
