#!/usr/bin/env python3
"""Times the first frame of the app next to a bare Qt Quick window, under one Xvfb server.

Usage: startup_time.py BUILD_DIR [--runs N] [--sets demo,1M] [--keep DIR] [--other APP]

BUILD_DIR is a release build with the benchmarks (cmake --preset release; targets pennaro,
pennaro-data and pno_bare_window). A run starts the program with a fresh HOME and the render
loop's log on (QT_LOGGING_RULES=qt.scenegraph.renderloop.debug=true) and takes the time from
starting the process to its first "rendering done" line that ends a frame actually drawn (not
one of "window not ready, skipping render"). A program that says when the dashboard's figures
exist (the line "dashboard figures made" of the category pennaro.frame, seen in its warm-up
run) is timed to the first frame drawn after that line instead: the frame that shows the
figures. The app opens a copy of samples/demo
or a set of 1,000,008 items made by `pennaro-data sample` with --data-folder. Runs of the
programs take turns, so a busy moment of the machine hits all of them; the median of each is
reported with its ratio to the bare window. --other times a second build of the app (say,
the one before a change) on the same sets, in the same turns.
"""
import argparse
import os
import queue
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# 24 months of 13889 items of each of the three kinds.
MILLION_PER_MONTH = "13889"
# What the app writes once the dashboard's figures exist; the next frame drawn shows them.
FIGURES_MARK = "dashboard figures made"


def start_xvfb(display=None):
    """Starts Xvfb on `display`, or on a free display it picks; returns (server, ":N")."""
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed (on Debian: sudo apt-get install xvfb)")
    args = ["-screen", "0", "1600x1000x24", "-nolisten", "tcp"]
    if display:
        server = subprocess.Popen(["Xvfb", display] + args, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if server.poll() is not None:
            sys.exit(f"Xvfb did not start on {display}")
        return server, display
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd)] + args, pass_fds=(write_fd,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def first_frame(command, display, wait_for_mark=False, linger=0.0, timeout=120.0):
    """Seconds from starting `command` to its first drawn frame (with wait_for_mark, the first
    one begun after the figures mark), and whether the program wrote the mark. With linger,
    waits that long after the frame for a mark not yet seen."""
    home = tempfile.mkdtemp(prefix="pno-startup-home-")
    env = dict(os.environ, HOME=home, DISPLAY=display, XDG_RUNTIME_DIR=home,
               QT_LOGGING_RULES="qt.scenegraph.renderloop.debug=true;pennaro.frame.info=true")
    env.pop("QT_QPA_PLATFORM", None)
    began = time.perf_counter()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, errors="replace")
    lines = queue.Queue()

    def pump():
        for line in proc.stderr:
            lines.put(line)
        lines.put(None)

    threading.Thread(target=pump, daemon=True).start()
    elapsed = None
    marked = False
    skipped = False
    counts = False
    deadline = began + timeout
    try:
        while time.perf_counter() < deadline:
            try:
                line = lines.get(timeout=max(0.01, deadline - time.perf_counter()))
            except queue.Empty:
                break
            if line is None:
                break
            if FIGURES_MARK in line:
                marked = True
                if elapsed is not None:
                    break
            # A render pass started before the window is ready draws nothing and still ends
            # in "rendering done": that one is no frame.
            elif "rendering started" in line:
                skipped = False
                counts = marked or not wait_for_mark
            elif "skipping render" in line:
                skipped = True
            elif "rendering done" in line and not skipped and counts and elapsed is None:
                elapsed = time.perf_counter() - began
                if marked or linger <= 0:
                    break
                deadline = time.perf_counter() + linger
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        shutil.rmtree(home, ignore_errors=True)
    if elapsed is None:
        sys.exit(f"no frame from {' '.join(command)} (exit code {proc.returncode})")
    return elapsed, marked


def make_set(name, root, tool):
    """The data set `name` (demo or 1M) under `root`, made on first use and kept after."""
    folder = os.path.join(root, name)
    if not os.path.isdir(folder):
        if name == "demo":
            shutil.copytree(os.path.join(REPO, "samples", "demo"), folder)
        elif name == "1M":
            subprocess.run([tool, "sample", folder, "--end-month", "2026-12",
                            "--items-per-month", MILLION_PER_MONTH],
                           check=True, stdout=subprocess.DEVNULL)
        else:
            sys.exit(f"unknown data set {name}")
    return folder


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="release build folder")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--sets", default="demo,1M", help="data sets for the app: demo, 1M")
    parser.add_argument("--keep", help="folder for the data sets (kept between calls)")
    parser.add_argument("--other", help="another app executable to time beside this build's")
    args = parser.parse_args()

    bare = os.path.join(args.build, "bench", "pno_bare_window")
    app = os.path.join(args.build, "src", "app", "pennaro")
    tool = os.path.join(args.build, "tools", "pennaro_data", "pennaro-data")
    for program in (bare, app, tool):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build it first")

    data_root = args.keep or tempfile.mkdtemp(prefix="pno-startup-data-")
    os.makedirs(data_root, exist_ok=True)
    programs = [("bare window", [bare])]
    for name in [s for s in args.sets.split(",") if s]:
        folder = make_set(name, data_root, tool)
        programs.append((f"app, {name}", [app, "--data-folder", folder]))
        if args.other:
            programs.append((f"other, {name}", [args.other, "--data-folder", folder]))

    server, display = start_xvfb()
    times = {name: [] for name, _ in programs}
    marked = {}
    try:
        # One warm-up each (page cache, font cache), which also tells whether the program
        # marks its figures.
        for name, command in programs:
            marked[name] = first_frame(command, display, linger=3.0)[1]
        for _ in range(args.runs):
            for name, command in programs:
                times[name].append(first_frame(command, display, marked[name])[0])
    finally:
        server.terminate()
        server.wait()
        if not args.keep:
            shutil.rmtree(data_root, ignore_errors=True)

    base = statistics.median(times["bare window"])
    print(f"first frame under Xvfb, median of {args.runs} runs")
    for name, values in times.items():
        median = statistics.median(values)
        spread = f"{min(values) * 1000:.0f}-{max(values) * 1000:.0f}"
        frame = "figures" if marked[name] else "first"
        print(f"  {name:<14} {median * 1000:7.0f} ms  ({spread} ms)  {median / base:5.2f}x bare"
              f"  [{frame} frame]")


if __name__ == "__main__":
    main()
