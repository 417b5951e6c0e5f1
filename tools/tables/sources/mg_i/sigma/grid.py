"""Mg I photoionization cross sections: the grids of the frequency mesh.

The near-threshold Rydberg grid of every table (n* = (R / (nu_o +
1.071164e15 - nu))^(1/2) on 1.7525 + 0.01 j, its lowest points at their
stated heights), the grid of the 4s series, the shared meshes of the higher
limits (one priority per point, the same in every table), the fixed
heights between n* = 10 and the 3p limit, and the intervals of free columns
between two fixed ones that choose their points among them.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng, shapes
from tables.checks.cross_sections import ev_above
from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.mg_i.sigma.layout import GROUPS, LIMIT_OFFSET, R, Layout, layout

H_EV_S = P.H_EV_S
N0, DN, J_MAX, N_TOL = P.N_STAR_FIRST, P.N_STAR_STEP, P.N_STAR_J_MAX, P.N_STAR_TOL
# The 4s series: its limit above nu_o, its grid and its reach.
LIMIT_2, N0_2, N_MAX_2 = 2.092675e15, 1.8043, 7.93
# The limits above nu_o of the series whose meshes lie above the 3p limit
# (Mg II 4s-3d, 4p and the n = 4, 5 terms near 11.5 eV), highest first, with
# the phase of each mesh in n* and how close to its limit it reaches.
SERIES = ((2.797390e15, 0.0, 40.0), (2.781781e15, 0.0, 10.0), (2.417464e15, 0.0, 10.0),
          (2.143243e15, 0.0, 10.0), (LIMIT_2, N0_2, 10.0))
MIN_UPPER_STEP = 8e10
# The finest step of the mesh (absolute and relative to the frequency).
MIN_STEP, MIN_RATIO = 1e10, 1.1e-5
SPARSE_TOP_EV = 7.6
SPARSE_COLUMNS = 18
# The table of 10 to 17 that holds the most columns of the sparse stretch
# (the stated upper bound of their count).
SPARSE_MOST = {10: 39}
# Density (columns per unit of ln nu) of the grid region against the rest,
# before the stated counts are met.
WEIGHT_GRID = 3.0


def r7(x: float) -> float:
    return shapes.round_sig(x, 7)


def n_star(base: float, nu: float) -> float:
    return pi.n_star(nu, base + LIMIT_OFFSET, R)


def on_grid(base: float, nu: float) -> bool:
    """Whether a column at nu falls under the near-threshold grid rule."""
    return nu >= base and nu < base + LIMIT_OFFSET and n_star(base, nu) < 10.0


def _first_offsets() -> tuple[float, ...]:
    """The heights of the lowest grid points above nu_o as the tables hold
    them (they lie a little below the formula's, by 8e-5 of the height): m
    = 1 to 12 as stated, m = 1 to the seven digits of its stated step, m =
    13 and 14 by their stated steps."""
    out = [0.0, *P.GRID_FIRST_OFFSETS]
    out[1] = P.GRID_FIRST_STEP[58]
    for step in P.GRID_STEPS_4[len(out) - 1:]:
        out.append(out[-1] + step)
    return tuple(out)


FIRST_OFFSETS = _first_offsets()


def grid_nu(base: float, j: int) -> float:
    if j == 0:
        return base
    if j < len(FIRST_OFFSETS):
        return r7(base + FIRST_OFFSETS[j])
    return r7(pi.nu_at_n_star(N0 + DN * j, base + LIMIT_OFFSET, R))


@functools.cache
def grid_points(base: float) -> tuple[float, ...]:
    return tuple(grid_nu(base, j) for j in range(J_MAX + 1))


@functools.cache
def _ranks() -> tuple[dict, dict]:
    """One priority per point of the shared meshes (the same in every
    table): where two tables have room for a few of the same points, they
    keep the same ones, as the tables of one source do."""
    r = rng.stream("mg_i.sigma_vs_nu_K.mesh")
    grid = list(range(J_MAX + 1))
    r.shuffle(grid)
    upper = _upper_offsets()
    order = list(range(len(upper)))
    r.shuffle(order)
    return {j: i for i, j in enumerate(grid)}, {upper[m]: i for i, m in enumerate(order)}


@functools.cache
def _upper_offsets() -> tuple[float, ...]:
    """Heights above nu_o of the meshes above the 3p limit: the mesh of
    limit w from n* = 10 below limit w + 1 up to its own reach."""
    out = []
    lows = [pi.nu_at_n_star(10.0, lim, R) for lim, _, _ in SERIES[1:]] + [1.071169e15 + 5e9]
    for (lim, phase, reach), low in zip(SERIES, lows):
        n_lo = pi.n_star(low, lim, R)
        m = math.ceil((n_lo - phase) / 0.01 - 1e-9)
        while True:
            n = phase + 0.01 * m
            if n >= reach:
                break
            out.append(pi.nu_at_n_star(n, lim, R))
            m += 1
    # Where meshes meet or crowd below a limit, points closer than the
    # finest step of the upper mesh merge.
    kept = []
    for h in sorted(out):
        if not kept or h - kept[-1] >= MIN_UPPER_STEP:
            kept.append(h)
    return tuple(kept)


@functools.cache
def upper_points(base: float) -> tuple[tuple[float, int], ...]:
    """The shared upper meshes above `base`: (frequency, priority), descending."""
    _, rank = _ranks()
    return tuple(sorted(((r7(base + h), rank[h]) for h in _upper_offsets()), reverse=True))


def _best(cands: list[tuple[float, int]], n: int) -> list[float]:
    """n of the candidates: the first by priority where the gap is densely
    filled; spread evenly over it where only a few columns stand in it."""
    if n >= len(cands):
        return [f for f, _ in cands]
    if n > 24 and n > 0.15 * len(cands):
        return [f for f, _ in sorted(cands, key=lambda c: c[1])[:n]]
    cands = sorted(cands, reverse=True)
    idx = np.linspace(0, len(cands) - 1, n + 2)[1:-1]
    pick = sorted({int(round(i)) for i in idx})
    i = 0
    while len(pick) < n:
        if i not in pick:
            pick = sorted(pick + [i])
        i += 1
    return [cands[i][0] for i in pick]


def grid_j(base: float, nu: float) -> int:
    return round((n_star(base, nu) - N0) / DN)


def heights(L: Layout) -> list[float]:
    """The fixed heights above nu_o between n* = 10 and the limit at which
    the table holds a column."""
    k = L.k
    hs = [h for h, ks in P.UPPER_HEIGHTS.items() if k in ks] + [h for h, ks in P.BAND_TOP.items() if k in ks]
    if k in GROUPS["fixed_heights"]:
        hs = [1.0494e15, 1.071169e15]
    out = []
    for h in hs:
        f = r7(L.base + h)
        if any(b < f <= a for _, a, b in L.windows) or any(abs(f - g) <= 2e9 for g in L.nu.values()):
            continue
        out.append(f)
    return out


@functools.cache
def widest_ratio() -> tuple[int, int, float]:
    """Where the stated widest factor between neighbouring frequencies after
    window 1 (tables 50 to 63) stands: of the tables whose lowest points end
    in a column two grid steps above their gapless run, the one in which
    that point and a higher grid point stand closest to that factor keeps
    nothing between the two; the higher point takes the seven-digit
    frequency nearest to the factor times the lower one (well within the
    grid's tolerance). (table, j of the higher point, its frequency)."""
    want = 1.0 + P.MESH_RATIOS_50_63[1]
    best = None
    for k in P.GRID_STEPS_5_TABLES:
        js = P.GRID_LOWEST.get(k)
        if k not in GROUPS["coarse_ends"] or not js:
            continue
        base = layout(k).base
        lo = grid_nu(base, js[-1])
        for j in range(js[-1] + 1, J_MAX + 1):
            miss = abs(grid_nu(base, j) / lo - want)
            if best is None or miss < best[0]:
                best = (miss, k, j, r7(lo * want))
    return best[1:]


def _lowest_js(L: Layout) -> list[int]:
    """The stated lowest grid points j of the table, with the point above
    them that stands at the widest factor where this table holds it."""
    js = P.GRID_LOWEST.get(1 if L.k in P.EQUAL_TABLES else L.k)
    if not js:
        return []
    k, j, _ = widest_ratio()
    return [*js, j] if L.k == k else list(js)


def grid_lowest(L: Layout) -> dict[int, int]:
    """The columns of the stated lowest grid points: {column: j}."""
    js = _lowest_js(L)
    if not js:
        return {}
    start = L.threshold if L.nu[L.threshold] == L.base else L.threshold - 1
    js = [j for j in js if j or L.nu.get(start) == L.base]
    return {start - i: j for i, j in enumerate(js)}


def lowest_columns(L: Layout) -> dict[int, float]:
    """The columns of the lowest grid points, from the column of nu_o (or
    the one above the threshold where no column holds it) upward."""
    k, jw, fw = widest_ratio()
    return {c: fw if (L.k, j) == (k, jw) else grid_nu(L.base, j) for c, j in grid_lowest(L).items()}


def _forbidden(L: Layout) -> set[int]:
    """Grid points a free column may not take: those up to one above the
    stated lowest points, or not among them up to the stated reach."""
    k = 1 if L.k in P.EQUAL_TABLES else L.k
    js = _lowest_js(L)
    if not js:
        return set()
    top = max(max(js) + 1, P.GRID_LOWEST_UP_TO.get(k, 0))
    near = near_threshold(L)
    if near:
        return {j for j in range(NEAR_REACH) if j not in js and j not in near}
    return {j for j in range(top + 1) if j not in js}


# Tables whose mesh keeps, above its lowest grid points, every third point
# up to NEAR_REACH (the long stretches of every second or third point). The
# first of them stands two points above the lowest ones; the step to the
# next is the shortest whole number of points, at least NEAR_STRIDE, whose
# ratio reaches the least widest step stated below the last window, so that
# every table's widest step there lies within the stated bounds (the
# coarse end of table 29 stands on a grid of its own).
NEAR_THRESHOLD = (25, 27, 28, 30, 31, 32)
NEAR_REACH = 90
NEAR_STRIDE = max(P.NEAR_THRESHOLD_STRIDES[0])


def near_threshold(L: Layout) -> list[int]:
    if L.k not in NEAR_THRESHOLD:
        return []
    start = max(P.GRID_LOWEST[L.k]) + 2
    least = P.LOG_STEP_BELOW_WINDOWS[0]
    nxt = start + NEAR_STRIDE
    while math.log(grid_nu(L.base, nxt) / grid_nu(L.base, start)) < least:
        nxt += 1
    return [start, *range(nxt, NEAR_REACH, NEAR_STRIDE)]


def _gap(f: float) -> float:
    return max(MIN_STEP, MIN_RATIO * f)


class Interval:
    """A run of free columns between two fixed ones and the room for them."""

    def __init__(self, L: Layout, hi: float, lo: float, n: int):
        self.L, self.hi, self.lo, self.n = L, hi, lo, n
        base = L.base
        bad = _forbidden(L)
        js = range(J_MAX + 1)
        # A printed end on the grid takes its point (its stored value may
        # differ from the computed one in the last digit).
        ends = {grid_j(base, f) for f in (lo, hi) if on_grid(base, f)}
        pts = grid_points(base)
        self.grid = [f for j in js if j not in bad and j not in ends and lo < (f := pts[j]) < hi]
        self.heights = [f for f in heights(L) if lo < f < hi]
        self.free_lo = max(lo, base + 1.071169e15 + 5e9)
        self.sparse = 0
        if L.k in GROUPS["sparse"] and hi > self.free_lo:
            top = L.nu[L.threshold] + SPARSE_TOP_EV / H_EV_S
            band = base + 1.0494e15 + 5e9
            a, b = min(hi, top), max(lo, band)
            if a > b:
                whole = math.log(top / band)
                self.sparse = round(SPARSE_MOST.get(L.k, SPARSE_COLUMNS) * math.log(a / b) / whole)
                self.sparse_range = (b, a)
        room = hi > self.free_lo and (hi - self.free_lo) > 0
        self.open = room
        fixed = len(self.heights) + self.sparse
        self.max_grid = min(len(self.grid), n - fixed) if room else n - fixed
        self.min_grid = 0 if room else n - fixed
        if self.sparse and hi <= L.nu[L.threshold] + SPARSE_TOP_EV / H_EV_S:
            # Starting inside the sparse stretch, the interval holds above
            # the limit only the sparse columns; the rest lie on the grid.
            self.min_grid = self.max_grid
        e_grid = math.log(min(hi, base + 1.0383e15) / lo) if lo < base + 1.0383e15 else 0.0
        e_rest = math.log(hi / self.free_lo) if room else 0.0
        w = WEIGHT_GRID * e_grid
        nat = (n - fixed) * w / (w + e_rest) if w + e_rest > 0 else 0
        self.n_grid = min(max(round(nat), self.min_grid), self.max_grid)
        # Zones of a dense series, set by meshes() where the interval
        # meets one and used by zoned: (n* above which, n* below which,
        # share of points kept above, share kept below, length of the runs
        # of neighbouring points kept).
        self.zones = None

    def fill(self) -> list[float]:
        out = []
        g = self.grid
        if self.n_grid:
            rank, _ = _ranks()
            cands = [(f, rank[grid_j(self.L.base, f)]) for f in g]
            near = set(near_threshold(self.L))
            first = [c for c in cands if grid_j(self.L.base, c[0]) in near][:self.n_grid]
            rest = [c for c in cands if c not in first]
            if self.zones:
                out += zoned([f for f, _ in rest], self.n_grid, self.L.base, self.zones)
            else:
                out += [f for f, _ in first] + _best(rest, self.n_grid - len(first))
        out += self.heights
        rest = self.n - len(out)
        if rest:
            out += _upper(self, rest)
        out = _spaced(self, sorted(set(out), reverse=True))
        if len(out) != self.n or not all(self.lo < x < self.hi for x in out):
            raise ValueError(f"table {self.L.k}: {self.n} columns do not fit between {self.lo} and {self.hi}")
        return out


def _spaced(iv: Interval, out: list[float]) -> list[float]:
    """A modelled column off the near-threshold grid that stands closer to
    a neighbour than the finest step of the mesh moves to the middle of
    the room between its neighbours."""
    base = iv.L.base
    for i, x in enumerate(out):
        above = out[i - 1] if i else iv.hi
        below = out[i + 1] if i + 1 < len(out) else iv.lo
        gap = _gap(x)
        if on_grid(base, x) or (above - x >= gap and x - below >= gap):
            continue
        mid = r7(0.5 * (above + below))
        if above - mid >= gap and mid - below >= gap:
            out[i] = mid
    return out


def _upper(iv: Interval, n: int) -> list[float]:
    """n columns above the 3p limit: the sparse stretch, then the
    shared meshes of the higher limits, log-spaced above their reach."""
    L = iv.L
    out = []
    cands = [(f, p) for f, p in upper_points(L.base)
             if iv.free_lo < f < iv.hi - _gap(f) and f > iv.lo + _gap(f)]
    if iv.sparse:
        b, a = iv.sparse_range
        out += _best([c for c in cands if b < c[0] < a], min(iv.sparse, n))
        cands = [c for c in cands if c[0] >= a]
        n -= len(out)
    if n <= 0:
        return out
    take = _best(cands, n)
    out += take
    m = n - len(take)
    if m:
        # Where the meshes have no room left: each further column halves
        # the widest gap.
        pts = sorted(set(out) | {iv.hi, max(iv.lo, iv.free_lo)}, reverse=True)
        for _ in range(m):
            i = max(range(len(pts) - 1), key=lambda i: pts[i] - pts[i + 1])
            x = r7(0.5 * (pts[i] + pts[i + 1]))
            if not pts[i + 1] < x < pts[i]:
                raise ValueError(f"table {L.k}: no room for {m} columns below {iv.hi}")
            pts.insert(i + 1, x)
            out.append(x)
    return out


@functools.cache
def stated_ev(k: int) -> dict[int, float]:
    """The columns placed by their energy above the threshold column: each
    on the grid point whose energy, to the decimals stated, is the stated
    one (the nearest of them where several are)."""
    L = layout(k)
    t = L.nu[L.threshold]
    out = {}
    for c, ev, places in P.COLUMN_EV.get(k, []):
        fits = [f for f in grid_points(L.base) if ev_above(f, t, H_EV_S, places) == ev]
        if not fits:
            raise ValueError(f"table {k}: no grid point {ev} eV above the threshold column")
        out[c] = min(fits, key=lambda f: abs(H_EV_S * (f - t) - ev))
    return out


def movable(L: Layout, nu, c: int) -> bool:
    return c not in L.nu and c not in stated_ev(L.k) and on_grid(L.base, nu[c])


def zoned(cands: list[float], n: int, base: float, zones) -> list[float]:
    """n of the grid points `cands` (descending): a fixed share of those
    above n* = top and of those below n* = bottom, the rest spread over
    those between, each share laid evenly (every second point for one
    half); all of them evenly where the zones leave the middle too few or
    too many. Below n* = bottom the points are kept in runs of neighbours:
    the share of each block of `run` points is laid at the block's upper
    end."""
    top, bottom, p_top, p_bottom, run = zones
    ns = [n_star(base, f) for f in cands]
    m = len(cands)
    hi = [i for i in range(m) if ns[i] >= top]
    lo = [i for i in range(m) if ns[i] <= bottom]
    mid = m - len(hi) - len(lo)
    left = n - p_top * len(hi) - p_bottom * len(lo)
    if mid and 0.0 <= left <= mid:
        p = [p_top if ns[i] >= top else p_bottom if ns[i] <= bottom else left / mid for i in range(m)]
    else:
        p = [n / m] * m
    out, acc, i = [], 0.5, 0
    while i < m:
        size = run if ns[i] <= bottom else 1
        q = sum(p[i:i + size])
        take = math.floor(acc + q) - math.floor(acc)
        out += cands[i:i + min(take, size)]
        acc += q
        i += size
    # Rounding of the shares: the count is n.
    out = out[:n]
    kept = set(out)
    rest = [f for f in cands if f not in kept]
    return out + rest[:n - len(out)]
