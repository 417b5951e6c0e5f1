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
    got = float(f"{float(np.median(a[:-1] / a[1:])):.{c['sig'] - 1}e}")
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
