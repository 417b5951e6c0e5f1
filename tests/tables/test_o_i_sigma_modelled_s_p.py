"""The O I photoionization tables of the ground configuration and of the
3So, 5So, 3P and 5P series: built through every column that stands, they
meet the rules of the list that speak of them."""
import numpy as np
import pytest

from tables.checks.rows import places
from tables.sources.o_i.sigma import s_p as M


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
    (12, 0, 5, 1.03),          # the sparse start of 4p off its step window
    (7, 0, 5, 0.999),          # a column of 4s 5So below its threshold
    (0, 1, 501, 0.3),          # a dip below the lowest value of its stretch
    (22, 0, 8, 1.01),          # an opening step of 6s 5So off the shared distances
])
def test_a_fault_is_caught(k, row, col, factor):
    v = M.candidate()
    v[k] = np.array(v[k])
    v[k][row, col] *= factor
    assert M.checks.holds(M.constraints(), M.GET, v)


def test_one_resonance_peak_more_is_caught():
    # a free column of a ground-term stretch, away from its peaks, raised above both neighbours
    v = M.candidate()
    s = np.array(v[0])
    row = s[1]
    first, last = M.G.LOCAL_MAXIMA[2][:2]      # the stretch of 28 peaks
    peaks = {first + p for p in places(row[first:last + 1], "peaks")}
    c = next(j for j in range(first + 1, last) if j not in M.fixed(0) and not peaks & {j - 2, j - 1, j, j + 1, j + 2})
    row[c] = float(f"{1.5 * max(row[c - 1], row[c + 1]):.3e}")     # four digits, as stored
    v[0] = s
    assert M.checks.holds(M.constraints(), M.GET, v)


@pytest.mark.parametrize("k", [8, 22])
def test_columns_off_the_shared_distances_are_counted(k):
    # 4s 3So takes 572 of its columns from the distances of 3s, 6s 5So 150 from those of
    # 6s 3So; moving their free columns before the tail by a few units of the seventh digit
    # leaves them at none
    v = M.candidate()
    v[k] = np.array(v[k])
    free = [j for j in range(M.N[k]) if j not in M.fixed(k)]
    v[k][0, free] += 8e8
    rules = [c for c in M.constraints() if c["kind"] == "coincidences"]
    fails = M.checks.holds(rules, M.GET, v)
    assert any("coincide" in f for f in fails)
