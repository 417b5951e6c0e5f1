"""Kinds about named columns of a row: where its largest values stand, and
the stored differences that follow given columns.
"""
from __future__ import annotations

import numpy as np

from tables import shapes
from tables.checks import check


@check("largest_at", rowwise=True)
def _largest_at(v, c):
    """The largest values of the selection stand, in descending order, at the
    indices "indices" (each once: no other value equals one of them)."""
    a = np.asarray(v, dtype=float).ravel()
    want = [int(x) for x in c["indices"]]
    got = np.argsort(-a, kind="stable")[:len(want)].tolist()
    out = [] if got == want else [f"largest at {got}, expected {want}"]
    ties = [j for j in want if int((a == a[j]).sum()) > 1]
    return out + ([f"largest values repeated at {ties}"] if ties else [])


@check("smallest_at", rowwise=True)
def _smallest_at(v, c):
    """The smallest values of the selection stand, in ascending order, at the
    indices "indices" (each once: no other value equals one of them)."""
    return _largest_at(-np.asarray(v, dtype=float), c)


@check("steps_after", rowwise=True)
def _steps_after(v, c):
    """The differences of neighbouring values after each of the indices
    "columns" (the next value less this one), rounded to "sig" (default 3)
    significant digits, are "value"."""
    a = np.asarray(v, dtype=float).ravel()
    sig = c.get("sig", 3)
    bad = {}
    for j in c["columns"]:
        d = shapes.round_sig(float(a[j + 1] - a[j]), sig)
        if d != c["value"]:
            bad[int(j)] = d
    return [f"steps after {sorted(bad)} are {list(bad.values())[:5]}, expected {c['value']!r}"] if bad else []
