"""Kinds about the frequency row of a table: its steps between distinct
neighbours (a row that repeats a frequency, a flat step, has no step there,
so the smallest step and the share of fine steps are taken over the others)
and the values it must hold wherever they stand; and how far a peak of a
row stands above its neighbours.
"""
from __future__ import annotations

import numpy as np

from tables import shapes
from tables.checks import check
from tables.checks.coarse_grid import spike_ratio


@check("distinct_steps", rowwise=True)
def _distinct_steps(v, c):
    """Relative steps of a row between distinct neighbours (next over
    previous, less one; with "absolute", their differences): the smallest
    within "smallest" [lo, hi], and with "share" [below, lo, hi] the share of
    them under "below" within [lo, hi]."""
    a = np.asarray(v, dtype=float).ravel()
    d = np.diff(a) if c.get("absolute") else a[1:] / a[:-1] - 1.0
    d = d[d != 0.0]
    out = []
    if "smallest" in c:
        lo, hi = c["smallest"]
        got = float(d.min()) if d.size else None
        if got is None or not lo <= got <= hi:
            out.append(f"smallest step {got!r} outside [{lo}, {hi}]")
    if "share" in c:
        below, lo, hi = c["share"]
        got = float(np.count_nonzero(d < below) / d.size) if d.size else None
        if got is None or not lo <= got <= hi:
            out.append(f"share of steps under {below}: {got!r}, outside [{lo}, {hi}]")
    return out


@check("holds_values", rowwise=True)
def _holds_values(v, c):
    """Each of "values" stands somewhere in the row."""
    have = set(np.asarray(v, dtype=float).ravel().tolist())
    missing = [x for x in c["values"] if x not in have]
    return [f"values {missing[:3]} missing"] if missing else []


@check("peak_excess", rowwise=True)
def _peak_excess(v, c):
    """The value at "column" over the larger of its two neighbours, rounded to
    "sig" digits, is "value"."""
    a = np.asarray(v, dtype=float).ravel()
    j = c["column"]
    got = shapes.round_sig(spike_ratio(a, j), c["sig"])
    return [] if got == c["value"] else [f"column {j} stands {got!r} above its larger neighbour, not {c['value']!r}"]


@check("largest_outside")
def _largest_outside(v, c):
    """On one table: of the columns whose row 0 lies outside ["lo", "hi"],
    column "column" alone holds the largest row-1 value."""
    t = np.asarray(v, dtype=float)
    out = (t[0] < c["lo"]) | (t[0] > c["hi"])
    y = np.where(out, t[1], -np.inf)
    top = np.flatnonzero(y == y.max()).tolist()
    return [] if top == [c["column"]] else [f"largest outside [{c['lo']:.6g}, {c['hi']:.6g}] at {top[:5]}"]
