"""O I effective collision strengths: `quorel::element::o_i::f_vs_T_KK`.

153 tables of 2 x 8 on one temperature grid, every pair i < j among the
terms 0-13 and 16-19, stored in the order i ascending, then j ascending; the
list is empty elsewhere (the 5s terms 14 and 15 carry none).

Transcribed: the grid, the eleven printed rows and the sixteen tables that
hold zeros (from 2p4 1D to the seven quintets, from 2p4 1S to the same seven
and to the two 3So terms of 3s and 4s). Modelled: every other row 1, a
smooth broken power law in log T (samplers/collision), rounded to four
significant digits and redrawn until it meets every rule (CONSTRAINTS). Level and shape follow the
kind of transition: dipole-allowed pairs (parity change, same spin) are the
strongest, stronger still between neighbouring high terms, and grow with T
or turn over late; forbidden pairs are weaker and peak earlier; pairs that
change the spin are weakest and fall at high T (electron exchange), those to
a quintet term most. The stated class counts are met by giving the rising
shapes to allowed pairs first and the falling ones to spin-changing pairs;
[8][13] falls with the one tie 1.559 at 8000 and 12000 K.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng
from tables.checks.rows import shape_class
from tables.sources.o_i.printed import f_vs_T_KK as P
from tables.samplers import collision
from tables.sources.o_i import ion as o_i

NAME = "o_i.f_vs_T_KK"
GETTER = f"{o_i.ION.get}.f_vs_T_KK"
K = o_i.ION.K
GRID = P.GRID
PAIRS = [(i, j) for i in P.TERMS_WITH_TABLES for j in P.TERMS_WITH_TABLES if i < j]
ZEROS = sorted(P.ZERO_TABLES)
NONZERO = [p for p in PAIRS if p not in set(ZEROS)]
PRINTED = {p: list(v) for p, v in P.ROWS.items()}
LABELS = [o_i.STRUCTURE[k].rsplit("_", 1)[1] for k in range(K)]
assert len(PAIRS) == P.TABLES and len(NONZERO) == 137


def kind(i: int, j: int) -> str:
    a, b = LABELS[i], LABELS[j]
    if a[0] != b[0]:
        return "quintet" if "5" in (a[0], b[0]) else "intercombination"
    return "allowed" if a.endswith("o") != b.endswith("o") else "forbidden"


# log10 of the strength at 8000 K by kind: lower term of the ground
# configuration (0 to 2) or excited.
LEVEL = {
    ("allowed", True): (-1.3, 0.3), ("allowed", False): (0.0, 1.6),
    ("forbidden", True): (-2.0, -0.5), ("forbidden", False): (-0.6, 0.9),
    ("intercombination", True): (-2.4, -1.0), ("intercombination", False): (-1.2, 0.4),
    ("quintet", True): (-2.0, -0.8), ("quintet", False): (-1.3, 0.6),
}
# Neighbouring terms high in the atom couple strongly (their energies lie
# close): an extra lift by the inverse energy gap, at most this many dex.
GAP_LIFT = 1.2
REPEAT_PAIR, (T1, T2), REPEAT_VALUE = P.REPEAT
COUNTS = {"rise": P.RISING, "fall": P.FALLING - 1, "flat": 1}


def _slopes(cls, r, k):
    if cls == "rise":
        return [r.uniform(0.05, 0.7), r.uniform(0.05, 0.5)], [r.uniform(0.3, 1.6)]
    if cls == "fall":
        return [-r.uniform(0.05, 0.4), -r.uniform(0.15, 0.7)], [r.uniform(0.4, 1.6)]
    if cls == "max":
        lo, hi = (0.9, 1.85) if k == "allowed" else (0.3, 1.4)
        return [r.uniform(0.1, 0.9), -r.uniform(0.1, 0.6)], [r.uniform(lo, hi)]
    raise ValueError(cls)


def _model(pair, cls, r):
    u = np.log10(np.asarray(GRID) / GRID[0])
    k = kind(*pair)
    s, b = _slopes(cls, r, k)
    y = collision.broken_power(u, s, b, r.uniform(0.15, 0.45))
    lo, hi = LEVEL[(k, pair[0] <= 2)]
    gap = o_i.E_K[pair[1]] - o_i.E_K[pair[0]]
    lift = min(GAP_LIFT, max(0.0, -0.6 * math.log10(gap / 0.5))) if pair[0] > 2 else 0.0
    return 10.0 ** (y - y[3] + r.uniform(lo, hi) + lift)


def _classes():
    """The wanted shape class of every modelled non-zero table: rising shapes
    to allowed pairs first, falling ones to spin-changing pairs first, the
    others turn over inside the grid."""
    r = rng.stream(NAME + "/classes")
    printed = [shape_class(PRINTED[p]) for p in PRINTED if p not in set(ZEROS)]
    free = [p for p in NONZERO if p not in PRINTED and p != REPEAT_PAIR]
    n_rise = COUNTS["rise"] - printed.count("rise")
    n_fall = COUNTS["fall"] - printed.count("fall")

    def pick(cands, first_kinds, n):
        a = [p for p in cands if kind(*p) in first_kinds]
        b = [p for p in cands if kind(*p) not in first_kinds]
        r.shuffle(a)
        r.shuffle(b)
        return (a + b)[:n]

    rising = set(pick(free, ("allowed",), n_rise))
    left = [p for p in free if p not in rising]
    falling = set(pick(left, ("intercombination", "quintet"), n_fall))
    return {p: "rise" if p in rising else "fall" if p in falling else "max" for p in free}


@functools.lru_cache(maxsize=None)
def tables() -> dict:
    """Row 1 of every table: {(i, j): list of 8 floats} (samplers/collision:
    drawn until it has its wanted shape and the rules accept it). [8][13]
    holds the stated tie and falls everywhere else."""
    want = _classes()
    a, b = GRID.index(T1), GRID.index(T2)

    def model(pair, r):
        return _model(pair, "fall" if pair == REPEAT_PAIR else want[pair], r)

    def wanted(pair, row):
        if pair == REPEAT_PAIR:
            return all(x > y for k, (x, y) in enumerate(zip(row, row[1:])) if k != a)
        return shape_class(row) == want[pair]

    printed = {**{p: [0.0] * len(GRID) for p in ZEROS}, **PRINTED}
    return collision.draw(PAIRS, printed, CONSTRAINTS, model, NAME, digits=P.DIGITS,
                          fixed={REPEAT_PAIR: {a: REPEAT_VALUE, b: REPEAT_VALUE}}, wanted=wanted)


def _p(ps):
    return [list(p) for p in ps]


def _constraints():
    (lp, lT, lv), (sp, sT, sv) = P.LARGEST, P.SMALLEST_NONZERO
    out = [
        {"kind": "entry_shapes", "get": GETTER, "dims": [K, K], "cells": _p(PAIRS), "shape": [2, 8],
         "other": [2, 0]},
        {"kind": "equal", "get": GETTER, "pairs": _p(PAIRS), "row": 0, "value": GRID},
        {"kind": "readonly", "get": GETTER},
        {"kind": "equal", "get": GETTER, "pairs": _p(ZEROS), "value": [0.0] * len(GRID)},
        {"kind": "range", "get": GETTER, "pairs": _p(NONZERO), "min": sv, "max": lv,
         "min_at": [[*sp, GRID.index(sT)]], "max_at": [[*lp, GRID.index(lT)]]},
        {"kind": "sig_digits", "get": GETTER, "pairs": _p(PAIRS), "max": P.DIGITS},
        {"kind": "distinct_rows", "get": GETTER, "pairs": _p(NONZERO)},
        {"kind": "shape_class", "get": GETTER, "pairs": _p(NONZERO),
         "counts": {**COUNTS, "max": None, "min": None, "multi": None},
         "members": {"flat": [list(REPEAT_PAIR)]}},
        {"kind": "order", "get": GETTER, "pairs": [list(REPEAT_PAIR)], "value": "descending"},
        {"kind": "equal", "get": GETTER, "at": f"[{REPEAT_PAIR[0]}][{REPEAT_PAIR[1]}], 1, "
                                              f"[{GRID.index(T1)}, {GRID.index(T2)}]",
         "value": [REPEAT_VALUE, REPEAT_VALUE]},
    ]
    for (i, j), v in PRINTED.items():
        out.append({"kind": "equal", "get": GETTER, "at": f"[{i}][{j}], 1, :", "value": v})
    return out


CONSTRAINTS = _constraints()


def headers():
    t = tables()
    return collision.header(o_i.ION, "O I effective collision strengths: the 153 tables among the terms 0-13 and\n"
                            "16-19 on one temperature grid, in the order i ascending, then j ascending.",
                            [(p, GRID, t[p]) for p in PAIRS])
