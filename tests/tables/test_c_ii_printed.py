"""The transcribed C II collision-strength and cross-section values agree with
the counts and orders they come with, and with the C II term list."""
import math

import pytest

from tables.sources.c_ii.printed import f_vs_T_KK as coll
from tables.sources.c_ii.printed import sigma_vs_nu_K as pi
from tables.sources.c_ii import ion as c_ii


def _short(v):
    """The shortest decimal digits of a double, as printed."""
    return len(repr(v).split("e")[0].replace(".", "").replace("-", "").strip("0"))


def test_collision_layout():
    assert coll.TERMS == c_ii.STRUCTURE[:24]
    assert len(coll.GRID) == coll.N == 11
    assert all(a < b for a, b in zip(coll.GRID, coll.GRID[1:]))
    assert all(t == int(t) for t in coll.GRID) and 31622.0 in coll.GRID
    pairs = [(i, j) for i in range(24) for j in range(i + 1, 24) if (i, j) not in coll.EMPTY_PAIRS]
    assert len(pairs) == coll.N_TABLES == 273
    assert all(i < j < 24 for i, j in coll.EMPTY_PAIRS)
    assert coll.REGISTRATION.index("f_vs_T_KK") == 1 and len(coll.REGISTRATION) == 11


def test_collision_rows_within_the_stated_extremes():
    assert set(coll.ROWS) <= {(i, j) for i in range(24) for j in range(i + 1, 24)} - set(coll.EMPTY_PAIRS)
    values = [v for row in coll.ROWS.values() for v in row]
    assert all(len(row) == coll.N for row in coll.ROWS.values())
    assert all(v > 0 and coll.SIG_DIGITS_MIN <= _short(v) <= coll.SIG_DIGITS_MAX for v in values)
    for (entry, col, v), pick in ((coll.MIN, min), (coll.MAX, max)):
        assert coll.ROWS[entry][col] == v == pick(values)
    row = coll.ROWS[(20, 23)]
    assert row.index(min(row)) == 2 and row[-1] == max(row)


def test_cross_section_layout():
    entries = [k for k, _ in pi.BUILD_ORDER]
    assert len(entries) == len(set(entries)) == pi.N_TABLES == 59
    assert sorted(entries + pi.EMPTY) == list(range(pi.K))
    n = dict(pi.BUILD_ORDER)
    assert sum(n.values()) == pi.TOTAL_COLUMNS
    assert max(n.items(), key=lambda e: e[1]) == pi.MOST_COLUMNS
    assert min(n.items(), key=lambda e: e[1]) == pi.FEWEST_COLUMNS
    grouped = [k for group, _ in pi.EQUAL_GROUPS for k in group]
    assert len(grouped) == len(set(grouped)) and not set(grouped) & set(pi.DISTINCT)
    assert sorted(grouped + list(pi.DISTINCT)) == sorted(entries)
    assert len(pi.DISTINCT) == 30
    assert all(n[k] == size for group, size in pi.EQUAL_GROUPS for k in group)
    assert pi.REGISTRATION.index("sigma_vs_nu_K") == 9


def test_cross_section_member_names():
    named = {**pi.TERMS_WITHOUT_TABLE, **pi.DISTINCT, **pi.EQUAL_GROUP_TERMS}
    assert all(c_ii.STRUCTURE[k] == name for k, name in named.items())
    # Levels of an equal group differ only in their trailing number.
    for group, _ in pi.EQUAL_GROUPS:
        assert len({pi.EQUAL_GROUP_TERMS[k].rstrip("0123456789") for k in group}) == 1


def test_cross_section_features_name_filled_entries():
    n = dict(pi.BUILD_ORDER)
    listed = (list(pi.TAIL) + pi.UPPER_END_TOTAL_ENTRIES + list(pi.UPPER_END_PHOTON) + pi.GAP_ENTRIES +
              pi.DOUBLE_GAP_ENTRIES + list(pi.EXTRA_LAST) + list(pi.SECOND_GROUP) + list(pi.QUARTET_LOWEST_OFFSET))
    assert set(listed) <= set(n)
    assert len(pi.GAP_ENTRIES) == 20 and len(pi.DOUBLE_GAP_ENTRIES) == 9
    assert set(pi.DOUBLE_GAP_ENTRIES) < set(pi.GAP_ENTRIES) and set(pi.NO_DOUBLED_COLUMN) < set(pi.GAP_ENTRIES)
    assert all(pi.TAIL[k] < n[k] for k in pi.TAIL)
    for k, (col, (nu, sigma), source) in pi.EXTRA_LAST.items():
        assert col == n[k] - 1 and nu > pi.EXTRA_LAST_FIRST[k]
        assert pi.EXTRA_LAST_LOWEST[k][0] == col - 1
        if source in pi.SECOND_GROUP:
            assert pi.SECOND_GROUP[source][1] == (nu, sigma)
    # Entry 63's double gap: four zeros, the frequency rising once.
    cols = [pi.DOUBLE_GAP_63[c] for c in sorted(pi.DOUBLE_GAP_63)]
    assert [s for _, s in cols].count(0.0) == 4
    assert sum(b[0] > a[0] for a, b in zip(cols, cols[1:])) == 1


def test_second_group_totals():
    n = dict(pi.BUILD_ORDER)
    assert pi.SECOND_GROUP_ORDER == [k for k in (k for k, _ in pi.BUILD_ORDER) if k in pi.SECOND_GROUP]
    assert sum(v[0] for v in pi.SECOND_GROUP.values()) == pi.SECOND_GROUP_COLUMNS
    # Entry 32 counts its columns before the extra last one.
    assert all(v[0] == n[k] - (k in pi.EXTRA_LAST) for k, v in pi.SECOND_GROUP.items())
    seen, distinct, tables = set(), 0, 0
    groups = {k: set(g) for g, _ in pi.EQUAL_GROUPS for k in g}
    for k, v in pi.SECOND_GROUP.items():
        if not groups.get(k, set()) & seen:
            distinct, tables = distinct + v[0], tables + 1
        seen.add(k)
    assert (distinct, tables) == (pi.SECOND_GROUP_DISTINCT_COLUMNS, pi.SECOND_GROUP_DISTINCT_TABLES)
    for k, (_, first, last, peak) in pi.SECOND_GROUP.items():
        assert first[0] > peak[1] > last[0] and peak[0] >= max(first[1], last[1])
        assert all(_short(s) <= pi.SIGMA_DIGITS for s in (first[1], last[1], peak[0]))
        assert all(_short(f) <= pi.FREQUENCY_DIGITS for f in (first[0], last[0], peak[1]))
    # Equal groups carry equal rows here too.
    for group, _ in pi.EQUAL_GROUPS:
        rows = {tuple(pi.SECOND_GROUP[k][1:]) for k in group if k in pi.SECOND_GROUP}
        assert len(rows) <= 1


@pytest.mark.parametrize("name", ["COLUMNS_26", "DOUBLE_GAP_63"])
def test_printed_columns_carry_the_stated_digits(name):
    for nu, sigma in getattr(pi, name).values():
        assert _short(nu) <= pi.FREQUENCY_DIGITS and (sigma == 0.0 or _short(sigma) <= pi.SIGMA_DIGITS)


def test_entry_26_columns():
    cols = pi.COLUMNS_26
    assert max(cols) == pi.N_26 - 1 and cols[0] == pi.SECOND_GROUP[26][1] and cols[747] == pi.SECOND_GROUP[26][2]
    nus = [cols[c][0] for c in sorted(cols)]
    assert all(a > b for a, b in zip(nus, nus[1:]))
    (lo, hi), ratio = pi.GEOMETRIC_26
    assert cols[hi][0] == pytest.approx(cols[lo][0] * ratio ** (hi - lo), rel=1e-5)
    assert math.isclose(ratio, math.exp(-0.02), rel_tol=1e-7) and math.isclose(pi.TAIL_RATIO, ratio, rel_tol=1e-6)
    p_lo, p_hi = pi.TAIL_PRODUCT_26
    for c in (0, 1, 77):
        assert p_lo <= cols[c][1] * cols[c][0] ** 3 <= p_hi
    (a, b), step, r = pi.LARGEST_STEP_26
    assert cols[a][0] - cols[b][0] == pytest.approx(step) and cols[a][0] / cols[b][0] == pytest.approx(r, rel=1e-5)
    assert [cols[c][1] for c, _ in pi.LARGEST_26 if c in cols] == [v for c, v in pi.LARGEST_26 if c in cols]
    assert cols[746][0] / cols[745][0] == pytest.approx(pi.LAST_RATIOS_26[0], abs=1e-4)
    assert cols[747][0] / cols[746][0] == pytest.approx(pi.LAST_RATIOS_26[1], abs=1e-4)
    (j0, j1), fold = pi.LARGEST_JUMP_26
    assert cols[j1][1] / cols[j0][1] == pytest.approx(fold, abs=0.05)
    assert (j0, j1) in pi.TENFOLD_JUMPS_26 and len(pi.TENFOLD_JUMPS_26) == 7 and len(pi.THREEFOLD_PEAKS_26) == 10
    assert all(cols[c][1] == v for c, v in pi.END_26.items())
