"""H II (the bare proton): its cooling efficiency on the shared grid.

Printed: row 1 at the telling columns. Modelled: the other columns, log-log
PCHIP through the printed values, three significant digits, rising at every
column."""
from tables import ions
from tables.checks import ion_rules
from tables.samplers import cooling

ION = ions.Ion(
    name="h_ii", label="H II",
    about="Ionized hydrogen (H II, the bare proton): a one-term ion. Besides its\n"
          "cooling efficiency, constants and the [1.0] quantum number and weight,\n"
          "every table is the shared no-data default.",
    doc=f"H II data by Eldravik+2008, NIST\n({ions.NIST_ASD}).\n",
    i=1.0, Z=1.0, M=1.0, I=0.0, A_H_sun=1.0,
    terms=["LS_1"],
    getters=[
        ions.Getter("Lambda_vs_T", ions.lambda_head("H II", "\n"), "Lambda"),
        ions.Getter("f_vs_T_KK", "H II effective collision strengths."),
        ions.Getter("E_K", ions.head_from_nist("H II", "energies")),
        ions.Getter("constants"),
        ions.Getter("f_KK", "H II oscillator strengths."),
        ions.Getter("n_K", ions.head_by("H II", "principal quantum numbers", "Eldravik+2008")),
        ions.Getter("g_K", ions.head_by("H II", "statistical weights", "Eldravik+2008")),
    ])
GET = ION.get

LAMBDA_ANCHORS = {
    0: 6.26e-25, 1: 6.37e-25, 2: 6.47e-25, 10: 7.33e-25, 20: 8.53e-25, 30: 9.96e-25,
    46: 1.25e-24, 60: 1.53e-24, 80: 2.03e-24, 88: 2.29e-24, 95: 2.57e-24, 122: 4.33e-24,
    123: 4.34e-24, 138: 5.75e-24, 160: 9.11e-24, 180: 1.28e-23, 187: 1.36e-23, 188: 1.37e-23,
}
LAMBDA_ORDERS = [(0, 188, "strictly_ascending")]


def lambda_row() -> list[float]:
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


def headers():
    return [ions.lambda_header(ION, lambda_row())]


_L = f"{GET}.Lambda_vs_T"
CONSTRAINTS = ion_rules.grid_constraints(ION.name) + [
    {"kind": "equal", "get": _L, "at": f"1, {c}", "value": v} for c, v in LAMBDA_ANCHORS.items()
] + [
    {"kind": "order", "get": _L, "at": "1, :", "orders": LAMBDA_ORDERS},
    {"kind": "range", "get": _L, "at": "1, :", "min": 6.26e-25, "max": 1.37e-23},
    {"kind": "sig_digits", "get": _L, "at": "1, :", "max": 3},
    {"kind": "readonly", "get": _L, "value": False},
    {"kind": "equal", "get": f"{GET}.E_K", "value": [0.0]},
    {"kind": "equal", "get": f"{GET}.n_K", "value": [1.0]},
    {"kind": "equal", "get": f"{GET}.g_K", "value": [1.0]},
    {"kind": "shape", "get": f"{GET}.f_KK", "value": [0, 0]},
    {"kind": "entry_shapes", "get": f"{GET}.f_vs_T_KK", "dims": [1, 1], "shape": [2, 0], "other": [2, 0]},
]
