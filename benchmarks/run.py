"""Runs every benchmark under benchmarks/ and prints one table of ratios.

Each module bench_*.py beside this script defines cases(), a list of dicts:
    function   name shown in the table
    size       problem size, as text
    quorel     callable doing the work with quorel
    reference  callable doing the same work with NumPy or SciPy
    note       optional text (for example the largest difference of results)
    floor      optional callable: a lower bound of the work, such as NumPy
               filling an array of the result's shape; timed with the two
               others, and quorel's time against it printed in the note
A case that cannot run here (a benchmark-only package missing) is a dict of
function, size and "missing", the text that says what to install: it is
left out of the timing and listed under the table.
The callables are timed in the same run, alternately (quorel, reference,
quorel, ...), so that a change of machine load falls on both; the median of
each over the rounds is kept. Ratios above 1 mean quorel is slower. Absolute times on a
shared machine are noise; the ratios are the figures.

    python3 benchmarks/run.py [name-filter]

quorel runs on one thread, so NumPy's BLAS and LAPACK are held to one thread
too (OPENBLAS_NUM_THREADS and friends, unless already set, and threadpoolctl
when it is installed): the ratios then compare the same work on the same
core. The BLAS library NumPy uses, its kernel and its threads are printed
above the table. Progress goes to stderr, the table once to stdout.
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


def blas_info():
    """One line: the BLAS NumPy loaded, its kernel and threads."""
    import numpy  # noqa: F401 - loads the BLAS threadpoolctl inspects
    try:
        from threadpoolctl import threadpool_info, threadpool_limits
    except ImportError:
        return f"NumPy BLAS threads: {os.environ['OPENBLAS_NUM_THREADS']} (threadpoolctl not installed)", None
    limits = threadpool_limits(limits=1)
    pools = [p for p in threadpool_info() if p.get("user_api") == "blas"]
    text = "; ".join(f"{p.get('internal_api')} {p.get('version')} kernel {p.get('architecture')} "
                     f"threads {p.get('num_threads')}" for p in pools) or "none found"
    return f"NumPy BLAS: {text}", limits


def batch_size(fn, min_time):
    """Calls per timed batch, so that one batch lasts about min_time."""
    n = 1
    while True:
        t0 = time.perf_counter()
        for _ in range(n):
            fn()
        if time.perf_counter() - t0 >= min_time or n >= 1 << 20:
            return n
        n *= 2


def timed(fn, n):
    t0 = time.perf_counter()
    for _ in range(n):
        fn()
    return (time.perf_counter() - t0) / n


def median_times(fns, min_time=0.03, rounds=9):
    """Median time per call of each of fns, timed in alternating batches."""
    for fn in fns:
        fn()  # warm up (NumPy loaded, caches filled)
    sizes = [batch_size(fn, min_time) for fn in fns]
    times = [[] for _ in fns]
    for _ in range(rounds):
        for fn, n, t in zip(fns, sizes, times):
            t.append(timed(fn, n))
    return [statistics.median(t) for t in times]


def fmt(t):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if t >= scale:
            return f"{t / scale:.3g} {unit}"
    return f"{t / 1e-9:.3g} ns"


def main(argv):
    pattern = argv[1] if len(argv) > 1 else ""
    blas, _limits = blas_info()
    print(blas, file=sys.stderr, flush=True)
    rows, missing = [], []
    for m in sorted(pkgutil.iter_modules([str(HERE)]), key=lambda m: m.name):
        if not m.name.startswith("bench_"):
            continue
        mod = importlib.import_module(m.name)
        for case in mod.cases():
            if pattern not in case["function"]:
                continue
            if "missing" in case:
                missing.append(f"{case['function']} ({case['size']}) left out: it needs {case['missing']}")
                print(missing[-1], file=sys.stderr, flush=True)
                continue
            fns = [case["quorel"], case["reference"]] + ([case["floor"]] if "floor" in case else [])
            tq, tr, *floor = median_times(fns)
            note = case.get("note", "")
            if floor:
                note = f"{tq / floor[0]:.2f}x filling the result's shape with NumPy; " + note
            rows.append((case["function"], case["size"], fmt(tq), fmt(tr), f"{tq / tr:.2f}", note))
            print(" | ".join(rows[-1]), file=sys.stderr, flush=True)
    head = ("function", "size", "quorel", "reference", "ratio", "note")
    widths = [max(len(str(r[k])) for r in rows + [head]) for k in range(len(head))]
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    print(blas)
    print(line(head))
    print(line(["-" * w for w in widths]))
    for r in rows:
        print(line(r))
    for m in missing:
        print(m)


if __name__ == "__main__":
    main(sys.argv)
