"""The carbon ions C I, C II and C III: registration order, docstrings,
term enumerations, printed energies, weights, oscillator strengths and
cooling efficiencies, read-only results. The class counts and ranges of the
modelled values are verified by tests/tables/test_generated_headers.py."""
import pickle
import re
import sys

import numpy as np
import pytest

import quorel
from quorel.element import c_i, c_ii, c_iii

from tables.sources.c_i import ion as c_i_source
from tables.sources.c_ii import ion as c_ii_source

NIST = "https://www.nist.gov/pml/atomic-spectra-database"
TOPBASE = "http://cdsweb.u-strasbg.fr/topbase/topbase.html"
TOLVEY = "README.md#where-the-data-come-from"
STANDARD = {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}
CONTRACT = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK",
            "sigma_vs_nu_K", "g_K", "STRUCTURE"]
# Registered with their own tables (C I and C II).
LARGE = {"f_vs_T_KK", "sigma_vs_nu_K"}

BODY = {
    "Lambda_vs_T": "- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
                   "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n",
    "f_vs_T_KK": "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
                 "- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n"
                 "  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n",
    "E_K": "- Axis 0: Term.\n  - Energy in eV.\n",
    "f_KK": "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
            "  - Oscillator strength in 1.\n",
    "sigma_vs_nu_K": "- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n"
                     "  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n"
                     "- Axis 2: Bivariate pair index (column).\n",
    "g_K": "- Axis 0: Term.\n  - Statistical weight in 1.\n",
}
HEADS = {
    (c_i, "Lambda_vs_T"): f"C I cooling efficiency by Tolvey+2011({TOLVEY}).",
    (c_i, "E_K"): "C I energies by Dorvenko+2015.",
    (c_i, "f_KK"): "C I oscillator strengths by Dorvenko+2015.",
    (c_i, "g_K"): "C I statistical weights by Dorvenko+2015.",
    (c_ii, "Lambda_vs_T"): f"C II cooling efficiency by Tolvey+2011({TOLVEY}).",
    (c_ii, "E_K"): "C II energies by Dorvenko+2015.",
    (c_ii, "f_KK"): "C II oscillator strengths by Dorvenko+2015.",
    (c_ii, "g_K"): "C II statistical weights by Dorvenko+2015.",
    (c_iii, "Lambda_vs_T"): f"C III cooling efficiency by Tolvey+2011({TOLVEY}).",
    (c_iii, "f_vs_T_KK"): "C III effective collision strengths.",
    (c_iii, "E_K"): f"C III energies from NIST ({NIST}).",
    (c_iii, "f_KK"): "C III oscillator strengths.",
    (c_iii, "sigma_vs_nu_K"): "C III photoionization cross sections.",
    (c_iii, "g_K"): "C III statistical weights by ?.",
}
CONSTANT_DOCS = {
    "i": "State of ionization in 1.", "Z": "Atomic number in 1.",
    "M": "Mass number in 1 (mass in Da).", "I": "Ionization energy in eV.",
    "A_H_sun": "Element solar abundance relative to H.",
}
IONS = [c_i, c_ii, c_iii]
IDS = ["c_i", "c_ii", "c_iii"]


def split_doc(f):
    """(signature line, docstring) of a pybind11 function."""
    sig, sep, text = f.__doc__.partition("\n\n")
    assert sep and f.__doc__.endswith("\n")
    return sig, text[:-1]


def gid(key):
    return f"{key[0].__name__.rsplit('.', 1)[1]}.{key[1]}"


# ------------------------------------------------------------ submodule shape

@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_names_in_definition_order(mod):
    names = [k for k in vars(mod) if k not in STANDARD]
    # The contract's order; only the tables that come with their own data
    # may be missing (C I and C II), never anything else.
    assert names == [n for n in CONTRACT if n in names]
    assert set(CONTRACT) - set(names) <= (LARGE if mod is not c_iii else set())
    assert sys.modules[mod.__name__] is mod


@pytest.mark.parametrize("mod, member", [(c_i, "LS_He_2s2_2p2_3P0"), (c_ii, "LS_He_2s2_2p_2Po"),
                                         (c_iii, "LS_He_2s2_1S")], ids=IDS)
def test_absent_names(mod, member):
    assert not hasattr(mod, "n_K")
    assert not hasattr(mod, member) and hasattr(mod.STRUCTURE, member)


def test_submodule_docstrings():
    sources = f"NIST\n({NIST}), TOPBASE\n({TOPBASE}), Tolvey+2011\n({TOLVEY}).\n"
    assert c_i.__doc__ == "C I data by Dorvenko+2015, Lorquist+2013, Plome1994, " + sources
    assert c_ii.__doc__ == "C II data by Dorvenko+2015, Dunmarrow+2005, " + sources
    assert c_iii.__doc__ == f"C III data by NIST ({NIST}),\nTolvey+2011 ({TOLVEY}).\n"


@pytest.mark.parametrize("key", list(HEADS), ids=[gid(k) for k in HEADS])
def test_table_docstrings(key):
    mod, name = key
    sig, text = split_doc(getattr(mod, name))
    assert sig.startswith(f"{name}() -> ")
    assert text == HEADS[key] + "\n\n" + BODY[name]


@pytest.mark.parametrize("mod", IONS, ids=IDS)
@pytest.mark.parametrize("name", list(CONSTANT_DOCS))
def test_constant_docstrings(mod, name):
    assert split_doc(getattr(mod, name)) == (f"{name}() -> float", CONSTANT_DOCS[name])


@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_annotations(mod):
    assert split_doc(mod.Lambda_vs_T)[0].endswith('"[2, 189]"]')
    assert split_doc(mod.E_K)[0].endswith('"[m, 1]"]') and split_doc(mod.g_K)[0].endswith('"[m, 1]"]')
    assert split_doc(mod.f_KK)[0].endswith('"[m, n]"]')


def test_c_iii_empty_annotations():
    assert split_doc(c_iii.f_vs_T_KK)[0].endswith('"[2, 0]"]]]')
    assert split_doc(c_iii.sigma_vs_nu_K)[0].endswith('"[2, 0]"]]')


@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_getters_take_no_argument(mod):
    for name in CONTRACT[:-1]:
        if hasattr(mod, name):
            with pytest.raises(TypeError):
                getattr(mod, name)(0)


# ------------------------------------------------------------------ constants

@pytest.mark.parametrize("mod, values", [
    (c_i, (0.0, 6.0, 12.0, 11.2601823623863, 0.000316228)),
    (c_ii, (1.0, 6.0, 12.0, 24.3793473419881, 0.000316228)),
    (c_iii, (2.0, 6.0, 12.0, 47.8881366396517, 0.000316228)),
], ids=IDS)
def test_constants(mod, values):
    got = (mod.i(), mod.Z(), mod.M(), mod.I(), mod.A_H_sun())
    assert got == values and all(type(v) is float for v in got)


# ----------------------------------------------------- read-only and fresh

@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_const_results_read_only_and_fresh(mod):
    for f in (mod.E_K, mod.g_K, mod.f_KK):
        a, b = f(), f()
        assert a.dtype == np.float64 and not a.flags.writeable
        assert np.array_equal(a, b) and not np.shares_memory(a, b)
        if a.size:
            with pytest.raises(ValueError):
                a.flat[0] = 1.0


@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_lambda_writable_and_fresh(mod):
    a = mod.Lambda_vs_T()
    assert a.shape == (2, 189) and a.flags.writeable
    keep = a.copy()
    a[:] = -1.0
    assert np.array_equal(mod.Lambda_vs_T(), keep)
    assert np.array_equal(keep[0], c_i.Lambda_vs_T()[0])


# ------------------------------------------------------------------ STRUCTURE

@pytest.mark.parametrize("mod, source", [(c_i, c_i_source), (c_ii, c_ii_source)], ids=IDS[:2])
def test_structure_members_as_transcribed(mod, source):
    S = mod.STRUCTURE
    assert list(S.__members__) == source.STRUCTURE
    assert [m.value for m in S.__members__.values()] == list(range(len(source.STRUCTURE)))
    assert S.__doc__ == "Members:" + "".join(f"\n\n  {n}" for n in source.STRUCTURE)


def test_structure_spot_checks():
    S = c_i.STRUCTURE
    assert len(S.__members__) == 158
    assert int(S.LS_He_2s2_2p2_3P0) == 0 and int(S._SL1o) == 157
    assert S(133).name == "_37f5" and S(81).name == "LS_He_2s2_2p_5d_3Fo4"
    assert [S(v).name for v in (59, 61, 63, 86, 88, 110, 125, 132, 133, 136)] == [
        "_10f57", "_3f579", "_3124f3", "_335f7", "_315f3", "_336f7", "_127f5", "_337f7", "_37f5", "_227f3"]
    assert [S(v).name for v in range(154, 158)] == ["_SL3", "_SL1", "_SL3o", "_SL1o"]
    T = c_ii.STRUCTURE
    assert len(T.__members__) == 77
    assert int(T.LS_He_2s2_2p_2Po) == 0 and int(T.LS_He_2s_2p_3Po_3d_4Do8) == 76
    assert T(60).name == "LS_He_2s2_11d_He_2s2_11k" and T(75).name == "LS_He_2s_2p_3Po_3d_4Do2_4Do4_4Do6"
    U = c_iii.STRUCTURE
    assert list(U.__members__) == ["LS_He_2s2_1S"] and U(0) == U.LS_He_2s2_1S
    assert int(U.LS_He_2s2_1S) == 0


def test_structure_behaviour():
    S = c_i.STRUCTURE
    assert S.LS_He_2s2_2p2_3P0 != c_iii.STRUCTURE.LS_He_2s2_1S  # equal values, other enumeration
    assert not (S.LS_He_2s2_2p2_3P0 == 0)
    assert pickle.loads(pickle.dumps(S._SL3)) == S._SL3
    assert c_i.E_K()[S.LS_He_2s2_2p2_3P1] == 0.0020678338344999997
    assert c_ii.g_K()[c_ii.STRUCTURE.LS_He_2p3_2Do] == 8.0


# ----------------------------------------------------------- terms of C I

def test_c_i_weights_as_the_names_give_them():
    g = c_i.g_K()
    for name, member in c_i.STRUCTURE.__members__.items():
        m = re.search(r"[SPDF]o?(\d)$", name)
        if name.startswith("LS_") and m:
            assert g[int(member)] == 2 * int(m[1]) + 1, name
    assert (g[10], g[148]) == (15.0, 21.0)  # whole LS terms: (2S+1)(2L+1)


def test_c_ii_weights_as_the_names_give_them():
    g = c_ii.g_K()
    for name, member in c_ii.STRUCTURE.__members__.items():
        levels = [t for t in name.split("_") if re.fullmatch(r"\d[SPDFGH]o?\d+", t)]
        # One level: the number is its weight; a group adds its levels up.
        if levels:
            assert g[int(member)] == sum(int(re.sub(r"^\d[SPDFGH]o?", "", t)) for t in levels), name


def test_c_iii_one_term_defaults():
    assert c_iii.E_K().tolist() == [0.0] and c_iii.g_K().tolist() == [1.0]
    assert c_iii.f_KK().shape == (0, 0) and not c_iii.f_KK().flags.writeable
    t = c_iii.f_vs_T_KK()
    assert isinstance(t, list) and len(t) == 1 and len(t[0]) == 1 and t[0][0].shape == (2, 0)
    s = c_iii.sigma_vs_nu_K()
    assert isinstance(s, list) and len(s) == 1 and s[0].shape == (2, 0)
    assert not t[0][0].flags.writeable and not s[0].flags.writeable
