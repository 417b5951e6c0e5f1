"""Kinds about the resonances and the high-frequency tail of a cross-section
row: how many of its peaks reach a value, and how closely the tail follows
a power law of the frequency.

A peak is a value above both its neighbours (the first and last columns
have one neighbour only and are none). The tail law is judged on a table
selection (row 0 the frequencies, row 1 the cross sections): the product
sigma nu^power is compared with its mean over the selected columns.
"""
from __future__ import annotations

import numpy as np

from tables.checks import check
from tables.checks.rows import places


@check("peaks_at_least")
def _peaks_at_least(v, c):
    """The number of peaks of a row (values above both neighbours) at or
    above "than" is "count"."""
    a = np.asarray(v, dtype=float).ravel()
    n = sum(a[j] >= c["than"] for j in places(a, "peaks"))
    return [] if n == c["count"] else [f"{n} peaks at or above {c['than']!r}, expected {c['count']}"]


@check("product_spread")
def _product_spread(v, c):
    """Row 1 times row 0 to the "power" (default 3) lies within relative
    "tol" of its mean over the selected columns."""
    a = np.asarray(v, dtype=float)
    x = a[1] * a[0] ** c.get("power", 3)
    mean = x.mean()
    worst = float(np.abs(x / mean - 1.0).max())
    return [] if worst <= c["tol"] else [f"product off its mean by {worst:.4g} > {c['tol']}"]
