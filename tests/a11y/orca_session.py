"""The program heard through Orca: speech-dispatcher with espeak-ng in Ukrainian on a null sound
device, Orca writing its debug log a line at a time, the program, and key events by xdotool.

Used by orca_exercise.py, inside the X server and the D-Bus session run_orca.sh gives it. What
Orca spoke is read from its log's "SPEECH OUTPUT" lines; every wait is for such a line (or for a
file or a socket to appear), each with a limit.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.realpath(__file__))
POLL_S = 0.05
# "SPEECH OUTPUT: 'text'" and then, for some lines, the voice: "{...}" or " voice=...".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*\[?\{[^{}]*\}\]?|\s+voice=.*)?\s*$")


class Timeout(Exception):
    pass


def wait_until(what, condition, timeout):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Timeout("waited %g s for %s" % (timeout, what))
        time.sleep(POLL_S)


class Session:
    def __init__(self, program):
        self.program = program
        self.work = tempfile.mkdtemp(prefix="rezonans-orca-")
        self.log_path = os.path.join(self.work, "orca-debug.log")
        self.processes = []
        self.transcript = []  # every spoken line, with the keys pressed between them
        self._log = None
        self._pending = ""
        self.unread = []  # spoken lines not yet taken by an expectation
        home = os.path.join(self.work, "home")
        os.makedirs(os.path.join(home, "run"), mode=0o700)
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
                        XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache",
                        XDG_RUNTIME_DIR=home + "/run", LANG="uk_UA.UTF-8",
                        LC_ALL="uk_UA.UTF-8", LANGUAGE="uk", NO_AT_BRIDGE="0",
                        GTK_MODULES="", GSETTINGS_BACKEND="memory")

    # -- the companions ------------------------------------------------------------------------

    def _spawn(self, name, argv, env=None):
        out = open(os.path.join(self.work, name + ".out"), "w")
        p = subprocess.Popen(argv, env=env or self.env, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append((name, p))
        return p

    def _start_speech(self):
        conf = os.path.join(self.work, "speechd")
        shutil.copytree("/etc/speech-dispatcher", conf)
        with open(os.path.join(conf, "speechd.conf"), "a") as f:
            # espeak-ng speaking Ukrainian; its sound goes to ALSA's null device, so a machine
            # with no sound card plays it as fast as one with a card.
            f.write('\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\nDefaultLanguage "uk"\n'
                    'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        logs = os.path.join(self.work, "speechd-logs")
        os.makedirs(logs)
        self._spawn("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0", "-C", conf,
                                          "-L", logs, "-l", "3"])
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_until("speech-dispatcher's socket", lambda: os.path.exists(socket), 30)

    def _start_orca(self):
        self._spawn("orca", ["/usr/bin/python3", os.path.join(HERE, "orca_logged.py"),
                             self.log_path])
        wait_until("Orca's debug log", lambda: os.path.exists(self.log_path), 30)
        self._log = open(self.log_path, encoding="utf-8", errors="replace")
        # Orca says that it has started once its speech is up.
        self.expect(r".", timeout=60, what="Orca's first words")

    def start(self):
        self._start_speech()
        self._start_orca()
        env = dict(self.env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORM="xcb")
        emulator = os.environ.get("REZONANS_TEST_EMULATOR", "").split()
        self.app = self._spawn("program", emulator + [self.program], env)
        self.focus_window("rezonans")

    def focus_window(self, window_class):
        """Gives the input focus to the program's newest window, as a window manager would on
        its first showing (the X server here has none)."""
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class",
                                window_class], env=self.env, capture_output=True, text=True,
                               timeout=60)
        window = found.stdout.split()[-1]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True,
                       timeout=30)

    def stop(self):
        for name, p in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        self._read()

    def program_output(self):
        with open(os.path.join(self.work, "program.out"), errors="replace") as f:
            return f.read()

    def log_text(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    # -- what Orca spoke -----------------------------------------------------------------------

    def _read(self):
        if not self._log:
            return
        self._pending += self._log.read()
        *lines, self._pending = self._pending.split("\n")
        for line in lines:
            m = SPOKEN.search(line)
            if m and m.group(1).strip():
                self.unread.append(m.group(1))
                self.transcript.append("  " + m.group(1))

    def expect(self, pattern, timeout=20, what=None):
        """Waits until Orca speaks a line matching `pattern` (a regular expression, searched),
        and gives it; the lines spoken before it are taken with it."""
        rx = re.compile(pattern)
        found = []

        def spoken():
            self._read()
            while self.unread:
                line = self.unread.pop(0)
                if rx.search(line):
                    found.append(line)
                    return True
            return False

        try:
            wait_until(what or "Orca to say %r" % pattern, spoken, timeout)
        except Timeout:
            self.transcript.append("!! not spoken: %s" % (what or pattern))
            raise
        return found[0]

    def quiet(self, period=0.6, timeout=10):
        """Waits until Orca has spoken nothing for `period` seconds: what a key brought is then
        all in the log. Gives the lines."""
        lines = []
        last = time.monotonic()
        deadline = last + timeout
        while time.monotonic() < deadline:
            before = len(self.unread)
            self._read()
            if len(self.unread) != before:
                last = time.monotonic()
            elif time.monotonic() - last >= period:
                break
            time.sleep(POLL_S)
        lines, self.unread = self.unread, []
        return lines

    # -- the keyboard --------------------------------------------------------------------------

    def keys(self, *keys):
        """Presses each key (an xdotool key name, "ctrl+Tab") in turn."""
        self.quiet(period=0.3)
        self.transcript.append("[%s]" % " ".join(keys))
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), env=self.env, check=True)

    def type(self, text):
        self.quiet(period=0.3)
        self.transcript.append("[%s]" % text)
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)
