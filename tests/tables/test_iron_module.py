"""The iron submodules as Python sees them: definition order, docstrings
byte for byte, STRUCTURE, the ion contract's results, and the stated rules
of the iron tables that no check kind expresses (the others are verified by
tests/tables/test_generated_headers.py)."""
from collections import Counter

import numpy as np
import pytest

from quorel.element import fe_i, fe_ii, fe_iii

from tables.sources.fe_i.printed import ion as P1
from tables.sources.fe_ii.printed import ion as P2
from tables.sources.fe_iii.printed import ion as P3
from tables.sources.fe_i.printed import f_KK as F1
from tables.sources.fe_i import ion as R1
from tables.sources.fe_ii import ion as R2

NIST = "https://www.nist.gov/pml/atomic-spectra-database"
TOLVEY = "README.md#where-the-data-come-from"
STANDARD = {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}
IONS = [(fe_i, P1), (fe_ii, P2), (fe_iii, P3)]
IDS = ["fe_i", "fe_ii", "fe_iii"]
# Getters whose tables arrive later: their places in the order stay free.
LATER = {fe_i: set(), fe_ii: set(), fe_iii: set()}
DOCS = {"Lambda_vs_T": "LAMBDA_DOC", "f_vs_T_KK": "F_VS_T_DOC", "E_K": "E_K_DOC", "f_KK": "F_KK_DOC",
        "sigma_vs_nu_K": "SIGMA_DOC", "n_K": "N_K_DOC", "g_K": "G_K_DOC"}


def text(t):
    return t.format(nist=NIST, tolvey=TOLVEY)


def split_doc(f):
    """(signature line, docstring) of a bound function (pybind11 ends it
    with one more line feed)."""
    sig, sep, doc = f.__doc__.partition("\n\n")
    assert sep and doc.endswith("\n")
    return sig, doc[:-1]


@pytest.mark.parametrize("mod, p", IONS, ids=IDS)
def test_definitions_in_contract_order(mod, p):
    defined = [k for k in vars(mod) if k not in STANDARD]
    assert defined == [k for k in p.REGISTRATION[1:] if k not in LATER[mod]]
    assert mod.__doc__ == text(p.MODULE_DOC)


@pytest.mark.parametrize("mod, p", IONS, ids=IDS)
def test_docstrings_byte_for_byte(mod, p):
    for name, key in DOCS.items():
        if name in LATER[mod]:
            continue
        sig, doc = split_doc(getattr(mod, name))
        assert sig.startswith(f"{name}() -> ")
        assert doc == text(getattr(p, key))
    for name, doc in P1.CONSTANT_DOCS.items():
        assert split_doc(getattr(mod, name)) == (f"{name}() -> float", doc)


def test_annotations():
    assert split_doc(fe_i.Lambda_vs_T)[0].endswith('"[2, 189]"]')
    assert split_doc(fe_i.f_KK)[0].endswith('"[m, n]"]')
    assert split_doc(fe_ii.sigma_vs_nu_K)[0].endswith('"[2, 0]"]]')
    assert split_doc(fe_i.sigma_vs_nu_K)[0].endswith('"[2, n]"]]')
    assert split_doc(fe_iii.f_vs_T_KK)[0].endswith('"[2, 0]"]]]')


@pytest.mark.parametrize("mod, p", IONS, ids=IDS)
def test_structure(mod, p):
    members = mod.STRUCTURE.__members__
    assert list(members) == p.MEMBERS
    assert [int(v) for v in members.values()] == list(range(len(p.MEMBERS)))
    assert not any(hasattr(mod, n) for n in p.MEMBERS)
    assert len(mod.E_K()) == len(mod.g_K()) == len(mod.n_K()) == len(p.MEMBERS)


def test_every_call_builds_afresh():
    a, b = fe_i.f_KK(), fe_i.f_KK()
    assert np.array_equal(a, b) and not np.shares_memory(a, b)
    lam = fe_ii.Lambda_vs_T()
    lam[1, 0] = 0.0
    assert fe_ii.Lambda_vs_T()[1, 0] == P2.LAMBDA_MIN


def test_spontaneous_rates_take_the_repaired_terms():
    """Terms 35 and 206 carry an energy and a weight of their own: the Fe I
    tables go into the radiative rates without a division by zero."""
    from quorel.transition import spontaneous_emission
    R = spontaneous_emission.R_KK(fe_i.f_KK(), fe_i.g_K(), fe_i.E_K())
    assert np.isfinite(R).all() and (R >= 0).all()
    assert R[206].sum() > 0 and R[35].sum() > 0


# ------------------------------------------- stated rules without a check kind

def nonzero_per(a, axis):
    return (np.asarray(a) != 0).sum(axis=axis)


def test_fe_i_columns_and_digit_quotas():
    f = fe_i.f_KK()
    outside = np.delete(f, [35, 206], axis=1)
    cols = [k for k in range(239) if k not in (35, 206)]
    held = {cols[c] for c in np.flatnonzero(nonzero_per(outside, 0))}
    assert len(held) == F1.DISTINCT_COLUMNS and min(held) >= F1.COLUMN_RANGE[0]
    values = outside[outside != 0]
    assert Counter(R1.sig_digits(v) for v in values) == Counter(F1.SIG_DIGIT_COUNTS)


def test_fe_i_larger_weights_from_67_on():
    g = fe_i.g_K()
    ls = [k for k in range(P1.G_K_FIRST_LARGER, 239) if not R1.is_label(P1.MEMBERS[k]) and k != 206]
    assert sum(g[k] > R1.LS_G[k] for k in ls) == P1.G_K_LARGER_COUNT
    assert all(g[k] >= R1.LS_G[k] for k in ls)


def test_fe_ii_rows_columns_and_median():
    f = fe_ii.f_KK()
    rows, cols = nonzero_per(f, 1), nonzero_per(f, 0)
    assert set(np.flatnonzero(rows)) == set(R2.ROWS) and set(np.flatnonzero(cols)) == set(R2.COLS)
    (r, n_r), (c, n_c) = P2.F_KK_BUSIEST_ROW, P2.F_KK_BUSIEST_COLUMN
    assert rows[r] == n_r and (np.delete(rows, r) < n_r).all()
    assert cols[c] == n_c and (np.delete(cols, c) < n_c).all()
    assert np.median(f[f != 0]) == P2.F_KK_MEDIAN
