"""The transcribed iron values (tools/tables/sources/fe_*/printed/) against the
counts, orders and cross-references our sources state for them, so that a
slip of transcription shows before any table is built from them."""
import re
from decimal import Decimal

import pytest

from tables import shapes
from tables.sources.fe_i.printed import ion as fe_i
from tables.sources.fe_i.printed import f_KK as fe_i_f_KK
from tables.sources.fe_i.printed import thresholds as fe_i_thresholds
from tables.sources.fe_ii.printed import ion as fe_ii
from tables.sources.fe_iii.printed import ion as fe_iii

L_LETTERS = "SPDFGHIKLMNOQ"


def ls_weight(name):
    """(2S+1)(2L+1) of the term a member name ends with: the multiplicity
    digit and the L letter of its last group (a leading letter, a seniority
    digit and a final "o" play no part)."""
    m = re.search(r"_[a-z]?(\d)([A-Z])\d?o?$", name)
    return int(m.group(1)) * (2 * L_LETTERS.index(m.group(2)) + 1)


def fe_i_energies():
    e = {**fe_i.E_K, **fe_i.E_K_MORE, 206: fe_i.E_K_206}
    return dict(sorted(e.items()))


def test_fe_i_members():
    names = fe_i.MEMBERS
    assert len(names) == 239 == len(set(names))
    labels = [k for k, n in enumerate(names) if n.startswith("_")]
    assert labels == [158, 169, 174, 178, 179, 194, *range(202, 206), *range(208, 212), *range(213, 217),
                      218, 220, 223, *range(225, 238)]
    assert all(n.startswith("LS_Ar_") for n in names if not n.startswith("_"))
    named = {0: "LS_Ar_3d6_4s2_a5D", 1: "LS_Ar_3d7_4F_4s_a5F", 6: "LS_Ar_3d6_5D_4s_4p_3Po_z7Do",
             35: "LS_Ar_3d7_2F_4s_d3F", 131: "LS_Ar_3d7_4F_5p_3F", 205: "_s6D45g",
             206: "LS_Ar_3d6_4s_4D_4d_3F", 237: "_62377e", 238: "LS_Ar_3d6_3G_4s_4p_1Po_3Ho"}
    assert all(names[k] == n for k, n in named.items())


def test_fe_i_energies_ascend_below_the_ionization_energy():
    e = fe_i_energies()
    assert len(e) == 12 + 41 + 1 and 35 not in e
    assert e[0] == 0.0 and e[238] == fe_i.E_K_LAST
    values = list(e.values())
    assert all(a < b for a, b in zip(values, values[1:]))
    assert values[-1] < fe_i.I
    assert e[205] < fe_i.E_K_206 < e[207]


def test_fe_i_weights_and_quantum_numbers():
    names = fe_i.MEMBERS
    # Up to term 66 the weight is that of the named term (3F for term 35).
    assert all(fe_i.G_K[k] == ls_weight(names[k]) for k in (0, 1, 2))
    assert fe_i.G_K_35 == ls_weight(names[35]) == fe_i.G_K_35_STORES[0]
    assert fe_i.G_K_206 == fe_i.G_K_35_STORES[-1] != ls_weight(names[206])
    assert fe_i.G_K[67] > ls_weight(names[67]) and fe_i.G_K[224] > ls_weight(names[224])
    assert max(fe_i.G_K.values()) == fe_i.G_K_LARGEST == fe_i.G_K[231]
    assert sum(fe_i.N_K_COUNTS.values()) == 237
    assert sum(fe_i.N_K_LABEL_COUNTS.values()) == 34
    rows = [k for ks in fe_i.N_K_ROWS.values() for k in ks]
    assert len(rows) == len(set(rows)) and 206 not in rows
    assert fe_i.N_K_35_STORES[-1] == fe_i.N_K_206 == 4


@pytest.mark.parametrize("ion", [fe_i, fe_ii, fe_iii], ids=["fe_i", "fe_ii", "fe_iii"])
def test_cooling_columns_on_the_shared_grid(ion):
    grid = shapes.T_GRID
    assert all(grid[c] == t for c, (t, _) in ion.LAMBDA_COLUMNS.items())
    values = [v for _, v in ion.LAMBDA_COLUMNS.values()]
    assert min(values) == ion.LAMBDA_MIN == ion.LAMBDA_COLUMNS[0][1]
    assert max(values) == ion.LAMBDA_MAX


def test_fe_i_grid_and_cooling_stretches():
    assert fe_i.T_GRID_LOW == shapes.T_GRID[:123]
    assert all(shapes.T_GRID[c] == t for c, t in fe_i.T_GRID_HIGH_PRINTED.items())
    col = fe_i.LAMBDA_COLUMNS
    assert col[84][1] == col[85][1] == col[86][1] == fe_i.LAMBDA_MAX
    assert col[122][1] == col[123][1]
    assert col[0][1] < col[1][1] < col[2][1] and col[186][1] > col[187][1] > col[188][1]


def sig_digits(x):
    return len(Decimal(repr(x)).normalize().as_tuple().digits)


def test_fe_i_oscillator_strength_counts():
    f = fe_i_f_KK
    assert len(f.ROW_COUNTS) == 55 and sum(f.ROW_COUNTS) == f.NONZERO
    assert f.ROW_COUNTS[35] == f.ROW_35_BELOW_206 + f.ROW_35_ABOVE_206
    assert sum(f.SIG_DIGIT_COUNTS.values()) == f.NONZERO
    assert f.NONZERO_AS_STORED == f.NONZERO + len(f.COLUMN_35_WRITES)
    assert f.STORES == f.NONZERO_AS_STORED + len(f.TO_206_FIRST_WRITES)
    # 210 = columns 10-238 without 35, 206, the empty columns and the empty terms.
    lo, hi = f.COLUMN_RANGE
    free = set(range(lo, hi + 1)) - {35, 206} - set(f.EMPTY_COLUMNS) - set(f.EMPTY_TERMS)
    assert len(free) == f.DISTINCT_COLUMNS
    labels = [k for k, n in enumerate(fe_i.MEMBERS) if n.startswith("_") and k not in f.EMPTY_TERMS]
    assert len(labels) == f.LABEL_COLUMNS and min(labels) >= 158 and max(labels) <= 236


def test_fe_i_column_35_writes():
    f = fe_i_f_KK
    rows = list(f.COLUMN_35_WRITES)
    assert len(rows) == 26 and rows == sorted(rows)
    assert [r for r in rows if r > 35] == [36, 37, 38, 39, 41, 42, 44, 45, 49, 50, 51, 52, 54]
    # 28 writes: 25 where term 206 stands (the two first writes of rows 26
    # and 27 among them), the later writes of rows 26 and 27, and row 10's.
    moved = f.TO_206 + f.TO_206_FIRST_WRITES
    assert len(moved) == 25 and len(moved) + len(f.STAY_AT_35) + 1 == 28
    assert sorted(f.TO_206 + f.STAY_AT_35 + [10]) == rows
    assert f.TELLING[(35, 37)] < f.COLUMN_35_WRITES[37]


def test_fe_i_telling_entries_follow_the_table_rules():
    f = fe_i_f_KK
    names = fe_i.MEMBERS
    energies = fe_i_energies()
    lo, hi = f.VALUE_RANGE
    for (i, j), v in f.TELLING.items():
        assert i < j <= 238 and i <= 54
        assert j not in f.EMPTY_COLUMNS and j not in f.EMPTY_TERMS
        assert lo <= v <= hi and sig_digits(v) <= 4
        if j != f.SAME_PARITY_COLUMN and not names[j].startswith("_"):
            assert names[i].endswith("o") != names[j].endswith("o")
        if i in energies and j in energies:
            assert energies[i] < energies[j]
    assert f.TELLING[(47, 86)] == hi and f.TELLING[(10, 186)] == lo
    assert sum(v >= 0.5 for v in f.TELLING.values()) == f.AT_LEAST_0_5
    assert all(not names[i].endswith("o") for i in f.SAME_PARITY_ROWS)


def test_fe_ii_members_energies_and_weights():
    names = fe_ii.MEMBERS
    assert len(names) == fe_ii.K == 89 == len(set(names))
    assert fe_ii.ODD == [k for k, n in enumerate(names) if n.endswith("o")]
    e = dict(sorted(fe_ii.E_K.items()))
    values = list(e.values())
    assert values[0] == 0.0 and all(a < b for a, b in zip(values, values[1:]))
    assert e[43] - e[42] == pytest.approx(fe_ii.CLOSEST_GAP, abs=5e-7)
    for k, (six, g) in fe_ii.E_K_SIX_DECIMALS.items():
        assert g == ls_weight(names[k])
        if k in e:
            assert round(e[k], 6) == six
    assert all(g == ls_weight(names[k]) for k, g in fe_ii.G_K.items())
    assert max(ls_weight(n) for n in names) == fe_ii.G_K_LARGEST
    assert min(ls_weight(n) for n in names) == fe_ii.G_K_SMALLEST
    assert all("_3d7_" in names[k] for k in fe_ii.N_K_3)
    assert all("_5s_" in names[k] for k in fe_ii.N_K_5)


def test_fe_ii_oscillator_strength_rules():
    names = fe_ii.MEMBERS
    lo, hi = fe_ii.F_KK_VALUE_RANGE
    for (i, j), v in fe_ii.F_KK_TELLING.items():
        assert i < j and lo <= v <= hi
        assert names[i].endswith("o") != names[j].endswith("o")
        assert i not in fe_ii.F_KK_EMPTY_ROWS and j not in fe_ii.F_KK_EMPTY_COLUMNS_FROM_24
    assert sorted(j for i, j in fe_ii.F_KK_TELLING if i == 0) == fe_ii.F_KK_ROW_0
    assert 89 - len(fe_ii.F_KK_EMPTY_ROWS) == fe_ii.F_KK_ROWS_WITH_ENTRIES
    assert fe_ii.F_KK_EVEN_TO_ODD + fe_ii.F_KK_ODD_TO_EVEN == fe_ii.F_KK_NONZERO


def test_fe_iii_one_term():
    assert fe_iii.MEMBERS == ["LS_Ar_3d6_5D"] and fe_iii.E_K == [0.0]
    assert fe_iii.G_K == [float(ls_weight("LS_Ar_3d6_5D"))]


def test_docstrings():
    for ion, label in ((fe_i, "Fe I"), (fe_ii, "Fe II"), (fe_iii, "Fe III")):
        docs = [v for k, v in vars(ion).items() if k.endswith("_DOC")]
        assert all(d.endswith("\n") for d in docs)
        assert all(d.startswith(label + " ") for d in docs if d is not ion.MODULE_DOC)
        assert ion.LAMBDA_DOC.startswith(label + " cooling efficiency by Tolvey+2011({tolvey}).\n\n")
        assert ion.REGISTRATION[2] == "f_vs_T_KK" and ion.REGISTRATION[10] == "sigma_vs_nu_K"
    assert "IRON Project" in fe_i.MODULE_DOC and "IRON project" in fe_ii.MODULE_DOC
    assert fe_iii.MODULE_DOC == "Fe III data by NIST ({nist})\nTolvey+2011 ({tolvey}).\n"


def rounds_to(value, printed, decimals):
    return abs(value - printed) <= 0.5 * 10.0 ** -decimals + 1e-12


def test_thresholds_agree_with_the_printed_energies():
    t = fe_i_thresholds
    assert len(t.TABLES) == 118 and len(t.FINE) == 40
    energies = fe_i_energies()
    for k, (nu, thr, hnu, diff, total, below) in t.TABLES.items():
        assert rounds_to(t.H * nu, hnu, 4 if k in t.FINE or k >= 102 else 3)
        if k not in energies:
            continue
        e = energies[k]
        d = 4 if (k in t.FINE or k >= 102) else 3
        assert rounds_to(t.I - e, thr, d)
        assert rounds_to(t.H * nu - (t.I - e), diff, 3)
        if total is not None:
            assert rounds_to(t.H * nu + e, total, 3)
        if below:
            edge = t.I - e
            assert t.H * (nu + (below - 1) * t.COARSE_STEP) < edge <= t.H * (nu + below * t.COARSE_STEP)
    # Term 35's numbers were quoted with the energy that belongs to term 206.
    nu, thr, hnu, diff, total, _ = t.TABLES[35]
    assert rounds_to(t.I - fe_i.E_K_206, thr, 4) and rounds_to(t.H * nu + fe_i.E_K_206, total, 3)
