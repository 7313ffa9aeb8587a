"""Each file the page's head preloads is fetched once, by the preload, and
then used: a preload that does not match the request the page makes later
(its crossorigin or its kind) leaves the browser fetching the file a second
time, which on a slow line doubles the page's longest wait. Read from
Resource Timing in a fresh profile (no cache, no service worker), with the
version dialog open, so that every font is in use."""

import browser
from browser import ALT, Page, expect

# How each engine names a request its preload made, in Resource Timing.
PRELOAD_INITIATORS = {"chromium": {"link"}, "webkit": {"link"},
                      # Firefox names a font's preload "other".
                      "firefox": {"link", "other"}}
# WebKit never hands a preload of kind "fetch" to the page's fetch(): the
# program's second request downloads the file again, whatever the preload's
# crossorigin. Chromium and Firefox use the preload, and so save a round
# trip, so the page keeps it.
UNUSED_PRELOADS = {"webkit": ("pelk.wasm", "WebKit does not give a preload of kind fetch to "
                              "fetch(); the WebAssembly is downloaded twice there")}


def run(url, say, skip):
    with Page(url) as page:
        page.keys((ALT, "f"), "v")
        expect(page.shown("frmVersion"), "the version dialog did not open")
        page.async_script(
            "const done = arguments[arguments.length - 1];"
            "document.fonts.ready.then(() => done());")
        preloads = page.script(
            "return Array.from(document.querySelectorAll('link[rel=preload]'), l => l.href)")
        expect(preloads, "the page preloads nothing")
        fetched = page.script(
            "return performance.getEntriesByType('resource')"
            ".map(e => ({name: e.name, by: e.initiatorType}))")
        by_preload = PRELOAD_INITIATORS[browser.ENGINE]
        unused = UNUSED_PRELOADS.get(browser.ENGINE)
        checked = 0
        for address in preloads:
            if unused and address.endswith("/" + unused[0]):
                skip("preloads/" + unused[0], unused[1])
                continue
            requests = [entry["by"] for entry in fetched if entry["name"] == address]
            expect(len(requests) == 1 and requests[0] in by_preload,
                   "%s was fetched by %s, not once by its preload" % (address, requests or "nothing"))
            checked += 1
        say("each of the %d preloaded files fetched once, by its preload" % checked)
        # A stand-in is taken from the system only while its font is late.
        unloaded = page.script(
            "return Array.from(document.fonts).filter(f => f.status !== 'loaded'"
            " && !f.family.replace(/\"/g, '').endsWith(' Stand-in'))"
            ".map(f => f.family + ' ' + f.style + ' ' + f.weight)")
        expect(unloaded == [], "fonts not loaded with the version dialog open: %s" % unloaded)
        say("every font of the page loaded")
