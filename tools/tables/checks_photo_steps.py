"""Kinds about the steps of a frequency row between distinct neighbours: a
row that repeats a frequency (a flat step) has no step there, so the
smallest step and the share of fine steps are taken over the others.
"""
from __future__ import annotations

import numpy as np

from tables.checks import check


@check("distinct_steps", rowwise=True)
def _distinct_steps(v, c):
    """Relative steps of a row between distinct neighbours (next over
    previous, less one): the smallest within "smallest" [lo, hi], and with
    "share" [below, lo, hi] the share of them under "below" within [lo, hi]."""
    a = np.asarray(v, dtype=float).ravel()
    d = a[1:] / a[:-1] - 1.0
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
