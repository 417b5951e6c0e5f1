"""O II (singly ionised oxygen): a one-term ion, its ground term 2s2 2p3 4So,
the parent of every excited O I term but one.

Printed and stored as they stand (printed/ion.py, printed/lambda_vs_T.py): the term, its
statistical weight (4) and principal quantum number (2), the five constants,
the docstrings, and row 1 of the cooling efficiency at its 28 printed
columns.
Modelled: the other columns of the cooling efficiency (samplers/cooling:
log-log PCHIP through the printed columns), three digits, rising strictly up
to column 112, never falling up to the maximum 2.92e-18 held on columns
115-121 and nowhere else, 2.91e-18 on columns 122-124, then falling strictly
to column 188.
Energies, oscillator strengths, collision strengths and cross sections are
the one-term defaults.
"""
from tables import ions, layout, term_names
from tables.checks import ion_rules
from tables.samplers import cooling
from tables.sources.o_ii.printed import ion as P
from tables.sources.o_ii.printed import lambda_vs_T as PL
from tables.sources.o_i import ion as o_i

ION = ions.Ion(
    name="o_ii", label="O II",
    about="Singly ionised oxygen (O II): a one-term ion (the ground term 2s2 2p3 4So).\n"
          "Besides its cooling efficiency, constants, statistical weight and principal\n"
          "quantum number, every table is the shared no-data default.",
    doc=o_i.text(P.MODULE_DOC),
    terms=[P.MEMBER],
    getters=[
        ions.Getter("Lambda_vs_T", ions.lambda_head("O II"), "Lambda"),
        ions.Getter("f_vs_T_KK", o_i.head(P.DOC_F_VS_T_KK)),
        ions.Getter("E_K", o_i.head(P.DOC_E_K)),
        ions.Getter("constants"),
        ions.Getter("f_KK", o_i.head(P.DOC_F_KK)),
        ions.Getter("sigma_vs_nu_K", o_i.head(P.DOC_SIGMA_VS_NU_K)),
        ions.Getter("n_K", o_i.head(P.DOC_N_K), "n_K"),
        ions.Getter("g_K", o_i.head(P.DOC_G_K), "g_K"),
    ],
    **P.CONSTANTS)
GET = ION.get
# The member name spells the term without the "o" of its odd configuration
# 2p3: the term as it is (outer 2p, quartet, odd).
SPECIAL = {P.MEMBER: term_names.Term(2, 1, 4, "odd")}

# The stretches the values are made to, which are also the stated shape.
LAMBDA_ORDERS = [
    (0, 112, "strictly_ascending"), (112, 115, "ascending"), (115, 121, "constant"),
    (121, 122, "strictly_descending"), (122, 124, "constant"), (124, 188, "strictly_descending"),
]
LAMBDA_ANCHORS = o_i.lambda_anchors(PL, [PL.MAXIMUM, PL.SHOULDER])
MAX_FIRST, MAX_LAST, MAX_VALUE = PL.MAXIMUM


def headers():
    return [
        ION.data_header("g_K",
                        summary="O II principal quantum number and statistical weight of its one term.",
                        items=layout.vector_items("n_K", P.N_K) + layout.vector_items("g_K", P.G_K)),
        ions.lambda_header(ION, cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)),
    ]


CONSTRAINTS = ion_rules.lambda_constraints(
    ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, MAX_VALUE, MAX_LAST - MAX_FIRST + 1) + ion_rules.term_constraints(
    ION, E_K=P.E_K, n_K=P.N_K, g_K=P.G_K) + [
    {"kind": "shape", "get": f"{GET}.f_KK", "value": [0, 0]},
    {"kind": "entry_shapes", "get": f"{GET}.f_vs_T_KK", "dims": [1, 1], "shape": [2, 0], "other": [2, 0]},
    {"kind": "entry_shapes", "get": f"{GET}.sigma_vs_nu_K", "dims": [1], "shape": [2, 0], "other": [2, 0]},
    {"kind": "readonly", "get": f"{GET}.f_vs_T_KK"},
    {"kind": "readonly", "get": f"{GET}.sigma_vs_nu_K"},
] + [{"kind": "equal", "get": f"{GET}.{k}", "value": v} for k, v in P.CONSTANTS.items()]
