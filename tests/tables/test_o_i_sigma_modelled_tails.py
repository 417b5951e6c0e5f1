"""The constant-factor tails of the O I photoionization tables: built through
every printed column, each tail meets every law stated for it at once."""
import pytest

from tables.sources.o_i.sigma import tails as T


@pytest.mark.parametrize("k", sorted(T.TAILS))
def test_tail_meets_its_laws_through_its_printed_columns(k):
    first, count, _ = T.TAILS[k]
    nu, sigma = T.tail(k)
    assert len(nu) == len(sigma) == count
    assert T.failures(k) == []
    for j, (v, s) in T.printed(k).items():
        if j >= first:
            assert (v is None or nu[j - first] == v) and (s is None or sigma[j - first] == s), j


def test_a_tail_off_its_ladder_is_refused():
    first, count, _ = T.TAILS[4]
    cand = T.candidate(4)
    cand[4][0, first + 30] *= 1.0 + 3e-6
    assert T.checks.holds(T.LAWS[4], T.GET, cand)
