"""The carbon ions C I, C II and C III: registration order, docstrings,
term enumerations, printed energies, weights, oscillator strengths and
cooling efficiencies, read-only results. The class counts and ranges of the
modelled values are verified by tests/test_tables.py."""
import pickle
import re
import sys
from pathlib import Path

import numpy as np
import pytest

import quorel
from quorel.element import c_i, c_ii, c_iii

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))
from tables.sources import c_i as c_i_source  # noqa: E402
from tables.sources import c_ii as c_ii_source  # noqa: E402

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

def test_c_i_energies():
    e = c_i.E_K()
    assert e.shape == (158,)
    assert (e[0], e[1], e[157]) == (0.0, 0.0020678338344999997, 11.132084192006694)
    assert e[81] == e[82] == 10.70836022531163
    assert e[134] - e[133] == -0.00018196937743653052
    d = np.diff(e)
    assert np.flatnonzero(d <= 0).tolist() == [81, 133] and d[81] == 0.0
    assert e.max() < c_i.I()


def test_c_i_weights():
    g = c_i.g_K()
    assert (g[154], g[155], g.sum()) == (84.0, 27.0, 1145.0)
    assert g.min() == 1.0 and g.max() == 84.0 and np.all(g == np.round(g))
    for name, member in c_i.STRUCTURE.__members__.items():
        m = re.search(r"[SPDF]o?(\d)$", name)
        if name.startswith("LS_") and m:
            assert g[int(member)] == 2 * int(m[1]) + 1, name
    groups = {59: 28, 61: 48, 63: 8, 86: 48, 88: 8, 110: 28, 125: 28, 132: 16, 133: 12, 136: 8,
              154: 84, 155: 27, 156: 66, 157: 48}
    assert {k: g[k] for k in groups} == groups
    assert (g[10], g[148]) == (15.0, 21.0)  # whole LS terms: (2S+1)(2L+1)


def test_c_ii_terms():
    e, g = c_ii.E_K(), c_ii.g_K()
    assert e.shape == g.shape == (77,)
    assert (e[0], e[76]) == (0.0, 24.371864678474576) and np.all(np.diff(e) > 0)
    assert e.max() < c_ii.I()
    assert (g[12], g[60], g[69], g[70], g[75], g.sum()) == (8.0, 242.0, 288.0, 338.0, 12.0, 1630.0)
    for name, member in c_ii.STRUCTURE.__members__.items():
        levels = [t for t in name.split("_") if re.fullmatch(r"\d[SPDFGH]o?\d+", t)]
        # One level: the number is its weight; a group adds its levels up.
        if levels:
            assert g[int(member)] == sum(int(re.sub(r"^\d[SPDFGH]o?", "", t)) for t in levels), name


# ------------------------------------------------------ oscillator strengths

C_I_ROW_0 = {21: 0.058, 24: 0.0261, 29: 0.0923, 36: 0.0394, 51: 0.0125, 55: 0.0409, 65: 0.0124,
             79: 0.00656, 80: 0.0212, 85: 0.000872, 89: 0.00493, 102: 0.00357, 103: 0.0123,
             112: 0.00241, 123: 0.00199, 124: 0.00772, 130: 0.000342, 135: 0.00105, 137: 0.00136,
             147: 0.00115, 149: 0.00512, 150: 0.000225, 153: 0.00084, 156: 0.05922}
C_I_STORED_TWICE = {(11, 157): 0.02345, (14, 76): 7.41e-06, (22, 155): 0.0004748,
                    (26, 154): 0.0001458, (29, 154): 0.0006636, (30, 154): 0.0005641,
                    (32, 67): 0.00371, (32, 113): 0.00137, (32, 155): 0.005356,
                    (34, 155): 0.0005259, (85, 144): 0.0132}


def test_c_i_oscillator_strengths():
    f = c_i.f_KK()
    assert f.shape == (158, 158) and np.count_nonzero(f) == 1073
    assert not np.any(np.tril(f)) and np.all(f >= 0)
    assert {j: f[0, j] for j in np.flatnonzero(f[0])} == C_I_ROW_0
    assert np.flatnonzero(f[:, 7]).tolist() == [4] and f[4, 7] == 1.74e-05 and f[4, 157] == 0.3344
    assert np.count_nonzero(f[4]) == 11
    assert [f[k, 154] for k in (49, 50, 51)] == [0.001701, 0.001195, 0.003964]
    assert [f[k, 156] for k in (59, 61, 63)] == [0.001946, 0.000594, 0.000687]
    assert [f[k, 108] for k in (90, 96, 97)] == [0.0195, 0.883, 2.13]
    for k in (49, 50, 51, 59, 61, 63, 90, 96, 97):
        assert np.count_nonzero(f[k]) == 1
    assert {j: f[108, j] for j in np.flatnonzero(f[108])} == {113: 0.162, 118: 0.59, 139: 0.00119,
                                                              144: 0.0533}
    assert not np.any(f[109:])
    assert (f.max(), f[f > 0].min(), f[2, 124]) == (2.13, 5.5e-07, 5.5e-07)
    assert sorted(zip(*np.nonzero(f > 1))) == [(39, 53), (43, 55), (46, 60), (47, 58), (74, 85),
                                               (85, 96), (97, 108)]
    assert {c: f[c] for c in C_I_STORED_TWICE} == C_I_STORED_TWICE
    silent = [5, 70, 86, 88, 92, 110, 114, 125, 132, 133, 136, 140, 142]
    assert not np.any(f[silent]) and not np.any(f[:, silent])
    assert not np.any(f[:, list(range(0, 7)) + [8, 9, 10]])
    assert [np.count_nonzero(f[:, k]) for k in range(154, 158)] == [28, 9, 20, 8]
    assert f[81, 82] == 0.0 and f[133, 134] == 0.0 and f[134, 133] == 0.0


C_II_ROW_0 = {4: 0.128, 5: 0.118, 6: 0.463, 7: 0.0467, 8: 0.328, 11: 0.337, 13: 0.00612,
              19: 0.0583, 20: 0.0583, 24: 0.00233, 29: 0.057, 32: 0.00112, 37: 0.0165, 38: 0.0167,
              40: 0.0348, 45: 0.000603, 50: 0.0298, 53: 0.000345, 54: 0.0362, 57: 5.77e-05,
              61: 0.000198, 63: 0.0034, 67: 0.00333, 71: 3e-06, 72: 3e-06, 75: 1.7e-06}
C_II_STORED_TWICE = {(5, 49): 0.000555, (9, 13): 0.147, (12, 50): 0.00045, (17, 34): 0.0335,
                     (18, 34): 0.00139, (19, 41): 0.171, (22, 40): 0.00869, (37, 39): 0.000253,
                     (38, 75): 9.37e-05}


def test_c_ii_oscillator_strengths():
    f = c_ii.f_KK()
    assert f.shape == (77, 77) and np.count_nonzero(f) == 612
    assert not np.any(np.tril(f)) and np.all(f >= 0)
    assert {j: f[0, j] for j in np.flatnonzero(f[0])} == C_II_ROW_0
    for k in (1, 2, 3):
        assert np.flatnonzero(f[k]).tolist() == [10] and f[k, 10] == 0.173
    assert np.flatnonzero(f[67]).tolist() == [68] and f[67, 68] == 0.141
    assert not np.any(f[68:]) and not np.any(f[[60, 65, 66]])
    assert not np.any(f[:, [0, 1, 2, 3, 18, 60, 69, 70]])
    assert (f.max(), f[61, 62], f[f > 0].min(), f[7, 10]) == (3.32, 3.32, 1.23e-07, 1.23e-07)
    assert (f[16, 34], f[17, 34], f[18, 34]) == (1.65, 0.0335, 0.00139)
    assert np.count_nonzero(f > 1) == 13
    assert {c: f[c] for c in C_II_STORED_TWICE} == C_II_STORED_TWICE
    assert (f[17, 73], f[9, 23], f[8, 11]) == (4.38e-07, 3.9e-06, f[8, 11])
    assert 4.38e-07 <= f[8, 11] <= 3.9e-06


def test_c_iii_one_term_defaults():
    assert c_iii.E_K().tolist() == [0.0] and c_iii.g_K().tolist() == [1.0]
    assert c_iii.f_KK().shape == (0, 0) and not c_iii.f_KK().flags.writeable
    t = c_iii.f_vs_T_KK()
    assert isinstance(t, list) and len(t) == 1 and len(t[0]) == 1 and t[0][0].shape == (2, 0)
    s = c_iii.sigma_vs_nu_K()
    assert isinstance(s, list) and len(s) == 1 and s[0].shape == (2, 0)
    assert not t[0][0].flags.writeable and not s[0].flags.writeable


# ------------------------------------------------------- cooling efficiency

@pytest.mark.parametrize("mod, cells", [
    (c_i, {0: 6.6e-21, 27: 9.87e-20, 28: 8.9e-20, 29: 1.01e-19, 46: 5.45e-19, 91: 3.01e-18,
           103: 3.24e-18, 107: 3.24e-18, 122: 2.96e-18, 123: 2.95e-18, 138: 2.48e-18, 188: 1.24e-18}),
    (c_ii, {0: 1.6e-21, 46: 6.66e-19, 91: 2.62e-18, 96: 2.69e-18, 97: 2.69e-18, 98: 2.7e-18,
            99: 2.71e-18, 104: 2.71e-18, 105: 2.7e-18, 122: 2.47e-18, 123: 2.47e-18,
            138: 2.16e-18, 188: 1.19e-18}),
    (c_iii, {0: 5.33e-22, 46: 7.65e-19, 84: 1.64e-18, 85: 1.64e-18, 91: 1.67e-18, 96: 1.67e-18,
             97: 1.66e-18, 122: 1.4e-18, 123: 1.4e-18, 138: 1.16e-18, 188: 5.75e-19}),
], ids=IDS)
def test_cooling_efficiency_printed(mod, cells):
    a = mod.Lambda_vs_T()
    assert (a[0, 0], a[0, 122], a[0, 123], a[0, 188]) == (1e4, 5e6, 5.01e6, 1e8)
    assert {c: a[1, c] for c in cells} == cells


def test_cooling_efficiency_shapes():
    a = c_i.Lambda_vs_T()[1]
    d = np.diff(a)
    assert np.flatnonzero(d < 0)[0] == 27 and np.all(d[:27] > 0) and np.all(d[28:103] > 0)
    assert np.all(a[103:108] == a.max()) and np.count_nonzero(a == a.max()) == 5
    assert np.all(d[107:] < 0)
    b = c_ii.Lambda_vs_T()[1]
    assert np.flatnonzero(np.diff(b) == 0).tolist() == [96, 99, 100, 101, 102, 103, 105, 107, 122]
    assert np.flatnonzero(b == b.max()).tolist() == list(range(99, 105))
    c = c_iii.Lambda_vs_T()[1]
    assert np.all(np.diff(c[:97]) >= 0) and np.all(np.diff(c[96:]) <= 0)
    assert np.flatnonzero(c == c.max()).tolist() == list(range(91, 97))
