"""Mg I photoionization cross sections: what the meshes of several tables share.

The tables of one source share the offsets of their mesh points above
their base frequencies, but no more than the stated share, and no modelled
frequency: a table whose share is too high moves some modelled columns off
the shared points, and a modelled frequency another table holds moves by a
unit of its last digit. The series below the zero windows of the
series-lattice tables lie on the meshes of their limits, one phase per
limit for all of them, the widest step of the group where stated.
"""
from __future__ import annotations

import math

import numpy as np

from tables import shapes
from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.mg_i.sigma.grid import DN, N0, N_TOL, n_star, on_grid, r7
from tables.sources.mg_i.sigma.layout import GROUPS, R, Layout, layout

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


def own_offsets(rows, free, layouts, entries, partners, spans, target):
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


def apart(rows: dict[int, list[float]], free: dict[int, list[int]], layouts: dict[int, Layout]):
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
            u = shapes.unit7(f)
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


def series_meshes(rows, free, layouts):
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
                        unit = shapes.unit7(f)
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
