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


def voigt_reference(u, a, Y):
    lo, hi = u.min(), u.max()
    y = np.linspace(min(lo, -6.0), max(hi, 6.0), Y)
    M = np.exp(-(y ** 2)) / ((u[:, None] - y) ** 2 + a ** 2)
    return a / np.pi * np.trapezoid(M, y, axis=1)


def cases():
    g = np.random.default_rng(0)
    out = []

    x_Y = np.sort(g.uniform(1.0, 1e4, 3000))
    y_Y = g.uniform(1.0, 1e3, 3000)
    x_X = g.uniform(0.0, 1.1e4, 100_000)
    out.append(dict(function="interp1d_linear.f_X", size="m=1e5, n=3000",
                    quorel=lambda: interp1d_linear.f_X(x_Y, y_Y, x_X),
                    reference=lambda: np.interp(x_X, x_Y, y_Y, left=0.0, right=0.0)))
    out.append(dict(function="interp1d_log10xy.f_X", size="m=1e5, n=3000",
                    quorel=lambda: interp1d_log10xy.f_X(x_Y, y_Y, x_X),
                    reference=lambda: 10.0 ** np.interp(np.log10(x_X), np.log10(x_Y), np.log10(y_Y),
                                                        left=0.0, right=0.0)))
    mid = (x_Y[1:] + x_Y[:-1]) / 2
    out.append(dict(function="interp1d_nearest.f_X", size="m=1e5, n=3000",
                    quorel=lambda: interp1d_nearest.f_X(x_Y, y_Y, x_X),
                    reference=lambda: y_Y[np.searchsorted(mid, x_X, side="left")]))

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

    from scipy.special import voigt_profile  # benchmark-only dependency

    w = g.uniform(-20.0, 20.0, 1_000_000)
    a = 0.01
    sqrt_pi, s = np.sqrt(np.pi), 1.0 / np.sqrt(2.0)
    # H(a, u) = sqrt(pi) V(u; sigma = 1/sqrt(2), gamma = a)
    exact = voigt_profile(w, s, a) * sqrt_pi
    diff = np.max(np.abs(tasitsiomi.H_X(w, a) - exact) / exact)
    out.append(dict(function="voigt_function_tasitsiomi.H_X", size="n=1e6, a=0.01",
                    quorel=lambda: tasitsiomi.H_X(w, a),
                    reference=lambda: voigt_profile(w, s, a) * sqrt_pi,
                    note=f"max rel diff in H {diff:.2e} (vs scipy voigt_profile)"))
    return out
