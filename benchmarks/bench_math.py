"""Speed of the math area against NumPy and SciPy references."""
from __future__ import annotations

import subprocess
import sys
import textwrap

import numpy as np

from quorel.math import interp1d_linear, interp1d_log10xy, interp1d_nearest, trapezoid, voigt_function
from quorel.math import voigt_function_tasitsiomi as tasitsiomi


def peak_rss_growth_mb(code):
    """Growth of the peak resident set (MB) while `code` runs, in a fresh interpreter."""
    script = textwrap.dedent(f"""
        import resource, numpy as np, quorel
        u = np.linspace(-10.0, 10.0, 10_000)
        before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        {code}
        after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        print((after - before) / 1024.0)
    """)
    out = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, check=True)
    return float(out.stdout.strip())


def voigt_reference(u, a, Y, chunk=256):
    """The same integral in NumPy, a chunk of points at a time (never an
    n x Y temporary)."""
    lo, hi = u.min(), u.max()
    y = np.linspace(min(lo, -6.0), max(hi, 6.0), Y)
    g = np.exp(-(y ** 2))
    out = np.empty(len(u))
    for k in range(0, len(u), chunk):
        d = u[k:k + chunk, None] - y
        out[k:k + chunk] = np.trapezoid(g / (d * d + a * a), y, axis=1)
    return a / np.pi * out


def tasitsiomi_reference(u, a):
    """The Tasitsiomi approximation, the same formula in NumPy."""
    s = u * u
    z = (s - 0.855) / (s + 3.42)
    p = ((5.674 * z - 9.207) * z + 4.421) * z + 0.1117
    with np.errstate(divide="ignore", invalid="ignore"):
        q = np.where(z > 0.0, p * ((z * (1.0 + 21.0 / s)) * (a / (np.pi * (1.0 + s)))), 0.0)
    return (np.exp(-s) / SQRT_PI + q) * SQRT_PI


SQRT_PI = 1.772453850905516


def interp_cases(g):
    """Random, sorted and small query sets against one table of 3000 knots."""
    out = []
    x_Y = np.sort(g.uniform(1.0, 1e4, 3000))
    y_Y = g.uniform(1.0, 1e3, 3000)
    queries = [("m=1e5 random", g.uniform(0.0, 1.1e4, 100_000)),
               ("m=1e5 sorted", np.sort(g.uniform(0.0, 1.1e4, 100_000)))]
    small = [(f"m={m} sorted", np.sort(g.uniform(1.0, 1e4, m))) for m in (10, 100, 1000)]
    for label, x_X in queries:
        out.append(dict(function="interp1d_linear.f_X", size=f"{label}, n=3000",
                        quorel=lambda x_X=x_X: interp1d_linear.f_X(x_Y, y_Y, x_X),
                        reference=lambda x_X=x_X: np.interp(x_X, x_Y, y_Y, left=0.0, right=0.0)))
    for label, x_X in queries + small:
        out.append(dict(function="interp1d_log10xy.f_X", size=f"{label}, n=3000",
                        quorel=lambda x_X=x_X: interp1d_log10xy.f_X(x_Y, y_Y, x_X),
                        reference=lambda x_X=x_X: 10.0 ** np.interp(np.log10(x_X), np.log10(x_Y), np.log10(y_Y),
                                                                    left=0.0, right=0.0),
                        note="reference logs the whole table too"))
    mid = (x_Y[1:] + x_Y[:-1]) / 2
    for label, x_X in queries:
        out.append(dict(function="interp1d_nearest.f_X", size=f"{label}, n=3000",
                        quorel=lambda x_X=x_X: interp1d_nearest.f_X(x_Y, y_Y, x_X),
                        reference=lambda x_X=x_X: y_Y[np.searchsorted(mid, x_X, side="left")]))
    return out


def cases():
    g = np.random.default_rng(0)
    out = []

    out += interp_cases(g)

    y = g.uniform(0.0, 1.0, 1_000_000)
    x = np.cumsum(g.uniform(0.0, 1.0, 1_000_000))
    out.append(dict(function="trapezoid.F_dx", size="n=1e6",
                    quorel=lambda: trapezoid.F_dx(y, 0.5),
                    reference=lambda: np.trapezoid(y, dx=0.5)))
    out.append(dict(function="trapezoid.F", size="n=1e6",
                    quorel=lambda: trapezoid.F(y, x),
                    reference=lambda: np.trapezoid(y, x)))

    u = np.linspace(-10.0, 10.0, 10_000)
    H = voigt_function.H_X(u, 0.1, 1000)
    diff = np.max(np.abs(H - voigt_reference(u, 0.1, 1000)) / H)
    growth = peak_rss_growth_mb("quorel.math.voigt_function.H_X(u, 0.1, 1000)")
    out.append(dict(function="voigt_function.H_X", size="n=1e4, Y=1000",
                    quorel=lambda: voigt_function.H_X(u, 0.1, 1000),
                    reference=lambda: voigt_reference(u, 0.1, 1000),
                    note=f"peak RSS +{growth:.1f} MB; max rel diff {diff:.1e}"))

    out.append(tasitsiomi_case(g))
    return out


def tasitsiomi_case(g):
    """Tasitsiomi's approximation against the same formula in NumPy, its
    error measured against SciPy's Voigt profile."""
    size = "n=1e6, a=0.01"
    try:
        from scipy.special import voigt_profile  # benchmark-only dependency
    except ImportError:
        return dict(function="voigt_function_tasitsiomi.H_X", size=size,
                    missing="SciPy: .venv/bin/python -m pip install \".[bench]\"")
    w = g.uniform(-20.0, 20.0, 1_000_000)
    a = 0.01
    s = 1.0 / np.sqrt(2.0)
    # H(a, u) = sqrt(pi) V(u; sigma = 1/sqrt(2), gamma = a)
    exact = voigt_profile(w, s, a) * np.sqrt(np.pi)
    diff = np.max(np.abs(tasitsiomi.H_X(w, a) - exact) / exact)
    d_np = np.max(np.abs(tasitsiomi.H_X(w, a) - tasitsiomi_reference(w, a)) / tasitsiomi_reference(w, a))
    return dict(function="voigt_function_tasitsiomi.H_X", size=size,
                quorel=lambda: tasitsiomi.H_X(w, a),
                reference=lambda: tasitsiomi_reference(w, a),
                note=f"same formula in NumPy, max rel diff {d_np:.1e}; to scipy {diff:.1e}")
