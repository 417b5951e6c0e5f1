"""N I (neutral nitrogen): 59 terms, cooling efficiency, oscillator
strengths and the term enumeration; the effective collision strengths and
the photoionization cross sections have records of their own beside this
one (f_vs_T_KK.py, sigma_vs_nu_K.py).

Printed and stored as they stand (printed/ion.py): the member names,
energies, weights and principal quantum numbers of all 59 terms, the
constants, the docstrings, the cooling efficiency at its printed columns and
plateaus, and the printed oscillator strengths (rows 0 and 50-55 whole, four
entries of row 3).
Modelled:
- Lambda_vs_T (here for N I and N II): log-log PCHIP through the printed
  columns and the ends of the stated plateaus, three digits, each stretch
  then made monotone in its stated sense, the plateau values standing only in
  their own columns. Physically the cooling of collisional excitation: a
  steep rise with the Boltzmann factor, a broad maximum, and for N I a slow
  late rise after a shallow trough.
- f_KK: an estimate of the absorption oscillator strength of each
  opposite-parity pair: about 0.4 (n*_i / n*_j)^3 along a series (n* the
  effective quantum number from the term's binding energy), strong between
  neighbouring shells, reduced for a change of the parent core and by 2e-4
  for a change of spin (intercombination lines), with a log-normal scatter,
  three digits. In each row the strongest lines hold values; the weakest
  are the pairs without data, as many as the stated row counts leave.
"""
from __future__ import annotations

import math
import random

import numpy as np

from tables import ions, layout, rng, shapes, term_names
from tables.checks import ion_rules
from tables.sources.n_i.printed import ion as P
from tables.sources.n_i.printed import lambda_vs_T as PL

ADDRESSES = {"NIST_ASD": ions.NIST_ASD, "TOPBASE": ions.TOPBASE, "TOLVEY_2011": ions.TOLVEY_2011}
DOCS = {name: text.format(**ADDRESSES) for name, text in P.REGISTRATION}


def head(name: str) -> str:
    """The head of a getter's docstring (the body is the one of its kind)."""
    return DOCS[name].split("\n\n", 1)[0]


STRUCTURE, E_K, G_K, N_K = ions.term_columns(P.TERMS)

# Labels outside the LS naming scheme: odd but _k1e, no multiplicity.
SPECIAL = {name: term_names.Term(int(N_K[v]), None, None, "even" if name == "_k1e" else "odd")
           for name, v in P.LABELS.items()}

ION = ions.Ion(
    name="n_i", label="N I",
    about="Neutral nitrogen (N I): 59 terms in ascending order of energy\n"
          "(structure.hpp), cooling efficiency, effective collision strengths,\n"
          "constants, energies, oscillator strengths, photoionization cross sections,\n"
          "principal quantum numbers and statistical weights.",
    doc=P.MODULE_DOC.format(**ADDRESSES),
    i=P.I_STATE, Z=P.Z, M=P.M, I=P.I, A_H_sun=P.A_H_SUN,
    terms=STRUCTURE,
    getters=[
        ions.Getter("Lambda_vs_T", head("Lambda_vs_T"), "Lambda"),
        ions.Getter("f_vs_T_KK", head("f_vs_T_KK"), "f_vs_T_KK",
                    comment="Effective collision strengths among the terms 0 to 23 (lower term first),\n"
                            "15 temperatures each, stored as the sources give them (rate coefficients\n"
                            "in all but name); every other entry is empty."),
        ions.Getter("E_K", head("E_K"), "E_K"),
        ions.Getter("constants"),
        ions.Getter("f_KK", head("f_KK"), "f_KK",
                    comment="Absorption oscillator strengths, lower term i to upper term j."),
        ions.Getter("sigma_vs_nu_K", head("sigma_vs_nu_K"), "sigma_vs_nu_K",
                    comment="Photoionization cross sections of the terms 0 to 32 (frequency in s-1,\n"
                            "cross section in cm2); the terms 33 to 58 hold an empty table."),
        ions.Getter("n_K", head("n_K"), "n_K"),
        ions.Getter("g_K", head("g_K"), "g_K"),
    ])
GET, K, I = ION.get, ION.K, ION.I
TERMS = [term_names.parse(n, SPECIAL) for n in STRUCTURE]


# ---------------------------------------------------------------- Lambda_vs_T
def _course_at(course, c):
    """The order of the stretch that leads to column c."""
    return next((o for a, b, o in course if a < c <= b), None)


def lambda_row(column: int, course, plateaus) -> list[float]:
    """Row 1 of a nitrogen cooling-efficiency table (column 1 of the printed
    TELLING rows: N I, 2: N II)."""
    grid = shapes.T_GRID
    anchors = {c: v[column] for c, v in PL.TELLING.items()}
    for (a, b), v in plateaus.items():
        anchors[a] = anchors[b] = v
    cs = sorted(anchors)
    r = np.array([shapes.round_sig(v, PL.DIGITS)
                  for v in shapes.loglog_pchip([grid[c] for c in cs], [anchors[c] for c in cs], grid)])
    for c, v in anchors.items():
        r[c] = v
    for a, b, o in course:
        if o == "ascending":
            r[a:b + 1] = np.maximum.accumulate(r[a:b + 1])
        elif o == "descending":
            r[a:b + 1] = np.minimum.accumulate(r[a:b + 1])
        else:
            r[a:b + 1] = r[a]
    # a plateau's value stands in its own columns only: the neighbours that
    # three digits round onto it move by one unit of the last digit
    for (a, b), v in plateaus.items():
        unit = shapes.digit_unit(v, PL.DIGITS)
        below, above = shapes.round_sig(v - unit, PL.DIGITS), shapes.round_sig(v + unit, PL.DIGITS)
        near = np.arange(len(r))
        lead, follow = _course_at(course, a), _course_at(course, b + 1)
        left, right = (near < a) & (near > a - 30), (near > b) & (near < b + 30)
        if lead == "ascending":
            r[left & (r >= v)] = below
        elif lead == "descending":
            r[left & (r <= v)] = above
        if follow == "descending":
            r[right & (r >= v)] = below
        elif follow == "ascending":
            r[right & (r <= v)] = above
    return [float(x) for x in r]


def lambda_constraints(ion, column: int, course, plateaus) -> list[dict]:
    """The cooling-efficiency rules of a nitrogen ion."""
    L = f"{ion.get}.Lambda_vs_T"
    anchors = {c: v[column] for c, v in PL.TELLING.items()}
    out = ion_rules.lambda_constraints(
        ion, anchors, [list(s) for s in course], max(anchors.values()), None)
    out = [c for c in out if c["kind"] != "count"]
    for (a, b), v in plateaus.items():
        out += [{"kind": "equal", "get": L, "at": f"1, {a}:{b + 1}", "value": [v] * (b - a + 1)}]
        lead = _course_at(course, a)
        # where the plateau is the maximum (or the trough after the maximum) it
        # stands there only
        if lead == "ascending":
            out.append({"kind": "count", "get": L, "at": "1, :", "op": ">=", "than": v, "count": b - a + 1})
        else:
            out.append({"kind": "count", "get": L, "at": f"1, {a - 30}:", "op": "<=", "than": v,
                        "count": b - a + 1})
    return out


LAMBDA = lambda_row(1, PL.N_I_COURSE, PL.N_I_PLATEAUS)


# ----------------------------------------------------------------------- f_KK
RYDBERG = 13.605693122994   # eV


def _nstar(k: int) -> float:
    return math.sqrt(RYDBERG / (I - E_K[k]))


def _core(name: str) -> str | None:
    parts = name.split("_")
    return parts[3][:2] if name.startswith("LS_He_2s2_2p2_") else None


def _estimate(i: int, j: int, r: random.Random) -> float:
    ti, tj = TERMS[i], TERMS[j]
    ni, nj = _nstar(i), _nstar(j)
    f = 0.4 * (ni / nj) ** 3 if nj > ni + 0.5 else 0.6
    f *= math.exp(-0.25 * max(0.0, nj - ni - 1.0))
    if ti.mult is not None and tj.mult is not None and ti.mult != tj.mult:
        f *= 2e-4
    elif ti.mult is None or tj.mult is None:
        f *= 0.05
    ci, cj = _core(STRUCTURE[i]), _core(STRUCTURE[j])
    if ci and cj and ci != cj:
        f *= 0.03
    return f * math.exp(r.gauss(0.0, 0.8))


def f_values() -> dict[tuple[int, int], float]:
    """Every entry with data, in row order."""
    r = rng.stream("n_i.f_KK")
    lo, hi = P.F_KK_SMALLEST[1], P.F_KK_LARGEST[1]
    out = {}
    for i in range(K):
        if i in P.F_KK_ZERO_ROWS:
            continue
        cand = [j for j in range(i + 1, K) if j not in P.F_KK_ZERO_COLUMNS
                and TERMS[i].parity != TERMS[j].parity and (i, j) not in P.F_KK_EMPTY_NAMED]
        est = {j: _estimate(i, j, r) for j in cand}
        fixed = [j for j in cand if (i, j) in P.F_KK_PRINTED]
        keep = list(fixed)
        if i not in P.F_KK_ROWS_WHOLE:
            others = sorted((j for j in cand if j not in fixed), key=lambda j: -est[j])
            keep += others[:P.F_KK_ROW_COUNTS[i] - len(fixed)]
        for j in sorted(keep):
            v = P.F_KK_PRINTED.get((i, j))
            if v is None:
                v = min(max(shapes.round_sig(est[j], P.F_KK_DIGITS), shapes.round_sig(lo * 1.01, 3)),
                        shapes.round_sig(hi * 0.99, 3))
            out[(i, j)] = v
    return out


F_KK = f_values()


def _check_data():
    assert len(P.TERMS) == K == P.K and len(set(STRUCTURE)) == K
    assert all(a < b for a, b in zip(E_K, E_K[1:])) and E_K[-1] < I
    assert [sum(1 for i, _ in F_KK if i == row) for row in range(K)] == P.F_KK_ROW_COUNTS
    assert all(TERMS[i].parity != TERMS[j].parity for i, j in F_KK)
    opposite = sum(1 for i in range(K) for j in range(i + 1, K) if TERMS[i].parity != TERMS[j].parity)
    assert opposite - len(F_KK) == P.F_KK_OPPOSITE_PARITY_EMPTY


_check_data()


# -------------------------------------------------------------------- headers
def headers():
    f_header = ION.data_header(
        "f_KK",
        summary=f"N I oscillator strengths (lower term i, upper term j): {len(F_KK)} entries in row order.",
        items=layout.matrix_items("f_KK", [(i, j, v) for (i, j), v in F_KK.items()]))
    return ions.term_headers(ION, E_K, G_K, LAMBDA, n_K=N_K) + [f_header]


# ---------------------------------------------------------------- constraints
def _constraints():
    out = lambda_constraints(ION, 1, PL.N_I_COURSE, PL.N_I_PLATEAUS)
    out += ion_rules.term_constraints(ION, E_K=E_K, n_K=N_K, g_K=G_K)
    F = f"{GET}.f_KK"
    nonzero = {"get": F, "entries": "nonzero"}
    shown = sorted(P.F_KK_PRINTED)
    out += [
        {"kind": "order", "get": f"{GET}.E_K", "value": "strictly_ascending"},
        {"kind": "equal", "get": f"{GET}.E_K", "at": "0", "value": 0.0},
        {"kind": "order", "get": f"{GET}.n_K", "value": "ascending"},
        {"kind": "whole", "get": f"{GET}.g_K"},
        {"kind": "extremes", "get": f"{GET}.g_K", "min": P.G_K_RANGE[0], "max": P.G_K_RANGE[1]},
        {"kind": "shape", "get": F, "value": [K, K]},
        {"kind": "nonzero", "get": F, "cells": [list(c) for c in F_KK]},
        {"kind": "equal", "get": F, "entries": [list(c) for c in shown], "value": [P.F_KK_PRINTED[c] for c in shown]},
        {"kind": "upward", "get": F, "energies": f"{GET}.E_K"},
        {"kind": "range", "get": F, "min": 0.0},
        {"kind": "range", **nonzero, "min": P.F_KK_SMALLEST[1], "max": P.F_KK_LARGEST[1],
         "min_at": [[list(F_KK).index(P.F_KK_SMALLEST[0])]], "max_at": [[list(F_KK).index(P.F_KK_LARGEST[0])]]},
        {"kind": "sig_digits", **nonzero, "max": P.F_KK_DIGITS},
        {"kind": "readonly", "get": F},
        # Data only between terms of opposite parity, 71 such pairs without.
        {"kind": "opposite_parity", "get": F, "parities": [t.parity for t in TERMS],
         "empty": P.F_KK_OPPOSITE_PARITY_EMPTY},
        {"kind": "count", "get": F, "op": "!=", "than": 0.0, "count": P.F_KK_NONZERO},
        {"kind": "steps", "get": f"{GET}.E_K", "min": 0.0, "shortest_at": P.E_K_CLOSEST},
        {"kind": "range", "get": f"{GET}.g_K", "max": P.G_K_RANGE[1], "max_at": [[P.G_K_LARGEST_AT]]},
    ]
    # The entries with data of each row, and the terms of each n.
    out += [{"kind": "count", "get": F, "at": f"{i}, :", "op": "!=", "than": 0.0, "count": n}
            for i, n in enumerate(P.F_KK_ROW_COUNTS)]
    out += [{"kind": "count", "get": f"{GET}.n_K", "op": "==", "than": float(n), "count": c}
            for n, c in P.N_K_COUNTS.items()]
    return out


CONSTRAINTS = _constraints()
