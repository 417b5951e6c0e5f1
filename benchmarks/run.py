"""Runs every benchmark under benchmarks/ and prints one table of ratios.

Each module bench_*.py beside this script defines cases(), a list of dicts:
    function   name shown in the table
    size       problem size, as text
    quorel     callable doing the work with quorel
    reference  callable doing the same work with NumPy or SciPy
    note       optional text (for example the largest difference of results)
Both callables are timed in the same run: repeats, the median kept. Ratios
above 1 mean quorel is slower. Absolute times on a shared machine are noise;
the ratios are the figures.

    python3 benchmarks/run.py [name-filter]

quorel runs on one thread, so NumPy's BLAS and LAPACK are held to one thread
too (OPENBLAS_NUM_THREADS and friends, unless already set): the ratios then
compare the same work on the same core.
"""
from __future__ import annotations

import importlib
import os
import pkgutil
import statistics
import sys
import time
from pathlib import Path

for _var in ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ.setdefault(_var, "1")

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))


def median_time(fn, min_time=0.2, repeats=7):
    fn()  # warm up (NumPy loaded, caches filled)
    n = 1
    while True:
        t0 = time.perf_counter()
        for _ in range(n):
            fn()
        dt = time.perf_counter() - t0
        if dt >= min_time / repeats or n >= 1 << 20:
            break
        n *= 2
    samples = []
    for _ in range(repeats):
        t0 = time.perf_counter()
        for _ in range(n):
            fn()
        samples.append((time.perf_counter() - t0) / n)
    return statistics.median(samples)


def fmt(t):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if t >= scale:
            return f"{t / scale:.3g} {unit}"
    return f"{t / 1e-9:.3g} ns"


def main(argv):
    pattern = argv[1] if len(argv) > 1 else ""
    cases = []
    for m in sorted(pkgutil.iter_modules([str(HERE)]), key=lambda m: m.name):
        if m.name.startswith("bench_"):
            cases += [c for c in importlib.import_module(m.name).cases() if pattern in c["function"]]
    rows = []
    for k, case in enumerate(cases, 1):
        # Progress goes to stderr, the table once to stdout.
        print(f"[{k}/{len(cases)}] {case['function']} ({case['size']})", file=sys.stderr, flush=True)
        tq = median_time(case["quorel"])
        tr = median_time(case["reference"])
        rows.append((case["function"], case["size"], fmt(tq), fmt(tr), f"{tq / tr:.2f}", case.get("note", "")))
    head = ("function", "size", "quorel", "reference", "ratio", "note")
    widths = [max(len(str(r[k])) for r in rows + [head]) for k in range(len(head))]
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    print(f"NumPy BLAS threads: {os.environ['OPENBLAS_NUM_THREADS']}")
    print(line(head))
    print(line(["-" * w for w in widths]))
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main(sys.argv)
