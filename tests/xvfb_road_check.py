#!/usr/bin/env python3
"""The single-player road of the real program in a real window under a virtual X display.

The program runs with the GL device on a copy of the demo data, in a private home. The check
drives it as a person would, through the X test extension (pointer moves, clicks and keys), and
watches its debug steps on standard error: the main menu comes up and settles; Single Player
opens the profile editor, where a profile is made; Local Game and its Start Game host the demo
map; the loading screen shows while the map loads, the game runs, and the game is left through
the game menu's End Game, which brings up the score screen; its Continue comes back to the local
game setup, whose Back and the single-player menu's Back lead to the main menu, where Escape
ends the program with status 0. Points are shares of the 800 x 600 window, which fills the
virtual screen.

Screenshots of the window (the menu, the loading screen, the game, the score screen and the
menu again) are kept as PNG files in the artefact folder; each must show more than a black
frame. Exit status 77 (a skip) when no xvfb-run exists."""
import argparse
import ctypes
import ctypes.util
import os
import queue
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SKIP = 77
SCREEN = "800x600x24"
# The whole road, a generous bound for a sanitizer build on a shared machine.
ROAD_SECONDS = 150


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


# --- the X display --------------------------------------------------------------------------

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class Display:
    """The few calls of the X library and its test extension that the road needs."""

    Z_PIXMAP = 2
    ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)

    def __init__(self, name=None):
        x11 = ctypes.util.find_library("X11")
        xtst = ctypes.util.find_library("Xtst")
        if x11 is None or xtst is None:
            fail("the X library or its test extension library is not installed (tools/install-deps)")
        self.x = ctypes.CDLL(x11)
        self.t = ctypes.CDLL(xtst)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_int, ctypes.c_ulong]
        self.t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                             ctypes.c_ulong]
        self.dpy = self.x.XOpenDisplay(name.encode() if name else None)
        if not self.dpy:
            fail("cannot open the display " + (name or os.environ.get("DISPLAY", "(none)")))
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def close(self):
        self.x.XCloseDisplay(self.dpy)

    def grab(self, width, height):
        """The top-left width x height pixels of the screen as rows of RGB bytes."""
        image = self.x.XGetImage(self.dpy, self.root, 0, 0, width, height, self.ALL_PLANES,
                                 self.Z_PIXMAP)
        if not image:
            fail("the screen cannot be read")
        img = image.contents
        if img.bits_per_pixel != 32:
            self.x.XDestroyImage(image)
            fail("unexpected %d bits per pixel of the virtual screen" % img.bits_per_pixel)
        raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        stride = img.bytes_per_line
        self.x.XDestroyImage(image)
        rows = []
        for y in range(height):
            line = raw[y * stride:y * stride + width * 4]
            # Little-endian 0x00RRGGBB: bytes B, G, R, X.
            rgb = bytearray(width * 3)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
            rows.append(bytes(rgb))
        return rows

    def move(self, x, y):
        self.t.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x.XFlush(self.dpy)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.15)
        self.t.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.x.XFlush(self.dpy)
        time.sleep(0.1)
        self.t.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x.XFlush(self.dpy)

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(name.encode()))
        if code == 0:
            fail("the virtual keyboard has no key " + name)
        self.t.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.x.XFlush(self.dpy)
        time.sleep(0.08)
        self.t.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x.XFlush(self.dpy)


# --- pictures -------------------------------------------------------------------------------

def write_png(path, rows):
    width, height = len(rows[0]) // 3, len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path + ".tmp", "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))
    os.replace(path + ".tmp", path)


def lit_share(rows):
    """The share of sampled pixels brighter than near-black."""
    lit = total = 0
    for row in rows[::8]:
        for x in range(0, len(row), 24):
            total += 1
            if row[x] + row[x + 1] + row[x + 2] > 48:
                lit += 1
    return lit / total if total else 0.0


# --- the program ----------------------------------------------------------------------------

class Program:
    """The program as a child process whose standard error is read line by line."""

    def __init__(self, host, args, env, log_path):
        self.log = open(log_path, "w")
        self.lines = queue.Queue()
        # When each line arrived, to set pictures of the window against the steps.
        self.heard = {}
        self.proc = subprocess.Popen([host] + args, env=env, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stderr:
            self.log.write(line)
            self.log.flush()
            self.heard[line.rstrip("\n")] = time.monotonic()
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def saw(self, text, seconds):
        """Whether a standard-error line that contains the text comes within the time."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return False
            if line is None:
                fail("the program ended (status %s) before it said '%s'" % (self.proc.wait(), text))
            if text in line:
                return True

    def wait_for(self, text, seconds):
        if not self.saw(text, seconds):
            fail("the program did not say '%s' within %d s" % (text, seconds))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.reader.join()
        self.log.close()


class Road:
    def __init__(self, display, program, artefacts, width, height):
        self.display, self.program, self.artefacts = display, program, artefacts
        self.width, self.height = width, height
        self.started = time.monotonic()

    def settle(self, seconds=20):
        """Waits until two screen grabs 0.4 s apart are the same (fades and animations ended)."""
        deadline = time.monotonic() + seconds
        previous = None
        while time.monotonic() < deadline:
            rows = self.display.grab(self.width, self.height)
            if rows == previous:
                return rows
            previous = rows
            time.sleep(0.4)
        return previous

    def shot(self, name, rows=None):
        rows = rows if rows is not None else self.display.grab(self.width, self.height)
        path = os.path.join(self.artefacts, name + ".png")
        write_png(path, rows)
        share = lit_share(rows)
        print("screenshot %s: %.0f%% of it lit" % (path, share * 100), flush=True)
        if share < 0.05:
            fail("the screenshot %s is black" % path)
        return rows

    def click_until(self, fx, fy, text, tries=5):
        """Clicks the point until the program says the text (a control may still be busy)."""
        for n in range(tries):
            self.display.click(*self.at(fx, fy))
            if self.program.saw(text, 8):
                print("%.1f s: '%s' after %d click(s)" % (time.monotonic() - self.started, text, n + 1),
                      flush=True)
                return
        fail("clicks at %.2f, %.2f of the window did not lead to '%s'" % (fx, fy, text))

    def at(self, fx, fy):
        """A point of the window given as a share of the interface's width and height."""
        return int(fx * self.width), int(fy * self.height)


def drive(options, args, env, width, height, walk):
    """Runs the program with args in the display and walks the road over it, then stops both."""
    display = Display()
    program = Program(options.host, args, env, os.path.join(options.artefacts, "stderr.txt"))
    try:
        walk(Road(display, program, options.artefacts, width, height))
    finally:
        program.stop()
        display.close()


def clear_artefacts(folder):
    """Makes the artefacts folder and takes out the pictures and logs of an earlier run."""
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".png") or old.endswith(".txt"):
            os.remove(os.path.join(folder, old))


def copy_demo_data(source, data):
    """A private copy of the repository's data (base, fonts and maps) in the folder data."""
    os.makedirs(data)
    for part in ("base", "fonts", "maps"):
        shutil.copytree(os.path.join(source, "data", part), os.path.join(data, part))


def private_env(work):
    """The environment of one program: its own home, runtime and temporary folders under work, and
    no XDG folder of the user's."""
    home, runtime, tmp = (os.path.join(work, n) for n in ("home", "runtime", "tmp"))
    for folder in (home, runtime, tmp):
        os.makedirs(folder, mode=0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, TMPDIR=tmp)
    return env


# Lines the audio libraries print on their own when no sound device can be opened; the program
# says it once, in its own words.
AUDIO_LIBRARY_LINES = ("ALSA lib", "[ALSOFT]", "AL lib:", "jack server", "Cannot connect to server")
NO_SOUND_NOTE = "no audio device could be opened"


def check_quiet_audio(stderr_path):
    with open(stderr_path, errors="replace") as log:
        lines = log.read().splitlines()
    noise = [line for line in lines if any(mark in line for mark in AUDIO_LIBRARY_LINES)]
    if noise:
        fail("the audio libraries printed lines of their own, the first: " + noise[0])
    notes = [line for line in lines if NO_SOUND_NOTE in line]
    if len(notes) > 1:
        fail("the program said %d times that it has no sound" % len(notes))


def inner(options):
    """Runs under the virtual display."""
    clear_artefacts(options.artefacts)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-road-")
    try:
        data = os.path.join(work, "data")
        copy_demo_data(options.source, data)
        env = private_env(work)
        width, height = 800, 600
        args = ["-datadir", data, "-window", "-opengl", "-loglevel", "debug"]
        display = Display()
        program = Program(options.host, args, env, os.path.join(options.artefacts, "stderr.txt"))
        road = Road(display, program, options.artefacts, width, height)
        try:
            walk(road)
        finally:
            program.stop()
            display.close()
        check_quiet_audio(os.path.join(options.artefacts, "stderr.txt"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def walk(road):
    program, display = road.program, road.display
    program.wait_for("step: ScreenManager::SwitchTo", 60)
    road.shot("1-main-menu", road.settle())
    # Single Player: the single-player menu opens on its profile editor (no profile yet).
    road.click_until(0.5, 0.445, "step: ScreenManager::SwitchTo")
    road.settle()
    display.click(*road.at(0.26, 0.232))
    time.sleep(0.3)
    for letter in "ann":
        display.key(letter)
    display.key("Return")
    road.settle()
    # Local Game, once the menu panel has come in.
    road.click_until(0.7875, 0.392, "step: ScreenManager::SwitchTo")
    road.settle()
    # Start Game: the loading screen shows while the map loads.
    grabber = Grabber(road.width, road.height)
    try:
        road.click_until(0.8375, 0.9217, "step: OnGameLaunch", tries=3)
        program.wait_for("step: OnGameLaunched", 60)
        # The last picture taken before the game took over from the loading screen.
        loading = grabber.last_before(program.heard["[debug] step: OnGameLaunched"])
    finally:
        grabber.stop()
    if loading is None:
        fail("no picture of the window was taken while the map loaded")
    road.shot("2-loading-screen", loading)
    time.sleep(1.0)
    game = road.shot("3-game")
    if game == loading:
        fail("the loading screen's picture is the game's")
    # Leave: the game menu (F10), its End Game and the confirmation's End Game.
    display.move(*road.at(0.5, 0.5))
    display.key("F10")
    # The game's units move on, so the picture never settles: the menus come at once.
    time.sleep(1.0)
    display.click(*road.at(0.5, 0.607))
    time.sleep(1.0)
    road.click_until(0.5, 0.24, "step: OnGameLeft", tries=3)
    program.wait_for("step: ScreenManager::SwitchTo", 30)
    road.shot("4-score-screen", road.settle())
    # Continue comes back to the local game setup; Back twice to the main menu.
    road.click_until(0.8625, 0.903, "step: ScreenManager::SwitchTo")
    road.settle()
    road.click_until(0.1625, 0.9217, "step: ScreenManager::SwitchTo")
    road.settle()
    road.click_until(0.175, 0.898, "step: ScreenManager::SwitchTo")
    road.shot("5-main-menu-again", road.settle())
    # Escape on the main menu ends the program.
    display.key("Escape")
    try:
        status = program.proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail("Escape on the main menu did not end the program")
    if status != 0:
        fail("the program ended with status %d" % status)


class Grabber:
    """Grabs the screen over and over on a thread of its own, keeping the last pictures with the
    time each grab began."""

    KEPT = 40

    def __init__(self, width, height):
        # A connection of its own: the X library's calls are not shared between threads.
        self.display, self.width, self.height = Display(), width, height
        self.pictures = []
        self.running = True
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while self.running:
            began = time.monotonic()
            rows = self.display.grab(self.width, self.height)
            with self.lock:
                self.pictures = (self.pictures + [(began, rows)])[-self.KEPT:]

    def last_before(self, moment):
        with self.lock:
            earlier = [rows for began, rows in self.pictures if began < moment]
        return earlier[-1] if earlier else None

    def stop(self):
        self.running = False
        self.thread.join()
        self.display.close()


def run_check(script, inner, done, seconds, what="the road"):
    """The command line of every check of the program in a window: with --inner it runs inner(options)
    in the display it was started in and prints done; otherwise it starts its own script again under
    xvfb-run, which it must leave within seconds (skipped without xvfb-run)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--inner", action="store_true")
    options = parser.parse_args()
    if options.inner:
        inner(options)
        print(done, flush=True)
        return 0
    runner = shutil.which("xvfb-run")
    if runner is None:
        print("SKIP: no xvfb-run (tools/install-deps installs xvfb and xauth)", flush=True)
        return SKIP
    # Roads started at the same moment would all try the first free display number and clash:
    # each starts its search at a number of its own.
    first = 100 + os.getpid() % 800
    command = [runner, "-a", "-n", str(first), "-s", "-screen 0 " + SCREEN, sys.executable, os.path.abspath(script),
               "--inner", "--host", options.host, "--source", options.source,
               "--artefacts", options.artefacts]
    try:
        return subprocess.run(command, stdin=subprocess.DEVNULL, timeout=seconds).returncode
    except subprocess.TimeoutExpired:
        print("FAIL: %s took longer than %d s" % (what, seconds), flush=True)
        return 1


def main():
    return run_check(__file__, inner, "the road ran through the real window", ROAD_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
