"""Mg I photoionization cross sections: the builder of one table.

Frequencies: the head on its e^-0.02 ladder, the printed columns, the
windows, and between them the mesh: points of the near-threshold Rydberg
grid (n* = 1.7525 + 0.01 j below the limit base + 1.071164e15 s-1, and the
few heights between n* = 10 and the limit) where the gap lies on it, an
irregular log-spaced mesh above it. Cross sections: the head's Kramers
law, the printed columns, and between them a background interpolated
log-log through the printed values, modulated by Fano resonances of
Rydberg series converging to the excited limits.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng, shapes
from tables.samplers import photoionization as pi
from tables.sources._mg_i_sigma_layout import LIMIT_OFFSET, R, UPPER_HEIGHTS, Layout

NU_DIGITS, SIGMA_DIGITS = 7, 4
STEP = 0.02
# The excited limits of the series above the base frequency (the Mg II
# 3p, 4s, 3d, 4p, 4d-5s terms), in s-1.
LIMITS = (1.071164e15, 2.092689e15, 2.143243e15, 2.417464e15, 2.781781e15, 2.797390e15)
# Head cells whose two readings of the nu^-3 law differ: the printed ones
# (table: columns), and the number placed where a frequency within the
# tolerance allows it.
OFF_CELLS = {8: [30], 18: [18]}
OFF_COUNTS = {33: 1, 36: 1, 46: 1, 43: 2}


def head_tolerance(k: int) -> float:
    """The bound on |ln(nu_j / nu_j+1) - 0.02| over the head of table k."""
    if 18 <= k <= 24:
        return 1.4e-6
    if 25 <= k <= 34:
        return 1.6e-6
    if 36 <= k <= 50:
        return 2e-6
    return 1.7e-6 if k else 2e-6


def r7(x: float) -> float:
    return float(f"{x:.6e}")


def r4(x: float) -> float:
    return float(f"{x:.3e}")


def grid_points(base: float) -> list[float]:
    """The near-threshold grid above `base`, descending: j = 824 .. 0, then
    the heights between n* = 10 and the limit on top."""
    lam = base + LIMIT_OFFSET
    pts = [r7(lam - R / (1.7525 + 0.01 * j) ** 2) for j in range(825)]
    pts[0] = base
    return sorted({r7(base + h) for h in UPPER_HEIGHTS} | set(pts), reverse=True)


def _ladder(L: Layout, j: int) -> float:
    A = L.head_end
    return L.nu[0] * (L.nu[A] / L.nu[0]) ** (j / A)


def _candidates(exact: float, span: float = 1.45e-6) -> list[float]:
    """Seven-digit frequencies within `span` of `exact`, nearest first."""
    unit = 10.0 ** (math.floor(math.log10(exact)) - 6)
    out = {r7(exact + d * unit) for d in range(-40, 41)}
    return sorted((g for g in out if abs(g / exact - 1) <= span), key=lambda g: abs(g - exact))


def _reading(L: Layout, g: float) -> float:
    A = L.head_end
    return r4(L.sigma[A] * (L.nu[A] / g) ** 3)


def _series(L: Layout, j: int) -> float:
    return r4(L.sigma[L.head_end] * math.exp(-0.06 * (L.head_end - j)))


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
            for g in _candidates(_ladder(L, j)):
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


def _fill(lo: float, hi: float, n: int, cands: list[float], free_lo: float, r) -> list[float]:
    """n frequencies strictly between lo and hi, descending: grid candidates
    where the gap lies on the grid, log-spaced points above free_lo."""
    inside = [c for c in cands if lo < c < hi]
    top = max(lo, free_lo)
    e_free = math.log(hi / top) if hi > top else 0.0
    e_grid = math.log(min(hi, free_lo) / lo) if lo < free_lo and inside else 0.0
    n_free = round(n * e_free / (e_free + e_grid)) if e_free + e_grid > 0 else n
    n_free = max(n_free, n - len(inside))
    n_grid = n - n_free
    if n_free and e_free == 0.0:
        raise ValueError(f"no room for {n} columns between {lo} and {hi}")
    out = []
    if n_grid:
        idx = np.linspace(0, len(inside) - 1, n_grid + 2)[1:-1] if n_grid < len(inside) else range(len(inside))
        pick = sorted({int(round(i)) for i in idx})
        while len(pick) < n_grid:
            pick = sorted(set(pick) | {next(i for i in range(len(inside)) if i not in pick)})
        out += [inside[i] for i in pick]
    if n_free:
        u = np.sort(np.array([r.random() for _ in range(n_free)]) * 0.6 + np.arange(n_free) + 0.2)
        pts = [r7(hi * (top / hi) ** ((x + 0.0) / n_free)) for x in u]
        out += pts
    out = sorted(set(out), reverse=True)
    if len(out) != n or not all(lo < x < hi for x in out):
        raise ValueError(f"fill of {n} columns between {lo} and {hi} failed")
    return out


def frequencies(L: Layout, head_nu: list[float]) -> list[float]:
    r = rng.stream(f"mg_i.sigma_vs_nu_K[{L.k}].nu")
    nu: list[float | None] = [None] * L.n
    nu[:len(head_nu)] = head_nu
    for c, f in L.nu.items():
        nu[c] = f
    cands = grid_points(L.base)
    free_lo = L.base + UPPER_HEIGHTS[-1] + 5e9
    fixed = [c for c in range(L.head_end, L.threshold + 1) if nu[c] is not None]
    for a, b in zip(fixed, fixed[1:]):
        if b - a > 1:
            nu[a + 1:b] = _fill(nu[b], nu[a], b - a - 1, cands, free_lo, r)
    return nu


def _resonances(x: np.ndarray, L: Layout, r) -> np.ndarray:
    """The product of Fano profiles of series converging to each excited
    limit, n* from 3 to 30 (widths falling as n*^-3)."""
    out = np.ones_like(x)
    for lim in LIMITS:
        q = r.uniform(-2.5, 2.5)
        rho = r.uniform(0.3, 0.9)
        defect = r.uniform(0.0, 1.0)
        width = r.uniform(0.3e14, 1.5e14)
        out *= pi.resonances(x, L.base + lim, defect, 3, 30, width, q, rho)
    return out


def cross_sections(L: Layout, nu: list[float], head_sigma: list[float]) -> list[float]:
    r = rng.stream(f"mg_i.sigma_vs_nu_K[{L.k}].sigma")
    n = L.n
    sig: list[float | None] = [None] * n
    sig[:len(head_sigma)] = head_sigma
    for c, s in L.sigma.items():
        sig[c] = s
    x = np.array(nu, dtype=float)
    top = L.largest[1]
    known = [c for c in range(n) if sig[c] is not None and sig[c] > 0 and c <= L.threshold]
    mod = _resonances(x, L, r)
    for a, b in zip(known, known[1:]):
        for c in range(a + 1, b):
            if sig[c] is not None:
                continue
            w = math.log(x[a] / x[c]) / math.log(x[a] / x[b]) if x[a] != x[b] else 0.5
            v = math.exp((1 - w) * math.log(sig[a]) + w * math.log(sig[b])) * mod[c]
            v = min(max(v, 1e-28), 0.5 * top)
            sig[c] = r4(v)
    if any(s is None for s in sig):
        raise ValueError(f"table {L.k}: columns without a cross section")
    return sig


def build(L: Layout) -> tuple[tuple[float, ...], tuple[float, ...]]:
    hn, hs = head(L)
    nu = frequencies(L, hn)
    sig = cross_sections(L, nu, hs)
    return tuple(float(v) for v in nu), tuple(float(v) for v in sig)
