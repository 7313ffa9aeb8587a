#!/usr/bin/env python3
"""Figures of the web page in a headless Chromium (a benchmark: it prints,
it asserts nothing about time):

- load to first paint and first contentful paint (PerformancePaintTiming);
- load to ready: the "pelk-ready" mark, and to the first key accepted: a key
  sent as soon as the page reports ready, until X shows it;
- key to display: a listener put in before the page's scripts takes each
  keydown's timeStamp, a MutationObserver on X notes the change, and the
  frame after it (requestAnimationFrame) ends the measure; median and 95th
  percentile over a few hundred keys.

Each load is a fresh profile (no service worker yet) unless --warm.

Usage: bench/web/bench.py SITE [--loads N] [--keys N] [--warm]
"""

import argparse
import os
import statistics
import sys
import time

# The page's driver and server are the web tests' own.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

from selenium.webdriver.common.keys import Keys  # noqa: E402

from browser import Page, Server  # noqa: E402

PROBE = """
window.__pelkBench = {latencies: [], pending: null, firstKey: null, firstShown: null};
document.addEventListener('keydown', e => { window.__pelkBench.pending = e.timeStamp; }, true);
const watch = () => {
  const x = document.getElementById('lblDecimal');
  if (!x) { requestAnimationFrame(watch); return; }
  new MutationObserver(() => {
    const started = window.__pelkBench.pending;
    if (started === null) return;
    window.__pelkBench.pending = null;
    if (window.__pelkBench.firstShown === null) {
      window.__pelkBench.firstKey = started;
      window.__pelkBench.firstShown = performance.now();
    }
    requestAnimationFrame(frame => window.__pelkBench.latencies.push(
      Math.max(frame, performance.now()) - started));
  }).observe(x, {childList: true, characterData: true, subtree: true});
};
document.addEventListener('DOMContentLoaded', watch);
"""


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def one_load(url, warm_page=None):
    page = warm_page or Page(url, before_load=PROBE, open_page=False)
    driver = page.driver
    driver.get(url)
    # As soon as the page is ready, a key; then until X shows it.
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const wait = () => document.documentElement.dataset.ready === '1'
            ? done() : setTimeout(wait, 1);
        wait();""")
    page.keys("7")
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const wait = () => document.getElementById('lblDecimal').textContent.startsWith('7')
            ? done() : setTimeout(wait, 1);
        wait();""")
    figures = driver.execute_script("""
        const paint = {};
        for (const p of performance.getEntriesByType('paint')) paint[p.name] = p.startTime;
        const ready = performance.getEntriesByName('pelk-ready')[0];
        return {paint: paint['first-paint'], contentful: paint['first-contentful-paint'],
                ready: ready ? ready.startTime : null, key: window.__pelkBench.firstKey,
                shown: window.__pelkBench.firstShown};""")
    return page, figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--keys", type=int, default=300)
    parser.add_argument("--warm", action="store_true",
                        help="reload in one profile (the service worker's cache)")
    args = parser.parse_args()
    server = Server(os.path.abspath(args.site))
    server.start()
    try:
        loads, page = [], None
        for _ in range(args.loads):
            page, figures = one_load(server.url, page if args.warm else None)
            loads.append(figures)
            if not args.warm:
                page.close()
                page = None
        print("over %d %s loads, in ms from the start of navigation (median, max):"
              % (args.loads, "warm" if args.warm else "cold"))
        for label, key in [("first paint", "paint"), ("first contentful paint", "contentful"),
                           ("pelk-ready", "ready"), ("first key in, X shown", "shown")]:
            values = [f[key] for f in loads if f[key] is not None]
            if values:
                print("  %-24s %8.1f %8.1f" % (label, statistics.median(values), max(values)))
        print("  %-24s %8.1f" % ("first key: keydown to X", statistics.median(
            [f["shown"] - f["key"] for f in loads if f["key"] is not None])))
        print("  (the first key's keydown came %.1f ms after pelk-ready: WebDriver's round trip)"
              % statistics.median([f["key"] - f["ready"] for f in loads
                                   if f["ready"] is not None and f["key"] is not None]))

        page = page or Page(server.url, before_load=PROBE)
        page.open()
        keys = ["1", "2", "3", Keys.BACKSPACE, ".", "4", Keys.RETURN, "+", Keys.ESCAPE]
        for i in range(args.keys):
            page.keys(keys[i % len(keys)])
            time.sleep(0.01)
        time.sleep(0.2)
        latencies = page.script("return window.__pelkBench.latencies")
        page.close()
        if latencies:
            print("key to the frame after X changed, over %d keys: median %.2f ms, "
                  "95th percentile %.2f ms, max %.2f ms"
                  % (len(latencies), statistics.median(latencies),
                     percentile(latencies, 0.95), max(latencies)))
        else:
            print("no key changed X")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
