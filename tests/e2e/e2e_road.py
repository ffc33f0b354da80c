#!/usr/bin/python3
"""Drives the built Brimholt_install on a virtual X server as a user would, from the language
choice to a saved config.ini, then starts it again on that file and saves once more, and last
saves in a working folder on a full file system.
Every wait is bounded; a step that fails names itself and the screenshot it saw last."""

import argparse
import ctypes
import difflib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MAIN_TITLE = "Brimholt Install assistant"
# Boxes carry the program file's name as their title.
BOX_TITLE = "^Brimholt_install$"
CLIENT_HEIGHT = 737  # the window's client area below the menu bar

# Places within the client area (left, top, width, height); controls on the settings panel
# are offset by the panel's own place.
PANEL = (8, 116)
RG_LANGUE = (8, 55, 185, 60)
COUNT_COMBO = (498, 94, 40, 21)
BUTTON3 = (PANEL[0] + 668, PANEL[1] + 500, 75, 25)
BUTTON4 = (1400, 63, 145, 25)
GRID_DEST = (PANEL[0] + 387, PANEL[1] + 194, 1096, 21)
COM_GRID = (PANEL[0] + 78, PANEL[1] + 298, 1210, 181)
GRID_COL_WIDTHS = (150, 1000, 50)
GRID_ROW_HEIGHT = 16

SAVED = "config.ini correctly saved ;-)"
NOT_SAVED = "config.ini NO SAVED !!!"

GREEN = (0, 255, 0)
RED = (255, 0, 0)

STEP_TIMEOUT = 20.0
# The whole test ends before CTest's own timeout, so it always stops what it started.
TOTAL_BUDGET = 200.0
_budget_end = time.monotonic() + TOTAL_BUDGET


class StepFailed(Exception):
    pass


def deadline_after(timeout):
    return min(time.monotonic() + timeout, _budget_end)


def in_time(timeout):
    """How a missed wait is told: its own limit, or the whole test's budget when that ran out."""
    if time.monotonic() >= _budget_end:
        return f"before the test's budget of {TOTAL_BUDGET:.0f} s ran out"
    return f"within {timeout:.0f} s"


def log(text):
    print(text, flush=True)


def run(args, env, timeout=10.0, check=True):
    """Runs a helper program with a bound on its time; its output comes back as text."""
    try:
        done = subprocess.run(args, env=env, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise StepFailed(f"{args[0]} did not answer within {timeout:.0f} s")
    if check and done.returncode != 0:
        raise StepFailed(f"{' '.join(args)} failed: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout.decode(errors="replace")


class XServer:
    """Xvfb on a display number of its own choosing (-displayfd), so parallel runs never meet."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
             "-noreset", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                os.close(read_end)
                self.stop()
                raise StepFailed("Xvfb did not start")
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                time.sleep(0.05)
                continue
            if not chunk:
                time.sleep(0.05)
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_close_request(display, window):
    """What a window manager's close box sends: WM_DELETE_WINDOW. Xvfb runs no window manager,
    and xdotool's own close destroys the window under the program instead."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise StepFailed(f"cannot open display {display}")
    try:
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(dpy, window, 0, 0, ctypes.byref(event)):
            raise StepFailed("the close request could not be sent")
        xlib.XFlush(dpy)
    finally:
        xlib.XCloseDisplay(dpy)


class Session:
    """One run of the program in the working folder, with its screenshots and input."""

    def __init__(self, xserver, program, workdir, shots, prefix):
        self.xserver = xserver
        self.shots = shots
        self.prefix = prefix
        self.shot_count = 0
        self.last_shot = None
        self.env = dict(os.environ, DISPLAY=xserver.display)
        for name in ("LANG", "LANGUAGE", "LC_CTYPE", "LC_MESSAGES"):
            self.env.pop(name, None)
        app_env = dict(self.env, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        self.log_path = os.path.join(shots, f"{prefix}-program.log")
        self.log_file = open(self.log_path, "wb")
        self.proc = subprocess.Popen([program], cwd=workdir, env=app_env, stdin=subprocess.DEVNULL,
                                     stdout=self.log_file, stderr=subprocess.STDOUT)
        self.window = None
        self.origin = None

    # --- looking at the screen

    def screenshot(self, name):
        self.shot_count += 1
        path = os.path.join(self.shots, f"{self.prefix}-{self.shot_count:02d}-{name}.png")
        run(["import", "-window", "root", path], self.env, timeout=15)
        self.last_shot = path
        return path

    def pixels(self, shot, rect):
        """The RGB pixels of a client-area rectangle of a screenshot, row by row."""
        left, top, width, height = rect
        x, y = self.origin[0] + left, self.origin[1] + top
        try:
            raw = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                                  "-depth", "8", "rgb:-"], capture_output=True, timeout=15).stdout
        except subprocess.TimeoutExpired:
            raise StepFailed("convert did not answer")
        if len(raw) != width * height * 3:
            raise StepFailed(f"could not read {width}x{height} pixels at {x},{y} of {shot}")
        return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]

    def shows_something(self, shot, rect):
        """True when the rectangle is not one flat colour: a control is drawn there."""
        pixels = self.pixels(shot, rect)
        most = max(set(pixels), key=pixels.count)
        return sum(1 for p in pixels if p != most) > len(pixels) // 50

    def all_of(self, shot, rect, colour):
        return all(p == colour for p in self.pixels(shot, rect))

    def wait_for(self, name, what, check, timeout=STEP_TIMEOUT):
        """Takes screenshots until check(shot) holds; the last one stays as the step's picture."""
        deadline = deadline_after(timeout)
        shot = None
        while True:
            self.alive()
            if shot:
                os.remove(shot)
                self.shot_count -= 1
            shot = self.screenshot(name)
            if check(shot):
                return shot
            if time.monotonic() > deadline:
                raise StepFailed(f"{what} not seen {in_time(timeout)}")
            time.sleep(0.25)

    def alive(self):
        if self.proc.poll() is not None:
            raise StepFailed(f"the program ended early with code {self.proc.returncode}")

    # --- finding windows

    def find_windows(self, pattern):
        out = run(["xdotool", "search", "--onlyvisible", "--name", pattern], self.env, check=False)
        return [int(w) for w in out.split()]

    def wait_for_window(self, pattern, what, timeout=STEP_TIMEOUT, unwanted=None):
        deadline = deadline_after(timeout)
        while True:
            self.alive()
            found = self.find_windows(pattern)
            if found:
                return found[0]
            if unwanted and self.find_windows(unwanted[0]):
                self.screenshot("unwanted-window")
                raise StepFailed(unwanted[1])
            if time.monotonic() > deadline:
                self.screenshot("missing-window")
                raise StepFailed(f"{what} not found {in_time(timeout)}")
            time.sleep(0.2)

    def no_box(self, when):
        if self.find_windows(BOX_TITLE):
            self.screenshot("unwanted-box")
            raise StepFailed(f"a box is open {when}")

    def wait_window_gone(self, window, what, timeout=STEP_TIMEOUT):
        deadline = deadline_after(timeout)
        while window in self.find_windows("."):
            self.alive()
            if time.monotonic() > deadline:
                self.screenshot("still-open")
                raise StepFailed(f"{what} still open, not closed {in_time(timeout)}")
            time.sleep(0.2)

    def find_main_window(self):
        # An error of the start-up comes up in a box before the window shows.
        self.window = self.wait_for_window(MAIN_TITLE, "the main window", timeout=30,
                                           unwanted=(BOX_TITLE, "a box came up at start-up"))
        geometry = run(["xdotool", "getwindowgeometry", "--shell", str(self.window)], self.env)
        values = dict(re.findall(r"^(\w+)=(-?\d+)$", geometry, re.M))
        x, y, height = int(values["X"]), int(values["Y"]), int(values["HEIGHT"])
        menu = height - CLIENT_HEIGHT
        if not 10 <= menu <= 60:
            raise StepFailed(f"the window is {values['WIDTH']}x{height}, not the client area of "
                             f"{CLIENT_HEIGHT} pixels below a menu bar")
        self.origin = (x, y + menu)
        run(["xdotool", "windowfocus", "--sync", str(self.window)], self.env, check=False)

    # --- acting as the user

    def click(self, at, repeat=1):
        x, y = self.origin[0] + at[0], self.origin[1] + at[1]
        run(["xdotool", "mousemove", "--sync", str(x), str(y)], self.env)
        run(["xdotool", "click", "--repeat", str(repeat), "--delay", "80", "1"], self.env)

    def key(self, *keys):
        run(["xdotool", "key", "--clearmodifiers", *keys], self.env)

    def type(self, text):
        run(["xdotool", "type", "--delay", "15", text], self.env, timeout=30)

    def box_text(self, box):
        """The box's text, selected with the mouse as a user would and read back from the X
        primary selection: the box lets its text be selected, and a selection is put there."""
        geometry = run(["xdotool", "getwindowgeometry", "--shell", str(box)], self.env)
        values = {k: int(v) for k, v in re.findall(r"^(\w+)=(-?\d+)$", geometry, re.M)}
        x, y, width, height = values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]
        shot = self.screenshot("box")
        try:
            raw = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                                  "-depth", "8", "gray:-"], capture_output=True, timeout=15).stdout
        except subprocess.TimeoutExpired:
            raise StepFailed("convert did not answer")
        if len(raw) != width * height:
            raise StepFailed(f"could not read the box's {width}x{height} pixels")
        # The text is the topmost band of dark rows; the button's frame and caption lie below.
        dark_rows = [r for r in range(height) if min(raw[r * width:(r + 1) * width]) < 96]
        if not dark_rows:
            raise StepFailed("no text found in the box")
        band = [dark_rows[0]]
        while band[-1] + 1 in dark_rows:
            band.append(band[-1] + 1)
        columns = [c for c in range(width) if any(raw[r * width + c] < 96 for r in band)]
        middle = y + (band[0] + band[-1]) // 2
        run(["xdotool", "mousemove", "--sync", str(x + columns[0] + 1), str(middle), "mousedown", "1"], self.env)
        run(["xdotool", "mousemove", "--sync", str(x + columns[-1] + 4), str(middle), "mouseup", "1"], self.env)
        deadline = deadline_after(STEP_TIMEOUT)
        while True:
            text = run(["xclip", "-o", "-selection", "primary"], self.env, check=False)
            if text:
                return text
            if time.monotonic() > deadline:
                raise StepFailed(f"the box's text could not be selected {in_time(STEP_TIMEOUT)}")
            time.sleep(0.2)

    def close_box(self, box):
        run(["xdotool", "windowfocus", "--sync", str(box)], self.env, check=False)
        self.key("Return")
        self.wait_window_gone(box, "the message box")

    def close(self, timeout=STEP_TIMEOUT):
        send_close_request(self.xserver.display, self.window)
        try:
            code = self.proc.wait(max(0.0, deadline_after(timeout) - time.monotonic()))
        except subprocess.TimeoutExpired:
            self.screenshot("not-closed")
            raise StepFailed(f"the program did not end {in_time(timeout)} after its window was closed")
        if code != 0:
            raise StepFailed(f"the program ended with code {code}")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log_file.close()


def centre(rect):
    return (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)


def radio_item(group, index, count=3):
    """The middle of an item's row: the items share the height below the caption evenly."""
    left, top, width, height = group
    caption = 17
    row = (height - caption - 2) // count
    return (left + 40, top + caption + index * row + row // 2)


def grid_cell(col, row):
    left, top = COM_GRID[0] + 1, COM_GRID[1] + 1  # inside the grid's frame
    x = left + sum(GRID_COL_WIDTHS[:col])
    y = top + row * GRID_ROW_HEIGHT
    return (x, y, GRID_COL_WIDTHS[col], GRID_ROW_HEIGHT)


def inner(rect, margin_x, margin_y):
    """The middle of a rectangle, away from its frame, text and grid lines."""
    return (rect[0] + margin_x, rect[1] + margin_y, rect[2] - 2 * margin_x, rect[3] - 2 * margin_y)


class Road:
    def __init__(self, args):
        self.program = os.path.realpath(args.program)
        self.source_dir = os.path.realpath(args.source_dir)
        self.shots = os.path.realpath(args.shots)
        self.step = "start"
        self.session = None

    def begin(self, name):
        self.step = name
        log(f"  step: {name}")

    def expected(self, trace1, trace2, grid):
        lines = ["[Main]", "Autores=NO", "Visible=NO", "Source=...Source", "DAT_Source=...DAT_Source",
                 "Prefix=RE", "Extension=tra", "Cycle=30", "Language=fr", f"GridDest={grid}",
                 "ResolvDest=...ResolvDest", "[Multi]", "instrCount=2", f"traVision1={trace1}",
                 f"traVision2={trace2}"]
        return b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode("utf-8")

    def wait_status(self, what, rows, colour):
        cells = [inner(grid_cell(2, r), 12, 4) for r in rows]
        return self.session.wait_for(what.replace(" ", "-"), what,
                                     lambda shot: all(self.session.all_of(shot, c, colour) for c in cells))

    def validate_and_save(self, message):
        s = self.session
        self.begin("wait for the validate button")
        s.wait_for("validate-shown", "the validate button", lambda shot: s.shows_something(shot, BUTTON3))

        self.begin("press the validate button")
        s.click(centre(BUTTON3))
        s.wait_for("save-shown", "the \"Save config\" button", lambda shot: s.shows_something(shot, BUTTON4))

        self.begin("press \"Save config\"")
        s.click(centre(BUTTON4))
        box = s.wait_for_window(BOX_TITLE, "the message box after the save")
        s.screenshot("saved-box")
        text = s.box_text(box)
        if text != message:
            raise StepFailed(f"the box says {text!r}, not {message!r}")

        self.begin("close the message box")
        s.close_box(box)
        s.screenshot("box-closed")

    def check_file(self, workdir, want):
        path = os.path.join(workdir, "config.ini")
        if not os.path.isfile(path):
            raise StepFailed("no config.ini in the working folder")
        with open(path, "rb") as f:
            got = f.read()
        if got != want:
            diff = difflib.unified_diff([repr(line) for line in want.splitlines(keepends=True)],
                                        [repr(line) for line in got.splitlines(keepends=True)],
                                        "expected", "config.ini", lineterm="")
            raise StepFailed("config.ini differs from the expected bytes:\n    " + "\n    ".join(diff))
        return got

    def check_folder(self, workdir, backups):
        """Nothing but what the road made: no probe file left behind, no stray file."""
        want = {"traduction.xls", "config.ini", "trace1", "trace2", "grid", *backups}
        stray = sorted(set(os.listdir(workdir)) ^ want)
        for folder in ("trace1", "trace2", "grid"):
            stray += [os.path.join(folder, name) for name in os.listdir(os.path.join(workdir, folder))]
        if stray:
            raise StepFailed(f"the working folder does not hold what it should: {stray}")

    def first_run(self, xserver, workdir, trace1, trace2, grid):
        s = self.session = Session(xserver, self.program, workdir, self.shots, "run1")
        self.begin("find the window")
        s.find_main_window()
        s.wait_for("started", "the language group", lambda shot: s.shows_something(shot, RG_LANGUE))
        s.no_box("at start-up")

        self.begin("choose \"Français\"")
        s.click(radio_item(RG_LANGUE, 1))
        s.wait_for("french", "the instrument-count combo", lambda shot: s.shows_something(shot, COUNT_COMBO))

        self.begin("type the instrument count 2")
        s.click((COUNT_COMBO[0] + 10, COUNT_COMBO[1] + COUNT_COMBO[3] // 2))
        s.key("ctrl+a")
        s.type("2")
        s.wait_for("panel-shown", "the settings panel with the instrument grid",
                   lambda shot: s.shows_something(shot, inner(grid_cell(0, 2), 4, 2)))
        self.begin("placeholder paths in red, no validate button")
        shot = self.wait_status("placeholders red", (1, 2), RED)
        if s.shows_something(shot, BUTTON3):
            raise StepFailed("the validate button is shown while the trace folders are red")

        for row, folder in ((1, trace1), (2, trace2)):
            self.begin(f"type the trace folder of instrument {row}")
            cell = grid_cell(1, row)
            s.click((cell[0] + 200, cell[1] + cell[3] // 2), repeat=2)
            time.sleep(0.3)
            s.key("ctrl+a")
            s.type(folder)
            s.key("Return")
        self.begin("trace folders in green")
        self.wait_status("trace folders green", (1, 2), GREEN)

        self.begin("type the folder of unresolved grid images")
        s.click((GRID_DEST[0] + 100, GRID_DEST[1] + GRID_DEST[3] // 2))
        s.key("ctrl+a")
        s.type(grid)
        self.begin("folder of unresolved grid images in green")
        # The right end of the box, clear of the typed text.
        box_end = (GRID_DEST[0] + GRID_DEST[2] - 60, GRID_DEST[1] + 6, 40, 9)
        s.wait_for("griddest-green", "GridDest in green", lambda shot: s.all_of(shot, box_end, GREEN))

        self.validate_and_save(SAVED)

        self.begin("close the window")
        s.close()
        s.stop()

    def second_run(self, xserver, workdir, prefix="run2", message=SAVED):
        s = self.session = Session(xserver, self.program, workdir, self.shots, prefix)
        self.begin("find the window with config.ini loaded")
        s.find_main_window()
        s.no_box("at start-up")
        self.begin("loaded count shows the settings panel")
        s.wait_for("panel-shown", "the settings panel with the instrument grid",
                   lambda shot: s.shows_something(shot, inner(grid_cell(0, 2), 4, 2)))
        self.begin("loaded trace folders in green")
        self.wait_status("loaded trace folders green", (1, 2), GREEN)

        self.validate_and_save(message)

        self.begin("close the window")
        s.close()
        s.stop()

    def full_disk_run(self, xserver, workdir, full):
        """The second run's save again, in a working folder on a small tmpfs that is full."""
        self.begin("fill the working folder's file system")
        for name in ("traduction.xls", "config.ini"):
            shutil.copy(os.path.join(workdir, name), full)
        with open(os.path.join(full, "config.ini"), "rb") as f:
            before = f.read()
        block = b"f" * 4096
        with open(os.path.join(full, "filler"), "wb", buffering=0) as f:
            try:
                while True:
                    f.write(block)
            except OSError:
                pass
        try:
            with open(os.path.join(full, "room"), "wb", buffering=0) as f:
                f.write(block)
            raise StepFailed("the file system still takes a block")
        except OSError:
            os.remove(os.path.join(full, "room"))

        self.second_run(xserver, full, "run3", NOT_SAVED)
        self.begin("check config.ini kept its bytes")
        with open(os.path.join(full, "config.ini"), "rb") as f:
            if f.read() != before:
                raise StepFailed("config.ini changed on the full file system")
        left = sorted(set(os.listdir(full)) - {"traduction.xls", "config.ini", "filler"})
        if left:
            raise StepFailed(f"the failed save left {left}")

    def run(self):
        os.makedirs(self.shots, exist_ok=True)
        for old in os.listdir(self.shots):
            if old.startswith("run"):
                os.remove(os.path.join(self.shots, old))
        workdir = tempfile.mkdtemp(prefix="brim-e2e-")
        xserver = None
        keep_workdir = False
        try:
            self.begin("prepare the working folder")
            if not os.access(self.program, os.X_OK):
                raise StepFailed(f"no program at {self.program}")
            shutil.copy(os.path.join(self.source_dir, "resources", "traduction.xls"), workdir)
            trace1, trace2, grid = (os.path.join(workdir, name) for name in ("trace1", "trace2", "grid"))
            for folder in (trace1, trace2, grid):
                os.mkdir(folder)
            want = self.expected(trace1, trace2, grid)

            self.begin("start the X server")
            xserver = XServer()
            log(f"  display {xserver.display}, working folder {workdir}")

            log("first run: French, two instruments, three folders typed")
            self.first_run(xserver, workdir, trace1, trace2, grid)
            self.begin("check config.ini")
            first = self.check_file(workdir, want)
            self.check_folder(workdir, [])
            shutil.copy(os.path.join(workdir, "config.ini"), os.path.join(self.shots, "run1-config.ini"))

            # The backup takes the second of the save as its name; a new second keeps it apart.
            time.sleep(1.1)
            log("second run: config.ini loaded back, validated and saved again")
            second_start = time.time()
            self.second_run(xserver, workdir)
            self.begin("check config.ini and its backup")
            self.check_file(workdir, want)
            shutil.copy(os.path.join(workdir, "config.ini"), os.path.join(self.shots, "run2-config.ini"))
            backups = [n for n in os.listdir(workdir) if n.startswith("config_")]
            if len(backups) != 1 or not re.fullmatch(r"config_\d{14}\.txt", backups[0]):
                raise StepFailed(f"expected one backup config_ + 14 digits + .txt, found {backups}")
            # The stamp is the local time of the save, to the second.
            earliest, latest = (time.strftime("%Y%m%d%H%M%S", time.localtime(t))
                                for t in (second_start, time.time()))
            if not earliest <= backups[0][7:21] <= latest:
                raise StepFailed(f"{backups[0]} is not stamped between {earliest} and {latest}")
            with open(os.path.join(workdir, backups[0]), "rb") as f:
                if f.read() != first:
                    raise StepFailed(f"{backups[0]} does not hold the first config.ini")
            self.check_folder(workdir, backups)

            full = tempfile.mkdtemp(prefix="brim-e2e-full-")
            mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k,mode=0755", "brim-e2e-full", full],
                                     capture_output=True).returncode == 0
            try:
                if mounted:
                    log("third run: the same save on a full file system")
                    self.full_disk_run(xserver, workdir, full)
                else:
                    log("third run skipped: a tmpfs cannot be mounted here (needs root)")
            finally:
                if mounted:
                    subprocess.run(["umount", "-l", full], capture_output=True)
                shutil.rmtree(full, ignore_errors=True)
        except StepFailed as failure:
            log(f"FAILED at step '{self.step}': {failure}")
            if self.session and self.session.last_shot:
                log(f"  last screenshot: {self.session.last_shot}")
            if self.session:
                self.session.stop()
                log(f"  program output: {self.session.log_path}")
            log(f"  working folder kept: {workdir}")
            keep_workdir = True
            return 1
        finally:
            if self.session:
                self.session.stop()
            if xserver:
                xserver.stop()
            if not keep_workdir:
                shutil.rmtree(workdir, ignore_errors=True)
        log(f"passed; screenshots in {self.shots}")
        return 0


def main():
    # A run stopped with SIGTERM still stops Xvfb and the program on its way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--shots", required=True)
    return Road(parser.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
