#!/usr/bin/env python3
"""Times pandas' C CSV reader on the nine files of a data set, for comparison with BM_Load,
and, with --export, `pennaro-data export` of the same folder in the same run, alternating the
two so that both see the same machine load.

Usage: pandas_load.py DIR [RUNS] [--export PATH/TO/pennaro-data]...
"""
import glob
import os
import resource
import subprocess
import sys
import time

try:
    import pandas as pd
except ImportError:
    sys.exit("pandas is not importable (on Debian: sudo apt-get install python3-pandas)")

args = sys.argv[1:]
exporters = []
while "--export" in args:
    i = args.index("--export")
    if i + 1 >= len(args):
        sys.exit(__doc__)
    exporters.append(args[i + 1])
    del args[i:i + 2]
if not args:
    sys.exit(__doc__)
folder = args[0]
runs = int(args[1]) if len(args) > 1 else 5
files = sorted(glob.glob(os.path.join(folder, "*.csv")))
if len(files) != 9:
    sys.exit(f"expected the nine files of one data set in {folder}, found {len(files)}")


def load():
    # Texts stay texts (a category "NA" is not a missing value), numbers are parsed.
    return [pd.read_csv(f, engine="c", keep_default_na=False) for f in files]


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def export(tool):
    subprocess.run([tool, "export", folder], stdout=subprocess.DEVNULL, check=True)


frames = load()  # warms the page cache, as BM_Load's first iteration does
rows = sum(len(f) for f in frames)
for tool in exporters:
    export(tool)
# Wall-clock times, and CPU times (user + system) that a busy machine disturbs less.
times = {"pandas": []}
cpu = {"pandas": []}
for tool in exporters:
    times[tool] = []
    cpu[tool] = []
for _ in range(runs):
    start, start_cpu = time.perf_counter(), time.process_time()
    load()
    times["pandas"].append(time.perf_counter() - start)
    cpu["pandas"].append(time.process_time() - start_cpu)
    for tool in exporters:
        start, start_cpu = time.perf_counter(), children_cpu()
        export(tool)
        times[tool].append(time.perf_counter() - start)
        cpu[tool].append(children_cpu() - start_cpu)


def median(values):
    return sorted(values)[len(values) // 2]


print(f"pandas {pd.__version__} read_csv(engine='c'): {rows} rows, "
      f"best {min(times['pandas']) * 1000:.1f} ms, median {median(times['pandas']) * 1000:.1f} ms, "
      f"median CPU {median(cpu['pandas']) * 1000:.1f} ms over {runs} runs")
for tool in exporters:
    t = times[tool]
    c = cpu[tool]
    print(f"{tool} export: best {min(t) * 1000:.1f} ms, median {median(t) * 1000:.1f} ms, "
          f"median CPU {median(c) * 1000:.1f} ms; median ratio to pandas "
          f"{median(t) / median(times['pandas']):.2f}x wall, "
          f"{median(c) / median(cpu['pandas']):.2f}x CPU")
