#!/usr/bin/env python3
"""Times the app's answer to clicks and keys: input event to the frame that shows the result.

Usage: interaction_latency.py BUILD_DIR [--runs N] [--sets demo,1M] [--keep DIR]
                              [--other APP] [--display :N] [--shots DIR]
                              [--log time|debug]

The real app runs under one Xvfb server (1600 x 1000 x 24, no window manager: the window
sits at the top left) on a fresh copy of a data set, with a fresh HOME and the render loop's
frame timing log on (qt.scenegraph.time.renderloop), each line stamped by QT_MESSAGE_PATTERN's
%{time boot}: milliseconds of the monotonic clock, the clock Python's time.monotonic() reads.
xdotool sends the input; the time of an event is taken just before xdotool starts (so a few ms
of its own start count, the same for every kind of event). The answer to an event is the
first frame the render thread starts after it and draws ("syncAndRender: start" followed by
"frame rendered in", not a sync that found nothing to draw); its time is that frame's end.
Before each event the window is left to rest until no frame has been drawn for a while, so no
frame started earlier is counted.

--log debug reads qt.scenegraph.renderloop's debug lines instead ("rendering started",
"rendering done"), as the script did first. That category also writes a line for every item
that asks for a repaint, so a change that repaints a thousand items (a page shown) pays for a
thousand formatted lines on the interface thread, which a hover does not: it makes page
switches and adds look slower than they are, and is kept only to compare with older figures.

What one run of the app does, after its first frame and a pause (--settle) for what the app
does while idle:
  * a repaint of the same window: the pointer moves onto a navigation entry, whose hover
    tint is the only change (one sample before every click below);
  * page switches: the button is pressed, the window left to rest, then released: the
    entry's page is shown on release. Every entry of the navigation column in turn, from
    the dashboard round to the dashboard, --passes times;
  * an add: the expense page, the add button, the category (Down), a description, an
    amount, then Enter; the time from Enter to the frame with the list that holds the new
    item. The item is looked for in the expense file after the run;
  * the search: Ctrl+F to the frame with the panel, a first key (typed as the index is
    made), and after --index-wait seconds another key; Esc, which keeps the text, then a
    second add, the same way as the first.
The resident size is read after the settle and at the end of each run (every page
visited). Runs of the programs (--other: a second build, say the one before a change) take turns on
each data set. Medians over all runs are printed, each with its ratio to the median
repaint of the same program and set.
"""
import argparse
import glob
import os
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from startup_time import make_set
from startup_time import start_xvfb as start_xvfb_server

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The wide layout at 1280 x 800: top bar 64 high, the navigation column 240 wide with a
# margin of 12, tiles 44 high 4 apart, the settings tile at the bottom.
TILE_X = 110
NAV_ORDER = ["dashboard", "networth", "income", "expense", "goals", "emergency", "accounts",
             "transfers"]


def tile_point(key, window_height=800):
    if key == "settings":
        return TILE_X, window_height - 12 - 22
    return TILE_X, 64 + 12 + NAV_ORDER.index(key) * 48 + 22


ADD_BUTTON = (1280 - 16 - 60, 800 - 16 - 28)
LINE = re.compile(r"^\s*(\d+)\.(\d{3}) (.*)$")


def start_xvfb(display):
    if not shutil.which("xdotool"):
        sys.exit("needs xdotool (on Debian: sudo apt-get install xdotool)")
    return start_xvfb_server(display)


# What starts a frame, what ends a drawn one and what marks one that drew nothing, by log.
MARKS = {
    "time": ("syncAndRender: start", "syncAndRender: frame rendered in", None),
    "debug": ("rendering started", "rendering done", "skipping render"),
}
RULES = {
    "time": "qt.scenegraph.time.renderloop=true",
    "debug": "qt.scenegraph.renderloop.debug=true",
}


class Frames:
    """The drawn frames of one process, read from its render loop log on a thread."""

    def __init__(self, stream, log):
        self.started_mark, self.done_mark, self.skipped_mark = MARKS[log]
        self.lines = queue.Queue()
        self.frames = []  # (started, done) in seconds of time.monotonic()
        self.last_activity = 0.0
        self._started = None
        self._skipped = False
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            self.lines.put(line)
        self.lines.put(None)

    def pump(self):
        """Takes the lines read so far; False once the process has closed its log."""
        while True:
            try:
                line = self.lines.get_nowait()
            except queue.Empty:
                return True
            if line is None:
                return False
            match = LINE.match(line)
            if not match:
                continue
            stamp = int(match.group(1)) + int(match.group(2)) / 1000.0
            text = match.group(3)
            if self.started_mark in text:
                self._started, self._skipped = stamp, False
                self.last_activity = stamp
            elif self.skipped_mark and self.skipped_mark in text:
                self._skipped = True
            elif self.done_mark in text:
                self.last_activity = stamp
                if self._started is not None and not self._skipped:
                    self.frames.append((self._started, stamp))
                self._started = None

    def first_after(self, moment, timeout):
        """The end of the first drawn frame started at or after `moment`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            alive = self.pump()
            for started, done in self.frames:
                if started >= moment:
                    return done
            if not alive:
                break
            time.sleep(0.002)
        return None

    def rest(self, quiet=0.25, timeout=20.0):
        """Waits until no frame has been drawn for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.pump()
            if time.monotonic() - max(self.last_activity, 0) >= quiet:
                return True
            time.sleep(0.02)
        return False


class AppRun:
    def __init__(self, command, display, log, shots=None):
        self.home = tempfile.mkdtemp(prefix="pno-latency-home-")
        os.chmod(self.home, 0o700)
        self.display = display
        self.shots = shots
        env = dict(os.environ, HOME=self.home, DISPLAY=display, XDG_RUNTIME_DIR=self.home,
                   QT_LOGGING_RULES=RULES[log],
                   QT_MESSAGE_PATTERN="%{time boot} %{message}")
        env.pop("QT_QPA_PLATFORM", None)
        self.began = time.monotonic()
        self.proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True, errors="replace")
        self.frames = Frames(self.proc.stderr, log)

    def rss_mb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0

    def xdo(self, *args):
        subprocess.run(["xdotool"] + list(args), env=dict(os.environ, DISPLAY=self.display),
                       check=True, stdout=subprocess.DEVNULL)

    def timed(self, *args, timeout=30.0):
        """Sends one xdotool command after a rest; seconds from it to the answering frame."""
        self.frames.rest()
        moment = time.monotonic()
        self.xdo(*args)
        done = self.frames.first_after(moment, timeout)
        return None if done is None else done - moment

    def shot(self, name):
        if self.shots:
            self.frames.rest()
            subprocess.run(["import", "-display", self.display, "-window", "root",
                            "-crop", "1280x800+0+0", os.path.join(self.shots, name + ".png")],
                           check=False)

    def close(self):
        # The app ends on SIGTERM as on a closed window, after its saves.
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def one_run(command, folder, display, args, shots):
    """Returns {"repaint": [...], "<page>": [...], "add": [...]} in seconds."""
    results = {}

    def note(name, value):
        if value is not None:
            results.setdefault(name, []).append(value)
        else:
            print(f"    no frame after {name}", file=sys.stderr)

    run = AppRun(command + ["--data-folder", folder], display, args.log, shots)
    try:
        if run.frames.first_after(run.began, 180) is None:
            sys.exit(f"no first frame from {' '.join(command)}")
        time.sleep(args.settle)
        run.frames.rest()
        results["resident after settle (MB)"] = [run.rss_mb()]
        run.xdo("mousemove", "600", "400")
        current = "dashboard"
        for _ in range(args.passes):
            for key in NAV_ORDER[1:] + ["settings", "dashboard"]:
                x, y = tile_point(key)
                note("repaint", run.timed("mousemove", str(x), str(y)))
                run.frames.rest()
                run.xdo("mousedown", "1")
                note(f"{current} > {key}", run.timed("mouseup", "1"))
                run.shot(f"{len(results.get('repaint', []))}-{key}")
                current = key
        # An expense added with the keyboard in the item form.
        x, y = tile_point("expense")
        run.timed("mousemove", str(x), str(y))
        run.frames.rest()
        run.xdo("click", "1")
        run.frames.rest()
        note("repaint", run.timed("mousemove", str(x), str(tile_point("income")[1])))
        note("add expense", add_expense(run, "Latency probe", "add"))
        # The search across all months: opened, a first key while its index is made, a key
        # once it is made; closed with its text kept, then another add.
        note("open search (Ctrl+F)", run.timed("key", "ctrl+f"))
        run.shot("search-open")
        note("search, first key", run.timed("type", "l"))
        time.sleep(args.index_wait)
        note("search, a key later", run.timed("type", "a"))
        run.shot("search-typed")
        run.frames.rest()
        run.xdo("key", "Escape")
        run.frames.rest(quiet=0.5)
        note("add after a search", add_expense(run, "Latency probe two", "add-after-search"))
        run.frames.rest(quiet=0.5)
        time.sleep(1.0)
        results["resident at the end (MB)"] = [run.rss_mb()]
    finally:
        run.close()
    written = "".join(open(path, encoding="utf-8", errors="replace").read()
                      for path in glob.glob(os.path.join(folder, "expense*.csv")))
    for description, step in (("Latency probe,", "add expense"),
                              ("Latency probe two,", "add after a search")):
        if description not in written:
            print(f"    '{description[:-1]}' is not in the expense file", file=sys.stderr)
            results.pop(step, None)
    return results


def add_expense(run, description, shot):
    """The add button, the category (Down), a description, an amount, then Enter: seconds
    from Enter to the frame with the list that holds the new item."""
    run.xdo("mousemove", str(ADD_BUTTON[0]), str(ADD_BUTTON[1]))
    run.frames.rest()
    run.xdo("click", "1")
    run.frames.rest(quiet=0.4)
    run.xdo("key", "Down")
    run.xdo("key", "Tab")
    run.xdo("type", description)
    run.xdo("key", "Return")
    run.xdo("type", "12.34")
    run.shot(f"{shot}-form")
    run.frames.rest(quiet=0.4)
    moment = time.monotonic()
    run.xdo("keydown", "Return")
    done = run.frames.first_after(moment, 60)
    run.xdo("keyup", "Return")
    run.shot(f"{shot}-done")
    return None if done is None else done - moment


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="release build folder")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--passes", type=int, default=2, help="rounds of the navigation per run")
    parser.add_argument("--settle", type=float, default=3.0,
                        help="seconds left idle after the first frame")
    parser.add_argument("--sets", default="demo,1M", help="data sets: demo, 1M")
    parser.add_argument("--keep", help="folder for the data sets (kept between calls)")
    parser.add_argument("--other", help="another app executable to run beside this build's")
    parser.add_argument("--display", help="X display to start Xvfb on (default: a free one)")
    parser.add_argument("--shots", help="folder for a screenshot after each step (checking)")
    parser.add_argument("--index-wait", type=float, default=5.0,
                        help="seconds between the search's first key and the next")
    parser.add_argument("--log", choices=sorted(MARKS), default="time",
                        help="render loop log the frames are read from (debug: the first method)")
    args = parser.parse_args()

    app = os.path.join(args.build, "src", "app", "pennaro")
    tool = os.path.join(args.build, "tools", "pennaro_data", "pennaro-data")
    for program in (app, tool) + ((args.other,) if args.other else ()):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build it first")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    data_root = args.keep or tempfile.mkdtemp(prefix="pno-latency-data-")
    os.makedirs(data_root, exist_ok=True)
    work = tempfile.mkdtemp(prefix="pno-latency-work-")
    programs = [("app", [app])] + ([("other", [args.other])] if args.other else [])
    server, display = start_xvfb(args.display)
    table = {}
    try:
        for set_name in [s for s in args.sets.split(",") if s]:
            source = make_set(set_name, data_root, tool)
            for run_index in range(args.runs):
                for name, command in programs:
                    # A fresh copy each time: the add changes the set.
                    folder = os.path.join(work, f"{set_name}-{name}")
                    shutil.rmtree(folder, ignore_errors=True)
                    shutil.copytree(source, folder)
                    print(f"  {set_name}, {name}, run {run_index + 1}", file=sys.stderr)
                    shots = os.path.join(args.shots, f"{set_name}-{name}-{run_index + 1}") \
                        if args.shots else None
                    if shots:
                        os.makedirs(shots, exist_ok=True)
                    for step, values in one_run(command, folder, display, args, shots).items():
                        table.setdefault((set_name, name), {}).setdefault(step, []).extend(values)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
        if not args.keep:
            shutil.rmtree(data_root, ignore_errors=True)

    print(f"input to answering frame under Xvfb, medians over {args.runs} runs "
          f"({args.passes} rounds of the navigation each, frames from the {args.log} log)")
    for (set_name, name), steps in table.items():
        repaint = statistics.median(steps["repaint"])
        print(f"{set_name}, {name}:")
        switches = [v for step, values in steps.items() if ">" in step for v in values]
        rows = [("repaint (hover)", steps["repaint"])] + \
               [(step, values) for step, values in steps.items() if ">" in step] + \
               [("all page switches", switches)] + \
               [(label, steps[step]) for step, label in (
                   ("add expense", "add expense (Enter)"),
                   ("open search (Ctrl+F)", "open search (Ctrl+F)"),
                   ("search, first key", "search, first key"),
                   ("search, a key later", "search, a key later"),
                   ("add after a search", "add after a search (Enter)")) if step in steps]
        for label, values in rows:
            median = statistics.median(values)
            print(f"  {label:<24} {median * 1000:6.0f} ms  ({min(values) * 1000:4.0f}-"
                  f"{max(values) * 1000:4.0f}, n={len(values):2})  {median / repaint:5.2f}x repaint")
        for label in ("resident after settle (MB)", "resident at the end (MB)"):
            if label in steps:
                values = steps[label]
                print(f"  {label:<28} {statistics.median(values):6.0f}  "
                      f"({min(values):.0f}-{max(values):.0f})")


if __name__ == "__main__":
    main()
