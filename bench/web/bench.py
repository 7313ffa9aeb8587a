#!/usr/bin/env python3
"""Figures of the web page in a headless Chromium (a benchmark: it prints,
it asserts nothing about time):

- load to first paint and first contentful paint (PerformancePaintTiming);
- load to ready: the "pelk-ready" mark, and to the first key accepted: a key
  sent as soon as the page reports ready, until X shows it;
- the layout shift after the first paint (the 'layout-shift' entries'
  values summed, until the fonts are in and two frames later; those after
  input only before the first key, since Chromium's phone screen marks all
  of them so);
- each file's requests and bytes on the wire (Resource Timing, and the
  server's own count with --compressed);
- key to display: a listener put in before the page's scripts takes each
  keydown's timeStamp, a MutationObserver on X notes the change, and the
  frame after it (requestAnimationFrame) ends the measure; median and 95th
  percentile over a few hundred keys.

Each round opens a fresh profile (empty cache, no service worker) and loads
the page twice: cold, then, once the service worker is active, warm (the
service worker's cache and the HTTP cache). The figures are medians over
the rounds.

--slow-phone loads it as on a slow phone: Chromium's network throttled to a
slow 4G line (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up), the
processor slowed 4 times, a 390 x 844 phone screen at 3 device pixels per
CSS pixel with touch. --compressed serves the site as a real host does
(serve.py: brotli or gzip, keep-alive) instead of python's plain server.
--waterfall prints each cold load's requests in time.

Usage: bench/web/bench.py SITE [--rounds N] [--keys N] [--slow-phone]
                          [--compressed] [--waterfall]
"""

import argparse
import os
import statistics
import sys
import time
import urllib.parse

# The page's driver and server are the web tests' own.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

from selenium.webdriver.common.keys import Keys  # noqa: E402

from browser import Page, Server  # noqa: E402
from serve import CompressedServer  # noqa: E402

PROBE = """
window.__pelkBench = {latencies: [], pending: null, firstKey: null, firstShown: null,
                      shifts: []};
new PerformanceObserver(list => {
  for (const e of list.getEntries()) {
    window.__pelkBench.shifts.push({at: e.startTime, value: e.value, input: e.hadRecentInput});
  }
}).observe({type: 'layout-shift', buffered: true});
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

# A slow 4G line and a phone four times slower than this machine.
SLOW_4G = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
           "uploadThroughput": 750e3 / 8}
PHONE_SCREEN = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
PHONE_SLOWDOWN = 4

FIGURES = [("first paint", "paint"), ("first contentful paint", "contentful"),
           ("pelk-ready", "ready"), ("first key in, X shown", "shown"),
           ("layout shift after paint", "shift")]


def open_profile(url, slow_phone):
    page = Page(url, before_load=PROBE, open_page=False)
    if slow_phone:
        cdp = page.driver.execute_cdp_cmd
        cdp("Network.enable", {})
        cdp("Network.emulateNetworkConditions", SLOW_4G)
        cdp("Emulation.setCPUThrottlingRate", {"rate": PHONE_SLOWDOWN})
        cdp("Emulation.setDeviceMetricsOverride", PHONE_SCREEN)
        cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return page


def wait_for(driver, condition):
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const wait = () => (%s) ? done() : setTimeout(wait, 1);
        wait();""" % condition)


def one_load(page):
    driver = page.driver
    driver.get(page.url)
    # As soon as the page is ready, a key; then until X shows it.
    wait_for(driver, "document.documentElement.dataset.ready === '1'")
    page.keys("7")
    wait_for(driver, "document.getElementById('lblDecimal').textContent.startsWith('7')")
    # Late shifts come with the fonts: wait for them, and two frames more.
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        document.fonts.ready.then(() => requestAnimationFrame(
            () => requestAnimationFrame(() => done())));""")
    return driver.execute_script("""
        const paint = {};
        for (const p of performance.getEntriesByType('paint')) paint[p.name] = p.startTime;
        const ready = performance.getEntriesByName('pelk-ready')[0];
        const first = paint['first-paint'];
        // Before the first key nothing is input, though a phone's screen
        // marks every shift as after input (hadRecentInput).
        const key = window.__pelkBench.firstKey;
        const shift = first === undefined ? null : window.__pelkBench.shifts
            .filter(s => s.at >= first && (s.at < key || !s.input))
            .reduce((sum, s) => sum + s.value, 0);
        const files = performance.getEntriesByType('navigation')
            .concat(performance.getEntriesByType('resource')).map(e => ({
              name: e.name, start: e.startTime, firstByte: e.responseStart,
              end: e.responseEnd, body: e.encodedBodySize, size: e.decodedBodySize}));
        return {paint: first, contentful: paint['first-contentful-paint'],
                ready: ready ? ready.startTime : null, key: window.__pelkBench.firstKey,
                shown: window.__pelkBench.firstShown, shift: shift, files: files,
                controlled: !!navigator.serviceWorker.controller};""")


def wait_for_service_worker(page):
    page.driver.set_script_timeout(60)
    page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.ready.then(r => {
          const w = r.active;
          if (w.state === 'activated') { done(); return; }
          w.addEventListener('statechange', () => { if (w.state === 'activated') done(); });
        });""")


def page_requests(served):
    """The requests of the page itself, without the service worker's script
    and what the worker fetches into its cache (its referrer is sw.js)."""
    return [request for request in served
            if request[0] != "/sw.js" and not request[4].endswith("/sw.js")]


def file_name(url):
    return urllib.parse.urlsplit(url).path.lstrip("/") or "(page)"


def print_figures(kind, loads):
    print("%s, over %d loads, ms from the start of navigation (median, min, max):"
          % (kind, len(loads)))
    for label, key in FIGURES:
        values = [f[key] for f in loads if f[key] is not None]
        if not values:
            continue
        if key == "shift":
            print("  %-26s %8.4f %8.4f %8.4f (a score, not ms)" % (
                label, statistics.median(values), min(values), max(values)))
        else:
            print("  %-26s %8.1f %8.1f %8.1f" % (
                label, statistics.median(values), min(values), max(values)))
    print("  %-26s %8.1f" % ("first key: keydown to X", statistics.median(
        [f["shown"] - f["key"] for f in loads if f["key"] is not None])))
    print("  (the first key's keydown came %.1f ms after pelk-ready: WebDriver's round trip)"
          % statistics.median([f["key"] - f["ready"] for f in loads
                               if f["ready"] is not None and f["key"] is not None]))
    uncontrolled = sum(1 for f in loads if not f["controlled"])
    if kind == "warm" and uncontrolled:
        print("  (%d of them not under the service worker)" % uncontrolled)


def print_files(loads, served):
    """Each file of the cold loads: how often it was asked for in one load
    (more than once: a preload the page did not use, or the browser's own
    icon beside the page's picture of it), its bytes on the wire and
    unpacked."""
    print("files of a cold load (Resource Timing: requests per load, body bytes on the wire,"
          " unpacked):")
    last = loads[-1]["files"]
    counts = {}
    for entry in last:
        counts[file_name(entry["name"])] = counts.get(file_name(entry["name"]), 0) + 1
    total_body = total_size = 0
    for name in sorted(counts):
        entry = next(e for e in last if file_name(e["name"]) == name)
        total_body += entry["body"] * counts[name]
        total_size += entry["size"] * counts[name]
        print("  %-30s %2d %8d %8d" % (name, counts[name], entry["body"], entry["size"]))
    print("  %-30s    %8d %8d" % ("total", total_body, total_size))
    twice = sorted({name for f in loads for name in [file_name(e["name"]) for e in f["files"]]
                    if [file_name(e["name"]) for e in f["files"]].count(name) > 1})
    if twice:
        print("  FETCHED MORE THAN ONCE in a load: %s" % ", ".join(twice))
    if served:
        print("the server's count over the cold loads (requests per load, coding, body bytes):")
        rounds = len(loads)
        per_file = {}
        for path, coding, size, status, _ in served:
            per_file.setdefault(path.lstrip("/"), []).append((coding, size, status))
        for name in sorted(per_file):
            answers = per_file[name]
            print("  %-30s %4.1f %-5s %8d" % (name, len(answers) / rounds,
                                              answers[0][0] or "-", answers[0][1]))


def print_waterfall(load):
    print("cold load waterfall (ms: start, first byte, end; body bytes on the wire):")
    for entry in sorted(load["files"], key=lambda e: e["start"]):
        print("  %-30s %7.1f %7.1f %7.1f %8d" % (file_name(entry["name"]), entry["start"],
                                                 entry["firstByte"], entry["end"], entry["body"]))
    print("  %-30s %7.1f\n  %-30s %7.1f" % ("first contentful paint", load["contentful"] or 0,
                                           "pelk-ready", load["ready"] or 0))


def key_latency(url, slow_phone, keys_to_send):
    page = open_profile(url, slow_phone)
    try:
        page.open()
        keys = ["1", "2", "3", Keys.BACKSPACE, ".", "4", Keys.RETURN, "+", Keys.ESCAPE]
        for i in range(keys_to_send):
            page.keys(keys[i % len(keys)])
            time.sleep(0.01)
        time.sleep(0.2)
        latencies = page.script("return window.__pelkBench.latencies")
    finally:
        page.close()
    if latencies:
        print("key to the frame after X changed, over %d keys: median %.2f ms, "
              "95th percentile %.2f ms, max %.2f ms"
              % (len(latencies), statistics.median(latencies),
                 statistics.quantiles(latencies, n=20)[-1] if len(latencies) > 1
                 else latencies[0], max(latencies)))
    else:
        print("no key changed X")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--rounds", type=int, default=5,
                        help="fresh profiles, each loading the page cold and then warm")
    parser.add_argument("--keys", type=int, default=300)
    parser.add_argument("--slow-phone", action="store_true",
                        help="slow 4G, the processor 4 times slower, a phone's screen")
    parser.add_argument("--compressed", action="store_true",
                        help="serve with brotli or gzip, as a real host does")
    parser.add_argument("--waterfall", action="store_true")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    server = CompressedServer(site) if args.compressed else Server(site)
    server.start()
    try:
        cold, warm, served = [], [], []
        for _ in range(args.rounds):
            page = open_profile(server.url, args.slow_phone)
            try:
                cold.append(one_load(page))
                wait_for_service_worker(page)
                if args.compressed:
                    served += page_requests(server.site.take_served())
                warm.append(one_load(page))
                if args.compressed:
                    server.site.take_served()
            finally:
                page.close()
            if args.waterfall:
                print_waterfall(cold[-1])
        print("%s, %s server:" % ("slow phone (slow 4G, processor / 4, 390 x 844 at 3x)"
                                  if args.slow_phone else "this machine, no throttling",
                                  "compressing" if args.compressed else "plain"))
        print_figures("cold", cold)
        print_figures("warm", warm)
        print_files(cold, served)
        if args.keys:
            key_latency(server.url, args.slow_phone, args.keys)
    finally:
        server.stop()


if __name__ == "__main__":
    main()
