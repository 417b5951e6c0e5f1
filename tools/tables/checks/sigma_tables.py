"""Kinds about the tables of a photoionization list as wholes: which entries
hold equal tables, which hold tables of their own, and the statistics of a
table's frequency mesh.

A list of tables is a getter's result as it stands (no "at"): entry k is a
(2, N) array, row 0 the frequencies and row 1 the cross sections.
"""
from __future__ import annotations

import itertools

import numpy as np

from tables.checks import check
from tables.shapes import round_sig


def _table(v, k: int) -> np.ndarray:
    return np.asarray(v[k], dtype=float)


@check("equal_tables")
def _equal_tables(v, c):
    """On the list: the entries "tables" hold equal tables, value for value
    in both rows (the first against each other)."""
    first, *rest = c["tables"]
    a = _table(v, first)
    out = []
    for k in rest:
        b = _table(v, k)
        if a.shape != b.shape or not np.array_equal(a, b):
            out.append(f"entry {k} differs from entry {first}")
    return out


@check("own_rows")
def _own_rows(v, c):
    """On the list: no two of the entries "tables" hold the same row 0 or the
    same row 1 (each entry stands for its table)."""
    rows = {k: [_table(v, k)[r] for r in (0, 1)] for k in c["tables"]}
    out = []
    for i, j in itertools.combinations(c["tables"], 2):
        for r in (0, 1):
            if rows[i][r].shape == rows[j][r].shape and np.array_equal(rows[i][r], rows[j][r]):
                out.append(f"entries {i} and {j} share row {r}")
    return out[:10]


@check("heights")
def _heights(v, c):
    """On one table: row 0 at each of the columns "cols" stands "heights" above
    its last column, each within "tol"."""
    nu = np.asarray(v, dtype=float)[0]
    out = []
    for col, h in zip(c["cols"], c["heights"]):
        got = nu[col] - nu[-1]
        if abs(got - h) > c["tol"]:
            out.append(f"column {col} stands {got:.6g} above the last, not {h:.6g}")
    return out[:10]


@check("median_ratio", rowwise=True)
def _median_ratio(v, c):
    """On a row of falling values: the median ratio of neighbours (each over
    the next) from column "first" (default 0) on, rounded to "sig"
    significant digits, is "value"."""
    a = np.asarray(v, dtype=float).ravel()[c.get("first", 0):]
    got = round_sig(float(np.median(a[:-1] / a[1:])), c['sig'])
    return [] if got == c["value"] else [f"median ratio {got!r}, expected {c['value']!r}"]


@check("cube_spread")
def _cube_spread(v, c):
    """On one table: the spread (max - min) / min of row 1 times row 0 cubed
    over the columns "span" is below "max", and rounded to "digits" decimals in
    per cent it is "percent" when given."""
    t = np.asarray(v, dtype=float)
    first, last = c["span"]
    p = t[1, first:last + 1] * t[0, first:last + 1] ** 3
    spread = float((p.max() - p.min()) / p.min())
    out = [] if spread < c["max"] else [f"spread {spread:.4%} not below {c['max']:.2%}"]
    if "percent" in c and round(100.0 * spread, c["digits"]) != c["percent"]:
        out.append(f"spread {100.0 * spread:.4f} %, expected {c['percent']} %")
    return out


@check("widening", rowwise=True)
def _widening(v, c):
    """On a row of falling values: each of its last "count" steps is wider than
    the one before, as a difference and as a ratio, and the step before them
    is not."""
    a = np.asarray(v, dtype=float).ravel()
    d, q = a[:-1] - a[1:], a[:-1] / a[1:]
    wider = (d[1:] > d[:-1]) & (q[1:] > q[:-1])
    n = c["count"]
    out = []
    if not wider[-(n - 1):].all():
        out.append(f"the last {n} steps do not widen one after another")
    if wider[-n]:
        out.append(f"the widening runs over more than the last {n} steps")
    return out


@check("holds_columns")
def _holds_columns(v, c):
    """On one table: each of "columns" ([frequency, cross section]) stands as
    a column of it."""
    t = np.asarray(v, dtype=float)
    have = set(zip(t[0].tolist(), t[1].tolist()))
    missing = [list(x) for x in c["columns"] if tuple(x) not in have]
    return [f"no column {missing[:3]}"] if missing else []


@check("step_share")
def _step_share(v, c):
    """On one table: of the steps of row 0 whose both ends lie between the
    frequencies "lo" and "hi", the share whose ratio (each over the next) is
    below "below" lies within ["min", "max"]."""
    nu = np.asarray(v, dtype=float)[0]
    a, b = nu[:-1], nu[1:]
    inside = (a <= c["hi"]) & (b >= c["lo"])
    share = float(np.mean(a[inside] / b[inside] < c["below"])) if inside.any() else float("nan")
    return [] if c["min"] <= share <= c["max"] else [f"share {share:.3f} of steps below {c['below']}"]


@check("bands_above")
def _bands_above(v, c):
    """On one table: every column whose row 1 exceeds "above" lies in one of
    the frequency "bands" ([lo, hi]), at most "most" of them in each, or is
    one of the columns "columns"."""
    t = np.asarray(v, dtype=float)
    cols = [j for j in np.flatnonzero(t[1] > c["above"]).tolist() if j not in c.get("columns", [])]
    counts = [0] * len(c["bands"])
    out = []
    for j in cols:
        hit = [i for i, (lo, hi) in enumerate(c["bands"]) if lo <= t[0, j] <= hi]
        if not hit:
            out.append(f"column {j} at {t[0, j]:.6g} above {c['above']} outside the bands")
        for i in hit:
            counts[i] += 1
    out += [f"{n} columns above {c['above']} in band {c['bands'][i]}" for i, n in enumerate(counts) if n > c["most"]]
    return out[:10]


@check("last_run", rowwise=True)
def _last_run(v, c):
    """On a row: the number of its last steps that each "step" ("rise": the
    next value above the one before, or "beyond": the ratio of the larger to
    the smaller above "factor") lies within ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    if c["step"] == "rise":
        ok = a[1:] > a[:-1]
    else:
        q = a[1:] / a[:-1]
        ok = np.maximum(q, 1.0 / q) > c["factor"]
    n = int(np.argmin(ok[::-1])) if not ok.all() else ok.size
    return [] if c["min"] <= n <= c["max"] else [f"the last {n} steps {c['step']}, expected {c['min']} to {c['max']}"]


@check("unique_ends")
def _unique_ends(v, c):
    """On the list: the first and the last value of row 0 of each of the
    entries "tables" stand first or last in no other non-empty entry, apart
    from the entries "same" (the levels that share its table)."""
    ends = {k: {float(t[0, 0]), float(t[0, -1])} for k, t in enumerate(map(np.asarray, v)) if t.shape[-1]}
    out = []
    for k in c["tables"]:
        for j, e in ends.items():
            if j != k and j not in c.get("same", {}).get(str(k), []) and ends[k] & e:
                out.append(f"entries {k} and {j} share an end frequency")
    return out[:10]
