"""The levels of one LS term in the C I and C II tables: collision strengths
shared in proportion to 2J + 1 (R = max / min over the levels J of a split
term of Upsilon(J, partner) / g_J, at every temperature of the table), and
the C I ground term's strengths to 1D2 and 1S0."""
import re

import numpy as np
import pytest

import quorel

from tables.sources.c_i import f_vs_T_KK as c_i_f_vs_T_KK
from tables.sources.c_ii import f_vs_T_KK as c_ii_f_vs_T_KK

c_i, c_ii = quorel.element.c_i, quorel.element.c_ii
LEVEL = re.compile(r"(_\d[SPDFGHIKL]o?)\d+$")
R_MAX = 1.05


def names(ion):
    return [n for n, _ in sorted(ion.STRUCTURE.__members__.items(), key=lambda kv: int(kv[1]))]


def split_terms(ion):
    """{term: [level indices]} of the terms stored as two or more levels."""
    terms = {}
    for k, n in enumerate(names(ion)):
        if LEVEL.search(n):
            terms.setdefault(LEVEL.sub(r"\1", n), []).append(k)
    return {t: ks for t, ks in terms.items() if len(ks) > 1}


def ratios(ion):
    """{(split term, partner index): R at every column of the tables}."""
    f, g = ion.f_vs_T_KK(), ion.g_K()
    out = {}
    for term, ks in split_terms(ion).items():
        for p in range(len(g)):
            if p in ks:
                continue
            rows = [f[min(k, p)][max(k, p)][1] / g[k] for k in ks if f[min(k, p)][max(k, p)].shape[1]]
            if len(rows) > 1:
                a = np.array(rows)
                out[(term, p)] = a.max(axis=0) / a.min(axis=0)
    return out


@pytest.mark.parametrize("ion, src", [(c_i, c_i_f_vs_T_KK), (c_ii, c_ii_f_vs_T_KK)], ids=["c_i", "c_ii"])
def test_levels_of_a_term_share_collision_strengths_by_weight(ion, src):
    R = ratios(ion)
    assert R, "no split term with a partner"
    over = {k: float(v.max()) for k, v in R.items() if v.max() > R_MAX}
    # Exactly the combinations that a rule forbids stand apart, each for the
    # reason the record names.
    assert set(over) == set(src.FORBIDDEN), sorted(set(over) ^ set(src.FORBIDDEN))
    assert all(isinstance(why, str) and why for why in src.FORBIDDEN.values())


def test_c_ii_quartet_levels_to_the_ground_term_go_as_their_weights():
    f = c_ii.f_vs_T_KK()
    rows = np.array([f[0][j][1] for j in (1, 2, 3)])
    np.testing.assert_allclose(rows[1] / rows[0], 2.0, rtol=0.01)
    np.testing.assert_allclose(rows[2] / rows[0], 3.0, rtol=0.01)


@pytest.mark.parametrize("T", [5000.0, 10000.0, 20000.0])
def test_c_i_ground_term_shares_by_2J_plus_1(T):
    R = ratios(c_i)
    f = c_i.f_vs_T_KK()
    col = list(f[0][3][0]).index(T)
    ground = {p: r[col] for (t, p), r in R.items() if t == "LS_He_2s2_2p2_3P" and p <= 37}
    assert 3 in ground and 4 in ground
    allowed = {p: v for p, v in ground.items() if ("LS_He_2s2_2p2_3P", p) not in c_i_f_vs_T_KK.FORBIDDEN}
    assert max(allowed.values()) <= R_MAX, max(allowed.items(), key=lambda kv: kv[1])


def test_c_i_ground_term_and_1D2_to_1S0_at_the_published_strengths():
    f = c_i.f_vs_T_KK()
    at = {p: f[p[0]][p[1]][1, list(f[p[0]][p[1]][0]).index(10000.0)] for p in [(0, 4), (1, 4), (2, 4), (3, 4)]}
    assert at == {(0, 4): 0.028, (1, 4): 0.084, (2, 4): 0.14, (3, 4): 0.277}


# -- oscillator strengths: the lines of a multiplet by LS line strengths -------

from tables.samplers import oscillator  # noqa: E402
from tables.sources.c_i import ion as c_i_record
from tables.sources.c_ii import ion as c_ii_record  # noqa: E402


def test_ls_shares_of_3P_3D():
    # Relative line strengths of 3P - 3D: (J, J') 2-3 84, 2-2 15, 2-1 1, 1-2 45,
    # 1-1 15, 0-1 20; the absorption f from J shares by S(J, J') / sum over J'.
    lo, up = "LS_He_2s2_2p2_3P{}", "LS_He_2s2_2p_3d_3Do{}"
    shares = {(J, J2): oscillator.ls_share(lo.format(J), up.format(J2)) for J in range(3) for J2 in (1, 2, 3)}
    want = {(2, 3): 0.84, (2, 2): 0.15, (2, 1): 0.01, (1, 2): 0.75, (1, 1): 0.25, (1, 3): 0.0,
            (0, 1): 1.0, (0, 2): 0.0, (0, 3): 0.0}
    for k, v in want.items():
        assert abs(shares[k] - v) < 1e-12 or (v == 0.0 and shares[k] == 0.05), k


def f_ratios(ion, record, digits):
    """{(lower term, upper term): max / min of f / LS share over its lines}."""
    f, nm = ion.f_KK(), names(ion)
    skip = set(getattr(record, "same_parity_cells", lambda: [])())
    groups = {}
    for i, j in zip(*np.nonzero(f)):
        if (i, j) in skip or not oscillator.governed(nm[i], nm[j], digits):
            continue
        key = (oscillator.multiplet(nm[i]), oscillator.multiplet(nm[j]))
        groups.setdefault(key, []).append(f[i, j] / oscillator.ls_share(nm[i], nm[j], digits))
    return {k: max(v) / min(v) for k, v in groups.items() if len(v) > 1}


@pytest.mark.parametrize("ion, record, digits", [(c_i, c_i_record, "J"), (c_ii, c_ii_record, "g")],
                         ids=["c_i", "c_ii"])
def test_multiplets_follow_ls_line_strengths(ion, record, digits):
    R = f_ratios(ion, record, digits)
    assert R
    over = {k for k, v in R.items() if v > R_MAX}
    assert over == set(record.F_FORBIDDEN), sorted(over ^ set(record.F_FORBIDDEN))
