"""The rule kinds written for rate-coefficient and cross-section tables, fed
with small tables that meet them and with faulty ones."""
import numpy as np
import pytest

from tables import checks

checks.load()
KINDS = checks.KINDS

# A cross-section table: a ground rise, two close peaks (the lower one 2 %
# from the higher), a dip, a third peak, a tie with the second at the end.
F = [1.00e15, 1.10e15, 1.20e15, 1.22e15, 1.23e15, 1.40e15, 1.50e15, 1.60e15, 1.70e15, 1.80e15]
S = [1e-18, 3e-18, 9e-17, 2e-18, 5e-17, 1e-18, 4e-17, 2e-18, 4e-17, 1e-18]
TABLE = np.array([F, S])


@pytest.mark.parametrize("params, fails", [
    ({"count": 4}, False),
    ({"count": 3}, True),
    ({"min": 2, "max": 4}, False),
    ({"min": 5}, True),
])
def test_local_maxima(params, fails):
    assert bool(KINDS["local_maxima"](S, params)) == fails


@pytest.mark.parametrize("params, fails", [
    # 1.23e15 lies within 3 % of the higher 1.20e15 and is passed over; of the
    # equal peaks at 1.50e15 and 1.70e15 the earlier is taken
    ({"values": [1.2e15, 1.5e15, 1.7e15], "sig": 4}, False),
    ({"values": [1.2e15, 1.23e15, 1.5e15], "sig": 4}, True),
    ({"values": [1.2e15, 1.23e15, 1.5e15], "sig": 4, "separation": 0.001}, False),
    ({"n": 2, "values": [1.2e15, 1.5e15], "sig": 4, "bands": [[1.1e15, 1.3e15], [1.45e15, 1.55e15]]}, False),
    ({"n": 2, "values": [1.2e15, 1.5e15], "sig": 4, "bands": [[1.1e15, 1.6e15], [1.65e15, 1.9e15]]}, True),
])
def test_highest_peaks(params, fails):
    assert bool(KINDS["highest_peaks"](TABLE, params)) == fails


@pytest.mark.parametrize("params, fails", [
    ({"smallest": [1e13, 1e13], "largest": [1.7e14, 1.7e14]}, False),
    ({"smallest": [2e13, 1e14]}, True),
    ({"relative": True, "largest": [0.13, 0.15]}, False),
    ({"relative": True, "largest": [0.1, 0.12]}, True),
])
def test_step_extremes(params, fails):
    assert bool(KINDS["step_extremes"]([TABLE, np.zeros((2, 0))], {**params, "together": True})) == fails


def test_shared_columns():
    other = np.array([[1.2e15, 1.3e15, 1.5e15], [9e-17, 1e-17, 1e-17]])   # shares 1.2e15 (equal) and 1.5e15
    tables = [TABLE, np.zeros((2, 0)), other]
    assert KINDS["shared_columns"](tables, {"tables": 3, "at_most": 0, "exactly": [[0, 2, 2, 1]]}) == []
    assert KINDS["shared_columns"](tables, {"tables": 3, "at_most": 1})
    assert KINDS["shared_columns"](tables, {"tables": 3, "at_most": 2, "exactly": [[0, 2, 2, 2]]})
    assert KINDS["shared_columns"](tables, {"tables": 4, "at_most": 2})


def test_grid_factor():
    rows = np.array([[1.0, 2.0, 4.0], [3.0, 2.0, 1.0], [1.0, 1.5, 2.0]])
    pairs = [[0, 1], [0, 2], [1, 2]]
    assert KINDS["grid_factor"](rows, {"pairs": pairs, "max": 4.5, "median": 3.0, "sig": 2,
                                       "largest": 4.0, "largest_at": [0, 1]}) == []
    assert KINDS["grid_factor"](rows, {"pairs": pairs, "max": 4.0})
    assert KINDS["grid_factor"](rows, {"pairs": pairs, "median": 2.0, "sig": 2})
    assert KINDS["grid_factor"](rows, {"pairs": pairs, "largest": 4.0, "largest_at": [0, 2], "sig": 2})


@pytest.mark.parametrize("row, course", [
    ([1, 2, 3, 4], "rise"),
    ([4, 3, 2, 1], "fall"),
    ([1, 3, 2, 1], "max"),
    ([1, 3, 3, 2], "max2"),
    ([3, 1, 2, 4], "min"),
    ([3, 3, 2, 1], "first_repeated"),
    ([1, 3, 2, 4, 4], "multi"),          # two turns, then a level end
    ([1, 2, 2, 3], "other"),             # a level step on the way up
    ([1, 2, 3, 3], "other"),             # the maximum in the last two columns
    ([1, 3, 3, 2, 2], "other"),          # a second level step
    ([3, 3, 3, 1], "other"),
])
def test_course(row, course):
    from tables.checks.rows import course as course_of
    assert course_of(row) == course


def test_course_counts_and_members():
    rows = np.array([[1.0, 2.0, 3.0, 4.0], [1.0, 3.0, 3.0, 2.0], [4.0, 3.0, 2.0, 1.0]])
    pairs = [[0, 1], [0, 2], [1, 2]]
    ok = {"pairs": pairs, "counts": {"rise": 1, "max2": 1, "fall": 1}, "members": {"max2": [[0, 2]]}}
    assert KINDS["course"](rows, ok) == []
    assert KINDS["course"](rows, {**ok, "counts": {"rise": 1, "max": 1, "fall": 1}})
    assert KINDS["course"](rows, {**ok, "members": {"max2": [[0, 1]]}})
    broken = rows.copy()
    broken[1, 2] = 2.9                   # the tie at the top broken: one maximum
    assert KINDS["course"](broken, ok)
