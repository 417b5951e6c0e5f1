"""Mg I photoionization cross sections as a caller meets them (the list,
its empty entries, the shared table of 3s3p 3P, the zero windows, the
columns out of order) and the rule kinds that judge such tables, fed with
faulty tables so that a check that never fails would show."""
import math

import numpy as np
import pytest

from tables import checks
from tables.sources.mg_i.sigma import kinds as mg_i_kinds  # noqa: F401  (registers the Mg I table's own kinds)

from quorel.element import mg_i

EMPTY = [26, 35, 44, 45, 54, 55, 56, 57, 59, 62, 64, 65, 66, 67, 68, 69]


def test_list_shapes_and_ownership():
    a, b = mg_i.sigma_vs_nu_K(), mg_i.sigma_vs_nu_K()
    assert len(a) == 70 and [k for k, t in enumerate(a) if t.shape == (2, 0)] == EMPTY
    assert sum(t.shape[1] for t in a) == 53053
    assert (a[4].shape, a[63].shape) == ((2, 701), (2, 1629))
    assert all(not t.flags.writeable for t in a)
    with pytest.raises(ValueError):
        a[0][1, 0] = 1.0
    # The three levels of 3s3p 3P hold one table, each in storage of its own,
    # and a second call shares nothing with the first.
    assert np.array_equal(a[1], a[2]) and np.array_equal(a[1], a[3])
    assert not np.shares_memory(a[1], a[2]) and not np.shares_memory(a[0], b[0])
    assert not np.array_equal(a[13], a[17])


@pytest.mark.parametrize("k, first, columns", [
    # entry, first column, (frequency, cross section) from there on
    (23, 193, [(2.912776e15, 5.886e-21), (2.912776e15, 0.0), (2.91243e15, 0.0), (2.91243e15, 7.11e-21)]),
    (38, 90, [(2.841633e15, 0.0), (2.841633e15, 3.443e-21), (2.841633e15, 0.0)]),
    (49, 77, [(3.179601e15, 5.884e-21), (3.179601e15, 5.884e-21), (3.179601e15, 0.0)]),
    (61, 1137, [(4.105998e13, 1.458e-16), (1.482423e16, 2.161e-23)]),
    (63, 1627, [(4.067975e13, 5.237e-18), (1.335722e16, 1.392e-24)]),
])
def test_stored_as_printed(k, first, columns):
    t = mg_i.sigma_vs_nu_K()[k]
    assert [tuple(t[:, c]) for c in range(first, first + len(columns))] == columns


def test_rows_never_rise_but_at_the_stray_last_columns():
    for k, t in enumerate(mg_i.sigma_vs_nu_K()):
        rises = np.flatnonzero(np.diff(t[0]) > 0).tolist()
        assert rises == ([t.shape[1] - 2] if k in (61, 63) else []), k
        assert (t[1] >= 0).all()


def test_ground_term_head_follows_kramers():
    t = mg_i.sigma_vs_nu_K()[0]
    law = t[1, 74] * (t[0, 74] / t[0, :75]) ** 3
    assert np.all(np.abs(t[1, :75] / law - 1) < 5e-4)
    assert np.all(np.abs(np.log(t[0, :74] / t[0, 1:75]) - 0.02) < 2e-6)


def _table(nu, s):
    return np.array([nu, s], dtype=float)


def _mesh(ns):
    """A table on the mesh n* = (1 / (10 - nu))^(1/2): frequencies for the n* given."""
    return _table([10.0 - 1.0 / n ** 2 for n in ns], [1.0] * len(ns))


MESH = _mesh([3.0, 2.97, 2.95, 2.91])        # 3, 2 and 4 steps of 0.01
MESH_OFF = _mesh([3.0, 2.97, 2.945, 2.905])  # 2.5 steps, then 4


WINDOW = _table([9.0, 8.0, 8.0, 7.0, 7.0, 6.0], [1.0, 2.0, 0.0, 0.0, 3.0, 4.0])


@pytest.mark.parametrize("kind, value, params, fails", [
    ("zero_windows", WINDOW, {"first": [1]}, False),
    ("zero_windows", WINDOW, {"first": [0]}, True),
    ("zero_windows", WINDOW, {"first": []}, True),
    # a zero outside the window
    ("zero_windows", _table([9.0, 8.0, 8.0, 7.0, 7.0, 6.0], [0.0, 2.0, 0.0, 0.0, 3.0, 4.0]), {"first": [1]}, True),
    # a repeated frequency outside the window, allowed only where stated
    ("zero_windows", _table([9.0, 9.0, 8.0, 8.0, 7.0, 7.0], [1.0, 1.0, 0.0, 0.0, 3.0, 4.0]), {"first": [1]}, True),
    ("zero_windows", _table([9.0, 9.0, 8.0, 8.0, 7.0, 7.0], [1.0, 1.0, 0.0, 0.0, 3.0, 4.0]),
     {"first": [1], "repeats": [0]}, True),
    ("zero_windows", _table([9.0, 9.0, 9.0, 8.0, 8.0, 7.0], [1.0, 1.0, 0.0, 0.0, 3.0, 4.0]),
     {"first": [1], "repeats": [0]}, False),
    ("distinct_tables", [np.ones((2, 3)), np.ones((2, 3)), np.zeros((2, 0)), np.zeros((2, 0))],
     {"groups": [[0, 1]]}, False),
    ("distinct_tables", [np.ones((2, 3)), np.ones((2, 3))], {}, True),
    ("distinct_tables", [np.ones((2, 3)), 2 * np.ones((2, 3))], {"groups": [[0, 1]]}, True),
])
def test_window_and_list_kinds(kind, value, params, fails):
    checks.load()
    assert bool(checks.KINDS[kind](value, params)) == fails


def _head(n, nu_last=1e15, s_last=2.506e-19, shift=None):
    nu = [float(f"{nu_last * math.exp(0.02 * (n - 1 - j)):.6e}") for j in range(n)]
    s = [float(f"{s_last * math.exp(-0.06 * (n - 1 - j)):.3e}") for j in range(n)]
    if shift:
        j, factor = shift
        nu[j] = float(f"{nu[j] * factor:.6e}")
    return _table(nu, s)


@pytest.mark.parametrize("value, params, fails", [
    (_head(20), {"last": 19, "step": 0.02, "tol": 2e-6}, False),
    (_head(20), {"last": 19, "step": 0.02, "tol": 2e-6, "off": [3]}, True),
    # a frequency off the ladder
    (_head(20, shift=(5, 1 + 5e-6)), {"last": 19, "step": 0.02, "tol": 2e-6}, True),
    (_head(20, shift=(5, 1 + 5e-6)), {"last": 19, "step": 0.02, "tol": 2e-6, "from_first": True}, True),
])
def test_ladder_head(value, params, fails):
    checks.load()
    assert bool(checks.KINDS["ladder_head"](value, params)) == fails


def test_ladder_head_finds_a_cell_off_the_series():
    checks.load()
    t = _head(20)
    t[1, 7] = float(f"{t[1, 7] * 1.002:.3e}")
    assert any("series" in m for m in checks.KINDS["ladder_head"](t, {"last": 19, "step": 0.02, "tol": 2e-6}))


R = 3.2898419602508e15


def _grid_table(base, js, offset=1.071164e15, extra=()):
    """Columns on the Rydberg grid above base (j descending), then extras."""
    nu = sorted([base + offset - R / (1.7525 + 0.01 * j) ** 2 for j in js] + list(extra), reverse=True)
    return _table(nu, [1.0] * len(nu))


GRID = {"rydberg": R, "offset": 1.071164e15, "n_max": 10.0, "first": 1.7525, "step": 0.01, "j_max": 824,
        "tol": 0.0002}
BASE = 2e14
PEAKS = [1.0, 5.0, 2.0, 9.0, 3.0, 4.0, 1.0]


@pytest.mark.parametrize("kind, value, params, fails", [
    ("rydberg_grid", _grid_table(BASE, [1, 3, 500]), {"base": BASE, "count": 3, **GRID}, False),
    ("rydberg_grid", _grid_table(BASE, [1, 3, 500]), {"base": BASE, "count": 4, **GRID}, True),
    # half a grid step off, and a column below the base that the rule leaves alone
    ("rydberg_grid", _grid_table(BASE, [1, 3.5]), {"base": BASE, **GRID}, True),
    ("rydberg_grid", _grid_table(BASE, [1], extra=[1.5e14]), {"base": BASE, "count": 1, **GRID}, False),
    ("rydberg_grid", _grid_table(BASE, [1, 3]), {"base": BASE, "points": {"0": 3, "1": 1}, **GRID}, False),
    ("rydberg_grid", _grid_table(BASE, [1, 3]), {"base": BASE, "points": {"0": 4}, **GRID}, True),
    ("rydberg_grid", [_grid_table(BASE, [1, 3]), _grid_table(3e14, [1])],
     {"bases": {"0": BASE, "1": 3e14}, "count": 3, **GRID}, False),
    # the grid points held from one up to another, every second or third
    ("grid_strides", _grid_table(BASE, [0, 1, 4, 6, 9, 30]), {"base": BASE, "from": 4, "to": 9, "strides": [2, 3],
                                                             **GRID}, False),
    ("grid_strides", _grid_table(BASE, [0, 1, 4, 8, 10]), {"base": BASE, "from": 4, "to": 10, "strides": [2, 3],
                                                          **GRID}, True),
    ("grid_strides", _grid_table(BASE, [0, 1, 6, 9]), {"base": BASE, "from": 4, "to": 9, "strides": [2, 3],
                                                      **GRID}, True),
    ("base_frequency", _table([3e14, 2.2e14, 2e14], [1.0] * 3),
     {"threshold": 2, "above": 2e13, "column": 1, "slack": 1e9, "h": 4.135667696e-15, "energy": 0.9098,
      "within": 0.007}, False),
    ("base_frequency", _table([3e14, 2.2e14, 2e14], [1.0] * 3),
     {"threshold": 2, "above": 2e13, "column": None, "slack": 1e9, "h": 4.135667696e-15, "energy": 0.9098,
      "within": 0.007}, True),
    ("base_frequency", _table([3e14, 2.2e14, 2e14], [1.0] * 3),
     {"threshold": 2, "above": 2e13, "column": 1, "slack": 1e9, "h": 4.135667696e-15, "energy": 0.95,
      "within": 0.007}, True),
    ("offsets_only", _table([5.0, 3.1, 2.0, 1.0], [1.0] * 4),
     {"base": 1.0, "lo": 1.5, "hi": 2.5, "values": [2.1], "tol": 1e-9}, False),
    ("offsets_only", _table([5.0, 3.1, 3.0, 1.0], [1.0] * 4),
     {"base": 1.0, "lo": 1.5, "hi": 2.5, "values": [2.1], "tol": 1e-9}, True),
    ("median", [1.0, 2.0, 0.0, 3.0], {"value": 2.0, "positive": True}, False),
    ("median", [1.0, 2.0, 0.0, 3.0], {"value": 2.0}, True),
    ("median", [1.04e-20, 1.81e-20, 9e-20], {"value": 1.8e-20, "sig": 2}, False),
    ("smallest_positive", [3.0, 0.0, 1.0, 2.0], {"value": 1.0, "index": 2}, False),
    ("smallest_positive", [3.0, 0.0, 1.0, 1.0], {"value": 1.0, "index": 2}, True),
    ("peak_heights", PEAKS, {"at_least": 4.5, "count": 2, "lowest": 5.0, "highest": 9.0}, False),
    ("peak_heights", PEAKS, {"at_least": 2.0, "count": 2, "lowest": 5.0, "highest": 9.0}, True),
    ("peak_in_band", _table([7.0, 6.0, 5.0, 4.0, 3.0], PEAKS[:5]), {"band": [5.5, 6.5], "factor": 2.0}, False),
    ("peak_in_band", _table([7.0, 6.0, 5.0, 4.0, 3.0], PEAKS[:5]), {"band": [4.5, 5.5], "factor": 2.0}, True),
    # offsets above the last column: entry 0 shares 2 of its 3 with entry 1
    ("shared_offsets", [_table([13.0, 12.0, 10.0], [1.0] * 3), _table([25.0, 22.0, 20.0], [1.0] * 3)],
     {"tables": [0], "partners": [0, 1], "spans": {"0": [0, 2], "1": [0, 2]}, "tol": 0.1, "min": 60, "max": 70},
     False),
    ("shared_offsets", [_table([13.0, 12.0, 10.0], [1.0] * 3), _table([25.0, 22.0, 20.0], [1.0] * 3)],
     {"tables": [0], "partners": [0, 1], "spans": {"0": [0, 2], "1": [0, 2]}, "tol": 0.1, "min": 70, "max": 80},
     True),
    ("highest_at", PEAKS, {"indices": [3, 1]}, False),
    ("highest_at", PEAKS, {"indices": [3, 5]}, True),
    # a repeated frequency is no fall; a fall below the finest step is
    ("falling_steps", [10.0, 8.0, 8.0, 7.0], {"min": 0.5, "max": 2.0}, False),
    ("falling_steps", [10.0, 8.0, 7.9], {"min": 0.5, "max": 2.0}, True),
    ("falling_steps", [10.0, 8.0, 7.0], {"relative": True, "min": 0.1, "max": 0.2}, True),
    ("largest_log_step", [4.0, 3.0, 2.9], {"min": 0.25, "max": 0.3}, False),
    ("largest_log_step", [4.0, 3.0, 2.9], {"min": 0.3, "max": 0.4}, True),
    ("count_between", [1.0, 2.0, 3.0, 4.0], {"lo": 2.0, "hi": 3.0, "min": 2, "max": 2}, False),
    ("count_between", [1.0, 2.0, 3.0, 4.0], {"lo": 2.0, "hi": 3.5, "min": 1, "max": 1}, True),
    # only the falls within 2.5 of the lowest value count
    ("end_falls", [20.0, 5.0, 3.0, 1.0], {"within": 2.5, "min": 1.5, "max": 2.5}, False),
    ("end_falls", [20.0, 5.0, 3.0, 1.0], {"within": 19.0, "min": 1.5, "max": 2.5}, True),
    ("end_falls", [20.0, 3.0, 2.9, 1.0], {"within": 2.5, "min": 0.5, "max": 2.5}, True),
    # energies above the lowest frequency (not the last column), to the decimals stated
    ("energy_above_threshold", _table([5.0, 2.72, 1.0, 6.0], [1.0] * 4), {"h": 1.0, "columns": [[1, 1.7, 1]]},
     False),
    ("energy_above_threshold", _table([5.0, 2.72, 1.0, 6.0], [1.0] * 4), {"h": 1.0, "columns": [[1, 1.7, 2]]},
     True),
    ("energy_above_threshold", _table([5.0, 2.72, 1.0], [1.0] * 3), {"h": 2.0, "columns": [[1, 1.72, 2]]}, True),
    # the extremes of the columns within 1.0 above the lowest frequency (1.04 rounds to 1.0)
    ("near_threshold_extremes", _table([3.0, 2.04, 1.5, 1.0], [9.0, 4.0, 6.0, 5.0]),
     {"h": 1.0, "ev": 1.0, "decimals": 1, "min": 4.0, "max": 6.0}, False),
    ("near_threshold_extremes", _table([3.0, 2.06, 1.5, 1.0], [9.0, 4.0, 6.0, 5.0]),
     {"h": 1.0, "ev": 1.0, "decimals": 1, "min": 4.0, "max": 6.0}, True),
    ("near_threshold_extremes", _table([3.0, 2.04, 1.5, 1.0], [9.0, 4.0, 6.0, 5.0]),
     {"h": 1.0, "ev": 1.0, "decimals": 1, "min": 4.0, "max": 9.0}, True),
    # a peak over the column before and over the column after, each about as stated
    ("neighbour_ratios", [1.0, 2.0, 20.0, 4.0], {"peaks": [[2, 10.0, 5.0]], "tolerance": 0.05}, False),
    ("neighbour_ratios", [1.0, 2.0, 20.0, 4.0], {"peaks": [[2, 10.0, 4.0]], "tolerance": 0.05}, True),
    ("neighbour_ratios", [1.0, 0.0, 20.0, 4.0], {"peaks": [[2, 10.0, 5.0]], "tolerance": 0.05}, True),
    # a repeated frequency is no step
    ("smallest_log_step", [4.0, 4.0, 3.0, 2.9], {"min": 0.03, "max": 0.04}, False),
    ("smallest_log_step", [4.0, 3.0, 2.9], {"min": 0.04, "max": 0.3}, True),
    # entry 1 holds two consecutive frequencies of entry 0, entry 2 three
    ("shared_runs", [_table([9.0, 8.0, 7.0, 6.0], [1.0] * 4), _table([8.5, 8.0, 7.0, 5.0], [1.0] * 4)],
     {"tables": [0], "others": [0, 1], "max": 2}, False),
    ("shared_runs", [_table([9.0, 8.0, 7.0, 6.0], [1.0] * 4), _table([8.5, 8.0, 7.0, 5.0], [1.0] * 4),
                     _table([9.0, 8.0, 7.0, 5.0], [1.0] * 4)], {"tables": [0], "others": [1, 2], "max": 2}, True),
    # heights above a base column, and steps between named columns to the digits stated
    ("column_offsets", [9.0, 6.2, 4.1, 1.0], {"base": 3, "columns": [2, 1], "offsets": [3.1, 5.2], "tol": 0.01},
     False),
    ("column_offsets", [9.0, 6.2, 4.1, 1.0], {"base": 3, "columns": [2, 1], "offsets": [3.1, 5.0], "tol": 0.01},
     True),
    ("column_offsets", [9.0, 6.2, 4.1, 1.0], {"base": 3, "columns": [2, 1], "steps": [3.1, 2.1], "sig": 2}, False),
    ("column_offsets", [9.0, 6.26, 4.1, 1.0], {"base": 3, "columns": [2, 1], "steps": [3.1, 2.1], "sig": 2}, True),
    ("column_offsets", [9.0, 6.2], {"base": 3, "columns": [1], "steps": [3.1], "sig": 2}, True),
    # neighbours whole multiples of the step apart in n* below the limit, but for a stated pair
    ("mesh_series", MESH, {"series": [[0, 3, 10.0]], "rydberg": 1.0, "step": 0.01, "tol": 0.2}, False),
    ("mesh_series", MESH_OFF, {"series": [[0, 3, 10.0]], "rydberg": 1.0, "step": 0.01, "tol": 0.2}, True),
    ("mesh_series", MESH_OFF, {"series": [[0, 3, 10.0]], "rydberg": 1.0, "step": 0.01, "tol": 0.2,
                               "except": {"1": 2.5}}, False),
    ("mesh_series", MESH, {"series": [[0, 3, 10.0]], "rydberg": 1.0, "step": 0.01, "tol": 0.2,
                           "except": {"1": 2.5}}, True),
    ("mesh_series", MESH, {"series": [[0, 3, 10.0]], "rydberg": 1.0, "step": 0.01, "tol": 0.2, "largest": 4,
                           "most": 4}, False),
    ("mesh_series", MESH, {"series": [[0, 3, 10.0]], "rydberg": 1.0, "step": 0.01, "tol": 0.2, "most": 3}, True),
    ("mesh_series", MESH, {"series": [[0, 3, 9.5]], "rydberg": 1.0, "step": 0.01, "tol": 0.2}, True),
    # dips below a level: their number and their shortest and longest
    ("runs_below", [5.0, 0.5, 5.0, 0.2, 0.3, 0.1, 5.0], {"level": 1.0, "count": 2, "shortest": 1, "longest": 3},
     False),
    ("runs_below", [5.0, 0.5, 5.0, 0.2, 0.3, 0.1, 5.0], {"level": 1.0, "count": 2, "longest": 2}, True),
    ("runs_below", [5.0, 0.5, 5.0, 0.2, 0.3, 0.1], {"level": 1.0, "count": 3}, True),
])
def test_grid_and_shape_kinds(kind, value, params, fails):
    checks.load()
    assert bool(checks.KINDS[kind](value, params)) == fails
