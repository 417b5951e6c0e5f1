"""Helpers shared by the generators of the stellar spectra of HD 189733,
HD 209458, KELT-9, WASP-80 and the Sun.

They compute, in Python doubles, exactly what the library computes: the
conversion of a photon table to energy units (the product by 0.1, then the
quotient, then the product) and the trapezoid integral of the energy table
between two wavelengths. The generators use them to place their modelled
values so that the stated figures of each table hold.
"""
from __future__ import annotations

import math

import numpy as np

from tables import emit
from tables.checks import sig_digits  # noqa: F401 - part of this module's toolkit
from tables.checks_spectrum import energy as to_energy
from tables.checks_spectrum import trapezoid


def integral(w, v, lo, hi):
    """Trapezoid integral of the energy table of (w, v) from lo to hi A, in
    erg cm-2 s-1, by the rule of the spectrum checks: a trapezoid that a
    bound cuts is cut linearly there, a repeated wavelength adds nothing and
    a step back counts with negative width."""
    x, y = to_energy(w, v)
    return trapezoid(x, y, lo / 10.0, hi / 10.0) * 1000.0


def round_sig(x: float, n: int) -> float:
    """x rounded to n significant digits (the double of that decimal)."""
    if x == 0:
        return 0.0
    return float(f"{x:.{n - 1}e}")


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
    for _ in range(limit):
        cur = measure()
        if abs(cur - target) <= tol:
            return
        best = None
        for j in cols:
            old = values[j]
            for k in (1, -1):
                cand = bump(old, sig, k)
                if cand <= 0 or cand == old or not keep(j, cand):
                    continue
                values[j] = cand
                d = abs(measure() - target)
                values[j] = old
                if best is None or d < best[0]:
                    best = (d, j, cand)
        if best is None or best[0] >= abs(cur - target):
            break
        values[best[1]] = best[2]
    cur = measure()
    if abs(cur - target) > tol:
        raise ValueError(f"cannot bring {cur} within {tol} of {target}")


def log_interp(x, nodes):
    """Piecewise linear interpolation through (x, y) nodes."""
    xs, ys = zip(*nodes)
    return float(np.interp(x, xs, ys))


PHOTON_ROW = "Row 1: spectral photon irradiance in s-1 cm-2 A-1."


def header(name: str, summary: str, w, v, row1: str = PHOTON_ROW):
    """The data header of a star stored as one wavelength row and one photon row."""
    return emit.Header(
        path=f"include/quorel/spectrum/{name}_data.hpp",
        namespace=f"quorel::spectrum::{name}::data",
        summary=summary,
        items=[emit.Array("lambda", w, "Row 0: wavelength in A."), emit.Array("E_q", v, row1)],
    )
