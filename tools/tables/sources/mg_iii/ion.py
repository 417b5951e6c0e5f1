"""Mg III (doubly ionised magnesium): a one-term ion (the closed neon core
2p6 1S); its constants and cooling efficiency on the shared grid.

Printed: the constants and row 1 of Lambda_vs_T at the telling columns.
Modelled: the other columns, log-log PCHIP through the printed values, three
digits, rising strictly to the plateau 2.85e-18 (columns 143-148) but for the
equal pair 141/142, falling strictly after it but for the equal pair 149/150.
Three digits leave columns 138-143 one choice (2.81, 2.82, 2.83, 2.84, 2.84,
2.85) and put 2.84 in columns 149 and 150; those columns are laid as such.
Every other table is the shared one-term default."""
from tables import ions
from tables.checks import ion_rules
from tables.sources.magnesium.printed import cooling as printed_cooling
from tables.sources.mg_iii.printed import terms as mg_iii_terms
from tables.samplers import cooling
from tables.sources.magnesium import common as _magnesium

HEADS = _magnesium.heads("MG_III")
C = mg_iii_terms.CONSTANTS

ION = ions.Ion(
    name="mg_iii", label="Mg III",
    about="Doubly ionised magnesium (Mg III): a one-term ion (the closed neon core).\n"
          "Besides its cooling efficiency and constants, every table is the shared\n"
          "no-data default. Mg III has no principal quantum numbers.",
    doc=_magnesium.doc("MG_III"),
    i=C["i"], Z=C["Z"], M=C["M"], I=C["I"], A_H_sun=C["A_H_sun"],
    terms=[t[0] for t in mg_iii_terms.TERMS],
    getters=[
        ions.Getter("Lambda_vs_T", HEADS["Lambda_vs_T"], "Lambda"),
        ions.Getter("f_vs_T_KK", HEADS["f_vs_T_KK"]),
        ions.Getter("E_K", HEADS["E_K"]),
        ions.Getter("constants"),
        ions.Getter("f_KK", HEADS["f_KK"]),
        ions.Getter("sigma_vs_nu_K", HEADS["sigma_vs_nu_K"]),
        ions.Getter("g_K", HEADS["g_K"]),
    ])
GET, I = ION.get, ION.I

LAMBDA_MAX = printed_cooling.MG_III_MAX[0]
LAMBDA_ANCHORS = dict(sorted({
    **printed_cooling.MG_III_LAMBDA,
    139: 2.82e-18, 140: 2.83e-18, 141: 2.84e-18, 142: 2.84e-18,
    **{c: LAMBDA_MAX for c in range(143, 149)}, 150: 2.84e-18,
}.items()))
LAMBDA_ORDERS = [
    (0, 141, "strictly_ascending"), (141, 142, "constant"), (142, 143, "strictly_ascending"),
    (143, 148, "constant"), (148, 149, "strictly_descending"), (149, 150, "constant"),
    (150, 188, "strictly_descending"),
]
EQUAL_PAIRS = printed_cooling.MG_III_EQUAL_PAIRS


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


def headers():
    return [ions.lambda_header(ION, lambda_row())]


_L = f"{GET}.Lambda_vs_T"
CONSTRAINTS = ion_rules.lambda_constraints(
    ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, LAMBDA_MAX, 6) + [
    {"kind": "count", "get": _L, "at": "1, :", "take": "steps", "op": "==", "than": 0.0,
     "count": len(EQUAL_PAIRS)},
    {"kind": "extremes", "get": _L, "at": "1, :", "min": printed_cooling.MG_III_LAMBDA[0]},
    {"kind": "equal", "get": f"{GET}.I", "value": I},
] + ion_rules.one_term_constraints(ION)
