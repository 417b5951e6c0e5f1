"""Shape primitives for the modelled parts of the stellar spectra.

Spectra are built in photon units (row 1 in photons s-1 cm-2 A-1 over row 0
in A) from smooth continua interpolated between anchors, multiplicative
scatter, emission lines and bands of constant energy irradiance (photon
irradiance proportional to wavelength). Integrals are taken exactly as the
data checks take them (checks_spectrum.energy, then the trapezoid rule), so a
table tuned here meets its constraint on the built module.

    lam = np.arange(10.0, 2810.0, 10.0)
    E = loglog(lam, [(10, 1e6), (1200, 1e8), (2800, 1e9)])
    E *= scatter(rng, lam.size, 0.1)
    c = band_constant(lam[0:10], [(0, 4283940.0), (9, 42839400.0)], sig=6)
    k = tune(lambda k: integral(lam, E * k), 4.858e-3, sig=4)
"""
from __future__ import annotations

import math
from typing import Callable, Sequence

import numpy as np

from tables.checks_spectrum import HC_1E14, energy, round_sig, trapezoid  # noqa: F401


def round_sig_array(a, sig: int) -> np.ndarray:
    return np.array([round_sig(x, sig) if x != 0 else 0.0 for x in np.asarray(a, dtype=float)])


def round_decimals(a, decimals: int) -> np.ndarray:
    """Rounding to a number of decimals through the decimal text, so that
    the stored double is the one nearest to the written decimal."""
    return np.array([float(f"{x:.{decimals}f}") for x in np.asarray(a, dtype=float)])


def sig_interval(v: float, sig: int) -> tuple[float, float]:
    """Half-open interval of the reals that round to v at sig digits."""
    if v == 0:
        return (0.0, 0.0)
    e = math.floor(math.log10(abs(v))) - sig + 1
    h = 0.5 * 10.0 ** e
    return (v - h, v + h)


def band_constant(lam, pinned: Sequence[tuple[int, float]], sig: int, unit: float | None = None,
                  scale: float = 1.0) -> tuple[float, float]:
    """Interval of the constants c for which the stored values of a band of
    constant energy irradiance, rounded c * lam * scale, give the pinned
    (index, value) pairs: rounded to sig digits, or to a multiple of unit."""
    lo, hi = -math.inf, math.inf
    for j, v in pinned:
        a, b = ((v - unit / 2, v + unit / 2) if unit else sig_interval(v, sig))
        lo = max(lo, a / (lam[j] * scale))
        hi = min(hi, b / (lam[j] * scale))
    if not lo < hi:
        raise ValueError(f"no common band constant for {pinned}")
    return lo, hi


def loglog(lam, anchors: Sequence[tuple[float, float]]) -> np.ndarray:
    """Values interpolated linearly in log10(value) over log10(lam) between
    anchors (lam, value), held flat beyond the first and the last."""
    ax = np.log10([a for a, _ in anchors])
    ay = np.log10([v for _, v in anchors])
    return 10.0 ** np.interp(np.log10(np.asarray(lam, dtype=float)), ax, ay)


def scatter(rng, n: int, dex: float) -> np.ndarray:
    """Multiplicative scatter: 10**N(0, dex), drawn from the table's stream."""
    return np.array([10.0 ** rng.gauss(0.0, dex) for _ in range(n)])


def smooth_noise(rng, n: int, dex: float, length: float) -> np.ndarray:
    """Correlated multiplicative scatter (an AR(1) walk in log10 with the
    given correlation length in columns)."""
    a = math.exp(-1.0 / length)
    s = math.sqrt(1.0 - a * a)
    out, u = [], rng.gauss(0.0, 1.0)
    for _ in range(n):
        out.append(10.0 ** (dex * u))
        u = a * u + s * rng.gauss(0.0, 1.0)
    return np.array(out)


def gaussian(lam, centre: float, sigma: float, peak: float) -> np.ndarray:
    lam = np.asarray(lam, dtype=float)
    return peak * np.exp(-0.5 * ((lam - centre) / sigma) ** 2)


def lines(lam, table: Sequence[tuple[float, float, float]]) -> np.ndarray:
    """Sum of Gaussian emission lines (centre, sigma, peak), in the units of
    the values they are added to."""
    out = np.zeros(len(lam))
    for c, s, p in table:
        out += gaussian(lam, c, s, p)
    return out


def integral(lam_a, eq, lo_a: float = -math.inf, hi_a: float = math.inf) -> float:
    """Energy irradiance in W m-2 of a photon table (A, photons s-1 cm-2
    A-1), by the trapezoid rule over its energy twin, band limits in A."""
    nm, f = energy(lam_a, eq)
    return trapezoid(nm, f, lo_a * 0.1, hi_a * 0.1)


def tune(measure: Callable[[float], float], target: float, sig: int, lo: float = 0.25,
         hi: float = 4.0, iterations: int = 200, aim: float | None = None) -> float:
    """A parameter p in [lo, hi] (searched geometrically) for which
    measure(p), increasing in p, rounded to sig digits gives target. The
    bisection aims at the centre of the rounding window, or at aim (inside
    the window) where a sum of several tuned parts must round right too."""
    a, b = sig_interval(target, sig)
    if aim is None:
        aim = 0.5 * (a + b)
    if not measure(lo) < aim < measure(hi):
        raise ValueError(f"target {target!r} outside [{measure(lo)!r}, {measure(hi)!r}]")
    for _ in range(iterations):
        mid = math.sqrt(lo * hi)
        got = measure(mid)
        if round_sig(got, sig) == target and abs(got - aim) < 0.25 * (b - a):
            return mid
        lo, hi = (mid, hi) if got < aim else (lo, mid)
    raise ValueError(f"no parameter gives {target!r}")
