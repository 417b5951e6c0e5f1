"""Fe I photoionization tables on the fine grid: every rule of the family
holds on the modelled tables, and the kinds those rules use catch the
faults they are there for."""
import numpy as np
import pytest

from tables import checks
from tables.checks.cross_sections import median_peaks
from tables.sources.fe_i.sigma import fine as F


@pytest.fixture(scope="module")
def full():
    out = [np.zeros((2, 0)) for _ in range(239)]
    for k, (a, b) in F.tables().items():
        out[k] = np.array([a, b])
    return out


def test_every_rule_holds_on_the_modelled_tables(full):
    assert sorted(F.tables()) == sorted(F.ENTRIES)
    assert checks.holds(F.constraints(), F.GETTER, full) == []


def test_every_printed_column_is_kept(full):
    for k, p in F.printed().items():
        for c, (nu, s) in p["col"].items():
            assert nu is None or full[k][0, c] == nu, (k, c)
            assert s is None or full[k][1, c] == s, (k, c)


def test_tables_differ_pairwise(full):
    rows = {tuple(full[k][1]) for k in F.ENTRIES} | {tuple(full[k][0]) for k in F.ENTRIES}
    assert len(rows) == 2 * len(F.ENTRIES)


U = 3.2897764e11
LADDER = [1e15 + U * n for n in (0, 5, 10, 17, 22, 28, 33)]   # steps 5 5 7 5 6 5


@pytest.mark.parametrize("params, fails", [
    ({"counts": {5: 4, 7: 1, 6: 1}}, False),
    ({"counts": {5: 4, 7: 1}}, True),                            # a 6-unit step not counted
    ({"counts": {5: 4, 7: 1}, "others": True}, False),
    ({"counts": {5: 5, 7: 1}, "others": True}, True),            # five base steps expected, four there
    ({"after": {7: [2], 6: [4]}, "complete": True}, False),
    ({"after": {7: [3]}}, True),                                 # the 7-unit step follows column 2
    ({"first_wider": 2}, False),
    ({"first_wider": 1}, True),
    ({"upper_third": 1}, False),                                 # the 6-unit step starts at 22 of 33 units
    ({"upper_third": 2}, True),
    ({"end": 5, "shortest": 5}, False),
    ({"end": 6}, True),
    ({"first": {5: [0, 1]}, "final": {5: 5}}, False),
    ({"first": {5: [0, 3]}}, True),                              # the second 5-unit step follows column 1
    ({"final": {7: 3}}, True),
    ({"adjacent": []}, False),
    ({"adjacent": [2]}, True),                                   # 7 then 5: no neighbouring wider steps
    ({"bands": [[0, "columns", [3], [1, 1]]]}, False),
    ({"bands": [[7, "columns", [3], [0, 1]]]}, True),            # the 7-unit step follows column 2
    ({"bands": [[0, "frequencies", [1e15 + 20 * U], [1, 1]]]}, False),
])
def test_unit_steps(params, fails):
    c = {"kind": "unit_steps", "get": "-", "unit": U, **params}
    assert bool(checks.KINDS["unit_steps"](np.array(LADDER), c)) == fails


def test_unit_steps_sees_a_value_off_the_grid():
    off = list(LADDER)
    off[3] += 2e10
    c = {"kind": "unit_steps", "get": "-", "unit": U, "tolerance": 1.2e10}
    assert checks.KINDS["unit_steps"](np.array(LADDER), c) == []
    assert checks.KINDS["unit_steps"](np.array(off), c)


@pytest.mark.parametrize("row, peaks", [
    ([1.0] * 30 + [20.0] + [1.0] * 30, [30]),
    ([1.0] * 30 + [9.9] + [1.0] * 30, []),                       # below ten times the median
    ([1.0] * 30 + [20.0, 20.0] + [1.0] * 29, [30]),              # a flat top: its first column
    ([20.0] + [1.0] * 60, []),                                   # the first column is never a peak
    ([1.0] * 5 + [10.0] + [1.0] * 5, [5]),                       # the window cut at both ends
    ([1.0, 5.0] * 15 + [49.0] + [1.0, 5.0] * 15, []),            # the median of a wide scatter is 5
])
def test_median_peaks(row, peaks):
    assert median_peaks(row) == peaks


def test_median_peaks_sees_the_largest_value_fall_short():
    row = np.array([1.0] * 30 + [20.0] + [1.0] * 30)
    c = {"kind": "median_peaks", "get": "-", "count": 1, "largest": True}
    assert checks.KINDS["median_peaks"](row, c) == []
    row[0] = 30.0
    assert checks.KINDS["median_peaks"](row, c)


def test_at_frequency_and_median():
    t = np.array([[1.0, 2.0, 3.0], [4.0, 5.0, 6.0]])
    at = checks.KINDS["at_frequency"]
    assert at(t, {"points": [[2.0, 5.0]]}) == []
    assert at(t, {"points": [[2.0, 6.0]]}) and at(t, {"points": [[2.5, 5.0]]})
    med = checks.KINDS["median"]
    assert med(t[1], {"min": 5.0, "max": 5.0}) == [] and med(t[1], {"min": 5.1})
    assert med(t[1], {"sig": 2, "value": 5.0}) == [] and med(t[1], {"sig": 2, "value": 5.1})


# -- the getter, built ----------------------------------------------------------

@pytest.fixture(scope="module")
def getter():
    return pytest.importorskip("quorel").element.fe_i.sigma_vs_nu_K


def test_getter_returns_the_record_bit_for_bit(getter):
    from tables.sources.fe_i import sigma_vs_nu_K as R
    got = getter()
    assert len(got) == 239
    for k, t in enumerate(R.full_list()):
        assert got[k].dtype == np.float64 and got[k].shape == t.shape, k
        assert np.array_equal(got[k], t), k


@pytest.mark.parametrize("k, shape", [(0, (2, 1165)), (75, (2, 2031)), (144, (2, 1992)), (43, (2, 0)),
                                      (157, (2, 0)), (238, (2, 0))])
def test_getter_entries_are_fresh_and_read_only(getter, k, shape):
    a, b = getter()[k], getter()[k]
    assert a.shape == shape and not a.flags.writeable and not np.shares_memory(a, b)
    if a.size:
        with pytest.raises(ValueError):
            a[1, 0] = 0.0


def kind(name):
    checks.load()
    return checks.KINDS[name]


def _ladder(first, steps):
    return np.concatenate([[first], first + U * np.cumsum(steps)])


@pytest.mark.parametrize("b_steps, params, fails", [
    ([5, 7, 5, 5], {"steps": 4}, False),
    ([5, 7, 5, 5], {"steps": 4, "differ": [1, 3, 0]}, False),
    ([5, 5, 7, 5], {"steps": 4}, True),                            # the 7-unit step one column later
    ([5, 5, 7, 5], {"steps": 4, "differ": [1, 3, 2]}, False),      # two steps differ, both inside
    ([5, 5, 7, 5], {"steps": 4, "differ": [1, 3, 1]}, True),
    ([5, 5, 7, 5], {"steps": 4, "differ": [2, 4, 2]}, True),       # the one after column 1 lies outside
    ([5, 5, 7, 5], {"steps": 4, "differ": [1, 3, 2], "offset": [1e13, 1e13], "columns": [[0, 1], [3, 4]]}, False),
    ([5, 5, 7, 5], {"steps": 4, "differ": [1, 3, 2], "offset": [1e13, 1e13]}, True),  # column 2 is 2 units off
])
def test_same_steps(b_steps, params, fails):
    v = {0: np.array([_ladder(1e15 + 1e13, [5, 7, 5, 5])]), 1: np.array([_ladder(1e15, b_steps)])}
    c = {"kind": "same_steps", "get": "-", "tables": [0, 1], "unit": U, **params}
    assert bool(kind("same_steps")(v, c)) == fails


@pytest.mark.parametrize("a, b, run", [
    ([1, 2, 3, 4, 9], [0, 2, 3, 4, 5], 3),
    ([1, 2, 3, 4], [1, 2, 2.5, 3, 4], 2),                          # a column of b between breaks the run
    ([1, 2], [5, 6], 0),
])
def test_coinciding_run(a, b, run):
    from tables.checks.cross_sections import coinciding_run
    assert coinciding_run(a, sorted(b)) == run


def test_coinciding_runs_over_a_list():
    v = {0: np.array([[1.0, 2.0, 3.0, 4.0]]), 1: np.array([[0.0, 2.0, 3.0, 9.0]]), 2: np.array([[3.0, 4.0, 5.0]])}
    rule = kind("coinciding_runs")
    assert rule(v, {"tables": [0, 1, 2], "longest": 2}) == []
    assert rule(v, {"tables": [0, 1, 2], "max": 1}) and rule(v, {"tables": [1, 2], "longest": 1}) == []


@pytest.mark.parametrize("shifts, count", [([1], 2), ([2], 0), ([1, 2], 2), ([0], 0)])
def test_step_matches(shifts, count):
    v = {0: np.array([_ladder(1e15, [5, 7, 5, 6, 5, 5])]),         # wider steps after 1 and 3
         1: np.array([_ladder(1e15, [5, 5, 7, 5, 6, 5])])}         # the same one column later
    c = {"kind": "step_matches", "get": "-", "entry": 0, "tables": [1], "shifts": shifts, "unit": U}
    assert kind("step_matches")(v, {**c, "count": count}) == []
    assert kind("step_matches")(v, {**c, "count": count + 1})


def test_shifted_steps_cut_and_pad():
    from tables.checks.cross_sections import matched_wider, shifted_steps
    later = shifted_steps([[5, 7, 6], [6, 5, 5, 5, 8]], [1, 2], 4)
    assert later.tolist() == [[7, 6, 0, 0], [6, 0, 0, 0], [5, 5, 5, 8], [5, 5, 8, 0]]
    # only the wider steps count, and the padding matches none of them
    assert matched_wider([7, 6, 5, 8], later) == 3
    assert matched_wider([5, 5, 0, 0], later) == 0


@pytest.mark.parametrize("row, params, fails", [
    ([5, 5, 1, 5, 1, 1, 5], {"count": 3, "single": 2, "first": [0, 1]}, False),
    ([5, 5, 1, 5, 1, 1, 5], {"count": 3, "single": 1}, True),
    ([5, 5, 1, 5, 1, 1, 5], {"count": 3, "first": [0, 0]}, True),
    ([4, 4, 1], {"count": 0}, False),                              # at the level is not above it
])
def test_runs_above(row, params, fails):
    c = {"kind": "runs_above", "get": "-", "level": 4.0, **params}
    assert bool(kind("runs_above")(np.array(row, dtype=float), c)) == fails


@pytest.mark.parametrize("b_steps, params, fails", [
    ([5, 7, 5, 6], {"count": 2}, False),
    ([5, 7, 5, 6], {"count": 2, "by_column": True}, False),
    ([5, 7, 5, 7], {"count": 1}, False),                           # after column 3: 6 and 7 units
    ([5, 7, 5, 7], {"count": 1, "by_column": True}, True),         # shared by column, not by size
])
def test_shared_places(b_steps, params, fails):
    v = {0: np.array([_ladder(1e15, [5, 7, 5, 6])]), 1: np.array([_ladder(1e15, b_steps)])}
    c = {"kind": "shared_places", "get": "-", "tables": [0, 1], "unit": U, **params}
    assert bool(kind("shared_places")(v, c)) == fails
