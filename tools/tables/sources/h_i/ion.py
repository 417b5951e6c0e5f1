"""H I: 19 terms (n = 1 .. 19), cooling efficiency, effective collision
strengths among the seven lowest terms, oscillator strengths for the Doppler
and the Stark profile, and the term enumeration.

Printed and stored as they stand: E_K, n_K, g_K, the Stark matrix, the
cooling efficiency and the collision strengths at their printed columns,
the printed Doppler entries.
Modelled:
- Lambda_vs_T: log-log PCHIP through the printed columns, three digits,
  rising to the plateau 1.1e-18 (columns 88-95), falling after it
  (strictly where three digits leave room).
- f_vs_T_KK: log-log PCHIP through the printed temperatures of each table,
  three digits, rising with temperature ([1][6] ends on two equal values).
- Doppler f_KK: the hydrogenic oscillator strength of n -> n' (Kramers
  formula with the Gaunt factors of Johnson 1972), corrected to pass through
  the printed entries of a row, three digits, falling along each row after
  its first entry.
"""
import math

from tables import ions, layout, rng, shapes
from tables.checks import ion_rules
from tables.samplers import cooling

_SOURCE = "Eldravik+2008"
ION = ions.Ion(
    name="h_i", label="H I",
    about="Neutral hydrogen (H I): 19 terms, one per principal quantum number\n"
          "n = 1 .. 19 (index n - 1). The oscillator strengths come in two sets, for\n"
          "the Doppler and for the Stark line profile; H I has no photoionization\n"
          "table.",
    doc=f"H I data by Eldravik+2008, Gaskerin+2004, NIST\n({ions.NIST_ASD}).\n",
    i=0.0, Z=1.0, M=1.0, I=13.598434599702, A_H_sun=1.0,
    terms=[f"LS_{n}" for n in range(1, 20)],
    getters=[
        ions.Getter("Lambda_vs_T", ions.lambda_head("H I"), "Lambda"),
        ions.Getter("f_vs_T_KK", ions.head_by("H I", "effective collision strengths", "Eldravik+2008, Gaskerin+2004"),
                    "f_vs_T_KK", comment="Effective collision strengths among the terms n = 1 to 7 (lower term\n"
                                         "first), 12 temperatures each; every other entry is empty."),
        ions.Getter("E_K", ions.head_by("H I", "energies", _SOURCE), "E_K"),
        ions.Getter("constants"),
        ions.Getter("f_KK", submodules=[
            ("oscillator_strengths_doppler", "doppler_f_KK",
             ions.head_by("H I", "oscillator strengths (Doppler profile)", _SOURCE)),
            ("oscillator_strengths_stark", "stark_f_KK",
             ions.head_by("H I", "oscillator strengths (Stark profile)", _SOURCE))]),
        ions.Getter("n_K", ions.head_by("H I", "principal quantum numbers", _SOURCE), "n_K"),
        ions.Getter("g_K", ions.head_by("H I", "statistical weights", _SOURCE), "g_K"),
    ])
GET, K, STRUCTURE = ION.get, ION.K, ION.terms

N_K = [float(n) for n in range(1, K + 1)]
G_K = [2.0 * n * n for n in range(1, K + 1)]
E_K = [
    0.0, 10.198830319537477, 12.087506215813217, 12.748539388262216, 13.05450241198387,
    13.220705128239013, 13.320919225857136, 13.385962029699083, 13.43055516026361,
    13.462452365859226, 13.486052690043485, 13.504002670645084, 13.517971980104596,
    13.529056198151366, 13.537998376064667, 13.545316899111853, 13.551382306575816,
    13.556465182786901, 13.560766816068242,
]

# ---------------------------------------------------------------- Lambda_vs_T
LAMBDA_ANCHORS = {
    0: 4.59e-24, 1: 7.93e-24, 2: 1.33e-23, 10: 4.24e-22, 20: 8.19e-21, 30: 5.48e-20,
    46: 3.12e-19, 60: 6.97e-19, 80: 1.05e-18, 88: 1.1e-18, 95: 1.1e-18, 122: 8.76e-19,
    123: 8.75e-19, 138: 7.15e-19, 160: 5.05e-19, 180: 3.58e-19, 187: 3.16e-19, 188: 3.1e-19,
}
# Rising, the largest value exactly on columns 88-95, then falling; strictly
# wherever three digits leave room. Next to the plateau the curve moves by
# less than one step of the third digit per column (1.1e-18 falls to 1e-18
# over about sixteen columns), so there neighbours may be equal: a strict
# fall would drop one unit of the third digit per column and leave the curve
# by 6 %.
LAMBDA_ORDERS = [
    (0, 80, "strictly_ascending"), (80, 87, "ascending"), (87, 88, "strictly_ascending"),
    (88, 95, "constant"), (95, 96, "strictly_descending"), (96, 106, "descending"),
    (106, 188, "strictly_descending"),
]
LAMBDA_MAX = 1.1e-18


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


# ------------------------------------------------------------------ f_vs_T_KK
OMEGA_T = [2500.0, 5000.0, 7500.0, 10000.0, 15000.0, 20000.0, 25000.0, 30000.0,
           40000.0, 50000.0, 60000.0, 80000.0]
OMEGA_PAIRS = [(i, j) for i in range(7) for j in range(i + 1, 7)]
# Printed row 1 at 2500 K, 10000 K and 80000 K (columns 0, 3, 11).
OMEGA_ANCHORS = {
    (0, 1): (0.64, 0.809, 2.02), (0, 2): (0.22, 0.261, 0.67), (0, 3): (0.0993, 0.122, 0.355),
    (0, 4): (0.0492, 0.0858, 0.229), (0, 5): (0.0297, 0.0768, 0.165), (0, 6): (0.0503, 0.0874, 0.136),
    (1, 2): (23.5, 33.8, 129.0), (1, 3): (10.7, 13.4, 41.4), (1, 4): (5.22, 8.15, 22.3),
    (1, 5): (2.91, 7.32, 15.1), (1, 6): (5.25, 9.27, 11.9), (2, 3): (150.0, 270.0, 1460.0),
    (2, 4): (78.9, 126.0, 453.0), (2, 5): (41.3, 101.0, 253.0), (2, 6): (76.0, 137.0, 185.0),
    (3, 4): (590.0, 1350.0, 6080.0), (3, 5): (294.0, 736.0, 2610.0), (3, 6): (479.0, 966.0, 1550.0),
    (4, 5): (1930.0, 5040.0, 14900.0), (4, 6): (1950.0, 4950.0, 9210.0),
    (5, 6): (6810.0, 17300.0, 29000.0),
}
OMEGA_01 = [0.64, 0.698, 0.757, 0.809, 0.897, 0.978, 1.06, 1.15, 1.32, 1.51, 1.68, 2.02]


def omega_anchors(pair):
    if pair == (0, 1):
        return dict(enumerate(OMEGA_01))
    a = dict(zip((0, 3, 11), OMEGA_ANCHORS[pair]))
    if pair == (1, 6):
        a[10] = 11.9  # ends on two equal values (60000 K and 80000 K)
    return a


def omega_orders(pair):
    if pair == (1, 6):
        return [(0, 10, "strictly_ascending"), (10, 11, "constant")]
    return [(0, 11, "strictly_ascending")]


def omega_rows():
    return {p: shapes.fit_row(OMEGA_T, omega_anchors(p), omega_orders(p), digits=3,
                              rng=rng.stream(f"h_i.f_vs_T_KK[{p[0]}][{p[1]}]"), jitter=0.003)
            for p in OMEGA_PAIRS}


# ------------------------------------------------------------------- f_KK
STARK = {
    0: {1: 0.416, 2: 0.0791, 3: 0.029},
    1: {2: 0.641, 3: 0.119, 4: 0.0447, 5: 0.0221, 6: 0.0127, 7: 0.00803, 8: 0.00543, 9: 0.00385},
    2: {3: 0.843, 4: 0.151, 5: 0.0558, 6: 0.0277, 7: 0.016, 8: 0.0102, 9: 0.00698},
    3: {4: 1.04, 5: 0.179, 6: 0.0654},
}


def doppler_columns(i):
    """The non-zero columns of row i of the Doppler matrix."""
    if i == 0:
        return [1] + list(range(4, K))
    if i in (1, 2):
        return list(range(10, K))
    if i == 3:
        return list(range(7, K))
    return list(range(i + 1, K))


DOPPLER_PRINTED = {
    0: dict(zip(doppler_columns(0), [
        0.416, 0.0139, 0.0078, 0.00482, 0.00318, 0.00222, 0.00161, 0.0012, 0.00092, 0.000723,
        0.000577, 0.000468, 0.000385, 0.000321, 0.00027, 0.000229])),
    1: {10: 0.00284, 18: 0.000515},
}
for _i, _v in zip(range(4, 18), [1.23, 1.09, 1.62, 1.81, 2.0, 1.66, 1.8, 1.94, 2.08, 2.23, 2.37,
                                 2.51, 2.65, 2.8]):
    DOPPLER_PRINTED.setdefault(_i, {})[_i + 1] = _v


def hydrogenic_f(n, m):
    """Absorption oscillator strength of hydrogen n -> m (m > n), summed over
    the levels of both shells: Kramers' formula times the bound-bound Gaunt
    factor fit of Johnson (1972)."""
    x = 1.0 - (n / m) ** 2
    if n == 1:
        g = (1.1330, -0.4059, 0.07014)
    elif n == 2:
        g = (1.0785, -0.2319, 0.02947)
    else:
        g = (0.9935 + 0.2328 / n - 0.1296 / n ** 2,
             -(0.6282 - 0.5598 / n + 0.5299 / n ** 2) / n,
             (0.3887 - 1.181 / n + 1.470 / n ** 2) / n ** 2)
    gaunt = g[0] + g[1] / x + g[2] / x ** 2
    return 32.0 / (3.0 ** 1.5 * math.pi) / (n ** 5 * m ** 3) / (1.0 / n ** 2 - 1.0 / m ** 2) ** 3 * gaunt


def doppler_row(i):
    """Row i of the Doppler matrix as {column: value}."""
    cols = doppler_columns(i)
    printed = DOPPLER_PRINTED.get(i, {})
    if i == 0:
        return dict(printed)
    # The modelled part falls along the row: from the second printed column
    # on where the first is an adjacent (i, i+1) entry of its own size.
    model_cols = [c for c in cols if not (c == i + 1 and i >= 4)]
    row = {c: v for c, v in printed.items() if c not in model_cols}
    if not model_cols:
        return row
    n = i + 1
    anchors = {k: v for k, v in ((model_cols.index(c), printed[c]) for c in printed if c in model_cols)}
    model = [hydrogenic_f(n, c + 1) for c in model_cols]
    anchors.setdefault(0, shapes.round_sig(model[0], 3))
    anchors.setdefault(len(model_cols) - 1, shapes.round_sig(model[-1], 3))
    xs = [float(c + 1) for c in model_cols]
    by_x = dict(zip(xs, model))
    orders = [(0, len(xs) - 1, "strictly_descending")] if len(xs) > 1 else []
    vals = shapes.fit_row(xs, anchors, orders, digits=3,
                          model=lambda x: [by_x[float(v)] for v in x])
    row.update(zip(model_cols, vals))
    return dict(sorted(row.items()))


def doppler_entries():
    return [(i, j, v) for i in range(K) for j, v in doppler_row(i).items()]


def stark_entries():
    return [(i, j, v) for i in sorted(STARK) for j, v in STARK[i].items()]


# ------------------------------------------------------------------- headers
def headers():
    rows = omega_rows()
    return ions.term_headers(ION, E_K, G_K, lambda_row(), n_K=N_K) + [
        ION.data_header("f_vs_T_KK",
                        summary="H I effective collision strengths: 21 tables of 12 temperatures in K.",
                        items=layout.tables_KK_items("f_vs_T_KK", [(p, OMEGA_T, rows[p]) for p in OMEGA_PAIRS])),
        ION.data_header("f_KK",
                        summary="H I oscillator strengths (lower term i, upper term j) for the Doppler\n"
                            "and the Stark line profile.",
                        items=layout.matrix_items("doppler_f_KK", doppler_entries(), "Doppler profile.")
                        + layout.matrix_items("stark_f_KK", stark_entries(), "Stark profile.")),
    ]


# --------------------------------------------------------------- constraints
def _constraints():
    out = ion_rules.grid_constraints(ION.name)
    L = f"{GET}.Lambda_vs_T"
    out += [{"kind": "equal", "get": L, "at": f"1, {c}", "value": v} for c, v in LAMBDA_ANCHORS.items()]
    out += [
        {"kind": "order", "get": L, "at": "1, :", "orders": LAMBDA_ORDERS},
        {"kind": "extremes", "get": L, "at": "1, :", "max": LAMBDA_MAX},
        {"kind": "count", "get": L, "at": "1, 88:96", "op": "==", "than": LAMBDA_MAX, "count": 8},
        {"kind": "count", "get": L, "at": "1, :", "op": "==", "than": LAMBDA_MAX, "count": 8},
        {"kind": "range", "get": L, "at": "1, :", "min": 4.59e-24},
        {"kind": "sig_digits", "get": L, "at": "1, :", "max": 3},
        {"kind": "readonly", "get": L, "value": False},
    ]
    for name, vals in (("E_K", E_K), ("n_K", N_K), ("g_K", G_K)):
        out += [{"kind": "equal", "get": f"{GET}.{name}", "value": vals},
                {"kind": "readonly", "get": f"{GET}.{name}"}]
    out += [{"kind": "order", "get": f"{GET}.E_K", "value": "strictly_ascending"},
            {"kind": "range", "get": f"{GET}.E_K", "max": 13.598434599702}]
    F = f"{GET}.f_vs_T_KK"
    out += [{"kind": "entry_shapes", "get": F, "dims": [K, K], "cells": [list(p) for p in OMEGA_PAIRS],
             "shape": [2, 12], "other": [2, 0]},
            {"kind": "readonly", "get": F}]
    for p in OMEGA_PAIRS:
        at = f"[{p[0]}][{p[1]}]"
        anchors = omega_anchors(p)
        out += [
            {"kind": "equal", "get": F, "at": f"{at}, 0, :", "value": OMEGA_T},
            {"kind": "equal", "get": F, "at": f"{at}, 1, {list(anchors)}", "value": list(anchors.values())},
            {"kind": "order", "get": F, "at": f"{at}, 1, :", "orders": omega_orders(p)},
            {"kind": "sig_digits", "get": F, "at": f"{at}, 1, :", "max": 3},
            {"kind": "range", "get": F, "at": f"{at}, 1, :", "min": min(anchors.values())},
        ]
    D = f"{GET}.oscillator_strengths_doppler.f_KK"
    S = f"{GET}.oscillator_strengths_stark.f_KK"
    doppler_cells = [[i, j] for i in range(K) for j in doppler_columns(i)]
    stark_cells = [[i, j] for i in sorted(STARK) for j in STARK[i]]
    dense = [[0.0] * K for _ in range(K)]
    for i, j, v in stark_entries():
        dense[i][j] = v
    out += [
        {"kind": "shape", "get": D, "value": [K, K]},
        {"kind": "nonzero", "get": D, "cells": doppler_cells},
        {"kind": "count", "get": D, "op": "!=", "than": 0.0, "count": 151},
        {"kind": "sig_digits", "get": D, "max": 3},
        {"kind": "range", "get": D, "min": 0.0},
        {"kind": "readonly", "get": D},
        {"kind": "equal", "get": S, "value": dense},
        {"kind": "nonzero", "get": S, "cells": stark_cells},
        {"kind": "readonly", "get": S},
    ]
    for i, row in DOPPLER_PRINTED.items():
        cols = sorted(row)
        out.append({"kind": "equal", "get": D, "at": f"{i}, {cols}", "value": [row[c] for c in cols]})
    # Along a row, the entries after the first fall (also rows 1 to 3).
    for i in range(1, K - 2):
        cols = doppler_columns(i)
        start = cols[1] if i >= 4 else cols[0]
        out.append({"kind": "order", "get": D, "at": f"{i}, {start}:", "value": "strictly_descending"})
    out.append({"kind": "order", "get": D, "at": "0, 4:", "value": "strictly_descending"})
    return out


CONSTRAINTS = _constraints()
