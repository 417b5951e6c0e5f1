"""The transcribed Fe I collision strengths (tools/tables/sources/
fe_i/printed/f_vs_T_KK.py) against the counts and cross-references stated with
them: the runs of rows cover the table list, their zero tables and tallies
add up to those of the whole list, and the printed rows have the shapes
their runs name."""
import numpy as np

from tables.sources.fe_i.printed import f_vs_T_KK as P


def pairs_of(rows):
    return {(i, j) for i, spans in rows.items() for a, b in spans for j in range(a, b + 1)}


def shape(row):
    d = np.diff(row)
    return "rise" if (d > 0).all() else "fall" if (d < 0).all() else "other"


TABLES = {(i, j) for i in range(P.TERMS_WITH_TABLES) for j in range(i + 1, P.TERMS_WITH_TABLES)} - set(
    P.WITHOUT_TABLE)
ZEROS = {(i, j) for i, js in P.ZERO_TABLES.items() for j in js}


def test_runs_cover_every_table_and_share_only_two():
    runs = [pairs_of(b["rows"]) for b in P.BLOCKS]
    assert len(TABLES) == P.TABLES and P.K * P.K - P.TABLES == P.EMPTY
    assert set().union(*runs) == TABLES
    shared = {p for k, a in enumerate(runs) for b in runs[k + 1:] for p in a & b}
    assert shared == {(24, 35), (25, 34)}
    assert all(p in P.ROWS and min(P.ROWS[p]) > 0 for p in shared)


def test_zero_tables_and_tallies_add_up():
    assert len(ZEROS) == P.ZEROS and ZEROS <= TABLES
    assert P.ZEROS + P.NONZERO == P.TABLES
    assert P.RISING + P.FALLING + P.MIXED + 1 == P.NONZERO
    rising, mixed = P.FIRST_RISING, P.FIRST_MIXED
    shared = {(24, 35), (25, 34)}
    for b in P.BLOCKS:
        run = pairs_of(b["rows"])
        assert len(run & ZEROS) == b["zeros"], b["name"]
        if b["rising"] is not None:
            # the run (24, 35) to (25, 34) shares its two ends with its neighbours
            rising += b["rising"] - (len(run & shared) if run >= shared else 0)
            mixed += len(b["mixed"])
            n_falls = len(b["falling"]) + (P.REPEAT[0] in run)
            assert b["rising"] + n_falls + len(b["mixed"]) + b["zeros"] == len(run), b["name"]
    assert rising == P.RISING and mixed == P.MIXED
    first = pairs_of(P.BLOCKS[0]["rows"])
    assert P.FIRST_RISING + P.FIRST_MIXED + P.BLOCKS[0]["zeros"] == len(first)
    assert sorted(p for b in P.BLOCKS for p in b["falling"]) == sorted(P.FALLING_ROWS)


def test_printed_rows_keep_their_stated_shapes_and_bounds():
    assert all(len(r) == len(P.GRID) for r in P.ROWS.values())
    assert all(p in ZEROS for p, r in P.ROWS.items() if max(r) == 0.0)
    for b in P.BLOCKS:
        for p in b["falling"]:
            assert p not in P.ROWS or shape(P.ROWS[p]) == "fall"
        for p in b["mixed"] or []:
            assert p not in P.ROWS or shape(P.ROWS[p]) == "other"
        for p, (kind, T) in b["turns"].items():
            if p in P.ROWS and T is not None:
                r = P.ROWS[p]
                assert (max if kind == "max" else min)(r) == r[P.GRID.index(T)]
        for bound in (b["min"], b["max"]):
            if bound:
                p, T, v = bound
                assert p in pairs_of(b["rows"]) and (p not in P.ROWS or P.ROWS[p][P.GRID.index(T)] == v)
    (lp, lT, lv), (np_, nT, nv) = P.LARGEST, P.NEXT_LARGEST
    assert P.ROWS[lp][P.GRID.index(lT)] == lv and P.ROWS[np_][P.GRID.index(nT)] == nv
    assert sorted(P.ROWS[lp])[-2] > nv
    sp, sT, sv = P.SMALLEST_NONZERO
    assert P.ROWS[sp][P.GRID.index(sT)] == sv
    for p, r in P.ROWS.items():
        if max(r) > 0:
            assert min(r) >= sv and (p == lp or max(r) <= nv)
    (pair, T1, T2, factor) = P.STEEPEST
    r = P.ROWS[pair]
    assert round(r[P.GRID.index(T2)] / r[P.GRID.index(T1)], 6) == factor
    rp, temps, value = P.REPEAT
    assert [P.ROWS[rp][P.GRID.index(T)] for T in temps] == [value, value]
