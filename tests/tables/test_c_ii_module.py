"""C II effective collision strengths and photoionization cross sections as
the built module returns them: docstrings, independent read-only copies, the
structure of the cross-section tables (tails, ends, resonances, gap markers,
equal and distinct tables) and the rates they give."""
import math
import statistics

import numpy as np
import pytest

from quorel.element import c_ii
from quorel.spectrum import kelt_9_brannoch, sun_vornay
from quorel.transition import photoionization

from tables.sources.c_ii.printed import f_vs_T_KK as COLL
from tables.sources.c_ii.printed import sigma_vs_nu_K as P
from tables.sources.c_ii.ion import STRUCTURE as NAMES

TOPBASE = "http://cdsweb.u-strasbg.fr/topbase/topbase.html"
I = c_ii.I()
E = c_ii.E_K()
N = dict(P.BUILD_ORDER)


@pytest.fixture(scope="module")
def sigma():
    return c_ii.sigma_vs_nu_K()


def own(sigma, k):
    """The columns of entry k without its extra last column."""
    t = sigma[k]
    return t[:, :-1] if k in P.EXTRA_LAST else t


def photon(nu):
    return nu * P.H


# ------------------------------------------------------------------ getters

@pytest.mark.parametrize("getter, doc", [
    (c_ii.f_vs_T_KK, COLL.DOC),
    (c_ii.sigma_vs_nu_K, P.DOC_HEAD + f"({TOPBASE})" + P.DOC_TAIL),
])
def test_docstrings(getter, doc):
    # pybind11 puts the signature line and a blank line in front and a line feed after
    sig, _, text = getter.__doc__.partition("\n\n")
    assert text == doc + "\n" and sig.startswith(getter.__name__ + "()")


@pytest.mark.parametrize("getter", [c_ii.f_vs_T_KK, c_ii.sigma_vs_nu_K])
def test_two_calls_give_equal_independent_read_only_arrays(getter):
    def leaves(x):
        return [a for e in x for a in (leaves(e) if isinstance(e, list) else [e])]

    a, b = leaves(getter()), leaves(getter())
    assert len(a) == len(b) and all(np.array_equal(x, y) for x, y in zip(a, b))
    assert all(not x.flags.writeable for x in a)
    assert not any(np.shares_memory(x, y) for x, y in zip(a, b) if x.size)
    # Each array lies over storage of its own, even where two entries hold equal tables.
    filled = [x for x in a if x.size]
    assert not any(np.shares_memory(x, y) for x, y in zip(filled, filled[1:]))
    with pytest.raises(ValueError):
        filled[0][0, 0] = 0.0


def test_collision_strength_rows_against_the_grid():
    t = c_ii.f_vs_T_KK()
    row = t[20][23][1]
    assert row.argmin() == 2 and row.argmax() == 10 and np.all(np.diff(row[2:]) > 0)
    stored = [t[i][j] for i in range(77) for j in range(77) if t[i][j].size]
    assert all(np.array_equal(x[0], COLL.GRID) for x in stored)
    assert all(0.0 < v for x in stored for v in x[1])


def test_cross_section_layout(sigma):
    assert len(sigma) == P.K
    assert [k for k in range(P.K) if sigma[k].shape == (2, 0)] == P.EMPTY
    assert sum(t.shape[1] for t in sigma) == P.TOTAL_COLUMNS
    assert all(t.strides == (8, 16) for t in sigma if t.shape[1] > 1)


# -------------------------------------------------------------- equal groups

def test_equal_groups_and_distinct_tables(sigma):
    for group, n in P.EQUAL_GROUPS:
        assert all(np.array_equal(sigma[group[0]], sigma[k]) and sigma[k].shape == (2, n) for k in group)
    firsts = [g[0] for g, _ in P.EQUAL_GROUPS] + list(P.DISTINCT)
    extra = {tuple(c[1]) for c in P.EXTRA_LAST.values()}
    cols = {k: {tuple(c) for c in sigma[k].T.tolist() if c[1] > 0} for k in firsts}
    gaps = {k: {c[0] for c in sigma[k].T.tolist() if c[1] == 0} for k in firsts}
    for x in range(len(firsts)):
        for y in range(x + 1, len(firsts)):
            a, b = firsts[x], firsts[y]
            assert (cols[a] & cols[b]) <= extra and not gaps[a] & gaps[b]
            # at most two consecutive frequencies of one table in the other
            other, run, best = set(sigma[b][0].tolist()), 0, 0
            for v in sigma[a][0].tolist():
                run = run + 1 if v in other else 0
                best = max(best, run)
            assert best <= P.SHARED_RUN_MAX, (a, b)


def test_ranges_over_all_tables(sigma):
    filled = [k for k in N]
    first = {k: sigma[k][0, 0] for k in filled}
    lowest = {k: sigma[k][0].min() for k in filled}
    nonzero = np.concatenate([sigma[k][1][sigma[k][1] > 0] for k in filled])
    assert min(first.values()) == first[63] == P.FIRST_FREQUENCY_MIN[0]
    assert max(first.values()) == first[13] == P.FIRST_FREQUENCY_MAX[0]
    assert min(lowest.values()) == lowest[66] == P.LAST_FREQUENCY_MIN[0]
    assert max(lowest.values()) == lowest[1] == P.LAST_FREQUENCY_MAX[0]
    assert nonzero.min() == sigma[23][1, 0] == P.SIGMA_MIN[0] and nonzero.max() == P.SIGMA_MAX[0]
    assert np.count_nonzero(nonzero == P.SIGMA_MIN[0]) == 1


# ----------------------------------------------------------- table structure

@pytest.mark.parametrize("k", sorted(P.TAIL))
def test_tail_on_its_log_grid_as_nu_to_the_minus_three(sigma, k):
    t, L = own(sigma, k), P.TAIL[k]
    nu, s = t[0], t[1]
    unit = 10.0 ** (np.floor(np.log10(nu[1:L])) - 5)
    assert np.all(np.abs(nu[1:L] - nu[:L - 1] * math.exp(-0.02)) <= unit * (1 + 1e-9))
    assert abs(nu[L] - nu[L - 1] * math.exp(-0.02)) > 10.0 ** (math.floor(math.log10(nu[L])) - 5)
    product = s[:L] * nu[:L] ** 3
    assert product.max() / product.min() < 1.01
    if k in P.SECOND_GROUP:
        above = photon(nu[L - 1]) - (I - E[k])
        lo, hi = P.HEAD_78_END_ABOVE_THRESHOLD if L == 78 else P.HEAD_END_ABOVE_THRESHOLD
        assert lo <= round(above, 2) <= hi
        if L == 78:
            lo, hi = P.HEAD_78_EXIT_STEP
            assert lo <= round(math.log(nu[77] / nu[78]), 3) <= hi


@pytest.mark.parametrize("k", sorted(N))
def test_ends_of_each_table(sigma, k):
    t = own(sigma, k)
    nu, s = t[0], t[1]
    thr = I - E[k]
    offset = photon(nu[-1]) - thr
    assert nu[0] == nu.max() and nu[-1] == nu.min()
    if k in P.QUARTET_LOWEST_OFFSET:
        w = P.QUARTET_LOWEST_OFFSET[k]
        lo, hi = (w - 0.03, w + 0.03) if isinstance(w, float) else w
        assert lo <= round(offset, 2) <= hi
    else:
        lo, hi = P.DOUBLET_LOWEST_OFFSET
        assert lo - 0.001 <= round(offset, 2) <= hi
    if k in P.UPPER_END_TOTAL_ENTRIES:
        assert P.UPPER_END_TOTAL[0] <= round(photon(nu[0]) + E[k], 1) <= P.UPPER_END_TOTAL[1]
    if k in P.UPPER_END_PHOTON:
        assert round(photon(sigma[k][0].max()), 1) == P.UPPER_END_PHOTON[k]
    peak = int(np.argmax(s))
    assert 0 < peak < len(s) - 1 and np.count_nonzero(s == s[peak]) == 1
    if k in (14, 15):
        assert round(photon(nu[peak]), 2) == P.RYDBERG_4P_MAX_PHOTON
    elif NAMES[k].startswith("LS_He_2s2_"):
        assert P.RYDBERG_MAX_PHOTON[0] <= round(photon(nu[peak]), 2) <= P.RYDBERG_MAX_PHOTON[1]
    steps = nu[:-1][nu[:-1] > nu[1:]] / nu[1:][nu[:-1] > nu[1:]] - 1
    assert steps.min() >= P.RESONANCE_STEP_MIN


@pytest.mark.parametrize("k", sorted(P.SECOND_GROUP))
def test_lowest_column_and_the_steps_above_it(sigma, k):
    nu = own(sigma, k)[0]
    ratio = nu[-1] / ((I - E[k]) / P.H)
    below = np.count_nonzero(nu < (I - E[k]) / P.H)
    if k == 32:
        assert round(ratio, 5) == P.LAST_RATIO_32 and below == 0
    elif k in (16, 17, 18, 33, 34, 35, 36, 44, 46, 47, 48):
        assert P.QUARTET_LAST_RATIO[0] <= round(ratio, 5) <= P.QUARTET_LAST_RATIO[1]
    else:
        assert P.DOUBLET_LAST_RATIO[0][0] <= round(ratio, 5) <= P.DOUBLET_LAST_RATIO[1][0]
        assert below == (P.BELOW_THRESHOLD_12 if k == 12 else 1)
    step = nu[-2] / nu[-1] - 1
    median = statistics.median(nu[-12:-2] / nu[-11:-1] - 1)
    if k in P.LAST_STEP_SMALL:
        assert round(step, 4) == P.LAST_STEP_SMALL[k]
    else:
        assert P.LAST_STEP[0][0] <= round(step, 4) and round(step, 3) <= P.LAST_STEP[1][0]
        if k == 23:
            assert round(median, 4) == P.LAST_STEP_MEDIAN_23
        else:
            assert P.LAST_STEP_MEDIAN[0] <= round(median, 4) <= P.LAST_STEP_MEDIAN[1]
    assert math.log(nu[:-2].max() / nu[:-2].min()) > 0
    lnsteps = np.log(nu[:-2] / nu[1:-1])[nu[:-2] > nu[1:-1]]
    assert lnsteps.max() <= P.RESONANCE_STEP_MAX


@pytest.mark.parametrize("k", sorted(P.GAP_ENTRIES))
def test_gap_markers(sigma, k):
    nu, s = own(sigma, k)
    z = np.flatnonzero(s == 0).tolist()
    total = [photon(nu[c]) + E[k] for c in z]
    if k not in P.NO_DOUBLED_COLUMN:
        assert np.array_equal(sigma[k][:, z[0] - 1], sigma[k][:, z[0] - 2])
    if k in P.DOUBLE_GAP_ENTRIES:
        assert z[:4] == list(range(z[0], z[0] + 4)) and nu[z[2]] > nu[z[1]]
        assert all(P.DOUBLE_GAP_LOWER_EDGE_TOTAL[0] <= round(total[i], 2) <= P.DOUBLE_GAP_LOWER_EDGE_TOTAL[1]
                   for i in (1, 3))
        lows, windows = total[5::2], P.GAP_LOWER_EDGE_TOTAL[2:]
    else:
        lows, windows = total[1::2], list(P.GAP_LOWER_EDGE_TOTAL)
        if k == 40:
            windows[0] = (P.GAP_1_LOWER_EDGE_TOTAL_40,) * 2
    assert all(lo <= round(x, 2) <= hi for x, (lo, hi) in zip(lows, windows))


def test_the_largest_steps_of_entry_26(sigma):
    nu = sigma[26][0]
    steps = nu[:-1] - nu[1:]
    assert int(np.argmax(steps)) == 77 and steps[77] == pytest.approx(P.LARGEST_STEP_26[1], rel=1e-5)
    inner = steps[78:745]
    assert int(np.argmin(inner)) + 78 == P.SMALLEST_STEP_26[0][0]
    assert int(np.argmax(inner)) + 78 == P.LARGEST_INNER_STEP_26[0][0]
    ratios = nu[1:] / nu[:-1]
    assert sorted(np.argsort(ratios)[:2] + 1) == [746, 747]
    product = sigma[26][1][:78] * nu[:78] ** 3
    assert float(f"{product.min():.4e}") >= P.TAIL_PRODUCT_26[0]
    assert float(f"{product.max():.4e}") <= P.TAIL_PRODUCT_26[1]


def test_entries_1_to_3_and_12(sigma):
    nu = sigma[1][0]
    lo, hi = P.RESONANCES_1_3[1]
    assert hi - 0.005 <= photon(nu[164]) and photon(nu[78]) <= lo + 0.005
    s = sigma[12][1]
    assert int(np.argmin(s)) == P.MIN_12[0] and round(photon(sigma[12][0, P.MIN_12[0]]), 2) == P.MIN_12[2]
    assert math.log10(s.max() / s.min()) >= P.DECADES_12


# ------------------------------------------------------------------ the rates

@pytest.mark.parametrize("k", sorted(P.EXTRA_LAST))
def test_a_stray_last_column_leaves_the_rate(sigma, k):
    # A spectrum without narrow emission lines: the rate samples it on as many
    # points as the table has columns, so a narrow line would make the two
    # readings differ by where their points fall rather than by the table.
    spectrum = kelt_9_brannoch.F_lambda_vs_lambda()
    full = photoionization.R_K([sigma[k]], spectrum, 0.0)[0]
    body = photoionization.R_K([sigma[k][:, :-1]], spectrum, 0.0)[0]
    assert body > 0 and full == pytest.approx(body, rel=0.03)


def test_rates_of_every_term(sigma):
    R = photoionization.R_K(sigma, sun_vornay.F_lambda_vs_lambda(), 0.0)
    assert R.shape == (77,) and np.all(R[P.EMPTY] == 0.0)
    filled = [k for k in range(77) if k not in P.EMPTY]
    assert np.all(R[filled] > 0) and np.all(np.isfinite(R))
    for group, _ in P.EQUAL_GROUPS:
        assert len(set(R[group].tolist())) == 1


# ------------------------------------------- the second group's grids and values

SHORT_HEAD = [k for k in P.SECOND_GROUP if P.TAIL.get(k, 0) < 71]


@pytest.mark.parametrize("k", SHORT_HEAD)
def test_run_after_a_short_head(sigma, k):
    nu, s = own(sigma, k)
    start = max(P.TAIL.get(k, 0) - 1, 0)
    lo, hi = P.RUN_STEP_23 if k == 23 else P.RUN_STEP
    steps = np.log(nu[start:-1] / nu[start + 1:])
    run = 0
    while (run < len(steps) and lo <= round(steps[run], 3) <= hi and s[start + run + 1] > s[start + run]
           and (run == 0 or abs(steps[run] / steps[run - 1] - 1) < P.RUN_STEP_CHANGE)):
        run += 1
    want = (P.RUN_LENGTH_23,) * 2 if k == 23 else P.RUN_LENGTH
    assert want[0] <= run <= want[1]


def test_second_group_ranges(sigma):
    group = sorted(P.SECOND_GROUP)
    nu = np.concatenate([own(sigma, k)[0] for k in group])
    s = np.concatenate([own(sigma, k)[1] for k in group])
    (f_lo, at_lo), (f_hi, at_hi) = P.SECOND_GROUP_FREQUENCY
    assert nu.min() == f_lo == own(sigma, at_lo[0])[0].min() and nu.max() == f_hi == sigma[at_hi[0]][0].max()
    (s_lo, k_lo), (s_hi, k_hi) = P.SECOND_GROUP_SIGMA
    assert s[s > 0].min() == s_lo == sigma[k_lo][1].min() and s.max() == s_hi == sigma[k_hi][1].max()
    assert np.count_nonzero(s == 0) == P.GAP_ZEROS and np.count_nonzero(own(sigma, 32)[1] == 0) == P.GAP_ZEROS
    assert sum(own(sigma, k).shape[1] for k in group) == P.SECOND_GROUP_COLUMNS


@pytest.mark.parametrize("k", sorted(N))
def test_frequency_rises_only_where_stated(sigma, k):
    nu = sigma[k][0]
    rises = np.flatnonzero(np.diff(nu) > 0).tolist()
    want = (k in P.DOUBLE_GAP_ENTRIES) + (k in P.EXTRA_LAST)
    assert len(rises) == want
    if k in P.EXTRA_LAST:
        assert rises[-1] == P.EXTRA_LAST[k][0] - 1
    equal = np.flatnonzero(np.diff(nu) == 0).tolist()
    if k == 32:
        assert [(j, j + 1) for j in equal] == P.EQUAL_FREQUENCY_PAIRS_32
    if k in P.NO_DOUBLED_COLUMN:
        z = int(np.flatnonzero(sigma[k][1] == 0)[0])
        assert not np.array_equal(sigma[k][:, z - 1], sigma[k][:, z - 2])


def test_entry_23_rises_to_column_109_and_26_stretches_widen(sigma):
    s = sigma[23][1]
    assert np.all(np.diff(s[:P.RISE_23[0] + 1]) > 0) and s[P.RISE_23[0]] == P.RISE_23[1]
    steps = np.log(sigma[26][0][:-1] / sigma[26][0][1:])
    starts = P.STRETCH_STARTS_26 + [P.N_26 - 2]
    for a, b in zip(starts, starts[1:]):
        part = steps[a:b - 1]
        fifth = max(len(part) // 5, 1)
        assert part[:fifth].mean() < part[-fifth:].mean()
