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
Every printed column stands where printed; the number of grid columns of
each table (the points it keeps, plus the doubled window edges) is the
stated count, or, where only the count of a group of tables is stated, a
share of it in proportion to the room the table has.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng
from tables.printed import mg_i_sigma_vs_nu_K as P
from tables.sources._mg_i_sigma_layout import ENTRIES, LIMIT_OFFSET, R, Layout, layout

H_EV_S = P.H_EV_S
N0, DN, J_MAX, N_TOL = P.N_STAR_FIRST, P.N_STAR_STEP, P.N_STAR_J_MAX, P.N_STAR_TOL
# The 4s series: its limit above nu_o, its grid and its reach.
LIMIT_2, N0_2, N_MAX_2 = 2.092675e15, 1.8043, 7.93
SPARSE_TOP_EV = 7.6
SPARSE_COLUMNS = 18
# Density (columns per unit of ln nu) of the grid region against the rest,
# before the stated counts are met.
WEIGHT_GRID = 3.0


def r7(x: float) -> float:
    return float(f"{x:.6e}")


def n_star(base: float, nu: float) -> float:
    return math.sqrt(R / (base + LIMIT_OFFSET - nu))


def on_grid(base: float, nu: float) -> bool:
    """Whether a column at nu falls under the near-threshold grid rule."""
    return nu >= base and nu < base + LIMIT_OFFSET and n_star(base, nu) < 10.0


def grid_nu(base: float, j: int) -> float:
    if j == 0:
        return base
    return r7(base + LIMIT_OFFSET - R / (N0 + DN * j) ** 2)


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
        out.append(r7(lam - R / n ** 2))
    return tuple(out)


def grid_j(base: float, nu: float) -> int:
    return round((n_star(base, nu) - N0) / DN)


def heights(L: Layout) -> list[float]:
    """The fixed heights above nu_o between n* = 10 and the limit at which
    the table holds a column."""
    k = L.k
    hs = [h for h, ks in P.UPPER_HEIGHTS.items() if k in ks] + [h for h, ks in P.BAND_TOP.items() if k in ks]
    if k > 24:
        hs = [1.0494e15, 1.071169e15]
    out = []
    for h in hs:
        f = r7(L.base + h)
        if any(b < f <= a for _, a, b in L.windows) or any(abs(f - g) <= 2e9 for g in L.nu.values()):
            continue
        out.append(f)
    return out


def grid_lowest(L: Layout) -> dict[int, int]:
    """The columns of the stated lowest grid points: {column: j}."""
    js = P.GRID_LOWEST.get(1 if L.k in P.EQUAL_TABLES else L.k)
    if not js:
        return {}
    start = L.threshold if L.nu[L.threshold] == L.base else L.threshold - 1
    js = [j for j in js if j or L.nu.get(start) == L.base]
    return {start - i: j for i, j in enumerate(js)}


def _lowest(L: Layout) -> dict[int, float]:
    """The columns of the lowest grid points, from the column of nu_o (or
    the one above the threshold where no column holds it) upward."""
    js = P.GRID_LOWEST.get(1 if L.k in P.EQUAL_TABLES else L.k)
    if not js:
        return {}
    start = L.threshold if L.nu[L.threshold] == L.base else L.threshold - 1
    js = [j for j in js if j or L.nu.get(start) == L.base]
    return {start - i: grid_nu(L.base, j) for i, j in enumerate(js)}


def _forbidden(L: Layout) -> set[int]:
    """Grid points a free column may not take: those up to one above the
    stated lowest points, or not among them up to the stated reach."""
    k = 1 if L.k in P.EQUAL_TABLES else L.k
    js = P.GRID_LOWEST.get(k)
    if not js:
        return set()
    top = max(max(js) + 1, P.GRID_LOWEST_UP_TO.get(k, 0))
    return {j for j in range(top + 1) if j not in js}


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
        if 10 <= L.k <= 17 and hi > self.free_lo:
            top = L.nu[L.threshold] + SPARSE_TOP_EV / H_EV_S
            band = base + 1.0494e15 + 5e9
            a, b = min(hi, top), max(lo, band)
            if a > b:
                whole = math.log(top / band)
                self.sparse = round(SPARSE_COLUMNS * math.log(a / b) / whole)
                self.sparse_range = (b, a)
        room = hi > self.free_lo and (hi - self.free_lo) > 0
        self.open = room
        fixed = len(self.heights) + self.sparse
        self.max_grid = min(len(self.grid), n - fixed) if room else n - fixed
        self.min_grid = 0 if room else n - fixed
        e_grid = math.log(min(hi, base + 1.0383e15) / lo) if lo < base + 1.0383e15 else 0.0
        e_rest = math.log(hi / self.free_lo) if room else 0.0
        w = WEIGHT_GRID * e_grid
        nat = (n - fixed) * w / (w + e_rest) if w + e_rest > 0 else 0
        self.n_grid = min(max(round(nat), self.min_grid), self.max_grid)

    def fill(self, r) -> list[float]:
        out = []
        g = self.grid
        if self.n_grid:
            if self.n_grid == len(g):
                out += g
            else:
                idx = np.linspace(0, len(g) - 1, self.n_grid + 2)[1:-1]
                pick = sorted({int(round(i)) for i in idx})
                i = 0
                while len(pick) < self.n_grid:
                    if i not in pick:
                        pick = sorted(pick + [i])
                    i += 1
                out += [g[i] for i in pick]
        out += self.heights
        rest = self.n - len(out)
        if rest:
            out += self._upper(rest, r)
        out = sorted(set(out), reverse=True)
        if len(out) != self.n or not all(self.lo < x < self.hi for x in out):
            raise ValueError(f"table {self.L.k}: {self.n} columns do not fit between {self.lo} and {self.hi}")
        return out

    def _upper(self, n: int, r) -> list[float]:
        """n columns above the limit: the sparse stretch, then the 4s grid,
        then log-spaced points."""
        L = self.L
        out = []
        g2 = [f for f in grid2_points(L.base) if self.free_lo < f < self.hi]
        if self.sparse:
            b, a = self.sparse_range
            pool = [f for f in g2 if b < f < a]
            take = min(self.sparse, n, len(pool))
            idx = np.linspace(0, len(pool) - 1, take + 2)[1:-1] if take < len(pool) else range(len(pool))
            out += sorted({pool[int(round(i))] for i in idx}, reverse=True)
            g2 = [f for f in g2 if f >= a]
            lo = a
            n -= len(out)
        else:
            lo = self.free_lo
        if n <= 0:
            return out
        top2 = L.base + LIMIT_2 - R / N_MAX_2 ** 2
        e2 = math.log(min(self.hi, top2) / lo) if lo < top2 else 0.0
        top = max(lo, top2)
        e_log = math.log(self.hi / top) if self.hi > top else 0.0
        n2 = min(len(g2), round(n * e2 / (e2 + e_log))) if e2 + e_log > 0 else 0
        if e_log == 0.0:
            n2 = n
        if n2 > len(g2):
            raise ValueError(f"table {L.k}: no room on the 4s grid")
        if n2:
            idx = np.linspace(0, len(g2) - 1, n2 + 2)[1:-1] if n2 < len(g2) else range(len(g2))
            pick = sorted({int(round(i)) for i in idx})
            i = 0
            while len(pick) < n2:
                if i not in pick:
                    pick = sorted(pick + [i])
                i += 1
            out += [g2[i] for i in pick]
        m = n - n2
        if m:
            u = np.arange(m) + 0.2 + 0.6 * np.array([r.random() for _ in range(m)])
            out += [r7(self.hi * (top / self.hi) ** (x / m)) for x in u]
        return out


def _fixed(L: Layout, head_nu: list[float]) -> list[float | None]:
    nu: list[float | None] = [None] * L.n
    nu[:len(head_nu)] = head_nu
    for c, f in {**_lowest(L), **L.nu}.items():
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
    group_a = [k for k in plan if k <= 17]
    group_b = [k for k in plan if k >= 25]
    members = {k: 3 if k == 1 else 1 for k in plan}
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
    out, free = {}, {}
    for k, (L, nu, parts, _) in plan.items():
        r = rng.stream(f"mg_i.sigma_vs_nu_K[{k}].nu")
        free[k] = []
        for a, b, p in parts:
            nu[a + 1:b] = p.fill(r)
            hs = set(p.heights)
            free[k] += [c for c in range(a + 1, b) if nu[c] not in hs]
        out[k] = nu
    _apart(out, free, {k: plan[k][0] for k in plan})
    return out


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
