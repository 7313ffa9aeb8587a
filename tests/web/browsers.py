"""The page in a real browser window on the X server of $DISPLAY, with its
accessibility on, for a screen reader; and the page's elements as the
accessibility tree gives them (AT-SPI): where each is on the screen, its
name, description and language.

The tree is read in a process of its own (query_page, which runs this file):
the AT-SPI client library can deadlock when the browser sends events while
it waits for an answer, and a process can be ended and run again.

Chromium in an application window (no tab strip or address bar) and
Firefox ESR in kiosk mode, each with a profile of its own in a fresh
folder. The browser's language is English, so that a browser that offers
to translate a page in another language would offer it for this one.
"""

import faulthandler
import json
import os
import subprocess
import sys
import time
import warnings

from orca_session import Failure

# Firefox: no first-run pages, no reports, no network of its own.
FIREFOX_PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.region.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "intl.accept_languages": "en-US, en",
    "intl.locale.requested": "en-US",
}


class Browser:
    """One browser on the page at URL; NAME is chromium or firefox."""

    def __init__(self, name, url, work):
        self.name, self.url = name, url
        self.profile = os.path.join(work, name + "-profile")
        os.makedirs(self.profile)
        env = dict(os.environ, LANG="en_US.UTF-8", LANGUAGE="en_US")
        if name == "chromium":
            # Chromium joins the accessibility bus when this says so.
            env["ACCESSIBILITY_ENABLED"] = "1"
            args = ["chromium", "--user-data-dir=" + self.profile, "--app=" + url,
                    "--window-position=0,0", "--window-size=600,520",
                    "--force-renderer-accessibility", "--no-first-run",
                    "--no-default-browser-check", "--disable-extensions",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", "--password-store=basic", "--lang=en-US"]
            if os.geteuid() == 0:
                args.append("--no-sandbox")
        elif name == "firefox":
            env["GNOME_ACCESSIBILITY"] = "1"
            with open(os.path.join(self.profile, "user.js"), "w") as preferences:
                for key, value in FIREFOX_PREFERENCES.items():
                    preferences.write('user_pref("%s", %s);\n' % (key, _js(value)))
            args = ["firefox-esr", "--no-remote", "--new-instance", "--profile", self.profile,
                    "--kiosk", url]
        else:
            raise ValueError(name)
        self.log = open(os.path.join(work, name + ".out"), "w")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT, env=env,
                                        start_new_session=True)

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, 15)
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait()
        self.log.close()


def _js(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        return '"%s"' % value
    return str(value)


class PageTree:
    """The page's document in the browser's accessibility tree, its
    elements found by their id (which both browsers give as an object
    attribute), as a screen reader finds them."""

    def __init__(self, pid, title, limit=30):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.atspi = Atspi
        deadline = time.monotonic() + limit
        self.document = None
        while self.document is None:
            self.document = self._find_document(pid, title)
            if self.document is None:
                if time.monotonic() > deadline:
                    raise Failure("no document %r of process %d in the accessibility tree"
                                  % (title, pid))
                time.sleep(0.2)

    def _find_document(self, pid, title):
        """The browser's own application only: another one on the bus (the
        browser before, going) may not answer."""
        desktop = self.atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            try:
                app = desktop.get_child_at_index(index)
                if app is None or app.get_process_id() != pid:
                    continue
            except Exception:  # an application that has gone
                continue
            found = self._search(app, lambda node: node.get_role() == self.atspi.Role.DOCUMENT_WEB
                                 and node.get_name() == title)
            if found is not None:
                return found
        return None

    def _search(self, node, match, depth=0):
        try:
            if match(node):
                return node
            count = node.get_child_count()
        except Exception:  # an object that went away meanwhile
            return None
        if depth > 40:
            return None
        for index in range(count):
            child = node.get_child_at_index(index)
            if child is not None:
                found = self._search(child, match, depth + 1)
                if found is not None:
                    return found
        return None

    def element(self, element_id):
        found = self._search(self.document,
                             lambda node: (node.get_attributes() or {}).get("id") == element_id)
        if found is None:
            raise Failure("#%s is not in the accessibility tree" % element_id)
        return found

    def centre(self, element_id):
        """The middle of the element on the screen; None for one drawn
        nowhere."""
        extents = self.element(element_id).get_extents(self.atspi.CoordType.SCREEN)
        if extents.width <= 0 or extents.height <= 0:
            return None
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def describe(self, element_id):
        """Role, name, description and language of the element, and its
        text (what the screen reader reads in it)."""
        node = self.element(element_id)
        return {"role": node.get_role_name(), "name": node.get_name(),
                "description": node.get_description(), "language": self.language(node),
                "text": self.text(node)}

    def language(self, node):
        """The language a screen reader takes for the element's text: the
        text attribute "language" where the element has text; for one
        without, the language of the first of its descendants that has."""
        text = self.text_of(node)
        if text is not None and text.get_character_count() > 0:
            attributes = text.get_default_attributes() or {}
            language = attributes.get("language")
            if not language:
                language = (text.get_attribute_run(0, False)[0] or {}).get("language")
            return language
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is not None:
                language = self.language(child)
                if language:
                    return language
        return None

    def text_of(self, node):
        """The element's text interface; None where it has none."""
        try:
            with warnings.catch_warnings():
                # The getter is deprecated, its replacement not yet there.
                warnings.simplefilter("ignore", DeprecationWarning)
                return node.get_text_iface()
        except Exception:
            return None

    def text(self, node):
        text = self.text_of(node)
        if text is None:
            return None
        return text.get_text(0, -1).replace("\ufffc", "")


def query_page(pid, title, ids, tries=3, limit=40):
    """{id: {centre, role, name, description, language, text}} of the
    elements of the document TITLE of the browser with process id PID."""
    for _ in range(tries):
        try:
            out = subprocess.run([sys.executable, os.path.abspath(__file__), str(pid), title,
                                  *ids], capture_output=True, text=True, timeout=limit)
        except subprocess.TimeoutExpired:
            continue  # deadlocked: again
        if out.returncode != 0:
            raise Failure("reading the accessibility tree: %s" % out.stdout + out.stderr)
        return json.loads(out.stdout)
    raise Failure("reading the accessibility tree hung %d times" % tries)


def main():
    # A deadlock ends the process, with its stack, before the caller's
    # time-out; the caller runs it again.
    faulthandler.dump_traceback_later(float(os.environ.get("PELK_TREE_LIMIT", "30")), exit=True)
    pid, title, ids = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    try:
        tree = PageTree(pid, title)
        found = {}
        for element_id in ids:
            found[element_id] = tree.describe(element_id)
            found[element_id]["centre"] = tree.centre(element_id)
    except Failure as failure:
        print(failure)
        sys.exit(1)
    print(json.dumps(found))


if __name__ == "__main__":
    main()
