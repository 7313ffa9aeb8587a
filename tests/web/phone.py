"""The page on a phone: Chromium's mobile emulation (the viewport meta obeyed,
a coarse pointer, real touch input through DevTools' Input.dispatchTouchEvent)
at 390 x 844 with a notch's safe-area insets and at 360 x 800 without, device
pixel ratio 3, each upright and on its side.

In each: the window fills the room the insets leave at the scale a model of
the design gives (its buttons where the design's table and that scale put
them) from the first paint, with no layout shift after it; every button is drawn down by a finger just inside each edge of that
rectangle and pressed when the finger lifts, at once, and not by one just
outside; a finger that slides off does not press, nor press the button it
lifts over, one that slides back on does, a second finger presses nothing; a double tap does not zoom, a swipe
does not scroll, a long press presses and selects nothing; the version
dialog follows a finger dragging its title bar; the dialogs fit; the seeded
random real-input mix runs with every click a tap (tests/web/random_input.py),
against pelk-replay. The pictures of the window (and, upright at 390 x 844,
of the menu, the version dialog and the error box) are compared pixel for
pixel with tests/web/pictures/phone-*.png. Then the web app manifest as a
phone installs it, and a desktop browser's window smaller than the design,
where the window shrinks to fit."""

import os
import time

from PIL import Image
from selenium.webdriver.common.keys import Keys

import expected_buttons
import pictures
import random_input
from browser import Page, Server, expect
from random_steps import START, error_box_text, replay_state

# Each phone: (width, height) in CSS pixels and the safe-area insets
# (left, top, right, bottom) a notch and rounded corners take.
PHONES = [
    ((390, 844), (0, 47, 0, 34)),
    ((844, 390), (47, 0, 47, 21)),
    ((360, 800), (0, 0, 0, 0)),
    ((800, 360), (0, 0, 0, 0)),
]
RATIO = 3
# The window as the design draws it: a one-pixel frame, a title bar 30
# pixels high, a menu bar 18 high and the client area of 305 x 287.
FRAME, CAPTION, MENU_BAR = 1, 30, 18
CLIENT = (305, 287)
WINDOW = (CLIENT[0] + 2 * FRAME, CLIENT[1] + CAPTION + MENU_BAR + 2 * FRAME)
# How far a drawn rectangle may lie from the model's (the frame is drawn a
# whole device pixel wide at any scale), and how far inside and outside a
# model edge a finger touches.
PLACE_TOLERANCE = 0.75
EDGE_OFFSET = 1.0
# The random mix's steps in each phone.
PHONE_STEPS = 40

# Later than the browsers wait for a font before they draw its text in
# another (3 s in Chromium and Firefox).
LATE_FONTS = 4.0

# Every layout shift so far, each with its time, the first paint's, and the
# boxes that moved.
LAYOUT_SHIFTS = (
    "const done = arguments[arguments.length - 1], shifts = [];"
    "const rect = (r) => [r.x, r.y, r.width, r.height].map(v => Math.round(v * 100) / 100);"
    "const what = (node) => !node ? '?' : node.nodeType !== 1 ? node.nodeName"
    " : node.id ? '#' + node.id : node.className ? '.' + node.className : node.nodeName;"
    "const paint = performance.getEntriesByName('first-paint')[0];"
    "new PerformanceObserver((list) => shifts.push(...list.getEntries().map(e =>"
    " `${e.value.toFixed(5)} at ${e.startTime.toFixed(0)} ms`"
    " + ` (first paint at ${paint ? paint.startTime.toFixed(0) : '?'} ms): `"
    " + e.sources.map(s => `${what(s.node)} ${rect(s.previousRect)} to`"
    " + ` ${rect(s.currentRect)}`).join(', '))))"
    ".observe({type: 'layout-shift', buffered: true});"
    "requestAnimationFrame(() => requestAnimationFrame(() => done(shifts)));")


def touch(driver, kind, *points):
    """One touch event; each point (x, y) a finger, numbered from 1."""
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind,
        "touchPoints": [{"x": x, "y": y, "id": n} for n, (x, y) in enumerate(points, 1)]})


class Phone:
    """A Page in mobile emulation whose clicks are taps of a finger; the rest
    is the Page's own (keys from a keyboard paired with the phone)."""

    def __init__(self, url, size, insets):
        self.size, self.insets = size, insets
        self.page = Page(url, scale=RATIO, size=size, open_page=False)
        driver = self.page.driver
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": RATIO, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
        left, top, right, bottom = insets
        driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": {
            "left": left, "top": top, "right": right, "bottom": bottom}})
        self.driver = driver
        self.page.open()

    def __getattr__(self, name):
        return getattr(self.page, name)

    def close(self):
        self.page.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def start(self, x, y):
        touch(self.driver, "touchStart", (x, y))

    def move(self, x, y):
        touch(self.driver, "touchMove", (x, y))

    def lift(self):
        touch(self.driver, "touchEnd")

    def tap_at(self, x, y):
        self.start(x, y)
        self.lift()

    def click(self, name):
        """A tap in the middle of the element. A speed button runs as the
        finger lifts; anything else waits for the click the browser makes
        of the tap, which comes a moment after."""
        box = self.page.box("#" + name)
        if "sb" in self.element(name).get_attribute("class").split():
            self.tap_at(box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)
            return
        self.script("window.__pelkTestClicked = false; document.addEventListener('click',"
                    " () => { window.__pelkTestClicked = true; }, {capture: true, once: true});")
        self.tap_at(box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)
        clicked = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1], start = performance.now();"
            "(function poll() {"
            " if (window.__pelkTestClicked || performance.now() - start > 1000) {"
            "  done(window.__pelkTestClicked); } else { setTimeout(poll, 5); } })();")
        expect(clicked, "a tap on %s made no click" % name)

    def held(self, moved=True):
        """The buttons drawn down, once the touches sent so far have reached
        the page: a finger put down at once, a moving one at the browser's
        next frame."""
        if not moved:
            return self.script(
                "return Array.from(document.querySelectorAll('.sb.down'), e => e.id)")
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() =>"
            " done(Array.from(document.querySelectorAll('.sb.down'), e => e.id))));")


class Model:
    """Where the design puts the window and its buttons in a room of the
    viewport: scaled as a whole to just fit, in the room's middle."""

    def __init__(self, size, insets, fill=True):
        left, top, right, bottom = insets
        room = (size[0] - left - right, size[1] - top - bottom)
        # Below the design size the frame stays one pixel wide and the rest
        # scales.
        self.scale = min(room[0] / WINDOW[0], room[1] / WINDOW[1],
                         (room[0] - 2 * FRAME) / (WINDOW[0] - 2 * FRAME),
                         (room[1] - 2 * FRAME) / (WINDOW[1] - 2 * FRAME))
        if not fill:
            self.scale = min(self.scale, 1)
        self.room = (left, top, left + room[0], top + room[1])
        self.window = (left + (room[0] - WINDOW[0] * self.scale) / 2,
                       top + (room[1] - WINDOW[1] * self.scale) / 2,
                       WINDOW[0] * self.scale, WINDOW[1] * self.scale)
        self.client = (self.window[0] + FRAME * self.scale,
                       self.window[1] + (FRAME + CAPTION + MENU_BAR) * self.scale)

    def rect(self, name):
        x, y, width, height = expected_buttons.RECTS[name]
        s = self.scale
        return (self.client[0] + x * s, self.client[1] + y * s, width * s, height * s)

    def button_at(self, x, y):
        for name in expected_buttons.RECTS:
            left, top, width, height = self.rect(name)
            if left <= x < left + width and top <= y < top + height:
                return name
        return None


def boxes(page, selector):
    return page.script(
        "return Object.fromEntries(Array.from(document.querySelectorAll(arguments[0]), e => {"
        " const b = e.getBoundingClientRect(); return [e.id, [b.left, b.top, b.width, b.height]];"
        "}));", selector)


def off_by(rect, wanted):
    return max(abs(a - b) for a, b in zip(rect, wanted))


def check_fit(phone, size, model, where, say):
    window = phone.box(".window")
    window = (window["left"], window["top"], window["width"], window["height"])
    expect(off_by(window, model.window) <= 2 * PLACE_TOLERANCE,
           "%s: the window is at %s, the model's %s (scale %.4f)"
           % (where, window, model.window, model.scale))
    drawn = boxes(phone, ".sb")
    wrong = ["%s at %s, not %s" % (name, [round(v, 2) for v in drawn[name]],
                                   [round(v, 2) for v in model.rect(name)])
             for name in expected_buttons.RECTS
             if off_by(drawn[name], model.rect(name)) > PLACE_TOLERANCE]
    expect(not wrong, "%s: buttons away from the model's places: %s" % (where, "; ".join(wrong)))
    left, top, right, bottom = model.room
    expect(window[0] > left - 0.5 and window[1] > top - 0.5
           and window[0] + window[2] < right + 0.5 and window[1] + window[3] < bottom + 0.5,
           "%s: the window %s leaves the room %s" % (where, window, model.room))
    page_size = phone.script("return [document.documentElement.scrollWidth,"
                             " document.documentElement.scrollHeight]")
    expect(page_size == list(size), "%s: the page is %s, larger than its viewport"
           % (where, page_size))
    shifts = phone.driver.execute_async_script(LAYOUT_SHIFTS)
    expect(shifts == [], "%s: the layout shifted after the first paint: %s"
           % (where, "; ".join(shifts)))
    say("%s: the window at %.3f times its design size in the middle of the room from the "
        "first paint, every button where the design puts it" % (where, model.scale))


class Engine:
    """pelk-replay's state after the commands that reached the engine."""

    def __init__(self, replay):
        self.replay, self.tokens, self.state = replay, [], START

    def run(self, *tokens):
        self.tokens += tokens
        self.state = replay_state(self.replay, self.tokens)
        return self.state

    def displays(self):
        return self.state["display"] + [self.state["hex"]]


def expect_now(phone, engine, when):
    """The displays right after the input, with no wait: a tap runs its
    button as the finger lifts, not after a pause for a second tap."""
    shown = phone.displays()
    expect(shown == engine.displays(), "%s: the displays show %s, expected %s (commands %s)"
           % (when, shown, engine.displays(), " ".join(engine.tokens[-12:])))


def close_error_box(phone, engine, when):
    if engine.state["error"] is None:
        return
    expect(phone.shown("errorBox"), "%s: no error box" % when)
    text = phone.script("return document.getElementById('errorText').textContent")
    expect(text == error_box_text(engine.state["error"]),
           "%s: the error box says %r" % (when, text))
    phone.click("errorOk")
    expect(not phone.shown("errorBox"), "%s: a tap on OK left the error box up" % when)


def set_up(phone, engine):
    """Esc 2 . 5: X is 2.5 (and the overflow state left), so that most
    buttons change the displays."""
    phone.keys(Keys.ESCAPE, "2", ".", "5")
    engine.run("ClearX", "2", "Point", "5")


def check_touch_areas(phone, model, engine, where, say):
    """A finger just outside each edge of a button's rectangle of the model,
    at the edge's middle, then just inside: drawn down and pressed only
    inside (outside it is in a gap or on another button, as the model says)."""
    for name in expected_buttons.RECTS:
        set_up(phone, engine)
        left, top, width, height = model.rect(name)
        middle = (left + width / 2, top + height / 2)
        for edge, (x, y), step in [("left", (left, middle[1]), (1, 0)),
                                   ("top", (middle[0], top), (0, 1)),
                                   ("right", (left + width, middle[1]), (-1, 0)),
                                   ("bottom", (middle[0], top + height), (0, -1))]:
            for side, sign in [("outside", -1), ("inside", 1)]:
                point = (x + sign * step[0] * EDGE_OFFSET, y + sign * step[1] * EDGE_OFFSET)
                expected = model.button_at(*point)
                expect((expected == name) == (side == "inside"),
                       "the model puts %s the %s edge of %s on %s" % (side, edge, name, expected))
                when = "%s: a finger %s the %s edge of %s at (%.2f, %.2f)" % (
                    where, side, edge, name, point[0], point[1])
                phone.start(*point)
                held = phone.held(moved=False)
                expect(held == ([expected] if expected else []),
                       "%s: drawn down %s, expected %s" % (when, held, expected))
                phone.lift()
                if expected:
                    engine.run(expected_buttons.COMMANDS[expected])
                expect_now(phone, engine, when)
                close_error_box(phone, engine, when)
    say("%s: every button is pressed by a finger just inside each edge, at once, and not "
        "just outside" % where)


def check_slides(phone, model, engine, where, say):
    """A finger that slides off a button does not press it, nor the one it
    lifts over; one that slides back on before lifting does; a second finger
    on another button while the first holds one presses nothing."""
    set_up(phone, engine)
    left, top, width, height = model.rect("btn_7")
    x, y = left + width / 2, top + height / 2
    off = (x, top - 1.5 * model.scale)  # in the gap above
    phone.start(x, y)
    phone.move(x, top + 2)
    phone.move(*off)
    expect(phone.held() == [], "%s: 7 is drawn down with the finger off it" % where)
    phone.lift()
    expect_now(phone, engine, "%s: a finger slid off 7" % where)
    phone.start(x, y)
    phone.move(*off)
    phone.move(x, y)
    expect(phone.held() == ["btn_7"], "%s: 7 is not drawn down with the finger back on it"
           % where)
    phone.lift()
    engine.run("7")
    expect_now(phone, engine, "%s: a finger slid off 7 and back" % where)
    eight = model.rect("btn_8")
    second = (eight[0] + eight[2] / 2, eight[1] + eight[3] / 2)
    phone.start(x, y)
    phone.move(*second)
    expect(phone.held() == [], "%s: a finger slid from 7 onto 8 draws %s down"
           % (where, phone.held()))
    phone.lift()
    expect_now(phone, engine, "%s: a finger slid from 7 onto 8" % where)
    touch(phone.driver, "touchStart", (x, y))
    touch(phone.driver, "touchStart", (x, y), second)
    expect(phone.held() == ["btn_7"], "%s: with two fingers on 7 and 8, %s drawn down"
           % (where, phone.held()))
    touch(phone.driver, "touchEnd", (x, y))
    touch(phone.driver, "touchEnd")
    engine.run("7")
    expect_now(phone, engine, "%s: a first finger on 7, a second on 8" % where)
    say("%s: a finger that slides off presses nothing, back on it presses; a second finger "
        "presses nothing" % where)


def check_gestures(phone, engine, where, say):
    """No double-tap zoom, no scrolling, no selection, a long press presses."""
    display = phone.box("#lblStack3")
    x, y = display["left"] + display["width"] / 2, display["top"] + display["height"] / 2
    phone.tap_at(x, y)
    phone.tap_at(x, y)
    time.sleep(0.5)
    for step in range(5):  # a swipe down, as one pulls to reload
        (phone.move if step else phone.start)(x, y + 40 * step)
    phone.lift()
    time.sleep(0.5)
    view = phone.script("const v = visualViewport;"
                        "return [v.scale, v.offsetLeft, v.offsetTop, scrollX, scrollY]")
    expect(view == [1, 0, 0, 0, 0], "%s: after a double tap and a swipe the view is scaled or "
           "moved (scale, offset, scroll: %s)" % (where, view))
    five = phone.box("#btn_5")
    phone.start(five["left"] + five["width"] / 2, five["top"] + five["height"] / 2)
    time.sleep(1.2)
    phone.lift()
    engine.run("5")
    expect_now(phone, engine, "%s: a long press on 5" % where)
    phone.start(x, y)
    time.sleep(1.2)
    phone.lift()
    selected = phone.script("return getSelection().toString()")
    expect(selected == "", "%s: a long press selected %r" % (where, selected))
    say("%s: a double tap does not zoom, a swipe does not scroll, a long press presses and "
        "selects nothing" % where)


def check_dialogs(phone, model, engine, where, say):
    """The menu and the version dialog by touch; the dialog fits the room and
    follows a finger on its title bar; the error box fits."""
    phone.click("mnuFile")
    expect(phone.shown("mnuFilePopup"), "%s: a tap on the menu did not open it" % where)
    phone.click("mnuFile2")
    expect(phone.shown("frmVersion"), "%s: a tap on the version item did not open the dialog"
           % where)
    left, top, right, bottom = model.room
    dialog = phone.box("#frmVersion")
    expect(dialog["left"] >= left and dialog["top"] >= top
           and dialog["left"] + dialog["width"] <= right
           and dialog["top"] + dialog["height"] <= bottom,
           "%s: the version dialog %s leaves the room %s" % (where, dialog, model.room))
    caption = phone.box("#frmVersionCaption")
    x, y = caption["left"] + 5, caption["top"] + caption["height"] / 2
    phone.start(x, y)
    for step in range(1, 5):
        time.sleep(0.02)  # slowly, and held still at the end: no fling
        phone.move(x + 5 * step, y + 10 * step)
    time.sleep(0.1)
    phone.lift()
    moved = phone.box("#frmVersion")
    shift = (moved["left"] - dialog["left"], moved["top"] - dialog["top"])
    expect(abs(shift[0] - 20) < 0.5 and abs(shift[1] - 40) < 0.5,
           "%s: a finger moved the title bar by (20, 40), the dialog by (%.2f, %.2f)"
           % (where, shift[0], shift[1]))
    phone.click("btnOk")
    expect(not phone.shown("frmVersion"), "%s: a tap on OK left the version dialog up" % where)
    # C 999999999999999 Enter . 7 + Enter ± . 5 fails on "-1E15.5".
    phone.keys(Keys.ESCAPE, *["9"] * 15, Keys.RETURN, ".", "7", "+", Keys.RETURN)
    engine.run("ClearX", *["9"] * 15, "Enter", "Point", "7", "Add", "Enter")
    phone.click("btnPm")
    engine.run("ChangeSign")
    phone.keys(".", "5")
    engine.run("Point", "5")
    expect(engine.state["error"] is not None, "the failing phrase did not fail in pelk-replay")
    box = phone.box("#errorBox")
    expect(box["left"] >= left and box["left"] + box["width"] <= right
           and box["top"] >= top and box["top"] + box["height"] <= bottom,
           "%s: the error box %s leaves the room %s" % (where, box, model.room))
    close_error_box(phone, engine, where)
    expect_now(phone, engine, "%s: after the error box" % where)
    say("%s: the menu and the dialogs work by touch and fit; the version dialog follows a "
        "finger on its title bar" % where)


def picture_name(size, state):
    return "phone-%dx%d-%s@%dx.png" % (size[0], size[1], state, RATIO)


def check_pictures(url, size, insets, say, rewrite, out):
    states = pictures.STATES if size == PHONES[0][0] else pictures.STATES[:1]
    for state, reach in states:
        with Phone(url, size, insets) as phone:
            reach(phone)
            picture = pictures.settled_picture(phone.page)
        name = picture_name(size, state)
        path = os.path.join(pictures.FOLDER, name)
        expect(picture.size == (size[0] * RATIO, size[1] * RATIO),
               "the %s picture is %s" % (name, picture.size))
        if out:
            picture.save(os.path.join(out, name))
        if rewrite:
            picture.save(path, optimize=True)
            say("wrote %s" % os.path.relpath(path))
            continue
        expect(os.path.exists(path), "no reference picture %s (--rewrite-pictures)" % path)
        reference = Image.open(path).convert("RGB")
        wrong = pictures.differing_pixels(picture, reference) if (
            reference.size == picture.size) else -1
        if wrong and out is None:
            picture.save(os.path.join(pictures.FOLDER, "..", "..", "..", "build", "web-" + name))
        expect(wrong == 0, "the %s picture differs from %s (%d pixels; -1: its size)"
               % (name, os.path.relpath(path), wrong))
        say("the %s picture is the reference's" % name)


def check_random(url, size, insets, replay, seed, say):
    with Phone(url, size, insets) as phone:
        mix = random_input.RandomInput(phone, replay, seed, PHONE_STEPS, print)
        mix.run()
    say("%dx%d: random real input by touch, seed %d, %d steps, matched pelk-replay"
        % (size[0], size[1], seed, PHONE_STEPS))


def check_manifest(url, site, say):
    with Phone(url, *PHONES[0]) as phone:
        answer = phone.driver.execute_cdp_cmd("Page.getAppManifest", {})
        expect(answer.get("errors") == [], "the manifest's errors: %s" % answer.get("errors"))
        manifest = phone.script("return fetch('manifest.webmanifest').then(r => r.json())")
        meta = phone.script("return document.querySelector('meta[name=viewport]').content")
    expect(manifest.get("display") == "standalone", "the manifest's display is %s"
           % manifest.get("display"))
    maskable = [icon for icon in manifest["icons"] if "maskable" in icon.get("purpose", "")]
    expect(maskable, "the manifest has no maskable icon")
    for icon in maskable:
        size = int(icon["sizes"].split("x")[0])
        picture = Image.open(os.path.join(site, icon["src"])).convert("RGBA")
        expect(picture.size == (size, size), "%s is %s" % (icon["src"], picture.size))
        # A launcher keeps the circle of 80% of the width; all outside it is
        # the one background colour, without transparency.
        background = picture.getpixel((0, 0))
        expect(background[3] == 255, "%s has a transparent corner" % icon["src"])
        radius = 0.4 * size
        outside = [(x, y) for y in range(size) for x in range(size)
                   if (x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2 > radius ** 2
                   and picture.getpixel((x, y)) != background]
        expect(not outside, "%s draws outside the safe circle at %s" % (icon["src"], outside[:5]))
        expect(len(set(picture.getdata())) > 2, "%s shows no picture" % icon["src"])
    expect("viewport-fit=cover" in meta, "the viewport does not cover the screen: %r" % meta)
    say("the manifest installs standalone with maskable icons inside the safe circle; the page "
        "covers the screen to its safe-area insets")


def check_late_fonts(site, say):
    """Over a line so slow that the fonts come after the browser stopped
    waiting for them, the texts are drawn first in stand-ins, and the fonts
    that replace them move nothing."""
    server = Server(site, font_delay=LATE_FONTS)
    server.start()
    try:
        size, insets = PHONES[0]
        with Phone(server.url, size, insets) as phone:
            loaded, paint, font_end = phone.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "document.fonts.ready.then(() => done(["
                " [...document.fonts].filter(f => f.status === 'loaded').map(f => f.family),"
                " performance.getEntriesByName('first-paint')[0].startTime,"
                " performance.getEntriesByType('resource').filter(r =>"
                "  r.name.endsWith('/pelk-gothic.woff2'))[0].responseEnd]));")
            expect("Pelk Gothic" in loaded, "the Gothic did not load: %s" % loaded)
            expect(font_end - paint > 3000, "the Gothic came %.0f ms after the first paint, "
                   "within the browser's wait for it" % (font_end - paint))
            shifts = phone.driver.execute_async_script(LAYOUT_SHIFTS)
            expect(shifts == [], "the fonts coming late shifted the layout: %s"
                   % "; ".join(shifts))
    finally:
        server.stop()
    say("fonts that come %.0f s late replace their stand-ins without a layout shift"
        % LATE_FONTS)


def check_desktop(url, say):
    """A desktop browser: its design size in a window large enough, smaller
    only in a smaller one; a mouse click is still one press."""
    for size in [(480, 400), (250, 300), (640, 240)]:
        with Page(url, size=size) as page:
            model = Model(size, (0, 0, 0, 0), fill=False)
            check_fit(page, size, model, "a desktop window of %dx%d" % size, say)


def run(url, site, replay, seed, say, rewrite=False, out=None):
    for index, (size, insets) in enumerate(PHONES):
        where = "%dx%d" % size
        check_pictures(url, size, insets, say, rewrite, out)
        with Phone(url, size, insets) as phone:
            model = Model(size, insets)
            check_fit(phone, size, model, where, say)
            engine = Engine(replay)
            check_touch_areas(phone, model, engine, where, say)
            check_slides(phone, model, engine, where, say)
            check_gestures(phone, engine, where, say)
            check_dialogs(phone, model, engine, where, say)
            errors = phone.console_errors()
            expect(errors == [], "%s: errors on the console: %s" % (where, errors))
        check_random(url, size, insets, replay, seed + index, say)
    check_late_fonts(site, say)
    check_manifest(url, site, say)
    check_desktop(url, say)
