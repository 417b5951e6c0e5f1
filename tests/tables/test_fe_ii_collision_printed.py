"""The transcribed Fe II collision strengths (tools/tables/sources/
fe_ii/printed/f_vs_T_KK.py) against the counts, orders and extremes our sources
state for them, so that a slip of transcription shows before any table is
built from them."""
from decimal import Decimal

import pytest

from tables.sources.fe_ii.printed import ion as fe_ii
from tables.sources.fe_ii.printed import f_vs_T_KK as P


def fill_order():
    """Every pair in fill order, each with its group: the low list among
    itself without sextet-doublet pairs, the low terms with tables on both
    grids with every upper quartet, the upper quartets among themselves."""
    low, up = P.LOW, P.UPPER
    bad = {(s, d) for s in P.SEXTETS for d in P.DOUBLETS}
    out = [((a, b), 1) for k, a in enumerate(low) for b in low[k + 1:]
           if (a, b) not in bad and (b, a) not in bad]
    out += [((a, b), 2) for a in P.LOW_TO_UPPER for b in up]
    out += [((a, b), 3) for k, a in enumerate(up) for b in up[k + 1:]]
    return [((min(p), max(p)), g) for p, g in out]


ORDER = fill_order()
GROUP = dict(ORDER)
STORE = {p: n for n, (p, _) in enumerate(ORDER, 1)}


def shape(row):
    steps = [(b > a) - (b < a) for a, b in zip(row, row[1:])]
    signs = [s for s in steps if s]
    turns = sum(1 for a, b in zip(signs, signs[1:]) if a != b)
    if turns == 0:
        return "rise" if signs and signs[0] > 0 else "fall"
    if turns == 1:
        return "max" if signs[0] > 0 else "min"
    return "multi"


def test_pairs_groups_and_fill_order():
    assert len(ORDER) == P.TABLES == len(STORE)
    assert all(i < j for (i, j), _ in ORDER)
    by_group = {g: sum(1 for _, h in ORDER if h == g) for g in (1, 2, 3)}
    assert by_group == P.GROUP_TABLES and by_group[1] == P.TABLES_20
    assert by_group[2] + by_group[3] == P.TABLES_35
    terms = {t for p, _ in ORDER for t in p}
    assert len(terms) == P.TERMS_WITH_TABLES
    assert len(P.SEXTETS) * len(P.DOUBLETS) == P.SEXTET_DOUBLET_PAIRS
    # The stretches begin and end where their pairs stand.
    firsts = {20: (1, 7), 78: (4, 8), 145: (9, 16), 347: (12, 45), 401: (25, 45), 606: (60, 68),
              607: (60, 71), 618: (70, 71), 213: (27, 28), 214: (0, 30)}
    assert {n: ORDER[n - 1][0] for n in firsts} == firsts
    for s in (P.STRETCH_A, P.STRETCH_B, P.STRETCH_C, P.STRETCH_D, P.STRETCH_E, P.STRETCH_F):
        assert 1 <= s["stores"][0] <= s["stores"][1] <= P.TABLES
    assert sum(1 for (p, g) in ORDER if g > 1 and p[1] in P.FIRST_STEP_40_45[0]) == P.FIRST_STEP_40_45[1]
    assert sum(1 for (p, g) in ORDER if g > 1 and p[1] >= 48) == P.FIRST_STEP_48_UP[0]
    lo, hi = P.STRETCH_E["stores"]
    e = [ORDER[n - 1][0] for n in range(lo, hi + 1)]
    assert sum(1 for p in e if p[1] in P.FIRST_STEP_40_45[0]) == P.STRETCH_E["first_step_40_45"][0]
    by_lower = {i: sum(1 for p in e if p[0] == i) for i in P.STRETCH_E_BY_LOWER}
    assert by_lower == {i: v[0] for i, v in P.STRETCH_E_BY_LOWER.items()}
    assert sum(sum(c.values()) for c in P.SHAPES.values()) == P.TABLES


def test_printed_rows_are_well_formed():
    assert len(P.ROWS) == 100 and set(P.ROWS) <= set(GROUP)
    rows = list(P.ROWS.values())
    assert len({tuple(r) for r in rows}) == len(rows)
    for p, row in P.ROWS.items():
        assert len(row) == len(P.GRID_20) and min(row) > 0.0, p
        assert all(len(Decimal(repr(v)).normalize().as_tuple().digits) <= P.DIGITS for v in row), p
    assert fe_ii.F_VS_T_DOC.startswith("Fe II effective collision strengths by Eldravik+2011")
    i = fe_ii.REGISTRATION.index("f_vs_T_KK")
    assert fe_ii.REGISTRATION[i - 1:i + 2] == ["Lambda_vs_T", "f_vs_T_KK", "E_K"]


def _at(entry):
    pair, col, value = entry
    return P.ROWS[pair][col] == value


def test_printed_rows_meet_the_stated_extremes_and_shapes():
    (pair, col, _), (big, bcol, _) = P.VALUE_MIN, P.VALUE_MAX
    assert _at(P.VALUE_MIN) and _at(P.VALUE_MAX) and P.STEP_MAX_AT == (pair, col)
    row = P.ROWS[pair]
    assert round(row[col + 1] / row[col], 2) == P.STEP_MAX
    for g in (1, 2, 3):
        assert _at(P.GROUP_MIN[g]) and _at(P.GROUP_MAX[g])
        assert all(min(r) >= P.GROUP_MIN[g][2] and max(r) <= P.GROUP_MAX[g][2]
                   for p, r in P.ROWS.items() if GROUP[p] == g)
    assert shape(P.ROWS[(11, 26)]) == "rise" and all(
        max(r) <= P.OTHERS_MAX for p, r in P.ROWS.items() if p != (11, 26))
    for p, spread in P.SPREADS.items():
        if p in P.ROWS:
            assert round(max(P.ROWS[p]) / min(P.ROWS[p]), 1) == round(spread, 1)
    for s in (P.STRETCH_A, P.STRETCH_B, P.STRETCH_E):
        assert _at(s["min"]) and _at(s["max"])
    for _, (_, (lo, lo_cols, lo_v), (hi, hi_cols, hi_v)) in P.STRETCH_E_BY_LOWER.items():
        for p, cols, v in ((lo, lo_cols, lo_v), (hi, hi_cols, hi_v)):
            if p in P.ROWS:
                assert [c for c, x in enumerate(P.ROWS[p]) if x == v] == cols, p
    run = P.ROWS[P.STRETCH_C["equal_run_max"][0]]
    assert run.count(run[-1]) == P.STRETCH_C["equal_run_max"][1]


@pytest.mark.parametrize("pair", sorted(p for p in P.ROWS if GROUP[p] > 1))
def test_printed_first_steps_follow_the_final_term(pair):
    row = P.ROWS[pair]
    first = row[1] / row[0]
    if pair[1] in P.FIRST_STEP_40_45[0]:
        assert P.FIRST_STEP_40_45[2] <= first <= P.FIRST_STEP_40_45[3]
        assert all(1 / P.LATER_STEP_40_45 <= b / a <= P.LATER_STEP_40_45 for a, b in zip(row[1:], row[2:]))
    elif pair[1] >= 48:
        assert P.FIRST_STEP_48_UP[1] <= row[0] / row[1] - 1 <= P.FIRST_STEP_48_UP[2]
    else:
        assert round(min(first, 1 / first), 2) >= min(P.FIRST_STEP_30_33[1], 1 / P.FIRST_STEP_30_33[2])
