"""A real screen reader for the tests, and what it said.

Runs inside a session bus of its own (dbus-run-session) on an X server of
its own (tests/harness/with_xvfb.sh): the accessibility bus (at-spi2-core),
speech-dispatcher with its dummy voice played into ALSA's null device (no
sound card is needed, and every utterance still goes the whole way), and
Orca with preferences of the test's own. Orca writes everything it says
to its debug file as lines "SPEECH OUTPUT: '...'"; SpeechLog reads them as
they come.
"""

import contextlib
import ctypes
import json
import os
import re
import signal
import shutil
import subprocess
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SPEECHD_CONFIG = "/etc/speech-dispatcher"

# Orca writes its debug file through a buffer; its own customisation file,
# loaded from the preferences folder at start, makes it write each line at
# once, so that the test can wait on the line it expects.
ORCA_CUSTOMIZATIONS = """\
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
"""

# Orca's preferences: its laptop keyboard layout, whose Orca key is Caps
# Lock, so that the keypad's keys reach the page as the calculator's keys;
# the desktop layout takes them for its own review commands.
ORCA_SETTINGS = {
    "general": {"keyboardLayout": 2, "orcaModifierKeys": ["Caps_Lock", "Shift_Lock"],
                "startingProfile": ["Default", "default"]},
    "profiles": {"default": {"profile": ["Default", "default"], "keyboardLayout": 2,
                             "orcaModifierKeys": ["Caps_Lock", "Shift_Lock"],
                             "pronunciations": {}, "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {},
}

# speech-dispatcher with the dummy module, its sound going nowhere.
SPEECHD_SETTINGS = """
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" "dummy.conf"
DefaultModule dummy
"""

# "SPEECH OUTPUT: 'text'{voice}" for what Orca generates; its echo of a key
# is "SPEECH OUTPUT: 'name ' {voice}", with a space before the voice.
SPEECH_LINE = re.compile(r" - SPEECH OUTPUT: '(.*)'(?P<echo> )?(?: voice=\S+)?\{.*\}\s*$")
# Orca's own words about its modes, which come and go with the focus.
MODE_MESSAGES = {"Focus mode", "Browse mode"}


class Failure(Exception):
    """A check that did not hold."""


class Utterance:
    def __init__(self, text, echo, line):
        self.text, self.echo, self.line = text, echo, line

    def __repr__(self):
        return repr(self.text) + (" (echo)" if self.echo else "")


class SpeechLog:
    """Orca's debug file, read as it grows: its utterances in order, and
    the time of its last line."""

    def __init__(self, path):
        self.path = path
        self.utterances = []
        self._offset = 0
        self._partial = b""
        self._line_count = 0
        self.last_growth = time.monotonic()

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                data = log.read()
        except FileNotFoundError:
            return
        if not data:
            return
        self._offset += len(data)
        self.last_growth = time.monotonic()
        data = self._partial + data
        lines = data.split(b"\n")
        self._partial = lines.pop()
        for raw in lines:
            self._line_count += 1
            line = raw.decode("utf-8", "replace")
            match = SPEECH_LINE.search(line)
            if match:
                self.utterances.append(
                    Utterance(match.group(1), match.group("echo") is not None, self._line_count))

    def mark(self):
        """Where the next utterance will be."""
        self.read()
        return len(self.utterances)

    def since(self, mark, echo=False, modes=False):
        self.read()
        return [u for u in self.utterances[mark:]
                if (echo or not u.echo) and (modes or u.text not in MODE_MESSAGES)]

    def wait(self, condition, limit, why):
        """Polls the file until condition() holds; fails after LIMIT s."""
        deadline = time.monotonic() + limit
        while True:
            self.read()
            if condition():
                return
            if time.monotonic() > deadline:
                raise Failure("%s within %g s" % (why, limit))
            time.sleep(0.02)

    def wait_quiet(self, quiet=0.25, limit=8):
        """Waits until Orca has written nothing for QUIET s: it has handled
        every event and spoken every queued live-region message. A message
        still queued would otherwise be dropped by the next key press, which
        ends what the screen reader was about to say."""
        deadline = time.monotonic() + limit
        while True:
            self.read()
            now = time.monotonic()
            if now - self.last_growth >= quiet or now > deadline:
                return
            time.sleep(0.02)


def die_with_parent():
    """In a child before it runs: it is ended when the test ends, however
    the test ends (a hang's watchdog ends it at once)."""
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


PR_SET_PDEATHSIG = 1


class OrcaSession:
    """The accessibility bus, speech-dispatcher and Orca, in WORK."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.log = SpeechLog(os.path.join(work, "orca.log"))
        self.speechd_pid_file = None

    def _start(self, args, name, env=None):
        output = open(os.path.join(self.work, name + ".out"), "w")
        process = subprocess.Popen(args, stdout=output, stderr=subprocess.STDOUT, env=env,
                                   preexec_fn=die_with_parent)
        self.processes.append(process)
        return process

    def start(self):
        self._start([BUS_LAUNCHER, "--launch-immediately"], "at-spi-bus-launcher")
        self._wait_for_accessibility_bus()
        self._start_speech_dispatcher()
        prefs = os.path.join(self.work, "orca-prefs")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
            customizations.write(ORCA_CUSTOMIZATIONS)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump(ORCA_SETTINGS, settings)
        self.orca = self._start(["orca", "--replace", "-u", prefs, "--debug-file", self.log.path],
                                "orca")
        self.log.wait(lambda: any(u.text == "Screen reader on." for u in self.log.utterances),
                      30, "Orca did not say it is on")
        with open(self.log.path, errors="replace") as log:
            if "Using speech server factory: speechdispatcherfactory" not in log.read():
                raise Failure("Orca did not reach speech-dispatcher (see %s)" % self.log.path)

    def _wait_for_accessibility_bus(self):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        deadline = time.monotonic() + 20
        while True:
            try:
                Atspi.get_desktop(0).get_child_count()
                return
            except Exception:  # the registry is not up yet
                if time.monotonic() > deadline:
                    raise Failure("the accessibility bus did not come up") from None
                time.sleep(0.1)

    def _start_speech_dispatcher(self):
        config = os.path.join(self.work, "speechd")
        shutil.copytree(SPEECHD_CONFIG, config)
        with open(os.path.join(config, "speechd.conf"), "a") as settings:
            settings.write(SPEECHD_SETTINGS)
        # Orca finds it by its socket in $XDG_RUNTIME_DIR (with_xvfb.sh's).
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        # As a daemon: a single application's server ends when Orca first
        # reconnects. Its process id is in the pid file, for stop(); should
        # the test end without stopping it, it ends itself once no client
        # has been there for a while.
        self.speechd_pid_file = os.path.join(self.work, "speech-dispatcher.pid")
        self._start(["speech-dispatcher", "--run-daemon", "--timeout", "20", "--config-dir", config,
                     "--log-dir", self.work, "--socket-path", socket,
                     "--pid-file", self.speechd_pid_file], "speech-dispatcher").wait(timeout=20)
        deadline = time.monotonic() + 20
        while not (os.path.exists(socket) and os.path.exists(self.speechd_pid_file)):
            if time.monotonic() > deadline:
                raise Failure("speech-dispatcher did not start (see %s)" % self.work)
            time.sleep(0.05)

    def stop(self):
        with contextlib.suppress(OSError, ValueError):
            with open(self.speechd_pid_file) as pid_file:
                os.kill(int(pid_file.read().strip()), signal.SIGTERM)
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in self.processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
