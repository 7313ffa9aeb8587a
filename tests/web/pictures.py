"""Pictures of the page at one and two device pixels per CSS pixel: the
window, the open menu, the version dialog and the error box, each reached by
keys alone (so that no pointer hovers anything), compared pixel by pixel with
the committed pictures in tests/web/pictures/ (--rewrite-pictures writes them
anew)."""

import os

from PIL import Image, ImageChops
from selenium.webdriver.common.keys import Keys

import browser
from browser import ALT, WINDOW_SIZE, Page, expect

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
# How far a channel of a pixel may be off, and how many pixels may be: none.
# The pictures come from the same Chromium on the same fonts.
CHANNEL_TOLERANCE = 0
PIXELS_TOLERATED = 0


def failing_phrase(page):
    """C 999999999999999 Enter . 7 + Enter ± . 5: "-1E15.5" fails; the
    pointer leaves ± for the page's corner."""
    page.keys(Keys.ESCAPE, *["9"] * 15, Keys.RETURN, ".", "7", "+", Keys.RETURN)
    page.click("btnPm")
    page.move_pointer(0, 0)
    page.keys(".", "5")


# Each picture: its name and how to reach it from a fresh page.
STATES = [
    ("window", lambda page: page.keys("1", "2", ".", "5", Keys.RETURN, "3", "*", "7")),
    ("menu", lambda page: page.keys("4", "2", (ALT, "f"))),
    ("version", lambda page: page.keys((ALT, "f"), "v")),
    ("error", failing_phrase),
]


def settled_picture(page):
    """The viewport's picture once two pictures in a row are the same."""
    page.settle()
    last = None
    for _ in range(20):
        picture = page.screenshot()
        if last is not None and not ImageChops.difference(picture, last).getbbox():
            return picture
        last = picture
    return last


def differing_pixels(picture, reference):
    difference = ImageChops.difference(picture, reference)
    return sum(1 for pixel in difference.getdata() if max(pixel) > CHANNEL_TOLERANCE)


def take(page, reach, scale):
    """The picture of a state reached from a fresh page."""
    page.open()
    reach(page)
    picture = settled_picture(page)
    expected_size = (WINDOW_SIZE[0] * scale, WINDOW_SIZE[1] * scale)
    expect(picture.size == expected_size, "the picture is %s, expected %s"
           % (picture.size, expected_size))
    return picture


def folder():
    """Chromium's pictures in the folder itself, each other engine's in a
    folder of its own (firefox, webkit)."""
    if browser.ENGINE == "chromium":
        return FOLDER
    return os.path.join(FOLDER, browser.ENGINE)


def run(url, say, rewrite=False, out=None, skip=None):
    reason = browser.ENGINE_CLASSES[browser.ENGINE].FOCUS_REASON
    if reason and skip:
        skip("pictures/the focus marks", reason)
    pictures = folder()
    os.makedirs(pictures, exist_ok=True)
    for scale in (1, 2):
        with Page(url, scale=scale) as page:
            ratio = page.script("return window.devicePixelRatio")
            expect(ratio == scale, "devicePixelRatio is %s, expected %s" % (ratio, scale))
            for name, reach in STATES:
                engine_class = browser.ENGINE_CLASSES[browser.ENGINE]
                if (name, scale) in engine_class.PICTURES_SKIPPED:
                    if skip:
                        skip("pictures/the %s picture at %dx" % (name, scale),
                             engine_class.PICTURES_SKIPPED[name, scale])
                    continue
                tries = engine_class.picture_tries
                for attempt in range(1, tries + 1):
                    picture = take(page, reach, scale)
                    path = os.path.join(pictures, "%s@%dx.png" % (name, scale))
                    if out:
                        picture.save(os.path.join(out, "%s-%s@%dx.png"
                                                  % (browser.ENGINE, name, scale)))
                    if rewrite:
                        break
                    expect(os.path.exists(path), "no reference picture %s (--rewrite-pictures)"
                           % path)
                    reference = Image.open(path).convert("RGB")
                    expect(reference.size == picture.size, "the %s picture at %dx is %s, the "
                           "reference %s" % (name, scale, picture.size, reference.size))
                    wrong = differing_pixels(picture, reference)
                    if wrong <= PIXELS_TOLERATED:
                        break
                    if attempt < tries:
                        print("note: %s: the %s picture at %dx differs from the reference in "
                              "%d pixels; taken again (%d of %d)"
                              % (browser.ENGINE, name, scale, wrong, attempt + 1, tries),
                              flush=True)
                if rewrite:
                    picture.save(path, optimize=True)
                    say("wrote %s" % os.path.relpath(path))
                    continue
                if wrong > PIXELS_TOLERATED and out is None:
                    failed = os.path.join(FOLDER, "..", "..", "..", "build",
                                          "web-%s-%s@%dx.png" % (browser.ENGINE, name, scale))
                    picture.save(failed)
                expect(wrong <= PIXELS_TOLERATED, "the %s picture at %dx differs from %s in "
                       "%d pixels" % (name, scale, os.path.relpath(path), wrong))
                say("the %s picture at %dx is the reference's" % (name, scale))
