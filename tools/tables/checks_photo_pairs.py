"""Kinds that compare two tables of a photoionization list term by term:
a quantity of one table over the same quantity of its partner (the triplet
and the quintet term of one configuration, say).

A list of tables is a getter's result as it stands (no "at"): entry k is a
(2, N) array, row 0 the frequencies and row 1 the cross sections.
"""
from __future__ import annotations

import numpy as np

from tables.checks import check


def _quantity(table: np.ndarray, what) -> float:
    """"largest": the largest cross section; [row, column]: that value (negative
    columns count from the end)."""
    if what == "largest":
        return float(table[1].max())
    row, column = what
    return float(table[row, column])


@check("paired_ratio")
def _paired_ratio(v, c):
    """On the list: for each pair [a, b] of "partners", the quantity "what" of entry a
    ("largest" cross section, or [row, column], with "columns" {entry: column} where
    the column differs by entry) over that of entry b lies within ["min", "max"]."""
    out = []
    for a, b in c["partners"]:
        q = []
        for k in (a, b):
            what = c["what"]
            if "columns" in c and k in c["columns"]:
                what = [what[0], c["columns"][k]]
            q.append(_quantity(np.asarray(v[k], dtype=float), what))
        ratio = q[0] / q[1]
        if not c.get("min", -np.inf) <= ratio <= c.get("max", np.inf):
            out.append(f"entries {a}, {b}: ratio {ratio!r} outside [{c.get('min')}, {c.get('max')}]")
    return out
