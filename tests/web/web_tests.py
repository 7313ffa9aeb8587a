#!/usr/bin/env python3
"""The web page in a headless Chromium through WebDriver, as a person uses it.

Serves the site folder on a free port of 127.0.0.1 and runs the cases: the
seeded random real input, the fixed cases of the menu, dialogs and error
box, the accessibility tree, the pictures at one and two device pixels per
CSS pixel, the offline reload, the content security policy and the page on
a phone by touch (phone.py). Prints one
"ok: " line per passed group of checks; a failure prints "FAIL: " with what
differed (the random case its seed and steps) and exits 1.

Usage: web_tests.py SITE PELK_REPLAY [--case NAME]... [--seed N] [--steps N]
                    [--rewrite-pictures] [--pictures-out DIR]
(PELK_WEB_SEED and PELK_WEB_STEPS set the random case's defaults.)
"""

import argparse
import os
import random
import sys

from selenium.common.exceptions import WebDriverException

# The helpers the tests share with the desktop window's (the design's
# buttons, the random mix's steps).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from browser import Failure, Page, Server  # noqa: E402

CASES = ["csp", "accessibility", "fixed", "pictures", "random", "offline", "phone"]


def ok(text):
    print("ok: " + text, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("replay")
    parser.add_argument("--case", action="append", choices=CASES,
                        help="run only this case (again for more); all by default")
    parser.add_argument("--seed", type=int, default=int(os.environ.get("PELK_WEB_SEED", "0")))
    parser.add_argument("--steps", type=int,
                        default=int(os.environ.get("PELK_WEB_STEPS", "200")))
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
    failed = []
    try:
        for case in args.case or CASES:
            print("-- %s" % case, flush=True)
            try:
                run_case(case, server, replay, seed, args)
            except Failure as failure:
                print("FAIL: %s case: %s" % (case, failure), flush=True)
                failed.append(case)
            except WebDriverException as error:
                print("FAIL: %s case: WebDriver: %s" % (case, error.msg), flush=True)
                failed.append(case)
    finally:
        server.stop()
    if failed:
        print("FAIL: the cases %s" % ", ".join(failed))
        sys.exit(1)


def run_case(case, server, replay, seed, args):
    if case == "csp":
        import csp
        csp.run(server.url, ok)
    elif case == "accessibility":
        import accessibility
        accessibility.run(server.url, ok)
    elif case == "fixed":
        import fixed_cases
        fixed_cases.run(server.url, replay, ok)
    elif case == "pictures":
        import pictures
        pictures.run(server.url, ok, args.rewrite_pictures, args.pictures_out)
    elif case == "random":
        import random_input
        with Page(server.url) as page:
            random_input.RandomInput(page, replay, seed, args.steps, print).run()
        ok("random real input, seed %d, %d steps, matched pelk-replay" % (seed, args.steps))
    elif case == "offline":
        import offline
        offline.run(server.url, server, replay, ok)
    elif case == "phone":
        import phone
        phone.run(server.url, server.site, replay, seed, ok, args.rewrite_pictures,
                  args.pictures_out)


if __name__ == "__main__":
    main()
