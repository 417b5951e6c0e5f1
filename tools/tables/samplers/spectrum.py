"""Stellar spectra: the sampler of the spectrum tables and its toolkit.

Physical model. A spectrum is built in photon units (row 1 in photons s-1
cm-2 A-1 over row 0 in A): a smooth continuum, log-log interpolated between
anchors (`loglog`, `log_interp`), times multiplicative scatter of a stated
width (`scatter`, `smooth_noise`), plus emission lines (`gaussian`, `lines`)
and bands of constant energy irradiance (photon irradiance proportional to
wavelength, `band_constant`). Every stated integral, count and digit rule is
then met by scaling a part of the model (`tune`, `solve_scale`) or nudging
single values (`nudge`, `bump`), with integrals taken exactly as the library
and the spectrum checks take them (checks.spectrum.energy, then the
trapezoid rule: `integral` in W m-2, `integral_erg` in erg cm-2 s-1), so a
table tuned here meets its rule on the built module.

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

from tables import emit
from tables.checks import sig_digits  # noqa: F401 - part of the toolkit
from tables.checks.spectrum import HC_1E14, energy, trapezoid  # noqa: F401
from tables.shapes import round_sig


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


def integral_erg(w, v, lo, hi):
    """Trapezoid integral of the energy table of (w, v) from lo to hi A, in
    erg cm-2 s-1, by the rule of the spectrum checks: a trapezoid that a
    bound cuts is cut linearly there, a repeated wavelength adds nothing and
    a step back counts with negative width."""
    x, y = energy(w, v)
    return trapezoid(x, y, lo / 10.0, hi / 10.0) * 1000.0


def window(printed: str):
    """Half-open interval of values that round to the printed figure."""
    p = float(printed)
    s = printed.lower()
    mant, _, ex = s.partition("e")
    dec = len(mant.split(".")[1]) if "." in mant else 0
    half = 0.5 * 10.0 ** (-dec) * 10.0 ** (int(ex) if ex else 0)
    return p - half, p + half


def bump(x: float, n: int, k: int) -> float:
    """x moved by k units of its n-th significant digit."""
    e = math.floor(math.log10(abs(x))) - (n - 1)
    return round_sig(x + k * 10.0 ** e, n)


def printed_sig(printed: str) -> int:
    """Significant digits of a printed figure (trailing zeros count)."""
    mant = printed.lower().split("e")[0].lstrip("-").replace(".", "").lstrip("0")
    return max(len(mant), 1)


def band(get: str, printed: str, lo=None, hi=None, unit="erg") -> dict:
    """Constraint: the trapezoid integral of the energy table `get` between
    lo and hi A reads as the printed figure, given in erg cm-2 s-1 or W m-2."""
    n = printed_sig(printed)
    value = float(printed) * (1e-3 if unit == "erg" else 1.0)
    c = {"kind": "trapezoid", "get": get, "value": round_sig(value, n), "sig": n}
    if lo is not None:
        c["lo"] = lo / 10.0
    if hi is not None:
        c["hi"] = hi / 10.0
    return c


def solve_scale(apply, measure, target, lo=1e-3, hi=1e3, steps=80):
    """Bisection (in log) on the factor s that apply(s) uses, until
    measure() reaches target; measure must grow with s. Leaves the values
    of the final factor applied and returns it."""
    for _ in range(steps):
        mid = math.sqrt(lo * hi)
        apply(mid)
        if measure() < target:
            lo = mid
        else:
            hi = mid
    s = math.sqrt(lo * hi)
    apply(s)
    return s


def nudge(values, cols, measure, target, tol, sig, keep=lambda j, x: True, limit=300):
    """Moves single values of `values` (a list) at the columns `cols` by one
    unit of their `sig`-th significant digit, the most helpful first, until
    measure() lies within tol of target. keep(j, x) vetoes a candidate.
    Raises when it cannot get there."""
    def candidates(j, old):
        for k in (1, -1):
            cand = bump(old, sig, k)
            if cand > 0 and cand != old and keep(j, cand):
                yield cand

    cur = nudge_by(values, cols, measure, target, candidates, lambda cur: abs(cur - target) <= tol, limit)
    if abs(cur - target) > tol:
        raise ValueError(f"cannot bring {cur} within {tol} of {target}")


def nudge_by(values, cols, measure, target, candidates, done, limit: int) -> float:
    """The digit-bumping loop: at most `limit` times, unless done(measure()),
    the single move of values[j] (j in cols) to one of candidates(j, old)
    that brings measure() closest to target is made, as long as it brings it
    closer. Returns measure() at the end; the caller judges it."""
    for _ in range(limit):
        cur = measure()
        if done(cur):
            return cur
        best = None
        for j in cols:
            old = values[j]
            for cand in candidates(j, old):
                values[j] = cand
                d = abs(measure() - target)
                values[j] = old
                if best is None or d < best[0]:
                    best = (d, j, cand)
        if best is None or best[0] >= abs(cur - target):
            break
        values[best[1]] = best[2]
    return measure()


def add_features(y: float, w: float, features) -> float:
    """A log10 value y at wavelength w plus the shift d of every feature
    (centre, half-width, d) whose half-width reaches w, in the features'
    order."""
    for c, h, d in features:
        if abs(w - c) <= h:
            y += d
    return y


def band_measure(grid, row, lo: float, hi: float) -> Callable[[], float]:
    """A measure for solve_scale: the energy integral in erg cm-2 s-1 from
    lo to hi A of the photon row (a list) as it stands when called."""
    return lambda: integral_erg(grid, np.array(row), lo, hi)


def scale_in_turn(parts, rounds: int = 3, lo: float = 0.01, hi: float = 100.0) -> None:
    """solve_scale on each (apply, measure, target) in turn, `rounds` times
    over: scaling one part moves the integrals the others are tuned to."""
    for _ in range(rounds):
        for apply, measure, target in parts:
            solve_scale(apply, measure, target, lo, hi)


def log_interp(x, nodes):
    """Piecewise linear interpolation through (x, y) nodes."""
    xs, ys = zip(*nodes)
    return float(np.interp(x, xs, ys))


def columns(x, y) -> list[float]:
    """A two-row table column by column (x0, y0, x1, y1, ...): the memory
    layout of the library's column-major tables, copied in one go."""
    out = np.empty(2 * len(x))
    out[0::2], out[1::2] = x, y
    return out.tolist()


def table_items(w, v, photon: str = "s-1 cm-2 A-1", energy_unit: str = "W m-2 nm-1") -> list:
    """The stored photon table of a star (row 0 wavelength in A, row 1 in
    photons) and its energy table (row 0 in nm), converted here once, both
    column by column."""
    nm, f = energy(w, v)
    return [emit.Array("E_q_columns", columns(w, v),
                       f"Photon table, column by column: wavelength in A, then {photon}."),
            emit.Array("F_columns", columns(nm, f),
                       f"Energy table, column by column: wavelength in nm, then {energy_unit}.")]


def header(name: str, summary: str, w, v, **units):
    """The data header of a star: its photon and energy tables, in
    include/quorel/spectrum/<name>_data.hpp, namespace
    quorel::spectrum::<name>::data. `name` is the spectrum's submodule name,
    or the dotted name of its record module (`__name__`), whose last part is
    that name."""
    name = name.rsplit(".", 1)[-1]
    return emit.Header(
        path=f"include/quorel/spectrum/{name}_data.hpp",
        namespace=f"quorel::spectrum::{name}::data",
        summary=summary,
        items=table_items(w, v, **units),
    )


def getters(name: str) -> tuple[str, str]:
    """The getters of a star's photon table and energy table, as the
    constraints name them. `name` is the spectrum's submodule name or the
    dotted name of its record module."""
    name = name.rsplit(".", 1)[-1]
    return (f"quorel.spectrum.{name}.E_q_lambda_vs_lambda",
            f"quorel.spectrum.{name}.F_lambda_vs_lambda")


def frame(get_e: str, get_f: str, n: int, wavelengths, order: str = "strictly_ascending") -> list:
    """Constraints every star's tables meet: both 2 x n, row 0 of the photon
    table the given wavelengths in the given order."""
    return [
        {"kind": "shape", "get": get_e, "value": [2, n]},
        {"kind": "shape", "get": get_f, "value": [2, n]},
        {"kind": "equal", "get": get_e, "at": "0, :", "value": wavelengths},
        {"kind": "order", "get": get_e, "at": "0, :", "value": order},
    ]


def positive(get_e: str) -> list:
    """Constraints: row 1 of the photon table positive and every entry finite."""
    return [
        {"kind": "range", "get": get_e, "at": "1, :", "min": 1e-300},
        {"kind": "finite", "get": get_e},
    ]


def printed_at(get_e: str, printed: dict, col=None) -> list:
    """Constraints: the printed values of row 1, in the order of their keys;
    a key is a column, or a wavelength that `col` maps to its column."""
    return [{"kind": "equal", "get": get_e, "at": f"1, {k if col is None else col[k]}", "value": y}
            for k, y in sorted(printed.items())]


def star_headers(name: str, summary: str, table: Callable[[], tuple], **units) -> list:
    """The one data header of a star whose table() gives its wavelengths and
    photon values (see `header`)."""
    w, v = table()
    return [header(name, summary, w, v, **units)]
