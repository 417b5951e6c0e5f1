"""Fe I effective collision strengths: `quorel::element::fe_i::f_vs_T_KK`.

1,031 tables of 2 x 6 on one temperature grid (3000 to 20000 K), every pair
i < j among the terms 0 to 45 except (35, 36), (35, 37), (36, 37) and
(42, 43), stored in the order i ascending, then j ascending; every other
entry of the 239 x 239 list is empty.

Transcribed (printed/fe_i_f_vs_T_KK): the grid, the 213 zero tables, the 95
printed rows, the single printed values of six more rows, and for each run
of rows its bounds, its falling and turning rows and where the turns lie.
Modelled: every other row 1, drawn by `_model` below and accepted by the
collision sampler when it meets every rule (CONSTRAINTS).

Model. log Omega is smooth in log T: one slope per step of the grid, of the
sign that the row's shape needs (rising, falling, or turning once at its
stated or drawn column), rising slopes easing off toward high T. The level
and steepness follow the kind of transition: pairs that keep the spin and
change the parity (dipole-allowed) are strongest; pairs of one parity are
weaker; pairs that change the spin go by electron exchange only and are
weaker still. The farther the upper term lies above the lower one, the
steeper a row rises from 3000 K (fewer electrons reach the threshold);
pairs less than 0.8 eV apart are lifted by up to a dex. A row that would
leave the bounds of its run is scaled back into them, keeping its shape.
Printed single values are kept and the free columns between them follow the
drawn slopes, scaled to meet them. The shape of each modelled row is decided
beforehand: the rows a run names as falling or turning get that shape, the
others rise; the first run (lower term 0, and lower term 1 up to upper term
12), which has no tallies of its own, gets its nine turning rows, peaks at a
drawn column, among the pairs of one parity and spin first, then among the
spin-changing ones (the resonances of exchange peak inside the grid), the
rest rising.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng, term_names
from tables.sources.fe_i.printed import f_vs_T_KK as P
from tables.samplers import collision
from tables.sources.fe_i import ion as fe_i

NAME = "fe_i.f_vs_T_KK"
GETTER = f"{fe_i.ION.get}.f_vs_T_KK"
K = fe_i.ION.K
GRID = P.GRID
N = len(GRID)
PAIRS = [(i, j) for i in range(P.TERMS_WITH_TABLES) for j in range(i + 1, P.TERMS_WITH_TABLES)
         if (i, j) not in set(P.WITHOUT_TABLE)]
ZEROS = sorted((i, j) for i, js in P.ZERO_TABLES.items() for j in js)
NONZERO = [p for p in PAIRS if p not in set(ZEROS)]
PRINTED = {p: list(v) for p, v in P.ROWS.items()}
COL = {T: c for c, T in enumerate(GRID)}
REPEAT_PAIR, REPEAT_TEMPS, REPEAT_VALUE = P.REPEAT
assert len(PAIRS) == P.TABLES and len(ZEROS) == P.ZEROS and len(NONZERO) == P.NONZERO


def _run(b) -> list:
    return sorted((i, j) for i, spans in b["rows"].items() for a, z in spans for j in range(a, z + 1))


RUNS = [_run(b) for b in P.BLOCKS]

# ------------------------------------------------------------------ the terms
E = fe_i.energies()


def _term(k: int):
    t = term_names.final_term(fe_i.P.MEMBERS[k])
    return t.mult, t.odd


def kind(i: int, j: int) -> str:
    (si, oi), (sj, oj) = _term(i), _term(j)
    if si != sj:
        return "exchange"
    return "allowed" if oi != oj else "same_parity"


# log10 of the strength at 20000 K by kind, and the slope (dex per dex) of
# the steepest rise at 3000 K for a pair one eV apart.
LEVEL = {"allowed": (-0.6, 0.9), "same_parity": (-1.4, 0.4), "exchange": (-2.6, -0.6)}
RISE = {"allowed": (0.2, 0.8), "same_parity": (0.3, 1.1), "exchange": (0.5, 1.5)}


# ------------------------------------------------------------- wanted shapes
def _wanted() -> dict:
    """The shape of every modelled non-zero row: ("rise",), ("fall",) or
    ("max" | "min", column), the column of the turn (drawn where no run
    states it)."""
    r = rng.stream(NAME + "/shapes")
    want = {}
    for b in P.BLOCKS:
        for p in b["falling"]:
            want[p] = ("fall",)
        for p in b["mixed"] or []:
            k, T = b["turns"].get(p, ("max", None))
            want[p] = (k, COL[T] if T is not None else None)
    first = [p for p in RUNS[0] if p in set(NONZERO)]
    printed_turning = [p for p in first if p in PRINTED and collision_shape(PRINTED[p]) != "rise"]
    free = []
    for k in ("same_parity", "exchange"):
        group = [p for p in first if p not in PRINTED and kind(*p) == k]
        r.shuffle(group)
        free += group
    for p in free[:P.FIRST_MIXED - len(printed_turning)]:
        want[p] = ("max", None)
    for p, w in list(want.items()):
        if w[0] in ("max", "min") and w[1] is None:
            want[p] = (w[0], r.randint(1, N - 2))
    return {p: want.get(p, ("rise",)) for p in NONZERO if p not in PRINTED}


def collision_shape(row) -> str:
    d = np.diff(row)
    return "rise" if (d > 0).all() else "fall" if (d < 0).all() else "turn"


def _bounds(pair) -> tuple[float, float]:
    """The tightest range the rules give a row of `pair` (a bound held at a
    place elsewhere is not reached)."""
    lo, hi = 0.0, math.inf
    for c in CONSTRAINTS:
        if c["kind"] == "range" and [*pair] in c["pairs"]:
            lo, hi = max(lo, c.get("min", 0.0)), min(hi, c.get("max", math.inf))
    return lo, hi


def _slopes(w, r, k: str, gap: float) -> np.ndarray:
    a, b = RISE[k]
    steep = r.uniform(a, b) * min(4.0, max(0.3, gap)) ** 0.8
    ease = r.uniform(0.4, 0.95)
    rise = steep * ease ** np.arange(N - 1) + r.uniform(0.02, 0.1)
    if w[0] == "rise":
        return rise
    if w[0] == "fall":
        return -r.uniform(0.05, 0.4) * r.uniform(0.6, 1.4) ** np.arange(N - 1) / 1.4
    c = w[1]
    s = np.where(np.arange(N - 1) < c, 1.0, -1.0) * (r.uniform(0.1, 0.8) * r.uniform(0.7, 1.2) ** np.arange(N - 1))
    return s if w[0] == "max" else -s


def _model(pair, w, r) -> np.ndarray:
    k = kind(*pair)
    gap = abs(E[pair[1]] - E[pair[0]])
    du = np.diff(np.log10(np.asarray(GRID)))
    y = np.concatenate([[0.0], np.cumsum(_slopes(w, r, k, gap) * du)])
    lo, hi = LEVEL[k]
    close = max(0.0, 0.8 - gap) * 1.2
    y = y - y[-1] + r.uniform(lo, hi) + close
    pins = {COL[T]: v for T, v in P.VALUES.get(pair, {}).items()}
    if pins:
        y = _through(y, {c: math.log10(v) for c, v in pins.items()})
    row = 10.0 ** y
    blo, bhi = _bounds(pair)
    if not pins:
        if row.max() > 0.9 * bhi:
            row *= 0.9 * bhi / row.max() * r.uniform(0.3, 1.0)
        if row.min() < 1.2 * blo:
            row *= 1.2 * blo / row.min()
    for c, v in pins.items():
        row[c] = v
    return row


def _through(y: np.ndarray, pins: dict) -> np.ndarray:
    """y shifted to the first pin, and between consecutive pins its steps
    scaled so that it meets each pin."""
    cs = sorted(pins)
    y = y - y[cs[0]] + pins[cs[0]]
    out = y.copy()
    for a, b in zip(cs, cs[1:]):
        d = y[b] - y[a]
        f = (pins[b] - pins[a]) / d if d != 0 else 0.0
        out[a:b + 1] = pins[a] + (y[a:b + 1] - y[a]) * f
        out[b + 1:] = y[b + 1:] - y[b] + pins[b]
        y = out.copy()
    return out


@functools.lru_cache(maxsize=None)
def tables() -> dict:
    """Row 1 of every table: {(i, j): list of 6 floats}."""
    want = _wanted()

    def model(pair, r):
        return _model(pair, want[pair], r)

    def wanted(pair, row):
        w = want[pair]
        d = np.diff(row)
        if w[0] == "rise":
            return bool((d > 0).all())
        if w[0] == "fall":
            return bool((d < 0).all())
        c, up = w[1], w[0] == "max"
        return bool(((d[:c] > 0) == up).all() and ((d[c:] < 0) == up).all() and (d != 0).all())

    printed = {**{p: [0.0] * N for p in ZEROS}, **PRINTED}
    return collision.draw(PAIRS, printed, CONSTRAINTS, model, NAME, digits=P.DIGITS, wanted=wanted)


# ---------------------------------------------------------------------- rules
def _p(ps):
    return [list(p) for p in ps]


def _at(place):
    (i, j), T, _ = place
    return [i, j, COL[T]]


def _turn_order(kind_, c):
    up, down = ("strictly_ascending", "strictly_descending")
    if kind_ == "min":
        up, down = down, up
    return [[0, c, up], [c, N - 1, down]]


def _constraints():
    (lp, lT, lv), (xp, xT, xv), (sp, sT, sv) = P.LARGEST, P.NEXT_LARGEST, P.SMALLEST_NONZERO
    steep_pair, T1, _, factor = P.STEEPEST
    out = [
        {"kind": "entry_shapes", "get": GETTER, "dims": [K, K], "cells": _p(PAIRS), "shape": [2, N],
         "other": [2, 0]},
        {"kind": "equal", "get": GETTER, "pairs": _p(PAIRS), "row": 0, "value": GRID},
        {"kind": "readonly", "get": GETTER},
        {"kind": "equal", "get": GETTER, "pairs": _p(ZEROS), "value": [0.0] * N},
        {"kind": "range", "get": GETTER, "pairs": _p(NONZERO), "min": sv, "max": lv,
         "min_at": [_at(P.SMALLEST_NONZERO)], "max_at": [_at(P.LARGEST)]},
        {"kind": "range", "get": GETTER, "pairs": _p(p for p in NONZERO if p != lp), "max": xv,
         "max_at": [_at(P.NEXT_LARGEST)]},
        {"kind": "sig_digits", "get": GETTER, "pairs": _p(PAIRS), "max": P.DIGITS},
        {"kind": "distinct_rows", "get": GETTER, "pairs": _p(NONZERO)},
        {"kind": "shape_class", "get": GETTER, "pairs": _p(NONZERO),
         "counts": {"rise": P.RISING, "fall": P.FALLING, "flat": 1, "max": None, "min": None, "multi": None},
         "members": {"fall": _p(P.FALLING_ROWS), "flat": [list(REPEAT_PAIR)]}},
        {"kind": "order", "get": GETTER, "pairs": [list(REPEAT_PAIR)],
         "orders": [[0, 1, "constant"], [1, N - 1, "strictly_ascending"]]},
        {"kind": "neighbour_ratio", "get": GETTER, "pairs": _p(p for p in NONZERO if p != steep_pair),
         "max": factor, "strict": True, "sig": P.DIGITS},
        {"kind": "neighbour_ratio", "get": GETTER, "pairs": [list(steep_pair)], "max": factor,
         "sig": P.DIGITS, "where": COL[T1]},
    ]
    for run, b in zip(RUNS, P.BLOCKS):
        nz = [p for p in run if p in set(NONZERO)]
        if b["min"] or b["max"]:
            c = {"kind": "range", "get": GETTER, "pairs": _p(nz)}
            if b["min"]:
                c.update({"min": b["min"][2], "min_at": [_at(b["min"])]})
            if b["max"]:
                c.update({"max": b["max"][2], "max_at": [_at(b["max"])]})
            out.append(c)
        if b["rising"] is None:
            out.append({"kind": "shape_class", "get": GETTER, "pairs": _p(nz),
                        "counts": {"rise": P.FIRST_RISING, "max": None, "min": None, "multi": None}})
            continue
        turning = set(b["mixed"]) | set(b["falling"]) | {REPEAT_PAIR}
        out.append({"kind": "order", "get": GETTER, "pairs": _p(p for p in nz if p not in turning),
                    "value": "strictly_ascending"})
        if b["falling"]:
            out.append({"kind": "order", "get": GETTER, "pairs": _p(b["falling"]),
                        "value": "strictly_descending"})
        if b["mixed"]:
            out.append({"kind": "shape_class", "get": GETTER, "pairs": _p(b["mixed"]),
                        "counts": {"max": None, "min": None, "multi": None}})
        for p, (k, T) in b["turns"].items():
            if T is None:
                out.append({"kind": "shape_class", "get": GETTER, "pairs": [list(p)], "counts": {k: 1}})
            else:
                out.append({"kind": "order", "get": GETTER, "pairs": [list(p)], "orders": _turn_order(k, COL[T])})
    for (i, j), v in PRINTED.items():
        out.append({"kind": "equal", "get": GETTER, "at": f"[{i}][{j}], 1, :", "value": v})
    for (i, j), vs in P.VALUES.items():
        cols = [COL[T] for T in vs]
        out.append({"kind": "equal", "get": GETTER, "at": f"[{i}][{j}], 1, {cols}", "value": list(vs.values())})
    return out


CONSTRAINTS = _constraints()


def headers():
    t = tables()
    return collision.header(fe_i.ION, "Fe I effective collision strengths: the 1,031 tables among the terms 0-45 on\n"
                            "one temperature grid, in the order i ascending, then j ascending.",
                            [(p, GRID, t[p]) for p in PAIRS])
