#!/usr/bin/env python3
"""Times pandas' C CSV reader on the nine files of a data set, for comparison with BM_Load.

Usage: pandas_load.py DIR [RUNS]
"""
import glob
import os
import sys
import time

try:
    import pandas as pd
except ImportError:
    sys.exit("pandas is not importable (on Debian: sudo apt-get install python3-pandas)")

if len(sys.argv) < 2:
    sys.exit(__doc__)
folder = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
files = sorted(glob.glob(os.path.join(folder, "*.csv")))
if len(files) != 9:
    sys.exit(f"expected the nine files of one data set in {folder}, found {len(files)}")


def load():
    # Texts stay texts (a category "NA" is not a missing value), numbers are parsed.
    return [pd.read_csv(f, engine="c", keep_default_na=False) for f in files]


frames = load()  # warms the page cache, as BM_Load's first iteration does
rows = sum(len(f) for f in frames)
times = []
for _ in range(runs):
    start = time.perf_counter()
    load()
    times.append(time.perf_counter() - start)
print(f"pandas {pd.__version__} read_csv(engine='c'): {rows} rows, "
      f"best {min(times) * 1000:.1f} ms, median {sorted(times)[len(times) // 2] * 1000:.1f} ms "
      f"over {runs} runs")
