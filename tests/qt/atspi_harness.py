"""What the AT-SPI sessions share: their own X display and accessibility bus,
the real program started on them, the controls found by role and name, events
counted as a screen reader receives them, and keys typed as a user types them.
Run the sessions inside `dbus-run-session`."""

import os
import subprocess
import time

failures = []

# X keysyms of the keys the sessions press.
KEYS = {"Down": 0xFF54, "Up": 0xFF52, "Home": 0xFF50, "End": 0xFF57, "Right": 0xFF53,
        "Left": 0xFF51, "F10": 0xFFC7, "Menu": 0xFF67, "Escape": 0xFF1B, "Return": 0xFF0D}
SHIFT_MASK = 1

FIELDS = [
    ("Havza Alanı  (km2) :", "10"),
    ("Yağış (m3/m2/ay) :", "0.1"),
    ("Katsayı1 :", "0.2"),
    ("Katsayı2 :", "0.1"),
    ("Katsayı3 :", "0.05"),
    ("Başlangıçta yüzeyde depolanmış su miktarı :", "0"),
    ("Başlangıçta yeraltında depolanmış su miktarı :", "0"),
]
CONSTANT_RUN = "Her AY SABİT Yağış Değeri İçin HESAPLA"
RESULTS = "SONUÇLAR"


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)
    return ok


def wait_for(find, what, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise SystemExit(f"FAIL: {what} did not appear")


def pump(seconds=0.0):
    """Delivers the events that have arrived (for `seconds` more, if given)."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def nodes(root):
    for child in root:
        if child is None:
            continue
        yield child
        yield from nodes(child)


class Session:
    """The program on a display and bus of its own; `with Session(program) as s:`."""

    def __init__(self, program):
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            raise SystemExit("FAIL: run me inside dbus-run-session")
        self.program_path = program
        self.processes = []
        self.program = None

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("FAIL: Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        self.processes.append(subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        import pyatspi  # after the bus is up, so that it connects to it
        self.pyatspi = pyatspi
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # A server that has just said its number may still refuse a first
        # client on a loaded machine: the program is started again, twice at
        # most, when it ends at once for want of its display.
        for _ in range(3):
            self.program = subprocess.Popen([self.program_path], env=env, stdin=subprocess.DEVNULL)
            try:
                self.program.wait(timeout=1.0)
            except subprocess.TimeoutExpired:
                break
            time.sleep(0.5)
        desktop = pyatspi.Registry.getDesktop(0)
        self.app = wait_for(
            lambda: next((a for a in desktop if a is not None and a.name == "Tolvaru"), None),
            "the program over AT-SPI")
        return self

    def __exit__(self, *exc):
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
        for process in reversed(self.processes):
            process.terminate()
        return False

    def named(self, role, name, root=None):
        return next((n for n in nodes(root or self.app)
                     if n.getRoleName() == role and n.name == name), None)

    def find(self, role, name, what=None):
        return wait_for(lambda: self.named(role, name), what or f"{role} {name!r}")

    def press(self, key, shift=False):
        registry = self.pyatspi.Registry
        if shift:
            registry.generateKeyboardEvent(SHIFT_MASK, None, self.pyatspi.KEY_LOCKMODIFIERS)
        registry.generateKeyboardEvent(KEYS[key], None, self.pyatspi.KEY_SYM)
        if shift:
            registry.generateKeyboardEvent(SHIFT_MASK, None, self.pyatspi.KEY_UNLOCKMODIFIERS)
        pump(0.3)

    def click(self, node):
        extents = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        self.pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2,
                                                 extents.y + extents.height // 2, "b1c")
        pump(0.3)

    def fill_fields(self):
        for name, value in FIELDS:
            self.find("text", name).queryEditableText().setTextContents(value)

    def run_constant(self, months):
        """Presses the constant run and answers its month prompt with `months`."""
        self.find("push button", CONSTANT_RUN).queryAction().doAction(0)
        fields = {name for name, _ in FIELDS}
        entry = wait_for(lambda: next((n for n in nodes(self.app) if n.getRoleName() == "text"
                                       and n.name not in fields), None), "the month prompt")
        entry.queryEditableText().setTextContents(str(months))
        self.find("push button", "Tamam").queryAction().doAction(0)

    def end(self):
        self.find("push button", "BİTİR").queryAction().doAction(0)
        check(self.program.wait(timeout=30) == 0, "BİTİR ends the program")


class Events:
    """Counts the events of `kinds` a screen reader would receive, by source."""

    def __init__(self, session, *kinds):
        self.session = session
        self.kinds = kinds
        self.seen = []
        session.pyatspi.Registry.registerEventListener(self.heard, *kinds)
        pump(0.3)

    def heard(self, event):
        try:
            self.seen.append((event.type, event.source.name, event.source.getRoleName(),
                              event.detail1))
        except Exception:  # a source gone by the time the event is read
            self.seen.append((event.type, None, None, event.detail1))

    def take(self, seconds=0.5):
        pump(seconds)
        seen, self.seen = self.seen, []
        return seen

    def close(self):
        self.session.pyatspi.Registry.deregisterEventListener(self.heard, *self.kinds)
