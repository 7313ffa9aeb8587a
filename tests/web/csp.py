"""The page keeps to its content security policy, logs no error and stores
nothing: a listener put in before the page's own scripts collects every
securitypolicyviolation event while the page loads and is used (keys,
clicks, the menu, a copy, the dialogs, an error box); then the console, the
cookies, Web Storage and IndexedDB are read. At the end the test breaks the
policy itself, to see the listener hear it."""

from selenium.webdriver.common.keys import Keys

from browser import ALT, Page, expect

# The whole policy the page declares, letter for letter: a source added to
# any directive (an inline style's 'unsafe-inline') is a change to review.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self'; font-src 'self'; connect-src 'self'; object-src 'none'; "
          "base-uri 'none'; form-action 'none'")
FRAME_ANCESTORS_NOTICE = "directive 'frame-ancestors' is ignored when delivered via a <meta>"
COLLECTOR = """
window.__pelkTestViolations = [];
document.addEventListener('securitypolicyviolation', e => window.__pelkTestViolations.push(
  e.violatedDirective + ' ' + e.blockedURI + ' ' + e.sourceFile + ':' + e.lineNumber), true);
"""


def use_the_page(page):
    page.keys("1", "2", ".", "5", Keys.RETURN, Keys.NUMPAD3, Keys.MULTIPLY)
    for name in ["btnRuto", "btnSin", "btnSto", "btnRcl", "btnXy", "btnPi"]:
        page.click(name)
    page.keys((ALT, "f"), "c")
    page.click("mnuFile")
    page.click("mnuFile2")
    page.press_button(Keys.RETURN)
    page.keys(Keys.ESCAPE, *["9"] * 15, Keys.RETURN, ".", "7", "+", Keys.RETURN)
    page.click("btnPm")
    page.keys(".", "5")
    expect(page.shown("errorBox"), "no error box after a failing key")
    page.press_button(Keys.RETURN)


def run(url, say):
    with Page(url, before_load=COLLECTOR) as page:
        page.goto(url)  # the listener is in from this load on
        page.wait_ready()
        use_the_page(page)
        page.reload()  # once more, from the service worker's cache if it has one
        page.wait_ready()
        use_the_page(page)
        violations = page.script("return window.__pelkTestViolations")
        expect(violations == [], "content security policy violations: %s" % violations)
        say("no content security policy violation while the page loads and is used")
        errors = page.console_errors()
        # The one error let through: Chromium's notice that a policy in a
        # <meta> element cannot carry frame-ancestors (only a header can);
        # the page lists it there for servers that copy the policy out.
        ignored = [e for e in errors if FRAME_ANCESTORS_NOTICE in e["message"]]
        errors = [e for e in errors if e not in ignored]
        expect(errors == [], "errors on the console: %s"
               % "; ".join(entry["message"] for entry in errors))
        if ignored:
            print("note: Chromium says frame-ancestors is ignored in a <meta> policy")
        say("no error on the console")
        stored = page.stored()
        expect(stored == {"cookie": "", "local": 0, "session": 0, "databases": [], "cookies": []},
               "the page stored something: %s" % stored)
        say("no cookie, Web Storage or IndexedDB used")
        resources = page.script("return performance.getEntriesByType('resource')"
                                ".map(r => r.name)")
        foreign = [name for name in resources if not name.startswith(url)]
        expect(foreign == [], "requests outside the site: %s" % foreign)
        say("every request stays on the site")
        # The policy in force and the listener hearing it: an inline script
        # added now is refused and reported.
        page.script("const s = document.createElement('script');"
                    "s.textContent = 'window.__pelkInline = 1'; document.body.append(s);")
        heard = page.async_script(
            "const done = arguments[arguments.length - 1]; setTimeout(() => done("
            "[window.__pelkInline === undefined, window.__pelkTestViolations.length]), 300);")
        expect(heard[0], "an inline script ran: no content security policy is in force")
        expect(heard[1] > 0, "the violation listener heard no refused inline script")
        say("the policy refuses inline scripts and the listener hears it")
        # An inline style element added now is refused too: it does not apply.
        page.script("window.__pelkTestViolations = [];"
                    "const s = document.createElement('style');"
                    "s.textContent = '#lblHex { outline: 7px solid rgb(1, 2, 3) }';"
                    "document.head.append(s);")
        styled = page.async_script(
            "const done = arguments[arguments.length - 1]; setTimeout(() => done(["
            "getComputedStyle(document.getElementById('lblHex')).outlineWidth,"
            " window.__pelkTestViolations]), 300);")
        expect(styled[0] != "7px", "an inline style applied: style-src allows inline styles")
        expect(any(v.startswith("style-src") for v in styled[1]),
               "no style-src violation heard for the inline style: %s" % styled[1])
        say("the policy refuses inline styles")
        policies = page.script(
            "return Array.from(document.querySelectorAll("
            "'meta[http-equiv=\"Content-Security-Policy\" i]'), m => m.content)")
        expect(policies == [POLICY], "the page's policies are %s, expected [%r]"
               % (policies, POLICY))
        say("the page declares exactly the expected policy")
