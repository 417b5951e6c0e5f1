"""Fe I effective collision strengths as Python receives them, and what the
rate functions make of a zero table and of an empty entry."""
import numpy as np
import pytest

import quorel

fe_i = quorel.element.fe_i


@pytest.fixture(scope="module")
def f():
    return fe_i.f_vs_T_KK()


def test_annotation_and_types(f):
    assert fe_i.f_vs_T_KK.__doc__.startswith(
        'f_vs_T_KK() -> list[list[typing.Annotated[numpy.typing.NDArray[numpy.float64], "[2, n]"]]]')
    assert len(f) == 239 and all(len(row) == 239 for row in f)
    assert all(a.dtype == np.float64 and a.shape in ((2, 0), (2, 6)) for row in f for a in row)


def test_calls_are_independent_and_read_only(f):
    g = fe_i.f_vs_T_KK()
    assert g[0][1] is not f[0][1] and not np.shares_memory(g[0][1], f[0][1])
    assert all(np.array_equal(a, b) for ra, rb in zip(f, g) for a, b in zip(ra, rb))
    with pytest.raises(ValueError):
        g[0][14][1, 0] = 1.0


def test_zero_table_gives_no_rate_and_empty_entry_the_default(f):
    # [0][14] holds six zeros: no collisional excitation at all; [0][46] is
    # empty: the rate functions take a collision strength of 1.0 there.
    R = quorel.transition.collisional_excitation.R_KK(8000.0, 1e10, fe_i.g_K(), fe_i.E_K(), f)
    assert f[0][14].shape == (2, 6) and f[0][46].shape == (2, 0)
    assert R[0, 14] == 0.0 and R[0, 46] > 0.0 and R[0, 1] > 0.0
    empty = [[np.zeros((2, 0)) for _ in range(239)] for _ in range(239)]
    R1 = quorel.transition.collisional_excitation.R_KK(8000.0, 1e10, fe_i.g_K(), fe_i.E_K(), empty)
    assert R1[0, 46] == R[0, 46] and R1[0, 14] > 0.0
