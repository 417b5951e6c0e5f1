"""Fe II effective collision strengths: `quorel::element::fe_ii::f_vs_T_KK`.

618 tables of 2 x 11, stored at [i][j], i < j, in fill order (printed
values in tables/sources/fe_ii/printed/f_vs_T_KK.py):
- group 1, the 23 low terms among themselves (no sextet-doublet pair), on
  the grid to 20000 K (213);
- group 2, 14 low sextets and quartets with the 18 upper quartets, and
  group 3, the upper quartets among themselves, on the grid to 35000 K
  (252 + 153).

Transcribed: both grids, the 100 rows printed in full and the single values
printed for others. Modelled: every other row 1, a smooth broken power law
in log T (samplers/collision) with a shape class drawn beforehand so that
the stated class counts hold by group and by stretch of the fill order,
rounded to three significant digits and redrawn until it meets every rule
(CONSTRAINTS). Groups 2 and 3 step first from 1000 K to 3000 K as the final
term sets: the 4p terms 40-45 (3P2 and 3H parents) jump by 40-70 % (a
near-threshold resonance that the Maxwellian average reaches) and then
change slowly; the terms 48 and above fall slightly and then vary slowly.
Levels follow the parents: a 4s and a 4p term of the same parent (the
4s -> 4p dipole jump of one electron) and two 4p terms of one parent are
strongest; other pairs are weaker, the levels drawn log-uniformly inside
the bounds the rules set for the pair. The forbidden transitions among the
even low terms of 3d6 4s and 3d7 stand at the level of the printed ones of
their kind (the same two configurations and multiplicities, KIN) at
10000 K, within 0.15 dex.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng
from tables.checks import sig_digits
from tables.checks.rows import strict, tie_class
from tables.sources.fe_ii.printed import ion as FP
from tables.sources.fe_ii.printed import f_vs_T_KK as P
from tables.samplers import collision
from tables.sources.fe_ii import ion as fe_ii

NAME = "fe_ii.f_vs_T_KK"
GETTER = f"{fe_ii.ION.get}.f_vs_T_KK"
K = fe_ii.ION.K


def fill_order():
    """(pair, group) in fill order, each pair stored at [min][max]."""
    low, up = P.LOW, P.UPPER
    bad = {(s, d) for s in P.SEXTETS for d in P.DOUBLETS}
    out = [((a, b), 1) for k, a in enumerate(low) for b in low[k + 1:] if (a, b) not in bad and (b, a) not in bad]
    out += [((a, b), 2) for a in P.LOW_TO_UPPER for b in up]
    out += [((a, b), 3) for k, a in enumerate(up) for b in up[k + 1:]]
    return [((min(p), max(p)), g) for p, g in out]


ORDER = fill_order()
PAIRS = [p for p, _ in ORDER]
GROUP = dict(ORDER)
STORE = {p: n for n, p in enumerate(PAIRS, 1)}
assert len(PAIRS) == P.TABLES == len(STORE)


def grid(pair):
    return P.GRID_20 if GROUP[pair] == 1 else P.GRID_35


def stretch(s, group=None):
    lo, hi = s["stores"]
    return [p for p in PAIRS[lo - 1:hi] if group is None or GROUP[p] == group]


def parent(k):
    """(parent term, outer shell) of a 3d6 nl term; (None, None) otherwise."""
    t = FP.MEMBERS[k].split("_")
    return (t[3], t[4]) if t[2] == "3d6" else (None, None)


def same_parent(i, j):
    return parent(i)[0] is not None and parent(i)[0] == parent(j)[0]


G1 = [p for p in PAIRS if GROUP[p] == 1]
G2 = [p for p in PAIRS if GROUP[p] == 2]
G3 = [p for p in PAIRS if GROUP[p] == 3]
A, B, C, E = stretch(P.STRETCH_A), stretch(P.STRETCH_B), stretch(P.STRETCH_C), stretch(P.STRETCH_E)
C20, C35 = [p for p in C if GROUP[p] == 1], [p for p in C if GROUP[p] > 1]
E2, E3 = [p for p in E if GROUP[p] == 2], [p for p in E if GROUP[p] == 3]
F4045 = [p for p in G2 + G3 if p[1] in P.FIRST_STEP_40_45[0]]
F48 = [p for p in G2 + G3 if p[1] >= 48]
F3033 = [p for p in G2 + G3 if p[1] in P.FIRST_STEP_30_33[0]]
DIFF_2 = [p for p in G2 if not same_parent(*p)]
SAME_3 = [p for p in G3 if same_parent(*p)]
OTHER_3 = [p for p in G3 if not same_parent(*p)]
assert len(F4045) == P.FIRST_STEP_40_45[1] and len(F48) == P.FIRST_STEP_48_UP[0] and len(SAME_3) == 15
SPREAD_NAMED = dict(P.SPREADS)
SPREAD_NAMED[P.SPREAD_OTHERS[0]] = P.SPREAD_OTHERS[1]
A6S_Q = [(min(P.A6S, q), max(P.A6S, q)) for q in P.A6S_QUARTETS]

# Values held at single places, and the tables that carry a stated extreme:
# {pair: {column: value}}.
PRINTED_POINTS = {**P.POINTS, **P.TWIN_ENDS, **P.STRETCH_B["points"]}
FIXED = {p: dict(v) for p, v in PRINTED_POINTS.items()}


def _fix(pair, cols, value):
    FIXED.setdefault(pair, {}).update({c: value for c in cols})


for _, lo, hi in P.STRETCH_E_BY_LOWER.values():
    for p, cols, v in (lo, hi):
        if p not in P.ROWS:
            _fix(p, cols, v)
for (p, col, v) in (P.STRETCH_C["min_35"],):
    _fix(p, [col], v)
_fix(P.DIFFERENT_PARENT_MAX_2[0], [6], P.DIFFERENT_PARENT_MAX_2[1])
# The example values that no printed table holds, each set at a column
# that its table passes close to: 7.0 (the list), 0.25 (stores 20-77),
# 0.0304 (stores 78-144).
EXAMPLE_AT = {(0, 24): {2: 7.0}, (2, 27): {0: 0.25}, (8, 26): {5: 0.0304}}
for p, cols in EXAMPLE_AT.items():
    for col, v in cols.items():
        _fix(p, [col], v)
# The stated maxima of the two smallest group-3 tables not printed, held
# where their shapes put them: (40, 61), falling (a final term of 48 and
# above), at 1000 K; (40, 44) at 3000 K, after the first step of the finals
# 40-45 and before its slow fall.
SMALLEST_3_MAX_AT = {(40, 61): 0, (40, 44): 1}
for p, col in SMALLEST_3_MAX_AT.items():
    _fix(p, [col], P.SMALLEST_3[p])
# Stated spreads: monotone rows between their end values.
FIXED[(12, 27)] = {0: 0.1, 10: 2.9}
FIXED[(17, 28)] = {0: 0.25, 10: 6.1}
FIXED[(8, 11)] = {0: 0.00456, 10: 0.0006}
# First steps at the stated bounds: (pair, 1000 K value, 3000 K value).
STEP_ENDS = {
    "40_45_lo": ((2, 40), 0.1, 0.138), "E_40_45_lo": ((32, 43), 0.5, 0.723), "E_40_45_hi": ((33, 44), 0.35, 0.59),
    "E_other_lo": ((26, 32), 1.0, 0.967), "E_other_hi": ((28, 32), 0.116, 0.15),
    "E_exception": (P.STRETCH_E["first_step_exception"][0], 0.28, 0.43), "30_33_hi": ((3, 32), 0.1, 0.19),
    "48_lo": ((1, 48), 2.24, 2.23), "48_hi": ((1, 53), 1.06, 1.03),
}
for p, a, b in STEP_ENDS.values():
    assert p not in P.ROWS
    FIXED.setdefault(p, {}).update({0: a, 1: b})


# The largest factor between neighbours of the whole list, that of the
# first step of (9, 11); every other step stays below it.
STEP_LARGEST = P.ROWS[P.STEP_MAX_AT[0]][P.STEP_MAX_AT[1] + 1] / P.ROWS[P.STEP_MAX_AT[0]][P.STEP_MAX_AT[1]]


def _p(ps):
    return [list(p) for p in ps]


def _constraints():
    g1_others = [p for p in G1 if p not in SPREAD_NAMED and p != (11, 26)]
    out = [
        {"kind": "entry_shapes", "get": GETTER, "dims": [K, K], "cells": _p(PAIRS), "shape": [2, 11],
         "other": [2, 0]},
        {"kind": "equal", "get": GETTER, "pairs": _p(G1), "row": 0, "value": P.GRID_20},
        {"kind": "equal", "get": GETTER, "pairs": _p(G2 + G3), "row": 0, "value": P.GRID_35},
        {"kind": "readonly", "get": GETTER},
        {"kind": "sig_digits", "get": GETTER, "pairs": _p(PAIRS), "max": P.DIGITS},
        {"kind": "sig_figure_counts", "get": GETTER, "pairs": _p(PAIRS), "counts": P.SIG_FIGURES},
        {"kind": "distinct_rows", "get": GETTER, "pairs": _p(PAIRS)},
        {"kind": "neighbour_ratio", "get": GETTER, "pairs": _p(PAIRS), "max": P.STEP_MAX, "sig": 3},
        {"kind": "neighbour_ratio", "get": GETTER, "pairs": [list(P.STEP_MAX_AT[0])], "where": P.STEP_MAX_AT[1]},
        {"kind": "neighbour_ratio", "get": GETTER, "pairs": _p(p for p in PAIRS if p != P.STEP_MAX_AT[0]),
         "max": STEP_LARGEST, "strict": True},
        {"kind": "range", "get": GETTER, "pairs": _p(PAIRS), "min": P.VALUE_MIN[2], "max": P.VALUE_MAX[2],
         "min_at": [[*P.VALUE_MIN[0], P.VALUE_MIN[1]]], "max_at": [[*P.VALUE_MAX[0], P.VALUE_MAX[1]]]},
        {"kind": "range", "get": GETTER, "pairs": _p(p for p in PAIRS if p not in P.BELOW_5E4), "min": 5e-4},
        {"kind": "reaches", "get": GETTER, "pairs": _p(P.BELOW_5E4), "min_below": 5e-4},
        {"kind": "range", "get": GETTER, "pairs": _p(p for p in PAIRS if p not in P.RISES_THROUGHOUT),
         "max": P.OTHERS_MAX},
        {"kind": "range", "get": GETTER, "pairs": _p(A6S_Q), "max": math.nextafter(P.A6S_QUARTET_MAX, 0.0)},
        {"kind": "spread", "get": GETTER, "pairs": _p(g1_others), "max": P.SPREAD_OTHERS[1], "sig": 2},
    ]
    for p, s in SPREAD_NAMED.items():
        sig = len(repr(s).replace(".", "").rstrip("0").lstrip("0"))
        out.append({"kind": "spread", "get": GETTER, "pairs": [list(p)], "min": s, "max": s, "sig": sig})
    for g, grp in ((1, G1), (2, G2), (3, G3)):
        (mp, mc, mv), (xp, xc, xv) = P.GROUP_MIN[g], P.GROUP_MAX[g]
        out += [
            {"kind": "range", "get": GETTER, "pairs": _p(grp), "min": mv, "max": xv, "min_at": [[*mp, mc]],
             "max_at": [[*xp, xc]]},
            {"kind": "tie_shape_class", "get": GETTER, "pairs": _p(grp), "counts": P.SHAPES[g]},
        ]
    b = P.STRETCH_B
    out += [
        {"kind": "tie_shape_class", "get": GETTER, "pairs": _p(B), "counts": b["shapes"],
         "members": {"rise": _p(b["rise"])}},
        {"kind": "tie_shape_class", "get": GETTER, "pairs": _p(E3), "counts": P.STRETCH_E_GROUP_3},
        {"kind": "tie_shape_class", "get": GETTER, "pairs": _p(E2), "counts": P.STRETCH_E_GROUP_2},
        {"kind": "tie_shape_class", "get": GETTER, "pairs": _p(E),
         "counts": {"fall": P.STRETCH_E["fall"], "rise": P.STRETCH_E["rise"], "turning": P.STRETCH_E["turning"]},
         "strict": {"fall": P.STRETCH_E["falls_every_step"], "rise": P.STRETCH_E["rises_every_step"]}},
    ]
    (rp, rv), least = b["rises_most"], P.STRETCH_E["spreads_least"]
    out += [
        {"kind": "turns", "get": GETTER, "pairs": _p(B + C), "max": b["turns_max"]},
        {"kind": "step_factor", "get": GETTER, "pairs": _p(B), "cols": [0, 10], "max": rv, "sig": 2},
        {"kind": "step_factor", "get": GETTER, "pairs": [list(rp)], "cols": [0, 10], "min": rv, "sig": 2},
        {"kind": "spread", "get": GETTER, "pairs": _p(p for p in E if p != least),
         "min": math.nextafter(max(P.ROWS[least]) / min(P.ROWS[least]), math.inf)},
    ]
    for s, ps in ((P.STRETCH_A, A), (P.STRETCH_B, B)):
        (mp, mc, mv), (xp, xc, xv) = s["min"], s["max"]
        out.append({"kind": "range", "get": GETTER, "pairs": _p(ps), "min": mv, "max": xv,
                    "min_at": [[*mp, mc]], "max_at": [[*xp, xc]]})
    c = P.STRETCH_C
    for ps, lo, hi in ((C20, c["min_20"], c["max_20"]), (C35, c["min_35"], c["max_35"])):
        out.append({"kind": "range", "get": GETTER, "pairs": _p(ps), "min": lo[2], "max": hi[2],
                    "min_at": [[*lo[0], lo[1]]], "max_at": [[*hi[0], hi[1]]]})
    out += [
        {"kind": "range", "get": GETTER, "pairs": _p(p for p in C20 if p not in c["only_100_up"]),
         "max": math.nextafter(100.0, 0.0)},
        {"kind": "range", "get": GETTER, "pairs": _p(p for p in C20 if p not in c["only_below_1e3"]), "min": 0.001},
        {"kind": "reaches", "get": GETTER, "pairs": _p(c["only_below_1e3"]), "min_below": 0.001},
        # The longest run of equal neighbours of stores 145-347, seven, is that
        # of (1, 61) alone.
        {"kind": "longest_run", "get": GETTER, "pairs": _p(C), "max": c["equal_run_max"][1]},
        {"kind": "longest_run", "get": GETTER, "pairs": _p(p for p in C if p != c["equal_run_max"][0]),
         "max": c["equal_run_max"][1] - 1},
    ]
    finals, _, lo, hi = P.FIRST_STEP_40_45
    e = P.STRETCH_E
    e4045 = [p for p in E if p[1] in finals]
    e_other = [p for p in E if p[1] not in finals]
    out += [
        {"kind": "step_factor", "get": GETTER, "pairs": _p(F4045), "cols": [0, 1], "min": lo, "max": hi, "sig": 3,
         "later": P.LATER_STEP_40_45},
        {"kind": "step_factor_extremes", "get": GETTER, "pairs": _p(F4045), "cols": [0, 1], "min": lo, "max": hi,
         "sig": 3},
        {"kind": "step_factor", "get": GETTER, "pairs": _p(F48), "cols": [1, 0], "excess": True,
         "min": P.FIRST_STEP_48_UP[1], "max": P.FIRST_STEP_48_UP[2], "sig": 2},
        {"kind": "step_factor_extremes", "get": GETTER, "pairs": _p(F48), "cols": [1, 0], "excess": True,
         "min": P.FIRST_STEP_48_UP[1], "max": P.FIRST_STEP_48_UP[2], "sig": 2},
        {"kind": "step_factor", "get": GETTER, "pairs": _p(F3033), "cols": [0, 1], "min": P.FIRST_STEP_30_33[1],
         "sig": 2},
        {"kind": "step_factor", "get": GETTER, "pairs": _p(F3033), "cols": [0, 1], "max": P.FIRST_STEP_30_33[2],
         "sig": 3},
        {"kind": "step_factor_extremes", "get": GETTER, "pairs": _p(F3033), "cols": [0, 1],
         "min": P.FIRST_STEP_30_33[1], "sig": 2},
        {"kind": "step_factor_extremes", "get": GETTER, "pairs": _p(F3033), "cols": [0, 1],
         "max": P.FIRST_STEP_30_33[2], "sig": 3},
    ]
    for ps, (n, a, z) in ((e4045, e["first_step_40_45"]), (e_other, e["first_step_other"])):
        assert len(ps) == n
        ps = [p for p in ps if p != e["first_step_exception"][0]]
        out += [{"kind": k, "get": GETTER, "pairs": _p(ps), "cols": [0, 1], "min": a, "max": z, "sig": 4}
                for k in ("step_factor", "step_factor_extremes")]
    xp, xf = e["first_step_exception"]
    out.append({"kind": "step_factor", "get": GETTER, "pairs": [list(xp)], "cols": [0, 1], "min": xf, "max": xf,
                "sig": 4})
    t0 = [p for p in G2 if p[0] == P.FLAT_FROM_0[0] and p[1] >= P.FLAT_FROM_0[1]]
    out.append({"kind": "spread", "get": GETTER, "pairs": _p(t0), "max": 1.0 + P.FLAT_FROM_0[2]})
    # Parents.
    out += [
        {"kind": "reaches", "get": GETTER, "pairs": _p(P.SAME_PARENT_AT_LEAST_20), "max_at_least": 20.0},
        {"kind": "range", "get": GETTER, "pairs": _p(DIFF_2), "max": P.DIFFERENT_PARENT_MAX_2[1],
         "max_at": [[*P.DIFFERENT_PARENT_MAX_2[0], 6]]},
        {"kind": "range", "get": GETTER, "pairs": _p(SAME_3), "min": P.SAME_PARENT_RANGE_3[0],
         "max": P.SAME_PARENT_RANGE_3[1]},
        {"kind": "range", "get": GETTER, "pairs": _p(OTHER_3), "max": P.DIFFERENT_PARENT_MAX_3},
        {"kind": "reaches", "get": GETTER, "pairs": _p(p for p in G3 if p not in P.SMALLEST_3),
         "max_above": max(P.SMALLEST_3.values())},
    ]
    for p, v in P.SMALLEST_3.items():
        out += [{"kind": "range", "get": GETTER, "pairs": [list(p)], "max": v},
                {"kind": "extremes", "get": GETTER, "at": f"[{p[0]}][{p[1]}], 1, :", "max": v}]
    out.append({"kind": "range", "get": GETTER, "pairs": _p(p for p in G2 if p not in P.SAME_PARENT_AT_LEAST_20),
                "max": math.nextafter(20.0, 0.0)})
    stretches = {"list": PAIRS, "A": A, "B": B, "D": stretch(P.STRETCH_D)}
    for key, values in P.EXAMPLES.items():
        for v in values:
            out.append({"kind": "count_between", "get": GETTER, "pairs": _p(stretches[key]), "lo": v, "hi": v,
                        "min": 1, "max": 11 * len(stretches[key])})
    # The pairs of stores 78-144 join terms printed with their energies to
    # six decimals: the closest in energy of them, and its gap.
    (a, b), gap = P.STRETCH_B_CLOSEST
    out.append({"kind": "pair_gaps", "get": f"{fe_ii.ION.get}.E_K", "gaps": _p(B), "smallest_at": [a, b],
                "min": gap - 1e-6, "max": gap + 1e-6})
    for i, (n, (lp, lc, lv), (hp, hc, hv)) in P.STRETCH_E_BY_LOWER.items():
        ps = [p for p in E if p[0] == i]
        assert len(ps) == n
        out.append({"kind": "range", "get": GETTER, "pairs": _p(ps), "min": lv, "max": hv,
                    "min_at": [[*lp, c] for c in lc], "max_at": [[*hp, c] for c in hc]})
    for p, v in P.ROWS.items():
        out.append({"kind": "equal", "get": GETTER, "at": f"[{p[0]}][{p[1]}], 1, :", "value": v})
    for p, cols in FIXED.items():
        if p in PRINTED_POINTS:
            for col, v in cols.items():
                out.append({"kind": "equal", "get": GETTER, "at": f"[{p[0]}][{p[1]}], 1, {col}", "value": v})
    # A value printed at some columns of a table stands at those columns
    # only (6.27 at the five temperatures from 15000 K on, not before).
    for p, cols in {**P.POINTS, **P.STRETCH_B["points"]}.items():
        for v in set(cols.values()):
            out.append({"kind": "count", "get": GETTER, "at": f"[{p[0]}][{p[1]}], 1, :", "op": "==", "than": v,
                        "count": sum(1 for x in cols.values() if x == v)})
    return out


CONSTRAINTS = _constraints()


# -- shape classes -----------------------------------------------------------

def _first(pair):
    """How the row must step first: "up" (finals 40-45), "down" (48 and
    above), None (free: group 1 and the finals 30, 32, 33)."""
    if GROUP[pair] == 1:
        return None
    return "up" if pair[1] in P.FIRST_STEP_40_45[0] else "down" if pair[1] >= 48 else None


ALLOWED = {"up": ("rise", "max", "multi"), "down": ("fall", "min", "multi"), None: ("fall", "rise", "max", "min",
                                                                                      "multi")}
# Classes the fixed values leave to a table.
PRESET = {(42, 52): "fall", (26, 61): "fall", (44, 68): "fall", (50, 71): "fall", (53, 68): "min",
          (33, 58): "min", (58, 60): "fall", (25, 52): "fall", (26, 30): "fall", (27, 30): "max",
          (28, 30): "rise", (30, 33): "max", (33, 40): "max", (40, 50): "fall", (42, 50): "fall",
          (43, 68): "fall", (44, 45): "max", (45, 53): "fall", (48, 50): "fall", (48, 53): "fall",
          (50, 52): "fall", (52, 61): "fall", (52, 53): "fall", (53, 71): "fall", (12, 27): "rise",
          (17, 28): "rise", (8, 11): "fall", (5, 6): "rise", (7, 27): "rise", (12, 40): "rise",
          (26, 32): "fall", (28, 32): "rise", (3, 32): "rise", (27, 33): "max", (6, 28): "fall", (7, 28): "fall",
          (10, 43): "max", (40, 44): "max"}
# Tables that hold their largest value at an inner column: the turn there.
PEAK = {(10, 43): 6, (30, 33): 5, (44, 45): 5}
# Tables that fall far after their first step.
DEEP = {(33, 40)}


def _assign(pairs, counts, r, order=("rise", "max", "multi", "min", "fall")):
    """Classes for `pairs` (printed and preset ones counted first) meeting
    `counts`; a class goes to the tables whose first step allows it, those
    allowing fewest classes first."""
    got = {}
    left = dict(counts)
    for p in pairs:
        cls = tie_class(P.ROWS[p]) if p in P.ROWS else PRESET.get(p)
        if cls is not None:
            got[p] = cls
            if "turning" in left and cls in ("max", "min", "multi"):
                left["turning"] -= 1
            else:
                left[cls] -= 1
    free = [p for p in pairs if p not in got]
    r.shuffle(free)
    free.sort(key=lambda p: len(ALLOWED[_first(p)]))
    for cls in order:
        if cls not in left:
            continue
        cands = [p for p in free if p not in got and (cls == "turning" or cls in ALLOWED[_first(p)])]
        rank = {"up": 0, None: 1, "down": 2} if cls in ("rise", "max", "multi") else {"down": 0, None: 1, "up": 2}
        cands.sort(key=lambda p: rank[_first(p)])
        if len(cands) < left[cls] or left[cls] < 0:
            raise RuntimeError(f"{NAME}: no room for {left[cls]} tables of class {cls}")
        for p in cands[:left[cls]]:
            got[p] = cls
    assert all(p in got for p in pairs), [p for p in pairs if p not in got][:5]
    return got


@functools.lru_cache(maxsize=None)
def classes() -> dict:
    r = rng.stream(NAME + "/classes")
    out = {}
    # Stretch 401-606 first: its group-2 part by fall/rise/turning, its group-3 part by class.
    e2 = _assign(E2, P.STRETCH_E_GROUP_2, r, ("rise", "fall", "turning"))
    for p, cls in e2.items():
        if cls == "turning":
            cls = {"up": "max", "down": "min"}.get(_first(p)) or r.choice(["max", "min"])
        out[p] = cls
    out.update(_assign(E3, P.STRETCH_E_GROUP_3, r))
    out.update(_assign(B, P.STRETCH_B["shapes"], r))
    for g, grp in ((1, G1), (2, G2), (3, G3)):
        done = [p for p in grp if p in out]
        left = {k: n - sum(1 for p in done if out[p] == k) for k, n in P.SHAPES[g].items()}
        rest = [p for p in grp if p not in out]
        out.update(_assign(rest, left, r))
    # Which of the falling and rising tables of 401-606 step at every column.
    strict_n = {"fall": P.STRETCH_E["falls_every_step"], "rise": P.STRETCH_E["rises_every_step"]}
    strict_of = {}
    for cls, n in strict_n.items():
        ps = [p for p in E if out[p] == cls]
        shown = [p for p in ps if p in P.ROWS]
        for p in shown:
            strict_of[p] = strict(P.ROWS[p])
        n -= sum(strict_of[p] for p in shown)
        free = [p for p in ps if p not in P.ROWS and not any(c > 1 and v == FIXED.get(p, {}).get(c - 1)
                                                            for c, v in FIXED.get(p, {}).items())]
        r.shuffle(free)
        for k, p in enumerate(free):
            strict_of[p] = k < n
        for p in ps:
            strict_of.setdefault(p, False)
    return out, strict_of


# -- the model ---------------------------------------------------------------

def _odd(k):
    return FP.MEMBERS[k].endswith("o")


def _spin(k):
    """The multiplicity digit of term k: the second character of the label
    that ends its name (a6D, z4Fo, a2D2)."""
    return FP.MEMBERS[k].split("_")[-1][1]


def configuration(k):
    """The configuration of term k from its member name ("3d6 4s", "3d7",
    "3d5 4s2", "3d6 4p"): the orbital tokens, parent terms left out."""
    return " ".join(t for t in FP.MEMBERS[k].split("_")[2:-1] if t[1] in "spdf")


# The forbidden transitions among the even low terms of these two
# configurations are modelled by their kind: the pair of configurations and
# the pair of spin multiplicities.
FORBIDDEN = ("3d6 4s", "3d7")


def kind(pair):
    i, j = pair
    return tuple(sorted((configuration(i), configuration(j)))), tuple(sorted((_spin(i), _spin(j))))


def forbidden(pair):
    i, j = pair
    return (GROUP[pair] == 1 and not _odd(i) and not _odd(j)
            and configuration(i) in FORBIDDEN and configuration(j) in FORBIDDEN)


def _printed_level(pair):
    """The printed strength of a group-1 pair near 10000 K: its 10000 K value,
    else the mean log of the columns printed for it."""
    cols = dict(enumerate(P.ROWS[pair])) if pair in P.ROWS else PRINTED_POINTS[pair]
    return cols[6] if 6 in cols else 10.0 ** (sum(math.log10(v) for v in cols.values()) / len(cols))


def _kin():
    """{kind: log10 of the mean printed strength at 10000 K} over the printed
    forbidden pairs (the three that the rules single out below 5e-4 left out);
    a kind none is printed for takes the printed pairs of the same spin
    multiplicities between these configurations."""
    shown = [p for p in G1 if forbidden(p) and (p in P.ROWS or p in PRINTED_POINTS) and p not in P.BELOW_5E4]
    out = {}
    for p in G1:
        if not forbidden(p):
            continue
        kin = [q for q in shown if kind(q) == kind(p)] or [q for q in shown if kind(q)[1] == kind(p)[1]]
        out[kind(p)] = sum(math.log10(_printed_level(q)) for q in kin) / len(kin)
    return out


KIN = _kin()
KIN_SCATTER = 0.15                    # dex about the level of the kind


def preferred(pair):
    """log10 of the level at 10000 K that the kind of transition suggests."""
    i, j = pair
    if pair in P.BELOW_5E4:
        return (-3.6, -3.4)
    if forbidden(pair):
        level = KIN[kind(pair)]
        return (level - KIN_SCATTER, level + KIN_SCATTER)
    if GROUP[pair] == 1:
        if _spin(i) != _spin(j):
            return (-2.5, -0.9)
        if _odd(i) != _odd(j):
            return (-0.7, 0.9)
        return (-0.5, 0.8) if _odd(i) else (-1.7, 0.3)
    if pair in P.SAME_PARENT_AT_LEAST_20:
        return (1.36, 1.52)
    if GROUP[pair] == 3:
        return (0.6, 0.95) if same_parent(i, j) else (-2.2, -0.1)
    if same_parent(i, j):
        return (0.3, 1.2) if parent(i)[1] == "4s" else (-0.3, 0.6)
    if _spin(i) != _spin(j):
        return (-2.5, -1.0)
    return (-2.0, 0.3) if _odd(i) != _odd(j) else (-1.8, -0.1)


def _bounds():
    """The bounds every range rule sets on a pair's values: {pair: (lo, hi)}."""
    out = {p: (0.0, math.inf) for p in PAIRS}
    for c in CONSTRAINTS:
        if c["kind"] == "range" and "pairs" in c and c.get("row", 1) == 1:
            for p in map(tuple, c["pairs"]):
                lo, hi = out[p]
                out[p] = (max(lo, c.get("min", 0.0)), min(hi, c.get("max", math.inf)))
    return out


BOUNDS = _bounds()


def _curve(u, cls, r, scale, at=None):
    """log10 of a shape of class `cls` over u (a broken power law)."""
    a, b, c = (r.uniform(0.15, 1.0) * scale for _ in range(3))
    span = u[-1] - u[0]
    brk = u[0] + span * r.uniform(0.15, 0.85) if at is None else at + r.uniform(-0.02, 0.02)
    if cls == "fall":
        return collision.broken_power(u, [-a, -b], [brk], 0.1)
    if cls == "rise":
        return collision.broken_power(u, [a, b], [brk], 0.1)
    if cls == "max":
        return collision.broken_power(u, [a, -b], [brk], 0.05)
    if cls == "min":
        return collision.broken_power(u, [-a, b], [brk], 0.05)
    b1, b2 = sorted(u[0] + span * np.array([r.uniform(0.1, 0.5), r.uniform(0.55, 0.9)]))
    s = 1 if r.random() < 0.5 else -1
    return collision.broken_power(u, [s * a, -s * b, s * c], [b1, b2], 0.04)


# After the first step of groups 2 and 3: the class of the rest of the row.
AFTER = {
    "up": {"rise": ["rise"], "max": ["fall", "max"], "multi": ["min"]},
    "down": {"fall": ["fall"], "min": ["rise", "min"], "multi": ["max"]},
}


def _model(pair, cls, strict_row, r):
    g = np.asarray(grid(pair))
    fixed = FIXED.get(pair, {})
    lo, hi = BOUNDS[pair]
    plo, phi = preferred(pair)
    blo, bhi = (math.log10(lo) if lo > 0 else -9.0), (math.log10(hi) if hi < math.inf else 9.0)
    margin = min(0.25, (bhi - blo) / 3)
    a, b = max(plo, blo + margin), min(phi, bhi - margin)
    if a >= b:
        a, b = blo + margin, bhi - margin
    level = r.uniform(a, b)
    peak = PEAK.get(pair)
    if GROUP[pair] == 1:
        u = np.log10(g / g[0])
        scale = r.choice([0.08, 0.2, 0.45])
        y = _curve(u, cls, r, scale)
        if 0 in fixed and 10 in fixed:
            d = y[-1] - y[0]
            y = (y - y[0]) * (math.log10(fixed[10] / fixed[0]) / d if d else 0.0) + math.log10(fixed[0])
            return 10.0 ** y
        ref = min(fixed) if fixed else 6
        y = y - y[ref] + (math.log10(fixed[ref]) if fixed else level)
        return 10.0 ** y
    first = _first(pair)
    if first is None:
        first = "up" if cls in ("rise", "max") or (cls == "multi" and r.random() < 0.5) else "down"
        in_e = pair in set(E)
        f = r.uniform(1.03, 1.28 if in_e else 1.8) if first == "up" else r.uniform(0.975 if in_e else 0.75, 0.99)
    elif first == "up":
        f = r.uniform(1.45, 1.68)
    else:
        f = 1.0 / (1.0 + r.uniform(0.006, 0.027))
    after = r.choice(AFTER[first][cls])
    u = np.log10(g[1:] / g[1])
    scale = r.choice([0.01, 0.04, 0.12]) if not strict_row else r.choice([0.06, 0.15])
    if pair in DEEP:
        scale = 0.4
    y = _curve(u, after, r, scale, None if peak is None else u[peak - 1])
    y = np.concatenate([[y[0] - math.log10(f)], y])
    ref = min(c for c in fixed if c > 0) if any(c > 0 for c in fixed) else (0 if fixed else 4)
    if ref == 0 and 1 in fixed:
        ref = 1
    y = y - y[ref] + (math.log10(fixed[ref]) if fixed else level)
    return 10.0 ** y


@functools.lru_cache(maxsize=None)
def tables() -> dict:
    """Row 1 of every table: {(i, j): list of 11 floats}, printed rows as
    printed, every other one drawn with its class."""
    want, strict_of = classes()

    def model(pair, r):
        return _model(pair, want[pair], strict_of.get(pair, False), r)

    def wanted(pair, row):
        if tie_class(row) != want[pair]:
            return False
        return pair not in strict_of or strict(row) == strict_of[pair]

    fixed = {p: v for p, v in FIXED.items() if p not in P.ROWS}
    rows = collision.draw(PAIRS, P.ROWS, CONSTRAINTS, model, NAME, digits=P.DIGITS, fixed=fixed, wanted=wanted,
                          tries=4000)
    # The stated counts of values by significant figures: redraw modelled
    # tables from further streams, keeping a redraw while it brings the
    # counts nearer.
    want_figs = {int(k): n for k, n in P.SIG_FIGURES.items()}

    def figs(row):
        out = dict.fromkeys(want_figs, 0)
        for x in row:
            out[sig_digits(x)] = out.get(sig_digits(x), 0) + 1
        return out

    have = dict.fromkeys(want_figs, 0)
    for row in rows.values():
        for k, n in figs(row).items():
            have[k] = have.get(k, 0) + n
    order = [p for p in PAIRS if p not in P.ROWS]
    rng.stream(NAME + "/figures").shuffle(order)

    def off(h):
        return sum(abs(h.get(k, 0) - want_figs.get(k, 0)) for k in set(h) | set(want_figs))

    for variant in range(1, 9):
        for p in order:
            if off(have) == 0:
                return rows
            others = {q: v for q, v in rows.items() if q != p}
            new = collision.draw([p], others, CONSTRAINTS, model, f"{NAME}/{variant}", digits=P.DIGITS,
                                 fixed={p: fixed[p]} if p in fixed else {}, wanted=wanted, tries=4000)[p]
            old, now = figs(rows[p]), figs(new)
            h = {k: have.get(k, 0) - old.get(k, 0) + now.get(k, 0) for k in set(have) | set(now)}
            if off(h) < off(have):
                rows[p], have = new, h
    raise RuntimeError(f"{NAME}: values by figures {have}, expected {want_figs}")


def headers():
    t = tables()
    return collision.header(fe_ii.ION, "Fe II effective collision strengths: the 618 tables, 213 among the low terms\n"
                            "on the grid to 20000 K, then 405 towards and among the upper quartets on the\n"
                            "grid to 35000 K, in fill order.",
                            [(p, grid(p), t[p]) for p in PAIRS])
