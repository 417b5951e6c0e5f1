"""The O I photoionization tables of the ground configuration and of the
3So, 5So, 3P and 5P series: built through every column that stands, they
meet the rules of the list that speak of them."""
import sys
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools"))

from tables.sources import _o_i_sigma_s_p as M  # noqa: E402


def test_tables_meet_their_rules():
    assert M.failures() == []


def test_tables_are_deterministic_and_cover_the_entries():
    t = M.tables()
    assert sorted(t) == sorted(M.ENTRIES)
    for k, (nu, sigma) in t.items():
        assert len(nu) == len(sigma) == M.N[k]
        assert all(type(x) is float for x in nu + sigma)


def test_every_column_that_stands_is_kept():
    t = M.tables()
    for k in M.ENTRIES:
        for j, (nu, s) in M.fixed(k).items():
            assert nu is None or t[k][0][j] == nu, (k, j)
            assert s is None or t[k][1][j] == s, (k, j)


@pytest.mark.parametrize("k, row, col, factor", [
    (0, 1, 61, 1.0001),        # the maximum of the ground term moved
    (4, 0, 300, 0.5),          # row 0 no longer ascending
    (31, 1, 368, 1.01),        # a flat step broken
    (6, 1, 700, 1.001),        # a tail column off its cube law
    (44, 0, 100, 1.00000001),  # more than seven digits
])
def test_a_fault_is_caught(k, row, col, factor):
    v = M.candidate()
    v[k] = np.array(v[k])
    v[k][row, col] *= factor
    assert M.checks.holds(M.constraints(), M.GET, v)
