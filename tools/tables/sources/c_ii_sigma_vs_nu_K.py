"""C II photoionization cross sections: `quorel::element::c_ii::sigma_vs_nu_K`.

59 tables of frequency (s-1, descending) against cross section (cm2), one
per term with data; the fine-structure levels of one LS term share their
table, each entry holding its own copy.

Transcribed (tables/printed/c_ii_sigma_vs_nu_K.py) and stored as printed:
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
"""
from __future__ import annotations

import bisect
import functools
import math
import random

import numpy as np

from tables import shapes
from tables.printed import c_ii_sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources import c_ii

NAME = "c_ii.sigma_vs_nu_K"
GETTER = f"{c_ii.ION.get}.sigma_vs_nu_K"
K = c_ii.ION.K
H = P.H
I = c_ii.ION.I
E = c_ii.E_K
assert K == P.K


def r6(x: float) -> float:
    return shapes.round_sig(x, 6)


def r3(x: float) -> float:
    return shapes.round_sig(x, 3)


def nu_of(ev: float) -> float:
    return ev / H


def ev_of(nu: float) -> float:
    return nu * H


# ------------------------------------------------------------------ helpers
def log_steps_descending(nu_hi, nu_lo, n, rng, fine=(4e-5, 2e-3), wide_max=0.3):
    """n frequencies from nu_hi down to nu_lo (both included), in clusters of
    close points (steps widening from the cluster's start) separated by
    single wider steps; strictly descending after rounding to six digits."""
    if n <= 2:
        return [nu_hi, nu_lo][:n]
    total = math.log(nu_hi / nu_lo)
    m = n - 1
    n_wide = min(m, max(1, math.ceil(total / wide_max), round(m / rng.uniform(8, 14))))
    wide_at = set(rng.sample(range(m), n_wide))
    steps, base, j = [], 0.0, 0
    for i in range(m):
        if i in wide_at:
            steps.append(None)
            base, j = math.exp(rng.uniform(math.log(fine[0]), math.log(fine[1]))), 0
        else:
            if base == 0.0:
                base = math.exp(rng.uniform(math.log(fine[0]), math.log(fine[1])))
            steps.append(base * 1.25 ** j * rng.uniform(0.8, 1.25))
            j += 1
    fixed = sum(x for x in steps if x is not None)
    n_fine = m - n_wide
    floor = 3e-5
    if fixed > 0.5 * total:
        # squeeze the fine steps towards the floor, never below it
        room = 0.5 * total - floor * n_fine
        if room <= 0:
            steps = [total / m if x is not None else None for x in steps]
        else:
            alpha = room / (fixed - floor * n_fine)
            steps = [floor + (x - floor) * alpha if x is not None else None for x in steps]
        fixed = sum(x for x in steps if x is not None)
    w = [rng.uniform(0.5, 1.5) for _ in range(n_wide)]
    wide = iter(x * (total - fixed) / sum(w) for x in w)
    steps = [next(wide) if x is None else x for x in steps]
    out, acc = [nu_hi], 0.0
    for x in steps[:-1]:
        acc += x
        out.append(r6(nu_hi * math.exp(-acc)))
    out.append(nu_lo)
    return out


def profile(nus, bg, rng, n_res, amp=(0.3, 20.0)):
    """Background times a sum of Lorentzian resonances, each centred on a
    grid point and about as wide as a few neighbouring steps."""
    idx = sorted(rng.sample(range(1, len(nus) - 1), min(n_res, max(0, len(nus) - 2))))
    sig = [bg(v) for v in nus]
    for c in idx:
        lo, hi = max(c - 2, 0), min(c + 2, len(nus) - 1)
        width = max(abs(nus[lo] - nus[hi]) / 3.0, nus[c] * 2e-5)
        A = math.exp(rng.uniform(math.log(amp[0]), math.log(amp[1])))
        for k in range(max(0, c - 30), min(len(nus), c + 31)):
            x = (nus[k] - nus[c]) / width
            sig[k] += bg(nus[k]) * A / (1 + x * x)
    return sig


# ------------------------------------------------------------- parameters
def n_of():
    return dict(P.BUILD_ORDER)


# The 2s2 nl terms (the Rydberg series of the ground core).
RYDBERG = [k for k in range(1, 77) if c_ii.STRUCTURE[k].startswith("LS_He_2s2_")]


def first_column(k, rng):
    L = P.TAIL.get(k, 0)
    thr = I - E[k]
    if k in P.SECOND_GROUP:
        return P.SECOND_GROUP[k][1]
    if k in (1, 2, 3):
        return P.TAIL_1_3[0]
    if k == 50:
        return P.EXTRA_LAST[54][1]
    if k in (54, 55):
        return (P.EXTRA_LAST_FIRST[54], None)
    if k == 63:
        return (P.FIRST_FREQUENCY_MIN[0], None)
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
    if k in (1, 2, 3):
        return P.COLUMNS_1_3[165]
    s = r3(math.exp(rng.uniform(math.log(8e-19), math.log(1.5e-17))))
    if k == 66:
        return (P.LAST_FREQUENCY_MIN[0], s)
    if k in (54, 55):
        return (P.EXTRA_LAST_LOWEST[54][1], s)
    if k == 10:
        return (r6(nu_of(thr + 6.32)), s)
    # doublets: below the threshold, by no more than 0.78 eV and 19 %
    deficit = min(rng.uniform(0.03, 0.75), 0.18 * thr, thr - P.LAST_FREQUENCY_MIN[2] - 0.005)
    return (r6(nu_of(thr - deficit)), s)


def peak(k, rng):
    """(frequency, cross section) of the largest value."""
    if k in P.SECOND_GROUP:
        v, nu = P.SECOND_GROUP[k][3]
        return (nu, v)
    if k in (1, 2, 3):
        return (P.MAX_1_3[1], P.MAX_1_3[2])
    if k == 61:
        v = P.SIGMA_MAX[0]
    else:
        v = r3(math.exp(rng.uniform(math.log(3e-16), math.log(4e-15))))
    if k in RYDBERG:
        hi = min(P.RYDBERG_MAX_PHOTON[1], P.GAP_LOWER_EDGE_TOTAL[3][0] - E[k] - 0.08)
        ev = rng.uniform(P.RYDBERG_MAX_PHOTON[0] + 0.01, hi - 0.01)
        if k == RYDBERG_TOP:
            ev = hi - EDGE_MARGIN
    elif k == 10:
        ev = rng.uniform(22.0, 26.0)
    elif k == 4:
        ev = rng.uniform(15.5, 18.5)
    else:  # 2s 2p(3Po) nl doublets: near the quartets of the same shell
        ev = rng.uniform(10.2, 11.2)
    return (r6(nu_of(ev)), v)


USED_GAP_EDGES = set(v for g in P.GAP_EDGES_32 for v in g)
BUILT_FREQUENCIES: set[float] = set()

# The stated windows are the spans of the tables: one table stands at each
# end of each window (EDGE_MARGIN inside it, so that its value written to the
# stated decimals is the end). The lower gap edges by window of
# P.GAP_LOWER_EDGE_TOTAL: (entry at the low end, entry at the high end).
EDGE_MARGIN = 0.002
GAP_WINDOW_ENDS = {0: (30, 39), 1: (41, 45), 2: (51, 53), 3: (58, 61), 4: (64, 30)}
# The double gap: the lower of its two edges of entry 49 at the low end, the
# upper of entry 50 at the high end.
DOUBLE_GAP_ENDS = (49, 50)
# Column 0 at the ends of the total-energy window of the upper end, and the
# largest value at the top of the photon-energy window of the Rydberg terms.
UPPER_END_ENDS = (29, 30)
RYDBERG_TOP = 29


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

    if k == 32:
        return "five", list(P.GAP_EDGES_32)
    widths = [None, (1.0, 1.3), (0.06, 0.1), (0.85, 1.0), (0.55, 0.7)]
    gaps = []
    for g in (2, 3, 4):
        low = _window_end(k, GAP_WINDOW_ENDS[g], lo[g], rng.uniform(*lo[g]))
        gaps.append((f(low + rng.uniform(*widths[g])), f(low)))
    g2low = _window_end(k, GAP_WINDOW_ENDS[1], lo[1], rng.uniform(lo[1][0] + 0.01, lo[1][1] - 0.01))
    g2 = (f(g2low + rng.uniform(*widths[1])), f(g2low))
    if k == 63:
        col = P.DOUBLE_GAP_63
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
    if k == 40:
        f2 = P.TOUCHING_GAPS_40[0][0]
        f3 = f(rng.uniform(lo[1][0] + 0.01, lo[1][1] - 0.01))
        return "touching", [(nu_a, f2), (f2, f3)] + gaps
    return "five", [(nu_a, f(_window_end(k, GAP_WINDOW_ENDS[0], lo[0], rng.uniform(*lo[0]))))] + [g2] + gaps


def run_steps(span, rng, R_range=(22, 35), bounds=(0.047, 0.090), change=0.05, pin=None):
    """R ln-steps summing to span, each within `change` of the one before and
    inside bounds; R from R_range. With pin ("R", n) the run has n steps, with
    pin ("first", x) its first step is x, the run widening from x when x is
    the lower bound and narrowing from it when the upper."""
    if pin and pin[0] == "R":
        R_range = (pin[1], pin[1])
    for _ in range(2000):
        R = rng.randint(*R_range)
        q = rng.uniform(1 - change, 1 + change)
        if pin and pin[0] == "first":
            x, lo, hi = pin[1], 1.0, 1.0 + change
            if x == bounds[1]:
                lo, hi = 1.0 - change, 1.0
            total = lambda q: sum(x * q ** j for j in range(R))  # noqa: E731
            if not total(lo) <= span <= total(hi):
                continue
            for _ in range(60):
                q = 0.5 * (lo + hi)
                lo, hi = (q, hi) if total(q) < span else (lo, q)
            steps = [x * q ** j for j in range(R)]
            if min(steps) >= bounds[0] - 1e-12 and max(steps) <= bounds[1] + 1e-12:
                return steps
            continue
        s1 = span / sum(q ** j for j in range(R))
        steps = [s1 * q ** j for j in range(R)]
        if min(steps) >= bounds[0] * 1.02 and max(steps) <= bounds[1] * 0.98:
            return steps
    raise ValueError(f"no run fits a span of {span}")


def descend(nu, steps):
    out = []
    for s in steps:
        nu = nu * math.exp(-s)
        out.append(r6(nu))
    return out


def sub_grid(nu_hi, nu_lo, n, rng, end_cluster=None, exact=False):
    """n frequencies from nu_hi to nu_lo, both included, in clusters; with
    end_cluster = (m, u) the last m of them close in steps of about u."""
    if n <= 2:
        return [nu_hi, nu_lo][:n]
    if end_cluster:
        m, u = end_cluster
        nu_c = r6(nu_lo * math.exp(m * u))
        if nu_c < nu_hi * 0.95 and n - m >= 3:
            jit = 0.0 if exact else 0.3
            tail = [r6(nu_lo * math.exp(u * ((m - 1 - j) + jit * rng.uniform(-1, 1) * (j < m - 1))))
                    for j in range(m)]
            return log_steps_descending(nu_hi, nu_c, n - m, rng) + tail
    return log_steps_descending(nu_hi, nu_lo, n, rng)


LAST_STEP_SET = {21: 0.0794, 22: 0.0794, 25: 0.646, 26: 0.646, **P.LAST_STEP_SMALL}
# The median of the ten steps above the last one spans 0.18 % to 1.24 % over
# the second group: the 4s table takes the smallest, the 3p 4P table the
# largest, entry 23 its own.
LAST_MEDIAN_SET = {13: P.LAST_STEP_MEDIAN[0], 46: P.LAST_STEP_MEDIAN[1], 23: P.LAST_STEP_MEDIAN_23}
# The ln-nu spacing that end cluster is drawn with: its steps widen a little
# towards the last column, so the spacing sits just below the median it
# gives (0.175 % gives 0.180 %, 1.235 % gives 1.240 %).
LAST_MEDIAN_SPACING = {13: 0.00175, 46: 0.01235, 23: P.LAST_STEP_MEDIAN_23}
# The step out of a 78-column head into the resonances spans 0.140 to 0.422
# in ln nu: the 3s table takes the narrowest, the 3s 4Po table the widest.
EXIT_STEP_SET = {8: P.HEAD_78_EXIT_STEP[0], 16: P.HEAD_78_EXIT_STEP[1]}
# The runs after a short head span the stated 22 to 35 steps of 0.047 to
# 0.090 in ln nu: the 2p3 2Do run is the shortest, the 4s run starts at the
# narrowest step and the 4d run at the widest (the longest, 35, is drawn).
RUN_SET = {12: ("R", P.RUN_LENGTH[0]), 13: ("first", P.RUN_STEP[0]), 19: ("first", P.RUN_STEP[1]),
           20: ("first", P.RUN_STEP[1])}
# The table whose resonance clusters hold the closest two frequencies.
CLOSEST_ENTRY = 9
QUARTETS_3P = (16, 17, 18, 33, 34, 35, 36, 44, 46, 47, 48)


def head(k, nu0, s0, L):
    C = s0 * nu0 ** 3
    cols, nu = [], nu0
    for c in range(max(L, 1)):
        if c:
            nu = r6(photoionization.ladder(nu0, -c)) if k in (1, 2, 3) else r6(photoionization.ladder(nu, -1))
        cols.append([nu, s0 if c == 0 else r3(photoionization.kramers_product(C, nu)), "pin"])
    return cols


def build(k, rng):
    """The columns [nu, sigma] of the table of entry k, extra last column
    included."""
    if k in (25, 26):
        for _ in range(20):
            nu, s, fixed = build_26(rng)
            if fix_26(s, fixed, rng, 40000) == 0:
                return [[a, b] for a, b in zip(nu, s)]
        raise RuntimeError("no row 1 of entry 26 meets its counts")
    N = n_of()[k] - (k in P.EXTRA_LAST)
    L = P.TAIL.get(k, 0)
    thr = I - E[k]
    nu0, s0 = first_column(k, rng)
    nu_last, s_last = last_column(k, rng)
    nu_pk, s_pk = peak(k, rng)
    if s0 is None:
        s0 = r3(math.exp(rng.uniform(math.log(2e-22), math.log(2e-20))))
    cols = head(k, nu0, s0, L)
    if k in (1, 2, 3):
        cols.append(list(P.COLUMNS_1_3[77]) + ["pin"])
    nu_he, s_he = cols[-1][:2]
    # the step into the last column and the close steps above it
    if k in LAST_STEP_SET:
        jump = LAST_STEP_SET[k]
    else:
        jump = rng.uniform(0.09, min(0.55, nu_pk / nu_last / 1.05 - 1))
    nu_b = r6(nu_last * (1 + jump))
    if k in (1, 2, 3):
        nu_b = r6(nu_of(P.RESONANCES_1_3[1][1]))
    u = math.log1p(P.LAST_STEP_MEDIAN_23) if k == 23 else rng.uniform(0.0025, 0.011)
    if k in LAST_MEDIAN_SPACING:
        u = math.log1p(LAST_MEDIAN_SPACING[k])
    p_run = rng.uniform(1.2, 2.6)
    n_markers = 0 if k not in P.GAP_ENTRIES else 10 + (k not in P.NO_DOUBLED_COLUMN)
    if L < 71 and k not in (1, 2, 3):
        M_est = N - len(cols) - 30 - 1 - n_markers
        if k == 23:
            run_steps(math.log(nu_he / nu_of(rng.uniform(80.0, 95.0))), rng, (104, 104), P.RUN_STEP_23, 0.02)
            # its steps widen evenly from the narrowest to the widest stated
            lo, hi = P.RUN_STEP_23
            steps = [lo * (hi / lo) ** (j / (P.RUN_LENGTH_23 - 1)) for j in range(P.RUN_LENGTH_23)]
        elif k == 32:
            steps = run_steps(math.log(nu_he / P.GAP_EDGES_32[0][0]) - rng.uniform(0.06, 0.08), rng, (24, 24))
        else:
            if k in P.GAP_ENTRIES:
                low1 = 43.39 if k == 40 else 41.94 if k in P.DOUBLE_GAP_ENTRIES else 46.71
                target = nu_of((low1 - E[k]) * math.exp(rng.uniform(0.2, 0.35)))
            else:
                hi_ev = min(40.0, ev_of(nu_b) * math.exp(0.25 * M_est / 6))
                target = nu_of(rng.uniform(min(18.0, hi_ev - 1), hi_ev))
            steps = run_steps(math.log(nu_he / target) - 0.07, rng, pin=RUN_SET.get(k))
        for nu in descend(nu_he, steps):
            cols.append([nu, r3(s_he * (nu / nu_he) ** -p_run), "pin"])
        if k == 23:
            q = (P.RISE_23[1] / P.START_23[3]) ** (1 / (P.RISE_23[0] - 3))
            for c in range(1, len(cols)):
                cols[c][1] = P.START_23[c] if c < 4 else r3(P.START_23[3] * q ** (c - 3))
        nu_a = P.GAP_EDGES_32[0][0] if k == 32 else r6(cols[-1][0] * math.exp(-rng.uniform(0.05, 0.09)))
    elif k in (54, 55):
        nu_a = cols[-1][0]
    elif k in (1, 2, 3):
        nu_a = r6(nu_of(P.RESONANCES_1_3[1][0]))
    elif k == 63:
        nu_a = P.DOUBLE_GAP_63[71][0]
    else:
        exit_step = rng.uniform(0.145, 0.17 if k in P.GAP_ENTRIES else 0.4)
        nu_a = r6(nu_he * math.exp(-EXIT_STEP_SET.get(k, exit_step)))
    nu_r, s_r = cols[-1][:2]
    s_a = r3(P.RISE_23[1] * 1.2) if k == 23 else r3(s_r * (nu_a / nu_r) ** -p_run)
    s_b = r3(s_last * rng.uniform(0.5, 1.2))
    la, lb = math.log(nu_a), math.log(nu_b)

    def bg(nu):
        t = (la - math.log(nu)) / (la - lb)
        return math.exp(math.log(s_a) * (1 - t) + math.log(s_b) * t)

    plan = gap_plan(k, rng, nu_a)
    M = N - len(cols) - 1
    R = lambda v: [v, None, "res"]  # noqa: E731
    if plan is None:
        # a printed column inside the stretch: the largest value of entries
        # 1-3, the smallest of entry 12 (at its printed photon energy)
        split = {1: P.MAX_1_3[:2], 2: P.MAX_1_3[:2], 3: P.MAX_1_3[:2], 12: (P.MIN_12[0], r6(nu_of(P.MIN_12[2])))}
        if k in split:
            c_at, nu_at = split[k]
            c_at -= len(cols)
            grid = sub_grid(nu_a, nu_at, c_at + 1, rng)[:-1] + sub_grid(nu_at, nu_b, M - c_at, rng, (10, u))
        else:
            grid = sub_grid(nu_a, nu_b, M, rng, (10, u), k == 23)
        stretch = [R(v) for v in grid]
    else:
        layout, gaps = plan
        stretch = []
        if k not in (54, 55):
            first_sigma = {32: P.DOUBLED_32[1][1], 63: P.DOUBLE_GAP_63[71][1]}.get(k)
            stretch.append([nu_a, first_sigma, "pin" if first_sigma else "edge"])
        if k not in P.NO_DOUBLED_COLUMN:
            stretch.append([None, None, "dup"])
        Z = lambda v: [v, 0.0, "zero"]  # noqa: E731
        if layout == "five":
            stretch += [Z(nu_a), Z(gaps[0][1])]
            subs = [(gaps[0][1], gaps[1][0])] + [(gaps[g][1], gaps[g + 1][0]) for g in range(1, 4)]
            inner = gaps[1:]
        elif layout == "double":
            (fa, fb), (_, fd) = gaps[0], gaps[1]
            stretch += [Z(fa), Z(fb), Z(fa), Z(fd)]
            subs = [(fd, gaps[2][0]), (gaps[2][1], gaps[3][0]), (gaps[3][1], gaps[4][0])]
            inner = gaps[2:]
        else:
            (f1, f2), (_, f3) = gaps[0], gaps[1]
            stretch += [Z(f1), Z(f2), list(P.TOUCHING_GAPS_40[1]) + ["pin"], Z(f2), Z(f3)]
            subs = [(f3, gaps[2][0]), (gaps[2][1], gaps[3][0]), (gaps[3][1], gaps[4][0])]
            inner = gaps[2:]
        subs.append((inner[-1][1], nu_b))
        n_free = M - len(stretch) - 2 * len(inner)
        if k == 32:
            counts = [34, 28, 84, 222, 118]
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
            grid = sub_grid(a, b, n, rng, (10, u) if g == len(subs) - 1 else None, k == 23)
            stretch += [R(v) for v in grid]
            if g < len(inner):
                stretch[-len(grid)][2] = "edge"
                stretch[-1][2] = "edge"
                stretch += [Z(inner[g][0]), Z(inner[g][1])]
            else:
                stretch[-len(grid)][2] = "edge"
    free = [c for c in stretch if c[1] is None and c[2] != "dup"]
    sig = profile([c[0] for c in free], bg, rng, max(1, len(free) // 9))
    for c, v in zip(free, sig):
        c[1] = r3(v)
    cols += stretch
    cols.append([nu_last, s_last, "pin"])
    # the largest value replaces the resonance column just above its frequency
    fits = [j for j in range(1, len(cols) - 1) if cols[j][2] == "res" and cols[j - 1][0] is not None
            and cols[j - 1][0] > nu_pk > cols[j + 1][0]]
    j = min(fits, key=lambda j: abs(cols[j][0] - nu_pk))
    cols[j] = [nu_pk, s_pk, "pin"]
    # the strongest resonance is broad (a core excitation): a Lorentzian of
    # 0.25 eV half width over the columns around it
    width = nu_of(0.25)
    for c in cols:
        if c[2] == "res" and c[1] > 0:
            x = (c[0] - nu_pk) / width
            if abs(x) < 8:
                c[1] = max(c[1], r3(min(0.8, 1 / (1 + x * x)) * s_pk))
    for c in cols:
        if c[2] not in ("pin", "dup") and c[1] >= s_pk:
            c[1] = r3(s_pk * rng.uniform(0.3, 0.7))
    if k == 63:
        cols[77] = list(P.DOUBLE_GAP_63[77]) + ["pin"]
    if k == 23:
        # the rise goes on without a fall up to its printed end
        c_end, s_end = P.RISE_23
        q = (s_end / P.START_23[3]) ** (1 / (c_end - 3))
        for c in range(len(P.START_23), c_end + 1):
            cols[c][1:] = [s_end if c == c_end else r3(P.START_23[3] * q ** (c - 3)), "pin"]
        cols[c_end + 1][1] = min(cols[c_end + 1][1], r3(0.8 * s_end))
    spikes(k, cols)
    if k == CLOSEST_ENTRY:
        closest_step(cols)
    for j, c in enumerate(cols):
        if c[2] == "dup":
            cols[j] = list(cols[j - 1][:2]) + ["dup"]
    if k in P.EXTRA_LAST:
        cols.append(list(P.EXTRA_LAST[k][1]) + ["pin"])
    return [c[:2] for c in cols]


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
            v = r6(base + d * 10.0 ** (math.floor(math.log10(base)) - 5))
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
        if k == 12 and c != P.MIN_12[0]:
            v = max(v, r3(P.MIN_12[1] * 1.5))  # the smallest value of entry 12 is its printed one
        cols[c][1] = v
        for d in (-1, 1):
            cols[c + d][1] = max(cols[c + d][1], r3(v * 150))


# ------------------------------------------------------------ entries 25, 26
PRODUCT_26 = (4.76745e29, 4.81025e29)  # the printed bounds, as five-digit roundings


def _unit6(v):
    return 10 ** (math.floor(math.log10(v)) - 5)


def product_values_26(v):
    """The three-digit cross sections whose product with v^3 lies within the
    bounds of the head of entry 26."""
    a, b = PRODUCT_26[0] / v ** 3, PRODUCT_26[1] / v ** 3
    out = []
    for e in sorted({math.floor(math.log10(a)), math.floor(math.log10(b))}):
        lo, hi = max(100, math.floor(a / 10 ** (e - 2))), min(999, math.ceil(b / 10 ** (e - 2)))
        out += [x for x in (float(f"{k}e{e - 2}") for k in range(lo, hi + 1)) if a <= x <= b]
    return out


def head_grid_26():
    """The 78 head frequencies of entry 26: each e^-0.02 times the one before
    to within one unit of its sixth digit, through the printed columns 0, 1
    and 77, every one with a cross section that keeps the head's sigma nu^3
    within its bounds."""
    cols = P.COLUMNS_26
    states = {cols[0][0]: [cols[0][0]]}
    for c in range(1, 78):
        new = {}
        for v, path in states.items():
            base = photoionization.ladder(v, -1)
            for d in (0, -1, 1):
                o = r6(r6(base) + d * _unit6(r6(base)))
                if abs(o - base) <= _unit6(o) and product_values_26(o) and o not in new:
                    new[o] = path + [o]
        if c in cols:
            new = {o: p for o, p in new.items() if o == cols[c][0]}
        states = new
    return states[cols[77][0]]


def grid_26(rng):
    """Row 0 of entry 26: the head, then five stretches of clusters, each
    finest at its start, through the printed columns."""
    cols = P.COLUMNS_26
    nu = [None] * P.N_26
    nu[:78] = head_grid_26()
    pins = {c: f for c, (f, _) in cols.items() if c >= 78}
    pins[605], pins[606] = P.LARGEST_INNER_STEP_26[2]
    pins[228] = r6(4.2e15)
    for c, f in pins.items():
        nu[c] = f
    starts = P.STRETCH_STARTS_26 + [746]
    anchors = sorted(pins)
    for a, b in zip(anchors, anchors[1:]):
        if b - a < 2:
            continue
        # the stretch holding a: its steps widen from its start
        st = max(s for s in starts if s <= a)
        pos = [(c - st + 1) for c in range(a, b)]
        w = [math.exp(0.004 * p) * rng.uniform(0.3, 1.7) * (6 if rng.random() < 0.08 else 1) for p in pos]
        total = math.log(nu[a] / nu[b])
        acc = 0.0
        for c, x in zip(range(a + 1, b), w):
            acc += x * total / sum(w)
            nu[c] = r6(nu[a] * math.exp(-acc))
    return nu


def build_26(rng):
    nu = grid_26(rng)
    cols = P.COLUMNS_26
    n = P.N_26
    s = [None] * n
    for c in range(78):
        s[c] = min(product_values_26(nu[c]), key=lambda x: abs(x * nu[c] ** 3 - 4.789e29))
    # background from column 78 to the edge, with resonances
    la, lb = math.log(nu[78]), math.log(nu[747])

    def bg(f):
        t = (la - math.log(f)) / (la - lb)
        return math.exp(math.log(2.2e-18) * (1 - t) + math.log(2.0e-18) * t + 0.8 * math.sin(3.1 * t))

    sig = profile(nu[78:], bg, rng, 95, amp=(0.2, 1.2))
    for c in range(78, n):
        s[c] = r3(sig[c - 78])
    fixed = {c: x for c, (_, x) in cols.items()}
    fixed.update({c: x for c, x in P.END_26.items()})
    fixed.update({c: x for c, x in P.LARGEST_26})
    fixed[82] = P.FIRST_FALL_26[1]
    for (a, b), x in P.FLAT_TOPS_26:
        fixed[a] = fixed[b] = x
    # the rise to column 81
    fixed[79], fixed[80] = r3(2.3e-18), r3(3.1e-18)
    for c, x in fixed.items():
        s[c] = x
    return nu, s, fixed


class Row26:
    """Row 1 of entry 26 with its counted features kept up to date column by
    column, for the search that meets the counts."""

    def __init__(self, s, fixed):
        self.s, self.fixed, self.n = s, fixed, len(s)
        self.three = set(P.THREEFOLD_PEAKS_26)
        self.ten = set(P.TENFOLD_JUMPS_26)
        self.flat = {a for (a, _), _ in P.FLAT_TOPS_26}
        self.tops = {a: (a - 1, a + 2, x) for (a, _), x in P.FLAT_TOPS_26}
        self.cap, self.floor = P.LARGEST_26[2][1], P.SMALLEST_FROM_78_26[1]
        self.count = {}
        for v in s:
            self.count[v] = self.count.get(v, 0) + 1
        self.local = [self._local(k) for k in range(self.n)]
        self.maxima = sum(self._is_max(k) for k in range(self.n))
        self.local_sum = sum(self.local)

    def _is_max(self, k):
        s = self.s
        return 79 <= k < self.n - 1 and s[k] > s[k - 1] and s[k] > s[k + 1]

    def _local(self, k):
        s, n, bad = self.s, self.n, 0
        if 0 < k < n - 1:
            three = s[k] >= 3 * s[k - 1] and s[k] >= 3 * s[k + 1]
            bad += 3 * (three != (k in self.three))
            if s[k] > 100 * max(s[k - 1], s[k + 1]) or s[k] * 100 < min(s[k - 1], s[k + 1]):
                bad += 3
        if k < n - 1:
            bad += 3 * ((s[k] == s[k + 1]) != (k in self.flat))
            ten = max(s[k], s[k + 1]) > 10 * min(s[k], s[k + 1])
            bad += 3 * (ten != ((k, k + 1) in self.ten))
        if k >= 78 and k not in self.fixed and not self.floor < s[k] < self.cap:
            bad += 3
        if k in self.tops:
            lo, hi, x = self.tops[k]
            bad += 3 * (not (s[lo] < x and s[hi] < x))
        return bad

    def cost(self):
        return (self.local_sum + abs(self.maxima - P.LOCAL_MAXIMA_26)
                + abs(len(self.count) - P.DISTINCT_SIGMAS_26))

    def set(self, c, v):
        s = self.s
        ks = range(max(0, c - 3), min(self.n, c + 3))
        self.maxima -= sum(self._is_max(k) for k in ks)
        self.local_sum -= sum(self.local[k] for k in ks)
        old = s[c]
        self.count[old] -= 1
        if not self.count[old]:
            del self.count[old]
        s[c] = v
        self.count[v] = self.count.get(v, 0) + 1
        for k in ks:
            self.local[k] = self._local(k)
        self.maxima += sum(self._is_max(k) for k in ks)
        self.local_sum += sum(self.local[k] for k in ks)
        return old


def fix_26(s, fixed, rng, limit=200000):
    placed = set()

    def put(c, v):
        if c not in fixed:
            s[c] = r3(v)
            placed.add(c)

    # the listed threefold peaks over neighbours three to eight times lower,
    # the listed tenfold jumps twelve times
    for c in P.THREEFOLD_PEAKS_26:
        for b in (c - 1, c + 1):
            put(b, s[c] / rng.uniform(3.5, 7.5))
    for a, b in P.TENFOLD_JUMPS_26:
        if b in P.THREEFOLD_PEAKS_26 or b == 720:
            put(a, s[b] / 12)
        elif a in P.THREEFOLD_PEAKS_26:
            put(b, s[a] / 12)
    # the neighbours of the three largest values within ten times of them,
    # the second and third largest not threefold peaks
    put(557, 2.5e-16)
    put(559, 2.2e-16)
    put(560, 1.5e-16)
    put(563, 4.0e-16)
    for (a, b), x in P.FLAT_TOPS_26:
        s[a - 1], s[b + 1] = r3(x * rng.uniform(0.6, 0.85)), r3(x * rng.uniform(0.6, 0.85))
    # the columns placed above stay; the search moves the others
    free = [c for c in range(78, len(s) - 1) if c not in fixed and c not in placed]
    row = Row26(s, fixed)
    cost = row.cost()
    for it in range(limit):
        if cost == 0:
            fix_26.iterations = it
            break
        c = rng.choice(free)
        old = s[c]
        r = rng.random()
        if r < 0.4:
            new = r3(old * rng.uniform(0.85, 1.18))
        elif r < 0.75:
            vals = sorted(row.count) if it % 50 == 0 or not hasattr(row, "vals") else row.vals
            row.vals = vals
            j = bisect.bisect_left(vals, old)
            near = [v for v in vals[max(0, j - 3):j + 4] if 0.9 * old < v < 1.1 * old and v != old]
            if not near:
                continue
            new = rng.choice(near)
        else:
            new = r3(math.sqrt(s[c - 1] * s[c + 1]) * rng.uniform(0.97, 1.03))
        row.set(c, new)
        nc = row.cost()
        if nc <= cost:
            cost = nc
        else:
            row.set(c, old)
    return cost


# ------------------------------------------------------------------ the tables
def _group(k: int) -> list[int]:
    return next((g for g, _ in P.EQUAL_GROUPS if k in g), [k])


@functools.lru_cache(maxsize=None)
def tables() -> dict:
    """Every table: {entry: [[nu, sigma], ...]} in column order; the members
    of an equal group share the table of their first entry."""
    USED_GAP_EDGES.clear()
    USED_GAP_EDGES.update(v for g in P.GAP_EDGES_32 for v in g)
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


# ------------------------------------------------------------------ the rules
def _order_of(nu: list[float]) -> list[list]:
    """Row 0 as stretches: strictly descending but at the stated equal and
    rising neighbours (doubled column, gap markers, double gap, extra last
    column)."""
    out, first = [], 0
    for j in range(len(nu) - 1):
        if nu[j + 1] >= nu[j]:
            if j > first:
                out.append([first, j, "strictly_descending"])
            out.append([j, j + 1, "constant" if nu[j + 1] == nu[j] else "strictly_ascending"])
            first = j + 1
    if len(nu) - 1 > first:
        out.append([first, len(nu) - 1, "strictly_descending"])
    return out


def _constraints():
    n = dict(P.BUILD_ORDER)
    t = tables()
    out = [{"kind": "readonly", "get": GETTER}]
    for k in range(K):
        out.append({"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, n.get(k, 0)]})
    for k in n:
        at0, at1 = f"[{k}], 0", f"[{k}], 1"
        nu = [c[0] for c in t[k]]
        out += [
            {"kind": "sig_digits", "get": GETTER, "at": at0, "max": P.FREQUENCY_DIGITS},
            {"kind": "sig_digits", "get": GETTER, "at": at1, "max": P.SIGMA_DIGITS},
            {"kind": "range", "get": GETTER, "at": at1, "min": 0.0, "max": P.SIGMA_MAX[0]},
            {"kind": "count", "get": GETTER, "at": at1, "op": "==", "than": 0.0,
             "count": P.GAP_ZEROS if k in P.GAP_ENTRIES else 0},
            {"kind": "order", "get": GETTER, "at": at0, "orders": _order_of(nu)},
        ]
        if k in P.SECOND_GROUP:
            N, first, last, (s_max, nu_max) = P.SECOND_GROUP[k]
            j = next(c for c in range(N) if t[k][c] == [nu_max, s_max])
            out += [
                {"kind": "equal", "get": GETTER, "at": f"[{k}], :, 0", "value": list(first)},
                {"kind": "equal", "get": GETTER, "at": f"[{k}], :, {N - 1}", "value": list(last)},
                {"kind": "equal", "get": GETTER, "at": f"[{k}], :, {j}", "value": [nu_max, s_max]},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 1, 0:{N}", "max": s_max, "max_at": [[j]]},
                {"kind": "places", "get": GETTER, "at": f"[{k}], 1, 0:{N}", "where": "peaks",
                 "factor": P.SPIKE, "indices": P.SPIKES_ABOVE.get(k, [])},
                {"kind": "places", "get": GETTER, "at": f"[{k}], 1, 0:{N}", "where": "dips",
                 "factor": 1 / P.SPIKE, "indices": P.SPIKES_BELOW.get(k, [])},
            ]
    pins = {k: dict(P.COLUMNS_1_3) | {0: P.TAIL_1_3[0], 76: P.TAIL_1_3[76], P.MAX_1_3[0]: P.MAX_1_3[1:3]}
            for k in (1, 2, 3)}
    pins[26] = pins[25] = dict(P.COLUMNS_26)
    pins[63] = dict(P.DOUBLE_GAP_63)
    pins[32] = {c: P.DOUBLED_32[1] for c in P.DOUBLED_32[0]}
    for (a, b), (hi, lo) in zip(P.GAP_COLUMNS_32, P.GAP_EDGES_32):
        pins[32][a], pins[32][b] = (hi, 0.0), (lo, 0.0)
    for k, (c, col, _) in P.EXTRA_LAST.items():
        pins.setdefault(k, {})[c] = col
        pins[k][0] = (P.EXTRA_LAST_FIRST[k], t[k][0][1])
        pins[k][P.EXTRA_LAST_LOWEST[k][0]] = (P.EXTRA_LAST_LOWEST[k][1], t[k][P.EXTRA_LAST_LOWEST[k][0]][1])
    for k, (c, col, source) in P.EXTRA_LAST.items():
        pins.setdefault(source, {})[0] = col
    pins[23] = {c: (t[23][c][0], v) for c, v in enumerate(P.START_23)}
    pins[23][P.RISE_23[0]] = (t[23][P.RISE_23[0]][0], P.RISE_23[1])
    pins[12] = {P.MIN_12[0]: (t[12][P.MIN_12[0]][0], P.MIN_12[1])}
    j40 = next(j for j in range(len(t[40]) - 2) if t[40][j:j + 3] == [list(c) for c in P.TOUCHING_GAPS_40])
    pins[40] = {j40 + d: c for d, c in enumerate(P.TOUCHING_GAPS_40)}
    for k, cols in sorted(pins.items()):
        for c, col in sorted(cols.items()):
            out.append({"kind": "equal", "get": GETTER, "at": f"[{k}], :, {c}", "value": list(col)})
    # Entry 26 (and 25): its counts.
    for k in (25, 26):
        out += [
            {"kind": "distinct", "get": GETTER, "at": f"[{k}], 0", "count": P.DISTINCT_FREQUENCIES_26},
            {"kind": "distinct", "get": GETTER, "at": f"[{k}], 1", "count": P.DISTINCT_SIGMAS_26},
            {"kind": "places", "get": GETTER, "at": f"[{k}], 1, 77:", "where": "peaks",
             "count": P.LOCAL_MAXIMA_26},
            {"kind": "places", "get": GETTER, "at": f"[{k}], 1", "where": "peaks", "factor": 3.0 * (1 - 1e-12),
             "indices": P.THREEFOLD_PEAKS_26},
            {"kind": "runs", "get": GETTER, "at": f"[{k}], 1", "lengths": {2: len(P.FLAT_TOPS_26)}},
            {"kind": "neighbour_ratio", "get": GETTER, "at": f"[{k}], 1", "max": P.LARGEST_JUMP_26[1], "sig": 4,
             "where": P.LARGEST_JUMP_26[0][0]},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 1", "min": P.SMALLEST_26[1], "max": P.LARGEST_26[0][1],
             "min_at": [[P.SMALLEST_26[0]]], "max_at": [[P.LARGEST_26[0][0]]]},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 1, 78:", "min": P.SMALLEST_FROM_78_26[1],
             "min_at": [[P.SMALLEST_FROM_78_26[0] - 78]]},
            {"kind": "order", "get": GETTER, "at": f"[{k}], 1", "orders": [[0, 81, "strictly_ascending"]]},
        ]
    out += _layout_rules(t, n)
    out += _stated_rules(t, n)
    out += [
        {"kind": "range", "get": GETTER, "at": f"[{P.SIGMA_MAX[1]}], 1", "max": P.SIGMA_MAX[0],
         "max_at": [[next(c for c, x in enumerate(t[61]) if x[1] == P.SIGMA_MAX[0])]]},
        {"kind": "range", "get": GETTER, "at": f"[{P.SIGMA_MIN[1]}], 1", "min": P.SIGMA_MIN[0], "min_at": [[0]]},
    ]
    return out


def _ev_window(k: int, col: int, lo: float, hi: float, places: int) -> dict:
    """Row 0 at a column lies lo to hi eV (written to `places` decimals) above
    the threshold energy I - E_k in photon energy."""
    half = 0.5 * 10.0 ** -places
    return {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {col}",
            "min": (I - E[k] + lo - half) / P.H, "max": (I - E[k] + hi + half) / P.H}


def _ratio_window(k: int, col: int, lo: float, hi: float, sig: int, of: float = 1.0) -> dict:
    """Row 0 at a column over `of` lies within [lo, hi] as written to `sig`
    significant digits."""
    def half(x):
        return 0.5 * 10.0 ** (math.floor(math.log10(x)) - sig + 1)
    return {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {col}", "min": (lo - half(lo)) * of,
            "max": (hi + half(hi)) * of}


def _layout_rules(t, n) -> list[dict]:
    """The layout every table keeps: equal tables only within a term, no two
    distinct tables sharing more than two consecutive frequencies, the head on
    the e^-0.02 grid with sigma nu^3 constant to 1 %, where the head ends
    above the threshold, the run after a short head, and the lowest column
    against the threshold with the step into it."""
    groups = [list(g) for g, _ in P.EQUAL_GROUPS]
    firsts = sorted(g[0] for g in groups) + sorted(k for k in n if not any(k in g for g in groups))
    out = [
        {"kind": "table_groups", "get": GETTER, "tables": list(range(K)), "groups": groups, "rows": True},
    ]
    second = sorted(P.SECOND_GROUP)
    # A table of the second group shares at most two consecutive frequencies
    # with any other table.
    out.append({"kind": "shared_runs", "get": GETTER, "tables": [k for k in firsts if k in second],
                "others": firsts, "max": P.SHARED_RUN_MAX})
    (nu_lo, lo_in), (nu_hi, hi_in) = P.SECOND_GROUP_FREQUENCY
    out.append({"kind": "list_extremes", "get": GETTER, "members": second, "row": 0, "min": nu_lo,
                "min_in": lo_in, "max": nu_hi, "max_in": hi_in})
    e = photoionization.HEAD_RATIO
    for k, L in sorted(P.TAIL.items()):
        out += [{"kind": "range", "get": GETTER, "at": f"[{k}], 0, 0:{L}", "take": "ratios",
                 "min": e - 1e-5, "max": e + 1e-5},
                {"kind": "product_spread", "get": GETTER, "at": f"[{k}], :, 0:{L}", "tol": 0.01}]
    for k in second:
        nu = [c[0] for c in t[k]]
        N = len(nu)
        thr = photoionization.threshold(I, E[k])
        # Row 0 never rises; it falls strictly but in entry 32, whose eleven
        # equal neighbours stand at the doubled column and the gap edges.
        out.append({"kind": "order", "get": GETTER, "at": f"[{k}], 0",
                    "value": "descending" if k == 32 else "strictly_descending"})
        if k == 32:
            out.append({"kind": "count", "get": GETTER, "at": f"[{k}], 0", "take": "steps", "op": "==",
                        "than": 0.0, "count": len(P.EQUAL_FREQUENCY_PAIRS_32)})
        L = P.TAIL.get(k, 0)
        end = max(L - 1, 0)
        lo, hi = P.HEAD_78_END_ABOVE_THRESHOLD if L == 78 else P.HEAD_END_ABOVE_THRESHOLD
        out.append(_ev_window(k, end, lo, hi, 2))
        if L == 78:
            a, b = P.HEAD_78_EXIT_STEP
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, 77:79", "take": "ratios",
                        "min": math.exp(-b - 5e-4), "max": math.exp(-a + 5e-4)})
        elif k != 32:
            # The run after a short head or none: at least its shortest length
            # of steps in the stated ln-nu range, the cross section rising.
            length = P.RUN_LENGTH_23 if k == 23 else P.RUN_LENGTH[0]
            a, b = P.RUN_STEP_23 if k == 23 else P.RUN_STEP
            out += [{"kind": "range", "get": GETTER, "at": f"[{k}], 0, {end}:{end + length + 1}", "take": "ratios",
                     "min": math.exp(-b - 5e-4), "max": math.exp(-a + 5e-4)},
                    {"kind": "order", "get": GETTER, "at": f"[{k}], 1, {end}:{end + length + 1}",
                     "value": "strictly_ascending"}]
        # The lowest column against the threshold frequency.
        if k == 32:
            out += [_ratio_window(k, N - 1, P.LAST_RATIO_32, P.LAST_RATIO_32, 6, thr),
                    {"kind": "count", "get": GETTER, "at": f"[{k}], 0", "op": "<", "than": thr, "count": 0}]
        elif k in P.QUARTET_LOWEST_OFFSET:
            (lo, _), (hi, _) = [(P.QUARTET_LAST_RATIO[0], 0), (P.QUARTET_LAST_RATIO[1], 0)]
            out += [_ratio_window(k, N - 1, lo, hi, 6, thr),
                    _ev_window(k, N - 1, *P.QUARTET_LAST_OFFSET, 2),
                    {"kind": "count", "get": GETTER, "at": f"[{k}], 0", "op": "<", "than": thr, "count": 0}]
        else:
            (lo, _), (hi, _) = P.DOUBLET_LAST_RATIO
            a, b = P.DOUBLET_LAST_DEFICIT
            out += [_ratio_window(k, N - 1, lo, hi, 5, thr),
                    _ev_window(k, N - 1, -b, -a, 3),
                    {"kind": "count", "get": GETTER, "at": f"[{k}], 0", "op": "<", "than": thr,
                     "count": P.BELOW_THRESHOLD_12 if k == 12 else 1}]
        # The step into the last column.
        if k in P.LAST_STEP_SMALL:
            x = P.LAST_STEP_SMALL[k]
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {N - 2}:", "take": "ratios",
                        "min": 1.0 / (1.0 + x + 5e-5), "max": 1.0 / (1.0 + x - 5e-5)})
        else:
            (a, _), (b, _) = P.LAST_STEP
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {N - 2}:", "take": "ratios",
                        "min": 1.0 / (1.0 + b + 5e-4), "max": 1.0 / (1.0 + a - 5e-5)})
    # The median of the ten steps above the last one: within its range, at
    # its ends in the tables that reach them, its own in entry 23.
    for k in second:
        if k in P.LAST_STEP_SMALL:
            continue
        N = len(t[k])
        at = f"[{k}], 0, {N - 12}:{N - 1}"
        if k in LAST_MEDIAN_SET:
            x = LAST_MEDIAN_SET[k]
            out.append({"kind": "median", "get": GETTER, "at": at, "take": "ratios",
                        "min": 1.0 / (1.0 + x + 5e-5), "max": 1.0 / (1.0 + x - 5e-5)})
        else:
            a, b = P.LAST_STEP_MEDIAN
            out.append({"kind": "median", "get": GETTER, "at": at, "take": "ratios",
                        "min": 1.0 / (1.0 + b + 5e-5), "max": 1.0 / (1.0 + a - 5e-5)})
    # Total energies (h nu + E_k, eV to the stated decimals): column 0 of the
    # tables that start at the C II core excitation, the lower gap edges; and
    # the photon energy of the largest value of the 2s2 nl terms. Each window
    # is reached at both its ends.
    def total(k, col, lo, hi, places):
        half = 0.5 * 10.0 ** -places
        return {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {col}",
                "min": (lo - half - E[k]) / P.H, "max": (hi + half - E[k]) / P.H}

    def spans(k, col, window, ends, places):
        lo, hi = window
        out.append(total(k, col, lo, hi, places))
        for end, who in zip(window, ends):
            if k == who:
                out.append(total(k, col, end, end, places))

    for k in P.UPPER_END_TOTAL_ENTRIES:
        spans(k, 0, P.UPPER_END_TOTAL, UPPER_END_ENDS, 1)
    for k in P.GAP_ENTRIES:
        s1 = [c[1] for c in t[k]]
        z = [c for c, x in enumerate(s1) if x == 0.0]
        if k in P.DOUBLE_GAP_ENTRIES:
            for c in (z[1], z[3]):
                lo, hi = P.DOUBLE_GAP_LOWER_EDGE_TOTAL
                out.append(total(k, c, lo, hi, 2))
            if k == DOUBLE_GAP_ENDS[0]:
                out.append(total(k, z[3], lo, lo, 2))
            if k == DOUBLE_GAP_ENDS[1]:
                out.append(total(k, z[1], hi, hi, 2))
            lows, windows = z[5::2], list(range(2, 5))
        else:
            lows, windows = z[1::2], list(range(5))
        for c, w in zip(lows, windows):
            if k == 40 and w == 0:
                out.append(total(k, c, P.GAP_1_LOWER_EDGE_TOTAL_40, P.GAP_1_LOWER_EDGE_TOTAL_40, 2))
                continue
            spans(k, c, P.GAP_LOWER_EDGE_TOTAL[w], GAP_WINDOW_ENDS[w] if k != 32 else (None, None), 2)
    for k in sorted(t):
        if not c_ii.ION.terms[k].startswith("LS_He_2s2_"):
            continue
        s1 = [c[1] for c in t[k]]
        j = s1.index(max(s1))
        half = 0.005
        if k in (14, 15):
            lo = hi = P.RYDBERG_4P_MAX_PHOTON
        else:
            lo, hi = P.RYDBERG_MAX_PHOTON
        out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {j}", "min": (lo - half) / P.H,
                    "max": (hi + half) / P.H})
        if k == RYDBERG_TOP:
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {j}", "min": (hi - half) / P.H,
                        "max": (hi + half) / P.H})
    # Where the doublet ratios and the last steps reach their ends.
    (lo, k_lo), (hi, k_hi) = P.DOUBLET_LAST_RATIO
    for x, k in ((lo, k_lo), (hi, k_hi)):
        out.append(_ratio_window(k, len(t[k]) - 1, x, x, 5, photoionization.threshold(I, E[k])))
    for x, ks in P.LAST_STEP:
        for k in ks:
            sig = len(f"{x:g}".replace("0.", "").lstrip("0"))
            half = 0.5 * 10.0 ** (math.floor(math.log10(x)) - sig + 1)
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {len(t[k]) - 2}:", "take": "ratios",
                        "min": 1.0 / (1.0 + x + half), "max": 1.0 / (1.0 + x - half)})
    return out


def _stated_rules(t, n) -> list[dict]:
    """The layout of the gap markers, the columns only distinct tables may
    share, the ranges over all tables, the ends of every table and of its
    tail, the steps of the resonance stretches, the run after a short head,
    and the columns the text places in entries 1-3, 12, 13, 23, 50, 54 and 55."""
    groups = [list(g) for g, _ in P.EQUAL_GROUPS]
    firsts = sorted(g[0] for g in groups) + sorted(k for k in n if not any(k in g for g in groups))
    second = sorted(P.SECOND_GROUP)
    out = [
        # Two distinct tables share no column but the extra last column of
        # 54 and 55, column 0 of entry 50; the frequency of a gap marker of
        # one stands nowhere in another.
        {"kind": "shared_values", "get": GETTER, "tables": sorted(firsts), "row": "columns",
         "values": sorted({tuple(col) for _, col, _ in P.EXTRA_LAST.values()})},
        {"kind": "own_gap_frequencies", "get": GETTER, "tables": sorted(firsts)},
        {"kind": "smallest_positive", "get": GETTER, "at": f"[{P.SIGMA_MIN[1]}], 1", "value": P.SIGMA_MIN[0],
         "index": 0},
    ]
    for k in n:
        N = n[k] - (k in P.EXTRA_LAST)
        nu = [c[0] for c in t[k]]
        s1 = [c[1] for c in t[k]]
        # The gap markers, the doubled column, the double gap, the touching
        # gaps and the extra last column: the only places row 0 does not fall.
        rule = {"kind": "gap_layout", "get": GETTER, "at": f"[{k}]"}
        if k in P.GAP_ENTRIES:
            rule.update(gaps=P.GAPS, doubled=k not in P.NO_DOUBLED_COLUMN, double=k in P.DOUBLE_GAP_ENTRIES,
                        touching=k == 40)
        if k in P.EXTRA_LAST:
            rule["extra_last"] = True
        out.append(rule)
        # Column 0 and the lowest frequency against the ranges over all
        # tables, each end held by its entries alone; no cross section but
        # that of column 0 of entry 23 as small as 1.76e-30, none but in
        # entry 61 as large as 3.11e-14.
        out += [
            {"kind": "range", "get": GETTER, "at": f"[{k}], 0, 0", "min": P.FIRST_FREQUENCY_MIN[0],
             "max": P.FIRST_FREQUENCY_MAX[0], "min_at": [[0]] if k in P.FIRST_FREQUENCY_MIN[1] else [],
             "max_at": [[0]] if k in P.FIRST_FREQUENCY_MAX[1] else []},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {N - 1}", "min": P.LAST_FREQUENCY_MIN[0],
             "max": P.LAST_FREQUENCY_MAX[0], "min_at": [[0]] if k in P.LAST_FREQUENCY_MIN[1] else [],
             "max_at": [[0]] if k in P.LAST_FREQUENCY_MAX[1] else []},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 1", "max": P.SIGMA_MAX[0],
             "max_at": [[s1.index(P.SIGMA_MAX[0])]] if k == P.SIGMA_MAX[1] else []},
        ]
        if k != P.SIGMA_MIN[1]:
            out.append({"kind": "count_between", "get": GETTER, "at": f"[{k}], 1", "lo": 5e-324,
                        "hi": P.SIGMA_MIN[0], "min": 0, "max": 0})
        # The largest cross section inside the table, in one column.
        j = s1.index(max(s1))
        out += [{"kind": "argmax", "get": GETTER, "at": f"[{k}], 1:2, 0:{N}",
                 "counts": {"first": 0, "interior": 1, "last": 0}},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 1", "max": max(s1), "max_at": [[j]]}]
        # Resonance steps: down to a relative 1.2e-5 between different
        # frequencies, and no step wider than 0.50 in ln nu.
        out.append({"kind": "smallest_log_step", "get": GETTER, "at": f"[{k}], 0, 0:{N}",
                    "min": math.log1p(P.RESONANCE_STEP_MIN) * (1 - 1e-12), "max": 1.0})
        if k == CLOSEST_ENTRY:
            out.append({"kind": "smallest_log_step", "get": GETTER, "at": f"[{k}], 0",
                        "min": math.log1p(P.RESONANCE_STEP_MIN) * (1 - 1e-12),
                        "max": math.log1p(P.RESONANCE_STEP_MIN + 5e-7)})
        if k in second:
            # the widest, the step into the last column of entries 25 and 26
            lo = P.RESONANCE_STEP_MAX - 0.005 if k in LAST_STEP_SET and LAST_STEP_SET[k] == P.LAST_STEP[1][0] else 0.0
            out.append({"kind": "largest_log_step", "get": GETTER, "at": f"[{k}], 0", "min": lo,
                        "max": P.RESONANCE_STEP_MAX + 0.005})
        if k in EXIT_STEP_SET:
            x = EXIT_STEP_SET[k]
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, 77:79", "take": "ratios",
                        "min": math.exp(-x - 5e-4), "max": math.exp(-x + 5e-4)})
        # The lowest column of the other tables against the threshold: the
        # doublets 0.78 eV below to 0.70 eV above it, the quartets above it.
        if k not in second:
            if k in P.QUARTET_LOWEST_OFFSET:
                w = P.QUARTET_LOWEST_OFFSET[k]
                lo, hi = (w - 0.03, w + 0.03) if k in (1, 2, 3) else (w, w)
            else:
                lo, hi = P.DOUBLET_LOWEST_OFFSET
            out.append(_ev_window(k, N - 1, lo, hi, 2))
        # The tail's frequencies each e^-0.02 times the one before to the six
        # digits stored, and exactly its stated columns: the step after it is
        # off the e^-0.02 grid (a wider step, or the doubled column).
        L = P.TAIL.get(k, 0)
        if L and L < N:
            e = photoionization.HEAD_RATIO
            out.append({"kind": "digit_ladder", "get": GETTER, "at": f"[{k}], 0", "ratio": e, "last": L - 1})
            bound = {"max": e - 1e-5} if nu[L] < nu[L - 1] * e else {"min": e + 1e-5}
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {L - 1}:{L + 1}", "take": "ratios",
                        **bound})
        # The run after a short head or none: 22 to 35 steps (104 in entry
        # 23) of the stated ln-nu sizes, each within 8 % of the one before,
        # the cross section rising.
        if k in second and L < 71 and k != 32:
            length = (P.RUN_LENGTH_23,) * 2 if k == 23 else P.RUN_LENGTH
            if RUN_SET.get(k, ("",))[0] == "R":
                length = (RUN_SET[k][1],) * 2
            out.append({"kind": "step_run", "get": GETTER, "at": f"[{k}]", "first": max(L - 1, 0),
                        "steps": list(P.RUN_STEP_23 if k == 23 else P.RUN_STEP), "change": P.RUN_STEP_CHANGE,
                        "min": length[0], "max": length[1]})
            # the ends of the stated step sizes, reached where set
            ends = {}
            if k == 23:
                ends = {0: P.RUN_STEP_23[0], P.RUN_LENGTH_23 - 1: P.RUN_STEP_23[1]}
            elif RUN_SET.get(k, ("",))[0] == "first":
                ends = {0: RUN_SET[k][1]}
            for j, x in ends.items():
                c0 = max(L - 1, 0) + j
                out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c0}:{c0 + 2}", "take": "ratios",
                            "min": math.exp(-x - 5e-4), "max": math.exp(-x + 5e-4)})
    # Column 0 (the highest frequency) at its stated photon energy.
    for k, ev in P.UPPER_END_PHOTON.items():
        j = int(np.argmax([c[0] for c in t[k]]))
        out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {j}", "min": (ev - 0.05) / P.H,
                    "max": (ev + 0.05) / P.H})
    # Entries 1-3: the resonance clusters of columns 78 to 164 between
    # 35.63 and 27.86 eV, reaching both.
    (c_a, c_b), (ev_a, ev_b) = P.RESONANCES_1_3
    for k in (1, 2, 3):
        out += [{"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c_a}:{c_b + 1}", "min": (ev_b - 0.005) / P.H,
                 "max": (ev_a + 0.005) / P.H},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c_a}", "min": (ev_a - 0.005) / P.H},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c_b}", "max": (ev_b + 0.005) / P.H}]
    # Entry 12: its smallest cross section inside, at column 758 (11.49 eV),
    # ten decades below its largest.
    c12, v12, ev12 = P.MIN_12
    out += [{"kind": "range", "get": GETTER, "at": "[12], 1", "min": v12, "min_at": [[c12]]},
            {"kind": "range", "get": GETTER, "at": f"[12], 0, {c12}", "min": (ev12 - 0.005) / P.H,
             "max": (ev12 + 0.005) / P.H},
            {"kind": "spread", "get": GETTER, "at": "[12], 1:2", "min": 10.0 ** P.DECADES_12,
             "max": 10.0 ** (P.DECADES_12 + 1)}]
    # Entries 54 and 55: the double gap at columns 79 to 82.
    a, b = P.DOUBLE_GAP_54_55_COLUMNS
    for k in (54, 55):
        out.append({"kind": "equal", "get": GETTER, "at": f"[{k}], 1, {a}:{b + 1}", "value": [0.0] * (b - a + 1)})
    # Entry 23 rises without a fall up to column 109.
    out.append({"kind": "order", "get": GETTER, "at": f"[23], 1, 0:{P.RISE_23[0] + 1}",
                "value": "strictly_ascending"})
    return out


CONSTRAINTS = _constraints()
