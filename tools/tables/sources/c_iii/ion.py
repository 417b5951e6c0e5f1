"""C III (doubly ionised carbon): a one-term ion; its cooling efficiency on
the shared grid.

Printed: row 1 of Lambda_vs_T at the telling columns. Modelled: the other
columns, log-log PCHIP through the printed values, three digits, rising up
to the plateau 1.67e-18 (columns 91-96) and falling after it; strictly
wherever three digits leave room, with the printed equal pair 84/85 and the
equal pair 122/123 (1.4e-18 at 5.0e6 and 5.01e6 K)."""
from tables import ions
from tables.checks import ion_rules
from tables.samplers import cooling

ION = ions.Ion(
    name="c_iii", label="C III",
    about="Doubly ionised carbon (C III): a one-term ion (the ground term 2s2 1S).\n"
          "Besides its cooling efficiency and constants, every table is the shared\n"
          "no-data default. C III has no principal quantum numbers.",
    doc=f"C III data by NIST ({ions.NIST_ASD}),\nTolvey+2011 ({ions.TOLVEY_2011}).\n",
    i=2.0, Z=6.0, M=12.0, I=47.8881366396517, A_H_sun=0.000316228,
    terms=["LS_He_2s2_1S"],
    getters=[
        ions.Getter("Lambda_vs_T", ions.lambda_head("C III"), "Lambda"),
        ions.Getter("f_vs_T_KK", "C III effective collision strengths."),
        ions.Getter("E_K", ions.head_from_nist("C III", "energies")),
        ions.Getter("constants"),
        ions.Getter("f_KK", "C III oscillator strengths."),
        ions.Getter("sigma_vs_nu_K", "C III photoionization cross sections."),
        ions.Getter("g_K", ions.head_by("C III", "statistical weights", "?")),
    ])
GET, I = ION.get, ION.I

LAMBDA_ANCHORS = {
    0: 5.33e-22, 46: 7.65e-19, 84: 1.64e-18, 85: 1.64e-18, 91: 1.67e-18, 96: 1.67e-18,
    97: 1.66e-18, 122: 1.4e-18, 123: 1.4e-18, 138: 1.16e-18, 188: 5.75e-19,
}
# The stretches the values are made to; the stated shape (never falling up
# to the plateau, never rising after it) is what the checker verifies.
LAMBDA_ORDERS = [
    (0, 84, "strictly_ascending"), (84, 85, "constant"), (85, 91, "ascending"),
    (91, 96, "constant"), (96, 122, "strictly_descending"), (122, 123, "constant"),
    (123, 188, "strictly_descending"),
]
LAMBDA_SHAPE = [(0, 91, "ascending"), (91, 96, "constant"), (96, 188, "descending")]
LAMBDA_MAX = 1.67e-18


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


def headers():
    return [ions.lambda_header(ION, lambda_row())]


_L = f"{GET}.Lambda_vs_T"
CONSTRAINTS = ion_rules.grid_constraints(ION.name) + [
    {"kind": "equal", "get": _L, "at": f"1, {list(LAMBDA_ANCHORS)}", "value": list(LAMBDA_ANCHORS.values())},
    {"kind": "order", "get": _L, "at": "1, :", "orders": LAMBDA_SHAPE},
    {"kind": "extremes", "get": _L, "at": "1, :", "max": LAMBDA_MAX},
    {"kind": "count", "get": _L, "at": "1, :", "op": "==", "than": LAMBDA_MAX, "count": 6},
    {"kind": "range", "get": _L, "at": "1, :", "min": 1e-30},
    {"kind": "sig_digits", "get": _L, "at": "1, :", "max": 3},
    {"kind": "readonly", "get": _L, "value": False},
    {"kind": "equal", "get": f"{GET}.I", "value": I},
] + ion_rules.one_term_constraints(ION)
