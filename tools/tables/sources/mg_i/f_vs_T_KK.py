"""Mg I effective collision strengths on one nine-point temperature grid
(500 to 20000 K): 305 tables, every one with i < j.

Printed and stored as they stand: the grid, the positions of all 305
tables, the telling rows of the first 263 ([0][4], [0][5], [1-3][4], [8][38],
[13][16], [12][26], [13][26]) and the closing 42 tables in full.
Modelled: row 1 of the other tables of the first 263. Physical model: the
effective collision strength of an optically allowed transition follows the
Bethe (Seaton-Van Regemorter) estimate, Omega ~ 13 g_i f_ij / dE[eV] at
6000 K with the modelled oscillator strength of the pair, and that of a
forbidden or spin-changing one lies log-uniformly between 0.02 and 1; its
rise with temperature is that of one of the printed rows, taken at random
(a printed row normalised at 6000 K: a near-threshold rise that slows
towards 20000 K), tilted by a small seeded power of T. Rows are rounded to
three digits and drawn again until they rise strictly, keep within the
stated ranges (3.45e-06 to 936 over the first 263; at 500 K at most 0.303,
at 20000 K at least 0.0233, both reached by one modelled table each) and
are proportional to no other row. The three levels of 3s3p 3P share one
row per final term."""
from __future__ import annotations

import math

import numpy as np

from tables import term_names
from tables.sources.mg_i.printed import f_vs_T_KK as printed
from tables.samplers import collision
from tables.sources.mg_i import ion as mg_i

NAME = "mg_i.f_vs_T_KK"
GET = f"{mg_i.ION.get}.f_vs_T_KK"
K = mg_i.ION.K
GRID = printed.GRID
FIRST = [(i, j) for i, js in printed.FIRST.items() for j in js]
PAIRS = FIRST + list(printed.CLOSING)
PRINTED = {**printed.TELLING, **printed.CLOSING}
LEVEL_ROWS = (1, 2, 3)
# Row 1 of [1][j] stands for [2][j] and [3][j]: only row 1 is drawn.
DRAWN = [p for p in FIRST if p[0] not in (2, 3)]
# The modelled tables that reach the stated bounds at 500 K and 20000 K.
TOP_500K = (10, 13)
LOW_20000K = (5, 38)


def _model_inputs():
    t = [term_names.parse(n) for n in mg_i.STRUCTURE]
    f = mg_i.f_values()
    return t, f


_T, _F = _model_inputs()
_TEMPLATES = [np.log(np.array(v) / v[4]) for v in PRINTED.values()]
_U = np.log(np.array(GRID) / GRID[4])


def level(pair, r) -> float:
    """The effective collision strength at 6000 K."""
    i, j = pair
    f = _F.get((1 if i in LEVEL_ROWS else i, j))
    if f is not None and f > 1e-4:
        dE = mg_i.E_K[j] - mg_i.E_K[i]
        return 13.0 * mg_i.G_K[i] * f / max(dE, 0.05) * 10 ** r.gauss(0.0, 0.2)
    return 10 ** r.uniform(math.log10(0.02), 0.0)


def model(pair, r):
    shape = _TEMPLATES[r.randrange(len(_TEMPLATES))] + r.gauss(0.0, 0.05) * _U
    row = level(pair, r) * np.exp(shape)
    if pair == TOP_500K:
        row *= printed.FIRST_500K[1] / row[0]
    elif pair == LOW_20000K:
        row *= printed.FIRST_20000K[0] / row[-1]
    return row


def _pl(pairs):
    return [list(p) for p in pairs]


_DISTINCT = [p for p in PAIRS if p[0] not in (2, 3)]
CONSTRAINTS = [
    {"kind": "entry_shapes", "get": GET, "dims": [K, K], "cells": _pl(PAIRS), "shape": [2, 9], "other": [2, 0]},
    {"kind": "equal", "get": GET, "pairs": _pl(PAIRS), "row": 0, "value": GRID},
    *({"kind": "equal", "get": GET, "at": f"[{i}][{j}], 1, :", "value": v} for (i, j), v in PRINTED.items()),
    {"kind": "order", "get": GET, "pairs": _pl(PAIRS), "value": "strictly_ascending"},
    {"kind": "range", "get": GET, "pairs": _pl(PAIRS), "min": printed.ALL_MIN, "max": printed.ALL_MAX},
    {"kind": "extremes", "get": GET, "pairs": _pl(FIRST), "min": printed.FIRST_MIN, "max": printed.FIRST_MAX},
    {"kind": "range", "get": GET, "pairs": _pl(FIRST), "span": [0, 0], "max": printed.FIRST_500K[1]},
    {"kind": "range", "get": GET, "pairs": _pl(FIRST), "span": [8, 8], "min": printed.FIRST_20000K[0]},
    {"kind": "equal", "get": GET, "at": f"[{TOP_500K[0]}][{TOP_500K[1]}], 1, 0", "value": printed.FIRST_500K[1]},
    {"kind": "equal", "get": GET, "at": f"[{LOW_20000K[0]}][{LOW_20000K[1]}], 1, 8",
     "value": printed.FIRST_20000K[0]},
    {"kind": "sig_digits", "get": GET, "pairs": _pl(PAIRS), "max": 3},
    {"kind": "distinct_rows", "get": GET, "pairs": _pl(_DISTINCT)},
    *({"kind": "equal_rows", "get": GET, "pairs": [[1, j], [2, j], [3, j]], "rows": [0, 1, 2]}
      for j in printed.FIRST[1]),
    {"kind": "readonly", "get": GET},
]


def tables():
    rows = collision.draw(DRAWN, PRINTED, CONSTRAINTS, model, NAME)
    for i in (2, 3):
        for j in printed.FIRST[i]:
            rows[(i, j)] = rows[(1, j)]
    rows.update(printed.CLOSING)
    return rows


def headers():
    t = tables()
    return collision.header(mg_i.ION, "Mg I effective collision strengths: 305 tables on one nine-point temperature\n"
                            "grid, the first 263 in the order i ascending, then j ascending, then the\n"
                            "closing 42 in their own order.",
                            [(p, GRID, t[p]) for p in PAIRS])
