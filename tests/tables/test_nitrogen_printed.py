"""The transcribed nitrogen values: the counts, orders and cross-references
the printed tables state hold among the transcribed numbers themselves."""
import math
import re
import string

import pytest

from tables.sources.n_i.printed import ion as n_i
from tables.sources.n_i.printed import f_vs_T_KK as coll
from tables.sources.n_i.printed import sigma_vs_nu_K as pi
from tables.sources.n_ii.printed import ion as n_ii
from tables.sources.n_i.printed import lambda_vs_T as lam

CONTRACT = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK", "sigma_vs_nu_K", "n_K", "g_K"]
ADDRESSES = {"NIST_ASD", "TOPBASE", "TOLVEY_2011"}


def sig(x, digits):
    return float(f"{x:.{digits - 1}e}")


def has_digits(x, digits):
    return sig(x, digits) == x


def parity(member):
    if member.startswith("_k"):
        return 0 if member == "_k1e" else 1
    shells = re.findall(r"_(\d+)([spdf])(\d*)(?=_|$)", member)
    return sum("spdf".index(l) * int(k or 1) for _, l, k in shells) % 2


MEMBERS = [t[0] for t in n_i.TERMS]
E_K = [t[1] for t in n_i.TERMS]
THRESHOLD = [(n_i.I - e) / pi.PLANCK_H for e in E_K]


def test_n_i_terms():
    assert len(n_i.TERMS) == n_i.K and len(set(MEMBERS)) == n_i.K
    assert E_K[0] == 0.0 and all(a < b for a, b in zip(E_K, E_K[1:]))
    assert E_K[-1] == n_i.E_K_MAX < n_i.I
    gaps = [b - a for a, b in zip(E_K, E_K[1:])]
    for e in E_K:
        nu = sig((n_i.I - e) / n_i.PLANCK_H, n_i.E_K_THRESHOLD_DIGITS)
        assert n_i.I - n_i.PLANCK_H * nu == e
    assert gaps.index(min(gaps)) == n_i.E_K_CLOSEST_PAIR[0] == n_i.E_K_CLOSEST_PAIR[1] - 1
    g = [t[2] for t in n_i.TERMS]
    assert all(x == int(x) for x in g) and (min(g), max(g)) == n_i.G_K_RANGE
    n = [t[3] for t in n_i.TERMS]
    assert n == sorted(n) and {v: n.count(v) for v in set(n)} == n_i.N_K_COUNTS
    assert {m: v for v, m in enumerate(MEMBERS) if not m.startswith("LS_")} == n_i.LABELS
    assert sum(m.startswith("LS_") for m in MEMBERS) == n_i.LS_MEMBERS
    assert set(n_i.IRREGULAR_MEMBERS) <= set(MEMBERS)
    assert set(n_i.G_K_EQUALS_2S1_2L1).isdisjoint(n_i.G_K_ABOVE_2S1_2L1)


@pytest.mark.parametrize("ion", [n_i, n_ii], ids=["n_i", "n_ii"])
def test_registration_and_docstrings(ion):
    assert [name for name, _ in ion.REGISTRATION] == CONTRACT
    for text in [ion.MODULE_DOC] + [doc for _, doc in ion.REGISTRATION]:
        keys = {f for _, f, _, _ in string.Formatter().parse(text) if f}
        assert keys <= ADDRESSES
        filled = text.format(**{k: "ADDR" for k in ADDRESSES})
        assert filled.count("(ADDR)") == len(re.findall(r"\{\w+\}", text))
    docs = dict(ion.REGISTRATION)
    assert docs["i"] == "State of ionization in 1." and not docs["I"].endswith("\n")


def test_n_ii_docstring_irregularities():
    docs = dict(n_ii.REGISTRATION)
    assert "({NIST_ASD})\n\n" in docs["n_K"] and "({NIST_ASD}).\n\n" in docs["g_K"]
    n_i_docs = dict(n_i.REGISTRATION)
    assert "Yormack2014, Eldravik2024." in n_i_docs["E_K"]
    assert "(transformed\nfrom collision rate coefficients)." in n_i_docs["f_vs_T_KK"]
    assert "TOPBASE\n({TOPBASE}).\n\n" in n_i_docs["sigma_vs_nu_K"]


def test_f_KK_counts_agree_with_parity():
    counts = n_i.F_KK_ROW_COUNTS
    assert len(counts) == n_i.K and sum(counts) == n_i.F_KK_NONZERO
    P = [parity(m) for m in MEMBERS]
    opposite = [(i, j) for i in range(n_i.K) for j in range(i + 1, n_i.K) if P[i] != P[j]]
    assert len(opposite) - n_i.F_KK_NONZERO == n_i.F_KK_OPPOSITE_PARITY_EMPTY
    assert set(n_i.F_KK_EMPTY_NAMED) <= set(opposite)
    usable = [(i, j) for i, j in opposite if i not in n_i.F_KK_ZERO_ROWS and j not in n_i.F_KK_ZERO_COLUMNS]
    for row, count in enumerate(counts):
        assert count <= sum(i == row for i, _ in usable), row
    for (i, j), v in n_i.F_KK_PRINTED.items():
        assert (i, j) in usable and (i, j) not in n_i.F_KK_EMPTY_NAMED
        assert v > 0 and has_digits(v, n_i.F_KK_DIGITS)
    for row in n_i.F_KK_ROWS_WHOLE:
        assert sum(i == row for i, _ in n_i.F_KK_PRINTED) == counts[row]
    values = n_i.F_KK_PRINTED.values()
    assert (min(values), max(values)) == (n_i.F_KK_SMALLEST[1], n_i.F_KK_LARGEST[1])
    assert n_i.F_KK_PRINTED[n_i.F_KK_SMALLEST[0]] == n_i.F_KK_SMALLEST[1]


def test_cooling_grid_and_courses():
    tail = [sig(10 ** (lam.GRID_TAIL_EXPONENT0 + lam.GRID_TAIL_STEP * k), lam.GRID_DIGITS)
            for k in range(lam.GRID_COLUMNS - lam.GRID_TAIL_FIRST_COLUMN)]
    grid = lam.GRID_0_122 + tail
    assert len(lam.GRID_0_122) == lam.GRID_TAIL_FIRST_COLUMN and len(grid) == lam.GRID_COLUMNS
    assert all(a < b for a, b in zip(grid, grid[1:])) and all(has_digits(t, lam.GRID_DIGITS) for t in grid)
    for c, t in {**lam.GRID_TAIL_PRINTED, **lam.GRID_PRINTED_POINTS}.items():
        assert grid[c] == t, c
    for course, plateaus, col in ((lam.N_I_COURSE, lam.N_I_PLATEAUS, 1), (lam.N_II_COURSE, lam.N_II_PLATEAUS, 2)):
        assert course[0][0] == 0 and course[-1][1] == lam.GRID_COLUMNS - 1
        assert all(a[1] == b[0] for a, b in zip(course, course[1:]))
        for c, row in lam.TELLING.items():
            assert row[0] == grid[c] and has_digits(row[col], lam.DIGITS)
            for (a, b), v in plateaus.items():
                if a <= c <= b:
                    assert row[col] == v, c


def test_collision_layout_and_printed_tables():
    assert coll.T_GRID == [5000.0 + 3000.0 * c for c in range(15)]
    pairs = [(i, j) for i in range(coll.FILLED_TERMS) for j in range(i + 1, coll.FILLED_TERMS)]
    assert len(pairs) == coll.TABLES == coll.FIRST_PART_TABLES + coll.SECOND_PART_TABLES
    assert pairs.index(coll.FIRST_PART_LAST) == coll.FIRST_PART_TABLES - 1
    assert coll.K * coll.K - coll.TABLES == coll.EMPTY_ENTRIES
    assert sum(coll.FIRST_PART_COURSES.values()) == coll.FIRST_PART_TABLES
    assert sum(coll.SECOND_PART_COURSES.values()) == coll.SECOND_PART_TABLES
    assert sum(n for _, _, n in coll.SECOND_PART_DECADES) == coll.SECOND_PART_TABLES * len(coll.T_GRID)
    first = set(pairs[:coll.FIRST_PART_TABLES])
    for pair, row in {**coll.TABLES_PRINTED, **coll.VALUES_PRINTED}.items():
        values = row if isinstance(row, list) else list(row.values())
        lo, hi = coll.FIRST_PART_RANGE if pair in first else coll.SECOND_PART_RANGE
        assert all(lo[0] <= v <= hi[0] and has_digits(v, coll.DIGITS) for v in values), pair
    for lo, hi in (coll.FIRST_PART_RANGE, coll.SECOND_PART_RANGE):
        for v, pair, c in (lo, hi):
            row = coll.TABLES_PRINTED.get(pair) or coll.VALUES_PRINTED[pair]
            assert row[c] == v
    decade_low = coll.SECOND_PART_DECADES[0]
    assert sum(v < decade_low[1] for v in coll.TABLES_PRINTED[(12, 22)]) == decade_low[2]


def test_collision_courses_of_printed_tables():
    def falls(r):
        return all(a > b for a, b in zip(r, r[1:]))
    t = coll.TABLES_PRINTED
    for pair in coll.FIRST_PART_STRICTLY_FALLING:
        if pair in t:
            assert falls(t[pair])
    r = t[(4, 16)]
    top = r.index(max(r))
    assert r[top] == r[top + 1] and all(a < b for a, b in zip(r[:top], r[1:top + 1])) and falls(r[top + 1:])
    factors = []
    for (i, j), r in t.items():
        if (i, j) in coll.VALUES_PRINTED:
            continue
        flat = [v * math.exp((E_K[j] - E_K[i]) / (coll.BOLTZMANN_K * T)) for v, T in zip(r, coll.T_GRID)]
        factors.append(max(flat) / min(flat))
        if (i, j) < (8, 22):
            assert factors[-1] < coll.FIRST_PART_FLAT_FACTOR_BELOW
    pair, factor = coll.FIRST_PART_LARGEST_CHANGE
    ends = coll.VALUES_PRINTED[pair]
    assert sig(ends[14] / ends[0], 2) == factor


def test_photoionization_catalogue():
    cat = pi.CATALOGUE
    assert [row[0] for row in cat] == list(range(pi.FILLED)) and [row[1] for row in cat] == MEMBERS[:pi.FILLED]
    N = [row[2] for row in cat]
    assert len(set(N)) == pi.FILLED and sum(N) == pi.TOTAL_COLUMNS
    assert sorted(pi.BUILD_ORDER) == list(range(pi.FILLED))
    assert [k for _, group in pi.GROUPS for k in group] == pi.BUILD_ORDER
    first, second = pi.BUILD_ORDER[:pi.FIRST_HALF_BUILDS], pi.BUILD_ORDER[pi.FIRST_HALF_BUILDS:]
    assert sum(N[k] for k in first) == pi.FIRST_HALF_COLUMNS and sum(N[k] for k in second) == pi.SECOND_HALF_COLUMNS
    assert (min(N[k] for k in second), max(N[k] for k in second)) == pi.SECOND_HALF_N_RANGE
    (f_lo, k_lo), (f_hi, k_hi) = pi.LAST_FREQUENCY_RANGE
    assert min(row[4] for row in cat) == f_lo == cat[k_lo][4] and max(row[4] for row in cat) == f_hi == cat[k_hi][4]
    assert max(row[6] for row in cat) == pi.LARGEST[0] and cat[pi.LARGEST[1]][6:8] == pi.LARGEST[::2]
    assert min(v for v, _ in pi.SMALLEST.values()) == pi.SMALLEST_OF_ALL[0]
    assert pi.SMALLEST[pi.SMALLEST_OF_ALL[1]][0] == pi.SMALLEST_OF_ALL[0]


def test_photoionization_exact_values_agree_with_catalogue():
    for k, (f0, f1, s0, s1, smax, fmax) in pi.EXACT.items():
        row = pi.CATALOGUE[k]
        assert (sig(f0, 4), sig(f1, 4), s0) == (row[3], row[4], row[5]), k
        assert has_digits(f0, pi.FREQUENCY_DIGITS) and has_digits(f1, pi.FREQUENCY_DIGITS)
        if s1 is not None:
            assert s1 == pi.LAST_SIGMA[k]
        if smax is not None:
            assert (smax, sig(fmax, 4)) == (row[6], row[7]), k
    for k, columns in pi.COLUMNS_PRINTED.items():
        f0, f1, s0 = pi.EXACT[k][:3]
        assert columns[0] == (f0, s0) and max(columns) == pi.CATALOGUE[k][2] - 1
        assert columns[max(columns)][0] == f1
        freqs = [columns[c][0] for c in sorted(columns)]
        assert all(a < b for a, b in zip(freqs, freqs[1:]))
        assert all(has_digits(s, pi.SIGMA_DIGITS) for _, s in columns.values())
    for k, c in pi.LARGEST_COLUMN.items():
        assert pi.COLUMNS_PRINTED[k][c] == (pi.EXACT[k][5], pi.EXACT[k][4])


@pytest.mark.parametrize("k", range(pi.FILLED))
def test_photoionization_threshold(k):
    f0 = pi.EXACT[k][0] if k in pi.EXACT else None
    if k in pi.THRESHOLDS_PRINTED:
        assert sig(THRESHOLD[k], 8) == pi.THRESHOLDS_PRINTED[k]
    if k in pi.ABOVE_THRESHOLD:
        assert round(100 * (f0 / THRESHOLD[k] - 1), 4) == pi.ABOVE_THRESHOLD[k]
        return
    assert sig(sig(THRESHOLD[k], pi.FREQUENCY_DIGITS), 4) == pi.CATALOGUE[k][3]
    if f0 is not None:
        assert f0 == sig(THRESHOLD[k], pi.FREQUENCY_DIGITS)


def test_photoionization_peak_bands():
    for k, peaks in pi.PEAKS.items():
        bands = [b for p in peaks for b, (lo, hi) in enumerate(pi.BANDS) if lo <= p <= hi]
        assert (bands == [0, 1, 2]) == (k in pi.BAND_ENTRIES), k
    assert pi.ENTRY_1_TIED_PEAKS[0] in pi.PEAKS[1]
