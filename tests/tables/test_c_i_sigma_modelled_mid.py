"""The C I photoionization tables of entries 39 to 86: built from their
printed columns, they meet every rule stated for them as data, and the rules
catch a table that strays from them."""
import numpy as np
import pytest

from tables import checks
from tables.sources.c_i.sigma import mid as S

EMPTY = {50, 51, 59, 61, 63, 86}


def candidate():
    """The whole list as the getter would return it, other families empty."""
    t = S.tables()
    return [np.array(t[k]) if k in t else np.zeros((2, 0)) for k in range(158)]


@pytest.fixture(scope="module")
def built():
    return candidate()


def test_every_filled_entry_is_built_and_meets_its_rules(built):
    assert set(S.tables()) == set(S.ENTRIES) - EMPTY
    checks.load()
    rules = S.constraints()
    assert {c["kind"] for c in rules} <= set(checks.KINDS) and {c["get"] for c in rules} == {S.GETTER}
    assert checks.holds(rules, S.GETTER, built) == []


def test_rebuilding_gives_the_same_bits():
    first = S.tables()
    S.tables.cache_clear(), S.distinct_tables.cache_clear(), S.plans.cache_clear()
    assert S.tables() == first


def test_a_table_that_no_draw_can_meet_is_refused(monkeypatch):
    rules = S.constraints() + [{"kind": "range", "get": S.GETTER, "at": "[42], 1, :", "max": 1e-15}]
    monkeypatch.setattr(S, "constraints", lambda: rules)
    monkeypatch.setattr(S, "TRIES", 2)
    S.distinct_tables.cache_clear()
    try:
        with pytest.raises(RuntimeError, match=r"\[42\]"):
            S.distinct_tables()
    finally:
        S.distinct_tables.cache_clear()


@pytest.mark.parametrize("k, row, col, value, why", [
    (40, 1, 500, 1.234e-18, "four digits in a cross section"),
    (40, 0, 501, None, "a frequency repeated from the column before"),
    (42, 1, 300, 0.0, "a zero cross section"),
    (47, 1, 644, 4.4e-16, "the printed top of a peak moved"),
    (68, 0, 547, 3.65921e15, "a printed closest neighbour moved"),
    (85, 0, -1, 1.3445e14, "the last frequency moved"),
    (41, 1, 900, 1e-18, "one level of a term off its term's table"),
    (70, 0, 1141, 1.345e15, "a printed dip off its frequency"),
    (76, 0, 3, 2.4e16, "a head frequency above the one before"),
])
def test_a_table_off_its_rules_fails(built, k, row, col, value, why):
    lst = [a.copy() for a in built]
    lst[k][row, col] = lst[k][row, col - 1] if value is None else value
    assert checks.holds(S.constraints(), S.GETTER, lst), why


@pytest.mark.parametrize("k, row, col, factor, why", [
    (64, 0, -3, 1.00001, "a rung of the low end off the ladder"),
    (70, 0, 40, 1.00003, "a head column off the e^0.02 grid"),
    (85, 1, -5, 1.5, "the rise towards the threshold broken"),
    (76, 1, 571, 0.3, "the largest peak above half its height over fewer columns"),
    (68, 1, 500, 1e3, "a value above 1e-16 outside the bands of the peaks"),
    (62, 0, -14, 0.99, "the widening of the last steps run longer"),
    (40, 0, -1, 0.995, "the lowest frequency nearer the threshold than printed"),
])
def test_a_table_off_its_particular_rules_fails(built, k, row, col, factor, why):
    lst = [a.copy() for a in built]
    lst[k][row, col] = float(f"{lst[k][row, col] * factor:.{5 if row == 0 else 2}e}")
    assert checks.holds(S.constraints(), S.GETTER, lst), why


def test_no_two_tables_share_a_row(built):
    lst = [a.copy() for a in built]
    lst[67][0] = lst[40][0]          # equal column counts: 1271
    assert checks.holds(S.constraints(), S.GETTER, lst)


@pytest.mark.parametrize("kind, tables, fails", [
    ("equal_tables", [0, 1], False),
    ("equal_tables", [0, 2], True),          # one value differs
    ("equal_tables", [0, 3], True),          # another length
    ("own_rows", [0, 2], True),              # row 0 shared
    ("own_rows", [0, 3], False),
    ("own_rows", [2, 4], True),              # row 1 shared
])
def test_whole_table_kinds(kind, tables, fails):
    base = np.array([[3.0, 2.0, 1.0], [1e-18, 2e-18, 3e-18]])
    lst = [base, base.copy(), base.copy(), np.array([[3.0, 2.0], [1e-18, 2e-18]]), base.copy()]
    lst[2][1, 2] = 4e-18
    lst[4][0, 0] = 3.5
    lst[4][1] = lst[2][1]
    checks.load()
    assert bool(checks.KINDS[kind](lst, {"tables": tables})) == fails


MESH = np.array([[10.0, 9.0, 8.5, 8.2, 8.1, 8.0], [1.0, 1.2, 1.5, 1.4, 2.0, 3.0]])


@pytest.mark.parametrize("kind, params, fails", [
    ("heights", {"cols": [0, 3], "heights": [2.0, 0.2], "tol": 1e-9}, False),
    ("heights", {"cols": [3], "heights": [0.25], "tol": 0.01}, True),
    ("median_ratio", {"sig": 3, "value": 1.04}, False),        # ratios 1.111, 1.059, 1.037, 1.012, 1.0125
    ("median_ratio", {"sig": 3, "value": 1.06}, True),
    ("median_ratio", {"first": 2, "sig": 3, "value": 1.01}, False),
    ("holds_columns", {"columns": [[8.2, 1.4]]}, False),
    ("holds_columns", {"columns": [[8.2, 1.5]]}, True),        # frequency and cross section of two columns
])
def test_mesh_kinds(kind, params, fails):
    checks.load()
    value = MESH[0] if kind in ("median_ratio", "widening") else MESH
    assert bool(checks.KINDS[kind](value, params)) == fails


@pytest.mark.parametrize("row, fails", [
    ([10.0, 8.0, 6.5, 5.0, 3.0], False),      # steps 2, 1.5, 1.5, 2: the last two widen, 1.5 then 1.5 does not
    ([10.0, 9.0, 7.5, 6.0, 4.0], False),      # steps 1, 1.5, 1.5, 2
    ([10.0, 8.5, 7.5, 6.0, 4.0], True),       # steps 1.5, 1, 1.5, 2: the widening runs over three
    ([10.0, 9.5, 8.5, 7.0, 5.0], True),       # steps 0.5, 1, 1.5, 2: over four
    ([10.0, 8.0, 6.0, 4.5, 3.0], True),       # steps 2, 2, 1.5, 1.5: no widening at the end
])
def test_widening_counts_the_last_steps(row, fails):
    checks.load()
    assert bool(checks.KINDS["widening"](np.array(row), {"count": 2})) == fails


@pytest.mark.parametrize("scale, percent, fails", [
    (1.0, 0.0, False),
    (1.004, 0.4, False),
    (1.004, 0.3, True),
    (1.02, None, True),                       # above the 1 % bound
])
def test_cube_spread(scale, percent, fails):
    nu = np.array([4.0, 3.0, 2.0])
    t = np.array([nu, 1.0 / nu ** 3])
    t[1, 1] *= scale
    c = {"span": [0, 2], "max": 0.01, "digits": 1}
    if percent is not None:
        c["percent"] = percent
    checks.load()
    assert bool(checks.KINDS["cube_spread"](t, c)) == fails


@pytest.mark.parametrize("kind, params, fails", [
    ("step_share", {"lo": 8.0, "hi": 10.0, "below": 1.05, "min": 0.55, "max": 0.65}, False),  # 3 of 5 steps
    ("step_share", {"lo": 8.0, "hi": 10.0, "below": 1.05, "min": 0.7, "max": 1.0}, True),
    ("step_share", {"lo": 8.0, "hi": 8.6, "below": 1.05, "min": 1.0, "max": 1.0}, False),    # the last three
    ("bands_above", {"above": 1.3, "bands": [[8.0, 8.6]], "most": 4}, False),
    ("bands_above", {"above": 1.3, "bands": [[8.0, 8.6]], "most": 3}, True),    # four in the band
    ("bands_above", {"above": 1.1, "bands": [[8.0, 8.6]], "most": 4}, True),    # 1.2 at 9.0 outside
    ("bands_above", {"above": 1.1, "bands": [[8.0, 8.6]], "most": 4, "columns": [1]}, False),
    ("last_run", {"step": "rise", "min": 2, "max": 2}, False),                  # 1.4, 2.0, 3.0
    ("last_run", {"step": "rise", "min": 3, "max": 5}, True),
    ("last_run", {"step": "beyond", "factor": 1.3, "min": 2, "max": 2}, False), # 1.43, 1.5 beyond 1.3
])
def test_share_band_and_run_kinds(kind, params, fails):
    checks.load()
    value = MESH[1] if kind == "last_run" else MESH
    assert bool(checks.KINDS[kind](value, params)) == fails


@pytest.mark.parametrize("others, fails", [
    ([[[5.0, 2.0], [1.0, 1.0]]], False),
    ([[[10.0, 2.0], [1.0, 1.0]]], True),          # begins where entry 0 begins
    ([[[9.0, 8.0], [1.0, 1.0]]], True),           # ends where entry 0 ends
    ([[[10.0, 8.0], [1.0, 1.0]], np.zeros((2, 0))], False),   # a level sharing the table, and an empty entry
])
def test_unique_ends(others, fails):
    lst = [MESH] + [np.array(t) for t in others]
    same = {"0": [1]} if len(others) == 2 else {}
    checks.load()
    assert bool(checks.KINDS["unique_ends"](lst, {"tables": [0], "same": same})) == fails
