"""Mg I photoionization cross sections as a caller meets them (the list,
its empty entries, the shared table of 3s3p 3P, the zero windows, the
columns out of order) and the rule kinds that judge such tables, fed with
faulty tables so that a check that never fails would show."""
import math
import sys
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools"))

from tables import checks  # noqa: E402

from quorel.element import mg_i  # noqa: E402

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
