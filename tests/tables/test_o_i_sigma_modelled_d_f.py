"""The O I photoionization tables of the 3Do, 5Do, 3F and 5F series: built
through every printed column, they meet every rule stated for them, and the
rules refuse a table broken in the ways a builder can break it."""
import numpy as np
import pytest

from tables import checks
from tables.sources.o_i.sigma import d_f as F
from tables.sources.o_i.sigma import d_f_row1 as R1
from tables.sources.o_i.sigma import steps


def _full():
    out = [np.zeros((2, 0)) for _ in range(51)]
    for k, (nu, sigma) in F.tables().items():
        out[k] = np.array([nu, sigma])
    return out


def test_every_entry_is_built_and_meets_its_rules():
    tables = F.tables()
    assert sorted(tables) == sorted(F.ENTRIES)
    assert checks.holds(F.constraints(), F.GET, _full()) == []


def test_the_build_is_deterministic():
    rows = F.rows0.__wrapped__()
    for k, (nu, sigma) in F.tables().items():
        assert tuple(rows[k]) == nu and tuple(R1.row1(k, rows[k])) == sigma, k


def _swap_free(v, k):
    j = 40 if k != 49 else 30
    v[k][0, [j, j + 1]] = v[k][0, [j + 1, j]]


def _tie(v, k):
    v[k][1, 120] = v[k][1, 121]


def _pin(v, k):
    v[k][1, 0] *= 1.001


def _step(v, k):
    first = steps.STEPS[k][0][0][0]
    v[k][1, first + 1] = v[k][1, first + 3]


def _uneven_end(v, k):
    # one of the shrinking steps after the crowded stretch made wider than the one before
    v[k][0, 250] += 1e12


def _narrow_ratio(v, k):
    # a column of the widening steps moved down: its step in from the one before too narrow
    v[k][0, 20] = round(v[k][0, 19] * 1.07, -8)


def _digits(v, k):
    v[k][0, 100] += 0.3


def _fill_dip(v, k):
    # 8f's stated dip at column 68 raised to its neighbours' mean
    v[k][1, 68] = 0.5 * (v[k][1, 67] + v[k][1, 69])


def _sink_broad_peak(v, k):
    # a column inside 2Do 3s's broad peak (columns 590-606) below its floor
    v[k][1, 595] = 1e-18


def _copy_row(v, k):
    v[k][1] = v[26][1]


def _copy_column(v, k):
    v[k][:, 30] = v[10][:, 30]


@pytest.mark.parametrize("k, fault, kind", [(10, _swap_free, "order"), (49, _swap_free, "order"),
                                            (49, _uneven_end, "order"), (49, _narrow_ratio, "range"),
                                            (49, _narrow_ratio, "order"),
                                            (33, _tie, "flat_steps"), (18, _pin, "equal"),
                                            (47, _step, "flat_steps"), (27, _step, "flat_steps"),
                                            (9, _digits, "whole"), (18, _copy_row, "own_rows"),
                                            (13, _copy_column, "shared_values"),
                                            (49, _fill_dip, "places"), (13, _sink_broad_peak, "range")])
def test_a_broken_table_is_refused(k, fault, kind):
    v = _full()
    fault(v, k)
    assert checks.holds([c for c in F.constraints() if c["kind"] == kind], F.GET, v)


@pytest.mark.parametrize("kind, value, rule, fails", [
    # a repeated frequency is no step: the smallest step is the 1e-5 one
    ("distinct_steps", [1.0, 1.0, 1.00001, 1.1], {"smallest": [9e-6, 1.1e-5]}, False),
    ("distinct_steps", [1.0, 1.00001, 1.00002], {"smallest": [2e-5, 3e-5]}, True),
    # two of three distinct steps under 0.2 %
    ("distinct_steps", [1.0, 1.001, 1.002, 1.002, 1.1], {"share": [0.002, 0.6, 0.7]}, False),
    ("distinct_steps", [1.0, 1.001, 1.002, 1.002, 1.1], {"share": [0.002, 0.7, 0.8]}, True),
    # with "absolute" the differences: 1e12 then 2e12, a repeat no step
    ("distinct_steps", [1e15, 1e15, 1.001e15, 1.003e15], {"absolute": True, "smallest": [9e11, 1.1e12]}, False),
    ("distinct_steps", [1e15, 1.001e15, 1.003e15], {"absolute": True, "smallest": [1.5e12, 3e12]}, True),
    # every listed value somewhere in the row
    ("holds_values", [1.0, 2.0, 5.0], {"values": [2.0, 5.0]}, False),
    ("holds_values", [1.0, 2.0, 5.0], {"values": [2.0, 4.0]}, True),
    # the peak over its larger neighbour, to three digits
    ("peak_excess", [1.0, 2.0, 10.0, 4.0], {"column": 2, "sig": 3, "value": 2.5}, False),
    ("peak_excess", [1.0, 2.0, 10.0, 4.0], {"column": 2, "sig": 3, "value": 5.0}, True),
    # beyond [2, 3] column 0 holds the largest, the peak inside does not count
    ("largest_outside", [[1.0, 2.5, 4.0], [5.0, 9.0, 4.0]], {"lo": 2.0, "hi": 3.0, "column": 0}, False),
    ("largest_outside", [[1.0, 2.5, 4.0], [5.0, 9.0, 6.0]], {"lo": 2.0, "hi": 3.0, "column": 0}, True),
    # each named column within its own bounds: the value, the ratio to or the step from the one before
    ("column_bounds", [1.0, 2.0, 5.0], {"bounds": [[1, 1.5, 2.5], [2, 4.0, 6.0]]}, False),
    ("column_bounds", [1.0, 2.0, 5.0], {"bounds": [[1, 1.5, 2.5], [2, 5.5, 6.0]]}, True),
    ("column_bounds", [1.0, 2.0, 5.0], {"take": "ratios", "bounds": [[1, 2.4, 2.6]]}, False),
    ("column_bounds", [1.0, 2.0, 5.0], {"take": "steps", "bounds": [[1, 2.0, 2.9]]}, True),
    # the largest factor between neighbours either way, rounded: the fall 8 -> 0.25 is 32
    ("neighbour_ratio", [1.0, 8.0, 0.25, 0.5], {"sig": 2, "value": 32.0}, False),
    ("neighbour_ratio", [1.0, 8.0, 0.25, 0.5], {"sig": 2, "value": 8.0}, True),
    # the extremes as written: rounded to five digits when asked, else exact
    ("extremes", [1.07468, 1.1, 1.11893], {"min": 1.0747, "max": 1.1189, "sig": 5}, False),
    ("extremes", [1.07464, 1.1, 1.11893], {"min": 1.0747, "max": 1.1189, "sig": 5}, True),
    ("extremes", [1.07468, 1.1, 1.11893], {"min": 1.0747, "max": 1.1189}, True),
])
def test_check_kinds(kind, value, rule, fails):
    checks.load()
    assert bool(checks.KINDS[kind](checks.pick(np.array(value), rule), rule)) == fails
