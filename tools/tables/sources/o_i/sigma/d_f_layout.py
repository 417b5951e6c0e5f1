"""O I photoionization, 3Do, 5Do, 3F and 5F tables: the stretches of row 0.

The columns each stated stretch fixes before the ladder fills the rest: the
3Do sparse stretches and wide steps, the closest pair, the 5Do late columns
and cluster, the 5F cluster, the long steps of a crowded stretch, and the
printed columns given by value.
"""
from __future__ import annotations

import functools
import math
import re

import numpy as np

from tables import shapes
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import rules


# Where a 3Do table steps by more than 5 % outside its sparse stretches: the
# gaps between resonance clusters, at the same distances above the reference
# frequency in every table of the series (s-1 above it, lower and upper end).
WIDE_GAPS = [(d, d + 0.053 * (d + 3e14)) for d in (3.75e15, 4.0e15, 4.25e15, 4.5e15, 4.75e15, 5.45e15, 5.7e15,
                                                   7.3e15, 7.8e15, 8.4e15, 8.95e15, 6.2e15)]


def wide_steps(k: int, knots, ladder, extra) -> dict[int, float]:
    """The steps of more than 5 % a 3Do table takes outside its three sparse
    stretches, as many as stated, at the first of WIDE_GAPS that fit."""
    (_, c1), (steps_, _, _, _, _), (_, _, late), other = D3.SPARSE[k]
    t = D3.TAIL[k][0]
    x = np.asarray(ladder)
    have = int(np.count_nonzero(x[c1 + 1:t + 1] / x[c1:t] > 1.05))
    need = steps_ + len(late) + other - have
    r = rules.REFERENCES[k]
    fixed = sorted([(p, v) for p, v, _ in knots] + [(float(j), v) for j, v in extra.items()])
    out = {}
    for lo, hi in WIDE_GAPS:
        if len(out) == 2 * need:
            break
        a, b = shapes.round_sig(r + lo, 7), shapes.round_sig(r + hi, 7)
        j = int(np.searchsorted(x, a))
        below = max((v for p, v in fixed if p < j), default=0.0)
        above = min((v for p, v in fixed if p > j + 1), default=math.inf)
        inside = [p for p, v in fixed if j - 1 <= p <= j + 2]
        if below * 1.001 < a and b * 1.001 < above and not inside and j + 1 < t and not 3.5e15 <= a < 3.7e15:
            out.update({j: a, j + 1: b})
            fixed = sorted(fixed + [(float(j), a), (float(j + 1), b)])
    assert len(out) == 2 * need, (k, need)
    return out


def middle(k: int) -> dict[int, float]:
    """The middle sparse stretch of a 3Do table: its first step the narrowest
    stated, its last the widest, those between equal."""
    if k not in D3.SPARSE:
        return {}
    _, (steps_, first, last, f_lo, f_hi), _, _ = D3.SPARSE[k]
    a, b = D3.COLUMNS[k][first][0], D3.COLUMNS[k][last][0]

    def fits(v, f):
        return shapes.round_sig(v, 5) == f

    if steps_ == 2:
        lo = max(a * (f_lo - 5e-5), b / (f_hi + 5e-5))
        hi = min(a * (f_lo + 5e-5), b / (f_hi - 5e-5))
        x = shapes.round_sig((lo + hi) / 2, 7)
        assert fits(x / a, f_lo) and fits(b / x, f_hi)
        return {first + 1: x}
    printed = {j: v[0] for j, v in D3.COLUMNS[k].items() if first < j < last and v[0] is not None}
    x1 = printed.get(first + 1, shapes.round_sig(a * f_lo, 7))
    xl = printed.get(last - 1, shapes.round_sig(b / f_hi, 7))
    inner = (xl / x1) ** (1.0 / (steps_ - 2))
    out = {first + 1: x1, last - 1: xl}
    for i in range(1, steps_ - 2):
        out[first + 1 + i] = shapes.round_sig(x1 * inner ** i, 7)
    assert all(out[j] == v for j, v in printed.items())
    vals = [a] + [out[j] for j in range(first + 1, last)] + [b]
    r = [q / p for p, q in zip(vals, vals[1:])]
    assert fits(r[0], f_lo) and fits(r[-1], f_hi) and all(f_lo < q < f_hi for q in r[1:-1]), k
    return out


# 5F tables whose closest pair ends at the last column of the crowded
# stretch (4f): the pair's step in units of the seventh digit.
PAIR_AT_CROWDED_END = {18: 59}


def pair(k: int, ladder: list[float], pins: dict[int, float]) -> dict[int, float]:
    """Two neighbouring columns at the table's smallest step: (X, X + D) units of
    the 7th digit whose ratio rounds to the stated one."""
    ratio, (lo, hi) = LD.closest(k)
    out = {}
    if k in F3.CLOSEST_PAIR:
        a, b = F3.CLOSEST_PAIR[k]
        j = int(np.searchsorted(np.asarray(ladder), a))
        out.update({j: a, j + 1: b})
    if k in PAIR_AT_CROWDED_END:      # its closest pair ends at the last column of the crowded stretch
        j = next(j for j, v in pins.items() if v == F5.CROWDED[k][1])
        u = shapes.unit7(pins[j])
        X = round(pins[j] / u - PAIR_AT_CROWDED_END[k])
        out[j - 1] = X * u
        assert shapes.round_sig(pins[j] / out[j - 1], 8) == ratio
        return out
    # the pair's lower frequency is D units over the step: pick D, then the column there
    exact = k in F3.SMALLEST_RATIO or k in F5.SMALLEST_RATIO
    r_lo, r_hi = ((ratio - 1.0 - 4e-9, ratio - 1.0 + 4e-9) if exact else
                  (D3.SMALLEST_STEP if k in D3.ENTRIES else LD.closest_5do(k)))
    blocked = set(pins) | set(out)
    u = shapes.unit7(lo)
    mid = math.sqrt(lo * hi) / u
    tries = []
    # a quintet d or f table: the pair is also the crowded stretch's shortest step
    d_lo, d_hi = (math.ceil(LD.shortest(k)[0] / u), math.floor(LD.shortest(k)[1] / u)) \
        if k in D5.ENTRIES or k in F5.ENTRIES else (20, 129)
    for D in range(d_lo, d_hi + 1):
        x_lo, x_hi = math.ceil(D / r_hi), math.floor(D / r_lo)
        first, last = max(x_lo, math.ceil(lo / u)), min(x_hi, math.floor(hi / u))
        for X in range(first, last + 1, max(1, (last - first) // 40)):
            tries.append((abs(math.log(X / mid)), D, X))
    # first against a fixed column: its free neighbour below or above at the step
    own = LD.fixed_values(k, 0)
    true_pins = {j: v for j, v in pins.items() if j in own}
    for j, v in sorted(true_pins.items()):
        if not lo <= v < hi:
            continue
        for nb, w in ((j - 1, v / ratio), (j + 1, v * ratio)):
            if nb in blocked or not 0 < nb < len(ladder) - 1:
                continue
            w = shapes.round_sig(w, 7)
            a, b = sorted((v, w))
            if exact and shapes.round_sig(b / a, 8) != ratio or not exact and not r_lo <= b / a - 1 <= r_hi:
                continue
            if not d_lo <= round((b - a) / u) <= d_hi:
                continue
            if (nb < j and ladder[nb - 1] * 1.00005 < w) or (nb > j and ladder[nb + 1] > w * 1.00005):
                out[nb] = float(w)
                return out
    for _, D, X in sorted(tries):
        a, b = X * u, (X + D) * u
        if exact and shapes.round_sig(b / a, 8) != ratio:
            continue
        j = int(np.searchsorted(np.asarray(ladder), a))
        if {j, j + 1} & blocked or not ladder[j - 1] * 1.00005 < a or not ladder[j + 2] > b * 1.00005:
            continue
        out.update({j: float(a), j + 1: float(b)})
        return out
    raise RuntimeError(f"O I entry {k}: no pair at the step {ratio}")


# A long step opened between two resonance clusters (s-1).
GAP = 1.02e13


def gaps(k: int, x, fixed, knots, need: int, same=()) -> dict[int, float]:
    """Two columns a long step apart in `need` free runs of the crowded
    stretch: first where a long step of the table before it begins (`same`,
    at the same distance), then in the runs that keep the widest steps beside
    them (a run ends at a fixed column or a band edge)."""
    first, last = LD.crowded_span(k)
    edges = sorted(p for p, _, c in knots if not c)
    fixed = set(fixed)
    out = {}
    for v in same:
        if len(out) == 2 * need:
            break
        a = shapes.round_sig(v, 7)
        b = shapes.round_sig(a + GAP, 7)
        j = int(np.searchsorted(np.asarray(x), a))
        if not first < j < last - 1 or {j - 1, j, j + 1, j + 2} & fixed or any(j - 1 < e < j + 2 for e in edges):
            continue
        # room on either side up to the next fixed column or band edge
        left = max([i for i in fixed if i < j] + [math.ceil(e) - 1 for e in edges if e < j], default=first)
        right = min([i for i in fixed if i > j + 1] + [math.floor(e) + 1 for e in edges if e > j + 1], default=last)
        lx, rx = {**dict(enumerate(x)), **out}[left], {**dict(enumerate(x)), **out}[right]
        if (a - lx) / (j - left) < 3e11 or (rx - b) / (right - j - 1) < 3e11 or x[j - 1] >= a or b >= rx:
            continue
        out.update({j: a, j + 1: b})
        fixed |= {j, j + 1}
    for _ in range(need - len(out) // 2):
        runs, j = [], first + 1
        while j < last:
            if j in fixed:
                j += 1
                continue
            i = j
            while i + 1 < last and i + 1 not in fixed and not any(i < e < i + 1 for e in edges):
                i += 1
            runs.append((j, i))
            j = i + 1
        lo_x = {**{j: x[j] for j in range(len(x))}, **out}
        best = max((r for r in runs if r[1] - r[0] >= 1),
                   key=lambda r: (lo_x[r[1] + 1] - lo_x[r[0] - 1] - GAP) / (r[1] - r[0] + 1))
        a0, a1 = best
        m = a1 - a0 + 1
        length = lo_x[a1 + 1] - lo_x[a0 - 1]
        j = a0 + (m - 2) // 2
        a = shapes.round_sig(lo_x[a0 - 1] + (length - GAP) * (j - a0 + 1) / m, 7)
        out.update({j: a, j + 1: shapes.round_sig(a + GAP, 7)})
        fixed |= {j, j + 1}
    return out


def printed_pairs(k: int) -> list[list[tuple[float, float | None]]]:
    """Printed columns given by value, not by index: runs of neighbouring
    columns [(frequency, cross section or None), ...]."""
    out = []
    if k in D5.CLUSTER_MAXIMUM:
        out.append([D5.CLUSTER_MAXIMUM[k]])
    for table in (F5.CLUSTER_PEAK, F5.CROWDED_PEAK):
        if k in table:
            out.append(list(table[k]))
    if k in F5.WIDE_STEP:
        out.append([(F5.WIDE_STEP[k][1], None)])
    stood = LD.fixed_values(k, 0)
    have = set(stood.values())
    return [run for run in out if not all(nu in have for nu, _ in run)]


def place(run, knots, ladder, taken) -> int:
    """The first column of a run of printed neighbours given by value: where
    one of them already stands, else nearest where the ladder reaches it among
    the columns that keep row 0 in order with every fixed value and band edge."""
    for i, (nu, _) in enumerate(run):
        at = [j for j, v in taken.items() if v == nu]
        if at:
            return at[0] - i
    lo, hi = run[0][0], run[-1][0]
    m = len(run)

    def fits(j):
        if any(i in taken for i in range(j, j + m)):
            return False
        for p, v, _ in knots:
            if j - 0.5 <= p <= j + m - 1:
                return False
            if p < j and not (v < lo or (v == lo and p != int(p))):
                return False
            if p > j + m - 1 and not v > hi:
                return False
        return all(not (j <= i < j + m) for i in taken) and \
            all((v < lo) if i < j else (v > hi) for i, v in taken.items() if not j <= i < j + m)

    start = int(np.searchsorted(np.asarray(ladder), lo))
    for d in range(len(ladder)):
        for j in (start + d, start - d):
            if 1 <= j <= len(ladder) - m - 1 and fits(j):
                return j
    raise RuntimeError(f"no place for the printed columns {run}")


def late_pins(k: int, pins) -> dict[int, float]:
    """The late column of a 5Do table, the one after it and the two before:
    a short step into it between long ones."""
    L = LD.late(k)
    (s_lo, s_hi), (l_lo, l_hi) = D5.LATE_STEPS
    out = {}
    long_, short = (l_lo + l_hi) / 2, (s_lo + s_hi) / 2
    late = pins.get(L) or shapes.round_sig(pins[L + 2] / long_ ** 2, 7)
    out[L] = late
    out[L + 1] = pins.get(L + 1) or shapes.round_sig(late * long_, 7)
    out[L - 1] = pins.get(L - 1) or shapes.round_sig(late / short, 7)
    out[L - 2] = pins.get(L - 2) or shapes.round_sig(out[L - 1] / long_, 7)
    return {j: v for j, v in out.items() if j not in pins}


def cluster(k: int, pins) -> dict[int, float]:
    """The cluster of a 5Do table: seven to ten columns from the last of its
    coarse run, evenly apart (within the stated spacing) through its small
    local maximum; as few as leave the columns after it below 3.0e15 s-1
    steps of 1.2e13 s-1 or more. The column before the crowded stretch lies
    6.5e12 s-1 below its first."""
    c, _ = D5.COARSE_END[k]
    start = c + 1 if c + 1 in pins else c
    nu0, top = pins[start], D5.CLUSTER_MAXIMUM[k][0]
    lo, hi = D5.CLUSTER[1]
    edge, below = D5.BAND_EDGES[0], D5.BANDS[k][0]    # the columns below the first band edge
    (m_lo, m_hi) = D5.CLUSTER[0]
    for m in range(m_lo, m_hi + 1):
        q = max(1, round((top - nu0) / 1.75e13))
        while q < m and (top - nu0) / q > hi:
            q += 1
        for q in range(q, m):
            s = (top - nu0) / q
            end = nu0 + (c + m - 1 - start) * s
            left = below - (c + m)    # columns after the cluster below the edge
            if lo <= s <= hi and end < edge and (left == 0 or (edge - end) / left >= 1.2e13):
                out = {start + i: shapes.round_sig(nu0 + i * s, 7) for i in range(1, c + m - start)
                       if start + i not in pins}
                first = LD.crowded_span(k)[0]
                out[first - 1] = shapes.round_sig(D5.CROWDED[k][0] - BEFORE_CROWDED, 7)
                return out
    raise RuntimeError(f"O I entry {k}: no cluster below {edge:.1e}")


# The step into the first column of a 5Do crowded stretch (s-1).
BEFORE_CROWDED = 6.5e12


# The cluster of a 5F table: its steps shrink from the widest stated (6.438e12
# in 8f) to the peak, take 6.095e12 from the peak to the deep minimum, and
# shrink in three more steps to its last column; 7f takes one step of
# 1.195e13 where the others take two. Then steps of 1.148e13 and 2.74e13 and
# the wide step to its stated end.
CLUSTER_5F_FIRST = {49: float(re.search(r"even steps from ([\d.e]+) to", F5.ENTRY_49_SPACING[2][2])[1])}
CLUSTER_5F_DOUBLE = {42: 1.195e13}
CLUSTER_5F_AFTER = (1.148e13, 2.74e13)
# 8f takes two narrowing steps from its coarse run to the cluster, the others three.
CLUSTER_5F_LEAD = {49: 2}


@functools.cache
def cluster_5f(k: int) -> tuple[dict[int, float], int, int]:
    """Row 0 of a 5F table from its coarse run's last column to the end of
    its wide step: the narrowing steps, the cluster through its printed peak
    and deep minimum, and the steps after it. The cluster holds four columns
    before its peak where the band below 3.0e15 leaves room, else three.
    Returns (the columns not printed, the cluster's first column, its columns)."""
    pins = LD.fixed_values(k, 0)
    c, _ = F5.COARSE_END[k]
    (peak, _), (dip, _) = F5.CLUSTER_PEAK[k]
    wide, W = F5.WIDE_STEP[k]
    lo, hi = F5.CLUSTER_SPACING
    lead = CLUSTER_5F_LEAD.get(k, 3)
    last = W - wide - sum(CLUSTER_5F_AFTER)
    span = (last - dip) / 3               # three shrinking steps after the dip
    after = [span + (span - lo), span, lo] if k in CLUSTER_5F_FIRST else [span + 0.04e12, span, span - 0.04e12]
    edge, below = F5.BAND_EDGES[0], F5.BANDS[k][0]
    for q in (4, 3):
        top = CLUSTER_5F_FIRST.get(k, hi)
        steps = [top - i * (top - 6.15e12) / (q - 1) for i in range(q)]
        if k in CLUSTER_5F_DOUBLE:       # its first two steps as one
            if q != 4:
                continue
            steps = [CLUSTER_5F_DOUBLE[k]] + steps[2:]
        start = peak - sum(steps)
        cols = [start]
        for d in steps[:-1]:
            cols.append(cols[-1] + d)
        cols += [peak, dip]
        for d in after:
            cols.append(cols[-1] + d)
        cols += [cols[-1] + CLUSTER_5F_AFTER[0], W - wide, W]
        p0 = c + 1 if c + 1 in pins else c   # a printed column after the coarse run starts the narrowing steps
        lead_ = lead - (p0 - c)
        x0 = pins[p0]
        # narrowing steps from x0 to the cluster, each a factor g of the one before
        for g in np.linspace(0.95, 0.5, 91):
            w = [g ** i for i in range(lead_)]
            d = [(start - x0) * wi / sum(w) for wi in w]
            pre = [x0]
            for di in d[:-1]:
                pre.append(pre[-1] + di)
            vals = pre[1:] + cols
            if (p0 + 1 + sum(v < edge for v in vals) == below and d[-1] > steps[0]
                    and (p0 == c or d[0] < pins[p0] - pins[c])):
                break
        else:
            continue
        out = {p0 + 1 + i: shapes.round_sig(v, 7) for i, v in enumerate(vals)}
        # then narrowing steps of 1e13 or more, the last one into the crowded stretch shorter
        w_col, f_col = max(out), LD.crowded_span(k)[0]
        span_, n_ = F5.CROWDED[k][0] - W, f_col - w_col
        for g in np.linspace(0.95, 0.3, 131):
            d = [g ** i for i in range(n_)]
            d = [span_ * di / sum(d) for di in d]
            if d[-1] < LD.CROWDED_LONG <= d[-2] * 0.999 and d[0] < wide:
                break
        else:
            raise RuntimeError(f"O I entry {k}: no narrowing steps into the crowded stretch")
        for i in range(1, n_):
            out[w_col + i] = shapes.round_sig(W + sum(d[:i]), 7)
        assert all(pins[j] == v for j, v in out.items() if j in pins), k
        first = c + lead
        return {j: v for j, v in out.items() if j not in pins}, first, len(steps) + 5
    raise RuntimeError(f"O I entry {k}: no cluster meets its band")
