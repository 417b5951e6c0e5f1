"""C II photoionization cross sections: the table that meets stated counts
(entries 25 and 26 of `c_ii_sigma_vs_nu_K`: its peaks, distinct values,
threefold peaks, tenfold jumps and flat tops) by a seeded local search over
its unprinted cross sections, on a head whose sigma nu^3 stays within its
printed bounds."""
from __future__ import annotations

import bisect
import math

from tables.sources.c_ii.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources.c_ii.sigma.grid import profile, r3, r6


HEAD_PRODUCT = (4.76745e29, 4.81025e29)  # the printed bounds, as five-digit roundings
# Model choices on single columns: a frequency placed inside a stretch, the
# rise to column 81, the neighbours of the three largest values (within ten
# times of them, the second and third largest no threefold peaks), and the
# jump set from its higher column though that is no threefold peak.
PLACED_FREQUENCIES = {228: 4.2e15}
RISE = {79: 2.3e-18, 80: 3.1e-18}
NEIGHBOURS_OF_LARGEST = {557: 2.5e-16, 559: 2.2e-16, 560: 1.5e-16, 563: 4.0e-16}
JUMP_FROM_ABOVE = {720}


def head_product_values(v):
    """The three-digit cross sections whose product with v^3 lies within the
    bounds of the head of entry 26."""
    a, b = HEAD_PRODUCT[0] / v ** 3, HEAD_PRODUCT[1] / v ** 3
    out = []
    for e in sorted({math.floor(math.log10(a)), math.floor(math.log10(b))}):
        lo, hi = max(100, math.floor(a / 10 ** (e - 2))), min(999, math.ceil(b / 10 ** (e - 2)))
        out += [x for x in (float(f"{k}e{e - 2}") for k in range(lo, hi + 1)) if a <= x <= b]
    return out


def head_grid():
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
                o = r6(r6(base) + d * photoionization.digit_unit(r6(base), 6))
                if abs(o - base) <= photoionization.digit_unit(o, 6) and head_product_values(o) and o not in new:
                    new[o] = path + [o]
        if c in cols:
            new = {o: p for o, p in new.items() if o == cols[c][0]}
        states = new
    return states[cols[77][0]]


def grid(rng):
    """Row 0 of entry 26: the head, then five stretches of clusters, each
    finest at its start, through the printed columns."""
    cols = P.COLUMNS_26
    nu = [None] * P.N_26
    nu[:78] = head_grid()
    pins = {c: f for c, (f, _) in cols.items() if c >= 78}
    pins[605], pins[606] = P.LARGEST_INNER_STEP_26[2]
    pins.update({c: r6(f) for c, f in PLACED_FREQUENCIES.items()})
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


def candidate(rng):
    """A first row pair of the counted table: the head on its grid with the
    cross sections nearest its sigma nu^3, a background with resonances
    below it, the printed and placed values set; (nu, sigma, {column:
    value that stays})."""
    nu = grid(rng)
    cols = P.COLUMNS_26
    n = P.N_26
    s = [None] * n
    for c in range(78):
        s[c] = min(head_product_values(nu[c]), key=lambda x: abs(x * nu[c] ** 3 - 4.789e29))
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
    fixed.update({c: r3(x) for c, x in RISE.items()})
    for c, x in fixed.items():
        s[c] = x
    return nu, s, fixed


class CountedRow:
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


def meet_counts(s, fixed, rng, limit=200000):
    """Row 1 of the counted table brought to its counts in place: the
    threefold peaks, tenfold jumps and flat tops set around their columns,
    then a seeded search moving one free value at a time (scaled, snapped to
    a value already in the row, or to its neighbours' mean) while the cost
    does not grow; the cost left (0 when every count is met)."""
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
        if b in P.THREEFOLD_PEAKS_26 or b in JUMP_FROM_ABOVE:
            put(a, s[b] / 12)
        elif a in P.THREEFOLD_PEAKS_26:
            put(b, s[a] / 12)
    # the neighbours of the three largest values within ten times of them,
    # the second and third largest not threefold peaks
    for c, v in NEIGHBOURS_OF_LARGEST.items():
        put(c, v)
    for (a, b), x in P.FLAT_TOPS_26:
        s[a - 1], s[b + 1] = r3(x * rng.uniform(0.6, 0.85)), r3(x * rng.uniform(0.6, 0.85))
    # the columns placed above stay; the search moves the others
    free = [c for c in range(78, len(s) - 1) if c not in fixed and c not in placed]
    row = CountedRow(s, fixed)
    cost = row.cost()
    for it in range(limit):
        if cost == 0:
            meet_counts.iterations = it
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
