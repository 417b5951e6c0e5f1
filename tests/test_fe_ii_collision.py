"""The Fe II collision strengths as callers use them: a fresh list on every
call, and finite, positive excitation rates for every pair with a table,
although the list mixes two temperature grids."""
import numpy as np
import pytest

from quorel.element import fe_ii
from quorel.transition import collisional_excitation


def test_every_call_builds_a_fresh_list():
    a, b = fe_ii.f_vs_T_KK(), fe_ii.f_vs_T_KK()
    a[0][1] = None
    c = fe_ii.f_vs_T_KK()
    assert c[0][1].shape == (2, 11) and np.array_equal(c[0][1], b[0][1])
    assert not np.shares_memory(b[0][1], c[0][1])
    assert b[0][1][0, -1] == 20000.0 and b[0][30][0, -1] == 35000.0


@pytest.mark.parametrize("T", [1000.0, 10000.0, 35000.0])
def test_excitation_rates_from_both_grids(T):
    table = fe_ii.f_vs_T_KK()
    R = collisional_excitation.R_KK(T, 1e10, fe_ii.g_K(), fe_ii.E_K(), table)
    filled = [(i, j) for i in range(89) for j in range(89) if table[i][j].shape[1]]
    assert all(np.isfinite(R[i, j]) and R[i, j] > 0 for i, j in filled)
