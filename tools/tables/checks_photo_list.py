"""Kinds about a list of photoionization tables as a whole: tables that must
differ from one another, and figures of one table read against another.

A list is a getter's result as it stands (no "at"): entry k is a (2, N)
array, row 0 the frequencies and row 1 the cross sections; an entry of no
columns is an empty table.
"""
from __future__ import annotations

import itertools

import numpy as np

from tables.checks import check


@check("distinct_tables")
def _distinct_tables(v, c):
    """On the list: no two non-empty tables of "tables" are equal, nor share
    row 0 or row 1 as a whole."""
    rows = {k: np.asarray(v[k], dtype=float) for k in c["tables"]}
    out = []
    for i, j in itertools.combinations(c["tables"], 2):
        a, b = rows[i], rows[j]
        if a.size == 0 or b.size == 0 or a.shape != b.shape:
            continue
        same = [r for r in (0, 1) if np.array_equal(a[r], b[r])]
        if same:
            out.append(f"entries {i}, {j} share row {' and '.join(map(str, same))}")
    return out
