"""C II photoionization cross sections: `quorel::element::c_ii::sigma_vs_nu_K`.

59 tables of frequency (s-1, descending) against cross section (cm2), one
per term with data; the fine-structure levels of one LS term share their
table, each entry holding its own copy.

Transcribed (tables/sources/c_ii/printed/sigma_vs_nu_K.py) and stored as printed:
the layout (which entries hold a table, their column counts), every printed
column (the first, last and largest columns of 30 tables, the columns of
entries 1-3, 23, 26, 32, 40 and 63, the extra last columns of 32, 54 and 55),
the lengths of the high-frequency tails, the gap layouts and the counts of
entry 26. Modelled, per table, as a photoionization cross section would be:
- the tail: the Kramers law sigma = C nu^-3 on the grid nu[c+1] = nu[c]
  e^-0.02 (six digits), from the stated upper end (about 240 eV of total
  energy, or about 27 eV above the threshold at the tail's end);
- a smooth background that rises towards the edge (a run of 22-35 steps of
  0.047-0.09 in ln nu after a short tail), then the resonance spectrum:
  clusters of close frequencies, each resolving a Lorentzian autoionizing
  resonance on the background; the strongest resonance (the largest value)
  lies at the photoexcitation of the C III core 2s2 - 2s2p 1Po, 12.6-12.9 eV,
  in the 2s2 nl terms;
- five gaps where the resonance series crowd below the excitation
  thresholds of the C III core (lower edges at 30.0, 36.6, 40.9, 41.9 and
  46.7 eV of total energy), written as zero markers;
- the last column at the term's edge, up to 0.78 eV below the threshold
  I - E_k for the doublets, 5.9-6.3 eV above it for the quartets, whose
  ionization leaves the core in 2s2p 3Po; a wide step into it below a
  cluster of close ones;
- entry 26 (and 25) meets its counts (92 peaks, 555 distinct values, the
  threefold peaks and tenfold jumps) by a seeded local search over its
  unprinted cross sections.
Values are rounded to six (frequency) and three (cross section)
significant digits; one seeded stream per table.

Which entries share a layout, which columns are printed and which stretch
follows which law are record tables (here and in `sources/c_ii/sigma/rules.py`, which
also writes the rules); the grids and the resonance profile are in
`sources/c_ii/sigma/grid.py`, the counted table's search in `sources/c_ii/sigma/counted.py`.
"""
from __future__ import annotations

import functools
import math
import random

import numpy as np

from tables.sources.c_ii.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources.c_ii import ion as c_ii
from tables.sources.c_ii.sigma import counted
from tables.sources.c_ii.sigma import rules
from tables.sources.c_ii.sigma.grid import descend, ev_of, nu_of, profile, r3, r6, run_steps, sub_grid
from tables.sources.c_ii.sigma.rules import (CLOSEST_ENTRY, COUNTED, DOUBLE_GAP_ENDS, EDGE_MARGIN, EXIT_STEP_SET,
                                              FIRST_GAP_TOTAL, GAP_WINDOW_ENDS, HEAD_INTO_GAPS, INNER_MINIMUM,
                                              LAST_MEDIAN_SPACING, LAST_STEP_SET, OWN_LAST_MEDIAN, OWN_RUN,
                                              PRINTED_DOUBLE_GAP, PRINTED_GAP_COLUMNS, PRINTED_GAP_COUNTS,
                                              PRINTED_GAPS, PRINTED_TAIL, RISING_START, RUN_SET,
                                              RUN_TO_PRINTED_GAP, RYDBERG_TOP, TOUCHING, UPPER_END_ENDS)

NAME = "c_ii.sigma_vs_nu_K"
GETTER = f"{c_ii.ION.get}.sigma_vs_nu_K"
K = c_ii.ION.K
H = P.H
I = c_ii.ION.I
E = c_ii.E_K
assert K == P.K


# ------------------------------------------------------------- parameters
def n_of():
    return dict(P.BUILD_ORDER)


# The 2s2 nl terms (the Rydberg series of the ground core).
RYDBERG = [k for k in range(1, 77) if c_ii.STRUCTURE[k].startswith("LS_He_2s2_")]
# Column 0 where printed or stated, (nu, sigma or None to draw): the tail of
# the printed term, the extra last column of the tables that end in column 0
# of another, column 0 of those, the lowest column 0 of all.
FIRST_COLUMN = {**{k: P.TAIL_1_3[0] for k in PRINTED_TAIL},
                **{src: col for _, col, src in P.EXTRA_LAST.values()},
                **{k: (nu, None) for k, nu in P.EXTRA_LAST_FIRST.items()},
                **{k: (P.FIRST_FREQUENCY_MIN[0], None) for k in P.FIRST_FREQUENCY_MIN[1]}}
# The lowest column where printed, and its frequency where stated.
LAST_COLUMN = {k: P.COLUMNS_1_3[165] for k in PRINTED_TAIL}
# The largest value where printed, (nu, sigma); the column after the tail
# where printed, off its grid.
PEAK = {k: (P.MAX_1_3[1], P.MAX_1_3[2]) for k in PRINTED_TAIL}
HEAD_END = {k: P.COLUMNS_1_3[77] for k in PRINTED_TAIL}
LAST_FREQUENCY = {**{k: P.LAST_FREQUENCY_MIN[0] for k in P.LAST_FREQUENCY_MIN[1]},
                  **{k: nu for k, (_, nu) in P.EXTRA_LAST_LOWEST.items()}}
# The photon energy (eV) of the largest value outside the 2s2 nl terms: the
# 2p3 4So and 2s 2p2 2D windows, else near the quartets of the same shell.
PEAK_PHOTON = {10: (22.0, 26.0), 4: (15.5, 18.5)}
CORE_PEAK_PHOTON = (10.2, 11.2)
# The resonance stretch begins at a printed or stated frequency.
STRETCH_START = {**{k: r6(nu_of(P.RESONANCES_1_3[1][0])) for k in PRINTED_TAIL},
                 **{k: cols[71][0] for k, cols in PRINTED_DOUBLE_GAP.items()}}
STRETCH_END = {k: r6(nu_of(P.RESONANCES_1_3[1][1])) for k in PRINTED_TAIL}
# A printed column inside the stretch, (column, frequency): the largest value
# of the printed term, the smallest of the 2p3 2Do table (at its photon energy).
STRETCH_SPLIT = {**{k: P.MAX_1_3[:2] for k in PRINTED_TAIL},
                 **{k: (c, r6(nu_of(ev))) for k, (c, _, ev) in INNER_MINIMUM.items()}}
# The sigma of the column above the first gap where printed.
EDGE_SIGMA = {**{k: doubled[1][1] for k, (doubled, _) in PRINTED_GAP_COLUMNS.items()},
              **{k: cols[71][1] for k, cols in PRINTED_DOUBLE_GAP.items()}}
# Columns printed after the stretch is laid.
PRINTED_COLUMNS = {k: {77: cols[77]} for k, cols in PRINTED_DOUBLE_GAP.items()}


def first_column(k, rng):
    L = P.TAIL.get(k, 0)
    thr = I - E[k]
    if k in P.SECOND_GROUP:
        return P.SECOND_GROUP[k][1]
    if k in FIRST_COLUMN:
        return FIRST_COLUMN[k]
    if k in P.UPPER_END_TOTAL_ENTRIES:
        total = _window_end(k, UPPER_END_ENDS, P.UPPER_END_TOTAL, rng.uniform(239.85, 240.25))
        return (r6(nu_of(total - E[k])), None)
    if L >= 71:
        end = thr + rng.uniform(27.07, 27.18)
    else:
        end = thr + rng.uniform(215.1, 215.9)
    return (r6(photoionization.ladder(nu_of(end), L - 1)), None)


def last_column(k, rng):
    thr = I - E[k]
    if k in P.SECOND_GROUP:
        return P.SECOND_GROUP[k][2]
    if k in LAST_COLUMN:
        return LAST_COLUMN[k]
    s = r3(math.exp(rng.uniform(math.log(8e-19), math.log(1.5e-17))))
    if k in LAST_FREQUENCY:
        return (LAST_FREQUENCY[k], s)
    if k in P.QUARTET_LOWEST_OFFSET:
        return (r6(nu_of(thr + P.QUARTET_LOWEST_OFFSET[k])), s)
    # doublets: below the threshold, by no more than 0.78 eV and 19 %
    deficit = min(rng.uniform(0.03, 0.75), 0.18 * thr, thr - P.LAST_FREQUENCY_MIN[2] - 0.005)
    return (r6(nu_of(thr - deficit)), s)


def peak(k, rng):
    """(frequency, cross section) of the largest value."""
    if k in P.SECOND_GROUP:
        v, nu = P.SECOND_GROUP[k][3]
        return (nu, v)
    if k in PEAK:
        return PEAK[k]
    if k == P.SIGMA_MAX[1]:
        v = P.SIGMA_MAX[0]
    else:
        v = r3(math.exp(rng.uniform(math.log(3e-16), math.log(4e-15))))
    if k in RYDBERG:
        hi = min(P.RYDBERG_MAX_PHOTON[1], P.GAP_LOWER_EDGE_TOTAL[3][0] - E[k] - 0.08)
        ev = rng.uniform(P.RYDBERG_MAX_PHOTON[0] + 0.01, hi - 0.01)
        if k == RYDBERG_TOP:
            ev = hi - EDGE_MARGIN
    else:
        ev = rng.uniform(*PEAK_PHOTON.get(k, CORE_PEAK_PHOTON))
    return (r6(nu_of(ev)), v)


USED_GAP_EDGES = set(v for gaps in PRINTED_GAPS.values() for g in gaps for v in g)
BUILT_FREQUENCIES: set[float] = set()

def _window_end(k: int, ends: tuple[int, int], window: tuple[float, float], drawn: float) -> float:
    """The drawn value, or the window's end where entry k stands there."""
    if k == ends[0]:
        return window[0] + EDGE_MARGIN
    if k == ends[1]:
        return window[1] - EDGE_MARGIN
    return drawn


def gap_plan(k, rng, nu_a):
    """The gaps of a table, highest first: (upper edge, lower edge) pairs and
    the layout ('five', 'double', 'touching')."""
    if k not in P.GAP_ENTRIES:
        return None
    Ek = E[k]
    lo = P.GAP_LOWER_EDGE_TOTAL
    f0 = lambda tot: r6(nu_of(tot - Ek))  # noqa: E731

    def f(tot):
        """A gap edge of this term alone: no other table has it, as a gap
        edge or as any frequency of a table built before."""
        v = f0(tot)
        while v in USED_GAP_EDGES or v in BUILT_FREQUENCIES:
            v = r6(v * (1 + 2e-5))
        USED_GAP_EDGES.add(v)
        return v

    if k in PRINTED_GAPS:
        return "five", list(PRINTED_GAPS[k])
    widths = [None, (1.0, 1.3), (0.06, 0.1), (0.85, 1.0), (0.55, 0.7)]
    gaps = []
    for g in (2, 3, 4):
        low = _window_end(k, GAP_WINDOW_ENDS[g], lo[g], rng.uniform(*lo[g]))
        gaps.append((f(low + rng.uniform(*widths[g])), f(low)))
    g2low = _window_end(k, GAP_WINDOW_ENDS[1], lo[1], rng.uniform(lo[1][0] + 0.01, lo[1][1] - 0.01))
    g2 = (f(g2low + rng.uniform(*widths[1])), f(g2low))
    if k in PRINTED_DOUBLE_GAP:
        col = PRINTED_DOUBLE_GAP[k]
        USED_GAP_EDGES.update((col[73][0], col[74][0], col[76][0]))
        return "double", [(col[73][0], col[74][0]), (col[75][0], col[76][0])] + gaps
    if k in P.DOUBLE_GAP_ENTRIES:
        dlo = P.DOUBLE_GAP_LOWER_EDGE_TOTAL
        b = rng.uniform(dlo[0] + 0.05, dlo[1] - 0.005)
        d = b - rng.uniform(0.02, 0.045)
        if k == DOUBLE_GAP_ENDS[0]:
            d = dlo[0] + EDGE_MARGIN
        elif k == DOUBLE_GAP_ENDS[1]:
            b = dlo[1] - EDGE_MARGIN
        return "double", [(nu_a, f(b)), (nu_a, f(d))] + gaps
    if k in TOUCHING:
        f2 = TOUCHING[k][0][0]
        f3 = f(rng.uniform(lo[1][0] + 0.01, lo[1][1] - 0.01))
        return "touching", [(nu_a, f2), (f2, f3)] + gaps
    return "five", [(nu_a, f(_window_end(k, GAP_WINDOW_ENDS[0], lo[0], rng.uniform(*lo[0]))))] + [g2] + gaps


def head(nu0, s0, L, anchored=False):
    """The tail's L columns [nu, sigma, 'pin'] from column 0: each frequency
    e^-0.02 below the one before (`anchored`: e^-0.02 c below column 0,
    each rounded on its own), sigma on the Kramers law through column 0."""
    C = s0 * nu0 ** 3
    cols, nu = [], nu0
    for c in range(max(L, 1)):
        if c:
            nu = r6(photoionization.ladder(nu0, -c)) if anchored else r6(photoionization.ladder(nu, -1))
        cols.append([nu, s0 if c == 0 else r3(photoionization.kramers_product(C, nu)), "pin"])
    return cols


class Draft:
    """A table being built: its columns [nu, sigma, role] (role 'pin' for a
    value that stays, 'res' for a resonance column, 'edge', 'zero', 'dup')
    and what the steps after the head need of its ends."""

    def __init__(self, k, rng):
        self.k, self.rng = k, rng
        self.N = n_of()[k] - (k in P.EXTRA_LAST)
        self.L = P.TAIL.get(k, 0)
        nu0, s0 = first_column(k, rng)
        self.nu_last, self.s_last = last_column(k, rng)
        self.nu_pk, self.s_pk = peak(k, rng)
        if s0 is None:
            s0 = r3(math.exp(rng.uniform(math.log(2e-22), math.log(2e-20))))
        self.cols = head(nu0, s0, self.L, k in PRINTED_TAIL)
        if k in HEAD_END:
            self.cols.append(list(HEAD_END[k]) + ["pin"])


def build(k, rng):
    """The columns [nu, sigma] of the table of entry k, extra last column
    included."""
    if k in COUNTED:
        for _ in range(20):
            nu, s, fixed = counted.candidate(rng)
            if counted.meet_counts(s, fixed, rng, 40000) == 0:
                return [[a, b] for a, b in zip(nu, s)]
        raise RuntimeError(f"no row 1 of entry {k} meets its counts")
    d = Draft(k, rng)
    _stretch_ends(d)
    _run(d)
    _stretch(d)
    _finish(d)
    return [c[:2] for c in d.cols]


def _stretch_ends(d):
    """The lower end of the resonance stretch (the step into the last column
    above it), the spacing of the close steps there, and the power of the
    background's rise."""
    k, rng = d.k, d.rng
    d.nu_he, d.s_he = d.cols[-1][:2]
    if k in LAST_STEP_SET:
        jump = LAST_STEP_SET[k]
    else:
        jump = rng.uniform(0.09, min(0.55, d.nu_pk / d.nu_last / 1.05 - 1))
    d.nu_b = STRETCH_END.get(k, r6(d.nu_last * (1 + jump)))
    d.u = math.log1p(OWN_LAST_MEDIAN[k]) if k in OWN_LAST_MEDIAN else rng.uniform(0.0025, 0.011)
    if k in LAST_MEDIAN_SPACING:
        d.u = math.log1p(LAST_MEDIAN_SPACING[k])
    d.p_run = rng.uniform(1.2, 2.6)


def _run_steps(d):
    """The ln-nu steps of the run after a short head: its own law where the
    record sets one, else drawn towards a target below the first gap or in
    the background's rise."""
    k, rng = d.k, d.rng
    if k in OWN_RUN:
        length, (lo, hi) = OWN_RUN[k]
        run_steps(math.log(d.nu_he / nu_of(rng.uniform(80.0, 95.0))), rng, (length, length), (lo, hi), 0.02)
        # its steps widen evenly from the narrowest to the widest stated
        return [lo * (hi / lo) ** (j / (length - 1)) for j in range(length)]
    if k in RUN_TO_PRINTED_GAP:
        n = RUN_TO_PRINTED_GAP[k]
        return run_steps(math.log(d.nu_he / PRINTED_GAPS[k][0][0]) - rng.uniform(0.06, 0.08), rng, (n, n))
    if k in P.GAP_ENTRIES:
        low1 = FIRST_GAP_TOTAL.get(k, 41.94 if k in P.DOUBLE_GAP_ENTRIES else 46.71)
        target = nu_of((low1 - E[k]) * math.exp(rng.uniform(0.2, 0.35)))
    else:
        n_markers = 0
        M_est = d.N - len(d.cols) - 30 - 1 - n_markers
        hi_ev = min(40.0, ev_of(d.nu_b) * math.exp(0.25 * M_est / 6))
        target = nu_of(rng.uniform(min(18.0, hi_ev - 1), hi_ev))
    return run_steps(math.log(d.nu_he / target) - 0.07, rng, pin=RUN_SET.get(k))


def _run(d):
    """The run after a short head (the cross section rising on a power law)
    and the upper end nu_a of the resonance stretch."""
    k, rng, cols = d.k, d.rng, d.cols
    if k in STRETCH_START:
        d.nu_a = STRETCH_START[k]
    elif k in HEAD_INTO_GAPS:
        d.nu_a = cols[-1][0]
    elif d.L < 71:
        for nu in descend(d.nu_he, _run_steps(d)):
            cols.append([nu, r3(d.s_he * (nu / d.nu_he) ** -d.p_run), "pin"])
        if k in RISING_START:
            start, (c_end, s_end) = RISING_START[k]
            q = (s_end / start[3]) ** (1 / (c_end - 3))
            for c in range(1, len(cols)):
                cols[c][1] = start[c] if c < 4 else r3(start[3] * q ** (c - 3))
        d.nu_a = PRINTED_GAPS[k][0][0] if k in RUN_TO_PRINTED_GAP else r6(
            cols[-1][0] * math.exp(-rng.uniform(0.05, 0.09)))
    else:
        exit_step = rng.uniform(0.145, 0.17 if k in P.GAP_ENTRIES else 0.4)
        d.nu_a = r6(d.nu_he * math.exp(-EXIT_STEP_SET.get(k, exit_step)))


def _zeros(nu_a, nu_b):
    """The two zero columns of a gap from nu_a down to nu_b."""
    return [[nu, s, "zero"] for nu, s in photoionization.zero_window(nu_a, nu_b)[1:3]]


def _gap_layout(d, layout, gaps):
    """The columns that open a gapped stretch (the edge column, the doubled
    column, the zeros of the first gaps) and the sub-stretches between the
    gaps that follow, with those inner gaps."""
    k, nu_a = d.k, d.nu_a
    stretch = []
    if k not in HEAD_INTO_GAPS:
        first_sigma = EDGE_SIGMA.get(k)
        stretch.append([nu_a, first_sigma, "pin" if first_sigma else "edge"])
    if k not in P.NO_DOUBLED_COLUMN:
        stretch.append([None, None, "dup"])
    if layout == "five":
        stretch += _zeros(nu_a, gaps[0][1])
        subs = [(gaps[0][1], gaps[1][0])] + [(gaps[g][1], gaps[g + 1][0]) for g in range(1, 4)]
        inner = gaps[1:]
    elif layout == "double":
        (fa, fb), (_, fd) = gaps[0], gaps[1]
        stretch += _zeros(fa, fb) + _zeros(fa, fd)
        subs = [(fd, gaps[2][0]), (gaps[2][1], gaps[3][0]), (gaps[3][1], gaps[4][0])]
        inner = gaps[2:]
    else:
        (f1, f2), (_, f3) = gaps[0], gaps[1]
        stretch += _zeros(f1, f2) + [list(TOUCHING[k][1]) + ["pin"]] + _zeros(f2, f3)
        subs = [(f3, gaps[2][0]), (gaps[2][1], gaps[3][0]), (gaps[3][1], gaps[4][0])]
        inner = gaps[2:]
    subs.append((inner[-1][1], d.nu_b))
    return stretch, subs, inner


def _gapped_stretch(d, plan, M):
    """The resonance stretch of a table with gaps: sub-stretches of clusters
    between the zero windows, their columns shared by ln-nu length."""
    k, rng = d.k, d.rng
    stretch, subs, inner = _gap_layout(d, *plan)
    n_free = M - len(stretch) - 2 * len(inner)
    if k in PRINTED_GAP_COUNTS:
        counts = list(PRINTED_GAP_COUNTS[k])
    else:
        lens = [math.log(a / b) for a, b in subs]
        need = [math.ceil(x / 0.3) + 2 for x in lens]
        need[-1] += 12
        spare = n_free - sum(need)
        assert spare >= 0, (k, n_free, need)
        counts = [nd + int(spare * x / sum(lens)) for nd, x in zip(need, lens)]
        counts[-1] += n_free - sum(counts)
    assert sum(counts) == n_free and min(counts) >= 2, (k, counts, n_free)
    for g, ((a, b), n) in enumerate(zip(subs, counts)):
        grid = sub_grid(a, b, n, rng, (10, d.u) if g == len(subs) - 1 else None, k in OWN_LAST_MEDIAN)
        stretch += [[v, None, "res"] for v in grid]
        stretch[-len(grid)][2] = "edge"
        if g < len(inner):
            stretch[-1][2] = "edge"
            stretch += _zeros(*inner[g])
    return stretch


def _stretch(d):
    """The resonance stretch from nu_a down to nu_b: its grid (split at a
    printed column, or between the gaps), and on it a background rising
    log-linearly towards the edge with Lorentz resonances."""
    k, rng, cols = d.k, d.rng, d.cols
    nu_r, s_r = cols[-1][:2]
    s_a = r3(RISING_START[k][1][1] * 1.2) if k in RISING_START else r3(s_r * (d.nu_a / nu_r) ** -d.p_run)
    s_b = r3(d.s_last * rng.uniform(0.5, 1.2))
    la, lb = math.log(d.nu_a), math.log(d.nu_b)

    def bg(nu):
        t = (la - math.log(nu)) / (la - lb)
        return math.exp(math.log(s_a) * (1 - t) + math.log(s_b) * t)

    plan = gap_plan(k, rng, d.nu_a)
    M = d.N - len(cols) - 1
    if plan is not None:
        stretch = _gapped_stretch(d, plan, M)
    elif k in STRETCH_SPLIT:
        c_at, nu_at = STRETCH_SPLIT[k]
        c_at -= len(cols)
        grid = sub_grid(d.nu_a, nu_at, c_at + 1, rng)[:-1] + sub_grid(nu_at, d.nu_b, M - c_at, rng, (10, d.u))
        stretch = [[v, None, "res"] for v in grid]
    else:
        grid = sub_grid(d.nu_a, d.nu_b, M, rng, (10, d.u), k in OWN_LAST_MEDIAN)
        stretch = [[v, None, "res"] for v in grid]
    free = [c for c in stretch if c[1] is None and c[2] != "dup"]
    sig = profile([c[0] for c in free], bg, rng, max(1, len(free) // 9))
    for c, v in zip(free, sig):
        c[1] = r3(v)
    cols += stretch
    cols.append([d.nu_last, d.s_last, "pin"])


def _finish(d):
    """The largest value, broad (a core excitation), in place of the
    resonance column nearest above it; no other value as large; the printed
    columns, the rise to its printed end, the single-column extremes, the
    closest step, the doubled and the extra last columns."""
    k, rng, cols, nu_pk, s_pk = d.k, d.rng, d.cols, d.nu_pk, d.s_pk
    fits = [j for j in range(1, len(cols) - 1) if cols[j][2] == "res" and cols[j - 1][0] is not None
            and cols[j - 1][0] > nu_pk > cols[j + 1][0]]
    j = min(fits, key=lambda j: abs(cols[j][0] - nu_pk))
    cols[j] = [nu_pk, s_pk, "pin"]
    # a Lorentzian of 0.25 eV half width over the columns around it
    width = nu_of(0.25)
    for c in cols:
        if c[2] == "res" and c[1] > 0:
            x = (c[0] - nu_pk) / width
            if abs(x) < 8:
                c[1] = max(c[1], r3(min(0.8, photoionization.lorentz(x)) * s_pk))
    for c in cols:
        if c[2] not in ("pin", "dup") and c[1] >= s_pk:
            c[1] = r3(s_pk * rng.uniform(0.3, 0.7))
    for c, col in PRINTED_COLUMNS.get(k, {}).items():
        cols[c] = list(col) + ["pin"]
    if k in RISING_START:
        # the rise goes on without a fall up to its printed end
        start, (c_end, s_end) = RISING_START[k]
        q = (s_end / start[3]) ** (1 / (c_end - 3))
        for c in range(len(start), c_end + 1):
            cols[c][1:] = [s_end if c == c_end else r3(start[3] * q ** (c - 3)), "pin"]
        cols[c_end + 1][1] = min(cols[c_end + 1][1], r3(0.8 * s_end))
    spikes(k, cols)
    if k == CLOSEST_ENTRY:
        closest_step(cols)
    for j, c in enumerate(cols):
        if c[2] == "dup":
            cols[j] = list(cols[j - 1][:2]) + ["dup"]
    if k in P.EXTRA_LAST:
        cols.append(list(P.EXTRA_LAST[k][1]) + ["pin"])


def closest_step(cols):
    """The closest two frequencies of the resonance stretches, a relative
    1.2e-5 apart (at least, and that to two digits): the lower of the closest free pair that six
    digits can set so close moves up to it."""
    x = P.RESONANCE_STEP_MIN
    best = None
    for j in range(2, len(cols) - 13):
        if not (cols[j - 1][2] == cols[j][2] == cols[j + 1][2] == "res"):
            continue
        hi, lo = cols[j - 1][0], cols[j + 1][0]
        base = r6(hi / (1 + x))
        for d in (-2, -1, 0, 1, 2):
            v = r6(base + d * photoionization.digit_unit(base, 6))
            if 0.0 <= hi / v - 1 - x < 5e-7 and v > lo and (best is None or hi / cols[j][0] < best[0]):
                best = (hi / cols[j][0], j, v)
    cols[best[1]][0] = best[2]


def spikes(k, cols):
    """The listed single-column extremes, and no other column 100 times
    above or below both neighbours."""
    above, below = set(P.SPIKES_ABOVE.get(k, [])), set(P.SPIKES_BELOW.get(k, []))
    for c in above | below:
        assert cols[c][2] == "res" and cols[c - 1][2] == "res" and cols[c + 1][2] == "res", (k, c)
    for _ in range(6):
        changed = False
        for c in range(1, len(cols) - 1):
            a, v, b = cols[c - 1][1], cols[c][1], cols[c + 1][1]
            if cols[c][2] != "res" or c in above or c in below or a == 0 or b == 0:
                continue
            if v > 60 * max(a, b):
                cols[c][1] = r3(20 * max(a, b)); changed = True
            elif v * 60 < min(a, b):
                cols[c][1] = r3(min(a, b) / 20); changed = True
        if not changed:
            break
    for c in above:
        v = P.SPIKE_VALUES.get((k, c)) or r3(150 * max(cols[c - 1][1], cols[c + 1][1]))
        cols[c][1] = v
        for d in (-1, 1):
            cols[c + d][1] = min(cols[c + d][1], r3(v / 150))
    for c in below:
        v = P.SPIKE_VALUES.get((k, c)) or r3(min(cols[c - 1][1], cols[c + 1][1]) / 150)
        if k in INNER_MINIMUM and c != INNER_MINIMUM[k][0]:
            v = max(v, r3(INNER_MINIMUM[k][1] * 1.5))  # the smallest value inside is the printed one
        cols[c][1] = v
        for d in (-1, 1):
            cols[c + d][1] = max(cols[c + d][1], r3(v * 150))


# ------------------------------------------------------------------ the tables
def _group(k: int) -> list[int]:
    return next((g for g, _ in P.EQUAL_GROUPS if k in g), [k])


@functools.lru_cache(maxsize=None)
def tables() -> dict:
    """Every table: {entry: [[nu, sigma], ...]} in column order; the members
    of an equal group share the table of their first entry."""
    USED_GAP_EDGES.clear()
    USED_GAP_EDGES.update(v for gaps in PRINTED_GAPS.values() for g in gaps for v in g)
    BUILT_FREQUENCIES.clear()
    out = {}
    for k, _ in P.BUILD_ORDER:
        first = _group(k)[0]
        if first not in out:
            out[first] = build(first, random.Random(f"{NAME}[{first}]"))
            BUILT_FREQUENCIES.update(c[0] for c in out[first])
        out[k] = out[first]
    return out


def headers():
    t = tables()
    value = [np.array(t[k], dtype=float).T if k in t else np.zeros((2, 0)) for k in range(K)]
    return photoionization.header(
        c_ii.ION, NAME, [(k, [c[0] for c in t[k]], [c[1] for c in t[k]]) for k, _ in P.BUILD_ORDER],
        "C II photoionization cross sections: the 59 tables of frequency (s-1, descending)\n"
        "against cross section (cm2), in build order.",
        "Entry k of every table.", CONSTRAINTS, GETTER, value)


CONSTRAINTS = rules.constraints(tables())
