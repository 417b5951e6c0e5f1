"""N II (singly ionised nitrogen): a one-term ion, the ground term 2s2 2p2
3P; its statistical weight and principal quantum number, constants and
cooling efficiency. E_K, f_KK, f_vs_T_KK and sigma_vs_nu_K are the one-term
defaults.

Printed (printed/ion.py, ../n_i/printed/lambda_vs_T.py): the term, the
constants, the docstrings, the cooling efficiency at its printed columns and
its plateau. Modelled: the other columns of the cooling efficiency, as for
N I (sources/n_i/ion.py): log-log PCHIP through the printed columns and the
plateau ends, three digits, never falling up to the plateau 3.09e-18
(columns 105-111), never rising after it.
"""
from tables import ions, layout
from tables.checks import ion_rules
from tables.sources.n_ii.printed import ion as P
from tables.sources.n_i.printed import lambda_vs_T as PL
from tables.sources.n_i import ion as n_i

DOCS = {name: text.format(**n_i.ADDRESSES) for name, text in P.REGISTRATION}


def head(name: str) -> str:
    return DOCS[name].split("\n\n", 1)[0]


ION = ions.Ion(
    name="n_ii", label="N II",
    about="Singly ionised nitrogen (N II): a one-term ion (the ground term 2s2 2p2 3P).\n"
          "Besides its cooling efficiency, constants, statistical weight and principal\n"
          "quantum number, every table is the shared no-data default.",
    doc=P.MODULE_DOC.format(**n_i.ADDRESSES),
    i=P.I_STATE, Z=P.Z, M=P.M, I=P.I, A_H_sun=P.A_H_SUN,
    terms=[t[0] for t in P.TERMS],
    getters=[
        ions.Getter("Lambda_vs_T", head("Lambda_vs_T"), "Lambda"),
        ions.Getter("f_vs_T_KK", head("f_vs_T_KK")),
        ions.Getter("E_K", head("E_K")),
        ions.Getter("constants"),
        ions.Getter("f_KK", head("f_KK")),
        ions.Getter("sigma_vs_nu_K", head("sigma_vs_nu_K")),
        ions.Getter("n_K", head("n_K"), "n_K"),
        ions.Getter("g_K", head("g_K"), "g_K"),
    ])
GET, I = ION.get, ION.I
_, _, G_K, N_K = ions.term_columns(P.TERMS)
LAMBDA = n_i.lambda_row(2, PL.N_II_COURSE, PL.N_II_PLATEAUS)


def headers():
    return [
        ION.data_header("g_K",
                        summary="N II principal quantum number and statistical weight of its one term.",
                        items=layout.vector_items("n_K", N_K) + layout.vector_items("g_K", G_K)),
        ions.lambda_header(ION, LAMBDA),
    ]


CONSTRAINTS = (n_i.lambda_constraints(ION, 2, PL.N_II_COURSE, PL.N_II_PLATEAUS)
               + ion_rules.one_term_constraints(ION, g_K=G_K, n_K=N_K)
               + [{"kind": "equal", "get": f"{GET}.I", "value": I}])
