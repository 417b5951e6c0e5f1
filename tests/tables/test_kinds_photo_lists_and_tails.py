"""The rules comparing photoionization tables of one list and the laws of a
table's tail, fed with tables that break them (and with the printed tail of
the O I 3s 3So table, which meets every law at once)."""
import math

import numpy as np
import pytest

from tables import checks, shapes
from tables.sources.o_i.printed import sigma_3So as S
from tables.sources.o_i.sigma import kinds as o_i_kinds  # noqa: F401  (registers the O I table's own kinds)

checks.load()


def run(kind, value, params):
    return checks.KINDS[kind](value, params)


def tail(nu_t, sigma_t, n):
    """A tail on the e^0.02 ladder: frequencies to 7 digits, the e-law to 4."""
    nu = [shapes.round_sig(nu_t * math.exp(0.02 * m), 7) for m in range(n)]
    sigma = [shapes.round_sig(sigma_t * math.exp(-0.06 * m), 4) for m in range(n)]
    return np.array([nu, sigma])


@pytest.fixture
def tail_3s():
    """The 3s 3So tail from its printed first column, with its printed last
    two columns (a little below the exact ladder) in place."""
    first, count, _ = S.TAIL[4]
    a = tail(*S.COLUMNS[4][first], count)
    for j in (S.N[4] - 2, S.N[4] - 1):
        a[:, j - first] = S.COLUMNS[4][j]
    return a


@pytest.mark.parametrize("params, fails", [
    ({"law": "position", "tol": S.TAIL_POSITION}, False),
    ({"law": "position", "units": S.TAIL_POSITION_UNITS}, False),
    ({"law": "position", "tol": 1e-7}, True),                 # the printed end lies 1.2e-6 below
    ({"law": "e"}, False),
    ({"law": "cube", "slack": 0.52}, False),
    ({"law": "product", "tol": 1e-3}, False),
    ({"law": "product", "tol": 1e-5}, True),                  # four digits do not keep sigma nu^3 that close
])
def test_printed_tail_meets_its_laws(tail_3s, params, fails):
    assert bool(run("tail", tail_3s, {"first": 0, **params})) == fails


@pytest.mark.parametrize("col, row, value, law, fails", [
    (40, 0, None, "position", True),        # a frequency moved off the ladder
    (40, 1, None, "e", True),               # a cross section one unit off the e-law
    (40, 1, None, "cube", True),
    (40, 1, "except", "e", False),          # left to another rule
    (-1, 0, None, "position", True),        # the last column counts too
])
def test_tail_laws_catch_a_column(col, row, value, law, fails):
    a = tail(1.0e16, 3.0e-20, 60)
    a[row, col] *= 1.0 + (5e-6 if row == 0 else 1e-3)
    params = {"first": 0, "law": law, "tol": 2e-6}
    if value == "except":
        params["except"] = [col]
    assert bool(run("tail", a, params)) == fails


@pytest.mark.parametrize("params, fails", [
    ({"law": "factor", "min": 0.9410, "max": 0.9425}, False),
    ({"law": "factor", "min": 0.9420, "max": 0.9425}, True),
    ({"law": "inverse_cube", "value": 3.0e-20 * 1.0e48}, False),
    ({"law": "inverse_cube", "value": 3.01e-20 * 1.0e48}, True),
    ({"law": "position", "tol": 2e-6}, True),                       # column 20 moved
    ({"law": "position", "tol": 2e-6, "columns": [-1]}, False),     # only the columns named
])
def test_tail_factor_and_constant_laws(params, fails):
    a = tail(1.0e16, 3.0e-20, 30)
    a[1] = [shapes.round_sig(3.0e-20 * (1.0e16 / v) ** 3, 4) for v in a[0]]
    if params["law"] == "position":
        a[0, 20] *= 1.0 + 5e-6
    assert bool(run("tail", a, {"first": 0, **params})) == fails


def test_tail_starts_where_told():
    a = np.hstack([np.array([[1e15, 2e15], [1e-18, 3e-18]]), tail(5e15, 1e-19, 10)])
    assert not run("tail", a, {"first": 2, "law": "e"})
    assert not run("tail", a, {"first": -10, "law": "position", "tol": 1e-6})
    assert run("tail", a, {"first": 1, "law": "e"})


STEP = [[1.0, 2.0, 2.0, 3.0, 3.0, 4.0], [9.0, 8.0, 8.0, 8.0, 5.0, 4.0]]


@pytest.mark.parametrize("table, steps, fails", [
    (STEP, [[1, 4, "down"]], False),
    (STEP, [[1, 4, "up"]], True),                                  # the wrong direction
    (STEP, [], True),                                              # a repeat nobody stated
    ([[1.0, 2.0, 2.0, 3.0, 3.0, 3.0], [9.0, 8.0, 8.0, 8.0, 5.0, 5.0]], [[1, 5, "down"]], False),
    ([[1.0, 2.0, 2.0, 3.0, 3.0, 4.0], [9.0, 8.0, 8.0, 7.0, 5.0, 4.0]], [[1, 4, "down"]], True),
    ([[1.0, 2.0, 2.0, 3.0, 3.0, 4.0], [9.0, 8.0, 8.0, 8.0, 5.0, 5.0]], [[1, 4, "down"]], True),
])
def test_flat_steps(table, steps, fails):
    assert bool(run("flat_steps", np.array(table), {"steps": steps})) == fails


@pytest.mark.parametrize("counts, fails", [
    ([1, 2, 2], False),           # 3.0 opens the middle band, 5.0 the last
    ([1, None, 2], False),
    ([2, 1, 2], True),
    ([1, 2, 2, 0], True),
])
def test_bands(counts, fails):
    assert bool(run("bands", np.array([1.0, 3.0, 4.0, 5.0, 9.0]), {"edges": [3.0, 5.0], "counts": counts})) == fails


ROW = [1.0, 1.0005, 1.0005, 1.2, 1.2003, 1.5]


@pytest.mark.parametrize("params, fails", [
    ({"fine": [1.001, 2]}, False),               # the repeat is no step
    ({"fine": [1.001, 3]}, True),
    ({"narrowest": [1.00025, 6]}, False),
    ({"narrowest": [1.0005, 5]}, True),
    ({"widest": [1.25, 3]}, False),
    ({"widest": [1.24, 3]}, True),
    ({"wide": [1.1, [[1.0005, 1.2, 1.1994], [1.2003, 1.5, 1.2497]]]}, False),
    ({"wide": [1.1, [[1.2003, 1.5, 1.2497]]]}, True),                  # one left out
    ({"wide": [1.1, [[1.0005, 1.2, 1.1995], [1.2003, 1.5, 1.2497]]]}, True),   # factor misstated
])
def test_step_ratios(params, fails):
    assert bool(run("step_ratios", np.array(ROW), params)) == fails


def ladder(start, distances, sigma=1e-20):
    nu = [shapes.round_sig(start + d, 7) for d in distances]
    return np.array([nu, [sigma] * len(nu)])


def _three_coincide(shift=0.0):
    """Two ladders sharing three of their four distances (the other table
    above 3e14, this one above 1e14 + shift), and the rule comparing them."""
    d = [0.0, 6.652e12, 1.3224e13, 5.0e13]
    a, b = ladder(3.0e14, d), ladder(1.0e14 + shift, d[:3] + [7.0e13])
    return [a, b], {"entry": 1, "other": 0, "references": [1.0e14, 3.0e14], "of": 4}


@pytest.mark.parametrize("shift, units, count", [
    (0.0, 5, 3),          # the same distances above both references
    (4e8, 5, 3),          # 4 units of the 7th digit (1e8 at 1e14) off: still coincide
    (6e8, 5, 0),          # 6 units off: none
    (6e8, 6, 3),
])
def test_coincidences_after_shifting(shift, units, count):
    tables, rule = _three_coincide(shift)
    rule["units"] = units
    assert not run("coincidences", tables, {**rule, "count": count})
    assert run("coincidences", tables, {**rule, "count": count + 1})


@pytest.mark.parametrize("bounds, fails", [
    ({"min": 3, "max": 4}, False), ({"min": 2, "max": 3}, False), ({"min": 4, "max": 4}, True),
    ({"min": 0, "max": 2}, True), ({"max": 2}, True), ({"min": 3}, False), ({"min": 4}, True),
])
def test_coincidences_within_a_range(bounds, fails):
    tables, rule = _three_coincide()
    assert bool(run("coincidences", tables, {**rule, **bounds})) == fails


def test_coincidences_count_only_the_columns_before_the_tail():
    d = [0.0, 1e12, 2e12, 3e12]
    a, b = ladder(2e14, d), ladder(1e14, d)
    rule = {"entry": 1, "other": 0, "references": [1e14, 2e14]}
    assert not run("coincidences", [a, b], {**rule, "of": 2, "count": 2})


@pytest.mark.parametrize("params, fails", [
    ({"tables": [0, 1, 2], "max": 1}, False),
    ({"tables": [0, 1, 2], "max": 0}, True),
    ({"tables": [0, 1], "count": 1}, False),
    ({"tables": [0, 2], "count": 1}, True),
    ({"tables": [0, 1, 2], "values": [2.0, 5.0]}, False),
    ({"tables": [0, 1, 2], "values": [2.0]}, True),
    ({"tables": [0, 1, 2], "row": "columns", "max": 0}, False),   # shared frequencies, not columns
    ({"tables": [0, 1], "row": 1, "max": 0}, True),
])
def test_shared_values_between_entries(params, fails):
    tables = [np.array([[1.0, 2.0, 3.0], [1e-20, 2e-20, 3e-20]]),
              np.array([[2.0, 4.0, 5.0], [5e-20, 3e-20, 6e-20]]),
              np.array([[5.0, 6.0], [7e-20, 8e-20]])]
    assert bool(run("shared_values", tables, params)) == fails


PARTNERS = [np.array([[1.0e14, 3.0e15, 1.0e16], [1e-18, 6e-16, 1e-21]]),
            np.array([[1.1e14, 3.0e15, 2.0e16], [2e-18, 2e-16, 1e-22]]),
            np.array([[1.2e14, 1.02e16], [3e-18, 1e-21]])]


@pytest.mark.parametrize("params, fails", [
    ({"what": "largest", "min": 2.38, "max": 3.62}, False),        # 6e-16 over 2e-16
    ({"what": "largest", "min": 3.1}, True),
    ({"what": [0, -1], "max": 1.0}, False),                         # ends lower than its partner
    ({"what": [0, -1], "max": 0.4}, True),
    ({"what": [0, None], "columns": {0: 2, 1: 1}, "min": 3.3, "max": 3.4}, False),   # a column per entry
])
def test_paired_ratio(params, fails):
    assert bool(run("paired_ratio", PARTNERS, {"partners": [[0, 1]], **params})) == fails


def test_paired_ratio_judges_every_pair():
    rule = {"partners": [[0, 1], [2, 1]], "what": [0, -1], "max": 1.0}
    assert run("paired_ratio", PARTNERS, rule) == []
    tables = [t.copy() for t in PARTNERS]
    tables[2][0, -1] = 2.5e16             # the second pair's table now ends higher
    assert len(run("paired_ratio", tables, rule)) == 1
