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

import functools
import math
import random

import numpy as np

from tables.printed import c_ii_sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources import c_ii
from tables.sources import _c_ii_sigma_counted as counted, _c_ii_sigma_rules as rules
from tables.sources._c_ii_sigma_grid import descend, ev_of, nu_of, profile, r3, r6, run_steps, sub_grid
from tables.sources._c_ii_sigma_rules import (CLOSEST_ENTRY, DOUBLE_GAP_ENDS, EDGE_MARGIN, EXIT_STEP_SET,
                                              GAP_WINDOW_ENDS, LAST_MEDIAN_SPACING, LAST_STEP_SET, RUN_SET,
                                              RYDBERG_TOP, UPPER_END_ENDS)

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
            nu, s, fixed = counted.candidate(rng)
            if counted.meet_counts(s, fixed, rng, 40000) == 0:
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


CONSTRAINTS = rules.constraints(tables())
