"""Fe I photoionization cross sections: the statements the table
descriptions make about single columns, stretches and sets of columns
(tables/sources/fe_i/printed/sigma_sentences.py), as rules of the record, and the
same statements read back for the builders of both families.

Each statement becomes one or two rules of the existing kinds (values:
"equal"; a set of columns beyond a level: "bands" over the row and over the
set; a count: "bands" over its columns; a bound: "range"; an order:
"order"; peaks over both neighbours, all of them or some: "places") or of the kinds of
checks/rows.py (the largest and smallest values, "largest_at" and
"smallest_at"; stored differences, "steps_after"); steps in mesh units and
rows without equal neighbours take "unit_steps" and "longest_run". The builders read the same statements (`of`), so what the
rules ask is what the tables are built to hold.
"""
from __future__ import annotations

import numpy as np

from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.printed.sigma_sentences import SENTENCES
from tables.sources.fe_i import ion as fe_i

GETTER = f"{fe_i.GET}.sigma_vs_nu_K"
UNIT = 3.2897764e11             # the fine-grid mesh unit, s-1
TOLERANCE = G.FINE_TOLERANCE


def of(k: int) -> list[tuple]:
    """The statements about entry k: (form, arguments...)."""
    return [tuple(s[2:]) for s in SENTENCES if s[1] == k]


def above(level: float) -> float:
    """The band edge that counts a value as above level only when it
    exceeds it."""
    return float(np.nextafter(level, np.inf))


def bounds(st) -> tuple[float | None, float | None]:
    """The inclusive bounds of a "within" statement (an open bound moved to
    the next double inside)."""
    _, _, lo, hi, *opened = st[1:]
    if opened:
        lo = None if lo is None else above(lo)
        hi = None if hi is None else float(np.nextafter(hi, -np.inf))
    return lo, hi


def bounded(lo: float | None, hi: float | None) -> dict:
    """The "min" and "max" of a rule for those of the bounds that are given."""
    return {**({"min": lo} if lo is not None else {}), **({"max": hi} if hi is not None else {})}


def values(k: int, row: int) -> dict[int, float]:
    """The values the statements give for row `row` of entry k."""
    out = {}
    for st in of(k):
        if st[0] == "values" and st[1] == row:
            out.update(st[2])
    return out


def rules(k: int) -> list[dict]:
    """The rules of the statements about entry k."""
    out = []
    row1 = f"[{k}], 1, :"
    for st in of(k):
        form = st[0]
        if form == "values":
            row, cols = st[1], st[2]
            idx = sorted(cols)
            out.append({"kind": "equal", "get": GETTER, "at": f"[{k}], {row}, {idx}",
                        "value": [cols[c] for c in idx]})
        elif form == "beyond":
            level, side, cols = st[1:]
            edge = above(level) if side == "above" else level
            n = len(cols)
            counts = [None, n] if side == "above" else [n, None]
            out.append({"kind": "bands", "get": GETTER, "at": row1, "edges": [edge], "counts": counts})
            if cols:
                out.append({"kind": "bands", "get": GETTER, "at": f"[{k}], 1, {list(cols)}", "edges": [edge],
                            "counts": [0, n] if side == "above" else [n, 0]})
        elif form == "count":
            level, side, n, first, last = st[1:]
            edge = above(level) if side == "above" else level
            span = f"{first}:{'' if last is None else last + 1}"
            out.append({"kind": "bands", "get": GETTER, "at": f"[{k}], 1, {span}", "edges": [edge],
                        "counts": [None, n] if side == "above" else [n, None]})
        elif form == "within":
            first, last = st[1], st[2]
            lo, hi = bounds(st)
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 1, {first}:{last + 1}", **bounded(lo, hi)})
        elif form == "largest":
            out.append({"kind": "largest_at", "get": GETTER, "at": row1, "indices": list(st[1])})
        elif form == "order":
            first, last, order = st[1:]
            out.append({"kind": "order", "get": GETTER, "at": row1, "orders": [[first, last, order]]})
        elif form == "steps":
            value, cols, *sig = st[1:]
            rule = {"kind": "steps_after", "get": GETTER, "at": f"[{k}], 0, :", "columns": list(cols),
                    "value": value}
            if sig:
                rule["sig"] = sig[0]
            out.append(rule)
        elif form == "spikes":
            factor, cols = st[1:]
            out.append({"kind": "places", "get": GETTER, "at": row1, "where": "peaks", "factor": float(factor),
                        "indices": list(cols)})
        elif form == "smallest":
            out.append({"kind": "smallest_at", "get": GETTER, "at": row1, "indices": list(st[1])})
        elif form == "distinct_neighbours":
            out.append({"kind": "longest_run", "get": GETTER, "at": row1, "max": 1})
        elif form == "units":
            units, cols = st[1:]
            out.append({"kind": "unit_steps", "get": GETTER, "at": f"[{k}], 0, :", "unit": UNIT,
                        "tolerance": TOLERANCE, "step_tolerance": 0.06, "after": {units: list(cols)}})
        elif form == "wider_bands":
            first, edges, counts = st[1:]
            out.append({"kind": "unit_steps", "get": GETTER, "at": f"[{k}], 0, {first}:", "unit": UNIT,
                        "tolerance": TOLERANCE, "step_tolerance": 0.06,
                        "bands": [[0, "columns", [c - first for c in edges], list(counts)]]})
        elif form == "spike_at":
            factor, cols = st[1:]
            out += [{"kind": "places", "get": GETTER, "at": row1, "where": "peaks", "factor": float(factor),
                     "index": c} for c in cols]
        else:
            raise ValueError(f"entry {k}: unknown statement {form!r}")
    return out
