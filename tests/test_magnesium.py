"""The magnesium submodules as a caller sees them: docstrings, the term
enumerations, the one-term defaults of Mg III and array ownership."""
import numpy as np
import pytest

from quorel.element import mg_i, mg_ii, mg_iii

NIST = "https://www.nist.gov/pml/atomic-spectra-database"
COOLING = "README.md#where-the-data-come-from"


def test_docstrings():
    assert mg_iii.__doc__ == f"Mg III data by NIST ({NIST}),\nTolvey+2011 ({COOLING}).\n"
    assert mg_ii.__doc__.startswith("Mg II data by Dorvenko+2018, Hollarin+1995, NIST\n(")
    assert mg_i.Lambda_vs_T.__doc__.split("\n")[2] == f"Mg I cooling efficiency by Tolvey+2011({COOLING})."
    assert f"Mg III statistical weights from NIST\n({NIST})." in mg_iii.g_K.__doc__
    assert "Mg III effective collision strengths.\n\n- Axis 0" in mg_iii.f_vs_T_KK.__doc__


@pytest.mark.parametrize("ion, K, first, last", [
    (mg_i, 70, "LS_Ne_3s2_1S", "LS_Ne_3s_2S_16p_Ne_3s_2S_59p"),
    (mg_ii, 43, "LS_Ne_3s_2S", "LS_Ne_11g_2G"),
    (mg_iii, 1, "LS_Ne_1S", "LS_Ne_1S"),
])
def test_structure(ion, K, first, last):
    names = list(ion.STRUCTURE.__members__)
    assert len(names) == K and (names[0], names[-1]) == (first, last)
    assert int(getattr(ion.STRUCTURE, last)) == K - 1
    assert not hasattr(ion, first) and not hasattr(ion, "n_K")
    assert len(ion.E_K()) == len(ion.g_K()) == K


def test_structure_members_compare_only_within_their_enumeration():
    a = mg_i.STRUCTURE.LS_Ne_3s2_1S
    assert mg_i.STRUCTURE(0) == a and a != 0 and a != mg_ii.STRUCTURE.LS_Ne_3s_2S
    with pytest.raises(TypeError):
        a < mg_i.STRUCTURE.LS_Ne_3s_2S_3p_3Po0
    assert mg_i.STRUCTURE(70).name == "???"


def test_mg_iii_one_term_defaults():
    assert mg_iii.E_K().tolist() == [0.0] and mg_iii.g_K().tolist() == [1.0]
    assert mg_iii.f_KK().shape == (0, 0)
    assert [s.shape for s in mg_iii.sigma_vs_nu_K()] == [(2, 0)]
    assert [[t.shape for t in row] for row in mg_iii.f_vs_T_KK()] == [[(2, 0)]]
    assert (mg_iii.i(), mg_iii.I()) == (2.0, 65.099544777729)
    assert [ion.Z() for ion in (mg_i, mg_ii, mg_iii)] == [12.0] * 3


@pytest.mark.parametrize("ion", [mg_i, mg_ii, mg_iii])
def test_lambda_writable_and_rebuilt(ion):
    a = ion.Lambda_vs_T()
    kept = a[1, 0]
    a[1, 0] = -1.0
    assert ion.Lambda_vs_T()[1, 0] == kept
    for get in (ion.E_K, ion.g_K, ion.f_KK):
        x = get()
        assert not x.flags.writeable and get() is not x
        if x.size:
            with pytest.raises(ValueError):
                x.flat[0] = 1.0


def test_cooling_rows_share_the_grid():
    rows = [ion.Lambda_vs_T()[0] for ion in (mg_i, mg_ii, mg_iii)]
    assert np.array_equal(rows[0], rows[1]) and np.array_equal(rows[0], rows[2])
