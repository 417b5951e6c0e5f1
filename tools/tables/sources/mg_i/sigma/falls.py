"""Mg I photoionization cross sections: the stated falls of the meshes.

Where the steps of a mesh are stated exactly (the widest and finest fall of
a stretch, a median fall, the widening last falls, the least and widest
fall of a group, the narrowest log step, the open last steps near the
threshold), single grid columns shift within the grid's tolerance, or
modelled columns off the grid move, until they hold.
"""
from __future__ import annotations

import bisect
import math

import numpy as np

from tables import shapes
from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.sources.mg_i.sigma.grid import (H_EV_S, J_MAX, N_TOL, grid_j, grid_nu, grid_points, movable, n_star,
                                             on_grid, r7)
from tables.sources.mg_i.sigma.layout import GROUPS, R, Layout, layout

def widest_fall_table() -> int:
    """The table of the fall-bounds group that holds the widest fall of their meshes: of
    those with no zero window on the near-threshold grid, the one that
    keeps the fewest of its points (where the grid is sparsest, a fall
    between two kept points is widest)."""
    def clear(k):
        L = layout(k)
        return not any(on_grid(L.base, b) for _, _, b in L.windows)
    return min((k for k in GROUPS["fall_bounds"] if clear(k)), key=lambda k: P.GRID_POINTS[k])


def mesh_step_extremes(rows, free, layouts):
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


def narrow_steps(rows, free, layouts):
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
            unit = shapes.unit7(nu[c + 1])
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
        unit = shapes.unit7(nu[c + 1])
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
             if c == L.threshold or not movable(L, nu, c)]
    for a, b in zip(fixed, fixed[1:]):
        if b - a < 2 or nu[b] > top or max(nu[c] - nu[c + 1] for c in range(a, b)) <= most:
            continue
        # Grid points from the highest down; each column leaves room for
        # the ones below it.
        pts = sorted((f for f in grid_points(L.base) if nu[b] < f < nu[a]), reverse=True)
        m = b - a - 1
        out = []
        for i in range(1, m + 1):
            want = nu[a] - (nu[a] - nu[b]) * i / (m + 1)
            left = [f for f in pts if not out or f < out[-1]]
            out.append(min(left[:len(left) - (m - i)], key=lambda f: abs(f - want)))
        nu[a + 1:b] = out


def open_last_steps(L: Layout, nu):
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
        if nu[c] - nu[c + 1] >= least or not movable(L, nu, c):
            continue
        j = grid_j(L.base, nu[c])
        while j < J_MAX and nu[c] - nu[c + 1] < least:
            f = grid_nu(L.base, j + 1)
            if f >= nu[c - 1]:
                break
            nu[c], j = f, j + 1
        if nu[c] - nu[c + 1] < least:
            raise ValueError(f"table {L.k}: no room to open the step below column {c}")


# The zones (see zoned) of a dense series whose falls are stated, and the
# finest shift of a grid column (in n*) made to set its widest and its
# median fall.
GROUND_ZONES = (6.4, 0.0, 0.71, 0.5, 1)
SHIFT = 0.9 * N_TOL


def _shift(base: float, f: float) -> float:
    """How far (s-1) a column at f may move and stay on its grid point."""
    return SHIFT * 2.0 * R / n_star(base, f) ** 3


def set_stated_falls(plan, nu, free, falls):
    """The mesh of a table whose falls are stated: its dense series thinned
    by zones, its widest and its median fall set, the widest and the finest
    fall of the stretch above the junction set, and the last falls
    widening. The columns so placed keep their frequencies (no later move)."""
    L, _, parts, _ = plan
    (a, b), hi = falls["series"], falls["steps"][falls["series"]][1]
    widest_fall(L, nu, parts, a, b, hi)
    _median_fall(L, nu, a, b, falls["median"])
    (a, b), (lo, hi) = falls["upper"], falls["steps"][falls["upper"]]
    _upper_falls(L, nu, a, b, lo, hi)
    first, least, _ = falls["widening"]
    _widening(L, nu, first, least)
    free[L.k] = [c for c in free[L.k] if c < P.MESH_START[L.k]]


def widest_fall(L: Layout, nu, parts, a: int, b: int, size: float):
    """The series' widest fall, exactly `size`: from a modelled grid column
    down to the grid point that lies within a column's shift of `size`
    below it (shifted onto it); the columns between move to the free grid
    points of their interval that stand highest."""
    best = None
    for x, y, _ in parts:
        if not (y > a and x < b):
            continue
        pts = [f for f in grid_points(L.base) if nu[y] < f < nu[x]]
        for c in range(x + 1, y):
            if not movable(L, nu, c):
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
    spare = sorted((g for g in grid_points(L.base) if nu[y] < g < nu[x] and g not in taken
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
            if movable(L, nu, c) and abs(d) <= _shift(L.base, nu[c]) and nu[c - 1] > nu[c] + sign * d > nu[c + 1]:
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
    pts = sorted((f for f in grid_points(L.base) if nu[last_free + 1] < f < nu[top]), reverse=True)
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


# The zones of each dense series (see zoned): the n* above which and the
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


def check_series_medians(k: int, nu):
    """The median steps over the first and the last third of table k's
    dense series, once its grid is thinned by zones, lie inside the stated
    bounds with SERIES_MARGIN to spare."""
    got = _third_medians(k, nu)
    if not all(lo * SERIES_MARGIN <= m <= hi / SERIES_MARGIN for m, (lo, hi) in zip(got, P.SERIES_STEP_MEDIANS)):
        raise ValueError(f"table {k}: median steps {got} of its series outside {P.SERIES_STEP_MEDIANS}")
