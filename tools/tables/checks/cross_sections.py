"""Kinds about cross-section tables (row 0 a frequency ladder, row 1 the
cross section): local maxima and the highest peaks of row 1, the steps of
row 0, and the frequencies that tables of one list share."""
from __future__ import annotations

import itertools

import numpy as np

from tables.checks import check, count_within
from tables.shapes import round_sig


def local_maxima(row) -> list[int]:
    """Columns holding a value larger than the one before it and not
    smaller than the one after it (the first and last column have no
    neighbour on one side and are none)."""
    a = np.asarray(row, dtype=float)
    inner = a[1:-1]
    return (np.flatnonzero((inner > a[:-2]) & (inner >= a[2:])) + 1).tolist()


def highest_peaks(table, n: int = 3, separation: float = 0.03) -> list[int]:
    """The columns of the n highest peaks: the largest local maxima in
    descending order (of equal ones the earlier column first), each more
    than `separation` (relative) away in row 0 from every larger one taken."""
    f, s = np.asarray(table[0], dtype=float), np.asarray(table[1], dtype=float)
    taken: list[int] = []
    for i in sorted(local_maxima(s), key=lambda i: (-s[i], i)):
        if all(abs(f[i] - f[j]) > separation * f[j] for j in taken):
            taken.append(i)
        if len(taken) == n:
            break
    return sorted(taken)


def _tables(v):
    """The selection as a list of two-row tables."""
    if isinstance(v, list):
        return [np.asarray(t, dtype=float) for t in v]
    return [np.asarray(v, dtype=float)]


@check("local_maxima")
def _local_maxima(v, c):
    """The number of local maxima of a row (a value larger than the one
    before it and not smaller than the one after it; not the first or last
    column) is "count", or lies within ["min", "max"]."""
    n = len(local_maxima(np.asarray(v, dtype=float).ravel()))
    return count_within(n, c, "local maxima")


@check("highest_peaks")
def _highest_peaks(v, c):
    """The "n" (default 3) highest peaks of a table: its largest local
    maxima of row 1 in descending order (of equal ones the earlier column
    first), each more than "separation" (relative, default 0.03) away in
    row 0 from every larger one already taken. Their row-0 values rounded to
    "sig" digits are "values" (ascending); with "bands" ([lo, hi] each), one
    lies in each band."""
    t = np.asarray(v, dtype=float)
    cols = highest_peaks(t, c.get("n", 3), c.get("separation", 0.03))
    f = [float(t[0, i]) for i in cols]
    out = []
    if "values" in c and [round_sig(x, c["sig"]) for x in f] != list(c["values"]):
        out.append(f"highest peaks at {[round_sig(x, c['sig']) for x in f]}, expected {list(c['values'])}")
    if "bands" in c:
        hits = sorted(sum(lo <= x <= hi for x in f) for lo, hi in c["bands"])
        if hits != [1] * len(c["bands"]):
            out.append(f"highest peaks at {f} not one in each band")
    return out


@check("step_extremes")
def _step_extremes(v, c):
    """The smallest and the largest step of row 0 (with "relative", divided
    by the lower value) lie within "smallest" and "largest" ([lo, hi],
    inclusive): in each selected table, or with "together" over the steps of
    every non-empty table of the list."""
    steps = []
    for t in _tables(v):
        if t.shape[-1] < 2:
            continue
        d = np.diff(t[0])
        steps.append(d / t[0][:-1] if c.get("relative") else d)
    groups = [np.concatenate(steps)] if c.get("together") else steps
    out = []
    for k, d in enumerate(groups):
        for key, x in (("smallest", d.min()), ("largest", d.max())):
            if key in c and not c[key][0] <= x <= c[key][1]:
                out.append(f"table {k}: {key} step {x:.6g} outside {c[key]}")
    return out[:5]


@check("shared_columns")
def _shared_columns(v, c):
    """A list of "tables" tables: every two non-empty tables share at most
    "at_most" row-0 values, but for the pairs "exactly" ([a, b, shared,
    equal]: that many shared values, at "equal" of them row 1 equal too)."""
    ts = _tables(v)
    out = [] if len(ts) == c["tables"] else [f"{len(ts)} tables, expected {c['tables']}"]
    exact = {(a, b): (n, e) for a, b, n, e in c.get("exactly", [])}
    cols = [dict(zip(t[0].tolist(), t[1].tolist())) if t.shape[-1] else {} for t in ts]
    for a, b in itertools.combinations(range(len(ts)), 2):
        if not cols[a] or not cols[b]:
            continue
        common = cols[a].keys() & cols[b].keys()
        equal = sum(cols[a][x] == cols[b][x] for x in common)
        if (a, b) in exact:
            if (len(common), equal) != exact[(a, b)]:
                out.append(f"tables {a} and {b} share {len(common)} values ({equal} equal), expected {exact[(a, b)]}")
        elif len(common) > c["at_most"]:
            out.append(f"tables {a} and {b} share {len(common)} values")
    return out[:5]
