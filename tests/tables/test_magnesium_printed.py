"""The transcribed magnesium values agree with the counts, sums and orders
they come with."""
import pytest

from tables.sources.magnesium.printed import cooling as cool
from tables.sources.magnesium.printed import docs
from tables.sources.mg_i.printed import terms as mg_i_terms
from tables.sources.mg_ii.printed import terms as mg_ii_terms
from tables.sources.mg_iii.printed import terms as mg_iii_terms


@pytest.mark.parametrize("mod, first, last", [
    (mg_i_terms, "LS_Ne_3s2_1S", "LS_Ne_3s_2S_16p_Ne_3s_2S_59p"),
    (mg_ii_terms, "LS_Ne_3s_2S", "LS_Ne_11g_2G"),
    (mg_iii_terms, "LS_Ne_1S", "LS_Ne_1S"),
])
def test_terms(mod, first, last):
    names = [t[0] for t in mod.TERMS]
    energies = [t[1] for t in mod.TERMS]
    assert len(names) == mod.K and len(set(names)) == mod.K
    assert (names[0], names[-1]) == (first, last)
    assert energies[0] == 0.0 and all(a < b for a, b in zip(energies, energies[1:]))
    assert energies[-1] < mod.CONSTANTS["I"]
    assert all(g == int(g) and g >= 1 for _, _, g in mod.TERMS)
    if mod.K > 1:
        assert sum(t[2] for t in mod.TERMS) == mod.G_SUM
    assert {k: mod.CONSTANTS[k] for k in ("Z", "M", "A_H_sun")} == {"Z": 12.0, "M": 24.304, "A_H_sun": 3.46737e-05}


def test_mg_i_weight_exceptions():
    g = [t[2] for t in mg_i_terms.TERMS]
    assert (g[36], g[25], g[41], g[53], g[63], g[68], g[69]) == (1.0, 25.0, 30.0, 30.0, 30.0, 211.0, 189.0)


def test_mg_ii_oscillator_strengths():
    f = mg_ii_terms.F_KK
    assert len(f) == 196 and all(0 <= i < j < 43 for i, j in f)
    assert all(v > 0 for v in f.values())
    assert max(f.values()) == f[(33, 37)] == 3.89 and min(f.values()) == f[(10, 37)] == 1.725e-07
    silent = {13, 18, 19, 24, 25, 30, 31, 36, 40, 41, 42}
    assert not silent & {k for c in f for k in c}
    row4 = {j: v for (i, j), v in f.items() if i == 4}
    row5 = {j: v for (i, j), v in f.items() if i == 5}
    assert row4.keys() == row5.keys() and {j for j in row4 if row4[j] != row5[j]} == {7}
    assert sum(1 for i, j in f if j == 39) == 8


def test_cooling_telling_columns():
    for row, (vmax, lo, hi) in [(cool.MG_I_LAMBDA, cool.MG_I_MAX), (cool.MG_II_LAMBDA, cool.MG_II_MAX),
                                (cool.MG_III_LAMBDA, cool.MG_III_MAX)]:
        assert list(row) == [0, 1, 57, 67, 68, 122, 123, 138, 143, 148, 149, 186, 187, 188]
        assert row[0] == min(row.values()) and max(row.values()) == vmax == row[lo] == row[hi]
    assert len(cool.MG_II_EQUAL_PAIRS_OUTSIDE_FALL) + cool.MG_II_EQUAL_PAIRS_IN_FALL == 52
    assert len(cool.MG_III_EQUAL_PAIRS) == 7


def test_docstrings():
    assert docs.REGISTRATION[0] == "Lambda_vs_T" and "n_K" not in docs.REGISTRATION and len(docs.REGISTRATION) == 11
    for heads in (docs.MG_I_HEADS, docs.MG_II_HEADS, docs.MG_III_HEADS):
        assert set(heads) == {"Lambda_vs_T", "f_vs_T_KK", "E_K", "f_KK", "sigma_vs_nu_K", "g_K"}
        assert "Tolvey+2011({COOLING})" in heads["Lambda_vs_T"]
    assert docs.MG_III_HEADS["E_K"].startswith("Mg III energies from NIST")


def test_mg_i_oscillator_positions():
    from tables.sources.mg_i.printed import f_KK as f
    cells = [(i, j) for i, js in f.POSITIONS.items() for j in js]
    assert len(cells) == len(set(cells)) == f.N_ENTRIES
    assert all(i < j for i, j in cells) and set(f.POSITIONS) == set(range(68))
    assert not {c for i, j in cells for c in (i, j)} & {69} and not {j for _, j in cells} & set(f.EMPTY_COLUMNS)
    assert [i for i in range(68) if (i, 68) not in cells] == f.COLUMN_68_WITHOUT
    assert set(f.PRINTED) <= set(cells) and (3, 27) not in cells
    assert min(f.PRINTED.values()) == f.F_MIN and max(f.PRINTED.values()) == f.F_MAX
    # The three fine-structure rows hold the same upper terms, bar (3, 27).
    assert set(f.POSITIONS[1]) == set(f.POSITIONS[2]) == set(f.POSITIONS[3]) | {27}


def test_mg_ii_collision_tables():
    from tables.sources.mg_ii.printed import f_vs_T_KK as c
    assert sorted(c.TABLES) == [(i, j) for i in range(10) for j in range(i + 1, 10) if (i, j) != (4, 5)]
    assert all(len(v) == len(c.GRID) == 6 for v in c.TABLES.values())
    assert all(c.TABLES[(i, 4)] == c.TABLES[(i, 5)] for i in range(4))
    assert all(c.TABLES[(4, j)] == c.TABLES[(5, j)] for j in range(6, 10))
    values = [x for v in c.TABLES.values() for x in v]
    assert (min(values), max(values)) == (0.311, 3010.0)


def test_mg_i_collision_positions():
    from tables.sources.mg_i.printed import f_vs_T_KK as c
    first = [(i, j) for i, js in c.FIRST.items() for j in js]
    cells = first + list(c.CLOSING)
    assert len(first) == 263 and len(c.CLOSING) == 42 and len(set(cells)) == 305
    assert all(i < j for i, j in cells)
    assert {i for i, _ in cells} == set(range(16)) | {17}
    assert not {j for _, j in cells} & ({0, 1, 2, 3, 25, 34, 35, 37} | set(range(39, 70)))
    assert set(c.TELLING) <= set(first)
    rows = list(c.TELLING.values()) + list(c.CLOSING.values())
    assert all(len(r) == len(c.GRID) == 9 and all(a < b for a, b in zip(r, r[1:])) for r in rows)
    assert min(min(r) for r in c.CLOSING.values()) == c.ALL_MIN


def test_mg_ii_cross_section_ends():
    from tables.sources.mg_ii.printed import sigma_vs_nu_K as p
    assert sorted(set(p.TABLES) | set(p.EMPTY)) == list(range(43)) and not set(p.TABLES) & set(p.EMPTY)
    assert sum(t[0] for t in p.TABLES.values()) == p.N_COLUMNS
    assert all(11 <= t[0] <= 30 and t[1] > t[3] for t in p.TABLES.values())
    nus = [x for t in p.TABLES.values() for x in (t[1], t[3])]
    sigmas = [x for t in p.TABLES.values() for x in (t[2], t[4])]
    assert (min(nus), max(nus), min(sigmas), max(sigmas)) == (p.NU_MIN, p.NU_MAX, p.SIGMA_MIN, p.SIGMA_MAX)
    assert p.TABLES[4] == p.TABLES[5]


def test_mg_i_cross_section_index():
    from tables.sources.mg_i.printed import sigma_vs_nu_K as p
    assert sorted(set(p.N_COLUMNS) | set(p.EMPTY)) == list(range(70)) and not set(p.N_COLUMNS) & set(p.EMPTY)
    assert sum(p.N_COLUMNS.values()) == p.TOTAL_COLUMNS and len(set(p.N_COLUMNS.values())) == p.DISTINCT_COUNTS
    assert (min(p.N_COLUMNS.values()), max(p.N_COLUMNS.values())) == (p.N_COLUMNS[4], p.N_COLUMNS[63]) == (701, 1629)
    based = [k for ks in p.BASE.values() for k in ks]
    assert sorted(based) == sorted(p.N_COLUMNS) and len(based) == len(set(based))
    cols = {**p.TABLE_0, **p.TABLE_0_MORE}
    ordered = [cols[c] for c in sorted(cols)]
    assert all(a[0] > b[0] for a, b in zip(ordered, ordered[1:]))
    assert max(s for _, s in ordered) == p.TABLE_0_MAX[0] and min(s for _, s in ordered) == p.TABLE_0_MIN[0]
    assert max(cols) == p.N_COLUMNS[0] - 1


def test_mg_i_cross_section_summaries():
    from tables.sources.mg_i.printed import sigma_vs_nu_K as p
    assert set(p.SUMMARY) | set(p.SUMMARY_TEXT) == set(p.N_COLUMNS)
    assert all(s[0] == p.N_COLUMNS[k] and s[1] > s[2] for k, s in p.SUMMARY.items())
    for k, t in p.TELLING.items():
        s = p.SUMMARY[k]
        assert t.get(0, (s[1], s[3])) == (s[1], s[3])
        assert t.get(s[0] - 1, (s[2], s[4])) == (s[2], s[4])
    for k, w in p.WINDOWS.items():
        assert len(w) == (7 if k <= 38 else 6)
        for cols, nu_a, sigma_a, nu_b, sigma_b in w.values():
            assert nu_a > nu_b and sigma_a > 0 and sigma_b > 0
