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

import functools

from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.sources.mg_i.sigma.falls import (GROUND_ZONES, SERIES_ZONES, check_series_medians, mesh_step_extremes,
                                              narrow_steps, open_last_steps, set_stated_falls, widest_fall,
                                              widest_fall_table)
from tables.sources.mg_i.sigma.grid import (H_EV_S, Interval, lowest_columns, on_grid, r7, stated_ev,
                                             upper_points)
from tables.sources.mg_i.sigma.layout import ENTRIES, GROUPS, STATED_FALLS, Layout, layout
from tables.sources.mg_i.sigma.series import apart, own_offsets, series_meshes, share_groups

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


def _fixed(L: Layout, head_nu: list[float]) -> list[float | None]:
    nu: list[float | None] = [None] * L.n
    nu[:len(head_nu)] = head_nu
    for c, f in {**lowest_columns(L), **_widest(L), **stated_ev(L.k), **L.nu}.items():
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


def _total(plan, k) -> int:
    """The grid columns table k holds: its fixed ones and its intervals'."""
    _, _, parts, fixed = plan[k]
    return fixed + sum(p.n_grid for _, _, p in parts)


def _meet_table_counts(plan):
    """Every table with a stated count of grid points holds it (plus its
    doubled window edges on the grid)."""
    for k, points in P.GRID_POINTS.items():
        want = points + 2 * sum(1 for _, a, b in plan[k][0].windows if on_grid(plan[k][0].base, b))
        left = _meet([p for _, _, p in plan[k][2]], want - _total(plan, k))
        if left:
            raise ValueError(f"table {k}: {left} grid columns short of {want}")


def _meet_group_counts(plan):
    """The stated counts of grid columns of the grid-count group, and of
    the grid-rest group (the rest of all grid columns): one column at a
    time from the tables with the most room; the shared table counts once
    per member."""
    group_a = [k for k in plan if k in GROUPS["grid_count"]]
    group_b = [k for k in plan if k in GROUPS["grid_rest"]]
    members = {k: len(P.EQUAL_TABLES) if k == P.EQUAL_TABLES[0] else 1 for k in plan}
    stated = sum(_total(plan, k) for k in P.GRID_POINTS)
    for group, want in ((group_a, P.GRID_COLUMNS_0_17), (group_b, P.GRID_COLUMNS - P.GRID_COLUMNS_0_17 - stated)):
        for _ in range(200):
            delta = want - sum(members[k] * _total(plan, k) for k in group)
            if not delta:
                break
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
        if sum(members[k] * _total(plan, k) for k in group) != want:
            raise ValueError(f"grid columns of tables {group[0]}..{group[-1]}: not {want}")


def _fill(plan) -> tuple[dict[int, list[float]], dict[int, list[int]]]:
    """Every interval filled, the dense series thinned by their zones: the
    rows and the modelled columns of each table (not the fixed heights)."""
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
    return out, free


@functools.cache
def meshes(heads: tuple) -> dict[int, list[float]]:
    """Row 0 of every table (heads: (k, head frequencies) pairs): the fixed
    columns, the intervals between them filled to the stated counts, then
    the stated steps set and the tables kept apart."""
    heads = dict(heads)
    plan = {}
    for k in ENTRIES:
        if k in P.EQUAL_TABLES[1:]:
            continue
        L = layout(k)
        nu = _fixed(L, heads[k])
        plan[k] = (L, nu, _intervals(L, nu), grid_columns(L, nu))
    _meet_table_counts(plan)
    _meet_group_counts(plan)
    out, free = _fill(plan)
    for k in P.DENSE_SERIES:
        check_series_medians(k, out[k])
    for k in GROUPS["sparse"]:
        open_last_steps(plan[k][0], out[k])
    for k, falls in STATED_FALLS.items():
        set_stated_falls(plan[k], out[k], free, falls)
    layouts = {k: plan[k][0] for k in plan}
    apart(out, free, layouts)
    for entries, partners, spans, bounds in share_groups(layouts):
        own_offsets(out, free, layouts, entries, partners, spans, sum(bounds) / 2)
    narrow_steps(out, free, layouts)
    series_meshes(out, free, layouts)
    mesh_step_extremes(out, free, layouts)
    # the widest fall of the fall-bounds group, on the near-threshold grid of one of them
    k = widest_fall_table()
    L, nu = plan[k][0], out[k]
    first = min(c for c in range(L.head_end + 1, L.threshold + 1) if on_grid(L.base, nu[c]))
    widest_fall(L, nu, plan[k][2], first, L.threshold, P.MESH_STEPS_18_24[1])
    return out
