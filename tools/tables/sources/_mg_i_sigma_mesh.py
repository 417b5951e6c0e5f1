"""Mg I photoionization cross sections: the frequency mesh of all tables.

Below the head every table stands on the energy mesh of its source,
measured from its base frequency nu_o:
- near the threshold, the Rydberg grid of the 3s -> np, nd ... series
  converging to Mg II 3p: n* = (R / (nu_o + 1.071164e15 - nu))^(1/2) on
  1.7525 + 0.01 j, j = 0 .. 824, up to n* = 10 (the lowest points as
  stated, then every second point or more);
- between n* = 10 and that limit, a few fixed heights above nu_o;
- above it, the grid of the series converging to Mg II 4s
  (n* on 1.8043 + 0.01 j below nu_o + 2.092675e15, up to n* = 7.93), sparse
  in the tables of the lowest terms between 4.45 and 7.6 eV above the
  threshold column;
- higher up, an irregular log-spaced mesh between the printed columns.
Every printed column stands where printed, and a column placed by its
energy above the threshold column on the grid point of that energy; the
number of grid columns of each table (the points it keeps, plus the
doubled window edges) is the stated count, or, where only the count of a group of tables is stated, a
share of it in proportion to the room the table has.
Where a dense series of resonances is described by its steps (tables 0 to
9) the grid is thinned by zones: a fixed share of the points just below
the limit, where the series crowd, and near the threshold, the rest spread
between; the steps stated exactly (the widest and finest of a stretch, a
median, a widening end) are then set by shifting single grid columns
within the grid's tolerance or modelled columns off it.
"""
from __future__ import annotations

import bisect
import functools
import math

import numpy as np

from tables import rng, shapes
from tables.checks_windows import ev_above
from tables.printed import mg_i_sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources._mg_i_sigma_layout import ENTRIES, GROUPS, LIMIT_OFFSET, R, STATED_FALLS, Layout, layout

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
def _grid(base: float) -> tuple[float, ...]:
    return tuple(grid_nu(base, j) for j in range(J_MAX + 1))


@functools.cache
def grid2_points(base: float) -> tuple[float, ...]:
    lam = base + LIMIT_2
    out = []
    for j in range(10000):
        n = N0_2 + 0.01 * j
        if n >= N_MAX_2:
            break
        out.append(r7(pi.nu_at_n_star(n, lam, R)))
    return tuple(out)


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


def _lowest(L: Layout) -> dict[int, float]:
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
        pts = _grid(base)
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
        # meets one and used by _zoned: (n* above which, n* below which,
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
                out += _zoned([f for f, _ in rest], self.n_grid, self.L.base, self.zones)
            else:
                out += [f for f, _ in first] + _best(rest, self.n_grid - len(first))
        out += self.heights
        rest = self.n - len(out)
        if rest:
            out += self._upper(rest)
        out = self._spaced(sorted(set(out), reverse=True))
        if len(out) != self.n or not all(self.lo < x < self.hi for x in out):
            raise ValueError(f"table {self.L.k}: {self.n} columns do not fit between {self.lo} and {self.hi}")
        return out

    def _spaced(self, out: list[float]) -> list[float]:
        """A modelled column off the near-threshold grid that stands closer to
        a neighbour than the finest step of the mesh moves to the middle of
        the room between its neighbours."""
        base = self.L.base
        for i, x in enumerate(out):
            above = out[i - 1] if i else self.hi
            below = out[i + 1] if i + 1 < len(out) else self.lo
            gap = _gap(x)
            if on_grid(base, x) or (above - x >= gap and x - below >= gap):
                continue
            mid = r7(0.5 * (above + below))
            if above - mid >= gap and mid - below >= gap:
                out[i] = mid
        return out

    def _upper(self, n: int) -> list[float]:
        """n columns above the 3p limit: the sparse stretch, then the
        shared meshes of the higher limits, log-spaced above their reach."""
        L = self.L
        out = []
        cands = [(f, p) for f, p in upper_points(L.base)
                 if self.free_lo < f < self.hi - _gap(f) and f > self.lo + _gap(f)]
        if self.sparse:
            b, a = self.sparse_range
            out += _best([c for c in cands if b < c[0] < a], min(self.sparse, n))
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
            pts = sorted(set(out) | {self.hi, max(self.lo, self.free_lo)}, reverse=True)
            for _ in range(m):
                i = max(range(len(pts) - 1), key=lambda i: pts[i] - pts[i + 1])
                x = r7(0.5 * (pts[i] + pts[i + 1]))
                if not pts[i + 1] < x < pts[i]:
                    raise ValueError(f"table {L.k}: no room for {m} columns below {self.hi}")
                pts.insert(i + 1, x)
                out.append(x)
        return out


# Where the widest step of the meshes of tables 10 to 17 ends: this far
# above the threshold column (eV), on the shared mesh above the 3p limit.
WIDEST_LOW_EV = 5.25


def _widest(L: Layout) -> dict[int, float]:
    """The two columns of the stated widest step: the lower one on the
    shared mesh near WIDEST_LOW_EV above the threshold column, the upper
    one the step above it."""
    k, c, step = P.WIDEST_STEP
    if L.k != k:
        return {}
    want = L.nu[L.threshold] + WIDEST_LOW_EV / H_EV_S
    low = min((f for f, _ in upper_points(L.base)), key=lambda f: abs(f - want))
    return {c: r7(low + step), c + 1: low}


@functools.cache
def _stated_ev(k: int) -> dict[int, float]:
    """The columns placed by their energy above the threshold column: each
    on the grid point whose energy, to the decimals stated, is the stated
    one (the nearest of them where several are)."""
    L = layout(k)
    t = L.nu[L.threshold]
    out = {}
    for c, ev, places in P.COLUMN_EV.get(k, []):
        fits = [f for f in _grid(L.base) if ev_above(f, t, H_EV_S, places) == ev]
        if not fits:
            raise ValueError(f"table {k}: no grid point {ev} eV above the threshold column")
        out[c] = min(fits, key=lambda f: abs(H_EV_S * (f - t) - ev))
    return out


def _fixed(L: Layout, head_nu: list[float]) -> list[float | None]:
    nu: list[float | None] = [None] * L.n
    nu[:len(head_nu)] = head_nu
    for c, f in {**_lowest(L), **_widest(L), **_stated_ev(L.k), **L.nu}.items():
        nu[c] = f
    return nu


def _intervals(L: Layout, nu) -> list[tuple[int, int, Interval]]:
    fixed = [c for c in range(L.head_end, L.threshold + 1) if nu[c] is not None]
    return [(a, b, Interval(L, nu[a], nu[b], b - a - 1)) for a, b in zip(fixed, fixed[1:]) if b - a > 1]


def grid_columns(L: Layout, nu) -> int:
    return sum(1 for c in range(L.n) if nu[c] is not None and on_grid(L.base, nu[c]))


def _meet(parts: list[Interval], delta: int) -> int:
    """Move delta grid columns between the intervals within their room;
    the part left unmet."""
    step = 1 if delta > 0 else -1
    while delta:
        moved = False
        for p in parts:
            if delta and p.min_grid <= p.n_grid + step <= p.max_grid:
                p.n_grid += step
                delta -= step
                moved = True
        if not moved:
            break
    return delta


@functools.cache
def meshes(heads: tuple) -> dict[int, list[float]]:
    """Row 0 of every table (heads: (k, head frequencies) pairs)."""
    heads = dict(heads)
    plan = {}
    for k in ENTRIES:
        if k in P.EQUAL_TABLES[1:]:
            continue
        L = layout(k)
        nu = _fixed(L, heads[k])
        parts = _intervals(L, nu)
        fixed = grid_columns(L, nu)
        plan[k] = (L, nu, parts, fixed)

    def total(k):
        _, _, parts, fixed = plan[k]
        return fixed + sum(p.n_grid for _, _, p in parts)

    # Stated counts per table.
    for k, points in P.GRID_POINTS.items():
        want = points + 2 * sum(1 for _, a, b in plan[k][0].windows if on_grid(plan[k][0].base, b))
        left = _meet([p for _, _, p in plan[k][2]], want - total(k))
        if left:
            raise ValueError(f"table {k}: {left} grid columns short of {want}")
    # Counts of groups: tables 0 to 17, and the tables from 25 on (the rest
    # of the grid columns).
    group_a = [k for k in plan if k in GROUPS["grid_count"]]
    group_b = [k for k in plan if k in GROUPS["grid_rest"]]
    members = {k: len(P.EQUAL_TABLES) if k == P.EQUAL_TABLES[0] else 1 for k in plan}
    want_a = P.GRID_COLUMNS_0_17
    want_all = P.GRID_COLUMNS
    stated = sum(total(k) for k in P.GRID_POINTS)
    for group, want in ((group_a, want_a), (group_b, want_all - want_a - stated)):
        for _ in range(200):
            have = sum(members[k] * total(k) for k in group)
            delta = want - have
            if not delta:
                break
            # One column at a time from the tables with the most room; the
            # shared table of 3s3p 3P counts three times.
            order = sorted(group, key=lambda k: -sum(p.max_grid - p.n_grid if delta > 0 else p.n_grid - p.min_grid
                                                      for _, _, p in plan[k][2]))
            for k in order:
                if abs(delta) < members[k]:
                    continue
                d = 1 if delta > 0 else -1
                if _meet([p for _, _, p in plan[k][2]], d) == 0:
                    delta -= d * members[k]
                    if not delta:
                        break
        if sum(members[k] * total(k) for k in group) != want:
            raise ValueError(f"grid columns of tables {group[0]}..{group[-1]}: not {want}")
    series = {k: (P.DENSE_SERIES[k], SERIES_ZONES[k]) for k in P.DENSE_SERIES}
    series.update({k: (falls["series"], GROUND_ZONES) for k, falls in STATED_FALLS.items()})
    for k, ((a, b), zones) in series.items():
        for x, y, p in plan[k][2]:
            if y > a and x < b:
                p.zones = zones
    out, free = {}, {}
    for k, (L, nu, parts, _) in plan.items():
        free[k] = []
        for a, b, p in parts:
            nu[a + 1:b] = p.fill()
            hs = set(p.heights)
            free[k] += [c for c in range(a + 1, b) if nu[c] not in hs]
        out[k] = nu
    for k in P.DENSE_SERIES:
        _check_series_medians(k, out[k])
    for k in GROUPS["sparse"]:
        _open_last_steps(plan[k][0], out[k])
    for k, falls in STATED_FALLS.items():
        _stated_falls(plan[k], out[k], free, falls)
    layouts = {k: plan[k][0] for k in plan}
    _apart(out, free, layouts)
    for entries, partners, spans, bounds in share_groups(layouts):
        _own(out, free, layouts, entries, partners, spans, sum(bounds) / 2)
    _narrow(out, free, layouts)
    _series_meshes(out, free, layouts)
    _mesh_step_extremes(out, free, layouts)
    # the widest fall of the meshes of 18 to 24, on the near-threshold grid of one of them
    k = widest_fall_table()
    L, nu = plan[k][0], out[k]
    first = min(c for c in range(L.head_end + 1, L.threshold + 1) if on_grid(L.base, nu[c]))
    _widest_fall(L, nu, plan[k][2], first, L.threshold, P.MESH_STEPS_18_24[1])
    return out


def widest_fall_table() -> int:
    """The table of 18 to 24 that holds the widest fall of their meshes: of
    those with no zero window on the near-threshold grid, the one that
    keeps the fewest of its points (where the grid is sparsest, a fall
    between two kept points is widest)."""
    def clear(k):
        L = layout(k)
        return not any(on_grid(L.base, b) for _, _, b in L.windows)
    return min((k for k in range(18, 25) if clear(k)), key=lambda k: P.GRID_POINTS[k])


def _mesh_step_extremes(rows, free, layouts):
    """Tables 33 to 40: the least and the widest fall of their meshes as
    stated, each in one table: the column after the first mesh column of one
    table moves up to the least fall below it; the two columns of another
    table's widest fall move apart (the lower one down, then the upper one
    up, each short of its other neighbour) to the widest fall."""
    lo, hi = P.MESH_STEPS_33_40
    k = P.MESH_STEP_EXTREMES_33_40["least"]
    L, nu = layouts[k], rows[k]
    a = P.MESH_START.get(k, 78)
    if a + 1 not in free[k] or nu[a] - lo - nu[a + 2] < lo:
        raise ValueError(f"table {k}: no room for a fall of {lo} below column {a}")
    nu[a + 1] = r7(nu[a] - lo)
    k = P.MESH_STEP_EXTREMES_33_40["widest"]
    L, nu = layouts[k], rows[k]
    a = P.MESH_START.get(k, 78)
    j = max(range(a, L.threshold), key=lambda c: nu[c] - nu[c + 1])
    # the upper column of the widest fall moves up to the stated width above
    # the lower one, pushing the modelled columns above it up where they
    # would stand closer than a few 1e12 s-1
    new = r7(nu[j + 1] + 0.99 * hi)
    c = j
    while True:
        if c not in free[k] or c <= a:
            raise ValueError(f"table {k}: no room to widen the fall below column {j}")
        nu[c] = new
        if nu[c - 1] - new >= 5e12:
            break
        new = r7(new + 5e12)
        c -= 1


# "About" a stated narrowest step: within this factor of it.
ABOUT = 1.25


def narrow_span(L: Layout) -> tuple[int, int]:
    """The columns (first, last) over which the narrowest step is stated:
    the mesh of tables 25 to 32, from window 1's fourth column in the
    later tables, to the threshold column."""
    first = L.windows[0][0] + 3 if L.k in GROUPS["window_mesh"] else P.MESH_START.get(L.k, L.head_end + 1)
    return first, L.threshold


def _narrow(rows, free, layouts):
    """Where a table's narrowest step (ln of the ratio of neighbours) is
    wider than stated, a narrow resonance is resolved by one column more
    closely: the modelled column off the grid whose step to the column
    below is the narrowest moves down to the stated ratio above it, on a
    frequency no other table holds."""
    held = {f for nu in rows.values() for f in nu}
    for k, want in P.NARROWEST_LOG_STEP.items():
        L, nu = layouts[k], rows[k]
        a, b = narrow_span(L)
        r = [math.log(nu[c] / nu[c + 1]) for c in range(a, b) if nu[c] > nu[c + 1]]
        if min(r) <= want * ABOUT:
            continue
        cols = [c for c in free[k] if a < c < b - 1 and not on_grid(L.base, nu[c])
                and nu[c - 1] > nu[c] > nu[c + 1] > nu[c + 2]]
        for c in sorted(cols, key=lambda c: nu[c] / nu[c + 1]):
            unit = 10.0 ** (math.floor(math.log10(nu[c + 1])) - 6)
            g = r7(nu[c + 1] * math.exp(want))
            while math.log(g / nu[c + 1]) < want:
                g = r7(g + unit)
            if g in held or math.log(nu[c - 1] / g) < want:
                continue
            nu[c] = g
            held.add(g)
            break
        else:
            raise ValueError(f"table {k}: no column for a step of {want}")
    _smallest_ratio(rows, free, layouts, held)


# The table of 51 to 63 that holds the smallest factor between neighbours of
# tables 50 to 63 (its narrowest step, set where a seven-digit frequency can
# hold it).
SMALLEST_RATIO_TABLE = 53


def smallest_ratio_span(want: float) -> tuple[float, float]:
    """The factors that are `want` at its eight digits and no smaller."""
    return want, want + 5e-8


def _smallest_ratio(rows, free, layouts, held):
    k = SMALLEST_RATIO_TABLE
    L, nu = layouts[k], rows[k]
    lo, hi = smallest_ratio_span(P.MESH_SMALLEST_RATIO_50_63)
    a, b = narrow_span(L)
    for c in sorted(free[k], key=lambda c: nu[c] / nu[c + 1]):
        if not (a < c < b - 1 and not on_grid(L.base, nu[c]) and nu[c - 1] > nu[c] > nu[c + 1]):
            continue
        unit = 10.0 ** (math.floor(math.log10(nu[c + 1])) - 6)
        m = math.ceil((lo - 1.0) * nu[c + 1] / unit - 1e-9)
        g = r7(nu[c + 1] + m * unit)
        if not lo <= g / nu[c + 1] < hi or g in held or nu[c - 1] / g < hi:
            continue
        nu[c] = g
        held.add(g)
        return
    raise ValueError(f"table {k}: no column for a factor of {lo}")


# The stretch above the threshold column (eV) whose steps the last columns
# of tables 10 to 17 keep within the stated bounds.
LAST_STRETCH_EV = 1.0


def _even_last_runs(L: Layout, nu, top: float, most: float):
    """A run of free grid columns reaching into the last stretch that holds
    a step wider than the stated widest spreads evenly (in frequency) over
    the grid between the fixed columns around it."""
    fixed = [c for c in range(L.head_end + 1, L.threshold + 1)
             if c == L.threshold or not _movable(L, nu, c)]
    for a, b in zip(fixed, fixed[1:]):
        if b - a < 2 or nu[b] > top or max(nu[c] - nu[c + 1] for c in range(a, b)) <= most:
            continue
        # Grid points from the highest down; each column leaves room for
        # the ones below it.
        pts = sorted((f for f in _grid(L.base) if nu[b] < f < nu[a]), reverse=True)
        m = b - a - 1
        out = []
        for i in range(1, m + 1):
            want = nu[a] - (nu[a] - nu[b]) * i / (m + 1)
            left = [f for f in pts if not out or f < out[-1]]
            out.append(min(left[:len(left) - (m - i)], key=lambda f: abs(f - want)))
        nu[a + 1:b] = out


def _open_last_steps(L: Layout, nu):
    """Near the threshold the grid points stand closer together the higher
    they lie; where two neighbouring columns within LAST_STRETCH_EV of the
    threshold column stand closer than the stated least step, the upper
    one moves up the grid, one point at a time, while it stays below its
    upper neighbour."""
    t = nu[L.threshold]
    least, most = (e / H_EV_S for e in P.LAST_STEPS_EV)
    top = t + LAST_STRETCH_EV / H_EV_S
    _even_last_runs(L, nu, top, most)
    for c in range(L.threshold - 1, L.head_end, -1):
        if nu[c] > top:
            break
        if nu[c] - nu[c + 1] >= least or not _movable(L, nu, c):
            continue
        j = grid_j(L.base, nu[c])
        while j < J_MAX and nu[c] - nu[c + 1] < least:
            f = grid_nu(L.base, j + 1)
            if f >= nu[c - 1]:
                break
            nu[c], j = f, j + 1
        if nu[c] - nu[c + 1] < least:
            raise ValueError(f"table {L.k}: no room to open the step below column {c}")


# The zones (see _zoned) of a dense series whose falls are stated, and the
# finest shift of a grid column (in n*) made to set its widest and its
# median fall.
GROUND_ZONES = (6.4, 0.0, 0.71, 0.5, 1)
SHIFT = 0.9 * N_TOL


def _shift(base: float, f: float) -> float:
    """How far (s-1) a column at f may move and stay on its grid point."""
    return SHIFT * 2.0 * R / n_star(base, f) ** 3


def _stated_falls(plan, nu, free, falls):
    """The mesh of a table whose falls are stated: its dense series thinned
    by zones, its widest and its median fall set, the widest and the finest
    fall of the stretch above the junction set, and the last falls
    widening. The columns so placed keep their frequencies (no later move)."""
    L, _, parts, _ = plan
    (a, b), hi = falls["series"], falls["steps"][falls["series"]][1]
    _widest_fall(L, nu, parts, a, b, hi)
    _median_fall(L, nu, a, b, falls["median"])
    (a, b), (lo, hi) = falls["upper"], falls["steps"][falls["upper"]]
    _upper_falls(L, nu, a, b, lo, hi)
    first, least, _ = falls["widening"]
    _widening(L, nu, first, least)
    free[L.k] = [c for c in free[L.k] if c < P.MESH_START[L.k]]


def _movable(L: Layout, nu, c: int) -> bool:
    return c not in L.nu and c not in _stated_ev(L.k) and on_grid(L.base, nu[c])


def _widest_fall(L: Layout, nu, parts, a: int, b: int, size: float):
    """The series' widest fall, exactly `size`: from a modelled grid column
    down to the grid point that lies within a column's shift of `size`
    below it (shifted onto it); the columns between move to the free grid
    points of their interval that stand highest."""
    best = None
    for x, y, _ in parts:
        if not (y > a and x < b):
            continue
        pts = [f for f in _grid(L.base) if nu[y] < f < nu[x]]
        for c in range(x + 1, y):
            if not _movable(L, nu, c):
                continue
            i = bisect.bisect_left(pts, nu[c] - size)
            for f in pts[max(i - 1, 0):i + 1]:
                d = f - (nu[c] - size)
                if f < nu[c] and abs(d) <= _shift(L.base, f):
                    # Fewest columns moved first, then the smallest shift.
                    key = (sum(1 for v in nu[x + 1:y] if f - d <= v < nu[c]), abs(d))
                    if best is None or key < best[0]:
                        best = (key, x, y, c, d, f)
    if best is None:
        raise ValueError(f"table {L.k}: no grid point {size} below a column of its series")
    _, x, y, c, d, f = best
    low = r7(f - d)
    inner = [v for v in nu[x + 1:y] if not low <= v < nu[c]]
    taken = set(inner)
    spare = sorted((g for g in _grid(L.base) if nu[y] < g < nu[x] and g not in taken
                    and not low <= g <= nu[c]), reverse=True)
    keep = inner + [low] + spare[:y - x - 2 - len(inner)]
    nu[x + 1:y] = sorted(keep, reverse=True)
    falls = -np.diff(nu[a:b + 1])
    if falls.max() != size or (falls == size).sum() != 1:
        raise ValueError(f"table {L.k}: widest fall {falls.max()} of its series, not {size}")


def _median_fall(L: Layout, nu, a: int, b: int, want: float):
    """Set the median fall of the series to `want` (to its three digits) by
    shifting grid columns: the column below the median fall moves down
    when it is short of it, the one above moves up when it is beyond."""
    for _ in range(60):
        falls = -np.diff(nu[a:b + 1])
        i = int(np.argsort(falls, kind="stable")[len(falls) // 2])
        m = float(falls[i])
        if shapes.round_sig(m, 3) == want:
            return
        d = want - m
        for c, sign in ((a + i + 1, -1.0), (a + i, 1.0)):
            if _movable(L, nu, c) and abs(d) <= _shift(L.base, nu[c]) and nu[c - 1] > nu[c] + sign * d > nu[c + 1]:
                nu[c] = r7(nu[c] + sign * d)
                break
        else:
            raise ValueError(f"table {L.k}: median fall {m} of its series, not {want}")
    raise ValueError(f"table {L.k}: median fall of its series does not settle at {want}")


def _upper_falls(L: Layout, nu, a: int, b: int, least: float, widest: float):
    """The stretch from column a to b above the 3p limit: its widest fall
    where its columns stand widest apart (the modelled columns after it
    spread evenly down to the next fixed one), its finest one inside the
    narrowest of its modelled resonances."""
    fixed = set(L.nu)
    best = None
    for c in range(a, b):
        m = 2
        while c + m <= b and all(c + i not in fixed for i in range(1, m)):
            rest = nu[c] - nu[c + m] - widest
            if rest >= (m - 1) * 4 * least:
                if best is None or m < best[1] or (m == best[1] and nu[c] - nu[c + 1] > nu[best[0]] - nu[best[0] + 1]):
                    best = (c, m)
                break
            m += 1
    if best is None:
        raise ValueError(f"table {L.k}: no room for a fall of {widest} in columns {a} to {b}")
    c, m = best
    nu[c + 1] = r7(nu[c] - widest)
    for i in range(2, m):
        nu[c + i] = r7(nu[c + 1] - (nu[c + 1] - nu[c + m]) * (i - 1) / (m - 1))
    cols = sorted((c for c in range(a + 1, b) if c not in fixed and not c - 1 <= best[0] + m
                   and nu[c - 1] - nu[c + 1] > 3 * least), key=lambda c: nu[c - 1] - nu[c])
    if cols:
        c = cols[0]
        nu[c] = r7(nu[c - 1] - least)
    falls = -np.diff(nu[a:b + 1])
    if falls.max() != widest or falls.min() != least:
        raise ValueError(f"table {L.k}: falls {falls.min()} to {falls.max()} in columns {a} to {b}")


def _widening(L: Layout, nu, first: int, least: float):
    """The last falls widen from `least` (column first to first + 1) up to
    the fixed falls at the threshold: columns first and first + 1 take the
    highest pair of grid points one to four points apart whose distance
    lies within two shifts of `least` (each moved by half the difference),
    below them columns on the grid whose falls grow geometrically up to the
    fixed ones, above them the free grid points spread evenly."""
    t = L.threshold
    last_free = max(c for c in range(first, t) if c not in L.nu)
    top = max(c for c in range(L.head_end, first) if c in L.nu)
    pts = sorted((f for f in _grid(L.base) if nu[last_free + 1] < f < nu[top]), reverse=True)
    # The pair: the highest that leaves room above it for the columns up to
    # the fixed one.
    need_above = first - top - 1
    pair = None
    for i in range(need_above, len(pts)):
        for g in (1, 2, 3, 4):
            if i + g < len(pts) and abs(pts[i] - pts[i + g] - least) <= 2 * _shift(L.base, pts[i]):
                pair = (i, i + g)
                break
        if pair:
            break
    if pair is None:
        raise ValueError(f"table {L.k}: no grid pair {least} apart")
    # Both columns shift by half the difference.
    d = pts[pair[0]] - pts[pair[1]] - least
    hi_f = r7(pts[pair[0]] - d / 2)
    lo_f = r7(hi_f - least)
    # Above: evenly among the free points.
    above = pts[:pair[0]]
    chosen = [above[round(i * (len(above) - 1) / max(need_above - 1, 1))] for i in range(need_above)]
    nu[top + 1:first] = chosen
    nu[first], nu[first + 1] = hi_f, lo_f
    # Below: falls growing from least to the first fixed fall below, each
    # column on the grid point nearest a geometric growth; the ratio is the
    # one that fills the room, or the nearest that keeps the growth.
    k = last_free - first - 1
    end = nu[last_free + 1]
    below = [f for f in pts if end < f < lo_f]

    def place(q):
        pos, x = [], lo_f
        for i in range(1, k + 1):
            x -= least * q ** i
            pos.append(min(below, key=lambda f: abs(f - x)))
        falls = -np.diff([hi_f, lo_f] + pos + [nu[c] for c in range(last_free + 1, t + 1)])
        return pos, len(set(pos)) == k and bool(np.all(np.diff(falls) > 0))

    span = lo_f - end
    qa, qb = 1.0, 10.0
    for _ in range(80):
        q = 0.5 * (qa + qb)
        qa, qb = (q, qb) if sum(least * q ** i for i in range(1, k + 2)) < span else (qa, q)
    for dq in sorted(np.arange(-0.3, 0.3001, 0.005), key=abs):
        pos, ok = place(q + dq)
        if ok and q + dq > 1.0:
            nu[first + 2:last_free + 1] = pos
            return
    raise ValueError(f"table {L.k}: the last falls do not widen")


def series_thirds(k: int) -> tuple[tuple[int, int], tuple[int, int]]:
    """The first and the last third of the columns of table k's dense
    series: ((first, last), (first, last)), inclusive."""
    a, b = P.DENSE_SERIES[k]
    m = (b - a + 1) // 3
    return (a, a + m - 1), (b - m + 1, b)


def _third_medians(k: int, nu) -> list[float]:
    return [float(np.median(-np.diff(nu[a:b + 1]))) for a, b in series_thirds(k)]


# The zones of each dense series (see _zoned): the n* above which and the
# n* below which the grid keeps a fixed share of its points, those shares,
# and the length of the runs of neighbouring points kept below. Chosen so
# that the median steps over the first and the last third of the series lie
# inside the stated bounds with room to spare.
SERIES_ZONES = {1: (9.4, 3.3, 0.5, 1.0, 1), 4: (9.2, 3.6, 0.5, 1.0, 1), 5: (9.8, 0.0, 0.5, 0.67, 1),
                6: (9.2, 3.6, 0.55, 0.6, 6), 7: (9.4, 3.6, 0.55, 1.0, 1), 8: (9.0, 3.3, 0.6, 1.0, 6),
                9: (9.0, 3.3, 0.6, 1.0, 6)}
# Margin kept inside the bounds on the median steps, for the later moves
# of single columns by a unit of their last digit.
SERIES_MARGIN = 1.03


def _zoned(cands: list[float], n: int, base: float, zones) -> list[float]:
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


def _check_series_medians(k: int, nu):
    """The median steps over the first and the last third of table k's
    dense series, once its grid is thinned by zones, lie inside the stated
    bounds with SERIES_MARGIN to spare."""
    got = _third_medians(k, nu)
    if not all(lo * SERIES_MARGIN <= m <= hi / SERIES_MARGIN for m, (lo, hi) in zip(got, P.SERIES_STEP_MEDIANS)):
        raise ValueError(f"table {k}: median steps {got} of its series outside {P.SERIES_STEP_MEDIANS}")


def mesh_span(L: Layout) -> list[int]:
    """[first mesh column, threshold column]."""
    return [P.MESH_START.get(L.k, L.head_end + 1), L.threshold]


def base_span(L: Layout) -> list[int]:
    """[first column after the head, base column]."""
    return [L.head_end + 1, L.threshold if L.nu[L.threshold] == L.base else L.threshold - 1]


def share_groups(layouts: dict[int, Layout]):
    """(entries, partners, spans, (min, max)) of the stated shares of
    columns at offsets that other tables hold too."""
    every = sorted(layouts)
    a = [k for k in every if k in GROUPS["sparse"]]
    b = [k for k in every if k in GROUPS["series_lattice"]]
    yield a, every, {k: mesh_span(layouts[k]) for k in every}, P.SHARED_OFFSETS_10_17
    yield b, b, {k: base_span(layouts[k]) for k in b}, P.SHARED_OFFSETS_41_50


def _shares(rows, entries, partners, spans) -> dict[int, tuple[float, np.ndarray]]:
    offs = {k: np.array(rows[k][spans[k][0]:spans[k][1] + 1]) - rows[k][spans[k][1]] for k in partners}
    out = {}
    for k in entries:
        others = np.sort(np.concatenate([offs[o] for o in partners if o != k]))
        i = np.searchsorted(others, offs[k])
        d = np.minimum(np.abs(others[np.clip(i, 0, len(others) - 1)] - offs[k]),
                       np.abs(others[np.clip(i - 1, 0, len(others) - 1)] - offs[k]))
        hit = d <= P.SHARED_OFFSET_TOL
        out[k] = (100.0 * hit.mean(), hit)
    return out


def _lower_shares(rows, entries, partners, spans, target, rounds, move):
    """Up to `rounds` times: for each table of `entries` whose share of
    offsets held by `partners` is above `target`, let `move(k, hit, first,
    need)` move up to `need` of its shared columns (True if any moved).
    Shares are measured once per round; stop after a round that moves none."""
    for _ in range(rounds):
        shares = _shares(rows, entries, partners, spans)
        moved = False
        for k in entries:
            share, hit = shares[k]
            need = int(math.ceil((share - target) / 100.0 * len(hit)))
            if need > 0 and move(k, hit, spans[k][0], need):
                moved = True
        if not moved:
            break


def _own(rows, free, layouts, entries, partners, spans, target):
    """Where a table shares more of its offsets with the others than its
    source does, move some of its modelled columns above the 3p limit a
    third of the way to their upper neighbour, off the shared mesh."""
    def move(k, hit, first, need):
        moved = False
        L, nu = layouts[k], rows[k]
        cols = [c for c in free[k] if first <= c <= spans[k][1] and hit[c - first]
                and not on_grid(L.base, nu[c]) and nu[c + 1] < nu[c] < nu[c - 1]]
        cols = cols[::max(1, len(cols) // max(need, 1))][:need]
        for c in cols:
            g = r7(nu[c] + (nu[c - 1] - nu[c]) / 3.0)
            if nu[c + 1] < g < nu[c - 1]:
                nu[c] = g
                moved = True
        return moved

    _lower_shares(rows, entries, partners, spans, target, 6, move)


def _apart(rows: dict[int, list[float]], free: dict[int, list[int]], layouts: dict[int, Layout]):
    """Move a modelled frequency that another table holds too by a unit or
    two of its last digit (staying in order and on its grid), so that
    tables share only printed frequencies."""
    held: dict[float, int] = {}
    for k, nu in rows.items():
        for f in nu:
            held[f] = held.get(f, 0) + 1
    for k in sorted(rows):
        nu, L = rows[k], layouts[k]
        for c in free[k]:
            f = nu[c]
            if held.get(f, 0) < 2:
                continue
            u = 10.0 ** (math.floor(math.log10(f)) - 6)
            for d in (1, -1, 2, -2, 3, -3):
                g = r7(f + d * u)
                if held.get(g) or not nu[c + 1] < g < nu[c - 1]:
                    continue
                if on_grid(L.base, f) != on_grid(L.base, g):
                    continue
                if on_grid(L.base, g):
                    n = n_star(L.base, g)
                    if abs(n - (N0 + DN * round((n - N0) / DN))) > 0.6 * N_TOL:
                        continue
                held[f] -= 1
                held[g] = 1
                nu[c] = g
                break


# Tables 41 to 50: the series below windows 1 to 5 on the meshes of their
# limits. Each limit's mesh has one phase in n* for all eight tables (that
# of their window edges), so the tables keep sharing offsets; a printed
# column off the phase is met by spreading its misfit over the neighbouring
# pairs, at most this much of a spacing each.
MESH_SPREAD = 0.15


def _phase(values: list[float]) -> float:
    """The common phase (in spacings, 0 to 1) of points near one phase."""
    ang = np.angle(np.mean(np.exp(2j * np.pi * np.asarray(values))))
    return float(ang / (2 * np.pi)) % 1.0


def series_spans(L: Layout) -> list[tuple[int, int, float]]:
    """(first column, last column, limit frequency) of series 1 to 5 of a
    table of 41 to 50, and of series 6 down to the base column."""
    w = [c for c, _, _ in L.windows]
    base_col = max(c for c in range(L.n) if L.nu.get(c) == L.base) if L.base in L.nu.values() else L.threshold
    ends = w[1:] + [base_col]
    return [(w[i] + 3, ends[i], L.base + P.MESH_LIMITS_41_50[i]) for i in range(6)]


def _series_meshes(rows, free, layouts):
    ks = [k for k in sorted(rows) if k in GROUPS["series_lattice"]]
    held: dict[float, int] = {}
    for nu in rows.values():
        for f in nu:
            held[f] = held.get(f, 0) + 1
    phases = []
    for w in range(5):
        us = []
        for k in ks:
            first, _, lim = series_spans(layouts[k])[w]
            us.append(pi.n_star(rows[k][first], lim, R) / 0.01)
        phases.append(_phase(us))
    for k in ks:
        L, nu = layouts[k], rows[k]
        movable = set(free[k])
        for w, (first, last, lim) in enumerate(series_spans(L)[:5]):
            phi = phases[w]
            u = {c: pi.n_star(nu[c], lim, R) / 0.01 for c in range(first, last + 1)}
            fixed = [c for c in range(first, last + 1) if c not in movable or c in (first, last)]
            for c, m in P.MESH_EXCEPT_41_50.get(k, {}).items():
                if first <= c < last and c in movable:
                    # the stated pair off the mesh: its upper column that many
                    # spacings above the lower
                    nu[c] = r7(pi.nu_at_n_star((u[c + 1] + m) * 0.01, lim, R))
                    u[c] = pi.n_star(nu[c], lim, R) / 0.01
                    fixed = sorted(set(fixed) | {c})
            for a, b in zip(fixed, fixed[1:]):
                r = b - a - 1
                if r <= 0:
                    continue
                lat = lambda x: math.floor(x - phi) + phi      # lattice point at or below x
                hi, lo = u[a] - 0.5, u[b] + 0.5
                pts = []
                p = lat(hi)
                while p > lo:
                    pts.append(p)
                    p -= 1.0
                if len(pts) < r:
                    raise ValueError(f"table {k}: series {w + 1} has no room for {r} columns below column {a}")
                # nearest lattice points of the present columns, in order, each
                # leaving room for those below it
                chosen, i0 = [], 0
                for i, c in enumerate(range(a + 1, b)):
                    left = pts[i0:len(pts) - (r - i - 1)]
                    j = min(range(len(left)), key=lambda j: abs(left[j] - u[c]))
                    chosen.append(left[j])
                    i0 += j + 1
                # misfits of the fixed ends against the lattice, spread
                d_a = u[a] - round(u[a] - phi) - phi
                d_b = u[b] - round(u[b] - phi) - phi
                if b in P.MESH_EXCEPT_41_50.get(k, {}):
                    # the misfit of a column set off the mesh goes to the pair below it
                    d_b = 0.0 if abs(d_b) <= P.MESH_TOL_41_50 * 0.75 else d_b
                shift = [0.0] * r
                for d, order in ((d_a, range(r)), (d_b, range(r - 1, -1, -1))):
                    m = max(0, math.ceil(abs(d) / MESH_SPREAD) - 1) if abs(d) > P.MESH_TOL_41_50 * 0.75 else 0
                    m = min(m, r)
                    for t, i in enumerate(list(order)[:m]):
                        shift[i] += d * (m - t) / (m + 1)
                for i, c in enumerate(range(a + 1, b)):
                    n = (chosen[i] + shift[i]) * 0.01
                    f = r7(pi.nu_at_n_star(n, lim, R))
                    if held.get(f) and f != nu[c]:
                        unit = 10.0 ** (math.floor(math.log10(f)) - 6)
                        f = next(g for g in (r7(f + unit), r7(f - unit), r7(f + 2 * unit)) if not held.get(g))
                    held[nu[c]] = held.get(nu[c], 1) - 1
                    held[f] = held.get(f, 0) + 1
                    nu[c] = f
                for c in range(a + 1, b + 1):
                    if not nu[c] < nu[c - 1]:
                        raise ValueError(f"table {k}: series {w + 1} out of order at column {c}")
    _lattice_own(rows, free, layouts, ks, phases)
    _widest_series_step(rows, free, layouts, ks)


def _widen(u: list[float], free: set[int], first: int, c: int, want: float) -> dict[int, float] | None:
    """The positions (in spacings) that make the step below column c of a
    series (columns from `first`, positions u) `want` spacings wide: column
    c + 1 moves down to it, and each modelled column below that would stand
    less than one spacing under its upper neighbour moves down with it, one
    spacing apart, until a column already stands a whole number of spacings
    (within 0.1) below the last one moved; None where a column that must
    move is fixed or the series ends first."""
    if c + 1 not in free:
        return None
    out = {c + 1: u[c - first] - want}
    i = c + 2
    while True:
        if i - first >= len(u):
            return None
        gap = out[i - 1] - u[i - first]
        if gap >= 0.9 and abs(gap - round(gap)) <= 0.1:
            return out
        if i not in free:
            return None
        out[i] = out[i - 1] - max(1.0, math.floor(gap + 0.1))
        i += 1


def widest_series(ks) -> tuple[int, int]:
    """(table, series index 0 to 4) of the series of tables 41 to 50 that
    skips most of its mesh: the most spacings per step between its printed
    ends (the window edges), where the widest step of the series lies."""
    def sparse(kw):
        first, last, lim = series_spans(layout(kw[0]))[kw[1]]
        L = layout(kw[0])
        n = [pi.n_star(L.nu[c], lim, R) / 0.01 for c in (first, last)]
        return (n[0] - n[1]) / (last - first)
    return max(((k, w) for k in ks for w in range(5)), key=sparse)


def _widest_series_step(rows, free, layouts, ks):
    """The widest step of the series of tables 41 to 50 is the stated number
    of spacings, in the series that skips most of its mesh: where it moves
    the fewest modelled columns (of those places the highest), each moved
    column staying on its mesh at a frequency no other table holds."""
    want = float(P.MESH_WIDEST_41_50)
    held = {f for nu in rows.values() for f in nu}
    k, w = widest_series(ks)
    L, nu, movable = layouts[k], rows[k], set(free[k])
    first, last, lim = series_spans(L)[w]
    u = [pi.n_star(nu[c], lim, R) / 0.01 for c in range(first, last + 1)]
    best = None
    for c in range(first, last - 1):
        if nu[c] == nu[c + 1]:
            continue
        moved = _widen(u, movable, first, c, want)
        if not moved or max(moved) >= last:
            continue
        new = {i: r7(pi.nu_at_n_star(x * 0.01, lim, R)) for i, x in moved.items()}
        if any(f in held for f in new.values()):
            continue
        if best is None or len(new) < len(best):
            best = new
    if best is None:
        raise ValueError(f"table {k}: no room in series {w + 1} for the widest step")
    for i, f in best.items():
        nu[i] = f


def _lattice_own(rows, free, layouts, ks, phases):
    """Where a table of 41 to 50 shares more of its offsets with the others
    than its source does, move some of its modelled series columns by one
    point of their mesh to a point no other table holds."""
    spans = {k: base_span(layouts[k]) for k in ks}
    lo, hi = P.SHARED_OFFSETS_41_50
    target = (lo + hi) / 2

    def move(k, hit, first, need):
        moved = False
        L, nu = layouts[k], rows[k]
        held = {f for o in ks if o != k for f in rows[o]}
        offs = np.sort(np.concatenate([np.array(rows[o]) - layouts[o].base for o in ks if o != k]))
        cands = []
        for w, (a, b, lim) in enumerate(series_spans(L)[:5]):
            for c in range(a + 2, b - 1):
                if c in free[k] and hit[c - first] and c - 1 in free[k] and c + 1 in free[k]:
                    cands.append((c, lim))
        cands = cands[::max(1, len(cands) // max(need, 1))]
        done = 0
        for c, lim in cands:
            if done >= need:
                break
            u = pi.n_star(nu[c], lim, R) / 0.01
            u_up = pi.n_star(nu[c - 1], lim, R) / 0.01
            u_dn = pi.n_star(nu[c + 1], lim, R) / 0.01
            for d in (1.0, -1.0, 2.0, -2.0):
                v = u + d
                if not u_dn + 0.8 < v < u_up - 0.8:
                    continue
                f = r7(pi.nu_at_n_star(v * 0.01, lim, R))
                i = np.searchsorted(offs, f - L.base)
                near = min(abs(offs[j] - (f - L.base)) for j in (max(i - 1, 0), min(i, len(offs) - 1)))
                if f in held or near <= P.SHARED_OFFSET_TOL:
                    continue
                nu[c] = f
                done += 1
                moved = True
                break
        return moved

    _lower_shares(rows, ks, ks, spans, target, 8, move)
