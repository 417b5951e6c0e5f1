"""Mg II (singly ionised magnesium): 43 terms, cooling efficiency, constants,
effective collision strengths and oscillator strengths.

Printed and stored as they stand: the member names, energies and weights of
all 43 terms, the constants, all 44 effective collision-strength tables
(six temperatures each; every other entry empty), all 196 oscillator strengths (every other entry
is 0.0, f(0, 1) included), and the cooling efficiency at its telling columns.
Modelled: the other columns of Lambda_vs_T, log-log PCHIP through the printed
values, three digits, rising strictly to the plateau 1.41e-18 (columns 57-67)
but for the equal pairs 53/54 and 55/56, then falling. The fall from column 68
(1.40e-18) to column 147 (1.01e-18) falls one unit of the third digit at a
time, through the printed columns, the falls spread evenly between them: 39
falls and 40 equal neighbours (the 52 equal neighbours of the row with the
plateau and the two pairs below it); from column 147 on it falls strictly.
The photoionization cross sections have a record of their own beside this
one (sigma_vs_nu_K.py)."""
from tables import ions, layout, shapes
from tables.checks import ion_rules
from tables.sources.magnesium.printed import cooling as printed_cooling
from tables.sources.mg_ii.printed import f_vs_T_KK as mg_ii_f_vs_T_KK
from tables.sources.mg_ii.printed import terms as mg_ii_terms
from tables.samplers import cooling
from tables.sources.magnesium import common as _magnesium

HEADS = _magnesium.heads("MG_II")
C = mg_ii_terms.CONSTANTS
STRUCTURE, E_K, G_K = ions.term_columns(mg_ii_terms.TERMS)
F_KK = mg_ii_terms.F_KK
T_GRID = mg_ii_f_vs_T_KK.GRID          # the collision strengths' temperatures
COLLISIONS = mg_ii_f_vs_T_KK.TABLES

ION = ions.Ion(
    name="mg_ii", label="Mg II",
    about="Singly ionised magnesium (Mg II): 43 terms in ascending order of energy\n"
          "(structure.hpp), cooling efficiency, constants, energies, statistical\n"
          "weights, effective collision strengths, oscillator strengths and\n"
          "photoionization cross sections. Mg II has no principal quantum numbers.",
    doc=_magnesium.doc("MG_II"),
    i=C["i"], Z=C["Z"], M=C["M"], I=C["I"], A_H_sun=C["A_H_sun"],
    terms=STRUCTURE,
    getters=_magnesium.getters(HEADS))
GET, K, I = ION.get, ION.K, ION.I

# ---------------------------------------------------------------- Lambda_vs_T
LAMBDA_MAX = printed_cooling.MG_II_MAX[0]


def _fall():
    """Columns 68-147 in units of 1e-20, one unit down at a time: through the
    printed columns 68, 122, 123, 138 and 143 to 101 at column 147, the falls
    of each stretch spread evenly over its steps."""
    out = {68: 140}
    for (a, u), (b, w) in zip(FALL_THROUGH, FALL_THROUGH[1:]):
        n, falls = b - a, u - w
        for s in range(1, n + 1):
            out[a + s] = u - s * falls // n
    return out


# (column, units of 1e-20) the fall passes through.
FALL_THROUGH = [(68, 140), (122, 112), (123, 112), (138, 105), (143, 103), (147, 101)]


def _decimal(x):
    """The double of the three-digit decimal nearest to x."""
    return shapes.round_sig(x, 3)


LAMBDA_ANCHORS = dict(sorted({
    53: 1.39e-18, 54: 1.39e-18, 55: 1.4e-18, 56: 1.4e-18,
    **{c: LAMBDA_MAX for c in range(57, 68)},
    **{c: _decimal(u * 1e-20) for c, u in _fall().items()},
    **printed_cooling.MG_II_LAMBDA,
}.items()))
LAMBDA_ORDERS = [
    (0, 53, "strictly_ascending"), (53, 54, "constant"), (54, 55, "strictly_ascending"),
    (55, 56, "constant"), (56, 57, "strictly_ascending"), (57, 67, "constant"),
    (67, 68, "strictly_descending"), (68, 147, "descending"), (147, 188, "strictly_descending"),
]
EQUAL_PAIRS = 52


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


def _check_data():
    assert len(STRUCTURE) == K == 43 and len(set(STRUCTURE)) == K
    assert sum(G_K) == mg_ii_terms.G_SUM and E_K[-1] < I
    assert all(a < b for a, b in zip(E_K, E_K[1:]))
    assert len(F_KK) == 196 and all(i < j for i, j in F_KK)
    assert len(COLLISIONS) == 44 and all(i < j <= 9 for i, j in COLLISIONS) and (4, 5) not in COLLISIONS
    a = LAMBDA_ANCHORS
    assert all(_decimal(u * 1e-20) == printed_cooling.MG_II_LAMBDA[c] for c, u in _fall().items()
               if c in printed_cooling.MG_II_LAMBDA)
    assert sum(a[c] == a[c + 1] for c in range(68, 147)) == 40


_check_data()


# -------------------------------------------------------------------- headers
def headers():
    cells = sorted(F_KK)
    return ions.term_headers(ION, E_K, G_K, lambda_row()) + [ION.data_header(
        "f_KK",
        summary="Mg II oscillator strengths (lower term i, upper term j): 196 entries in row order.",
        items=layout.matrix_items("f_KK", [(i, j, F_KK[(i, j)]) for i, j in cells])), ION.data_header(
        "f_vs_T_KK",
        summary="Mg II effective collision strengths: 44 tables on one six-point temperature grid (K).",
        items=layout.tables_KK_items("f_vs_T_KK", [(p, T_GRID, COLLISIONS[p]) for p in COLLISIONS]))]


# ---------------------------------------------------------------- constraints
_L, _F, _C = f"{GET}.Lambda_vs_T", f"{GET}.f_KK", f"{GET}.f_vs_T_KK"
_CELLS = sorted(F_KK)
CONSTRAINTS = ion_rules.lambda_constraints(
    ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, LAMBDA_MAX, 11) + [
    {"kind": "count", "get": _L, "at": "1, :", "take": "steps", "op": "==", "than": 0.0, "count": EQUAL_PAIRS},
    {"kind": "extremes", "get": _L, "at": "1, :", "min": printed_cooling.MG_II_LAMBDA[0]},
] + ion_rules.term_constraints(ION, E_K=E_K, g_K=G_K) + [
    {"kind": "order", "get": f"{GET}.E_K", "value": "strictly_ascending"},
    {"kind": "sum", "get": f"{GET}.g_K", "value": mg_ii_terms.G_SUM},
    {"kind": "shape", "get": _F, "value": [K, K]},
    {"kind": "nonzero", "get": _F, "cells": [list(c) for c in _CELLS]},
    {"kind": "equal", "get": _F, "entries": [list(c) for c in _CELLS], "value": [F_KK[c] for c in _CELLS]},
    {"kind": "upward", "get": _F, "energies": f"{GET}.E_K"},
    {"kind": "extremes", "get": _F, "entries": "nonzero", "min": 1.725e-07, "max": 3.89},
    {"kind": "readonly", "get": _F},
    {"kind": "entry_shapes", "get": _C, "dims": [K, K], "cells": [list(p) for p in COLLISIONS], "shape": [2, 6],
     "other": [2, 0]},
    {"kind": "equal", "get": _C, "pairs": [list(p) for p in COLLISIONS], "row": 0, "value": T_GRID},
    *({"kind": "equal", "get": _C, "at": f"[{i}][{j}], 1, :", "value": v} for (i, j), v in COLLISIONS.items()),
    {"kind": "range", "get": _C, "pairs": [list(p) for p in COLLISIONS], "min": 0.311, "max": 3010.0},
    {"kind": "sig_digits", "get": _C, "pairs": [list(p) for p in COLLISIONS], "max": 3},
    {"kind": "readonly", "get": _C},
]
