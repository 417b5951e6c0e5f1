"""The transcribed C I photoionization values agree with the counts, ranges and
layouts they come with, and with the C I term list."""
import pytest

from tables.sources.c_i.printed import sigma_vs_nu_K as pi
from tables.sources.c_i import ion as c_i

N = {k: row[1] for row in pi.CATALOGUE for k in row[0]}
ROW = {k: row for row in pi.CATALOGUE for k in row[0]}


def _digits(v):
    """The shortest decimal digits of a double, as printed."""
    return len(repr(v).split("e")[0].replace(".", "").replace("-", "").strip("0"))


def _threshold(k):
    return (pi.I - c_i.E_K[k]) / pi.H


def _singlet(k):
    return c_i.STRUCTURE[k].rsplit("_", 1)[1].startswith("1")


def test_entries_tables_and_totals():
    entries = sorted(N)
    assert len(pi.CATALOGUE) == pi.N_TABLES and len(entries) == pi.FILLED
    assert sorted(entries + pi.EMPTY) == list(range(pi.K)) == list(range(len(c_i.STRUCTURE)))
    assert sum(N.values()) == pi.TOTAL_COLUMNS and sum(row[1] for row in pi.CATALOGUE) == pi.DISTINCT_COLUMNS
    assert 2 * pi.TOTAL_COLUMNS == pi.LITERAL_DOUBLES == pi.LITERAL_BYTES // 8
    assert 2 * pi.DISTINCT_COLUMNS == pi.DISTINCT_DOUBLES and pi.ALLOCATIONS == pi.FILLED + 1
    assert [row[0] for row in pi.CATALOGUE if len(row[0]) > 1] == pi.EQUAL_GROUPS
    assert sum(len(row[0]) == 1 for row in pi.CATALOGUE) == pi.SINGLE_TABLES
    assert all(len(ROW[k][0]) == 1 and not c_i.STRUCTURE[k][-1].isdigit() for k in pi.WHOLE_TERMS)
    for k, name in {**pi.EMPTY_MEMBERS, **pi.NAMED_MEMBERS}.items():
        assert c_i.STRUCTURE[k] == name
    assert sorted(pi.EMPTY_MEMBERS) == pi.EMPTY
    assert (min(N.values()), max(N.values())) == pi.N_RANGE == (N[5], N[152])


def test_catalogue_values_and_ranges():
    for entries, n, first, last, sigma, gaps in pi.CATALOGUE:
        assert first > last > 0 and sigma > 0
        assert _digits(first) <= pi.FREQUENCY_DIGITS and _digits(last) <= pi.FREQUENCY_DIGITS
        assert _digits(sigma) <= pi.SIGMA_DIGITS
        lo, hi = pi.FIRST_FREQUENCY_OTHERS
        assert first == pi.FIRST_FREQUENCY_GROUND if entries[0] == 0 else lo <= first <= hi
        gapped = pi.GAPPED[0] <= entries[0] <= pi.GAPPED[1]
        assert gapped == (last <= pi.GAPPED_LAST_FREQUENCY_MAX)
        if not gapped:
            assert gaps == 0 and entries[-1] <= pi.NO_ZERO[1]
        else:
            assert all(gaps == (pi.SINGLET_GAPS if _singlet(k) else pi.TRIPLET_GAPS) for k in entries)
        for k in entries:
            ratio = last / _threshold(k)
            if k in pi.LAST_OVER_THRESHOLD_EXCEPT:
                assert (last, round(ratio, 2)) == pi.LAST_OVER_THRESHOLD_EXCEPT[k]
            else:
                assert pi.LAST_OVER_THRESHOLD[0] <= ratio <= pi.LAST_OVER_THRESHOLD[1]


def test_quoted_columns_meet_the_catalogue():
    _, n, first, last, sigma, _ = ROW[0]
    assert n == pi.GROUND_N and pi.GROUND_HEAD[0][0] == first and pi.GROUND_TAIL[-1] == (last, sigma)
    heads = [f for f, _ in pi.GROUND_HEAD]
    assert all(a > b for a, b in zip(heads, heads[1:]))
    assert pi.GROUND_HEAD_RATIO == pytest.approx(heads[0] / heads[1], abs=5e-5)
    assert pi.ENTRY_5_ENDS[0][0] == ROW[5][2] and pi.ENTRY_5_ENDS[1] == ROW[5][3:5]
    assert pi.ENTRY_87_LAST == ROW[87][3:5]
    start, cols = pi.ENTRY_87_FIRST_GAP
    assert cols[1] == cols[2] and cols[3] == (cols[2][0], 0.0) and cols[4][0] == cols[5][0] < cols[3][0]
    assert start + 3 in pi.FIRST_ZERO_COLUMNS
    assert all(pi.ZERO_COUNTS[k] == 2 * ROW[k][5] for k in pi.ZERO_COUNTS)
    (c0, f0), (c1, f1) = pi.ENTRY_152_AROUND_759
    assert c1 - c0 == 2 and f0 > f1


def test_tabulated_rows_keep_their_shape():
    for group, tables in pi.ROWS.items():
        for caption, header, *rows in tables:
            assert caption and rows
            assert all(len(row) == len(header) for row in rows), (group, caption)


def test_printed_columns_meet_the_catalogue():
    for entries, cols in pi.COLUMNS_27_40.items():
        _, n, first, last, sigma, _ = ROW[entries[0]]
        assert cols[0][0] == first and cols[n - 1] == (last, sigma)
        order = sorted(cols)
        assert all(cols[a][0] > cols[b][0] for a, b in zip(order, order[1:]))
        lo, hi = pi.TAIL_NEIGHBOUR_RATIO
        assert all(lo <= cols[c + 1][0] / cols[c][0] <= hi for c in (0, 1))
        for c, s in pi.SIGMA_AT_27_40.get(entries, {}).items():
            assert 0 < s and c not in cols


def test_threshold_mesh_and_rungs():
    d, eps = pi.MESH_D, pi.MESH_EPSILON
    mesh = [d * (1 - (1 + m * eps) ** -2) for m in range(len(pi.MESH_POINTS))]
    assert all(abs(a - b) <= 1e9 for a, b in zip(mesh, pi.MESH_POINTS))
    assert abs(d * (1 - (1 + 414 * eps) ** -2) - pi.MESH_POINT_414) <= 1e10
    assert all(abs(a - b) <= pi.RUNG_TOLERANCE_40_89 for a, b in zip(pi.RUNGS, pi.MESH_POINTS[1:]))
    assert pi.LAST_STEPS[0] <= pi.MESH_POINTS[1] <= pi.LAST_STEPS[1] + 1e9


def test_frequencies_at_columns_fall_with_the_column():
    for entries, cols in pi.FREQUENCY_AT_40_84.items():
        n, first, last = ROW[entries[0]][1:4]
        assert all(ROW[k][1] == n for k in entries)
        order = sorted(cols)
        assert all(first > cols[c] > last for c in order) and order[-1] < n
        assert all(cols[a] > cols[b] for a, b in zip(order, order[1:]))


def test_tails_of_the_gapped_layout():
    counts = {}
    for entries, last_col, first, last, ratio, _, s_first, s_last, nu3 in pi.TAILS_89_105:
        for k in entries:
            counts[last_col + 1] = counts.get(last_col + 1, 0) + 1
        assert first is None or first == ROW[entries[0]][2]
        if first is not None and ratio is not None:
            assert ratio[0] <= (last / first) ** (1.0 / last_col) <= ratio[1]
            if entries[0] in pi.TAIL_FACTORS:
                assert first / last == pytest.approx(pi.TAIL_FACTORS[entries[0]], abs=1e-4)
        if nu3 is not None and len(nu3) == 2:
            assert all(nu3[0] <= s * f ** 3 <= nu3[1] for s, f in ((s_first, first), (s_last, last)))
        head = pi.TO_FIRST_GAP.get(entries[0], {})
        assert head.get(last_col, (last,))[0] == last or entries[0] in pi.STEP_AFTER_TAIL
    assert counts == pi.TAIL_COLUMNS_89_105


@pytest.mark.parametrize("k", sorted(pi.TO_FIRST_GAP))
def test_doubled_column_opens_the_first_gap(k):
    cols = pi.TO_FIRST_GAP[k]
    a, b, zero = sorted(cols)
    assert cols[a] == cols[b] and cols[zero] == (cols[a][0], 0.0)
    assert (a, b) == pi.DOUBLED_89_105.get(k, pi.DOUBLED_89_105[None])
    assert zero in pi.FIRST_ZERO_COLUMNS


def test_zero_columns_pair_up():
    for k, zeros in pi.ZERO_COLUMNS.items():
        assert len(zeros) == 2 * ROW[k][5]
        assert all(b == a + 1 for a, b in zip(zeros[::2], zeros[1::2]))
        assert zeros[0] == 79


def test_per_table_particulars_name_distinct_tables():
    for entries, facts in pi.TABLES_40_89.items():
        n = ROW[entries[0]][1]
        assert all(ROW[k][1] == n and len(ROW[k][0]) >= len(entries) for k in entries)
        assert 0 < facts.get("nu3", 0.5) < 100 * pi.HEAD_SIGMA_NU3_SPREAD_40_89
        if "largest" in facts:
            value, _, column = facts["largest"]
            lo, hi = pi.LARGEST_SIGMA_40_89
            assert lo <= value <= hi and 0 < column < n
            assert all(s < value for s in facts.get("beside", ()))
