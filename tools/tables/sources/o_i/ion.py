"""O I (neutral oxygen): 51 LS terms, their energies, weights and principal
quantum numbers, the oscillator strengths, the cooling efficiency and the
term enumeration; what the O II record shares with it (the cited addresses).

Printed and stored as they stand (printed/): the member names,
energies, weights and principal quantum numbers of all 51 terms, the five
constants, every docstring, all 235 oscillator strengths, and row 1 of the
cooling efficiency at its 28 printed columns and on its two stated plateaus
(3.13e-18 on columns 132-138, 3.11e-18 on 148-149).
Modelled: the other columns of the cooling efficiency (samplers/cooling:
log-log PCHIP through the printed columns), three digits: rising strictly to
column 122, nearly flat (3.08e-18 to 3.14e-18) up to about 2.5e7 K where it
falls only from column 138 to 139 and from 147 to 148 (which leaves 3.12e-18
on columns 139-147), then rising strictly from column 159 to its maximum
3.79e-18 at the last column.
The effective collision strengths and the photoionization cross sections
have records of their own beside this one (f_vs_T_KK.py, sigma_vs_nu_K.py).
"""
from tables import ions, layout
from tables.checks import ion_rules
from tables.samplers import cooling
from tables.sources.o_i.printed import f_KK as PF
from tables.sources.o_i.printed import f_vs_T_KK as PT
from tables.sources.o_i.printed import lambda_vs_T as PL
from tables.sources.o_i.printed import terms as P

# TOPBASE's photoionization cross-section page, cited by both oxygen ions.
TOPBASE_XSECTIONS = ions.TOPBASE_XSECTIONS
ADDRESSES = {"nist": ions.NIST_ASD, "topbase": TOPBASE_XSECTIONS, "cooling": ions.TOLVEY_2011}


def text(doc: str) -> str:
    """A printed docstring with the cited addresses in place."""
    return doc.format(**ADDRESSES)


def head(doc: str) -> str:
    """The head of a printed getter docstring (the part before its body)."""
    return text(doc).split("\n\n", 1)[0]


def lambda_anchors(printed, plateaus) -> dict[int, float]:
    """The printed columns of row 1 and the columns that a stated plateau
    (first, last, value) fixes."""
    anchors = {c: v for c, (_, v) in printed.SAMPLES.items()}
    for first, last, value in plateaus:
        anchors.update({c: value for c in range(first, last + 1)})
    return dict(sorted(anchors.items()))



STRUCTURE, E_K, G_K, N_K = ions.term_columns(P.TERMS)

ION = ions.Ion(
    name="o_i", label="O I",
    about="Neutral oxygen (O I): 51 LS terms, the ground configuration 2s2 2p4 and\n"
          "2s2 2p3 nl terms on the 4So core (one, 3s 3Do, on the 2Do core), in\n"
          "ascending energy.",
    doc=text(P.MODULE_DOC),
    terms=STRUCTURE,
    getters=[
        ions.Getter("Lambda_vs_T", ions.lambda_head("O I"), "Lambda"),
        ions.Getter("f_vs_T_KK", head(PT.DOC), "f_vs_T_KK"),
        ions.Getter("E_K", head(P.DOC_E_K), "E_K"),
        ions.Getter("constants"),
        ions.Getter("f_KK", head(PF.DOC), "f_KK",
                    comment="Absorption oscillator strengths, lower term i to upper term j."),
        ions.Getter("sigma_vs_nu_K", head(P.DOC_SIGMA_VS_NU_K), "sigma_vs_nu_K"),
        ions.Getter("n_K", head(P.DOC_N_K), "n_K"),
        ions.Getter("g_K", head(P.DOC_G_K), "g_K"),
    ],
    **P.CONSTANTS)
GET, K, I = ION.get, ION.K, ION.I

# The stretches the values are made to, which are also the stated shape: never
# falling but at the two stated falls, strictly rising at both ends.
LAMBDA_ORDERS = [
    (0, 122, "strictly_ascending"), (122, 123, "constant"), (123, 132, "ascending"),
    (132, 138, "constant"), (138, 139, "strictly_descending"), (139, 147, "constant"),
    (147, 148, "strictly_descending"), (148, 149, "constant"), (149, 159, "ascending"),
    (159, 188, "strictly_ascending"),
]
# The two falls of 0.01e-18 each leave 3.12e-18 between the plateaus.
LAMBDA_ANCHORS = lambda_anchors(PL, PL.PLATEAUS + [(139, 147, 3.12e-18)])
F_CELLS = sorted(PF.F_KK)


def headers():
    return ions.term_headers(ION, E_K, G_K, cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS),
                             n_K=N_K) + [
        ION.data_header("f_KK",
                        summary="O I oscillator strengths (lower term i, upper term j), 235 entries.",
                        items=layout.matrix_items("f_KK", [(i, j, PF.F_KK[(i, j)]) for i, j in F_CELLS])),
    ]


def _constraints():
    L, F = f"{GET}.Lambda_vs_T", f"{GET}.f_KK"
    out = ion_rules.lambda_constraints(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, PL.MAXIMUM[1], 1)
    out += [
        {"kind": "range", "get": L, "at": f"1, {PL.RISE_TO}:{PL.RISE_FROM}",
         "min": PL.FLAT_RANGE[0], "max": PL.FLAT_RANGE[1]},
        {"kind": "count", "get": L, "at": "1, :", "take": "steps", "op": "<", "than": 0.0, "count": len(PL.FALLS)},
        {"kind": "equal", "get": L, "at": "1, 139:148", "value": [3.12e-18] * 9},
    ]
    out += ion_rules.term_constraints(ION, E_K=E_K, g_K=G_K, n_K=N_K)
    out += [
        {"kind": "order", "get": f"{GET}.E_K", "value": "strictly_ascending"},
        {"kind": "sum", "get": f"{GET}.g_K", "value": float(P.G_K_SUM)},
        {"kind": "shape", "get": F, "value": [K, K]},
        {"kind": "nonzero", "get": F, "cells": [list(c) for c in F_CELLS]},
        {"kind": "equal", "get": F, "entries": [list(c) for c in F_CELLS], "value": [PF.F_KK[c] for c in F_CELLS]},
        {"kind": "upward", "get": F, "energies": f"{GET}.E_K"},
        {"kind": "extremes", "get": F, "entries": "nonzero", "min": PF.SMALLEST[1], "max": PF.LARGEST[1]},
        {"kind": "range", "get": F, "entries": [list(c) for c in PF.INTERCOMBINATION],
         "max": PF.INTERCOMBINATION_BELOW},
        {"kind": "readonly", "get": F},
    ]
    return out + [{"kind": "equal", "get": f"{GET}.{k}", "value": v} for k, v in P.CONSTANTS.items()]


CONSTRAINTS = _constraints()
