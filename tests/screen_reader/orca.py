"""Orca, the screen reader, speaking for a program under test, and the log
of everything it says.

Orca runs on the test's own session bus and accessibility bus (start them
with tests/real_input/screen_reader.py's PrivateSessionBus and
start_accessibility_bus below first), with preferences and a home of the
test's own, and writes each utterance into its debug output as a line
    HH:MM:SS.ffffff - SPEECH OUTPUT: 'text'{...}
whether or not a speech synthesiser is there to voice it. It starts with
its default preferences, which it writes into a folder of the test's own.
Orca refuses to start while another Orca of the same user runs; it is
never replaced here, so that a developer's own screen reader is left
alone.
"""

import os
import re
import subprocess
import threading
import time
import tty

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s?(\{.*\})?$")

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def start_accessibility_bus(work, timeout=20):
    """The accessibility bus and its registry on the session bus of
    $DBUS_SESSION_BUS_ADDRESS, started at once rather than on first use, so
    that the screen reader and the program find the same registry."""
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(work, "at-spi.log"), "w"))
    deadline = time.monotonic() + timeout
    while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                          "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                         capture_output=True).returncode != 0:
        if time.monotonic() > deadline or launcher.poll() is not None:
            raise AssertionError("the accessibility bus did not start")
        time.sleep(0.05)
    return launcher


def stop_accessibility_bus(launcher):
    launcher.terminate()
    try:
        launcher.wait(timeout=5)
    except subprocess.TimeoutExpired:
        launcher.kill()
        launcher.wait()


def spoken_as(text):
    """How Orca's log spells an utterance of TEXT: as it is, with a full
    stop of Orca's own at the end when it has none (its pause at the end
    of a phrase)."""
    return text if text.endswith(".") else text + "."


def is_key_echo(utterance):
    """Orca's echo of a key pressed ("7 ", "return ", "left shift ") ends in
    a space; what the program has it say does not."""
    return utterance.endswith(" ")


class Orca:
    def __init__(self, work, env, timeout=30):
        self.log_path = os.path.join(work, "orca-debug.log")
        prefs = os.path.join(work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        # Orca writes its debug file through a buffer that a file would
        # hold back for kilobytes; a terminal gets each line as it is
        # written. So the file named is a pseudo-terminal, read here.
        master, terminal = os.openpty()
        tty.setraw(terminal)
        self.process = subprocess.Popen(
            ["orca", "-u", prefs, "--debug-file", "/dev/stdout"], env=env,
            stdin=subprocess.DEVNULL, stdout=terminal, stderr=subprocess.STDOUT,
            start_new_session=True)
        os.close(terminal)
        self.speech = SpeechLog(master, self.log_path)
        try:
            self.speech.wait_for(lambda said: "Screen reader on." in said, timeout,
                                 "Orca did not start", process=self.process)
        except AssertionError as failure:
            self.stop()
            raise AssertionError("%s; its last lines: %s" % (failure, self.speech.tail()))

    def stop(self):
        # Reaped here, whatever happens: a defunct Orca keeps every later
        # Orca of the user from starting. It does not end on SIGTERM alone.
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.speech.close()


class SpeechLog:
    """What Orca says, read from its debug output as it comes (and kept in
    a file for a look afterwards), one utterance a line."""

    def __init__(self, terminal, path):
        self.terminal = terminal
        self.file = open(path, "wb")
        self.lock = threading.Lock()
        self.utterances = []
        self.lines = []
        self.taken = 0
        self.heard = []  # everything read so far, for reports
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self.terminal, 65536)
            except OSError:  # the other side closed
                break
            if not data:
                break
            self.file.write(data)
            lines = (pending + data).split(b"\n")
            pending = lines.pop()
            with self.lock:
                for line in lines:
                    text = line.decode("utf-8", "replace").rstrip("\r")
                    self.lines = (self.lines + [text])[-40:]
                    match = SPEECH.search(text)
                    if match:
                        self.utterances.append(match.group(1))

    def close(self):
        self.reader.join(timeout=5)
        try:
            os.close(self.terminal)
        except OSError:
            pass
        self.file.close()

    def tail(self):
        with self.lock:
            return [line for line in self.lines if line.strip()][-8:]

    def read(self):
        """What has been said since the last read."""
        with self.lock:
            said = self.utterances[self.taken:]
            self.taken = len(self.utterances)
        self.heard.extend(said)
        return said

    def wait_for(self, done, timeout, what, process=None):
        """Reads until done(list said since the call) holds; returns that
        list. Fails with WHAT (and the recent speech) after TIMEOUT s."""
        said = []
        deadline = time.monotonic() + timeout
        while True:
            said += self.read()
            if done(said):
                return said
            if process is not None and process.poll() is not None:
                raise AssertionError("%s: it ended with %s" % (what, process.returncode))
            if time.monotonic() > deadline:
                raise AssertionError("%s within %g s; heard %r" % (what, timeout, said[-12:]))
            time.sleep(0.02)

    def quiet_for(self, seconds):
        """What is said until SECONDS pass with nothing new."""
        said = []
        last = time.monotonic()
        while time.monotonic() - last < seconds:
            new = self.read()
            if new:
                said += new
                last = time.monotonic()
            time.sleep(0.02)
        return said
