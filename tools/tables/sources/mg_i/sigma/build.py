"""Mg I photoionization cross sections: the builder of the tables.

The head of each table: its frequencies on the e^-0.02 ladder between the
printed ends, its cross sections on the exact Kramers series e^-0.06 per
column, the off cells where the law read from the stored frequencies
differs by one unit; then the mesh (mesh.py) and row 1
(values.py) of every table.
"""
from __future__ import annotations

import math

from tables import shapes
from tables.sources.mg_i.printed.sigma_vs_nu_K import EQUAL_TABLES
from tables.samplers import photoionization as pi
from tables.sources.mg_i.sigma.grid import r7
from tables.sources.mg_i.sigma.layout import ENTRIES, Layout, layout
from tables.sources.mg_i.sigma.mesh import meshes
from tables.sources.mg_i.sigma.values import cross_sections, r4

STEP = pi.TAIL_STEP
# Head cells whose two readings of the nu^-3 law differ: the printed ones
# (table: columns), and the number placed where a frequency within the
# tolerance allows it.
OFF_CELLS = {8: [30], 18: [18]}
OFF_COUNTS = {33: 1, 36: 1, 46: 1, 43: 2}


# The bound on |ln(nu_j / nu_j+1) - 0.02| over the head, by tables (first,
# last), and where none is stated.
HEAD_TOLERANCE = (((0, 0), 2e-6), ((18, 24), 1.4e-6), ((25, 34), 1.6e-6), ((36, 50), 2e-6))
HEAD_TOLERANCE_OTHERS = 1.7e-6


def head_tolerance(k: int) -> float:
    """The bound on |ln(nu_j / nu_j+1) - 0.02| over the head of table k."""
    return next((tol for (a, b), tol in HEAD_TOLERANCE if a <= k <= b), HEAD_TOLERANCE_OTHERS)


def _ladder(L: Layout, j: int) -> float:
    A = L.head_end
    return pi.between(L.nu[0], L.nu[A], j, A)


def _candidates(exact: float, span: float = 1.45e-6) -> list[float]:
    """Seven-digit frequencies within `span` of `exact`, nearest first."""
    unit = shapes.unit7(exact)
    out = {r7(exact + d * unit) for d in range(-16, 17)}
    return sorted((g for g in out if abs(g / exact - 1) <= span), key=lambda g: abs(g - exact))


def _reading(L: Layout, g: float) -> float:
    A = L.head_end
    return r4(pi.kramers(L.sigma[A], L.nu[A], g))


def _series(L: Layout, j: int) -> float:
    return r4(pi.kramers_on_ladder(L.sigma[L.head_end], L.head_end - j, STEP))


def off_cells(L: Layout) -> list[int]:
    """The head cells whose reading from the stored frequency differs from
    the series: the printed ones, or those placed where the smallest shift
    from the ladder flips the rounding (never next to each other)."""
    if L.k in OFF_CELLS:
        return OFF_CELLS[L.k]
    need = []
    for j in range(3, L.head_end - 2):
        if j in L.nu:
            continue
        ex = _ladder(L, j)
        d = [abs(g / ex - 1) for g in _candidates(ex, 0.9e-6) if _reading(L, g) != _series(L, j)]
        if d:
            need.append((min(d), j))
    out = []
    for _, j in sorted(need):
        if len(out) < OFF_COUNTS.get(L.k, 0) and all(abs(j - i) > 2 for i in out):
            out.append(j)
    return sorted(out)


def head(L: Layout) -> tuple[list[float], list[float]]:
    """Columns 0 to A: frequencies on the ladder between the printed ends,
    cross sections sigma_A e^(-0.06 (A - j)) to four digits. A free
    frequency is the seven-digit value nearest the ladder at which the law
    read from the stored frequencies gives the same four digits (in the off
    cells: one unit off) and the neighbouring ratios stay within the
    tolerance."""
    A = L.head_end
    tol = head_tolerance(L.k) - 5e-8
    off = set(off_cells(L))
    fixed = {j: L.nu[j] for j in range(A + 1) if j in L.nu}
    for j in off:
        fixed[j] = next(g for g in _candidates(_ladder(L, j)) if _reading(L, g) != _series(L, j))
    nu = []
    for j in range(A + 1):
        f = fixed.get(j)
        if f is None:
            for g in _candidates(_ladder(L, j), 1.3e-6):
                if _reading(L, g) != _series(L, j):
                    continue
                if nu and abs(math.log(nu[-1] / g) - STEP) > tol:
                    continue
                if j + 1 in fixed and abs(math.log(g / fixed[j + 1]) - STEP) > tol:
                    continue
                f = g
                break
            if f is None:
                raise ValueError(f"table {L.k}: no frequency for head column {j}")
        nu.append(f)
    return nu, [_series(L, j) for j in range(A + 1)]


def build_all() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Every table but the copies of the shared one."""
    heads = {k: head(layout(k)) for k in ENTRIES if k not in EQUAL_TABLES[1:]}
    rows = meshes(tuple((k, tuple(h[0])) for k, h in heads.items()))
    out = {}
    for k, (hn, hs) in heads.items():
        nu = rows[k]
        sig = cross_sections(layout(k), nu, hs)
        out[k] = (tuple(float(v) for v in nu), tuple(float(v) for v in sig))
    return out
