"""The ion contract as hydrogen fulfils it: getters, their order, result
annotations, docstrings, read-only results, one-term defaults, STRUCTURE,
and hydrogen's printed values."""
import importlib
import operator
import pickle
import sys

import numpy as np
import pytest

import quorel
from quorel.element import h_i, h_ii

NIST = "https://www.nist.gov/pml/atomic-spectra-database"
README = "README.md#where-the-data-come-from"
STANDARD = {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}

BODY = {
    "Lambda_vs_T": "- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
                   "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n",
    "f_vs_T_KK": "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
                 "- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n"
                 "  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n",
    "E_K": "- Axis 0: Term.\n  - Energy in eV.\n",
    "f_KK": "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
            "  - Oscillator strength in 1.\n",
    "n_K": "- Axis 0: Term.\n  - Principal quantum number in 1.\n",
    "g_K": "- Axis 0: Term.\n  - Statistical weight in 1.\n",
}
CONSTANT_DOCS = {
    "i": "State of ionization in 1.", "Z": "Atomic number in 1.",
    "M": "Mass number in 1 (mass in Da).", "I": "Ionization energy in eV.",
    "A_H_sun": "Element solar abundance relative to H.",
}
HEADS = {
    (h_i, "Lambda_vs_T"): f"H I cooling efficiency by Tolvey+2011({README}).",
    (h_i, "f_vs_T_KK"): "H I effective collision strengths by Eldravik+2008, Gaskerin+2004.",
    (h_i, "E_K"): "H I energies by Eldravik+2008.",
    (h_i.oscillator_strengths_doppler, "f_KK"): "H I oscillator strengths (Doppler profile) by Eldravik+2008.",
    (h_i.oscillator_strengths_stark, "f_KK"): "H I oscillator strengths (Stark profile) by Eldravik+2008.",
    (h_i, "n_K"): "H I principal quantum numbers by Eldravik+2008.",
    (h_i, "g_K"): "H I statistical weights by Eldravik+2008.",
    (h_ii, "Lambda_vs_T"): f"H II cooling efficiency by Tolvey+2011\n({README}).",
    (h_ii, "f_vs_T_KK"): "H II effective collision strengths.",
    (h_ii, "E_K"): f"H II energies from NIST ({NIST}).",
    (h_ii, "f_KK"): "H II oscillator strengths.",
    (h_ii, "n_K"): "H II principal quantum numbers by Eldravik+2008.",
    (h_ii, "g_K"): "H II statistical weights by Eldravik+2008.",
}
ANNOTATION = {
    "Lambda_vs_T": '"[2, 189]"', "E_K": '"[m, 1]"', "n_K": '"[m, 1]"', "g_K": '"[m, 1]"',
    "f_KK": '"[m, n]"',
}

H_I_NAMES = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun",
             "oscillator_strengths_doppler", "oscillator_strengths_stark", "n_K", "g_K", "STRUCTURE"]
H_II_NAMES = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun",
              "f_KK", "n_K", "g_K", "STRUCTURE"]

CONST_GETTERS = [(h_i, "f_vs_T_KK"), (h_i, "E_K"), (h_i, "n_K"), (h_i, "g_K"),
                 (h_i.oscillator_strengths_doppler, "f_KK"), (h_i.oscillator_strengths_stark, "f_KK"),
                 (h_ii, "f_vs_T_KK"), (h_ii, "E_K"), (h_ii, "f_KK"), (h_ii, "n_K"), (h_ii, "g_K")]


def split_doc(f):
    """(signature line, docstring) of a pybind11 function."""
    doc = f.__doc__
    sig, sep, text = doc.partition("\n\n")
    assert sep and doc.endswith("\n")
    return sig, text[:-1]


def arrays(v):
    if isinstance(v, list):
        for e in v:
            yield from arrays(e)
    else:
        yield v


def gid(p):
    return f"{p[0].__name__.rsplit('.', 1)[1]}.{p[1]}"


# ------------------------------------------------------------ submodule shape

@pytest.mark.parametrize("mod, names", [(h_i, H_I_NAMES), (h_ii, H_II_NAMES)], ids=["h_i", "h_ii"])
def test_names_in_definition_order(mod, names):
    assert [k for k in vars(mod) if k not in STANDARD] == names


@pytest.mark.parametrize("mod, absent", [
    (h_i, ["f_KK", "sigma_vs_nu_K", "LS_1"]), (h_ii, ["sigma_vs_nu_K", "LS_1"]),
], ids=["h_i", "h_ii"])
def test_missing_getters_absent(mod, absent):
    for name in absent:
        assert not hasattr(mod, name)


def test_submodule_docstrings():
    assert h_i.__doc__ == f"H I data by Eldravik+2008, Gaskerin+2004, NIST\n({NIST}).\n"
    assert h_ii.__doc__ == f"H II data by Eldravik+2008, NIST\n({NIST}).\n"
    assert h_i.oscillator_strengths_doppler.__doc__ is None
    assert h_i.oscillator_strengths_stark.__doc__ is None
    assert [k for k in vars(h_i.oscillator_strengths_stark) if k not in STANDARD] == ["f_KK"]


@pytest.mark.parametrize("name", ["oscillator_strengths_doppler", "oscillator_strengths_stark"])
def test_oscillator_submodules_importable(name):
    full = f"quorel.element.h_i.{name}"
    assert sys.modules[full] is getattr(h_i, name)
    assert importlib.import_module(full) is getattr(h_i, name)


# ----------------------------------------------------------------- docstrings

@pytest.mark.parametrize("key", list(HEADS), ids=[gid(k) for k in HEADS])
def test_table_docstrings(key):
    mod, name = key
    sig, text = split_doc(getattr(mod, name))
    assert sig.startswith(f"{name}() -> ")
    assert text == HEADS[key] + "\n\n" + BODY[name]
    if name in ANNOTATION:
        assert sig.endswith(ANNOTATION[name] + "]")


@pytest.mark.parametrize("mod", [h_i, h_ii], ids=["h_i", "h_ii"])
@pytest.mark.parametrize("name", list(CONSTANT_DOCS))
def test_constant_docstrings(mod, name):
    assert split_doc(getattr(mod, name)) == (f"{name}() -> float", CONSTANT_DOCS[name])


def test_list_annotations():
    assert split_doc(h_i.f_vs_T_KK)[0].endswith('list[list[typing.Annotated[numpy.typing.NDArray[numpy.float64], "[2, n]"]]]')
    assert split_doc(h_ii.f_vs_T_KK)[0].endswith('list[list[typing.Annotated[numpy.typing.NDArray[numpy.float64], "[2, 0]"]]]')


@pytest.mark.parametrize("f", [h_i.Lambda_vs_T, h_i.E_K, h_i.i, h_ii.f_KK, h_ii.f_vs_T_KK,
                               h_i.oscillator_strengths_stark.f_KK])
def test_getter_takes_no_argument(f):
    with pytest.raises(TypeError):
        f(0)
    with pytest.raises(TypeError):
        f(x=1)


# ------------------------------------------------------ read-only and fresh

@pytest.mark.parametrize("key", CONST_GETTERS, ids=[gid(k) for k in CONST_GETTERS])
def test_const_results_read_only(key):
    value = getattr(*key)()
    found = list(arrays(value))
    assert found and all(isinstance(a, np.ndarray) and a.dtype == np.float64 for a in found)
    assert not any(a.flags.writeable for a in found)
    a = next(a for a in found if a.size) if any(a.size for a in found) else None
    if a is not None:
        with pytest.raises(ValueError):
            a.flat[0] = 1.0


@pytest.mark.parametrize("mod", [h_i, h_ii], ids=["h_i", "h_ii"])
def test_lambda_writable_and_fresh(mod):
    a = mod.Lambda_vs_T()
    assert a.shape == (2, 189) and a.flags.writeable
    keep = a.copy()
    a[:] = -1.0
    b = mod.Lambda_vs_T()
    assert np.array_equal(b, keep) and not np.shares_memory(a, b)


def test_every_call_new_arrays():
    a, b = h_i.f_vs_T_KK(), h_i.f_vs_T_KK()
    assert a[0][1] is not b[0][1] and not np.shares_memory(a[0][1], b[0][1])
    assert np.array_equal(a[0][1], b[0][1])
    for f in (h_i.E_K, h_i.oscillator_strengths_doppler.f_KK, h_ii.g_K):
        x, y = f(), f()
        assert np.array_equal(x, y) and not np.shares_memory(x, y)


# ------------------------------------------------------------- one-term H II

def test_h_ii_defaults():
    assert h_ii.f_KK().shape == (0, 0)
    t = h_ii.f_vs_T_KK()
    assert isinstance(t, list) and len(t) == 1 and isinstance(t[0], list) and len(t[0]) == 1
    assert t[0][0].shape == (2, 0)
    for f in (h_ii.E_K, h_ii.n_K, h_ii.g_K):
        assert f().shape == (1,)
    assert h_ii.E_K().tolist() == [0.0]
    assert h_ii.n_K().tolist() == [1.0] and h_ii.g_K().tolist() == [1.0]
    assert (h_ii.i(), h_ii.Z(), h_ii.M(), h_ii.I(), h_ii.A_H_sun()) == (1.0, 1.0, 1.0, 0.0, 1.0)


def test_h_ii_cooling_efficiency():
    a = h_ii.Lambda_vs_T()
    assert a[1, 0] == 6.26e-25 and a[1, 188] == 1.37e-23
    assert np.all(np.diff(a[1]) > 0)


# ------------------------------------------------------------------ STRUCTURE

def test_structure_members():
    S = h_i.STRUCTURE
    assert list(S.__members__) == [f"LS_{n}" for n in range(1, 20)]
    assert [m.value for m in S.__members__.values()] == list(range(19))
    assert S.LS_1.value == 0 and S.LS_19.value == 18
    assert list(h_ii.STRUCTURE.__members__) == ["LS_1"] and h_ii.STRUCTURE.LS_1.value == 0
    assert S.__doc__ == "Members:" + "".join(f"\n\n  LS_{n}" for n in range(1, 20))


def test_structure_behaviour():
    S = h_i.STRUCTURE
    assert S.LS_1 != h_ii.STRUCTURE.LS_1 and not (S.LS_1 == h_ii.STRUCTURE.LS_1)
    assert not (S.LS_1 == 0) and S.LS_1 != 0
    assert S(2) == S.LS_3 and S(42).name == "???"
    assert (repr(S.LS_3), str(S.LS_3)) == ("<STRUCTURE.LS_3: 2>", "STRUCTURE.LS_3")
    assert int(S.LS_4) == operator.index(S.LS_4) == hash(S.LS_4) == 3
    assert pickle.loads(pickle.dumps(S.LS_5)) == S.LS_5
    assert h_i.E_K()[S.LS_2] == 10.198830319537477
    with pytest.raises(TypeError):
        S.LS_1 < S.LS_2
    with pytest.raises(TypeError):
        S.LS_1 + 1


# ------------------------------------------------------------ printed values

def test_h_i_terms_and_constants():
    n = np.arange(1, 20, dtype=float)
    assert np.array_equal(h_i.n_K(), n) and np.array_equal(h_i.g_K(), 2 * n * n)
    e = h_i.E_K()
    assert e.shape == (19,) and e[0] == 0.0 and e[1] == 10.198830319537477
    assert e[4] == 13.05450241198387 and e[18] == 13.560766816068242 < h_i.I()
    assert (h_i.i(), h_i.Z(), h_i.M(), h_i.I(), h_i.A_H_sun()) == (0.0, 1.0, 1.0, 13.598434599702, 1.0)


def test_h_i_collision_strengths():
    t = h_i.f_vs_T_KK()
    assert len(t) == 19 and all(len(r) == 19 for r in t)
    T = [2500, 5000, 7500, 10000, 15000, 20000, 25000, 30000, 40000, 50000, 60000, 80000]
    assert t[0][1].tolist() == [T, [0.64, 0.698, 0.757, 0.809, 0.897, 0.978, 1.06, 1.15,
                                    1.32, 1.51, 1.68, 2.02]]
    assert t[1][0].shape == (2, 0) and t[7][8].shape == (2, 0) and t[3][3].shape == (2, 0)
    full = {(i, j) for i in range(19) for j in range(19) if t[i][j].shape[1]}
    assert full == {(i, j) for i in range(7) for j in range(i + 1, 7)}
    assert t[5][6][1, [0, 3, 11]].tolist() == [6810.0, 17300.0, 29000.0]
    assert t[1][6][1, 10] == t[1][6][1, 11] == 11.9


def test_h_i_oscillator_strengths():
    d = h_i.oscillator_strengths_doppler.f_KK()
    s = h_i.oscillator_strengths_stark.f_KK()
    assert d.shape == s.shape == (19, 19)
    assert d[0, 1] == s[0, 1] == 0.416 and d[0, 2] == 0.0 and s[0, 2] == 0.0791
    assert s[3, 6] == 0.0654 and s[1, 9] == 0.00385 and np.count_nonzero(s) == 21
    assert np.count_nonzero(d) == 151
    upper = np.triu(np.ones((19, 19), bool), 1)
    assert np.all(((d != 0) | (s != 0)) == upper)
    assert np.count_nonzero((d != 0) & (s != 0)) == 1
    assert d[1, 10] == 0.00284 and d[1, 18] == 0.000515 and d[17, 18] == 2.8


def test_h_i_cooling_efficiency():
    a = h_i.Lambda_vs_T()
    assert a[1, 0] == 4.59e-24 and a[1, 188] == 3.1e-19
    assert a[1].max() == 1.1e-18
    assert np.flatnonzero(a[1] == 1.1e-18).tolist() == list(range(88, 96))
    assert a[0, 122] == 5e6 and a[0, 123] == 5.01e6
    assert 1e5 not in a[0] and 1e6 not in a[0]
    assert np.array_equal(a[0], h_ii.Lambda_vs_T()[0])
