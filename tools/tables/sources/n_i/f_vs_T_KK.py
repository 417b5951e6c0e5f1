"""N I effective collision strengths: `quorel::element::n_i::f_vs_T_KK`.

276 tables of 2 x 15, one for every pair i < j among the terms 0 to 23, on
the temperature grid 5000 to 47000 K; stored in the order i ascending, then
j ascending, the first 169 ((0, 1) to (8, 21)) and the later 107 ((8, 22) to
(22, 23)) each with rules of their own.

The values are stored as the sources give them: although called effective
collision strengths, they are rate coefficients in cm3 s-1 in all but name
(they follow the Boltzmann factor of the transition), from 4.274e-24 to
4.328e-6. Passed to collisional_excitation they give rates many orders of
magnitude off.

Transcribed (tables/sources/n_i/printed/f_vs_T_KK.py): the grid, the eleven tables
printed whole and the single values printed of four others. Modelled: every
other row 1 as the excitation rate coefficient of a smooth effective
collision strength,

    q_ij(T) = 8.629e-6 / (g_i sqrt(T)) Y_ij(T) exp(-(E_j - E_i) / (k T)),
    ln Y_ij = ln A + b x + c x^2 (+ a Gaussian bump in x), x = ln(T / 20000 K),

four digits. The strength A is large for dipole-allowed pairs (parity change,
same spin), smaller for forbidden and smallest for spin-changing pairs,
scaled with sqrt(g_i g_j); b and c give the course each table is assigned
beforehand: a gap small against kT puts the maximum inside the grid, smaller
gaps make the row fall, and the few irregular courses of the later pairs
come from resonance bumps in Y. A two-column maximum (or a repeated first
value) rounds its two columns onto one value. The later tables' strengths
are then scaled, table by table, until their values fill the stated decades.
"""
from __future__ import annotations

import math

import numpy as np

from tables import checks, rng, shapes
from tables.samplers import collision
from tables.checks.rows import boltzmann_factors
from tables.checks.rows import course as stated_course
from tables.constants import K_B as KB
from tables.sources.n_i.printed import f_vs_T_KK as P
from tables.sources.n_i import ion as n_i

NAME = "n_i.f_vs_T_KK"
GETTER = f"{n_i.GET}.f_vs_T_KK"
K = n_i.K
C_RATE = 8.629e-6                         # cm3 s-1 K^1/2
T = np.array(P.T_GRID)
E, G = n_i.E_K, n_i.G_K
PAIRS = [(i, j) for i in range(P.FILLED_TERMS) for j in range(i + 1, P.FILLED_TERMS)]
FIRST = PAIRS[:P.FIRST_PART_TABLES]
LATER = PAIRS[P.FIRST_PART_TABLES:]
PRINTED = {p: list(v) for p, v in P.TABLES_PRINTED.items()}
LN_GRID = math.log(T[-1] / T[0])


def sig4(x: float) -> float:
    return shapes.round_sig(x, P.DIGITS)


def gap(p):
    return E[p[1]] - E[p[0]]


def q_row(p, A, b, c=0.0, bump=None):
    i, _ = p
    x = np.log(T / 20000.0)
    lnY = math.log(A) + b * x + c * x * x
    if bump is not None:
        h, x0, w = bump
        lnY = lnY + h * np.exp(-0.5 * ((x - x0) / w) ** 2)
    q = C_RATE / (G[i] * np.sqrt(T)) * np.exp(lnY) * np.exp(-gap(p) / (KB * T))
    return np.array([sig4(v) for v in q])


# Courses: those the rules count (checks.rows.course), except that a
# modelled row takes equal neighbours only where its course puts them (a
# maximum in two columns, a repeated first value): any other row with equal
# neighbours is "flat" and drawn again.
def course(row) -> str:
    c = stated_course(row)
    return "flat" if c in ("multi", "other") and (np.diff(np.asarray(row, dtype=float)) == 0).any() else c


def strength(p, r) -> float:
    """Y at 20000 K from the kind of transition."""
    ti, tj = n_i.TERMS[p[0]], n_i.TERMS[p[1]]
    allowed = ti.parity != tj.parity
    same_spin = ti.mult is None or tj.mult is None or ti.mult == tj.mult
    base = 3.0 if allowed else 0.8
    if not same_spin:
        base *= 0.08
    return base * math.sqrt(G[p[0]] * G[p[1]]) / 8.0 * math.exp(r.gauss(0.0, 0.6))


def boltzmann_factor(p, row) -> float:
    """The factor the stated rule measures: row times exp((E_j - E_i) / (k T))
    with the k the text states."""
    return float(boltzmann_factors(row, [gap(p)], T, P.BOLTZMANN_K)[0])


def _two_columns(row):
    """Round the maximum's larger neighbour onto it."""
    k = int(np.argmax(row))
    nb = k + 1 if k + 1 < len(row) and (k == 0 or row[k + 1] >= row[k - 1]) else k - 1
    row[nb] = row[k]
    return row


# ---------------------------------------------------------------- first 169
def first_classes():
    cls = {p: course(PRINTED[p]) for p in FIRST if p in PRINTED}
    for p in P.FIRST_PART_STRICTLY_FALLING:
        cls[p] = "fall"
    for p in P.FIRST_PART_TWO_COLUMN_MAXIMUM:
        cls.setdefault(p, "max2")
    cls[P.FIRST_PART_LARGEST_CHANGE[0]] = "rise"
    need = P.FIRST_PART_COURSES["one_maximum"] - sum(c in ("max", "max2") for c in cls.values())
    rest = sorted((p for p in FIRST if p[0] >= 3 and p not in cls), key=gap)
    for p in rest[:need]:
        cls[p] = "max"
    for p in FIRST:
        cls.setdefault(p, "rise")
    return cls


def _first_row(p, cls, r, rho):
    d = gap(p)
    for _ in range(2000):
        A = strength(p, r)
        if cls == "rise":
            bmin = 0.5 - d / (KB * T[-1]) + 0.05
            s = math.log(rho) / LN_GRID
            b = 0.5 - s if r.random() < 0.5 and 0.5 - s >= bmin else 0.5 + s
        elif cls == "fall":
            b = 0.5 - d / (KB * T[0]) - r.uniform(0.05, 0.4)
        elif cls == "max2":
            k = r.randrange(3, 11)
            b = 0.5 - d / (KB * math.sqrt(T[k] * T[k + 1]))
        else:
            low = max(math.log(T[1]), math.log(d / (0.85 * KB)))
            b = 0.5 - d / (KB * math.exp(r.uniform(low, math.log(T[-2]))))
        row = q_row(p, A, b)
        if cls == "max2":
            row = _two_columns(row)
        # the class decided beforehand, the row rules, and room below the
        # block's stated factors (which the whole block is checked against)
        if (course(row) == cls and checks.accepts(ROW_RULES, p, row)
                and boltzmann_factor(p, row) < 0.94 * P.FIRST_PART_FLAT_FACTOR_BELOW
                and row.max() / row.min() < 0.99 * P.FIRST_PART_LARGEST_CHANGE[1]):
            return row
    raise RuntimeError(f"{NAME}: no row for {p} ({cls})")


def _through_ends(p, ends):
    """Y = A T^b through the two printed end values."""
    d = gap(p)
    base = C_RATE / (G[p[0]] * np.sqrt(T)) * np.exp(-d / (KB * T))
    y0, y1 = ends[0] / base[0], ends[14] / base[14]
    b = math.log(y1 / y0) / LN_GRID
    row = np.array([sig4(v) for v in base * y0 * (T / T[0]) ** b])
    row[0], row[14] = ends[0], ends[14]
    return row


# The spread of the Boltzmann-flattened rows: log-uniform from 1.15 to
# 1.15 * 2.78^RHO_SCALE, which puts their median at the stated one.
RHO_SCALE = 0.8


def first_tables():
    r = rng.stream(f"{NAME}.first")
    cls = first_classes()
    out = {}
    for p in FIRST:
        rho = math.exp(r.uniform(math.log(1.15), math.log(3.2)) * RHO_SCALE)
        if p in PRINTED:
            out[p] = np.array(PRINTED[p])
        elif p == P.FIRST_PART_LARGEST_CHANGE[0]:
            out[p] = _through_ends(p, P.VALUES_PRINTED[p])
        else:
            out[p] = _first_row(p, cls[p], r, rho)
    return out


# ---------------------------------------------------------------- later 107
LATER_FIXED = {(9, 10): "fall", (8, 23): "max", (21, 22): "flat"}
# (21, 22): resonance wiggles below 38000 K, then the printed rise into its
# level end (factors on its column 11).
WIGGLES_21_22 = [1.031, 1.006, 0.981, 0.969, 0.975, 0.987, 0.991, 0.984, 0.981, 0.986, 0.993]


def later_targets():
    t = {"rise": P.SECOND_PART_COURSES["strictly_rising"], "fall": P.SECOND_PART_COURSES["strictly_falling"],
         "max": P.SECOND_PART_COURSES["one_maximum"] - P.SECOND_PART_TWO_COLUMN_MAXIMA,
         "max2": P.SECOND_PART_TWO_COLUMN_MAXIMA, "min": P.SECOND_PART_COURSES["one_minimum"],
         "multi": P.SECOND_PART_COURSES["several_turns"],
         "first_repeated": P.SECOND_PART_COURSES["first_repeated_then_falling"]}
    return t


def later_classes(r):
    cls = {p: course(PRINTED[p]) for p in LATER if p in PRINTED}
    cls.update({p: c for p, c in LATER_FIXED.items()})
    left = later_targets()
    for c in cls.values():
        left["multi" if c == "flat" else c] -= 1      # (21, 22) turns more than once before its level end
    free = sorted((p for p in LATER if p not in cls), key=gap)
    for p in free[:left["fall"]]:
        cls[p] = "fall"
    for p in free[len(free) - left["rise"]:]:
        cls[p] = "rise"
    mid = [p for p in free if p not in cls]
    order = list(range(len(mid)))
    r.shuffle(order)
    kinds = ["min"] * left["min"] + ["multi"] * left["multi"] + ["first_repeated"] * left["first_repeated"] \
        + ["max2"] * left["max2"]
    for kind, idx in zip(kinds, order):
        cls[mid[idx]] = kind
    for p in mid:
        cls.setdefault(p, "max")
    return cls


def _later_params(p, cls, r):
    d = gap(p)
    c, bump = 0.0, None
    if cls == "rise":
        b = 0.5 - d / (KB * T[-1]) + r.uniform(0.08, 0.5)
    elif cls == "fall":
        b = 0.5 - d / (KB * T[0]) - r.uniform(0.1, 0.5)
    elif cls in ("max", "max2", "first_repeated"):
        if cls == "max2":
            k = r.randrange(3, 11)
            ts = math.sqrt(T[k] * T[k + 1])
        elif cls == "first_repeated":
            ts = math.sqrt(T[0] * T[1])
        else:
            ts = math.exp(r.uniform(math.log(T[2]), math.log(T[-3])))
        c = -r.uniform(0.15, 0.4) if cls != "first_repeated" else -0.3
        b = 0.5 - d / (KB * ts) - 2 * c * math.log(ts / 20000.0)
    elif cls == "min":
        ts = math.exp(r.uniform(math.log(T[3]), math.log(T[-4])))
        c = r.uniform(0.3, 0.6)
        b = 0.5 - d / (KB * ts) - 2 * c * math.log(ts / 20000.0)
    else:
        b = 0.5 - d / (KB * 15000.0) + r.uniform(-0.3, 0.3)
        bump = (r.uniform(0.25, 0.5) * r.choice([-1, 1]), r.uniform(-0.6, 0.6), r.uniform(0.15, 0.3))
    return b, c, bump


def _shaped(row, cls):
    if cls == "max2":
        return _two_columns(row)
    if cls == "first_repeated":
        row[1] = row[0]
    return row


def _later_ok(p, row, cls):
    # below 1e-10 stand only the three printed values of (12, 22)
    return course(row) == cls and P.SECOND_PART_DECADES[1][0] <= row.min() and checks.accepts(ROW_RULES, p, row)


def _fit_anchored(p):
    anchors = P.VALUES_PRINTED[p]
    if p == (21, 22):
        return np.array([sig4(anchors[11] * x) for x in WIGGLES_21_22] + [anchors[c] for c in range(11, 15)])
    d = gap(p)
    base = C_RATE / (G[p[0]] * np.sqrt(T)) * np.exp(-d / (KB * T))
    cols = sorted(anchors)
    x = np.log(T[cols] / 20000.0)
    y = np.log(np.array([anchors[c] for c in cols]) / base[cols])
    coef = np.polyfit(x, y, min(3, len(cols) - 1))
    row = np.array([sig4(v) for v in base * np.exp(np.polyval(coef, np.log(T / 20000.0)))])
    for c in cols:
        row[c] = anchors[c]
    return row


EDGES = [hi for _, hi, _ in P.SECOND_PART_DECADES[:-1]]
GOAL = [n for _, _, n in P.SECOND_PART_DECADES]
LATER_SCALE = 10.0    # Rydberg-to-Rydberg pairs: strengths ten times those of the first block


def _decades(tables):
    v = np.concatenate(list(tables.values()))
    return np.bincount(np.searchsorted(EDGES, v, side="right"), minlength=len(GOAL))


def later_tables():
    r = rng.stream(f"{NAME}.later")
    cls = later_classes(r)
    out, par = {}, {}
    for p in LATER:
        if p in PRINTED:
            out[p] = np.array(PRINTED[p])
        elif p in P.VALUES_PRINTED:
            out[p] = _fit_anchored(p)
        else:
            for _ in range(4000):
                A = strength(p, r) * LATER_SCALE
                b, c, bump = _later_params(p, cls[p], r)
                row = _shaped(q_row(p, A, b, c, bump), cls[p])
                if _later_ok(p, row, cls[p]):
                    out[p], par[p] = row, (A, b, c, bump)
                    break
            else:
                raise RuntimeError(f"{NAME}: no row for {p} ({cls[p]})")
    # scale the modelled strengths until the values fill the decades
    free = sorted(par)
    dist = int(np.abs(_decades(out) - GOAL).sum())
    for _ in range(40000):
        if dist == 0:
            break
        p = free[r.randrange(len(free))]
        A, b, c, bump = par[p]
        A2 = A * math.exp(r.gauss(0.0, 0.35))
        row = _shaped(q_row(p, A2, b, c, bump), cls[p])
        if not _later_ok(p, row, cls[p]):
            continue
        old, out[p] = out[p], row
        d2 = int(np.abs(_decades(out) - GOAL).sum())
        if d2 <= dist:
            dist, par[p] = d2, (A2, b, c, bump)
        else:
            out[p] = old
    if dist:
        raise RuntimeError(f"{NAME}: the later values miss the decades by {dist}")
    return out, cls


def _row_rules():
    """The rules a single modelled row is accepted by: the value range of its
    block (whose bounds belong to the printed extreme tables) and the digits."""
    F = GETTER
    out = [{"kind": "sig_digits", "get": F, "pairs": [list(p) for p in PAIRS], "max": P.DIGITS}]
    for block, (lo, hi) in ((FIRST, P.FIRST_PART_RANGE), (LATER, P.SECOND_PART_RANGE)):
        out.append({"kind": "range", "get": F, "pairs": [list(p) for p in block], "min": lo[0], "max": hi[0],
                    "min_at": [[*lo[1], lo[2]]], "max_at": [[*hi[1], hi[2]]]})
    return out


ROW_RULES = _row_rules()
FIRST_TABLES = first_tables()
LATER_TABLES, LATER_CLASSES = later_tables()
TABLES = {**FIRST_TABLES, **LATER_TABLES}


# -------------------------------------------------------------------- headers
def headers():
    entries = [(p, P.T_GRID, [float(v) for v in TABLES[p]]) for p in PAIRS]
    return collision.header(n_i.ION, "N I effective collision strengths (rate coefficients in all but name): the\n"
                            "276 tables among the terms 0 to 23 on one grid of 15 temperatures, in the\n"
                            "order i ascending, then j ascending.",
                            entries)


# ---------------------------------------------------------------- constraints
def _constraints():
    F = GETTER
    allp = [list(p) for p in PAIRS]
    first, later = [list(p) for p in FIRST], [list(p) for p in LATER]
    out = [
        {"kind": "entry_shapes", "get": F, "dims": [K, K], "cells": allp, "shape": [2, 15], "other": [2, 0]},
        {"kind": "readonly", "get": F},
        {"kind": "equal", "get": F, "pairs": allp, "row": 0, "value": P.T_GRID},
        *ROW_RULES,
    ]
    for p, row in P.TABLES_PRINTED.items():
        out.append({"kind": "equal", "get": F, "pairs": [list(p)], "value": row})
    for p, vals in P.VALUES_PRINTED.items():
        out.append({"kind": "equal", "get": F, "at": f"[{p[0]}][{p[1]}], 1, {sorted(vals)}",
                    "value": [vals[c] for c in sorted(vals)]})
    # courses of the first block, as stated: which fall, which hold their
    # maximum in two columns, and how many of each
    c1 = P.FIRST_PART_COURSES
    two = P.FIRST_PART_TWO_COLUMN_MAXIMUM
    out.append({"kind": "course", "get": F, "pairs": first,
                "counts": {"rise": c1["strictly_rising"], "fall": c1["strictly_falling"],
                           "max": c1["one_maximum"] - len(two), "max2": len(two)},
                "members": {"fall": [list(p) for p in P.FIRST_PART_STRICTLY_FALLING],
                            "max2": [list(p) for p in two]}})
    out.append({"kind": "grid_factor", "get": F, "pairs": first, "temperatures": P.T_GRID,
                "energies": f"{n_i.GET}.E_K", "k": P.BOLTZMANN_K, "max": P.FIRST_PART_FLAT_FACTOR_BELOW,
                "median": P.FIRST_PART_FLAT_FACTOR_MEDIAN, "sig": 2})
    pair, factor = P.FIRST_PART_LARGEST_CHANGE
    out.append({"kind": "grid_factor", "get": F, "pairs": first, "largest_at": list(pair),
                "largest": factor, "sig": 2})
    # courses of the later block, as stated: counts only, the text names no
    # member (the equal last values of (21, 22) are printed values)
    c2 = P.SECOND_PART_COURSES
    out.append({"kind": "course", "get": F, "pairs": later,
                "counts": {"rise": c2["strictly_rising"], "fall": c2["strictly_falling"],
                           "max": c2["one_maximum"] - P.SECOND_PART_TWO_COLUMN_MAXIMA,
                           "max2": P.SECOND_PART_TWO_COLUMN_MAXIMA, "min": c2["one_minimum"],
                           "multi": c2["several_turns"],
                           "first_repeated": c2["first_repeated_then_falling"]}})
    # the decades of the later values, counted from below
    below = 0
    for (_, hi, n) in P.SECOND_PART_DECADES[:-1]:
        below += n
        out.append({"kind": "count", "get": F, "pairs": later, "op": "<", "than": hi, "count": below})
    return out


def _check_data():
    assert len(PAIRS) == P.TABLES and set(TABLES) == set(PAIRS)


_check_data()
CONSTRAINTS = _constraints()
