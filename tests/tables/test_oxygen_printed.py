"""The transcribed oxygen values: counts, orders and cross-relations that the
printed figures must satisfy among themselves, so that a slip in the
transcription shows before any table is built from it."""
import importlib
import math
import re

import pytest

from tables import shapes
from tables.sources.o_i.printed import f_KK as o_i_f_KK
from tables.sources.o_i.printed import f_vs_T_KK as o_i_f_vs_T_KK
from tables.sources.o_i.printed import lambda_vs_T as o_i_lambda_vs_T
from tables.sources.o_i.printed import sigma_vs_nu_K as o_i_sigma_vs_nu_K
from tables.sources.o_i.printed import terms as o_i_terms
from tables.sources.o_ii.printed import ion as o_ii
from tables.sources.o_ii.printed import lambda_vs_T as o_ii_lambda_vs_T

SERIES_MODULES = ["ground", "3So", "3P", "3Do", "3F", "5So", "5P", "5Do", "5F"]
L_OF = {"S": 0, "P": 1, "D": 2, "F": 3}


def term_label(member):
    """'LS_He_2s2_2p3_4So_3p_5P' -> (multiplicity 5, L 1, odd False)."""
    m = re.fullmatch(r"(\d)([SPDF])(o?)", member.split("_")[-1])
    return int(m.group(1)), L_OF[m.group(2)], m.group(3) == "o"


def series(name):
    return importlib.import_module("tables.sources.o_i.printed.sigma_" + name)


def test_o_i_terms_follow_their_names():
    terms = o_i_terms.TERMS
    names = [t[0] for t in terms]
    assert len(terms) == o_i_terms.K == 51 and len(set(names)) == 51
    energies = [t[1] for t in terms]
    assert energies[0] == 0.0 and all(a < b for a, b in zip(energies, energies[1:]))
    i, j = o_i_terms.CLOSEST_ENERGY_PAIR
    gaps = [b - a for a, b in zip(energies, energies[1:])]
    assert min(gaps) == energies[j] - energies[i] and round(min(gaps), 8) == o_i_terms.CLOSEST_ENERGY_GAP
    for name, _, g, n in terms:
        mult, L, _ = term_label(name)
        assert g == mult * (2 * L + 1), name
        shell = re.findall(r"_(\d+)[spdf](?=_\d[SPDF]o?$)", name)
        assert n == (float(shell[0]) if shell else 2.0), name
    assert sum(t[2] for t in terms) == o_i_terms.G_K_SUM
    assert not any("9s_5So" in name for name in names)
    assert names.index("LS_He_2s2_2p3_4So_9s_3So") == 46 and names.index("LS_He_2s2_2p3_2Do_3s_3Do") == 13


def test_oxygen_contract_and_docstrings():
    assert len(o_i_terms.GETTERS) == 12 and o_i_terms.GETTERS[9] == "sigma_vs_nu_K"
    assert o_ii.MODULE_DOC == o_i_terms.MODULE_DOC.replace("O I data", "O II data", 1)
    for key in ("Z", "M", "A_H_sun"):
        assert o_ii.CONSTANTS[key] == o_i_terms.CONSTANTS[key]
    assert (o_i_terms.CONSTANTS["i"], o_ii.CONSTANTS["i"]) == (0.0, 1.0)
    assert o_ii.MEMBER == "LS_He_2s2_2p3_4S" and (o_ii.G_K, o_ii.N_K, o_ii.E_K) == ([4.0], [2.0], [0.0])
    # the quirks of like docstrings: full stops present or absent as printed
    for doc in (o_i_terms.DOC_SIGMA_VS_NU_K, o_ii.DOC_SIGMA_VS_NU_K):
        assert "Bivariate data (row)\n" in doc
    assert "({nist})\n\n" in o_ii.DOC_N_K and "({nist}).\n\n" in o_ii.DOC_G_K and "({nist}).\n\n" in o_ii.DOC_E_K
    assert all(not d.endswith("\n") for d in o_i_terms.CONSTANT_DOCS.values())
    for doc in (o_i_terms.DOC_E_K, o_i_terms.DOC_G_K, o_i_terms.DOC_N_K, o_i_f_KK.DOC, o_i_f_vs_T_KK.DOC):
        assert doc.endswith("\n") and doc.count("\n\n") == 1


def test_o_i_oscillator_strengths():
    f = o_i_f_KK.F_KK
    assert len(f) == o_i_f_KK.NONZERO == 235
    assert [sum(1 for (i, _) in f if i == r) for r in range(46)] == o_i_f_KK.ROW_COUNTS
    assert all(i < j <= 50 for i, j in f) and all(v > 0 for v in f.values())
    assert not any(j == 0 for _, j in f) and {k for pair in f for k in pair} == set(range(51))
    (lo, lo_v), (hi, hi_v) = o_i_f_KK.SMALLEST, o_i_f_KK.LARGEST
    assert min(f.values()) == f[lo] == lo_v and max(f.values()) == f[hi] == hi_v
    labels = [term_label(t[0]) for t in o_i_terms.TERMS]
    same_parity = sorted(p for p in f if labels[p[0]][2] == labels[p[1]][2])
    spin_change = sorted(p for p in f if labels[p[0]][0] != labels[p[1]][0])
    assert same_parity == o_i_f_KK.SAME_PARITY
    assert spin_change == o_i_f_KK.INTERCOMBINATION
    assert all(f[p] < o_i_f_KK.INTERCOMBINATION_BELOW for p in spin_change)


def test_o_i_collision_strengths():
    c = o_i_f_vs_T_KK
    assert c.GRID == sorted(c.GRID) and len(c.GRID) == 8
    terms = c.TERMS_WITH_TABLES
    pairs = [(i, j) for i in terms for j in terms if i < j]
    assert len(pairs) == c.TABLES == 153
    assert len(c.ZERO_TABLES) == 16 and set(c.ZERO_TABLES) <= set(pairs)
    assert c.RISING + c.FALLING + c.TURNING == len(pairs) - len(c.ZERO_TABLES)
    for pair, row in c.ROWS.items():
        assert pair in pairs and len(row) == 8
        assert (pair in c.ZERO_TABLES) == (max(row) == 0.0)
        assert all(c.SMALLEST_NONZERO[2] <= v <= c.LARGEST[2] for v in row if v)
    (pair, T, v) = c.LARGEST
    assert c.ROWS[pair][c.GRID.index(T)] == v
    (pair, T, v) = c.SMALLEST_NONZERO
    assert c.ROWS[pair][c.GRID.index(T)] == v
    assert all(p not in pairs for p in c.EMPTY_NAMED) and all(p in pairs for p in c.FILLED_NAMED)


@pytest.mark.parametrize("mod", [o_i_lambda_vs_T, o_ii_lambda_vs_T])
def test_oxygen_cooling_samples(mod):
    grid = shapes.T_GRID
    assert mod.COLUMNS == len(grid)
    for col, (T, v) in mod.SAMPLES.items():
        assert T == grid[col] and v > 0 and shapes.round_sig(v, 3) == v
    cols = sorted(mod.SAMPLES)
    values = [mod.SAMPLES[k][1] for k in cols]
    if mod is o_i_lambda_vs_T:
        rise = [v for k, v in zip(cols, values) if k <= mod.RISE_TO]
        assert all(a < b for a, b in zip(rise, rise[1:]))
        for first, last, v in mod.PLATEAUS:
            assert all(mod.SAMPLES[k][1] == v for k in cols if first <= k <= last)
        assert mod.SAMPLES[188][1] == max(values) == mod.MAXIMUM[1]
    else:
        first, last, top = mod.MAXIMUM
        assert max(values) == top and all((v == top) == (first <= k <= last) for k, v in zip(cols, values))
        tail = [v for k, v in zip(cols, values) if k >= mod.FALL_FROM]
        assert all(a > b for a, b in zip(tail, tail[1:]))


def test_o_i_cross_section_list():
    g = o_i_sigma_vs_nu_K
    n = [t[3] for t in g.TERMS]
    assert len(n) == g.K and sum(n) == g.TOTAL_COLUMNS and 2 * sum(n) == g.TOTAL_VALUES
    assert len(set(n)) == g.DISTINCT_N and (min(n), max(n)) == (n[5], n[23]) == (178, 962)
    listed = [k for _, ks in g.SERIES for k in ks]
    assert sorted(listed) == list(range(51))
    assert [g.TERMS[k][2] for k in listed] == list(range(51))
    assert all(g.TERMS[k][1] == label for label, ks in g.SERIES for k in ks)
    reps = [r[2] for r in g.INDEX]
    assert sum(reps) == g.REPEATED_COLUMNS and not any(reps[:24]) and all(reps[24:])
    assert sorted(g.ONE_STEP + g.SEVEN_STEPS) == list(range(24, 51))
    steps = len(g.ONE_STEP) + 7 * len(g.SEVEN_STEPS)
    assert steps == g.STEPS and sum(reps) == 2 * steps + g.FIVE_COLUMN_STEPS
    assert sorted(g.QUINTETS) == sorted(k for k, t in enumerate(g.TERMS) if t[1].startswith("5"))


@pytest.mark.parametrize("name", SERIES_MODULES)
def test_o_i_cross_section_pins(name):
    """The printed columns of each series agree with the list index, keep row 0
    non-decreasing, repeat frequencies exactly as often as the index says and
    hold the stated maxima."""
    mod = series(name)
    g = o_i_sigma_vs_nu_K
    for e in mod.ENTRIES:
        cols, n = mod.COLUMNS[e], mod.N[e]
        assert n == g.TERMS[e][3] and min(cols) == 0 and max(cols) == n - 1
        assert (cols[0][0], cols[n - 1][0]) == g.INDEX[e][:2]
        nus = [cols[c][0] for c in sorted(cols) if cols[c][0] is not None]
        assert all(a <= b for a, b in zip(nus, nus[1:]))
        repeats = sum(1 for c in cols if c + 1 in cols and cols[c][0] is not None and cols[c][0] == cols[c + 1][0])
        assert repeats == g.INDEX[e][2]
        assert all(s > 0 and shapes.round_sig(s, 4) == s for _, s in cols.values() if s is not None)
        assert all(shapes.round_sig(v, 7) == v for v, _ in cols.values() if v is not None)
        col, nu, top = mod.MAXIMUM[e]
        assert cols[col] == (nu, top) and all(s is None or s <= top for _, s in cols.values())


def test_o_i_cross_section_tail_pins():
    """Every printed column inside a tail meets the e^-0.06 law on its place in
    the tail to four digits; where the cube law on the stored frequency gives
    another value, the column is one of the stated exceptions."""
    exceptions = set()
    checked = 0
    for name in SERIES_MODULES:
        mod = series(name)
        for e, tail in mod.TAIL.items():
            first, count = tail[0], tail[1]
            cols = mod.COLUMNS[e]
            nu_t, s_t = cols[first]
            for c in range(first + 1, first + count):
                if c not in cols or None in cols[c]:
                    continue
                nu, s = cols[c]
                j = c - first
                assert abs(nu / (nu_t * math.exp(0.02 * j)) - 1) < 2e-6
                checked += 1
                if shapes.round_sig(s_t * (nu_t / nu) ** 3, 4) != s:
                    exceptions.add((e, c))
                elif shapes.round_sig(s_t * math.exp(-0.06 * j), 4) != s:
                    exceptions.add((e, c))
    assert checked > 0
    stated = set()
    for name in ("3So", "3P", "3Do", "5P"):
        mod = series(name)
        table = getattr(mod, "TAIL_CUBE_EXCEPTIONS", None) or mod.TAIL_EXCEPTIONS
        stated |= {(e, c) for e, cs in table.items() for c in cs}
    assert exceptions <= stated
