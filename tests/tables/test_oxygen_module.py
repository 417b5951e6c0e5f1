"""The oxygen ions O I and O II: registration order, docstrings, term
enumerations, constants, one-term data, read-only and fresh results. The
values of the tables and their rules are verified by
tests/tables/test_generated_headers.py."""
import os
import pickle
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

from quorel.element import c_i, o_i, o_ii

from tables.sources.o_i.printed import f_KK as o_i_f_KK
from tables.sources.o_i.printed import f_vs_T_KK as o_i_f_vs_T_KK
from tables.sources.o_i.printed import terms as o_i_terms
from tables.sources.o_ii.printed import ion as P_II
from tables.sources.o_i import ion as record

STANDARD = {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}
GETTERS = o_i_terms.GETTERS
# Registered with its own table once that table is built.
LARGE = {"sigma_vs_nu_K"}
LAMBDA_BODY = ("- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
               "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n")
DOCS = {
    (o_i, "E_K"): o_i_terms.DOC_E_K, (o_i, "g_K"): o_i_terms.DOC_G_K, (o_i, "n_K"): o_i_terms.DOC_N_K,
    (o_i, "f_KK"): o_i_f_KK.DOC, (o_i, "f_vs_T_KK"): o_i_f_vs_T_KK.DOC,
    (o_ii, "f_vs_T_KK"): P_II.DOC_F_VS_T_KK, (o_ii, "E_K"): P_II.DOC_E_K, (o_ii, "f_KK"): P_II.DOC_F_KK,
    (o_ii, "sigma_vs_nu_K"): P_II.DOC_SIGMA_VS_NU_K, (o_ii, "n_K"): P_II.DOC_N_K, (o_ii, "g_K"): P_II.DOC_G_K,
    (o_i, "Lambda_vs_T"): "O I cooling efficiency by Tolvey+2011({cooling}).\n\n" + LAMBDA_BODY,
    (o_ii, "Lambda_vs_T"): "O II cooling efficiency by Tolvey+2011({cooling}).\n\n" + LAMBDA_BODY,
}
IONS = [o_i, o_ii]
IDS = ["o_i", "o_ii"]


def split_doc(f):
    """(signature line, docstring) of a pybind11 function."""
    sig, sep, text = f.__doc__.partition("\n\n")
    assert sep and f.__doc__.endswith("\n")
    return sig, text[:-1]


@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_names_in_definition_order(mod):
    names = [k for k in vars(mod) if k not in STANDARD]
    assert names == [n for n in GETTERS + ["STRUCTURE"] if n in names]
    assert set(GETTERS) - set(names) <= (LARGE if mod is o_i else set())


def test_submodule_docstrings():
    assert o_i.__doc__ == record.text(o_i_terms.MODULE_DOC)
    assert o_ii.__doc__ == o_i.__doc__.replace("O I data by", "O II data by", 1)
    assert "/topbase/xsections.html" in o_i.__doc__


@pytest.mark.parametrize("key", list(DOCS), ids=[f"{m.__name__[15:]}.{n}" for m, n in DOCS])
def test_table_docstrings(key):
    mod, name = key
    sig, text = split_doc(getattr(mod, name))
    assert sig.startswith(f"{name}() -> ")
    assert text == record.text(DOCS[key])


@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_constants_and_annotations(mod):
    values = (o_i_terms if mod is o_i else P_II).CONSTANTS
    for name, value in values.items():
        assert split_doc(getattr(mod, name)) == (f"{name}() -> float", o_i_terms.CONSTANT_DOCS[name])
        got = getattr(mod, name)()
        assert got == value and type(got) is float
    assert split_doc(mod.Lambda_vs_T)[0].endswith('"[2, 189]"]')
    for name in ("E_K", "n_K", "g_K"):
        assert split_doc(getattr(mod, name))[0].endswith('"[m, 1]"]')
    assert split_doc(mod.f_KK)[0].endswith('"[m, n]"]')
    empty = '"[2, 0]"]' if mod is o_ii else '"[2, n]"]'
    assert split_doc(mod.f_vs_T_KK)[0].endswith(empty + "]]")
    for name in GETTERS:
        if hasattr(mod, name):
            with pytest.raises(TypeError):
                getattr(mod, name)(1)


@pytest.mark.parametrize("mod", IONS, ids=IDS)
def test_results_read_only_fresh_and_lambda_writable(mod):
    for f in (mod.E_K, mod.g_K, mod.n_K, mod.f_KK):
        a, b = f(), f()
        assert a.dtype == np.float64 and not a.flags.writeable
        assert np.array_equal(a, b) and not np.shares_memory(a, b)
        if a.size:
            with pytest.raises(ValueError):
                a.flat[0] = 1.0
    lam = mod.Lambda_vs_T()
    keep = lam.copy()
    lam[:] = -1.0
    assert lam.flags.writeable and np.array_equal(mod.Lambda_vs_T(), keep)
    assert np.array_equal(keep[0], c_i.Lambda_vs_T()[0])


def test_o_i_structure():
    S = o_i.STRUCTURE
    assert list(S.__members__) == [t[0] for t in o_i_terms.TERMS]
    assert [m.value for m in S.__members__.values()] == list(range(51))
    assert int(S.LS_He_2s2_2p3_4So_9s_3So) == 46 and int(S.LS_He_2s2_2p3_4So_8d_5Do) == 47
    assert not hasattr(o_i, "LS_He_2s2_2p4_3P") and not (S.LS_He_2s2_2p4_3P == 0)
    assert int(S.LS_He_2s2_2p4_3P) == 0 and pickle.loads(pickle.dumps(S.LS_He_2s2_2p4_1S)) == S.LS_He_2s2_2p4_1S
    first, second = S.LS_He_2s2_2p4_3P, S.LS_He_2s2_2p4_1D
    with pytest.raises(TypeError):
        first + 1  # no arithmetic
    with pytest.raises(TypeError):
        first < second  # no ordering
    assert hash(second) == 1 and o_i.E_K()[second] == o_i_terms.TERMS[1][1]
    k = S.LS_He_2s2_2p3_2Do_3s_3Do
    assert (o_i.g_K()[k], o_i.n_K()[k]) == (15.0, 3.0)
    E = o_i.E_K()
    assert E[42] < E[43] and E[50] == 13.395783276260207


def test_o_ii_one_term():
    S = o_ii.STRUCTURE
    assert list(S.__members__) == ["LS_He_2s2_2p3_4S"] and int(S.LS_He_2s2_2p3_4S) == 0
    assert not hasattr(o_ii, "LS_He_2s2_2p3_4S") and S.LS_He_2s2_2p3_4S != o_i.STRUCTURE.LS_He_2s2_2p4_3P
    assert (o_ii.E_K().tolist(), o_ii.n_K().tolist(), o_ii.g_K().tolist()) == ([0.0], [2.0], [4.0])
    assert o_ii.f_KK().shape == (0, 0)
    f = o_ii.f_vs_T_KK()
    assert len(f) == 1 and len(f[0]) == 1 and f[0][0].shape == (2, 0)
    s = o_ii.sigma_vs_nu_K()
    assert len(s) == 1 and s[0].shape == (2, 0)


def test_o_i_collision_list_fresh():
    a, b = o_i.f_vs_T_KK(), o_i.f_vs_T_KK()
    assert len(a) == 51 and all(len(row) == 51 for row in a)
    assert a[1][0].shape == (2, 0) and a[1][3].shape == (2, 8) and not a[1][3][1].any()
    assert np.array_equal(a[0][1], b[0][1]) and not np.shares_memory(a[0][1], b[0][1])
    assert not a[0][1].flags.writeable


OUT_OF_MEMORY = """
import resource
from quorel.element import o_i
getters = [o_i.f_vs_T_KK, o_i.f_KK, o_i.E_K]
for g in getters:
    g()
with open("/proc/self/status") as f:
    size = [int(line.split()[1]) * 1024 for line in f if line.startswith("VmSize")][0]
resource.setrlimit(resource.RLIMIT_AS, (size + (8 << 20), resource.getrlimit(resource.RLIMIT_AS)[1]))
for g in getters:
    keep = []
    try:
        while True:
            keep.append(g())
    except MemoryError:
        pass
    del keep
print("ok")
"""


@pytest.mark.skipif(not Path("/proc/self/status").exists(), reason="needs /proc")
def test_exhausted_memory_raises_memory_error():
    """With the address space capped, every getter ends in MemoryError and the
    process lives on."""
    r = subprocess.run([sys.executable, "-c", OUT_OF_MEMORY], capture_output=True, text=True,
                       env=dict(os.environ), timeout=120)
    assert r.returncode == 0 and r.stdout.strip() == "ok", r.stderr[-2000:]
