"""quorel.element.n_i and n_ii as Python sees them: the definition order,
every docstring byte for byte, the result annotations, the term enumeration
and what a caller may do with the results. The values of the tables are
checked by the table rules (tests/tables/test_generated_headers.py)."""
import numpy as np
import pytest

import quorel
from quorel.element import n_i, n_ii

from tables import ions
from tables.sources.n_i.printed import ion as P_I
from tables.sources.n_ii.printed import ion as P_II

STANDARD = {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}
ADDRESSES = {"NIST_ASD": ions.NIST_ASD, "TOPBASE": ions.TOPBASE, "TOLVEY_2011": ions.TOLVEY_2011}
ANNOTATION = {
    "Lambda_vs_T": '"[2, 189]"', "E_K": '"[m, 1]"', "n_K": '"[m, 1]"', "g_K": '"[m, 1]"', "f_KK": '"[m, n]"',
    "f_vs_T_KK": '"[2, n]"', "sigma_vs_nu_K": '"[2, n]"',
    "i": "float", "Z": "float", "M": "float", "I": "float", "A_H_sun": "float",
}
ANNOTATION_NO_DATA = {"f_vs_T_KK": '"[2, 0]"', "sigma_vs_nu_K": '"[2, 0]"'}
NESTING = {"f_vs_T_KK": 2, "sigma_vs_nu_K": 1}
CASES = [(n_i, P_I), (n_ii, P_II)]


def result(mod, name):
    """The result annotation the binding library writes for a getter."""
    shape = (ANNOTATION_NO_DATA if mod is n_ii else {}).get(name, ANNOTATION[name])
    if shape == "float":
        return shape
    text = f"typing.Annotated[numpy.typing.NDArray[numpy.float64], {shape}]"
    for _ in range(NESTING.get(name, 0)):
        text = f"list[{text}]"
    return text
IDS = ["n_i", "n_ii"]


def registered(mod, printed):
    return [(name, doc) for name, doc in printed.REGISTRATION if hasattr(mod, name)]


@pytest.mark.parametrize("mod, printed", CASES, ids=IDS)
def test_definition_order_and_docstrings(mod, printed):
    names = [k for k in vars(mod) if k not in STANDARD]
    defined = [name for name, _ in registered(mod, printed)]
    assert names == defined + ["STRUCTURE"]
    assert mod.__doc__ == printed.MODULE_DOC.format(**ADDRESSES)
    for name, doc in registered(mod, printed):
        sig, sep, text = getattr(mod, name).__doc__.partition("\n\n")
        assert sig.startswith(f"{name}() -> ") and text == doc.format(**ADDRESSES) + "\n", name
        assert sig == f"{name}() -> " + result(mod, name), name


@pytest.mark.parametrize("mod, printed", CASES, ids=IDS)
def test_every_getter_defined(mod, printed):
    assert [k for k in vars(mod) if k not in STANDARD] == [n for n, _ in printed.REGISTRATION] + ["STRUCTURE"]


@pytest.mark.parametrize("mod, printed", CASES, ids=IDS)
def test_structure(mod, printed):
    members = [t[0] for t in printed.TERMS]
    S = mod.STRUCTURE
    assert list(S.__members__) == members
    assert [int(S.__members__[m]) for m in members] == list(range(len(members)))
    assert not any(hasattr(mod, m) for m in members)
    assert S.__doc__ == "Members:" + "".join(f"\n\n  {m}" for m in members)


def test_structures_are_separate_types():
    assert n_i.STRUCTURE is not n_ii.STRUCTURE
    assert n_i.STRUCTURE.LS_He_2s2_2p3_4So != n_ii.STRUCTURE.LS_He_2s2_2p2_3P
    assert n_i.STRUCTURE._k2o.value == 38 and n_i.STRUCTURE._k12o.value == 58
    with pytest.raises(TypeError):       # not an arithmetic enumeration
        n_i.STRUCTURE._k2o + 1


@pytest.mark.parametrize("mod", [n_i, n_ii], ids=IDS)
def test_results_fresh_and_flagged(mod):
    L = mod.Lambda_vs_T()
    assert L.flags.writeable and L.shape == (2, 189)
    first = L.copy()
    L[:] = 0.0
    assert np.array_equal(mod.Lambda_vs_T(), first)
    a, b = mod.E_K(), mod.E_K()
    assert np.array_equal(a, b) and not np.shares_memory(a, b)
    with pytest.raises(ValueError):
        a[0] = 1.0
    with pytest.raises(TypeError):
        mod.I(1)


def test_constants_print_as_stated():
    assert repr(n_i.A_H_sun()) == "7.24436e-05" and n_ii.A_H_sun() == n_i.A_H_sun()
    assert (n_i.i(), n_ii.i()) == (0.0, 1.0) and n_ii.I() == 29.569395818476977
    assert n_i.I() == 14.534134552992018 and n_i.Z() == n_ii.Z() == 7.0


def test_second_import_registers_nothing():
    import importlib
    f = n_i.E_K
    importlib.import_module("quorel")
    assert quorel.element.n_i.E_K is f
