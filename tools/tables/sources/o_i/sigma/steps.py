"""The flat steps of the O I photoionization tables of entries 24 to 50:
where a table repeats a frequency, and the rules about repeats, as data.

A flat step holds the cross section over a short frequency interval and then
changes it at the upper end: columns (a, s), (a, s), (b, s), (b, s'), in
sixteen steps with a fifth column (b, s'). Each step is printed in full
(with its neighbours in the quintet series); nothing in it is modelled.
"""
from __future__ import annotations

import numpy as np

from tables import checks
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_3P as P3
from tables.sources.o_i.printed import sigma_3So as S3
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.printed import sigma_5P as P5
from tables.sources.o_i.printed import sigma_5So as S5
from tables.sources.o_i.printed import sigma_vs_nu_K as L

GET = "quorel.element.o_i.sigma_vs_nu_K"


def _steps():
    """entry -> ([(first column, columns, direction)], {column: (nu, sigma)})."""
    out = {}
    for mod in (S3, P3, D3, F3):
        for k, groups in mod.GROUPS.items():
            steps, cols = [], {}
            for first, n, a, b, s, s2 in groups:
                for m in range(n):
                    cols[first + m] = (a if m < 2 else b, s if m < 3 else s2)
                steps.append((first, n, "up" if s2 > s else "down"))
            out[k] = (steps, cols)
    for mod in (S5, P5, D5, F5):
        for k, rows in mod.GROUPS.items():
            cols = {j: (nu, s) for j, nu, s in rows}
            js = sorted(cols)
            first = next(j for j in js if j + 1 in cols and cols[j + 1][0] == cols[j][0])
            n = 5 if first + 4 in cols and cols[first + 4][0] == cols[first + 2][0] else 4
            way = "up" if cols[first + 3][1] > cols[first][1] else "down"
            out[k] = ([(first, n, way)], cols)
    return dict(sorted(out.items()))


STEPS = _steps()

CONSTRAINTS = (
    [{"kind": "order", "get": GET, "at": f"[{k}], 0, :", "value": "strictly_ascending"} for k in range(24)]
    + [{"kind": "order", "get": GET, "at": f"[{k}], 0, :", "value": "ascending"} for k in range(24, L.K)]
    + [{"kind": "flat_steps", "get": GET, "at": f"[{k}]", "steps": [list(s) for s in STEPS.get(k, ([], {}))[0]]}
       for k in range(24, L.K)]
)


def candidate(k: int) -> dict:
    """Entry k holding only its printed step columns (NaN elsewhere)."""
    steps, cols = STEPS[k]
    a = np.full((2, L.TERMS[k][3]), np.nan)
    for j, (nu, s) in cols.items():
        a[:, j] = (nu, s)
    return {k: a}


def failures(k: int) -> list[str]:
    rules = [c for c in CONSTRAINTS if c["kind"] == "flat_steps" and c["at"] == f"[{k}]"]
    return checks.holds(rules, GET, candidate(k))
