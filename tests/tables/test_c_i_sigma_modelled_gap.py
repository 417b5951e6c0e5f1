"""The C I cross-section tables of entries 87 to 157 (the gapped layout), as
the generator builds them: their rules hold, and the rules catch the faults
a builder of this layout can make."""
import numpy as np
import pytest

from tables import checks
from tables.sources.c_i.printed import sigma_vs_nu_K as pi
from tables.sources.c_i.sigma import gap
from tables.sources.c_i.sigma import gap_plan as plan
from tables.sources.c_i.sigma import layout
from tables.sources.c_i import ion as c_i


def _full():
    t = gap.tables()
    return [np.array(t[k], dtype=float) if k in t else np.zeros((2, 0)) for k in range(pi.K)]


def test_every_rule_holds_on_the_built_tables():
    assert checks.holds(gap.constraints(), gap.GETTER, _full()) == []


def test_entries_and_groups():
    t = gap.tables()
    filled = [k for k in gap.ENTRIES if k not in pi.EMPTY]
    assert sorted(t) == filled
    for group in pi.EQUAL_GROUPS:
        if group[0] in gap.ENTRIES:
            assert all(t[k] == t[group[0]] for k in group)
    # entry 100 holds the 7s 3Po table, entry 121 that of 123 and 126
    assert t[100] == t[102] and t[121] == t[123]


def test_first_zero_columns_and_gap_counts():
    firsts = {}
    for k, (nu, sigma) in gap.tables().items():
        zeros = [j for j, s in enumerate(sigma) if s == 0.0]
        firsts[k] = zeros[0]
        singlet = c_i.STRUCTURE[k].rsplit("_", 1)[1].startswith("1")
        assert len(zeros) == 2 * (pi.SINGLET_GAPS if singlet else pi.TRIPLET_GAPS)
        # the column before the first zero stands twice
        assert (nu[zeros[0] - 2], sigma[zeros[0] - 2]) == (nu[zeros[0] - 1], sigma[zeros[0] - 1])
    assert set(firsts.values()) == set(pi.FIRST_ZERO_COLUMNS)
    assert [k for k, z in firsts.items() if z == 80] == [114]


def test_triplet_last_segment_lies_on_the_threshold_mesh():
    for k, (nu, sigma) in gap.tables().items():
        zeros = [j for j, s in enumerate(sigma) if s == 0.0]
        if len(zeros) != 2 * pi.TRIPLET_GAPS:
            continue
        heights = np.array(nu[zeros[-1] + 1:]) - nu[-1]
        m = np.round([gap.mesh_m(h) for h in heights])
        assert np.all(np.diff(m) < 0) and m[-1] == 0 and m[-2] == 1
        assert pi.TRIPLET_LAST_GAP_M[0] <= m[0] <= pi.TRIPLET_LAST_GAP_M[1] + 1
        want = [nu[-1] + layout.mesh_height(x) for x in m]
        assert np.all(np.abs(np.array(nu[zeros[-1] + 1:]) - want) <= 10.0 ** (np.floor(np.log10(want)) - 5))


def test_band_table_medians_reach_both_stated_ends():
    # The median steps of the five 8s and 7d tables span the stated range:
    # written to two digits, one table holds each end, and every table's
    # rule holds its own end.
    medians = {k: float(np.median(plan.segment_steps(gap.plans()[k], gap.tables()[k][0], False)))
               for k in plan.BAND_TABLES}
    assert {float(f"{m:.1e}") for m in medians.values()} >= set(pi.STEP_MEDIAN_123_138)
    rules = {c["at"]: c["median"] for c in gap.constraints() if c["kind"] == "segment_steps" and "median" in c}
    for k, ends in plan.MEDIAN_ENDS.items():
        assert rules[f"[{k}]"] == list(ends) and ends[0] <= medians[k] <= ends[1]

def _set(k, row, col, value):
    def fn(a):
        a[k][row, col(a) if callable(col) else col] = value(a) if callable(value) else value
    return fn


def _free_column(a, k, lo, hi):
    """A column of entry k whose frequency lies in [lo, hi], inside a segment."""
    nu, s = a[k]
    return next(j for j in range(1, nu.size - 1) if lo <= nu[j] <= hi and min(s[j - 1:j + 2]) > 0)


def _copy_column(src, dst):
    def fn(a):
        i = _free_column(a, src, 2.0e15, 2.2e15)
        j = int(np.argmin(np.abs(a[dst][0] - a[src][0, i])))
        a[dst][:, j] = a[src][:, i]
    return fn


def _height_of_other(a):
    """The column of 98 nearest a height of 99 (above the bound) moved onto it."""
    last = a[98][0, -1]
    for h in a[99][0] - a[99][0, -1]:
        v = float(f"{last + h:.5e}")
        if h > 5e14 and abs(v - last - h) <= 1e9:
            a[98][0, int(np.argmin(np.abs(a[98][0] - v)))] = v
            return
    raise AssertionError("no height of 99 that 98 can hold")


def _apply(fn):
    a = [x.copy() for x in _full()]
    fn(a)
    return a


@pytest.mark.parametrize("kind, fn", [
    ("count", _set(108, 1, 500, 0.0)),                                # a zero outside a gap
    ("runs", _set(152, 1, 78, 9.9e-21)),                              # the doubled column broken
    ("column_bounds", _set(118, 0, 178, 4.9e15)),                     # a lower gap edge out of its window
    ("order", _set(97, 0, 300, lambda a: a[97][0, 299])),            # a frequency repeated in a segment
    ("table_groups", _set(147, 1, 400, 1.23e-18)),                    # a member of a group differing
    ("sig_digits", _set(139, 1, 600, 1.234e-18)),                     # four digits
    ("range", _set(89, 1, 700, 5e-15)),                               # the largest value moved
    ("equal", _set(153, 0, -1, 5.144e13)),                            # the last frequency off
    ("table_groups", lambda a: a[96].__setitem__(1, a[151][1])),      # two tables sharing row 1 (N 1208)
    ("threshold_mesh", _set(149, 0, -5, lambda a: a[149][0, -5] + 3e9)),   # a point off the mesh
    ("segment_steps", _set(152, 0, 700, lambda a: a[152][0, 699] - 1e10)),  # a step below the smallest
    ("product_range", _set(89, 1, 40, lambda a: float(f"{a[89][1, 40] * 1.02:.2e}"))),  # off the nu^-3 law
    ("peak_bands", _set(124, 1, lambda a: _free_column(a, 124, 1.5e15, 1.6e15), 5e-16)),
    ("segment_factor", _set(148, 1, lambda a: _free_column(a, 148, 2.0e15, 2.1e15), 1e-23)),
    ("heights_apart", _height_of_other),
    ("own_columns", _copy_column(153, 95)),
])
def test_rules_catch_faults(kind, fn):
    # Only the rules of the kind that must catch the fault are run.
    rules = [c for c in gap.constraints() if c["kind"] == kind]
    failures = checks.holds(rules, gap.GETTER, _apply(fn))
    assert any(f.startswith(kind + " ") for f in failures), failures[:3]


@pytest.mark.parametrize("value, groups, rows, fails", [
    ([np.ones((2, 3)), np.ones((2, 3)), np.zeros((2, 0))], [[0, 1]], True, False),
    ([np.ones((2, 3)), np.ones((2, 3)), np.zeros((2, 0))], [], False, True),     # equal outside a group
    ([np.ones((2, 3)), 2 * np.ones((2, 3))], [[0, 1]], False, True),           # a group not equal
    ([np.array([[3.0, 2.0], [1.0, 2.0]]), np.array([[3.0, 2.0], [1.0, 5.0]])], [], False, False),
    ([np.array([[3.0, 2.0], [1.0, 2.0]]), np.array([[3.0, 2.0], [1.0, 5.0]])], [], True, True),  # row 0 shared
    ([np.zeros((2, 0)), np.zeros((2, 0))], [], True, False),                     # empty entries hold no table
])
def test_table_groups_kind(value, groups, rows, fails):
    checks.load()
    c = {"tables": list(range(len(value))), "groups": groups, "rows": rows}
    assert bool(checks.KINDS["table_groups"](value, c)) == fails
