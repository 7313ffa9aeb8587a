"""The program's five displays as a screen reader reads them.

A session bus of the test's own, the accessibility bus that it activates
(at-spi2-core), and the AT-SPI client library (gir1.2-atspi-2.0 through
python3-gi). The texts come from the program's accessibility tree over
D-Bus, not from anything the program prints or copies, and each display is
found by the letter that the window shows beside it (X, Y, Z, T, HEX), not
by a name from the program's sources.

Import this module only after PrivateSessionBus has started: the client
library reads the bus address once, when it first talks to a bus.
"""

import os
import signal
import subprocess
import time

# What a screen reader reads beside each display, in the order of
# pelk-replay's "display" texts (X, Y, Z, T) followed by HEX.
DISPLAY_LETTERS = ["X", "Y", "Z", "T", "HEX"]

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def missing_parts():
    """What this module needs and cannot find, named by its Debian package."""
    missing = []
    if not os.path.exists(BUS_LAUNCHER):
        missing.append("at-spi2-core")
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except ImportError:
        missing.append("python3-gi")
    except ValueError:
        missing.append("gir1.2-atspi-2.0")
    return missing


class PrivateSessionBus:
    """A session bus for this run only; it and the accessibility services it
    activates share one process group, ended together by stop()."""

    def __init__(self, log_path):
        self.log = open(log_path, "w")
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=self.log, text=True, start_new_session=True)
        self.address = self.daemon.stdout.readline().strip()
        if not self.address:
            raise OSError("dbus-daemon printed no address")

    def stop(self):
        # The bus launcher ends its own bus and the registry when the session
        # bus goes; whatever is left after that is ended here.
        self.daemon.terminate()
        self.daemon.wait(timeout=10)
        deadline = time.monotonic() + 5
        while self._group_alive() and time.monotonic() < deadline:
            time.sleep(0.1)
        if self._group_alive():
            os.killpg(self.daemon.pid, signal.SIGKILL)
        self.log.close()

    def _group_alive(self):
        try:
            os.killpg(self.daemon.pid, 0)
            return True
        except ProcessLookupError:
            return False


def activate_accessibility_bus():
    """Starts the accessibility bus before the program: Qt joins it when it
    appears on the session bus, but does not start it."""
    from gi.repository import Atspi
    Atspi.get_desktop(0).get_child_count()


class DisplayReader:
    """Finds the running program with the given process id on the
    accessibility bus and reads its five display texts."""

    def __init__(self, pid, timeout=20):
        from gi.repository import Atspi
        self.atspi = Atspi
        deadline = time.monotonic() + timeout
        self.displays = None
        while self.displays is None:
            application = self._application(pid)
            if application is not None:
                self.displays = self._displays(application)
            if self.displays is None:
                if time.monotonic() > deadline:
                    raise OSError("the program's displays did not appear on the accessibility bus")
                time.sleep(0.2)

    def _application(self, pid):
        desktop = self.atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_process_id() == pid:
                # Every read asks the program: nothing is kept from an
                # earlier answer.
                application.set_cache_mask(self.atspi.Cache.NONE)
                return application
        return None

    def _displays(self, application):
        """The display labels by the letter label that names them (the
        labelled-by relation a screen reader follows)."""
        found = {}
        for node in self._walk(application):
            if node.get_role() != self.atspi.Role.LABEL:
                continue
            for relation in node.get_relation_set():
                if relation.get_relation_type() != self.atspi.RelationType.LABELLED_BY:
                    continue
                letter = relation.get_target(0).get_name()
                if letter in DISPLAY_LETTERS:
                    found.setdefault(letter, []).append(node)
        if sorted(found) != sorted(DISPLAY_LETTERS):
            return None
        if any(len(labels) != 1 for labels in found.values()):
            raise OSError("more than one display beside a letter: %s" % sorted(found))
        return [found[letter][0] for letter in DISPLAY_LETTERS]

    def _walk(self, node):
        yield node
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is not None:
                yield from self._walk(child)

    def read(self):
        """[X, Y, Z, T, HEX] as the accessibility tree gives them now."""
        from gi.repository import GLib
        texts = []
        try:
            for letter, label in zip(DISPLAY_LETTERS, self.displays):
                label.clear_cache()
                # A label with no text is named by the label that names it
                # (an empty HEX display is read as "HEX"); no display ever
                # shows its own letter.
                name = label.get_name()
                texts.append("" if name == letter else name)
        except GLib.Error as error:
            raise OSError("reading the displays: %s" % error.message) from error
        return texts
