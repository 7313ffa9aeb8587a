"""Each file the page's head preloads is fetched once, by the preload, and
then used: a preload that does not match the request the page makes later
(its crossorigin or its kind) leaves the browser fetching the file a second
time, which on a slow line doubles the page's longest wait. Read from
Resource Timing in a fresh profile (no cache, no service worker), with the
version dialog open, so that every font is in use."""

from browser import ALT, Page, expect


def run(url, say):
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
        for address in preloads:
            requests = [entry["by"] for entry in fetched if entry["name"] == address]
            expect(requests == ["link"], "%s was fetched by %s, not once by its preload"
                   % (address, requests or "nothing"))
        say("each of the %d preloaded files fetched once, by its preload" % len(preloads))
        unloaded = page.script(
            "return Array.from(document.fonts).filter(f => f.status !== 'loaded')"
            ".map(f => f.family + ' ' + f.style + ' ' + f.weight)")
        expect(unloaded == [], "fonts not loaded with the version dialog open: %s" % unloaded)
        say("every font of the page loaded")
