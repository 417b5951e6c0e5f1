"""Check kinds for the term-by-term tables of the carbon ions (and of any
ion whose oscillator strengths carry class counts):

- "entries": applies the inner check (`check`, a constraint without "get")
  to the values of the non-zero entries of a matrix in row order, or, where
  `cells` ([[i, j], ...]) are given, to the values at those cells in their
  order; cells listed under `exclude` are left out.
- "upward": every non-zero entry (i, j) of a matrix lies above the diagonal
  and joins a lower to a higher energy (`energies`: the getter of E_K).
- "sum": the values add up to `value` exactly.
"""
from __future__ import annotations

import numpy as np

from tables.checks import KINDS, check, resolve


@check("entries")
def _entries(v, c):
    a = np.asarray(v, dtype=float)
    inner = dict(c["check"])
    if "cells" in c:
        drop = {tuple(x) for x in c.get("exclude", [])}
        values = np.array([a[i, j] for i, j in c["cells"] if (i, j) not in drop])
        return KINDS[inner["kind"]](values, inner)
    mask = a != 0
    for i, j in c.get("exclude", []):
        mask[i, j] = False
    return KINDS[inner["kind"]](a[mask], inner)


@check("upward")
def _upward(v, c):
    a = np.asarray(v, dtype=float)
    E = np.asarray(resolve(c["energies"]), dtype=float)
    bad = [(int(i), int(j)) for i, j in np.argwhere(a != 0) if not (i < j and E[i] < E[j])]
    return [f"{len(bad)} entries not upward, e.g. {bad[:5]}"] if bad else []


@check("sum")
def _sum(v, c):
    s = float(np.sum(np.asarray(v, dtype=float)))
    return [] if s == c["value"] else [f"sum {s!r} != {c['value']!r}"]
