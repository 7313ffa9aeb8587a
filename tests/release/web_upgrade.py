#!/usr/bin/env python3
"""The web page's upgrade in place, in headless Chromium, served from a
sub-path (/pelk/): the lower version's site is loaded, its service worker
takes control and the page reloads with the server stopped; then the
current site is served in its place and the page reloaded. The new service
worker must take over: the version dialog names the current version, the
old cache is gone, and every file the page fetches is the current site's.

Usage: web_upgrade.py LOWER_ZIP CURRENT_ZIP LOWER_VERSION VERSION
"""

import hashlib
import pathlib
import shutil
import sys
import tempfile
import time
import zipfile

# No __pycache__ in the work tree: a release refuses untracked files.
sys.dont_write_bytecode = True
# The page driver of the web tests, and what those share with the others.
for folder in ("web", "support"):
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / folder))
from browser import Failure, Page, Server, expect  # noqa: E402
from offline import wait_controlled  # noqa: E402

FETCH_DIGEST = """
const done = arguments[arguments.length - 1];
fetch(arguments[0]).then((response) => response.arrayBuffer())
  .then((bytes) => crypto.subtle.digest('SHA-256', bytes))
  .then((digest) => done(Array.from(new Uint8Array(digest))
                         .map((b) => b.toString(16).padStart(2, '0')).join('')))
  .catch((error) => done('error: ' + error));
"""
REGISTRATION = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((r) => done(r ? [
  r.installing && r.installing.state, r.waiting && r.waiting.state,
  r.active && r.active.state, r.active && r.active.scriptURL] : 'none'));
"""
CACHE_NAMES = """
const done = arguments[arguments.length - 1];
caches.keys().then((names) => done(names), (error) => done(['error: ' + error]));
"""


def unpack(archive, into):
    with zipfile.ZipFile(archive) as packed:
        packed.extractall(into)
    (site,) = [p for p in pathlib.Path(into).iterdir() if p.is_dir()]
    return site


def dialog_version(page):
    return page.script("return document.getElementById('lblVer').textContent.trim()")


def wait_for(condition, limit, why):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.2)
    raise Failure(why)


def main(lower_zip, current_zip, lower, version):
    work = pathlib.Path(tempfile.mkdtemp(prefix="pelk-web-upgrade-"))
    passed = []
    try:
        lower_site = unpack(lower_zip, work / "lower")
        current_site = unpack(current_zip, work / "current")
        served = work / "served"
        shutil.copytree(lower_site, served / "pelk")
        server = Server(str(served))
        server.start()
        try:
            with Page(server.url + "pelk/") as page:
                wait_controlled(page)
                expect(dialog_version(page) == "Version " + lower,
                       "the lower site's dialog says %r" % dialog_version(page))
                passed.append("the %s site under /pelk/ is controlled by its service worker" % lower)
                server.stop()
                page.driver.refresh()
                page.wait_ready()
                expect(dialog_version(page) == "Version " + lower, "offline, the page is not the lower site")
                passed.append("with the server stopped the %s page reloads" % lower)

                # Uploaded later: files a second newer than the old ones,
                # whose Last-Modified (one-second steps) the browser's
                # update check sends back.
                time.sleep(1.1)
                shutil.rmtree(served / "pelk")
                shutil.copytree(current_site, served / "pelk", copy_function=shutil.copyfile)
                server.start()
                # The reload finds the new worker, which takes over and
                # drops the old cache; the next reload is the new page.
                page.driver.refresh()
                page.wait_ready()

                def only_new_cache():
                    names = page.driver.execute_async_script(CACHE_NAMES)
                    return len(names) == 1 and names[0].startswith("pelk-%s-" % version)
                wait_for(only_new_cache, 30, "the caches are still %r; the worker: %r"
                         % (page.driver.execute_async_script(CACHE_NAMES),
                            page.driver.execute_async_script(REGISTRATION)))
                passed.append("the new service worker replaced the old cache")
                page.driver.refresh()
                page.wait_ready()
                expect(dialog_version(page) == "Version " + version,
                       "after the upgrade the dialog says %r" % dialog_version(page))
                passed.append("the version dialog says Version %s" % version)
                server.stop()
                stale = []
                # The worker caches every file but itself.
                for path in sorted(p for p in current_site.rglob("*")
                                   if p.is_file() and p.name != "sw.js"):
                    name = path.relative_to(current_site).as_posix()
                    got = page.driver.execute_async_script(FETCH_DIGEST, name)
                    if got != hashlib.sha256(path.read_bytes()).hexdigest():
                        stale.append("%s (%s)" % (name, got[:16]))
                expect(not stale, "offline, the page gets files that are not the current site's: %s"
                       % ", ".join(stale))
                passed.append("offline, every file the page fetches is the %s site's" % version)
        finally:
            server.stop()
    except Failure as failure:
        for line in passed:
            print("ok: " + line)
        print("FAIL: " + str(failure))
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for line in passed:
        print("ok: " + line)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
