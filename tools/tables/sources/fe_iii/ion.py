"""Fe III (doubly ionised iron): a one-term ion (the 3d6 5D ground term);
its cooling efficiency, principal quantum number and weight (printed values
in tables/sources/fe_iii/printed/ion.py). Every other table is the shared one-term
default.

Modelled: the cooling efficiency between its printed columns by the
cooling sampler (samplers/cooling.py): log-log PCHIP through them, three
digits, rising strictly to the plateau 3.68e-18 (columns 120-125), falling
after it (strictly wherever three digits leave room; from 126 to 138,
3.67e-18 to 3.55e-18, equal neighbours may stand).
"""
from tables import ions, layout
from tables.checks import ion_rules
from tables.sources.fe_iii.printed import ion as P
from tables.samplers import cooling
from tables.sources.fe_i import ion as iron


ION = iron.record(
    P, "fe_iii", "Fe III",
    "Doubly ionised iron (Fe III): a one-term ion (the ground term 3d6 5D).\n"
    "Besides its cooling efficiency, constants, principal quantum number and\n"
    "statistical weight, every table is the shared no-data default.",
    [("Lambda_vs_T", "Lambda"), ("f_vs_T_KK", None), ("E_K", None), ("constants",), ("f_KK", None),
     ("sigma_vs_nu_K", None), ("n_K", "n_K"), ("g_K", "g_K")])
GET, I = ION.get, ION.I

LAMBDA_ANCHORS = {c: v for c, (_, v) in P.LAMBDA_COLUMNS.items()}
LAMBDA_ORDERS = [(0, 120, "strictly_ascending"), (120, 125, "constant"), (125, 126, "strictly_descending"),
                 (126, 138, "descending"), (138, 188, "strictly_descending")]


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


def headers():
    return [
        ION.data_header("g_K",
                        summary="Fe III principal quantum number and statistical weight of the ground term.",
                        items=layout.vector_items("n_K", P.N_K) + layout.vector_items("g_K", P.G_K)),
        ions.lambda_header(ION, lambda_row()),
    ]


CONSTRAINTS = ion_rules.lambda_constraints(
    ION, LAMBDA_ANCHORS, P.LAMBDA_SHAPE, P.LAMBDA_MAX, 6, P.LAMBDA_MIN) + [
    {"kind": "range", "get": f"{GET}.Lambda_vs_T", "at": "1, :", "min": P.LAMBDA_MIN, "min_at": [[0]]},
    {"kind": "equal", "get": f"{GET}.E_K", "value": P.E_K},
    {"kind": "equal", "get": f"{GET}.n_K", "value": P.N_K},
    {"kind": "equal", "get": f"{GET}.g_K", "value": P.G_K},
    *({"kind": "readonly", "get": f"{GET}.{g}"} for g in ("E_K", "n_K", "g_K", "f_KK", "f_vs_T_KK", "sigma_vs_nu_K")),
    {"kind": "shape", "get": f"{GET}.f_KK", "value": P.F_KK_SHAPE},
    {"kind": "entry_shapes", "get": f"{GET}.f_vs_T_KK", "dims": [1, 1], "shape": [2, 0], "other": [2, 0]},
    {"kind": "entry_shapes", "get": f"{GET}.sigma_vs_nu_K", "dims": [1], "shape": [2, 0], "other": [2, 0]},
    *({"kind": "equal", "get": f"{GET}.{c}", "value": getattr(ION, c)} for c in ("i", "Z", "M", "I", "A_H_sun")),
]
