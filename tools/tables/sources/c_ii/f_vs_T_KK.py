"""C II effective collision strengths: `quorel::element::c_ii::f_vs_T_KK`.

273 tables of 2 x 11, one per pair i < j among the terms 0 to 23 but the
three pairs of the quartet 2p3 4So with the doublet S terms, stored in the
order i ascending, then j ascending, all on one temperature grid.

Transcribed (tables/sources/c_ii/printed/f_vs_T_KK.py): the grid, the pairs, the
five rows printed in full and the two extremes of all values. Modelled:
every other row 1, by the kind of transition, rounded to three significant
digits and kept strictly inside the printed extremes:
- dipole-allowed pairs (parity change, same spin) with an oscillator
  strength: the van Regemorter form 14.5 g_i f_ij (Ry / dE) P(dE / kT) with
  P(y) = 0.2 + 0.2757 e^y E1(y), rising with T (the amplitude capped at 400
  so that close Rydberg pairs stay below the largest printed value);
- spin-changing pairs (exchange): a level of 0.05 sqrt(g_i g_j) that falls
  as (1 + T / T_c)^-beta above T_c = 4e4 to 2.5e5 K;
- other pairs (forbidden, same spin): a slow power law T^alpha, |alpha| <=
  0.18, at 0.08 sqrt(g_i g_j);
- the level pairs of one term pair: one row for the family in proportion
  to the statistical weights (samplers.collision), the printed member's
  where it has one (4d 2D4 - 4f 2Fo from 4d 2D6 - 4f 2Fo, 2Po - 4P3/2,5/2
  from 2Po - 4P1/2).
A seeded log-normal scatter of the levels (one stream per table) stands for
the spread of the sources; the family sampler (samplers/collision.py)
redraws a row until every rule that selects its pair accepts it.
"""
from __future__ import annotations

import functools
import math

from tables import term_names
from tables.constants import K_B
from tables.samplers import collision
from tables.sources.c_ii.printed import f_vs_T_KK as P
from tables.sources.c_ii import ion as c_ii

NAME = "c_ii.f_vs_T_KK"
GETTER = f"{c_ii.ION.get}.f_vs_T_KK"
K = c_ii.ION.K
GRID = P.GRID
PAIRS = [(i, j) for i in range(24) for j in range(i + 1, 24) if (i, j) not in P.EMPTY_PAIRS]
assert len(PAIRS) == P.N_TABLES and K == P.K and c_ii.STRUCTURE[:24] == P.TERMS

RY = 13.605693122994  # eV


def _e1_scaled(y: float) -> float:
    """e^y E1(y): the series below 1, the continued fraction above."""
    if y < 1.0:
        acc, t = 0.0, 1.0
        for k in range(1, 40):
            t *= -y / k
            acc -= t / k
        return math.exp(y) * (-0.5772156649015329 - math.log(y) + acc)
    f = 0.0
    for k in range(60, 0, -1):
        f = k / (1 + k / (y + f))
    return 1.0 / (y + f)


def _row(i: int, j: int, r, terms, f) -> list[float]:
    E, g = c_ii.E_K, c_ii.G_K
    a, b = terms[i], terms[j]
    dE = E[j] - E[i]
    spin = a.mult is not None and b.mult is not None and a.mult != b.mult
    allowed = a.parity is not None and b.parity is not None and a.parity != b.parity and not spin
    f_ij = f.get((i, j), 0.0)
    if allowed and f_ij > 1e-4:
        A = min(14.5 * g[i] * f_ij * RY / dE, 400.0) * 10 ** r.gauss(0, 0.15)
        raw = [A * (0.2 + 0.2757 * _e1_scaled(dE / (K_B * T))) for T in GRID]
    elif spin:
        A = 0.05 * math.sqrt(g[i] * g[j]) * 10 ** r.gauss(0, 0.35)
        T_c, beta = 10 ** r.uniform(4.6, 5.4), r.uniform(0.5, 1.0)
        raw = [A / (1 + T / T_c) ** beta for T in GRID]
    else:
        A = 0.08 * math.sqrt(g[i] * g[j]) * 10 ** r.gauss(0, 0.35)
        alpha = r.uniform(-0.12, 0.18)
        raw = [A * (T / 1e4) ** alpha for T in GRID]
    return raw


@functools.lru_cache(maxsize=None)
def tables() -> dict:
    """Row 1 of every table: {(i, j): list of 11 floats}."""
    terms = [term_names.parse(n) for n in c_ii.STRUCTURE]
    f = c_ii.f_values()
    shared = collision.level_weights(c_ii.STRUCTURE, PAIRS, digits="g")
    return collision.draw(PAIRS, dict(P.ROWS), CONSTRAINTS, lambda pair, r: _row(*pair, r, terms, f), NAME,
                          shared=shared, left=LEFT)


# Level pairs whose rules refuse their family's row, and the (split term,
# partner) combinations that cannot share by 2J + 1: none.
LEFT: dict = {}
FORBIDDEN: dict = {}


def headers():
    t = tables()
    return collision.header(c_ii.ION, "C II effective collision strengths: the 273 tables among the terms 0 to 23,\n"
                            "in the order i ascending, then j ascending, all on one temperature grid.",
                            [(p, GRID, t[p]) for p in PAIRS])


def _constraints():
    every = [list(p) for p in PAIRS]
    (i0, j0), c0, _ = P.MIN
    (i1, j1), c1, _ = P.MAX
    out = [
        {"kind": "entry_shapes", "get": GETTER, "dims": [K, K], "cells": every, "shape": [2, 11], "other": [2, 0]},
        {"kind": "readonly", "get": GETTER},
        {"kind": "equal", "get": GETTER, "pairs": every, "row": 0, "value": GRID},
        {"kind": "sig_digits", "get": GETTER, "pairs": every, "min": P.SIG_DIGITS_MIN, "max": P.SIG_DIGITS_MAX},
        {"kind": "range", "get": GETTER, "pairs": every, "min": P.MIN[2], "max": P.MAX[2],
         "min_at": [[i0, j0, c0]], "max_at": [[i1, j1, c1]]},
    ]
    for (i, j), v in P.ROWS.items():
        out.append({"kind": "equal", "get": GETTER, "at": f"[{i}][{j}], 1, :", "value": v})
    return out


CONSTRAINTS = _constraints()
