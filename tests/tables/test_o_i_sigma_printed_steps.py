"""The flat steps of the O I photoionization tables, as printed: every step
has its stated form and direction, and the steps add up to the figures
stated for the whole list."""
import pytest

from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.sources.o_i.sigma import steps as S


@pytest.mark.parametrize("k", sorted(S.STEPS))
def test_printed_steps_have_their_form(k):
    assert S.failures(k) == []


def test_steps_of_the_whole_list():
    steps = [s for k in S.STEPS for s in S.STEPS[k][0]]
    assert sorted(S.STEPS) == list(range(24, L.K))
    assert len(steps) == L.STEPS
    assert sum(n - 2 for _, n, _ in steps) == L.REPEATED_COLUMNS
    assert sum(n == 5 for _, n, _ in steps) == L.FIVE_COLUMN_STEPS
    assert sorted(k for k in S.STEPS if len(S.STEPS[k][0]) == 1) == L.ONE_STEP
    assert sorted(k for k in S.STEPS if len(S.STEPS[k][0]) == 7) == L.SEVEN_STEPS
