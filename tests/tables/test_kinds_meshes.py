"""The kind about runs of nearly even steps, fed with rows broken in the ways
a layout can break it (so that a check that never fails would show)."""
import numpy as np
import pytest

from tables import checks
from tables.sources.o_i.sigma import kinds as o_i_kinds  # noqa: F401  (registers the O I table's own kinds)

# Three runs (3 steps of 20, 4 of 10, 3 of 4) with wider steps between them.
STEPS = [20, 20, 20, 50, 10, 10, 10, 10, 30, 4, 4, 4]
RULE = {"stretch": [0, 12], "tol": 0.1, "named": [[0, 3, 20.0], [4, 8, 10.0], [9, 12, 4.0]],
        "longest": [4, 8], "smallest": 4.0, "digits": 1}


def _row(steps, start=100.0):
    return np.concatenate([[start], start + np.cumsum(np.asarray(steps, dtype=float))])


def _runs(row, **change):
    checks.load()
    return checks.KINDS["even_step_runs"](row, {**RULE, **change})


def test_runs_as_stated_hold_and_a_column_before_the_stretch_is_ignored():
    assert _runs(_row(STEPS)) == []
    shifted = np.concatenate([[1.0], _row(STEPS)])
    assert _runs(shifted, stretch=[1, 13], named=[[1, 4, 20.0], [5, 9, 10.0], [10, 13, 4.0]],
                 longest=[5, 9]) == []


@pytest.mark.parametrize("steps, change, says", [
    # a named run at another size than stated
    (STEPS, {"named": [[4, 8, 12.0]]}, "not 12"),
    # a named run whose steps are each near the size but split into two runs
    ([20, 20, 20, 50, 9.6, 9.6, 11.4, 11.4, 30, 4, 4, 4], {"named": [[4, 8, 10.5]]}, "in no single run"),
    # a run wider than the one below it
    ([10, 10, 10, 50, 20, 20, 20, 20, 30, 4, 4, 4], {"named": []}, "wider median step"),
    # a step between runs narrower than the run before it
    ([20, 20, 20, 15, 10, 10, 10, 10, 30, 4, 4, 4], {"named": []}, "not wider than both runs"),
    # the longest run elsewhere, or two runs as long
    (STEPS, {"longest": [0, 3]}, "longest runs"),
    ([20, 20, 20, 20, 50, 10, 10, 10, 10, 30, 4, 4], {"named": [], "smallest": 4.0}, "longest runs"),
    # the smallest step of the row, at its digits
    (STEPS, {"smallest": 5.0}, "smallest step"),
    (STEPS[:-1] + [3.4], {"named": []}, "smallest step"),
    # a stretch that does not rise, or lies outside the row
    (STEPS[:5] + [0] + STEPS[6:], {}, "does not rise"),
    (STEPS, {"stretch": [0, 13]}, "outside the row"),
])
def test_a_broken_layout_is_refused(steps, change, says):
    got = _runs(_row(steps), **change)
    assert any(says in m for m in got), got
